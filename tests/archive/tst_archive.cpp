/*
 * Qt Test checks for the fixed-length record files holding intervention and employee cards. A
 * saved field is a length byte followed by its capacity in bytes, so each field spans capacity
 * plus one bytes and a record is those spans laid end to end. The tests check offsets against
 * tables, trimming and cutting, one byte per character text, creating a missing file, appends and
 * in-place updates, and tolerance of a partial trailing record and damaged length bytes. They also
 * check thrown ArchiveError cases and byte-range locking between processes. The executable doubles
 * as a writer: when ARCHIVE_TEST_APPENDER is set, main runs runAppender instead of the tests,
 * which is how the concurrency tests start their child processes.
 */
#include "TestSupport.h"

#include "archive/Archives.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSet>
#include <QtTest>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

// Fills most fields of an intervention card; the user field is a parameter so tests can tag each
// card and recognise it when reading back.
TSchedaIntervento sampleCard(const QString &utente = QStringLiteral("Mario Rossi"))
{
    TSchedaIntervento c;
    c[TSchedaIntervento::Data] = "05/03/2024";
    c[TSchedaIntervento::Ore] = "09";
    c[TSchedaIntervento::Minuti] = "05";
    c[TSchedaIntervento::Ora] = "09:05";
    c[TSchedaIntervento::Operatore] = "Anna";
    c[TSchedaIntervento::Utente] = utente;
    c[TSchedaIntervento::CelUte] = "3331234567";
    c[TSchedaIntervento::Guasto] = "Foratura";
    c[TSchedaIntervento::Luogo] = "A1 km 12";
    c[TSchedaIntervento::Tipo] = "Fiat Panda";
    c[TSchedaIntervento::Targa] = "AB123CD";
    c[TSchedaIntervento::Tecnico] = "Luca";
    c[TSchedaIntervento::CelTec] = "3207654321";
    c[TSchedaIntervento::Terminato] = yesNo::Yes;
    return c;
}

QByteArray fieldBytes(const QByteArray &record, int offset, int capacity)
{
    // A field spans its length byte plus its capacity bytes.
    return record.mid(offset, capacity + 1);
}

QByteArray expectField(int capacity, const QByteArray &text)
{
    // Expected field bytes: the text length first, then the text, then zero padding up to
    // capacity; for capacity 5 and "09:05" that gives six bytes, a length of 5 followed by the
    // text.
    QByteArray f(capacity + 1, '\0');
    f[0] = char(text.size());
    f.replace(1, text.size(), text);
    return f;
}

// A child process: appends `count` cards tagged with its id, one command each.
int runAppender(const QString &path, const QString &id, int count)
{
    // Each card gets its own open, append and close, so every append takes the lock afresh and the
    // writers from several processes interleave.
    for (int i = 0; i < count; ++i) {
        InterventiArchive archive(path);
        try {
            archive.open();
            TSchedaIntervento c = sampleCard(id + u'-' + QString::number(i));
            // A 200-character note made of one letter picked by i mod 26 (i = 27 gives 'b'), so a
            // reader can check the body matches the card's tag.
            c[TSchedaIntervento::Note] = QString(200, QChar(u'a' + (i % 26)));
            archive.append(c);
            archive.close();
        } catch (const ArchiveError &e) {
            qWarning("%s", e.what());
            return 1;
        }
    }
    return 0;
}

#ifdef Q_OS_LINUX
// The write lock byte every workstation takes (at 2^62), held here with a classic
// process-owned lock: it conflicts with the program's per-handle locks even inside this same
// process, which a program using classic locks would not notice.
class HeldLock
{
public:
    explicit HeldLock(const QString &path)
    {
        // The file is created if missing, so a test can hold the lock before any archive exists.
        m_fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        struct flock fl{};
        fl.l_type = F_WRLCK;
        fl.l_whence = SEEK_SET;
        fl.l_start = off_t(qint64(1) << 62);
        fl.l_len = 1;
        // F_SETLK does not wait: locked() is false if either the open or the lock fails.
        m_locked = m_fd >= 0 && ::fcntl(m_fd, F_SETLK, &fl) == 0;
    }
    ~HeldLock() { release(); }
    bool locked() const { return m_locked; }
    // Closing the descriptor drops the classic lock; the fd is then set to -1, so a second call,
    // as from the destructor, does nothing.
    void release()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd = -1;
    bool m_locked = false;
};
#endif

} // namespace

class TestArchive : public QObject
{
    Q_OBJECT
private slots:
    void layoutsMatchTheTables_data();
    void layoutsMatchTheTables();
    void savedCardHasFieldsAtTheirOffsets();
    void textsAreTrimmedAndCut_data();
    void textsAreTrimmedAndCut();
    void accentedTextRoundTrips();
    void missingFileIsCreatedEmpty();
    void appendAndUpdateInPlace();
    void trailingPieceIsNotARecordAndIsOverwritten();
    void readNextWalksTheWholeArchive();
    void damagedLengthByteReadsAsCapacity();
    void unopenablePathThrows();
    void readBeyondTheEndThrows();
    void employeeCardRoundTrips();
    void concurrentAppendsNeverOverwrite();
    void appendWaitsForAHeldLockThenCompletes();
    void lockHeldTooLongGivesArchiveError();
};

void TestArchive::layoutsMatchTheTables_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("capacity");
    QTest::addColumn<int>("expectedCapacity");
    // Pairs of offset and capacity; each offset is the previous offset plus the previous capacity
    // plus one, for example 0 + 10 + 1 = 11 and 11 + 2 + 1 = 14, and the last field ends at 2513 +
    // 250 + 1 = 2764, the record size used throughout.
    const int interventi[][2] = {{0, 10}, {11, 2}, {14, 2}, {17, 5}, {23, 50}, {74, 50}, {125, 30},
                                 {156, 250}, {407, 250}, {658, 250}, {909, 12}, {922, 50}, {973, 30},
                                 {1004, 250}, {1255, 2}, {1258, 250}, {1509, 250}, {1760, 250},
                                 {2011, 250}, {2262, 250}, {2513, 250}};
    // One row per field, named after the layout entry, so a failure points at the field.
    for (int i = 0; i < TSchedaIntervento::FieldCount; ++i)
        QTest::addRow("TSchedaIntervento.%s", TSchedaIntervento::Layout[i].name)
            << fieldOffset(TSchedaIntervento::Layout, i) << interventi[i][0]
            << TSchedaIntervento::Layout[i].capacity << interventi[i][1];
    // Same rule for employee cards: the last field ends at 3105 + 250 + 1 = 3356, the employee
    // record size.
    const int dipendenti[][2] = {{0, 50}, {51, 1}, {53, 10}, {64, 50}, {115, 50}, {166, 120}, {287, 50},
                                 {338, 10}, {349, 50}, {400, 16}, {417, 50}, {468, 11}, {480, 120},
                                 {601, 120}, {722, 50}, {773, 30}, {804, 30}, {835, 50}, {886, 50},
                                 {937, 120}, {1058, 250}, {1309, 27}, {1337, 10}, {1348, 250},
                                 {1599, 250}, {1850, 250}, {2101, 250}, {2352, 250}, {2603, 250},
                                 {2854, 250}, {3105, 250}};
    for (int i = 0; i < TSchedaDipendente::FieldCount; ++i)
        QTest::addRow("TSchedaDipendente.%s", TSchedaDipendente::Layout[i].name)
            << fieldOffset(TSchedaDipendente::Layout, i) << dipendenti[i][0]
            << TSchedaDipendente::Layout[i].capacity << dipendenti[i][1];
}

void TestArchive::layoutsMatchTheTables()
{
    QFETCH(int, offset);
    QFETCH(int, expected);
    QFETCH(int, capacity);
    QFETCH(int, expectedCapacity);
    QCOMPARE(offset, expected);
    QCOMPARE(capacity, expectedCapacity);
}

void TestArchive::savedCardHasFieldsAtTheirOffsets()
{
    TempProgramFolder folder;
    InterventiArchive archive(interventiArchivePath());
    archive.open();
    TSchedaIntervento card = sampleCard();
    // append returns the new card's 1-based index.
    QCOMPARE(archive.append(card), 1);
    card[TSchedaIntervento::Terminato] = yesNo::No;
    QCOMPARE(archive.append(card), 2);
    archive.close();

    const QByteArray bytes = readFile(folder.file("Archivio_Interventi.pro"));
    // The file is just the two records back to back, with no header.
    QCOMPARE(bytes.size(), 2 * 2764);
    const QByteArray first = bytes.left(2764);
    QCOMPARE(fieldBytes(first, 0, 10), expectField(10, "05/03/2024"));
    QCOMPARE(fieldBytes(first, 17, 5), expectField(5, "09:05"));
    QCOMPARE(fieldBytes(first, 74, 50), expectField(50, "Mario Rossi"));
    QCOMPARE(fieldBytes(first, 909, 12), expectField(12, "AB123CD"));
    // An empty field is its zero length byte followed by all-zero padding.
    QCOMPARE(fieldBytes(first, 1004, 250), expectField(250, ""));
    // The completed flag is stored as fixed bytes that differ between the first record (yes) and
    // the second (no).
    QCOMPARE(first.mid(1255, 3), QByteArray("\x02\x53\xEC"));
    QCOMPARE(bytes.mid(2764 + 1255, 3), QByteArray("\x02\x4E\x6F"));
    QCOMPARE(fieldBytes(first, 2513, 250), expectField(250, ""));
}

void TestArchive::textsAreTrimmedAndCut_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("stored");
    // Cases for cutting to capacity, trimming blanks, tabs and line ends, a text of blanks only,
    // and trimming before cutting: "   123" becomes "123" and then "12".
    QTest::newRow("plate of 13 keeps 12") << int(TSchedaIntervento::Targa) << "ABCDEFGHIJKLM" << QByteArray("ABCDEFGHIJKL");
    QTest::newRow("note of 300 keeps 250") << int(TSchedaIntervento::Note) << QString(300, u'n') << QByteArray(250, 'n');
    QTest::newRow("blanks around") << int(TSchedaIntervento::Utente) << "  \tMario Rossi \r\n" << QByteArray("Mario Rossi");
    QTest::newRow("only blanks") << int(TSchedaIntervento::Utente) << "   " << QByteArray();
    QTest::newRow("cut after trimming") << int(TSchedaIntervento::Ore) << "   123" << QByteArray("12");
}

void TestArchive::textsAreTrimmedAndCut()
{
    QFETCH(int, field);
    QFETCH(QString, typed);
    QFETCH(QByteArray, stored);
    TempProgramFolder folder;
    TSchedaIntervento card;
    // Sets the raw field through the fields array, so nothing is trimmed before the archive sees
    // it.
    card.fields[field] = typed;
    InterventiArchive archive(interventiArchivePath());
    archive.open();
    archive.append(card);
    const TSchedaIntervento back = archive.readCard(1);
    archive.close();
    const int offset = fieldOffset(TSchedaIntervento::Layout, field);
    const int capacity = TSchedaIntervento::Layout[field].capacity;
    // Checks the bytes on disk and then the text read back, which must be those same bytes read
    // one character per byte.
    QCOMPARE(fieldBytes(readFile(interventiArchivePath()), offset, capacity), expectField(capacity, stored));
    QCOMPARE(back.fields[field], QString::fromLatin1(stored));
}

void TestArchive::accentedTextRoundTrips()
{
    TempProgramFolder folder;
    const QString place = QString::fromUtf16(u"Località Città di Castello, “curva” €5 — ß");
    TSchedaIntervento card = sampleCard();
    card[TSchedaIntervento::Luogo] = place;
    card[TSchedaIntervento::Note] = QString::fromUtf16(u"日本");
    InterventiArchive archive(interventiArchivePath());
    archive.open();
    archive.append(card);
    const TSchedaIntervento back = archive.readCard(1);
    QCOMPARE(back[TSchedaIntervento::Luogo], place);
    // Characters with no one-byte form come back as one question mark each, while the accented
    // place text above returns unchanged.
    QCOMPARE(back[TSchedaIntervento::Note], QStringLiteral("??"));
    QCOMPARE(back[TSchedaIntervento::Terminato], yesNo::Yes);
    const QByteArray raw = readFile(interventiArchivePath());
    // Offset 407 is the place field, and the extra 1 skips its length byte.
    QCOMPARE(raw.mid(407 + 1, 9), QByteArray("Localit\xE0 "));
}

void TestArchive::missingFileIsCreatedEmpty()
{
    TempProgramFolder folder;
    InterventiArchive archive(interventiArchivePath());
    archive.open();
    // Opening a missing path creates an empty file holding no cards.
    QCOMPARE(archive.count(), 0);
    archive.close();
    QVERIFY(QFileInfo::exists(folder.file("Archivio_Interventi.pro")));
    QCOMPARE(QFileInfo(folder.file("Archivio_Interventi.pro")).size(), 0);
}

void TestArchive::appendAndUpdateInPlace()
{
    TempProgramFolder folder;
    InterventiArchive archive(interventiArchivePath());
    archive.open();
    for (int i = 1; i <= 3; ++i)
        QCOMPARE(archive.append(sampleCard(QString::number(i))), i);
    archive.close();
    const QByteArray before = readFile(interventiArchivePath());

    archive.open();
    TSchedaIntervento changed = sampleCard("due, cambiato");
    // Writing card 2 makes it the current card and leaves the count unchanged.
    archive.writeCard(2, changed);
    QCOMPARE(archive.currentIndex(), 2);
    QCOMPARE(archive.count(), 3);
    QCOMPARE(archive.readCard(2)[TSchedaIntervento::Utente], QStringLiteral("due, cambiato"));
    archive.close();

    const QByteArray after = readFile(interventiArchivePath());
    QCOMPARE(after.size(), before.size());
    // The first and third records are byte for byte as before; only record 2 changed.
    QCOMPARE(after.left(2764), before.left(2764));
    QCOMPARE(after.mid(2 * 2764), before.mid(2 * 2764));
}

void TestArchive::trailingPieceIsNotARecordAndIsOverwritten()
{
    TempProgramFolder folder;
    InterventiArchive archive(interventiArchivePath());
    archive.open();
    for (int i = 0; i < 3; ++i)
        archive.append(sampleCard());
    archive.close();
    QFile f(interventiArchivePath());
    QVERIFY(f.open(QIODevice::Append));
    // A piece shorter than one record, as an interrupted write would leave.
    f.write(QByteArray(100, '\xAA'));
    f.close();
    QCOMPARE(f.size(), 2764 * 3 + 100);

    archive.open();
    // Only whole records count: (3 × 2764 + 100) / 2764 is 3.
    QCOMPARE(archive.count(), 3);
    // The new card goes at offset 3 × 2764 = 8292, over the trailing piece, and the file ends
    // exactly at four records.
    QCOMPARE(archive.append(sampleCard("quarto")), 4);
    archive.close();
    const QByteArray bytes = readFile(interventiArchivePath());
    QCOMPARE(bytes.size(), 4 * 2764);
    // 74 is the user field; its length byte is 6, followed by the six letters.
    QCOMPARE(bytes.mid(8292 + 74, 7), QByteArray("\x06quarto"));
}

void TestArchive::readNextWalksTheWholeArchive()
{
    TempProgramFolder folder;
    InterventiArchive archive(interventiArchivePath());
    archive.open();
    // More than one read-ahead block, so the block boundary is crossed.
    const int total = 2000;
    for (int i = 0; i < total; ++i)
        archive.append(sampleCard(QString::number(i)));
    archive.close();

    archive.open();
    TSchedaIntervento c;
    int seen = 0;
    // readNext returns false after the last card, and currentIndex equals the number of cards read
    // so far.
    while (archive.readNext(c)) {
        QCOMPARE(c[TSchedaIntervento::Utente], QString::number(seen));
        ++seen;
        QCOMPARE(archive.currentIndex(), seen);
    }
    QCOMPARE(seen, total);
    archive.close();
}

void TestArchive::damagedLengthByteReadsAsCapacity()
{
    TempProgramFolder folder;
    InterventiArchive archive(interventiArchivePath());
    archive.open();
    archive.append(sampleCard());
    archive.close();
    QByteArray bytes = readFile(interventiArchivePath());
    // A length byte of 255 is larger than the plate's capacity of 12, so it must read as 12 and
    // give the whole field.
    bytes[909] = char(0xFF);                    // plate: 255 of 12
    bytes.replace(910, 12, "XXXXXXXXXXXX");
    // The flag's length byte is damaged the same way; the read still takes only its two bytes, and
    // the next field, the technician, is found at its own offset.
    bytes[1255] = char(0xFF);                   // flag: 255 of 2, then the next field
    writeFile(interventiArchivePath(), bytes);

    archive.open();
    const TSchedaIntervento c = archive.readCard(1);
    QCOMPARE(c[TSchedaIntervento::Targa], QStringLiteral("XXXXXXXXXXXX"));
    QCOMPARE(c[TSchedaIntervento::Terminato], QString::fromUtf16(u"Sì"));
    QCOMPARE(c[TSchedaIntervento::Tecnico], QStringLiteral("Luca"));
    archive.close();
    // The sequential path must handle the damage the same way readCard does.
    archive.open();
    TSchedaIntervento n;
    QVERIFY(archive.readNext(n));
    QCOMPARE(n[TSchedaIntervento::Targa], QStringLiteral("XXXXXXXXXXXX"));
}

void TestArchive::unopenablePathThrows()
{
    TempProgramFolder folder;
    // A directory at the archive's path makes open() fail.
    QVERIFY(QDir().mkpath(interventiArchivePath()));
    InterventiArchive archive(interventiArchivePath());
    QVERIFY_THROWS_EXCEPTION(ArchiveError, archive.open());
    // The failed open leaves the directory in place.
    QVERIFY(QFileInfo(interventiArchivePath()).isDir());
    // count() on an archive that never opened also throws.
    QVERIFY_THROWS_EXCEPTION(ArchiveError, archive.count());
    // Missing parent folders are not created.
    InterventiArchive nowhere(folder.file("no/such/folder/a.pro"));
    QVERIFY_THROWS_EXCEPTION(ArchiveError, nowhere.open());
}

void TestArchive::readBeyondTheEndThrows()
{
    TempProgramFolder folder;
    InterventiArchive archive(interventiArchivePath());
    archive.open();
    archive.append(sampleCard());
    // Valid indexes run from 1 to count, so 0 and count + 1 throw; writeCard cannot write past the
    // last card either.
    QVERIFY_THROWS_EXCEPTION(ArchiveError, archive.readCard(2));
    QVERIFY_THROWS_EXCEPTION(ArchiveError, archive.readCard(0));
    QVERIFY_THROWS_EXCEPTION(ArchiveError, archive.writeCard(3, sampleCard()));
}

void TestArchive::employeeCardRoundTrips()
{
    TempProgramFolder folder;
    TSchedaDipendente d;
    // A 62-character name: trailing blanks are trimmed, then the text is cut to the 50-byte
    // capacity.
    d[TSchedaDipendente::Dipendente] = QString(60, u'x') + "  ";
    d[TSchedaDipendente::Sesso] = "M";
    d[TSchedaDipendente::Iban] = "IT60X0542811101000000123456";
    d[TSchedaDipendente::File01] = "contratto.pdf";
    d[TSchedaDipendente::Desc03] = QString::fromUtf16(u"Patente di guida categoria C — rinnovata");
    DipendentiArchive archive(dipendentiArchivePath());
    archive.open();
    for (int i = 0; i < 9; ++i)
        archive.append(TSchedaDipendente{});
    QCOMPARE(archive.append(d), 10);
    const TSchedaDipendente back = archive.readCard(10);
    archive.close();
    QCOMPARE(back[TSchedaDipendente::Dipendente], QString(50, u'x'));
    QCOMPARE(back[TSchedaDipendente::Iban], d[TSchedaDipendente::Iban]);
    QCOMPARE(back[TSchedaDipendente::Desc03], d[TSchedaDipendente::Desc03]);
    const QByteArray bytes = readFile(folder.file("Archivio_Dipendenti.pro"));
    QCOMPARE(bytes.size(), 10 * 3356);
    // In the tenth record, offset 1850 is File01: a length byte of 13, then the 13-character name.
    QCOMPARE(bytes.mid(9 * 3356 + 1850, 14), QByteArray("\x0D" "contratto.pdf"));
}

void TestArchive::concurrentAppendsNeverOverwrite()
{
    TempProgramFolder folder;
    // Four writers of 150 cards each should leave exactly 600 distinct cards.
    const int processes = 4;
    const int perProcess = 150;
    QList<QProcess *> children;
    for (int p = 0; p < processes; ++p) {
        auto *child = new QProcess(this);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The value "path|Pn|count" is split by main in the child, so each writer tags its cards
        // Pn-i.
        env.insert("ARCHIVE_TEST_APPENDER", QString("%1|P%2|%3").arg(interventiArchivePath()).arg(p).arg(perProcess));
        child->setProcessEnvironment(env);
        child->setProcessChannelMode(QProcess::ForwardedChannels);
        children << child;
    }
    // All children start before any is awaited, so their appends really overlap.
    for (QProcess *child : children)
        child->start(QCoreApplication::applicationFilePath(), {});
    for (QProcess *child : children) {
        QVERIFY(child->waitForFinished(120000));
        QCOMPARE(child->exitCode(), 0);
    }

    InterventiArchive archive(interventiArchivePath());
    archive.open();
    QCOMPARE(archive.count(), processes * perProcess);
    // The file size of 600 × 2764 shows that no record was overwritten or half written.
    QCOMPARE(QFileInfo(interventiArchivePath()).size(), qint64(processes * perProcess * 2764));
    QSet<QString> seen;
    TSchedaIntervento c;
    while (archive.readNext(c)) {
        const QString tag = c[TSchedaIntervento::Utente];
        QVERIFY2(!seen.contains(tag), qPrintable(tag));
        seen.insert(tag);
        // The part after the dash is the card number i within its writer, which selects the
        // expected note letter.
        const int i = tag.section(u'-', 1).toInt();
        QCOMPARE(c[TSchedaIntervento::Note], QString(200, QChar(u'a' + (i % 26))));
        QCOMPARE(c[TSchedaIntervento::Terminato], yesNo::Yes);
    }
    QCOMPARE(seen.size(), processes * perProcess);
}

void TestArchive::appendWaitsForAHeldLockThenCompletes()
{
#ifndef Q_OS_LINUX
    QSKIP("the lock is taken with Linux calls here");
#else
    TempProgramFolder folder;
    // The lock is taken before the child starts, so the child's first append meets it.
    HeldLock lock(interventiArchivePath());
    QVERIFY(lock.locked());
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ARCHIVE_TEST_APPENDER", QString("%1|W|1").arg(interventiArchivePath()));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForStarted());
    // While the lock is held, the child's append must wait and write nothing.
    QVERIFY(!child.waitForFinished(1500));
    // The file is still the empty one HeldLock created.
    QCOMPARE(QFileInfo(interventiArchivePath()).size(), 0);
    // Releasing the lock lets the waiting append go ahead.
    lock.release();
    QVERIFY(child.waitForFinished(10000));
    QCOMPARE(child.exitCode(), 0);
    // Exactly one record was written once the lock was free.
    QCOMPARE(QFileInfo(interventiArchivePath()).size(), 2764);
#endif
}

void TestArchive::lockHeldTooLongGivesArchiveError()
{
#ifndef Q_OS_LINUX
    QSKIP("the lock is taken with Linux calls here");
#else
    TempProgramFolder folder;
    {
        InterventiArchive archive(interventiArchivePath());
        archive.open();
        archive.append(sampleCard());
    }
    const QByteArray before = readFile(interventiArchivePath());
    HeldLock lock(interventiArchivePath());
    QVERIFY(lock.locked());
    // A 300 ms timeout makes each blocked call give up quickly; two waits of 300 ms give at least
    // 600 ms, which the 500 ms check below expects.
    RecordFile::setLockTimeout(std::chrono::milliseconds(300));
    InterventiArchive archive(interventiArchivePath());
    archive.open();
    QElapsedTimer waited;
    waited.start();
    QVERIFY_THROWS_EXCEPTION(ArchiveError, archive.append(sampleCard(QStringLiteral("Late"))));
    QVERIFY_THROWS_EXCEPTION(ArchiveError, archive.writeCard(1, sampleCard(QStringLiteral("Late"))));
    // The default is put back before the checks, so a failing check cannot leave the short timeout
    // for later tests.
    RecordFile::setLockTimeout(std::chrono::milliseconds(10000));
    QVERIFY(waited.elapsed() >= 500);
    // Neither failed call changed a byte of the file.
    QCOMPARE(readFile(interventiArchivePath()), before);
#endif
}

int main(int argc, char *argv[])
{
    // Set only by the concurrency tests when they start this executable as a writer.
    const QString appender = qEnvironmentVariable("ARCHIVE_TEST_APPENDER");
    if (!appender.isEmpty()) {
        const QStringList parts = appender.split(u'|');
        // The value is "path|id|count"; the child's exit code is the appender's result.
        return runAppender(parts[0], parts[1], parts[2].toInt());
    }
    // A core application is enough, since these tests open no windows.
    QCoreApplication app(argc, argv);
    TestArchive test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_archive.moc"
