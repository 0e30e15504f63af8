#pragma once
// What the main frame needs from the start-up windows and the program around
// it, given as functions so the frame does not depend on how they are built.
// The program sets them once before openMainFrame(); tests put stubs in.
#include <functional>

class QWidget;

namespace hv {

struct FrameServices {
    // "Log Off": the login window shown modally over the (empty) frame; it opens
    // in its re-login mode when ctx().reLoginMode is set. True after a
    // successful login, false when the user cancelled.
    std::function<bool(QWidget *frame)> login;

    // "Server Setting": the server-settings window opened from the menu
    // (ctx().reLoginMode and ctx().serverSettingFromMenu are already set).
    // restartStrip re-runs the strip's start-up; the window calls it when it
    // closes after a successful connection test.
    std::function<void(QWidget *frame, std::function<void()> restartStrip)> serverSettings;

    // The database switch, modal over the frame; restartStrip as above, called
    // after each switch.
    std::function<void(QWidget *frame, std::function<void()> restartStrip)> databaseSwitch;

    // Ends the program. Unset: the application's event loop is told to quit.
    std::function<void()> endProgram;
};

FrameServices &frameServices();

// Ends the program through frameServices().endProgram.
void endProgram();

} // namespace hv
