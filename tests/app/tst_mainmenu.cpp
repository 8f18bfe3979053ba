/*
 * Qt Test checks for the start menu and the small windows it opens. The tests cover where each
 * picture sits on the centred panel and whether it is drawn, and that each picture opens a fresh
 * modal window that is freed on close. They also cover which targets the links pass to the shell,
 * keyboard navigation, Italian text in Qt's own dialogs and file dialogs, the print preview
 * toolbar, the program icon and artwork, and how shell opening quotes and percent-encodes mail
 * addresses and paths. init() gives every test slot its own TempProgramFolder, and cleanup() drops
 * it. Modal windows are driven through whileModal, which arms a zero-delay timer before running
 * the action, so the inspection runs inside the window's own modal loop.
 */
#include "TestSupport.h"
#include "UiSupport.h"

#include "app/TfrmAvvio.h"
#include "app/startup.h"
#include "common/GuideTexts.h"
#include "common/Maker.h"
#include "common/ProgramFolder.h"
#include "common/ShellOpen.h"
#include "common/TfrmGuida.h"
#include "common/TfrmInfo.h"
#include "common/TfrmSplash.h"
#include "kit/Widgets.h"
#include "access/TfrmCambiaPassword.h"
#include "access/TfrmPassword.h"
#include "checks/TfrmCodFisc.h"
#include "checks/TfrmIban.h"
#include "checks/TfrmPartitaIva.h"
#include "common/TfrmCalendario.h"
#include "employees/TfrmDipendenti.h"
#include "employees/TfrmSlideshow_Dipendenti.h"
#include "employees/TfrmWebCam.h"
#include "interventions/TfrmExpInterventi.h"
#include "interventions/TfrmInterventi.h"
#include "interventions/TfrmPendenti.h"
#include "interventions/TfrmStampaIntervento.h"
#include "interventions/TfrmTrovaInterventi.h"
#include "common/TextUtil.h"
#include "kit/FileDialog.h"
#include "kit/Printing.h"
#include "reports/TemplateRiepilogo.h"
#include <QAction>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QPrintPreviewWidget>
#include <QStandardPaths>
#include <QToolBar>
#include <QSvgRenderer>

#include <fcntl.h>
#include <unistd.h>

#include <functional>

#include <QApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include <functional>

namespace {

// Runs `action`, which opens a modal window; `inspect` sees that window while it is shown,
// then the window is closed with its "Chiudi" button.
template <class Window>
QPointer<Window> whileModal(const std::function<void()> &action,
                            const std::function<void(Window *)> &inspect = {})
{
    // Written from inside the timer lambda by reference; because the modal loop processes that
    // timer before action() returns, the value is set by the time it is returned.
    QPointer<Window> seen;
    // A zero-delay timer fires only when an event loop runs, and here the first loop to run is the
    // modal one that action() starts, so the timer must be armed before action() is called.
    QTimer::singleShot(0, [&] {
        // If action() opened no modal window of this type, w is null, seen stays null and the
        // caller can tell that nothing was shown.
        auto *w = qobject_cast<Window *>(QApplication::activeModalWidget());
        seen = w;
        if (!w)
            return;
        if (inspect)
            inspect(w);
        // Clicking the window's own close button ends its modal loop, which lets action() below
        // return.
        w->template findChild<QPushButton *>("btnChiudi")->click();
    });
    // Blocks until the window has been closed by the timer above.
    action();
    // The QPointer turns null once the window object is destroyed, so callers can check whether
    // closing also freed it.
    return seen;
}

void click(QWidget *w)
{
    // Clicks at the centre with no modifiers, so the hit lands on the label whatever its size.
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

QColor linkColour(QLabel *l)
{
    // Polishing first applies the style, so the palette read below reflects the label's current
    // state rather than a default.
    l->ensurePolished();
    return l->palette().color(QPalette::WindowText);
}

} // namespace

// Each slot is isolated by the per-test program folder held in m_folder.
class TestMainMenu : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls init() before every test function and cleanup() after it, so each test gets a
    // new temporary program folder, which is dropped when the pointer is reset.
    void init() { m_folder = std::make_unique<TempProgramFolder>(); }
    void cleanup() { m_folder.reset(); }

    void picturesSitOnTheCentredPanel();
    void eachSecondaryWindowIsFreshAndFreed_data();
    void eachSecondaryWindowIsFreshAndFreed();
    void guideShowsTheGeneralGuide();
    void splashIsCentredOnTheMenu();
    void linksHandTheirTextsToTheShell();
    void linkTurnsOrangeWhileHeld();
    void screenPicturesAreInertUntilScreensExist();
    void exitPictureAndCloseButtonEndTheProgram();
    void qtDialogsSpeakItalian();
    void fileDialogsOpenInDocumentsAndSpeakItalian();
    void previewOpensAtFullSizeWithItsOwnToolbar();
    void programHasItsIcon();
    void keyboardReachesTheAreasAndExit();
    void everyRequestedArtworkExists();
    void shellOpenKeepsPersonalDataOffTheConsole_data();
    void shellOpenKeepsPersonalDataOffTheConsole();
    void mailAddressCanOnlyBeAnAddress_data();
    void mailAddressCanOnlyBeAnAddress();

private:
    std::unique_ptr<TempProgramFolder> m_folder;
};

void TestMainMenu::picturesSitOnTheCentredPanel()
{
    TfrmAvvio menu;
    // At 1366 by 768 the panel must keep its fixed 995 by 692 size and sit with its centre on the
    // window's centre.
    menu.resize(1366, 768);
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    QCOMPARE(menu.panContainer->size(), QSize(995, 692));
    QCOMPARE(menu.panContainer->geometry().center(), menu.rect().center());
    // Expected geometry of each picture in panel coordinates; hand is true for the pictures that
    // react to clicks and so show a pointing cursor.
    const struct { const char *name; QRect geometry; bool hand; } rows[] = {
        {"imgInfo", {14, 14, 30, 30}, true}, {"imgGuida", {952, 16, 29, 28}, true},
        {"icoTitolo01", {55, 18, 887, 62}, false}, {"imgSottotitolo", {17, 82, 961, 22}, false},
        {"imgApp01", {64, 154, 368, 368}, false}, {"btnApp01", {52, 532, 395, 53}, false},
        {"imgApp02", {560, 154, 368, 368}, false}, {"btnApp02", {548, 532, 395, 53}, false},
        {"imgSito", {17, 628, 961, 22}, true}, {"imgCopyright", {16, 660, 23, 22}, true},
        {"imgEsci", {960, 662, 17, 18}, true},
    };
    for (const auto &row : rows) {
        auto *label = menu.findChild<QLabel *>(row.name);
        QVERIFY2(label, row.name);
        // Each picture must be a child of the panel; otherwise the geometries in the table would
        // be relative to the window instead.
        QCOMPARE(label->parentWidget(), menu.panContainer);
        QCOMPARE(label->geometry(), row.geometry);
        // Something is drawn: a missing picture would leave a fully transparent one.
        const QImage drawn = label->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
        // Scans for the first pixel with any alpha; both loops stop as soon as one is found.
        bool painted = false;
        for (int y = 0; y < drawn.height() && !painted; ++y)
            for (int x = 0; x < drawn.width() && !painted; ++x)
                painted = qAlpha(drawn.pixel(x, y)) > 0;
        QVERIFY2(painted, row.name);
        // Only the clickable pictures may show the hand cursor, and all of them must.
        QCOMPARE(label->cursor().shape() == Qt::PointingHandCursor, row.hand);
    }
}

void TestMainMenu::eachSecondaryWindowIsFreshAndFreed_data()
{
    // Each row gives the picture to click, the expected class name, the title (with its leading
    // space) and the window size.
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("windowClass");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("clientSize");
    QTest::newRow("information") << "imgInfo" << "TfrmInfo" << " Informazioni su Viaranda" << QSize(473, 579);
    QTest::newRow("guide") << "imgGuida" << "TfrmGuida" << " Guida all'utilizzo del software" << QSize(670, 572);
    // The credits title is built from maker::creditLine(), so this row follows whatever text that
    // function returns.
    QTest::newRow("credits") << "imgCopyright" << "TfrmSplash" << QString(" Viaranda - " + maker::creditLine()) << QSize(661, 467);
}

void TestMainMenu::eachSecondaryWindowIsFreshAndFreed()
{
    QFETCH(QString, picture);
    QFETCH(QString, windowClass);
    QFETCH(QString, caption);
    QFETCH(QSize, clientSize);
    TfrmAvvio menu;
    menu.show();
    auto *pic = menu.findChild<QLabel *>(picture);
    QList<QDialog *> instances;
    // Opening the same window twice shows that every click builds a new instance rather than
    // reusing one.
    for (int i = 0; i < 2; ++i) {
        // whileModal<QDialog> accepts any dialog, so the concrete class is checked through its
        // meta-object name.
        const QPointer<QDialog> w = whileModal<QDialog>([&] { click(pic); }, [&](QDialog *d) {
            instances << d;
            QCOMPARE(QString(d->metaObject()->className()), windowClass);
            QCOMPARE(d->windowTitle(), caption);
            QCOMPARE(d->size(), clientSize);
            QCOMPARE(d->parentWidget(), &menu);
            QVERIFY(d->isModal());
            // Without the title-bar close button, the window can be closed only through its own
            // button.
            QVERIFY(!(d->windowFlags() & Qt::WindowCloseButtonHint));
        });
        // A null pointer after whileModal returns means the dialog had already been destroyed when
        // its modal loop ended.
        QVERIFY(w.isNull()); // freed once closed
    }
    // Confirms that the inspection ran on both passes, not only that nothing failed.
    QCOMPARE(instances.size(), 2);
    // The menu stays shown while secondary windows come and go.
    QVERIFY(menu.isVisible());
}

void TestMainMenu::guideShowsTheGeneralGuide()
{
    const GuidePage page = guide::mainMenu();
    QCOMPARE(page.title, QStringLiteral("Uno sguardo a Viaranda"));
    // The guide has 27 paragraphs, each non-blank and on a single line, because the window joins
    // them itself.
    QCOMPARE(page.paragraphs.size(), 27);
    for (const QString &p : page.paragraphs)
        QVERIFY(!p.trimmed().isEmpty() && !p.contains(u'\n'));
    const QString quoted[] = {
        QStringLiteral("Si tenga presente che i campi riguardanti il cognome e nome del conduttore, il sesso, il numero di cellulare, la qualifica e il reparto di appartenenza sono a compilazione obbligatoria."),
        QStringLiteral("Il pulsante Slide Show mostra in sequenza, ad intervalli di sei secondi e a schermo intero, tutte le foto dei dipendenti in archivio. Una volta visualizzata l'ultima foto archiviata, la presentazione riprende dal principio. Per uscire dalla modalità Slide Show è sufficiente fare clic su un punto qualsiasi della schermata."),
    };
    // Indexes 15, 19 and 25 pin these texts to their places, so reordering the paragraphs fails
    // here.
    QVERIFY(page.paragraphs[15].contains(quoted[0]));
    QVERIFY(page.paragraphs[19].contains(quoted[1]));
    QVERIFY(page.paragraphs[25].contains(QStringLiteral("brolumipessavo")));

    TfrmAvvio menu;
    menu.show();
    whileModal<TfrmGuida>([&] { menu.imgGuidaClick(); }, [&](TfrmGuida *g) {
        QCOMPARE(g->lblTitolo->text(), page.title);
        // The window shows the paragraphs separated by one blank line each, under the page title.
        QCOMPARE(g->txtGuida->toPlainText(), page.paragraphs.join(QStringLiteral("\n\n")));
        QVERIFY(g->txtGuida->isReadOnly());
    });

    // Built directly rather than through the menu, the guide keeps its default title, which shows
    // that the title is set by the menu's click handler.
    TfrmGuida fresh(nullptr);
    QCOMPARE(fresh.lblTitolo->text(), QStringLiteral("Argomento della guida."));
}

void TestMainMenu::splashIsCentredOnTheMenu()
{
    TfrmAvvio menu;
    // A geometry that neither fills nor centres on the screen, so centring on the menu can be told
    // apart from centring on the screen.
    menu.setGeometry(100, 80, 1100, 740);
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    whileModal<TfrmSplash>([&] { menu.imgCopyrightClick(); }, [&](TfrmSplash *s) {
        // Compares frame centres and allows four pixels in total, to absorb rounding of odd sizes;
        // the failure message prints the offset and both x positions.
        const QPoint off = s->frameGeometry().center() - menu.frameGeometry().center();
        QVERIFY2(off.manhattanLength() <= 4, qPrintable(QString("%1,%2 %3,%4").arg(off.x()).arg(off.y()).arg(s->geometry().x()).arg(menu.geometry().x())));
    });
}

void TestMainMenu::linksHandTheirTextsToTheShell()
{
    // ShellRecorder collects each target handed to the shell; MessageRecorder collects any message
    // shown meanwhile.
    ShellRecorder shell;
    MessageRecorder messages;
    TempProgramFolder blanks; // the program folder of this test has no blank; use one that has
    QDir(blanks.path()).mkpath("Programmi Viaranda");
    // Points the program folder at a known subfolder, so the expected guide PDF path can be built
    // below.
    ProgramFolder::setForTesting(blanks.file("Programmi Viaranda"));

    TfrmAvvio menu;
    menu.show();
    // The menu's site picture gives the first web address in the expected list.
    click(menu.imgSito);
    whileModal<TfrmInfo>([&] { menu.imgInfoClick(); }, [&](TfrmInfo *info) {
        click(info->lnkWeb);
        click(info->imgEmail);
    });
    whileModal<TfrmGuida>([&] { menu.imgGuidaClick(); }, [&](TfrmGuida *g) {
        click(g->lnkWeb);
        click(g->imgPDF);
    });
    whileModal<TfrmSplash>([&] { menu.imgCopyrightClick(); }, [&](TfrmSplash *s) {
        click(s->lnkWeb);
        click(s->imgWeb);
    });

    // Each target is the whole string in double quotes. The information window's text link and
    // picture both send this mail, the guide's two both open the PDF, and the credits window's two
    // both open the web address, which gives the order of the list below.
    const QString mail = "\"mailto:" + maker::contactEmail()
        + "?subject=Software Viaranda&body=Salve, desidererei avere le seguenti informazioni sul software in oggetto:\"";
    const QString pdf = '"' + blanks.file("Programmi Viaranda") + "/Guida.pdf\"";
    QCOMPARE(shell.opened, (QStringList{maker::webAddress(), mail, mail, pdf, pdf,
                                        maker::webAddress(), maker::webAddress()}));
    // None of the clicks showed a message.
    QVERIFY(messages.messages.isEmpty());

    // targetUrl strips the quotes and turns a local path into a fully encoded file URL.
    QCOMPARE(TMisc::targetUrl(pdf), QUrl::fromLocalFile(blanks.file("Programmi Viaranda/Guida.pdf")).toString(QUrl::FullyEncoded));
    // The blank in the mail subject becomes %20, while the address and the rest of the prefix stay
    // as they are.
    QVERIFY(TMisc::targetUrl(mail).startsWith("mailto:" + maker::contactEmail() + "?subject=Software%20Viaranda&body=Salve,"));
    // A drive-letter path in backslash form still yields a URL starting with three slashes after
    // the scheme.
    QCOMPARE(TMisc::targetUrl("\"C:\\Programmi\\Viaranda\\Guida.pdf\"").left(8), QStringLiteral("file:///"));
}

void TestMainMenu::linkTurnsOrangeWhileHeld()
{
    ShellRecorder shell;
    // The information window alone, with no parent and no menu around it.
    TfrmInfo info(nullptr);
    info.show();
    QCOMPARE(linkColour(info.lnkWeb), QColor(0x00, 0x00, 0x8B));
    // Pressing either the text link or the mail picture must colour the text link, so both share
    // one highlight.
    for (QWidget *target : {static_cast<QWidget *>(info.lnkWeb), static_cast<QWidget *>(info.imgEmail)}) {
        QTest::mousePress(target, Qt::LeftButton, {}, target->rect().center());
        QCOMPARE(linkColour(info.lnkWeb), QColor(0xFF, 0xA5, 0x00));
        QTest::mouseRelease(target, Qt::LeftButton, {}, target->rect().center());
        QCOMPARE(linkColour(info.lnkWeb), QColor(0x00, 0x00, 0x8B));
    }
    // Each press and release pair counts as a click, so two targets reach the shell.
    QCOMPARE(shell.opened.size(), 2);
}

void TestMainMenu::screenPicturesAreInertUntilScreensExist()
{
    TfrmAvvio menu;
    menu.show();
    // Before any screens are set, these four widgets do nothing when clicked.
    for (QWidget *w : {static_cast<QWidget *>(menu.imgApp01), static_cast<QWidget *>(menu.btnApp01),
                       static_cast<QWidget *>(menu.imgApp02), static_cast<QWidget *>(menu.btnApp02)})
        click(w);
    QVERIFY(menu.isVisible());
    // Collects every visible top-level widget, to prove that no other window was opened by the
    // clicks.
    QWidgetList shown;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            shown << w;
    QCOMPARE(shown, QWidgetList{&menu});
    QCOMPARE(QApplication::activeModalWidget(), nullptr);

    QWidget screen;
    // With a second screen set, btnApp02 shows it and hides the menu; the first screen is left
    // null.
    menu.setScreens(nullptr, &screen);
    click(menu.btnApp02);
    QVERIFY(screen.isVisible());
    QVERIFY(!menu.isVisible());
}

void TestMainMenu::exitPictureAndCloseButtonEndTheProgram()
{
    // Pass 0 ends the program through the exit picture, pass 1 by closing the window.
    for (int way = 0; way < 2; ++way) {
        TfrmAvvio menu;
        menu.show();
        // Queued so it runs inside the exec() call below; called directly, it would run before any
        // event loop existed to be ended.
        QTimer::singleShot(0, &menu, [&] {
            if (way == 0)
                click(menu.imgEsci);
            else
                menu.close();
        });
        // If neither way ends the loop within five seconds, the guard exits with code 1, so the
        // comparison fails instead of the test hanging.
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        guard.start(5000);
        // A zero code means the menu's own handling ended the application event loop.
        QCOMPARE(QCoreApplication::exec(), 0);
    }
}

void TestMainMenu::qtDialogsSpeakItalian()
{
    // Loads Qt's Italian translation catalogues and reports success.
    QVERIFY(installItalianTranslations());
    // A string from Qt's platform theme context, which Qt's standard dialog buttons draw their
    // text from.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annulla"));
}

void TestMainMenu::fileDialogsOpenInDocumentsAndSpeakItalian()
{
    // HOME is pointed at a temporary folder so the documents location resolves inside it; the
    // scope guard puts the old value back even when a check returns early.
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    const auto restore = qScopeGuard([&] { qputenv("HOME", oldHome); });
    qputenv("HOME", QFile::encodeName(home.path()));
    QDir(home.path()).mkpath("Documents");
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // A bare file name goes into the documents folder, an empty name gives the folder itself, and
    // an absolute path is kept as typed.
    QCOMPARE(FileDialog::startPath("Foto.jpg"), QDir(documents).filePath("Foto.jpg"));
    QCOMPARE(FileDialog::startPath({}), documents);
    QCOMPARE(FileDialog::startPath("/srv/archivio/Foto.jpg"), QStringLiteral("/srv/archivio/Foto.jpg"));

    // The list of files: type and date in Italian whatever the system's language.
    QDir(home.path()).mkpath("Documents/Verbali");
    // Four bytes of content, so the size column must read "4 byte".
    writeFile(QDir(documents).filePath("ritratto.jpg"), "jpeg");
    // A fixed modification time gives the date column a known text in day/month/year hour:minute
    // form.
    const QDateTime stamp(QDate(2026, 12, 5), QTime(9, 7));
    QFile file(QDir(documents).filePath("ritratto.jpg"));
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(stamp, QFileDevice::FileModificationTime));
    file.close();
    // A file dialog with a title and a catch-all filter; it must open in the documents folder.
    const std::unique_ptr<QFileDialog> dialog = FileDialog::makeDialog(nullptr, {false, "Titolo", "Tutti (*)", {}}, false);
    QCOMPARE(QDir(dialog->directory()).canonicalPath(), QDir(documents).canonicalPath());
    QAbstractItemModel *files = dialog->proxyModel();
    QVERIFY(files);
    auto *source = qobject_cast<QFileSystemModel *>(dialog->proxyModel()->sourceModel());
    QVERIFY(source);
    // Maps a file's index in the file system model through the proxy and reads its shown text;
    // column 1 is the size, 2 the type and 3 the date.
    const auto cell = [&](const QString &name, int column) {
        return files->data(dialog->proxyModel()->mapFromSource(source->index(QDir(documents).filePath(name), column)));
    };
    // QTRY retries because the file system model fills its rows asynchronously after the dialog
    // opens.
    QTRY_COMPARE(cell("ritratto.jpg", 3).toString(), QStringLiteral("05/12/2026 09:07"));
    QCOMPARE(cell("ritratto.jpg", 2).toString(), QStringLiteral("File JPG"));
    QCOMPARE(cell("Verbali", 2).toString(), QStringLiteral("Cartella"));
    QCOMPARE(cell("ritratto.jpg", 1).toString(), QStringLiteral("4 byte"));
}

void TestMainMenu::previewOpensAtFullSizeWithItsOwnToolbar()
{
    report::Template t = report::riepilogo(QStringLiteral("Prova"), {"una riga"});
    // A fixed time makes the prepared report the same on every run.
    const report::Prepared prepared = report::prepare(t, QDateTime(QDate(2026, 12, 12), QTime(8, 0)));
    bool seen = false;
    // Runs inside the preview dialog's modal loop, started by Printing::preview() below.
    QTimer::singleShot(0, [&] {
        auto *w = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        QVERIFY(w);
        auto *preview = w->findChild<QPrintPreviewWidget *>();
        QVERIFY(preview);
        // The preview opens at 100 percent as a custom zoom, not fitted to the window.
        QCOMPARE(preview->zoomMode(), QPrintPreviewWidget::CustomZoom);
        QCOMPARE(preview->zoomFactor(), 1.0);
        QStringList actions;
        for (QAction *a : w->findChild<QToolBar *>()->actions())
            actions << a->text();
        // Print, zoom, full screen and close; nothing that changes the page.
        QCOMPARE(actions, (QStringList{"Stampa", "Ingrandisci", "Riduci", "Schermo intero", "Chiudi"}));
        // Actions are found by object name, so the checks hold even if their texts change.
        w->findChild<QAction *>("actIngrandisci")->trigger();
        QVERIFY(preview->zoomFactor() > 1.0);
        w->findChild<QAction *>("actSchermoIntero")->trigger();
        QVERIFY(w->windowState() & Qt::WindowFullScreen);
        // Set before closing, so the check after preview() returns shows that this inspection
        // really ran.
        seen = true;
        w->findChild<QAction *>("actChiudi")->trigger();
    });
    Printing::setHandlerForTesting({});
    Printing::preview(nullptr, prepared);
    QVERIFY(seen);
}

void TestMainMenu::programHasItsIcon()
{
    const QIcon icon = ui::applicationIcon();
    QVERIFY(!icon.isNull());
    const QImage small = icon.pixmap(32, 32).toImage();
    // The centre pixel of the 32 by 32 image has some alpha, so the icon is not an empty square.
    QVERIFY(small.pixelColor(16, 16).alpha() > 0); // the picture is drawn, not an empty square
    // VIARANDA_PROGRAM_DIR comes from the build; the desktop entry must name the program and refer
    // to the icon by its absolute path.
    const QByteArray entry = readFile(VIARANDA_PROGRAM_DIR "/viaranda.desktop");
    QVERIFY(entry.contains("Name=Viaranda"));
    QVERIFY(entry.contains("Icon=" VIARANDA_PROGRAM_DIR "/viaranda.svg"));
    QVERIFY(QSvgRenderer(QStringLiteral(VIARANDA_PROGRAM_DIR "/viaranda.svg")).isValid());
}

void TestMainMenu::keyboardReachesTheAreasAndExit()
{
    TfrmAvvio menu;
    QWidget employees, interventions;
    menu.setScreens(&employees, &interventions);
    menu.show();
    QApplication::setActiveWindow(&menu);
    QVERIFY(QTest::qWaitForWindowActive(&menu));
    // When the menu is activated, focus starts on the second area picture.
    QCOMPARE(QApplication::focusWidget(), menu.imgApp02);
    // Tab visits every picture that does something, then comes round again.
    for (QWidget *next : {static_cast<QWidget *>(menu.imgInfo), static_cast<QWidget *>(menu.imgGuida),
                          static_cast<QWidget *>(menu.imgSito), static_cast<QWidget *>(menu.imgCopyright),
                          static_cast<QWidget *>(menu.imgEsci), static_cast<QWidget *>(menu.imgApp01)}) {
        // From that area, Tab visits the five pictures along the panel edges in order and then
        // wraps round to the first area.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
    // The focused area is drawn with its frame.
    const QImage plain = [&] { menu.imgApp02->setFocus(); return menu.imgApp01->grab().toImage(); }();
    menu.imgApp01->setFocus();
    QVERIFY(menu.imgApp01->grab().toImage() != plain);
    // Return on the first area shows the employees screen and hides the menu; Enter on the second
    // area does the same for interventions.
    QTest::keyClick(menu.imgApp01, Qt::Key_Return);
    QVERIFY(employees.isVisible());
    QVERIFY(!menu.isVisible());
    // The menu hid itself after the first key, so it is shown again before the second.
    menu.show();
    menu.imgApp02->setFocus();
    QTest::keyClick(menu.imgApp02, Qt::Key_Enter);
    QVERIFY(interventions.isVisible());
}

void TestMainMenu::everyRequestedArtworkExists()
{
    // Build every window that draws our pictures, then check each name it asked for.
    {
        // Every window is built and destroyed in this scope; what they asked for is read
        // afterwards through ui::requestedArtwork().
        TfrmAvvio menu;
        TfrmInterventi interventi;
        TfrmPassword login;
        TfrmCambiaPassword change;
        TfrmInfo info(&menu);
        TfrmSplash splash(&menu);
        TfrmCodFisc cf(&menu);
        TfrmIban iban(&menu);
        TfrmPartitaIva piva(&menu);
        TfrmCalendario calendar(&menu);
        TfrmDipendenti dipendenti;
        TfrmWebCam webcam(&menu, nullptr);
        TfrmSlideshow_Dipendenti slideshow(&menu);
        TfrmPendenti pendenti(&menu, nullptr);
        TfrmTrovaInterventi trova(&menu, nullptr);
        TfrmStampaIntervento stampa(&menu, {});
        TfrmExpInterventi esporta(&menu);
    }
    const QStringList names = ui::requestedArtwork();
    // More than 20 names guards against an empty list making the loop pass trivially.
    QVERIFY(names.size() > 20);
    for (const QString &name : names) {
        // Each requested name must be an SVG among the resources and must parse as one.
        const QString path = QStringLiteral(":/art/%1.svg").arg(name);
        QVERIFY2(QFile::exists(path), qPrintable(path));
        QVERIFY2(QSvgRenderer(path).isValid(), qPrintable(path));
    }
}

namespace {

// What this process and its children write on standard error while body runs.
QByteArray standardErrorDuring(const std::function<void()> &body, const QString &folder)
{
    const QString path = folder + QStringLiteral("/stderr.txt");
    // Flushes stderr before swapping the descriptor, so earlier buffered output does not land in
    // the file.
    fflush(stderr);
    // Keeps a copy of descriptor 2, to put it back afterwards.
    const int saved = ::dup(2);
    // The file is truncated on each use and readable by its owner only; after dup2, child
    // processes started by body inherit it as their standard error.
    const int file = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(file, 2);
    ::close(file);
    body();
    // Flushes again so everything body printed reaches the file before standard error is restored.
    fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    return readFile(path);
}

} // namespace

void TestMainMenu::shellOpenKeepsPersonalDataOffTheConsole_data()
{
    QTest::addColumn<bool>("opener");
    // Row one puts an opener on PATH that names its argument on standard error; row two leaves
    // none, so only the desktop layer can complain.
    QTest::newRow("opener that complains on its standard error") << true;
    QTest::newRow("no opener: the desktop layer warns") << false;
}

void TestMainMenu::shellOpenKeepsPersonalDataOffTheConsole()
{
    QFETCH(bool, opener);
    QTemporaryDir bin;
    const QByteArray dir = QFile::encodeName(bin.path());
    // Lists the files the opener script leaves, one per call.
    const auto received = [&] { return QDir(bin.path()).entryList({"received-*.txt"}, QDir::Files); };
    if (opener) {
        // The script echoes its argument to stderr, writes it to a temporary file and renames that
        // file to received-PID.txt, so a listed file is always complete.
        writeFile(bin.filePath("xdg-open"),
                  "#!/bin/sh\necho \"xdg-open: no method available for opening '$1'\" >&2\n"
                  "echo \"$1\" > \"" + dir + "/received-$$.tmp\"\n"
                  "/bin/mv \"" + dir + "/received-$$.tmp\" \"" + dir + "/received-$$.txt\"\n");
        // Owner read, write and execute, so the PATH lookup finds it runnable.
        QFile::setPermissions(bin.filePath("xdg-open"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    const QByteArray path = qgetenv("PATH");
    // PATH holds only the temporary folder, so in the second row no opener can be found.
    qputenv("PATH", QFile::encodeName(bin.path()));
    TMisc::setHandlerForTesting({});
    const QByteArray printed = standardErrorDuring([&] {
        // The mail text carries a query part, to check that it stays inside the address.
        TMisc::Open("\"" + TMisc::mailAddress("giulia.verdi@example.it?attach=/etc/passwd") + "\"");
        TMisc::Open("\"/tmp/Documenti_Allegati/Referto Giulia Verdi.pdf\"");
        // The opener runs asynchronously, so the body waits up to ten seconds for both calls
        // before standard error is restored; otherwise their output could be missed.
        if (opener)
            QTRY_COMPARE_WITH_TIMEOUT(received().size(), 2, 10000);
    }, bin.path());
    qputenv("PATH", path);
    // Neither capitalisation of the name may appear in anything the process or its children
    // printed.
    QVERIFY2(!printed.contains("giulia"), printed.constData());
    QVERIFY2(!printed.contains("Giulia"), printed.constData());
    if (opener) {
        // The address stays one address: its query is part of it, not a request to attach.
        QStringList handed;
        for (const QString &name : received())
            handed << QString::fromUtf8(readFile(bin.filePath(name)).trimmed());
        // Sorted because the two opener processes can finish in either order.
        handed.sort();
        // The query characters in the mail address and the blanks in the file name arrive
        // percent-encoded.
        QCOMPARE(handed, (QStringList{"file:///tmp/Documenti_Allegati/Referto%20Giulia%20Verdi.pdf",
                                      "mailto:giulia.verdi@example.it%3Fattach%3D%2Fetc%2Fpasswd"}));
    }
}

void TestMainMenu::mailAddressCanOnlyBeAnAddress_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("address");
    // Each row pairs typed text with its mailto form: outer blanks are trimmed, plus and dash are
    // kept, and question mark, equals, slash, comma, ampersand, hash and inner blank are encoded.
    QTest::newRow("plain") << " mario.rossi@example.it " << "mailto:mario.rossi@example.it";
    QTest::newRow("plus and dash") << "m+viaranda@soc-carro.it" << "mailto:m+viaranda@soc-carro.it";
    QTest::newRow("attach query") << "a@b.it?attach=/etc/passwd" << "mailto:a@b.it%3Fattach%3D%2Fetc%2Fpasswd";
    QTest::newRow("second recipient and body") << "a@b.it,c@d.it&body=x#y" << "mailto:a@b.it%2Cc@d.it%26body%3Dx%23y";
    QTest::newRow("blank inside") << "a b@c.it" << "mailto:a%20b@c.it";
}

void TestMainMenu::mailAddressCanOnlyBeAnAddress()
{
    QFETCH(QString, typed);
    QFETCH(QString, address);
    QCOMPARE(TMisc::mailAddress(typed), address);
    // Parsed in strict mode, so a malformed encoding would make the URL invalid rather than be
    // patched.
    const QUrl url(TMisc::targetUrl(u'"' + TMisc::mailAddress(typed) + u'"'), QUrl::StrictMode);
    // The result never has a query or fragment, and its decoded path gives back exactly the
    // trimmed typed text.
    QVERIFY(!url.hasQuery());
    QVERIFY(!url.hasFragment());
    QCOMPARE(url.path(), text::trimmed(typed));
}

// QTEST_MAIN builds the application object the widgets need and runs every slot of the class.
QTEST_MAIN(TestMainMenu)
#include "tst_mainmenu.moc"
