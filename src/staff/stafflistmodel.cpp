/*
 * Serves the rows of the last register search to a table view, making each cell's text and
 * alignment on request from StaffListRow and the shared column list.
 */
#include "staff/stafflistmodel.h"

namespace hv::staff {

int StaffListModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells of a table have no child rows.
    return parent.isValid() ? 0 : int(rows_.size());
}

int StaffListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(staffListColumns().size());
}

QVariant StaffListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rows_.size())
        return {};
    if (role == Qt::DisplayRole)
        return rows_.at(index.row()).cell(index.column());
    if (role == Qt::TextAlignmentRole)
        return int((isAmountColumn(index.column()) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return {};
}

QVariant StaffListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= staffListColumns().size())
        return {};
    if (role == Qt::DisplayRole)
        return staffListColumns().at(section).caption;
    if (role == Qt::TextAlignmentRole)
        return int((isAmountColumn(section) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return {};
}

void StaffListModel::setRows(QList<StaffListRow> rows)
{
    // The swap lies between the two reset calls, so that views drop their old indexes before they
    // read the new rows.
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int StaffListModel::tidAt(int row) const
{
    // A row of -1, as an invalid index reports it, also gives 0.
    return row >= 0 && row < rows_.size() ? rows_.at(row).tid : 0;
}

} // namespace hv::staff
