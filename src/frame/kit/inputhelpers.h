#pragma once
// The keyboard and placement behaviour every window shares, as installers:
//
//   hv::FormKeys::of(this);                 // Enter moves on, Esc closes (key preview)
//   hv::setupTextBox(ui.TxtName);           // select-all on focus + quote filter
//   hv::setupNumberBox(ui.TxtAmount, true); // select-all on focus + digits and one "."
//   hv::CentreInFrame(this);
//
// Boxes are QLineEdit, an editable QComboBox, QPlainTextEdit or QTextEdit (and
// QAbstractSpinBox for select-all).
#include <QObject>
#include <QPointer>
#include <QValidator>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <map>

class QEvent;
class QLineEdit;
class QKeyEvent;

namespace hv {

// Selects the whole text of a box (start 0, length = its text's length).
void SelectAllText(QWidget *box);

// The box selects its whole text whenever it gets the focus.
void installSelectAllOnFocus(QWidget *box);

// Typed and pasted apostrophes, double quotes and "[" become characters 210, 218 and 171;
// control characters other than tab and line breaks are dropped.
void installQuoteFilter(QWidget *box);

// Only digits, Backspace and (allowDot) one "." can be typed; the whole current
// text is judged, selected or not. Navigation and Delete keys still work.
void installNumberFilter(QWidget *box, bool allowDot);

// An amount box: selects its text on getting the focus, takes digits and one
// "." (a pasted text keeps only those, as typing would) and, when left, shows
// its amount "0.00". Nothing is cut: a text that is no storable amount
// (isStorableAmount: more than MaxAmountDigits digits before the point) stays
// as it is, for the save to refuse with amountBoxesHold, naming the box.
// What an amount box shows when it is left (a number too long for an amount
// stays as it is).
enum class AmountLeave {
    Money,            // its amount "0.00", an empty box too
    MoneyUnlessEmpty, // its amount "0.00"; an empty box stays empty
    AsTyped,          // unchanged: the window puts it in shape itself
};
// decimals false: "." cannot be typed (a box of whole rupees that still shows
// "0.00"; the first "." of a paste stays, as the box's own text holds one).
void setupAmountBox(QLineEdit *box, const QString &name, AmountLeave leave = AmountLeave::Money,
                    bool decimals = true);
// The same for the rare amount box that keeps its selection on getting the focus.
void installAmountBox(QLineEdit *box, const QString &name, AmountLeave leave = AmountLeave::Money,
                      bool decimals = true);
// The name an amount box is refused by (setupAmountBox gives it one).
void nameAmountBox(QLineEdit *box, const QString &name);
QString amountBoxName(const QLineEdit *box);
// Whether every box holds a storable amount; the first that does not is named
// in a message and gets the focus.
bool amountBoxesHold(std::initializer_list<QLineEdit *> boxes);

// The keys and pastes of an amount box alone (setupAmountBox without the rest).
void installAmountFilter(QLineEdit *box, bool decimals = true);

// Keeps of any edit of an amount box (a paste, a drop) what typing the same
// keys would keep: the digits and the first "."; a "-" only where typing one is
// allowed (the sheet grid's cells), the first one, where it stands.
class AmountValidator : public QValidator {
public:
    explicit AmountValidator(QObject *parent, bool minusAllowed = false)
        : QValidator(parent), minusAllowed_(minusAllowed)
    {
    }
    void setMinusAllowed(bool on) { minusAllowed_ = on; }
    State validate(QString &input, int &pos) const override;

private:
    bool minusAllowed_;
};

// The usual free-text box and number box.
void setupTextBox(QWidget *box);
void setupNumberBox(QWidget *box, bool allowDot);

// Keeps a window above all other windows (or no longer); position and size stay.
void SetWindowTopMost(QWidget *window, bool on);

// Centres a window in the main frame's inner area: the MDI area when the window
// is an MDI child, else its parent window, else its screen. A window larger than
// the area stands at its top or left edge, so its title bar stays in sight.
void CentreInFrame(QWidget *window);

// Closes a window: its MDI sub-window when it has one, else the widget itself.
void closeForm(QWidget *form);

// Locks (read-only) or unlocks an entry field; widgets with no read-only state
// (combo boxes, check boxes, ...) are disabled instead.
void setLocked(QWidget *field, bool locked);
void setLocked(const QList<QWidget *> &fields, bool locked);

// The window-level keys of one window, seen before its controls (key preview):
// Enter moves to the next control (not in multi-line boxes, which keep Enter as
// a new line, nor in grids and lists, which handle it themselves; on a button
// Enter clicks it); Esc closes the window; further keys (F3, F5, F6, ...) run
// actions. The focus move and the closing happen once the key has been
// delivered, as a typed Tab would, so a control's own Enter handling runs first.
class FormKeys : public QObject {
    Q_OBJECT
public:
    // The form's key handler, made on first use; owned by the form.
    static FormKeys *of(QWidget *form);

    QWidget *form() const { return form_; }

    void setEnterMovesOn(bool on) { enterMovesOn_ = on; }
    void setEscCloses(bool on) { escCloses_ = on; }
    // Runs first on Esc; returning true means it was handled (a pop-up frame closed).
    void setEscapeHandler(std::function<bool()> handler) { escapeHandler_ = std::move(handler); }
    // A key without modifiers (Qt::Key_F5 ...) runs action; replaces an earlier one.
    void onKey(int qtKey, std::function<void()> action);
    // The key closes the window, like Esc.
    void closeOnKey(int qtKey);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit FormKeys(QWidget *form);
    bool handleKey(QWidget *receiver, QKeyEvent *key);
    void moveOn(QWidget *from);
    void closeLater();

    QPointer<QWidget> form_;
    bool enterMovesOn_ = true;
    bool escCloses_ = true;
    std::function<bool()> escapeHandler_;
    std::map<int, std::function<void()>> actions_;
    const QEvent *pending_ = nullptr; // an Enter already taken, while it propagates
    QWidget *pendingFirst_ = nullptr; // the control it was typed into
};

} // namespace hv
