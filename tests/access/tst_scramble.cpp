// The scramble routines of the access file: linked with the core only.
#include "access/Crypt.h"

#include <QtTest>

// Checks the text scrambler against fixed vectors, a round trip over every character code up to
// 255 and every length up to 255, and how unscrambling treats lowercase, odd-length and non-hex
// input.
class TestScramble : public QObject
{
    Q_OBJECT
private slots:
    void scrambleVectors_data();
    void scrambleVectors();
    void scrambleRoundTripsEveryCodeAndLength();
    void sharedPrefixGivesSharedDigits();
    void unscrambleReadsLowercaseAndIgnoresOddDigit();
    void unscrambleRejectsNonHexPair();
};

void TestScramble::scrambleVectors_data()
{
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("scrambled");
    QTest::newRow("empty") << "" << "";
    QTest::newRow("A") << "A" << "65";
    QTest::newRow("first access") << "BROLUMIPESSAVO" << "6686A5A9597EB3B3550EAAEB7D16";
    // A character above code 127 still gives one two-digit pair, so codes 128 to 255 count as one
    // byte each.
    QTest::newRow("a grave") << QString::fromUtf16(u"à") << "C4";
    QTest::newRow("accents and blank") << QString::fromUtf16(u"PERCHÉ À") << "74C5E9AECE85EEF4";
}

void TestScramble::scrambleVectors()
{
    QFETCH(QString, plain);
    QFETCH(QString, scrambled);
    QCOMPARE(ScrambleText(plain), scrambled);
    QCOMPARE(UnscrambleText(scrambled), plain);
}

void TestScramble::scrambleRoundTripsEveryCodeAndLength()
{
    QString all;
    for (int code = 0; code < 256; ++code)
        all += QChar(char16_t(code));
    for (int length = 0; length <= 255; ++length) {
        // Starts 0 to 6 characters in and pads to the exact length with a filler that changes with
        // the length: length 255 starts at offset 3, gets 253 characters and is padded with two
        // code 0 characters.
        const QString plain = all.mid(length % 7, length).leftJustified(length, QChar(255 - length));
        const QString scrambled = ScrambleText(plain);
        QCOMPARE(scrambled.size(), 2 * length);
        QVERIFY(QRegularExpression("^[0-9A-F]*$").match(scrambled).hasMatch());
        QCOMPARE(UnscrambleText(scrambled), plain);
    }
    // Maximum length at both ends of the range: codes 0 to 254 here, 1 to 255 on the next line.
    QCOMPARE(UnscrambleText(ScrambleText(all.left(255))), all.left(255));
    QCOMPARE(UnscrambleText(ScrambleText(all.right(255))), all.right(255));
}

void TestScramble::sharedPrefixGivesSharedDigits()
{
    const QString a = ScrambleText("CARROATTREZZI");
    const QString b = ScrambleText("CARROZZERIA");
    // Two digits per character, so the five shared characters give ten equal digits; a character's
    // pair does not depend on later characters.
    QCOMPARE(a.left(10), b.left(10)); // "CARRO"
    QVERIFY(a.mid(10, 2) != b.mid(10, 2));
}

void TestScramble::unscrambleReadsLowercaseAndIgnoresOddDigit()
{
    QCOMPARE(UnscrambleText("6686a5a9597eb3b3550eaaeb7d16"), QStringLiteral("BROLUMIPESSAVO"));
    // Five digits make two pairs; the trailing digit is dropped, as is the lone digit below.
    QCOMPARE(UnscrambleText("6686A"), QStringLiteral("BR"));
    QCOMPARE(UnscrambleText("6"), QString());
}

void TestScramble::unscrambleRejectsNonHexPair()
{
    // Each string has a pair with a non-hex character, and "66 6" throws even though its first
    // pair is valid.
    for (const char *bad : {"6G", "66 6", "x1", "-1"})
        QVERIFY_THROWS_EXCEPTION(ScrambleError, UnscrambleText(QString::fromLatin1(bad)));
}

QTEST_GUILESS_MAIN(TestScramble)
#include "tst_scramble.moc"
