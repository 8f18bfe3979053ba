/*
 * Converts between Windows-1252 bytes and Unicode. Only bytes 0x80–0x9F differ from Latin-1 and go
 * through kHigh; every other byte equals its code point. encode works on QStringView code units,
 * combining surrogate pairs so that each unmappable character becomes exactly one "?". writeUtf8
 * uses a table of every byte's UTF-8, built once, for fast conversion to UTF-8.
 */
#include "Cp1252.h"

#include <cstring>

#include <array>

namespace cp1252 {

namespace {

// Code points for bytes 0x80 to 0x9F, in byte order; fromUnicode searches it backwards to find the
// byte.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98-9F
};

} // namespace

char16_t toUnicode(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return kHigh[byte - 0x80];
    return byte;
}

int fromUnicode(char32_t cp)
{
    // Code points 0x80–0x9F are not taken as identity here; they map only when kHigh lists them.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return int(cp);
    for (int i = 0; i < int(kHigh.size()); ++i)
        if (kHigh[i] == cp)
            return 0x80 + i;
    return -1;
}

QByteArray encode(QStringView text)
{
    QByteArray out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = text[i].unicode();
        if (u < 0x80) {
            out.append(char(u));
            continue;
        }
        char32_t cp = u;
        // A lone surrogate stays unpaired, finds no byte and becomes "?".
        if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode())) {
            cp = QChar::surrogateToUcs4(u, text[i + 1].unicode());
            ++i;
        }
        const int b = fromUnicode(cp);
        out.append(b < 0 ? '?' : char(b));
    }
    return out;
}

QString decode(const char *data, qsizetype size)
{
    // Exactly one character per byte, so the size never changes in decoding.
    QString out(size, Qt::Uninitialized);
    QChar *dst = out.data();
    for (qsizetype i = 0; i < size; ++i)
        dst[i] = QChar(toUnicode(static_cast<unsigned char>(data[i])));
    return out;
}

} // namespace cp1252

namespace cp1252 {

namespace {
struct Utf8Table {
    // Every character of the table is in the BMP, so its UTF-8 takes at most 3 bytes, which fits
    // 4.
    char bytes[256][4] = {};
    unsigned char length[256] = {};
    Utf8Table()
    {
        for (int b = 0; b < 256; ++b) {
            const QByteArray u = QString(QChar(toUnicode(uchar(b)))).toUtf8();
            length[b] = uchar(u.size());
            for (qsizetype i = 0; i < u.size(); ++i)
                bytes[b][i] = u[i];
        }
    }
};
} // namespace

char *writeUtf8(char *dest, std::string_view bytes)
{
    // A function-local static is built on first use, and C++ makes that initialisation happen
    // once, even with concurrent callers.
    static const Utf8Table table;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            *dest++ = c;
        } else {
            std::memcpy(dest, table.bytes[b], table.length[b]);
            dest += table.length[b];
        }
    }
    return dest;
}

} // namespace cp1252
