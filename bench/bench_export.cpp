// The export on 100 000 cards: filling the grid's table against reading the archive's raw
// bytes; writing the document against writing as many bytes raw, both through the program's
// safe whole-file write; the memory the filled grid holds.
#include "BenchSupport.h"

#include "common/SaveFile.h"
#include "interventions/ExportModel.h"
#include "interventions/ExportTable.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QTemporaryDir>

namespace {

constexpr int kCards = 100000;

const QString &archive()
{
    // Written once, on the first call; every benchmark here uses this same file.
    static const QString path = [] {
        const QString p = workDir().filePath("Archivio_Interventi.pro");
        writeArchive(p, kCards);
        return p;
    }();
    return path;
}

const ExportTable &filledTable()
{
    // Filled once and kept for the whole run, so BM_WriteExport and documentSize pay only for the
    // writing, not the filling.
    static const ExportTable table = [] {
        ExportTable t;
        fillExportTable(archive(), t);
        return t;
    }();
    return table;
}

qint64 documentSize()
{
    // Writes the document once into memory to learn its byte size, which BM_WriteRaw writes again
    // and BM_WriteExport reports.
    static const qint64 size = [] {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        writeExport(buffer, filledTable(), {});
        return qint64(bytes.size());
    }();
    return size;
}

void BM_ReadRaw(benchmark::State &state)
{
    readRawBytes(state, archive());
}

void BM_FillGrid(benchmark::State &state)
{
    const QString path = archive();
    std::size_t memory = 0;
    for (auto _ : state) {
        ExportModel model;
        ExportTable table;
        fillExportTable(path, table);
        // Read before the move into the model, because table is not to be relied on once it has
        // been moved from.
        memory = table.memoryBytes();
        // Handing the table to the model is inside the timed loop, so it counts in the measured
        // cost.
        model.setTable(std::move(table));
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.counters["grid_MB"] = double(memory) / 1e6;
    state.counters["archive_MB"] = double(QFileInfo(path).size()) / 1e6;
}

void BM_WriteExport(benchmark::State &state)
{
    const ExportTable &table = filledTable();
    const QString target = workDir().filePath("Riepilogo_Interventi.xls");
    for (auto _ : state)
        fileio::saveToFile(target, [&](QIODevice &out) { return writeExport(out, table, {}); });
    state.counters["file_MB"] = double(documentSize()) / 1e6;
}

void BM_WriteRaw(benchmark::State &state)
{
    const QByteArray chunk(1 << 20, 'x');
    const qint64 size = documentSize();
    const QString target = workDir().filePath("raw.bin");
    for (auto _ : state) {
        fileio::saveToFile(target, [&](QIODevice &out) {
            // Writes size bytes in 1 MiB pieces, the last one shorter: 2.5 MiB goes as 1, 1 and
            // 0.5 MiB. A failed write makes the writer return false at once.
            for (qint64 left = size; left > 0; left -= chunk.size())
                if (out.write(chunk.constData(), std::min<qint64>(left, chunk.size())) < 0)
                    return false;
            return true;
        });
    }
}

} // namespace

BENCHMARK(BM_ReadRaw)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_FillGrid)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_WriteExport)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_WriteRaw)->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return runBenchmarks(argc, argv, {{"BM_FillGrid", "BM_ReadRaw"}, {"BM_WriteExport", "BM_WriteRaw"}});
}
