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

PendingCall pendingCallOf(const char *record)
{
    const auto text = [&](F::Field f) {
        const std::string_view v = field::rawTrimmed(record + offsetOf(f), F::Layout[f].capacity);
        return QString::fromLatin1(v.data(), qsizetype(v.size()));
    };
    PendingCall call;
    const QDate date = QDate::fromString(text(F::Data), QStringLiteral("dd/MM/yyyy"));
    bool hourOk = false;
    bool minuteOk = false;
    const int hour = text(F::Ore).toInt(&hourOk);
    const int minute = text(F::Minuti).toInt(&minuteOk);
    if (date.isValid() && hourOk && minuteOk && QTime::isValid(hour, minute, 0))
        call.called = QDateTime(date, QTime(hour, minute));
    call.driver = RecordFilter::folded(field::rawTrimmed(record + offsetOf(F::Tecnico), F::Layout[F::Tecnico].capacity));
    return call;
}

std::string driverKey(const QString &name)
{
    char record[F::RecordSize];
    std::fill(std::begin(record), std::end(record), 0);
    field::store(record + offsetOf(F::Tecnico), F::Layout[F::Tecnico].capacity, name);
    return pendingCallOf(record).driver;
}

void fillPending(const QString &archivePath, LineList &out, std::vector<PendingCall> *calls)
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
            if (calls)
                calls->push_back(pendingCallOf(record));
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
