// The four-monthly and the annual salary requisitions with every office,
// post and status ticked, and the district's annual budget requirement, each
// against the raw read of the same staff rows (the budget: its grouped source
// read) through the engine's C client in the same run, at 1,000 offices /
// 12,000 staff and 5,000 / 60,000, on SQLite and, when HALVOREN_TEST_PG_HOST is
// set, on PostgreSQL. Target: within 3x, in a fixed number of statements.
#include "benchsupport.h"

#include "district/district.h"
#include "district/payroll.h"
#include "district/statementcounter.h"

#include "calendar/error.h"
#include "frame/connections.h"
#include "frame/sql.h"
#include "reports/forecast/budget.h"
#include "reports/forecast/requisition.h"

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>

namespace {

using hv::bench::Engine;
using hv::forecast::RequisitionChoice;

// Every office, post and offered status.
RequisitionChoice everything()
{
    RequisitionChoice c;
    c.several = true;
    for (const QSqlRecord &r : hv::rows(hv::mainDb(), QStringLiteral("SELECT SID FROM School ORDER BY SID")))
        c.offices << r.value(0).toInt();
    for (const QSqlRecord &r : hv::rows(hv::mainDb(), QStringLiteral("SELECT SN FROM TLevel ORDER BY SN")))
        c.posts << r.value(0).toInt();
    c.statuses = hv::district::staffStatuses().mid(0, 3);
    return c;
}

// Some staff retired, stopped and on leave, the same for the same district.
void markServiceStates(const QSqlDatabase &db)
{
    hv::exec(db, QStringLiteral("UPDATE TeacherInfo SET Retire = 1 WHERE TID % 40 = 7"));
    hv::exec(db, QStringLiteral("UPDATE TeacherInfo SET Stop = 1 WHERE TID % 60 = 11"));
    hv::exec(db, QStringLiteral("UPDATE TeacherInfo SET Leave = 1 WHERE TID % 75 = 13"));
}

template <class Fill>
void measure(benchmark::State &state, const Engine *e, Fill fill)
{
    hv::bench::useEngine(*e);
    const RequisitionChoice c = everything();
    qsizetype lines = 0;
    for (auto _ : state) {
        lines = fill(c).lines.size();
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = double(lines);
    hv::district::SqliteStatementCounter counter(hv::mainDb());
    if (counter.available()) {
        fill(c);
        state.counters["statements"] = counter.count();
    }
}

void raw(benchmark::State &state, const Engine *e, const hv::SqlPart &statement)
{
    hv::bench::RawClient client(*e);
    for (auto _ : state)
        benchmark::DoNotOptimize(client.run(statement));
}

void BM_Demand(benchmark::State &state, const Engine *e)
{
    measure(state, e, [](const RequisitionChoice &c) { return hv::forecast::loadDemand(hv::mainDb(), c); });
}

void BM_DemandRaw(benchmark::State &state, const Engine *e)
{
    hv::bench::useEngine(*e);
    raw(state, e, hv::forecast::demandStatement(everything()));
}

void BM_Annual(benchmark::State &state, const Engine *e)
{
    measure(state, e, [](const RequisitionChoice &c) { return hv::forecast::loadAnnual(hv::mainDb(), c); });
}

void BM_AnnualRaw(benchmark::State &state, const Engine *e)
{
    hv::bench::useEngine(*e);
    raw(state, e, hv::forecast::annualStatement(everything()));
}

void BM_Budget(benchmark::State &state, const Engine *e)
{
    const hv::forecast::BudgetInput in{QStringLiteral("2080\u00F703\u00F715"), QStringLiteral("7500"),
                                       hv::district::staffStatuses().mid(0, 3)};
    measure(state, e, [&](const RequisitionChoice &) { return hv::forecast::loadBudget(hv::mainDb(), in); });
}

void BM_BudgetRaw(benchmark::State &state, const Engine *e)
{
    hv::bench::useEngine(*e);
    raw(state, e, hv::forecast::budgetStatement());
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir home;
    qputenv("HALVOREN_HOME", home.path().toLocal8Bit());
    const std::vector<std::unique_ptr<Engine>> engines = hv::bench::makeEngines(QStringLiteral("ZUBforecast"));

    int rc = 0;
    try {
        for (const auto &e : engines) {
            hv::bench::createAndOpen(*e);
            hv::district::DistrictPlan plan;
            plan.offices = e->offices;
            plan.staff = e->offices * 12;
            const hv::district::District d = hv::district::generateDistrict(hv::mainDb(), plan);
            hv::district::generatePayroll(hv::mainDb(), d);
            markServiceStates(hv::mainDb());
            std::printf("%s district: %d offices, %d staff\n", qPrintable(e->label), plan.offices, plan.staff);
            const QString suffix = QStringLiteral("/%1/%2").arg(e->label).arg(e->offices);
            const auto add = [&](const char *name, auto fn) {
                benchmark::RegisterBenchmark(qPrintable(QString::fromLatin1(name) + suffix), fn, e.get())
                    ->Unit(benchmark::kMillisecond);
            };
            add("Demand", BM_Demand);
            add("DemandRaw", BM_DemandRaw);
            add("Annual", BM_Annual);
            add("AnnualRaw", BM_AnnualRaw);
            add("Budget", BM_Budget);
            add("BudgetRaw", BM_BudgetRaw);
        }
        benchmark::Initialize(&argc, argv);
        hv::bench::RatioReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        benchmark::Shutdown();
    } catch (const hv::AppError &e) {
        std::fprintf(stderr, "bench_requisitions: %d: %s\n", e.number(), qPrintable(e.description()));
        rc = 1;
    }
    for (const auto &e : engines)
        hv::bench::dropDatabase(*e);
    hv::removeConnection(hv::MainConn);
    return rc;
}
