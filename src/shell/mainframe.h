#pragma once
// Entry points of the main frame for the program around it.
//
// After a successful first login:
//     hv::frameServices().login = ...;          // the login window for Log Off
//     hv::frameServices().serverSettings = ...; // optional, see frameservices.h
//     hv::openMainFrame();
#include "shell/frameservices.h"
#include "shell/mdiform.h"

namespace hv {

// Shows the main frame (made on first use), maximised, with a freshly loaded
// toolbar strip; the openers of every built window are registered first.
MDIForm1 *openMainFrame();

// Re-runs the strip's start-up of the running frame (after the server settings
// or the database changed); nothing when there is no frame or strip.
void rerunStripStartUp();

} // namespace hv
