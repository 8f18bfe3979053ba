/*
 * Shows every card read from the store in a grid and writes them, with the operator's edits, to an
 * export file. The reading is held back until the first show that the program itself triggers:
 * fill runs exportRows with a progress callback. If the operator stops the reading, fill disables
 * export and closes the dialog. cmdEsportaClick first commits the cell being typed and asks for
 * confirmation. It then hands writeExport the model's table and edits through saveExport, and
 * finally offers to open the file.
 */
#include "TfrmExpInterventi.h"

#include "ExportModel.h"
#include "interventions/GuideInterventi.h"

#include "common/TfrmGuida.h"
#include "kit/HintFilter.h"
#include "kit/MessageDialog.h"
#include "kit/Widgets.h"

#include <QHeaderView>
#include <QLabel>
#include <QProgressDialog>
#include <QTimer>
#include <QShortcut>
#include <QShowEvent>
#include <QTableView>

// The store is held by reference, so it must outlive the dialog. The model is a child of the
// dialog and is freed with it.
TfrmExpInterventi::TfrmExpInterventi(QWidget *owner, Store &store)
    : QDialog(owner), m_store(store), m_model(new ExportModel(this))
{
    setObjectName(QStringLiteral("frmExpInterventi"));
    setWindowTitle(QStringLiteral(" Esportazione archivio interventi"));
    // The dialog has a fixed size of 862 by 560, and every geometry below is an absolute position
    // inside it.
    ui::makeFixedDialog(this, {862, 560});
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QDialog#frmExpInterventi { background: #EEEDED; }"));

    shpSfondo = new QWidget(this);
    shpSfondo->setObjectName(QStringLiteral("shpSfondo"));
    shpSfondo->setAttribute(Qt::WA_StyledBackground);
    shpSfondo->setStyleSheet(QStringLiteral("background: white;"));
    shpSfondo->setGeometry(0, 0, 862, 70);
    auto *banner = makeBanner(shpSfondo, QStringLiteral("spreadsheet"), QStringLiteral("ESPORTAZIONE IN EXCEL"), 520, 70);
    imgLogo = banner->findChild<QLabel *>(QStringLiteral("imgLogo"));
    icoHand = makePicture(shpSfondo, QStringLiteral("icoHand"), QStringLiteral("hand"), {566, 14, 48, 42}, false);
    cmdEsporta = makePicture(shpSfondo, QStringLiteral("cmdEsporta"), QStringLiteral("spreadsheet"), {620, 10, 50, 50}, true);
    cmdGuida = makePicture(shpSfondo, QStringLiteral("cmdGuida"), QStringLiteral("cmd_guide"), {744, 16, 37, 39}, true);
    cmdEsci = makePicture(shpSfondo, QStringLiteral("cmdEsci"), QStringLiteral("cmd_exit"), {796, 16, 37, 39}, true);
    connect(cmdEsporta, &ClickableLabel::clicked, this, &TfrmExpInterventi::cmdEsportaClick);
    connect(cmdGuida, &ClickableLabel::clicked, this, &TfrmExpInterventi::cmdGuidaClick);
    connect(cmdEsci, &ClickableLabel::clicked, this, &QDialog::reject);
    // The grid keeps Tab for moving between cells: the commands also have keys of their own.
    for (ClickableLabel *c : {cmdEsporta, cmdGuida, cmdEsci})
        c->setKeyboardActivation(true);
    // Ctrl+E and F1 are dialog-wide shortcuts. They reach the same slots as the pictures, even
    // while the grid has the focus.
    auto *exportKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_E), this);
    connect(exportKey, &QShortcut::activated, this, &TfrmExpInterventi::cmdEsportaClick);
    auto *guideKey = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(guideKey, &QShortcut::activated, this, &TfrmExpInterventi::cmdGuidaClick);

    grdRecords = new QTableView(this);
    grdRecords->setObjectName(QStringLiteral("grdRecords"));
    grdRecords->setGeometry(10, 80, 842, 436);
    grdRecords->setModel(m_model);
    grdRecords->setAlternatingRowColors(true);
    grdRecords->setStyleSheet(QStringLiteral("QTableView { alternate-background-color: #E6EEF7; background: white; }"));
    grdRecords->verticalHeader()->hide();
    grdRecords->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grdRecords->verticalHeader()->setDefaultSectionSize(21);
    grdRecords->horizontalHeader()->setHighlightSections(false);
    grdRecords->setSelectionMode(QAbstractItemView::SingleSelection);
    // AnyKeyPressed starts editing as soon as the operator types. flags() marks only columns 8 to
    // 11 as editable, so typing in any other column does nothing.
    grdRecords->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                | QAbstractItemView::AnyKeyPressed);
    grdRecords->setWordWrap(false);
    // The widths are applied by index from column 0. Any column beyond the array keeps the view's
    // default width.
    const int widths[] = {60, 150, 100, 220, 250, 150, 300, 300, 250, 150, 250, 150, 300, 150};
    for (int c = 0; c < int(std::size(widths)); ++c)
        grdRecords->setColumnWidth(c, widths[c]);

    shpInfo = new QWidget(this);
    shpInfo->setObjectName(QStringLiteral("shpInfo"));
    shpInfo->setAttribute(Qt::WA_StyledBackground);
    shpInfo->setStyleSheet(QStringLiteral("background: #6A5ACD;"));
    shpInfo->setGeometry(0, 526, 862, 34);
    panInfo = new QLabel(QStringLiteral("Esportazione archivio in Microsoft Excel."), shpInfo);
    panInfo->setObjectName(QStringLiteral("panInfo"));
    panInfo->setFont(QFont(QStringLiteral("Tahoma"), 12));
    panInfo->setStyleSheet(QStringLiteral("color: white; background: transparent; padding-left: 8px;"));
    panInfo->setGeometry(0, 0, 862, 34);
    panInfo->setAttribute(Qt::WA_TransparentForMouseEvents); // the bar under it clears the hint

    m_hints = new HintFilter(panInfo, this);
    m_hints->addCommand(cmdEsporta, QStringLiteral("Esporta l'archivio in formato Microsoft Excel."));
    m_hints->addCommand(cmdGuida, QStringLiteral("Visualizza la pagina della guida sensibile al contesto."));
    m_hints->addCommand(cmdEsci, QStringLiteral("Esci da questo ambiente di lavoro."));
    for (QWidget *w : {static_cast<QWidget *>(this), shpInfo, shpSfondo, static_cast<QWidget *>(grdRecords),
                       grdRecords->viewport()})
        m_hints->addBackground(w);
    ui::centreOn(this, nullptr);
}

void TfrmExpInterventi::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example a restore after minimising.
    // Together with m_filled, this check lets the archive be read only once, on the first show the
    // program asks for.
    if (event->spontaneous() || m_filled)
        return;
    m_filled = true;
    fill();
}

void TfrmExpInterventi::fill()
{
    ExportTable table;
    // The progress dialog is created at the first callback, so none appears if exportRows never
    // reports. Its maximum is clamped to INT_MAX because QProgressDialog takes an int.
    std::unique_ptr<QProgressDialog> progress;
    // whole starts true. After a caught ArchiveError it stays true, so the rows read so far are
    // shown and export stays enabled.
    bool whole = true;
    try {
        // The callback returns false once the operator presses Cancel. A false result from
        // exportRows is treated below as a stopped reading.
        whole = m_store.exportRows(table, [&](qint64 done, qint64 total) {
            if (!progress)
                progress = makeProgressDialog(this, QStringLiteral(" Viaranda"), QStringLiteral("Lettura delle schede in archivio..."),
                                              int(std::min<qint64>(total, INT_MAX)));
            progress->setValue(int(done));
            return !progress->wasCanceled();
        });
    } catch (const ArchiveError &) {
        // The rows read before the failure stay; nothing is reported.
    }
    if (!whole) {
        // A part of the archive must never be exported as the archive: the operator stopped
        // the reading, so the window goes away with it.
        cmdEsporta->setEnabled(false);
        // The zero-delay timer rejects the dialog only after the show event has been fully
        // handled, rather than closing it from inside that event.
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    // setTable resets the model and clears any edits, so the grid starts from the archive as read.
    m_model->setTable(std::move(table));
}

void TfrmExpInterventi::cmdEsportaClick()
{
    if (!cmdEsporta->isEnabled())
        return; // the reading was stopped: what is in the grid is not the archive
    // Moving the current cell commits the cell being typed, so the export has it.
    const QModelIndex current = grdRecords->currentIndex();
    grdRecords->setCurrentIndex({});
    grdRecords->setCurrentIndex(current);
    if (!MessageDialog::confirm(this, QStringLiteral(
            "L'esportazione dei dati in Excel pu\u00F2 richiedere diversi minuti a seconda del numero di "
            "schede presenti in archivio.\r\n\r\nSi vuole esportare i dati adesso?")))
        return;
    // Same lazy progress dialog as in fill. It is created only when writeExport first reports.
    std::unique_ptr<QProgressDialog> progress;
    bool cancelled = false;
    // Written beside the old file and put in its place only when complete: a failed or
    // cancelled export leaves the previous file as it was.
    const bool written = m_store.saveExport([&](QIODevice &out) {
        // The table and the edits are passed separately, so writeExport lays the typed values over
        // the archive text itself. The model's own data() is not used here.
        return writeExport(out, m_model->table(), m_model->edits(), [&](qint64 done, qint64 total) {
            if (!progress)
                progress = makeProgressDialog(this, QStringLiteral(" Viaranda"), QStringLiteral("Esportazione delle schede in corso..."),
                                              int(std::min<qint64>(total, INT_MAX)));
            progress->setValue(int(done));
            // The cancel is recorded apart from the result so it can be told from a failure: a
            // cancel returns silently, while a failure gets the warning.
            cancelled = progress->wasCanceled();
            return !cancelled;
        });
    });
    // The progress dialog is closed before any message box opens over the grid.
    progress.reset();
    if (cancelled)
        return;
    // written is checked only after cancelled, so a stopped export never produces the warning.
    if (!written) {
        MessageDialog::plain(this, QStringLiteral("Attenzione: il sistema non permette di esportare i dati.\n\r\n\r"
                                                  "Accertarsi che il file di Excel non sia gi\u00E0 aperto."));
        return;
    }
    // The file is opened only if the operator accepts.
    if (MessageDialog::confirm(this, QStringLiteral("Le schede in archivio sono state esportate con successo.\r\n\r\n"
                                                    "Si vuole aprire il file di Excel?")))
        m_store.openExport();
}

void TfrmExpInterventi::cmdGuidaClick()
{
    // Shows the guide page for the export screen.
    const GuidePage page = guide::esportazione();
    showGuide(this, page.title, page.text());
}
