// What the live pending list pays to know that the archive changed: one look at the archive's
// size and time (FolderStore::stampOf), at 10 000 and 1 000 000 cards (a sparse file of that
// size: a look reads no card), against what one refill of the list costs at 100 000 cards.
#include "BenchSupport.h"

#include "common/ProgramFolder.h"
#include "interventions/InterventiLists.h"
#include "store/FolderStore.h"

#include <QCoreApplication>

namespace {

void BM_LookAtArchive(benchmark::State &state)
{
    const QString folder = workDir().filePath(QString::number(state.range(0)));
    QDir().mkpath(folder);
    ProgramFolder::setForTesting(folder);
    QFile f(interventiArchivePath());
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.resize(qint64(state.range(0)) * TSchedaIntervento::RecordSize);
    f.close();
    for (auto _ : state)
        benchmark::DoNotOptimize(FolderStore::stampOf(ArchiveKind::Interventi));
}
BENCHMARK(BM_LookAtArchive)->Arg(10000)->Arg(1000000);

void BM_RefillPendingList(benchmark::State &state)
{
    static const QString path = [] {
        const QString p = workDir().filePath(QStringLiteral("refill.pro"));
        writeArchive(p, 100000);
        return p;
    }();
    for (auto _ : state) {
        LineList lines;
        std::vector<PendingCall> calls;
        fillPending(path, lines, &calls);
        benchmark::DoNotOptimize(lines.size());
    }
}
BENCHMARK(BM_RefillPendingList)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return runBenchmarks(argc, argv, {{"BM_LookAtArchive/1000000", "BM_LookAtArchive/10000"}});
}
