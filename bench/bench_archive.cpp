// Reading a whole interventions archive against reading its bytes raw, and appending to a
// large archive against appending to an empty one.
#include "BenchSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int kCards = 100000;

// The generated archive of kCards cards, built once (276 MB).
const QString &bigArchive()
{
    static const QString path = [] {
        const QString p = workDir().filePath("big/Archivio_Interventi.pro");
        QDir().mkpath(workDir().filePath("big"));
        writeArchive(p, kCards);
        return p;
    }();
    return path;
}

void BM_ReadRaw(benchmark::State &state)
{
    readRawBytes(state, bigArchive());
}

void BM_ReadAllCards(benchmark::State &state)
{
    const QString path = bigArchive();
    for (auto _ : state) {
        InterventiArchive archive(path);
        archive.open();
        TSchedaIntervento c;
        qint64 chars = 0;
        while (archive.readNext(c))
            chars += c[TSchedaIntervento::Luogo].size();
        archive.close();
        benchmark::DoNotOptimize(chars);
    }
}

// Appends one card per iteration; the archive is put back to its starting size every 1000
// cards (outside the timing), so it stays empty-ish or big for the whole run.
void appendTo(benchmark::State &state, const QString &path)
{
    const TSchedaIntervento card = realisticCard(7);
    QFile sizer(path);
    const qint64 startSize = QFileInfo(path).size();
    int sinceReset = 0;
    for (auto _ : state) {
        InterventiArchive archive(path);
        archive.open();
        archive.append(card);
        archive.close();
        if (++sinceReset == 1000) {
            state.PauseTiming();
            sizer.resize(startSize);
            sinceReset = 0;
            state.ResumeTiming();
        }
    }
    sizer.resize(startSize);
}

void BM_AppendToEmpty(benchmark::State &state)
{
    const QString path = workDir().filePath("empty.pro");
    QFile(path).open(QIODevice::WriteOnly);
    appendTo(state, path);
}

void BM_AppendToBig(benchmark::State &state)
{
    appendTo(state, bigArchive());
}


} // namespace

BENCHMARK(BM_ReadRaw)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ReadAllCards)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_AppendToEmpty)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AppendToBig)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return runBenchmarks(argc, argv, {{"BM_ReadAllCards", "BM_ReadRaw"}, {"BM_AppendToBig", "BM_AppendToEmpty"}});
}
