/*
 * Gives input boxes and forms their keyboard behaviour: text is selected on focus, keys and pasted
 * text are filtered, amounts are formatted on leaving, and Enter and Escape walk through or close
 * a form. The box helpers attach small event filters that are children of the box and go with it;
 * typed keys are judged before the box sees them, pasted text is mended afterwards. FormKeys
 * instead listens to the whole application, picks out the keys meant for its own form, and puts
 * moves and closes off through the event queue until the key has been dealt with. The remaining
 * helpers lock fields and place, raise or close windows.
 */
#include "frame/kit/inputhelpers.h"

#include "calendar/money.h"
#include "frame/kit/keyfilters.h"
#include "frame/kit/windowparts.h"
#include "frame/prompter.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>

namespace hv {

namespace {

// A combo box that is not editable has no line edit and gives null, just like a widget of another
// kind, so callers must check.
QLineEdit *lineEditOf(QWidget *box)
{
    if (auto *le = qobject_cast<QLineEdit *>(box))
        return le;
    if (auto *combo = qobject_cast<QComboBox *>(box))
        return combo->lineEdit();
    return nullptr;
}

QString currentText(QWidget *box)
{
    if (QLineEdit *le = lineEditOf(box))
        return le->text();
    if (auto *pe = qobject_cast<QPlainTextEdit *>(box))
        return pe->toPlainText();
    if (auto *te = qobject_cast<QTextEdit *>(box))
        return te->toPlainText();
    return {};
}

// Keys that keep their window roles and are never judged as typed characters.
bool isControlKey(const QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Delete:
        return true;
    default:
        // Keys without text, such as the arrows, count as control keys. NumberFilter depends on
        // this, because it reads the first character of the text without checking.
        return e->text().isEmpty();
    }
}

class SelectAllOnFocus final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn) {
            // After the focus change is complete, so a mouse click does not undo it.
            QPointer<QWidget> box(qobject_cast<QWidget *>(watched));
            // The call is tied to this filter, a child of the box, and the guarded pointer covers
            // a box destroyed before the queue is reached.
            QMetaObject::invokeMethod(
                this, [box] { if (box) SelectAllText(box); }, Qt::QueuedConnection);
        }
        return false;
    }
};

class QuoteFilter final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        // The mapped key sent below passes through this same filter again. FilterQuoteText must
        // therefore return text that needs no more filtering, or the sending would not end.
        if (!needsQuoteFilter(key->text()))
            return false;
        QKeyEvent mapped(QEvent::KeyPress, key->key(), key->modifiers(), FilterQuoteText(key->text()),
                         key->isAutoRepeat(), ushort(key->count()));
        QCoreApplication::sendEvent(watched, &mapped);
        // The original key stops here, as its mapped copy has already been delivered; letting it
        // through would type the character twice.
        return true;
    }
};

class NumberFilter final : public QObject {
public:
    NumberFilter(QObject *parent, QWidget *box, bool allowDot)
        : QObject(parent), box_(box), allowDot_(allowDot)
    {
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (isControlKey(key))
            return false;
        int code = key->text().at(0).unicode();
        // FilterNumericKey works on code by reference, with the text already in the box as
        // context, and 0 means refused. Only that 0 is acted on: otherwise the original key goes
        // on unchanged.
        FilterNumericKey(code, currentText(box_), allowDot_);
        return code == 0;
    }

private:
    QWidget *box_;
    bool allowDot_;
};

// The widget that receives the keys of a box.
QWidget *keyTarget(QWidget *box)
{
    // The line edit inside an editable combo box has the focus while typing, so a filter on the
    // combo box itself would come too late for its keys.
    if (QLineEdit *le = lineEditOf(box))
        return le;
    return box;
}

void filterPastedText(QWidget *box)
{
    if (QLineEdit *le = lineEditOf(box)) {
        // textEdited is sent for the user's edits and not for setText, so the correction below
        // does not call this slot again.
        QObject::connect(le, &QLineEdit::textEdited, le, [le](const QString &text) {
            if (!needsBoxFilter(text))
                return;
            const int pos = le->cursorPosition();
            le->setText(FilterBoxText(text));
            // setText moves the cursor to the end, so it is put back by filtering the part before
            // it and counting what is left. If one of five characters before the cursor is
            // dropped, it lands at 4.
            le->setCursorPosition(FilterBoxText(text.left(pos)).size());
        });
        return;
    }
    QTextDocument *doc = nullptr;
    if (auto *pe = qobject_cast<QPlainTextEdit *>(box))
        doc = pe->document();
    else if (auto *te = qobject_cast<QTextEdit *>(box))
        doc = te->document();
    if (!doc)
        return;
    // Mended after the change is complete: a document must not be edited inside its own signal.
    QObject::connect(
        doc, &QTextDocument::contentsChange, box,
        [doc](int position, int, int added) {
            if (added <= 0)
                return;
            QPointer<QTextDocument> d(doc);
            QMetaObject::invokeMethod(
                doc,
                [d, position, added] {
                    if (!d)
                        return;
                    // The last character counted is the document's closing paragraph mark, which
                    // must not be touched. With position 4 and 3 characters added, end is 7 and
                    // the loop looks at 6, 5 and 4. The limit also covers text that became shorter
                    // before this queued call ran.
                    const int end = qMin(position + added, d->characterCount() - 1);
                    // From the end, so removing a character moves none still to look at.
                    for (int i = end - 1; i >= position; --i) {
                        const QChar c = d->characterAt(i);
                        const int mapped = FilterQuoteKey(c.unicode());
                        // A surrogate is judged with its neighbours: only half a pair is dropped.
                        const QString around = QString(d->characterAt(i - 1)) + c + d->characterAt(i + 1);
                        // Index 1 is the character itself, between its two neighbours. It is
                        // replaced or removed through a selection of just that one character.
                        const bool drop = isDroppedAt(around, 1);
                        if (mapped == c.unicode() && !drop)
                            continue;
                        QTextCursor cur(d);
                        cur.setPosition(i);
                        cur.setPosition(i + 1, QTextCursor::KeepAnchor);
                        if (drop)
                            cur.removeSelectedText();
                        else
                            cur.insertText(QString(QChar(mapped)));
                    }
                },
                Qt::QueuedConnection);
        });
}

// The walk starts at the widget itself, so a subwindow finds itself. Null means the widget is not
// inside an MDI area, and callers then treat it as an ordinary window.
QMdiSubWindow *subWindowOf(QWidget *w)
{
    for (QWidget *p = w; p; p = p->parentWidget())
        if (auto *sub = qobject_cast<QMdiSubWindow *>(p))
            return sub;
    return nullptr;
}

// A text box that can be edited needs Enter for a new line, but a read-only one lets it move on.
// The walk over the parents also catches a cell editor inside a list or grid, and it stops at the
// form so that a view around the form does not count.
bool keepsEnter(QWidget *w, QWidget *form)
{
    if (auto *pe = qobject_cast<QPlainTextEdit *>(w))
        return !pe->isReadOnly();
    if (auto *te = qobject_cast<QTextEdit *>(w))
        return !te->isReadOnly();
    for (QWidget *p = w; p && p != form; p = p->parentWidget())
        if (qobject_cast<QAbstractItemView *>(p))
            return true;
    return false;
}

// The innermost form with its own key handler around w.
FormKeys *ownerOf(QWidget *w)
{
    // The nearest handler wins, so a form nested in another keeps its own keys. The search ends at
    // the window, after looking at it, so a dialog does not use the handler of the window that
    // owns it.
    for (QWidget *p = w; p; p = p->parentWidget()) {
        if (auto *keys = p->findChild<FormKeys *>(QString(), Qt::FindDirectChildrenOnly))
            return keys;
        if (p->isWindow())
            break;
    }
    return nullptr;
}

} // namespace

void SelectAllText(QWidget *box)
{
    if (QLineEdit *le = lineEditOf(box))
        le->selectAll();
    else if (auto *sb = qobject_cast<QAbstractSpinBox *>(box))
        sb->selectAll();
    else if (auto *pe = qobject_cast<QPlainTextEdit *>(box))
        pe->selectAll();
    else if (auto *te = qobject_cast<QTextEdit *>(box))
        te->selectAll();
}

void installSelectAllOnFocus(QWidget *box)
{
    box->installEventFilter(new SelectAllOnFocus(box));
}

void installQuoteFilter(QWidget *box)
{
    // Two ways in need two guards: the event filter handles typed keys, filterPastedText handles
    // text that arrives without them.
    keyTarget(box)->installEventFilter(new QuoteFilter(box));
    filterPastedText(box);
}

void installNumberFilter(QWidget *box, bool allowDot)
{
    keyTarget(box)->installEventFilter(new NumberFilter(box, box, allowDot));
}

AmountValidator::State AmountValidator::validate(QString &input, int &pos) const
{
    // One "-" stays where it stands: the grid that takes one lets it be typed anywhere once.
    const qsizetype minus = minusAllowed_ ? input.indexOf(QLatin1Char('-')) : -1;
    QString kept = FilterAmountText(input);
    // The sign goes back behind whatever survives of the text before it. In "1-2-3" the first sign
    // follows "1", so when the filter drops the signs and leaves "123", the result is "1-23".
    if (minus >= 0)
        kept.insert(FilterAmountText(input.left(minus)).size(), QLatin1Char('-'));
    if (kept != input) {
        // The cursor may now stand beyond the shortened text, so it is held to the new length. The
        // input is mended, never refused: the state returned is Acceptable in each case.
        pos = int(std::min<qsizetype>(pos, kept.size()));
        input = kept;
    }
    return Acceptable;
}

void installAmountFilter(QLineEdit *box, bool decimals)
{
    // The key filter stops a wrong key before it reaches the box, and the validator mends text
    // that comes in another way, such as a paste.
    installNumberFilter(box, decimals);
    box->setValidator(new AmountValidator(box));
}

void setupAmountBox(QLineEdit *box, const QString &name, AmountLeave leave, bool decimals)
{
    installSelectAllOnFocus(box);
    installAmountBox(box, name, leave, decimals);
}

void installAmountBox(QLineEdit *box, const QString &name, AmountLeave leave, bool decimals)
{
    nameAmountBox(box, name);
    // No length bound: a long amount is refused by name at the save, never cut.
    box->setMaxLength(32767);
    installAmountFilter(box, decimals);
    if (leave == AmountLeave::AsTyped)
        return;
    // Text that does not fit an amount is left as typed, so the user still sees it when the save
    // refuses it. With MoneyUnlessEmpty an empty box stays empty instead of being formatted as a
    // number.
    onLeave(box, [box, leave] {
        const QString text = box->text();
        if (!amountFits(text) || (leave == AmountLeave::MoneyUnlessEmpty && text.isEmpty()))
            return;
        box->setText(FormatMoney(Val(text)));
    }, FocusLoss::WithinWindow);
}

void nameAmountBox(QLineEdit *box, const QString &name)
{
    // The name travels with the widget as a dynamic property. amountBoxName reads it under the
    // same key, so the two strings must change together; a box never named gives an empty name.
    box->setProperty("amountName", name);
}

QString amountBoxName(const QLineEdit *box)
{
    return box->property("amountName").toString();
}

bool amountBoxesHold(std::initializer_list<QLineEdit *> boxes)
{
    // The check stops at the first box that fails, so the order of the list decides which one is
    // reported. The focus is set after the message, leaving the user in the box to correct. An
    // empty list passes.
    for (QLineEdit *box : boxes)
        if (!isStorableAmount(box->text())) {
            prompter().critical(amountRefusal(amountBoxName(box)));
            box->setFocus(Qt::OtherFocusReason);
            return false;
        }
    return true;
}

void setupTextBox(QWidget *box)
{
    installSelectAllOnFocus(box);
    installQuoteFilter(box);
}

void setupNumberBox(QWidget *box, bool allowDot)
{
    installSelectAllOnFocus(box);
    installNumberFilter(box, allowDot);
}

void SetWindowTopMost(QWidget *window, bool on)
{
    QWidget *w = window->window();
    // Nothing is done when the flag already stands as wanted, because changing it would hide the
    // window and show it again.
    if (w->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == on)
        return;
    const bool visible = w->isVisible();
    // The place and size are taken before the flag changes and put back before the window is
    // shown. A window that was hidden stays hidden.
    const QRect geometry = w->geometry();
    w->setWindowFlag(Qt::WindowStaysOnTopHint, on); // hides a shown window
    if (visible) {
        w->setGeometry(geometry);
        w->show();
    }
}

void CentreInFrame(QWidget *window)
{
    if (QMdiSubWindow *sub = subWindowOf(window)) {
        if (QMdiArea *area = sub->mdiArea()) {
            // A window taller or wider than the frame still shows its title bar.
            const QPoint centred = centredPosition(area->viewport()->size(), sub->size());
            sub->move(qMax(0, centred.x()), qMax(0, centred.y()));
            return;
        }
    }
    QWidget *w = window->window();
    QRect area;
    if (QWidget *parent = w->parentWidget())
        area = parent->window()->geometry();
    else if (QScreen *screen = w->screen())
        area = screen->availableGeometry();
    else
        return;
    // The frame's size includes the title bar and borders, and move places the frame too, so the
    // whole window is centred. The offset is counted from the area's corner, which need not be 0,
    // 0 on a second screen.
    const QSize outer = w->frameGeometry().size();
    const QPoint centred = centredPosition(area.size(), outer);
    w->move(area.topLeft() + QPoint(qMax(0, centred.x()), qMax(0, centred.y())));
}

void closeForm(QWidget *form)
{
    // In an MDI area the form is closed through its subwindow, so that the frame goes with it.
    if (QMdiSubWindow *sub = subWindowOf(form))
        sub->close();
    else
        form->close();
}

void setLocked(QWidget *field, bool locked)
{
    // Read-only is preferred because the text can still be selected and copied. Other fields are
    // disabled, and that includes an editable combo box, whose inner line edit is not looked for
    // here.
    if (QLineEdit *le = qobject_cast<QLineEdit *>(field))
        le->setReadOnly(locked);
    else if (auto *sb = qobject_cast<QAbstractSpinBox *>(field))
        sb->setReadOnly(locked);
    else if (auto *pe = qobject_cast<QPlainTextEdit *>(field))
        pe->setReadOnly(locked);
    else if (auto *te = qobject_cast<QTextEdit *>(field))
        te->setReadOnly(locked);
    else
        field->setEnabled(!locked);
}

void setLocked(const QList<QWidget *> &fields, bool locked)
{
    for (QWidget *f : fields)
        setLocked(f, locked);
}

FormKeys::FormKeys(QWidget *form)
    : QObject(form), form_(form)
{
    // Installed on the application because keys go to the focused control, not to the form. Each
    // handler thus sees the key presses of all windows, and eventFilter has to sort out its own.
    qApp->installEventFilter(this);
}

FormKeys *FormKeys::of(QWidget *form)
{
    // One handler per form, so settings made from several places add up. Only direct children are
    // searched, otherwise the handler of a nested form could be returned for the outer one.
    if (auto *keys = form->findChild<FormKeys *>(QString(), Qt::FindDirectChildrenOnly))
        return keys;
    return new FormKeys(form);
}

void FormKeys::onKey(int qtKey, std::function<void()> action)
{
    // A second action for the same key replaces the first. The table is looked up before the
    // built-in roles, so an action for Enter or Escape takes their place.
    actions_[qtKey] = std::move(action);
}

void FormKeys::closeOnKey(int qtKey)
{
    actions_[qtKey] = [this] { closeLater(); };
}

bool FormKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !form_)
        return false;
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w)
        return false;
    // Qt offers an ignored key to the parents as the same event object, so comparing the pointer
    // recognises it. A key arriving at the first receiver again is a new press and ends the wait.
    if (pending_) {
        // The Enter we took, on its way up to the parents: nobody else acts on it
        // (a dialog would press its default button).
        if (event == pending_ && w != pendingFirst_)
            return true;
        if (w == pendingFirst_)
            pending_ = nullptr;
    }
    if (w != form_ && !form_->isAncestorOf(w))
        return false;
    // The widget may lie inside this form and still belong to a nested one with its own handler,
    // which then acts instead.
    if (ownerOf(w) != this)
        return false;
    return handleKey(w, static_cast<QKeyEvent *>(event));
}

bool FormKeys::handleKey(QWidget *receiver, QKeyEvent *key)
{
    // The keypad flag is removed so that Enter on the numeric keypad works like the main one. With
    // Shift, Ctrl or Alt held the key is left alone.
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    if (mods != Qt::NoModifier)
        return false;

    if (auto it = actions_.find(key->key()); it != actions_.end()) {
        it->second();
        return true;
    }
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        if (!enterMovesOn_ || keepsEnter(receiver, form_))
            return false;
        // A push button acts on Enter; a check box or option button only moves on,
        // so walking a form with Enter never flips a flag.
        if (auto *button = qobject_cast<QAbstractButton *>(receiver);
            button && !qobject_cast<QCheckBox *>(receiver) && !qobject_cast<QRadioButton *>(receiver)) {
            button->click();
            return true;
        }
        // The move is queued so that the control handles its Enter first, while it still has the
        // focus. Until then pending_ keeps the same key from acting on the parents.
        pending_ = key;
        pendingFirst_ = receiver;
        QPointer<QWidget> from(receiver);
        QMetaObject::invokeMethod(
            this,
            [this, from] {
                pending_ = nullptr;
                pendingFirst_ = nullptr;
                moveOn(from);
            },
            Qt::QueuedConnection);
        // An editable combo box would add the typed text to its list on Enter.
        if (auto *combo = qobject_cast<QComboBox *>(receiver); combo && combo->isEditable())
            return true;
        return false; // the control still sees its Enter
    }
    // The form's own handler is asked first and returns true when it has used the key; otherwise
    // escCloses_ decides. If neither applies, Escape goes on to the control.
    case Qt::Key_Escape:
        if (escapeHandler_ && escapeHandler_())
            return true;
        if (!escCloses_)
            return false;
        closeLater();
        return true;
    default:
        return false;
    }
}

void FormKeys::moveOn(QWidget *from)
{
    if (!form_)
        return;
    // Like a typed Tab: from wherever the focus stands now, inside this window.
    QWidget *start = form_->window()->focusWidget();
    // If the focus has left the form meanwhile, the control that received Enter is the starting
    // point. It may have been destroyed by now, which leaves nothing to start from.
    if (!start || (start != form_ && !form_->isAncestorOf(start)))
        start = from;
    if (!start)
        return;
    // The chain is a ring, so coming back to start means no other control can take the focus and
    // it stays where it is. A widget with a focus proxy is passed over, as setting its focus would
    // only hand it to the proxy.
    for (QWidget *n = start->nextInFocusChain(); n && n != start; n = n->nextInFocusChain()) {
        if (n->window() != start->window() || n->focusProxy())
            continue;
        if (!n->isVisible() || !n->isEnabled() || !(n->focusPolicy() & Qt::TabFocus))
            continue;
        n->setFocus(Qt::TabFocusReason);
        return;
    }
}

void FormKeys::closeLater()
{
    // Closing at once could destroy the form while its key is still being delivered. The guarded
    // pointer covers a form that is gone before the queued call runs.
    QPointer<QWidget> f(form_);
    QMetaObject::invokeMethod(
        this, [f] { if (f) closeForm(f); }, Qt::QueuedConnection);
}

} // namespace hv
