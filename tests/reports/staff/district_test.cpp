/*
 * Runs the salary and grade report, the staff details, the pay layout and the retirement list on a
 * generated district of 30 offices and 300 staff, and pins how many SQL statements each one takes.
 * Every fill runs inside a counting helper; its result is then compared with a direct COUNT query
 * or checked for not being empty. The lists share one database, so the district has to be
 * generated before the first of them.
 */
#include "reports/staff/liststest.h"

#include "district/district.h"
#include "district/stafflists.h"
#include "district/statementcounter.h"
#include "reports/staff/retirement.h"
#include "reports/staff/talabreport.h"
#include "reports/staff/teacherdetails.h"
#include "reports/staff/teacherreports.h"

#include <functional>

using namespace hv;
using namespace hv::staffreports;
using namespace hv::test;

namespace {

class StaffListsDistrictTest : public StaffListsTest {};

int count(const QSqlDatabase &db, const QString &sql)
{
    return intOr(scalar(db, sql));
}

} // namespace

TEST_P(StaffListsDistrictTest, EveryListReadsTheDistrictInAFixedNumberOfStatements)
{
    district::DistrictPlan plan;
    plan.offices = 30;
    plan.staff = 300;
    const district::District d = district::generateDistrict(db(), plan);
    const district::StaffLists s = district::generateStaffLists(db(), d);
    // Without retired staff the Retire filters in the COUNT queries below would exclude nobody and
    // prove nothing.
    ASSERT_GT(s.gradeHistory, 0);
    ASSERT_GT(s.retired, 0);

    QList<int> posts;
    for (int sn = 1; sn <= plan.postLevels; ++sn)
        posts << sn;
    // The counter lives just for this call, so it sees what run issues and nothing from the checks
    // between. With no counter available the result is -1, which expectStatements skips; the
    // contents of the lists are still checked then.
    const auto statements = [&](const std::function<void()> &run) {
        district::SqliteStatementCounter counter(db());
        run();
        return counter.available() ? counter.count() : -1;
    };
    const auto expectStatements = [&](int n, const std::function<void()> &run, const char *what) {
        const int seen = statements(run);
        if (seen >= 0) {
            EXPECT_EQ(seen, n) << what;
        }
    };

    reports::ReportList talab;
    expectStatements(
        2,
        [&] {
            fillTalab(db(), {TalabStatuses, posts, QString(), TalabFormat::Grade}, talab);
        },
        "salary and grade report");
    EXPECT_EQ(talab.dataCount(),
              count(db(), QStringLiteral("SELECT COUNT(*) FROM TeacherInfo WHERE Retire = 0 AND Status IN "
                                         "(':yfoL', 'c:yfoL', '/fxt')")));

    reports::ReportList details;
    expectStatements(
        5, [&] { fillTeacherDetails(db(), 7500, details); }, "staff details");
    EXPECT_GT(details.dataCount(), 0);

    TeacherReportOutcome lists;
    // Read outside the counted call, so that its own query does not add to the single statement
    // expected of the pay layout.
    const QStringList statuses = statusesInUse(db());
    expectStatements(
        1,
        [&] {
            lists = teacherReport(db(), {statuses, posts, true});
        },
        "pay layout");
    EXPECT_EQ(lists.list.lines.size(),
              count(db(), QStringLiteral("SELECT COUNT(*) FROM TeacherInfo WHERE Retire <> 1")));

    RetirementOutcome year;
    const RetirementInput in{QStringLiteral("2081\u00F701\u00F701"), QStringLiteral("2081\u00F712\u00F730"), false,
                             ChoiceAll};
    expectStatements(
        1, [&] { year = retirementList(db(), in); }, "retirement list");
    EXPECT_GT(year.list.lines.size(), 0);
}

HV_DB_TEST_SUITE(StaffListsDistrictTest);
