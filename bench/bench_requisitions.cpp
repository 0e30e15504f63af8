// The four-monthly and the annual salary requisitions with every office,
// post and status ticked, and the district's annual budget requirement, each
// against the raw read of the same staff rows (the budget: its grouped source
// read) through the engine's C client in the same run, at 1,000 offices /
// 12,000 staff and 5,000 / 60,000, on SQLite and, when HALVOREN_TEST_PG_HOST is
// set, on PostgreSQL. Target: within 3x, in a fixed number of statements.
#include "benchkit.h"
#include "reportwindowbench.h"
#include "district/payroll.h"

#include "frame/connections.h"
#include "frame/sql.h"
#include "reports/forecast/budget.h"
#include "reports/forecast/requisition.h"

#include <QApplication>
#include <cstdio>
#include <functional>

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

// One report: its load (the lines it writes) and its raw statement.
struct Report {
    std::function<hv::reports::ReportList()> load;
    std::function<hv::SqlPart()> statement;
};

void BM_Report(benchmark::State &state, const Engine *e, const Report *report)
{
    hv::bench::useEngine(*e);
    qsizetype lines = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(lines = report->load().lines.size());
    state.counters["lines"] = double(lines);
    hv::bench::countStatements(state, hv::mainDb(), [&] { report->load(); });
}

void BM_ReportWindow(benchmark::State &state, const Engine *e, const Report *report)
{
    hv::bench::useEngine(*e);
    hv::bench::timeReportWindow(state, report->load);
}

void BM_ReportRaw(benchmark::State &state, const Engine *e, const Report *report)
{
    hv::bench::useEngine(*e);
    hv::bench::readRaw(state, *e, QList<hv::SqlPart>{report->statement()});
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    std::vector<std::unique_ptr<Report>> reports;
    return hv::bench::runDistrictBenchmarks(
        argc, argv, QStringLiteral("requisitions"),
        [&](const Engine &e, const hv::district::District &) {
            markServiceStates(hv::mainDb());
            if (e.isPostgres())
                hv::exec(hv::mainDb(), QStringLiteral("VACUUM ANALYZE"));
            const std::string suffix = "/" + e.label.toStdString();
            const auto add = [&](const char *name, Report report) {
                reports.push_back(std::make_unique<Report>(std::move(report)));
                hv::bench::registerBenchmark((name + suffix).c_str(), BM_Report, &e, reports.back().get())
                    ->Unit(benchmark::kMillisecond);
                hv::bench::registerBenchmark((name + std::string("Raw") + suffix).c_str(), BM_ReportRaw, &e,
                                             reports.back().get())
                    ->Unit(benchmark::kMillisecond);
                hv::bench::registerBenchmark((name + std::string("Window") + suffix).c_str(), BM_ReportWindow, &e,
                                             reports.back().get())
                    ->Unit(benchmark::kMillisecond);
            };
            const RequisitionChoice c = everything();
            const hv::forecast::BudgetInput budget{QStringLiteral("2080\u00F703\u00F715"), QStringLiteral("7500"),
                                                   hv::district::staffStatuses().mid(0, 3)};
            add("Demand", {[c] { return hv::forecast::loadDemand(hv::mainDb(), c); },
                           [c] { return hv::forecast::demandStatement(c); }});
            add("Annual", {[c] { return hv::forecast::loadAnnual(hv::mainDb(), c); },
                           [c] { return hv::forecast::annualStatement(c); }});
            add("Budget", {[budget] { return hv::forecast::loadBudget(hv::mainDb(), budget); },
                           [] { return hv::forecast::budgetStatement(); }});
        },
        [](const hv::bench::RatioReporter &r, const auto &engines) {
            r.printRatios(engines, "Demand", "DemandRaw", "four-monthly requisition", 3);
            r.printRatios(engines, "Annual", "AnnualRaw", "annual requisition", 3);
            r.printRatios(engines, "Budget", "BudgetRaw", "budget requirement", 3);
            r.printWindowPairs(3);
        });
}
