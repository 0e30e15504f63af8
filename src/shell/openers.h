#pragma once
// The registry of window openers: an action id of the menu tree (a window's
// name such as "RCentre") maps to the function that opens that window. A menu
// item whose action has no opener stays in the tree, disabled. The subsystems
// fill it through their register...Windows functions (see
// frame/windowopeners.h for what an opener may expect of parent).
#include "frame/windowopeners.h"

#include <QString>
#include <QStringList>

namespace hv {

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
// leaving alone an action that already has one, and puts this registry behind
// runAction. Called by openMainFrame().
void registerKnownOpeners();

} // namespace hv
