#pragma once
// The carry-forward window: binds YearTransfer to its controls.
#include "frame/admin/yeartransfer.h"

#include <QWidget>
#include <functional>

class QComboBox;
class QProgressBar;
class QPushButton;

namespace hv {

// Said once a copy is made ("%1" source, "%2" destination).
inline const QString TransferDone = QStringLiteral("Records transferred from %1 to %2.");

class BillingTransfer : public QWidget {
    Q_OBJECT
public:
    explicit BillingTransfer(QWidget *parent = nullptr);

    // Fills both lists (an error is shown with the information icon).
    void load();

    YearTransfer &logic() { return logic_; }

    // "Transfer"; true when the copy was made, which TransferDone then says.
    bool transfer();

    QComboBox *txtscompany, *txtdcompany;
    QPushButton *cmdtransfer;
    QProgressBar *ProgressBar2, *ProgressBar1;

private:
    YearTransfer logic_;
};

// Where the progress text "Status :n% Completed." goes: the main frame's second
// status panel, set by the frame when it starts. Nothing when unset.
void setTransferStatusWriter(std::function<void(const QString &)> writer);

// The Administrator-only menu item: opens the window for the Administrator;
// anyone else gets "No Authority to transfer record(s)." and nothing opens.
BillingTransfer *openBillingTransfer(QWidget *frame);

} // namespace hv
