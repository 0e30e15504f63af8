// The staff lists over the district (1,000 and 5,000 offices), on SQLite and,
// when HALVOREN_TEST_PG_HOST is set, on PostgreSQL, each against its own
// statements read through the engine's C client in the same run: the salary
// and grade report's first format with every status and post ticked, staff
// details of all four groups, the pay layout of the lists by status and post
// with every status and post, and a year's retirement list. Target: within 3x
// of the raw read, with a fixed number of statements.
#include "benchsupport.h"
#include "district/district.h"
#include "district/stafflists.h"
#include "district/statementcounter.h"

#include "calendar/error.h"
#include "frame/connections.h"
#include "frame/sql.h"
#include "reports/staff/legacy_strings.h"
#include "reports/staff/retirement.h"
#include "reports/staff/talabreport.h"
#include "reports/staff/teacherdetails.h"
#include "reports/staff/teacherreports.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

namespace {

using hv::SqlPart;
using hv::bench::Engine;
using hv::bench::RawClient;
using hv::bench::useEngine;
namespace sr = hv::staffreports;

void countStatements(benchmark::State &state, const std::function<void()> &run)
{
    hv::district::SqliteStatementCounter counter(hv::mainDb());
    if (counter.available()) {
        run();
        state.counters["statements"] = counter.count();
    }
}

void rawRun(benchmark::State &state, const Engine *e, const QList<SqlPart> &statements)
{
    RawClient raw(*e);
    for (auto _ : state)
        for (const SqlPart &s : statements)
            benchmark::DoNotOptimize(raw.run(s));
}

QList<int> everyPost()
{
    QList<int> out;
    QSqlQuery q = hv::exec(hv::mainDb(), QStringLiteral("SELECT SN FROM TLevel ORDER BY SN"));
    while (q.next())
        out << q.value(0).toInt();
    return out;
}

sr::TalabInput talabInput()
{
    return {sr::TalabStatuses, everyPost(), QString(), sr::TalabFormat::Grade};
}

sr::TeacherReportInput payInput()
{
    return {sr::statusesInUse(hv::mainDb()), everyPost(), true};
}

const sr::RetirementInput yearInput{QStringLiteral("2081\u00F701\u00F701"), QStringLiteral("2081\u00F712\u00F730"),
                                    false, sr::ChoiceAll};

void BM_Talab(benchmark::State &state, const Engine *e)
{
    useEngine(*e);
    const sr::TalabInput in = talabInput();
    hv::reports::ReportList list;
    for (auto _ : state)
        sr::fillTalab(hv::mainDb(), in, list);
    state.counters["rows"] = list.dataCount();
    countStatements(state, [&] { sr::fillTalab(hv::mainDb(), in, list); });
}

void BM_TalabRaw(benchmark::State &state, const Engine *e)
{
    useEngine(*e);
    rawRun(state, e,
           {SqlPart{QStringLiteral("SELECT TID, OldGrade, OldPerGrade FROM GradeHistry ORDER BY TID"), {}},
            sr::talabStaffSql(talabInput())});
}

void BM_Details(benchmark::State &state, const Engine *e)
{
    useEngine(*e);
    hv::reports::ReportList list;
    for (auto _ : state)
        sr::fillTeacherDetails(hv::mainDb(), 7500, list);
    state.counters["rows"] = list.dataCount();
    countStatements(state, [&] { sr::fillTeacherDetails(hv::mainDb(), 7500, list); });
}

void BM_DetailsRaw(benchmark::State &state, const Engine *e)
{
    useEngine(*e);
    const int n = int(sr::allowanceHeadings(hv::mainDb()).size());
    QList<SqlPart> statements{{QStringLiteral("SELECT Name FROM Allowance ORDER BY SN"), {}}};
    for (const QStringList &group : sr::teacherDetailsGroups())
        statements << sr::teacherDetailsSql(n, group);
    rawRun(state, e, statements);
}

void BM_PayLayout(benchmark::State &state, const Engine *e)
{
    useEngine(*e);
    const sr::TeacherReportInput in = payInput();
    int rows = 0;
    for (auto _ : state)
        rows = int(sr::teacherReport(hv::mainDb(), in).list.lines.size());
    state.counters["rows"] = rows;
    countStatements(state, [&] { sr::teacherReport(hv::mainDb(), in); });
}

void BM_PayLayoutRaw(benchmark::State &state, const Engine *e)
{
    useEngine(*e);
    rawRun(state, e, {sr::teacherReportSql(payInput())});
}

void BM_Retirement(benchmark::State &state, const Engine *e)
{
    useEngine(*e);
    int rows = 0;
    for (auto _ : state)
        rows = int(sr::retirementList(hv::mainDb(), yearInput).list.lines.size());
    state.counters["rows"] = rows;
    countStatements(state, [&] { sr::retirementList(hv::mainDb(), yearInput); });
}

void BM_RetirementRaw(benchmark::State &state, const Engine *e)
{
    useEngine(*e);
    rawRun(state, e, {sr::retirementSql(yearInput)});
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir home;
    qputenv("HALVOREN_HOME", home.path().toLocal8Bit());
    const std::vector<std::unique_ptr<Engine>> engines = hv::bench::makeEngines(QStringLiteral("ZUBlists"));

    int rc = 0;
    try {
        for (const auto &e : engines) {
            hv::bench::createAndOpen(*e);
            hv::district::DistrictPlan plan;
            plan.offices = e->offices;
            plan.staff = e->offices * 12;
            const hv::district::District d = hv::district::generateDistrict(hv::mainDb(), plan);
            const hv::district::StaffLists s = hv::district::generateStaffLists(hv::mainDb(), d);
            std::printf("%s district: %d offices, %d staff, %d grade histories, %d retiring, %d retired\n",
                        qPrintable(e->label), plan.offices, plan.staff, s.gradeHistory, s.retiring, s.retired);
            const QString suffix = QStringLiteral("/%1/%2").arg(e->label).arg(e->offices);
            const auto add = [&](const char *name, auto fn) {
                benchmark::RegisterBenchmark(qPrintable(QString::fromLatin1(name) + suffix), fn, e.get())
                    ->Unit(benchmark::kMillisecond);
            };
            add("Talab", BM_Talab);
            add("TalabRaw", BM_TalabRaw);
            add("Details", BM_Details);
            add("DetailsRaw", BM_DetailsRaw);
            add("PayLayout", BM_PayLayout);
            add("PayLayoutRaw", BM_PayLayoutRaw);
            add("Retirement", BM_Retirement);
            add("RetirementRaw", BM_RetirementRaw);
        }
        benchmark::Initialize(&argc, argv);
        hv::bench::RatioReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        benchmark::Shutdown();
    } catch (const hv::AppError &e) {
        std::fprintf(stderr, "bench_staff_lists: %d: %s\n", e.number(), qPrintable(e.description()));
        rc = 1;
    }
    for (const auto &e : engines)
        hv::bench::dropDatabase(*e);
    hv::removeConnection(hv::MainConn);
    return rc;
}
