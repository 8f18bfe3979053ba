// Why the database store speaks libpq itself: the same rows (position and record start of every
// pending card, and of every card) read through libpq (binary results through a cursor, as the
// store does) and through Qt's own SQL module with its PostgreSQL driver (QPSQL, text results),
// each building the same summary lines, over 100 000 cards on a throwaway local server. Wall
// time, medians of 5 interleaved rounds. Prints a note and ends when the QPSQL driver
// (Debian libqt6sql6-psql) is not installed.
#include "BenchSupport.h"
#include "PgServer.h"

#include "interventions/SummaryLine.h"
#include "pg/PgStore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kCards = 100000;
constexpr int kSummaryBytes = fieldOffset(TSchedaIntervento::Layout, TSchedaIntervento::Tecnico + 1);

qsizetype viaQt(QSqlDatabase &db, const QString &where)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.exec(QStringLiteral("SELECT posizione, substring(scheda from 1 for %1) FROM interventi %2 ORDER BY posizione")
               .arg(kSummaryBytes).arg(where));
    LineList lines;
    std::string line;
    std::vector<char> record(TSchedaIntervento::RecordSize, '\0');
    while (q.next()) {
        const QByteArray bytes = q.value(1).toByteArray();
        std::memcpy(record.data(), bytes.constData(), std::min<std::size_t>(bytes.size(), record.size()));
        line.clear();
        appendSummaryLine(record.data(), line);
        lines.append(q.value(0).toLongLong(), line);
    }
    return lines.size();
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL"))) {
        std::printf("Qt's PostgreSQL driver (libqt6sql6-psql) is not installed: nothing to compare.\n");
        return 0;
    }
    PgServer server;
    if (!server.failure().isEmpty()) {
        std::printf("no PostgreSQL server: %s\n", qPrintable(server.failure()));
        return 0;
    }
    const QString conninfo = server.database(QStringLiteral("driver"));
    {
        pg::Connection db(conninfo);
        db.open();
        PgStore::createSchema(db);
        std::string records;
        QByteArray record(TSchedaIntervento::RecordSize, Qt::Uninitialized);
        for (int i = 0; i < kCards; ++i) {
            field::storeRecord(TSchedaIntervento::Layout, realisticCard(i).fields, record.data());
            records.append(record.constData(), std::size_t(record.size()));
        }
        db.transaction("BEGIN", [&] { PgStore::appendRecords(db, ArchiveKind::Interventi, records); });
        db.command("VACUUM ANALYZE interventi");
    }
    PgStore store(conninfo);
    store.open();
    QSqlDatabase qt = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QUuid::createUuid().toString());
    qt.setConnectOptions(QStringLiteral(""));
    qt.setHostName(conninfo.section(QStringLiteral("host="), 1).section(u' ', 0, 0));
    qt.setUserName(QStringLiteral("viaranda"));
    qt.setDatabaseName(QStringLiteral("driver"));
    if (!qt.open()) {
        std::printf("Qt's driver did not connect\n");
        return 1;
    }
    struct Case {
        const char *name;
        QString where;
        std::function<qsizetype()> libpq;
    };
    const std::vector<Case> cases = {
        {"pending list", QStringLiteral("WHERE in_corso"), [&] { LineList l; store.pendingLines(l); return l.size(); }},
        {"every card", QString(), [&] { LineList l; store.searchLines({}, l); return l.size(); }},
    };
    std::printf("%d cards, wall time, median of 5 interleaved rounds\n", kCards);
    for (const Case &c : cases) {
        std::vector<double> a, b;
        qsizetype na = 0, nb = 0;
        for (int round = 0; round < 5; ++round)
            for (int side : round % 2 ? std::vector{0, 1} : std::vector{1, 0}) {
                QElapsedTimer t;
                t.start();
                if (side)
                    nb = viaQt(qt, c.where);
                else
                    na = c.libpq();
                (side ? b : a).push_back(double(t.nsecsElapsed()) / 1e6);
            }
        std::printf("%-13s lines %lld/%lld  libpq %8.1f ms  Qt QPSQL %8.1f ms  ratio %.2f\n", c.name, qlonglong(na),
                    qlonglong(nb), median(a), median(b), median(b) / median(a));
    }
    return 0;
}
