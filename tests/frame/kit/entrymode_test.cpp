/*
 * Drives the cycle of browsing, adding, editing and saving through a small window with two fields
 * and three buttons. Clicks, direct calls and function keys go in; the mode, the captions, the
 * enabled states and the read-only fields are read back. The window's hooks count what was started
 * and saved, and its save hook must call saved() to end the entry. Edit is disabled at opening, so
 * tests that start an edit by a click enable it first, as selecting a row would.
 */
#include "frame/kit/entrymode.h"

#include "frame/kit/prompts.h"
#include "widget_test_util.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using Mode = hv::EntryMode::Mode;
using hv::test::press;
using hv::test::settle;

namespace {

struct Window : QWidget {
    explicit Window(hv::EntryMode::Fields style = hv::EntryMode::Fields::LockedWhileBrowsing,
                    hv::EntryMode::Keys keys = hv::EntryMode::AllKeys)
    {
        auto *l = new QVBoxLayout(this);
        // The widgets are created inside the list and adopted by the window through its layout,
        // which also deletes them with it. They must exist before EntryMode is given their
        // pointers. The casts give the braces one common element type.
        for (QWidget *w : {static_cast<QWidget *>(name = new QLineEdit), static_cast<QWidget *>(address = new QLineEdit),
                           static_cast<QWidget *>(add = new QPushButton), static_cast<QWidget *>(edit = new QPushButton),
                           static_cast<QWidget *>(save = new QPushButton)})
            l->addWidget(w);
        // The buttons were made without text, so the captions that the tests compare are set by
        // EntryMode.
        mode = new hv::EntryMode(this, add, edit, save, {name, address}, style, keys);
        mode->startedAdding = [this] {
            ++adds;
            name->clear();
        };
        mode->startedEditing = [this] { ++edits; };
        // The caption is read before saved() is called, because saved() normally turns "&Update"
        // back into "&Save". A later read would lose which kind of entry was stored.
        mode->save = [this] {
            ++saves;
            savedAs = mode->saveCaption();
            mode->saved();
        };
    }

    // Add, Edit, Save: caption and enabled state.
    QStringList buttons() const
    {
        // An enabled button gets a plus and a disabled one a minus: "&Cancel+" is a Cancel that
        // can be clicked.
        QStringList out;
        for (const QPushButton *b : {add, edit, save})
            out << b->text() + (b->isEnabled() ? QStringLiteral("+") : QStringLiteral("-"));
        return out;
    }
    // Both helpers want the two fields to agree. With one field open and the other read-only each
    // returns false, so neither is simply the opposite of the other.
    bool locked() const { return name->isReadOnly() && address->isReadOnly(); }
    bool unlocked() const { return !name->isReadOnly() && !address->isReadOnly(); }

    QLineEdit *name, *address;
    QPushButton *add, *edit, *save;
    hv::EntryMode *mode;
    int adds = 0, edits = 0, saves = 0;
    QString savedAs;
};

QStringList caps(const char *a, const char *e, const char *s)
{
    return {QString::fromUtf8(a), QString::fromUtf8(e), QString::fromUtf8(s)};
}

} // namespace

TEST(EntryMode, BrowsingAtOpening)
{
    Window w;
    EXPECT_EQ(w.mode->mode(), Mode::Browsing);
    EXPECT_EQ(w.buttons(), caps("&Add+", "&Edit-", "&Save-"));
    EXPECT_TRUE(w.locked());
}

TEST(EntryMode, AddThenCancelKeepsWhatWasTyped)
{
    Window w;
    w.mode->setEditEnabled(true); // a row was clicked
    w.add->click();
    EXPECT_EQ(w.mode->mode(), Mode::Adding);
    EXPECT_EQ(w.buttons(), caps("&Cancel+", "&Edit-", "&Save+"));
    EXPECT_TRUE(w.unlocked());
    EXPECT_EQ(w.adds, 1);

    w.name->setText(QStringLiteral("typed"));
    w.add->click(); // "&Cancel"
    EXPECT_EQ(w.mode->mode(), Mode::Browsing);
    // Edit was enabled before Add was clicked but stays disabled after the Cancel. The window has
    // to enable it again, for instance when a row is selected.
    EXPECT_EQ(w.buttons(), caps("&Add+", "&Edit-", "&Save-"));
    EXPECT_TRUE(w.locked());
    // Cancelling leaves the field contents alone, so a window that wants the old values back must
    // load them itself.
    EXPECT_EQ(w.name->text(), QStringLiteral("typed"));
}

TEST(EntryMode, EditThenCancel)
{
    Window w;
    w.mode->setEditEnabled(true);
    w.edit->click();
    EXPECT_EQ(w.mode->mode(), Mode::Editing);
    EXPECT_EQ(w.buttons(), caps("&Add-", "&Cancel+", "&Update+"));
    EXPECT_TRUE(w.unlocked());
    EXPECT_EQ(w.edits, 1);

    w.edit->click();
    // Unlike after a cancelled addition, Edit is enabled here: the button that served as Cancel
    // only gets its old caption back.
    EXPECT_EQ(w.buttons(), caps("&Add+", "&Edit+", "&Save-"));
    EXPECT_TRUE(w.locked());
}

TEST(EntryMode, SaveReturnsToBrowsingAndReportsItsCaption)
{
    Window w;
    w.add->click();
    w.save->click();
    EXPECT_EQ(w.savedAs, QStringLiteral("&Save"));
    EXPECT_EQ(w.buttons(), caps("&Add+", "&Edit-", "&Save-")); // Edit keeps its state

    w.mode->setEditEnabled(true);
    w.edit->click();
    w.save->click();
    EXPECT_EQ(w.savedAs, QStringLiteral("&Update"));
    EXPECT_EQ(w.buttons(), caps("&Add+", "&Edit+", "&Save-"));
    EXPECT_TRUE(w.locked());
}

TEST(EntryMode, RefusedChecksChangeNothing)
{
    // The prompter records the boxes raised by the two checks, so it has to be in place before the
    // first click.
    hv::ScriptedPrompter prompts;
    Window w;
    w.mode->mayAdd = [] {
        hv::showCritical(QStringLiteral("No Authority to add record(s)."));
        return false;
    };
    w.mode->mayEdit = [] {
        hv::showCritical(QStringLiteral("No Authority to Edit record(s)."));
        return false;
    };
    w.mode->setEditEnabled(true);
    w.add->click();
    w.mode->edit(); // also from a menu or a double-click
    EXPECT_EQ(w.mode->mode(), Mode::Browsing);
    EXPECT_EQ(w.buttons(), caps("&Add+", "&Edit+", "&Save-"));
    // A refusal comes before the started hooks run, so the name field has not been cleared either.
    EXPECT_EQ(w.adds + w.edits, 0);
    EXPECT_EQ(prompts.texts(hv::PromptKind::Critical),
              (QStringList{QStringLiteral("No Authority to add record(s)."),
                           QStringLiteral("No Authority to Edit record(s).")}));
}

TEST(EntryMode, StartedFromAMenuTheCancelButtonIsReachable)
{
    Window w; // Edit disabled: no row selected
    // edit() works although its button is disabled. The mode must then enable that button, because
    // it now carries the Cancel.
    w.mode->edit();
    EXPECT_EQ(w.mode->mode(), Mode::Editing);
    EXPECT_TRUE(w.unlocked());
    EXPECT_EQ(w.buttons(), caps("&Add-", "&Cancel+", "&Update+"));
    w.edit->click(); // the Cancel
    EXPECT_EQ(w.mode->mode(), Mode::Browsing);
    // The disabled state from before the entry is not put back: Edit ends up enabled.
    EXPECT_EQ(w.buttons(), caps("&Add+", "&Edit+", "&Save-"));

    w.add->setEnabled(false); // a window that greys Add for its own reasons
    w.mode->add();
    EXPECT_EQ(w.buttons(), caps("&Cancel+", "&Edit-", "&Save+"));
    w.add->click();
    EXPECT_EQ(w.mode->mode(), Mode::Browsing);
}

TEST(EntryMode, KeptSaveCaptionSurvivesTheSaveButNotAReset)
{
    Window w;
    w.mode->setKeepSaveCaption(true);
    w.mode->setEditEnabled(true);
    w.edit->click();
    w.save->click();
    EXPECT_EQ(w.savedAs, QStringLiteral("&Update"));
    // Without the kept caption this would read "&Save-", as it does after an ordinary update.
    EXPECT_EQ(w.buttons(), caps("&Add+", "&Edit+", "&Update-"));
    EXPECT_TRUE(w.locked());
    EXPECT_EQ(w.mode->mode(), Mode::Browsing);

    w.add->click(); // a new entry reads "&Save" again
    EXPECT_EQ(w.buttons(), caps("&Cancel+", "&Edit-", "&Save+"));
    w.add->click();
    // Adding left Edit disabled, and click() does nothing on a disabled button. Here the button is
    // enabled directly, without setEditEnabled.
    w.edit->setEnabled(true);
    w.edit->click();
    w.save->click();
    // The save just before left "&Update" and an enabled Edit; reset() drops both, and the buttons
    // read as they did at opening.
    w.mode->reset();
    EXPECT_EQ(w.buttons(), caps("&Add+", "&Edit-", "&Save-"));
}

TEST(EntryMode, FunctionKeysActOnlyWhileTheirButtonsAreEnabled)
{
    Window w;
    // F5 stands for Save and F6 for Add. They are pressed in a field, which must not swallow them.
    press(w.name, Qt::Key_F5); // browsing: save disabled
    EXPECT_EQ(w.saves, 0);

    w.mode->setEditEnabled(true);
    w.edit->click();
    press(w.name, Qt::Key_F6); // editing: Add disabled
    EXPECT_EQ(w.mode->mode(), Mode::Editing);
    press(w.name, Qt::Key_F5);
    EXPECT_EQ(w.saves, 1);
    EXPECT_EQ(w.savedAs, QStringLiteral("&Update"));

    // The save has ended the edit, so Add is enabled again and the same key that was ignored above
    // now starts an entry.
    press(w.name, Qt::Key_F6);
    EXPECT_EQ(w.mode->mode(), Mode::Adding);
}

TEST(EntryMode, F3AndEscClose)
{
    for (int key : {int(Qt::Key_F3), int(Qt::Key_Escape)}) {
        Window w;
        // The window must be visible first, or the check below would pass without anything having
        // been closed.
        hv::test::activate(w);
        press(w.address, key);
        settle();
        EXPECT_FALSE(w.isVisible()) << key;
    }
}

TEST(EntryMode, KeysLeftOutStayUnbound)
{
    using Key = hv::EntryMode::Key;
    const struct {
        const char *name;
        hv::EntryMode::Keys keys;
        bool f5Saves, f6Adds, f3Closes;
    } cases[] = {
        {"none", hv::EntryMode::Keys(), false, false, false},
        {"save and add", Key::Save | Key::Add, true, true, false},
        {"close", Key::Close, false, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Window w(hv::EntryMode::Fields::LockedWhileBrowsing, c.keys);
        hv::test::activate(w);
        press(w.name, Qt::Key_F6);
        EXPECT_EQ(w.mode->adding(), c.f6Adds);
        if (!w.mode->adding())
            w.mode->add(); // so that F5 finds saving enabled
        press(w.name, Qt::Key_F5);
        // Saving is enabled in each case by now, so a count of 0 means that F5 is not bound.
        EXPECT_EQ(w.saves, c.f5Saves ? 1 : 0);
        press(w.name, Qt::Key_F3);
        settle();
        EXPECT_EQ(w.isVisible(), !c.f3Closes);
        // Only the "close" case has lost its window here. The other two leave Key::Close out, yet
        // Esc must still work.
        if (w.isVisible()) { // Esc closes whatever the function keys
            press(w.name, Qt::Key_Escape);
            settle();
            EXPECT_FALSE(w.isVisible());
        }
    }
}

TEST(EntryMode, OpenFieldsWindowsOnlyDisableSaving)
{
    // With this style the fields stay writable in both modes, so the Save button alone shows
    // whether an entry is under way.
    Window w(hv::EntryMode::Fields::AlwaysOpen);
    EXPECT_TRUE(w.unlocked());
    EXPECT_FALSE(w.save->isEnabled());
    w.add->click();
    EXPECT_TRUE(w.save->isEnabled());
    w.save->click();
    EXPECT_TRUE(w.unlocked());
    EXPECT_FALSE(w.save->isEnabled());
}

TEST(EntryMode, AFailingSaveShowsTheErrorBoxAndKeepsTheMode)
{
    hv::ScriptedPrompter prompts;
    Window w;
    // This hook throws and never calls saved(), so nothing ends the entry. Qt does not support
    // exceptions that leave a slot, so EntryMode has to catch it during the click and show it as a
    // box with number and text.
    w.mode->save = [] { throw hv::AppError(hv::ErrDatabase, QStringLiteral("disk full")); };
    w.add->click();
    w.save->click();
    EXPECT_EQ(prompts.last(), QStringLiteral("3146: disk full"));
    // The entry stays open, so the user can correct the cause and save again.
    EXPECT_EQ(w.mode->mode(), Mode::Adding);
}
