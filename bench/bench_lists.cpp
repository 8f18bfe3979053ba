// The intervention list windows on 100 000 cards, half of them pending: filling the pending
// list and a ten-filter search against reading the archive's raw bytes; the same search
// against SQLite running the equivalent query in memory; preparing the list print at 10 000
// and 100 000 lines (cost per line).
#include "BenchSupport.h"

#include "interventions/InterventiLists.h"
#include "reports/TemplateRiepilogo.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <benchmark/benchmark.h>

namespace {

constexpr int kCards = 100000;

TSchedaIntervento halfPendingCard(int i)
{
    TSchedaIntervento c = realisticCard(i);
    c[TSchedaIntervento::Terminato] = i % 2 ? yesNo::Yes : yesNo::No;
    return c;
}

const QString &archive()
{
    static const QString path = [] {
        const QString p = workDir().filePath("Archivio_Interventi.pro");
        QFile f(p);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        QByteArray record(TSchedaIntervento::RecordSize, Qt::Uninitialized);
        for (int i = 0; i < kCards; ++i) {
            field::storeRecord(TSchedaIntervento::Layout, halfPendingCard(i).fields, record.data());
            f.write(record);
        }
        return p;
    }();
    return path;
}

// Ten filters that every card matches: the worst case, every card is tested on all ten and listed.
SearchFilters everyCardFilters()
{
    return {QStringLiteral("/2025"), QStringLiteral("anna"), QStringLiteral("automobilista"),
            QStringLiteral("333"), QStringLiteral("foratura"), QStringLiteral("autostrada"),
            QStringLiteral("fiat"), QStringLiteral("ab"), QStringLiteral("luca"), QStringLiteral("cliente")};
}

void BM_ReadRaw(benchmark::State &state)
{
    readRawBytes(state, archive());
}

void BM_FillPending(benchmark::State &state)
{
    const QString path = archive();
    std::size_t memory = 0;
    qsizetype lines = 0;
    for (auto _ : state) {
        LineList list;
        fillPending(path, list);
        memory = list.memoryBytes();
        lines = list.size();
    }
    state.counters["lines"] = double(lines);
    state.counters["list_MB"] = double(memory) / 1e6;
}

void BM_SearchTenFilters(benchmark::State &state)
{
    const QString path = archive();
    const SearchFilters filters = everyCardFilters();
    qsizetype found = 0;
    for (auto _ : state) {
        LineList list;
        searchInterventi(path, filters, list);
        found = list.size();
    }
    state.counters["found"] = double(found);
}

void BM_SqliteTenFilters(benchmark::State &state)
{
    sqlite3 *db = nullptr;
    sqlite3_open(":memory:", &db);
    sqlite3_exec(db, "CREATE TABLE cards(pos INTEGER, data TEXT, operatore TEXT, utente TEXT, celute TEXT,"
                     " guasto TEXT, luogo TEXT, tipo TEXT, targa TEXT, tecnico TEXT, note TEXT)", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt *insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO cards VALUES(?,?,?,?,?,?,?,?,?,?,?)", -1, &insert, nullptr);
    for (int i = 0; i < kCards; ++i) {
        const TSchedaIntervento c = halfPendingCard(i);
        sqlite3_bind_int64(insert, 1, i + 1);
        for (std::size_t k = 0; k < kSearchFields.size(); ++k) {
            const QByteArray v = c[kSearchFields[k]].toUtf8();
            sqlite3_bind_text(insert, int(k) + 2, v.constData(), int(v.size()), SQLITE_TRANSIENT);
        }
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_stmt *query = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT pos, data, utente, celute, tipo, targa, tecnico FROM cards WHERE"
                       " data LIKE '%/2025%' AND operatore LIKE '%anna%' AND utente LIKE '%automobilista%'"
                       " AND celute LIKE '%333%' AND guasto LIKE '%foratura%' AND luogo LIKE '%autostrada%'"
                       " AND tipo LIKE '%fiat%' AND targa LIKE '%ab%' AND tecnico LIKE '%luca%'"
                       " AND note LIKE '%cliente%'", -1, &query, nullptr);
    qint64 found = 0;
    for (auto _ : state) {
        found = 0;
        while (sqlite3_step(query) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_text(query, 2));
            ++found;
        }
        sqlite3_reset(query);
    }
    state.counters["found"] = double(found);
    sqlite3_finalize(query);
    sqlite3_close(db);
}

void BM_PreparePrint(benchmark::State &state)
{
    QStringList lines;
    const int count = int(state.range(0));
    for (int i = 0; i < count; ++i)
        lines << QStringLiteral("Data: 01/01/2025  Cliente: Automobilista numero %1").arg(i);
    const QDateTime now = QDateTime::currentDateTime();
    std::size_t pages = 0;
    for (auto _ : state) {
        const report::Prepared r = report::prepare(report::riepilogo(QStringLiteral("Riepilogo"), lines), now);
        pages = r.pages.size();
    }
    state.counters["pages"] = double(pages);
    state.counters["us_per_line"] = benchmark::Counter(double(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(BM_ReadRaw)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_FillPending)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SearchTenFilters)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SqliteTenFilters)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PreparePrint)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen"); // fonts for the print, no screen needed
    QGuiApplication app(argc, argv);
    return runBenchmarks(argc, argv, {{"BM_FillPending", "BM_ReadRaw"}, {"BM_SearchTenFilters", "BM_ReadRaw"}, {"BM_SearchTenFilters", "BM_SqliteTenFilters"}});
}
