/*
 * Declares a window that owns its calculation object by value and reaches its widgets, actions and
 * table model through pointers that build() fills. The click methods are public and take no
 * arguments, so they can be called directly as well as from the buttons and menu.
 */
#pragma once
// The yearly grade increase "Automatic Grade Update" (form GradeUpdate). What
// it does is GradeIncrease's; the window lists, edits, posts, removes, exports
// and prints.
#include "staff/gradeincrease.h"

#include "layouts/printing.h"

#include <QWidget>
#include <memory>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace hv {
class PayGridView;
}

namespace hv::staff {

class PayTableModel;

class GradeUpdateWindow : public QWidget {
    Q_OBJECT
public:
    explicit GradeUpdateWindow(QWidget *parent = nullptr);
    ~GradeUpdateWindow() override;

    GradeIncrease &logic() { return logic_; }
    PayGridView *grid() const { return grid_; }

    void showClicked();
    void applyClicked();
    void removeClicked();
    void loadInfo();
    void exportClicked();
    void printToWebClicked();
    std::unique_ptr<ReportJob> makeReport() const;
    void previewClicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void build();

    // Destroyed before QWidget's destructor deletes the child widgets. The table model reads from
    // it, which is why the window's own destructor detaches the model first.
    GradeIncrease logic_;
    PayTableModel *model_ = nullptr;
    QLineEdit *txtDate1_ = nullptr, *txtInfoDate_ = nullptr, *txtInfoAmt_ = nullptr;
    QPushButton *cmdShow_ = nullptr, *cmdUpdate_ = nullptr;
    QLabel *lblCount_ = nullptr;
    QGroupBox *frame1_ = nullptr;
    PayGridView *grid_ = nullptr;
    // Null until build() has run; Qt's parent ownership deletes the actions, so nothing here frees
    // them.
    QAction *mnuPreview_ = nullptr, *mnuExport_ = nullptr, *mnuLock_ = nullptr, *mnuGradeInfo_ = nullptr,
            *mnuPlus_ = nullptr, *mnuPrint_ = nullptr;
};

QWidget *openGradeUpdate(QWidget *parent);

} // namespace hv::staff
