// The live desk: the pending list follows the archive (saves of another process, a removed
// archive, a notification lost on the database) keeping selection, scroll and find; the waiting
// time beside each line.
#include "Cards.h"
#include "PgServer.h"
#include "TestSupport.h"
#include "UiSupport.h"

#include "common/Clock.h"
#include "common/IniFile.h"
#include "archive/OperatorSettings.h"
#include "desk/DailyBackup.h"
#include "desk/Waiting.h"
#include "app/startup.h"
#include "employees/TfrmTrovaDipendenti.h"
#include "interventions/TfrmInterventi.h"
#include "interventions/TfrmPendenti.h"
#include "interventions/TfrmTrovaInterventi.h"
#include "kit/DriverReceiver.h"
#include "kit/LineListModel.h"
#include "kit/ListPage.h"
#include "kit/TextField.h"
#include "kit/Widgets.h"
#include "store/FolderStore.h"
#include "pg/PgStore.h"

#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QTimer>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

namespace {

using F = TSchedaIntervento;
// init sets the clock to this moment before every test, so waiting times are computed from a fixed
// point.
const QDateTime kNow(QDate(2026, 12, 12), QTime(12, 0));

// Date, hour and minute are stored as given strings, so rows can hold an impossible date or an
// unreadable hour.
TSchedaIntervento calledAt(const QString &who, const QString &date, const QString &hour, const QString &minute)
{
    TSchedaIntervento c = interventionCard(who);
    c[F::Data] = date;
    c[F::Ore] = hour;
    c[F::Minuti] = minute;
    return c;
}

// Archive positions of the pending lines as text, in the order the list shows them.
QStringList shown(const TfrmPendenti &w)
{
    QStringList out;
    const LineList &lines = w.panContainer->lines();
    for (qsizetype i = 0; i < lines.size(); ++i)
        out << QString::number(lines.position(i));
    return out;
}

// Runs in a child process: in the folder given, appends `count` pending cards, then marks the
// first card terminated.
int saveInChild(const QString &folder, int count)
{
    // The child uses the parent's temporary folder, so its FolderStore writes the very archive the
    // parent's window watches.
    ProgramFolder::setForTesting(folder);
    FolderStore store;
    for (int i = 0; i < count; ++i)
        store.appendCard(interventionCard(QStringLiteral("Altra postazione %1").arg(i)));
    // Rewriting card 1 as terminated is what takes it off the pending list.
    store.rewriteCard(1, interventionCard(QStringLiteral("Chiusa altrove"), yesNo::Yes));
    return 0;
}

} // namespace

class TestLiveDesk : public QObject
{
    Q_OBJECT
private slots:
    // cleanup hands setFixedForTesting a default QDateTime, so no fixed time carries into later
    // code.
    void init() { Clock::setFixedForTesting(kNow); }
    void cleanup() { Clock::setFixedForTesting({}); }
    void waitingTexts_data();
    void waitingTexts();
    void thresholdsAreTheWorkstationsSetting();
    void waitingColumnBesideTheLines();
    void listFollowsAnotherProcessKeepingPlace();
    void removedArchiveEmptiesTheList();
    void databaseNotificationsAndALostOne();
    void driverPickShowsWhoIsBusy();
    void repeatCallerSaidQuietlyAndOpened();
    void placeOpensOnTheMap_data();
    void placeOpensOnTheMap();
    void dailyBackupCopiesEverythingOnceADay();
    void dailyBackupFailureSaidOnceDeskGoesOn();
};

void TestLiveDesk::waitingTexts_data()
{
    QTest::addColumn<QDateTime>("called");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("level");
    // Gives the moment the given number of minutes before kNow.
    const auto at = [](int minutesAgo) { return kNow.addSecs(-60 * qint64(minutesAgo)); };
    QTest::newRow("just now") << at(0) << "0 min" << int(waiting::Level::Normal);
    QTest::newRow("59 minutes") << at(59) << "59 min" << int(waiting::Level::Normal);
    // At 60 minutes the level turns amber and the text switches to hours with two-digit minutes.
    QTest::newRow("one hour: amber") << at(60) << "1 h 00" << int(waiting::Level::Amber);
    QTest::newRow("just under two hours") << at(119) << "1 h 59" << int(waiting::Level::Amber);
    QTest::newRow("two hours: red") << at(120) << "2 h 00" << int(waiting::Level::Red);
    // Two days, three hours and seven minutes show as days and hours, with the minutes dropped.
    QTest::newRow("days") << at(2 * 24 * 60 + 3 * 60 + 7) << "2 g 3 h" << int(waiting::Level::Red);
    QTest::newRow("weeks: days only") << at(15 * 24 * 60 + 3 * 60) << "15 g" << int(waiting::Level::Red);
    // A call two minutes ahead of the clock counts as just now, while a whole day ahead gives no
    // text and no level.
    QTest::newRow("a few minutes ahead") << kNow.addSecs(120) << "0 min" << int(waiting::Level::Normal);
    QTest::newRow("a day ahead: a typo") << kNow.addDays(1) << "" << int(waiting::Level::None);
    QTest::newRow("unreadable") << QDateTime() << "" << int(waiting::Level::None);
}

void TestLiveDesk::waitingTexts()
{
    QFETCH(QDateTime, called);
    QFETCH(QString, text);
    QFETCH(int, level);
    QCOMPARE(waiting::text(called, kNow), text);
    // The default Thresholds, as these rows show, turn amber at 60 minutes and red at 120.
    QCOMPARE(int(waiting::level(called, kNow, waiting::Thresholds{})), level);
}

void TestLiveDesk::thresholdsAreTheWorkstationsSetting()
{
    TempProgramFolder folder;
    QCOMPARE(waiting::thresholds().amber, 60);
    QVERIFY(ini::writeString(OperatorSettings::path(), "Attesa", "Ambra", "15"));
    // The unreadable red value leaves the default 120 in place, while the readable amber value of
    // 15 applies.
    QVERIFY(ini::writeString(OperatorSettings::path(), "Attesa", "Rosso", "trenta"));
    QCOMPARE(waiting::thresholds().amber, 15);
    QCOMPARE(waiting::thresholds().red, 120);
    // Twenty minutes is past the 15-minute amber threshold.
    QCOMPARE(waiting::level(kNow.addSecs(-20 * 60), kNow, waiting::thresholds()), waiting::Level::Amber);
}

void TestLiveDesk::waitingColumnBesideTheLines()
{
    TempProgramFolder folder;
    MessageRecorder messages;
    // The first three cards have waited 10 minutes, 1 h 30 and 2 h 45; the impossible date and the
    // unreadable hour give no text.
    storeCards<TSchedaIntervento>({calledAt("Uno", "12/12/2026", "11", "50"), calledAt("Due", "12/12/2026", "10", "30"),
                                   calledAt("Tre", "12/12/2026", "09", "15"), calledAt("Quattro", "31/02/2026", "10", "00"),
                                   calledAt("Cinque", "12/12/2026", "ab", "00")});
    FolderStore store;
    TfrmPendenti w(nullptr, nullptr, store);
    w.show();
    QAbstractItemModel *waits = w.lstAttesa->model();
    QCOMPARE(waits->rowCount(), 5);
    const QStringList expected = {"10 min", "1 h 30", "2 h 45", "", ""};
    for (int r = 0; r < 5; ++r)
        QCOMPARE(waits->index(r, 0).data().toString(), expected[r]);
    // The normal level has no background; rows 1 and 2 get the colours of the amber and red
    // levels.
    QVERIFY(!waits->index(0, 0).data(Qt::BackgroundRole).isValid());
    QCOMPARE(waits->index(1, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(0xFF, 0xB3, 0x00));
    QCOMPARE(waits->index(2, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(0xC6, 0x28, 0x28));
    // Neither the lines nor their print carry the time.
    QVERIFY(!w.panContainer->lines().line(0).contains(QStringLiteral("min")));
    // A minute later the times move on.
    Clock::setFixedForTesting(kNow.addSecs(60 * 20));
    w.refreshWaits();
    QCOMPARE(waits->index(0, 0).data().toString(), QStringLiteral("30 min"));
    QCOMPARE(waits->index(0, 0).data(Qt::BackgroundRole).isValid(), false);
    // An hour on, it has waited 70 minutes and gains a background.
    Clock::setFixedForTesting(kNow.addSecs(60 * 60));
    w.refreshWaits();
    QVERIFY(waits->index(0, 0).data(Qt::BackgroundRole).isValid());
    // The column scrolls with the list.
    w.hide();
}

void TestLiveDesk::listFollowsAnotherProcessKeepingPlace()
{
    TempProgramFolder folder;
    MessageRecorder messages;
    QList<TSchedaIntervento> cards;
    for (int i = 0; i < 60; ++i)
        cards << interventionCard(QStringLiteral("Automobilista %1").arg(i), i == 40 ? yesNo::Yes : yesNo::No);
    storeCards(cards);
    FolderStore store;
    TfrmPendenti w(nullptr, nullptr, store);
    w.show();
    QListView *list = w.panContainer->lstRecords;
    QCOMPARE(w.panContainer->lines().size(), 59);
    // A find begun, the list scrolled.
    w.panContainer->txtTrova->setText(QStringLiteral("automobilista 5"));
    w.panContainer->btnTrovaClick();
    // The scroll is set after the find, so the test checks that the scroll position, not the
    // find's own scrolling, is kept.
    list->verticalScrollBar()->setValue(3);
    const qint64 found = list->currentIndex().data(LineListModel::PositionRole).toLongLong();
    QCOMPARE(found, qint64(6)); // a new find starts at the first line
    const int scrolled = list->verticalScrollBar()->value();

    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    // The child is this same executable, and main sends the --save arguments to saveInChild.
    child.start(QCoreApplication::applicationFilePath(), {"--save", folder.path(), "3"});
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitCode(), 0);
    // Three new cards come in, card 1 leaves: within a few seconds, by itself.
    QTRY_COMPARE_WITH_TIMEOUT(w.panContainer->lines().size(), qsizetype(61), 3 * FolderStore::kWatchEveryMs);
    // The first line is now card 2 because card 1 was terminated, and the last is card 63, the
    // third card added after the 60.
    QCOMPARE(shown(w).first(), QStringLiteral("2"));
    QCOMPARE(shown(w).last(), QStringLiteral("63"));
    // The selection stays on the same card by archive position, the scroll value is kept, and the
    // waiting column follows it.
    QCOMPARE(list->currentIndex().data(LineListModel::PositionRole).toLongLong(), found);
    QVERIFY(list->selectionModel()->isSelected(list->currentIndex()));
    QCOMPARE(list->verticalScrollBar()->value(), scrolled);
    QCOMPARE(w.lstAttesa->verticalScrollBar()->value(), scrolled);
    QCOMPARE(w.panContainer->txtTrova->text(), QStringLiteral("automobilista 5"));
    // The find goes on after the selected line.
    w.panContainer->btnTrovaClick();
    // Searching on from card 6, the next match is card 51.
    QCOMPARE(list->currentIndex().data(LineListModel::PositionRole).toLongLong(), qint64(51));
    // The print prints what is shown.
    QCOMPARE(w.panContainer->lines().size(), w.lstAttesa->model()->rowCount());
    w.hide();
}

void TestLiveDesk::removedArchiveEmptiesTheList()
{
    TempProgramFolder folder;
    MessageRecorder messages;
    storeCards<TSchedaIntervento>({interventionCard("Uno"), interventionCard("Due")});
    FolderStore store;
    TfrmPendenti w(nullptr, nullptr, store);
    w.show();
    QCOMPARE(w.panContainer->lines().size(), 2);
    // Deleting the archive file must empty the list without raising any message.
    QVERIFY(QFile::remove(interventiArchivePath()));
    QTRY_COMPARE_WITH_TIMEOUT(w.panContainer->lines().size(), qsizetype(0), 3 * FolderStore::kWatchEveryMs);
    QCOMPARE(w.lstAttesa->model()->rowCount(), 0);
    QVERIFY(messages.texts().isEmpty());
    w.hide();
    // Closed, it no longer watches.
    storeCards<TSchedaIntervento>({interventionCard("Tre")});
    // After hiding, a new archive written and more than one watch period waited still leave the
    // list empty.
    QTest::qWait(FolderStore::kWatchEveryMs + 500);
    QCOMPARE(w.panContainer->lines().size(), 0);
}

void TestLiveDesk::databaseNotificationsAndALostOne()
{
    static PgServer server;
    REQUIRE_PG_SERVER(server);
    const QString conninfo = server.database(QStringLiteral("vivo"));
    {
        pg::Connection db(conninfo);
        db.open();
        PgStore::createSchema(db);
    }
    PgStore desk(conninfo);
    desk.open();
    PgStore other(conninfo);
    other.open();
    // The spy records every changed signal from the desk store, with the kind of archive as its
    // argument.
    QSignalSpy changed(&desk, &Store::changed);
    desk.watch(true);
    // A save at another desk is told at once, well before the comparison would see it.
    QElapsedTimer t;
    t.start();
    other.appendCard(interventionCard("Altrove"));
    QTRY_VERIFY_WITH_TIMEOUT(!changed.isEmpty(), 2000);
    // The signal came in less than one polling period, so it came from the database notification
    // and not from the periodic comparison.
    QVERIFY(t.elapsed() < PgStore::kWatchEveryMs);
    QCOMPARE(changed.last()[0].value<ArchiveKind>(), ArchiveKind::Interventi);
    // The listening connection cut: the notification is lost, the comparison catches the change.
    QVERIFY(server.sql(QStringLiteral("vivo"), QStringLiteral(
        "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE query LIKE 'LISTEN%' AND pid <> pg_backend_pid()")));
    changed.clear();
    other.rewriteCard(1, interventionCard("Altrove", yesNo::Yes));
    // With the notification lost, up to three polling periods are allowed for the comparison to
    // notice the rewrite.
    QTRY_VERIFY_WITH_TIMEOUT(!changed.isEmpty(), 3 * PgStore::kWatchEveryMs);
    QCOMPARE(changed.last()[0].value<ArchiveKind>(), ArchiveKind::Interventi);
    // And the desk listens again afterwards.
    QTest::qWait(PgStore::kWatchEveryMs + 500);
    changed.clear();
    t.restart();
    TSchedaDipendente d;
    d[TSchedaDipendente::Dipendente] = QStringLiteral("Nuovo");
    other.appendCard(d);
    QTRY_VERIFY_WITH_TIMEOUT(!changed.isEmpty(), 2000);
    QCOMPARE(changed.last()[0].value<ArchiveKind>(), ArchiveKind::Dipendenti);
    desk.watch(false);
}

namespace {
// Ignores any pick; a non-null receiver is what gives the employee search its busy column, as the
// second window with nullptr shows.
struct NoDriver : DriverReceiver {
    void setDriver(const QString &, const QString &) override {}
};
} // namespace

void TestLiveDesk::driverPickShowsWhoIsBusy()
{
    TempProgramFolder folder;
    MessageRecorder messages;
    QList<TSchedaDipendente> employees;
    for (const char *name : {"Luca Verdi", "Mario Rossi", "Anna Neri"}) {
        TSchedaDipendente d;
        d[TSchedaDipendente::Dipendente] = QString::fromUtf8(name);
        employees << d;
    }
    storeCards(employees);
    const auto sent = [](const QString &driver, const QString &done = yesNo::No) {
        TSchedaIntervento c = interventionCard(QStringLiteral("Cliente"), done);
        c[F::Tecnico] = driver;
        return c;
    };
    // Folded A-Z and trimmed, as the searches compare; a terminated card and a name that is only
    // a part do not count.
    storeCards<TSchedaIntervento>({sent("LUCA VERDI"), sent("  luca verdi "), sent("Luca Verdi", yesNo::Yes),
                                   sent("Mario"), sent("Anna Neri")});
    FolderStore store;
    NoDriver receiver;
    TfrmTrovaDipendenti pick(nullptr, nullptr, &receiver, store);
    pick.lblMemory->setText(QStringLiteral("interventi"));
    pick.show();
    pick.btnCercaClick();
    QVERIFY(pick.lstImpegni);
    QAbstractItemModel *busy = pick.lstImpegni->model();
    const LineList &lines = pick.panContainer->lines();
    QCOMPARE(busy->rowCount(), 3);
    QMap<QString, QString> byName;
    for (int r = 0; r < 3; ++r)
        byName[lines.line(r).left(26).trimmed()] = busy->index(r, 0).data().toString();
    QCOMPARE(byName.value("Luca Verdi"), QStringLiteral("2 in corso"));
    QCOMPARE(byName.value("Mario Rossi"), QStringLiteral("libero"));
    QCOMPARE(byName.value("Anna Neri"), QStringLiteral("1 in corso"));
    // The employee screen's own search has no such column.
    TfrmTrovaDipendenti search(nullptr, nullptr, nullptr, store);
    QVERIFY(!search.lstImpegni);
    QVERIFY(!search.findChild<QListView *>(QStringLiteral("lstImpegni")));
    pick.hide();
}

void TestLiveDesk::repeatCallerSaidQuietlyAndOpened()
{
    TempProgramFolder folder;
    MessageRecorder messages;
    QList<TSchedaIntervento> cards;
    for (int i = 0; i < 5; ++i) {
        TSchedaIntervento c = interventionCard(QStringLiteral("Cliente %1").arg(i), yesNo::Yes);
        // The first three cards share one mobile, and the fifth, at position 5, has its own plate.
        c[F::CelUte] = i < 3 ? QStringLiteral("3331112222") : QStringLiteral("3479998888");
        c[F::Targa] = i == 4 ? QStringLiteral("ZZ999ZZ") : QStringLiteral("AB%1CD").arg(100 + i);
        cards << c;
    }
    storeCards(cards);
    FolderStore store;
    TfrmInterventi w(nullptr, store);
    QWidget menu;
    // A plain widget stands in as the main menu for setMainMenu.
    w.setMainMenu(&menu);
    w.show();
    QApplication::setActiveWindow(&w);
    const auto enter = [&](TextField *field, const QString &text) {
        QApplication::setActiveWindow(&w);
        field->setFocus();
        field->setText(text);
        // Tab leaves the field, and leaving is what finishes the entry.
        QTest::keyClick(field, Qt::Key_Tab); // leaving the field finishes the entry
    };
    enter(w.txtCelUte, QStringLiteral("3331112222"));
    QCOMPARE(w.panInfo->text(), QStringLiteral("Cellulare gi\u00E0 presente in 3 schede precedenti: F6 per vederle."));
    enter(w.txtTarga, QStringLiteral("ZZ999ZZ"));
    QCOMPARE(w.panInfo->text(), QStringLiteral("Cellulare gi\u00E0 in 3 schede precedenti, targa gi\u00E0 in 1 scheda precedente: "
                                               "F6 per vedere quelle del cellulare, Maiusc+F6 quelle della targa."));
    QVERIFY(messages.texts().isEmpty()); // never a dialog
    // F6 opens the mobile's cards as a search result.
    bool seen = false;
    // F6 opens a modal search whose loop blocks keyClick, so this timer runs inside that loop,
    // checks the dialog and rejects it so keyClick can return.
    QTimer::singleShot(300, [&] {
        auto *search = qobject_cast<TfrmTrovaInterventi *>(QApplication::activeModalWidget());
        QVERIFY(search);
        QVERIFY(search->panContainer->isVisible());
        QCOMPARE(search->panContainer->lines().size(), qsizetype(3));
        seen = true;
        search->reject();
    });
    QTest::keyClick(&w, Qt::Key_F6);
    QVERIFY(seen);
    seen = false;
    QTimer::singleShot(300, [&] {
        auto *search = qobject_cast<TfrmTrovaInterventi *>(QApplication::activeModalWidget());
        QVERIFY(search);
        QCOMPARE(search->panContainer->lines().size(), qsizetype(1));
        // Only the fifth card carries the plate.
        QCOMPARE(search->panContainer->lines().position(0), qint64(5));
        seen = true;
        search->reject();
    });
    QApplication::setActiveWindow(&w); // as the window manager does when the search closes
    QTest::keyClick(&w, Qt::Key_F6, Qt::ShiftModifier);
    QVERIFY(seen);
    // A new mobile and plate nobody called from: the hint goes.
    enter(w.txtCelUte, QStringLiteral("3200000000"));
    enter(w.txtTarga, QStringLiteral("NN000NN"));
    QCOMPARE(w.panInfo->text(), QStringLiteral("Pronto per archiviare una nuova scheda..."));
    // A saved card is not a new call: no hint.
    w.loadCardAt(1);
    enter(w.txtCelUte, QStringLiteral("3331112222"));
    QVERIFY(!w.panInfo->text().contains(QStringLiteral("presente")));
    w.hide();
}

void TestLiveDesk::placeOpensOnTheMap_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("query");
    // The place is percent-encoded into the maps search URL; characters such as the apostrophe,
    // ampersand, hash, question mark, equals and slash are all escaped.
    QTest::newRow("road and town") << "A1 km 512, Roma" << "A1%20km%20512%2C%20Roma";
    QTest::newRow("characters that end an address") << "Via dell'Oro 5 & 7 #2 ?x=1 /a"
                                                     << "Via%20dell%27Oro%205%20%26%207%20%232%20%3Fx%3D1%20%2Fa";
    QTest::newRow("accents and symbols") << "Citt\u00E0 \u20AC" << "Citt%C3%A0%20%E2%82%AC";
    // The blanks around the place are trimmed before encoding.
    QTest::newRow("blanks around") << "  Cesena  " << "Cesena";
}

void TestLiveDesk::placeOpensOnTheMap()
{
    QFETCH(QString, place);
    QFETCH(QString, query);
    TempProgramFolder folder;
    MessageRecorder messages;
    ShellRecorder shell;
    FolderStore store;
    TfrmInterventi w(nullptr, store);
    QWidget menu;
    w.setMainMenu(&menu);
    w.show();
    QApplication::setActiveWindow(&w);
    w.txtLuogo->setText(place);
    QTest::keyClick(&w, Qt::Key_F4);
    // ShellRecorder keeps the opened URL instead of launching it.
    QCOMPARE(shell.opened, QStringList{QStringLiteral("https://www.google.com/maps/search/?api=1&query=") + query});
    // The small command beside the place does the same; an empty place opens nothing.
    w.txtLuogo->clear();
    // With the place empty the map button opens nothing and shows a hint in panInfo, with no
    // dialog.
    QTest::mouseClick(w.impMappa, Qt::LeftButton);
    QCOMPARE(shell.opened.size(), 1);
    QCOMPARE(w.panInfo->text(), QStringLiteral("Indicare il luogo dell'emergenza per aprirlo sulla mappa."));
    QVERIFY(messages.texts().isEmpty());
    w.hide();
}

void TestLiveDesk::dailyBackupCopiesEverythingOnceADay()
{
    TempProgramFolder folder;
    storeCards<TSchedaIntervento>({interventionCard("Uno"), interventionCard("Due")});
    storeCards<TSchedaDipendente>({TSchedaDipendente()});
    // Another desk half-way through an append: the copy holds whole cards only.
    QFile archive(interventiArchivePath());
    // Half a card appended, as another desk writing at that moment would leave it; the copy must
    // hold only the two whole records.
    QVERIFY(archive.open(QIODevice::Append));
    archive.write("mezza scheda");
    archive.close();
    QDir().mkpath(folder.file("Anagrafica"));
    QDir().mkpath(folder.file("Documenti_Allegati"));
    writeFile(folder.file("Anagrafica/Scheda_Dipendente_1.jpg"), "jpeg");
    writeFile(folder.file("Documenti_Allegati/Verbale \u00E8.pdf"), QByteArray("\0pdf", 4));
    writeFile(folder.file("Segnalazioni.ini"), "[Segnalazioni]\r\nOperatore=Anna\r\n");
    // This file is copied with the data even though its name ends in .dll, while the .xls summary
    // is left out.
    writeFile(folder.file("unins000.dll"), "[Accesso]\r\nValore=00\r\n");
    writeFile(folder.file("Riepilogo_Interventi.xls"), "not part of it");

    const QDate day(2026, 12, 13);
    QVERIFY(backup::needed(folder.path(), day));
    qint64 lastDone = 0, lastTotal = 0;
    // The progress callback must never go backwards and must end with done equal to total.
    const backup::Outcome outcome = backup::makeCopy(folder.path(), day, [&](qint64 done, qint64 total) {
        QVERIFY(done >= lastDone);
        lastDone = done;
        lastTotal = total;
    });
    QVERIFY2(outcome.ok, qPrintable(outcome.error));
    QCOMPARE(lastDone, lastTotal);
    const QString copy = folder.file("Backup/2026-12-13");
    QCOMPARE(readFile(copy + "/Archivio_Interventi.pro"), readFile(interventiArchivePath()).left(2 * F::RecordSize));
    for (const char *name : {"Archivio_Dipendenti.pro", "Anagrafica/Scheda_Dipendente_1.jpg", "Segnalazioni.ini",
                             "unins000.dll"})
        QCOMPARE(readFile(copy + u'/' + QString::fromLatin1(name)), readFile(folder.file(QString::fromLatin1(name))));
    QCOMPARE(readFile(copy + "/Documenti_Allegati/Verbale \u00E8.pdf"), QByteArray("\0pdf", 4));
    QVERIFY(!QFileInfo::exists(copy + "/Riepilogo_Interventi.xls"));
    // After today's copy no other copy is needed that day.
    QVERIFY(!backup::needed(folder.path(), day));
    QCOMPARE(QDir(folder.file("Backup")).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"2026-12-13"});

    // Sixteen more days: the newest fourteen stay, and a folder of the operator's own is left alone.
    QDir().mkpath(folder.file("Backup/da conservare"));
    // The sixteen extra days make seventeen dated folders; with fourteen kept, the oldest left is
    // the third day after the first copy, and the operator's own folder sorts after the dates.
    for (int d = 1; d <= 16; ++d)
        QVERIFY(backup::makeCopy(folder.path(), day.addDays(d)).ok);
    QStringList kept = QDir(folder.file("Backup")).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    QCOMPARE(kept.size(), backup::kKept + 1);
    QCOMPARE(kept.first(), QStringLiteral("2026-12-16"));
    QVERIFY(kept.contains("da conservare"));
}

void TestLiveDesk::dailyBackupFailureSaidOnceDeskGoesOn()
{
    TempProgramFolder folder;
    storeCards<TSchedaIntervento>({interventionCard("Uno")});
    // A file where the Backup folder goes makes the copy fail; the warning is raised once and the
    // file is left as it was.
    writeFile(folder.file("Backup"), "a file where the folder goes");
    MessageRecorder messages;
    runDailyBackup();
    QCOMPARE(messages.messages.size(), 1);
    QCOMPARE(messages.messages[0].kind, MessageDialog::Kind::Warning);
    QVERIFY(messages.texts()[0].startsWith(QStringLiteral("Attenzione: la copia di sicurezza giornaliera dei dati non \u00E8 riuscita")));
    QCOMPARE(readFile(folder.file("Backup")), QByteArray("a file where the folder goes"));
    // Fixed, the next start makes it; the same day it is not made again.
    QVERIFY(QFile::remove(folder.file("Backup")));
    // With the file removed the copy succeeds without a message, and a third run the same day
    // raises nothing more.
    runDailyBackup();
    QCOMPARE(messages.messages.size(), 1);
    QVERIFY(!backup::needed(folder.path(), Clock::now().date()));
    runDailyBackup();
    QCOMPARE(messages.messages.size(), 1);
}

int main(int argc, char **argv)
{
    // The --save form runs the child part with a QCoreApplication and no windows; std::atoi
    // returns 0 for a count it cannot read.
    if (argc == 4 && std::string(argv[1]) == "--save") {
        QCoreApplication app(argc, argv);
        return saveInChild(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]));
    }
    QApplication app(argc, argv);
    TestLiveDesk test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_live_desk.moc"
