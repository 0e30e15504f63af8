/*
 * Drives the input helpers through real Qt widgets: a test installs a helper on a control or a
 * window, feeds it keys, a paste or a focus event, and then reads back the text, the focus or the
 * geometry. The helper goes on before the input, since the checks are about what it does to input
 * that arrives later. Where a result may come from queued work, settle() runs between the input
 * and the check. Widgets are local to each test; what the paste tests share is the application's
 * clipboard, which they fill just before calling paste().
 */
#include "frame/kit/inputhelpers.h"

#include "widget_test_util.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using hv::test::press;
using hv::test::settle;
using hv::test::type;

TEST(QuoteFilterBox, TypedAndPastedQuotesAreStoredAsTheLegacyCharacters)
{
    QLineEdit box;
    hv::installQuoteFilter(&box);
    type(&box, QStringLiteral("a'b\"c[d"));
    // The apostrophe becomes U+00D2, the double quote U+00DA and the opening bracket U+00AB. The
    // closing bracket has no counterpart and stays, as the pasted text below shows.
    EXPECT_EQ(box.text(), QStringLiteral("a\u00D2b\u00DAc\u00ABd"));

    // paste() puts the whole text into the box without a key event for each character, so a filter
    // that looked at key presses alone would pass the check above and fail this one.
    QGuiApplication::clipboard()->setText(QStringLiteral("Ram's [x]"));
    box.clear();
    box.paste();
    EXPECT_EQ(box.text(), QStringLiteral("Ram\u00D2s \u00ABx]"));
}

TEST(QuoteFilterBox, MultiLineBoxesAndEditableCombosToo)
{
    QPlainTextEdit body;
    hv::installQuoteFilter(&body);
    type(&body, QStringLiteral("a'"));
    // insertPlainText() changes the document without key events, as a paste does. The check waits
    // for settle(), so the replacement may also happen after the insertion has returned.
    body.insertPlainText(QStringLiteral(" \"pasted\" ["));
    settle();
    EXPECT_EQ(body.toPlainText(), QStringLiteral("a\u00D2 \u00DApasted\u00DA \u00AB"));

    QComboBox combo;
    combo.setEditable(true);
    hv::installQuoteFilter(&combo);
    // The filter is installed on the combo, but the typing goes to its inner line edit, which
    // holds the text of an editable combo. The filter therefore has to reach that inner box.
    type(combo.lineEdit(), QStringLiteral("k'"));
    EXPECT_EQ(combo.currentText(), QStringLiteral("k\u00D2"));
}

TEST(QuoteFilterBox, PastedControlCharactersOtherThanTabAndLineBreakAreDropped)
{
    // The literal is built in pieces because a hex escape takes every hex digit that follows it:
    // "\x01c" in one literal would be the single character 0x1C instead of 0x01 and then "c".
    const QString pasted = QStringLiteral("a") + QChar(0) + QStringLiteral("b\x01") + QStringLiteral("c\x7F") + QStringLiteral("'d\te");
    QLineEdit box;
    hv::installQuoteFilter(&box);
    QGuiApplication::clipboard()->setText(pasted);
    box.paste();
    EXPECT_EQ(box.text(), QStringLiteral("abc\u00D2d\te"));
    // Ten characters are pasted and three are dropped, so the caret must end at 7. A caret
    // computed from the length of the raw text would be wrong.
    EXPECT_EQ(box.cursorPosition(), box.text().size());

    QPlainTextEdit body;
    hv::installQuoteFilter(&body);
    // The line break survives in a multi-line box, while the escape character 0x1B at the very end
    // is removed.
    body.insertPlainText(pasted + QStringLiteral("\nx") + QChar(0x1B));
    settle();
    EXPECT_EQ(body.toPlainText(), QStringLiteral("abc\u00D2d\te\nx"));
}

TEST(QuoteFilterBox, HalfASurrogatePairIsDroppedAWholePairKept)
{
    // U+1F600 does not fit into one QChar, so this string holds two: the high half 0xD83D and the
    // low half 0xDE00.
    const QString pair = QString::fromUtf16(u"\U0001F600");
    // Covers three ways a half can stand alone: a high half followed by an ordinary letter, a low
    // half straight after a complete pair, and a high half at the end with nothing after it. A
    // filter that judged each QChar by itself would also destroy the good pair in the middle.
    const QString pasted = QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b") + pair + QChar(0xDC00)
                           + QStringLiteral("c") + QChar(0xDBFF);
    const QString kept = QStringLiteral("ab") + pair + QStringLiteral("c");
    QLineEdit box;
    hv::installQuoteFilter(&box);
    QGuiApplication::clipboard()->setText(pasted);
    box.paste();
    EXPECT_EQ(box.text(), kept);
    EXPECT_EQ(box.cursorPosition(), kept.size());

    QLineEdit typed;
    hv::installQuoteFilter(&typed);
    // A lone low half that comes in through typing is dropped as well, and the letters on both
    // sides of it stay in order.
    type(&typed, QStringLiteral("x") + QChar(0xDC01) + QStringLiteral("y"));
    EXPECT_EQ(typed.text(), QStringLiteral("xy"));

    QPlainTextEdit body;
    hv::installQuoteFilter(&body);
    // The half is alone on the last line, so removing it must leave that line empty and keep the
    // break before it.
    body.insertPlainText(pasted + QStringLiteral("\n") + QChar(0xD801));
    settle();
    EXPECT_EQ(body.toPlainText(), kept + QStringLiteral("\n"));
}

TEST(NumberBox, OnlyDigitsBackspaceAndOnePointInAnAmount)
{
    QLineEdit amount;
    // The flag decides whether a point may be typed. With it, "1a2.5.,-x" keeps 1, 2, the first
    // point and 5; the letters, the second point, the comma and the minus are dropped.
    hv::installNumberFilter(&amount, true);
    type(&amount, QStringLiteral("1a2.5.,-x"));
    EXPECT_EQ(amount.text(), QStringLiteral("12.5"));
    // Backspace arrives with a text of its own, "\b", which is not a digit and still has to work.
    // It may leave a trailing point, so "12." is a valid state while editing.
    type(&amount, QStringLiteral("\b"));
    EXPECT_EQ(amount.text(), QStringLiteral("12."));

    amount.setText(QStringLiteral("12.50"));
    amount.selectAll();
    type(&amount, QStringLiteral("."));
    EXPECT_EQ(amount.text(), QStringLiteral("12.50")); // the whole text already has a point
    type(&amount, QStringLiteral("7"));
    EXPECT_EQ(amount.text(), QStringLiteral("7")); // a digit replaces the selection

    QLineEdit count;
    hv::installNumberFilter(&count, false);
    // Without the flag the point is dropped and the digits close up, so 3.4 is entered as 34.
    type(&count, QStringLiteral("3.4"));
    EXPECT_EQ(count.text(), QStringLiteral("34"));
    // Left puts the caret between 3 and 4, so Delete removes the 4. The Delete event carries the
    // text 0x7F; a filter that refused every non-digit text would swallow the key.
    press(&count, Qt::Key_Left);
    press(&count, Qt::Key_Delete, QStringLiteral("\x7f"));
    EXPECT_EQ(count.text(), QStringLiteral("3")); // Delete and the arrows still work
}

TEST(SelectAllOnFocus, WholeTextSelectedWhateverTheWayIn)
{
    QWidget w;
    auto *box = new QLineEdit(QStringLiteral("Kamal Bank"), &w);
    hv::installSelectAllOnFocus(box);
    // Clears any selection first, so that the one checked below can come only from the focus
    // event.
    box->deselect();
    // The mouse is the telling reason: QLineEdit selects its text by itself when focus arrives by
    // Tab, but not when it arrives by a click. The event is sent directly because the window is
    // never shown.
    QFocusEvent focus(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(box, &focus);
    settle();
    EXPECT_EQ(box->selectedText(), QStringLiteral("Kamal Bank"));
}

namespace {

// A column of four controls for the Enter tests. They are created and added in the order first,
// body, second, ok, and this order makes up the focus chain that Enter follows. The layout belongs
// to the form, so adding the controls makes the form their parent and owner; the pointers are
// valid as long as the form is.
struct Form : QWidget {
    Form()
    {
        auto *l = new QVBoxLayout(this);
        for (QWidget *w : {static_cast<QWidget *>(first = new QLineEdit), static_cast<QWidget *>(body = new QPlainTextEdit),
                           static_cast<QWidget *>(second = new QLineEdit), static_cast<QWidget *>(ok = new QPushButton("OK"))})
            l->addWidget(w);
    }
    QLineEdit *first;
    QPlainTextEdit *body;
    QLineEdit *second;
    QPushButton *ok;
};

} // namespace

TEST(FormKeys, EnterMovesToTheNextControlButMultiLineBoxesKeepIt)
{
    Form form;
    hv::FormKeys::of(&form);
    hv::test::activate(form);

    form.first->setFocus();
    press(form.first, Qt::Key_Return);
    settle();
    EXPECT_EQ(form.focusWidget(), form.body);

    // The box is empty before the key, so the text "\n" shows that Enter was inserted once, and
    // the unchanged focus shows that it was not used for moving on as well.
    press(form.body, Qt::Key_Return);
    settle();
    EXPECT_EQ(form.focusWidget(), form.body);
    EXPECT_EQ(form.body->toPlainText(), QStringLiteral("\n"));

    form.second->setFocus();
    // The keypad's Enter has its own key code and carries the keypad modifier, so a test for
    // Key_Return or for no modifiers at all would miss it.
    press(form.second, Qt::Key_Enter, {}, Qt::KeypadModifier);
    settle();
    EXPECT_EQ(form.focusWidget(), form.ok);

    int clicks = 0;
    QObject::connect(form.ok, &QPushButton::clicked, [&] { ++clicks; });
    press(form.ok, Qt::Key_Return);
    EXPECT_EQ(clicks, 1); // Enter on a button presses it
}

TEST(FormKeys, EnterOnACheckBoxOrOptionMovesOnWithoutFlippingIt)
{
    QWidget w;
    auto *l = new QVBoxLayout(&w);
    auto *check = new QCheckBox(QStringLiteral("Remote"));
    auto *option = new QRadioButton(QStringLiteral("Permanent"));
    auto *next = new QLineEdit;
    l->addWidget(check);
    l->addWidget(option);
    l->addWidget(next);
    hv::FormKeys::of(&w);
    hv::test::activate(w);

    check->setFocus();
    // Focus and state are checked together, because a key that moved on and also reached the
    // button could still toggle it.
    press(check, Qt::Key_Return);
    settle();
    EXPECT_FALSE(check->isChecked());
    EXPECT_EQ(w.focusWidget(), option);
    press(option, Qt::Key_Return);
    settle();
    EXPECT_FALSE(option->isChecked());
    EXPECT_EQ(w.focusWidget(), next);
}

TEST(FormKeys, EnterInAnEditableComboMovesOnWithoutAddingAnItem)
{
    QWidget w;
    auto *l = new QVBoxLayout(&w);
    auto *combo = new QComboBox;
    combo->setEditable(true);
    // Two items to start with. By default an editable QComboBox appends the typed text to its list
    // on Return, so a count of 3 below would mean that the combo had handled the key too.
    combo->addItems({QStringLiteral("k|f=lj="), QStringLiteral("cGo")});
    auto *next = new QLineEdit;
    l->addWidget(combo);
    l->addWidget(next);
    hv::FormKeys::of(&w);
    hv::test::activate(w);
    combo->setFocus();
    combo->setEditText(QStringLiteral("typed"));
    press(combo, Qt::Key_Return);
    settle();
    EXPECT_EQ(w.focusWidget(), next);
    EXPECT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->currentText(), QStringLiteral("typed"));
}

TEST(FormKeys, EscClosesAndWindowKeysRunTheirActions)
{
    Form form;
    hv::FormKeys *keys = hv::FormKeys::of(&form);
    EXPECT_EQ(hv::FormKeys::of(&form), keys); // one per window
    int saves = 0;
    keys->onKey(Qt::Key_F5, [&] { ++saves; });
    hv::test::activate(form);

    // The key is sent to a control inside the form, while the action belongs to the form, so it
    // must work from wherever the focus is.
    press(form.second, Qt::Key_F5);
    press(form.second, Qt::Key_F5, {}, Qt::ShiftModifier); // only without modifiers
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(form.isVisible());

    bool popupOpen = true;
    // The handler is asked before the window closes. True means it has used the key and the window
    // stays; false lets Esc close the window. The flag flips on the first call, so two presses
    // take both paths.
    keys->setEscapeHandler([&] {
        if (!popupOpen)
            return false;
        popupOpen = false;
        return true;
    });
    press(form.first, Qt::Key_Escape);
    settle();
    EXPECT_TRUE(form.isVisible()); // the first Esc closed the pop-up frame
    press(form.first, Qt::Key_Escape);
    settle();
    EXPECT_FALSE(form.isVisible());
}

TEST(FormKeys, EnterInADialogDoesNotPressItsDefaultButton)
{
    QDialog dialog;
    auto *l = new QVBoxLayout(&dialog);
    auto *box = new QLineEdit;
    auto *next = new QLineEdit;
    auto *ok = new QPushButton(QStringLiteral("&OK"));
    l->addWidget(box);
    l->addWidget(next);
    l->addWidget(ok);
    // A QDialog clicks its default button when Return reaches it. The count stays at 0 only if the
    // key is used up before that.
    ok->setDefault(true);
    int clicks = 0;
    QObject::connect(ok, &QPushButton::clicked, [&] { ++clicks; });
    hv::FormKeys::of(&dialog);
    hv::test::activate(dialog);

    box->setFocus();
    press(box, Qt::Key_Return);
    settle();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(dialog.focusWidget(), next);
    EXPECT_TRUE(dialog.isVisible());
}

TEST(FormKeys, AnInnerFormHandlesItsOwnKeysOnce)
{
    QWidget outer;
    auto *l = new QVBoxLayout(&outer);
    auto *inner = new QWidget;
    auto *il = new QVBoxLayout(inner);
    auto *a = new QLineEdit;
    il->addWidget(a);
    l->addWidget(inner);
    int outerF6 = 0, innerF6 = 0;
    // Both forms claim F6, and the box lies inside both. The nearest form must run its action and
    // stop the key there, or the outer action would run as well.
    hv::FormKeys::of(&outer)->onKey(Qt::Key_F6, [&] { ++outerF6; });
    hv::FormKeys::of(inner)->onKey(Qt::Key_F6, [&] { ++innerF6; });
    press(a, Qt::Key_F6);
    EXPECT_EQ(innerF6, 1);
    EXPECT_EQ(outerF6, 0);
}

TEST(WindowPlacement, CentreInTheFramesMdiArea)
{
    QMdiArea area;
    area.resize(800, 600);
    area.show();
    auto *child = new QWidget;
    QMdiSubWindow *sub = area.addSubWindow(child);
    sub->resize(400, 200);
    sub->show();
    settle();

    // The helper is given the content widget, but what has to move is the sub-window around it.
    hv::CentreInFrame(child);
    // The viewport is the space inside the area's frame, so it can be smaller than 800 by 600. At
    // 798 by 598, for instance, the expected position would be (199, 199).
    const QSize inner = area.viewport()->size();
    EXPECT_EQ(sub->pos(), QPoint((inner.width() - 400) / 2, (inner.height() - 200) / 2));

    // Taller and wider than the area: the title bar stays in sight.
    sub->resize(1000, 900);
    hv::CentreInFrame(child);
    EXPECT_EQ(sub->pos(), QPoint(0, 0));
    // Only the height is too large now. Each axis is limited on its own, so x is centred again
    // while y stays at 0.
    sub->resize(400, 900);
    hv::CentreInFrame(child);
    EXPECT_EQ(sub->pos(), QPoint((inner.width() - 400) / 2, 0));

    // Closing also starts from the content widget and has to take the surrounding sub-window with
    // it.
    hv::closeForm(child);
    settle();
    EXPECT_FALSE(sub->isVisible());
}

TEST(WindowPlacement, TopMostKeepsPositionAndSize)
{
    QWidget w;
    w.setGeometry(100, 120, 300, 200);
    w.show();
    settle();
    // Read after settle(), when the window has been shown. Changing window flags hides a visible
    // Qt widget, so the helper must show it again and put it back where it was.
    const QRect before = w.geometry();

    hv::SetWindowTopMost(&w, true);
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.geometry(), before);

    hv::SetWindowTopMost(&w, false);
    EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(w.geometry(), before);
}

TEST(Locking, TextFieldsBecomeReadOnlyOthersDisabled)
{
    QLineEdit text;
    QPlainTextEdit body;
    QComboBox combo;
    // One call takes a mixed list and treats each widget by its kind. QComboBox has no read-only
    // state, so it is disabled instead.
    hv::setLocked({&text, &body, &combo}, true);
    EXPECT_TRUE(text.isReadOnly());
    EXPECT_TRUE(text.isEnabled()); // a locked box still takes the focus
    EXPECT_TRUE(body.isReadOnly());
    EXPECT_FALSE(combo.isEnabled());
    hv::setLocked({&text, &body, &combo}, false);
    EXPECT_FALSE(text.isReadOnly());
    EXPECT_FALSE(body.isReadOnly());
    EXPECT_TRUE(combo.isEnabled());
}
