#pragma once

#include "FilterPage.h"

#include "common/LineList.h"

#include <QDialog>

class ListPage;
class QLabel;
class QPushButton;

// A search window: the filter page first, then the page of the cards found; a line chosen
// there is handed to the caller. The filters, the search itself and the hand-over are the
// concrete window's.
class SearchWindow : public QDialog
{
    Q_OBJECT
public:
    void btnCercaClick();

    FilterPage *panAvvio;
    ListPage *panContainer;
    QLabel *lblAttendere, *lblConta, *lblMemory;
    QPushButton *btnAnnulla, *btnCerca;

protected:
    SearchWindow(QWidget *owner, const QString &objectName, const QString &caption,
                 const QString &pictureArt, const QList<FilterPage::Field> &fields,
                 const QString &printTitle);

    // Fills found from the store with the typed filters, each with the card field it looks in;
    // an archive failure throws ArchiveError.
    using Filters = QList<std::pair<int, QString>>;
    virtual void search(const Filters &filters, LineList &found) = 0;
    // The card of a chosen line, by position; the window closes afterwards.
    virtual void handOver(qint64 position) = 0;

    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};
