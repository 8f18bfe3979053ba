// The attachments dialog of both card screens.
#include "TestSupport.h"
#include "UiSupport.h"

#include "archive/Archives.h"
#include "attachments/AttachmentFiles.h"
#include "attachments/TfrmAllegaCartella.h"
#include "common/Cp1252.h"
#include "employees/TfrmDipendenti.h"
#include "interventions/TfrmInterventi.h"
#include "kit/TextField.h"
#include "kit/Widgets.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using Kind = MessageDialog::Kind;

namespace {

// Exact text of the confirmation asked before an existing copy in the attachments folder is
// replaced. Several tests compare the recorded messages against it.
const QString kOverwrite = QStringLiteral("Attenzione: nella cartella dei documenti allegati è presente un file con lo stesso nome.\r\n\r\nSi vuole sovrascrivere il file esistente?");

// A stand-in caller that records what the dialog hands back.
struct Caller : AttachmentReceiver {
    // What the dialog reads when it opens. setAttachments replaces it, so after an applied close
    // it holds what the dialog handed back.
    Attachments current;
    // Counts setAttachments calls, so applyAndCancel can tell an applied close (1) from a
    // cancelled one (0).
    int handedBack = 0;
    Attachments attachments() const override { return current; }
    void setAttachments(const Attachments &a) override
    {
        current = a;
        ++handedBack;
    }
};

// Per-test setup: a fresh program folder, and recorders for message boxes, file pickers and the
// shell. The tests preset the recorders' answers and read their logs. A second temporary directory
// holds source files outside the attachments folder.
struct Fixture {
    TempProgramFolder folder;
    MessageRecorder messages;
    FileDialogRecorder files;
    ShellRecorder shell;
    QTemporaryDir elsewhere;

    // Writes the bytes into the outside temporary directory and returns the full path, ready to be
    // queued as the file picker's answer.
    QString source(const QString &name, const QByteArray &bytes)
    {
        const QString path = elsewhere.filePath(name);
        writeFile(path, bytes);
        return path;
    }
};

// Full path of a name inside the attachments folder, joined with a forward slash.
QString inFolder(const QString &name)
{
    return attachments::folder() + u'/' + name;
}

} // namespace

class TestAttachments : public QObject
{
    Q_OBJECT
private slots:
    void attachCopiesIntoANewFolder();
    void overwriteQuestion_data();
    void overwriteQuestion();
    void fileFromInsideTheFolderStaysIntact_data();
    void fileFromInsideTheFolderStaysIntact();
    void failedCopyIsReportedAndSlotKept();
    void cancelledDialogChangesNothing();
    void openFollowsItsFileName();
    void clearKeepsDescriptionAndCopy();
    void hostileNamesStayInsideTheFolder_data();
    void hostileNamesStayInsideTheFolder();
    void applyAndCancel();
    void namesTheCardCannotHoldAreMadeStorable_data();
    void namesTheCardCannotHoldAreMadeStorable();
    void bothScreensStoreTheSlotsOnSave();
    void lookAndTexts();
};

void TestAttachments::attachCopiesIntoANewFolder()
{
    Fixture f;
    Caller caller;
    QByteArray content;
    // Numbers 0 to 2999, each followed by a zero byte, give 20 + 270 + 3600 + 10000 = 13890 bytes.
    // The copy must therefore carry embedded zero bytes intact.
    for (int i = 0; i < 3000; ++i)
        content += QByteArray::number(i) + '\0';
    const QString src = f.source("Verbale ACI.pdf", content);
    TfrmAllegaCartella w(nullptr, &caller);
    // The folder is absent before the first attach. The check after the browse shows that
    // attaching creates it.
    QVERIFY(!QFileInfo::exists(attachments::folder()));
    f.files.answers = {src};
    // Slots are numbered from 1, so slot 2 is the one shown in txtFile02.
    w.btnSfogliaClick(2);
    QCOMPARE(f.files.requests[0].title, QStringLiteral("Selezionare il file da allegare:"));
    QVERIFY(f.files.requests[0].filter.startsWith(QStringLiteral("Tutti i file (*.*")));
    QVERIFY(QFileInfo(attachments::folder()).isDir());
    QCOMPARE(readFile(inFolder("Verbale ACI.pdf")), content);
    // The source must still hold its bytes: the file is copied, not moved.
    QCOMPARE(readFile(src), content);
    QCOMPARE(w.txtFile02->text(), QStringLiteral("Verbale ACI.pdf"));
    QVERIFY(w.btnApri02->isEnabled());
    QVERIFY(f.messages.messages.isEmpty());
    // Only the copy sits in the folder: no temporary file is left behind.
    QCOMPARE(QDir(attachments::folder()).entryList(QDir::Files | QDir::Hidden), QStringList{"Verbale ACI.pdf"});
}

void TestAttachments::overwriteQuestion_data()
{
    QTest::addColumn<bool>("answer");
    QTest::newRow("Sì replaces the copy") << true;
    QTest::newRow("No keeps the copy, the slot names it") << false;
}

void TestAttachments::overwriteQuestion()
{
    QFETCH(bool, answer);
    Fixture f;
    Caller caller;
    // Slot 1 names a different file before the browse. Seeing doc.txt afterwards proves the slot
    // takes the chosen name whatever the answer to the question.
    caller.current.files[0] = "vecchio.txt";
    QVERIFY(QDir().mkpath(attachments::folder()));
    writeFile(inFolder("doc.txt"), "copia di ieri");
    const QString src = f.source("doc.txt", "versione nuova");
    TfrmAllegaCartella w(nullptr, &caller);
    f.files.answers = {src};
    f.messages.answers = {answer};
    w.btnSfogliaClick(1);
    QCOMPARE(f.messages.texts(), QStringList{kOverwrite});
    QCOMPARE(f.messages.messages[0].kind, Kind::Confirmation);
    // Yes replaces the older copy's bytes and No leaves them alone. Either way the slot names
    // doc.txt.
    QCOMPARE(readFile(inFolder("doc.txt")), answer ? QByteArray("versione nuova") : QByteArray("copia di ieri"));
    QCOMPARE(w.txtFile01->text(), QStringLiteral("doc.txt"));
}

void TestAttachments::fileFromInsideTheFolderStaysIntact_data()
{
    QTest::addColumn<bool>("answer");
    QTest::newRow("Sì") << true;
    QTest::newRow("No") << false;
}

void TestAttachments::fileFromInsideTheFolderStaysIntact()
{
    QFETCH(bool, answer);
    Fixture f;
    Caller caller;
    QVERIFY(QDir().mkpath(attachments::folder()));
    // 100000 bytes, so a copy that truncated or emptied the file onto itself would show.
    const QByteArray content(100000, 'x');
    writeFile(inFolder("contratto.pdf"), content);
    TfrmAllegaCartella w(nullptr, &caller);
    // The chosen file is the very copy already in the folder, so source and target are the same
    // path. The question is still asked, and either answer must leave the file's bytes intact.
    f.files.answers = {inFolder("contratto.pdf")};
    f.messages.answers = {answer};
    w.btnSfogliaClick(3);
    QCOMPARE(f.messages.texts(), QStringList{kOverwrite});
    QCOMPARE(readFile(inFolder("contratto.pdf")), content);
    QCOMPARE(w.txtFile03->text(), QStringLiteral("contratto.pdf"));
}

void TestAttachments::failedCopyIsReportedAndSlotKept()
{
    Fixture f;
    Caller caller;
    caller.current.files[1] = "precedente.pdf";
    // A folder stands where the copy should go.
    QVERIFY(QDir().mkpath(inFolder("foto.jpg")));
    const QString src = f.source("foto.jpg", "jpeg");
    TfrmAllegaCartella w(nullptr, &caller);
    f.files.answers = {src};
    // Yes is given to the overwrite question, so a copy onto the folder standing in the way is
    // attempted and fails.
    f.messages.answers = {true};
    w.btnSfogliaClick(2);
    // Two messages in order: the overwrite question, then the copy-failure error.
    QCOMPARE(f.messages.texts(), (QStringList{kOverwrite, attachmentCopyFailedText()}));
    QCOMPARE(f.messages.messages[1].kind, Kind::Error);
    // After the failed attempt the slot keeps the name it had before.
    QCOMPARE(w.txtFile02->text(), QStringLiteral("precedente.pdf"));
    // An unreadable source too.
    f.files.answers = {f.elsewhere.filePath("non-esiste.pdf")};
    w.btnSfogliaClick(2);
    QCOMPARE(f.messages.texts().last(), attachmentCopyFailedText());
    QCOMPARE(w.txtFile02->text(), QStringLiteral("precedente.pdf"));
}

void TestAttachments::cancelledDialogChangesNothing()
{
    Fixture f;
    Caller caller;
    caller.current.files[0] = "a.pdf";
    TfrmAllegaCartella w(nullptr, &caller);
    // No answer is queued for the picker, which stands for a cancelled dialog. The slot keeps its
    // name and no folder is created.
    w.btnSfogliaClick(1);
    QCOMPARE(w.txtFile01->text(), QStringLiteral("a.pdf"));
    QVERIFY(!QFileInfo::exists(attachments::folder()));
}

void TestAttachments::openFollowsItsFileName()
{
    Fixture f;
    Caller caller;
    // Blanks around the stored name are trimmed for display. Only slot 2 holds a name, so only its
    // open button is enabled.
    caller.current.files[1] = "  due.pdf ";
    TfrmAllegaCartella w(nullptr, &caller);
    QCOMPARE(w.txtFile02->text(), QStringLiteral("due.pdf"));
    QVERIFY(!w.btnApri01->isEnabled());
    QVERIFY(w.btnApri02->isEnabled());
    QVERIFY(!w.btnApri03->isEnabled());
    // A field holding only blanks counts as empty, so the open button stays disabled.
    w.txtFile01->setText("   ");
    QVERIFY(!w.btnApri01->isEnabled());
    w.txtFile01->setText("x");
    QVERIFY(w.btnApri01->isEnabled());
    // Typing is not possible in the read-only field; clearing by the picture is.
    w.show();
    QTest::keyClicks(w.txtFile03, "typed");
    QCOMPARE(w.txtFile03->text(), QString());
    QVERIFY(!w.btnApri03->isEnabled());
    QTest::mouseClick(w.btnApri02, Qt::LeftButton);
    // The shell receives the full native path wrapped in double quotes.
    QCOMPARE(f.shell.opened, QStringList{u'"' + QDir::toNativeSeparators(inFolder("due.pdf")) + u'"'});
}

void TestAttachments::clearKeepsDescriptionAndCopy()
{
    Fixture f;
    Caller caller;
    const QString src = f.source("patente.jpg", "patente");
    TfrmAllegaCartella w(nullptr, &caller);
    w.show();
    f.files.answers = {src};
    w.btnSfogliaClick(1);
    // A description is set before clearing, to show that clearing the file slot leaves it alone.
    w.txtDesc01->setText("Patente C");
    QTest::mouseClick(w.imgCancella01, Qt::LeftButton);
    QCOMPARE(w.txtFile01->text(), QString());
    QVERIFY(!w.btnApri01->isEnabled());
    QCOMPARE(w.txtDesc01->text(), QStringLiteral("Patente C"));
    // Clearing only empties the slot: the copy in the folder is not deleted.
    QVERIFY(QFileInfo::exists(inFolder("patente.jpg")));
}

void TestAttachments::hostileNamesStayInsideTheFolder_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("opened"); // empty: nothing opened
    // Each stored name is reduced to its last path part before opening. A name with no usable last
    // part, such as a bare dot, parent folders or a trailing separator, opens nothing.
    QTest::newRow("windows parent folders") << "..\\..\\x.exe" << "x.exe";
    QTest::newRow("windows absolute") << "C:\\Windows\\x" << "x";
    QTest::newRow("drive relative") << "C:x.bat" << "x.bat";
    QTest::newRow("unix absolute") << "/etc/passwd" << "passwd";
    QTest::newRow("parent only") << "..\\.." << "";
    QTest::newRow("dot") << "." << "";
    QTest::newRow("separator at the end") << "dir/" << "";
    // 246 characters plus .pdf make 250, and such a name opens unchanged.
    QTest::newRow("250 characters") << QString(246, u'a') + ".pdf" << QString(246, u'a') + ".pdf";
}

void TestAttachments::hostileNamesStayInsideTheFolder()
{
    QFETCH(QString, stored);
    QFETCH(QString, opened);
    Fixture f;
    Caller caller;
    caller.current.files[0] = stored;
    TfrmAllegaCartella w(nullptr, &caller);
    w.btnApriClick(1);
    if (opened.isEmpty()) {
        QVERIFY(f.shell.opened.isEmpty());
        return;
    }
    QCOMPARE(f.shell.opened, QStringList{u'"' + QDir::toNativeSeparators(inFolder(opened)) + u'"'});
    // Strips the surrounding quotes by taking size minus 2 characters from index 1.
    const QString path = f.shell.opened[0].mid(1, f.shell.opened[0].size() - 2);
    // The opened file's parent must be the attachments folder itself, so no stored name can reach
    // outside it.
    QCOMPARE(QFileInfo(QDir::fromNativeSeparators(path)).absolutePath(), QFileInfo(attachments::folder()).absoluteFilePath());
}

void TestAttachments::applyAndCancel()
{
    Fixture f;
    // The same edits run twice, closed once by Applica and once by Annulla. The Fixture is shared,
    // but each round gets a fresh caller and dialog.
    for (bool apply : {true, false}) {
        Caller caller;
        caller.current.files[0] = "a.pdf";
        caller.current.descriptions[0] = "A";
        TfrmAllegaCartella w(nullptr, &caller);
        w.lblMemory->setText("dipendenti");
        w.show();
        w.txtDesc01->setText("  nuova descrizione ");
        // Setting the text directly still works, even though the field refuses typing.
        w.txtFile03->setText("c.pdf");
        if (apply)
            QTest::mouseClick(w.btnApplica, Qt::LeftButton);
        else
            QTest::mouseClick(w.btnAnnulla, Qt::LeftButton);
        QVERIFY(!w.isVisible());
        QCOMPARE(caller.handedBack, apply ? 1 : 0);
        // Applied descriptions are trimmed. A cancelled close hands nothing back, so the caller
        // keeps its original A and an empty third slot.
        QCOMPARE(caller.current.descriptions[0], apply ? QStringLiteral("nuova descrizione") : QStringLiteral("A"));
        QCOMPARE(caller.current.files[2], apply ? QStringLiteral("c.pdf") : QString());
    }
}

void TestAttachments::namesTheCardCannotHoldAreMadeStorable_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("stored");
    // A file name takes at most 255 bytes here: over the slot's 250, within the file system's.
    const QString stem251(251, u'a');
    QTest::newRow("Windows-1252 already") << "Contratto Città €.pdf" << "Contratto Città €.pdf";
    // A character outside Windows-1252 becomes a single underscore.
    QTest::newRow("outside Windows-1252") << "Contratto Ionuț Popescu.pdf" << "Contratto Ionu_ Popescu.pdf";
    // This character takes two UTF-16 units, yet it too becomes a single underscore.
    QTest::newRow("outside the basic plane") << QStringLiteral("Foto \U0001F697.jpg") << "Foto _.jpg";
    // 251 + 4 = 255 characters exceed the slot. The stem is cut to 246 so that, with .pdf kept,
    // the name is exactly 250.
    QTest::newRow("too long, extension kept") << stem251 + ".pdf" << QString(246, u'a') + ".pdf";
    // With no extension, the name is simply cut to its first 250 characters.
    QTest::newRow("too long, no extension") << QString(254, u'b') << QString(250, u'b');
}

void TestAttachments::namesTheCardCannotHoldAreMadeStorable()
{
    QFETCH(QString, chosen);
    QFETCH(QString, stored);
    Fixture f;
    Caller caller;
    const QString src = f.source(chosen, "documento");
    TfrmAllegaCartella w(nullptr, &caller);
    f.files.answers = {src};
    w.btnSfogliaClick(1);
    QCOMPARE(w.txtFile01->text(), stored);
    QCOMPARE(readFile(inFolder(stored)), QByteArray("documento"));
    // What the card stores is the name of the copy, byte for byte.
    QCOMPARE(cp1252::decode(cp1252::encode(stored)), stored);
    // A slot holds at most 250 characters.
    QVERIFY(stored.size() <= 250);
    w.btnApriClick(1);
    QCOMPARE(f.shell.opened.size(), 1);
    // Opening must use the adjusted name, the one the copy was saved under.
    QVERIFY(f.shell.opened[0].contains(stored));
}

void TestAttachments::bothScreensStoreTheSlotsOnSave()
{
    Fixture f;
    const QString src = f.source("verbale.pdf", "pdf");
    {
        TfrmInterventi screen;
        screen.show();
        // The dialog is modal, so its steps are queued on a zero timer. They run after
        // cmdFileClick has opened it, and the dialog is found as the active modal widget.
        QTimer::singleShot(0, [&] {
            auto *w = qobject_cast<TfrmAllegaCartella *>(QApplication::activeModalWidget());
            QVERIFY(w);
            QCOMPARE(w->lblMemory->text(), QStringLiteral("interventi"));
            f.files.answers = {src};
            w->btnSfogliaClick(2);
            w->txtDesc02->setText("Verbale");
            w->btnApplicaClick();
        });
        // Returns only after the queued code has applied and closed the dialog.
        screen.cmdFileClick();
        QCOMPARE(screen.lblFile02->text(), QStringLiteral("verbale.pdf"));
        screen.txtUtente->setText("Mario");
        screen.txtCelUte->setText("333");
        for (TextField *t : {screen.txtGuasto, screen.txtLuogo, screen.txtTipo, screen.txtTarga, screen.txtTecnico, screen.txtCelTec})
            t->setText("x");
        screen.cmdSalvaClick();
        const QByteArray record = readFile(interventiArchivePath());
        // The name is stored as one length byte followed by its characters: 1 + 11 = 12 bytes for
        // verbale.pdf. The description has the same shape, 1 + 7 bytes.
        QCOMPARE(record.mid(1509, 12), QByteArray("\x0B" "verbale.pdf"));
        QCOMPARE(record.mid(2262, 8), QByteArray("\x07" "Verbale"));
    }
    {
        TfrmDipendenti screen;
        screen.show();
        QTimer::singleShot(0, [&] {
            auto *w = qobject_cast<TfrmAllegaCartella *>(QApplication::activeModalWidget());
            QVERIFY(w);
            QCOMPARE(w->lblMemory->text(), QStringLiteral("dipendenti"));
            // Here the slot is filled by typing its name directly, with no copy made. Only what
            // reaches the saved record is checked.
            w->txtFile03->setText("verbale.pdf");
            w->txtDesc03->setText("Copia");
            w->btnApplicaClick();
        });
        screen.cmdFileClick();
        screen.txtDipendente->setText("Rossi");
        screen.txtSesso->setText("F");
        screen.txtCel->setText("333");
        screen.txtQualifica->setText("Autista");
        screen.txtReparto->setText("Officina");
        screen.cmdSalvaClick();
        const QByteArray record = readFile(dipendentiArchivePath());
        // The other archive stores the same length-prefixed fields at its own offsets.
        QCOMPARE(record.mid(2352, 12), QByteArray("\x0B" "verbale.pdf"));
        QCOMPARE(record.mid(3105, 6), QByteArray("\x05" "Copia"));
    }
}

void TestAttachments::lookAndTexts()
{
    Fixture f;
    // A null receiver is enough when only the look and texts are checked.
    TfrmAllegaCartella w(nullptr, nullptr);
    QCOMPARE(w.windowTitle(), QStringLiteral(" Allega file"));
    QCOMPARE(w.size(), QSize(634, 534));
    QCOMPARE(w.btnApplica->text(), QStringLiteral("Applica e chiudi"));
    QCOMPARE(w.btnSfoglia02->text(), QStringLiteral("Sfoglia..."));
    QStringList labels;
    for (QLabel *l : w.findChildren<QLabel *>())
        labels << l->text();
    QVERIFY(labels.contains(QStringLiteral("Nome 2° file allegato:")));
    QVERIFY(labels.contains(QStringLiteral("Descrizione 3° file allegato:")));
}

QTEST_MAIN(TestAttachments)
#include "tst_attachments.moc"
