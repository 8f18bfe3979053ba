#include "InterventiLists.h"

#include "SummaryLine.h"

#include "archive/Archives.h"
#include "common/Cp1252.h"
#include "common/TextUtil.h"

#include <optional>
#include <string>
#include <vector>

namespace {

using F = TSchedaIntervento;

constexpr int offsetOf(F::Field f) { return fieldOffset(F::Layout, std::size_t(f)); }

inline char foldAscii(char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : c; }

// A filter in the archive's own bytes: Windows-1252 maps bytes and characters one to one and
// lowering A-Z touches ASCII only, so matching bytes is matching text.
struct ByteFilter {
    int offset;
    int capacity;
    std::string needle;  // lowered
    bool impossible;     // holds a character no field can contain
};

} // namespace

void fillPending(const QString &archivePath, LineList &out)
{
    InterventiArchive archive(archivePath);
    archive.open();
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
    std::string line;
    char scratch[256];
    archive.file().scan([&](const char *record, qint64 index) {
        for (const ByteFilter &f : used) {
            if (f.impossible)
                return true;
            const std::string_view value = field::rawTrimmed(record + f.offset, f.capacity);
            if (value.size() < f.needle.size())
                return true;
            for (std::size_t i = 0; i < value.size(); ++i)
                scratch[i] = foldAscii(value[i]);
            if (std::string_view(scratch, value.size()).find(f.needle) == std::string_view::npos)
                return true;
        }
        line.clear();
        appendSummaryLine(record, line);
        out.append(index + 1, line);
        return true;
    });
    archive.close();
}
