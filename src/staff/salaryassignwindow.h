#pragma once
// The salary assignment "SALARY ASSIGN" (form SalaryDetails). What it does is
// SalaryAssignment's; the window lists, edits, saves, exports and prints.
#include "staff/salaryassign.h"

#include "layouts/printing.h"

#include <QWidget>
#include <memory>
#include <optional>

class QAction;
class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace hv {
class PayGridView;
}

namespace hv::staff {

class PayTableModel;

class SalaryAssignWindow : public QWidget {
    Q_OBJECT
public:
    // Throws AppError when the allowance headings cannot be read or are too many.
    explicit SalaryAssignWindow(QWidget *parent = nullptr);
    ~SalaryAssignWindow() override;

    SalaryAssignment &logic() { return *logic_; }
    PayGridView *grid() const { return grid_; }

    void showClicked();
    void updateClicked();
    void exportClicked();
    std::unique_ptr<ReportJob> makeReport() const;
    void previewClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();

    std::optional<SalaryAssignment> logic_;
    PayTableModel *model_ = nullptr;
    QComboBox *txtLevel_ = nullptr;
    QLineEdit *txtSearch_ = nullptr;
    QPushButton *cmdShow_ = nullptr, *cmdUpdate_ = nullptr;
    QProgressBar *progress_ = nullptr;
    PayGridView *grid_ = nullptr;
    QAction *mnuExport_ = nullptr, *mnuPrint_ = nullptr;
};

QWidget *openSalaryAssignment(QWidget *parent);

} // namespace hv::staff
