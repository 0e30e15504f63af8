/*
 * Checks the grid that spreads staff over grade steps 0 to 19, post by post within a class, with a
 * total for the class. The fixture seeds posts, scale rows and staff chosen to touch the rounding,
 * fallback and exclusion rules. The first test compares the whole grid and tries the rounding
 * directly, the second empties the staff table, and the third splits the exported text into lines.
 * Grids are compared as rows of cells joined by bars, so a shifted cell fails as surely as a wrong
 * number.
 */
#include "staffingtest.h"

#include "reports/staff/gradesteps.h"
#include "reports/staff/legacy_strings.h"

using namespace hv;
using namespace hv::staffreports;
using namespace hv::test;

namespace {

// A grid row: a blank, the text, the total, then the step counts by step.
QString row(const QString &text, const QString &total = {}, const QMap<int, int> &steps = {})
{
    // Cells 3 to 22 hold steps 0 to 19, so step 4 goes to cell 7 and the last cell stays empty.
    QStringList cells(24);
    cells[0] = QStringLiteral(" ");
    cells[1] = text;
    cells[2] = total;
    for (auto it = steps.begin(); it != steps.end(); ++it)
        cells[3 + it.key()] = QString::number(it.value());
    return cells.join(QLatin1Char('|'));
}

// 23 bars are 24 empty cells. This differs from row({}), whose first cell holds a blank.
const QString Empty = QString(23, QLatin1Char('|'));

class GradeStepTest : public StaffingTest {
protected:
    void SetUp() override
    {
        StaffingTest::SetUp();
        // A skip or fatal failure in the base SetUp ends that function alone, so this one has to
        // return by itself before it writes to the database.
        if (IsSkipped() || HasFatalFailure())
            return;
        addPost(1, QStringLiteral("PT1"), ClassPrimary);
        addPost(2, QStringLiteral("PT2"), ClassPrimary);
        addPost(3, QStringLiteral("LS1"), ClassLowerSecondary);
        addPost(4, QStringLiteral("S t\u00ABtLo"), ClassSecondary);
        addPost(5, QStringLiteral("B1"), QStringLiteral("cf=lj="));
        // No staff member holds this post, so the expected grid has no row for it, whereas post 4
        // gets a row of 0 through its retired member.
        addPost(6, QStringLiteral("LS2"), ClassLowerSecondary);
        addSchool(1, QStringLiteral("Adarsha"), 1, 1, 100.0);
        addScale(1, 1, 100);
        addScale(2, 1, 999); // a second scale row of the post is not read
        addScale(3, 5, 50);
        const QString P = StatusPermanent;
        addStaff({1, 1, 1, P, 250.0});   // 2.5 steps: 2
        addStaff({2, 1, 1, P, 350.0});   // 3.5 steps: 4
        addStaff({3, 1, 1, P, 350.0});
        addStaff({4, 1, 1, P, 400.0, 0, 0, 0, {}, 10}); // another group, the same cell
        addStaff({5, 1, 1, P, 2000.0});  // 20 steps: with 0
        addStaff({6, 1, 1, P, -100.0});  // below 0: with 0
        addStaff({7, 1, 1, P, 0.0});
        addStaff({8, 1, 1, P, QVariant()}); // no grade: not counted
        addStaff({9, 1, 1, P, 100.0, 0, 1}); // retired
        // No scale row: the previous post's step, kept for the post's later groups.
        addStaff({10, 1, 2, P, 300.0, 0, 0, 0, 1});
        // With the step of 100 carried over from PT1, 300 and 500 land in steps 3 and 5.
        addStaff({11, 1, 2, P, 500.0});
        // No scale row here nor for the previous post: a step of 1.
        addStaff({12, 1, 3, P, 3.0, 0, 0, 0, 6});
        // With a step of 1, 19.4 rounds to 19, the last step that has a column.
        addStaff({13, 1, 3, P, 19.4});
        // Temporary members get a row of their own below the permanent ones. Of these three just
        // this one counts, the others being retired or without a grade, and the class total
        // becomes 2 + 1 = 3.
        addStaff({14, 1, 3, StatusTemporary, 0.0});
        addStaff({15, 1, 3, StatusTemporary, 0.0, 0, 1});
        addStaff({16, 1, 3, StatusTemporary, QVariant()});
        addStaff({17, 1, 4, P, 100.0, 0, 1}); // the post's only permanent member is retired
        // The two relief members appear in a row below the class total, which stays at 0.
        addStaff({18, 1, 4, StatusRelief, 0.0});
        addStaff({19, 1, 4, StatusRelief, 0.0});
        addStaff({20, 1, 5, P, 100.0}); // basic-school post: not counted
    }
};

} // namespace

TEST_P(GradeStepTest, PostsSpreadOverTheirStepsClassByClass)
{
    const reports::ReportList grid = gradeStepCounts(db());
    EXPECT_EQ(joined(grid),
              (QStringList{Empty, row(QStringLiteral("k|f=lj= tkm{")),
                           row(QStringLiteral("PT1"), QStringLiteral("7"), {{0, 3}, {2, 1}, {4, 3}}),
                           row(QStringLiteral("PT2"), QStringLiteral("2"), {{3, 1}, {5, 1}}),
                           row(QStringLiteral("      hDdf"), QStringLiteral("9")), row({}),
                           row(QStringLiteral("lg=df=lj= tkm{")),
                           row(QStringLiteral("LS1"), QStringLiteral("2"), {{3, 1}, {19, 1}}),
                           row(QStringLiteral("LS1 -c:yfoL_"), QStringLiteral("1"), {{0, 1}}),
                           row(QStringLiteral("      hDdf"), QStringLiteral("3")), row({}),
                           row(QStringLiteral("df=lj= tkm{")), row(QStringLiteral("S t\u00ABtLo"), QStringLiteral("0")),
                           row(QStringLiteral("      hDdf"), QStringLiteral("0")),
                           row(QStringLiteral("S c:yfoL"), QStringLiteral("2"), {{0, 2}}), row({})}));
    EXPECT_EQ(grid.columnCount(), 24);
    EXPECT_EQ(gradeStepSql().size(), 4);

    // Halves go to the even step: 250 / 100 = 2.5 gives 2, 350 / 100 = 3.5 gives 4. 1949 is 19.49
    // and stays in 19, but 1950 is 19.5, rounds to 20 and falls into column 0, as a negative grade
    // does.
    const QList<std::tuple<double, double, int>> cases{
        {250, 100, 2}, {350, 100, 4}, {1949, 100, 19}, {1950, 100, 0}, {2000, 100, 0}, {-100, 100, 0}, {40, 100, 0},
        {60, 100, 1}};
    for (const auto &[grade, step, column] : cases)
        EXPECT_EQ(gradeStepColumn(grade, step), column) << grade;
}

TEST_P(GradeStepTest, AnEmptyDatabaseGivesTitlesAndZeroTotals)
{
    // Posts and scale rows stay in place, so the result shows that a post row depends on staff and
    // not on the post table.
    exec(db(), "DELETE FROM TeacherInfo");
    EXPECT_EQ(joined(gradeStepCounts(db())),
              (QStringList{Empty, row(QStringLiteral("k|f=lj= tkm{")), row(QStringLiteral("      hDdf"), QStringLiteral("0")),
                           row({}), row(QStringLiteral("lg=df=lj= tkm{")),
                           row(QStringLiteral("      hDdf"), QStringLiteral("0")), row({}),
                           row(QStringLiteral("df=lj= tkm{")), row(QStringLiteral("      hDdf"), QStringLiteral("0")),
                           row({})}));
}

TEST_P(GradeStepTest, ExportCarriesTheDateLineAndTheHeadingRow)
{
    const QStringList lines =
        gradeStepExportText(gradeStepCounts(db()), ctx().office, ctx().todayBS).split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 6);
    EXPECT_EQ(lines.at(0), QStringLiteral("Jilla Shiksha Karyalaya"));
    EXPECT_EQ(lines.at(1), QStringLiteral("Kaski"));
    EXPECT_EQ(lines.at(2), QStringLiteral("ldltM 2081\u00F705\u00F710"));
    QStringList heading{QStringLiteral(" "), QStringLiteral("tx\u00F7>])fL"), QStringLiteral(";+Vof")};
    for (int s = 0; s < 20; ++s)
        heading << QStringLiteral("%1 u|]*").arg(s);
    // The 24th column has an empty caption; without it the expected line would lack its closing
    // tab.
    heading << QString();
    EXPECT_EQ(lines.at(3), heading.join(QLatin1Char('\t')));
    EXPECT_EQ(lines.at(4), QString()); // the empty row under the headings
    EXPECT_EQ(lines.at(5), QStringLiteral(" \tk|f=lj= tkm{") + QString(22, QLatin1Char('\t')));
    // Three lines above the headings, the heading row, and the 16 grid rows listed in the first
    // test.
    EXPECT_EQ(lines.size(), 3 + 1 + 16);
}

HV_DB_TEST_SUITE(GradeStepTest);
