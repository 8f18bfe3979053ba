/*
 * Exercises the login and password-change windows together with the access file they read and
 * write. Each test makes a temporary program folder and writes the access value into its INI-style
 * file. MessageRecorder records the messages shown, and Flow wires the two windows to a plain
 * QWidget menu the way start-up does. Text is typed key by key where the fields' typing rules
 * matter, or set with setText where they do not. The tests check what is visible, the message
 * texts and the bytes left in the file.
 */
#include "TestSupport.h"
#include "UiSupport.h"

#include "access/AccessFile.h"
#include "access/Crypt.h"
#include "access/TfrmCambiaPassword.h"
#include "access/TfrmPassword.h"
#include "common/ProgramFolder.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

using Kind = MessageDialog::Kind;

namespace {

// The expected texts are compared verbatim against the whole list of messages shown, so an extra
// or altered message fails the test.
const QString kWrong = QStringLiteral("Attenzione: password errata.");
const QString kReadError = QStringLiteral("Attenzione: si è verificato un errore durante la procedura di lettura della password. Si consiglia di reinstallare il software.");
const QString kChangeError = QStringLiteral("Attenzione: si è verificato un errore durante la procedura di modifica della password. Si consiglia di reinstallare il software.");
const QString kOldWrong = QStringLiteral("Attenzione: vecchia password errata.");
const QString kNotConfirmed = QStringLiteral("Attenzione: la nuova password non è stata confermata correttamente. E' necessario reinserire entrambi i valori.");
const QString kDone = QStringLiteral("Modifica della password completata con successo.");
const QString kNotStorable = QStringLiteral("Attenzione: la nuova password non può superare 255 caratteri e può contenere soltanto lettere, cifre e simboli dell'alfabeto occidentale.");

void storeValue(const TempProgramFolder &folder, const QString &value, const QByteArray &extra = {})
{
    // Lines end in CRLF: the optional text first, then the [Accesso] section with Valore, with
    // value written as Latin-1.
    writeFile(folder.file("unins000.dll"), extra + "[Accesso]\r\nValore=" + value.toLatin1() + "\r\n");
}

void storePassword(const TempProgramFolder &folder, const QString &plain)
{
    // The file holds the scrambled form of plain, stored as given, so callers pass the text in the
    // case the program would store.
    storeValue(folder, ScrambleText(plain));
}

// The windows as start-up wires them.
struct Flow {
    // Members are destroyed in reverse order, change before login and menu.
    TfrmPassword login;
    QWidget menu;
    TfrmCambiaPassword change;
    Flow()
    {
        login.setWindows(&menu, &change);
        // closed brings the login back; closingAlwaysReturnsToEmptyLogin depends on this
        // connection.
        QObject::connect(&change, &TfrmCambiaPassword::closed, &login, &TfrmPassword::returnFromPasswordChange);
        login.show();
        // Focus reaches a widget only in the active window, so the window is made active here
        // without waiting for a window manager.
        QApplication::setActiveWindow(&login);
    }
};

// Opens the change window from the login and submits the three texts.
void submitChange(Flow &flow, const QString &oldPassword, const QString &newPassword, const QString &confirmation)
{
    QTest::mouseClick(flow.login.btnCambiaPassword, Qt::LeftButton);
    // The change window is activated by hand so that its fields can take the focus.
    QApplication::setActiveWindow(&flow.change);
    // setText bypasses the typing rules, so blanks and case reach the window exactly as given.
    flow.change.txtPasswordOld->setText(oldPassword);
    flow.change.txtPasswordNew->setText(newPassword);
    flow.change.txtConferma->setText(confirmation);
    QTest::mouseClick(flow.change.cmdOK, Qt::LeftButton);
}

void type(QLineEdit *field, const QString &text)
{
    field->setFocus();
    for (QChar c : text) {
        // ASCII goes through keyClick as a real key; any other character is sent as a key event
        // that carries only its text.
        if (c.unicode() < 128)
            QTest::keyClick(field, c.toLatin1());
        else // QTest types only ASCII; an input method delivers the rest
            QTest::sendKeyEvent(QTest::KeyAction::Click, field, Qt::Key_unknown, QString(c), {});
    }
}

} // namespace

class TestAccess : public QObject
{
    Q_OBJECT
private slots:

    void shippedAccessFileLogsIn();
    void loginComparison_data();
    void loginComparison();
    void blankFieldKeepsOKDisabledAndEnterInert();
    void loginWindowLook();
    void okFollowsEveryKey();
    void wrongPasswordResetsField();
    void missingPiecesReadAsWrongPassword_data();
    void missingPiecesReadAsWrongPassword();
    void damagedValueGivesReadError_data();
    void damagedValueGivesReadError();
    void correctPasswordShowsMenuAndHidesLogin();
    void enterLogsInLikeOK();
    void focusFrameFollowsFocus();

    void changeWindowOpensEmptyAndFocused();
    void changeEnterCycleAndOK();
    void wrongOldPassword();
    void confirmationMustMatchCase();
    void successfulChangeWritesNewPassword();
    void unstorablePasswordRefused();
    void unwritableFileKeepsOldPassword();
    void damagedValueGivesChangeError();
    void closingAlwaysReturnsToEmptyLogin();
    void changeWithSeparateDataFolderWritesTheDataCopy();
};

void TestAccess::changeWithSeparateDataFolderWritesTheDataCopy()
{
    QTemporaryDir install, data;
    QVERIFY(install.isValid() && data.isValid());
    // The shipped file has a comment line and another section around the access value.
    const QByteArray shipped = "; shipped\r\n[Accesso]\r\nValore=" + ScrambleText("PRIMA").toLatin1()
        + "\r\n[Altro]\r\nX=1\r\n";
    writeFile(install.filePath("unins000.dll"), shipped);
    ProgramFolder::setForTesting(install.path(), data.path());
    // The value is read from the install copy, and case does not matter.
    QCOMPARE(AccessFile::check("prima"), AccessFile::Result::Match);

    QVERIFY(AccessFile::store("dopo"));
    // Storing writes only the data folder's copy; the install copy keeps its bytes, and the data
    // copy keeps the comment and the other section with Valore replaced.
    QCOMPARE(readFile(install.filePath("unins000.dll")), shipped);
    QCOMPARE(readFile(data.filePath("unins000.dll")),
             "; shipped\r\n[Accesso]\r\nValore=" + ScrambleText("DOPO").toLatin1() + "\r\n[Altro]\r\nX=1\r\n");
    QCOMPARE(AccessFile::check("dopo"), AccessFile::Result::Match);
    // Once the data copy exists, checks read it, so the old password no longer matches.
    QCOMPARE(AccessFile::check("prima"), AccessFile::Result::Mismatch);
}







void TestAccess::shippedAccessFileLogsIn()
{
    TempProgramFolder folder;
    QVERIFY(QFile::copy(VIARANDA_PROGRAM_DIR "/unins000.dll", folder.file("unins000.dll")));
    // The shipped file accepts its password in lower case, in upper case and mixed with blanks
    // around; one changed character in the next check does not match.
    for (const char *typed : {"brolumipessavo", "BROLUMIPESSAVO", "  BroLumiPessavo "})
        QCOMPARE(AccessFile::check(QString::fromLatin1(typed)), AccessFile::Result::Match);
    QCOMPARE(AccessFile::check("brolumipessav0"), AccessFile::Result::Mismatch);
}

void TestAccess::loginComparison_data()
{
    QTest::addColumn<QString>("stored"); // as typed when it was set
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("match");
    QTest::newRow("lower against upper") << "SEGRETO" << "segreto" << true;
    QTest::newRow("upper against lower") << "segreto" << "SEGRETO" << true;
    // Only ASCII letters change case, so à and À are different letters: città fails against CITTÀ
    // but matches CiTTà.
    QTest::newRow("a grave differs from A grave") << QString::fromUtf16(u"città") << QString::fromUtf16(u"CITTÀ") << false;
    QTest::newRow("a grave matches itself") << QString::fromUtf16(u"città") << QString::fromUtf16(u"CiTTà") << true;
    // Blanks and tabs at the ends are dropped; inner blanks stay and must match.
    QTest::newRow("blanks around ignored") << "segreto" << " \tsegreto  " << true;
    QTest::newRow("inner blanks count") << "due parole" << "dueparole" << false;
    QTest::newRow("inner blanks kept") << "due parole" << "DUE PAROLE" << true;
}

void TestAccess::loginComparison()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(bool, match);
    TempProgramFolder folder;
    // stored is normalised first, as the program would have stored it.
    storePassword(folder, AccessFile::normalise(stored));
    MessageRecorder messages;
    Flow flow;
    type(flow.login.txtPassword, typed);
    QTest::mouseClick(flow.login.cmdOK, Qt::LeftButton);
    // A match shows the menu and hides the login; a mismatch keeps the login with one message.
    QCOMPARE(flow.menu.isVisible(), match);
    QCOMPARE(flow.login.isVisible(), !match);
    QCOMPARE(messages.texts(), match ? QStringList() : QStringList{kWrong});
}

void TestAccess::blankFieldKeepsOKDisabledAndEnterInert()
{
    TempProgramFolder folder;
    storePassword(folder, "X");
    MessageRecorder messages;
    Flow flow;
    QVERIFY(!flow.login.cmdOK->isEnabled());
    // Blanks alone trim to nothing, so OK stays disabled, Enter of either kind shows no message,
    // and the focus stays in the field.
    type(flow.login.txtPassword, "   ");
    QVERIFY(!flow.login.cmdOK->isEnabled());
    QTest::keyClick(flow.login.txtPassword, Qt::Key_Return);
    QTest::keyClick(flow.login.txtPassword, Qt::Key_Enter);
    QVERIFY(messages.messages.isEmpty());
    QVERIFY(flow.login.isVisible());
    QVERIFY(flow.login.txtPassword->hasFocus());
}

void TestAccess::loginWindowLook()
{
    TempProgramFolder folder;
    Flow flow;
    // The title begins with a blank.
    QCOMPARE(flow.login.windowTitle(), QStringLiteral(" Viaranda - Accesso"));
    QCOMPARE(flow.login.size(), QSize(388, 405));
    QVERIFY(!(flow.login.windowFlags() & Qt::WindowCloseButtonHint));
    QCOMPARE(flow.login.lblRigo05->text(), QStringLiteral("Immetti la password e premi OK."));
    QCOMPARE(flow.login.cmdEsci->text(), QStringLiteral("Esci"));
    QCOMPARE(flow.login.btnCambiaPassword->text(), QStringLiteral("Cambia password"));
    QVERIFY(!flow.login.lblMemory->isVisible());
    QCOMPARE(flow.login.txtPassword->font().family(), QStringLiteral("Verdana"));
    QVERIFY(flow.login.txtPassword->font().bold());
}

void TestAccess::okFollowsEveryKey()
{
    TempProgramFolder folder;
    Flow flow;
    // " a" enables OK; Backspace leaves " ", which trims to nothing, so OK is rechecked after
    // every key.
    type(flow.login.txtPassword, " a");
    QVERIFY(flow.login.cmdOK->isEnabled());
    QTest::keyClick(flow.login.txtPassword, Qt::Key_Backspace);
    QVERIFY(!flow.login.cmdOK->isEnabled());
    QCOMPARE(flow.login.txtPassword->echoMode(), QLineEdit::Password);
}

void TestAccess::wrongPasswordResetsField()
{
    TempProgramFolder folder;
    storePassword(folder, "GIUSTA");
    MessageRecorder messages;
    Flow flow;
    type(flow.login.txtPassword, "sbagliata");
    QTest::keyClick(flow.login.txtPassword, Qt::Key_Return);
    QCOMPARE(messages.messages.size(), 1);
    QCOMPARE(messages.messages[0].kind, Kind::Plain);
    QCOMPARE(messages.messages[0].text, kWrong);
    // A wrong password empties the field, disables OK and keeps the focus for a new attempt.
    QCOMPARE(flow.login.txtPassword->text(), QString());
    QVERIFY(!flow.login.cmdOK->isEnabled());
    QVERIFY(flow.login.txtPassword->hasFocus());
    QVERIFY(!flow.menu.isVisible());
}

void TestAccess::missingPiecesReadAsWrongPassword_data()
{
    // A null QByteArray means no file at all, which is different from an empty file.
    QTest::addColumn<QByteArray>("content"); // null: no file
    QTest::newRow("no file") << QByteArray();
    QTest::newRow("no section") << QByteArray("[Altro]\r\nValore=65\r\n");
    QTest::newRow("no key") << QByteArray("[Accesso]\r\nAltro=65\r\n");
}

void TestAccess::missingPiecesReadAsWrongPassword()
{
    QFETCH(QByteArray, content);
    TempProgramFolder folder;
    if (!content.isNull())
        writeFile(folder.file("unins000.dll"), content);
    MessageRecorder messages;
    Flow flow;
    type(flow.login.txtPassword, "A");
    QTest::mouseClick(flow.login.cmdOK, Qt::LeftButton);
    QCOMPARE(messages.texts(), QStringList{kWrong});
    // In the no-file row the check creates nothing: the file is still absent afterwards.
    QVERIFY(!QFileInfo::exists(folder.file("unins000.dll")) || !content.isNull());
}

void TestAccess::damagedValueGivesReadError_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("not hexadecimal") << "66ZZ";
    // The scrambled value of 255 characters with two more digits appended, past the 510-digit
    // limit the row names.
    QTest::newRow("longer than 510 digits") << ScrambleText(QString(255, u'A')) + "65";
}

void TestAccess::damagedValueGivesReadError()
{
    QFETCH(QString, value);
    TempProgramFolder folder;
    storeValue(folder, value);
    MessageRecorder messages;
    Flow flow;
    type(flow.login.txtPassword, "A");
    QTest::mouseClick(flow.login.cmdOK, Qt::LeftButton);
    QCOMPARE(messages.texts(), QStringList{kReadError});
    // A read error leaves the typed text in place, unlike a wrong password.
    QCOMPARE(flow.login.txtPassword->text(), QStringLiteral("A")); // the window is left as it was
    QVERIFY(flow.login.isVisible());
}

void TestAccess::correctPasswordShowsMenuAndHidesLogin()
{
    TempProgramFolder folder;
    storePassword(folder, "BROLUMIPESSAVO");
    Flow flow;
    type(flow.login.txtPassword, "brolumipessavo");
    QTest::mouseClick(flow.login.cmdOK, Qt::LeftButton);
    QVERIFY(flow.menu.isVisible());
    QVERIFY(!flow.login.isVisible());
    QCOMPARE(flow.login.lblMemory->text(), QString()); // the stored password is not parked
    // Hidden, not closed: the frame cannot close it either.
    flow.login.show();
    // close returns false when the close is refused, so the hidden login window is shown again and
    // still refuses to close.
    QVERIFY(!flow.login.close());
}

void TestAccess::enterLogsInLikeOK()
{
    TempProgramFolder folder;
    storePassword(folder, "ABC");
    Flow flow;
    type(flow.login.txtPassword, "abc");
    QTest::keyClick(flow.login.txtPassword, Qt::Key_Enter);
    QVERIFY(flow.menu.isVisible());
}

void TestAccess::focusFrameFollowsFocus()
{
    TempProgramFolder folder;
    Flow flow;
    // The focus arrives once the event loop has handled the show, hence the wait.
    QVERIFY(QTest::qWaitFor([&] { return flow.login.txtPassword->hasFocus(); }));
    QVERIFY(flow.login.effPassword->isVisible());
    // The frame extends 4 units past the field on every side.
    QCOMPARE(flow.login.effPassword->geometry(), flow.login.txtPassword->geometry().adjusted(-4, -4, 4, 4));
    flow.login.cmdEsci->setFocus();
    QVERIFY(!flow.login.effPassword->isVisible());
    flow.login.txtPassword->setFocus();
    QVERIFY(flow.login.effPassword->isVisible());
}

void TestAccess::changeWindowOpensEmptyAndFocused()
{
    TempProgramFolder folder;
    Flow flow;
    QTest::mouseClick(flow.login.btnCambiaPassword, Qt::LeftButton);
    QVERIFY(flow.change.isVisible());
    QVERIFY(!flow.login.isVisible());
    QCOMPARE(flow.change.windowTitle(), QStringLiteral(" Cambia password"));
    QCOMPARE(flow.change.size(), QSize(411, 418));
    QVERIFY(QTest::qWaitFor([&] { return flow.change.txtPasswordOld->hasFocus(); }));
    flow.change.txtPasswordNew->setText("x");
    flow.change.close();
    QTest::mouseClick(flow.login.btnCambiaPassword, Qt::LeftButton);
    // Text left in a field is gone when the window is opened again.
    QCOMPARE(flow.change.txtPasswordNew->text(), QString());
}

void TestAccess::changeEnterCycleAndOK()
{
    TempProgramFolder folder;
    storePassword(folder, "VECCHIA");
    MessageRecorder messages;
    Flow flow;
    QTest::mouseClick(flow.login.btnCambiaPassword, Qt::LeftButton);
    TfrmCambiaPassword &c = flow.change;
    QApplication::setActiveWindow(&c);
    type(c.txtPasswordOld, "vecchia");
    // OK stays disabled until all three fields have text.
    QVERIFY(!c.cmdOK->isEnabled());
    QTest::keyClick(c.txtPasswordOld, Qt::Key_Return);
    QVERIFY(c.txtPasswordNew->hasFocus());
    QTest::keyClicks(c.txtPasswordNew, "nuova");
    QVERIFY(!c.cmdOK->isEnabled());
    QTest::keyClick(c.txtPasswordNew, Qt::Key_Enter);
    QVERIFY(c.txtConferma->hasFocus());
    QTest::keyClicks(c.txtConferma, "nuova");
    QVERIFY(c.cmdOK->isEnabled());
    QTest::keyClick(c.txtConferma, Qt::Key_Return);
    // Enter in the last field returns to the first one instead of submitting.
    QVERIFY(c.txtPasswordOld->hasFocus()); // back to the first field, OK not pressed
    QVERIFY(messages.messages.isEmpty());
    // Only the field that has the focus shows its frame.
    QVERIFY(c.effPasswordOld->isVisible() && !c.effConferma->isVisible());
}

void TestAccess::wrongOldPassword()
{
    TempProgramFolder folder;
    storePassword(folder, "VECCHIA");
    MessageRecorder messages;
    Flow flow;
    submitChange(flow, "sbagliata", "nuova", "nuova");
    TfrmCambiaPassword &c = flow.change;
    QCOMPARE(messages.texts(), QStringList{kOldWrong});
    // A wrong old password clears that field and disables OK; the new texts are kept.
    QCOMPARE(c.txtPasswordOld->text(), QString());
    QVERIFY(!c.cmdOK->isEnabled());
    QCOMPARE(c.txtPasswordNew->text(), QStringLiteral("nuova"));
    QCOMPARE(c.txtConferma->text(), QStringLiteral("nuova"));
    QVERIFY(c.isVisible());
}

void TestAccess::confirmationMustMatchCase()
{
    TempProgramFolder folder;
    storePassword(folder, "VECCHIA");
    const QByteArray before = readFile(folder.file("unins000.dll"));
    MessageRecorder messages;
    Flow flow;
    // The confirmation differs from the new password only in case, and that is enough to refuse
    // the change.
    submitChange(flow, "VECCHIA", "Nuova", "nuova");
    TfrmCambiaPassword &c = flow.change;
    QCOMPARE(messages.texts(), QStringList{kNotConfirmed});
    QCOMPARE(c.txtPasswordNew->text(), QString());
    QCOMPARE(c.txtConferma->text(), QString());
    QCOMPARE(c.txtPasswordOld->text(), QStringLiteral("VECCHIA"));
    QVERIFY(c.txtPasswordNew->hasFocus());
    // Both new fields are emptied, the focus goes back to the first of them, and the file is left
    // untouched.
    QCOMPARE(readFile(folder.file("unins000.dll")), before);
}

void TestAccess::successfulChangeWritesNewPassword()
{
    TempProgramFolder folder;
    storeValue(folder, ScrambleText("VECCHIA"), "; installazione\r\n[Altro]\r\nChiave=1\r\n");
    MessageRecorder messages;
    Flow flow;
    // Blanks around the old and new texts are trimmed before comparison.
    submitChange(flow, " vecchia ", "  Nuova Città ", "Nuova Città");
    TfrmCambiaPassword &c = flow.change;
    QCOMPARE(messages.texts(), QStringList{kDone});
    QVERIFY(!c.isVisible());
    // The value is replaced in place with the other lines kept; only ASCII letters are
    // upper-cased, so à stays lower case.
    QCOMPARE(readFile(folder.file("unins000.dll")),
             "; installazione\r\n[Altro]\r\nChiave=1\r\n[Accesso]\r\nValore="
                 + ScrambleText(QString::fromUtf16(u"NUOVA CITTà")).toLatin1() + "\r\n");
    QCOMPARE(AccessFile::check("nuova città"), AccessFile::Result::Match);
    QCOMPARE(AccessFile::check("vecchia"), AccessFile::Result::Mismatch);
    // A successful change closes the change window and brings the login back.
    QVERIFY(flow.login.isVisible());
}

void TestAccess::unstorablePasswordRefused()
{
    // 256 characters, a euro sign and a Greek letter: one is too long and two are outside Latin-1.
    const QString rows[] = {QString(256, u'a'), QStringLiteral("prezzo 5€"), QString::fromUtf16(u"ζ")};
    for (const QString &newPassword : rows) {
        TempProgramFolder folder;
        storePassword(folder, "VECCHIA");
        const QByteArray before = readFile(folder.file("unins000.dll"));
        MessageRecorder messages;
        Flow flow;
        submitChange(flow, "vecchia", newPassword, newPassword);
        TfrmCambiaPassword &c = flow.change;
        QCOMPARE(messages.texts(), QStringList{kNotStorable});
        QCOMPARE(readFile(folder.file("unins000.dll")), before);
        // A refused change keeps the typed texts and leaves the file as it was.
        QCOMPARE(c.txtPasswordNew->text(), newPassword);
        QVERIFY(c.isVisible());
    }
    TempProgramFolder folder;
    storePassword(folder, "VECCHIA");
    MessageRecorder messages;
    Flow flow;
    // 255 copies of ÿ, the highest Latin-1 code, right at the length limit, are accepted and match
    // afterwards.
    submitChange(flow, "vecchia", QString(255, u'ÿ'), QString(255, u'ÿ'));
    QCOMPARE(messages.texts(), QStringList{kDone});
    QCOMPARE(AccessFile::check(QString(255, u'ÿ')), AccessFile::Result::Match);
}

void TestAccess::unwritableFileKeepsOldPassword()
{
    TempProgramFolder folder;
    storePassword(folder, "VECCHIA");
    const QByteArray before = readFile(folder.file("unins000.dll"));
    // Tests run as root, so permissions stop nothing: an immutable folder does.
    struct Immutable {
        QString path;
        // path is declared before set, so it is filled in by the time chattr runs.
        bool set = QProcess::execute("chattr", {"+i", path}) == 0;
        // Removing the flag lets the temporary folder be deleted afterwards.
        ~Immutable() { if (set) QProcess::execute("chattr", {"-i", path}); }
    } lock{folder.path()};
    // Without the flag the write would succeed and the test would prove nothing, so it is skipped.
    if (!lock.set)
        QSKIP("chattr cannot make a folder immutable here");
    MessageRecorder messages;
    Flow flow;
    submitChange(flow, "vecchia", "nuova", "nuova");
    TfrmCambiaPassword &c = flow.change;
    QCOMPARE(messages.texts(), QStringList{kChangeError});
    QVERIFY(c.isVisible());
    QCOMPARE(c.txtPasswordNew->text(), QStringLiteral("nuova"));
    QCOMPARE(readFile(folder.file("unins000.dll")), before);
    // A failed write leaves the old password valid.
    QCOMPARE(AccessFile::check("vecchia"), AccessFile::Result::Match);
}

void TestAccess::damagedValueGivesChangeError()
{
    TempProgramFolder folder;
    // ZZ is not hexadecimal, so the old password cannot be checked; the change reports its own
    // error and keeps the old field's text.
    storeValue(folder, "ZZ");
    MessageRecorder messages;
    Flow flow;
    submitChange(flow, "a", "b", "b");
    QCOMPARE(messages.texts(), QStringList{kChangeError});
    QCOMPARE(flow.change.txtPasswordOld->text(), QStringLiteral("a"));
}

void TestAccess::closingAlwaysReturnsToEmptyLogin()
{
    TempProgramFolder folder;
    storePassword(folder, "VECCHIA");
    MessageRecorder messages;
    Flow flow;
    // Way 0 leaves by Esci, way 1 by a successful change to the same password. Each must bring the
    // login back empty, with OK disabled and the focus in the field.
    for (int way = 0; way < 2; ++way) {
        flow.login.txtPassword->setText("qualcosa");
        QTest::mouseClick(flow.login.btnCambiaPassword, Qt::LeftButton);
        QVERIFY(!flow.login.isVisible());
        if (way == 0) {
            QTest::mouseClick(flow.change.cmdEsci, Qt::LeftButton);
        } else {
            flow.change.txtPasswordOld->setText("vecchia");
            flow.change.txtPasswordNew->setText("vecchia");
            flow.change.txtConferma->setText("vecchia");
            QTest::mouseClick(flow.change.cmdOK, Qt::LeftButton);
        }
        QVERIFY(!flow.change.isVisible());
        QVERIFY(flow.login.isVisible());
        QCOMPARE(flow.login.txtPassword->text(), QString());
        QVERIFY(!flow.login.cmdOK->isEnabled());
        QVERIFY(QTest::qWaitFor([&] { return flow.login.txtPassword->hasFocus(); }));
    }
}

QTEST_MAIN(TestAccess)
#include "tst_access.moc"
