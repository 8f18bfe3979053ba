// The card screens give the same messages and show the same cards on the folder and on a
// PostgreSQL database, and a server gone during a save gives the archive error.
#include "PgServer.h"
#include "TestSupport.h"
#include "UiSupport.h"

#include "archive/ArchiveError.h"
#include "common/Clock.h"
#include "employees/TfrmDipendenti.h"
#include "interventions/TfrmInterventi.h"
#include "kit/ListOnlyCombo.h"
#include "kit/TextField.h"
#include "store/FolderStore.h"
#include "pg/PgStore.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QtTest>

namespace {

PgServer &server()
{
    static PgServer s;
    return s;
}

// Creates the named database on the shared server and builds its schema over a separate connection
// before opening the store on the same conninfo. The order matters because a store opened on a
// database without the schema throws ArchiveError.
std::unique_ptr<PgStore> databaseStore(const QString &name)
{
    const QString conninfo = server().database(name);
    pg::Connection db(conninfo);
    db.open();
    PgStore::createSchema(db);
    auto store = std::make_unique<PgStore>(conninfo);
    store->open();
    return store;
}

// A complete card typed on the intervention screen.
void fillCard(TfrmInterventi &w, const QString &utente, const QString &note)
{
    w.txtData->setText("05/03/2024");
    w.txtOre->setEditText("09");
    w.txtMinuti->setEditText("05");
    w.txtOperatore->setText("Anna Bianchi");
    w.txtUtente->setText(utente);
    w.txtCelUte->setText("3331234567");
    w.txtGuasto->setText("Foratura 100% _sicura_");
    w.txtLuogo->setText("A1 km 12");
    w.txtTipo->setText("Fiat Panda");
    w.txtTarga->setText("AB123CD");
    w.txtTecnico->setText("Luca Verdi");
    w.txtCelTec->setText("3207654321");
    w.txtNote->setText(note);
}

// Runs the same commands on a screen and returns, step by step, the messages and what the
// screen shows.
QStringList interventionSession(Store &store)
{
    // The recorder is created before the screen so it catches every message the screen shows. Each
    // step clears it first, so a recorded line holds only that command's messages.
    MessageRecorder messages;
    QStringList seen;
    TfrmInterventi w(nullptr, store);
    // A plain widget serves as the main menu passed to setMainMenu. It stays on the stack until
    // the session returns.
    QWidget menu;
    w.setMainMenu(&menu);
    w.show();
    // Each step appends "name | messages joined by '/' | position label, user, note", plus "
    // terminato" when the box is checked. Both stores run the same steps, so the two lists compare
    // line by line and any different message or shown card fails.
    const auto step = [&](const QString &name, const std::function<void()> &command) {
        messages.messages.clear();
        command();
        seen << name + QStringLiteral(" | ") + messages.texts().join(u'/') + QStringLiteral(" | ")
                + w.lblPosizione->text() + u' ' + w.txtUtente->text() + u' ' + w.txtNote->text()
                + (w.chkTerminato->isChecked() ? QStringLiteral(" terminato") : QString());
    };
    const auto fill = [&](const QString &utente, const QString &note) { fillCard(w, utente, note); };
    // The first two commands run on an empty archive, so the messages for having no cards are
    // compared as well.
    step("primo su archivio vuoto", [&] { w.cmdPrimoClick(); });
    step("ultimo su archivio vuoto", [&] { w.cmdUltimoClick(); });
    // Only the user is set, so this save meets an incomplete card. The fill in the next step sets
    // every field that fillCard touches, so nothing left over from this step remains.
    step("salva incompleta", [&] { w.txtUtente->setText("Solo nome"); w.cmdSalvaClick(); });
    // Accents, the euro sign, a dash and an apostrophe must come back the same from both stores.
    step("salva prima", [&] { fill(QStringLiteral("Niccol\u00F2 D'Amico"), QStringLiteral("\u20AC 50 \u2014 nota")); w.cmdSalvaClick(); });
    // This saves again over the card already shown, now with terminato checked.
    step("aggiorna prima", [&] { w.chkTerminato->setChecked(true); w.cmdSalvaClick(); });
    step("nuova", [&] { w.cmdNuovoClick(); });
    step("salva seconda", [&] { fill(QStringLiteral("O'Brien \"Bob\""), QStringLiteral("a_b\\c")); w.cmdSalvaClick(); });
    // With two cards saved, the duplicate saved next takes position 3 and still carries the second
    // card's user. The test looks for that as "3 O'Brien" in the folder session.
    step("duplica", [&] { w.cmdDuplicaClick(); });
    step("salva duplicata", [&] { w.cmdSalvaClick(); });
    step("primo", [&] { w.cmdPrimoClick(); });
    // Moving back from the first card and forward from the last reach the ends of the archive.
    // Whatever those steps report is part of the comparison.
    step("indietro dal primo", [&] { w.cmdIndietroClick(); });
    step("avanti", [&] { w.cmdAvantiClick(); });
    step("ultimo", [&] { w.cmdUltimoClick(); });
    step("avanti dall'ultimo", [&] { w.cmdAvantiClick(); });
    w.hide();
    return seen;
}

// Follows the same pattern as interventionSession on the employee screen, recording the position
// label and employee name after each step.
QStringList employeeSession(Store &store)
{
    MessageRecorder messages;
    QStringList seen;
    TfrmDipendenti w(nullptr, store);
    QWidget menu;
    w.setMainMenu(&menu);
    w.show();
    const auto step = [&](const QString &name, const std::function<void()> &command) {
        messages.messages.clear();
        command();
        seen << name + QStringLiteral(" | ") + messages.texts().join(u'/') + QStringLiteral(" | ")
                + w.lblPosizione->text() + u' ' + w.txtDipendente->text();
    };
    step("primo su archivio vuoto", [&] { w.cmdPrimoClick(); });
    // Only the name is set, so this save meets an incomplete card.
    step("salva incompleta", [&] { w.txtDipendente->setText("Rossi"); w.cmdSalvaClick(); });
    step("salva", [&] {
        w.txtDipendente->setText("Rossi Mario");
        w.txtSesso->setText("M");
        w.txtCel->setText("3331234567");
        w.txtQualifica->setText("Autista");
        w.txtReparto->setText("Officina Nord");
        w.cmdSalvaClick();
    });
    // The second employee's accented name checks that both stores keep such text alike.
    step("nuova e salva", [&] {
        w.cmdNuovoClick();
        w.txtDipendente->setText("Citt\u00E0 \u00C8rba");
        w.txtSesso->setText("F");
        w.txtCel->setText("3330000000");
        w.txtQualifica->setText("Autista");
        w.txtReparto->setText("Officina Sud");
        w.cmdSalvaClick();
    });
    step("primo", [&] { w.cmdPrimoClick(); });
    step("ultimo", [&] { w.cmdUltimoClick(); });
    w.hide();
    return seen;
}

} // namespace

class TestPgScreens : public QObject
{
    Q_OBJECT
private slots:
    // Fixing the clock makes any text the screens take from it the same on both stores and on
    // every run.
    void initTestCase() { Clock::setFixedForTesting(QDateTime(QDate(2026, 12, 12), QTime(9, 5, 30))); }
    void sameSessionOnFolderAndDatabase();
    void serverGoneDuringSaveGivesTheArchiveError();
};

void TestPgScreens::sameSessionOnFolderAndDatabase()
{
    REQUIRE_PG_SERVER(server());
    TempProgramFolder folder;
    FolderStore files;
    auto db = databaseStore(QStringLiteral("schermi"));
    // The folder session runs first, and its list is what the database session must equal.
    const QStringList onFolder = interventionSession(files);
    QCOMPARE(interventionSession(*db), onFolder);
    // This checks that the sessions really reached a third card, so two equal but short lists
    // cannot pass.
    QVERIFY(onFolder.join(u'\n').contains(QStringLiteral("3 O'Brien")));
    const QStringList employeesOnFolder = employeeSession(files);
    QCOMPARE(employeeSession(*db), employeesOnFolder);
}

void TestPgScreens::serverGoneDuringSaveGivesTheArchiveError()
{
    REQUIRE_PG_SERVER(server());
    TempProgramFolder folder;
    auto db = databaseStore(QStringLiteral("fermato"));
    MessageRecorder messages;
    TfrmInterventi w(nullptr, *db);
    QWidget menu;
    w.setMainMenu(&menu);
    w.show();
    // The card is filled while the server is up, so only the save needs it.
    fillCard(w, QStringLiteral("Mario"), QString());
    // The server stops between filling and saving, so the save fails in the middle of the command.
    // It is started again before the checks so count() can reach it.
    QVERIFY(server().stop());
    w.cmdSalvaClick();
    QVERIFY(server().start());
    // Exactly one message is expected: the archive error text.
    QCOMPARE(messages.texts(), QStringList{archiveErrorText()});
    // The failed save left no card behind.
    QCOMPARE(db->count(ArchiveKind::Interventi), 0); // the next command connects again
    messages.messages.clear();
    // The screen still holds the same card, so the same save now inserts it.
    w.cmdSalvaClick();
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("La scheda corrente \u00E8 stata inserita in archivio.")});
    QCOMPARE(db->count(ArchiveKind::Interventi), 1);
    w.hide();
}

QTEST_MAIN(TestPgScreens)
#include "tst_pg_screens.moc"
