// The card commands both card screens share: browsing over one table with a wiring row per
// screen, the binding table's refusal of controls it cannot show, and a save that waits for the
// archive while the window manager asks the screen to close.
#include "TestSupport.h"
#include "UiSupport.h"

#include "archive/Archives.h"
#include "archive/RecordFile.h"
#include "common/ProgramFolder.h"
#include "employees/TfrmDipendenti.h"
#include "interventions/TfrmInterventi.h"
#include "kit/CardCommands.h"
#include "kit/TextField.h"

#include <QApplication>
#include <QSpinBox>
#include <QtTest>

#include <fcntl.h>
#include <unistd.h>

#include <functional>
#include <memory>

namespace {

// What the browsing rows need of a screen.
struct Wiring {
    const char *name;
    std::function<std::unique_ptr<QWidget>()> make;
    std::function<void(int cards)> store;          // cards 1..n, card n naming "n"
    std::function<QString(QWidget *)> shownName;   // the field that names the card on screen
    std::function<void(QWidget *, qint64)> load;   // a card put on screen as the search would
};

template <class Screen, class Record>
Wiring wiring(const char *name, int nameField, TextField *Screen::*nameControl)
{
    return {
        name,
        [] { return std::make_unique<Screen>(); },
        [nameField](int cards) {
            Archive<Record> archive(ProgramFolder::dataFile(QString::fromLatin1(Record::FileName)));
            archive.open();
            for (int i = 1; i <= cards; ++i) {
                Record r;
                r.fields[std::size_t(nameField)] = QStringLiteral("Scheda %1").arg(i);
                archive.append(r);
            }
        },
        [nameControl](QWidget *w) { return (static_cast<Screen *>(w)->*nameControl)->text(); },
        [](QWidget *w, qint64 position) { QVERIFY(static_cast<Screen *>(w)->loadCardAt(position)); },
    };
}

const Wiring &screenWiring(int i)
{
    static const Wiring rows[] = {
        wiring<TfrmInterventi, TSchedaIntervento>("interventi", TSchedaIntervento::Utente, &TfrmInterventi::txtUtente),
        wiring<TfrmDipendenti, TSchedaDipendente>("dipendenti", TSchedaDipendente::Dipendente, &TfrmDipendenti::txtDipendente),
    };
    return rows[i];
}

constexpr int kScreens = 2;

} // namespace

class TestCardCommands : public QObject
{
    Q_OBJECT
private slots:
    void browsing_data();
    void browsing();
    void unknownControlKindIsRefusedWhenTheTableIsBuilt();
    void closeWaitsForASaveWaitingForTheArchive();
};

void TestCardCommands::browsing_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<int>("cards");
    QTest::addColumn<QString>("shown");    // position on screen before: a loaded card, "" a new one
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("after");    // position after
    QTest::addColumn<QString>("name");     // the card's name field after ("typed": left as typed)
    QTest::addColumn<bool>("emptyMessage");
    const struct {
        const char *row;
        int cards;
        const char *shown, *command, *after, *name;
        bool empty;
    } cases[] = {
        {"first", 5, "3", "cmdPrimo", "1", "Scheda 1", false},
        {"last", 5, "", "cmdUltimo", "5", "Scheda 5", false},
        {"next", 5, "2", "cmdAvanti", "3", "Scheda 3", false},
        {"next on last does nothing", 5, "5", "cmdAvanti", "5", "Scheda 5", false},
        {"next from a new card", 5, "", "cmdAvanti", "1", "Scheda 1", false},
        {"previous", 5, "4", "cmdIndietro", "3", "Scheda 3", false},
        {"previous on first does nothing", 5, "1", "cmdIndietro", "1", "Scheda 1", false},
        {"previous from a new card", 5, "", "cmdIndietro", "1", "Scheda 1", false},
        {"first, empty archive", 0, "", "cmdPrimo", "", "typed", true},
        {"last, empty archive", 0, "", "cmdUltimo", "", "typed", true},
        {"next, empty archive", 0, "", "cmdAvanti", "", "typed", true},
        {"next, empty archive, a position shown", 0, "3", "cmdAvanti", "", "typed", true},
        {"previous, empty archive", 0, "", "cmdIndietro", "", "typed", true},
        {"previous on 1, empty archive", 0, "1", "cmdIndietro", "1", "typed", false},
    };
    for (int s = 0; s < kScreens; ++s)
        for (const auto &c : cases)
            QTest::addRow("%s: %s", screenWiring(s).name, c.row)
                << s << c.cards << c.shown << c.command << c.after << c.name << c.empty;
}

void TestCardCommands::browsing()
{
    QFETCH(int, screen);
    QFETCH(int, cards);
    QFETCH(QString, shown);
    QFETCH(QString, command);
    QFETCH(QString, after);
    QFETCH(QString, name);
    QFETCH(bool, emptyMessage);
    const Wiring &wire = screenWiring(screen);
    TempProgramFolder folder;
    MessageRecorder messages;
    wire.store(cards);
    std::unique_ptr<QWidget> w = wire.make();
    w->show();
    auto *position = w->findChild<QLabel *>("lblPosizione");
    if (!shown.isEmpty() && shown.toInt() <= cards)
        wire.load(w.get(), shown.toLongLong());
    else
        position->setText(shown); // a card of an archive that has since gone
    auto *nameField = w->findChild<TextField *>(screen == 0 ? "txtUtente" : "txtDipendente");
    if (shown.isEmpty() || shown.toInt() > cards)
        nameField->setText("typed");
    messages.messages.clear();
    QTest::mouseClick(w->findChild<QWidget *>(command), Qt::LeftButton);
    QCOMPARE(position->text(), after);
    QCOMPARE(wire.shownName(w.get()), name);
    QCOMPARE(messages.texts(), emptyMessage ? QStringList{"L'archivio non contiene nessuna scheda."} : QStringList{});
    if (emptyMessage) // the command created the missing archive, empty
        QCOMPARE(QFileInfo(ProgramFolder::dataFile(screen == 0 ? "Archivio_Interventi.pro" : "Archivio_Dipendenti.pro")).size(), 0);
}

void TestCardCommands::unknownControlKindIsRefusedWhenTheTableIsBuilt()
{
    QWidget screen;
    QLabel position;
    TextField known;
    QSpinBox unknown;
    using Commands = CardCommands<TSchedaIntervento>;
    const auto build = [&](QWidget *control) {
        Commands commands(&screen, &position, &known, currentStore(),
                          {{TSchedaIntervento::Utente, &known, true, false, 0, {}},
                           {TSchedaIntervento::Note, control, true, false, 0, {}}},
                          {});
    };
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, build(&unknown));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, build(nullptr));
    build(&position); // a label is a kind the table knows
}

void TestCardCommands::closeWaitsForASaveWaitingForTheArchive()
{
    TempProgramFolder folder;
    MessageRecorder messages;
    QWidget menu;
    TfrmInterventi w;
    w.setMainMenu(&menu);
    w.show();
    // Another desk holds the archive's lock: the save waits, then gives the archive error.
    const int other = ::open(QFile::encodeName(interventiArchivePath()).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    QVERIFY(other >= 0);
    struct flock fl{};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = off_t(qint64(1) << 62);
    fl.l_len = 1;
    QCOMPARE(::fcntl(other, F_OFD_SETLK, &fl), 0);
    RecordFile::setLockTimeout(std::chrono::milliseconds(600));
    w.txtData->setText("05/03/2024");
    for (TextField *t : {w.txtUtente, w.txtCelUte, w.txtGuasto, w.txtLuogo, w.txtTipo, w.txtTarga, w.txtTecnico, w.txtCelTec})
        t->setText("1");
    bool closedDuringSave = false;
    QTimer::singleShot(100, &w, [&] {
        w.close(); // the window manager's close button, while the save waits
        closedDuringSave = !w.isVisible();
    });
    w.cmdSalvaClick();
    RecordFile::setLockTimeout(std::chrono::milliseconds(10000));
    ::close(other);
    QVERIFY(!closedDuringSave);
    QVERIFY(w.isVisible());
    QCOMPARE(messages.texts(), QStringList{archiveErrorText()});
    // Once the command is over, the screen closes as usual.
    w.close();
    QVERIFY(!w.isVisible());
    QVERIFY(menu.isVisible());
}

QTEST_MAIN(TestCardCommands)
#include "tst_card_commands.moc"
