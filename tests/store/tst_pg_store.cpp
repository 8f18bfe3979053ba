// The PostgreSQL store on a real server: the same results as the folder store for the same cards
// (hostile texts included), positions under concurrent appends from several processes, a killed
// saver, a server stopped and started during saves, the least privileges, an unreachable server,
// a newer schema, and moving an installation in and out byte for byte.
#include "Cards.h"
#include "PgServer.h"
#include "TestSupport.h"

#include "archive/Archives.h"
#include "common/ProgramFolder.h"
#include "store/FolderStore.h"
#include "pg/FolderTransfer.h"
#include "pg/PgStore.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QtTest>

#include <csignal>
#include <thread>

namespace {

using F = TSchedaIntervento;
using D = TSchedaDipendente;

// A single server object serves every test in this process. It is constructed on the first call,
// and the stop() and start() calls act on this same object.
PgServer &server()
{
    static PgServer s;
    return s;
}

// Each call names a new database (prova1, prova2, ...), so no test sees another's cards. The
// counter lives only in this process.
QString freshDatabase()
{
    static int n = 0;
    return server().database(QStringLiteral("prova%1").arg(++n));
}

// With create the schema is made only when hasSchema reports it missing, so calling this again on
// the same conninfo does no harm, as several tests do. Passing false opens a database that must
// already have its schema.
std::unique_ptr<PgStore> openStore(const QString &conninfo, bool create = true)
{
    auto store = std::make_unique<PgStore>(conninfo);
    if (create) {
        pg::Connection db(conninfo);
        db.open();
        if (!PgStore::hasSchema(db))
            PgStore::createSchema(db);
    }
    store->open();
    return store;
}

// Texts a desk may hold: accents, SQL and LIKE metacharacters, quotes, characters Windows-1252
// lacks, case differences, blanks.
const QStringList kHostile = {
    QStringLiteral("Rossi Mario"),      QStringLiteral("ROSSI mario"),      QStringLiteral("Citt\u00E0 d'\u00C8rba"),
    QStringLiteral("100% sicuro"),      QStringLiteral("a_b\\c"),           QStringLiteral("O'Brien \"Bob\""),
    QStringLiteral("\u20AC 50 \u2014 ok"), QStringLiteral("\u4E2D\u6587 \U0001F697"), QStringLiteral("  spazi  "),
    QStringLiteral("Niccol\u00F2 \u00E0\u00E8\u00EC\u00F2\u00F9"), QStringLiteral("'; DROP TABLE interventi; --"),
    QStringLiteral(""),
};

// Fields cycle through kHostile with a different offset each. For example, i=1 gives user
// kHostile[1], operator [4], failure [6] plus " guasto", place [8], technician [2] and note [10].
TSchedaIntervento hostileCard(int i)
{
    // Terminato is Yes only when i is a multiple of 3 (0, 3, 6 and so on).
    TSchedaIntervento c = interventionCard(kHostile[i % kHostile.size()], i % 3 ? yesNo::No : yesNo::Yes);
    c[F::Operatore] = kHostile[(i + 3) % kHostile.size()];
    c[F::Guasto] = kHostile[(i + 5) % kHostile.size()] + QStringLiteral(" guasto");
    c[F::Luogo] = kHostile[(i + 7) % kHostile.size()];
    // Odd i gives upper-case plates like "AB1CD"; even i gives lower-case ones with an underscore
    // like "ab_2". The filters then meet both case and the LIKE '_' character in the data.
    c[F::Targa] = i % 2 ? QStringLiteral("AB%1CD").arg(i) : QStringLiteral("ab_%1").arg(i);
    c[F::Tecnico] = kHostile[(i + 1) % kHostile.size()];
    c[F::Note] = kHostile[(i + 9) % kHostile.size()];
    // Every seventh card stores " No " with blanks, and both stores must read back the same text
    // for it.
    if (i % 7 == 0)
        c[F::Terminato] = QStringLiteral(" No ");
    return c;
}

// Employee texts also cycle through kHostile. Reparto alternates "Officina" and "OFFICINA", so a
// filter on it meets both cases.
TSchedaDipendente hostileEmployee(int i)
{
    TSchedaDipendente d;
    d[D::Dipendente] = kHostile[i % kHostile.size()];
    d[D::Cel] = QStringLiteral("333%1").arg(i);
    d[D::Qualifica] = kHostile[(i + 2) % kHostile.size()];
    d[D::Reparto] = i % 2 ? QStringLiteral("Officina") : QStringLiteral("OFFICINA");
    d[D::Disponibilita] = kHostile[(i + 4) % kHostile.size()];
    d[D::Note] = kHostile[(i + 6) % kHostile.size()];
    return d;
}

// Turns a LineList into (position, text) pairs so QCOMPARE can compare two lists and print where
// they differ.
QList<std::pair<qint64, QString>> linesOf(const LineList &l)
{
    QList<std::pair<qint64, QString>> out;
    for (qsizetype i = 0; i < l.size(); ++i)
        out.append({l.position(i), l.line(i)});
    return out;
}

// Each filter text is tried alone in every field: case variants, the LIKE metacharacters '%', '_'
// and '\', quotes, accented letters in both cases, text outside Windows-1252, and blanks.
const QStringList kFilterTexts = {
    QStringLiteral("rossi"), QStringLiteral("ROSSI"), QStringLiteral("%"),  QStringLiteral("_"),
    QStringLiteral("\\"),    QStringLiteral("'"),     QStringLiteral("\""), QStringLiteral("\u00E0"),
    QStringLiteral("\u00C0"), QStringLiteral("\u20AC"), QStringLiteral("\u4E2D"), QStringLiteral(" spazi "),
    QStringLiteral("   "),   QStringLiteral("a_b\\c"), QStringLiteral("ab_"), QStringLiteral("100%"),
};

// Runs in a child process: appends count cards of each archive, then exits 0.
int appendInChild(const QString &conninfo, int count, int child)
{
    PgStore store(conninfo);
    store.open();
    // Each round appends an intervention, then an employee. A process killed between the two
    // therefore leaves at most one extra intervention. Names carry the child and round numbers, so
    // every card is distinct.
    for (int i = 0; i < count; ++i) {
        TSchedaIntervento c = interventionCard(QStringLiteral("figlio %1 scheda %2").arg(child).arg(i));
        store.appendCard(c);
        TSchedaDipendente d;
        d[D::Dipendente] = QStringLiteral("figlio %1 dipendente %2").arg(child).arg(i);
        store.appendCard(d);
    }
    return 0;
}

} // namespace

class TestPgStore : public QObject
{
    Q_OBJECT
private slots:
    void sameResultsAsTheFolder();
    void positionsAndRewrites();
    void concurrentAppendsTakeConsecutivePositions();
    void killedSaverLeavesNothingHalfWritten();
    void serverRestartedDuringSaves();
    void desksNeedOnlySelectInsertUpdate();
    void unreachableServerAndNewerSchema();
    void folderRoundTripIsByteIdentical();
    void importOfADamagedFolderChangesNothing();
};

void TestPgStore::sameResultsAsTheFolder()
{
    REQUIRE_PG_SERVER(server());
    TempProgramFolder folder;
    FolderStore files;
    auto db = openStore(freshDatabase());
    for (int i = 0; i < 60; ++i) {
        // Appends on both stores must return the same position, which is 1 to 60 in order of i.
        QCOMPARE(db->appendCard(hostileCard(i)), files.appendCard(hostileCard(i)));
        QCOMPARE(db->appendCard(hostileEmployee(i)), files.appendCard(hostileEmployee(i)));
    }
    // Rewriting the first, a middle and the last position puts hostileCard(5), hostileCard(85) and
    // hostileCard(300), each marked terminated, at positions 1, 17 and 60 on both stores.
    for (qint64 p : {1, 17, 60}) {
        TSchedaIntervento c = hostileCard(int(p) * 5);
        c[F::Terminato] = yesNo::Yes;
        db->rewriteCard(p, c);
        files.rewriteCard(p, c);
    }
    for (ArchiveKind a : {ArchiveKind::Interventi, ArchiveKind::Dipendenti})
        QCOMPARE(db->count(a), files.count(a));
    for (qint64 p = 1; p <= 60; ++p) {
        QCOMPARE(db->readCard<TSchedaIntervento>(p).fields, files.readCard<TSchedaIntervento>(p).fields);
        QCOMPARE(db->readCard<TSchedaDipendente>(p).fields, files.readCard<TSchedaDipendente>(p).fields);
    }

    // pendingLines must give the same positions and texts on both stores. The size check shows the
    // list is not nearly empty.
    LineList a, b;
    db->pendingLines(a);
    files.pendingLines(b);
    QVERIFY(a.size() > 20);
    QCOMPARE(linesOf(a), linesOf(b));

    // Every filter text in every field of both searches, and a few combined.
    for (std::size_t field = 0; field < kSearchFields.size(); ++field)
        for (const QString &text : kFilterTexts) {
            // Each filter sets a single field index and leaves the rest empty. The same index and
            // text then go into the employee filters.
            SearchFilters f;
            f[field] = text;
            LineList x, y;
            db->searchLines(f, x);
            files.searchLines(f, y);
            QVERIFY2(linesOf(x) == linesOf(y), qPrintable(QStringLiteral("field %1, filter [%2]").arg(field).arg(text)));
            EmployeeFilters e;
            e[field] = text;
            LineList u, v;
            db->employeeLines(e, u);
            files.employeeLines(e, v);
            QVERIFY2(linesOf(u) == linesOf(v), qPrintable(QStringLiteral("employee field %1, filter [%2]").arg(field).arg(text)));
        }
    // Two filters together must narrow both stores alike, and the size check shows the pair
    // matches at least one card.
    SearchFilters combined;
    combined[1] = QStringLiteral("ross");
    combined[7] = QStringLiteral("CD");
    LineList x, y;
    db->searchLines(combined, x);
    files.searchLines(combined, y);
    QVERIFY(x.size() > 0);
    QCOMPARE(linesOf(x), linesOf(y));
    LineList everyone, everyoneToo;
    // Empty filters list every employee, all 60.
    db->employeeLines({}, everyone);
    files.employeeLines({}, everyoneToo);
    QCOMPARE(everyone.size(), 60);
    QCOMPARE(linesOf(everyone), linesOf(everyoneToo));

    // Both export tables must have the same rows and the same text in every cell, columns 0
    // through Fields.size().
    ExportTable t1, t2;
    QVERIFY(db->exportRows(t1));
    QVERIFY(files.exportRows(t2));
    QCOMPARE(t1.rows(), t2.rows());
    for (qsizetype r = 0; r < t1.rows(); ++r)
        for (int c = 0; c <= int(ExportTable::Fields.size()); ++c)
            QCOMPARE(t1.text(r, c), t2.text(r, c));
    int calls = 0;
    ExportTable stopped;
    QCOMPARE(db->exportRows(stopped, [&](qint64, qint64) { return ++calls < 0; }), true); // 60 rows: no call

    // Photos, attachments and the password answer alike.
    QImage photo(40, 30, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    // A photo written at position 2 reads back equal from both stores. Position 3 has none, and
    // after removal position 2 has none either.
    QVERIFY(db->writePhoto(2, photo));
    QVERIFY(files.writePhoto(2, photo));
    QImage p1, p2;
    QVERIFY(db->readPhoto(2, p1));
    QVERIFY(files.readPhoto(2, p2));
    QCOMPARE(p1, p2);
    QVERIFY(!db->readPhoto(3, p1));
    QVERIFY(db->removePhoto(2));
    QVERIFY(!db->readPhoto(2, p1));

    // The attachment name holds '%' and a space. The checks show that '%' matches only itself
    // ("Verbale 100_.pdf" is not found) and that ".." is not taken as an attachment.
    const QString source = folder.file(QStringLiteral("fuori/Verbale 100%.pdf"));
    QDir().mkpath(folder.file(QStringLiteral("fuori")));
    // The explicit length of 26 keeps the bytes after the embedded NUL, so the content is binary.
    writeFile(source, QByteArray("%PDF-1.4 contenuto\0binario", 26));
    // The name is given as a Windows path, yet the attachment is found afterwards by its file name
    // alone.
    QCOMPARE(db->copyAttachmentIn(source, QStringLiteral("C:\\doc\\Verbale 100%.pdf")), attachments::Copy::Done);
    QVERIFY(db->attachmentExists(QStringLiteral("Verbale 100%.pdf")));
    QVERIFY(!db->attachmentExists(QStringLiteral("Verbale 100_.pdf")));
    QVERIFY(!db->attachmentExists(QStringLiteral("..")));
    // A progress callback that answers false cancels the copy, and no attachment of that name is
    // left.
    QCOMPARE(db->copyAttachmentIn(source, QStringLiteral("annullato.pdf"), [](qint64, qint64) { return false; }),
             attachments::Copy::Cancelled);
    QVERIFY(!db->attachmentExists(QStringLiteral("annullato.pdf")));
    // ShellRecorder records what openAttachment hands over to be opened. That path, without its
    // quotes, must hold the same bytes as the source.
    ShellRecorder shell;
    db->openAttachment(QStringLiteral("Verbale 100%.pdf"));
    QCOMPARE(shell.opened.size(), 1);
    QString opened = shell.opened[0];
    opened.remove(u'"');
    QCOMPARE(readFile(QDir::fromNativeSeparators(opened)), readFile(source));

    // Both stores answer these typed passwords alike. After storePassword only the database holds
    // the new one, and it matches even when typed in upper case.
    for (const QString &typed : {QStringLiteral("brolumipessavo"), QStringLiteral("sbagliata")})
        QCOMPARE(db->checkPassword(typed), files.checkPassword(typed));
    QVERIFY(db->storePassword(QStringLiteral("nuova parola")));
    QCOMPARE(db->checkPassword(QStringLiteral("NUOVA PAROLA")), AccessFile::Result::Match);
    QCOMPARE(files.checkPassword(QStringLiteral("NUOVA PAROLA")), AccessFile::Result::Mismatch);
}

void TestPgStore::positionsAndRewrites()
{
    REQUIRE_PG_SERVER(server());
    TempProgramFolder folder;
    FolderStore files;
    auto db = openStore(freshDatabase());
    // Only the append and the rewrite just past the end count as changes, which gives 2. The
    // failing rewrites and reads add no signal.
    QSignalSpy changed(db.get(), &Store::changed);
    QCOMPARE(db->count(ArchiveKind::Interventi), 0);
    QCOMPARE(db->appendCard(interventionCard("uno")), 1);
    // Writing just after the last card appends it, as in the folder; further on is an error.
    db->rewriteCard(2, interventionCard("due"));
    files.appendCard(interventionCard("uno"));
    files.rewriteCard(2, interventionCard("due"));
    QCOMPARE(db->count(ArchiveKind::Interventi), 2);
    // With 2 cards the next free position is 3, so rewriting at 4 throws on both stores. Position
    // 0 and reading past the end also throw.
    QVERIFY_THROWS_EXCEPTION(ArchiveError, db->rewriteCard(4, interventionCard("quattro")));
    QVERIFY_THROWS_EXCEPTION(ArchiveError, files.rewriteCard(4, interventionCard("quattro")));
    QVERIFY_THROWS_EXCEPTION(ArchiveError, db->rewriteCard(0, interventionCard("zero")));
    QVERIFY_THROWS_EXCEPTION(ArchiveError, db->readCard<TSchedaIntervento>(3));
    QVERIFY_THROWS_EXCEPTION(ArchiveError, files.readCard<TSchedaIntervento>(3));
    QCOMPARE(db->count(ArchiveKind::Interventi), 2);
    QCOMPARE(changed.size(), 2);
}

void TestPgStore::concurrentAppendsTakeConsecutivePositions()
{
    REQUIRE_PG_SERVER(server());
    const QString conninfo = freshDatabase();
    // The schema is created here so that the children open an existing one. The returned store is
    // dropped at once.
    openStore(conninfo);
    constexpr int kChildren = 8;
    constexpr int kEach = 500;
    std::vector<std::unique_ptr<QProcess>> children;
    for (int c = 0; c < kChildren; ++c) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedChannels);
        // Each child reruns this executable with --append, which main sends to appendInChild
        // instead of the tests. Eight children of 500 rounds give 4000 cards per archive.
        p->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--append"), conninfo, QString::number(kEach), QString::number(c)});
        children.push_back(std::move(p));
    }
    for (auto &p : children) {
        // Each child gets up to 240 seconds and must exit with 0.
        QVERIFY(p->waitForFinished(240000));
        QCOMPARE(p->exitCode(), 0);
    }
    auto store = openStore(conninfo, false);
    for (ArchiveKind a : {ArchiveKind::Interventi, ArchiveKind::Dipendenti})
        QCOMPARE(store->count(a), qint64(kChildren * kEach));
    // Every child's every card, once, at positions 1..4000.
    QSet<QString> seen;
    LineList all;
    store->searchLines({}, all);
    QCOMPARE(all.size(), kChildren * kEach);
    for (qsizetype i = 0; i < all.size(); ++i) {
        // Interventions must sit at positions 1 to 4000 in order with no gap. The 4000 distinct
        // user names show that no card was lost or written twice.
        QCOMPARE(all.position(i), qint64(i + 1));
        seen.insert(store->readCard<TSchedaIntervento>(i + 1)[F::Utente]);
    }
    QCOMPARE(seen.size(), kChildren * kEach);
    LineList employees;
    store->employeeLines({}, employees);
    // Employee positions must be 4000 distinct values, including both 1 and 4000.
    QSet<qint64> positions;
    for (qsizetype i = 0; i < employees.size(); ++i)
        positions.insert(employees.position(i));
    QCOMPARE(positions.size(), kChildren * kEach);
    QVERIFY(positions.contains(1) && positions.contains(kChildren * kEach));
}

void TestPgStore::killedSaverLeavesNothingHalfWritten()
{
    REQUIRE_PG_SERVER(server());
    const QString conninfo = freshDatabase();
    openStore(conninfo);
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--append"), conninfo, QStringLiteral("100000"), QStringLiteral("0")});
    QVERIFY(child.waitForStarted());
    auto store = openStore(conninfo, false);
    // Waits up to 20 seconds for more than 50 employees, so the kill lands on a saver that is
    // working.
    QTRY_VERIFY_WITH_TIMEOUT(store->count(ArchiveKind::Dipendenti) > 50, 20000);
    ::kill(pid_t(child.processId()), SIGKILL);
    child.waitForFinished();
    // What is there is whole: no gap, every card readable and named as its child wrote it.
    const qint64 cards = store->count(ArchiveKind::Interventi);
    const qint64 employees = store->count(ArchiveKind::Dipendenti);
    // The child writes an intervention before each employee, so interventions equal the employees
    // or are one ahead.
    QVERIFY(cards == employees || cards == employees + 1);
    LineList all;
    store->searchLines({}, all);
    QCOMPARE(all.size(), cards);
    // Position p holds the card the child wrote in round p-1; for example, position 1 holds
    // "figlio 0 scheda 0".
    for (qint64 p = 1; p <= cards; ++p)
        QCOMPARE(store->readCard<TSchedaIntervento>(p)[F::Utente], QStringLiteral("figlio 0 scheda %1").arg(p - 1));
    // And the next desk appends right after.
    QCOMPARE(store->appendCard(interventionCard("dopo")), cards + 1);
}

void TestPgStore::serverRestartedDuringSaves()
{
    REQUIRE_PG_SERVER(server());
    const QString conninfo = freshDatabase();
    auto store = openStore(conninfo);
    QList<std::pair<qint64, QString>> saved;
    int failed = 0;
    std::thread restarter;
    for (int i = 0; i < 400; ++i) {
        // At save 100 a thread stops the server, waits 300 ms and starts it again while the loop
        // keeps saving.
        if (i == 100)
            restarter = std::thread([] {
                server().stop();
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                server().start();
            });
        const QString name = QStringLiteral("salvataggio %1").arg(i);
        // A save that fails throws ArchiveError. It is counted, and the loop waits 20 ms before
        // the next one.
        try {
            saved.append({store->appendCard(interventionCard(name)), name});
        } catch (const ArchiveError &) {
            ++failed;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    restarter.join();
    // Saves 0 to 99 give at most 100 successes, so more than 100 saved shows that saves succeeded
    // again after the restart.
    QVERIFY2(failed > 0, "the server was never seen stopped");
    QVERIFY(saved.size() > 100);
    // Every save that said so is there; the next command connects again.
    auto after = openStore(conninfo, false);
    // The count must equal the successful saves, so the failed ones left nothing, and each saved
    // position holds its own name.
    QCOMPARE(after->count(ArchiveKind::Interventi), qint64(saved.size()));
    for (const auto &[position, name] : saved)
        QCOMPARE(after->readCard<TSchedaIntervento>(position)[F::Utente], name);
    // The store that saw the failures appends right after the last saved card.
    QCOMPARE(store->appendCard(interventionCard("dopo")), qint64(saved.size() + 1));
}

void TestPgStore::desksNeedOnlySelectInsertUpdate()
{
    REQUIRE_PG_SERVER(server());
    TempProgramFolder folder;
    const QString owner = freshDatabase();
    openStore(owner);
    // The database name is the text after "dbname=" in the conninfo.
    const QString database = owner.section(QStringLiteral("dbname="), 1);
    // The banco role gets only SELECT, INSERT and UPDATE on the tables that already exist.
    QVERIFY(server().sql(database, QStringLiteral(
        "CREATE ROLE banco LOGIN; GRANT SELECT, INSERT, UPDATE ON ALL TABLES IN SCHEMA public TO banco")));
    QString desk = owner;
    // The same conninfo with the user switched to banco.
    desk.replace(QStringLiteral("user=viaranda"), QStringLiteral("user=banco"));
    auto store = openStore(desk, false);
    // Every store operation a desk uses runs under that role. Writing the same photo, attachment
    // and password twice must also succeed with these privileges.
    QCOMPARE(store->appendCard(interventionCard("uno")), 1);
    store->rewriteCard(1, interventionCard("uno", yesNo::Yes));
    QCOMPARE(store->appendCard(hostileEmployee(1)), 1);
    LineList lines;
    store->pendingLines(lines);
    store->searchLines({QStringLiteral("x")}, lines);
    store->employeeLines({}, lines);
    ExportTable table;
    QVERIFY(store->exportRows(table));
    QImage photo(8, 8, QImage::Format_RGB32);
    photo.fill(Qt::red);
    QVERIFY(store->writePhoto(1, photo));
    QVERIFY(store->writePhoto(1, photo));
    QVERIFY(store->removePhoto(1));
    writeFile(folder.file(QStringLiteral("a.txt")), "x");
    QCOMPARE(store->copyAttachmentIn(folder.file(QStringLiteral("a.txt")), QStringLiteral("a.txt")), attachments::Copy::Done);
    QCOMPARE(store->copyAttachmentIn(folder.file(QStringLiteral("a.txt")), QStringLiteral("a.txt")), attachments::Copy::Done);
    QVERIFY(store->storePassword(QStringLiteral("banco")));
    QVERIFY(store->storePassword(QStringLiteral("banco2")));
    // Nothing more: the desk cannot delete.
    QVERIFY(!server().sql(database, QStringLiteral("SET ROLE banco; DELETE FROM interventi")));
}

void TestPgStore::unreachableServerAndNewerSchema()
{
    REQUIRE_PG_SERVER(server());
    // The host is a socket folder that does not exist, and connect_timeout limits the wait to 2
    // seconds.
    PgStore nowhere(QStringLiteral("host=/nessuna/cartella dbname=viaranda connect_timeout=2"));
    try {
        nowhere.open();
        QFAIL("connected to nothing");
    } catch (const pg::ConnectError &e) {
        QVERIFY2(e.server.contains(QStringLiteral("/nessuna/cartella")), qPrintable(e.server));
        QVERIFY2(e.reason.contains(QStringLiteral("/nessuna/cartella")), qPrintable(e.reason));
    }
    const QString empty = freshDatabase();
    // A database without the schema cannot be opened.
    PgStore bare(empty);
    QVERIFY_THROWS_EXCEPTION(ArchiveError, bare.open());
    openStore(empty);
    // After the schema is built its version is set to 2. Opening must then throw, with a message
    // that names "schema 2".
    QVERIFY(server().sql(empty.section(QStringLiteral("dbname="), 1), QStringLiteral("UPDATE viaranda_versione SET versione = 2")));
    PgStore newer(empty);
    try {
        newer.open();
        QFAIL("a newer schema was taken");
    } catch (const ArchiveError &e) {
        QVERIFY2(QString::fromStdString(e.what()).contains(QStringLiteral("schema 2")), e.what());
    }
}

void TestPgStore::folderRoundTripIsByteIdentical()
{
    REQUIRE_PG_SERVER(server());
    TempProgramFolder folder;
    // Thirty cards of each kind are written to the folder, all built from the hostile texts.
    for (int i = 0; i < 30; ++i) {
        storeCards<TSchedaIntervento>({hostileCard(i)});
        storeCards<TSchedaDipendente>({hostileEmployee(i)});
    }
    FolderStore files;
    QImage photo(20, 10, QImage::Format_RGB32);
    photo.fill(Qt::blue);
    QVERIFY(files.writePhoto(3, photo));
    QVERIFY(files.writePhoto(12, photo));
    QVERIFY(files.storePassword(QStringLiteral("segreta")));
    QDir().mkpath(folder.file(QStringLiteral("Documenti_Allegati")));
    writeFile(folder.file(QStringLiteral("Documenti_Allegati/Verbale \u00E8 100%.pdf")), QByteArray("\0\1\2pdf", 6));
    writeFile(folder.file(QStringLiteral("Documenti_Allegati/foto.jpg")), "jpeg");
    // A file in Anagrafica that is not a card photo is skipped on import (one skipped) and does
    // not come back on export.
    writeFile(folder.file(QStringLiteral("Anagrafica/appunti.txt")), "non una foto");

    const QString conninfo = freshDatabase();
    pg::Connection db(conninfo);
    db.open();
    // The import goes into a fresh, empty database.
    transfer::Outcome in = transfer::importFolder(db, folder.path());
    QVERIFY2(in.ok, qPrintable(in.error));
    QCOMPARE(in.skipped.size(), 1);
    // A second import into the same database is refused, and changes nothing.
    transfer::Outcome again = transfer::importFolder(db, folder.path());
    QVERIFY(!again.ok);
    // The second import's error mentions "vuoto".
    QVERIFY(again.error.contains(QStringLiteral("vuoto")));
    auto store = openStore(conninfo, false);
    QCOMPARE(store->count(ArchiveKind::Interventi), 30);
    QCOMPARE(store->checkPassword(QStringLiteral("segreta")), AccessFile::Result::Match);
    QImage loaded;
    QVERIFY(store->readPhoto(12, loaded));

    const QString out = folder.file(QStringLiteral("ritorno"));
    // The export goes to a new folder inside the program folder. Each listed file must exist there
    // and equal the original byte for byte.
    transfer::Outcome back = transfer::exportFolder(db, out);
    QVERIFY2(back.ok, qPrintable(back.error));
    for (const QString &name : {QStringLiteral("Archivio_Interventi.pro"), QStringLiteral("Archivio_Dipendenti.pro"),
                                QStringLiteral("unins000.dll"), QStringLiteral("Anagrafica/Scheda_Dipendente_3.jpg"),
                                QStringLiteral("Anagrafica/Scheda_Dipendente_12.jpg"),
                                QStringLiteral("Documenti_Allegati/Verbale \u00E8 100%.pdf"),
                                QStringLiteral("Documenti_Allegati/foto.jpg")}) {
        QVERIFY2(QFileInfo::exists(out + u'/' + name), qPrintable(name));
        QVERIFY2(readFile(out + u'/' + name) == readFile(folder.file(name)), qPrintable(name));
    }
    QVERIFY(!QFileInfo::exists(out + QStringLiteral("/Anagrafica/appunti.txt")));
    // Writing over an installation is refused.
    QVERIFY(!transfer::exportFolder(db, out).ok);
}

void TestPgStore::importOfADamagedFolderChangesNothing()
{
    REQUIRE_PG_SERVER(server());
    TempProgramFolder folder;
    storeCards<TSchedaDipendente>({hostileEmployee(1)});
    storeCards<TSchedaIntervento>({hostileCard(1), hostileCard(2)});
    // Appending "mezza" leaves a partial record at the end of the employee archive. The import
    // must fail and name "incompleta".
    QFile archive(dipendentiArchivePath());
    QVERIFY(archive.open(QIODevice::Append));
    archive.write("mezza");
    archive.close();
    const QString conninfo = freshDatabase();
    pg::Connection db(conninfo);
    db.open();
    const transfer::Outcome in = transfer::importFolder(db, folder.path());
    QVERIFY(!in.ok);
    QVERIFY2(in.error.contains(QStringLiteral("incompleta")), qPrintable(in.error));
    // The cards went in first, in the same transaction: nothing stays.
    auto store = openStore(conninfo, false);
    QCOMPARE(store->count(ArchiveKind::Dipendenti), 0);
    QCOMPARE(store->count(ArchiveKind::Interventi), 0);
}

int main(int argc, char **argv)
{
    // With exactly five arguments starting with --append this runs as a child: argv[2] is the
    // conninfo, argv[3] the round count and argv[4] the child number. Only a QCoreApplication is
    // made.
    if (argc == 5 && std::string(argv[1]) == "--append") {
        QCoreApplication app(argc, argv);
        return appendInChild(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]));
    }
    // Any other command line runs the test class.
    QGuiApplication app(argc, argv);
    TestPgStore test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pg_store.moc"
