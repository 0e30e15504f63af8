// Editing a saved release: its rows reloaded under their saved offices in saved
// order, each recomputed by the rule of the sheet that saved it, so that a
// reload saved again without a change writes the same rows for every kind of sheet.
#include "fixture.h"

#include "calendar/money.h"
#include "salarysheet/rules/variants.h"
#include "salarysheet/sheetgrid.h"
#include "salarysheet/sheetlists.h"

#include <QSqlRecord>

// Staff rows are written with designated initializers; the fields left out keep their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

using namespace salarysheet_test;
using hv::FormatMoney;

constexpr int Salary = SheetLayout::Salary, Grade = SheetLayout::Grade, PF = SheetLayout::PF,
              Ins = SheetLayout::Ins, HM = SheetLayout::HMValue;

// Three staff of office 1 who differ in what a reload can get wrong: one with every kind of
// amount, one with a date in rdate, and one temporary member with empty allowances. Office 2
// starts without staff and serves as the place someone moves to after the save.
class SavedSheetTest : public SheetTest {
protected:
    void SetUp() override
    {
        SheetTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addHeadings(2);
        addOffice(1, 1, Primary, "First", 100);
        addOffice(2, 1, Primary, "Second", 200, 1);
        addPost(1, Primary, true);
        addPost(2, Primary, false);
        // A fund of a fixed value: what a rule that should pay no fund would show.
        setRates(500, QStringLiteral("Value"));

        addStaff(Staff{.tid = 1, .post = 1, .salary = 20000.0, .grade = 700.0, .pf = 1000.0, .ins = 300.0,
                       .hm = true, .hmValue = 500.0, .allowances = {100.0, 50.0}, .festival = 900.0, .poshak = 400.0,
                       .adate = bs(2070, 1, 1)});
        addStaff(Staff{.tid = 2, .post = 2, .salary = 18000.0, .grade = 600.0, .pf = 1500.0,
                       .allowances = {80.0, 20.0}, .adate = bs(2070, 1, 1), .rdate = bs(2080, 4, 11)});
        addStaff(Staff{.tid = 3, .post = 1, .status = StatusTemporary, .salary = 15000.0, .hm = true,
                       .hmValue = 300.0, .allowances = {0.0, 0.0}, .adate = bs(2070, 1, 1)});
        hv::exec(db(), "UPDATE TeacherInfo SET PerGrade = 500 WHERE TID IN (1, 2)");
        // Each of the three has a promotion, so that the arrears rule finds staff to list as well.
        addPromotion(1, bs(2080, 4, 12), 10000, 10450);
        addPromotion(2, bs(2080, 4, 5), 10000, 10300);
        addPromotion(3, bs(2080, 4, 12), 10000, 10450);
        host.festival = host.dress = true;
    }

    // Building and reloading share these inputs, so a difference between two sheets comes from the
    // rule or the saved rows and not from the options.
    std::unique_ptr<SalarySheet> sheetOf(int months = 2)
    {
        auto sheet = makeSheet();
        sheet->inputs().months = months;
        sheet->inputs().allowance = AllowanceOptions{true, false, 3, 0};
        return sheet;
    }

    // Builds a sheet by the rule and saves it as release tranId of office 1.
    std::unique_ptr<SalarySheet> buildAndSave(const SheetRule &rule, int tranId)
    {
        // Zero marks a sheet that belongs to no release yet. The number its rows are saved under
        // comes from host.numbers, and the returned sheet still shows what it saved.
        hv::ctx().salaryTranID = 0;
        host.numbers = {{1, {tranId, false}}};
        auto sheet = sheetOf();
        sheet->inputs().offices = {1};
        EXPECT_TRUE(sheet->load(rule));
        EXPECT_NO_THROW(sheet->save());
        return sheet;
    }

    std::unique_ptr<SalarySheet> reload(int tranId, int months = 2)
    {
        // The release number and the editing flag have to be set before load(), which reads the
        // saved rows by them.
        hv::ctx().salaryTranID = tranId;
        auto sheet = sheetOf(months);
        sheet->setEditing(true);
        EXPECT_TRUE(sheet->load(savedSheetRule()));
        return sheet;
    }

    // A release's rows without their keys, in saved order.
    QStringList savedRows(int tranId)
    {
        QStringList out;
        // SN and TrID are left out because a second save gives the rows new serials; ordering by
        // SN still makes a changed row order show up.
        QSqlQuery q = hv::exec(db(),
                               "SELECT SID, TID, tFrom, tTo, Salary, Grade, PF, Ins, HMValue, Festival, Poshak, A1, A2, "
                               "Total, MC, GTotal, MP, NTotal FROM SalaryProfile WHERE TrID = ? ORDER BY SN",
                               tranId);
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.record().count(); ++i)
                cells << (i < 4 || i == 14 ? q.value(i).toString() : FormatMoney(q.value(i).toDouble()));
            out << cells.join('|');
        }
        return out;
    }

    // Every amount of a staff member's row, an empty cell as 0.
    static std::string amounts(const SalarySheet &sheet, int tid)
    {
        QStringList out;
        const int r = rowOf(sheet, tid);
        // A staff member who is not on the sheet gives blanks instead of zeros, so a missing row
        // cannot pass for a row of zero amounts.
        for (int c = SheetLayout::FirstAmount; c <= sheet.layout().net(); ++c)
            out << (r < 0 ? QString() : FormatMoney(sheet.row(r).amount(c)));
        return out.join(' ').toStdString();
    }

    // Makes one change the whole way: the cell, its row, the subtotal row of its office and the
    // grand total. Leaving out a later step would keep old sums on the sheet, and
    // expectTotalsAgree() would fail.
    static void edit(SalarySheet &sheet, int tid, int column, double value)
    {
        const int r = rowOf(sheet, tid);
        ASSERT_GE(r, 0);
        sheet.setAmount(r, column, value);
        sheet.recomputeRow(r);
        sheet.columnTotal(sheet.row(r).subtotalRow);
        sheet.grandTotal();
    }

    // Relies on the order of the rows: each subtotal row is followed directly by the staff rows it
    // sums, up to the next row that is not staff. Sums are compared as formatted money to keep
    // floating point noise out, and the grand total must equal the net column of the subtotal rows
    // added up.
    static void expectTotalsAgree(const SalarySheet &sheet)
    {
        const SheetLayout &l = sheet.layout();
        double total = 0;
        for (int s = 0; s < sheet.rowCount(); ++s) {
            if (!sheet.row(s).isSubtotal())
                continue;
            for (int c = SheetLayout::FirstAmount; c <= l.net(); ++c) {
                double sum = 0;
                for (int r = s + 1; r < sheet.rowCount() && sheet.row(r).isStaff(); ++r)
                    sum += sheet.row(r).amount(c);
                EXPECT_EQ(FormatMoney(sheet.row(s).amount(c)), FormatMoney(sum)) << "column " << c;
            }
            total += sheet.row(s).amount(l.net());
        }
        EXPECT_EQ(sheet.totalText(), FormatMoney(total));
    }
};

TEST_P(SavedSheetTest, EveryKindOfSheetReloadsAndSavesAgainUnchanged)
{
    struct Kind {
        const char *name;
        const SheetRule *rule;
    } kinds[] = {
        {"main", &mainSheetRule()},
        {"provident fund only", &providentFundOnlyRule()},
        {"allowances only", &allowancesOnlyRule()},
        {"increased grade only", &increasedGradeOnlyRule()},
        {"arrears", &promotionArrearsRule()},
    };
    int tranId = 100;
    for (const Kind &k : kinds) {
        SCOPED_TRACE(k.name);
        // Every kind gets a release of its own, 101 to 105, so its saved rows never mix with those
        // of the kind before.
        ++tranId;
        auto built = buildAndSave(*k.rule, tranId);
        const QStringList first = savedRows(tranId);
        // Two empty lists would compare equal further down and prove nothing.
        ASSERT_FALSE(first.isEmpty());

        auto again = reload(tranId);
        // Goes through the sheet as built, so a staff member lost on reload shows up as a
        // difference.
        for (int r = 0; r < built->rowCount(); ++r) {
            if (built->row(r).isStaff()) {
                EXPECT_EQ(amounts(*again, built->row(r).tid), amounts(*built, built->row(r).tid))
                    << "staff " << built->row(r).tid;
            }
        }
        EXPECT_EQ(again->totalText().toStdString(), built->totalText().toStdString());
        expectTotalsAgree(*again);
        // This save replaces the release's rows; they must match the first save cell for cell and
        // in the same order.
        ASSERT_NO_THROW(again->save());
        EXPECT_EQ(savedRows(tranId).join('\n').toStdString(), first.join('\n').toStdString());

        // An edit of a reloaded row does what the same edit does on the sheet that saved it.
        auto edited = reload(tranId);
        for (int tid : {1, 2, 3}) {
            // A rule need not list all three staff; whoever it left out has no row to edit.
            if (rowOf(*built, tid) < 0)
                continue;
            // The changes pile up: the second is made over a row that already has the new fund,
            // and the third over both. The two sheets take each step together and are compared
            // after each one, so the message names the first column where they part.
            for (const auto &[column, value] : {std::pair{PF, 1200.0}, std::pair{HM, 100.0},
                                                std::pair{built->layout().dress(), 250.0}}) {
                edit(*built, tid, column, value);
                edit(*edited, tid, column, value);
                EXPECT_EQ(amounts(*edited, tid), amounts(*built, tid)) << "staff " << tid << " column " << column;
            }
        }
        expectTotalsAgree(*edited);
    }
}

TEST_P(SavedSheetTest, ASavedRowKeepsItsAmountsItsOfficeAndTheSavedTotal)
{
    auto built = buildAndSave(mainSheetRule(), 7);
    const SheetLayout &l = built->layout();
    // Since the save: 1 moved to office 2 and was stopped, 3 became permanent, 2 retired.
    hv::exec(db(), "UPDATE TeacherInfo SET SID = 2, Stop = 1 WHERE TID = 1");
    hv::exec(db(), "UPDATE TeacherInfo SET Status = ? WHERE TID = 3", StatusPermanent);
    hv::exec(db(), "UPDATE TeacherInfo SET Status = ?, Retire = 1 WHERE TID = 2", StatusTemporary);
    // A saved total that is not the cells' own stands as saved.
    hv::exec(db(), "UPDATE SalaryProfile SET GTotal = 99999, NTotal = 99999 WHERE TID = 3");

    auto sheet = reload(7);
    EXPECT_EQ(sheet->recordsText(), "3 (1)");
    EXPECT_EQ(sheet->row(rowOf(*sheet, 1)).sid, 1) << "under the office that was paid";
    EXPECT_EQ(sheet->cellText(subtotalOf(*sheet, 1), SheetLayout::Name), "First -100_");
    EXPECT_EQ(amounts(*sheet, 1), amounts(*built, 1));
    // A changed status: grade, fund and insurance read 0; the rest as saved.
    EXPECT_EQ(cell(*sheet, 2, Grade), "0.00");
    EXPECT_EQ(cell(*sheet, 2, PF), "0.00");
    EXPECT_EQ(cell(*sheet, 2, Ins), "0.00");
    EXPECT_EQ(cell(*sheet, 2, Salary), "18000.00");
    EXPECT_EQ(cell(*sheet, 2, SheetLayout::FirstAllowance + 1), "20.00") << "A2 reloads";
    EXPECT_EQ(cell(*sheet, 3, l.total()), "99999.00");
    expectTotalsAgree(*sheet);
    // Every saved row reloads, whatever the present status or office.
    EXPECT_EQ(sheet->cellColour(rowOf(*sheet, 1), l.festival()), ColourEditable);
    EXPECT_EQ(sheet->cellColour(rowOf(*sheet, 2), Grade), ColourSheet);

    // Months 0 drops the saved totals.
    auto none = reload(7, 0);
    EXPECT_EQ(cell(*none, 3, l.total()), "0.00");
}

// Each kind of sheet writes its empty and zero cells its own way: some staff cells
// stay empty (they read 0), and only the deduction form writes a zero deduction
// "-0.00", on a reload too. An office subtotal row writes every amount column.
TEST_P(SavedSheetTest, EmptyAndZeroCellsAsEachKindOfSheetWritesThem)
{
    // Staff 4 has a salary and nothing else, so nearly all the other cells are zero and show how
    // each rule writes a zero.
    addStaff(Staff{.tid = 4, .post = 1, .salary = 10000.0, .allowances = {0.0, 0.0}, .adate = bs(2070, 1, 1)});
    addPromotion(4, bs(2080, 3, 12), 10000, 10450); // before the period: listed with no arrears
    using Columns = QList<int> (*)(const SheetLayout &);
    // The empty columns are given as functions because the places of the dress and allowance
    // columns are known only from the layout of the loaded sheet.
    const Columns none = [](const SheetLayout &) { return QList<int>{}; };
    const Columns dress = [](const SheetLayout &l) { return QList<int>{l.dress()}; };
    const Columns plusGrade = [](const SheetLayout &l) { return QList<int>{SheetLayout::SalaryGrade, l.allowance(1)}; };
    // The five kinds come first as built and then as reloaded. A reload fills the cells the
    // building rule left empty, so its list of empty columns is always none, while the text of a
    // zero deduction stays that of the kind that was saved.
    struct Case {
        const char *name;
        const SheetRule *rule;
        bool reloaded;
        Columns staffEmpty;
        QString zeroDeduction;
    } cases[] = {
        {"main", &mainSheetRule(), false, none, "-0.00"},
        {"provident fund only", &providentFundOnlyRule(), false, dress, "-0.00"},
        {"allowances only", &allowancesOnlyRule(), false, plusGrade, "0.00"},
        {"increased grade only", &increasedGradeOnlyRule(), false, none, "-0.00"},
        {"arrears", &promotionArrearsRule(), false, dress, "0.00"},
        {"reload of a main sheet", &mainSheetRule(), true, none, "-0.00"},
        {"reload of a provident fund only sheet", &providentFundOnlyRule(), true, none, "-0.00"},
        {"reload of an allowances only sheet", &allowancesOnlyRule(), true, none, "0.00"},
        {"reload of an increased grade only sheet", &increasedGradeOnlyRule(), true, none, "-0.00"},
        {"reload of an arrears sheet", &promotionArrearsRule(), true, none, "0.00"},
    };
    int tranId = 200;
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        // A reload case is built and saved first too, since that release is what it reads back.
        auto sheet = buildAndSave(*k.rule, ++tranId);
        if (k.reloaded)
            sheet = reload(tranId);
        const SheetLayout &l = sheet->layout();
        const int r = rowOf(*sheet, 4);
        ASSERT_GE(r, 0);
        const int s = sheet->row(r).subtotalRow;
        // Minus zero compares equal to zero, so this holds for "0.00" and "-0.00" alike; the sign
        // can only be checked in the cell's text below.
        ASSERT_EQ(sheet->row(r).amount(l.addDeduct()), 0);
        for (int c = SheetLayout::FirstAmount; c <= l.net(); ++c) {
            // The staff row is checked with the empty columns of its kind and the subtotal row
            // with none, as the latter writes every amount.
            for (const auto &[row, empty] : {std::pair{r, k.staffEmpty(l)}, std::pair{s, QList<int>{}}}) {
                const QString text = sheet->cellText(row, c);
                if (empty.contains(c)) {
                    EXPECT_EQ(text, "") << "row " << row << " column " << c;
                    EXPECT_EQ(sheet->row(row).amount(c), 0) << "an empty cell reads 0";
                } else if (row == r && c == l.addDeduct()) {
                    EXPECT_EQ(text, k.zeroDeduction);
                } else {
                    // Everywhere but in the staff row's deduction cell, a zero has to appear
                    // without a sign, and that includes the deduction of the subtotal row.
                    EXPECT_EQ(text, FormatMoney(sheet->row(row).amount(c))) << "row " << row << " column " << c;
                    EXPECT_NE(text, "-0.00") << "row " << row << " column " << c;
                }
            }
        }
        expectTotalsAgree(*sheet);
    }

    // A cell left, written or recomputed shows "0.00".
    auto arrears = buildAndSave(promotionArrearsRule(), 301);
    const SheetLayout &l = arrears->layout();
    int r = rowOf(*arrears, 4);
    // Leaving the cell is enough to turn the empty text into "0.00", without a value being typed.
    arrears->leaveCell(r, l.dress());
    EXPECT_EQ(arrears->cellText(r, l.dress()), "0.00");
    EXPECT_EQ(arrears->cellText(arrears->row(r).subtotalRow, l.dress()), "0.00");
    // Index 13 is Poshak when the saved columns are counted from SN at 0.
    EXPECT_EQ(arrears->profileValues(r, 1, 301, From).at(13).toDouble(), 0) << "Poshak of an empty dress cell";

    auto allowances = buildAndSave(allowancesOnlyRule(), 302);
    r = rowOf(*allowances, 4);
    // Recomputing the row writes the salary and grade sum but leaves the allowance cell empty;
    // only writing to that cell itself, even a 0, fills it.
    allowances->recomputeRow(r);
    EXPECT_EQ(allowances->cellText(r, SheetLayout::SalaryGrade), "0.00");
    EXPECT_EQ(allowances->cellText(r, l.allowance(1)), "");
    edit(*allowances, 4, l.allowance(1), 0);
    EXPECT_EQ(allowances->cellText(r, l.allowance(1)), "0.00");

    auto main = buildAndSave(mainSheetRule(), 303);
    r = rowOf(*main, 4);
    // Leaving a cell that holds an amount does not rewrite the deduction, so the minus sign stays.
    main->leaveCell(r, Salary); // 10000: not a zero cell
    EXPECT_EQ(main->cellText(r, l.addDeduct()), "-0.00");
    SheetGrid grid(*main);
    // Clearing the row writes plain zeros into the cells, so the sign of the deduction goes as
    // well.
    grid.deleteRowValues(r);
    EXPECT_EQ(main->cellText(r, l.addDeduct()), "0.00") << "after Delete Row Values";
    EXPECT_EQ(main->cellText(r, Salary), "0.00");
}

TEST_P(SavedSheetTest, ANarrowerChoiceListsOnlyItsRows)
{
    buildAndSave(mainSheetRule(), 7);
    hv::ctx().salaryTranID = 7;
    auto sheet = sheetOf();
    sheet->setEditing(true);
    // Of the three saved staff only number 2 holds post 2.
    sheet->inputs().levels = {2};
    // A new sheet would depend on these two choices; a reload takes its offices from the saved
    // rows and must load without a message.
    sheet->inputs().basicOffices = sheet->inputs().secondaryOffices = false; // never asked for
    ASSERT_TRUE(sheet->load(savedSheetRule()));
    EXPECT_TRUE(prompts.empty());
    EXPECT_EQ(sheet->staffCount(), 1);
    // The count covers the whole release and not the narrower choice: one row is listed, but three
    // are stored.
    EXPECT_EQ(hv::salarysheet::savedRowCount(7), 3);
}

} // namespace

HV_DB_TEST_SUITE(SavedSheetTest);
