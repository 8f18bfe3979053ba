#include "TfrmPendenti.h"

#include "interventions/InterventiLists.h"

#include "kit/CardLoader.h"
#include "kit/ListPage.h"
#include "kit/TextField.h"
#include "kit/Widgets.h"
#include "kit/ListPrint.h"

#include <QListView>
#include <QShowEvent>

TfrmPendenti::TfrmPendenti(QWidget *owner, CardLoader *screen, Store &store)
    : QDialog(owner), m_screen(screen), m_store(store)
{
    setObjectName(QStringLiteral("frmPendenti"));
    setWindowTitle(QStringLiteral(" Riepilogo interventi in corso"));
    ui::makeFixedDialog(this, {862, 560});
    panContainer = new ListPage(this, QStringLiteral("warning"), QStringLiteral("RIEPILOGO INTERVENTI IN CORSO"),
                                QStringLiteral("Fare doppio clic su una voce in elenco per richiamare la scheda"));
    connect(panContainer, &ListPage::closeRequested, this, &QDialog::reject);
    connect(panContainer, &ListPage::printRequested, this, [this] {
        printListLines(this, QStringLiteral("Riepilogo interventi in corso"), panContainer->lines());
    });
    connect(panContainer, &ListPage::cardChosen, this, [this](qint64 position) {
        // A card that is no longer there closes the window all the same, silently.
        if (position > 0 && m_screen)
            m_screen->loadCardAt(position);
        accept();
    });
    ui::centreOn(this, nullptr);
}

void TfrmPendenti::fill()
{
    LineList lines;
    try {
        m_store.pendingLines(lines);
    } catch (const ArchiveError &) {
        // The lines read before the failure stay; nothing is reported.
    }
    panContainer->setLines(std::move(lines));
}

void TfrmPendenti::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    fill();
    panContainer->resetFind();
    panContainer->txtTrova->setFocus(Qt::OtherFocusReason);
}

void TfrmPendenti::paintEvent(QPaintEvent *)
{
    ui::paintVerticalGradient(this, ui::SteelBlue, Qt::white);
}
