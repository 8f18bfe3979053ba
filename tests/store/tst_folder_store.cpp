// The folder store: what the windows ask of it lands in the specified files, byte for byte,
// and its failures are the archive error.
#include "Cards.h"
#include "TestSupport.h"

#include "archive/Archives.h"
#include "archive/PhotoFiles.h"
#include "attachments/AttachmentFiles.h"
#include "common/ShellOpen.h"
#include "store/FolderStore.h"

#include <QDir>
#include <QSignalSpy>
#include <QtTest>

namespace {
using F = TSchedaIntervento;
}

class TestFolderStore : public QObject
{
    Q_OBJECT
private slots:
    void cardsKeepTheirPositionsAndBytes();
    void failuresAreTheArchiveError();
    void listsComeFromTheArchives();
    void photosByPosition();
    void attachmentsByBareName();
    void passwordAndOperator();
};

void TestFolderStore::cardsKeepTheirPositionsAndBytes()
{
    TempProgramFolder folder;
    FolderStore store;
    // The spy records each changed emission: the two appends and the rewrite emit one each, three
    // in all, and each carries the archive kind.
    QSignalSpy changed(&store, &Store::changed);
    QCOMPARE(store.count(ArchiveKind::Interventi), 0);
    // appendCard returns the new card's 1-based position.
    QCOMPARE(store.appendCard(interventionCard("uno")), 1);
    QCOMPARE(store.appendCard(interventionCard("due")), 2);
    QCOMPARE(store.count(ArchiveKind::Interventi), 2);
    QCOMPARE(store.count(ArchiveKind::Dipendenti), 0);
    // rewriteCard replaces card 1 in place and leaves card 2 as it was.
    store.rewriteCard(1, interventionCard("primo", yesNo::Yes));
    QCOMPARE(store.readCard<TSchedaIntervento>(1)[F::Utente], QStringLiteral("primo"));
    QCOMPARE(store.readCard<TSchedaIntervento>(2)[F::Utente], QStringLiteral("due"));
    QCOMPARE(changed.size(), 3);
    QCOMPARE(changed[0][0].value<ArchiveKind>(), ArchiveKind::Interventi);
    // The same bytes as the archive writes itself.
    const QByteArray viaStore = readFile(interventiArchivePath());
    QFile::remove(interventiArchivePath());
    storeCards<TSchedaIntervento>({interventionCard("primo", yesNo::Yes), interventionCard("due")});
    QCOMPARE(readFile(interventiArchivePath()), viaStore);
    // Two cards make 5528 bytes, so each stored card takes 2764.
    QCOMPARE(viaStore.size(), 2 * 2764);
}

void TestFolderStore::failuresAreTheArchiveError()
{
    TempProgramFolder folder;
    FolderStore store;
    store.appendCard(interventionCard("uno"));
    // Position 0 and positions past the last card are refused with ArchiveError, both for reading
    // and for rewriting.
    QVERIFY_THROWS_EXCEPTION(ArchiveError, store.readCard<TSchedaIntervento>(2));
    QVERIFY_THROWS_EXCEPTION(ArchiveError, store.readCard<TSchedaIntervento>(0));
    QVERIFY_THROWS_EXCEPTION(ArchiveError, store.rewriteCard(3, interventionCard("oltre")));
    QVERIFY_THROWS_EXCEPTION(ArchiveError, store.rewriteCard(0, interventionCard("zero")));
    // The refused rewrites added nothing.
    QCOMPARE(store.count(ArchiveKind::Interventi), 1);
    // An archive that cannot be opened (a folder in its place).
    QVERIFY(QDir().mkpath(dipendentiArchivePath()));
    QVERIFY_THROWS_EXCEPTION(ArchiveError, store.count(ArchiveKind::Dipendenti));
    LineList lines;
    QVERIFY_THROWS_EXCEPTION(ArchiveError, store.employeeLines({}, lines));
}

void TestFolderStore::listsComeFromTheArchives()
{
    TempProgramFolder folder;
    FolderStore store;
    storeCards<TSchedaIntervento>({interventionCard("Rossi"), interventionCard("Bianchi", yesNo::Yes),
                                   interventionCard("Verdi")});
    LineList pending, found;
    store.pendingLines(pending);
    // Card 2 is a Yes card, so the pending list holds cards 1 and 3, and its second line is at
    // position 3.
    QCOMPARE(pending.size(), 2);
    QCOMPARE(pending.position(1), 3);
    SearchFilters filters;
    // Lower-case "bianchi" in slot 2 finds card 2 even though that card is not pending.
    filters[2] = QStringLiteral("bianchi");
    store.searchLines(filters, found);
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.position(0), 2);
    ExportTable table;
    QVERIFY(store.exportRows(table));
    // The export takes every card, so there are three rows.
    QCOMPARE(table.rows(), 3);
    // saveExport hands a device to the callback and succeeds when the callback returns true. The
    // file then holds exactly what was written.
    QVERIFY(store.saveExport([](QIODevice &out) { return out.write("<html/>") == 7; }));
    QCOMPARE(readFile(FolderStore::exportPath()), QByteArray("<html/>"));
    ShellRecorder shell;
    store.openExport();
    QCOMPARE(shell.opened.size(), 1);
    // The opened path is native and wrapped in quotes, so it ends with the file name followed by a
    // quote.
    QVERIFY(shell.opened[0].endsWith(QDir::toNativeSeparators("/Riepilogo_Interventi.xls\"")));
}

void TestFolderStore::photosByPosition()
{
    TempProgramFolder folder;
    FolderStore store;
    QImage photo(30, 20, QImage::Format_RGB32);
    photo.fill(Qt::blue);
    QImage read;
    // Reading a photo that was never written fails.
    QVERIFY(!store.readPhoto(4, read));
    QVERIFY(store.writePhoto(4, photo));
    QVERIFY(QFileInfo::exists(photoPath("4")));
    QVERIFY(store.readPhoto(4, read));
    QCOMPARE(read.size(), QSize(30, 20));
    QVERIFY(store.removePhoto(4));
    QVERIFY(!QFileInfo::exists(photoPath("4")));
    QVERIFY(store.removePhoto(4)); // nothing there is nothing to remove
    // A null image is refused and leaves no file behind.
    QVERIFY(!store.writePhoto(5, QImage()));
    QVERIFY(!QFileInfo::exists(photoPath("5")));
}

void TestFolderStore::attachmentsByBareName()
{
    TempProgramFolder folder;
    FolderStore store;
    QTemporaryDir elsewhere;
    const QString source = elsewhere.filePath("verbale.pdf");
    writeFile(source, "pdf");
    QVERIFY(!store.attachmentExists("verbale.pdf"));
    QCOMPARE(store.copyAttachmentIn(source, "verbale.pdf"), attachments::Copy::Done);
    QVERIFY(store.attachmentExists("verbale.pdf"));
    QCOMPARE(readFile(attachments::folder() + "/verbale.pdf"), QByteArray("pdf"));
    QVERIFY(store.isAttachment(attachments::folder() + "/verbale.pdf", "verbale.pdf"));
    QVERIFY(!store.isAttachment(source, "verbale.pdf"));
    // A name never leaves the folder.
    QCOMPARE(store.copyAttachmentIn(source, "../fuori.pdf"), attachments::Copy::Done);
    QVERIFY(QFileInfo::exists(attachments::folder() + "/fuori.pdf"));
    QVERIFY(!QFileInfo::exists(folder.file("fuori.pdf")));
    // ".." leaves no bare name, so the copy fails.
    QCOMPARE(store.copyAttachmentIn(source, ".."), attachments::Copy::Failed);
    ShellRecorder shell;
    // The name is trimmed before opening, and an empty name opens nothing, so exactly one open is
    // recorded.
    store.openAttachment("  verbale.pdf ");
    store.openAttachment("");
    QCOMPARE(shell.opened.size(), 1);
    QVERIFY(shell.opened[0].contains("Documenti_Allegati"));
}

void TestFolderStore::passwordAndOperator()
{
    TempProgramFolder folder;
    FolderStore store;
    // The access file starts with an empty value, which storePassword then fills.
    writeFile(folder.file("unins000.dll"), "[Accesso]\r\nValore=\r\n");
    QVERIFY(store.storePassword("segreta"));
    // The check ignores letter case: the stored password typed in capitals matches, and a
    // different word does not.
    QCOMPARE(store.checkPassword("SEGRETA"), AccessFile::Result::Match);
    QCOMPARE(store.checkPassword("altra"), AccessFile::Result::Mismatch);
    QCOMPARE(store.operatorName(), QString());
    // The name is stored trimmed and is written to Segnalazioni.ini as Operatore=Anna.
    QVERIFY(store.setOperatorName("  Anna "));
    QCOMPARE(store.operatorName(), QStringLiteral("Anna"));
    QVERIFY(readFile(folder.file("Segnalazioni.ini")).contains("Operatore=Anna"));
}

QTEST_GUILESS_MAIN(TestFolderStore)
#include "tst_folder_store.moc"
