// The query window on a generated district (1,000 offices / 12,000 staff and
// 5,000 / 60,000), on SQLite and, when HALVOREN_TEST_PG_HOST is set, on
// PostgreSQL: the ready-made "School" list for all staff and the "Level" list,
// each in a fixed number of statements, and "Salary Status" run into the grid
// on the read-only query connection, each against the raw read of the same
// statement through the engine's C client in the same run. Target: within 3x.
#include "benchsupport.h"

#include "district/district.h"
#include "district/statementcounter.h"

#include "calendar/error.h"
#include "frame/connections.h"
#include "frame/readonlyquery.h"
#include "frame/sql.h"
#include "reports/forecast/querystatement.h"
#include "reports/forecast/readylists.h"
#include "reports/forecast/sqlstatementwindow.h"

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>

namespace {

using hv::bench::Engine;
using namespace hv::forecast;

void countStatements(benchmark::State &state, const std::function<void()> &fn)
{
    hv::district::SqliteStatementCounter counter(hv::mainDb());
    if (counter.available()) {
        fn();
        state.counters["statements"] = counter.count();
    }
}

void BM_SchoolList(benchmark::State &state, const Engine *e)
{
    hv::bench::useEngine(*e);
    int count = 0;
    for (auto _ : state) {
        const ReadyList l = loadData(hv::mainDb(), ListKind::School, QStringLiteral("All"));
        count = l.count;
        benchmark::DoNotOptimize(l.list.lines.size());
    }
    state.counters["rows"] = count;
    countStatements(state, [] { loadData(hv::mainDb(), ListKind::School, QStringLiteral("All")); });
}

void BM_SchoolListRaw(benchmark::State &state, const Engine *e)
{
    hv::bench::useEngine(*e);
    hv::bench::RawClient raw(*e);
    const hv::SqlPart statement{schoolQuery(QStringLiteral("All")), {}};
    for (auto _ : state)
        benchmark::DoNotOptimize(raw.run(statement));
}

void BM_LevelList(benchmark::State &state, const Engine *e)
{
    hv::bench::useEngine(*e);
    for (auto _ : state)
        benchmark::DoNotOptimize(loadData(hv::mainDb(), ListKind::Level).count);
    countStatements(state, [] { loadData(hv::mainDb(), ListKind::Level); });
}

void BM_LevelListRaw(benchmark::State &state, const Engine *e)
{
    hv::bench::useEngine(*e);
    hv::bench::RawClient raw(*e);
    const hv::SqlPart statement = levelStatement();
    for (auto _ : state)
        benchmark::DoNotOptimize(raw.run(statement));
}

// Typed text as "Run>>" takes it: on the query connection, into the grid's model.
void BM_SalaryStatus(benchmark::State &state, const Engine *e)
{
    hv::bench::useEngine(*e);
    const QString text = salaryStatusText(e->label == QLatin1String("postgres"));
    QueryGridModel model;
    for (auto _ : state) {
        hv::ReadOnlyQuery query;
        model.setGrid(buildGrid(query.run(text), -1, text));
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.counters["rows"] = model.rowCount();
}

void BM_SalaryStatusRaw(benchmark::State &state, const Engine *e)
{
    hv::bench::useEngine(*e);
    hv::bench::RawClient raw(*e);
    const hv::SqlPart statement{salaryStatusText(e->label == QLatin1String("postgres")), {}};
    for (auto _ : state)
        benchmark::DoNotOptimize(raw.run(statement));
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir home;
    qputenv("HALVOREN_HOME", home.path().toLocal8Bit());
    const std::vector<std::unique_ptr<Engine>> engines = hv::bench::makeEngines(QStringLiteral("ZUBquery"));

    int rc = 0;
    try {
        for (const auto &e : engines) {
            hv::bench::createAndOpen(*e);
            hv::district::DistrictPlan plan;
            plan.offices = e->offices;
            plan.staff = e->offices * 12;
            hv::district::generateDistrict(hv::mainDb(), plan);
            std::printf("%s district: %d offices, %d staff\n", qPrintable(e->label), plan.offices, plan.staff);
            const QString suffix = QStringLiteral("/%1/%2").arg(e->label).arg(e->offices);
            const auto add = [&](const char *name, auto fn) {
                benchmark::RegisterBenchmark(qPrintable(QString::fromLatin1(name) + suffix), fn, e.get())
                    ->Unit(benchmark::kMillisecond);
            };
            add("SchoolList", BM_SchoolList);
            add("SchoolListRaw", BM_SchoolListRaw);
            add("LevelList", BM_LevelList);
            add("LevelListRaw", BM_LevelListRaw);
            add("SalaryStatus", BM_SalaryStatus);
            add("SalaryStatusRaw", BM_SalaryStatusRaw);
        }
        benchmark::Initialize(&argc, argv);
        hv::bench::RatioReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        benchmark::Shutdown();
    } catch (const hv::AppError &e) {
        std::fprintf(stderr, "bench_query_report: %d: %s\n", e.number(), qPrintable(e.description()));
        rc = 1;
    }
    hv::removeConnection(hv::QueryConn);
    for (const auto &e : engines)
        hv::bench::dropDatabase(*e);
    hv::removeConnection(hv::MainConn);
    return rc;
}
