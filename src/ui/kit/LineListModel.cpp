/*
 * Serves a LineList to list views: each row is one line, with its text, a fixed font, black text,
 * one item size for every row and its card position under PositionRole. rowHeight comes from the
 * same font, so other views can match these rows.
 */
#include "LineListModel.h"

#include <QColor>
#include <QFontMetrics>

namespace {
QFont lineFont()
{
    return QFont(QStringLiteral("Courier New"), 12);
}
} // namespace

int LineListModel::rowHeight()
{
    // The font's own height plus two pixels; the constructor gives this height to every item.
    return QFontMetrics(lineFont()).height() + 2;
}

LineListModel::LineListModel(QObject *parent) : QAbstractListModel(parent), m_font(lineFont())
{
    m_itemSize = QSize(1600, rowHeight());
}

void LineListModel::setLines(LineList lines)
{
    beginResetModel();
    m_lines = std::move(lines);
    endResetModel();
}

int LineListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_lines.size());
}

QVariant LineListModel::data(const QModelIndex &index, int role) const
{
    // A row past the end of the lines, or an invalid index, gets no value for any role.
    if (!index.isValid() || index.row() >= m_lines.size())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return m_lines.line(index.row());
    case Qt::FontRole:
        return m_font;
    case Qt::ForegroundRole:
        return QColor(Qt::black);
    case Qt::SizeHintRole:
        return m_itemSize;
    case PositionRole:
        return m_lines.position(index.row());
    default:
        return {};
    }
}
