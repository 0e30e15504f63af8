// The sheet window as the release window opens it: its lists, mode line,
// boxes, search, Submit and closing.
#include "window_fixture.h"

#include <QGroupBox>
#include <QLabel>

namespace {

using namespace salarysheet_test;
using hv::salarysheet::GroupBasic;

// Texts come out in list order, not in the order they were selected, so comparing the result
// checks the sorting as well as the content.
QStringList items(const QListWidget *list, bool selectedOnly = false)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        if (!selectedOnly || list->item(i)->isSelected())
            out << list->item(i)->text();
    return out;
}

// The box has to hold the focus before it can lose it: setText() alone raises no focus-out, so the
// focus goes to the box first and then on to another widget.
void leave(QLineEdit *box, QWidget *next)
{
    box->setFocus(Qt::OtherFocusReason);
    settle();
    next->setFocus(Qt::OtherFocusReason);
    settle();
}

// Each test fills the register first and opens the window afterwards, because LoadLevel and
// LoadSchool, called while opening, fill the lists. The fixture's prompts record what the window
// asked or refused, and host stands for the release window.
class SheetWindowTest : public WindowTest {
protected:
    // Posts of every class, offices in two local levels.
    void addRegister()
    {
        // Post n is listed as "00n Postn", one post to a class. Office 2 (Alpha) sorts before
        // office 1 (Beta_School) by name, so an expected order of 2, 1 tells sorting by name from
        // sorting by number.
        addPost(1, Primary);
        addPost(2, Basic);
        addPost(3, LowerSecondary);
        addPost(4, Secondary);
        addPost(5, HigherSecondary);
        addPost(6, PostClassOther);
        addPost(7, OtherClass);
        addLocalLevel(1, QStringLiteral("Centre One"));
        addLocalLevel(2, QStringLiteral("Centre Two"));
        addOffice(1, 1, Primary, QStringLiteral("Beta_School"));
        addOffice(2, 1, Primary, QStringLiteral("Alpha"));
        addOffice(3, 2, Secondary, QStringLiteral("Gamma"));
    }

    void addStaffOf(int tid, int sid, int post, const QString &name = {})
    {
        // The salary is fixed at 10000, so expected totals are simple multiples of it: three staff
        // members make 30000.00. Fields not set here keep the defaults of Staff.
        Staff s;
        s.tid = tid;
        s.sid = sid;
        s.post = post;
        s.name = name;
        s.salary = 10000.0;
        addStaff(s);
    }

    // A new sheet of local level 1 with one staff member at Alpha, every post chosen, the period typed.
    RSalary *openWithOneStaff()
    {
        // Stops before CmdShow_Click, so a test can spoil the period or a deduction first and then
        // press Show itself.
        addRegister();
        Staff s;
        s.tid = 1;
        s.sid = 2;
        s.post = 1;
        s.salary = 10000.0;
        s.adate = bs(2080, 4, 11);
        addStaff(s);
        RSalary *w = openNew(GroupBasic, 1);
        w->Check1->setChecked(true);
        w->Check1_Click();
        w->TxtDate1->setText(From);
        w->TxtDate2->setText(To);
        return w;
    }
};

TEST_P(SheetWindowTest, ANewReleaseOfTheLowerLevelsListsItsPostsAndOfficesAndAsksForALevel)
{
    addRegister();
    RSalary *w = openNew(GroupBasic, 1);
    EXPECT_EQ(w->windowTitle(), "School Wise Salary Sheet");
    EXPECT_EQ(w->LblStatus->text(), " Adding ... New Record. ");
    EXPECT_EQ(w->TxtRCenter->text(), "Centre One ");
    EXPECT_EQ(items(w->TxtLevel), (QStringList{"001 Post1", "002 Post2", "003 Post3"}));
    // A new release preselects no post, while its offices are all selected because openNew ticks
    // Check2 and runs its handler.
    EXPECT_TRUE(items(w->TxtLevel, true).isEmpty());
    // The offices of the release's local level, by name, without "_", all chosen.
    EXPECT_EQ(items(w->LstSchool), (QStringList{"2 MAlpha", "1 MBetaSchool"}));
    EXPECT_EQ(items(w->LstSchool, true), items(w->LstSchool));
    EXPECT_EQ(w->chosenOffices(), (QList<int>{2, 1}));
    EXPECT_TRUE(w->chosenLevels().isEmpty());
    EXPECT_EQ(w->TxtMonths->text(), "1");
    EXPECT_EQ(w->TxtDMonth->text(), "180");

    // The grid and the Submit line follow the window's size.
    w->resize(1000, 600);
    // QRect's right() and bottom() lie one pixel inside the true edge, hence the + 1 in these
    // checks. In a window 600 high the grid ends at 560 and the Submit button at 592.
    EXPECT_EQ(w->MSFlexGrid1->width(), 1000 - 16);
    EXPECT_EQ(w->MSFlexGrid1->geometry().bottom() + 1, 600 - 40);
    EXPECT_EQ(w->CmdUpdate->geometry().right() + 1, 1000 - 8);
    EXPECT_EQ(w->CmdUpdate->geometry().bottom() + 1, 600 - 8);
    EXPECT_EQ(w->CmdShow->geometry().right() + 1, 1000 - 8);
    EXPECT_EQ(w->TxtSearch->y(), w->CmdUpdate->y());
    EXPECT_EQ(w->LblSearch->y(), w->CmdUpdate->y() + 4);

    // With no post selected, Show stops at the level question and brings up Frame1, although
    // offices are already chosen.
    w->CmdShow_Click();
    EXPECT_EQ(prompts.texts(Kind::Info), QStringList{"Select Level from the list."});
    EXPECT_TRUE(w->Frame1->isVisible());
    // A sheet with nothing loaded already counts 2 rows, so "empty" is tested against 2 and not 0.
    EXPECT_EQ(w->sheet().rowCount(), 2); // the grid was not loaded

    // A level but no office: the office frame comes up instead.
    w->TxtLevel->item(0)->setSelected(true);
    // setChecked() does not emit clicked(), so the handler is called by hand to clear the office
    // selection.
    w->Check2->setChecked(false);
    w->Check2_Click();
    prompts.clear();
    w->CmdShow_Click();
    EXPECT_EQ(prompts.texts(Kind::Info), QStringList{"Select School from the list."});
    EXPECT_TRUE(w->Frame2->isVisible());
    EXPECT_FALSE(w->Frame1->isVisible());
}

TEST_P(SheetWindowTest, OfficesOfSeveralLocalLevelsAndOfNone)
{
    // The list "1,2" brings in the offices of both local levels although rid is 1. Local level 3
    // has no offices and gives an empty list, and rid 0 with no list gives all three offices.
    addRegister();
    addLocalLevel(3, QStringLiteral("Centre Three"));
    RSalary *w = openNew(GroupBasic, 1, QStringLiteral("1,2"));
    EXPECT_EQ(items(w->LstSchool), (QStringList{"2 MAlpha", "1 MBetaSchool", "3 MGamma"}));
    w->LoadSchool(3, true, QString());
    EXPECT_TRUE(items(w->LstSchool).isEmpty());
    w->LoadSchool(0, true, QString());
    EXPECT_EQ(items(w->LstSchool).size(), 3);
    // No such local level: the none marker.
    hv::ctx().selectedRID = 9;
    // The constructor fills TxtRCenter from the context, so selectedRID must be set before a new
    // window is built. The first window is deleted here because TearDown deletes only the one that
    // window points to.
    delete window.data();
    RSalary *again = new RSalary(host);
    window = again;
    EXPECT_EQ(again->TxtRCenter->text(), "%}g ");
}

TEST_P(SheetWindowTest, EachLevelGroupListsItsPostClassesAndAnyOtherGroupTheOtherPosts)
{
    addRegister();
    const struct {
        QString group;
        QStringList posts;
    } cases[] = {
        {GroupBasic, {"001 Post1", "002 Post2", "003 Post3"}},
        {QStringLiteral("dfWolds tx"), {"004 Post4", "005 Post5"}},
        {Primary, {"001 Post1"}},
        // Posts of no named class are stored as "cGo="; "cGo" is the office code.
        {QStringLiteral("cGo"), {"003 Post3", "004 Post4", "005 Post5", "006 Post6"}},
    };
    // Each window is deleted before the next group opens; the QPointer then turns null, so
    // TearDown does not delete it twice. Post 7 is expected under none of these groups, though a
    // saved release lists it.
    for (const auto &c : cases) {
        RSalary *w = openNew(c.group);
        EXPECT_EQ(items(w->TxtLevel), c.posts) << c.group.toStdString();
        delete w;
    }
}

TEST_P(SheetWindowTest, ASavedReleaseOpensInEditingModeWithItsPostsOfficesPeriodAndMonths)
{
    addRegister();
    // Staff 11 and 12 hold posts 1 and 3 at offices 1 and 2 and belong to release 12. Staff 13,
    // with post 4 at office 3, is in release 13, so neither that post nor that office may come up
    // selected.
    addStaffOf(11, 1, 1);
    addStaffOf(12, 2, 3);
    addStaffOf(13, 3, 4);
    const QString savedFrom = bs(2080, 4, 1), savedTo = bs(2080, 7, 30);
    addProfile(1, 12, 1, 11, 4, savedFrom, savedTo);
    addProfile(2, 12, 2, 12, 4, savedFrom, savedTo);
    addProfile(3, 13, 3, 13, 1); // another release
    // What the last sheet left behind must not stand over the saved sheet's own figures.
    hv::ctx().salaryMonths = 1;
    hv::ctx().salaryFromDate = bs(2079, 1, 1);
    hv::ctx().salaryToDate = bs(2079, 1, 30);

    RSalary *w = openSaved(12);
    EXPECT_TRUE(w->editingMode());
    EXPECT_EQ(w->LblStatus->text(), " Editing ... 12. ");
    // All seven posts are listed whatever the level group, since openSaved calls LoadLevel(false);
    // the selection then marks the ones the release uses.
    EXPECT_EQ(items(w->TxtLevel).size(), 7);
    EXPECT_EQ(items(w->TxtLevel, true), (QStringList{"001 Post1", "003 Post3"}));
    EXPECT_EQ(items(w->LstSchool, true), (QStringList{"2 MAlpha", "1 MBetaSchool"}));
    EXPECT_EQ(w->chosenLevels(), (QList<int>{1, 3}));
    EXPECT_EQ(w->TxtDate1->text(), savedFrom);
    EXPECT_EQ(w->TxtDate2->text(), savedTo);
    EXPECT_EQ(w->TxtMonths->text(), "4");
    EXPECT_EQ(w->sheet().inputs().months, 4);
    // openSaved already runs CmdShow_Click, so an empty prompt list means that the saved posts,
    // offices and period were enough to show the sheet.
    EXPECT_TRUE(prompts.empty());

    // ShowDate puts the saved period back.
    w->TxtDate1->setText(bs(2081, 1, 1));
    w->ShowDate();
    EXPECT_EQ(w->TxtDate1->text(), savedFrom);
    EXPECT_EQ(w->TxtDate2->text(), savedTo);
}

TEST_P(SheetWindowTest, TheDataMenuInItsOrderAndLockedOfficesOnlyWhenTicked)
{
    addRegister();
    addOffice(4, 1, Primary, QStringLiteral("Held"), QVariant(), 1);
    addStaffOf(1, 1, 1);
    addStaffOf(2, 4, 1);
    RSalary *w = openShown(GroupBasic);
    // Each entry is flattened to one string, a separator to "-" and a checkable action to its text
    // plus "[ ]", so a single comparison covers order, grouping and kind.
    QStringList entries;
    for (QAction *a : w->MnuData->actions())
        entries << (a->isSeparator() ? QStringLiteral("-") : a->text() + (a->isCheckable() ? "[ ]" : ""));
    EXPECT_EQ(entries, (QStringList{"Export to Ms Excel", "-", "Salary Calculator", "-", "Delete Row Values",
                                    "Delete Column Value", "Show Appointment Date[ ]", "-",
                                    "Increased Salary only[ ]", "Provident Fund Only[ ]", "Increased Grade only[ ]",
                                    "Locked School Only[ ]"}));
    EXPECT_EQ(w->LblRecords->text(), "1 (1)");
    w->MnuLocked->trigger();
    w->CmdShow_Click();
    EXPECT_EQ(w->LblRecords->text(), "1 (1)");
    // The count reads "1 (1)" before and after the tick, one staff member at one office each time.
    // Only the office number on the row shows that the sheet changed from office 1 to the locked
    // office 4.
    EXPECT_EQ(w->sheet().row(2).sid, 4);
    // "Show Appointment Date" is a tick and nothing more.
    w->MnuAdate->trigger();
    EXPECT_TRUE(w->MnuAdate->isChecked());
}

TEST(SheetChoice, TheFirstTickedVariantForANewReleaseAndTheSavedSheetForASavedOne)
{
    using hv::salarysheet::SheetKind;
    using hv::salarysheet::SheetTicks;
    const auto ticks = [](bool increased, bool pf, bool grade, bool option) {
        SheetTicks t;
        t.increasedSalaryOnly = increased;
        t.providentFundOnly = pf;
        t.increasedGradeOnly = grade;
        t.optionOnly = option;
        return t;
    };
    // The ticks rank increased salary, provident fund, increased grade, option: with provident
    // fund and grade both ticked, provident fund wins. A tranId of 0 or below means a new release.
    // Above 0 the ticks are ignored, and a release that was not found gives no kind at all.
    const struct {
        int tranId;
        bool found;
        SheetTicks ticks;
        std::optional<SheetKind> kind;
    } cases[] = {
        {0, false, ticks(false, false, false, false), SheetKind::Main},
        {0, false, ticks(false, true, true, false), SheetKind::ProvidentFundOnly},
        {-1, false, ticks(true, true, true, true), SheetKind::PromotionArrears},
        {0, false, ticks(false, false, true, true), SheetKind::IncreasedGradeOnly},
        {0, false, ticks(false, false, false, true), SheetKind::AllowancesOnly},
        {12, true, ticks(false, true, false, true), SheetKind::Saved},
        {12, false, ticks(false, false, false, false), std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(hv::salarysheet::chooseSheet(c.tranId, c.found, c.ticks), c.kind) << c.tranId;
    EXPECT_NE(hv::salarysheet::sheetRule(SheetKind::Main), nullptr);
}

TEST(SheetPeriod, AnEmptyOrHalfTypedBoxIsRefusedByName)
{
    // From is judged before To: with both boxes empty, the message names From only.
    const struct {
        QString from, to;
        bool refused, fromBox;
        QString message;
    } cases[] = {
        {From, To, false, false, {}},
        {QStringLiteral("====\u00F7==\u00F7=="), To, true, true, QStringLiteral("Enter From date.")},
        {QString(), To, true, true, QStringLiteral("Enter From date.")},
        {EmptyDateBS, EmptyDateBS, true, true, QStringLiteral("Enter From date.")},
        {From, EmptyDateBS, true, false, QStringLiteral("Enter To date.")},
        {From, QStringLiteral("====\u00F7==\u00F7=="), true, false, QStringLiteral("Enter To date.")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE((c.from + QStringLiteral(" / ") + c.to).toStdString());
        const auto r = hv::salarysheet::periodRefusal(c.from, c.to);
        ASSERT_EQ(r.has_value(), c.refused);
        if (r) {
            EXPECT_EQ(r->from, c.fromBox);
            EXPECT_EQ(r->message, c.message);
        }
    }
}

// A staff member promoted in the year needs the period to count days from: an
// empty From is refused before anything is read, and the sheet stays as it was.
TEST_P(SheetWindowTest, ShowRefusesAnEmptyPeriodNamingTheBox)
{
    RSalary *w = openWithOneStaff();
    w->TxtDate1->clear();
    w->TxtDate2->setText(To);
    w->CmdShow_Click();
    EXPECT_EQ(prompts.texts(Kind::Info), QStringList{"Enter From date."});
    EXPECT_TRUE(prompts.texts(Kind::Error).isEmpty());
    EXPECT_EQ(w->sheet().rowCount(), 2); // nothing listed
    // The refused box gets the focus, so the user can type the date at once.
    EXPECT_EQ(QApplication::focusWidget(), w->TxtDate1);

    // Cleared between rounds, since prompts pile up and the next check compares the whole list.
    prompts.clear();
    w->TxtDate1->setText(From);
    w->TxtDate2->clear();
    w->CmdShow_Click();
    EXPECT_EQ(prompts.texts(Kind::Info), QStringList{"Enter To date."});
    EXPECT_EQ(w->sheet().rowCount(), 2);

    prompts.clear();
    w->TxtDate2->setText(To);
    w->CmdShow_Click();
    EXPECT_TRUE(prompts.empty()) << prompts.texts(Kind::Error).join(QStringLiteral("; ")).toStdString();
    EXPECT_GT(w->sheet().rowCount(), 2);
}

// A deduction box takes of a typed or a pasted text what typing the same keys
// would take; a deduction too long to be an amount is refused by name at Show.
TEST_P(SheetWindowTest, ADeductionBoxTakesWhatTypingWouldAndShowRefusesWhatDoesNotFit)
{
    RSalary *w = openWithOneStaff();
    // The first text has 14 digits, more than the 12 allowed, yet the box keeps them all and the
    // refusal comes only at Show. The others lose the characters that cannot be typed: "1e300"
    // drops its "e" and becomes 1300, not a huge number.
    const struct {
        const char *text, *kept;
        double deduction; // -1: refused, nothing listed
    } cases[] = {
        {"12345678901234", "12345678901234", -1},
        {"-500", "500", 500},
        {"1,250", "1250", 1250},
        {"1e300", "1300", 1300},
    };
    // Typed text arrives as one key event per character, pasted text through insert() in one
    // piece; both must leave the same text in the box.
    for (const bool pasted : {false, true})
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(pasted ? "pasted " : "typed ") + c.text);
            w->Frame1->show();
            w->TxtDAmount->setFocus();
            settle();
            w->TxtDAmount->clear();
            if (pasted)
                w->TxtDAmount->insert(QString::fromLatin1(c.text));
            else
                type(w->TxtDAmount, QString::fromLatin1(c.text));
            EXPECT_EQ(w->TxtDAmount->text(), QString::fromLatin1(c.kept));
            prompts.clear();
            // The count is taken anew each round because a refusal must keep whatever was listed.
            // In the first typed round that is the empty sheet of 2 rows, in the first pasted
            // round the sheet of the last typed case.
            const int listed = w->sheet().rowCount();
            w->CmdShow_Click();
            if (c.deduction < 0) {
                EXPECT_EQ(prompts.texts(Kind::Critical),
                          QStringList{"Amount Deduction (PS): type an amount of at most 12 digits before the point."});
                EXPECT_EQ(w->sheet().rowCount(), listed); // nothing listed anew
                EXPECT_TRUE(w->Frame1->isVisible());
            } else {
                EXPECT_TRUE(prompts.texts(Kind::Critical).isEmpty());
                EXPECT_GT(w->sheet().rowCount(), 2);
                EXPECT_EQ(w->sheet().inputs().deductionPS, c.deduction);
            }
        }
}

TEST_P(SheetWindowTest, ANewSheetStartsFromTheMonthsAndPeriodOfTheLastClose)
{
    addRegister();
    // The option is set before the window opens, as opening is when the months box gets its
    // starting value.
    host.months = ScriptedHost::MonthsOption::FourMonths;
    RSalary *w = openNew(GroupBasic);
    EXPECT_EQ(w->TxtMonths->text(), "4"); // the release's four-monthly option
    delete w;

    // The host still offers four months, so a 3 in the box proves that the remembered figure goes
    // before the release's option.
    hv::ctx().salaryMonths = 3;
    hv::ctx().salaryFromDate = bs(2080, 5, 1);
    hv::ctx().salaryToDate = bs(2080, 5, 31);
    w = openNew(GroupBasic);
    EXPECT_EQ(w->TxtMonths->text(), "3");
    EXPECT_EQ(w->TxtDate1->text(), bs(2080, 5, 1));
    EXPECT_EQ(w->TxtDate2->text(), bs(2080, 5, 31));
    EXPECT_EQ(w->sheet().inputs().from, bs(2080, 5, 1));
    EXPECT_EQ(w->sheet().inputs().months, 3);
}

TEST_P(SheetWindowTest, TheBoxesPutTheirNumbersInShapeWhenLeft)
{
    addRegister();
    RSalary *w = openNew(GroupBasic);
    w->Frame1->show();
    // Months are capped at 13, so 15 becomes 13. Empty counts become 0 and leading zeros go.
    // Deductions get two decimals, but an empty deduction stays empty and does not turn into 0.00.
    const struct {
        QLineEdit *box;
        QString typed, left;
    } cases[] = {
        {w->TxtMonths, "15", "13"},     {w->TxtMonths, "", "0"},         {w->TxtMonths, "00", "0"},
        {w->TxtMonths, "7", "7"},       {w->TxtDMonth, "", "0"},         {w->TxtDMonth, "045", "45"},
        {w->TxtGM, "2.50", "2.5"},      {w->TxtGM, "", "0"},             {w->TxtDAmount, "500", "500.00"},
        {w->TxtDAmountLS, "", ""},      {w->TxtDAmountSS, "12.5", "12.50"},
    };
    for (const auto &c : cases) {
        c.box->setText(c.typed);
        leave(c.box, w->TxtSearch);
        EXPECT_EQ(c.box->text(), c.left) << c.box->objectName().toStdString() << " " << c.typed.toStdString();
    }
    // Only digits (and one point where amounts are kept) can be typed.
    w->TxtMonths->clear();
    w->TxtMonths->setFocus();
    settle();
    // The letter and the point are dropped as they are typed, which leaves "12". The sheet's input
    // already follows while the box still has the focus.
    type(w->TxtMonths, "1a.2");
    EXPECT_EQ(w->TxtMonths->text(), "12");
    EXPECT_EQ(w->sheet().inputs().months, 12);
    // The months box hides both frames when it gets the focus, the search box the post frame.
    w->Frame1->show();
    w->Frame2->show();
    w->TxtSearch->setFocus();
    settle();
    EXPECT_FALSE(w->Frame1->isVisible());
    EXPECT_TRUE(w->Frame2->isVisible());
    w->TxtMonths->setFocus();
    settle();
    EXPECT_FALSE(w->Frame2->isVisible());
}

TEST_P(SheetWindowTest, ASearchTextKeepsSubmitOffUntilItIsClearedAndShownAgain)
{
    addRegister();
    // "Ri" matches Rita alone, so the count falls from three staff members at two offices to "1
    // (1)".
    addStaffOf(1, 1, 1, QStringLiteral("Ram"));
    addStaffOf(2, 1, 1, QStringLiteral("Rita"));
    addStaffOf(3, 2, 1, QStringLiteral("Sita"));
    RSalary *w = openShown(GroupBasic);
    EXPECT_EQ(w->LblRecords->text(), "3 (2)");
    EXPECT_TRUE(w->CmdUpdate->isEnabled());

    w->TxtSearch->setFocus();
    type(w->TxtSearch, "Ri");
    press(w->TxtSearch, Qt::Key_Return);
    EXPECT_EQ(w->LblRecords->text(), "1 (1)");
    EXPECT_FALSE(w->CmdUpdate->isEnabled());
    // Pressing Show with the text still in the box keeps the filter, so Submit must stay off: a
    // filtered sheet would hand over only part of the release.
    w->CmdShow_Click();
    EXPECT_FALSE(w->CmdUpdate->isEnabled());
    EXPECT_EQ(w->LblRecords->text(), "1 (1)");

    w->TxtSearch->clear();
    w->CmdShow_Click();
    EXPECT_TRUE(w->CmdUpdate->isEnabled());
    EXPECT_EQ(w->LblRecords->text(), "3 (2)");
    EXPECT_EQ(totalsDisagree(w->sheet()), "");
    EXPECT_EQ(w->TxtTotal->text(), "30000.00");
}

TEST_P(SheetWindowTest, SubmitHandsTheNetsOverAndHidesTheWindowWhichThenClosesWithoutAQuestion)
{
    addRegister();
    addStaffOf(1, 1, 1);
    addStaffOf(2, 2, 1);
    RSalary *w = openShown(GroupBasic);
    w->CmdUpdate_Click();
    settle();
    // The two strings run in parallel, one net for each office number. The offices go over as 1,2
    // although the office list shows Alpha, number 2, first.
    EXPECT_EQ(hv::ctx().submittedSIDs, "1,2");
    EXPECT_EQ(hv::ctx().submittedAmounts, "10000.00,10000.00");
    EXPECT_TRUE(hv::ctx().salarySubmitted);
    EXPECT_TRUE(host.replaceEnabled);
    EXPECT_FALSE(w->parentWidget()->isVisible());
    // An ASSERT, because the lines below use w, which would dangle if Submit had destroyed the
    // window.
    ASSERT_TRUE(window); // hidden, not closed

    w->parentWidget()->close();
    settle();
    EXPECT_TRUE(prompts.texts(Kind::Ask).isEmpty());
    EXPECT_TRUE(host.replaceEnabled);
}

TEST_P(SheetWindowTest, ClosingAsksAndRemembersTheMonthsAndPeriodEitherWay)
{
    addRegister();
    RSalary *w = openNew(GroupBasic);
    w->TxtMonths->setText("4");
    w->TxtDate1->setText(bs(2080, 4, 1));
    w->TxtDate2->setText(bs(2080, 7, 30));
    // Set by hand, so the test can see that a refused close leaves it alone and that only the
    // confirmed one turns it off.
    host.replaceEnabled = true;

    // The answer is queued before close(), because the question is asked during that call.
    prompts.queueAnswer(false);
    w->parentWidget()->close();
    settle();
    ASSERT_TRUE(window);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(prompts.texts(Kind::Ask), QStringList{"Are sure to exit without saving Salary Profile?"});
    EXPECT_TRUE(host.replaceEnabled);
    // The months and period are stored even though the close was refused.
    EXPECT_EQ(hv::ctx().salaryMonths, 4);
    EXPECT_EQ(hv::ctx().salaryFromDate, bs(2080, 4, 1));
    EXPECT_EQ(hv::ctx().salaryToDate, bs(2080, 7, 30));

    // A different figure, so the later check for 2 proves that the second close stored the months
    // again.
    w->TxtMonths->setText("2");
    prompts.queueAnswer(true);
    w->parentWidget()->close();
    settle();
    // processEvents(), which settle() uses, does not carry out deleteLater() requests made outside
    // an event loop, so they are sent explicitly before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window);
    EXPECT_FALSE(host.replaceEnabled);
    EXPECT_EQ(hv::ctx().salaryMonths, 2);
}

} // namespace

// TEST_P bodies run only when their suite is instantiated with parameters. The SheetChoice and
// SheetPeriod tests are plain TESTs on free functions and need neither this nor the fixture.
HV_DB_TEST_SUITE(SheetWindowTest);
