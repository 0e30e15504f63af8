#include "fixture.h"

#include "district/statementcounter.h"

#include "reports/staff/legacy_strings.h"
#include "reports/staff/salaryprofile.h"
#include "reports/staff/statement.h"

using namespace hv;
using namespace hv::staffreports;
using hv::reports::Blank;

namespace {

using test::F;
using test::Late;
using test::To;
using test::Post1;
using test::Post2;

class ProfileTest : public test::StaffReportTest {
protected:
    void SetUp() override
    {
        StaffReportTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        seedOffices();
    }

    Profile show(const QString &prefix = {}, int tranId = 0)
    {
        return LoadSetting(db(), ProfileInput{1, prefix, tranId, F, To});
    }

    // Id, name, post, salary, salary + grade, the funds, monthly total, dress, net.
    static QList<QStringList> keyCells(const Profile &p)
    {
        return cellsOf(p.list, {PcTid, PcName, PcPost, PcSalary, PcPay, PcFunds, PcTotal, PcPoshak, PcNtotal});
    }

    static QStringList row(std::initializer_list<QString> cells) { return QStringList(cells); }
    static QStringList label(const QString &text, const QString &post = Blank, const QString &net = Blank)
    {
        return {Blank, text, post, Blank, Blank, Blank, Blank, Blank, net};
    }
};

TEST_P(ProfileTest, ListsTheOfficeByDateWithSubtotalsGrandTotalsAndClosingRows)
{
    const Profile p = show();
    const QString sub = SubtotalLabel;
    const QString date = QStringLiteral("ldltM ");
    const QList<QStringList> expected{
        // A festival-only group keeps its own subtotal, nothing carried on.
        label(date + F + QStringLiteral(" -") + test::First + QStringLiteral("_")),
        row({"1", "Ram", Post1 + " -" + test::Permanent + "_", "0.00", "0.00", "0.00", "0.00", "100.00", "900.00"}),
        row({"2", "%Hari", Post2 + " -" + test::Temporary + "_", "0.00", "0.00", "0.00", "0.00", "150.00", "950.00"}),
        row({Blank, sub, Blank, "0.00", "0.00", "0.00", "0.00", "250.00", "1850.00"}),
        // Two releases of one date: one group, headed by the type of the first row in id order.
        label(date + test::D1 + QStringLiteral(" -") + test::Sundry + QStringLiteral("_")),
        row({"1", "Ram", Post1 + " -" + test::Permanent + "_", "0.00", "0.00", "0.00", "0.00", "0.00", "150.00"}),
        // Column 8 adds the funds as shown: 100.01 + 0.01.
        row({"2", "%Hari", Post2 + " -" + test::Temporary + "_", "1000.00", "1100.00", "100.02", "1270.00", "0.00",
             "1260.00"}),
        // Null amounts count as 0; a missing post reads "%}g".
        row({"3", "Sita", QStringLiteral("%}g -") + test::Permanent + "_", "800.00", "800.00", "0.00", "0.00", "0.00",
             "800.00"}),
        row({Blank, sub, Blank, "1800.00", "1900.00", "100.02", "2070.02", "0.00", "2210.00"}),
        // Grand totals from their own query: the row of the staff member who left counts.
        row({Blank, GrandTotalLabel, Blank, "2799.00", "2899.00", "100.02", "3069.02", "250.00", "5059.00"}),
        label(OtherAmountsLabel),
        label(date + test::D1, QStringLiteral("H2"), QStringLiteral("200.00")),
        label(date + test::D1, QStringLiteral("H2"), QStringLiteral("300.00")),
        label(ReleasedTotalLabel, Blank, QStringLiteral("5559.00")),
        label(DeductedLabel),
        // The advance of release 1; release 2 has an irregular amount and no advance.
        label(date + test::D1, AdvanceLabel, QStringLiteral("50.00")),
        label(date + test::D1, AdvanceLabel, QStringLiteral("25.00")),
        label(DepositedLabel, Blank, QStringLiteral("5484.00"))};
    EXPECT_EQ(keyCells(p), expected);
    EXPECT_EQ(p.staffRows, 5);
    EXPECT_EQ(p.bankAccount, QStringLiteral("vftf g+= 1001"));
    // The deposit line: net pay + other amounts - advances - irregular amounts.
    EXPECT_DOUBLE_EQ(p.deposited, p.totals.ntotal + p.otherAmounts - p.advances - p.irregular);

    // The heading row: 21 columns, the lowest allowance heading over column 10, three hidden.
    ASSERT_EQ(p.list.columnCount(), int(PcColumns));
    EXPECT_EQ(p.list.columns.at(PcAllowance).caption, QStringLiteral("dx+uL"));
    for (int c = 0; c < PcColumns; ++c)
        EXPECT_EQ(p.list.columns.at(c).hidden, c >= PcKolan) << c;
    // Column 6 of each staff row is white; the other kinds keep the grid's look.
    for (const reports::ReportLine &l : p.list.lines)
        EXPECT_EQ(l.background.contains(PcPf), l.kind == reports::LineKind::Data && l.cells.at(PcTid) != Blank);

    // Every Show starts again from nothing: the same inputs give the same lines.
    EXPECT_EQ(show().list.rows(), p.list.rows());
    EXPECT_EQ(GetRTopic(db()), QStringLiteral("2,9"));
    EXPECT_EQ(GetACount(db()), 2);
}

TEST_P(ProfileTest, APrefixNarrowsTheStaffRowsOnlyAndIsALiteralStart)
{
    struct Case {
        QString prefix;
        QStringList names;
    };
    // "%" and "_" are letters of the legacy font, never patterns.
    const QList<Case> cases{{QStringLiteral("%"), {QStringLiteral("%Hari"), QStringLiteral("%Hari")}},
                            {QStringLiteral("_"), {}},
                            {QStringLiteral("ram"), {}},
                            {QStringLiteral("Ra"), {QStringLiteral("Ram"), QStringLiteral("Ram")}}};
    for (const Case &c : cases) {
        const Profile p = show(c.prefix);
        QStringList names;
        for (const reports::ReportLine &l : p.list.lines)
            if (l.kind == reports::LineKind::Data && l.cells.at(PcTid) != Blank)
                names << l.cells.at(PcName);
        EXPECT_EQ(names, c.names) << qPrintable(c.prefix);
        // The grand totals and the closing rows still cover the whole office.
        EXPECT_EQ(p.list.lines.last().cells.at(PcNtotal), QStringLiteral("5484.00"));
        EXPECT_DOUBLE_EQ(p.totals.ntotal, 5059);
        EXPECT_EQ(p.bankAccount, QStringLiteral("vftf g+= 1001"));
        if (c.names.isEmpty()) {
            // Nothing listed: row 1 stays empty, no subtotal, then the grand totals.
            EXPECT_EQ(p.list.lines.at(0).kind, reports::LineKind::Blank);
            EXPECT_EQ(p.list.lines.at(1).cells.at(PcName), GrandTotalLabel);
        }
    }
}

TEST_P(ProfileTest, AChosenReleaseIsTotalledWholeWithItsOwnClosingRows)
{
    // Release 4 lies outside the dates: no staff rows, yet its totals and its own
    // release rows, whatever their date.
    const Profile p = show({}, 4);
    const QString date = QStringLiteral("ldltM ");
    const QList<QStringList> expected{
        QStringList(9, QString()),
        row({Blank, GrandTotalLabel, Blank, "1000.00", "1000.00", "0.00", "1000.00", "0.00", "1000.00"}),
        label(OtherAmountsLabel),
        label(date + Late, QStringLiteral("H2"), QStringLiteral("70.00")),
        label(ReleasedTotalLabel, Blank, QStringLiteral("1070.00")),
        label(DeductedLabel),
        label(date + Late, AdvanceLabel, QStringLiteral("10.00")),
        label(date + Late, AdvanceLabel, QStringLiteral("5.00")),
        label(DepositedLabel, Blank, QStringLiteral("1055.00"))};
    EXPECT_EQ(keyCells(p), expected);
    EXPECT_EQ(p.staffRows, 0);

    // Release 1 within the dates: its staff rows only, its own totals.
    const Profile one = show({}, 1);
    EXPECT_EQ(one.staffRows, 2);
    EXPECT_DOUBLE_EQ(one.totals.ntotal, 1260 + 800 + 999);
    EXPECT_DOUBLE_EQ(one.deposited, 1260 + 800 + 999 + 200 - 50);

    // No salary-related heading: neither the other amounts nor their total.
    exec(db(), "UPDATE Remarks SET SRelated = 0");
    const Profile plain = show({}, 4);
    EXPECT_EQ(GetRTopic(db()), QStringLiteral("0"));
    EXPECT_EQ(plain.list.lines.at(2).cells.at(PcName), DeductedLabel);
    EXPECT_EQ(plain.list.lines.last().cells.at(PcNtotal), QStringLiteral("985.00"));
}

TEST_P(ProfileTest, AShowAndAStatementCostTheSameStatementsWhateverTheRows)
{
    if (isPg())
        GTEST_SKIP() << "statements are counted on SQLite";
    const auto statements = [&](const std::function<void()> &run) {
        district::SqliteStatementCounter counter(db());
        run();
        return counter.count();
    };
    const auto profile = [&] { show(); };
    const auto statement = [&] { statementList(db(), 2, true); };
    const int profileFew = statements(profile);
    const int statementFew = statements(statement);
    // Forty more staff members, each with rows on three dates, two of them at another office.
    for (int tid = 20; tid < 60; ++tid) {
        addStaff(tid, QStringLiteral("Staff %1").arg(tid), 1 + tid % 2, 1 + tid % 3, test::Permanent);
        int sn = 100 + tid * 4;
        for (const QString &date : {F, test::D1, test::D2}) {
            test::SalaryRow r{sn++, 1, tid, 1, date, test::Monthly, 1000};
            r.gtotal = r.ntotal = 1000;
            addSalary(r);
        }
        test::SalaryRow mine{sn++, 2, 2, 7, test::D2, test::Monthly, 10};
        addSalary(mine);
    }
    EXPECT_EQ(statements(profile), profileFew);
    EXPECT_EQ(statements(statement), statementFew);
    EXPECT_LE(profileFew, 8);
    EXPECT_LE(statementFew, 2);
}

HV_DB_TEST_SUITE(ProfileTest);

} // namespace
