// The register windows as a user drives them: buttons, keys, menus and the list.
#include "orgtest.h"

#include "frame/kit/entrymode.h"
#include "frame/kit/export.h"
#include "frame/kit/widget_test_util.h"
#include "organisation/registerwindow.h"
#include "organisation/windows.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>

namespace {

using namespace hv;
using namespace hv::test;

// Drives real widgets, found by their object names, and compares captions, enabled states, list
// rows and messages as plain strings. URLs that the window opens are caught by a replacement
// opener.
class RegisterWindowTest : public OrgTest {
protected:
    void SetUp() override
    {
        OrgTest::SetUp();
        // The return inside the base SetUp ends only that function, so the skip or failure has to
        // be checked again here.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The replacement records the URL and reports success without opening anything. The opener
        // it displaces is kept for TearDown.
        previousOpener_ = setUrlOpener([this](const QUrl &url) {
            opened << url;
            return true;
        });
    }
    void TearDown() override
    {
        // The replacement captures this fixture, so it must not stay installed once the fixture is
        // destroyed.
        setUrlOpener(previousOpener_);
        OrgTest::TearDown();
    }

    // The list is loaded once here, so rows a test wants to see must be inserted before the call;
    // later ones need another loadList().
    std::unique_ptr<RegisterWindow> make(const RegisterSettings &settings)
    {
        auto w = std::make_unique<RegisterWindow>(settings);
        w->loadList();
        return w;
    }

    // Uses EXPECT because gtest's ASSERT macros return without a value and cannot stand in a
    // function that returns one. A wrong name or type is recorded as a failure.
    template <class T>
    static T *child(QWidget &w, const char *name)
    {
        T *c = w.findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }

    // Add, Edit and Save buttons: caption, "+" enabled or "-" disabled.
    static QString buttons(QWidget &w)
    {
        // A freshly opened window reads "&Add+ &Edit- &Save-": only Add can be pressed.
        QStringList out;
        for (const char *name : {"cmdNew", "CmdEdit", "CmdSave"}) {
            auto *b = child<QPushButton>(w, name);
            out << b->text() + (b->isEnabled() ? "+" : "-");
        }
        return out.join(' ');
    }

    // True only when no line edit anywhere in the window accepts typing.
    static bool locked(QWidget &w)
    {
        for (QLineEdit *box : w.findChildren<QLineEdit *>())
            if (!box->isReadOnly())
                return false;
        return true;
    }

    // Qt ignores click() on a disabled button, so the button must be enabled for this to have an
    // effect.
    static void click(QWidget &w, const char *name) { child<QPushButton>(w, name)->click(); }

    // Takes the position in the list, counted from 0, not the record's key. Making an item current
    // does not emit itemClicked, so the signal is sent by hand.
    static void clickRow(RegisterWindow &w, int row)
    {
        auto *list = child<QTreeWidget>(w, "ListView1");
        QTreeWidgetItem *item = list->topLevelItem(row);
        ASSERT_NE(item, nullptr);
        list->setCurrentItem(item);
        emit list->itemClicked(item, 0);
    }

    // Joins the cells of each row with "|", the key column included, as in "1|Kathmandu|...".
    static QStringList listed(QWidget &w)
    {
        auto *list = child<QTreeWidget>(w, "ListView1");
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QStringList cells;
            for (int c = 0; c < list->columnCount(); ++c)
                cells << list->topLevelItem(i)->text(c);
            out << cells.join('|');
        }
        return out;
    }

    QList<QUrl> opened;

private:
    UrlOpener previousOpener_;
};

TEST_P(RegisterWindowTest, AddingAndEditingALocalLevelAsTheCaptionsShow)
{
    auto w = make(rcentreSettings());
    auto *name = child<QLineEdit>(*w, "TxtName");
    auto *address = child<QLineEdit>(*w, "TxtAddress");
    EXPECT_EQ(w->windowTitle(), "Local Level");
    EXPECT_EQ(buttons(*w), "&Add+ &Edit- &Save-");
    EXPECT_TRUE(locked(*w));
    EXPECT_EQ(child<QLabel>(*w, "Lblcount")->text(), "0 Record(s).");
    EXPECT_EQ(name->maxLength(), 45);
    EXPECT_EQ(address->maxLength(), 45);

    click(*w, "cmdNew");
    EXPECT_EQ(buttons(*w), "&Cancel+ &Edit- &Save+");
    EXPECT_FALSE(name->isReadOnly());
    EXPECT_EQ(w->logic().code(), "1");
    name->setText("Kathmandu");
    // An empty box would be refused, so the marker is typed for an address that is not known.
    address->setText("...");
    click(*w, "CmdSave");
    EXPECT_EQ(buttons(*w), "&Add+ &Edit- &Save-");
    EXPECT_TRUE(locked(*w));
    EXPECT_EQ(name->text(), "Kathmandu"); // the boxes keep the saved values
    EXPECT_EQ(listed(*w), QStringList{"1|Kathmandu|..."});
    EXPECT_EQ(child<QLabel>(*w, "Lblcount")->text(), "1 Record(s).");

    // Empties the box so that the name seen after the click can only have come from selecting the
    // row.
    name->clear();
    clickRow(*w, 0);
    EXPECT_EQ(name->text(), "Kathmandu");
    EXPECT_EQ(buttons(*w), "&Add+ &Edit+ &Save-");
    click(*w, "CmdEdit");
    EXPECT_EQ(buttons(*w), "&Add- &Cancel+ &Update+");
    name->setText("Lalitpur");
    press(name, Qt::Key_F5); // F5 acts as the save button
    EXPECT_EQ(listed(*w), QStringList{"1|Lalitpur|..."});
    EXPECT_EQ(buttons(*w), "&Add+ &Edit+ &Save-"); // Edit keeps its state here
    EXPECT_EQ(w->logic().code(), "");

    ASSERT_EQ(audit().size(), 2);
    EXPECT_EQ(audit()[0].action, "&Save");
    EXPECT_EQ(audit()[1].action, "&Update");
    EXPECT_TRUE(shown().isEmpty()) << shown().join('|').toStdString();
}

// The function keys stand for their buttons: a key whose button is disabled must do nothing, not
// even show a message.
TEST_P(RegisterWindowTest, CancelKeepsWhatWasTypedAndFunctionKeysActOnlyWhenTheirButtonIs)
{
    exec(db(), "INSERT INTO RCentre (RID, Name, Address) VALUES (1, 'A', 'B')");
    auto w = make(rcentreSettings());
    auto *name = child<QLineEdit>(*w, "TxtName");

    // A save that got through here would complain about the missing key, so silence shows that the
    // key press was ignored.
    press(name, Qt::Key_F5); // browsing: save disabled
    EXPECT_TRUE(shown().isEmpty());
    press(name, Qt::Key_F6); // F6 acts as Add
    EXPECT_EQ(buttons(*w), "&Cancel+ &Edit- &Save+");
    name->setText("typed");
    press(name, Qt::Key_F6); // and as its Cancel
    EXPECT_EQ(buttons(*w), "&Add+ &Edit- &Save-");
    EXPECT_EQ(name->text(), "typed");
    EXPECT_TRUE(locked(*w));

    clickRow(*w, 0);
    click(*w, "CmdEdit");
    press(name, Qt::Key_F6); // editing: Add disabled
    EXPECT_EQ(buttons(*w), "&Add- &Cancel+ &Update+");
    click(*w, "CmdEdit");
    EXPECT_EQ(buttons(*w), "&Add+ &Edit+ &Save-");
    EXPECT_EQ(count("RCentre"), 1);
    EXPECT_TRUE(audit().isEmpty());
}

// The bank's boxes come with Edit, and after a save Edit is disabled while the
// save button keeps its caption.
TEST_P(RegisterWindowTest, ABankIsShownWhenEditingStarts)
{
    exec(db(), "INSERT INTO Bank (BID, Name, AcNo) VALUES (1, 'Nabil', '0012')");
    auto w = make(bankSettings());
    // Focus is checked further down, and a widget has keyboard focus only in an active window.
    activate(*w);
    auto *name = child<QLineEdit>(*w, "TxtName");
    auto *account = child<QLineEdit>(*w, "TxtAddress");
    EXPECT_EQ(name->maxLength(), 50);
    EXPECT_EQ(account->maxLength(), 45);
    EXPECT_EQ(child<QPushButton>(*w, "CmdCopy")->text(), "Export");

    clickRow(*w, 0);
    EXPECT_EQ(name->text(), "");
    EXPECT_EQ(buttons(*w), "&Add+ &Edit+ &Save-");
    click(*w, "CmdEdit");
    EXPECT_EQ(name->text(), "Nabil");
    // The account number is text: its leading zeros must survive the trip from the table to the
    // box.
    EXPECT_EQ(account->text(), "0012");
    account->setText("0099");
    click(*w, "CmdSave");
    EXPECT_EQ(buttons(*w), "&Add+ &Edit- &Update-");
    EXPECT_EQ(listed(*w), QStringList{"1|Nabil|0099"});
    EXPECT_EQ(audit().last().record, "Bank Setting");

    click(*w, "cmdNew");
    EXPECT_EQ(buttons(*w), "&Cancel+ &Edit- &Save+");
    // Add empties the boxes, which still held the bank just saved. The account is therefore empty
    // at the next save, which stops at field 1, moves the focus there and stays in adding mode.
    EXPECT_EQ(name->text(), "");
    name->setText("Sanima");
    click(*w, "CmdSave");
    EXPECT_EQ(shown(), QStringList{"I:" + bankSettings().fields[1].emptyMessage});
    EXPECT_TRUE(account->hasFocus());
    EXPECT_EQ(buttons(*w), "&Cancel+ &Edit- &Save+");
}

// The button, the menu entry and the double click must each give exactly one refusal and leave the
// window browsing.
TEST_P(RegisterWindowTest, EveryWayIntoEditingAsksTheEditRight)
{
    exec(db(), "INSERT INTO VDC (SN, Name) VALUES (1, 'Ward')");
    login(Viewer);
    auto w = make(vdcSettings());
    clickRow(*w, 0);
    auto *list = child<QTreeWidget>(*w, "ListView1");

    click(*w, "CmdEdit");
    child<QAction>(*w, "mnuEdit")->trigger();
    emit list->itemDoubleClicked(list->topLevelItem(0), 0);
    EXPECT_EQ(shown(), QStringList(3, "C:" + NoEditAuthority));
    EXPECT_EQ(buttons(*w), "&Add+ &Edit+ &Save-");
    EXPECT_TRUE(locked(*w));
}

TEST_P(RegisterWindowTest, EditingWithNothingSelectedSavesNothing)
{
    auto w = make(rcentreSettings());
    // The menu entry starts editing even though the Edit button is disabled at opening, so the
    // window can be in editing mode with no record behind it.
    child<QAction>(*w, "mnuEdit")->trigger();
    EXPECT_EQ(buttons(*w), "&Add- &Cancel+ &Update+");
    EXPECT_EQ(w->logic().code(), "0");
    child<QLineEdit>(*w, "TxtName")->setText("x");
    child<QLineEdit>(*w, "TxtAddress")->setText("y");
    click(*w, "CmdSave");
    EXPECT_EQ(shown(), QStringList{"P:Click New Button or Press F6."});
    // The refused save leaves editing on, so it takes Cancel to get out. Edit is enabled
    // afterwards although no row was ever selected.
    EXPECT_EQ(buttons(*w), "&Add- &Cancel+ &Update+");
    EXPECT_EQ(count("RCentre"), 0);
    EXPECT_TRUE(audit().isEmpty());
    click(*w, "CmdEdit");
    EXPECT_EQ(buttons(*w), "&Add+ &Edit+ &Save-");
}

TEST_P(RegisterWindowTest, DeletingFromTheDataMenu)
{
    exec(db(), "INSERT INTO VDC (SN, Name) VALUES (1, 'One'), (2, 'Two')");
    exec(db(), "INSERT INTO School (SID, VDC) VALUES (1, 2)");
    auto w = make(vdcSettings());
    auto *del = child<QAction>(*w, "mnuDel");

    // Row 1 is the second line, key 2, the one the School row names.
    clickRow(*w, 1);
    del->trigger();
    EXPECT_EQ(shown(), QStringList{"C:School found in the selected VDC."});

    say->clear();
    clickRow(*w, 0);
    EXPECT_EQ(child<QLineEdit>(*w, "TxtName")->text(), "One");
    say->answer(true);
    del->trigger();
    EXPECT_EQ(shown(), QStringList{"Q:" + DeleteQuestion});
    // A successful delete reloads the list, empties the box, disables Edit and drops the
    // selection.
    EXPECT_EQ(listed(*w), QStringList{"2|Two"});
    EXPECT_EQ(child<QLabel>(*w, "Lblcount")->text(), "1 Record(s).");
    EXPECT_EQ(child<QLineEdit>(*w, "TxtName")->text(), "");
    EXPECT_EQ(buttons(*w), "&Add+ &Edit- &Save-");
    EXPECT_EQ(w->logic().selectedKey(), 0);
    EXPECT_EQ(audit().last().action, "Delete");
    EXPECT_EQ(audit().last().record, "VDC Setting Setting");
}

TEST_P(RegisterWindowTest, ExportPutsTheListOnTheClipboard)
{
    ctx().office.officeName = "Office";
    ctx().office.districtName = "District";
    auto w = make(rcentreSettings());
    click(*w, "CmdExport");
    // An empty list still gives the office, the district and the heading line, each ended by a
    // line break.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Office\r\nDistrict\r\nsf]*\t;|f]t s]Gb|\t&]ufgf\r\n");
    EXPECT_EQ(shown(), QStringList{"I:" + PasteHint});
    EXPECT_EQ(opened.size(), 1);

    exec(db(), "INSERT INTO RCentre (RID, Name, Address) VALUES (1, 'A', NULL), (2, 'B', 'C')");
    // The rows were inserted after the window loaded its list, and the export is expected to match
    // the list.
    w->loadList();
    click(*w, "CmdExport");
    // Rows are separated by line breaks with none after the last. A Null address leaves an empty
    // cell, so the first row ends in a tab.
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              "Office\r\nDistrict\r\nsf]*\t;|f]t s]Gb|\t&]ufgf\r\n1\tA\t\r\n2\tB\tC");
}

TEST_P(RegisterWindowTest, OpeningShowsTheLoadedList)
{
    exec(db(), "INSERT INTO Bank (BID, Name, AcNo) VALUES (1, 'Nabil', '0012')");
    // A QPointer turns null when its widget is destroyed, so the last check proves that closing
    // frees the window and does not merely hide it.
    QPointer<QWidget> w = openBank(nullptr);
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Bank Setting");
    EXPECT_EQ(listed(*w), QStringList{"1|Nabil|0012"});
    EXPECT_EQ(child<QLabel>(*w, "Lblcount")->text(), "1 Record(s).");
    EXPECT_TRUE(shown().isEmpty());
    press(child<QLineEdit>(*w, "TxtName"), Qt::Key_F3); // F3 closes, like Esc
    settle();
    EXPECT_FALSE(w);
}

HV_DB_TEST_SUITE(RegisterWindowTest);

} // namespace
