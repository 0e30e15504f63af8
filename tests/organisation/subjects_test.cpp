// The subjects window: a plain list whose items keep their keys, and a third
// button that deletes, saves or updates by its caption. No audit rows.
#include "orgtest.h"

#include "frame/kit/entrymode.h"
#include "frame/kit/widget_test_util.h"
#include "organisation/subjects.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

using namespace hv;
using namespace hv::test;

class SubjectsTest : public OrgTest {
protected:
    // Reads the rows from the table and not from the window, in key order, so a test checks what
    // was stored, for example "5=Nepali".
    QStringList subjects() const
    {
        QStringList out;
        for (const QSqlRecord &r : rows(db(), "SELECT SN, SName FROM Subjects ORDER BY SN"))
            out << textOr(r.value(0)) + "=" + textOr(r.value(1));
        return out;
    }

    // Add, Edit and the third button: caption, "+" enabled or "-" disabled; then the list.
    static QString state(QWidget &w)
    {
        QStringList out;
        for (const char *name : {"CmdAdd", "CmdEdit", "CmdDelete"}) {
            auto *b = w.findChild<QPushButton *>(name);
            // text() keeps the ampersand of the shortcut, so the expected strings read "&Add+" and
            // not "Add+".
            out << b->text() + (b->isEnabled() ? "+" : "-");
        }
        out << (w.findChild<QListWidget *>("LstSname")->isEnabled() ? "list+" : "list-");
        return out.join(' ');
    }

    // QPushButton::click() does nothing on a disabled button, so a test must first bring the
    // window to a state where the button is enabled.
    static void click(QWidget &w, const char *name) { w.findChild<QPushButton *>(name)->click(); }

    static void pick(QWidget &w, int row)
    {
        auto *list = w.findChild<QListWidget *>("LstSname");
        list->setCurrentRow(row);
        // setCurrentRow() does not emit itemClicked, so the signal is sent by hand; without it a
        // slot bound to the click would not run.
        emit list->itemClicked(list->item(row));
    }
};

TEST_P(SubjectsTest, ItemsShowTheKeyWithAtLeastThreeDigits)
{
    // Three digits is a minimum width: 7 is padded to "007", while 1234 keeps its four digits.
    EXPECT_EQ(SubjectsLogic::itemText(7, "Maths"), "007 Maths");
    EXPECT_EQ(SubjectsLogic::itemText(1234, "Art"), "1234 Art");
    // The rows go in out of key order and one has a Null name: the list must come back sorted,
    // with Null as an empty name, which leaves "003 " with its trailing space.
    exec(db(), "INSERT INTO Subjects (SN, SName) VALUES (12, 'B'), (3, NULL)");
    const QList<SubjectsLogic::Item> items = SubjectsLogic().items();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].text, "003 ");
    EXPECT_EQ(items[1].key, 12);
    EXPECT_EQ(items[1].name, "B");
    EXPECT_EQ(items[1].text, "012 B");
}

TEST_P(SubjectsTest, RightsDecideAloneAndEachRefusalHasItsText)
{
    struct Case {
        User user;
        bool allowed;
    } cases[] = {{Admin, true}, {Fixer, true}, {StaffDesk, true}, {Viewer, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.user));
        login(c.user);
        say->clear();
        SubjectsLogic logic;
        logic.select(1);
        // Declining the question makes remove() return false for the allowed users too, so the
        // recorded texts are what tells a refusal from a declined question.
        say->answer(false);
        EXPECT_EQ(logic.mayAdd(), c.allowed);
        EXPECT_EQ(logic.mayEdit(), c.allowed);
        EXPECT_FALSE(logic.remove());
        // A refused user gets three refusals in the order of the calls and no question, so the
        // right is checked before the question is put.
        const QStringList expected = c.allowed ? QStringList{"Q:Are you sure to delete subjects?"}
                                               : QStringList{"C:" + NoAddAuthority, "C:" + NoEditAuthority,
                                                             "C:" + NoDeleteAuthority};
        EXPECT_EQ(shown(), expected);
    }
}

TEST_P(SubjectsTest, SavesUpdatesAndDeletesWithoutAnAuditRow)
{
    exec(db(), "INSERT INTO Subjects (SN, SName) VALUES (5, 'Old')");
    exec(db(), "INSERT INTO TeacherInfo (TID, Subject) VALUES (1, '5')");
    SubjectsLogic logic;
    EXPECT_FALSE(logic.save("", CaptionSave));
    EXPECT_FALSE(logic.save("", CaptionUpdate));
    EXPECT_EQ(shown(), QStringList(2, "C:Enter Subject Name."));

    // Saving as new takes key 6, one above the existing 5; the update that follows goes to the key
    // given to select().
    EXPECT_TRUE(logic.save("Science", CaptionSave));
    logic.select(5);
    EXPECT_TRUE(logic.save("Nepali", CaptionUpdate));
    EXPECT_EQ(subjects(), (QStringList{"5=Nepali", "6=Science"}));

    // A subject that staff have been given goes; their lists keep its number.
    say->clear();
    say->answer(true);
    EXPECT_TRUE(logic.remove());
    EXPECT_EQ(shown(), QStringList{"Q:Are you sure to delete subjects?"});
    EXPECT_EQ(subjects(), QStringList{"6=Science"});
    EXPECT_EQ(textOr(scalar(db(), "SELECT Subject FROM TeacherInfo")), "5");
    // By now an insert, an update and a delete have succeeded, and none has left an audit row.
    EXPECT_TRUE(audit().isEmpty());
}

TEST_P(SubjectsTest, TheWindowWorksOnTheKeyKeptWithTheItem)
{
    // Keys that the first three characters of the text would mistake.
    exec(db(), "INSERT INTO Subjects (SN, SName) VALUES (100, 'Hundred'), (1000, 'Thousand')");
    SubjectsWindow w;
    w.loadList();
    auto *name = w.findChild<QLineEdit *>("TxtSName");
    EXPECT_EQ(w.windowTitle(), "Subject Setting");
    EXPECT_EQ(state(w), "&Add+ &Edit- &Delete- list+");
    EXPECT_EQ(name->maxLength(), 50);

    // Row 1 reads "1000 Thousand". Its first three characters would give 100, the key of Hundred,
    // so code() has to come from the key held by the item.
    pick(w, 1);
    EXPECT_EQ(w.logic().code(), 1000);
    EXPECT_EQ(name->text(), "Thousand");
    EXPECT_EQ(state(w), "&Add+ &Edit+ &Delete+ list+");

    click(w, "CmdEdit");
    // While editing, the Edit button is the cancel button and the list is disabled, so the chosen
    // subject cannot change under the edit.
    EXPECT_EQ(state(w), "&Add- &Cancel+ &Update+ list-");
    EXPECT_FALSE(name->isReadOnly());
    name->setText("Thousands");
    // CmdDelete carries the caption "&Update" at this moment, so this click stores the new name
    // and deletes nothing.
    click(w, "CmdDelete");
    EXPECT_EQ(state(w), "&Add+ &Edit- &Delete- list+");
    EXPECT_TRUE(name->isReadOnly());
    EXPECT_EQ(subjects(), (QStringList{"100=Hundred", "1000=Thousands"}));

    // Saving has disabled Delete again, so the row must be picked anew before the button reacts.
    pick(w, 1);
    say->answer(true);
    click(w, "CmdDelete");
    EXPECT_EQ(subjects(), QStringList{"100=Hundred"});
    EXPECT_EQ(state(w), "&Add+ &Edit- &Delete- list+");
    EXPECT_EQ(w.findChild<QListWidget *>("LstSname")->item(0)->text(), "100 Hundred");
}

TEST_P(SubjectsTest, AddingThroughTheWindowAndItsCancels)
{
    exec(db(), "INSERT INTO Subjects (SN, SName) VALUES (1, 'One')");
    SubjectsWindow w;
    w.loadList();
    auto *name = w.findChild<QLineEdit *>("TxtSName");
    // A picked row enables Delete; otherwise the F5 check below would pass for the wrong reason.
    pick(w, 0);

    // No function keys: F5 with Delete enabled deletes nothing, F6 adds nothing.
    press(name, Qt::Key_F5);
    press(name, Qt::Key_F6);
    EXPECT_TRUE(shown().isEmpty());
    EXPECT_EQ(state(w), "&Add+ &Edit+ &Delete+ list+");

    click(w, "CmdAdd");
    EXPECT_EQ(state(w), "&Cancel+ &Edit- &Save+ list-");
    EXPECT_EQ(name->text(), "");
    // Saving an empty name gives the message and leaves the window adding, so the next CmdAdd
    // click is a cancel.
    click(w, "CmdDelete");
    EXPECT_EQ(shown(), QStringList{"C:Enter Subject Name."});
    EXPECT_EQ(state(w), "&Cancel+ &Edit- &Save+ list-");
    click(w, "CmdAdd");
    EXPECT_EQ(state(w), "&Add+ &Edit- &Delete- list+");

    click(w, "CmdAdd");
    name->setText("Two");
    click(w, "CmdDelete");
    EXPECT_EQ(state(w), "&Add+ &Edit- &Delete- list+");
    EXPECT_EQ(subjects(), (QStringList{"1=One", "2=Two"}));
    EXPECT_EQ(w.findChild<QListWidget *>("LstSname")->count(), 2);

    pick(w, 0);
    click(w, "CmdEdit");
    click(w, "CmdEdit");
    // Cancelling an edit leaves Edit enabled and Delete disabled, unlike cancelling an add, which
    // disables both.
    EXPECT_EQ(state(w), "&Add+ &Edit+ &Delete- list+");
    EXPECT_TRUE(audit().isEmpty());
}

HV_DB_TEST_SUITE(SubjectsTest);

} // namespace
