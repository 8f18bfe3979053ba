/*
 * Searches the employee archive and hands a chosen line on to another screen. The constructor
 * builds a filter page of ten text fields and a result list page, showing one page at a time.
 * btnCercaClick reads the filters, runs searchDipendenti and swaps to the list. Choosing a line
 * calls handOver, which acts on the text lblMemory holds at that moment: with "dipendenti" the
 * card loads into the employee screen, and with "interventi" the card is read again and its name
 * and mobile go to the driver receiver.
 */
#include "TfrmTrovaDipendenti.h"

#include "EmployeeLists.h"

#include "archive/Archives.h"
#include "archive/RecordFilter.h"
#include "common/TextUtil.h"
#include "kit/CardLoader.h"
#include "kit/DriverReceiver.h"
#include "kit/FilterPage.h"
#include "kit/ListPage.h"
#include "kit/MessageDialog.h"
#include "kit/TextField.h"
#include "kit/Widgets.h"
#include "reports/ListPrint.h"

#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

TfrmTrovaDipendenti::TfrmTrovaDipendenti(QWidget *owner, CardLoader *employees, DriverReceiver *drivers)
    : QDialog(owner), m_employees(employees), m_drivers(drivers)
{
    setObjectName(QStringLiteral("frmTrovaDipendenti"));
    setWindowTitle(QStringLiteral(" Trova schede dipendenti in archivio"));
    ui::makeFixedDialog(this, {862, 560});

    //            name               label                            column row frame
    auto *filters = new FilterPage(this, QStringLiteral("mechanic"), {
        {"txtDipendente", "Cognome e nome:", 0, 0, "effCampo01"},
        {"txtDataNasc", "Data di nascita (gg/mm/aaaa):", 1, 0, "effCampo02"},
        {"txtCittadinanza", "Cittadinanza:", 0, 1, "effCampo09"},
        {"txtLuogoNasc", "Luogo di nascita:", 1, 1, "effCampo10"},
        {"txtCodFisc", "Codice fiscale:", 0, 2, "effCampo05"},
        {"txtDisponibilita", "Disponibilit\u00E0:", 1, 2, "effCampo06"},
        {"txtQualifica", "Qualifica:", 0, 3, "effCampo07"},
        {"txtReparto", "Reparto:", 1, 3, "effCampo08"},
        {"txtMansioni", "Veicoli assegnati in uso:", 0, 4, "effCampo03"},
        {"txtNote", "Note:", 1, 4, "effCampo04"},
    });
    panAvvio = filters;
    // Member pointers in the same order as the filter page's rows, so that field(i) lands in the
    // right member. Reordering either list mixes up the fields.
    TextField *TfrmTrovaDipendenti::*members[] = {
        &TfrmTrovaDipendenti::txtDipendente, &TfrmTrovaDipendenti::txtDataNasc, &TfrmTrovaDipendenti::txtCittadinanza,
        &TfrmTrovaDipendenti::txtLuogoNasc, &TfrmTrovaDipendenti::txtCodFisc, &TfrmTrovaDipendenti::txtDisponibilita,
        &TfrmTrovaDipendenti::txtQualifica, &TfrmTrovaDipendenti::txtReparto, &TfrmTrovaDipendenti::txtMansioni,
        &TfrmTrovaDipendenti::txtNote,
    };
    for (int i = 0; i < int(std::size(members)); ++i)
        this->*members[i] = filters->field(i);
    lblAttendere = filters->lblAttendere;
    lblConta = filters->lblConta;
    lblMemory = filters->lblMemory;
    btnAnnulla = filters->btnAnnulla;
    btnCerca = filters->btnCerca;
    connect(btnAnnulla, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnCerca, &QPushButton::clicked, this, &TfrmTrovaDipendenti::btnCercaClick);

    panContainer = new ListPage(this, QStringLiteral("binoculars"), QStringLiteral("RISULTATI DI RICERCA"),
                                QStringLiteral("Fare doppio clic sulla voce in elenco per richiamare la scheda"));
    panContainer->showCount(true);
    panContainer->hide();
    connect(panContainer, &ListPage::closeRequested, this, &QDialog::reject);
    connect(panContainer, &ListPage::printRequested, this, [this] {
        printListLines(this, QStringLiteral("Riepilogo schede dipendenti in archivio"), panContainer->lines());
    });
    // A non-positive position hands over nothing, but the dialog closes as accepted either way.
    connect(panContainer, &ListPage::cardChosen, this, [this](qint64 position) {
        if (position > 0)
            handOver(position);
        accept();
    });
    ui::centreOn(this, nullptr);
}

void TfrmTrovaDipendenti::handOver(qint64 position)
{
    const QString mode = text::trimmed(lblMemory->text());
    // Each mode also needs its receiver: a null receiver, or any other text in lblMemory, makes
    // the choice do nothing.
    if (mode == u"dipendenti" && m_employees) {
        m_employees->loadCardAt(position);
    } else if (mode == u"interventi" && m_drivers) {
        // The card as it is now; a position no longer there hands over nothing.
        try {
            DipendentiArchive archive(dipendentiArchivePath());
            archive.open();
            if (position <= archive.count()) {
                // Only the name and mobile go over, each trimmed; a read error is swallowed, so
                // the intervention screen keeps its driver fields.
                const TSchedaDipendente card = archive.readCard(position);
                m_drivers->setDriver(text::trimmed(card[TSchedaDipendente::Dipendente]),
                                     text::trimmed(card[TSchedaDipendente::Cel]));
            }
            archive.close();
        } catch (const ArchiveError &) {
        }
    }
}

void TfrmTrovaDipendenti::btnCercaClick()
{
    EmployeeFilters filters;
    // Entry i of texts() becomes filter i, so the page's field order must match EmployeeFilters'
    // order, and texts() must give at least filters.size() entries.
    const QStringList texts = static_cast<FilterPage *>(panAvvio)->texts();
    for (std::size_t i = 0; i < filters.size(); ++i)
        filters[i] = texts[qsizetype(i)];
    // Shows how many filters are not blank.
    lblConta->setText(QString::number(filtersInUse(texts)));
    LineList found;
    try {
        searchDipendenti(dipendentiArchivePath(), filters, found);
    } catch (const ArchiveError &) {
        // On failure the filter page stays up with its wait label hidden, and no list is shown.
        lblAttendere->hide();
        MessageDialog::plain(this, archiveErrorText());
        return;
    }
    // The list page takes over the lines by move; found is not used after this.
    panContainer->setLines(std::move(found));
    panContainer->resetFind();
    panContainer->show();
    // Page swap: from here the dialog shows only the results until it closes.
    panAvvio->hide();
    panContainer->txtTrova->setFocus(Qt::OtherFocusReason);
}

void TfrmTrovaDipendenti::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, for example on restore; only a show made by
    // the program resets the list's find and focuses the name filter when the filters are on
    // screen.
    if (event->spontaneous())
        return;
    panContainer->resetFind();
    if (panAvvio->isVisible())
        txtDipendente->setFocus(Qt::OtherFocusReason);
}

// Draws the steel-blue to white background behind both pages.
void TfrmTrovaDipendenti::paintEvent(QPaintEvent *)
{
    ui::paintVerticalGradient(this, ui::SteelBlue, Qt::white);
}
