#pragma once
// The salary sheet as a table model: the sheet's header row is the view's
// header (bold, legacy font), every other row one model row (model row i is
// sheet row i + 1). Texts and colours are made on demand from the sheet's
// numbers, so a district's sheet costs no item per cell.
#include "salarysheet/sheetgrid.h"

#include <QAbstractTableModel>
#include <QFont>

namespace hv::salarysheet {

// A colour as the grid stores it (0x00BBGGRR).
QColor gridColour(int bgr);

class SheetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit SheetModel(SheetGrid &grid, QObject *parent = nullptr);

    SheetGrid &grid() { return grid_; }

    static int sheetRow(int modelRow) { return modelRow + 1; }
    static int modelRow(int sheetRow) { return sheetRow - 1; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // After a load: rows, columns and headers anew.
    void reload();
    // After an edit: every shown cell may have changed (a row, its subtotal, a column).
    void cellsChanged();
    // The marker's rows changed.
    void rowChanged(int sheetRow);

private:
    SheetGrid &grid_;
    QFont cellFont_;
    QFont headerFont_;
};

} // namespace hv::salarysheet
