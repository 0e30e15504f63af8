#pragma once
// The income-tax slabs (table TaxRate, at most one row) and the model of the
// tax-slab window.
#include "frame/kit/wholeread.h"

#include <QString>
#include <array>
#include <optional>

namespace hv::payrules {

// The twelve figures in the order of the table and of the window's boxes.
enum TaxFigure {
    SST, TDS1, TDS2, TDS3,
    SSTLimitS, TDS1LimitS, TDS2LimitS, TDS3LimitS,
    SSTLimitC, TDS1LimitC, TDS2LimitC, TDS3LimitC,
    TaxFigureCount
};

using TaxSlabs = std::array<double, TaxFigureCount>;

// The column of each figure.
QString taxColumn(int figure);
// The name a refused figure is shown with: its row and column ("TDS2 Limit (Single)").
QString taxFigureName(int figure);

// The first row; nothing when the table is empty.
std::optional<TaxSlabs> readTaxSlabs();
// Replaces every row by one row with SN 1, as one unit: a failed insert keeps the old row.
void writeTaxSlabs(const TaxSlabs &slabs);

// The tax-slab window's twelve boxes. No right, no audit row.
class TaxSlabModel {
public:
    // The texts the boxes hold before the table is loaded.
    static const std::array<QString, TaxFigureCount> &initialTexts();

    std::array<QString, TaxFigureCount> boxes = initialTexts();

    // LoadTax: every box "0.00" with no row, else its figure "0.00". A row that
    // cannot be shown leaves the boxes as they were, and Save writes nothing
    // (InputRefused) until a load succeeds.
    void load();
    // A box left: its leading number written "0.00".
    void leave(int figure);
    // Save: asks "Are sure to update Tax Rate ?"; on Yes replaces the row; on Yes
    // or No loads again. A failed save throws and the boxes keep what was typed.
    void save();

private:
    WholeRead whole_;
};

} // namespace hv::payrules
