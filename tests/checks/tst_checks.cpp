/*
 * Drives the codice fiscale, IBAN and partita IVA check windows as a user would, by typing,
 * pasting, pressing Enter and clicking Controlla, then checks the field text and the messages a
 * MessageRecorder captures. pressControlla is the shared step for the table tests: it shows the
 * window, makes it active, clicks Controlla and returns the recorded messages, whether the window
 * hid itself and whether the field still has focus. The table tests build every window fresh
 * through a factory held in a unique_ptr, so no row sees another row's state. The expected texts
 * are file-level constants and must match the windows' wording exactly.
 */
#include "UiSupport.h"

#include "checks/CodiceFiscale.h"
#include "checks/Iban.h"
#include "checks/PartitaIva.h"
#include "checks/TfrmCodFisc.h"
#include "checks/TfrmIban.h"
#include "checks/TfrmPartitaIva.h"
#include "kit/TextField.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

using Kind = MessageDialog::Kind;

namespace {

// Each expected text is compared exactly, with accents, capitals and final punctuation, so any
// change of wording in a window has to be made here too.
const QString kCfLength = QStringLiteral("Attenzione: il codice fiscale deve essere composto da 16 caratteri alfanumerici.");
const QString kCfValid = QStringLiteral("Il codice fiscale digitato è VALIDO.");
const QString kCfWrong = QStringLiteral("Attenzione: il codice fiscale digitato è ERRATO.");
const QString kIbanLength = QStringLiteral("Attenzione: l'IBAN deve essere composto da 27 caratteri alfanumerici.");
const QString kIbanValid = QStringLiteral("L'IBAN digitato è VALIDO.");
const QString kIbanWrong = QStringLiteral("Attenzione: l'IBAN digitato è ERRATO!");
const QString kPivaLength = QStringLiteral("Attenzione: la partita IVA deve essere composta da 11 caratteri numerici.");
// The line breaks are \r\n pairs, and the comparison includes them.
const QString kPivaWrong = QStringLiteral("Attenzione: il numero di partita IVA digitato risulta ERRATO!\r\n\r\nNon è quindi possibile fornire informazioni relative all'Ufficio IVA che lo ha rilasciato.");
// Only the fixed head of the valid message is held here; each row appends the part naming the
// office.
const QString kPivaValidHead = QStringLiteral("Il numero di partita IVA digitato risulta VALIDO.\r\n\r\n");

// Shows the window as a caller would, presses Controlla and reports what happened.
struct Outcome {
    // Every message the recorder caught during the click, in the order it was raised.
    QList<MessageRecorder::Message> messages;
    // True when the window is no longer visible after the click, which is how a verdict shows
    // here.
    bool closed;
    // Whether the field had focus right after the click; a length warning must leave it there.
    bool fieldFocused;
};

Outcome pressControlla(CheckWindow &window, QWidget *field)
{
    // The recorder exists before the window is shown, so no message raised by showing or clicking
    // escapes it; its messages are copied into the result before it goes out of scope.
    MessageRecorder recorder;
    window.show();
    // Without an active window no widget reports focus, so the fieldFocused result would always be
    // false.
    QApplication::setActiveWindow(&window);
    QTest::mouseClick(window.btnControlla, Qt::LeftButton);
    return {recorder.messages, !window.isVisible(), field->hasFocus()};
}

} // namespace

class TestChecks : public QObject
{
    Q_OBJECT
private slots:

    void codFiscWindowTyping();
    void ibanWindowTyping();
    void typingLimitCountsEveryCharacter_data();
    void typingLimitCountsEveryCharacter();
    void partitaIvaWindowTyping();
    void enterMovesToControlla();
    void lengthWarningKeepsWindowOpen();
    void verdictClosesWindow();
};









void TestChecks::codFiscWindowTyping()
{
    TfrmCodFisc window(nullptr);
    window.show();
    // The title begins with a blank, and the comparison needs it.
    QCOMPARE(window.windowTitle(), QStringLiteral(" Controllo codice fiscale"));
    QCOMPARE(window.size(), QSize(478, 254));
    auto *field = window.findChild<TextField *>("txtCodFisc");
    QVERIFY(field);
    // Lower-case letters are upper-cased as typed and the trailing blank is dropped, so the 17
    // keys leave 16 characters.
    QTest::keyClicks(field, "mrtmtt25d09f205z ");
    QCOMPARE(field->text(), QStringLiteral("MRTMTT25D09F205Z"));
    QTest::keyClicks(field, "X"); // a 17th character cannot be typed
    QCOMPARE(field->text(), QStringLiteral("MRTMTT25D09F205Z"));
    field->clear();
    QTest::keyClicks(field, " ab ");
    QCOMPARE(field->text(), QStringLiteral("AB")); // a blank at either end vanishes at once
    // With the cursor moved back between A and B, a blank typed there is inner and stays.
    QTest::keyClick(field, Qt::Key_Left);
    QTest::keyClicks(field, " ");
    QCOMPARE(field->text(), QStringLiteral("A B"));
}

void TestChecks::ibanWindowTyping()
{
    // The caller's grouped IBAN is 33 characters with its blanks, six more than the 27 that can be
    // typed.
    TfrmIban window(nullptr, QStringLiteral("IT60 X054 2811 1010 0000 0123 456"));
    QCOMPARE(window.size(), QSize(608, 270));
    // Text from the caller is taken whole, even beyond what can be typed.
    QCOMPARE(window.txtIban->text().size(), 33);
    window.txtIban->clear();
    window.show();
    // Thirty characters are typed; they are upper-cased and the last three are refused once 27 are
    // in the field.
    QTest::keyClicks(window.txtIban, "it60x0542811101000000123456789");
    QCOMPARE(window.txtIban->text(), QStringLiteral("IT60X0542811101000000123456"));
    // A paste is taken whole: a grouped IBAN gets the length warning, never a silent cut.
    window.txtIban->clear();
    QGuiApplication::clipboard()->setText(QStringLiteral("it60 x054 2811 1010 0000 0123 456"));
    QTest::keySequence(window.txtIban, QKeySequence::Paste);
    QCOMPARE(window.txtIban->text(), QStringLiteral("IT60 X054 2811 1010 0000 0123 456"));
    MessageRecorder recorder;
    // Called directly, so the recorder sees the one length warning for the 33-character pasted
    // text.
    window.btnControllaClick();
    QCOMPARE(recorder.texts(), QStringList{QStringLiteral("Attenzione: l'IBAN deve essere composto da 27 caratteri alfanumerici.")});
}

void TestChecks::typingLimitCountsEveryCharacter_data()
{
    // The rows cover a character sent with Ctrl+Alt held, one outside the basic plane that takes
    // two UTF-16 units, and a plain letter.
    QTest::addColumn<QString>("typed");
    QTest::newRow("AltGr / Ctrl+Alt character") << QStringLiteral("\u20AC");
    QTest::newRow("outside the basic plane") << QString::fromUcs4(U"\U0001F600");
    QTest::newRow("plain letter") << QStringLiteral("Q");
}

void TestChecks::typingLimitCountsEveryCharacter()
{
    QFETCH(QString, typed);
    TfrmCodFisc window(nullptr);
    window.show();
    TextField *field = window.txtCodFisc;
    // Fifteen characters, one short of the limit.
    QTest::keyClicks(field, "MRTMTT25D09F205");
    // Windows reports AltGr as Ctrl+Alt; the character still counts against the limit.
    QKeyEvent last(QEvent::KeyPress, Qt::Key_unknown, Qt::ControlModifier | Qt::AltModifier, typed);
    // The 16th character arrives with Ctrl+Alt held, as AltGr does.
    QCoreApplication::sendEvent(field, &last);
    // A one-unit character must be taken as the 16th. The two-unit row does not require it to be
    // kept: typing Z then gives 16 code points if it was refused, and is itself refused if it was
    // kept.
    if (typed.size() == 1)
        QCOMPARE(field->text().toUcs4().size(), 16);
    else
        QTest::keyClicks(field, "Z");
    // Both further attempts, a key event and an input method commit, come when the field is
    // already full.
    QKeyEvent extra(QEvent::KeyPress, Qt::Key_unknown, Qt::ControlModifier | Qt::AltModifier, typed);
    QCoreApplication::sendEvent(field, &extra);
    QInputMethodEvent ime;
    ime.setCommitString(typed);
    QCoreApplication::sendEvent(field, &ime);
    // toUcs4 counts code points, so a character of two UTF-16 units counts once.
    QCOMPARE(field->text().toUcs4().size(), 16); // neither the key nor the input method adds a 17th
}

void TestChecks::partitaIvaWindowTyping()
{
    // Text from the caller is kept whole even at 15 digits, four beyond what can be typed.
    TfrmPartitaIva window(nullptr, QStringLiteral("123456789012345"));
    QCOMPARE(window.size(), QSize(480, 254));
    QCOMPARE(window.txtPartitaIva->text(), QStringLiteral("123456789012345"));
    window.txtPartitaIva->clear();
    window.show();
    // Only digits get in: letters, blanks, dots and dashes are dropped, leaving 1234.
    QTest::keyClicks(window.txtPartitaIva, "12a b.3-4");
    QCOMPARE(window.txtPartitaIva->text(), QStringLiteral("1234"));
    QTest::keyClick(window.txtPartitaIva, Qt::Key_Left);
    // Left then Backspace removes the 3, and Right returns the cursor to the end, giving 124.
    QTest::keyClick(window.txtPartitaIva, Qt::Key_Backspace);
    QTest::keyClick(window.txtPartitaIva, Qt::Key_Right);
    QCOMPARE(window.txtPartitaIva->text(), QStringLiteral("124"));
    QTest::keyClick(window.txtPartitaIva, Qt::Key_Home);
    QTest::keyClicks(window.txtPartitaIva, "9");
    QCOMPARE(window.txtPartitaIva->text(), QStringLiteral("1249")); // Home was discarded
    // A paste is filtered the same way, so only 5678 is appended.
    window.txtPartitaIva->pasteText(QStringLiteral("5a6 7.8"));
    QCOMPARE(window.txtPartitaIva->text(), QStringLiteral("12495678"));
    // With eight digits in the field only three more fit under the 11-digit limit, so 45 is
    // refused.
    QTest::keyClicks(window.txtPartitaIva, "12345");
    QCOMPARE(window.txtPartitaIva->text(), QStringLiteral("12495678123"));
}

void TestChecks::enterMovesToControlla()
{
    MessageRecorder recorder;
    // The codice fiscale window gets a complete 16-character code, so Enter is shown to run no
    // check even when a check could run.
    TfrmCodFisc cf(nullptr, QStringLiteral("MRTMTT25D09F205Z"));
    TfrmIban iban(nullptr);
    TfrmPartitaIva piva(nullptr);
    for (CheckWindow *w : std::initializer_list<CheckWindow *>{&cf, &iban, &piva}) {
        w->show();
        QApplication::setActiveWindow(w);
        auto *field = w->findChild<TextField *>();
        // Focus reaches the field only once the event loop has processed the show, hence the wait
        // rather than a direct check.
        QVERIFY(QTest::qWaitFor([&] { return field->hasFocus(); })); // focused on show
        QTest::keyClick(field, Qt::Key_Return);
        QVERIFY(w->btnControlla->hasFocus());
        QVERIFY(w->isVisible());
        // The one recorder serves all three windows, so an empty list means none of them raised a
        // message.
        QVERIFY(recorder.messages.isEmpty()); // Enter alone runs no check
    }
}

void TestChecks::lengthWarningKeepsWindowOpen()
{
    // Each window appears twice, once empty and once with a caller's text longer than it accepts;
    // both must give the length warning.
    const struct { std::function<CheckWindow *()> make; QString warning; } rows[] = {
        {[] { return new TfrmCodFisc(nullptr); }, kCfLength},
        {[] { return new TfrmCodFisc(nullptr, "MRTMTT25D09F205"); }, kCfLength},
        {[] { return new TfrmIban(nullptr); }, kIbanLength},
        {[] { return new TfrmIban(nullptr, "IT60 X054 2811 1010 0000 0123 456"); }, kIbanLength},
        {[] { return new TfrmPartitaIva(nullptr); }, kPivaLength},
        {[] { return new TfrmPartitaIva(nullptr, "123456789012345"); }, kPivaLength},
    };
    for (const auto &row : rows) {
        // The unique_ptr deletes each window at the end of its row, before the next one is made.
        std::unique_ptr<CheckWindow> w(row.make());
        QWidget *field = w->findChild<TextField *>();
        const Outcome out = pressControlla(*w, field);
        QCOMPARE(out.messages.size(), 1);
        QCOMPARE(out.messages[0].kind, Kind::Warning);
        QCOMPARE(out.messages[0].text, row.warning);
        QVERIFY(!out.closed);
        QVERIFY(out.fieldFocused);
    }
}

void TestChecks::verdictClosesWindow()
{
    // Rows cover a lower-case code that is upper-cased before the check, a wrong last character
    // and an inner blank for the codice fiscale, then valid and wrong IBANs and partita IVA
    // numbers.
    const struct { std::function<CheckWindow *()> make; Kind kind; QString text; } rows[] = {
        {[] { return new TfrmCodFisc(nullptr, "mrtmtt25d09f205z"); }, Kind::Information, kCfValid},
        {[] { return new TfrmCodFisc(nullptr, "MRTMTT25D09F205A"); }, Kind::Warning, kCfWrong},
        {[] { return new TfrmCodFisc(nullptr, "MRTMTT25 09F205Z"); }, Kind::Warning, kCfWrong},
        {[] { return new TfrmIban(nullptr, "IT60X0542811101000000123456"); }, Kind::Information, kIbanValid},
        {[] { return new TfrmIban(nullptr, "DE89 3704 0044 0532 0130 00"); }, Kind::Information, kIbanValid},
        {[] { return new TfrmIban(nullptr, "IT60X0542811101000000-23456"); }, Kind::Warning, kIbanWrong},
        {[] { return new TfrmPartitaIva(nullptr, "12345670637"); }, Kind::Information,
         kPivaValidHead + "E' stato rilasciato dall'Ufficio IVA del Comune di Napoli 1."},
        {[] { return new TfrmPartitaIva(nullptr, "00000000000"); }, Kind::Information, partitaIvaValidMessage(u"00000000000")},
        {[] { return new TfrmPartitaIva(nullptr, "12345670638"); }, Kind::Warning, kPivaWrong},
        {[] { return new TfrmPartitaIva(nullptr, "1234567063A"); }, Kind::Warning, kPivaWrong},
    };
    for (const auto &row : rows) {
        std::unique_ptr<CheckWindow> w(row.make());
        const Outcome out = pressControlla(*w, w->findChild<TextField *>());
        QCOMPARE(out.messages.size(), 1);
        QCOMPARE(out.messages[0].kind, row.kind);
        QCOMPARE(out.messages[0].text, row.text);
        // Every verdict, valid or wrong, closes the window.
        QVERIFY(out.closed);
    }
}

QTEST_MAIN(TestChecks)
#include "tst_checks.moc"
