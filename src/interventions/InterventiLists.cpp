#include "InterventiLists.h"

#include "SummaryLine.h"

#include "archive/Archives.h"
#include "common/Cp1252.h"
#include "common/TextUtil.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

using F = TSchedaIntervento;

constexpr int offsetOf(F::Field f) { return fieldOffset(F::Layout, std::size_t(f)); }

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
        const std::uint64_t low7 = w & ~highs;
        const std::uint64_t aboveZ = low7 + (0x7F - 'Z') * ones;   // high bit: byte > 'Z'
        const std::uint64_t fromA = low7 + (0x80 - 'A') * ones;    // high bit: byte >= 'A'
        const std::uint64_t upper = (fromA ^ aboveZ) & ~w & highs; // 'A'..'Z' and ASCII
        w |= upper >> 2;                                           // 0x80 >> 2 == 0x20
        std::memcpy(dest + i, &w, 8);
    }
    for (; i < n; ++i)
        dest[i] = foldAscii(src[i]);
}

// A filter in the archive's own bytes: Windows-1252 maps bytes and characters one to one and
// lowering A-Z touches ASCII only, so matching bytes is matching text.
struct ByteFilter {
    int offset;
    int capacity;
    std::string needle;  // lowered
    bool impossible;     // holds a character no field can contain
};

// Fields are short: a plain loop beats a library call per field.
inline bool contains(const char *haystack, std::size_t n, const std::string &needle)
{
    const std::size_t m = needle.size();
    if (m == 0)
        return true;
    if (m > n)
        return false;
    const char first = needle[0];
    for (std::size_t i = 0; i + m <= n; ++i)
        if (haystack[i] == first && std::memcmp(haystack + i + 1, needle.data() + 1, m - 1) == 0)
            return true;
    return false;
}

// Room for every line of the archive up front, so the list never moves while it grows; what
// was not used is given back at the end.
void reserveFor(LineList &out, qint64 records)
{
    out.reserve(std::size_t(records), std::size_t(records) * 150);
}

} // namespace

void fillPending(const QString &archivePath, LineList &out)
{
    InterventiArchive archive(archivePath);
    archive.open();
    reserveFor(out, archive.count() / 2);
    std::string line;
    archive.file().scan([&](const char *record, qint64 index) {
        const std::string_view flag =
            field::rawTrimmed(record + offsetOf(F::Terminato), F::Layout[F::Terminato].capacity);
        if (flag == "No") {
            line.clear();
            appendSummaryLine(record, line);
            out.append(index + 1, line);
        }
        return true;
    });
    archive.close();
    out.shrinkToFit();
}

int filtersInUse(const SearchFilters &filters)
{
    int used = 0;
    for (const QString &f : filters)
        if (!text::isBlank(f))
            ++used;
    return used;
}

void searchInterventi(const QString &archivePath, const SearchFilters &filters, LineList &out)
{
    std::vector<ByteFilter> used;
    for (std::size_t i = 0; i < filters.size(); ++i) {
        if (text::isBlank(filters[i]))
            continue;
        ByteFilter f{offsetOf(kSearchFields[i]), F::Layout[kSearchFields[i]].capacity, {}, false};
        for (char32_t c : filters[i].toUcs4()) {
            const int b = cp1252::fromUnicode(c);
            if (b < 0)
                f.impossible = true;
            else
                f.needle += foldAscii(char(b));
        }
        used.push_back(std::move(f));
    }

    InterventiArchive archive(archivePath);
    archive.open();
    reserveFor(out, used.empty() ? archive.count() : archive.count() / 4);
    std::string line;
    char scratch[256 + 8];
    archive.file().scan([&](const char *record, qint64 index) {
        for (const ByteFilter &f : used) {
            if (f.impossible)
                return true;
            const std::string_view value = field::rawTrimmed(record + f.offset, f.capacity);
            if (value.size() < f.needle.size())
                return true;
            foldAsciiInto(value.data(), value.size(), scratch);
            if (!contains(scratch, value.size(), f.needle))
                return true;
        }
        line.clear();
        appendSummaryLine(record, line);
        out.append(index + 1, line);
        return true;
    });
    archive.close();
    out.shrinkToFit();
}
