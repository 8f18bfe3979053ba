// The intervention list windows on 100 000 varied cards (VIARANDA_BENCH_CARDS for another
// count), half of them pending: filling the pending list, a selective search (a few cards in a
// hundred found) and a broad one (every card listed), each against the cheapest plain read of
// the archive and against SQLite running the same search on a file table of all 21 columns;
// preparing the list print at 10 000 and 100 000 lines (cost per line).
#include "BenchSupport.h"

#include "interventions/InterventiLists.h"
#include "reports/TemplateRiepilogo.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <benchmark/benchmark.h>

namespace {

int cardCount()
{
    // Read once: the value of VIARANDA_BENCH_CARDS when it is set, else 100 000. A value that is
    // not a number reads as 0, which gives an empty archive.
    static const int n = qEnvironmentVariableIsSet("VIARANDA_BENCH_CARDS") ? qEnvironmentVariableIntValue("VIARANDA_BENCH_CARDS") : 100000;
    return n;
}

TSchedaIntervento halfPendingCard(int i)
{
    TSchedaIntervento c = realisticCard(i);
    // Replaces realisticCard's flag so that odd positions are finished and even ones pending,
    // exactly half when the count is even.
    c[TSchedaIntervento::Terminato] = i % 2 ? yesNo::Yes : yesNo::No;
    return c;
}

const QString &archive()
{
    // The same loop as writeArchive, but with halfPendingCard; built once, on the first call.
    static const QString path = [] {
        const QString p = workDir().filePath("Archivio_Interventi.pro");
        QFile f(p);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        QByteArray record(TSchedaIntervento::RecordSize, Qt::Uninitialized);
        for (int i = 0; i < cardCount(); ++i) {
            field::storeRecord(TSchedaIntervento::Layout, halfPendingCard(i).fields, record.data());
            f.write(record);
        }
        return p;
    }();
    return path;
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
        // Taken from the last iteration's list, so both counters describe a single filled list and
        // not a sum over iterations.
        memory = list.memoryBytes();
        lines = list.size();
    }
    state.counters["lines"] = double(lines);
    state.counters["list_MB"] = double(memory) / 1e6;
}

// found keeps the line count of the last run only.
void search(benchmark::State &state, const SearchFilters &filters)
{
    const QString path = archive();
    qsizetype found = 0;
    for (auto _ : state) {
        LineList list;
        searchInterventi(path, filters, list);
        found = list.size();
    }
    state.counters["found"] = double(found);
}

void BM_SearchSelective(benchmark::State &state) { search(state, selectiveFilters()); }
void BM_SearchBroad(benchmark::State &state) { search(state, broadFilters()); }

// The yardstick: every field of every card in a file table, as a database would keep the archive.
sqlite3 *sqliteArchive()
{
    // Created on the first call and kept open for the whole run. Any file left by an earlier run
    // is removed first, so the table is always new.
    static sqlite3 *db = [] {
        sqlite3 *d = nullptr;
        const QByteArray file = QFile::encodeName(workDir().filePath("archivio.sqlite"));
        QFile::remove(QString::fromLocal8Bit(file));
        sqlite3_open(file.constData(), &d);
        // pos, then one TEXT column for each Layout field, named by its FieldSpec name;
        // sqliteSearch builds its conditions from the same names.
        std::string create = "CREATE TABLE cards(pos INTEGER PRIMARY KEY";
        for (const FieldSpec &f : TSchedaIntervento::Layout)
            create += std::string(", ") + f.name + " TEXT";
        create += ")";
        sqlite3_exec(d, create.c_str(), nullptr, nullptr, nullptr);
        // All inserts run in one transaction, so SQLite does not commit after every row.
        sqlite3_exec(d, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt *insert = nullptr;
        std::string sql = "INSERT INTO cards VALUES(?";
        for (std::size_t k = 0; k < TSchedaIntervento::Layout.size(); ++k)
            sql += ",?";
        sql += ")";
        // One placeholder for pos and one per field. The statement is prepared once and reset
        // after each step so it can be bound again.
        sqlite3_prepare_v2(d, sql.c_str(), -1, &insert, nullptr);
        for (int i = 0; i < cardCount(); ++i) {
            const TSchedaIntervento c = halfPendingCard(i);
            // pos runs from 1: card i is stored at i + 1.
            sqlite3_bind_int64(insert, 1, i + 1);
            for (std::size_t k = 0; k < c.fields.size(); ++k) {
                const QByteArray v = c.fields[k].toUtf8();
                // SQLITE_TRANSIENT makes SQLite copy the text, since v is destroyed at the end of
                // each pass.
                sqlite3_bind_text(insert, int(k) + 2, v.constData(), int(v.size()), SQLITE_TRANSIENT);
            }
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(d, "COMMIT", nullptr, nullptr, nullptr);
        return d;
    }();
    return db;
}

void sqliteSearch(benchmark::State &state, const SearchFilters &filters)
{
    sqlite3 *db = sqliteArchive();
    // WHERE 1 lets each filter be appended as another AND clause; with no filter the query returns
    // every row.
    std::string sql = "SELECT pos, Data, Utente, CelUte, Tipo, Targa, Tecnico FROM cards WHERE 1";
    std::vector<QByteArray> patterns;
    for (std::size_t k = 0; k < filters.size(); ++k) {
        // Filters of only spaces add no condition: broadFilters' single space at position 8 is
        // dropped here.
        if (filters[k].trimmed().isEmpty())
            continue;
        // kSearchFields maps filter position k to a Layout index, and that field's name is the
        // column. Each filter becomes a contains test: batteria becomes LIKE '%batteria%', which
        // SQLite compares without regard to ASCII case.
        sql += std::string(" AND ") + TSchedaIntervento::Layout[kSearchFields[k]].name + " LIKE ?";
        patterns.push_back('%' + filters[k].toUtf8() + '%');
    }
    sqlite3_stmt *query = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &query, nullptr);
    for (std::size_t k = 0; k < patterns.size(); ++k)
        sqlite3_bind_text(query, int(k) + 1, patterns[k].constData(), int(patterns[k].size()), SQLITE_STATIC);
    qint64 found = 0;
    for (auto _ : state) {
        found = 0;
        // Each iteration steps through every matching row and fetches columns 1 to 6, so the text
        // is read and not only counted.
        while (sqlite3_step(query) == SQLITE_ROW) {
            for (int col = 1; col < 7; ++col)
                benchmark::DoNotOptimize(sqlite3_column_text(query, col));
            ++found;
        }
        // Reset rewinds the query for the next iteration and keeps the bound patterns.
        sqlite3_reset(query);
    }
    state.counters["found"] = double(found);
    sqlite3_finalize(query);
}

void BM_SqliteSelective(benchmark::State &state) { sqliteSearch(state, selectiveFilters()); }
void BM_SqliteBroad(benchmark::State &state) { sqliteSearch(state, broadFilters()); }

void BM_PreparePrint(benchmark::State &state)
{
    QStringList lines;
    // The argument is the line count, 10 000 or 100 000 as registered. The lines are built before
    // the loop, so building them is not timed.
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
    // The count times the iterations over the elapsed time, inverted, gives the time taken per
    // line.
    state.counters["us_per_line"] = benchmark::Counter(double(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(BM_ReadRaw)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_FillPending)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_SearchSelective)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_SearchBroad)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_SqliteSelective)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_SqliteBroad)->Unit(benchmark::kMillisecond)->MinTime(1.0);
// Registered once for each line count, so the cost per line can be compared between the two sizes.
BENCHMARK(BM_PreparePrint)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen"); // fonts for the print, no screen needed
    QGuiApplication app(argc, argv);
    // Each list and search is compared with the raw read, and each search also with its SQLite
    // counterpart.
    return runBenchmarks(argc, argv, {{"BM_FillPending", "BM_ReadRaw"},
                                      {"BM_SearchSelective", "BM_ReadRaw"},
                                      {"BM_SearchBroad", "BM_ReadRaw"},
                                      {"BM_SqliteSelective", "BM_ReadRaw"},
                                      {"BM_SqliteBroad", "BM_ReadRaw"},
                                      {"BM_SearchSelective", "BM_SqliteSelective"},
                                      {"BM_SearchBroad", "BM_SqliteBroad"}});
}
