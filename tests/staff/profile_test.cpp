// The service-event window "PI Profile" driven through its controls, with the
// prompt service scripted.
#include "eventfixture.h"

#include "staff/profilewindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTreeWidget>

namespace {

using namespace hv;
using namespace hv::staff;
using namespace hv::test;

// Plays a user at the service-event window: set an action, press Add, fill the frame that opens,
// press OK, then Save, and compare the controls with the stored event, the staff row and the audit
// rows. OK checks the frame and unlocks Save, and Save runs checks of its own, so the two can
// refuse for different reasons. A fresh window is opened on Ram for each test. The window takes
// its staff member from the shared context when it opens and afterwards keeps its own. Names and
// dates on screen are compared as text, with this constant standing for the current date.
const QString Today = TodayBS;

// Owns the window under test and offers short ways to read, set and click its controls by object
// name.
class ProfileTest : public EventTest {
protected:
    void SetUp() override
    {
        EventTest::SetUp();
        // Returning or skipping inside the base SetUp() ends only that function. Without this
        // check the window would be opened on a fixture that is not ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Must be set before openFor(), which reads the staff member from the context.
        ctx().profileTID = Ram;
        w = std::make_unique<ProfileWindow>();
        w->openFor(true);
    }
    void TearDown() override
    {
        // The window goes first, while everything the base fixture set up still exists.
        w.reset();
        EventTest::TearDown();
    }

    template <class T = QLineEdit>
    T *box(const char *name) const
    {
        T *c = w->findChild<T *>(QString::fromLatin1(name));
        // Records the missing name and carries on, so the report says which control was asked for.
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    QPushButton *button(const char *name) const { return box<QPushButton>(name); }
    // Reads a control as the user sees it, whatever its kind: combo box first, then label, then
    // line edit. The last step goes through box(), so a name that fits none of them is reported.
    QString text(const char *name) const
    {
        if (auto *c = w->findChild<QComboBox *>(QString::fromLatin1(name)))
            return c->currentText();
        if (auto *l = w->findChild<QLabel *>(QString::fromLatin1(name)))
            return l->text();
        return box(name)->displayText();
    }
    // The counterpart of text(), with the same order of lookup. It changes the control but does
    // not act as a user's choice: a combo box does not emit activated(). An office name and its
    // key label are therefore set separately, as with TxtSchool2 and LblSID2.
    void set(const char *name, const QString &value) const
    {
        if (auto *c = w->findChild<QComboBox *>(QString::fromLatin1(name)))
            c->setEditText(value);
        else if (auto *l = w->findChild<QLabel *>(QString::fromLatin1(name)))
            l->setText(value);
        else
            box(name)->setText(value);
    }
    // isHidden() reads the frame's own state. isVisible() would also be false whenever the window
    // around it is not on screen.
    bool frameShown(const char *name) const { return !box<QGroupBox>(name)->isHidden(); }
    QTreeWidget *list() const { return box<QTreeWidget>("ListView1"); }
    // Hands the item to the handler directly, without a mouse event, so the row must exist in the
    // list.
    void click(int row) const { w->rowClicked(list()->topLevelItem(row)); }

    // Adds an event of the action through its frame: fill() sets the frame's boxes.
    void addEvent(const QString &action, const std::function<void()> &fill)
    {
        set("TxtAction", action);
        // The action has to be set before this, because Add opens the frame that belongs to it and
        // then locks the action.
        w->addClicked();
        fill();
        // Refusals are not checked here. If OK or Save is turned down, the caller sees it only in
        // its own checks.
        w->okClicked();
        w->saveClicked();
    }

    // Created in SetUp() and destroyed in TearDown(), so no state of the window passes from one
    // test to the next.
    std::unique_ptr<ProfileWindow> w;
};

TEST_P(ProfileTest, OpensOnTheStaffMemberWithTheStartStates)
{
    EXPECT_EQ(w->windowTitle(), "PI Profile");
    EXPECT_EQ(text("Txtname"), "Ram Bahadur");
    EXPECT_EQ(text("TxtDate"), Today);
    EXPECT_EQ(text("TxtAction"), ActionTransfer);
    EXPECT_EQ(text("TxtSchool1"), AlphaSchool);
    // The second office starts as the current one, so an event that changes no office keeps it.
    EXPECT_EQ(text("LblSID2"), "1");
    EXPECT_EQ(text("TxtPreLevel"), "001 Post One");
    EXPECT_EQ(text("TxtPSalary"), "20000.00");
    EXPECT_EQ(text("TxtPGrade"), "2500.00");
    // Salary and grade added up: 20000 + 2500 = 22500.
    EXPECT_EQ(text("TxtPTotal"), "22500.00");
    EXPECT_EQ(text("TxtStatus1"), StatusPermanent);
    EXPECT_EQ(text("TxtFaDate"), "2065\u00F704\u00F701");
    EXPECT_EQ(text("TxtRDate"), Today);
    EXPECT_EQ(button("CmdAdd")->text(), "&Add");
    EXPECT_TRUE(button("CmdAdd")->isEnabled());
    EXPECT_FALSE(button("CmdEdit")->isEnabled());
    // Without the ampersand only at the start; once Add has been pressed the caption is "&Save"
    // and keeps that form.
    EXPECT_EQ(button("CmdSave")->text(), "Save");
    EXPECT_FALSE(button("CmdSave")->isEnabled());
    EXPECT_FALSE(button("CmdPrint")->isEnabled()); // no events yet
    EXPECT_FALSE(button("CmdExport")->isEnabled());
    EXPECT_TRUE(box("TxtRemarks")->isReadOnly());
    EXPECT_EQ(list()->topLevelItemCount(), 0);
    // All frames start hidden; Add shows the one for the chosen action.
    for (const char *f : {"FrmSaruwa", "FrmBaduwa", "FrmService", "FrmAbakash", "FrmRokka"})
        EXPECT_FALSE(frameShown(f)) << f;
    // The status lists offer all five codes, the contract code included.
    EXPECT_EQ(box<QComboBox>("TxtStatus2")->count(), 5);
    EXPECT_NE(box<QComboBox>("TxtStatus2")->findText(StatusContract), -1);
}

TEST_P(ProfileTest, ATransferGoesThroughItsFrameAndTheStates)
{
    w->addClicked();
    // Add turns into its own cancel button, so a second click would leave adding.
    EXPECT_EQ(button("CmdAdd")->text(), "&Cancel");
    EXPECT_FALSE(button("CmdEdit")->isEnabled());
    EXPECT_EQ(button("CmdSave")->text(), "&Save");
    // Save stays locked until OK has accepted the frame.
    EXPECT_FALSE(button("CmdSave")->isEnabled());
    EXPECT_FALSE(box<QComboBox>("TxtAction")->isEnabled());
    EXPECT_TRUE(frameShown("FrmSaruwa"));
    // A new office that names no office leaves its key at 0.
    set("TxtSchool2", "Nowhere");
    set("LblSID2", "");
    w->okClicked();
    // The key decides, not the name: "Nowhere" is text, but its key is empty.
    EXPECT_EQ(shown(), QStringList{"C:Select School from the list."});
    EXPECT_TRUE(frameShown("FrmSaruwa"));
    set("TxtSchool2", BetaSchool);
    set("LblSID2", "2");
    w->okClicked();
    // An accepted OK does three things together: it hides the frame, unlocks Save and makes the
    // remarks writable.
    EXPECT_FALSE(frameShown("FrmSaruwa"));
    EXPECT_TRUE(button("CmdSave")->isEnabled());
    EXPECT_FALSE(box("TxtRemarks")->isReadOnly());
    set("TxtRemarks", "by order");
    w->saveClicked();
    EXPECT_EQ(events(), 1);
    // The parts are office, post and status, followed by the flags, which begin with HM, Retire,
    // Rokka and Technical. Here only the office has moved, from 1 to 2.
    EXPECT_EQ(afterState(Ram), "2|1|:yfoL|0|0|0|0|0");
    ASSERT_EQ(list()->topLevelItemCount(), 1);
    EXPECT_EQ(list()->topLevelItem(0)->text(1), ActionTransfer);
    EXPECT_EQ(list()->topLevelItem(0)->text(2), "klxnf]M " + AlphaSchool + "\nbf]>f]M " + BetaSchool);
    EXPECT_EQ(list()->topLevelItem(0)->text(3), "by order");
    EXPECT_EQ(button("CmdAdd")->text(), "&Add");
    EXPECT_EQ(button("CmdEdit")->text(), "&Edit");
    // After a save no row is selected, so Edit waits for a click in the list.
    EXPECT_FALSE(button("CmdEdit")->isEnabled());
    EXPECT_EQ(button("CmdSave")->text(), "&Save");
    EXPECT_FALSE(button("CmdSave")->isEnabled());
    EXPECT_TRUE(box<QComboBox>("TxtAction")->isEnabled());
    EXPECT_TRUE(button("CmdPrint")->isEnabled());
    EXPECT_FALSE(box("TxtRemarks")->isReadOnly()); // stays unlocked
    EXPECT_EQ(text("TxtDate"), Today);               // the next event starts with the same date
    const QList<AuditRow> a = audit();
    ASSERT_EQ(a.size(), 1);
    EXPECT_EQ(a.first().record, "PI Profile");
    // The audit action is the button's caption, ampersand included, so renaming the button changes
    // what is recorded.
    EXPECT_EQ(a.first().action, "&Save");
}

TEST_P(ProfileTest, APromotionFixesThePayAndChecksItsFrame)
{
    set("TxtAction", ActionPromotion);
    w->addClicked();
    EXPECT_TRUE(frameShown("FrmBaduwa"));
    // The date starts with a value that OK does not accept as entered, which the last step of the
    // table below relies on.
    EXPECT_EQ(text("TxtAdate1"), UntouchedDate);
    auto *level = box<QComboBox>("TxtLevel");
    level->setCurrentIndex(level->findText("002 Post Two"));
    // Qt emits activated() only for a user's choice, not for setCurrentIndex(). Without this line
    // the pay boxes would not follow the new post.
    emit level->activated(level->currentIndex());
    EXPECT_EQ(text("TxtSalary"), "21000.00");
    EXPECT_EQ(text("TxtGrade"), "2400.00");
    // The total follows the new figures: 21000 + 2400 = 23400, against 22500 before.
    EXPECT_EQ(text("TxtTotal"), "23400.00");

    // The frame's checks in order, each stopping the OK.
    const struct {
        // Each step spoils one control, expects its message and mends it again.
        std::function<void()> breakIt;
        std::function<void()> mendIt;
        QString message;
    } steps[] = {
        {[&] { set("TxtPreLevel", ""); }, [&] { set("TxtPreLevel", "001 Post One"); },
         "Select Previous Level from the list."},
        {[&] { set("TxtLevel", ""); }, [&] { set("TxtLevel", "002 Post Two"); }, "Select Current Level from the list."},
        {[&] { set("TxtStatus1", ""); }, [&] { set("TxtStatus1", StatusPermanent); }, "Select Previous Status."},
        {[&] { set("TxtStatus2", ""); }, [&] { set("TxtStatus2", StatusPermanent); }, "Select Current Status."},
        {[] {}, [&] { set("TxtAdate1", "2081\u00F706\u00F715"); }, "Enter Promotion Date."},
    };
    // The promotion date is wrong during the first four passes too, yet their own messages come
    // up. That shows the date is checked last, and it is why the last step has nothing to break.
    for (const auto &s : steps) {
        say->clear();
        s.breakIt();
        w->okClicked();
        EXPECT_EQ(shown(), QStringList{"C:" + s.message});
        // A refused OK must leave the frame open, so that the entry can be corrected.
        EXPECT_TRUE(frameShown("FrmBaduwa"));
        s.mendIt();
    }
    say->clear();
    set("TxtGrade", "2450");
    w->okClicked();
    EXPECT_TRUE(shown().isEmpty());
    w->saveClicked();
    EXPECT_EQ(afterState(Ram), "1|2|:yfoL|0|0|0|0|0");
    // The typed 2450 wins over the 2400 that came with the post.
    EXPECT_EQ(doubleOr(staffValue(Ram, "Grade")), 2450);
    EXPECT_EQ(textOr(staffValue(Ram, "Adate")), "2081\u00F706\u00F715");
    // The staff row keeps the old salary of 20000; the new 21000 is held by the event, as read
    // below.
    EXPECT_EQ(doubleOr(staffValue(Ram, "Salary")), 20000);
    const auto e = readEvent(1);
    ASSERT_TRUE(e);
    // The event holds the pay before and after, so it can be shown later without the staff row.
    EXPECT_EQ(e->event.pSalary, 20000);
    EXPECT_EQ(e->event.cSalary, 21000);
    EXPECT_EQ(e->event.cGrade, 2450);
    EXPECT_EQ(list()->topLevelItem(0)->text(2), "klxnf]M Post One\nbf]>f]M Post Two, :yfoL");
}

TEST_P(ProfileTest, TheOtherFramesAndTheSaveChecks)
{
    // Stop: a cause of blanks only is refused with the information icon.
    set("TxtAction", ActionStop);
    w->addClicked();
    EXPECT_TRUE(frameShown("FrmRokka"));
    set("TxtCause", "   ");
    w->okClicked();
    EXPECT_EQ(shown(), QStringList{"I:Enter some text as causes."});
    set("TxtCause", "absent");
    box<QCheckBox>("ChRokka")->setChecked(true);
    w->okClicked();
    w->saveClicked();
    // The tick is the third flag after the status; office, post and status are as they were.
    EXPECT_EQ(afterState(Ram), "1|1|:yfoL|0|0|1|0|0");

    // Retirement: ticked at once; an empty retirement date is not saved, without a message.
    say->clear();
    set("TxtAction", ActionRetirement);
    w->addClicked();
    EXPECT_TRUE(frameShown("FrmAbakash"));
    EXPECT_TRUE(box<QCheckBox>("ChRetire")->isChecked());
    set("TxtRDate", "");
    // OK lets the empty date through; it is Save that holds the event back.
    w->okClicked();
    w->saveClicked();
    EXPECT_EQ(events(), 1);
    EXPECT_TRUE(shown().isEmpty());
    // The refused save puts EmptyDate in the box, so the user sees that the date is missing.
    EXPECT_EQ(text("TxtRDate"), EmptyDate);
    EXPECT_EQ(button("CmdAdd")->text(), "&Cancel"); // still adding
    set("TxtRDate", "2081\u00F713\u00F701");
    // Month 13 cannot be a date. Unlike the empty box this brings up a message, and again nothing
    // is stored.
    w->saveClicked();
    EXPECT_EQ(events(), 1);
    EXPECT_EQ(shown().size(), 1);
    EXPECT_TRUE(shown().first().startsWith("I:"));
    set("TxtRDate", "2081\u00F712\u00F701");
    w->saveClicked();
    EXPECT_EQ(events(), 2);
    EXPECT_EQ(intOr(staffValue(Ram, "Retire")), 1);
    // The staff row's Rdate is not the date typed for the event, so the two must not be taken for
    // one value.
    EXPECT_EQ(textOr(staffValue(Ram, "Rdate")), "2095\u00F701\u00F701");

    // Service change.
    set("TxtAction", ActionServiceChange);
    w->addClicked();
    EXPECT_TRUE(frameShown("FrmService"));
    set("TxtStatus2", StatusContract);
    box<QCheckBox>("ChTechnical")->setChecked(true);
    w->okClicked();
    w->saveClicked();
    // Flags add up over events: Retire and Rokka come from the two saved before, and this one adds
    // Technical and the new status.
    EXPECT_EQ(afterState(Ram), "1|1|s/f/|0|1|1|1|0");

    // Editing: the action at saving time is the one checked and recorded.
    say->clear();
    click(0);
    w->editClicked();
    EXPECT_EQ(button("CmdSave")->text(), "&Update");
    EXPECT_TRUE(box<QComboBox>("TxtAction")->isEnabled());
    EXPECT_FALSE(button("CmdAdd")->isEnabled());
    // OK is passed while the entry is still good. The wrong values come afterwards, so the
    // messages below come from the checks in Save.
    w->okClicked();
    set("TxtAction", ActionOther);
    set("TxtCause", "  ");
    w->saveClicked();
    EXPECT_EQ(shown(), QStringList{"C:Type text as cause."});
    set("TxtAction", ActionTransfer);
    set("LblSID1", "0");
    // A key of "0" counts as no office, just like the empty key tried next.
    w->saveClicked();
    // Messages are not cleared between these attempts, so only the last one is looked at.
    EXPECT_EQ(shown().last(), "C:Select First School from the list.");
    set("LblSID1", "1");
    set("LblSID2", "");
    w->saveClicked();
    EXPECT_EQ(shown().last(), "C:Select Second School from the list.");
    set("TxtAction", ActionPromotion);
    set("TxtPreLevel", "");
    w->saveClicked();
    EXPECT_EQ(shown().last(), "C:Select Previous Level.");
    set("TxtPreLevel", "001 Post One");
    set("TxtLevel", "");
    w->saveClicked();
    EXPECT_EQ(shown().last(), "C:Select Current Level.");
    // Still the three events saved above: none of the refused saves added one.
    EXPECT_EQ(events(), 3);
    // During an edit this button cancels, as its counterpart Add does while adding.
    w->editClicked(); // cancel
    EXPECT_EQ(button("CmdEdit")->text(), "&Edit");
    EXPECT_TRUE(button("CmdAdd")->isEnabled());
    EXPECT_EQ(button("CmdSave")->text(), "&Save");
    EXPECT_FALSE(button("CmdSave")->isEnabled());
}

TEST_P(ProfileTest, AddStartsFromTheCurrentRecordAfterAnOldEventWasShown)
{
    // The transfer makes office 2 the current one, so the event (1 to 2) and the staff row now
    // differ.
    addEvent(ActionTransfer, [&] {
        set("TxtSchool2", BetaSchool);
        set("LblSID2", "2");
    });
    // Changed in the database behind the window's back, so correct values after Add can only come
    // from reading the record again.
    exec(db(), "UPDATE TeacherInfo SET Level = 3, Status = ?, HM = 1 WHERE TID = 1", QVariantList{StatusRelief});
    click(0);
    // The click shows the event as it was: from office 1 to office 2.
    EXPECT_EQ(text("LblSID1"), "1");
    EXPECT_EQ(text("LblSID2"), "2");
    EXPECT_TRUE(button("CmdEdit")->isEnabled());
    set("TxtAction", ActionOther);
    w->addClicked();
    // Both sides now hold the current office 2. The 1 left by the old event would have recorded a
    // wrong starting point.
    EXPECT_EQ(text("LblSID1"), "2");
    EXPECT_EQ(text("LblSID2"), "2");
    EXPECT_EQ(text("TxtLevel"), "003 Post Three");
    EXPECT_EQ(text("TxtStatus2"), StatusRelief);
    EXPECT_TRUE(box<QCheckBox>("ChHM")->isChecked());
    set("TxtCause", "note");
    w->okClicked();
    w->saveClicked();
    const auto e = readEvent(2);
    ASSERT_TRUE(e);
    // Only the cause was typed, so the rest of the event is the state that Add had read.
    EXPECT_EQ(e->event.sid2, 2);
    EXPECT_EQ(e->event.level2, 3);
    EXPECT_EQ(e->event.status2, StatusRelief);
    EXPECT_TRUE(e->event.hm);
    // Saving an event of another kind writes the same state back: office 2, post 3, the changed
    // status and the HM flag.
    EXPECT_EQ(afterState(Ram), "2|3|/fxt|1|0|0|0|0");
}

TEST_P(ProfileTest, AStoredEventShowsAndReSavesWhatItHeld)
{
    // Post level 0 (none), a post missing from TLevel, empty statuses, accepted.
    exec(db(), QStringLiteral("INSERT INTO PIProfile (SN, TID, %1, %2, Sid1, Sid2, FaDate, Adate, Rdate, Level1, "
                              "Level2, Status1, Status2, Cause, Remarks, UID, HM, Retire, Rokka, Technical, Leave, Edit, "
                              "PSalary, PGrade, CSalary, CGrade) VALUES (5, 1, ?, ?, 1, 7, ?, ?, ?, 0, 9, '', '', "
                              "'old cause', 'kept', 4, 0, 0, 0, 0, 0, 1, NULL, 100, 0, 0)")
                   .arg(qi("Date"), qi("Action")),
         QVariantList{"2080\u00F701\u00F701", ActionOther, EmptyDate, EmptyDate, "2080\u00F701\u00F701"});
    // The row was inserted directly, so the window is opened again to read it.
    w->openFor(false);
    ASSERT_EQ(list()->topLevelItemCount(), 1);
    click(0);
    EXPECT_TRUE(shown().isEmpty());
    // Post 0 means none and shows as an empty box.
    EXPECT_EQ(text("TxtPreLevel"), "");
    // An unknown post still shows its number. The key is thus in the box at saving time and 9 is
    // not lost.
    EXPECT_EQ(text("TxtLevel"), "009");
    EXPECT_EQ(text("TxtStatus1"), "");
    EXPECT_EQ(text("TxtStatus2"), "");
    EXPECT_EQ(text("TxtSchool2"), NoneMarker);
    // The stored salary is NULL and counts as zero, so the total is 0 + 100 = 100.00.
    EXPECT_EQ(text("TxtPSalary"), "0.00");
    EXPECT_EQ(text("TxtPTotal"), "100.00");
    EXPECT_EQ(text("TxtCause"), "old cause");
    w->editClicked();
    // Nothing was changed: OK and Save must accept even the empty statuses and the unknown post of
    // a stored event.
    w->okClicked();
    w->saveClicked();
    const auto e = readEvent(5);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->event.level1, 0);
    EXPECT_EQ(e->event.level2, 9);
    EXPECT_EQ(e->event.status1, "");
    EXPECT_EQ(e->event.status2, "");
    // The box showed only a marker for the unknown office, yet its key 7 comes through the save.
    EXPECT_EQ(e->event.sid2, 7);
    EXPECT_EQ(e->event.date, "2080\u00F701\u00F701");
    EXPECT_EQ(e->event.cause, "old cause");
    EXPECT_EQ(e->event.remarks, "kept");
    EXPECT_EQ(e->event.pGrade, 100);
    EXPECT_FALSE(e->event.edit); // rewritten: not accepted any more
    EXPECT_EQ(audit().last().action, "&Update");
    // The code of the audit row is the number of the event, 5.
    EXPECT_EQ(audit().last().code, 5);
    // The missing office and post read "%}g" in the list.
    EXPECT_EQ(list()->topLevelItem(0)->text(2), "old cause");
    // Changing only the action shows that the wording of a row depends on it: a transfer names
    // offices, a promotion posts.
    exec(db(), "UPDATE PIProfile SET Action = ? WHERE SN = 5", QVariantList{ActionTransfer});
    w->logic().loadRecord();
    // The logic separates the two lines with CR LF, while the list shows the same text with a
    // plain line feed.
    EXPECT_EQ(w->logic().listRows().first().at(2), "klxnf]M " + AlphaSchool + "\r\nbf]>f]M %}g");
    exec(db(), "UPDATE PIProfile SET Action = ? WHERE SN = 5", QVariantList{ActionPromotion});
    w->logic().loadRecord();
    // The empty status leaves the comma and blank at the end.
    EXPECT_EQ(w->logic().listRows().first().at(2), "klxnf]M %}g\r\nbf]>f]M %}g, ");
}

TEST_P(ProfileTest, TheWindowKeepsItsStaffMemberAndTakesANewOneWhenOpenedAgain)
{
    ctx().profileTID = 0; // the register refilled its list
    addEvent(ActionOther, [&] { set("TxtCause", "first"); });
    // The event belongs to the staff member the window was opened on, although the context has
    // since been set to 0.
    EXPECT_EQ(readEvent(1)->event.tid, int(Ram));

    // Owns the area and its sub-windows, which are destroyed with it when the test ends.
    QMainWindow frame;
    auto *area = new QMdiArea(&frame);
    frame.setCentralWidget(area);
    ctx().profileTID = Ram;
    QWidget *first = openProfile(area);
    ctx().profileTID = Sita;
    QWidget *second = openProfile(area);
    // One profile window per area: opening it again returns the same widget and loads the new
    // staff member into it.
    EXPECT_EQ(first, second);
    EXPECT_EQ(area->subWindowList().size(), 1);
    EXPECT_EQ(second->findChild<QLineEdit *>("Txtname")->text(), "Sita Kumari");
    EXPECT_EQ(second->findChild<QTreeWidget *>("ListView1")->topLevelItemCount(), 0);

    // A staff member without a record.
    say->clear();
    ctx().profileTID = 99;
    openProfile(area);
    EXPECT_EQ(shown(), QStringList{"C:Record not found."});
    // When the record is not found, the person shown before stays in the window.
    EXPECT_EQ(second->findChild<QLineEdit *>("Txtname")->text(), "Sita Kumari");
}

TEST_P(ProfileTest, ChoosingAStaffMemberByName)
{
    // A small "s" finds "Sita Kumari", so the search ignores case.
    const QList<NameMatch> m = w->logic().nameMatches("s");
    ASSERT_EQ(m.size(), 1);
    EXPECT_EQ(m.first().tid, int(Sita));
    EXPECT_EQ(m.first().office, BetaSchool);
    auto *name = box("TxtnameS");
    name->setText("Sit");
    // setText() does not emit textEdited(), so the signal of a typing user is sent by hand.
    emit name->textEdited("Sit");
    // The office of the match already shows while typing, before the name is confirmed.
    EXPECT_EQ(text("TxtSchool"), BetaSchool);
    w->nameEntered();
    EXPECT_EQ(w->logic().staff(), int(Sita));
    // The choice is also written to the context, so other users of the context see the same
    // person.
    EXPECT_EQ(ctx().profileTID, int(Sita));
    // Confirming completes the typed "Sit" to the full name.
    EXPECT_EQ(text("TxtnameS"), "Sita Kumari");
    EXPECT_EQ(text("Txtname"), "Sita Kumari");

    // While editing, another staff member ends the edit of the previous one's event.
    ctx().profileTID = Ram;
    w->openFor(false);
    addEvent(ActionOther, [&] { set("TxtCause", "first"); });
    click(0);
    w->editClicked();
    name->setText("Sit");
    emit name->textEdited("Sit");
    // Changing the person must leave editing first; otherwise a save could write Ram's event while
    // Sita is shown.
    w->nameEntered();
    EXPECT_EQ(button("CmdEdit")->text(), "&Edit");
    EXPECT_EQ(button("CmdSave")->text(), "&Save");
    EXPECT_FALSE(button("CmdSave")->isEnabled());
    EXPECT_EQ(list()->topLevelItemCount(), 0);
}

TEST_P(ProfileTest, DeleteAsksTheRightAndTheQuestion)
{
    addEvent(ActionOther, [&] { set("TxtCause", "one"); });
    say->clear();
    // The save before left no row selected, so there is nothing to delete and no question is
    // asked.
    w->deleteClicked();
    EXPECT_EQ(shown(), QStringList{"C:Select Profile Record from the grid."});
    click(0);
    login(Viewer);
    w->deleteClicked();
    // The right is checked before the question: the last entry is the refusal and not a "Q:".
    EXPECT_EQ(shown().last(), "C:No Authority to delete record(s).");
    login(Admin); // the Administrator passes whatever the flags
    // Scripts the reply to the next question. With "no" the event must remain.
    say->answer(false);
    w->deleteClicked();
    EXPECT_EQ(shown().last(), "Q:Are you sure to delete the record ?");
    EXPECT_EQ(events(), 1);
    say->answer(true);
    w->deleteClicked();
    EXPECT_EQ(events(), 0);
    EXPECT_EQ(list()->topLevelItemCount(), 0);
    // The selection went with the deleted event, so there is nothing left to edit.
    EXPECT_FALSE(button("CmdEdit")->isEnabled());
    // Recorded as "Delete" without an ampersand, unlike the captions used for saving.
    EXPECT_EQ(audit().last().action, "Delete");
    EXPECT_EQ(audit().last().record, "PI Profile");
    EXPECT_EQ(audit().last().uid, int(Admin));
}

TEST_P(ProfileTest, ExportAndPreview)
{
    addEvent(ActionTransfer, [&] {
        set("TxtSchool2", BetaSchool);
        set("LblSID2", "2");
        set("TxtRemarks", "moved");
    });
    // No remarks are set here. The box still holds "moved" from the first event, which is why both
    // exported rows end with it.
    addEvent(ActionLeave, [&] { set("TxtCause", "study"); });
    const QString br = "\r\n";
    // Two heading lines, the column titles, then one numbered row per event. Columns are parted by
    // tabs and rows by CR LF, with none after the last. The line break inside a transfer's text
    // becomes ", ", since it would otherwise split the row.
    EXPECT_EQ(w->logic().exportText(),
              "District Education Office" + br + "Kavre" + br + "qm=;+=\tsfd\tljj/)F\ts}lkmot" + br + "1\t" +
                  ActionTransfer + "\tklxnf]M " + AlphaSchool + ", bf]>f]M " + BetaSchool + "\tmoved" + br + "2\t" +
                  ActionLeave + "\tstudy\tmoved");

    const std::unique_ptr<ReportJob> job = w->makeReport();
    EXPECT_EQ(job->printer().pageLayout().orientation(), QPageLayout::Portrait);
    const QStringList pages = pdfPages(*job);
    // Stops here if the page count is wrong, because the page is read by reference next.
    ASSERT_EQ(pages.size(), 1);
    const QString &p = pages.first();
    for (const QString &s : {QString("District Education Office"), QString("JolQmut s[ofsnfk ljj/)F"),
                             QString("lzIfssf] gfdM Ram Bahadur"), QString("ldltM ") + Today,
                             QString("klxnf]M ") + AlphaSchool, QString("bf]>f]M ") + BetaSchool, QString("study"),
                             QString("moved")})
        EXPECT_TRUE(p.contains(s)) << s.toStdString() << "\n" << p.toStdString();
    EXPECT_FALSE(p.contains(" of ")); // no page numbers
}

// Instantiates the suite, without which none of the TEST_P bodies above would run.
HV_DB_TEST_SUITE(ProfileTest);

} // namespace
