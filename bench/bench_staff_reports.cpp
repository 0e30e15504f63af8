// The salary profile of the office with the most saved salary rows over the
// generated year, and the salary statement of the staff member with the most
// rows (1,000 and 5,000 offices), on SQLite and, when HALVOREN_TEST_PG_HOST is
// set, on PostgreSQL, each against the same row statements read through the
// engine's C client in the same run.
#include "benchkit.h"
#include "district/releaseyear.h"
#include "reportwindowbench.h"

#include "frame/connections.h"
#include "frame/sql.h"
#include "reports/staff/salaryprofile.h"
#include "reports/staff/statement.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlRecord>
#include <cstdio>
#include <functional>

namespace {

using hv::bench::Engine;
using hv::bench::useEngine;
using hv::SqlPart;

void countStatements(benchmark::State &state, const std::function<void()> &run)
{
    hv::bench::countStatements(state, hv::mainDb(), run);
}

void rawRun(benchmark::State &state, const Engine *e, const QList<SqlPart> &statements)
{
    hv::bench::readRaw(state, *e, statements);
}

// The office with the most salary rows, over the whole year.
hv::staffreports::ProfileInput profileInput()
{
    const auto busiest = hv::firstRow(hv::mainDb(), QStringLiteral("SELECT SID, COUNT(*) FROM SalaryProfile GROUP BY SID "
                                                                   "ORDER BY COUNT(*) DESC, SID LIMIT 1"));
    const auto span = hv::firstRow(hv::mainDb(), QStringLiteral("SELECT MIN(Tdate), MAX(Tdate) FROM SalaryProfile"));
    hv::staffreports::ProfileInput in;
    in.sid = busiest ? hv::intOr(busiest->value(0)) : 0;
    in.from = span ? hv::textOr(span->value(0)) : QString();
    in.to = span ? hv::textOr(span->value(1)) : QString();
    return in;
}

QList<int> relatedHeadings()
{
    QList<int> ids;
    for (const QSqlRecord &r : hv::rows(hv::mainDb(), QStringLiteral("SELECT RemID FROM Remarks WHERE SRelated > 0 ORDER BY RemID")))
        ids << hv::intOr(r.value(0));
    return ids;
}

int busiestStaff()
{
    return hv::intOr(hv::scalar(hv::mainDb(), QStringLiteral("SELECT TID FROM SalaryProfile GROUP BY TID "
                                                             "ORDER BY COUNT(*) DESC, TID LIMIT 1")));
}

void BM_Profile(benchmark::State &state, const Engine *e)
{
    useEngine(*e);
    const hv::staffreports::ProfileInput in = profileInput();
    int lines = 0, staff = 0;
    for (auto _ : state) {
        const hv::staffreports::Profile p = hv::staffreports::LoadSetting(hv::mainDb(), in);
        lines = int(p.list.lines.size());
        staff = p.staffRows;
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = lines;
    state.counters["staffRows"] = staff;
    countStatements(state, [&] { hv::staffreports::LoadSetting(hv::mainDb(), in); });
}

// The profile window shows its list in the grid.
void BM_ProfileWindow(benchmark::State &state, const Engine *e)
{
    useEngine(*e);
    const hv::staffreports::ProfileInput in = profileInput();
    hv::bench::timeReportWindow(
        state, [&] { return hv::staffreports::LoadSetting(hv::mainDb(), in).list; }, hv::bench::ReportView::Grid);
}

void BM_ProfileRaw(benchmark::State &state, const Engine *e)
{
    useEngine(*e);
    const hv::staffreports::ProfileInput in = profileInput();
    // Besides its rows, totals and closing rows the profile reads what it shows
    // around them: the allowance's caption, the release headings with a column
    // in Master (the table's columns, as the driver reads them), the office's
    // account. The raw side reads them too.
    const SqlPart masterColumns{
        e->isPostgres() ? QStringLiteral("SELECT a.attname FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid "
                                         "WHERE c.relname = 'master' AND a.attnum > 0 AND NOT a.attisdropped "
                                         "ORDER BY a.attnum")
                        : QStringLiteral("PRAGMA table_info(Master)"),
        {}};
    rawRun(state, e,
           {SqlPart{QStringLiteral("SELECT Name FROM Allowance ORDER BY SN LIMIT 1"), {}},
            hv::staffreports::profileRowsSql(in), hv::staffreports::profileTotalsSql(in.sid, in.tranId, in.from, in.to),
            masterColumns,
            SqlPart{QStringLiteral("SELECT RemID, Expenses FROM Remarks WHERE SRelated > 0 ORDER BY RemID"), {}},
            hv::staffreports::profileClosingSql(in, relatedHeadings()),
            SqlPart{QStringLiteral("SELECT AcNo FROM School WHERE SID = ?"), {in.sid}}});
}

void BM_Statement(benchmark::State &state, const Engine *e)
{
    useEngine(*e);
    const int tid = busiestStaff();
    int lines = 0;
    for (auto _ : state) {
        lines = int(hv::staffreports::statementList(hv::mainDb(), tid, true).lines.size());
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = lines;
    countStatements(state, [&] { hv::staffreports::statementList(hv::mainDb(), tid, true); });
}

void BM_StatementWindow(benchmark::State &state, const Engine *e)
{
    useEngine(*e);
    const int tid = busiestStaff();
    hv::bench::timeReportWindow(state, [&] { return hv::staffreports::statementList(hv::mainDb(), tid, true); });
}

void BM_StatementRaw(benchmark::State &state, const Engine *e)
{
    useEngine(*e);
    const int tid = busiestStaff();
    rawRun(state, e, {hv::staffreports::statementPaySql(tid), hv::staffreports::statementRowsSql(tid)});
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    return hv::bench::runDistrictBenchmarks(
        argc, argv, QStringLiteral("staffrep"),
        [](const Engine &e, const hv::district::District &) {
            QElapsedTimer t;
            t.start();
            const hv::district::ReleaseYear &y = hv::bench::dataset(e).year;
            std::printf("%s year: %d salary rows (ready in %.1f s)\n", qPrintable(e.label), y.salaryRows,
                        t.elapsed() / 1000.0);
            const std::string suffix = "/" + e.label.toStdString();
            const auto add = [&](const char *name, void (*fn)(benchmark::State &, const Engine *)) {
                return hv::bench::registerBenchmark((name + suffix).c_str(), fn, &e)->Unit(benchmark::kMillisecond);
            };
            add("Profile", BM_Profile);
            add("ProfileRaw", BM_ProfileRaw);
            add("ProfileWindow", BM_ProfileWindow);
            add("Statement", BM_Statement);
            add("StatementRaw", BM_StatementRaw);
            add("StatementWindow", BM_StatementWindow);
        },
        [](const hv::bench::RatioReporter &r, const auto &) {
            r.printRawPairs(3.0);
            r.printWindowPairs(3.0);
        });
}
