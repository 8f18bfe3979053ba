/*
 * Prints or previews a prepared report, and saves it as a PDF when there is no default printer. A
 * handler set for tests receives the action and the report instead, and nothing reaches a printer
 * or dialog. print sends the report straight to the default printer at high resolution with the
 * report's page layout; preview renders it into a maximised modal preview dialog.
 */
#include "Printing.h"

#include "common/SaveFile.h"
#include "common/ShellOpen.h"
#include "kit/FileDialog.h"
#include "kit/MessageDialog.h"

#include <QDir>
#include <QPrintPreviewDialog>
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

// Proposes "<report name>.pdf" in the documents folder, or in the home folder when the system
// gives no documents folder; an empty path from the dialog means the user cancelled.
void printToPdf(QWidget *parent, const report::Prepared &report)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    const QString proposed = QDir(folder).filePath(report.name + QStringLiteral(".pdf"));
    QString path = FileDialog::saveFile(parent, pdfDialogTitle(), pdfFilter(), proposed);
    if (path.isEmpty())
        return;
    // "Stampa.PDF" is kept as typed; "Stampa" becomes "Stampa.pdf".
    if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    const QByteArray pdf = report::renderPdf(report);
    // An empty render and a failed write show the same message.
    if (pdf.isEmpty() || !fileio::saveToFile(path, pdf)) {
        MessageDialog::error(parent, pdfFailure());
        return;
    }
    // The quotes keep a native path that contains spaces in one piece when the file is opened.
    TMisc::Open(u'"' + QDir::toNativeSeparators(path) + u'"');
}

} // namespace

void print(QWidget *parent, const report::Prepared &report)
{
    if (g_handler) {
        g_handler(Action::Print, report);
        return;
    }
    // An empty name means there is no default printer, so the report goes to a PDF instead.
    const QString printer = QPrinterInfo::defaultPrinterName();
    if (printer.isEmpty()) {
        printToPdf(parent, report);
        return;
    }
    QPrinter device(QPrinter::HighResolution);
    device.setPrinterName(printer);
    device.setDocName(report.name);
    device.setPageLayout(report.layout);
    // isValid is checked first, so an unusable printer shows the error without any rendering.
    if (!device.isValid() || !report::render(report, device))
        MessageDialog::error(parent, printFailure());
}

void preview(QWidget *parent, const report::Prepared &report)
{
    if (g_handler) {
        g_handler(Action::Preview, report);
        return;
    }
    QPrinter device(QPrinter::HighResolution);
    device.setDocName(report.name);
    device.setPageLayout(report.layout);
    QPrintPreviewDialog dialog(&device, parent);
    dialog.setWindowTitle(QStringLiteral(" Anteprima di stampa - ") + report.name);
    // The lambda holds report by reference; the dialog runs modally inside this function, so
    // report is still alive whenever paintRequested fires.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&report](QPrinter *target) { report::render(report, *target); });
    dialog.setWindowState(dialog.windowState() | Qt::WindowMaximized);
    dialog.exec();
}

void setHandlerForTesting(Handler handler)
{
    g_handler = std::move(handler);
}

} // namespace Printing
