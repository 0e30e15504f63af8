#pragma once
// The build-up window "Build-up Server Database"; its work is BuildupLogic.
// No control box: it is left through "Close" once "Build" has run.
#include "frame/ui/buildup.h"

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace hv {

class BuildupWindow : public QDialog {
    Q_OBJECT
public:
    explicit BuildupWindow(QWidget *parent = nullptr);

    BuildupLogic &logic() { return logic_; }
    QPushButton *buildButton() const { return cmdRestore_; }
    QPushButton *closeButton() const { return cmdClose_; }

    // Only "Close" leaves the window.
    void reject() override {}

private:
    void build();
    void push();

    BuildupLogic logic_;
    QPushButton *cmdRestore_ = nullptr;
    QPushButton *cmdClose_ = nullptr;
    QFrame *panel_ = nullptr;
    QLabel *lblMsg_ = nullptr;
};

} // namespace hv
