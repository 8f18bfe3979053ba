// Showing the last card of a large archive on the intervention screen against showing the
// only card of a one-card archive: browsing reads just the record it shows.
#include "GeneratedArchive.h"

#include "common/MessageDialog.h"
#include "common/ProgramFolder.h"
#include "interventions/TfrmInterventi.h"

#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

namespace {

std::map<std::string, double> g_seconds;

void showLast(benchmark::State &state, int cards)
{
    static QTemporaryDir root;
    const QString folder = root.filePath(QString::number(cards));
    QDir().mkpath(folder);
    ProgramFolder::setForTesting(folder);
    if (QFileInfo(interventiArchivePath()).size() != qint64(cards) * TSchedaIntervento::RecordSize)
        writeArchive(interventiArchivePath(), cards);
    TfrmInterventi screen;
    for (auto _ : state) {
        screen.cmdUltimoClick();
        benchmark::DoNotOptimize(screen.lblPosizione->text());
    }
    if (screen.lblPosizione->text() != QString::number(cards))
        state.SkipWithError("the last card was not shown");
}

void BM_LastOfOne(benchmark::State &state) { showLast(state, 1); }
void BM_LastOf100000(benchmark::State &state) { showLast(state, 100000); }

class Recorder : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            if (run.run_type == Run::RT_Iteration)
                g_seconds[run.run_name.function_name] = run.real_accumulated_time / double(run.iterations);
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

BENCHMARK(BM_LastOfOne)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LastOf100000)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MessageDialog::setHandlerForTesting([](MessageDialog::Kind, const QString &) { return true; });
    benchmark::Initialize(&argc, argv);
    Recorder reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double one = g_seconds["BM_LastOfOne"];
    const double big = g_seconds["BM_LastOf100000"];
    if (one > 0)
        std::printf("\nLast of 100000: %.1f us, last of 1: %.1f us, ratio %.2f\n", big * 1e6, one * 1e6, big / one);
    return 0;
}
