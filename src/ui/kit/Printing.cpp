/*
 * Prints or previews a prepared report. print sends it to the default printer, or, with no default
 * printer, saves it as a PDF the user names and then opens it. preview shows it in PreviewWindow,
 * a modal window that renders the report on request. The Stampa button there goes back through
 * print. A handler installed for testing takes over both print and preview, so no device or dialog
 * is used.
 */
#include "Printing.h"

#include "common/SaveFile.h"
#include "common/ShellOpen.h"
#include "FileDialog.h"
#include "MessageDialog.h"

#include <QDir>
#include <QAction>
#include <QIcon>
#include <QPrintPreviewWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

namespace Printing {

namespace {
Handler g_handler;

QString printFailure()
{
    return QStringLiteral("Attenzione: non \u00E8 stato possibile eseguire la stampa.\n\r\n\r"
                          "Accertarsi che la stampante predefinita sia accesa e collegata.");
}

QString pdfFailure()
{
    return QStringLiteral("Attenzione: non \u00E8 stato possibile salvare il documento PDF.\n\r\n\r"
                          "Accertarsi di possedere i privilegi di scrittura nella cartella scelta.");
}

QString pdfDialogTitle() { return QStringLiteral("Salva la stampa come documento PDF"); }
QString pdfFilter() { return QStringLiteral("Documenti PDF (*.pdf)"); }

void printToPdf(QWidget *parent, const report::Prepared &report)
{
    // The proposed folder is the user's documents folder, or the home folder when the system
    // reports none.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    const QString proposed = QDir(folder).filePath(report.name + QStringLiteral(".pdf"));
    QString path = FileDialog::saveFile(parent, pdfDialogTitle(), pdfFilter(), proposed);
    // An empty path means the save dialog was cancelled, and nothing else happens.
    if (path.isEmpty())
        return;
    // The extension is added when the chosen name lacks it, checked without regard to case.
    if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    const QByteArray pdf = report::renderPdf(report);
    // An empty PDF from the renderer counts as a failure, just like a failed write.
    if (pdf.isEmpty() || !fileio::saveToFile(path, pdf)) {
        MessageDialog::error(parent, pdfFailure());
        return;
    }
    // The saved file is opened, with its native path in quotes so that spaces in it survive.
    TMisc::Open(u'"' + QDir::toNativeSeparators(path) + u'"');
}

} // namespace

void print(QWidget *parent, const report::Prepared &report)
{
    if (g_handler) {
        g_handler(Action::Print, report);
        return;
    }
    const QString printer = QPrinterInfo::defaultPrinterName();
    // No default printer at all sends the report to the PDF route instead of failing.
    if (printer.isEmpty()) {
        printToPdf(parent, report);
        return;
    }
    QPrinter device(QPrinter::HighResolution);
    device.setPrinterName(printer);
    device.setDocName(report.name);
    device.setPageLayout(report.layout);
    // If the device is invalid, the report is not rendered; an invalid device or a failed render
    // both show the same printing error.
    if (!device.isValid() || !report::render(report, device))
        MessageDialog::error(parent, printFailure());
}

void preview(QWidget *parent, const report::Prepared &report)
{
    if (g_handler) {
        g_handler(Action::Preview, report);
        return;
    }
    // This device has no printer name; it only carries the page layout for the preview. It must
    // outlive the window, which keeps a pointer to it, and here it does, since the window is
    // destroyed first.
    QPrinter device(QPrinter::HighResolution);
    device.setDocName(report.name);
    device.setPageLayout(report.layout);
    PreviewWindow window(parent, report, device);
    window.exec();
}

PreviewWindow::PreviewWindow(QWidget *parent, const report::Prepared &report, QPrinter &device)
    : QDialog(parent), m_report(report)
{
    setObjectName(QStringLiteral("frmAnteprima"));
    setWindowTitle(QStringLiteral(" Anteprima di stampa - ") + report.name);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("barAnteprima"));
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bar->setIconSize({24, 24});
    layout->addWidget(bar);
    preview = new QPrintPreviewWidget(&device, this);
    preview->setObjectName(QStringLiteral("preview"));
    layout->addWidget(preview);
    // The preview asks for a fresh render whenever it needs the pages, so the report is drawn
    // again each time.
    connect(preview, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter *target) { report::render(m_report, *target); });
    // Print, zoom, full screen and close: the page is what the window that opened the preview
    // made of it, with no orientation or page set-up to change it.
    const auto icon = [](const char *name) {
        // Icons come from Qt's own print preview image resources.
        return QIcon(QStringLiteral(":/qt-project.org/dialogs/qprintpreviewdialog/images/%1-24.png").arg(QLatin1String(name)));
    };
    QAction *print = bar->addAction(icon("printer"), QStringLiteral("Stampa"));
    QAction *zoomIn = bar->addAction(icon("zoom-in"), QStringLiteral("Ingrandisci"));
    QAction *zoomOut = bar->addAction(icon("zoom-out"), QStringLiteral("Riduci"));
    QAction *fullScreen = bar->addAction(QStringLiteral("Schermo intero"));
    fullScreen->setCheckable(true);
    QAction *close = bar->addAction(QStringLiteral("Chiudi"));
    print->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    zoomIn->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Plus));
    zoomOut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    fullScreen->setShortcut(QKeySequence(Qt::Key_F11));
    print->setObjectName(QStringLiteral("actStampa"));
    zoomIn->setObjectName(QStringLiteral("actIngrandisci"));
    zoomOut->setObjectName(QStringLiteral("actRiduci"));
    fullScreen->setObjectName(QStringLiteral("actSchermoIntero"));
    close->setObjectName(QStringLiteral("actChiudi"));
    // Printing from the preview uses Printing::print, so it goes to the default printer or the PDF
    // route, not to the preview's device.
    connect(print, &QAction::triggered, this, [this] { Printing::print(this, m_report); });
    connect(zoomIn, &QAction::triggered, preview, [this] { preview->zoomIn(); });
    connect(zoomOut, &QAction::triggered, preview, [this] { preview->zoomOut(); });
    connect(fullScreen, &QAction::toggled, this, [this](bool on) {
        setWindowState(on ? windowState() | Qt::WindowFullScreen : windowState() & ~Qt::WindowFullScreen);
    });
    connect(close, &QAction::triggered, this, &QDialog::reject);
    // The preview opens at 100% zoom in a maximized window.
    preview->setZoomMode(QPrintPreviewWidget::CustomZoom);
    preview->setZoomFactor(1.0);
    setWindowState(windowState() | Qt::WindowMaximized);
}

void setHandlerForTesting(Handler handler)
{
    g_handler = std::move(handler);
}

} // namespace Printing
