#pragma once
// Thin adapter between the date-box logic and a masked QLineEdit. The box's
// display text is used throughout: text() leaves out the prompt characters.
#include <QString>

#include <functional>

class QLineEdit;

namespace hv {

// Gives the box the date mask (prompt "=") and repairs its text each time it
// loses the focus, without a message and without moving the focus.
void SetupDateBox(QLineEdit *box);

// Repairs the box's text now.
void CorrectDateBox(QLineEdit *box);

// Shows a message to the user (information icon); supplied by the caller's window.
using DateBoxMessageFn = std::function<void(const QString &message)>;

// True only when the box holds a date that passes the check. An untouched box is
// set to the empty date; on a bad date the message is shown, the box takes the
// focus and the wrong part is selected.
bool ValidateDateBox(QLineEdit *box, const DateBoxMessageFn &showMessage);

} // namespace hv
