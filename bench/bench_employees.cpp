// The employees archive at 100 000 cards with real, repeated names: a search with every filter in
// use, sorting included, against reading the archive's raw bytes; showing the last card of 100 000 against the only
// card of an archive of one (the photo left out).
#include "BenchSupport.h"

#include "employees/EmployeeLists.h"

#include <QCoreApplication>
#include <QTemporaryDir>

namespace {

constexpr int kCards = 100000;

// Writes `cards` records from realisticEmployee into a file of the work folder, truncating any
// earlier one, and returns its path.
QString writeEmployees(const QString &name, int cards)
{
    const QString p = workDir().filePath(name);
    QFile f(p);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    QByteArray record(TSchedaDipendente::RecordSize, Qt::Uninitialized);
    for (int i = 0; i < cards; ++i) {
        field::storeRecord(TSchedaDipendente::Layout, realisticEmployee(i).fields, record.data());
        f.write(record);
    }
    return p;
}

const QString &big()
{
    // Written on the first call only. The argument is evaluated before readRawBytes enters its
    // loop, so the write is never timed.
    static const QString path = writeEmployees("big.pro", kCards);
    return path;
}

const QString &one()
{
    static const QString path = writeEmployees("one.pro", 1);
    return path;
}

void BM_ReadRaw(benchmark::State &state)
{
    readRawBytes(state, big());
}

void BM_SearchEveryFilter(benchmark::State &state)
{
    const QString path = big();
    // Every filter is non-empty, so the search tests each of them on every card it reads.
    const EmployeeFilters filters = {"i", "/19", "ital", "ces", "rss", "lun", "autista", "nord", "iveco", "patente"};
    qsizetype found = 0;
    for (auto _ : state) {
        LineList list;
        searchDipendenti(path, filters, list);
        found = list.size();
    }
    // Only the last iteration's count is reported, as a check on what the timed search returned.
    state.counters["found"] = double(found);
}

void showLast(benchmark::State &state, const QString &path)
{
    for (auto _ : state) {
        DipendentiArchive archive(path);
        archive.open();
        // count() is passed as the position of the last card. Both benchmarks make the same call,
        // so they differ only in the archive's size.
        const TSchedaDipendente card = archive.readCard(archive.count());
        archive.close();
        benchmark::DoNotOptimize(card[TSchedaDipendente::Dipendente].size());
    }
}

void BM_ShowLastOf100000(benchmark::State &state) { showLast(state, big()); }
void BM_ShowOnlyCardOf1(benchmark::State &state) { showLast(state, one()); }

} // namespace

BENCHMARK(BM_ReadRaw)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SearchEveryFilter)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ShowLastOf100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShowOnlyCardOf1)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return runBenchmarks(argc, argv, {{"BM_SearchEveryFilter", "BM_ReadRaw"}, {"BM_ShowLastOf100000", "BM_ShowOnlyCardOf1"}});
}
