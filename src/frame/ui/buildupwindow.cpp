/*
 * Shows the build-up dialog and runs BuildupLogic from its Build button. The logic holds the state
 * and the widgets only mirror it: build() runs the work to its end, then push() copies the flags
 * and the message to the buttons and the panel.
 */
#include "frame/ui/buildupwindow.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace hv {

BuildupWindow::BuildupWindow(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("Buildup"));
    setWindowTitle(buildup::Caption);

    auto *label = new QLabel(buildup::Label, this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setWordWrap(true);

    panel_ = new QFrame(this);
    panel_->setObjectName(QStringLiteral("Panel"));
    panel_->setFrameShape(QFrame::StyledPanel);
    lblMsg_ = new QLabel(panel_);
    lblMsg_->setObjectName(QStringLiteral("lblMSG"));
    auto *panelLayout = new QHBoxLayout(panel_);
    panelLayout->addWidget(lblMsg_);
    // The panel is on view only while the work runs: build() shows it, and push() hides it again
    // because the logic ends with panelVisible false.
    panel_->hide();

    cmdRestore_ = new QPushButton(buildup::BuildCaption, this);
    cmdRestore_->setObjectName(QStringLiteral("cmdRestore"));
    cmdClose_ = new QPushButton(buildup::CloseCaption, this);
    cmdClose_->setObjectName(QStringLiteral("CmdClose"));
    // Close waits for a first run. The logic sets closeEnabled even after a failure, so the user
    // is not held in a window that ignores reject().
    cmdClose_->setEnabled(false);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdRestore_);
    buttons->addWidget(cmdClose_);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(panel_);
    layout->addLayout(buttons);

    connect(cmdRestore_, &QPushButton::clicked, this, &BuildupWindow::build);
    connect(cmdClose_, &QPushButton::clicked, this, &QDialog::accept);
}

void BuildupWindow::build()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The text and the panel are set directly here, since push() runs only after logic_.build()
    // has returned.
    lblMsg_->setText(buildup::Building);
    panel_->show();
    logic_.build();
    QGuiApplication::restoreOverrideCursor();
    push();
    // This must follow push(): a disabled button does not take the focus.
    cmdClose_->setFocus();
}

void BuildupWindow::push()
{
    cmdRestore_->setEnabled(logic_.buildEnabled);
    cmdClose_->setEnabled(logic_.closeEnabled);
    lblMsg_->setText(logic_.progress);
    panel_->setVisible(logic_.panelVisible);
}

} // namespace hv
