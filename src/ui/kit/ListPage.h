#pragma once

#include "common/LineList.h"

#include <QWidget>

#include <functional>

class LineListModel;
class QAbstractItemModel;
class QLabel;
class QListView;
class QPushButton;
class TextField;

// The page of a list window: banner, instructions, the find row, the list of summary lines,
// the double-click hint and the buttons "Chiudi" and "Stampa". A line double-clicked, or
// Enter on the selected line, hands over its card's position.
class ListPage : public QWidget
{
    Q_OBJECT
public:
    ListPage(QWidget *parent, const QString &bannerArt, const QString &bannerTitle,
             const QString &doubleClickHint);

    void setLines(LineList lines);
    // New lines for the same list (the archive changed): the selected card stays selected (or,
    // when it left, the line now at its place), the list stays scrolled where it was, and a
    // find goes on from where it was.
    void replaceLines(LineList lines);
    const LineList &lines() const;
    // The count line between the buttons ("Il presente riepilogo contiene N schede").
    void showCount(bool on);
    // A new search starts at every opening.
    void resetFind();
    // A narrow column beside the lines (not part of them: neither the find nor the print sees
    // it), one row per line of the model given, scrolling with the list. Returns its view.
    QListView *addSideColumn(const QString &objectName, QAbstractItemModel *model, int width,
                             const QString &hint);

    void btnTrovaClick();

    QLabel *imgLogo;
    QLabel *icoIstruzioni;
    QLabel *imgLente;
    TextField *txtTrova;
    QPushButton *btnTrova;
    QListView *lstRecords;
    QLabel *lblRigo03;
    QLabel *lblTrovate;
    QPushButton *btnChiudi;
    QPushButton *btnStampa;

signals:
    // The position of the chosen line's card; 0 when no line was chosen.
    void cardChosen(qint64 position);
    void closeRequested();
    void printRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void chooseCurrent();

    LineListModel *m_model;
    QString m_lastSearch;
};

// "Il presente riepilogo contiene N schede" (the word stays "schede" for 0 and 1 too).
QString countLine(qsizetype lines);
