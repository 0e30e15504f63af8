#pragma once
// The office windows, each opened as a child of parent (the main frame's MDI
// area, or any widget). Each returns the window, or nullptr when a gate refused it.
class QWidget;

namespace hv::office {

// The office window "Office Records" (form School), centred, with its list loaded.
QWidget *openSchool(QWidget *parent);

// The printed office list "Office Records" (form FlatReport), maximised.
QWidget *openFlatReport(QWidget *parent);

// The office lock "Lock/Unlock Office" (form LockUnlockSchool), centred; refused
// to the data-correction role with "Common user assigned for data correction only.".
QWidget *openLockUnlockSchool(QWidget *parent);

} // namespace hv::office
