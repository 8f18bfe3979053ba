#pragma once

#include "common/LineList.h"

#include <QAbstractListModel>
#include <QFont>
#include <QSize>

// The lines of a list window for a QListView: each line in Courier New 12, black, whatever
// the view's style says, as wide as 1600 so long lines scroll instead of being cut. The
// card position of a line is its PositionRole.
class LineListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role { PositionRole = Qt::UserRole + 1 };

    explicit LineListModel(QObject *parent = nullptr);

    // The height of a line: a column beside the list uses it to keep its rows level.
    static int rowHeight();

    void setLines(LineList lines);
    void clear() { setLines({}); }
    const LineList &lines() const { return m_lines; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    LineList m_lines;
    QFont m_font;
    QSize m_itemSize;
};
