// The folder against a PostgreSQL database (a throwaway local server on a Unix socket, as the
// tests start it) over the same 100 000 varied cards (VIARANDA_BENCH_CARDS for another count):
// the pending list, a selective and a broad search, as wall time (the server's work included),
// medians of 5 rounds interleaved. Then 20 simulated desks for 20 s, each with its own
// connection, doing every 2 s one of: a save (one time in three), the pending list, a selective
// search; p50 and p99 latency of each, on the database and on the folder.
#include "BenchSupport.h"
#include "PgServer.h"

#include "interventions/InterventiLists.h"
#include "store/FolderStore.h"
#include "pg/PgStore.h"
#include "common/ProgramFolder.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <random>
#include <thread>

namespace {

// The count comes from VIARANDA_BENCH_CARDS when it is set, else 100 000; Qt reads a value that is
// not a whole number as 0.
int cardCount()
{
    return qEnvironmentVariableIsSet("VIARANDA_BENCH_CARDS") ? qEnvironmentVariableIntValue("VIARANDA_BENCH_CARDS") : 100000;
}

// Takes the upper middle of the sorted copy: of 5 timings that is index 2, the third fastest.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Nearest-rank percentile, index floor(p × n) held at n − 1: with 30 samples, p 0.99 gives index
// 29 (the slowest) and p 0.5 gives index 15. No samples give 0.
double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, std::size_t(p * double(v.size())))];
}

// Latencies in milliseconds from all desk threads; every push is made under lock.
struct Desks {
    std::mutex lock;
    std::vector<double> save, pending, search;
};

// Starts 20 threads that run until a shared stop flag is raised after 20 s, then prints p50 and
// p99 per operation under the label. makeStore runs once on each thread, so each desk has its own
// store and, for the database, its own connection.
void runDesks(const std::function<std::unique_ptr<Store>()> &makeStore, const char *label)
{
    Desks result;
    std::atomic<bool> stop{false};
    std::vector<std::thread> desks;
    for (int d = 0; d < 20; ++d)
        desks.emplace_back([&, d] {
            std::unique_ptr<Store> store = makeStore();
            // Seeded with the desk number, so every run gives each desk the same operations and
            // delays.
            std::mt19937 rng{std::uint32_t(d)};
            // A start delay of 0 to 1999 ms spreads the desks over the 2 s cycle instead of
            // starting them all at once.
            std::this_thread::sleep_for(std::chrono::milliseconds(rng() % 2000));
            int n = 0;
            while (!stop) {
                QElapsedTimer t;
                t.start();
                const unsigned what = rng() % 3;
                std::vector<double> *into = nullptr;
                try {
                    if (what == 0) {
                        // Card numbers start at 1 000 000 and lie 10 000 apart per desk, so two
                        // desks save the same number only past 10 000 saves each.
                        store->appendCard(realisticCard(1000000 + d * 10000 + n++));
                        into = &result.save;
                    } else if (what == 1) {
                        LineList l;
                        store->pendingLines(l);
                        into = &result.pending;
                    } else {
                        LineList l;
                        store->searchLines(selectiveFilters(), l);
                        into = &result.search;
                    }
                } catch (const ArchiveError &e) {
                    std::fprintf(stderr, "%s\n", e.what());
                }
                const double ms = double(t.nsecsElapsed()) / 1e6;
                if (into) {
                    std::lock_guard g(result.lock);
                    into->push_back(ms);
                }
                // Sleeps what is left of 2 s: an operation of 300 ms is followed by 1700 ms of
                // sleep, and one over 2 s starts the next at once.
                std::this_thread::sleep_for(std::chrono::milliseconds(std::max(0, 2000 - int(ms))));
            }
        });
    // Threads see stop only between cycles, so the join can wait for up to one more operation and
    // its sleep.
    std::this_thread::sleep_for(std::chrono::seconds(20));
    stop = true;
    for (std::thread &t : desks)
        t.join();
    for (const auto &[name, v] : {std::pair{"save", &result.save}, std::pair{"pending list", &result.pending},
                                  std::pair{"selective search", &result.search}})
        std::printf("20 desks, %-8s %-17s n=%4zu  p50 %8.1f ms  p99 %8.1f ms\n", label, name, v->size(),
                    percentile(*v, 0.5), percentile(*v, 0.99));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    PgServer server;
    // Without a server the benchmark prints why and still ends with 0.
    if (!server.failure().isEmpty()) {
        std::printf("no PostgreSQL server: %s\n", qPrintable(server.failure()));
        return 0;
    }
    // Points the program folder at the work directory, where the archive is written, so
    // FolderStore reads the same cards that go into the database.
    ProgramFolder::setForTesting(workDir().path());
    const QString path = workDir().filePath(QString::fromLatin1(TSchedaIntervento::FileName));
    writeArchive(path, cardCount());
    const QString conninfo = server.database(QStringLiteral("banco"));
    {
        pg::Connection db(conninfo);
        db.open();
        PgStore::createSchema(db);
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        const QByteArray records = f.readAll();
        // All records go in one transaction from the archive's raw bytes. VACUUM ANALYZE then
        // gives the planner statistics before any timing.
        db.transaction("BEGIN", [&] { PgStore::appendRecords(db, ArchiveKind::Interventi, {records.constData(), std::size_t(records.size())}); });
        db.command("VACUUM ANALYZE interventi");
    }
    // The loading connection closed with the block above; the two stores built here are the ones
    // timed.
    FolderStore folder;
    PgStore database(conninfo);
    database.open();

    struct Case {
        const char *name;
        std::function<void(Store &, LineList &)> run;
    };
    const std::vector<Case> cases = {
        {"pending list", [](Store &s, LineList &l) { s.pendingLines(l); }},
        {"selective search", [](Store &s, LineList &l) { s.searchLines(selectiveFilters(), l); }},
        {"broad search", [](Store &s, LineList &l) { s.searchLines(broadFilters(), l); }},
    };
    std::printf("%d cards, wall time, median of 5 interleaved rounds\n", cardCount());
    // Fixed seed: each round picks which side goes first, the same way on every run, so neither
    // store always runs right after the other.
    std::mt19937 rng(7);
    for (const Case &c : cases) {
        std::vector<double> onFolder, onDatabase;
        qsizetype lines = 0;
        for (int round = 0; round < 5; ++round) {
            for (int side : rng() % 2 ? std::vector{0, 1} : std::vector{1, 0}) {
                Store &s = side ? static_cast<Store &>(database) : folder;
                LineList l;
                QElapsedTimer t;
                t.start();
                c.run(s, l);
                (side ? onDatabase : onFolder).push_back(double(t.nsecsElapsed()) / 1e6);
                // Both sides should return the same lines; the count printed comes from the last
                // run.
                lines = l.size();
            }
        }
        // A ratio above 1 means the database took longer than the folder.
        std::printf("%-17s lines %7lld  folder %8.1f ms  database %8.1f ms  ratio %.2f\n", c.name, qlonglong(lines),
                    median(onFolder), median(onDatabase), median(onDatabase) / median(onFolder));
    }
    std::fflush(stdout);
    // Each database desk opens its own connection; the folder desks need none.
    runDesks([&] {
        auto s = std::make_unique<PgStore>(conninfo);
        s->open();
        return std::unique_ptr<Store>(std::move(s));
    }, "database");
    runDesks([] { return std::unique_ptr<Store>(std::make_unique<FolderStore>()); }, "folder");
    return 0;
}
