// The desk's daily work with key events only: login, a call from its first key to its
// dispatch, the pending list, the search, the print, the export and the exit of both card
// screens. No control is focused or clicked by the test itself.
#include "TestSupport.h"
#include "UiSupport.h"

#include "access/TfrmPassword.h"
#include "app/TfrmAvvio.h"
#include "app/startup.h"
#include "archive/Archives.h"
#include "common/Clock.h"
#include "common/ProgramFolder.h"
#include "employees/GuideDipendenti.h"
#include "employees/TfrmDipendenti.h"
#include "interventions/GuideInterventi.h"
#include "interventions/TfrmInterventi.h"
#include "attachments/TfrmAllegaCartella.h"
#include "checks/TfrmCodFisc.h"
#include "checks/TfrmIban.h"
#include "checks/TfrmPartitaIva.h"
#include "common/TfrmCalendario.h"
#include "common/TfrmGuida.h"
#include "common/TfrmInfo.h"
#include "common/TfrmSplash.h"
#include "employees/TfrmTrovaDipendenti.h"
#include "employees/TfrmWebCam.h"
#include "employees/TfrmZoom.h"
#include "interventions/TfrmExpInterventi.h"
#include "interventions/TfrmPendenti.h"
#include "interventions/TfrmTrovaInterventi.h"
#include "kit/CardScreenKit.h"
#include "kit/ListPage.h"
#include "kit/TextField.h"

#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QtTest>

#include <functional>

namespace {

QWidget *focused()
{
    return QApplication::focusWidget();
}

QString focusedName()
{
    return focused() ? focused()->objectName() : QStringLiteral("<none>");
}

// The screen the operator works on. When a modal window closes, a window manager gives the
// activation back to it; the offscreen platform has none, so the test does.
QPointer<QWidget> g_desk;

void useDesk(QWidget *window)
{
    g_desk = window;
    QApplication::setActiveWindow(window);
}

// A key to whatever has the focus, as the keyboard would send it.
void key(int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    if (!QApplication::activeWindow() && !QApplication::activeModalWidget() && g_desk)
        QApplication::setActiveWindow(g_desk);
    QWidget *target = focused() ? focused() : QApplication::activeWindow();
    QVERIFY(target);
    QTest::keyClick(target, Qt::Key(k), modifiers);
}

void type(const QString &text)
{
    QVERIFY(focused());
    QTest::keyClicks(focused(), text);
}

// Tab until the named control has the focus; fails when Tab never reaches it.
bool tabTo(const QString &name, bool backwards = false)
{
    for (int i = 0; i < 60 && focusedName() != name; ++i)
        QTest::keyClick(focused(), backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                        backwards ? Qt::ShiftModifier : Qt::NoModifier);
    return focusedName() == name;
}

// Runs steps inside the next modal window, which the key about to be pressed opens.
void inNextModal(const QString &className, std::function<void(QWidget *)> steps, bool *ran)
{
    QTimer::singleShot(0, [=] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || QString::fromLatin1(modal->metaObject()->className()) != className) {
            qWarning("expected %s, found %s", qPrintable(className), modal ? modal->metaObject()->className() : "none");
            if (modal)
                modal->close();
            return;
        }
        QApplication::setActiveWindow(modal);
        steps(modal);
        *ran = true;
        if (modal->isVisible()) // what the steps did not close would block the test
            QTest::keyClick(modal, Qt::Key_Escape);
    });
}

} // namespace

class TestKeyboard : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void wholeCallAndBothScreensByKeysAlone();
    void everyKeyIsInTheGuide();
    void escapeClosesEverySecondaryWindow();
    void cleanupTestCase();

private:
    QTemporaryDir m_data;
};

void TestKeyboard::initTestCase()
{
    QVERIFY(QFile::copy(VIARANDA_PROGRAM_DIR "/unins000.dll", m_data.filePath("unins000.dll")));
    qputenv("VIARANDA_DATA_DIR", m_data.path().toLocal8Bit());
    Clock::setFixedForTesting(QDateTime(QDate(2026, 12, 12), QTime(8, 30)));
}

void TestKeyboard::cleanupTestCase()
{
    Clock::setFixedForTesting({});
}

void TestKeyboard::wholeCallAndBothScreensByKeysAlone()
{
    MessageRecorder messages;
    ShellRecorder shell;
    PrintRecorder printer;
    startUp();
    const LongLivedWindows &w = windows();
    {
        TSchedaDipendente driver;
        driver[TSchedaDipendente::Dipendente] = "Verdi Luca";
        driver[TSchedaDipendente::Cel] = "3207777777";
        Archive<TSchedaDipendente> archive(dipendentiArchivePath());
        archive.open();
        archive.append(driver);
    }

    // Login: the password field has the focus as the window opens.
    useDesk(w.frmPassword);
    QVERIFY(QTest::qWaitForWindowActive(w.frmPassword));
    QCOMPARE(focusedName(), QStringLiteral("txtPassword"));
    type("brolumipessavo");
    key(Qt::Key_Return);
    QVERIFY(w.frmAvvio->isVisible());

    // The main menu opens on the interventions area.
    useDesk(w.frmAvvio);
    QCOMPARE(focusedName(), QStringLiteral("imgApp02"));
    key(Qt::Key_Return);
    TfrmInterventi *screen = w.frmInterventi;
    QVERIFY(screen->isVisible());
    useDesk(screen);
    QCOMPARE(focusedName(), QStringLiteral("txtUtente"));

    // The call, field after field with Enter; the driver from the employee archive with F2.
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(focusedName(), QStringLiteral("txtOperatore"));
    type("Anna");
    key(Qt::Key_Return);
    const QStringList call = {"Mario Rossi", "3331234567", "Spia olio accesa", "Via Roma 1, Torino",
                              "Fiat Panda", "ab123cd"};
    for (const QString &text : call) {
        type(text);
        key(Qt::Key_Return);
    }
    QCOMPARE(focusedName(), QStringLiteral("txtTecnico"));
    bool picked = false;
    inNextModal("TfrmTrovaDipendenti", [](QWidget *) {
        QVERIFY(tabTo("btnCerca"));
        key(Qt::Key_Return);
        QVERIFY(tabTo("lstRecords"));
        key(Qt::Key_Return);
    }, &picked);
    key(Qt::Key_F2);
    QVERIFY(picked);
    QCOMPARE(screen->txtTecnico->text(), QStringLiteral("Verdi Luca"));
    QCOMPARE(screen->txtCelTec->text(), QStringLiteral("3207777777"));
    key(Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(messages.texts().value(0), QStringLiteral("La scheda corrente \u00E8 stata inserita in archivio."));
    QCOMPARE(screen->lblPosizione->text(), QStringLiteral("1"));
    key(Qt::Key_F9);
    QCOMPARE(shell.opened.size(), 1);
    QVERIFY(shell.opened[0].contains("phone=393207777777"));

    // A new card, then the saved one back from the pending list with Enter.
    key(Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(screen->lblPosizione->text(), QString());
    bool pending = false;
    inNextModal("TfrmPendenti", [](QWidget *list) {
        QCOMPARE(list->findChild<ListPage *>()->lines().size(), 1);
        QVERIFY(tabTo("lstRecords"));
        key(Qt::Key_Return);
    }, &pending);
    key(Qt::Key_F5);
    QVERIFY(pending);
    QCOMPARE(screen->lblPosizione->text(), QStringLiteral("1"));
    QCOMPARE(screen->txtTarga->text(), QStringLiteral("AB123CD"));
    // A loaded card shows the beginning of its texts.
    QCOMPARE(screen->txtLuogo->cursorPosition(), 0);

    // The search: a filter, Enter on Cerca (the waiting text shows), Enter on the line.
    key(Qt::Key_N, Qt::ControlModifier);
    bool searched = false;
    inNextModal("TfrmTrovaInterventi", [](QWidget *window) {
        QVERIFY(tabTo("txtUtente"));
        type("rossi");
        QVERIFY(tabTo("btnCerca"));
        key(Qt::Key_Return);
        QVERIFY(window->findChild<QLabel *>("lblAttendere")->isVisibleTo(window->findChild<QWidget *>("panAvvio")));
        QCOMPARE(window->findChild<ListPage *>()->lines().size(), 1);
        QVERIFY(tabTo("lstRecords"));
        key(Qt::Key_Return);
    }, &searched);
    key(Qt::Key_F, Qt::ControlModifier);
    QVERIFY(searched);
    QCOMPARE(screen->lblPosizione->text(), QStringLiteral("1"));

    // Print, export, attachments and guide, each left again by its own keys.
    bool printed = false;
    inNextModal("TfrmStampaIntervento", [](QWidget *) {
        QVERIFY(tabTo("btnStampa"));
        key(Qt::Key_Return);
    }, &printed);
    key(Qt::Key_P, Qt::ControlModifier);
    QVERIFY(printed);
    QCOMPARE(printer.jobs.size(), 1);
    QCOMPARE(printer.jobs[0].first, Printing::Action::Print);

    messages.answers = {true, false}; // export now, do not open the file
    bool exported = false;
    inNextModal("TfrmExpInterventi", [](QWidget *) {
        key(Qt::Key_E, Qt::ControlModifier);
        key(Qt::Key_Escape);
    }, &exported);
    key(Qt::Key_E, Qt::ControlModifier);
    QVERIFY(exported);
    QVERIFY(QFileInfo::exists(ProgramFolder::dataFile("Riepilogo_Interventi.xls")));
    QVERIFY(messages.texts().last().startsWith("Le schede in archivio sono state esportate con successo."));

    for (const auto &[k, modifiers, window] : {std::tuple{Qt::Key_L, Qt::ControlModifier, "TfrmAllegaCartella"},
                                               std::tuple{Qt::Key_F1, Qt::NoModifier, "TfrmGuida"},
                                               std::tuple{Qt::Key_F3, Qt::NoModifier, "TfrmCalendario"}}) {
        bool opened = false;
        inNextModal(window, [](QWidget *modal) {
            key(Qt::Key_Escape);
            QVERIFY(!modal->isVisible());
        }, &opened);
        key(k, modifiers);
        QVERIFY2(opened, window);
    }

    // Escape leaves the screen for the main menu.
    key(Qt::Key_Escape);
    QVERIFY(!screen->isVisible());
    QVERIFY(w.frmAvvio->isVisible());

    // The employee screen: a card typed and saved, found again, printed, previewed, the
    // slideshow, and back.
    useDesk(w.frmAvvio);
    QVERIFY(tabTo("imgApp01", true));
    key(Qt::Key_Enter, Qt::KeypadModifier);
    TfrmDipendenti *employees = w.frmDipendenti;
    QVERIFY(employees->isVisible());
    useDesk(employees);
    QCOMPARE(focusedName(), QStringLiteral("txtDipendente"));
    type("Bianchi Rosa");
    key(Qt::Key_Return);
    type("f");
    for (const auto &[field, text] : {std::pair{"txtCel", "3201112222"}, std::pair{"txtQualifica", "Autista"},
                                      std::pair{"txtReparto", "Officina"}}) {
        QVERIFY(tabTo(field));
        type(text);
    }
    key(Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(employees->lblPosizione->text(), QStringLiteral("2"));
    key(Qt::Key_N, Qt::ControlModifier);
    bool found = false;
    inNextModal("TfrmTrovaDipendenti", [](QWidget *) {
        type("bianchi");
        QVERIFY(tabTo("btnCerca"));
        key(Qt::Key_Return);
        QVERIFY(tabTo("lstRecords"));
        key(Qt::Key_Return);
    }, &found);
    key(Qt::Key_F, Qt::ControlModifier);
    QVERIFY(found);
    QCOMPARE(employees->lblPosizione->text(), QStringLiteral("2"));
    for (const auto &[modifiers, window, action] :
         {std::tuple{Qt::KeyboardModifiers(Qt::ControlModifier), "TfrmStampaDipendenti", Printing::Action::Print},
          std::tuple{Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier), "TfrmAnteprimaDipendenti",
                     Printing::Action::Preview}}) {
        const qsizetype before = printer.jobs.size();
        bool done = false;
        inNextModal(window, [](QWidget *) {
            QVERIFY(tabTo("btnStampa"));
            key(Qt::Key_Return);
        }, &done);
        key(Qt::Key_P, modifiers);
        QVERIFY2(done, window);
        QCOMPARE(printer.jobs.size(), before + 1);
        QCOMPARE(printer.jobs.last().first, action);
    }
    bool slideshow = false;
    inNextModal("TfrmSlideshow_Dipendenti", [](QWidget *modal) {
        key(Qt::Key_Escape);
        QVERIFY(!modal->isVisible());
    }, &slideshow);
    key(Qt::Key_F5);
    QVERIFY(slideshow);
    key(Qt::Key_Escape);
    QVERIFY(!employees->isVisible());
    QVERIFY(w.frmAvvio->isVisible());
}

void TestKeyboard::everyKeyIsInTheGuide()
{
    // Each screen's guide names every key its commands answer to.
    TfrmInterventi interventions;
    const QString interventionGuide = guide::interventi().text();
    QVERIFY(interventions.commandKeys().size() >= 17);
    for (const CommandKey &k : interventions.commandKeys())
        QVERIFY2(interventionGuide.contains(k.label + u' '), qPrintable(k.label));
    TfrmDipendenti employees;
    const QString employeeGuide = guide::dipendenti().text();
    QVERIFY(employees.commandKeys().size() >= 19);
    for (const CommandKey &k : employees.commandKeys())
        QVERIFY2(employeeGuide.contains(k.label + u' '), qPrintable(k.label));
}

void TestKeyboard::escapeClosesEverySecondaryWindow()
{
    MessageRecorder messages;
    QWidget owner;
    owner.show();
    const std::vector<std::pair<const char *, std::function<QDialog *()>>> windows = {
        {"information", [&] { return new TfrmInfo(&owner); }},
        {"credits", [&] { return new TfrmSplash(&owner); }},
        {"guide", [&] { return new TfrmGuida(&owner); }},
        {"calendar", [&] { return new TfrmCalendario(&owner); }},
        {"codice fiscale", [&] { return new TfrmCodFisc(&owner, "RSSMRA80A01H501U"); }},
        {"IBAN", [&] { return new TfrmIban(&owner); }},
        {"partita IVA", [&] { return new TfrmPartitaIva(&owner); }},
        {"zoom", [&] { return new TfrmZoom(&owner, QImage(40, 30, QImage::Format_RGB32)); }},
        {"webcam", [&] { return new TfrmWebCam(&owner, nullptr); }},
        {"pending list", [&] { return new TfrmPendenti(&owner, nullptr); }},
        {"intervention search", [&] { return new TfrmTrovaInterventi(&owner, nullptr); }},
        {"employee search", [&] { return new TfrmTrovaDipendenti(&owner, nullptr, nullptr); }},
        {"export", [&] { return new TfrmExpInterventi(&owner); }},
        {"attachments", [&] { return new TfrmAllegaCartella(&owner, nullptr); }},
    };
    for (const auto &[name, make] : windows) {
        std::unique_ptr<QDialog> window(make());
        window->show();
        QApplication::setActiveWindow(window.get());
        QVERIFY2(QTest::qWaitForWindowActive(window.get()), name);
        key(Qt::Key_Escape);
        QVERIFY2(!window->isVisible(), name);
    }
}

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
