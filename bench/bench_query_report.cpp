// The query window on a generated district (1,000 offices / 12,000 staff and
// 5,000 / 60,000), on SQLite and, when HALVOREN_TEST_PG_HOST is set, on
// PostgreSQL: the ready-made "School" list for all staff and the "Level" list,
// each in a fixed number of statements, and "Salary Status" run into the grid
// on the read-only query connection, each against the raw read of the same
// statement through the engine's C client in the same run; each also in the
// window as its user waits for it (the run in the window's worker thread, the
// grid or list filled, one paint). Target: within 3x.
#include "benchkit.h"

#include "frame/connections.h"
#include "frame/readonlyquery.h"
#include "frame/sql.h"
#include "reports/forecast/querystatement.h"
#include "reports/forecast/readylists.h"
#include "reports/forecast/sqlstatementwindow.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTreeWidget>
#include <functional>

namespace {

using hv::bench::Engine;
using namespace hv::forecast;

void countStatements(benchmark::State &state, const std::function<void()> &fn)
{
    hv::bench::countStatements(state, hv::mainDb(), fn);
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
    hv::bench::readRaw(state, *e, QList{hv::SqlPart{schoolQuery(QStringLiteral("All")), {}}});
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
    hv::bench::readRaw(state, *e, QList{levelStatement()});
}

// Typed text as "Run>>" takes it: on the query connection, into the grid's model.
void BM_SalaryStatus(benchmark::State &state, const Engine *e)
{
    hv::bench::useEngine(*e);
    const QString text = salaryStatusText(e->isPostgres());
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
    hv::bench::readRaw(state, *e, QList{hv::SqlPart{salaryStatusText(e->isPostgres()), {}}});
}

// The window as its user waits for it: act (a menu item or "Run>>"), then the
// rows shown and painted. A box the window shows instead fails the run.
void timeQueryWindow(benchmark::State &state, const std::function<void(SqlStatementWindow &)> &act)
{
    SqlStatementWindow w;
    hv::bench::timeWindow(state, w, [&] { act(w); });
    state.counters["rows"] = !w.gridView()->isHidden() ? w.gridModel()->rowCount() : w.list()->model()->rowCount();
}

void BM_SchoolListWindow(benchmark::State &state, const Engine *e)
{
    hv::bench::useEngine(*e);
    timeQueryWindow(state, [](SqlStatementWindow &w) { w.loadList(ListKind::School, QStringLiteral("All")); });
}

void BM_LevelListWindow(benchmark::State &state, const Engine *e)
{
    hv::bench::useEngine(*e);
    timeQueryWindow(state, [](SqlStatementWindow &w) { w.loadList(ListKind::Level); });
}

// "Run>>" on the typed text: the statement in the window's worker thread until
// its rows are in the grid.
void BM_SalaryStatusWindow(benchmark::State &state, const Engine *e)
{
    hv::bench::useEngine(*e);
    const QString text = salaryStatusText(e->isPostgres());
    timeQueryWindow(state, [&](SqlStatementWindow &w) {
        w.sqlBox()->setPlainText(text);
        w.runQuery();
    });
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    return hv::bench::runDistrictBenchmarks(
        argc, argv, QStringLiteral("query"),
        [](const Engine &e, const hv::district::District &) {
            const std::string suffix = "/" + e.label.toStdString();
            const auto add = [&](const char *name, auto fn) {
                hv::bench::registerBenchmark((name + suffix).c_str(), fn, &e)->Unit(benchmark::kMillisecond);
            };
            add("SchoolList", BM_SchoolList);
            add("SchoolListRaw", BM_SchoolListRaw);
            add("LevelList", BM_LevelList);
            add("LevelListRaw", BM_LevelListRaw);
            add("SalaryStatus", BM_SalaryStatus);
            add("SalaryStatusRaw", BM_SalaryStatusRaw);
            add("SchoolListWindow", BM_SchoolListWindow);
            add("LevelListWindow", BM_LevelListWindow);
            add("SalaryStatusWindow", BM_SalaryStatusWindow);
        },
        [](const hv::bench::RatioReporter &r, const auto &) {
            r.printRawPairs(3.0);
            r.printWindowPairs(3.0);
            hv::removeConnection(hv::QueryConn);
        });
}
