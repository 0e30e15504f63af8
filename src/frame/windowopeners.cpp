/*
 * Lets code open and close windows without knowing who does it: callbacks are registered through
 * the setters, kept in function-local statics and called by name of action. showInFrame then
 * places a finished form, inside the MDI area when the frame has one, otherwise as a window of its
 * own.
 */
#include "frame/windowopeners.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

namespace hv {

namespace {

std::function<bool(const QString &, QWidget *)> &actionRunner()
{
    static std::function<bool(const QString &, QWidget *)> runner;
    return runner;
}

std::function<bool(const QString &)> &actionProbe()
{
    static std::function<bool(const QString &)> probe;
    return probe;
}

} // namespace

bool runAction(const QString &action, QWidget *parent)
{
    // A copy: the runner may be replaced while a window opens.
    auto runner = actionRunner();
    // Without a runner the answer is false, as when the runner itself refuses.
    return runner && runner(action, parent);
}

void setActionRunner(std::function<bool(const QString &, QWidget *)> runner)
{
    actionRunner() = std::move(runner);
}

bool hasAction(const QString &action)
{
    auto probe = actionProbe();
    return probe && probe(action);
}

void setActionProbe(std::function<bool(const QString &)> probe)
{
    actionProbe() = std::move(probe);
}

namespace {

std::function<bool(QWidget *)> &yearWindowCloser()
{
    static std::function<bool(QWidget *)> closer;
    return closer;
}

} // namespace

bool closeYearWindows(QWidget *keep)
{
    const auto closer = yearWindowCloser();
    // Without a closer there is nothing to close, so the answer is true, unlike runAction and
    // hasAction.
    return !closer || closer(keep);
}

void setYearWindowCloser(std::function<bool(QWidget *keep)> closer)
{
    yearWindowCloser() = std::move(closer);
}

QMdiArea *mdiAreaOf(QWidget *frame)
{
    if (auto *area = qobject_cast<QMdiArea *>(frame))
        return area;
    if (auto *main = qobject_cast<QMainWindow *>(frame))
        return qobject_cast<QMdiArea *>(main->centralWidget());
    return nullptr;
}

void showInFrame(QWidget *form, QWidget *parent)
{
    form->setAttribute(Qt::WA_DeleteOnClose);
    if (QMdiArea *area = mdiAreaOf(parent)) {
        QMdiSubWindow *sub = area->addSubWindow(form);
        // The subwindow is a separate widget around the form and needs the attribute too.
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->show();
        area->setActiveSubWindow(sub);
        return;
    }
    // Qt::Window keeps the form a separate window despite its parent. setParent hides a widget, so
    // show() must come after it.
    if (parent && form->parentWidget() != parent)
        form->setParent(parent, Qt::Window);
    form->show();
    form->raise();
    form->activateWindow();
}

} // namespace hv
