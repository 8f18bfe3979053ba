/*
 * Tests the text helpers and the Windows-1252 codec. Trimming removes blanks and control
 * characters at both ends, case changes touch ASCII letters only, and dates and times come out day
 * first with fixed widths whatever the default locale. The codec is checked byte by byte, over the
 * whole 0 to 255 range as a round trip, and on text it cannot hold, where each character becomes
 * one question mark.
 */
#include "common/Cp1252.h"
#include "common/TextUtil.h"

#include <QtTest>

class TestText : public QObject
{
    Q_OBJECT
private slots:
    void trimmed_data();
    void trimmed();
    void asciiCase_data();
    void asciiCase();
    void dateAndTimeAreDayFirstUnderAnyLocale();
    void cp1252Decode_data();
    void cp1252Decode();
    void cp1252RoundTripsEveryByte();
    void cp1252EncodeReplacesWhatItCannotHold_data();
    void cp1252EncodeReplacesWhatItCannotHold();
};

void TestText::trimmed_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    QTest::newRow("blanks") << "  Mario Rossi  " << "Mario Rossi";
    // Control characters below the space are trimmed at both ends just like blanks.
    QTest::newRow("controls") << QString("\t\r\n\x01Mario\x1f\n") << "Mario";
    QTest::newRow("inner blanks stay") << " a  b " << "a  b";
    QTest::newRow("only blanks") << " \t \r\n" << "";
    // The no-break space is above the trimmed range and stays at both ends.
    QTest::newRow("no-break space is not trimmed") << QString::fromUtf16(u"\u00A0x\u00A0") << QString::fromUtf16(u"\u00A0x\u00A0");
    QTest::newRow("empty") << "" << "";
}

void TestText::trimmed()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QCOMPARE(text::trimmed(input), expected);
}

void TestText::asciiCase_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("upper");
    QTest::addColumn<QString>("lower");
    QTest::newRow("plain") << "Ab1z" << "AB1Z" << "ab1z";
    // Only a to z change case; accented letters and the sharp s come back as they were.
    QTest::newRow("accents keep their case") << QString::fromUtf16(u"città À") << QString::fromUtf16(u"CITTà À") << QString::fromUtf16(u"città À");
    QTest::newRow("german sharp s") << QString::fromUtf16(u"straße") << QString::fromUtf16(u"STRAßE") << QString::fromUtf16(u"straße");
}

void TestText::asciiCase()
{
    QFETCH(QString, input);
    QFETCH(QString, upper);
    QFETCH(QString, lower);
    QCOMPARE(text::upperAscii(input), upper);
    QCOMPARE(text::lowerAscii(input), lower);
}

void TestText::dateAndTimeAreDayFirstUnderAnyLocale()
{
    const QLocale before;
    // A US default would put the month first; the expected strings show the helpers ignore it.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QCOMPARE(text::dateText(QDate(2024, 3, 5)), QStringLiteral("05/03/2024"));
    // The year is padded to four digits.
    QCOMPARE(text::dateText(QDate(987, 12, 31)), QStringLiteral("31/12/0987"));
    QCOMPARE(text::timeText(QTime(9, 5, 7)), QStringLiteral("09:05"));
    // Seconds appear only when the second argument is true.
    QCOMPARE(text::timeText(QTime(9, 5, 7), true), QStringLiteral("09:05:07"));
    // Blanks around the date are accepted, but the ISO form is rejected.
    QCOMPARE(text::parseDate(u" 05/03/2024 "), QDate(2024, 3, 5));
    QVERIFY(!text::parseDate(u"2024-03-05").isValid());
    QLocale::setDefault(before);
}

void TestText::cp1252Decode_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("codePoint");
    QTest::newRow("ascii") << 0x41 << 0x41;
    QTest::newRow("euro") << 0x80 << 0x20AC;
    // The unassigned bytes decode to the code point with the same value.
    QTest::newRow("undefined 81") << 0x81 << 0x81;
    QTest::newRow("undefined 8D") << 0x8D << 0x8D;
    QTest::newRow("undefined 8F") << 0x8F << 0x8F;
    QTest::newRow("undefined 90") << 0x90 << 0x90;
    QTest::newRow("undefined 9D") << 0x9D << 0x9D;
    QTest::newRow("left quote") << 0x93 << 0x201C;
    QTest::newRow("Y diaeresis") << 0x9F << 0x178;
    QTest::newRow("i grave") << 0xEC << 0xEC;
    QTest::newRow("y diaeresis") << 0xFF << 0xFF;
}

void TestText::cp1252Decode()
{
    QFETCH(int, byte);
    QFETCH(int, codePoint);
    QCOMPARE(int(cp1252::toUnicode(uchar(byte))), codePoint);
    const char c = char(byte);
    // Decoding a one-byte buffer gives the same single character as toUnicode.
    QCOMPARE(cp1252::decode(&c, 1), QString(QChar(codePoint)));
}

void TestText::cp1252RoundTripsEveryByte()
{
    // Where Windows-1252 differs from Latin-1: every byte 0x80-0x9F against the published table
    // (the five unassigned bytes map to themselves).
    const char16_t table[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    };
    // Each byte from 0x80 to 0x9F must decode to its table entry, and that entry must encode back
    // to the same byte.
    for (int b = 0x80; b <= 0x9F; ++b) {
        QCOMPARE(int(cp1252::toUnicode(uchar(b))), int(table[b - 0x80]));
        QCOMPARE(cp1252::encode(QString(QChar(table[b - 0x80]))), QByteArray(1, char(b)));
    }
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    // All 256 bytes survive decode then encode, so no two bytes decode to the same character.
    QCOMPARE(cp1252::encode(cp1252::decode(all)), all);
}

void TestText::cp1252EncodeReplacesWhatItCannotHold_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("accented") << QString::fromUtf16(u"Sì, è già €") << QByteArray("S\xEC, \xE8 gi\xE0 \x80");
    QTest::newRow("greek") << QString::fromUtf16(u"αβ") << QByteArray("??");
    // Byte 0x85 decodes to U+2026 in the table above, so U+0085 itself has no byte and becomes a
    // question mark.
    QTest::newRow("C1 control without a glyph") << QString::fromUtf16(u"\u0085") << QByteArray("?");
    // The emoji is two UTF-16 units but yields a single question mark.
    QTest::newRow("emoji is one character") << QString::fromUtf16(u"a\U0001F697b") << QByteArray("a?b");
}

void TestText::cp1252EncodeReplacesWhatItCannotHold()
{
    QFETCH(QString, input);
    QFETCH(QByteArray, expected);
    QCOMPARE(cp1252::encode(input), expected);
}

QTEST_GUILESS_MAIN(TestText)
#include "tst_text.moc"
