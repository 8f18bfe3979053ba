// The windows reached from the intervention screen that list and print cards.
#include "Cards.h"
#include "TestSupport.h"
#include "UiSupport.h"

#include "archive/Archives.h"
#include "common/Clock.h"
#include "interventions/TfrmInterventi.h"
#include "interventions/TfrmPendenti.h"
#include "interventions/TfrmStampaIntervento.h"
#include "employees/EmployeeLists.h"
#include "employees/TfrmTrovaDipendenti.h"
#include "interventions/InterventiLists.h"
#include "interventions/TfrmTrovaInterventi.h"
#include "kit/LineListModel.h"
#include "kit/ListPage.h"
#include "kit/TextField.h"
#include "kit/Printing.h"
#include "reports/TemplateRiepilogo.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListView>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QtTest>

using Kind = MessageDialog::Kind;
using F = TSchedaIntervento;

namespace {

// Fixed moment that each Fixture installs as the clock, so the date and time printed in footers
// are known in advance and can be compared as literal text.
const QDateTime kNow(QDate(2026, 12, 12), QTime(9, 5, 30));

// Per-test environment: a temporary program folder, recorders whose messages and print jobs the
// tests inspect afterwards, and the intervention screen that list windows load cards into and use
// as parent. Members are built in declaration order and destroyed in reverse, so the screen is
// torn down before the recorders and the folder.
struct Fixture {
    TempProgramFolder folder;
    MessageRecorder messages;
    PrintRecorder printer;
    TfrmInterventi screen;
    // The clock stays frozen for the whole life of the fixture; the destructor passes a
    // default-constructed QDateTime so the frozen time is cleared for whatever runs next.
    Fixture() { Clock::setFixedForTesting(kNow); }
    ~Fixture() { Clock::setFixedForTesting({}); }
};

// Sends a real double click to the centre of the row's visual rectangle, so the view's own hit
// testing picks the row rather than a direct slot call. The row must exist and be laid out, which
// is why callers show the window first.
void doubleClickRow(ListPage *page, int row)
{
    QListView *view = page->lstRecords;
    const QRect r = view->visualRect(view->model()->index(row, 0));
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, r.center());
}

// Collects the page's lines through its lines() accessor, one string per row, so tests compare the
// text the page built rather than what the view displays.
QStringList modelLines(const ListPage *page)
{
    QStringList out;
    for (qsizetype i = 0; i < page->lines().size(); ++i)
        out << page->lines().line(i);
    return out;
}

} // namespace

// Qt Test class: each private slot runs as one test, and a slot ending in _data supplies the rows
// for the slot of the same name.
class TestInterventiLists : public QObject
{
    Q_OBJECT
private slots:
    // Tests of the pending-interventions window: filling, model consistency, find, opening a card
    // and printing the list.
    void pendingListsThePendingCards();
    void pendingModelPassesTheModelTester();
    void findOnEmptyListSaysSo();
    void findMovesAndWraps();
    void doubleClickLoadsThatVeryCard_data();
    void doubleClickLoadsThatVeryCard();
    void enterOnALineActsAsDoubleClick();
    void doubleClickOnEmptyListClosesAndLeavesScreen();
    void cardGoneSinceFillingClosesSilently();
    void pendingPrintHasTitleLinesAndFooter();
    void longListSplitsAcrossPagesWithFooterOnce();
    void nothingLandsBelowThePrintableArea();
    void lineTallerThanThePageEnds();
    void emptyListPrintHasTitleAndFooter();

    // Tests of the archive search window, with its filter page and result page.
    void searchFiltersAndCountLine_data();
    void searchFiltersAndCountLine();
    void eachFilterLooksInItsOwnField();
    void searchEnterChainAndFrames();
    void searchFailureStaysOnFilterPage();
    void searchOpensCardWithItsFlag();
    void searchPrintTitle();

    // Tests of the single-card print window and of printing without an installed printer.
    void cardPrintRows();
    void withoutPrinterThePrintBecomesAPdf();
    void cardPrintCancelPrintsNothing();
    void cardPrintUnsavedCardFromTheScreen();
};

// Of the four cards, only the first and the fourth are listed: the cards built with yesNo::Yes and
// with an empty string are left out, while the one with " No " padded by spaces still counts as
// pending.
void TestInterventiLists::pendingListsThePendingCards()
{
    Fixture f;
    storeCards<TSchedaIntervento>({interventionCard("uno"), interventionCard("due", yesNo::Yes), interventionCard("tre", ""), interventionCard("quattro", " No ")});
    TfrmPendenti w(&f.screen, &f.screen);
    w.show();
    const QStringList lines = modelLines(w.panContainer);
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines[0].startsWith("Data: 05/03/2024  Cliente: uno "));
    QVERIFY(lines[1].startsWith("Data: 05/03/2024  Cliente: quattro "));
    QCOMPARE(w.windowTitle(), QStringLiteral(" Riepilogo interventi in corso"));
    // Besides the content, the window's title, its size and the initial focus on the find field
    // are fixed expectations.
    QCOMPARE(w.size(), QSize(862, 560));
    QCOMPARE(w.focusWidget(), w.panContainer->txtTrova);
    // Font and width come from the model through FontRole and SizeHintRole, not from the view, so
    // they are read off the first index.
    const auto font = w.panContainer->lstRecords->model()->index(0, 0).data(Qt::FontRole).value<QFont>();
    QCOMPARE(font.family(), QStringLiteral("Courier New"));
    QCOMPARE(font.pointSize(), 12);
    QCOMPARE(w.panContainer->lstRecords->model()->index(0, 0).data(Qt::SizeHintRole).toSize().width(), 1600);
}

// The tester is attached before show(), so it checks every signal the model emits while it is
// filled and again when clear() empties it, failing through QtTest on any inconsistent
// notification.
void TestInterventiLists::pendingModelPassesTheModelTester()
{
    Fixture f;
    storeCards<TSchedaIntervento>({interventionCard("uno"), interventionCard("due"), interventionCard("tre")});
    TfrmPendenti w(&f.screen, &f.screen);
    auto *model = qobject_cast<LineListModel *>(w.panContainer->lstRecords->model());
    QVERIFY(model);
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    w.show();
    QCOMPARE(model->rowCount(), 3);
    model->clear();
    QCOMPARE(model->rowCount(), 0);
}

// With no cards, pressing Trova does not search: exactly one plain message explains that the list
// is empty.
void TestInterventiLists::findOnEmptyListSaysSo()
{
    Fixture f;
    TfrmPendenti w(&f.screen, &f.screen);
    w.show();
    QTest::mouseClick(w.panContainer->btnTrova, Qt::LeftButton);
    QCOMPARE(f.messages.messages.size(), 1);
    QCOMPARE(f.messages.messages[0].kind, Kind::Plain);
    QCOMPARE(f.messages.messages[0].text, QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce."));
}

// Cards land at rows 0, 1 and 2; the typed text matches rows 0 and 2 regardless of letter case,
// while row 1 does not match.
void TestInterventiLists::findMovesAndWraps()
{
    Fixture f;
    TSchedaIntervento a = interventionCard("Rossi A"), b = interventionCard("Bianchi"), c = interventionCard("rossi C");
    storeCards<TSchedaIntervento>({a, b, c});
    TfrmPendenti w(&f.screen, &f.screen);
    w.show();
    ListPage *page = w.panContainer;
    // Reads the current row each time it is called, so every check sees the state after the
    // preceding click.
    const auto row = [&] { return page->lstRecords->currentIndex().row(); };
    page->lstRecords->setCurrentIndex(page->lstRecords->model()->index(1, 0));
    // Traced: row 1 is current, yet the first click selects row 0 because new text starts from the
    // top; the second finds row 2; the third finds no later match and wraps to row 0.
    QTest::keyClicks(page->txtTrova, "ROSSI");
    page->btnTrovaClick();
    QCOMPARE(row(), 0); // a new search starts from the top
    page->btnTrovaClick();
    QCOMPARE(row(), 2);
    page->btnTrovaClick();
    QCOMPARE(row(), 0); // wrapped
    // Enter in the text moves to Trova without finding.
    page->txtTrova->setFocus();
    // Changing the text makes the next click a new search; Enter only moves focus to the button,
    // so the row stays 0 until the click finds row 1.
    page->txtTrova->clear();
    QTest::keyClicks(page->txtTrova, "bianchi");
    QTest::keyClick(page->txtTrova, Qt::Key_Return);
    QCOMPARE(row(), 0);
    QCOMPARE(w.focusWidget(), page->btnTrova);
    page->btnTrovaClick();
    QCOMPARE(row(), 1);
}

// Each row pairs a list row with the archive position it must load. The five cards are stored in
// order at positions 1 to 5, and the closed ones at 1 and 4 are not listed, so rows 0, 1 and 2
// correspond to positions 2, 3 and 5.
void TestInterventiLists::doubleClickLoadsThatVeryCard_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("position");
    QTest::newRow("first of two identical lines") << 0 << "2";
    QTest::newRow("second of two identical lines") << 1 << "3";
    QTest::newRow("another line") << 2 << "5";
}

void TestInterventiLists::doubleClickLoadsThatVeryCard()
{
    QFETCH(int, row);
    QFETCH(QString, position);
    Fixture f;
    // The twins differ only in their notes; the final comparison of whole cards therefore proves
    // the window loads by stored position, not by matching the line text.
    TSchedaIntervento twinA = interventionCard("Gemello"), twinB = interventionCard("Gemello");
    twinA[F::Note] = "prima";
    twinB[F::Note] = "seconda"; // the notes are not in the line: the lines are identical
    TSchedaIntervento last = interventionCard("Ultimo");
    last[F::Terminato] = yesNo::No;
    storeCards<TSchedaIntervento>({interventionCard("chiuso", yesNo::Yes), twinA, twinB, interventionCard("chiuso", yesNo::Yes), last});
    TfrmPendenti w(&f.screen, &f.screen);
    w.show();
    // Guards the premise: if the two lines ever differed, the test would no longer exercise
    // identical lines.
    QCOMPARE(w.panContainer->lines().line(0), w.panContainer->lines().line(1));
    doubleClickRow(w.panContainer, row);
    // Loading a card accepts the dialog and hides it; the screen's position label then shows the
    // archive position that was loaded.
    QVERIFY(!w.isVisible());
    QCOMPARE(w.result(), int(QDialog::Accepted));
    QCOMPARE(f.screen.lblPosizione->text(), position);
    // A separate archive object reads the card at that position, and every field on the screen
    // must equal it.
    InterventiArchive a(interventiArchivePath());
    a.open();
    QCOMPARE(f.screen.cardFromScreen().fields, a.readCard(position.toLongLong()).fields);
}

// Down moves from row 0 to row 1 and Return opens that card, which is at position 2, exactly as a
// double click would.
void TestInterventiLists::enterOnALineActsAsDoubleClick()
{
    Fixture f;
    storeCards<TSchedaIntervento>({interventionCard("uno"), interventionCard("due"), interventionCard("tre")});
    TfrmPendenti w(&f.screen, &f.screen);
    w.show();
    QListView *view = w.panContainer->lstRecords;
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Return);
    QVERIFY(!w.isVisible());
    QCOMPARE(f.screen.lblPosizione->text(), QStringLiteral("2"));
}

// Text typed on the screen beforehand must survive: a double click on the empty viewport closes
// the window, loads no card and shows no message.
void TestInterventiLists::doubleClickOnEmptyListClosesAndLeavesScreen()
{
    Fixture f;
    f.screen.txtUtente->setText("in corso di scrittura");
    TfrmPendenti w(&f.screen, &f.screen);
    w.show();
    QTest::mouseDClick(w.panContainer->lstRecords->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    QVERIFY(!w.isVisible());
    QCOMPARE(f.screen.txtUtente->text(), QStringLiteral("in corso di scrittura"));
    QCOMPARE(f.screen.lblPosizione->text(), QString());
    QVERIFY(f.messages.messages.isEmpty());
}

// Two cards are listed, then the archive file is shortened before the double click, so the second
// line refers to a card that can no longer be read.
void TestInterventiLists::cardGoneSinceFillingClosesSilently()
{
    Fixture f;
    storeCards<TSchedaIntervento>({interventionCard("uno"), interventionCard("due")});
    TfrmPendenti w(&f.screen, &f.screen);
    w.show();
    // With the card unreadable, the window must still close, leave the position label empty and
    // raise no message.
    QFile::resize(interventiArchivePath(), 2764); // another copy of the archive, shorter
    doubleClickRow(w.panContainer, 1);
    QVERIFY(!w.isVisible());
    QCOMPARE(f.screen.lblPosizione->text(), QString());
    QVERIFY(f.messages.messages.isEmpty());
}

// Printing the pending list produces one Print job, landscape and on one page; its PDF text holds
// the title, one row per pending card with the closed card omitted, and the footer last.
void TestInterventiLists::pendingPrintHasTitleLinesAndFooter()
{
    Fixture f;
    storeCards<TSchedaIntervento>({interventionCard("uno"), interventionCard("due", yesNo::Yes), interventionCard("tre")});
    TfrmPendenti w(&f.screen, &f.screen);
    w.show();
    QTest::mouseClick(w.panContainer->btnStampa, Qt::LeftButton);
    QCOMPARE(f.printer.jobs.size(), 1);
    QCOMPARE(f.printer.jobs[0].first, Printing::Action::Print);
    const report::Prepared &r = f.printer.jobs[0].second;
    QCOMPARE(r.name, QStringLiteral("Riepilogo interventi in corso"));
    QCOMPARE(r.layout.orientation(), QPageLayout::Landscape);
    QCOMPARE(r.pages.size(), size_t(1));
    // The prepared report is rendered to PDF and its text extracted in the fixture folder, then
    // split into rows for comparison.
    const QString text = pdfText(report::renderPdf(r), f.folder.path());
    const QStringList rows = pdfRows(text);
    QVERIFY2(rows.size() >= 4, qPrintable(text));
    QCOMPARE(rows[0].trimmed(), QStringLiteral("Riepilogo interventi in corso"));
    QVERIFY2(rows[1].simplified().startsWith("Data: 05/03/2024 Cliente: uno Cel. 3331234567 Mezzo: Fiat Panda"), qPrintable(rows[1]));
    QVERIFY(rows[2].contains("Cliente: tre"));
    QCOMPARE(rows[3].trimmed(), QStringLiteral("Stampa eseguita in data 12/12/2026"));
    // The driver column lines up: every list line has it at the same place.
    QCOMPARE(rows[1].indexOf("Luca Verdi"), rows[2].indexOf("Luca Verdi"));
}

// Builds 200 distinct, ordered lines without a Fixture: prepare receives the fixed time directly.
void TestInterventiLists::longListSplitsAcrossPagesWithFooterOnce()
{
    QTemporaryDir dir;
    QStringList lines;
    // Field width 3 padded with '0', so 7 becomes "Riga numero 007" and the lines compare in
    // order.
    for (int i = 1; i <= 200; ++i)
        lines << QStringLiteral("Riga numero %1").arg(i, 3, 10, QChar(u'0'));
    const report::Prepared r = report::prepare(report::riepilogo(QStringLiteral("Titolo"), lines), kNow);
    QVERIFY(r.pages.size() >= 4);
    const QString text = pdfText(report::renderPdf(r), dir.path());
    // Pages are separated by form feeds in the extracted text; their count must equal the pages
    // the report prepared.
    const QStringList pages = text.split(u'\f', Qt::SkipEmptyParts);
    QCOMPARE(qsizetype(r.pages.size()), pages.size());
    int seen = 0;
    for (qsizetype p = 0; p < pages.size(); ++p) {
        for (const QString &row : pages[p].split(u'\n', Qt::SkipEmptyParts)) {
            const QString t = row.trimmed();
            // Only list lines are counted; seen indexes the next expected line, so a skipped,
            // repeated, reordered or cut line fails the comparison.
            if (t.startsWith("Riga numero ")) {
                // Every line once, whole, in order: none cut at a page end.
                QCOMPARE(t, lines[seen]);
                ++seen;
            }
        }
        // The footer appears only on the last page and the title only on the first.
        QCOMPARE(pages[p].contains("Stampa eseguita in data 12/12/2026"), p == pages.size() - 1);
        QCOMPARE(pages[p].contains("Titolo"), p == 0);
    }
    QCOMPARE(seen, 200);
}

void TestInterventiLists::nothingLandsBelowThePrintableArea()
{
    // Every list length from 1 to 300: each line placed once, in order; nothing below the
    // printable area; the footer once, after the last line.
    for (int n = 1; n <= 300; ++n) {
        QStringList lines;
        for (int i = 0; i < n; ++i)
            lines << QString::number(i);
        const report::Prepared r = report::prepare(report::riepilogo(QStringLiteral("Titolo"), lines), kNow);
        // The printable height in millimetres is the limit; 1e-6 absorbs floating-point rounding
        // in the bottom edges.
        const double height = r.layout.paintRect(QPageLayout::Millimeter).height();
        int next = 0;
        int footers = 0;
        for (std::size_t p = 0; p < r.pages.size(); ++p) {
            for (const report::Placed &placed : r.pages[p].objects) {
                QVERIFY2(placed.mm.bottom() <= height + 1e-6,
                         qPrintable(QStringLiteral("%1 lines: %2 ends at %3 mm of %4 on page %5")
                                        .arg(n).arg(placed.object->name).arg(placed.mm.bottom()).arg(height).arg(p + 1)));
                // Picks out the list object: it either carries several lines, or, when n is 1,
                // exactly the single list line. Each piece of it must start where the previous one
                // ended, so a piece with firstLine 0 and lineCount 38 forces the next to have
                // firstLine 38, covering 0 to n-1 without gaps or overlaps.
                if (placed.object->lines.size() > 1 || placed.object->lines == QStringList{lines[0]}) {
                    QCOMPARE(placed.firstLine, next);
                    next += placed.lineCount;
                }
                // The footer is found by its text; it must sit on the last page and come after
                // every list line has been placed.
                if (placed.object->lines.join(QString()).contains(QStringLiteral("Stampa eseguita"))) {
                    ++footers;
                    QCOMPARE(p, r.pages.size() - 1);
                    QCOMPARE(next, n);
                }
            }
        }
        // After all pages, every line was placed and exactly one footer was found.
        QCOMPARE(next, n);
        QCOMPARE(footers, 1);
    }
}

// A template with a single band holding one object much taller than any page.
void TestInterventiLists::lineTallerThanThePageEnds()
{
    report::Template t;
    t.name = QStringLiteral("Alta");
    report::Band band{QStringLiteral("dati"), report::BandKind::MasterData, 1000, {}};
    report::Object tall = report::text("memLinee", QRectF(0, 0, 100, 2000), {});
    // With two lines that each exceed a page, prepare must still finish and return exactly two
    // pages.
    tall.lines = QStringList{"uno", "due"}; // each line 1000 mm high
    band.objects.push_back(tall);
    t.bands.push_back(band);
    const report::Prepared r = report::prepare(t, kNow);
    QCOMPARE(r.pages.size(), std::size_t(2));
}

// An empty list still yields one page whose text has just two rows: the title and the footer.
void TestInterventiLists::emptyListPrintHasTitleAndFooter()
{
    const report::Prepared r = report::prepare(report::riepilogo(QStringLiteral("Vuoto"), {}), kNow);
    QCOMPARE(r.pages.size(), size_t(1));
    QTemporaryDir dir;
    const QStringList rows = pdfRows(pdfText(report::renderPdf(r), dir.path()));
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0].trimmed(), QStringLiteral("Vuoto"));
    QCOMPARE(rows[1].trimmed(), QStringLiteral("Stampa eseguita in data 12/12/2026"));
}

// Columns: the object name of the filter field, the text typed into it, and how many cards the
// search must return.
void TestInterventiLists::searchFiltersAndCountLine_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("found");
    // Blank text counts as no filter, so all three cards are returned, closed and empty-flag cards
    // included.
    QTest::newRow("none in use: every card") << "txtNote" << "   " << 3;
    QTest::newRow("one") << "txtUtente" << "bianchi" << 1;
    QTest::newRow("none found") << "txtTarga" << "zz" << 0;
}

void TestInterventiLists::searchFiltersAndCountLine()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(int, found);
    Fixture f;
    storeCards<TSchedaIntervento>({interventionCard("Rossi"), interventionCard("Bianchi", yesNo::Yes), interventionCard("Verdi", "")});
    TfrmTrovaInterventi w(&f.screen, &f.screen);
    // Set before show(), as in searchOpensCardWithItsFlag.
    w.lblMemory->setText("interventi");
    w.show();
    QVERIFY(w.panAvvio->isVisible());
    QVERIFY(!w.panContainer->isVisible());
    QTest::keyClicks(w.findChild<TextField *>(field), typed);
    // Press and release are sent separately so the waiting label can be checked after the press
    // and before the release runs the search.
    QTest::mousePress(w.btnCerca, Qt::LeftButton);
    QVERIFY(w.lblAttendere->isVisible()); // shown as the button goes down
    QTest::mouseRelease(w.btnCerca, Qt::LeftButton);
    // After the search, the filter page is hidden and the result page shown.
    QVERIFY(!w.panAvvio->isVisible());
    QVERIFY(w.panContainer->isVisible());
    QCOMPARE(w.panContainer->lines().size(), found);
    QCOMPARE(w.panContainer->lblTrovate->text(), QStringLiteral("Il presente riepilogo contiene %1 schede").arg(found));
    // lblConta counts the filters in use: whitespace-only text counts as 0, anything else as 1.
    QCOMPARE(w.lblConta->text(), QString::number(text::isBlank(typed) ? 0 : 1));
    QCOMPARE(w.focusWidget(), w.panContainer->txtTrova);
}

void TestInterventiLists::eachFilterLooksInItsOwnField()
{
    // Card i carries the mark in the i-th searched field only: the filter of that field, and
    // only it, finds card i. Both search windows.
    const auto check = [](auto &window, const auto &searched, auto makeCard, auto store) {
        using Record = decltype(makeCard());
        QList<Record> cards;
        for (std::size_t i = 0; i < searched.size(); ++i) {
            Record c = makeCard();
            // Card i gets the mark in field searched[i]; stored in order, card i sits at position
            // i + 1, which is why card - 1 is used below.
            c.fields[std::size_t(searched[i])] = QStringLiteral("zqx");
            cards << c;
        }
        store(cards);
        const QList<TextField *> filters = window.panAvvio->template findChildren<TextField *>();
        // The filter page must hold one TextField per searched field, so every filter is exercised
        // exactly once.
        QCOMPARE(std::size_t(filters.size()), searched.size());
        for (TextField *filter : filters) {
            for (TextField *other : filters)
                other->clear();
            // All other filters are cleared so only this one is in use; upper case against the
            // stored lower-case mark checks that matching ignores case.
            filter->setText("ZQX");
            window.btnCercaClick();
            QCOMPARE(window.panContainer->lines().size(), 1);
            const qint64 card = window.panContainer->lines().position(0);
            // The field the window's field is named after is the one that holds the mark.
            const QString name = filter->objectName().mid(3);
            const auto &layout = Record::Layout;
            QCOMPARE(QString::fromLatin1(layout[std::size_t(searched[std::size_t(card - 1)])].name), name);
            // Switches back to the filter page by hand before trying the next filter.
            window.panContainer->hide();
            window.panAvvio->show();
        }
    };
    {
        Fixture f;
        TfrmTrovaInterventi w(&f.screen, &f.screen);
        w.show();
        check(w, kSearchFields, [] { return TSchedaIntervento{}; },
              [](const QList<TSchedaIntervento> &c) { storeCards<TSchedaIntervento>(c); });
    }
    {
        Fixture f;
        // The employee search window is built with null arguments; only its filter and result
        // pages are used.
        TfrmTrovaDipendenti w(nullptr, nullptr, nullptr);
        w.show();
        check(w, kEmployeeSearchFields, [] { return TSchedaDipendente{}; },
              [](const QList<TSchedaDipendente> &c) { storeCards<TSchedaDipendente>(c); });
    }
}

void TestInterventiLists::searchEnterChainAndFrames()
{
    Fixture f;
    TfrmTrovaInterventi w(&f.screen, &f.screen);
    w.show();
    // The window is made active so QApplication::focusWidget() reports real focus changes.
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // The chain ends with its first field, so Enter on the last field must bring focus back to the
    // first.
    const QStringList chain = {"txtData", "txtOperatore", "txtUtente", "txtCelUte", "txtGuasto", "txtLuogo",
                               "txtTipo", "txtTarga", "txtTecnico", "txtNote", "txtData"};
    // Each filter field has its own frame widget, named by number and not in chain order.
    const QMap<QString, QString> frames = {{"txtData", "effCampo01"}, {"txtOperatore", "effCampo02"},
                                           {"txtTecnico", "effCampo03"}, {"txtNote", "effCampo04"},
                                           {"txtGuasto", "effCampo05"}, {"txtLuogo", "effCampo06"},
                                           {"txtTipo", "effCampo07"}, {"txtTarga", "effCampo08"},
                                           {"txtUtente", "effCampo09"}, {"txtCelUte", "effCampo10"}};
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("txtData"));
    for (qsizetype i = 0; i + 1 < chain.size(); ++i) {
        QWidget *frame = w.findChild<QWidget *>(frames[chain[i]]);
        QVERIFY(frame->isVisible());
        // The frame surrounds its field with a 4-pixel margin on every side.
        QCOMPARE(frame->geometry(), w.findChild<QWidget *>(chain[i])->geometry().adjusted(-4, -4, 4, 4));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(!frame->isVisible() || chain[i] == chain[i + 1]);
        QCOMPARE(QApplication::focusWidget()->objectName(), chain[i + 1]);
    }
    QVERIFY(w.panAvvio->isVisible()); // Enter never starts the search
}

// A directory created at the archive path makes the search fail: one plain message with the
// archive error text, and the window stays open on its filter page.
void TestInterventiLists::searchFailureStaysOnFilterPage()
{
    Fixture f;
    QVERIFY(QDir().mkpath(interventiArchivePath()));
    TfrmTrovaInterventi w(&f.screen, &f.screen);
    w.show();
    w.btnCercaClick();
    QCOMPARE(f.messages.messages.size(), 1);
    QCOMPARE(f.messages.messages[0].kind, Kind::Plain);
    QCOMPARE(f.messages.messages[0].text, archiveErrorText());
    QVERIFY(w.panAvvio->isVisible());
    QVERIFY(w.isVisible());
}

// Eight cards, only the seventh marked as finished; the lower-case text typed into the customer
// filter matches only that card.
void TestInterventiLists::searchOpensCardWithItsFlag()
{
    Fixture f;
    QList<TSchedaIntervento> cards;
    for (int i = 1; i <= 8; ++i)
        cards << interventionCard(QStringLiteral("Cliente %1").arg(i), i == 7 ? yesNo::Yes : yesNo::No);
    storeCards(cards);
    TfrmTrovaInterventi w(&f.screen, &f.screen);
    w.lblMemory->setText("interventi");
    w.show();
    QTest::keyClicks(w.txtUtente, "cliente 7");
    w.btnCercaClick();
    QCOMPARE(w.panContainer->lines().size(), 1);
    doubleClickRow(w.panContainer, 0);
    QVERIFY(!w.isVisible());
    // Loading the card from the search result brings its position and its finished flag onto the
    // screen, not just the text fields.
    QCOMPARE(f.screen.lblPosizione->text(), QStringLiteral("7"));
    QVERIFY(f.screen.chkTerminato->isChecked());
    QCOMPARE(f.screen.txtUtente->text(), QStringLiteral("Cliente 7"));
}

// Printing from the search window uses its own title, both as the job name and as the text of the
// TXTTITOLO object.
void TestInterventiLists::searchPrintTitle()
{
    Fixture f;
    storeCards<TSchedaIntervento>({interventionCard("uno")});
    TfrmTrovaInterventi w(&f.screen, &f.screen);
    w.show();
    // With no filter in use the search lists the stored card, so there is a result to print.
    w.btnCercaClick();
    QTest::mouseClick(w.panContainer->btnStampa, Qt::LeftButton);
    QCOMPARE(f.printer.jobs.size(), 1);
    QCOMPARE(f.printer.jobs[0].second.name, QStringLiteral("Riepilogo schede interventi in archivio"));
    QCOMPARE(f.printer.jobs[0].second.source->findObject("TXTTITOLO")->lines,
             QStringList{"Riepilogo schede interventi in archivio"});
}

// Prints one card through its print window: one Print job, portrait, on one page.
void TestInterventiLists::cardPrintRows()
{
    Fixture f;
    TSchedaIntervento c = interventionCard("Mario Rossi", yesNo::Yes);
    // The note is long enough to overflow its row, so the row must stay single instead of growing
    // or wrapping.
    c[F::Note] = QString(300, u'n'); // far wider than its row: stays on one line
    TfrmStampaIntervento w(&f.screen, c);
    // Window size and title are fixed expectations, checked before the window is shown.
    QCOMPARE(w.size(), QSize(364, 287));
    QCOMPARE(w.windowTitle(), QStringLiteral(" Stampa scheda"));
    w.show();
    QTest::mouseClick(w.btnStampa, Qt::LeftButton);
    QVERIFY(!w.isVisible());
    QCOMPARE(f.printer.jobs.size(), 1);
    const report::Prepared &r = f.printer.jobs[0].second;
    QCOMPARE(r.pages.size(), size_t(1));
    QCOMPARE(r.layout.orientation(), QPageLayout::Portrait);
    const QStringList rows = pdfRows(pdfText(report::renderPdf(r), f.folder.path()));
    // Each PDF row must begin with the expected text once simplified() collapses runs of spaces.
    const QStringList expected = {
        "SCHEDA INTERVENTO",
        "Data segnalazione: 05/03/2024",
        "Ora segnalazione: 09:05",
        "Operatore: Anna",
        "Automobilista segnalatore: Mario Rossi",
        "Tel. cellulare: 3331234567",
        "Problema segnalato: Foratura",
        "Luogo emergenza: A1 km 12",
        "Veicolo da soccorrere: Fiat Panda Targa: AB123CD",
        "Conduttore carroattrezzi: Luca Verdi",
        "Tel. cellulare: 3207654321",
        "Note:",
        "Intervento terminato: Sì",
        "Stampa eseguita in data 12/12/2026 alle ore 09:05:30",
    };
    QCOMPARE(rows.size(), expected.size());
    for (qsizetype i = 0; i < rows.size(); ++i)
        QVERIFY2(rows[i].simplified().startsWith(expected[i]), qPrintable(rows[i] + " / " + expected[i]));
    // Row 11 is the note row: the caption followed by part of the note.
    QVERIFY(rows[11].contains("nnnn")); // the note row, cut at its right edge
    // The values start in one column, after the caption column.
    QCOMPARE(rows[1].indexOf("05/03/2024"), rows[3].indexOf("Anna"));
    // The bars are drawn under their texts: dark text pixels inside the title and footer bars.
    const QImage page = report::renderPage(r, 0, 100);
    // Converts the 100 dpi render to pixels per millimetre, about 3.937.
    const double dpmm = 100 / 25.4;
    const auto darkPixelsIn = [&](QRectF mm) {
        int dark = 0;
        // Traced for the title bar {1, 1, 188, 5.8}: left and top are int(11 * 3.937) = 43, width
        // int(188 * 3.937) = 740, height int(5.8 * 3.937) = 22. The loops then stay 2 pixels
        // inside each edge and count pixels with gray below 80.
        const QRect px(int((mm.left() + 10) * dpmm), int((mm.top() + 10) * dpmm), int(mm.width() * dpmm), int(mm.height() * dpmm));
        for (int y = px.top() + 2; y < px.bottom() - 2; ++y)
            for (int x = px.left() + 2; x < px.right() - 2; ++x)
                dark += qGray(page.pixel(x, y)) < 80;
        return dark;
    };
    // The title bar is checked at 1 mm from the top, the footer bar at 68 mm.
    QVERIFY(darkPixelsIn({1, 1, 188, 5.8}) > 50);
    QVERIFY(darkPixelsIn({1, 68, 188, 5.8}) > 50);
    // The extracted PDF rows hide exact spacing, so the vehicle line is read from the prepared
    // object, where three spaces separate vehicle and plate.
    const QString tipo = r.source->findObject("txtTipo")->lines.value(0);
    QCOMPARE(tipo, QStringLiteral("Fiat Panda   Targa: AB123CD"));
}

void TestInterventiLists::withoutPrinterThePrintBecomesAPdf()
{
    // The test needs the save-as-PDF path, which is taken only when no default printer exists.
    if (!QPrinterInfo::defaultPrinterName().isEmpty())
        QSKIP("a printer is installed here: the print would go to it");
    TempProgramFolder folder;
    MessageRecorder messages;
    FileDialogRecorder files;
    ShellRecorder shell;
    const report::Prepared r = report::prepare(report::riepilogo(QStringLiteral("Riepilogo interventi in corso"), {"riga"}), kNow);
    // Answers for the three dialogs in order: a name without extension, an empty answer that
    // cancels, and a path later blocked by a folder.
    files.answers = {folder.file("stampa"), QString(), folder.file("cartella.pdf")};
    Printing::print(nullptr, r);
    // Only the first print has asked so far; its dialog is a save dialog with a PDF filter and
    // proposes the report name plus ".pdf".
    QCOMPARE(files.requests.size(), 1);
    QVERIFY(files.requests[0].save);
    QCOMPARE(files.requests[0].title, QStringLiteral("Salva la stampa come documento PDF"));
    QCOMPARE(files.requests[0].filter, QStringLiteral("Documenti PDF (*.pdf)"));
    QVERIFY(files.requests[0].proposed.endsWith("/Riepilogo interventi in corso.pdf"));
    // ".pdf" was added to the chosen name; the file starts with the PDF signature and is opened
    // once, passed as a quoted native path.
    QVERIFY(readFile(folder.file("stampa.pdf")).startsWith("%PDF"));
    QCOMPARE(shell.opened, QStringList{u'"' + QDir::toNativeSeparators(folder.file("stampa.pdf")) + u'"'});
    // Cancelled: nothing written, nothing opened.
    Printing::print(nullptr, r);
    QCOMPARE(shell.opened.size(), 1);
    // A folder in the way: the error, nothing opened.
    QVERIFY(QDir().mkpath(folder.file("cartella.pdf")));
    Printing::print(nullptr, r);
    QCOMPARE(messages.texts(), QStringList{"Attenzione: non è stato possibile salvare il documento PDF.\n\r\n\r"
                                           "Accertarsi di possedere i privilegi di scrittura nella cartella scelta."});
    QCOMPARE(shell.opened.size(), 1);
}

// Annulla closes the card print window without creating any print job.
void TestInterventiLists::cardPrintCancelPrintsNothing()
{
    Fixture f;
    TfrmStampaIntervento w(&f.screen, interventionCard("x"));
    w.show();
    QTest::mouseClick(w.btnAnnulla, Qt::LeftButton);
    QVERIFY(!w.isVisible());
    QVERIFY(f.printer.jobs.isEmpty());
}

// Prints a card that was never saved, taking its values straight from the screen.
void TestInterventiLists::cardPrintUnsavedCardFromTheScreen()
{
    Fixture f;
    f.screen.show();
    f.screen.txtUtente->setText("  Non salvato ");
    f.screen.chkTerminato->setChecked(false);
    // cmdStampaClick opens the print window modally and blocks; this zero-delay timer runs inside
    // that modal loop and presses the print button of the active modal widget.
    QTimer::singleShot(0, [] {
        if (auto *w = qobject_cast<TfrmStampaIntervento *>(QApplication::activeModalWidget()))
            w->btnStampaClick();
    });
    f.screen.cmdStampaClick();
    QCOMPARE(f.printer.jobs.size(), 1);
    const report::Prepared &r = f.printer.jobs[0].second;
    // The job holds the screen's values: the customer text without its spaces and the unchecked
    // box as "No", while the position label stays empty.
    QCOMPARE(r.source->findObject("txtUtente")->lines, QStringList{"Non salvato"});
    QCOMPARE(r.source->findObject("txtTerminato")->lines, QStringList{"No"});
    QCOMPARE(f.screen.lblPosizione->text(), QString());
}

// Expands to a main() that creates the QApplication the widgets require and runs every slot above.
QTEST_MAIN(TestInterventiLists)
#include "tst_interventi_lists.moc"
