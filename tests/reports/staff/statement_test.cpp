/*
 * Checks the salary statement of one staff member and the name search that goes with it.
 * statementList() gives a row for a year at current rates, then the saved release rows, then their
 * totals, with separators between these parts; statementForExport() reworks such a list for
 * export. The first test changes the data as it goes, adding a release row and later deleting an
 * office and the person, so its steps depend on their order. The second covers staffNames().
 */
#include "fixture.h"

#include "reports/staff/legacy_strings.h"
#include "reports/staff/statement.h"

using namespace hv;
using namespace hv::staffreports;
using hv::reports::Blank;

namespace {

class StatementTest : public test::StaffReportTest {
protected:
    void SetUp() override
    {
        StaffReportTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        seedOffices();
    }

    static const QString Sep8, Sep48, Sep13;
};

const QString StatementTest::Sep8 = QString(8, QLatin1Char('='));
const QString StatementTest::Sep48 = QString(48, QLatin1Char('='));
const QString StatementTest::Sep13 = QString(13, QLatin1Char('='));

TEST_P(StatementTest, TheYearAtCurrentRatesThenEachSavedRowWithTheirTotals)
{
    // Current pay: 50 a month and nothing else (Null counts as 0), festival 30 once.
    addStaff(8, QStringLiteral("Suman"), 1, 2, test::Temporary, 50);
    exec(db(), "UPDATE TeacherInfo SET Festival = 30, Grade = NULL WHERE TID = 8");
    const QStringList separator = QStringList{Sep8, Sep48} + QStringList(10, Sep13);
    // 50 a month makes 50 x 12 = 600.00. Staff member 8 has no release rows, so the two separators
    // that would enclose them stand together and the totals are zero.
    const QList<QStringList> none{
        {Blank, AnnualLabel, "600.00", "0.00", "0.00", "0.00", "0.00", "0.00", "30.00", "600.00", "0.00", "600.00"},
        separator,
        separator,
        {Blank, TotalLabel, "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"},
        separator};
    EXPECT_EQ(statementList(db(), 8, false).rows(), none);

    // Staff member 2's rows in date order (two offices), those of one date by release number.
    test::SalaryRow r{9, 1, 2, 2, test::D1, test::Sundry, 5};
    r.gtotal = r.ntotal = 5;
    // One amount is saved as Null to show that it reads 0.00 in the list; it is the column where
    // row 2 has -10.00.
    r.nulls = {QStringLiteral("MP")};
    addSalary(r);
    const reports::ReportList l = statementList(db(), 2, true);
    QStringList descriptions;
    QList<QStringList> amounts;
    // The year's row and the totals are data rows too, but their first cell is blank, so this test
    // leaves just the numbered release rows.
    for (const reports::ReportLine &line : l.lines)
        if (line.kind == reports::LineKind::Data && line.cells.at(0) != Blank) {
            descriptions << line.cells.at(0) + QLatin1Char(' ') + line.cells.at(1);
            amounts << line.cells.mid(2);
        }
    const QString words = QStringLiteral(" lgsf;f, lg=g+= ");
    // Rows 2 to 4 share one date: releases 1 and 1 come before the added release 2, although that
    // row was saved last.
    EXPECT_EQ(descriptions,
              (QStringList{"1 " + test::F + "\n" + test::First + words + "3 -Shree School_",
                           "2 " + test::D1 + "\n" + test::Monthly + words + "1 -Shree School_",
                           "3 " + test::D1 + "\n" + test::Monthly + words + "1 -Other School_",
                           "4 " + test::D1 + "\n" + test::Sundry + words + "2 -Shree School_"}));
    EXPECT_EQ(amounts.at(1), (QStringList{"1000.00", "100.00", "100.01", "0.01", "20.00", "50.00", "0.00", "1270.00",
                                          "-10.00", "1260.00"}));
    EXPECT_EQ(amounts.at(3).at(8), QStringLiteral("0.00"));
    // The totals add the release rows as shown, never the year's row.
    const QStringList total = l.lines.at(l.lines.size() - 2).cells;
    EXPECT_EQ(total.at(1), TotalLabel);
    EXPECT_EQ(total.mid(2), (QStringList{"1006.00", "100.00", "100.01", "0.01", "20.00", "50.00", "800.00", "2230.00",
                                         "-10.00", "2220.00"}));

    // An office no longer in the register reads "%}g"; a person no longer there has no year's row.
    exec(db(), "DELETE FROM School WHERE SID = 2");
    exec(db(), "DELETE FROM TeacherInfo WHERE TID = 2");
    const reports::ReportList gone = statementList(db(), 2, true);
    // With the person gone the list starts directly with release row 1, so index 2 below is the
    // third release, the one from the deleted office.
    EXPECT_EQ(gone.lines.at(0).cells.at(0), QStringLiteral("1"));
    EXPECT_TRUE(gone.lines.at(2).cells.at(1).endsWith(QStringLiteral(" -%}g_")));
    // Without "With School" the description ends at the release number.
    EXPECT_TRUE(statementList(db(), 2, false).lines.at(0).cells.at(1).endsWith(words + QStringLiteral("3")));
    EXPECT_EQ(statementPerson(db(), 2).office, QString());

    // The export writes each description on one line.
    const reports::ReportList out = statementForExport(gone);
    // The line break inside the description becomes a space.
    EXPECT_EQ(out.lines.at(0).cells.at(1), test::F + QStringLiteral(" ") + test::First + words + QStringLiteral("3 -Shree School_"));
}

TEST_P(StatementTest, TypedStartsFindNamesInOrderAsLiteralStarts)
{
    addStaff(8, QStringLiteral("Suman"), 7, 2, test::Temporary);
    addStaff(9, QStringLiteral("_Sita"), 1, 2, test::Temporary);
    const auto names = [&](const QString &typed) {
        QStringList out;
        for (const StaffName &n : staffNames(db(), typed))
            out << QStringLiteral("%1 %2 %3 %4").arg(n.tid).arg(n.name).arg(n.sid).arg(n.office);
        return out;
    };
    // Office 7 does not exist, so Suman is still found and shows "%}g" as the office.
    EXPECT_EQ(names(QStringLiteral("S")), (QStringList{"3 Sita 1 Shree School", "8 Suman 7 %}g"}));
    // As wildcards, "%" and "_" would match every name; here each finds just the one name that
    // begins with that character.
    EXPECT_EQ(names(QStringLiteral("%")), (QStringList{"2 %Hari 2 Other School"}));
    EXPECT_EQ(names(QStringLiteral("_")), (QStringList{"9 _Sita 1 Shree School"}));
    // The search tells capitals from small letters, so "s" finds neither Sita nor Suman.
    EXPECT_TRUE(names(QStringLiteral("s")).isEmpty());
    // Nothing typed: every staff member, in the order of their names' characters.
    QList<int> order;
    for (const StaffName &n : staffNames(db(), QString()))
        order << n.tid;
    // The order is by character code: "%" comes before the letters, and "_" comes after the
    // capitals, which puts _Sita behind Suman.
    EXPECT_EQ(order, (QList<int>{2, 5, 1, 3, 8, 9}));
}

HV_DB_TEST_SUITE(StatementTest);

} // namespace
