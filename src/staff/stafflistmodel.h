#pragma once
// The register list as a table model: the rows of the last search, their cells
// made when the view asks, so a list of the whole district costs one item per
// row, not one widget per cell.
#include "staff/stafflist.h"

#include <QAbstractTableModel>

namespace hv::staff {

class StaffListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Replaces every row (MakeListColumn and the fill).
    void setRows(QList<StaffListRow> rows);
    const QList<StaffListRow> &rows() const { return rows_; }
    // The staff key of a row; 0 outside the list.
    int tidAt(int row) const;

private:
    QList<StaffListRow> rows_;
};

} // namespace hv::staff
