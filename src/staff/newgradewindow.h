#pragma once
// Grade re-basing "New Grade Adjustment" (form NewGrade). What it does is
// GradeRebasing's.
#include "staff/newgrade.h"

#include <QWidget>

class QPushButton;
class QTreeView;

namespace hv {
class LinesModel;
}

namespace hv::staff {

class NewGradeWindow : public QWidget {
    Q_OBJECT
public:
    explicit NewGradeWindow(QWidget *parent = nullptr);

    GradeRebasing &logic() { return logic_; }

    void showClicked();
    void applyClicked();
    void exportClicked();

private:
    GradeRebasing logic_;
    QTreeView *list_ = nullptr;
    LinesModel *lines_ = nullptr;
    QPushButton *cmdShow_ = nullptr, *cmdApply_ = nullptr, *cmdExport_ = nullptr, *cmdPrint_ = nullptr;
};

QWidget *openNewGrade(QWidget *parent);

} // namespace hv::staff
