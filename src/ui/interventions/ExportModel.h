#pragma once

#include "interventions/ExportTable.h"

#include <QAbstractTableModel>

// The export grid: the cards of the archive and, over them, what the operator typed in the
// four editable columns (vehicle, plate, driver, driver's mobile). The edits go into the
// export file only, never into the archive.
class ExportModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit ExportModel(QObject *parent = nullptr);

    void setTable(ExportTable table);
    const ExportTable &table() const { return m_table; }
    const ExportEdits &edits() const { return m_edits; }

    static bool isEditable(int column) { return column >= 8 && column <= 11; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
    ExportTable m_table;
    ExportEdits m_edits;
};
