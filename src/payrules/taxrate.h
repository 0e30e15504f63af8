#pragma once
// The tax-slab window "Tax Rate Setting": twelve number boxes over the one row
// of TaxRate, and "Save".
#include "payrules/taxslabs.h"

#include <QWidget>
#include <array>

class QLineEdit;
class QPushButton;

namespace hv::payrules {

class TaxRate : public QWidget {
    Q_OBJECT
public:
    explicit TaxRate(QWidget *parent = nullptr);

    TaxSlabModel &model() { return model_; }

    // TxtSST, TxtTDS1 .. TxtTDS3LimitC in the order of TaxFigure (and of Enter).
    std::array<QLineEdit *, TaxFigureCount> boxes{};
    QPushButton *CmdSave = nullptr;

private:
    void showBoxes();

    TaxSlabModel model_;
};

} // namespace hv::payrules
