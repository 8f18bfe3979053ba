/*
 * Builds the dialog that previews or prints one employee sheet. The constructor lays out a fixed
 * 364x287 dialog whose contents depend on the kind, copies the card, and keeps either the given
 * photo or a placeholder. btnStampaClick checks the photo size, fills the report template with the
 * photo and each trimmed card field, prepares it with the current clock, and hands it to Printing
 * for preview or print. The two subclasses only fix the kind.
 */
#include "TfrmStampaDipendenti.h"

#include "common/Clock.h"
#include "common/TextUtil.h"
#include "kit/MessageDialog.h"
#include "kit/Widgets.h"
#include "kit/Printing.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

bool printablePhoto(const QImage &photo)
{
    // The product is computed in qint64 so large sizes cannot overflow int. For example, 8000x6000
    // gives 48,000,000 and passes, while 10000x6000 gives 60,000,000 and is refused. A null image
    // is refused too.
    return !photo.isNull() && qint64(photo.width()) * photo.height() <= 50'000'000;
}

EmployeeSheetWindow::EmployeeSheetWindow(QWidget *owner, const TSchedaDipendente &card, const QImage &photo,
                                         report::EmployeeSheet kind)
    : QDialog(owner), m_card(card), m_kind(kind)
{
    // The kind picks the object name, title, layout and button text below; any kind other than
    // Preview gets the print layout.
    const bool preview = kind == report::EmployeeSheet::Preview;
    setObjectName(preview ? QStringLiteral("frmAnteprimaDipendenti") : QStringLiteral("frmStampaDipendenti"));
    setWindowTitle(preview ? QStringLiteral(" Anteprima di stampa") : QStringLiteral(" Stampa scheda"));
    ui::makeFixedDialog(this, {364, 287});

    auto *sheet = new QFrame(this);
    sheet->setGeometry(18, 18, 326, 215);
    sheet->setStyleSheet(QStringLiteral("QFrame { background: white; border-radius: 6px; }"));
    if (preview) {
        auto *info = new QLabel(QStringLiteral(
            "<span style='font-size:14pt; font-weight:bold; color:#1c3f63;'>Anteprima di stampa</span><br>"
            "Mostra sullo schermo la scheda del dipendente come verr\u00E0 stampata."), this);
        info->setGeometry(28, 28, 240, 83);
        info->setWordWrap(true);
        info->setFont(QFont(QStringLiteral("Verdana"), 9));
        makePicture(this, QStringLiteral("imgInfo"), QStringLiteral("magnifier"), {284, 40, 48, 48}, false);
        auto *line = new QFrame(this);
        line->setGeometry(26, 120, 311, 4);
        line->setStyleSheet(QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #4682B4, stop:1 white);"));
        makePicture(this, QStringLiteral("imgSezione"), QStringLiteral("sheet"), {30, 140, 82, 72}, false);
        auto *how = new QLabel(QStringLiteral("Premere \"Mostra anteprima\" per vedere la scheda oppure Annulla per rinunciare."), this);
        how->setGeometry(122, 140, 206, 71);
        how->setWordWrap(true);
        how->setFont(QFont(QStringLiteral("Verdana"), 9));
    } else {
        makePicture(this, QStringLiteral("imgStampante"), QStringLiteral("printer_wide"), {22, 26, 317, 198}, false);
    }
    btnAnnulla = makeButton(this, QStringLiteral("btnAnnulla"), QStringLiteral("Annulla"), {18, 243, 145, 28});
    btnStampa = makeButton(this, QStringLiteral("btnStampa"),
                           preview ? QStringLiteral("Mostra anteprima") : QStringLiteral("Stampa"), {199, 243, 145, 28});
    for (QPushButton *b : {btnAnnulla, btnStampa})
        b->setCursor(Qt::PointingHandCursor);
    // Enter presses the print or preview button.
    btnStampa->setDefault(true);
    connect(btnAnnulla, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnStampa, &QPushButton::clicked, this, &EmployeeSheetWindow::btnStampaClick);

    imgTemp = ui::artwork(QStringLiteral("employee_placeholder"), {297, 184}).toImage();
    // A card without a photo prints the placeholder instead, so the size check below only stops a
    // photo that is too large, or a null placeholder.
    imgLogo = photo.isNull() ? imgTemp : photo;
    ui::centreOn(this, owner);
}

void EmployeeSheetWindow::btnStampaClick()
{
    const bool preview = m_kind == report::EmployeeSheet::Preview;
    // A photo that fails the check shows a warning worded for the kind and closes the dialog as
    // rejected, without building the report.
    if (!printablePhoto(imgLogo)) {
        MessageDialog::warning(this, preview
            ? QStringLiteral("Attenzione: la visualizzazione dell'anteprima di stampa non \u00E8 andata a buon fine.\n\r\n\r"
                             "Si consiglia di ridurre le dimensioni della foto.")
            : QStringLiteral("Attenzione: la stampa della scheda non \u00E8 andata a buon fine.\n\r\n\r"
                             "Si consiglia di ridurre le dimensioni della foto."));
        reject();
        return;
    }
    report::Template doc = report::schedaDipendenteTemplate(m_kind);
    doc.setOrientation(QPageLayout::Portrait);
    doc.setPicture(QStringLiteral("imgLogo"), imgLogo);
    using F = TSchedaDipendente;
    // Walks the fields from the first through Note inclusive, in Layout order. A field whose
    // Layout name is X fills the template object "txtX" with its trimmed text.
    for (int f = 0; f <= F::Note; ++f) {
        const QString object = QStringLiteral("txt") + QString::fromLatin1(F::Layout[std::size_t(f)].name);
        doc.setText(object, text::trimmed(m_card.fields[std::size_t(f)]));
    }
    const report::Prepared page = report::prepare(doc, Clock::now());
    if (preview)
        Printing::preview(this, page);
    else
        Printing::print(this, page);
    // The dialog is accepted once the page has gone to Printing; no result from preview or print
    // is checked here.
    accept();
}

void EmployeeSheetWindow::paintEvent(QPaintEvent *)
{
    ui::paintVerticalGradient(this, QColor(0x42, 0x7A, 0xA8), Qt::white);
}

// Fixes the kind to Preview.
TfrmAnteprimaDipendenti::TfrmAnteprimaDipendenti(QWidget *owner, const TSchedaDipendente &card, const QImage &photo)
    : EmployeeSheetWindow(owner, card, photo, report::EmployeeSheet::Preview)
{
}

// Fixes the kind to Print.
TfrmStampaDipendenti::TfrmStampaDipendenti(QWidget *owner, const TSchedaDipendente &card, const QImage &photo)
    : EmployeeSheetWindow(owner, card, photo, report::EmployeeSheet::Print)
{
}
