/*
 * Formats an intervention card as the one-line summary used by the pending and search lists.
 * summaryLine works on a loaded card as Qt text. appendSummaryLine works on a raw fixed-layout
 * record and converts its Windows-1252 bytes to UTF-8 through a table built on first use. Both
 * follow kPieces, so they produce the same text.
 */
#include "SummaryLine.h"

#include "archive/FixedField.h"
#include "common/Cp1252.h"
#include "common/TextUtil.h"

#include <array>
#include <cstring>

namespace {

using F = TSchedaIntervento;

struct Piece {
    const char *label;
    F::Field field;
    int width; // 0: trimmed only
};

// Tecnico has width 0, so it is trimmed only and placed last, unpadded; lines differ in length
// only there.
constexpr Piece kPieces[] = {
    {"Data: ", F::Data, 10},         {"  Cliente: ", F::Utente, 26}, {"  Cel. ", F::CelUte, 14},
    {"  Mezzo: ", F::Tipo, 30},      {"  Targa: ", F::Targa, 10},    {"  ", F::Tecnico, 0},
};

// UTF-8 of every Windows-1252 byte.
struct Utf8Table {
    // Up to 4 UTF-8 bytes per code, with unused bytes left at zero; length says how many count.
    std::array<std::array<char, 4>, 256> bytes{};
    std::array<unsigned char, 256> length{};
    Utf8Table()
    {
        for (int b = 0; b < 256; ++b) {
            // Each byte is decoded with cp1252::toUnicode, then encoded as UTF-8.
            const QByteArray u = QString(QChar(cp1252::toUnicode(uchar(b)))).toUtf8();
            length[size_t(b)] = uchar(u.size());
            for (qsizetype i = 0; i < u.size(); ++i)
                bytes[size_t(b)][size_t(i)] = u[i];
        }
    }
};

const Utf8Table &utf8Table()
{
    // A function-local static, built once on the first call even when several threads call at the
    // same time.
    static const Utf8Table table;
    return table;
}

// Every field's offset is worked out at compile time, so the per-record loop does no layout
// arithmetic.
constexpr std::array<int, F::FieldCount> offsets()
{
    std::array<int, F::FieldCount> o{};
    for (int i = 0; i < F::FieldCount; ++i)
        o[size_t(i)] = fieldOffset(F::Layout, size_t(i));
    return o;
}
constexpr auto kOffsets = offsets();

} // namespace

QString summaryLine(const TSchedaIntervento &card)
{
    QString line;
    line.reserve(160);
    for (const Piece &p : kPieces) {
        line += QLatin1String(p.label);
        const QString value = text::trimmed(card[p.field]);
        line += p.width == 0 ? value : value.left(p.width).leftJustified(p.width, u' ');
    }
    return line;
}

void appendSummaryLine(const char *record, std::string &out)
{
    const Utf8Table &table = utf8Table();
    // The longest line: the labels, then 140 characters of at most 3 UTF-8 bytes each.
    char buffer[512];
    char *at = buffer;
    for (const Piece &p : kPieces) {
        const std::size_t labelSize = std::char_traits<char>::length(p.label);
        std::memcpy(at, p.label, labelSize);
        at += labelSize;
        const std::string_view value =
            field::rawTrimmed(record + kOffsets[size_t(p.field)], F::Layout[size_t(p.field)].capacity);
        // Width counts record bytes, one per Windows-1252 character, matching the character cut in
        // summaryLine.
        const std::size_t shown = p.width == 0 ? value.size() : std::min<std::size_t>(value.size(), std::size_t(p.width));
        for (std::size_t i = 0; i < shown; ++i) {
            const auto b = static_cast<unsigned char>(value[i]);
            if (b < 0x80) {
                *at++ = char(b);
            } else {
                // Copies all 4 table bytes at once but advances only by the real length; the spare
                // bytes are overwritten next or lie past the part that is appended.
                std::memcpy(at, table.bytes[b].data(), 4);
                at += table.length[b];
            }
        }
        if (p.width > 0 && shown < std::size_t(p.width)) {
            std::memset(at, ' ', std::size_t(p.width) - shown);
            at += std::size_t(p.width) - shown;
        }
    }
    // Only the filled part of the buffer is appended.
    out.append(buffer, std::size_t(at - buffer));
}
