#pragma once
// The registry of window openers: an action id of the menu tree (a window's
// name such as "RCentre") maps to the function that opens that window. A menu
// item whose action has no opener stays in the tree, disabled.
//
// parent is the main frame's MDI area (a QMdiArea): an opener that shows a
// child window adds it there (addSubWindow); a modal dialog takes parent's
// window as its owner. Openers report their own errors or throw AppError, which
// the menu handler shows with the standard error box.
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace hv {

using FrameOpener = std::function<void(QWidget *parent)>;

// Registers (or replaces) the opener of an action.
void registerOpener(const QString &action, FrameOpener opener);

// Removes the opener of an action; nothing when there is none.
void unregisterOpener(const QString &action);

bool hasOpener(const QString &action);

// Runs the opener; false when none is registered.
bool runOpener(const QString &action, QWidget *parent);

// The actions that have an opener, sorted.
QStringList registeredActions();

// Registers the openers of every window that the built libraries provide,
// leaving alone an action that already has one. Called by openMainFrame().
void registerKnownOpeners();

// Shows form as a child window of the frame: as an MDI sub-window when parent
// is an MDI area (or holds one), else as a window of its own over parent.
// The form is deleted when closed.
void showInFrame(QWidget *form, QWidget *parent);

} // namespace hv
