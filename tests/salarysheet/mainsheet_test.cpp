// The main sheet: its columns, its rows office by office with the hidden
// pointers, texts and colours, which staff it lists and in what order, and the
// fixed number of statements a Show costs.
#include "fixture.h"

#include "district/statementcounter.h"
#include "frame/connections.h"

namespace {

using namespace salarysheet_test;

// Adds post 1, the default post of Staff, so that a staff member written without a post is listed.
class MainSheetTest : public SheetTest {
protected:
    void SetUp() override
    {
        SheetTest::SetUp();
        // The check is repeated because the early return in SheetTest::SetUp leaves only that
        // function.
        if (IsSkipped() || HasFatalFailure())
            return;
        addPost(1, Primary, true, "Teacher");
    }

    // Builds a staff member whose salary and appointment day depend on the key, so rows can be
    // told apart. The day is tid % 28 + 1, which stays within 1 to 28: key 2 gives day 3, key 28
    // gives day 1. The year 2070 keeps the appointment well before the tested period, so no
    // deduction for days before appointment arises unless a test overrides the date.
    Staff staff(int tid, int sid, const QVariant &status = StatusPermanent)
    {
        Staff s;
        s.tid = tid;
        s.sid = sid;
        s.status = status;
        s.salary = 10000 + tid;
        s.adate = bs(2070, 1, tid % 28 + 1);
        return s;
    }

    // Keys come in row order, so comparing with a list checks the sorting as well as who is
    // listed.
    QList<int> listed(SalarySheet &sheet)
    {
        QList<int> tids;
        for (int r = 0; r < sheet.rowCount(); ++r)
            if (sheet.row(r).isStaff())
                tids << sheet.row(r).tid;
        return tids;
    }
};

// Follows one complete grid. The 11 rows are the header, five for office 12 (separator, subtotal,
// three staff), four for office 15 and a closing blank row; the row numbers used below rest on
// that arrangement.
TEST_P(MainSheetTest, TwoOfficesGiveSeparatorsSubtotalsAndStaffRows)
{
    addHeadings(1);
    addOffice(12, 3, Primary, "Alpha", 500);
    addOffice(15, 5, Secondary, "Beta", 700);
    for (int tid : {1, 2, 3})
        addStaff(staff(tid, 12, tid == 2 ? StatusTemporary : StatusPermanent));
    addPost(2, Secondary, true);
    for (int tid : {4, 5}) {
        Staff s = staff(tid, 15);
        s.post = 2;
        addStaff(s);
    }
    auto sheet = makeSheet();
    sheet->inputs().deductionPS = 100; // office 12's staff hold "k|f=lj=" posts
    ASSERT_TRUE(sheet->load(mainSheetRule()));
    const SheetLayout &l = sheet->layout();

    ASSERT_EQ(sheet->rowCount(), 11);
    const RowKind kinds[] = {RowKind::Header, RowKind::Separator, RowKind::Subtotal, RowKind::Staff,
                             RowKind::Staff,  RowKind::Staff,     RowKind::Separator, RowKind::Subtotal,
                             RowKind::Staff,  RowKind::Staff,     RowKind::Blank};
    for (int r = 0; r < 11; ++r)
        EXPECT_EQ(sheet->row(r).kind, kinds[r]) << r;
    // The text is the number of staff followed by the number of offices in brackets.
    EXPECT_EQ(sheet->recordsText(), "5 (2)");
    // Each staff row carries the row number of its office's subtotal, 2 or 7 here. The subtotal
    // row points to itself and the separator holds nothing.
    for (int r : {3, 4, 5})
        EXPECT_EQ(sheet->cellText(r, l.subtotalRow()), "2") << r;
    for (int r : {8, 9})
        EXPECT_EQ(sheet->cellText(r, l.subtotalRow()), "7") << r;
    EXPECT_EQ(sheet->cellText(7, l.subtotalRow()), "7");
    EXPECT_EQ(sheet->cellText(6, l.subtotalRow()), "");

    // Texts of a subtotal row and a staff row.
    EXPECT_EQ(sheet->cellText(2, SheetLayout::Code), "12");
    EXPECT_EQ(sheet->cellText(2, SheetLayout::Name), "Alpha -500_");
    EXPECT_EQ(sheet->cellText(2, SheetLayout::Level), " ");
    EXPECT_EQ(sheet->cellText(4, SheetLayout::Code), " ");
    EXPECT_EQ(sheet->cellText(4, SheetLayout::Name), " 2M Staff2");
    // The post name is followed by the appointment date, day 3 for key 2 as staff() computes it.
    EXPECT_EQ(sheet->cellText(4, SheetLayout::Level), "Teacher -c:yfoL_M " + bs(2070, 1, 3));
    EXPECT_EQ(sheet->cellText(4, l.status()), StatusTemporary);
    EXPECT_EQ(sheet->cellText(4, l.office()), "12");
    EXPECT_EQ(sheet->cellText(4, l.localLevel()), "3");
    EXPECT_EQ(sheet->cellText(8, l.localLevel()), "5");
    EXPECT_EQ(sheet->cellText(2, l.status()), "");
    EXPECT_EQ(sheet->cellText(10, SheetLayout::Salary), "");
    // Each of the three staff of office 12 is charged 100, so its subtotal is -300.00. Office 15's
    // staff hold a secondary post that the PS amount does not touch; their cells read "-0.00"
    // while their subtotal reads "0.00", so the sign of a zero is part of the expected text.
    EXPECT_EQ(sheet->cellText(3, l.addDeduct()), "-100.00");
    EXPECT_EQ(sheet->cellText(8, l.addDeduct()), "-0.00");
    EXPECT_EQ(sheet->cellText(2, l.addDeduct()), "-300.00");
    EXPECT_EQ(sheet->cellText(7, l.addDeduct()), "0.00");

    // Colours: grey separators, white cells to type into by status, red where a deduction stands.
    for (int c = 0; c < l.columnCount(); ++c) {
        // Only the span from salary to status is grey; the first three columns and the columns
        // after status keep the sheet colour even on a separator.
        const bool grey = c >= SheetLayout::Salary && c <= l.status();
        EXPECT_EQ(sheet->cellColour(6, c), grey ? ColourSeparator : ColourSheet) << c;
        EXPECT_EQ(sheet->cellColour(1, c), grey ? ColourSeparator : ColourSheet) << c;
    }
    // Rows 3 and 8 are permanent staff and row 4 is temporary. Columns 4, 6 and 7 can be typed
    // into only for the permanent rows, the festival column only for the temporary one. The plain
    // numbers 9 and 10 are the head-teacher allowance and the single heading, so the lists hold
    // for one heading.
    const QList<int> permanentWhite{3, 4, 6, 7, 9, 10, l.dress(), l.addDeduct()};
    const QList<int> otherWhite{3, 9, 10, l.festival(), l.dress(), l.addDeduct()};
    for (int c = 0; c < l.columnCount(); ++c) {
        // Rows 3 and 4 carry the deduction of 100, so their salary-plus-grade cell is red; row 8
        // has a zero deduction and is checked against the plain colour instead.
        const int red = c == SheetLayout::SalaryGrade ? ColourDeduction : ColourSheet;
        EXPECT_EQ(sheet->cellColour(3, c), permanentWhite.contains(c) ? ColourEditable : red) << c;
        EXPECT_EQ(sheet->cellColour(4, c), otherWhite.contains(c) ? ColourEditable : red) << c;
        EXPECT_EQ(sheet->cellColour(8, c), permanentWhite.contains(c) ? ColourEditable : ColourSheet) << c;
        EXPECT_EQ(sheet->cellColour(2, c), ColourSheet) << c;
    }

    // The marker is appended to the single space that the code cell of a staff row held before.
    sheet->setCurrentRow(4);
    EXPECT_EQ(sheet->cellText(4, SheetLayout::Code), " " + CurrentRowMarker);
}

// An office row shows the account as typed (AcNo), never the numeric key BNum.
TEST_P(MainSheetTest, OfficeRowsShowTheAccountAsTyped)
{
    addHeadings(1);
    // Each account loses something as a number: the leading zero and dash, the letters, or the
    // last digit, since a double cannot hold 12345678901234567 exactly.
    const struct {
        int sid;
        const char *acNo;
        double bnum;
    } offices[] = {{12, "0101-55501", 101}, {15, "ABC-9", 0}, {17, "12345678901234567", 1.2345678901234568e16}};
    for (const auto &o : offices) {
        addOffice(o.sid, 3, Primary, QStringLiteral("Office%1").arg(o.sid), o.bnum, 0, QString::fromLatin1(o.acNo));
        addStaff(staff(o.sid, o.sid));
    }
    auto sheet = makeSheet();
    ASSERT_TRUE(sheet->load(mainSheetRule()));
    QStringList names;
    for (int r = 0; r < sheet->rowCount(); ++r)
        if (sheet->row(r).kind == RowKind::Subtotal)
            names << sheet->cellText(r, SheetLayout::Name);
    // The numeric key still decides the order: 0 for office 15, 101 for office 12, then the large
    // one for office 17.
    EXPECT_EQ(names, (QStringList{"Office15 -ABC-9_", "Office12 -0101-55501_", "Office17 -12345678901234567_"}));
}

// Each heading inserts one column before the allowance sum and shifts everything behind it. The
// net column is 16 plus the number of headings, 19 here, and the total is 21 plus that number, 24
// here.
TEST_P(MainSheetTest, ColumnsFollowTheAllowanceHeadings)
{
    addHeadings(3);
    addOffice(1, 1, Primary, "Alpha");
    Staff s = staff(1, 1);
    s.allowances = {100, 200, 300};
    addStaff(s);
    EXPECT_EQ(GetACount(), 3);
    auto sheet = makeSheet();
    ASSERT_TRUE(sheet->load(mainSheetRule()));
    const SheetLayout &l = sheet->layout();
    EXPECT_EQ(sheet->columnCount(), 24);
    EXPECT_EQ(sheet->netColumn(), 19);
    EXPECT_EQ(l.subtotalRow(), 20);
    EXPECT_EQ(l.localLevel(), 23);
    for (int c = 0; c < 24; ++c)
        EXPECT_EQ(l.widthTwips(c), c >= 20 ? 0 : c == 0 ? 500 : c == 1 ? 2500 : c == 2 ? 2000 : -1) << c;
    const QStringList h = sheet->headers();
    ASSERT_EQ(h.size(), 24);
    EXPECT_EQ(h.mid(9, 5), QStringList({HeaderHMValue, "h1", "h2", "h3", HeaderAllowanceSum}));
    EXPECT_EQ(h.at(19), HeaderNet);
    EXPECT_EQ(h.at(23), HeaderLocalLevel);
    // Column 12 is the third heading, counted from column 10, and the sum is 100 + 200 + 300.
    EXPECT_EQ(cell(*sheet, 1, 12), "300.00");
    EXPECT_EQ(cell(*sheet, 1, l.allowanceSum()), "600.00");
}

// The refusal has two faces: GetACount() throws to its caller, while load() turns the same error
// into one prompt and returns false. The first load gives the sheet content that must survive the
// second.
TEST_P(MainSheetTest, NineAllowanceHeadingsAreRefused)
{
    addOffice(1, 1, Primary, "Alpha");
    addStaff(staff(1, 1));
    auto sheet = makeSheet();
    ASSERT_TRUE(sheet->load(mainSheetRule()));
    // addHeadings() numbers from 1 again, so any earlier headings have to go first.
    hv::exec(db(), "DELETE FROM Allowance");
    addHeadings(9);
    EXPECT_THROW(GetACount(), hv::AppError);
    EXPECT_FALSE(sheet->load(mainSheetRule()));
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_EQ(prompts.messages().at(0).kind, Kind::Error);
    EXPECT_EQ(prompts.messages().at(0).number, hv::ErrSubscriptOutOfRange);
    EXPECT_EQ(listed(*sheet), QList<int>{1}) << "the sheet keeps what it showed";
}

// An empty result is still a successful load. One blank row stands where the offices would be,
// another closes the sheet, and neither is grey like a separator.
TEST_P(MainSheetTest, NoMatchLeavesHeaderBlankRowAndClosingRow)
{
    addOffice(1, 1, Primary, "Alpha");
    addStaff(staff(1, 1));
    auto sheet = makeSheet();
    sheet->inputs().search = QStringLiteral("Nobody");
    ASSERT_TRUE(sheet->load(mainSheetRule()));
    ASSERT_EQ(sheet->rowCount(), 3);
    EXPECT_EQ(sheet->row(1).kind, RowKind::Blank);
    EXPECT_EQ(sheet->row(2).kind, RowKind::Blank);
    EXPECT_EQ(sheet->recordsText(), "0 (0)");
    EXPECT_EQ(sheet->totalText(), "0.00");
    EXPECT_EQ(sheet->cellColour(1, SheetLayout::Salary), ColourSheet);
}

TEST_P(MainSheetTest, OfficeLevelBoxesChooseTheOfficeClasses)
{
    const QStringList classes{Primary, LowerSecondary, Basic, Secondary, HigherSecondary, OtherClass};
    // Office, account number and staff key are all i + 1, so a listed key names the class: 1 is
    // primary and 6 is the other class, which the basic box brings in too.
    for (int i = 0; i < classes.size(); ++i) {
        addOffice(i + 1, 1, classes.at(i), QStringLiteral("Office%1").arg(i + 1), i + 1);
        addStaff(staff(i + 1, i + 1));
    }
    auto sheet = makeSheet();
    SheetInputs &in = sheet->inputs();
    const struct {
        bool basic, secondary;
        QList<int> tids;
    } cases[] = {
        {true, false, {1, 2, 3, 6}},
        {false, true, {4, 5}},
        {true, true, {1, 2, 3, 4, 5, 6}},
    };
    for (const auto &c : cases) {
        in.basicOffices = c.basic;
        in.secondaryOffices = c.secondary;
        ASSERT_TRUE(sheet->load(mainSheetRule()));
        EXPECT_EQ(listed(*sheet), c.tids) << c.basic << c.secondary;
    }
    EXPECT_TRUE(prompts.empty());
    // With neither box ticked the load stops with a message, so the six staff of the last case
    // above remain on the sheet.
    in.basicOffices = in.secondaryOffices = false;
    EXPECT_FALSE(sheet->load(mainSheetRule()));
    EXPECT_EQ(prompts.texts(Kind::Critical), QStringList{MsgSelectSchoolLevel});
    EXPECT_EQ(listed(*sheet), QList<int>({1, 2, 3, 4, 5, 6})) << "the grid is not touched";
}

// Each staff member differs from a plainly listed one in a single respect, so a wrong list shows
// which condition failed. The filters are then changed step by step on the same sheet, and each
// step resets what the next must not inherit.
TEST_P(MainSheetTest, OnlyServingStaffOfTheChosenOfficesPostsAndLocalLevelAreListed)
{
    addPost(2, Primary, true);
    addOffice(1, 1, Primary, "Open", 1);
    addOffice(2, 1, Primary, "Held", 2, 1);
    addOffice(3, 2, Primary, "Elsewhere", 3);
    Staff s = staff(1, 1); // serving, no retirement date
    addStaff(s);
    s = staff(2, 1);
    s.stop = 1;
    addStaff(s);
    s = staff(3, 1);
    s.retire = 1;
    addStaff(s);
    s = staff(4, 1);
    // The pair of staff 4 and 5 fixes the boundary: a retirement date equal to From drops the row,
    // one day later keeps it.
    s.rdate = From; // retired on From
    addStaff(s);
    s = staff(5, 1);
    s.rdate = bs(2080, 4, 2); // retires after From
    addStaff(s);
    s = staff(6, 1);
    // Null in these three columns has to count as serving, which a plain SQL comparison with Null
    // would not give.
    s.stop = s.retire = s.rdate = QVariant(); // nothing recorded
    addStaff(s);
    s = staff(7, 1);
    s.post = 2;
    addStaff(s);
    addStaff(staff(8, 2));
    addStaff(staff(9, 3));
    s = staff(10, 1);
    s.name = QStringLiteral("Kamal");
    addStaff(s);
    s = staff(11, 1);
    s.name = QStringLiteral("kamala");
    addStaff(s);
    s = staff(12, 1);
    s.name = QStringLiteral("Kanchha");
    addStaff(s);

    auto sheet = makeSheet();
    SheetInputs &in = sheet->inputs();
    ASSERT_TRUE(sheet->load(mainSheetRule()));
    // Office 1 comes before office 3 by account number, so staff 9 is last. Staff 8 is missing
    // because office 2 has Rokka set.
    EXPECT_EQ(listed(*sheet), QList<int>({1, 5, 6, 7, 10, 11, 12, 9}));

    // The option swaps the lists rather than adding to them: only the office with Rokka set
    // remains.
    in.lockedOnly = true;
    ASSERT_TRUE(sheet->load(mainSheetRule()));
    EXPECT_EQ(listed(*sheet), QList<int>{8});
    in.lockedOnly = false;

    // Leaving out post 2 drops staff 7 and leaving out office 3 drops staff 9; naming office 2
    // does not bring in staff 8 while lockedOnly is off.
    in.levels = {1};
    in.offices = {1, 2};
    ASSERT_TRUE(sheet->load(mainSheetRule()));
    EXPECT_EQ(listed(*sheet), QList<int>({1, 5, 6, 10, 11, 12}));

    // SQLite's LIKE ignores the case of ASCII letters by default and PostgreSQL's does not, so the
    // search must not depend on that default: "kamala" stays out on either.
    in.search = QStringLiteral("Ka");
    ASSERT_TRUE(sheet->load(mainSheetRule()));
    EXPECT_EQ(listed(*sheet), QList<int>({10, 12})) << "letters of another case are other letters";
    in.search.clear();

    // Posts and offices are opened again first, so the chosen RID alone explains why only office 3
    // is left.
    in.levels = {1, 2};
    in.offices = {1, 2, 3};
    hv::ctx().selectedRID = 2;
    ASSERT_TRUE(sheet->load(mainSheetRule()));
    EXPECT_EQ(listed(*sheet), QList<int>{9});
}

// The Null account sorts first, then 100 twice with the lower office key ahead, then 200. SQLite
// and PostgreSQL place Null at opposite ends by default, so the order has to be stated in a way
// that suits both. Staff 9, 3 and 7 are inserted unsorted to show that the key, not the insertion,
// orders them.
TEST_P(MainSheetTest, OfficesByAccountNumberThenKeyAndStaffByKey)
{
    addOffice(1, 1, Primary, "A", 200);
    addOffice(2, 1, Primary, "B", QVariant());
    addOffice(3, 1, Primary, "C", 100);
    addOffice(4, 1, Primary, "D", 100);
    for (int tid : {9, 3, 7})
        addStaff(staff(tid, 4));
    addStaff(staff(5, 1));
    addStaff(staff(8, 3));
    addStaff(staff(6, 2));
    addStaff(staff(2, 3));
    auto sheet = makeSheet();
    ASSERT_TRUE(sheet->load(mainSheetRule()));
    EXPECT_EQ(listed(*sheet), QList<int>({6, 2, 8, 3, 7, 9, 5}));
    EXPECT_EQ(sheet->cellText(subtotalOf(*sheet, 2), SheetLayout::Name), "B -_");
}

TEST_P(MainSheetTest, AShowCostsTheSameStatementsForAnyNumberOfStaff)
{
    if (isPg())
        GTEST_SKIP() << "statements are counted on SQLite";
    addHeadings(2);
    setRates(10, QStringLiteral("Percent"));
    addOffice(1, 1, Primary, "Alpha");
    addOffice(2, 1, Primary, "Beta");
    addStaff(staff(1, 1));
    auto sheet = makeSheet();
    // With grade months set, the load also has to work out grade-month deductions, so their
    // lookups are part of the count.
    sheet->inputs().gradeMonths = 1;
    // A new counter covers exactly one load, so the inserts between the two measurements are not
    // counted.
    const auto statements = [&] {
        hv::district::SqliteStatementCounter counter(hv::mainDb());
        EXPECT_TRUE(sheet->load(mainSheetRule()));
        return counter.count();
    };
    const int few = statements();
    // Adds 39 staff across both offices, each with an appointment inside the period, a promotion
    // and a grade batch. A lookup made per row or per office would raise the second count.
    for (int tid = 2; tid <= 40; ++tid) {
        Staff s = staff(tid, tid % 2 + 1);
        s.adate = bs(2080, 4, 5);
        addStaff(s);
        addPromotion(tid, s.adate.toString(), 100, 200);
        addGradePlus(tid, 300);
    }
    EXPECT_EQ(statements(), few);
    EXPECT_EQ(sheet->recordsText(), "40 (2)");
    // Equality alone would still pass if the fixed cost grew, so an upper limit holds that down as
    // well.
    EXPECT_LE(few, 10);
}

// The cases run in order on one sheet. None leaves the months as they are, which is why it expects
// 7 at first and 4 after the four-month option.
TEST_P(MainSheetTest, TheMonthsFollowTheReleasesOption)
{
    auto sheet = makeSheet();
    sheet->inputs().months = 7;
    const struct {
        SalarySheetHost::MonthsOption option;
        int months;
    } cases[] = {{SalarySheetHost::MonthsOption::None, 7},
                 {SalarySheetHost::MonthsOption::FourMonths, 4},
                 {SalarySheetHost::MonthsOption::None, 4},
                 {SalarySheetHost::MonthsOption::OneMonth, 1}};
    for (const auto &c : cases) {
        host.months = c.option;
        sheet->takeHostMonths();
        EXPECT_EQ(sheet->inputs().months, c.months);
    }
}

} // namespace

// TEST_P cases run only for an instantiated suite, so a new fixture class needs a line of its own
// like this one.
HV_DB_TEST_SUITE(MainSheetTest);
