// The export window: its grid, questions, file and failures.
#include "TestSupport.h"
#include "UiSupport.h"

#include "archive/Archives.h"
#include "common/TfrmGuida.h"
#include "interventions/ExportModel.h"
#include "interventions/TfrmExpInterventi.h"
#include "store/FolderStore.h"
#include "kit/Widgets.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableView>
#include <QtTest>

using Kind = MessageDialog::Kind;
using F = TSchedaIntervento;

namespace {

// The texts must match the window's messages character for character; kFailed separates its
// paragraphs with LF CR pairs, the other two with CR LF.
const QString kFirstQuestion = QStringLiteral(
    "L'esportazione dei dati in Excel può richiedere diversi minuti a seconda del numero di schede presenti in archivio."
    "\r\n\r\nSi vuole esportare i dati adesso?");
const QString kDone = QStringLiteral("Le schede in archivio sono state esportate con successo.\r\n\r\nSi vuole aprire il file di Excel?");
const QString kFailed = QStringLiteral("Attenzione: il sistema non permette di esportare i dati.\n\r\n\rAccertarsi che il file di Excel non sia già aperto.");

// Writes cards numbered from 1, with the day and the plate number following the card's number
// padded with zeros: card 2 gets day 02 and plate AB002CD.
void store(int cards)
{
    InterventiArchive a(interventiArchivePath());
    a.open();
    for (int i = 1; i <= cards; ++i) {
        TSchedaIntervento c;
        c[F::Data] = QStringLiteral("%1/03/2024").arg(i, 2, 10, QChar(u'0'));
        c[F::Targa] = QStringLiteral("AB%1CD").arg(i, 3, 10, QChar(u'0'));
        // A mobile with a 00 prefix, so the grid can be shown to display the number as stored
        // rather than normalised.
        c[F::CelUte] = "0039333";
        c[F::Terminato] = yesNo::No;
        a.append(c);
    }
}

// Each test keeps one alive: the temporary program folder plus recorders of the message boxes and
// of what is opened through the shell.
struct Fixture {
    TempProgramFolder folder;
    MessageRecorder messages;
    ShellRecorder shell;
};

} // namespace

class TestExportWindow : public QObject
{
    Q_OBJECT
private slots:
    void gridShowsEveryCard();
    void onlyFourColumnsTakeTyping();
    void editedPlateGoesToFileNotArchive();
    void cellStillBeingTypedIsExported();
    void noAtFirstQuestionWritesNothing();
    void yesAtSecondQuestionOpensTheFile();
    void targetThatCannotBeReplacedKeepsPreviousFile();
    void hintsAndGuide();
};

void TestExportWindow::gridShowsEveryCard()
{
    Fixture f;
    store(250);
    TfrmExpInterventi w(nullptr);
    // Checks the model's consistency for as long as the tester lives, reporting failures through
    // QtTest.
    QAbstractItemModelTester tester(w.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    w.show();
    QCOMPARE(w.windowTitle(), QStringLiteral(" Esportazione archivio interventi"));
    QCOMPARE(w.size(), QSize(862, 560));
    QCOMPARE(w.model()->rowCount(), 250);
    QCOMPARE(w.model()->columnCount(), 14);
    // Column 0 numbers the cards from 1, so row 249 shows 250.
    QCOMPARE(w.model()->index(249, 0).data().toString(), QStringLiteral("250"));
    QCOMPARE(w.model()->index(0, 5).data().toString(), QStringLiteral("0039333"));
    QCOMPARE(w.model()->index(0, 13).data().toString(), QStringLiteral("No"));
    const QStringList headers = {"N.", "Data intervento", "Ora", "Operatore", "Automobilista segnalatore",
                                 "Tel. cellulare", "Problema segnalato", "Luogo emergenza", "Veicolo da soccorrere",
                                 "Targa", "Conduttore carroattrezzi", "Tel. cellulare", "Note", "Intervento terminato"};
    // Pixel widths per column, in the same order as the headers.
    const int widths[] = {60, 150, 100, 220, 250, 150, 300, 300, 250, 150, 250, 150, 300, 150};
    for (int c = 0; c < 14; ++c) {
        QCOMPARE(w.model()->headerData(c, Qt::Horizontal).toString(), headers[c]);
        QCOMPARE(w.grdRecords->columnWidth(c), widths[c]);
    }
    QCOMPARE(w.grdRecords->rowHeight(0), 21);
    QVERIFY(w.grdRecords->alternatingRowColors());
}

void TestExportWindow::onlyFourColumnsTakeTyping()
{
    Fixture f;
    store(1);
    TfrmExpInterventi w(nullptr);
    w.show();
    for (int c = 0; c < 14; ++c) {
        const QModelIndex cell = w.model()->index(0, c);
        // Only columns 8 to 11 accept edits: vehicle, plate, driver and driver's mobile. setData
        // must refuse the other columns, not just their flags.
        const bool editable = c >= 8 && c <= 11;
        QCOMPARE(bool(w.model()->flags(cell) & Qt::ItemIsEditable), editable);
        QCOMPARE(w.model()->setData(cell, "X"), editable);
    }
}

void TestExportWindow::editedPlateGoesToFileNotArchive()
{
    Fixture f;
    store(2);
    const QByteArray archiveBefore = readFile(interventiArchivePath());
    TfrmExpInterventi w(nullptr);
    w.show();
    // The window must be active so key clicks reach the grid and the cell editor.
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // Typed in the grid as the operator would: select the plate of card 2, type, Enter.
    w.grdRecords->setFocus();
    w.grdRecords->setCurrentIndex(w.model()->index(1, 9));
    QTest::keyClicks(w.grdRecords, "Z"); // the first key opens the cell's editor
    // After the first key the editor holds the focus, so the rest is typed into it through the
    // focus widget.
    QTest::keyClicks(QApplication::focusWidget(), "Z999ZZ");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_COMPARE(w.model()->index(1, 9).data().toString(), QStringLiteral("ZZ999ZZ"));
    // Answers in order: yes to exporting, no to opening the file.
    f.messages.answers = {true, false};
    w.cmdEsportaClick();
    const QByteArray file = readFile(FolderStore::exportPath());
    QVERIFY(file.contains(">ZZ999ZZ</td>"));
    // Card 2's old plate is gone from the file, card 1's is still there, and the archive bytes are
    // unchanged: the edit lives only in the grid and the export.
    QVERIFY(!file.contains(">AB002CD</td>"));
    QVERIFY(file.contains(">AB001CD</td>"));
    QCOMPARE(readFile(interventiArchivePath()), archiveBefore);
    QCOMPARE(f.messages.texts(), (QStringList{kFirstQuestion, kDone}));
    QVERIFY(f.shell.opened.isEmpty());
}

void TestExportWindow::cellStillBeingTypedIsExported()
{
    Fixture f;
    store(2);
    TfrmExpInterventi w(nullptr);
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.grdRecords->setFocus();
    w.grdRecords->setCurrentIndex(w.model()->index(0, 9));
    // Q opens the editor and the rest is typed into it. Ctrl+E is then pressed inside the
    // still-open editor, and the export must take the text being typed.
    QTest::keyClicks(w.grdRecords, "Q");
    QTest::keyClicks(QApplication::focusWidget(), "Q111QQ"); // no Enter: the editor is still open
    f.messages.answers = {true, false};
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::ControlModifier);
    const QByteArray file = readFile(FolderStore::exportPath());
    QVERIFY(file.contains(">QQ111QQ</td>"));
    QVERIFY(!file.contains(">AB001CD</td>"));
    QCOMPARE(f.messages.texts(), (QStringList{kFirstQuestion, kDone}));
}

void TestExportWindow::noAtFirstQuestionWritesNothing()
{
    Fixture f;
    store(3);
    TfrmExpInterventi w(nullptr);
    w.show();
    // No at the first question: only that confirmation is asked and no export file is created.
    f.messages.answers = {false};
    QTest::mouseClick(w.cmdEsporta, Qt::LeftButton);
    QCOMPARE(f.messages.texts(), QStringList{kFirstQuestion});
    QCOMPARE(f.messages.messages[0].kind, Kind::Confirmation);
    QVERIFY(!QFileInfo::exists(FolderStore::exportPath()));
}

void TestExportWindow::yesAtSecondQuestionOpensTheFile()
{
    Fixture f;
    store(3);
    TfrmExpInterventi w(nullptr);
    w.show();
    f.messages.answers = {true, true};
    w.cmdEsportaClick();
    QCOMPARE(f.messages.texts(), (QStringList{kFirstQuestion, kDone}));
    // The shell gets the export path wrapped in double quotes; four <tr> are the header and three
    // cards.
    QCOMPARE(f.shell.opened, QStringList{u'"' + f.folder.path() + QStringLiteral("/Riepilogo_Interventi.xls\"")});
    QCOMPARE(readFile(FolderStore::exportPath()).count("<tr>"), 4);
}

void TestExportWindow::targetThatCannotBeReplacedKeepsPreviousFile()
{
    Fixture f;
    store(3);
    // A folder where the file should go: nothing can replace it.
    QVERIFY(QDir().mkpath(FolderStore::exportPath()));
    // A file inside the folder lets the test prove that the folder's content is left as it was.
    QVERIFY(QFile::copy(interventiArchivePath(), FolderStore::exportPath() + "/inside"));
    const QByteArray inside = readFile(FolderStore::exportPath() + "/inside");
    TfrmExpInterventi w(nullptr);
    w.show();
    f.messages.answers = {true, true};
    w.cmdEsportaClick();
    QCOMPARE(f.messages.texts(), (QStringList{kFirstQuestion, kFailed}));
    // The failure is a plain message and nothing is opened. Since QDir::Files lists only the
    // archive, nothing was written beside the blocking folder.
    QCOMPARE(f.messages.messages[1].kind, Kind::Plain);
    QVERIFY(f.shell.opened.isEmpty());
    QCOMPARE(readFile(FolderStore::exportPath() + "/inside"), inside);
    // No temporary file is left behind beside the target.
    QCOMPARE(QDir(f.folder.path()).entryList(QDir::Files), QStringList{"Archivio_Interventi.pro"});
}

void TestExportWindow::hintsAndGuide()
{
    Fixture f;
    TfrmExpInterventi w(nullptr);
    w.show();
    QCOMPARE(w.panInfo->text(), QStringLiteral("Esportazione archivio in Microsoft Excel."));
    const struct { QWidget *command; const char *hint; } rows[] = {
        {w.cmdEsporta, "Esporta l'archivio in formato Microsoft Excel."},
        {w.cmdGuida, "Visualizza la pagina della guida sensibile al contesto."},
        {w.cmdEsci, "Esci da questo ambiente di lavoro."},
    };
    // Each row moves the pointer twice onto the info shape, and x grows by one each time. Every
    // move therefore lands on a new point and counts as real movement that clears the hint.
    int x = 5;
    for (const auto &r : rows) {
        QTest::mouseMove(r.command);
        QCOMPARE(w.panInfo->text(), QString::fromUtf8(r.hint));
        QTest::mouseMove(w.shpInfo, QPoint(x++, 5));
        QTest::mouseMove(w.shpInfo, QPoint(x++, 5));
        QCOMPARE(w.panInfo->text(), QString());
    }
    bool seen = false;
    // Queued before the guide opens, this runs inside the guide's modal loop. It checks the title
    // and the three paragraphs, then rejects so cmdGuidaClick returns.
    QTimer::singleShot(0, [&] {
        if (auto *g = qobject_cast<TfrmGuida *>(QApplication::activeModalWidget())) {
            seen = true;
            QCOMPARE(g->lblTitolo->text(), QStringLiteral("Esportazione archivio interventi in Excel"));
            QCOMPARE(g->txtGuida->toPlainText().split("\n\n").size(), 3);
            g->reject();
        }
    });
    w.cmdGuidaClick();
    // seen is set only if the guide was the active modal window when the timer fired.
    QVERIFY(seen);
}

QTEST_MAIN(TestExportWindow)
#include "tst_export_window.moc"
