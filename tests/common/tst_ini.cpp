/*
 * Tests the ini reader and writer on real files in a TempProgramFolder. A missing file, section or
 * key gives back the caller's default; section and key names match whatever their case and
 * surrounding blanks. A write changes only the line of its key, ends the lines it adds with CRLF
 * and encodes in Windows-1252, and a failed write returns false. The last test goes through
 * OperatorSettings, which keeps the operator in Segnalazioni.ini in the program folder.
 */
#include "TestSupport.h"

#include "archive/OperatorSettings.h"
#include "common/IniFile.h"

#include <QtTest>

class TestIni : public QObject
{
    Q_OBJECT
private slots:
    void readMissingPiecesGiveTheDefault_data();
    void readMissingPiecesGiveTheDefault();
    void readIgnoresCaseAndBlanks();
    void writeCreatesFileAndSection();
    void writeKeepsEveryOtherLine();
    void writeAddsKeyToExistingSection();
    void writeUsesWindows1252();
    void writeFailureLeavesFileIntact();
    void operatorIsStoredTrimmed();
};

void TestIni::readMissingPiecesGiveTheDefault_data()
{
    QTest::addColumn<QByteArray>("content"); // empty: no file at all
    QTest::newRow("no file") << QByteArray();
    QTest::newRow("no section") << QByteArray("[Altro]\r\nOperatore=Anna\r\n");
    QTest::newRow("no key") << QByteArray("[Segnalazioni]\r\nAltro=Anna\r\n");
    // The key comes after another section header, so it belongs to that section and not to
    // Segnalazioni.
    QTest::newRow("key in a later section") << QByteArray("[Segnalazioni]\r\n[Altro]\r\nOperatore=Anna\r\n");
    QTest::newRow("commented key") << QByteArray("[Segnalazioni]\r\n;Operatore=Anna\r\n");
}

void TestIni::readMissingPiecesGiveTheDefault()
{
    QFETCH(QByteArray, content);
    TempProgramFolder folder;
    const QString path = folder.file("x.ini");
    // The empty row writes nothing, so the reader faces a file that does not exist.
    if (!content.isEmpty())
        writeFile(path, content);
    QCOMPARE(ini::readString(path, "Segnalazioni", "Operatore", "def"), QStringLiteral("def"));
}

void TestIni::readIgnoresCaseAndBlanks()
{
    TempProgramFolder folder;
    const QString path = folder.file("x.ini");
    // LF-only endings, blanks around the section name, key and value, and an upper-case key; the
    // value comes back trimmed with its inner blank kept.
    writeFile(path, "; note\n[ segnalazioni ]\n  OPERATORE =  Anna Bianchi \n");
    QCOMPARE(ini::readString(path, "Segnalazioni", "Operatore"), QStringLiteral("Anna Bianchi"));
}

void TestIni::writeCreatesFileAndSection()
{
    TempProgramFolder folder;
    const QString path = folder.file("x.ini");
    QVERIFY(ini::writeString(path, "Segnalazioni", "Operatore", "Anna"));
    // A new file gets the section header, then the key, each line ending in CRLF.
    QCOMPARE(readFile(path), QByteArray("[Segnalazioni]\r\nOperatore=Anna\r\n"));
}

void TestIni::writeKeepsEveryOtherLine()
{
    TempProgramFolder folder;
    const QString path = folder.file("x.ini");
    writeFile(path, "; intestazione\r\n[Altro]\r\nChiave=1\r\n\r\n[SEGNALAZIONI]\r\nPrima=a\r\n"
                    "operatore=Vecchio\r\nDopo=b\r\n[Fine]\r\nX=y");
    // The key matched whatever its case is rewritten in place with the caller's spelling, while
    // the upper-case section header and every other line stay byte for byte.
    QVERIFY(ini::writeString(path, "Segnalazioni", "Operatore", "Nuovo"));
    QCOMPARE(readFile(path), QByteArray("; intestazione\r\n[Altro]\r\nChiave=1\r\n\r\n[SEGNALAZIONI]\r\nPrima=a\r\n"
                                        "Operatore=Nuovo\r\nDopo=b\r\n[Fine]\r\nX=y"));
    // The last line has no line ending; adding a key after it must leave X=y readable as its own
    // line.
    QVERIFY(ini::writeString(path, "Fine", "Z", "w"));
    QCOMPARE(ini::readString(path, "Fine", "X"), QStringLiteral("y"));
    QCOMPARE(ini::readString(path, "Fine", "Z"), QStringLiteral("w"));
}

void TestIni::writeAddsKeyToExistingSection()
{
    TempProgramFolder folder;
    const QString path = folder.file("x.ini");
    writeFile(path, "[Segnalazioni]\r\nPrima=a\r\n\r\n[Altro]\r\nK=v\r\n");
    QVERIFY(ini::writeString(path, "Segnalazioni", "Operatore", "Anna"));
    // The new key goes after the section's last key and before the blank line that separates it
    // from the next section.
    QCOMPARE(readFile(path), QByteArray("[Segnalazioni]\r\nPrima=a\r\nOperatore=Anna\r\n\r\n[Altro]\r\nK=v\r\n"));
}

void TestIni::writeUsesWindows1252()
{
    TempProgramFolder folder;
    const QString path = folder.file("x.ini");
    QVERIFY(ini::writeString(path, "Segnalazioni", "Operatore", QString::fromUtf16(u"Niccolò €")));
    // The accented letter and the euro sign are each written as a single Windows-1252 byte and
    // read back as the same text.
    QVERIFY(readFile(path).contains("Operatore=Niccol\xF2 \x80\r\n"));
    QCOMPARE(ini::readString(path, "Segnalazioni", "Operatore"), QString::fromUtf16(u"Niccolò €"));
}

void TestIni::writeFailureLeavesFileIntact()
{
    TempProgramFolder folder;
    // A folder where the file should be cannot be replaced by a file.
    const QString path = folder.file("x.ini");
    // A directory stands where the file should be, so the write must fail and the directory must
    // remain.
    QVERIFY(QDir().mkpath(path));
    QVERIFY(!ini::writeString(path, "Segnalazioni", "Operatore", "Anna"));
    QVERIFY(QFileInfo(path).isDir());
    // Missing parent folders are not created, so this write fails too.
    QVERIFY(!ini::writeString(folder.file("missing/dir/x.ini"), "S", "K", "v"));
}

void TestIni::operatorIsStoredTrimmed()
{
    TempProgramFolder folder;
    // With no file yet, the operator reads back as an empty string.
    QCOMPARE(OperatorSettings::readOperator(), QString());
    QVERIFY(OperatorSettings::writeOperator("   Anna Bianchi \t"));
    QCOMPARE(readFile(folder.file("Segnalazioni.ini")), QByteArray("[Segnalazioni]\r\nOperatore=Anna Bianchi\r\n"));
    QCOMPARE(OperatorSettings::readOperator(), QStringLiteral("Anna Bianchi"));
}

QTEST_GUILESS_MAIN(TestIni)
#include "tst_ini.moc"
