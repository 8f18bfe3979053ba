/*
 * Checks how the dispatch message turns a typed mobile into the number it sends, using a table of
 * typed numbers against sent ones. It also builds the address from one card, which must carry only
 * the driver's normalised mobile.
 */
#include "interventions/DispatchMessage.h"

#include <QtTest>

class TestDispatch : public QObject
{
    Q_OBJECT
private slots:
    void phone_data();
    void phone();
    void addressCarriesTheNormalisedPhoneOnly();
};

void TestDispatch::phone_data()
{
    // The rows define the rule. Blanks, dots, dashes, slashes and a leading + or 00 are dropped,
    // and only 9 or 10 digits starting with 3 get 39 in front. Eleven digits, eight digits, a
    // landline starting with 0 and an already prefixed number are sent as they are, while a number
    // with a letter is sent untouched, separators included.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("sent");
    QTest::newRow("Italian mobile, 10 digits") << "3201234567" << "393201234567";
    QTest::newRow("Italian mobile, 9 digits") << "320123456" << "39320123456";
    QTest::newRow("grouped with blanks") << "320 123 4567" << "393201234567";
    QTest::newRow("dots, dashes, slashes") << "320.123-45/67" << "393201234567";
    QTest::newRow("plus prefix") << "+39 320 1234567" << "393201234567";
    QTest::newRow("double zero prefix") << "0039 3201234567" << "393201234567";
    QTest::newRow("foreign with plus") << "+32 470 12 34 56" << "32470123456";
    QTest::newRow("already prefixed") << "393201234567" << "393201234567";
    QTest::newRow("landline kept") << "0612345678" << "0612345678";
    QTest::newRow("11 digits beginning with 3 kept") << "32012345678" << "32012345678";
    QTest::newRow("8 digits kept") << "32012345" << "32012345";
    QTest::newRow("letters kept as they are") << "320123456x" << "320123456x";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("surrounding blanks") << "  3201234567 " << "393201234567";
}

void TestDispatch::phone()
{
    QFETCH(QString, typed);
    QFETCH(QString, sent);
    QCOMPARE(dispatchPhone(typed), sent);
}

void TestDispatch::addressCarriesTheNormalisedPhoneOnly()
{
    DispatchFields f;
    f.celTec = QStringLiteral("320 1234567");
    f.celUte = QStringLiteral("3331234567");
    const QString address = dispatchAddress(f);
    // celTec is the driver's mobile: "320 1234567" loses its blank and gains 39 in the phone
    // parameter, while celUte goes into the text unchanged.
    QVERIFY(address.startsWith(QStringLiteral("https://web.whatsapp.com/send?phone=393201234567&text=")));
    // The motorist's number inside the message is text for the driver to read, not an address.
    QVERIFY(address.endsWith(QStringLiteral(" reperibile al cellulare 3331234567")));
}

QTEST_GUILESS_MAIN(TestDispatch)
#include "tst_dispatch.moc"
