/*
 * Drives one RSalary window for the release code: it is made over the given host, put into the
 * frame and hidden, so that loading and selecting can run unseen until showMaximised. The
 * forwarding calls do nothing once the window is destroyed, because a QPointer watches it.
 * closeSheet ends its use for good and is also run by the destructor.
 */
#include "release/sheetcalls.h"

#include "frame/windowopeners.h"
#include "salarysheet/rsalarywindow.h"

#include <QCheckBox>
#include <QMdiSubWindow>
#include <QPointer>

namespace hv::release {

namespace {

class RealSheet final : public SheetCalls {
public:
    RealSheet(salarysheet::SalarySheetHost &host, QWidget *frame) : frame_(frame)
    {
        window_ = new salarysheet::RSalary(host);
        showInFrame(window_, frame);
        window_->hide();
        if (auto *sub = qobject_cast<QMdiSubWindow *>(window_->parentWidget()))
            sub->hide();
    }
    ~RealSheet() override { closeSheet(); }

    // closed_ covers the time after closeSheet when the window still waits for deleteLater and
    // window_ is not yet null.
    bool alive() const override { return !window_.isNull() && !closed_; }
    void LoadLevel(bool isNew) override
    {
        if (window_)
            window_->LoadLevel(isNew);
    }
    void LoadSchool(int rid, bool isNew, const QString &ridList) override
    {
        if (window_)
            window_->LoadSchool(rid, isNew, ridList);
    }
    void selectAllOffices() override
    {
        if (!window_)
            return;
        window_->Check2->setChecked(true);
        // setChecked does not emit clicked(), so the handler is called directly.
        window_->Check2_Click();
    }
    void CmdShow_Click() override
    {
        if (window_)
            window_->CmdShow_Click();
    }
    void showMaximised() override
    {
        if (!window_)
            return;
        if (auto *sub = qobject_cast<QMdiSubWindow *>(window_->parentWidget())) {
            // The constructor hid the inner window explicitly, and Qt does not reveal such a child
            // along with its parent, so it is shown first.
            window_->show();
            sub->showMaximized();
            return;
        }
        window_->showMaximized();
    }
    void CmdSave_Click() override
    {
        if (window_)
            window_->CmdSave_Click();
    }
    void closeSheet() override
    {
        if (!window_ || closed_)
            return;
        // Set before close(), so that a second call, such as the destructor's, returns at once.
        closed_ = true;
        QWidget *outer = qobject_cast<QMdiSubWindow *>(window_->parentWidget());
        if (!outer)
            outer = window_;
        // close() may destroy the window, hence the fresh test of window_ below; deleting the
        // outer widget takes the inner one with it.
        outer->close();
        // Still there (its question answered No): it may not outlive its host.
        if (window_ && window_->isVisible())
            delete outer;
        else if (window_)
            outer->deleteLater();
    }

private:
    QPointer<salarysheet::RSalary> window_;
    QPointer<QWidget> frame_;
    bool closed_ = false;
};

} // namespace

std::unique_ptr<SheetCalls> makeSalarySheet(salarysheet::SalarySheetHost &host, QWidget *frame)
{
    return std::make_unique<RealSheet>(host, frame);
}

} // namespace hv::release
