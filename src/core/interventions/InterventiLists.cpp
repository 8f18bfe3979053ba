#include "InterventiLists.h"

#include "SummaryLine.h"

#include "archive/Archives.h"
#include "archive/RecordFilter.h"

#include <string>

namespace {

using F = TSchedaIntervento;

constexpr int offsetOf(F::Field f) { return fieldOffset(F::Layout, std::size_t(f)); }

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
    return ::filtersInUse(QStringList(filters.cbegin(), filters.cend()));
}

void searchInterventi(const QString &archivePath, const SearchFilters &filters, LineList &out)
{
    RecordFilter filter;
    for (std::size_t i = 0; i < filters.size(); ++i)
        filter.add(offsetOf(kSearchFields[i]), F::Layout[kSearchFields[i]].capacity, filters[i]);
    InterventiArchive archive(archivePath);
    archive.open();
    std::string line;
    filter.scan(archive.file(), [&](const char *record, qint64 index) {
        line.clear();
        appendSummaryLine(record, line);
        out.append(index + 1, line);
    });
    archive.close();
}
