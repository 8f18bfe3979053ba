/*
 * Searches the interventions archive and reopens a chosen card on the intervention screen. The
 * dialog shows one of two panels at a time: first the filter page with ten text filters, then the
 * result list. Search reads the filters, runs the archive search, hands the found lines to the
 * list page and swaps the panels. Double-clicking a result sends its archive position to the
 * screen through CardLoader, and the dialog then closes as accepted.
 */
#include "TfrmTrovaInterventi.h"

#include "InterventiLists.h"

#include "archive/Archives.h"
#include "kit/CardLoader.h"
#include "kit/FilterPage.h"
#include "kit/ListPage.h"
#include "kit/MessageDialog.h"
#include "kit/TextField.h"
#include "kit/Widgets.h"
#include "reports/ListPrint.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QShowEvent>

TfrmTrovaInterventi::TfrmTrovaInterventi(QWidget *owner, CardLoader *screen)
    : QDialog(owner), m_screen(screen)
{
    setObjectName(QStringLiteral("frmTrovaInterventi"));
    setWindowTitle(QStringLiteral(" Trova schede interventi in archivio"));
    ui::makeFixedDialog(this, {862, 560});

    //            name            label                              column row frame
    auto *filters = new FilterPage(this, QStringLiteral("towtruck"), {
        {"txtData", "Data segnalazione (gg/mm/aaaa):", 0, 0, "effCampo01"},
        {"txtOperatore", "Operatore:", 1, 0, "effCampo02"},
        {"txtUtente", "Automobilista segnalatore:", 0, 1, "effCampo09"},
        {"txtCelUte", "Tel. cellulare:", 1, 1, "effCampo10"},
        {"txtGuasto", "Problema segnalato:", 0, 2, "effCampo05"},
        {"txtLuogo", "Luogo emergenza:", 1, 2, "effCampo06"},
        {"txtTipo", "Veicolo da soccorrere:", 0, 3, "effCampo07"},
        {"txtTarga", "Targa:", 1, 3, "effCampo08"},
        {"txtTecnico", "Conduttore carroattrezzi:", 0, 4, "effCampo03"},
        {"txtNote", "Note:", 1, 4, "effCampo04"},
    });
    panAvvio = filters;
    // Pointers to members, in the same order as the filter page's entries, because field(i) hands
    // fields back by position; changing one list without the other wires the wrong field.
    TextField *TfrmTrovaInterventi::*members[] = {
        &TfrmTrovaInterventi::txtData, &TfrmTrovaInterventi::txtOperatore, &TfrmTrovaInterventi::txtUtente,
        &TfrmTrovaInterventi::txtCelUte, &TfrmTrovaInterventi::txtGuasto, &TfrmTrovaInterventi::txtLuogo,
        &TfrmTrovaInterventi::txtTipo, &TfrmTrovaInterventi::txtTarga, &TfrmTrovaInterventi::txtTecnico,
        &TfrmTrovaInterventi::txtNote,
    };
    for (int i = 0; i < int(std::size(members)); ++i)
        this->*members[i] = filters->field(i);
    lblAttendere = filters->lblAttendere;
    lblConta = filters->lblConta;
    lblMemory = filters->lblMemory;
    btnAnnulla = filters->btnAnnulla;
    btnCerca = filters->btnCerca;
    connect(btnAnnulla, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnCerca, &QPushButton::clicked, this, &TfrmTrovaInterventi::btnCercaClick);

    panContainer = new ListPage(this, QStringLiteral("binoculars"), QStringLiteral("RISULTATI DI RICERCA"),
                                QStringLiteral("Fare doppio clic sulla voce in elenco per richiamare la scheda"));
    panContainer->setObjectName(QStringLiteral("panContainer"));
    panContainer->showCount(true);
    panContainer->hide();
    connect(panContainer, &ListPage::closeRequested, this, &QDialog::reject);
    connect(panContainer, &ListPage::printRequested, this, [this] {
        printListLines(this, QStringLiteral("Riepilogo schede interventi in archivio"), panContainer->lines());
    });
    connect(panContainer, &ListPage::cardChosen, this, [this](qint64 position) {
        // The card loads only for a positive position, a given screen and a memory label reading
        // "interventi". The dialog is accepted in every case, even when nothing was loaded.
        if (position > 0 && m_screen && lblMemory->text() == u"interventi")
            m_screen->loadCardAt(position);
        accept();
    });
    ui::centreOn(this, nullptr);
}

void TfrmTrovaInterventi::btnCercaClick()
{
    const SearchFilters filters = {txtData->text(),  txtOperatore->text(), txtUtente->text(),
                                   txtCelUte->text(), txtGuasto->text(),    txtLuogo->text(),
                                   txtTipo->text(),  txtTarga->text(),     txtTecnico->text(),
                                   txtNote->text()};
    // lblConta shows how many of the ten filters are in use, as counted by filtersInUse.
    lblConta->setText(QString::number(filtersInUse(filters)));
    LineList found;
    try {
        searchInterventi(interventiArchivePath(), filters, found);
    } catch (const ArchiveError &) {
        // On an archive error the waiting label is hidden, the error text is shown and the filter
        // page stays visible, so the search can be retried.
        lblAttendere->hide();
        MessageDialog::plain(this, archiveErrorText());
        return;
    }
    // The lines are moved into the list page, not copied. The find box is reset before the list is
    // shown, so an old find text does not carry over to the new results.
    panContainer->setLines(std::move(found));
    panContainer->resetFind();
    panContainer->show();
    panAvvio->hide();
    panContainer->txtTrova->setFocus(Qt::OtherFocusReason);
}

void TfrmTrovaInterventi::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events, such as a restore by the window system, return early, keeping the
    // current find state and focus.
    if (event->spontaneous())
        return;
    panContainer->resetFind();
    // The date filter takes the focus only while the filter page is showing, not the results.
    if (panAvvio->isVisible())
        txtData->setFocus(Qt::OtherFocusReason);
}

void TfrmTrovaInterventi::paintEvent(QPaintEvent *)
{
    ui::paintVerticalGradient(this, ui::SteelBlue, Qt::white);
}
