// The three office windows driven through their controls.
#include "office_fixture.h"

#include "organisation/office/flatreportwindow.h"
#include "organisation/office/lockwindow.h"
#include "organisation/office/office.h"
#include "organisation/office/schoolwindow.h"

#include "frame/kit/entrymode.h"
#include "organisation/messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

namespace {

using namespace hv::test;

// Works the school, lock and flat report windows as a clerk would and checks controls, database
// and prompts together. Controls are looked up by object name, then filled or clicked, and the
// window's own handlers do the loading and saving. The school window fills its list through
// loadList, the lock window once an option is clicked and the report window once its search text
// changes. The tests that depend on focus or visibility show the window first; the others leave it
// hidden.
class OfficeWindowsTest : public OfficeTest {
protected:
    template <class T>
    static T *child(QWidget *w, const char *name)
    {
        // The object names tie the windows to these tests: renaming a control in a window makes
        // the lookup give null, and the name is reported.
        T *c = w->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    static void setText(QWidget *w, const char *name, const QString &text)
    {
        // Boxes are tried before labels; the labels matter because some of them hold keys, such as
        // LblBid in the report window. Setting a box emits textChanged but not textEdited.
        if (auto *box = w->findChild<QLineEdit *>(QString::fromLatin1(name)))
            box->setText(text);
        else if (auto *label = w->findChild<QLabel *>(QString::fromLatin1(name)))
            label->setText(text);
        else
            ADD_FAILURE() << "no box " << name;
    }
    static QString text(QWidget *w, const char *name)
    {
        if (auto *box = w->findChild<QLineEdit *>(QString::fromLatin1(name)))
            return box->text();
        if (auto *label = w->findChild<QLabel *>(QString::fromLatin1(name)))
            return label->text();
        ADD_FAILURE() << "no box " << name;
        return {};
    }
    static void leave(QWidget *box)
    {
        // Sent straight to the box, so its leave handling runs even though the window is hidden
        // and the box had no focus.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(box, &out);
    }
};

TEST_P(OfficeWindowsTest, SchoolWindowAddsEditsAndDeletes)
{
    using namespace hv::office;
    addOffice(1, 1, 1, LevelPrimary, "Alpha");
    // Staff for Alpha alone: this decides the bold names and which office may be deleted further
    // down.
    addStaff(1, 1);
    addOffice(2, 2, 2, LevelSecondary, "Beta");
    SchoolWindow w;
    w.loadList();
    auto *list = child<QTreeWidget>(&w, "ListView1");
    auto *add = child<QPushButton>(&w, "cmdNew");
    auto *edit = child<QPushButton>(&w, "CmdEdit");
    auto *save = child<QPushButton>(&w, "CmdSave");
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(child<QLabel>(&w, "LblCount")->text(), "2 Record(s).");
    EXPECT_FALSE(list->topLevelItem(0)->font(1).bold());
    EXPECT_TRUE(list->topLevelItem(1)->font(1).bold()); // no staff
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_FALSE(save->isEnabled());

    // Selecting an office shows it.
    w.rowClicked(list->topLevelItem(1));
    EXPECT_EQ(text(&w, "TxtName"), "Beta");
    EXPECT_EQ(text(&w, "LblCode"), "2");
    EXPECT_EQ(text(&w, "TxtBank"), "Rastra");
    EXPECT_FALSE(child<QLineEdit>(&w, "TxtBank")->isReadOnly());

    // Add: the four boxes are emptied, the rest is taken over.
    add->click();
    EXPECT_EQ(add->text(), "&Cancel");
    EXPECT_EQ(text(&w, "LblCode"), "3");
    EXPECT_EQ(text(&w, "TxtName"), "");
    EXPECT_EQ(text(&w, "TxtBank"), "Rastra");
    // Disabled while adding, so a click on a row cannot put another office into the half-filled
    // form.
    EXPECT_FALSE(list->isEnabled());
    setText(&w, "TxtName", "Gamma");
    setText(&w, "TxtAddress", "...");
    setText(&w, "TxtAccode", "0042-1");
    save->click();
    EXPECT_TRUE(prompts.empty()) << prompts.texts(Kind::Info).join('|').toStdString();
    // RID and BID come from Beta, whose local level and bank stayed in the form, and BNum 42 from
    // the account 0042-1.
    EXPECT_EQ(count("SELECT COUNT(*) FROM School WHERE SID = 3 AND Name = 'Gamma' AND RID = 2 AND BID = 2 "
                    "AND BNum = 42"),
              1);
    EXPECT_EQ(add->text(), "&Add");
    EXPECT_TRUE(add->isEnabled());
    // No office is in hand after the add, so Edit stays off until a row is clicked.
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_FALSE(save->isEnabled());
    EXPECT_TRUE(list->isEnabled());
    EXPECT_EQ(list->topLevelItemCount(), 3);
    EXPECT_EQ(text(&w, "LblCode"), "");

    // Edit: the save button reads "&Update" and keeps it after the save.
    w.rowClicked(list->topLevelItem(0));
    edit->click();
    EXPECT_EQ(save->text(), "&Update");
    EXPECT_FALSE(add->isEnabled());
    setText(&w, "TxtName", "Alpha Two");
    save->click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM School WHERE SID = 1 AND Name = 'Alpha Two'"), 1);
    EXPECT_EQ(save->text(), "&Update");
    EXPECT_FALSE(save->isEnabled());
    EXPECT_EQ(edit->text(), "&Edit");

    // Delete: refused while staff name the office, then done for one without.
    w.rowClicked(list->topLevelItem(0));
    w.deleteOffice();
    EXPECT_EQ(prompts.texts(Kind::Critical), QStringList{MsgStaffFound});
    w.rowClicked(list->topLevelItem(2));
    prompts.queueAnswer(true);
    w.deleteOffice();
    EXPECT_EQ(count("SELECT COUNT(*) FROM School"), 2);
    EXPECT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(text(&w, "TxtName"), "");
    EXPECT_EQ(save->text(), "&Save");
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_EQ(w.logic().selectedKey(), 0);
}

TEST_P(OfficeWindowsTest, SchoolWindowRefusesAnUpdateOverAnotherClerksSave)
{
    using namespace hv::office;
    addOffice(1, 1, 1, LevelPrimary, "Alpha");
    SchoolWindow w;
    w.loadList();
    auto *list = child<QTreeWidget>(&w, "ListView1");
    auto *edit = child<QPushButton>(&w, "CmdEdit");
    auto *save = child<QPushButton>(&w, "CmdSave");
    w.rowClicked(list->topLevelItem(0));
    edit->click();
    // Another clerk saves a new phone while this one renames the office.
    hv::exec(db(), "UPDATE School SET Phone = '061-1' WHERE SID = 1");
    setText(&w, "TxtName", "Alpha Two");
    save->click();
    EXPECT_EQ(prompts.texts(Kind::Critical), QStringList{hv::MsgChangedByOther});
    EXPECT_EQ(count("SELECT COUNT(*) FROM School WHERE SID = 1 AND Name = 'Alpha' AND Phone = '061-1'"), 1);
    // Shown again as stored, and browsing.
    EXPECT_EQ(text(&w, "TxtName"), "Alpha");
    EXPECT_EQ(text(&w, "TxtPhone"), "061-1");
    EXPECT_EQ(edit->text(), "&Edit");
    EXPECT_FALSE(save->isEnabled());
    EXPECT_TRUE(list->isEnabled());

    // Edited again from there, the rename goes through.
    prompts.clear();
    edit->click();
    setText(&w, "TxtName", "Alpha Two");
    save->click();
    EXPECT_TRUE(prompts.empty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM School WHERE SID = 1 AND Name = 'Alpha Two' AND Phone = '061-1'"), 1);
}

TEST_P(OfficeWindowsTest, SchoolWindowBoxesAndFilters)
{
    using namespace hv::office;
    addOffice(1, 1, 1, LevelPrimary, "Alpha", "100-1", 1);
    addOffice(2, 2, 2, LevelSecondary, "Beta");
    SchoolWindow w;
    w.loadList();

    auto *ward = child<QLineEdit>(&w, "TxtWardNo");
    // setText does not move the focus, so the tidying to 7 waits for leave().
    ward->setText("07");
    leave(ward);
    EXPECT_EQ(ward->text(), "7");
    auto *pf = child<QLineEdit>(&w, "TxtPFNo");
    pf->clear();
    leave(pf);
    EXPECT_EQ(pf->text(), "0");
    auto *klass = child<QLineEdit>(&w, "TxtClass");
    klass->clear();
    leave(klass);
    EXPECT_EQ(klass->text(), "===");
    auto *level = child<QComboBox>(&w, "LstLevel");
    EXPECT_EQ(level->currentText(), LevelOther);
    level->setEditText("nonsense");
    leave(level);
    EXPECT_EQ(prompts.texts(Kind::Info), QStringList{MsgProperLevel});

    // Filters change nothing until the next load.
    child<QCheckBox>(&w, "ChRMOnly")->setChecked(true);
    auto *list = child<QTreeWidget>(&w, "ListView1");
    EXPECT_EQ(list->topLevelItemCount(), 2);
    w.loadList();
    EXPECT_EQ(list->topLevelItemCount(), 1);
    child<QCheckBox>(&w, "ChRMOnly")->setChecked(false);
    // The combo's index is the SearchField value, so the entries must keep the order of the enum.
    child<QComboBox>(&w, "TxtSearchIn")->setCurrentIndex(int(SearchField::Bank));
    setText(&w, "TxtSearch", "Ras");
    // Return in the search box reloads the list; "Ras" begins Rastra, the bank of office 2.
    emit child<QLineEdit>(&w, "TxtSearch")->returnPressed();
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(0), "2");

    // The mark shows at the next load only.
    w.rowClicked(list->topLevelItem(0));
    w.markChecked(true);
    // Column 8 keeps its blank here although the mark is already stored, as the reload below
    // shows.
    EXPECT_EQ(list->topLevelItem(0)->text(8), " ");
    w.loadList();
    EXPECT_EQ(list->topLevelItem(0)->text(8), CheckedMark);

    // A data-correction user sees the bank particulars locked.
    loginAs(Fixer);
    // The window was built under the clerk; showing the office again brings its boxes in line with
    // the new user.
    w.rowClicked(list->topLevelItem(0));
    for (const char *name : {"TxtBank", "TxtBankCode", "TxtAccode"})
        EXPECT_TRUE(child<QLineEdit>(&w, name)->isReadOnly()) << name;
    child<QPushButton>(&w, "cmdNew")->click();
    EXPECT_EQ(prompts.texts(Kind::Critical), QStringList{hv::CommonUserRefusal});
}

TEST_P(OfficeWindowsTest, SchoolWindowDropListsOpenOnlyOnAMatchAndCoverOnlyTheirNames)
{
    hv::office::SchoolWindow w;
    // The window has to be shown and active: a child of a hidden window is not visible, and the
    // focus goes by the active window.
    w.show();
    QApplication::setActiveWindow(&w);
    auto *bank = child<QLineEdit>(&w, "TxtBank");
    auto *list = child<QListWidget>(&w, "LstBank");
    bank->setFocus();
    QCoreApplication::processEvents();
    for (const QString &typed : {QStringLiteral("zz"), QStringLiteral("Na")}) {
        bank->clear();
        for (const QChar c : typed) {
            // Qt's key codes for letters are the upper-case characters, while the text carries the
            // letter as typed.
            QKeyEvent key(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
            QApplication::sendEvent(bank, &key);
        }
        QCoreApplication::processEvents();
        if (typed == QStringLiteral("zz")) {
            EXPECT_FALSE(list->isVisible()) << "no bank begins with zz";
        } else {
            ASSERT_TRUE(list->isVisible());
            // Nabil is the one bank beginning with Na. The height may reach two rows and the
            // frame, so a list much taller than its single name would fail.
            EXPECT_EQ(list->count(), 1);
            EXPECT_LE(list->height(), list->sizeHintForRow(0) * 2 + 2 * list->frameWidth());
        }
    }
}

// With a look-up list open, a click where the box under the look-up box
// stands closes the list and lands in that box; the look-up keeps its choice.
// The click comes to the box itself, and as a clerk's click does: to the
// window, which hands it to the widget on top at that point (the list, where
// it lies over the box).
TEST_P(OfficeWindowsTest, AClickOnTheBoxUnderAnOpenListReachesThatBox)
{
    hv::office::SchoolWindow w;
    // A fixed size, because the test depends on the list lying over the box below.
    w.resize(1200, 700);
    w.show();
    QApplication::setActiveWindow(&w);
    // A click through the window needs a native window on screen, and showing one is asynchronous
    // on some platforms.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const struct {
        const char *box, *list, *below, *typed, *chosen;
    } cases[] = {{"TxtVDC", "LstVDC", "TxtWardNo", "D", "Dhulikhel"}, {"TxtSource", "LstSource", "TxtBank", "K", "Kmf"}};
    for (const bool throughWindow : {false, true}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.box) + (throughWindow ? " through the window" : " on the box"));
            auto *box = child<QLineEdit>(&w, c.box);
            auto *list = child<QListWidget>(&w, c.list);
            auto *below = child<QLineEdit>(&w, c.below);
            // Emptied so that the closing 7 is its whole text, in the second round too.
            below->clear();
            QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
            box->clear();
            QTest::keyClicks(box, QString::fromLatin1(c.typed));
            QCoreApplication::processEvents();
            ASSERT_TRUE(list->isVisible());
            // list->geometry() is in its parent's coordinates, so the box is mapped to the window
            // to compare the two. Without an overlap the click would prove nothing about the list.
            ASSERT_TRUE(list->geometry().intersects(QRect(below->mapTo(&w, QPoint(0, 0)), below->size())))
                << "the list lies over the box under it";
            if (throughWindow)
                QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, below->mapTo(&w, below->rect().center()));
            else
                QTest::mouseClick(below, Qt::LeftButton, {}, below->rect().center());
            QCoreApplication::processEvents();
            EXPECT_FALSE(list->isVisible());
            EXPECT_EQ(QApplication::focusWidget(), below);
            EXPECT_EQ(box->text(), QString::fromLatin1(c.chosen));
            // Typed into whatever has the focus, so a 7 that went to the look-up box would show in
            // its text.
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
            EXPECT_EQ(box->text(), QString::fromLatin1(c.chosen));
            EXPECT_EQ(below->text(), QStringLiteral("7"));
        }
    }
}

TEST_P(OfficeWindowsTest, LockWindowWritesTheTicks)
{
    using namespace hv::office;
    addOffice(1, 1, 1, LevelPrimary, "Alpha", "100-1", 0, 0, 1);
    addOffice(2, 2, 2, LevelSecondary, "Beta", "200-1", 0, 0, 0);
    LockWindow w;
    w.loadLocalLevels();
    EXPECT_EQ(child<QComboBox>(&w, "TxtRC")->count(), 3);
    auto *list = child<QTreeWidget>(&w, "ListView1");
    EXPECT_EQ(list->topLevelItemCount(), 0); // nothing listed until a filter is touched
    child<QRadioButton>(&w, "OpAll")->click();
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(child<QLabel>(&w, "LblLockCount")->text(), "1 Record(s).");
    EXPECT_EQ(child<QLabel>(&w, "LblUnlockCount")->text(), "1 Record(s).");
    EXPECT_EQ(list->topLevelItem(0)->checkState(0), Qt::Checked);

    // The two ticks are swapped, so one office is held before and after and the count label stays
    // at one; the query is what proves the write.
    list->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    list->topLevelItem(1)->setCheckState(0, Qt::Checked);
    prompts.queueAnswer(true);
    child<QPushButton>(&w, "CmdUpdate")->click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM School WHERE (SID = 1 AND Rokka = 0) OR (SID = 2 AND Rokka = 1)"), 2);
    EXPECT_EQ(child<QLabel>(&w, "LblLockCount")->text(), "1 Record(s).");
    EXPECT_EQ(list->topLevelItem(1)->text(4), HeldMark);

    // Ticks lost by changing a filter are not written.
    list->topLevelItem(0)->setCheckState(0, Qt::Checked);
    child<QRadioButton>(&w, "OpLock")->click();
    ASSERT_EQ(list->topLevelItemCount(), 1);
    prompts.queueAnswer(true);
    child<QPushButton>(&w, "CmdUpdate")->click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM School WHERE Rokka = 1"), 1);

    // The data-correction role never gets the window.
    loginAs(Fixer);
    prompts.clear();
    // The opening function checks the role and gives null after its refusal, so a caller has to
    // expect no window.
    EXPECT_EQ(openLockUnlockSchool(nullptr), nullptr);
    EXPECT_EQ(prompts.texts(Kind::Critical), QStringList{hv::CommonUserRefusal});
}

TEST_P(OfficeWindowsTest, FlatReportWindowListsAsTheFiltersStand)
{
    using namespace hv::office;
    addOffice(1, 1, 1, LevelPrimary, "Alpha");
    addOffice(2, 2, 2, LevelSecondary, "Beta");
    addOffice(3, 2, 1, LevelSecondary, "Bravo");
    FlatReportWindow w;
    auto *list = child<QTreeWidget>(&w, "ListView1");
    EXPECT_EQ(list->topLevelItemCount(), 0);
    setText(&w, "TxtSearch", "B"); // every change refills
    EXPECT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(child<QLabel>(&w, "Lblcount")->text(), "2 Record(s).");
    // A label has no signal for a changed text, so the bank key takes effect when Show is clicked.
    setText(&w, "LblBid", "1");
    child<QPushButton>(&w, "CmdShow")->click();
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(1), "Bravo");
    // An empty key means no filter on bank or local level.
    setText(&w, "LblBid", "");
    setText(&w, "LblRID", "");
    child<QComboBox>(&w, "LstLevel")->setEditText(LevelPrimary);
    // Going from B to empty is a change and refills the list by itself, now with the level alone
    // as filter; setting the same text again would emit nothing.
    setText(&w, "TxtSearch", "");
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(0), "1");
}

HV_DB_TEST_SUITE(OfficeWindowsTest);

} // namespace
