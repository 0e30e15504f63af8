/*
 * Runs the heading totals report against a small seeded database and compares its rows cell by
 * cell. The fixture stores offices and releases, report() flattens the returned list into strings,
 * and the tests expect whole tables for all offices, one office, one local level and the two
 * block-wise kinds. Further tests hold the number of SQL statements steady as the data grows and
 * check the names of the kinds. The expected amounts follow from the releases stored in SetUp, so
 * changing one release shifts the figures of several tests.
 */
#include "reports/releasetest.h"

#include "district/statementcounter.h"
#include "reports/disbursement/headingtotals.h"
#include "reports/disbursement/texts.h"

using namespace hv;
using namespace hv::disbursement;
using namespace hv::test;

namespace {

// Eight cells, one per report column, already joined with bars as joined() would give them. The
// block-wise kinds print no such row.
const QString Separator = QStringLiteral("======|========================================|===================|"
                                         "===================|===================|===================|"
                                         "===================|===================");

class HeadingTotalsTest : public ReleaseTest {
protected:
    void SetUp() override
    {
        ReleaseTest::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function, so it has to be
        // asked for here; otherwise the seeding below would go on regardless.
        if (IsSkipped() || HasFatalFailure())
            return;
        addHeadings(3);
        // Offices 1 and 2 share local level 1, office 3 is alone in level 2, and office 4 in level
        // 3 receives nothing, which covers the empty block.
        addOffice(1, QStringLiteral("Adarsha"), 1);
        addOffice(2, QStringLiteral("Bal Kalyan"), 1);
        addOffice(3, QStringLiteral("Chandra"), 2);
        addOffice(4, QStringLiteral("Deurali"), 3);
        // The three amounts belong to headings 1 to 3; the last three numbers are the advance, the
        // beruju and the heading they are booked against. Here office 1 gets 100 under heading 1,
        // with 10 deducted there.
        addRelease({1, 1, 1, D1, First, {100, 0, 0}, Primary, 10, 0, 1});
        addRelease({2, 2, 1, D2, Second, {50, 0, 0}});
        addRelease({3, 3, 1, D2, Monthly, {0, 30, 0}});
        addRelease({4, 4, 1, D2, Sundry, {0, 20, 0}, Primary, 0, 2, 2});
        // A heading with monthly releases only.
        addRelease({5, 5, 2, D2, Monthly, {5, 0, 0}});
        addRelease({6, 6, 3, D1, First, {40, 0, 0}});
        addRelease({7, 7, 3, D2, Third, {70, 0, 0}});
        // Heading 3 is released to nobody, yet a deduction is booked against it.
        addRelease({8, 8, 3, D2, First, {0, 0, 0}, Primary, 6, 0, 3});
    }

    static QStringList joined(const reports::ReportList &l)
    {
        QStringList out;
        for (const reports::ReportLine &line : l.lines)
            out << line.cells.join(QLatin1Char('|'));
        return out;
    }

    // A missing result becomes the single row "refused", so refusals and tables can be compared in
    // the same way.
    QStringList report(TotalKind kind, int id = 0)
    {
        const std::optional<reports::ReportList> l = headingTotals(db(), kind, id);
        return l ? joined(*l) : QStringList{QStringLiteral("refused")};
    }
};

} // namespace

TEST_P(HeadingTotalsTest, AllOfficesLineByHeadingWithEveryDeductionInTheTotal)
{
    // Heading 1 adds 140 + 50 + 70 + 5 and takes off 10, giving 255. The 6 booked against heading
    // 3 has no line to appear in, but it does count in the last row: deductions 10 + 2 + 6 = 18,
    // net 315 - 18 = 297, which is 6 less than the two lines together.
    EXPECT_EQ(report(TotalKind::All),
              (QStringList{QStringLiteral("1|H1|140.00|50.00|70.00|5.00|10.00|255.00"),
                           QStringLiteral("2|H2|0.00|0.00|0.00|50.00|2.00|48.00"), Separator,
                           QStringLiteral(" |hDdf /sd|140.00|50.00|70.00|55.00|18.00|297.00"), Separator}));
    const std::optional<reports::ReportList> l = headingTotals(db(), TotalKind::All, 7);
    ASSERT_TRUE(l.has_value());
    // Whatever office the box still names, "<All>" reports every office.
    EXPECT_EQ(l->lines.at(3).cells.at(7), QStringLiteral("297.00"));
    EXPECT_EQ(l->captions(),
              (QStringList{SerialHeading, TotalsHeading, QStringLiteral("klxnf]"), QStringLiteral("bf]>f]"),
                           QStringLiteral("t]>f]"), SundryMonthlyCaption, QStringLiteral("s\u00A7L"),
                           QStringLiteral("hDdf")}));
}

TEST_P(HeadingTotalsTest, OneOfficeAndOneLocalLevelCountTheirOwnDeductions)
{
    // Monthly releases only: the amount in the sundry-and-monthly column.
    EXPECT_EQ(report(TotalKind::SelectedSchool, 2),
              (QStringList{QStringLiteral("1|H1|0.00|0.00|0.00|5.00|0.00|5.00"), Separator,
                           QStringLiteral(" |hDdf /sd|0.00|0.00|0.00|5.00|0.00|5.00"), Separator}));
    // Level 1 joins offices 1 and 2. The 5 under heading 1 is the monthly release of office 2, so
    // the net is 100 + 50 + 5 - 10 = 145.
    EXPECT_EQ(report(TotalKind::SelectedRC, 1),
              (QStringList{QStringLiteral("1|H1|100.00|50.00|0.00|5.00|10.00|145.00"),
                           QStringLiteral("2|H2|0.00|0.00|0.00|50.00|2.00|48.00"), Separator,
                           QStringLiteral(" |hDdf /sd|100.00|50.00|0.00|55.00|12.00|193.00"), Separator}));
    // The deduction without a line shows up again: the only line nets 110, the total 104.
    EXPECT_EQ(report(TotalKind::SelectedRC, 2),
              (QStringList{QStringLiteral("1|H1|40.00|0.00|70.00|0.00|0.00|110.00"), Separator,
                           QStringLiteral(" |hDdf /sd|40.00|0.00|70.00|0.00|6.00|104.00"), Separator}));
    // Has to stand before the refusals, which add messages of their own; it shows that the
    // accepted calls raised none.
    EXPECT_TRUE(shown().isEmpty());

    EXPECT_EQ(report(TotalKind::SelectedSchool, 0), QStringList{QStringLiteral("refused")});
    EXPECT_EQ(report(TotalKind::SelectedRC, 0), QStringList{QStringLiteral("refused")});
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("C:Select School from the list."),
                                    QStringLiteral("C:Select Resource Center from the list.")}));
}

TEST_P(HeadingTotalsTest, SchoolWiseGivesEveryOfficeItsTitleAndTotal)
{
    // Five blank cells between the title and the local level name, which sits in the last of the
    // eight columns.
    const QString blanks = QStringLiteral("| | | | | |");
    // The serial of the titles runs on through the offices, 1 to 4. Deurali has no release and
    // still gets its title and a total of zeros, but no heading line.
    EXPECT_EQ(report(TotalKind::SchoolWise),
              (QStringList{QStringLiteral("1|Adarsha -vftf g+=M 1001_") + blanks + QStringLiteral("Pokhara"),
                           QStringLiteral("1|H1|100.00|50.00|0.00|0.00|10.00|140.00"),
                           QStringLiteral("2|H2|0.00|0.00|0.00|50.00|2.00|48.00"),
                           QStringLiteral(" |hDdf /sd|100.00|50.00|0.00|50.00|12.00|188.00"),
                           QStringLiteral("2|Bal Kalyan -vftf g+=M 1002_") + blanks + QStringLiteral("Pokhara"),
                           QStringLiteral("1|H1|0.00|0.00|0.00|5.00|0.00|5.00"),
                           QStringLiteral(" |hDdf /sd|0.00|0.00|0.00|5.00|0.00|5.00"),
                           QStringLiteral("3|Chandra -vftf g+=M 1003_") + blanks + QStringLiteral("Annapurna"),
                           QStringLiteral("1|H1|40.00|0.00|70.00|0.00|0.00|110.00"),
                           QStringLiteral(" |hDdf /sd|40.00|0.00|70.00|0.00|6.00|104.00"),
                           QStringLiteral("4|Deurali -vftf g+=M 1004_") + blanks + QStringLiteral("Machhapuchchhre"),
                           QStringLiteral(" |hDdf /sd|0.00|0.00|0.00|0.00|0.00|0.00")}));
}

TEST_P(HeadingTotalsTest, RCWiseGivesEveryLocalLevelByNameItsBlock)
{
    // Six blank cells, because the title of a local level leaves the last column empty as well.
    const QString blanks = QStringLiteral("| | | | | | ");
    // Blocks go by name and not by number: Annapurna is level 2, Machhapuchchhre 3 and Pokhara 1.
    EXPECT_EQ(report(TotalKind::RCWise),
              (QStringList{QStringLiteral("1|Annapurna ->f]ts]Gb|_") + blanks,
                           QStringLiteral("1|H1|40.00|0.00|70.00|0.00|0.00|110.00"),
                           QStringLiteral(" |hDdf /sd|40.00|0.00|70.00|0.00|6.00|104.00"),
                           QStringLiteral("2|Machhapuchchhre ->f]ts]Gb|_") + blanks,
                           QStringLiteral(" |hDdf /sd|0.00|0.00|0.00|0.00|0.00|0.00"),
                           QStringLiteral("3|Pokhara ->f]ts]Gb|_") + blanks,
                           QStringLiteral("1|H1|100.00|50.00|0.00|5.00|10.00|145.00"),
                           QStringLiteral("2|H2|0.00|0.00|0.00|50.00|2.00|48.00"),
                           QStringLiteral(" |hDdf /sd|100.00|50.00|0.00|55.00|12.00|193.00")}));
}

TEST_P(HeadingTotalsTest, EveryKindCostsAFixedNumberOfQueries)
{
    // Sixteen more offices over the three local levels, with two releases each; their release ids
    // start at 50, clear of those in SetUp. One query per office would push the counts far past 3
    // or 4.
    for (int sid = 5; sid <= 20; ++sid) {
        addOffice(sid, QStringLiteral("Office %1").arg(sid), 1 + sid % 3);
        addRelease({sid * 10, sid, sid, D1, First, {1, 2, 3}, Primary, 1, 0, 2});
        addRelease({sid * 10 + 1, sid, sid, D2, Monthly, {1, 2, 3}});
    }
    const struct {
        TotalKind kind;
        int statements;
    } cases[] = {{TotalKind::All, 3}, {TotalKind::SelectedRC, 3}, {TotalKind::SchoolWise, 4}, {TotalKind::RCWise, 4}};
    for (const auto &c : cases) {
        // A new counter for each kind keeps the counts apart. Where counting is not available, the
        // test still checks that the report is produced.
        district::SqliteStatementCounter counter(db());
        ASSERT_TRUE(headingTotals(db(), c.kind, 1).has_value());
        if (counter.available()) {
            EXPECT_EQ(counter.count(), c.statements) << int(c.kind);
        }
    }
}

TEST(TotalKinds, TheListAndItsNames)
{
    EXPECT_EQ(totalKinds(), (QStringList{QStringLiteral("<All>"), QStringLiteral("Selected School"),
                                         QStringLiteral("Selected RC"), QStringLiteral("RC Wise"),
                                         QStringLiteral("School Wise")}));
    EXPECT_EQ(totalKindOf(QStringLiteral("RC Wise")), TotalKind::RCWise);
    // Names match case-sensitively, and an unknown one gives no value instead of a default kind.
    EXPECT_FALSE(totalKindOf(QStringLiteral("rc wise")).has_value());
    EXPECT_TRUE(kindTakesName(TotalKind::SelectedRC));
    // SchoolWise covers every office and so takes no name, unlike SelectedRC, which is refused
    // without an id.
    EXPECT_FALSE(kindTakesName(TotalKind::SchoolWise));
}

HV_DB_TEST_SUITE(HeadingTotalsTest);
