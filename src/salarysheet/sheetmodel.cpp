/*
 * Answers a view's questions straight from the grid it refers to and keeps no copy of the cells,
 * so the grid must outlive the model. Nothing here changes the grid: whoever does so calls reload,
 * cellsChanged or rowChanged afterwards, and these only send the signals that make views ask
 * again.
 */
#include "salarysheet/sheetmodel.h"

#include "frame/kit/windowparts.h"

#include <QColor>

namespace hv::salarysheet {

// Red sits in the low byte: 8438015 is 0x80C0FF, giving red 255, green 192 and blue 128.
QColor gridColour(int bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

SheetModel::SheetModel(SheetGrid &grid, QObject *parent)
    : QAbstractTableModel(parent), grid_(grid), cellFont_(legacyFont()), headerFont_(legacyFont())
{
    headerFont_.setBold(true);
}

int SheetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : grid_.sheet().rowCount() - 1;
}

int SheetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : grid_.sheet().columnCount();
}

QVariant SheetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int r = sheetRow(index.row());
    const int c = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return grid_.sheet().cellText(r, c);
    case Qt::BackgroundRole:
        return gridColour(grid_.cellColour(r, c));
    case Qt::FontRole:
        return cellFont_;
    case Qt::TextAlignmentRole:
        return int((grid_.layout().isAmount(c) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant SheetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (role) {
    case Qt::DisplayRole:
        return grid_.sheet().headers().value(section);
    case Qt::FontRole:
        return headerFont_;
    default:
        return {};
    }
}

void SheetModel::reload()
{
    // Nothing stands between the two calls because the grid is already loaded; the reset makes
    // views drop their old counts and selection.
    beginResetModel();
    endResetModel();
}

void SheetModel::cellsChanged()
{
    // Without rows or columns there is no last cell to name.
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void SheetModel::rowChanged(int sheetRow)
{
    // The header, sheet row 0, becomes -1 and is passed over.
    const int r = modelRow(sheetRow);
    if (r >= 0 && r < rowCount())
        emit dataChanged(index(r, 0), index(r, columnCount() - 1));
}

} // namespace hv::salarysheet
