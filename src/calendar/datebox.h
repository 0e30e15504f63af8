#pragma once
// The logic behind masked date boxes ("####÷##÷##", prompt "="), kept free of
// widgets: the quiet correction on leaving a box and the check before a save.
#include <QString>
#include <QStringView>

namespace hv {

// The box's new display text after the quiet repair done when it loses the
// focus: month and day written with two digits, a blank or out-of-table date
// made the empty date, month pulled into 1-12 and day into the month. A text
// that is not ten characters long is first cut, or completed from "====÷==÷==".
QString CorrectDateBox(const QString &displayText);

// 1 a character is neither a digit nor "÷"; 2 year outside 1500-6000;
// 3 month outside 1-12; 4 day outside 1-32; 5 the text passes.
int CheckDateText(QStringView text);

// What the date-box check asks of the box and the user.
struct DateBoxCheck {
    bool ok = false;       // the box holds a date that passes
    QString message;       // shown with the information icon; empty: no message
    int selStart = -1;     // with a message: focus the box and select this part
    int selLength = 0;
    QString newText;       // the box's text afterwards (changed only for an untouched box)
};
DateBoxCheck ValidateDateBoxText(const QString &displayText);

} // namespace hv
