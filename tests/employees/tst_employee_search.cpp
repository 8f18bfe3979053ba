// The employee search in its two modes, and the employee card preview and print.
#include "Cards.h"
#include "TestSupport.h"
#include "UiSupport.h"

#include "archive/Archives.h"
#include "archive/PhotoFiles.h"
#include "common/Clock.h"
#include "employees/TfrmDipendenti.h"
#include "employees/TfrmStampaDipendenti.h"
#include "employees/TfrmTrovaDipendenti.h"
#include "interventions/TfrmInterventi.h"
#include "kit/ListPage.h"
#include "kit/PictureBox.h"
#include "kit/TextField.h"
#include "kit/Printing.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListView>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using Kind = MessageDialog::Kind;
using F = TSchedaDipendente;

namespace {

// The note is built from the name, so the notes tell cards with different names apart once loaded.
// Tests that need cards with the same name overwrite the note.
TSchedaDipendente employee(const QString &name, const QString &cel = QStringLiteral("3331234567"))
{
    TSchedaDipendente d;
    d[F::Dipendente] = name;
    d[F::Sesso] = "F";
    d[F::Cel] = cel;
    d[F::Qualifica] = "Autista";
    d[F::Reparto] = "Officina";
    d[F::Note] = "nota di " + name;
    return d;
}

// The double click goes to the viewport at the centre of the row's rectangle, because the list
// view takes its mouse events there. The row must be on screen for visualRect to be valid.
void doubleClickRow(ListPage *page, int row)
{
    QListView *view = page->lstRecords;
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(row, 0)).center());
}

// The tests read shown messages from messages and print jobs from printer.
struct Fixture {
    TempProgramFolder folder;
    MessageRecorder messages;
    PrintRecorder printer;
};

} // namespace

class TestEmployeeSearch : public QObject
{
    Q_OBJECT
private slots:
    void driverPickChangesOnlyTheDriver();
    void keyboardOnlyDriverPick();
    void employeeModeLoadsFifthCardWithPhoto();
    void identicalLinesLoadTheirOwnCard();
    void emptyListClosesAndLeavesCaller();
    void listPrintTitle();
    void previewAndPrintTitles();
    void sheetTextsAndPhotoBox_data();
    void sheetTextsAndPhotoBox();
    void photoTooLargeGivesWarningAndNoPrint_data();
    void photoTooLargeGivesWarningAndNoPrint();
};

// The search window gets the interventions screen as its third argument and "interventi" in
// lblMemory. In this mode, picking a line must copy only the employee's name and mobile into
// Tecnico and CelTec.
void TestEmployeeSearch::driverPickChangesOnlyTheDriver()
{
    Fixture f;
    storeCards<TSchedaDipendente>({employee("Rossi Anna", "320 111 2222"), employee("Verdi Luca", "3209999999")});
    TfrmInterventi screen;
    TSchedaIntervento card;
    card[TSchedaIntervento::Utente] = "Mario";
    card[TSchedaIntervento::Tecnico] = "Vecchio";
    card[TSchedaIntervento::Terminato] = yesNo::Yes;
    screen.loadCard(4, card);
    // Reading before back from the screen makes the comparison below include everything the screen
    // does to the loaded fields.
    const TSchedaIntervento before = screen.cardFromScreen();
    TfrmTrovaDipendenti w(&screen, nullptr, &screen);
    w.lblMemory->setText("interventi");
    w.show();
    // The lowercase "verdi" still finds "Verdi Luca", leaving exactly one line.
    QTest::keyClicks(w.txtDipendente, "verdi");
    w.btnCercaClick();
    QCOMPARE(w.panContainer->lines().size(), 1);
    doubleClickRow(w.panContainer, 0);
    QVERIFY(!w.isVisible());
    TSchedaIntervento expected = before;
    expected[TSchedaIntervento::Tecnico] = "Verdi Luca";
    expected[TSchedaIntervento::CelTec] = "3209999999";
    QCOMPARE(screen.cardFromScreen().fields, expected.fields);
    // The intervention screen must stay on position 4 after the pick.
    QCOMPARE(screen.lblPosizione->text(), QStringLiteral("4"));
}

// F2 in the driver field opens the search as a modal window, and keyClick does not return until
// that window closes. The zero-delay timer therefore runs inside the modal window's event loop and
// drives it from there.
void TestEmployeeSearch::keyboardOnlyDriverPick()
{
    Fixture f;
    storeCards<TSchedaDipendente>({employee("Bianchi Rosa"), employee("Rossi Anna"), employee("Verdi Luca", "3207777777")});
    TfrmInterventi screen;
    screen.show();
    // Without an active window the key presses and focus changes below would not reach the
    // widgets.
    QApplication::setActiveWindow(&screen);
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    screen.txtTecnico->setFocus();
    bool driven = false;
    QTimer::singleShot(0, [&] {
        auto *w = qobject_cast<TfrmTrovaDipendenti *>(QApplication::activeModalWidget());
        QVERIFY(w);
        QCOMPARE(w->lblMemory->text(), QStringLiteral("interventi"));
        QVERIFY(QTest::qWaitForWindowActive(w));
        QCOMPARE(w->focusWidget(), w->txtDipendente);
        // Cerca by the keyboard, then the arrows and Enter on the chosen line.
        w->btnCerca->setFocus();
        // Space on the focused button presses it, so the search runs from the keyboard alone.
        QTest::keyClick(w->btnCerca, Qt::Key_Space);
        QVERIFY(w->panContainer->isVisible());
        w->panContainer->lstRecords->setFocus();
        // The sorted list is Bianchi Rosa, Rossi Anna, Verdi Luca. Two Down presses move from the
        // first row to Verdi Luca.
        QTest::keyClick(w->panContainer->lstRecords, Qt::Key_Down);
        QTest::keyClick(w->panContainer->lstRecords, Qt::Key_Down);
        QTest::keyClick(w->panContainer->lstRecords, Qt::Key_Return);
        driven = true;
    });
    QTest::keyClick(screen.txtTecnico, Qt::Key_F2); // the driver pick from the field
    // A failed check inside the lambda only leaves the lambda. driven then stays false and the
    // test fails here.
    QVERIFY(driven);
    QCOMPARE(screen.txtTecnico->text(), QStringLiteral("Verdi Luca"));
    QCOMPARE(screen.txtCelTec->text(), QStringLiteral("3207777777"));
}

// Each pass has its own Fixture, so the photo saved in the first pass is gone in the second. The
// photo is stored under "5", the archive position of the fifth card.
void TestEmployeeSearch::employeeModeLoadsFifthCardWithPhoto()
{
    for (bool withPhoto : {true, false}) {
        Fixture f;
        QList<TSchedaDipendente> cards;
        for (int i = 1; i <= 6; ++i)
            cards << employee(QStringLiteral("Dipendente %1").arg(i));
        storeCards<TSchedaDipendente>(cards);
        if (withPhoto) {
            QImage photo(300, 400, QImage::Format_RGB32);
            photo.fill(Qt::darkGreen);
            QVERIFY(subSalvaFoto("5", photo, QImage()));
        }
        TfrmDipendenti screen;
        TfrmTrovaDipendenti w(&screen, &screen, nullptr);
        w.lblMemory->setText("dipendenti");
        w.show();
        QTest::keyClicks(w.txtDipendente, "dipendente 5");
        w.btnCercaClick();
        doubleClickRow(w.panContainer, 0);
        QCOMPARE(screen.lblPosizione->text(), QStringLiteral("5"));
        // The search line is picked, but all fields of the fifth card must load.
        QCOMPARE(screen.cardFromScreen().fields, cards[4].fields);
        if (withPhoto)
            QCOMPARE(screen.imgFoto->picture().size(), QSize(300, 400));
        else
            QCOMPARE(screen.imgFoto->picture(), screen.imgBianco);
    }
}

// The two Gemelli cards are at positions 2 and 3 and give identical lines, because the note is not
// part of the line. Each row must load the card at its own archive position, checked through the
// note, not the first card whose text matches.
void TestEmployeeSearch::identicalLinesLoadTheirOwnCard()
{
    Fixture f;
    TSchedaDipendente a = employee("Gemelli"), b = employee("Gemelli");
    a[F::Note] = "prima";
    b[F::Note] = "seconda";
    storeCards<TSchedaDipendente>({employee("Zeta"), a, b});
    for (int row : {0, 1}) {
        TfrmDipendenti screen;
        TfrmTrovaDipendenti w(&screen, &screen, nullptr);
        w.lblMemory->setText("dipendenti");
        w.show();
        w.btnCercaClick();
        QCOMPARE(w.panContainer->lines().line(0), w.panContainer->lines().line(1)); // sorted, stable
        doubleClickRow(w.panContainer, row);
        QCOMPARE(screen.lblPosizione->text(), QString::number(2 + row));
        QCOMPARE(screen.txtNote->text(), row == 0 ? QStringLiteral("prima") : QStringLiteral("seconda"));
    }
}

// On an empty archive, Trova only shows a message. A double click on the empty list closes the
// window and leaves the caller's field as it was.
void TestEmployeeSearch::emptyListClosesAndLeavesCaller()
{
    Fixture f;
    TfrmInterventi screen;
    screen.txtTecnico->setText("invariato");
    TfrmTrovaDipendenti w(&screen, nullptr, &screen);
    w.lblMemory->setText("interventi");
    w.show();
    w.btnCercaClick();
    QCOMPARE(w.panContainer->lblTrovate->text(), QStringLiteral("Il presente riepilogo contiene 0 schede"));
    w.panContainer->btnTrovaClick();
    QCOMPARE(f.messages.texts(), QStringList{"Ricerca non applicabile: la lista non contiene nessuna voce."});
    QTest::mouseDClick(w.panContainer->lstRecords->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    QVERIFY(!w.isVisible());
    QCOMPARE(screen.txtTecnico->text(), QStringLiteral("invariato"));
}

// With no caller screens, the list can still be printed: a single landscape job with the summary
// title.
void TestEmployeeSearch::listPrintTitle()
{
    Fixture f;
    storeCards<TSchedaDipendente>({employee("Rossi Anna")});
    TfrmTrovaDipendenti w(nullptr, nullptr, nullptr);
    w.show();
    w.btnCercaClick();
    QTest::mouseClick(w.panContainer->btnStampa, Qt::LeftButton);
    QCOMPARE(f.printer.jobs.size(), 1);
    QCOMPARE(f.printer.jobs[0].second.name, QStringLiteral("Riepilogo schede dipendenti in archivio"));
    QCOMPARE(f.printer.jobs[0].second.layout.orientation(), QPageLayout::Landscape);
}

// The preview and print windows build the same sheet, but the preview's button reads "Mostra
// anteprima" and its titles lack "IN USO". Both windows close after the click, and the jobs are
// recorded in click order.
void TestEmployeeSearch::previewAndPrintTitles()
{
    Fixture f;
    const TSchedaDipendente card = employee("Rossi Anna");
    TfrmAnteprimaDipendenti preview(nullptr, card, QImage());
    QCOMPARE(preview.windowTitle(), QStringLiteral(" Anteprima di stampa"));
    QCOMPARE(preview.btnStampa->text(), QStringLiteral("Mostra anteprima"));
    preview.show();
    preview.btnStampaClick();
    TfrmStampaDipendenti print(nullptr, card, QImage());
    QCOMPARE(print.btnStampa->text(), QStringLiteral("Stampa"));
    print.show();
    print.btnStampaClick();
    QVERIFY(!preview.isVisible() && !print.isVisible());
    QCOMPARE(f.printer.jobs.size(), 2);
    QCOMPARE(f.printer.jobs[0].first, Printing::Action::Preview);
    QCOMPARE(f.printer.jobs[1].first, Printing::Action::Print);
    // Collects the first text line of every object whose name starts with titVoce, across all
    // bands of the report's source.
    const auto titles = [](const report::Prepared &r) {
        QStringList t;
        for (const report::Band &b : r.source->bands)
            for (const report::Object &o : b.objects)
                if (o.name.startsWith("titVoce"))
                    t << o.lines.value(0);
        return t;
    };
    QVERIFY(titles(f.printer.jobs[0].second).contains("VEICOLI ASSEGNATI"));
    QVERIFY(!titles(f.printer.jobs[0].second).contains("VEICOLI ASSEGNATI IN USO"));
    QVERIFY(titles(f.printer.jobs[1].second).contains("VEICOLI ASSEGNATI IN USO"));
    QCOMPARE(titles(f.printer.jobs[1].second).size(), 24);
}

// The photo keeps its proportions inside a 188 x 140 mm box. For 300 x 400 the height limits it:
// 140 mm tall, 140 * 300 / 400 = 105 mm wide. For 1600 x 600 the width limits it: 188 mm wide, 188
// * 600 / 1600 = 70.5 mm tall.
void TestEmployeeSearch::sheetTextsAndPhotoBox_data()
{
    QTest::addColumn<QSize>("photo");
    QTest::addColumn<QSizeF>("printedMm");
    QTest::newRow("portrait 300 x 400: 105 x 140 mm") << QSize(300, 400) << QSizeF(105, 140);
    QTest::newRow("wide 1600 x 600: fills the width") << QSize(1600, 600) << QSizeF(188, 70.5);
}

void TestEmployeeSearch::sheetTextsAndPhotoBox()
{
    QFETCH(QSize, photo);
    QFETCH(QSizeF, printedMm);
    Fixture f;
    TSchedaDipendente card = employee("Rossi Anna");
    card[F::Citta] = "Città di Castello";
    // A 250-character note and an accented city check that long and non-ASCII texts still reach
    // the printed page.
    card[F::Note] = QString(250, u'n');
    QImage picture(photo, QImage::Format_RGB32);
    picture.fill(Qt::black);
    TfrmStampaDipendenti w(nullptr, card, picture);
    w.show();
    w.btnStampaClick();
    QCOMPARE(f.printer.jobs.size(), 1);
    const report::Prepared &r = f.printer.jobs[0].second;
    const QString text = pdfText(report::renderPdf(r), f.folder.path());
    QVERIFY(text.contains("Rossi Anna"));
    QVERIFY(text.contains("CITTA'"));
    QVERIFY(text.contains("Città di Castello"));
    QVERIFY(text.contains("VEICOLI ASSEGNATI IN USO"));
    // The photo: measured on the rendered page (10 px a millimetre), black inside the box.
    const QImage page = report::renderPage(r, 0, 254);
    // The box starts at 110, 210 pixels and is 1880 x 1400 pixels, the 188 x 140 mm of the data
    // rows.
    const QRect box(int((10 + 1) * 10), int((10 + 11) * 10), 1880, 1400);
    // The bounds start inverted, so the first dark pixel sets all four of them.
    int left = box.right(), right = box.left(), top = box.bottom(), bottom = box.top();
    // Sampling every second pixel is enough, since the allowed error of 1 mm is 10 pixels.
    for (int y = box.top(); y <= box.bottom(); y += 2)
        for (int x = box.left(); x <= box.right(); x += 2)
            if (qGray(page.pixel(x, y)) < 40) {
                left = qMin(left, x);
                right = qMax(right, x);
                top = qMin(top, y);
                bottom = qMax(bottom, y);
            }
    QVERIFY(qAbs((right - left) / 10.0 - printedMm.width()) < 1.0);
    QVERIFY(qAbs((bottom - top) / 10.0 - printedMm.height()) < 1.0);
    QVERIFY(qAbs((left + right) / 2 - box.center().x()) < 10);  // centred
    QVERIFY(qAbs((top + bottom) / 2 - box.center().y()) < 10);
}

// 7072 x 7072 is 50,013,184 pixels. Format_Mono stores one bit per pixel, so the test image takes
// only about 6 MB.
void TestEmployeeSearch::photoTooLargeGivesWarningAndNoPrint_data()
{
    QTest::addColumn<bool>("preview");
    QTest::newRow("preview") << true;
    QTest::newRow("print") << false;
}

void TestEmployeeSearch::photoTooLargeGivesWarningAndNoPrint()
{
    QFETCH(bool, preview);
    Fixture f;
    const QImage huge(7072, 7072, QImage::Format_Mono); // 50 megapixels and a little more
    // Holding the window through the common base EmployeeSheetWindow lets the same checks run on
    // both kinds.
    std::unique_ptr<EmployeeSheetWindow> w;
    if (preview)
        w = std::make_unique<TfrmAnteprimaDipendenti>(nullptr, employee("x"), huge);
    else
        w = std::make_unique<TfrmStampaDipendenti>(nullptr, employee("x"), huge);
    w->show();
    w->btnStampaClick();
    QVERIFY(f.printer.jobs.isEmpty());
    QVERIFY(!w->isVisible());
    // Only the text of the warning differs between the two windows.
    QCOMPARE(f.messages.messages.size(), 1);
    QCOMPARE(f.messages.messages[0].kind, Kind::Warning);
    QCOMPARE(f.messages.messages[0].text, preview
        ? QStringLiteral("Attenzione: la visualizzazione dell'anteprima di stampa non è andata a buon fine.\n\r\n\rSi consiglia di ridurre le dimensioni della foto.")
        : QStringLiteral("Attenzione: la stampa della scheda non è andata a buon fine.\n\r\n\rSi consiglia di ridurre le dimensioni della foto."));
}

// The windows and clicks need a full widget application.
QTEST_MAIN(TestEmployeeSearch)
#include "tst_employee_search.moc"
