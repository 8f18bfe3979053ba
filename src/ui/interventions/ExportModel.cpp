/*
 * Presents an export table in a grid whose column 0 is titled by kNumberTitle and whose remaining
 * exportdoc::kColumns columns take their titles from kColumnList. The operator's typed values are
 * kept in m_edits, keyed by row and column, and shown over the table's own text. setTable replaces
 * the table and drops every edit. data shows a cell's edit if it has one, otherwise the table
 * text. setData stores an edit only in the columns isEditable accepts, which are 8 to 11.
 */
#include "ExportModel.h"


ExportModel::ExportModel(QObject *parent) : QAbstractTableModel(parent) {}

void ExportModel::setTable(ExportTable table)
{
    // The reset tells views to drop every index they hold. The edits are cleared because their row
    // and column keys belong to the old table.
    beginResetModel();
    m_table = std::move(table);
    m_edits.clear();
    endResetModel();
}

int ExportModel::rowCount(const QModelIndex &parent) const
{
    // The model is flat, so a valid parent index has no rows below it.
    return parent.isValid() ? 0 : int(m_table.rows());
}

int ExportModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 1 + exportdoc::kColumns;
}

QVariant ExportModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    // The edit wins for both roles, so an editor opens on what the operator last typed rather than
    // on the table text.
    if (auto edit = m_edits.constFind({index.row(), index.column()}); edit != m_edits.cend())
        return *edit;
    return m_table.text(index.row(), index.column());
}

QVariant ExportModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columnCount())
        return QString::fromUtf8(section == 0 ? exportdoc::kNumberTitle : exportdoc::kColumnList[section - 1].title);
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags ExportModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (isEditable(index.column()))
        f |= Qt::ItemIsEditable;
    return f;
}

bool ExportModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !isEditable(index.column()))
        return false;
    // A second edit of the same cell replaces the first. An empty string is stored too, and it
    // then hides the table text.
    m_edits.insert({index.row(), index.column()}, value.toString());
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}
