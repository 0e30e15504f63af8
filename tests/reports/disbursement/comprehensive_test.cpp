#include "reports/releasetest.h"

#include "district/statementcounter.h"
#include "frame/kit/export.h"
#include "reports/common/reportexport.h"
#include "reports/disbursement/comprehensive.h"
#include "reports/disbursement/texts.h"

using namespace hv;
using namespace hv::disbursement;
using namespace hv::test;

namespace {

class ComprehensiveTest : public ReleaseTest {
protected:
    // The cells of a heading's four columns, joined by "|".
    static QString groups(const reports::ReportLine &l, int heading)
    {
        QStringList out;
        for (int g = 0; g < 4; ++g)
            out << l.cells.value(headingColumn(heading, g));
        return out.join(QLatin1Char('|'));
    }

    // The office ids of the grid's office rows.
    static QList<int> offices(const ComprehensiveReport &r) { return r.listedOffices(); }
};

} // namespace

TEST_P(ComprehensiveTest, InstalmentsFillTheirColumnsAndTheFourthAddsSundryAndMonthly)
{
    addHeadings(2);
    addOffice(1, QStringLiteral("Adarsha"), 1, 1, 5001);
    addOffice(2, QStringLiteral("Bal Kalyan"), 1, 1, 5002);
    addRelease({1, 1, 1, D1, First, {1000, 10}});
    addRelease({2, 2, 1, D2, Second, {500.5, 0}});
    addRelease({3, 3, 1, D2, Monthly, {200, 0}, Primary, 40, 5, 1});
    addRelease({4, 4, 2, D1, Sundry, {70.25, 0}});
    addRelease({5, 5, 2, D2, Monthly, {30, 0}});
    addRelease({6, 6, 2, D2, Monthly, {0.005, 0}});

    ComprehensiveReport r(db());
    r.show();
    const reports::ReportList &g = r.grid();
    ASSERT_EQ(g.columnCount(), 4 * 2 + 5);
    ASSERT_EQ(r.officeRows(), 2);
    ASSERT_EQ(g.lines.size(), 3);
    const reports::ReportLine &a = g.lines.at(0);
    EXPECT_EQ(a.cells.at(0), QStringLiteral("1"));
    EXPECT_EQ(a.cells.at(1), QStringLiteral("Adarsha -5001_"));
    EXPECT_EQ(groups(a, 1), QStringLiteral("1000.00|500.50||200.00"));
    EXPECT_EQ(groups(a, 2), QStringLiteral("10.00|0.00||0.00"));
    // The total is the heading amounts only; advances and beruju stand beside it.
    EXPECT_EQ(a.cells.at(totalColumn(2)), QStringLiteral("1710.50"));
    EXPECT_EQ(a.cells.at(advanceColumn(2)), QStringLiteral("40.00"));
    EXPECT_EQ(a.cells.at(berujuColumn(2)), QStringLiteral("5.00"));
    // Sundry and monthly meet in the fourth column; the total adds the amounts as written.
    const reports::ReportLine &b = g.lines.at(1);
    EXPECT_EQ(groups(b, 1), QStringLiteral("|||100.26"));
    EXPECT_EQ(b.cells.at(totalColumn(2)), QStringLiteral("100.26"));
    EXPECT_EQ(b.cells.at(advanceColumn(2)), QStringLiteral("0.00"));
    // One empty row always stays last.
    EXPECT_EQ(g.lines.last().kind, reports::LineKind::Blank);
    EXPECT_EQ(g.lines.last().cells, QStringList(g.columnCount(), QString()));
}

TEST_P(ComprehensiveTest, TheTwoHeadingRowsAndTheExportCarryTheHeadingsAndCaptions)
{
    addHeadings(2);
    exec(db(), "UPDATE Remarks SET Expenses = 'Talab' WHERE RemID = 1");
    exec(db(), "DELETE FROM Remarks WHERE RemID = 2");
    exec(db(), "INSERT INTO Remarks (RemID, Expenses) VALUES (3, 'x')");
    ComprehensiveReport r(db());
    r.show();
    const reports::ReportList &g = r.grid();
    ASSERT_EQ(g.headRows.size(), 1);
    // A missing heading row gives an empty name; ids beyond the count have no columns.
    EXPECT_EQ(g.headRows.first(),
              (QStringList{SerialHeading, HeadingsHeading, QStringLiteral("Talab"), "1", "1", "1", QString(), "2", "2",
                           "2", TotalHeading, QString(), QString()}));
    EXPECT_EQ(g.captions(),
              (QStringList{SerialHeading, OfficeHeading, FirstCaption, SecondCaption, ThirdCaption,
                           SundryMonthlyCaption, FirstCaption, SecondCaption, ThirdCaption, SundryMonthlyCaption,
                           TotalHeading, AdvanceCaption, BerujuCaption}));
    EXPECT_EQ(g.fixedColumns, 2);

    const QString text = gridExportText(reports::gridData(g), ctx().office);
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 6);
    EXPECT_EQ(lines.at(0), ctx().office.officeName);
    EXPECT_EQ(lines.at(2), QStringLiteral("cf=j= 2081\u00F782 sf] tnaL k|ltj]bg"));
    // In the first heading row a caption equal to the one before it is written empty.
    EXPECT_EQ(lines.at(3), QStringLiteral("l;=g+=\tlgsf;f zLif{s\tTalab\t1\t\t\t\t2\t\t\thDdf\t\t"));
    EXPECT_TRUE(lines.at(4).startsWith(QStringLiteral("l;=g+=\tljBfnosf] gfd\tk|yd\tbf];|f]")));
}

TEST_P(ComprehensiveTest, FiltersLeaveOutOfficesWithoutReleasesAndOfficesNettingZero)
{
    addHeadings(1);
    addOffice(1, QStringLiteral("A"), 1);
    addOffice(2, QStringLiteral("B"), 2);
    addOffice(3, QStringLiteral("C"), 1);
    addOffice(4, QStringLiteral("D"), 1);
    addRelease({1, 1, 1, D1, First, {100}, Primary, 7, 3, 1});
    addRelease({2, 2, 1, D2, Second, {50}, Secondary, 11, 0, 1});
    addRelease({3, 3, 2, D1, Second, {80}, Secondary});
    addRelease({4, 4, 3, D1, First, {60}, Primary});
    // Office 4: each of its codes nets 0.
    addRelease({5, 5, 4, D1, First, {25}});
    addRelease({6, 6, 4, D2, First, {-25}});
    addRelease({7, 7, 4, D1, Monthly, {0}});

    ComprehensiveReport r(db());
    r.show();
    EXPECT_EQ(offices(r), (QList<int>{1, 2, 3}));

    r.criteria.statuses = {Second};
    r.show();
    EXPECT_EQ(offices(r), (QList<int>{1, 2}));
    // Advances and beruju are the office's over all its releases, whatever the filter.
    EXPECT_EQ(r.grid().lines.at(0).cells.at(totalColumn(1)), QStringLiteral("50.00"));
    EXPECT_EQ(r.grid().lines.at(0).cells.at(advanceColumn(1)), QStringLiteral("18.00"));
    EXPECT_EQ(r.grid().lines.at(0).cells.at(berujuColumn(1)), QStringLiteral("3.00"));

    r.criteria.statuses.clear();
    r.criteria.levels = {Primary};
    r.show();
    EXPECT_EQ(offices(r), (QList<int>{1, 3}));

    r.criteria.levels.clear();
    r.criteria.rid = QStringLiteral("2");
    r.show();
    EXPECT_EQ(offices(r), (QList<int>{2}));
    // The "all" entry stores an empty id.
    r.criteria.rid = QString();
    r.show();
    EXPECT_EQ(offices(r), (QList<int>{1, 2, 3}));

    // Criteria that match nothing leave only the empty row.
    r.criteria.statuses = {Third};
    r.show();
    EXPECT_EQ(r.officeRows(), 0);
    EXPECT_EQ(r.grid().lines.size(), 1);
}

TEST_P(ComprehensiveTest, DigitsSearchAccountNumbersAndEverythingElseSearchesNames)
{
    addHeadings(1);
    addOffice(1, QStringLiteral("0 Ward School"), 1, 1, 0, QStringLiteral("0123-45"));
    addOffice(2, QStringLiteral("Shree Janata"), 1, 1, 0, QStringLiteral("0124"));
    addOffice(3, QStringLiteral("shree Kalika"), 1, 1, 0, QStringLiteral("01230"));
    addOffice(4, QStringLiteral("0123 Academy"), 1, 1, 0, QStringLiteral("999"));
    for (int sid = 1; sid <= 4; ++sid)
        addRelease({sid, sid, sid, D1, First, {100}});
    ComprehensiveReport r(db());
    struct Case {
        QString search;
        bool byAccount;
        QList<int> offices;
    } cases[] = {
        {QStringLiteral("0123"), false, {1, 3}},       // leading zeros kept: account numbers
        {QStringLiteral("0123"), true, {1, 3}},        // sorted by account number too
        {QStringLiteral("0"), false, {1, 4}},          // 0 reads as no number: names
        {QStringLiteral("Shree"), false, {2}},         // letter case counts
        {QStringLiteral("%"), false, {}},              // a pattern character is a letter
        {QString(), false, {1, 2, 3, 4}},
    };
    for (const Case &c : cases) {
        r.criteria.search = c.search;
        r.criteria.sortByAccount = c.byAccount;
        // The account search matches AcNo in every combination of criteria.
        r.criteria.statuses = c.byAccount ? QStringList{First} : QStringList{};
        r.criteria.rid = c.byAccount ? QStringLiteral("1") : QStringLiteral("0");
        r.show();
        EXPECT_EQ(offices(r), c.offices) << qPrintable(c.search);
    }
}

TEST_P(ComprehensiveTest, WithoutHeadingsTheGridHasFiveColumnsAndNoOffice)
{
    addOffice(1, QStringLiteral("A"));
    addRelease({1, 1, 1, D1, First, {}, Primary, 0, 0, 0, 500});
    ComprehensiveReport r(db());
    EXPECT_EQ(r.headingCount(), 0);
    r.show();
    EXPECT_EQ(r.grid().columnCount(), 5);
    EXPECT_EQ(r.officeRows(), 0);
    EXPECT_EQ(r.grid().headRows.first(),
              (QStringList{SerialHeading, HeadingsHeading, TotalHeading, QString(), QString()}));
}

TEST_P(ComprehensiveTest, TwoOfficesOfOneAccountNumberKeepARowEachSortedByAccount)
{
    addHeadings(1);
    addOffice(1, QStringLiteral("Zeta"), 1, 1, 700);
    addOffice(2, QStringLiteral("Alpha"), 1, 1, 700);
    addOffice(3, QStringLiteral("Beta"), 1, 1, 100);
    for (int sid = 1; sid <= 3; ++sid) {
        addRelease({sid * 10, sid, sid, D1, First, {100.0 * sid}});
        addRelease({sid * 10 + 1, sid, sid, D2, Second, {10.0 * sid}});
        addRelease({sid * 10 + 2, sid, sid, D2, Monthly, {1.0 * sid}});
    }
    ComprehensiveReport r(db());
    r.show();
    EXPECT_EQ(offices(r), (QList<int>{1, 2, 3}));
    r.criteria.sortByAccount = true;
    r.show();
    // By account number, then by office: each office one row with its whole total.
    EXPECT_EQ(offices(r), (QList<int>{3, 1, 2}));
    EXPECT_EQ(r.grid().lines.at(1).cells.at(totalColumn(1)), QStringLiteral("111.00"));
    EXPECT_EQ(r.grid().lines.at(2).cells.at(totalColumn(1)), QStringLiteral("222.00"));
    EXPECT_EQ(r.grid().lines.at(2).cells.at(1), QStringLiteral("Alpha -700_"));
}

TEST_P(ComprehensiveTest, TheSelectedRowCarriesTheMarkAndHandsItsOfficeOver)
{
    addHeadings(1);
    addOffice(1, QStringLiteral("A"), 1, 1, 0, QStringLiteral("11-22"), QStringLiteral("RBB"));
    addOffice(2, QStringLiteral("B"), 1, 1, 0, QStringLiteral("33"), QString());
    addRelease({1, 1, 1, D1, First, {1234.5}});
    addRelease({2, 2, 2, D1, First, {10}});
    ComprehensiveReport r(db());
    r.show();

    // The focus marks the current row when none was selected; StatementSID waits for a click.
    EXPECT_TRUE(r.enterGrid(0));
    EXPECT_EQ(r.grid().lines.at(0).cells.at(0), QString(RowMark) + QStringLiteral("1"));
    EXPECT_EQ(r.selectedOffice(), 1);
    EXPECT_EQ(ctx().detailsSID, 1);
    EXPECT_EQ(ctx().statementSID, 0);
    EXPECT_EQ(r.statusText(), QStringLiteral("Total: 1234.5, Bank: RBB (11-22)"));
    EXPECT_FALSE(r.enterGrid(1));

    // Moving on: the mark leaves the row before; a click sets StatementSID.
    EXPECT_EQ(r.selectRow(1, true), 0);
    EXPECT_EQ(r.grid().lines.at(0).cells.at(0), QStringLiteral("1"));
    EXPECT_EQ(r.grid().lines.at(1).cells.at(0), QString(RowMark) + QStringLiteral("2"));
    EXPECT_EQ(ctx().statementSID, 2);
    EXPECT_EQ(ctx().detailsSID, 2);
    // An office without a bank code shows no bank.
    EXPECT_EQ(r.statusText(), QStringLiteral("Total: 10, Bank: "));
    // Clicking the same row again marks it once.
    EXPECT_EQ(r.selectRow(1, true), -1);
    EXPECT_EQ(r.grid().lines.at(1).cells.at(0), QString(RowMark) + QStringLiteral("2"));
    EXPECT_EQ(r.listedOffices(), (QList<int>{1, 2}));

    // The empty last row selects no office.
    r.selectRow(2, true);
    EXPECT_EQ(r.selectedOffice(), 0);
    EXPECT_EQ(officeOfCell(QString(RowMark) + QStringLiteral("17")), 17);
}

TEST_P(ComprehensiveTest, AShowCostsTwoQueriesAndTheHeadingsWhateverTheOffices)
{
    addHeadings(3);
    for (int sid = 1; sid <= 12; ++sid) {
        addOffice(sid, QStringLiteral("Office %1").arg(sid));
        addRelease({sid, sid, sid, D1, First, {1, 2, 3}, Primary, 1, 0, 2});
    }
    ComprehensiveReport r(db());
    district::SqliteStatementCounter counter(db());
    r.show();
    EXPECT_EQ(r.officeRows(), 12);
    // Counted on SQLite: the heading names, the deduction totals, the summary.
    if (counter.available()) {
        EXPECT_EQ(counter.count(), 3);
    }
}

HV_DB_TEST_SUITE(ComprehensiveTest);
