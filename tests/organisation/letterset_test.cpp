// Letter texts: two tables numbered apart, the audit row of every save, the
// guard on letters a release names, and the hand-over to the release window.
#include "orgtest.h"

#include "frame/kit/entrymode.h"
#include "frame/kit/widget_test_util.h"
#include "organisation/letterset.h"
#include "organisation/windows.h"

#include <QComboBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <QTabWidget>

namespace {

using namespace hv;
using namespace hv::test;

using Tab = LetterSetLogic::Tab;

class LetterSetTest : public OrgTest {
protected:
    // Reads the table directly, past the logic under test, as "number=text". Only Letters is asked
    // for the user, so its lines end in "/UID" and those of BLetters do not.
    QStringList letters(const QString &table) const
    {
        QStringList out;
        const bool withUid = table == "Letters";
        for (const QSqlRecord &r : rows(db(), QStringLiteral("SELECT LID, Remarks%1 FROM %2 ORDER BY LID")
                                                  .arg(withUid ? ", UID" : "", table)))
            out << textOr(r.value(0)) + "=" + textOr(r.value(1)) + (withUid ? "/" + textOr(r.value(2)) : "");
        return out;
    }

    // Add, Edit, Delete and Save: caption, "+" enabled or "-" disabled; then the number list.
    static QString state(QWidget &w)
    {
        QStringList out;
        for (const char *name : {"CmdAdd", "CmdEdit", "CmdDelete", "CmdSave"}) {
            auto *b = w.findChild<QPushButton *>(name);
            out << b->text() + (b->isEnabled() ? "+" : "-");
        }
        out << (w.findChild<QComboBox *>("LstCode")->isEnabled() ? "list+" : "list-");
        return out.join(' ');
    }

    static void click(QWidget &w, const char *name) { w.findChild<QPushButton *>(name)->click(); }

    static QStringList numbers(QWidget &w)
    {
        auto *list = w.findChild<QComboBox *>("LstCode");
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->itemText(i);
        return out;
    }

    // Qt emits textActivated only for a choice made by the user, so setCurrentIndex alone would
    // not reach the window and the signal is sent by hand. The number must already be in the list;
    // if not, the ASSERT ends this helper but not the calling test.
    static void pick(QWidget &w, const QString &number)
    {
        auto *list = w.findChild<QComboBox *>("LstCode");
        const int i = list->findText(number);
        ASSERT_GE(i, 0) << number.toStdString();
        list->setCurrentIndex(i);
        emit list->textActivated(number);
    }
};

// Number 1 exists in both tables with different texts, so each pick and save must go by the
// current tab. The caption passed to save decides between a new row and a change, and is also the
// action written to the audit.
TEST_P(LetterSetTest, TheTwoTablesAreNumberedApartAndEverySaveIsAudited)
{
    LetterSetLogic logic;
    EXPECT_EQ(logic.tab(), LetterSetLogic::Banks); // opens on the bank tab
    EXPECT_EQ(logic.proposeNumber(), 1);
    EXPECT_TRUE(logic.save("To the bank", CaptionSave).saved);
    logic.setTab(LetterSetLogic::Offices);
    EXPECT_EQ(logic.proposeNumber(), 1);
    EXPECT_TRUE(logic.save("To offices", CaptionSave).saved);
    // An empty table proposes 1; with letter 1 stored the next is 2.
    EXPECT_EQ(logic.proposeNumber(), 2);
    login(Admin);
    EXPECT_TRUE(logic.save("Second", CaptionSave).saved);
    // Saving drops the number in hand, so a new one must be proposed or picked before the next
    // save.
    EXPECT_EQ(logic.code(), "");

    QString body;
    EXPECT_EQ(logic.pick("1", body), LetterSetLogic::Picked::Found);
    EXPECT_TRUE(logic.save("Changed", CaptionUpdate).saved);
    logic.setTab(LetterSetLogic::Banks);
    EXPECT_EQ(logic.pick("1", body), LetterSetLogic::Picked::Found);
    EXPECT_EQ(body, "To the bank");
    EXPECT_TRUE(logic.save("Bank changed", CaptionUpdate).saved);

    // Letter 1 was first saved under another login. The update replaced that user with Admin along
    // with the text.
    EXPECT_EQ(letters("Letters"), (QStringList{"1=Changed/" + QString::number(Admin), "2=Second/" + QString::number(Admin)}));
    EXPECT_EQ(letters("BLetters"), QStringList{"1=Bank changed"});
    QStringList log;
    for (const AuditRow &a : audit()) {
        EXPECT_EQ(a.record, "Letters Setting");
        EXPECT_EQ(a.date, TodayBS);
        log << QStringLiteral("%1 %2 %3").arg(a.uid).arg(a.code).arg(a.action);
    }
    // Each entry is user, letter number and action, oldest first. The record name is the same for
    // both tables, so the two "1 1 &Update" lines, one for offices and one for banks, look alike.
    EXPECT_EQ(log, (QStringList{"2 1 &Save", "2 1 &Save", "1 2 &Save", "1 1 &Update", "1 1 &Update"}));
    EXPECT_TRUE(shown().isEmpty());
}

// The number is checked before the text. The first save has a text but no number, the second a
// number but no text, and the second also asks for the focus to go to the letter box.
TEST_P(LetterSetTest, SaveNeedsANumberInHandAndAText)
{
    LetterSetLogic logic;
    EXPECT_EQ(logic.save("text", CaptionSave).saved, false);
    logic.proposeNumber();
    const LetterSetLogic::SaveResult r = logic.save("", CaptionSave);
    EXPECT_FALSE(r.saved);
    EXPECT_TRUE(r.focusBox);
    EXPECT_EQ(shown(), (QStringList{"I:Click Add button to add new record.", "I:Insert letter text in the box."}));
    EXPECT_EQ(count("BLetters"), 0);
    EXPECT_TRUE(audit().isEmpty());
}

// A pick sets both the number in hand and the body. A stored NULL counts as found and gives an
// empty text, an absent number is reported missing but stays in hand, and "0" clears the number.
TEST_P(LetterSetTest, PickingANumber)
{
    exec(db(), "INSERT INTO Letters (LID, Remarks) VALUES (3, 'Body'), (4, NULL)");
    LetterSetLogic logic;
    logic.setTab(LetterSetLogic::Offices);
    EXPECT_EQ(logic.numbers(), (QList<int>{3, 4}));
    QString body = "stale";
    EXPECT_EQ(logic.pick("3", body), LetterSetLogic::Picked::Found);
    EXPECT_EQ(body, "Body");
    EXPECT_EQ(logic.code(), "3");
    EXPECT_EQ(logic.pick("4", body), LetterSetLogic::Picked::Found);
    // The text of letter 3 must be overwritten, or it would show under number 4.
    EXPECT_EQ(body, "");
    EXPECT_EQ(logic.pick("9", body), LetterSetLogic::Picked::Missing);
    EXPECT_EQ(logic.code(), "9");
    EXPECT_EQ(logic.pick("0", body), LetterSetLogic::Picked::Cleared);
    EXPECT_EQ(logic.code(), "");
    logic.setTab(LetterSetLogic::Banks);
    EXPECT_TRUE(logic.numbers().isEmpty());
}

// The row in Master names letter 1, and 1 is a number in both tables. The guard must hold the
// office letter and let the bank letter go.
TEST_P(LetterSetTest, AnOfficeLetterThatAReleaseNamesStays)
{
    exec(db(), "INSERT INTO Letters (LID, Remarks) VALUES (1, 'Office')");
    exec(db(), "INSERT INTO BLetters (LID, Remarks) VALUES (1, 'Bank')");
    exec(db(), "INSERT INTO Master (SN, LID) VALUES (1, 1)");
    login(Viewer); // the window checks no right
    LetterSetLogic logic;
    QString body;
    logic.setTab(LetterSetLogic::Offices);
    logic.pick("1", body);
    EXPECT_FALSE(logic.remove());
    // The refusal comes before any question, and the number stays in hand afterwards.
    EXPECT_EQ(shown(), QStringList{"C:Record found in disbursement."});
    EXPECT_EQ(logic.handBack(), 1);

    // Bank letters are not guarded; a declined question keeps the letter.
    say->clear();
    logic.setTab(LetterSetLogic::Banks);
    logic.pick("1", body);
    say->answer(false);
    EXPECT_FALSE(logic.remove());
    say->answer(true);
    EXPECT_TRUE(logic.remove());
    // Two copies of the same question: the one declined and the one accepted.
    EXPECT_EQ(shown(), QStringList(2, "Q:" + DeleteQuestion));
    EXPECT_EQ(count("BLetters"), 0);
    EXPECT_EQ(count("Letters"), 1);
    EXPECT_TRUE(audit().isEmpty()); // deletes are not audited here
    EXPECT_EQ(logic.handBack(), 0);  // a deleted letter is not handed back
}

// Only a number picked from stored letters is handed back. A proposed number gives 0, since a
// release must not name a letter that does not exist yet.
TEST_P(LetterSetTest, TheNumberHandedBack)
{
    exec(db(), "INSERT INTO Letters (LID, Remarks) VALUES (2, 'Office')");
    LetterSetLogic logic;
    EXPECT_EQ(logic.handBack(), 0); // nothing picked
    logic.setTab(LetterSetLogic::Offices);
    QString body;
    logic.pick("2", body);
    EXPECT_EQ(logic.handBack(), 2);
    logic.setTab(LetterSetLogic::Banks); // a tab switch keeps the number in hand
    EXPECT_EQ(logic.handBack(), 2);
    logic.proposeNumber(); // a letter not yet saved
    EXPECT_EQ(logic.handBack(), 0);
}

// Follows one window through both tabs, checking after each step that the buttons, the list and
// the boxes change together. The list is locked while an entry is open, so the number in hand
// cannot change under it.
TEST_P(LetterSetTest, TheWindowFromAddingToDeleting)
{
    exec(db(), "INSERT INTO Letters (LID, Remarks) VALUES (1, 'Office one')");
    LetterSetWindow w;
    activate(w);
    auto *tabs = w.findChild<QTabWidget *>("XTab1");
    auto *offices = w.findChild<LetterBox *>("TxtLetters");
    auto *banks = w.findChild<LetterBox *>("TxtBLetters");
    auto *list = w.findChild<QComboBox *>("LstCode");
    EXPECT_EQ(w.windowTitle(), "Letters Setting");
    // The bank tab is at position 1 and the office tab at 0.
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(state(w), "&Add+ &Edit- &Delete- &Save- list+");
    EXPECT_EQ(list->count(), 0); // filled when it gets the focus
    EXPECT_TRUE(offices->isReadOnly() && banks->isReadOnly());

    click(w, "CmdAdd");
    EXPECT_EQ(state(w), "&Cancel+ &Edit- &Delete- &Save+ list-");
    // Add opens only the box of the current tab; the other stays read-only.
    EXPECT_FALSE(banks->isReadOnly());
    EXPECT_TRUE(offices->isReadOnly());
    EXPECT_EQ(w.logic().code(), "1");
    banks->setPlainText("Dear manager,\nplease credit.");
    click(w, "CmdSave");
    EXPECT_EQ(state(w), "&Add+ &Edit- &Delete- &Save- list+");
    EXPECT_EQ(banks->toPlainText(), "");
    EXPECT_TRUE(banks->isReadOnly());
    EXPECT_EQ(numbers(w), QStringList{"1"});
    EXPECT_EQ(letters("BLetters"), QStringList{"1=Dear manager,\nplease credit."});

    // The office tab: its own numbers; the number in hand stays over a switch.
    pick(w, "1");
    EXPECT_EQ(banks->toPlainText(), "Dear manager,\nplease credit.");
    // The switch empties the boxes but keeps the number. The 1 in hand still came from the bank
    // letters, so the office letter has to be picked before its text appears.
    tabs->setCurrentIndex(0);
    EXPECT_EQ(banks->toPlainText(), "");
    EXPECT_EQ(w.logic().code(), "1");
    pick(w, "1");
    EXPECT_EQ(offices->toPlainText(), "Office one");
    EXPECT_EQ(state(w), "&Add+ &Edit+ &Delete+ &Save- list+");

    click(w, "CmdEdit");
    EXPECT_EQ(state(w), "&Add- &Cancel+ &Delete- &Update+ list-");
    // The second click cancels. The letter is still picked, so Edit and Delete come back enabled
    // and the third click can start the edit again.
    click(w, "CmdEdit");
    EXPECT_EQ(state(w), "&Add+ &Edit+ &Delete+ &Save- list+");
    click(w, "CmdEdit");
    offices->setPlainText("Office one, revised");
    click(w, "CmdSave");
    EXPECT_EQ(letters("Letters"), QStringList{"1=Office one, revised/" + QString::number(Clerk)});
    EXPECT_EQ(state(w), "&Add+ &Edit- &Delete- &Save- list+");

    // The save left no letter picked and Delete disabled, so the letter is chosen again first.
    pick(w, "1");
    say->answer(true);
    click(w, "CmdDelete");
    EXPECT_EQ(count("Letters"), 0);
    EXPECT_TRUE(numbers(w).isEmpty());
    EXPECT_EQ(state(w), "&Add+ &Edit- &Delete- &Save- list+");
}

// Return belongs to the text here and must not move the focus on, as a letter has several lines.
// Quotes are replaced both when typed and when pasted.
TEST_P(LetterSetTest, FunctionKeysDoNothingAndEnterMakesANewLine)
{
    LetterSetWindow w;
    activate(w);
    auto *banks = w.findChild<LetterBox *>("TxtBLetters");
    for (int key : {Qt::Key_F3, Qt::Key_F5, Qt::Key_F6})
        press(banks, key);
    settle();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(state(w), "&Add+ &Edit- &Delete- &Save- list+");

    click(w, "CmdAdd");
    banks->setFocus();
    type(banks, "a'b\"c[");
    press(banks, Qt::Key_Return, "\r");
    type(banks, "d");
    settle();
    EXPECT_TRUE(banks->hasFocus());
    // The apostrophe becomes character 210 and the double quote 218; the bracket is left alone.
    // The "\r" sent with Return arrives as a line feed.
    EXPECT_EQ(banks->toPlainText(), QString("a") + QChar(210) + "b" + QChar(218) + "c[\nd");

    QGuiApplication::clipboard()->setText("'x'");
    banks->paste();
    EXPECT_TRUE(banks->toPlainText().endsWith(QString(QChar(210)) + "x" + QChar(210)));

    // Pasted control characters other than tab and line break are dropped (a NUL
    // could not be stored).
    QGuiApplication::clipboard()->setText(QString("y") + QChar(0) + "z\x01\tw\nv");
    banks->paste();
    EXPECT_TRUE(banks->toPlainText().endsWith("yz\tw\nv")) << banks->toPlainText().toStdString();
}

// The release window is disabled while the letter window is open. On closing, it is enabled again,
// the picked number goes to chosenLetterID and the given list gets the focus.
TEST_P(LetterSetTest, OpenedForTheReleaseWindow)
{
    exec(db(), "INSERT INTO Letters (LID, Remarks) VALUES (4, 'Office four')");
    exec(db(), "INSERT INTO BLetters (LID, Remarks) VALUES (7, 'Bank seven')");
    QWidget release;
    auto *releaseList = new QComboBox(&release);
    activate(release);
    ctx().letterFromNikasa = true;
    // A starting value that matches no letter, so the 4 found at the end must have been written by
    // the closing window.
    ctx().chosenLetterID = 99;

    // A QPointer turns null when its widget is destroyed, which lets the test see that closing
    // also deletes the window.
    QPointer<QWidget> w = openLetterSet(nullptr, &release, releaseList);
    ASSERT_TRUE(w);
    settle();
    EXPECT_FALSE(release.isEnabled());
    EXPECT_EQ(numbers(*w), QStringList{"7"}); // the list has the focus: bank letters first

    w->findChild<QTabWidget *>("XTab1")->setCurrentIndex(0);
    // Changing the tab refills the list from the other table: 7 was a bank letter, 4 is an office
    // letter.
    EXPECT_EQ(numbers(*w), QStringList{"4"});
    pick(*w, "4");
    w->close();
    settle();
    EXPECT_FALSE(w);
    EXPECT_TRUE(release.isEnabled());
    EXPECT_EQ(ctx().chosenLetterID, 4);
    EXPECT_EQ(release.focusWidget(), releaseList);
}

// The earlier choice of 5 does not survive: closing without a pick writes 0. The list to focus may
// be null.
TEST_P(LetterSetTest, ClosingWithNothingPickedHandsBackZero)
{
    QWidget release;
    ctx().letterFromNikasa = true;
    ctx().chosenLetterID = 5;
    QPointer<QWidget> w = openLetterSet(nullptr, &release, nullptr);
    ASSERT_TRUE(w);
    w->close();
    settle();
    EXPECT_EQ(ctx().chosenLetterID, 0);
    EXPECT_TRUE(release.isEnabled());
}

HV_DB_TEST_SUITE(LetterSetTest);

} // namespace
