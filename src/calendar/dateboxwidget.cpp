/*
 * Connects a line edit to the date text logic: an event filter repairs the box when it loses the
 * focus, and validation shows the message and selects the wrong part. Both read the display text,
 * so prompt characters keep their positions.
 */
#include "dateboxwidget.h"

#include "datebox.h"
#include "legacy_strings.h"

#include <QEvent>
#include <QLineEdit>
#include <QObject>

namespace hv {

namespace {

class FocusOutCorrector : public QObject {
public:
    explicit FocusOutCorrector(QLineEdit *box) : QObject(box), box_(box) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Repair before the box handles the focus-out, so editingFinished sees the result.
        if (watched == box_ && event->type() == QEvent::FocusOut)
            CorrectDateBox(box_);
        // Passing the event on lets the box still handle its own focus-out.
        return QObject::eventFilter(watched, event);
    }

private:
    QLineEdit *box_;
};

// Writes only a changed text, because setText moves the cursor and clears the undo history.
void SetBoxText(QLineEdit *box, const QString &text)
{
    if (box->displayText() != text)
        box->setText(text);
}

} // namespace

void SetupDateBox(QLineEdit *box)
{
    box->setInputMask(legacy::kDateInputMask.toString());
    // The box is the filter's parent and deletes it.
    box->installEventFilter(new FocusOutCorrector(box));
}

void CorrectDateBox(QLineEdit *box)
{
    SetBoxText(box, CorrectDateBox(box->displayText()));
}

bool ValidateDateBox(QLineEdit *box, const DateBoxMessageFn &showMessage)
{
    const DateBoxCheck check = ValidateDateBoxText(box->displayText());
    SetBoxText(box, check.newText);
    if (!check.message.isEmpty()) {
        if (showMessage)
            showMessage(check.message);
        box->setFocus();
        box->setSelection(check.selStart, check.selLength);
    }
    return check.ok;
}

} // namespace hv
