#pragma once
// The start-up road's windows as the main frame reaches them: the help file as
// a menu action, and the login, server settings and database switch that the
// shell hands to its frame services.
#include "frame/windowopeners.h"

#include <functional>

namespace hv {

void registerFrameUiWindows(const OpenerSink &add);

// "Log Off": the login window modal over the frame (re-login mode when the
// server settings were opened from the menu). True after a successful login.
bool loginOverFrame(QWidget *frame);

// The server-settings window over the frame; restartStrip runs when it closes
// after a successful connection test.
void showServerSettingsOverFrame(QWidget *frame, std::function<void()> restartStrip);

// The database switch, modal over the frame; restartStrip runs after each switch.
void showDatabaseSwitchOverFrame(QWidget *frame, std::function<void()> restartStrip);

} // namespace hv
