/*
 * Filters raw records by case-insensitive substring tests on chosen fields. add turns each
 * non-blank search text into a Windows-1252 needle with A-Z lowered. A text with a character that
 * has no Windows-1252 byte becomes an impossible filter. matches trims each field's bytes, lowers
 * them the same way into a scratch buffer and looks for the needle; a record matches only when
 * every filter passes. scan runs this over the file's block reads and reports each match by its
 * record pointer and index.
 */
#include "RecordFilter.h"

#include "FixedField.h"

#include "common/Cp1252.h"
#include "common/TextUtil.h"

#include <cstdint>
#include <cstring>

namespace {

// Only ASCII A-Z are lowered; accented letters must match exactly.
inline char foldAscii(char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : c; }

// Lowers A-Z eight bytes at a time; every other byte, the high ones included, is kept.
void foldAsciiInto(const char *src, std::size_t n, char *dest)
{
    constexpr std::uint64_t ones = 0x0101010101010101ULL;
    constexpr std::uint64_t highs = 0x8080808080808080ULL;
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, src + i, 8);
        // Clearing the high bits keeps every addition below inside its own byte: 0x7F + 0x3F =
        // 0xBE never carries.
        const std::uint64_t low7 = w & ~highs;
        // 'Z' (0x5A) + 0x25 = 0x7F leaves the high bit clear; '[' (0x5B) + 0x25 = 0x80 sets it.
        const std::uint64_t aboveZ = low7 + (0x7F - 'Z') * ones;   // high bit: byte > 'Z'
        // 'A' (0x41) + 0x3F = 0x80 sets the high bit; '@' (0x40) + 0x3F = 0x7F leaves it clear.
        const std::uint64_t fromA = low7 + (0x80 - 'A') * ones;    // high bit: byte >= 'A'
        // Only 'A'..'Z' have exactly one of the two high bits set; & ~w drops bytes above 0x7F
        // whose low seven bits look like a letter.
        const std::uint64_t upper = (fromA ^ aboveZ) & ~w & highs; // 'A'..'Z' and ASCII
        // The shift puts 0x20 in the same byte, and OR adds 32: 'M' (0x4D) becomes 'm' (0x6D).
        w |= upper >> 2;                                           // 0x80 >> 2 == 0x20
        std::memcpy(dest + i, &w, 8);
    }
    for (; i < n; ++i)
        dest[i] = foldAscii(src[i]);
}

// Fields are short: a plain loop beats a library call per field.
inline bool contains(const char *haystack, std::size_t n, const std::string &needle)
{
    const std::size_t m = needle.size();
    if (m > n)
        return false;
    // Testing the first byte skips most positions before calling memcmp.
    const char first = needle[0];
    for (std::size_t i = 0; i + m <= n; ++i)
        if (haystack[i] == first && std::memcmp(haystack + i + 1, needle.data() + 1, m - 1) == 0)
            return true;
    return false;
}

} // namespace

std::optional<std::string> RecordFilter::needleOf(const QString &text)
{
    std::string needle;
    for (char32_t c : text.toUcs4()) {
        const int b = cp1252::fromUnicode(c);
        if (b < 0)
            return std::nullopt;
        needle += foldAscii(char(b));
    }
    return needle;
}

std::string RecordFilter::folded(std::string_view bytes)
{
    std::string out(bytes.size(), '\0');
    foldAsciiInto(bytes.data(), bytes.size(), out.data());
    return out;
}

void RecordFilter::add(int offset, int capacity, const QString &text)
{
    if (text::isBlank(text))
        return;
    const std::optional<std::string> needle = needleOf(text);
    // An impossible filter keeps its place and makes every record fail, since no field byte can be
    // the missing character.
    m_filters.push_back({offset, capacity, needle.value_or(std::string()), !needle});
}

bool RecordFilter::matches(const char *record) const
{
    // rawTrimmed never returns more than 255 bytes, the most a length byte can give, so the buffer
    // always fits.
    char scratch[256 + 8];
    for (const Filter &f : m_filters) {
        if (f.impossible)
            return false;
        const std::string_view value = field::rawTrimmed(record + f.offset, f.capacity);
        // A field shorter than the needle cannot contain it, so the lowering is skipped.
        if (value.size() < f.needle.size())
            return false;
        foldAsciiInto(value.data(), value.size(), scratch);
        if (!contains(scratch, value.size(), f.needle))
            return false;
    }
    return true;
}

void RecordFilter::scan(RecordFile &file, const std::function<void(const char *, qint64)> &found) const
{
    file.scan([&](const char *record, qint64 index) {
        if (matches(record))
            found(record, index);
        // Always continues, so every record from the current index on is tested.
        return true;
    });
}

// Uses the same blank test as add, so the count is the number of filters add keeps.
int filtersInUse(const QStringList &filters)
{
    int used = 0;
    for (const QString &f : filters)
        if (!text::isBlank(f))
            ++used;
    return used;
}
