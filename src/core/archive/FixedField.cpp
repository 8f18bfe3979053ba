/*
 * Converts between text and fixed record fields: a length byte, then capacity bytes of
 * Windows-1252 text with zeros after the text. store trims, encodes and cuts the text. read and
 * rawTrimmed clamp the length byte and trim, so damaged bytes never reach past the field.
 * storeRecord and readRecord walk a layout field by field, each time advancing capacity + 1 bytes.
 */
#include "FixedField.h"

#include "common/Cp1252.h"

#include <cstring>

namespace field {

namespace {

inline bool isTrimmable(unsigned char b)
{
    // Bytes <= 32 decode to codes <= 32 and every other byte to a code above 32.
    return b <= 32;
}

} // namespace

void store(char *dest, int capacity, QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin].unicode() <= 32)
        ++begin;
    while (end > begin && text[end - 1].unicode() <= 32)
        --end;
    const QByteArray bytes = cp1252::encode(text.sliced(begin, end - begin));
    // The cut counts encoded bytes: with capacity 10, a 14-byte text stores 10 bytes and a length
    // byte of 10.
    const int length = int(std::min<qsizetype>(bytes.size(), capacity));
    dest[0] = char(static_cast<unsigned char>(length));
    std::memcpy(dest + 1, bytes.constData(), size_t(length));
    // Zeroing the tail means no leftover or uninitialised bytes reach the file.
    std::memset(dest + 1 + length, 0, size_t(capacity - length));
}

std::string_view rawTrimmed(const char *src, int capacity)
{
    int length = static_cast<unsigned char>(src[0]);
    // A damaged length byte cannot read into the next field: a length of 200 in a 30-byte field
    // reads 30 bytes.
    if (length > capacity)
        length = capacity;
    const auto *text = reinterpret_cast<const unsigned char *>(src + 1);
    int begin = 0;
    int end = length;
    while (begin < end && isTrimmable(text[begin]))
        ++begin;
    while (end > begin && isTrimmable(text[end - 1]))
        --end;
    return {src + 1 + begin, size_t(end - begin)};
}

QString read(const char *src, int capacity)
{
    const std::string_view text = rawTrimmed(src, capacity);
    // An empty field gives a null QString without calling the decoder.
    return text.empty() ? QString() : cp1252::decode(text.data(), qsizetype(text.size()));
}

void storeRecord(std::span<const FieldSpec> layout, std::span<const QString> values, char *dest)
{
    for (std::size_t i = 0; i < layout.size(); ++i) {
        // Fields beyond the given values are stored empty, so every byte of the record is written.
        store(dest, layout[i].capacity, i < values.size() ? QStringView(values[i]) : QStringView());
        dest += fieldBytes(layout[i]);
    }
}

void readRecord(std::span<const FieldSpec> layout, const char *src, std::span<QString> values)
{
    for (std::size_t i = 0; i < layout.size() && i < values.size(); ++i) {
        values[i] = read(src, layout[i].capacity);
        src += fieldBytes(layout[i]);
    }
}

} // namespace field
