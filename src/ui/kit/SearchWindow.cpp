/*
 * Drives a two-page search dialog. The constructor builds the filter page and a hidden results
 * list and wires their buttons. btnCercaClick runs the subclass's search with the typed filters,
 * then swaps the filter page for the list. A double-clicked card passes its position to handOver
 * and closes the dialog with accept. Annulla, the list's close button and a failed search hand
 * nothing over.
 */
#include "SearchWindow.h"

#include "ListPage.h"
#include "MessageDialog.h"
#include "TextField.h"
#include "Widgets.h"

#include "archive/ArchiveError.h"
#include "archive/RecordFilter.h"
#include "ListPrint.h"

#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

SearchWindow::SearchWindow(QWidget *owner, const QString &objectName, const QString &caption,
                           const QString &pictureArt, const QList<FilterPage::Field> &fields,
                           const QString &printTitle)
    : QDialog(owner)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    // The title-only frame has no close button, so Annulla and the list's close signal are the
    // only ways to reject.
    ui::makeFixedDialog(this, {862, 560});

    panAvvio = new FilterPage(this, pictureArt, fields);
    // These are the filter page's own widgets, aliased so that the window and its callers reach
    // them directly.
    lblAttendere = panAvvio->lblAttendere;
    lblConta = panAvvio->lblConta;
    lblMemory = panAvvio->lblMemory;
    btnAnnulla = panAvvio->btnAnnulla;
    btnCerca = panAvvio->btnCerca;
    connect(btnAnnulla, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnCerca, &QPushButton::clicked, this, &SearchWindow::btnCercaClick);

    panContainer = new ListPage(this, QStringLiteral("binoculars"), QStringLiteral("RISULTATI DI RICERCA"),
                                QStringLiteral("Fare doppio clic sulla voce in elenco per richiamare la scheda"));
    panContainer->icoIstruzioni->setObjectName(QStringLiteral("icoIstruzioni01"));
    panContainer->showCount(true);
    panContainer->hide();
    connect(panContainer, &ListPage::closeRequested, this, &QDialog::reject);
    // printTitle is captured by value because the constructor argument does not outlive the call.
    connect(panContainer, &ListPage::printRequested, this,
            [this, printTitle] { printListLines(this, printTitle, panContainer->lines()); });
    connect(panContainer, &ListPage::cardChosen, this, [this](qint64 position) {
        // A position no longer in the archive hands over nothing; the window closes all the same.
        if (position > 0)
            handOver(position);
        accept();
    });
    // A null owner centres the dialog on the primary screen.
    ui::centreOn(this, nullptr);
}

void SearchWindow::btnCercaClick()
{
    // However the search starts (mouse, Enter, Space), the operator sees that it is running.
    lblAttendere->show();
    // The search runs on this thread, so repaint draws the label now instead of after the search
    // returns.
    lblAttendere->repaint();
    const QStringList filters = panAvvio->texts();
    lblConta->setText(QString::number(filtersInUse(filters)));
    LineList found;
    try {
        search(panAvvio->filtersByField(), found);
    } catch (const ArchiveError &) {
        // The filter page stays shown with its filters, so the operator can try again.
        lblAttendere->hide();
        MessageDialog::plain(this, archiveErrorText());
        return;
    }
    panContainer->setLines(std::move(found));
    panContainer->resetFind();
    panContainer->show();
    panAvvio->hide();
    panContainer->txtTrova->setFocus(Qt::OtherFocusReason);
}

void SearchWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system; only the program's own show resets the find
    // and moves the focus.
    if (event->spontaneous())
        return;
    panContainer->resetFind();
    if (panAvvio->isVisible())
        panAvvio->first()->setFocus(Qt::OtherFocusReason);
}

void SearchWindow::paintEvent(QPaintEvent *)
{
    ui::paintVerticalGradient(this, ui::SteelBlue, Qt::white);
}
