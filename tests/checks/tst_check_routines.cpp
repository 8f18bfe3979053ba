// The pure check routines: no window, linked with the core only.
#include "checks/CodiceFiscale.h"
#include "checks/Iban.h"
#include "checks/PartitaIva.h"

#include <QtTest>

namespace {
// Shared opening of every valid-number message. The rest names the issuing office or says it is
// unknown.
const QString kPivaValidHead = QStringLiteral("Il numero di partita IVA digitato risulta VALIDO.\r\n\r\n");
}

class TestCheckRoutines : public QObject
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
};

void TestCheckRoutines::codiceFiscale_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("valid");
    QTest::newRow("valid 1") << "MRTMTT25D09F205Z" << true;
    QTest::newRow("valid 2") << "RSSMRA85T10A562S" << true;
    QTest::newRow("valid woman") << "BNCLRA90A41H501F" << true;
    // Both rows put letters where digits normally stand, once in every such place and once only in
    // the last, and both are accepted.
    QTest::newRow("homonym, letters in digit places") << "RSSMRAURTMLARSNL" << true;
    QTest::newRow("homonym, last digit only") << "RSSMRA85T10A56NH" << true;
    QTest::newRow("wrong check letter") << "MRTMTT25D09F205A" << false;
    QTest::newRow("digit in 16th place") << "MRTMTT25D09F2051" << false;
    // Lowercase fails because this check does not upper-case its input, unlike the IBAN check
    // below.
    QTest::newRow("lowercase is not upper-cased here") << "mrtmtt25d09f205z" << false;
    QTest::newRow("15 characters") << "MRTMTT25D09F205" << false;
    QTest::newRow("17 characters") << "MRTMTT25D09F205ZZ" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("blank inside") << "MRTMTT25 09F205Z" << false;
    QTest::newRow("hyphen") << "MRTMTT25-09F205Z" << false;
    QTest::newRow("accented letter") << QString::fromUtf16(u"MRTMTT25D09F20ÈZ") << false;
    // ß lies beyond the characters the lookup tables cover and must be rejected.
    QTest::newRow("character above the tables") << QString::fromUtf16(u"MRTMTT25D09F205\u00DF") << false;
}

void TestCheckRoutines::codiceFiscale()
{
    QFETCH(QString, code);
    QFETCH(bool, valid);
    QCOMPARE(CheckCodiceFiscale(code), valid);
}

void TestCheckRoutines::iban_data()
{
    QTest::addColumn<QString>("iban");
    QTest::addColumn<bool>("valid");
    QTest::newRow("italian") << "IT60X0542811101000000123456" << true;
    QTest::newRow("italian 2") << "IT56A0300203280000400162854" << true;
    QTest::newRow("lowercase") << "it60x0542811101000000123456" << true;
    // Blanks are ignored and a leading IBAN word is dropped, so grouped and prefixed forms both
    // pass.
    QTest::newRow("grouped") << "IT60 X054 2811 1010 0000 0123 456" << true;
    QTest::newRow("german") << "DE89370400440532013000" << true;
    QTest::newRow("with the word IBAN") << "IBANIT60X0542811101000000123456" << true;
    QTest::newRow("one digit changed") << "IT60X0542811101000000123457" << false;
    // Swapping two adjacent digits changes the remainder, so the check catches it.
    QTest::newRow("adjacent digits swapped") << "IT60X0542811101000000124356" << false;
    QTest::newRow("check digits changed") << "IT61X0542811101000000123456" << false;
    QTest::newRow("hyphen") << "IT60X0542811101000000-23456" << false;
    QTest::newRow("accented letter") << QString::fromUtf16(u"IT60À0542811101000000123456") << false;
    // The remainder routine gives 0 for input with a hyphen, as checked below, while a valid IBAN
    // leaves 1. A hyphen in any position therefore fails.
    QTest::newRow("minus sign at a piece start") << "IT60X054281-101000000123456" << false;
    QTest::newRow("empty") << "" << false;
}

void TestCheckRoutines::iban()
{
    QFETCH(QString, iban);
    QFETCH(bool, valid);
    QCOMPARE(IbanIsValid(iban), valid);
}

void TestCheckRoutines::ibanRoutines()
{
    // Only upper-case letters are converted, A to 10 and Z to 35. The digit 1, the lowercase b and
    // the hyphen pass through unchanged.
    QCOMPARE(IbanLettersToDigits("AZ1b-"), QStringLiteral("10351b-"));
    QCOMPARE(IbanRemainder("IT60X0542811101000000123456"), 1);
    // Changing the last digit by one moves the remainder from 1 to 28.
    QCOMPARE(IbanRemainder("IT60X0542811101000000123457"), 28);
    // A hyphen or empty input gives 0, a remainder no valid IBAN yields.
    QCOMPARE(IbanRemainder("IT60X05428111010000-0123456"), 0);
    QCOMPARE(IbanRemainder(""), 0);
}

void TestCheckRoutines::partitaIva_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("office"); // empty: not in the table
    // The office is the three digits before the check digit: 063 here gives Napoli 1.
    QTest::newRow("Napoli 1") << "12345670637" << true << "Napoli 1";
    QTest::newRow("Monza") << "12345670967" << true << "Monza (Milano 2)";
    // Codes 120 and 121 resolve to the offices of 101 and 102.
    QTest::newRow("120 as 101") << "12345671205" << true << "Bologna 2";
    QTest::newRow("121 as 102") << "12345671213" << true << "Napoli 2";
    QTest::newRow("Milano 1") << "12345670157" << true << "Milano 1";
    // Eleven zeros pass the check digit, but office 000 is not in the table.
    QTest::newRow("eleven zeros") << "00000000000" << true << "";
    // Office 110 has a valid check digit but is missing from the table, so the unknown-office
    // message is expected.
    QTest::newRow("110 not in table") << "12345671106" << true << "";
    QTest::newRow("one digit changed") << "12345670647" << false << "";
    QTest::newRow("check digit changed") << "12345670638" << false << "";
    QTest::newRow("letters") << "1234567063A" << false << "";
    QTest::newRow("blank") << "1234567 637" << false << "";
    QTest::newRow("ten digits") << "1234567063" << false << "";
}

void TestCheckRoutines::partitaIva()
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

void TestCheckRoutines::officeTable()
{
    // 104 entries: the first 102 carry codes 001 to 102 in order, zero-padded to three characters.
    // The loop does not check the last two.
    QCOMPARE(UfficiIva.size(), size_t(104));
    for (int i = 1; i <= 102; ++i)
        QCOMPARE(QString::fromLatin1(UfficiIva[i - 1].code), QString::number(i).rightJustified(3, '0'));
    // Lookups take the three-digit code and return an optional name. 040 shows an accented name
    // comes back intact.
    QCOMPARE(ufficioIva(u"040").value(), QString::fromUtf16(u"Forlì"));
    QCOMPARE(ufficioIva(u"120"), ufficioIva(u"101"));
    QCOMPARE(ufficioIva(u"121"), ufficioIva(u"102"));
    // 103 and 000 are not in the table and give no value.
    QVERIFY(!ufficioIva(u"103"));
    QVERIFY(!ufficioIva(u"000"));
}

QTEST_GUILESS_MAIN(TestCheckRoutines)
#include "tst_check_routines.moc"
