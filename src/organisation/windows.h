#pragma once
// The organisation register's windows, each opened as a child of parent (the
// main frame's MDI area, or any widget). Each returns the window.
class QWidget;

namespace hv {

struct RegisterSettings;

// Local levels ("Local Level", table RCentre).
const RegisterSettings &rcentreSettings();
QWidget *openRCentre(QWidget *parent);

// Local bodies ("VDC Setting Setting", table VDC).
const RegisterSettings &vdcSettings();
QWidget *openVDC(QWidget *parent);

// Banks ("Bank Setting", table Bank); the menu item and the toolbar button
// carry the view gate (CanViewRecords).
const RegisterSettings &bankSettings();
QWidget *openBank(QWidget *parent);

// Subjects ("Subject Setting").
QWidget *openSubjects(QWidget *parent);

// Letter texts ("Letters Setting"). When ctx().letterFromNikasa is set the
// release window is disabled while this one is open; on closing it is enabled
// again and, with the office tab active, releaseLetterList gets the focus.
// ctx().chosenLetterID receives the letter number in hand on closing.
QWidget *openLetterSet(QWidget *parent, QWidget *releaseWindow = nullptr, QWidget *releaseLetterList = nullptr);

} // namespace hv
