// Showing the last card of a large archive on the intervention screen against showing the
// only card of a one-card archive: browsing reads just the record it shows.
#include "BenchSupport.h"

#include "kit/MessageDialog.h"
#include "common/ProgramFolder.h"
#include "interventions/TfrmInterventi.h"

#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

void showLast(benchmark::State &state, int cards)
{
    // One folder per card count, under a temporary root kept for the run. setForTesting points the
    // program there, so interventiArchivePath names that count's archive.
    static QTemporaryDir root;
    const QString folder = root.filePath(QString::number(cards));
    QDir().mkpath(folder);
    ProgramFolder::setForTesting(folder);
    // The archive is written only when its size is not `cards` records, so it is written once even
    // if this setup runs again.
    if (QFileInfo(interventiArchivePath()).size() != qint64(cards) * TSchedaIntervento::RecordSize)
        writeArchive(interventiArchivePath(), cards);
    TfrmInterventi screen;
    for (auto _ : state) {
        // Each iteration jumps to the last card, after which lblPosizione shows its position.
        screen.cmdUltimoClick();
        benchmark::DoNotOptimize(screen.lblPosizione->text());
    }
    // The run is marked failed unless the label shows the card count, which is the position of the
    // last card.
    if (screen.lblPosizione->text() != QString::number(cards))
        state.SkipWithError("the last card was not shown");
}

void BM_LastOfOne(benchmark::State &state) { showLast(state, 1); }
void BM_LastOf100000(benchmark::State &state) { showLast(state, 100000); }


} // namespace

BENCHMARK(BM_LastOfOne)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LastOf100000)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MessageDialog::setHandlerForTesting([](MessageDialog::Kind, const QString &) { return true; });
    return runBenchmarks(argc, argv, {{"BM_LastOf100000", "BM_LastOfOne"}});
}
