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

const QString kCfLength = QStringLiteral("Attenzione: il codice fiscale deve essere composto da 16 caratteri alfanumerici.");
const QString kCfValid = QStringLiteral("Il codice fiscale digitato è VALIDO.");
const QString kCfWrong = QStringLiteral("Attenzione: il codice fiscale digitato è ERRATO.");
const QString kIbanLength = QStringLiteral("Attenzione: l'IBAN deve essere composto da 27 caratteri alfanumerici.");
const QString kIbanValid = QStringLiteral("L'IBAN digitato è VALIDO.");
const QString kIbanWrong = QStringLiteral("Attenzione: l'IBAN digitato è ERRATO!");
const QString kPivaLength = QStringLiteral("Attenzione: la partita IVA deve essere composta da 11 caratteri numerici.");
const QString kPivaWrong = QStringLiteral("Attenzione: il numero di partita IVA digitato risulta ERRATO!\r\n\r\nNon è quindi possibile fornire informazioni relative all'Ufficio IVA che lo ha rilasciato.");
const QString kPivaValidHead = QStringLiteral("Il numero di partita IVA digitato risulta VALIDO.\r\n\r\n");

// Shows the window as a caller would, presses Controlla and reports what happened.
struct Outcome {
    QList<MessageRecorder::Message> messages;
    bool closed;
    bool fieldFocused;
};

Outcome pressControlla(CheckWindow &window, QWidget *field)
{
    MessageRecorder recorder;
    window.show();
    QApplication::setActiveWindow(&window);
    QTest::mouseClick(window.btnControlla, Qt::LeftButton);
    return {recorder.messages, !window.isVisible(), field->hasFocus()};
}

} // namespace

class TestChecks : public QObject
{
    Q_OBJECT
private slots:
    void codiceFiscale_data();
    void codiceFiscale();
    void iban_data();
    void iban();
    void ibanRoutines();
    void partitaIva_data();
    void partitaIva();
    void officeTable();

    void codFiscWindowTyping();
    void ibanWindowTyping();
    void typingLimitCountsEveryCharacter_data();
    void typingLimitCountsEveryCharacter();
    void partitaIvaWindowTyping();
    void enterMovesToControlla();
    void lengthWarningKeepsWindowOpen();
    void verdictClosesWindow();
};

void TestChecks::codiceFiscale_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("valid");
    QTest::newRow("valid 1") << "MRTMTT25D09F205Z" << true;
    QTest::newRow("valid 2") << "RSSMRA85T10A562S" << true;
    QTest::newRow("valid woman") << "BNCLRA90A41H501F" << true;
    QTest::newRow("homonym, letters in digit places") << "RSSMRAURTMLARSNL" << true;
    QTest::newRow("homonym, last digit only") << "RSSMRA85T10A56NH" << true;
    QTest::newRow("wrong check letter") << "MRTMTT25D09F205A" << false;
    QTest::newRow("digit in 16th place") << "MRTMTT25D09F2051" << false;
    QTest::newRow("lowercase is not upper-cased here") << "mrtmtt25d09f205z" << false;
    QTest::newRow("15 characters") << "MRTMTT25D09F205" << false;
    QTest::newRow("17 characters") << "MRTMTT25D09F205ZZ" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("blank inside") << "MRTMTT25 09F205Z" << false;
    QTest::newRow("hyphen") << "MRTMTT25-09F205Z" << false;
    QTest::newRow("accented letter") << QString::fromUtf16(u"MRTMTT25D09F20ÈZ") << false;
    QTest::newRow("character above the tables") << QString::fromUtf16(u"MRTMTT25D09F205\u00DF") << false;
}

void TestChecks::codiceFiscale()
{
    QFETCH(QString, code);
    QFETCH(bool, valid);
    QCOMPARE(CheckCodiceFiscale(code), valid);
}

void TestChecks::iban_data()
{
    QTest::addColumn<QString>("iban");
    QTest::addColumn<bool>("valid");
    QTest::newRow("italian") << "IT60X0542811101000000123456" << true;
    QTest::newRow("italian 2") << "IT56A0300203280000400162854" << true;
    QTest::newRow("lowercase") << "it60x0542811101000000123456" << true;
    QTest::newRow("grouped") << "IT60 X054 2811 1010 0000 0123 456" << true;
    QTest::newRow("german") << "DE89370400440532013000" << true;
    QTest::newRow("with the word IBAN") << "IBANIT60X0542811101000000123456" << true;
    QTest::newRow("one digit changed") << "IT60X0542811101000000123457" << false;
    QTest::newRow("adjacent digits swapped") << "IT60X0542811101000000124356" << false;
    QTest::newRow("check digits changed") << "IT61X0542811101000000123456" << false;
    QTest::newRow("hyphen") << "IT60X0542811101000000-23456" << false;
    QTest::newRow("accented letter") << QString::fromUtf16(u"IT60À0542811101000000123456") << false;
    QTest::newRow("minus sign at a piece start") << "IT60X054281-101000000123456" << false;
    QTest::newRow("empty") << "" << false;
}

void TestChecks::iban()
{
    QFETCH(QString, iban);
    QFETCH(bool, valid);
    QCOMPARE(IbanIsValid(iban), valid);
}

void TestChecks::ibanRoutines()
{
    QCOMPARE(IbanLettersToDigits("AZ1b-"), QStringLiteral("10351b-"));
    QCOMPARE(IbanRemainder("IT60X0542811101000000123456"), 1);
    QCOMPARE(IbanRemainder("IT60X0542811101000000123457"), 28);
    QCOMPARE(IbanRemainder("IT60X05428111010000-0123456"), 0);
    QCOMPARE(IbanRemainder(""), 0);
}

void TestChecks::partitaIva_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("office"); // empty: not in the table
    QTest::newRow("Napoli 1") << "12345670637" << true << "Napoli 1";
    QTest::newRow("Monza") << "12345670967" << true << "Monza (Milano 2)";
    QTest::newRow("120 as 101") << "12345671205" << true << "Bologna 2";
    QTest::newRow("121 as 102") << "12345671213" << true << "Napoli 2";
    QTest::newRow("Milano 1") << "12345670157" << true << "Milano 1";
    QTest::newRow("eleven zeros") << "00000000000" << true << "";
    QTest::newRow("110 not in table") << "12345671106" << true << "";
    QTest::newRow("one digit changed") << "12345670647" << false << "";
    QTest::newRow("check digit changed") << "12345670638" << false << "";
    QTest::newRow("letters") << "1234567063A" << false << "";
    QTest::newRow("blank") << "1234567 637" << false << "";
    QTest::newRow("ten digits") << "1234567063" << false << "";
}

void TestChecks::partitaIva()
{
    QFETCH(QString, number);
    QFETCH(bool, valid);
    QFETCH(QString, office);
    QCOMPARE(PartitaIvaIsValid(number), valid);
    if (!valid)
        return;
    const QString message = partitaIvaValidMessage(number);
    QVERIFY(message.startsWith(kPivaValidHead));
    if (office.isEmpty())
        QCOMPARE(message, kPivaValidHead + "E' stato rilasciato da un Ufficio IVA che non compare nella "
                                           "tabella degli uffici conosciuti dal programma.");
    else
        QCOMPARE(message, kPivaValidHead + "E' stato rilasciato dall'Ufficio IVA del Comune di " + office + ".");
}

void TestChecks::officeTable()
{
    QCOMPARE(UfficiIva.size(), size_t(104));
    for (int i = 1; i <= 102; ++i)
        QCOMPARE(QString::fromLatin1(UfficiIva[i - 1].code), QString::number(i).rightJustified(3, '0'));
    QCOMPARE(ufficioIva(u"040").value(), QString::fromUtf16(u"Forlì"));
    QCOMPARE(ufficioIva(u"120"), ufficioIva(u"101"));
    QCOMPARE(ufficioIva(u"121"), ufficioIva(u"102"));
    QVERIFY(!ufficioIva(u"103"));
    QVERIFY(!ufficioIva(u"000"));
}

void TestChecks::codFiscWindowTyping()
{
    TfrmCodFisc window(nullptr);
    window.show();
    QCOMPARE(window.windowTitle(), QStringLiteral(" Controllo codice fiscale"));
    QCOMPARE(window.size(), QSize(478, 254));
    auto *field = window.findChild<TextField *>("txtCodFisc");
    QVERIFY(field);
    QTest::keyClicks(field, "mrtmtt25d09f205z ");
    QCOMPARE(field->text(), QStringLiteral("MRTMTT25D09F205Z"));
    QTest::keyClicks(field, "X"); // a 17th character cannot be typed
    QCOMPARE(field->text(), QStringLiteral("MRTMTT25D09F205Z"));
    field->clear();
    QTest::keyClicks(field, " ab ");
    QCOMPARE(field->text(), QStringLiteral("AB")); // a blank at either end vanishes at once
    QTest::keyClick(field, Qt::Key_Left);
    QTest::keyClicks(field, " ");
    QCOMPARE(field->text(), QStringLiteral("A B"));
}

void TestChecks::ibanWindowTyping()
{
    TfrmIban window(nullptr, QStringLiteral("IT60 X054 2811 1010 0000 0123 456"));
    QCOMPARE(window.size(), QSize(608, 270));
    // Text from the caller is taken whole, even beyond what can be typed.
    QCOMPARE(window.txtIban->text().size(), 33);
    window.txtIban->clear();
    window.show();
    QTest::keyClicks(window.txtIban, "it60x0542811101000000123456789");
    QCOMPARE(window.txtIban->text(), QStringLiteral("IT60X0542811101000000123456"));
    // A paste is taken whole: a grouped IBAN gets the length warning, never a silent cut.
    window.txtIban->clear();
    QGuiApplication::clipboard()->setText(QStringLiteral("it60 x054 2811 1010 0000 0123 456"));
    QTest::keySequence(window.txtIban, QKeySequence::Paste);
    QCOMPARE(window.txtIban->text(), QStringLiteral("IT60 X054 2811 1010 0000 0123 456"));
    MessageRecorder recorder;
    window.btnControllaClick();
    QCOMPARE(recorder.texts(), QStringList{QStringLiteral("Attenzione: l'IBAN deve essere composto da 27 caratteri alfanumerici.")});
}

void TestChecks::typingLimitCountsEveryCharacter_data()
{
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
    QTest::keyClicks(field, "MRTMTT25D09F205");
    // Windows reports AltGr as Ctrl+Alt; the character still counts against the limit.
    QKeyEvent last(QEvent::KeyPress, Qt::Key_unknown, Qt::ControlModifier | Qt::AltModifier, typed);
    QCoreApplication::sendEvent(field, &last);
    if (typed.size() == 1)
        QCOMPARE(field->text().toUcs4().size(), 16);
    else
        QTest::keyClicks(field, "Z");
    QKeyEvent extra(QEvent::KeyPress, Qt::Key_unknown, Qt::ControlModifier | Qt::AltModifier, typed);
    QCoreApplication::sendEvent(field, &extra);
    QInputMethodEvent ime;
    ime.setCommitString(typed);
    QCoreApplication::sendEvent(field, &ime);
    QCOMPARE(field->text().toUcs4().size(), 16); // neither the key nor the input method adds a 17th
}

void TestChecks::partitaIvaWindowTyping()
{
    TfrmPartitaIva window(nullptr, QStringLiteral("123456789012345"));
    QCOMPARE(window.size(), QSize(480, 254));
    QCOMPARE(window.txtPartitaIva->text(), QStringLiteral("123456789012345"));
    window.txtPartitaIva->clear();
    window.show();
    QTest::keyClicks(window.txtPartitaIva, "12a b.3-4");
    QCOMPARE(window.txtPartitaIva->text(), QStringLiteral("1234"));
    QTest::keyClick(window.txtPartitaIva, Qt::Key_Left);
    QTest::keyClick(window.txtPartitaIva, Qt::Key_Backspace);
    QTest::keyClick(window.txtPartitaIva, Qt::Key_Right);
    QCOMPARE(window.txtPartitaIva->text(), QStringLiteral("124"));
    QTest::keyClick(window.txtPartitaIva, Qt::Key_Home);
    QTest::keyClicks(window.txtPartitaIva, "9");
    QCOMPARE(window.txtPartitaIva->text(), QStringLiteral("1249")); // Home was discarded
    window.txtPartitaIva->pasteText(QStringLiteral("5a6 7.8"));
    QCOMPARE(window.txtPartitaIva->text(), QStringLiteral("12495678"));
    QTest::keyClicks(window.txtPartitaIva, "12345");
    QCOMPARE(window.txtPartitaIva->text(), QStringLiteral("12495678123"));
}

void TestChecks::enterMovesToControlla()
{
    MessageRecorder recorder;
    TfrmCodFisc cf(nullptr, QStringLiteral("MRTMTT25D09F205Z"));
    TfrmIban iban(nullptr);
    TfrmPartitaIva piva(nullptr);
    for (CheckWindow *w : std::initializer_list<CheckWindow *>{&cf, &iban, &piva}) {
        w->show();
        QApplication::setActiveWindow(w);
        auto *field = w->findChild<TextField *>();
        QVERIFY(QTest::qWaitFor([&] { return field->hasFocus(); })); // focused on show
        QTest::keyClick(field, Qt::Key_Return);
        QVERIFY(w->btnControlla->hasFocus());
        QVERIFY(w->isVisible());
        QVERIFY(recorder.messages.isEmpty()); // Enter alone runs no check
    }
}

void TestChecks::lengthWarningKeepsWindowOpen()
{
    const struct { std::function<CheckWindow *()> make; QString warning; } rows[] = {
        {[] { return new TfrmCodFisc(nullptr); }, kCfLength},
        {[] { return new TfrmCodFisc(nullptr, "MRTMTT25D09F205"); }, kCfLength},
        {[] { return new TfrmIban(nullptr); }, kIbanLength},
        {[] { return new TfrmIban(nullptr, "IT60 X054 2811 1010 0000 0123 456"); }, kIbanLength},
        {[] { return new TfrmPartitaIva(nullptr); }, kPivaLength},
        {[] { return new TfrmPartitaIva(nullptr, "123456789012345"); }, kPivaLength},
    };
    for (const auto &row : rows) {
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
        QVERIFY(out.closed);
    }
}

QTEST_MAIN(TestChecks)
#include "tst_checks.moc"
