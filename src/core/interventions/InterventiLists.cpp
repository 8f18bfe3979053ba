/*
 * Reads the intervention archive for two lists: the interventions still open, with each one's call
 * time and driver for the waiting display, and the filtered search. Both scan the archive in
 * order, render matching records with appendSummaryLine and store 1-based positions. pendingCallOf
 * parses a raw record's date, hour and minute fields. driverKey folds a typed name exactly as a
 * record's driver is folded, so the two can be compared.
 */
#include "InterventiLists.h"

#include "SummaryLine.h"

#include "archive/Archives.h"
#include "archive/RecordFilter.h"

#include <algorithm>
#include <string>

namespace {

using F = TSchedaIntervento;

constexpr int offsetOf(F::Field f) { return fieldOffset(F::Layout, std::size_t(f)); }

} // namespace

namespace {
// The number the digits spell; -1 for anything else (or nothing).
int digits(std::string_view v)
{
    // More than four characters is refused, so the int cannot overflow; the year slice is always
    // exactly four.
    if (v.empty() || v.size() > 4)
        return -1;
    int n = 0;
    for (char ch : v) {
        if (ch < '0' || ch > '9')
            return -1;
        n = n * 10 + (ch - '0');
    }
    return n;
}
} // namespace

PendingCall pendingCallOf(const char *record)
{
    const auto raw = [&](F::Field f) { return field::rawTrimmed(record + offsetOf(f), F::Layout[f].capacity); };
    PendingCall call;
    const std::string_view date = raw(F::Data);
    const int hour = digits(raw(F::Ore));
    const int minute = digits(raw(F::Minuti));
    // The date must be dd/mm/yyyy, with slashes at positions 2 and 5; hour "9" and minute "05"
    // give minuteOfDay 9 * 60 + 5 = 545.
    if (date.size() == 10 && date[2] == '/' && date[5] == '/' && hour >= 0 && hour < 24 && minute >= 0 && minute < 60) {
        const QDate day(digits(date.substr(6, 4)), digits(date.substr(3, 2)), digits(date.substr(0, 2)));
        // QDate rejects impossible days, such as day 31 of a 30-day month; the call is then left
        // without a day or minute.
        if (day.isValid()) {
            call.day = day;
            call.minuteOfDay = hour * 60 + minute;
        }
    }
    call.driver = RecordFilter::folded(raw(F::Tecnico));
    return call;
}

std::string driverKey(const QString &name)
{
    // A zeroed record with only the driver field stored goes through pendingCallOf, so a typed
    // name gets the same storing, trimming and folding as a saved card.
    char record[F::RecordSize];
    std::fill(std::begin(record), std::end(record), 0);
    field::store(record + offsetOf(F::Tecnico), F::Layout[F::Tecnico].capacity, name);
    return pendingCallOf(record).driver;
}

bool isPendingRecord(const char *record)
{
    // Only the exact trimmed value "No" counts as pending; an empty field or any other value
    // counts as finished.
    return field::rawTrimmed(record + offsetOf(F::Terminato), F::Layout[F::Terminato].capacity) == "No";
}

void fillPending(const QString &archivePath, LineList &out, std::vector<PendingCall> *calls)
{
    InterventiArchive archive(archivePath);
    archive.open();
    std::string line;
    archive.file().scan([&](const char *record, qint64 index) {
        if (isPendingRecord(record)) {
            line.clear();
            appendSummaryLine(record, line);
            out.append(index + 1, line);
            // One call is pushed for each line appended here, in the same order, so the two lists
            // stay parallel.
            if (calls)
                calls->push_back(pendingCallOf(record));
        }
        return true;
    });
    archive.close();
}

int filtersInUse(const SearchFilters &filters)
{
    // Forwards to the global overload through a QStringList copy of the fixed array.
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
