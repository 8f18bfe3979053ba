#include "InterventiLists.h"

#include "SummaryLine.h"

#include "archive/Archives.h"
#include "archive/RecordFilter.h"

#include <string>

namespace {

using F = TSchedaIntervento;

constexpr int offsetOf(F::Field f) { return fieldOffset(F::Layout, std::size_t(f)); }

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
    return ::filtersInUse(QStringList(filters.cbegin(), filters.cend()));
}

void searchInterventi(const QString &archivePath, const SearchFilters &filters, LineList &out)
{
    RecordFilter filter;
    for (std::size_t i = 0; i < filters.size(); ++i)
        filter.add(offsetOf(kSearchFields[i]), F::Layout[kSearchFields[i]].capacity, filters[i]);
    InterventiArchive archive(archivePath);
    archive.open();
    reserveFor(out, filter.inUse() ? archive.count() / 4 : archive.count());
    std::string line;
    filter.scan(archive.file(), [&](const char *record, qint64 index) {
        line.clear();
        appendSummaryLine(record, line);
        out.append(index + 1, line);
    });
    archive.close();
    out.shrinkToFit();
}
