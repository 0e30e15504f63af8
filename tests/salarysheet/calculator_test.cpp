// The part-month calculator over the sheet window, and the expression
// calculator's result coming back into the sheet's and the calculator's editor.
#include "window_fixture.h"

#include <QPlainTextEdit>
#include <QStandardItemModel>

namespace {

using namespace salarysheet_test;

// Rows of the sheet (one allowance heading unless a case adds one).
constexpr int Permanent1 = 3, Temporary1 = 4, Office2 = 6, Permanent2 = 7;
// These columns hold for one allowance heading only. A second heading moves every column from the
// gross on one place right, so Festival becomes 14 and Total 16; the two-heading test therefore
// uses plain numbers.
constexpr int Salary = 3, Ins = 7, Festival = 13, Total = 15, AddDeduct = 16, Net = 17;
// A column of the calculator's own grid, not of the sheet: 1 holds the heading, 2 the monthly
// amount and 3 the amount for the days.
constexpr int AmountColumn = 3;

// Puts three staff members on the sheet: a permanent one with 30000 a month and a festival of 2000
// and a temporary one with 1000 in office 1, and a permanent one with 5000 in office 2. The
// helpers tie a sheet column to its row in the calculator, so the cases can name amounts by sheet
// position.
class CalculatorTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // A skip or fatal failure in the base SetUp() returns from that function only. Without
        // this check the inserts below would run on a fixture that was not set up.
        if (IsSkipped() || HasFatalFailure())
            return;
        addHeadings(1);
        addPost(1, Primary, false);
        addOffice(1, 1, Primary, QStringLiteral("Alpha"));
        addOffice(2, 1, Primary, QStringLiteral("Beta"));
        Staff s;
        s.tid = 1;
        s.salary = 30000.0;
        s.festival = 2000.0;
        addStaff(s);
        s = Staff();
        s.tid = 2;
        s.status = StatusTemporary;
        s.salary = 1000.0;
        addStaff(s);
        s = Staff();
        s.tid = 3;
        s.sid = 2;
        s.salary = 5000.0;
        addStaff(s);
        // Without the festival switched on for the sheet, the 2000 of staff 1 would not be there
        // for the calculator to share out.
        host.festival = true;
    }

    // The calculator over a sheet row, for a number of days.
    SalaryCalc *calculate(RSalary *w, int row, const QString &days)
    {
        // The row must be current first, because OK builds the items from the row that is current
        // at that moment.
        goTo(w, row, Salary);
        w->MnuCalc->trigger();
        SalaryCalc *calc = w->calculator();
        // The ASSERT macros need a void function, so a missing calculator is reported here and
        // handed on as null; callers assert on the result before using it.
        EXPECT_NE(calc, nullptr);
        if (!calc)
            return nullptr;
        settle();
        calc->TxtDays->setText(days);
        calc->CmdOK_Click();
        return calc;
    }

    // Finds the calculator row of a sheet column, relying on the grid listing the items in the
    // order of items(). Gives -1 when the layout has no such item.
    static int itemRow(const SalaryCalc *calc, int position)
    {
        const auto &items = calc->calc().items();
        for (int i = 0; i < items.size(); ++i)
            if (items.at(i).position == position)
                return i;
        return -1;
    }

    // The position must be one of the items: for -1 the model has no item whose text could be
    // read.
    static QString forDays(const SalaryCalc *calc, int position)
    {
        auto *m = qobject_cast<QStandardItemModel *>(calc->MSFlexGrid1->model());
        return m->item(itemRow(calc, position), AmountColumn)->text();
    }

    // Types an amount for the days into an item's cell and presses Enter.
    static void typeForDays(SalaryCalc *calc, int position, const QString &amount)
    {
        QApplication::setActiveWindow(calc);
        calc->MSFlexGrid1->setFocus(Qt::OtherFocusReason);
        calc->MSFlexGrid1->setCurrentIndex(calc->MSFlexGrid1->model()->index(itemRow(calc, position), AmountColumn));
        settle();
        // The first character goes to the grid, which opens the editor with it, and the rest goes
        // to the editor itself. With "5" the rest is empty and Enter follows at once.
        type(calc->MSFlexGrid1, amount.left(1));
        type(calc->txtNumber, amount.mid(1));
        press(calc->txtNumber, Qt::Key_Return);
    }

    // The months the sheet covers. Apply divides a monthly item by them, and the row's total
    // multiplies it back.
    static void setMonths(RSalary *w, const QString &months) { w->TxtMonths->setText(months); }
};

// A day counts as a thirtieth of the monthly amount: 30000 * 15 / 30 = 15000 and 2000 * 15 / 30 =
// 1000. Choosing the menu again only shows the window; it is OK that reads the sheet's current
// row.
TEST_P(CalculatorTest, OpensOnTopOverTheCurrentRowWithTheItemsOfTheLayout)
{
    RSalary *w = openShown();
    SalaryCalc *calc = calculate(w, Permanent1, "15");
    ASSERT_NE(calc, nullptr);
    EXPECT_EQ(calc->windowTitle(), "Salary Calculation");
    EXPECT_TRUE(calc->isVisible());
    EXPECT_TRUE(calc->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(calc->Txtname->text(), " 1M Staff1");
    const auto &items = calc->calc().items();
    QList<int> positions;
    for (const auto &i : items)
        positions << i.position;
    // Only entered amounts become items: the sums in columns 5, 8, 11 and 12 are left out, and so
    // is the dress in 14.
    EXPECT_EQ(positions, (QList<int>{3, 4, 6, 7, 9, 10, Festival}));
    auto *m = qobject_cast<QStandardItemModel *>(calc->MSFlexGrid1->model());
    EXPECT_EQ(m->headerData(3, Qt::Horizontal).toString(), "15 lbgsf] /sd");
    EXPECT_EQ(m->item(0, 1)->text(), "tna");
    EXPECT_EQ(m->item(0, 2)->text(), "30000.00");
    EXPECT_EQ(forDays(calc, Salary), "15000.00");
    EXPECT_EQ(forDays(calc, Festival), "1000.00");
    // A second OK starts over instead of adding up: the total is 15000 + 1000 = 16000, not twice
    // that.
    calc->CmdOK_Click();
    EXPECT_EQ(calc->TxtTotal->text(), "16000.00");

    // The menu shows it again without rebuilding it.
    goTo(w, Temporary1, Salary);
    w->MnuCalc->trigger();
    EXPECT_EQ(w->calculator(), calc);
    EXPECT_EQ(calc->Txtname->text(), " 1M Staff1");

    // An empty or unreadable days box gives amounts of 0.
    calc->TxtDays->clear();
    calc->CmdOK_Click();
    EXPECT_EQ(forDays(calc, Salary), "0.00");
    EXPECT_EQ(calc->Txtname->text(), " 2M Staff2"); // rebuilt from the row current now
}

// Apply divides each monthly item by the months and rounds to a whole amount, while the festival
// is written undivided. For 45 days over 4 months the salary is 30000 * 45 / 30 = 45000, written
// as 11250, and the festival is 2000 * 45 / 30 = 3000.
TEST_P(CalculatorTest, ApplySpreadsTheMonthlyItemsOverTheMonthsAndWritesTheFestivalWhole)
{
    RSalary *w = openShown();
    const struct {
        int row;
        QString months, days;
        QString salaryForDays, salaryWritten, festivalWritten;
    } cases[] = {
        {Permanent1, "1", "15", "15000.00", "15000.00", "1000.00"},
        {Permanent1, "4", "45", "45000.00", "11250.00", "3000.00"},
        {Permanent1, "4", "30", "30000.00", "7500.00", "2000.00"},
        {Temporary1, "1", "10", "333.33", "333.00", "0.00"},
    };
    for (const auto &c : cases) {
        // Show loads the row afresh, so a case does not start from the amounts the one before it
        // wrote.
        w->CmdShow_Click();
        setMonths(w, c.months);
        SalaryCalc *calc = calculate(w, c.row, c.days);
        ASSERT_NE(calc, nullptr);
        EXPECT_EQ(forDays(calc, Salary), c.salaryForDays) << c.days.toStdString();
        calc->CmdApply_Click();
        EXPECT_EQ(text(w, c.row, Salary), c.salaryWritten) << c.days.toStdString();
        EXPECT_EQ(text(w, c.row, Festival), c.festivalWritten) << c.days.toStdString();
        const double months = c.months.toInt();
        // The total is computed from what was written, not from the calculator's own sum: 11250 *
        // 4 + 3000 = 48000 in the second case.
        EXPECT_EQ(text(w, c.row, Total), hv::FormatMoney(hv::Val(c.salaryWritten) * months + hv::Val(c.festivalWritten)));
        EXPECT_EQ(text(w, c.row, AddDeduct), "0.00"); // Apply writes the cell: no deduction form
        EXPECT_EQ(text(w, c.row, Net), text(w, c.row, Total));
        // The flag marks Apply at work and must be down again once it returns.
        EXPECT_FALSE(hv::ctx().partCalcApplying);
        EXPECT_EQ(totalsDisagree(w->sheet()), "") << c.days.toStdString();
        EXPECT_EQ(w->TxtTotal->text(), w->sheet().totalText());
        calc->close();
        settle();
    }
}

// Two months make the halves: 5 / 2 = 2.5 goes down to 2 and 7 / 2 = 3.5 goes up to 4, so the pair
// tells rounding to even from rounding halves up.
TEST_P(CalculatorTest, HalvesGoToTheEvenNumberAndAnEmptiedCellCountsNothing)
{
    RSalary *w = openShown();
    setMonths(w, "2");
    // With 0 days each computed amount is 0, which leaves only the typed ones in the total.
    SalaryCalc *calc = calculate(w, Permanent1, "0");
    ASSERT_NE(calc, nullptr);
    typeForDays(calc, Salary, "5");
    EXPECT_EQ(forDays(calc, Salary), "5.00");
    // Enter also moves the calculator's grid one row down.
    EXPECT_EQ(calc->MSFlexGrid1->currentIndex().row(), itemRow(calc, Salary) + 1);
    typeForDays(calc, Ins, "7");
    EXPECT_EQ(calc->TxtTotal->text(), "12.00");
    // A typed 0 empties the cell instead of showing 0.00, and the total falls back from 12 to 5.
    typeForDays(calc, Ins, "0");
    EXPECT_EQ(forDays(calc, Ins), "");
    EXPECT_EQ(calc->TxtTotal->text(), "5.00");
    typeForDays(calc, Ins, "7");
    calc->CmdApply_Click();
    EXPECT_EQ(text(w, Permanent1, Salary), "2.00");
    EXPECT_EQ(text(w, Permanent1, Ins), "4.00");
    EXPECT_EQ(totalsDisagree(w->sheet()), "");
}

// The calculator stays tied to the staff member it was built for, not to the current row or to a
// row number.
TEST_P(CalculatorTest, ApplyFillsTheRowItWasBuiltForWhereverTheSheetIsNow)
{
    RSalary *w = openShown();
    SalaryCalc *calc = calculate(w, Permanent1, "15");
    ASSERT_NE(calc, nullptr);
    goTo(w, Permanent2, Salary);
    calc->CmdApply_Click();
    EXPECT_EQ(text(w, Permanent1, Salary), "15000.00");
    EXPECT_EQ(text(w, Permanent2, Salary), "5000.00");
    EXPECT_TRUE(w->grid().isCalculated(Permanent1));
    EXPECT_FALSE(w->grid().isCalculated(Permanent2));
    EXPECT_EQ(totalsDisagree(w->sheet()), "");

    // The staff member is no longer on the sheet: nothing is written.
    w->TxtSearch->setText("Staff3");
    press(w->TxtSearch, Qt::Key_Return);
    ASSERT_EQ(w->LblRecords->text(), "1 (1)");
    // Row 3 was staff 1 when the calculator was built and is staff 3 now. Writing by the
    // remembered row number would put one person's pay on another's row.
    const QString before = text(w, 3, Salary);
    calc->CmdApply_Click();
    EXPECT_EQ(text(w, 3, Salary), before);
    EXPECT_FALSE(w->grid().isCalculated(3));
    EXPECT_FALSE(hv::ctx().partCalcApplying);
}

TEST_P(CalculatorTest, WithTwoAllowanceHeadingsTheItemsFollowTheLayout)
{
    // The heading and its amounts must be in the database before the window is opened and shown,
    // as the layout and the rows come from there.
    hv::exec(db(), "INSERT INTO Allowance (SN, Name) VALUES (2, 'h2')");
    hv::exec(db(), "UPDATE TeacherInfo SET A1 = 100, A2 = 200 WHERE TID = 1");
    RSalary *w = openShown();
    setMonths(w, "2");
    SalaryCalc *calc = calculate(w, Permanent1, "30");
    ASSERT_NE(calc, nullptr);
    QList<int> positions;
    QStringList headings;
    QList<bool> monthly;
    for (const auto &i : calc->calc().items()) {
        positions << i.position;
        headings << i.heading;
        monthly << i.perMonth;
    }
    // The second heading adds position 11 and pushes the festival from 13 to 14.
    EXPECT_EQ(positions, (QList<int>{3, 4, 6, 7, 9, 10, 11, 14}));
    EXPECT_EQ(headings.mid(4), (QStringList{"k|=c= eQf", "h1", "h2", "kj{ vr{"}));
    // The flag decides whether Apply divides by the months; only the festival, the last item, has
    // it off.
    EXPECT_EQ(monthly, (QList<bool>{true, true, true, true, true, true, true, false}));
    calc->CmdApply_Click();
    EXPECT_EQ(text(w, Permanent1, 10), "50.00");
    EXPECT_EQ(text(w, Permanent1, 11), "100.00");
    // Over two months 30000, 100 and 200 are written as 15000, 50 and 100, which makes a gross of
    // 15150. The total is 15150 * 2 + 2000 = 32300.
    EXPECT_EQ(text(w, Permanent1, 13), "15150.00"); // the gross, no festival in it
    EXPECT_EQ(text(w, Permanent1, 14), "2000.00");
    EXPECT_EQ(text(w, Permanent1, 16), "32300.00");
    EXPECT_EQ(totalsDisagree(w->sheet()), "");
}

// A row filled by Apply is marked as calculated. The mark colours its cells and lets the editor
// open even on Total, which stays shut on an ordinary row.
TEST_P(CalculatorTest, TheCellsItFilledTurnMagentaAndOpenTheEditor)
{
    RSalary *w = openShown();
    makePostCurrent(w);
    SalaryCalc *calc = calculate(w, Permanent1, "15");
    ASSERT_NE(calc, nullptr);
    calc->CmdApply_Click();
    calc->close();
    settle();
    const int n = 1;
    // The colour runs from Salary to column 18, one past Net, and ends before column 19.
    for (int c = Salary; c <= n + 17; ++c)
        EXPECT_EQ(w->grid().cellColour(Permanent1, c), hv::salarysheet::ColourCalculated) << c;
    EXPECT_NE(w->grid().cellColour(Permanent1, n + 18), hv::salarysheet::ColourCalculated);
    EXPECT_NE(w->grid().cellColour(Temporary1, Total), hv::salarysheet::ColourCalculated);

    QApplication::setActiveWindow(&area);
    goTo(w, Permanent1, Total);
    press(w->MSFlexGrid1, Qt::Key_F2);
    EXPECT_TRUE(w->txtNumber->isOpen());
    press(w->txtNumber, Qt::Key_Escape);
    goTo(w, Temporary1, Total);
    press(w->MSFlexGrid1, Qt::Key_F2);
    EXPECT_FALSE(w->txtNumber->isOpen());

    // A new Show forgets them.
    w->CmdShow_Click();
    EXPECT_FALSE(w->grid().isCalculated(Permanent1));
    EXPECT_NE(w->grid().cellColour(Permanent1, Total), hv::salarysheet::ColourCalculated);
}

// Space hands over the editor's number together with a note of who asked. The result returns to
// the cell it came from and reaches the sheet only when Enter confirms it.
TEST_P(CalculatorTest, SpaceInTheSheetsEditorHandsTheNumberToTheCalculatorAndEscBringsTheResultBack)
{
    RSalary *w = openShown();
    makePostCurrent(w);
    goTo(w, Temporary1, Salary);
    press(w->MSFlexGrid1, Qt::Key_F2);
    w->txtNumber->setText("1500.50");
    press(w->txtNumber, Qt::Key_Space, " ");
    hv::ExpCalc *exp = hv::ExpCalc::instance(false);
    ASSERT_NE(exp, nullptr);
    EXPECT_EQ(hv::ctx().calcCallerTag, "Calc");
    // The number is passed on, not the text: 1500.50 arrives as 1500.5.
    EXPECT_EQ(exp->worksheet()->toPlainText(), "= 1500.5");

    goTo(w, Permanent2, Salary); // the user went elsewhere meanwhile
    // The result is set by hand, so the case covers the way back and not the working out of an
    // expression.
    hv::ctx().calcResult = 1250.5;
    exp->handBack();
    settle();
    ASSERT_TRUE(w->txtNumber->isOpen());
    EXPECT_EQ(w->txtNumber->text(), "1250.50");
    // Handing back makes the original row current again although the sheet had moved to
    // Permanent2.
    EXPECT_EQ(w->currentSheetRow(), Temporary1);
    press(w->txtNumber, Qt::Key_Return);
    EXPECT_EQ(text(w, Temporary1, Salary), "1250.50");
    EXPECT_EQ(totalsDisagree(w->sheet()), "");
}

TEST_P(CalculatorTest, SpaceInTheCalculatorsEditorWorksTheSameWay)
{
    RSalary *w = openShown();
    SalaryCalc *calc = calculate(w, Permanent1, "15");
    ASSERT_NE(calc, nullptr);
    QApplication::setActiveWindow(calc);
    calc->MSFlexGrid1->setFocus(Qt::OtherFocusReason);
    calc->MSFlexGrid1->setCurrentIndex(calc->MSFlexGrid1->model()->index(0, AmountColumn));
    settle();
    press(calc->MSFlexGrid1, Qt::Key_F2); // not handled here
    EXPECT_FALSE(calc->txtNumber->isOpen());
    press(calc->MSFlexGrid1, Qt::Key_4, "4");
    ASSERT_TRUE(calc->txtNumber->isOpen());
    // Apply is off while the editor is in use, and on again once Space has passed the number on.
    EXPECT_FALSE(calc->CmdApply->isEnabled());
    type(calc->txtNumber, "-2");
    EXPECT_EQ(calc->txtNumber->text(), "42"); // no minus sign here
    press(calc->txtNumber, Qt::Key_Space, " ");
    hv::ExpCalc *exp = hv::ExpCalc::instance(false);
    ASSERT_NE(exp, nullptr);
    EXPECT_EQ(exp->worksheet()->toPlainText(), "= 42");
    EXPECT_TRUE(calc->CmdApply->isEnabled());
    hv::ctx().calcResult = 7000;
    exp->handBack();
    settle();
    ASSERT_TRUE(calc->txtNumber->isOpen());
    EXPECT_EQ(calc->txtNumber->text(), "7000.00");
    press(calc->txtNumber, Qt::Key_Return);
    EXPECT_EQ(forDays(calc, Salary), "7000.00");
    // The returned 7000 replaces the computed salary, and the festival's 1000 for 15 days is still
    // counted.
    EXPECT_EQ(calc->TxtTotal->text(), "8000.00");
}

} // namespace

HV_DB_TEST_SUITE(CalculatorTest);
