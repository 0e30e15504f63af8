#pragma once
// How a subsystem's windows reach the menus without the subsystem knowing the
// shell: each library announces its openers to a sink the shell hands it, and
// a window that opens another one by its action id goes through runAction.
//
// parent is the main frame's MDI area (a QMdiArea): an opener that shows a
// child window adds it there; a modal dialog takes parent's window as its
// owner. Openers report their own errors or throw AppError, which the menu
// handler shows with the standard error box.
#include <QString>
#include <functional>

class QMdiArea;
class QWidget;

namespace hv {

using FrameOpener = std::function<void(QWidget *parent)>;

// Where a subsystem announces its windows: action id (menu tree) -> opener.
using OpenerSink = std::function<void(const QString &action, FrameOpener opener)>;

// Runs the window of an action through the shell's registry; false when none is registered.
bool runAction(const QString &action, QWidget *parent);

// The shell installs the runner behind runAction.
void setActionRunner(std::function<bool(const QString &, QWidget *)> runner);

// True when a window is registered for the action (a menu item that opens
// another subsystem's window stays disabled until then).
bool hasAction(const QString &action);

// The shell installs the probe behind hasAction.
void setActionProbe(std::function<bool(const QString &)> probe);

// Shows form as a child window of the frame (MDI sub-window when parent is or
// holds an MDI area, else a window of its own over parent). The form is
// deleted when closed.
void showInFrame(QWidget *form, QWidget *parent);

// The frame's MDI area: frame itself, or the central widget of a main window
// holding one; nullptr otherwise.
QMdiArea *mdiAreaOf(QWidget *frame);

// Before the program moves to another fiscal-year database: closes every child
// window of the frame but the toolbar strip and keep. A window in the middle of
// adding or editing a record asks first; one "No" closes nothing and gives
// false, and the caller leaves the connection where it is. True when there is
// no frame.
bool closeYearWindows(QWidget *keep);

// The frame installs what closeYearWindows does (an empty function removes it).
void setYearWindowCloser(std::function<bool(QWidget *keep)> closer);

} // namespace hv
