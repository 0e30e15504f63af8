// The requirement-against-release analysis over every office, the custom
// report's per-office mode over the year and the staff-wise detail form over
// the district (1,000 and 5,000 offices), on SQLite and, when
// HALVOREN_TEST_PG_HOST is set, on PostgreSQL, each against its own
// statements read through the engine's C client in the same run.
#include "benchkit.h"
#include "district/releaseyear.h"
#include "reportwindowbench.h"

#include "frame/connections.h"
#include "frame/sql.h"
#include "schema/table.h"
#include "release/legacy_strings.h"
#include "release/queries.h"
#include "reports/disbursement/analysisreport.h"
#include "reports/disbursement/customreports.h"
#include "reports/disbursement/staffreleases.h"
#include "reports/disbursement/texts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <functional>

namespace {

using hv::bench::Engine;
using hv::bench::useEngine;
using hv::release::SqlPart;

void countStatements(benchmark::State &state, const std::function<void()> &run)
{
    hv::bench::countStatements(state, hv::mainDb(), run);
}

// Takes a list because a report may need several statements; a report with a single statement
// passes it in braces, as BM_CustomAllRaw does.
void rawRun(benchmark::State &state, const Engine *e, const QList<SqlPart> &statements)
{
    hv::bench::readRaw(state, *e, statements);
}

// Reads the post levels and the headings through mainDb(), so useEngine must have run first. The
// report, its window and its raw statements all take their input from here, which keeps the three
// on the same selection.
hv::disbursement::AnalysisInput analysisInput()
{
    hv::disbursement::AnalysisInput in;
    in.group = hv::release::legacy::kPrimary.toString();
    // Looked up from in.group, so the group has to be set before this line.
    in.postLevels = hv::disbursement::postLevelsOf(hv::mainDb(), in.group);
    in.status = hv::disbursement::JointPermanentStatus;
    in.months = 12;
    in.headings = hv::release::headingIds(hv::mainDb());
    return in;
}

hv::disbursement::CustomInput yearInput()
{
    // The range comes back as an optional. Without one, both dates stay empty strings and the
    // input is still built.
    const auto range = hv::disbursement::customDateRange(hv::mainDb());
    return {range ? range->first : QString(), range ? range->second : QString(), {}, {}};
}

// Needs no database, unlike the two inputs above: the lists and constants come from the report's
// own code.
hv::disbursement::StaffInput staffInput()
{
    hv::disbursement::StaffInput in;
    in.levels = hv::disbursement::staffLevels();
    in.statuses = hv::disbursement::staffStatuses();
    in.localLevel = hv::disbursement::AllLocalLevels;
    in.detail = true;
    return in;
}

void BM_Analysis(benchmark::State &state, const Engine *e)
{
    useEngine(*e);
    // Built ahead of the loop, so the lookups inside analysisInput stay out of the measured time.
    const hv::disbursement::AnalysisInput in = analysisInput();
    int lines = 0;
    for (auto _ : state) {
        // The report is both built and destroyed within the iteration, so freeing its lines is
        // part of the measured time.
        const auto l = hv::disbursement::analysisReport(hv::mainDb(), in);
        // A run that yields no report counts as 0 lines, so a "lines" counter of 0 can mean either
        // no report or an empty one.
        lines = l ? int(l->lines.size()) : 0;
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = lines;
    // One further run after the loop, so counting adds nothing to the timings.
    countStatements(state, [&] { hv::disbursement::analysisReport(hv::mainDb(), in); });
}

void BM_AnalysisWindow(benchmark::State &state, const Engine *e)
{
    useEngine(*e);
    const hv::disbursement::AnalysisInput in = analysisInput();
    hv::bench::timeReportWindow(state, [&] {
        // Not const, so that the list can be moved out below instead of copied. With no report the
        // window gets an empty list.
        auto l = hv::disbursement::analysisReport(hv::mainDb(), in);
        return l ? std::move(*l) : hv::reports::ReportList{};
    });
}

void BM_AnalysisRaw(benchmark::State &state, const Engine *e)
{
    useEngine(*e);
    // The statements are composed before readRaw is entered, from the same input that BM_Analysis
    // uses.
    rawRun(state, e, hv::disbursement::analysisSql(analysisInput()));
}

void BM_CustomAll(benchmark::State &state, const Engine *e)
{
    useEngine(*e);
    const hv::disbursement::CustomInput in = yearInput();
    int lines = 0;
    for (auto _ : state) {
        // Only the line count outlives the statement; the report itself is a temporary, freed
        // inside the timed iteration.
        lines = int(hv::disbursement::customReport(hv::mainDb(), hv::disbursement::CustomMode::All, in).list.lines.size());
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = lines;
    countStatements(state, [&] { hv::disbursement::customReport(hv::mainDb(), hv::disbursement::CustomMode::All, in); });
}

void BM_CustomAllWindow(benchmark::State &state, const Engine *e)
{
    useEngine(*e);
    const hv::disbursement::CustomInput in = yearInput();
    hv::bench::timeReportWindow(state, [&] {
        return hv::disbursement::customReport(hv::mainDb(), hv::disbursement::CustomMode::All, in).list;
    });
}

void BM_CustomAllRaw(benchmark::State &state, const Engine *e)
{
    useEngine(*e);
    rawRun(state, e, {hv::disbursement::customReportSql(hv::disbursement::CustomMode::All, yearInput())});
}

void BM_StaffDetail(benchmark::State &state, const Engine *e)
{
    useEngine(*e);
    const hv::disbursement::StaffInput in = staffInput();
    int lines = 0;
    for (auto _ : state) {
        lines = int(hv::disbursement::staffReleases(hv::mainDb(), in).list.lines.size());
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = lines;
    countStatements(state, [&] { hv::disbursement::staffReleases(hv::mainDb(), in); });
}

void BM_StaffDetailWindow(benchmark::State &state, const Engine *e)
{
    useEngine(*e);
    const hv::disbursement::StaffInput in = staffInput();
    hv::bench::timeReportWindow(state, [&] { return hv::disbursement::staffReleases(hv::mainDb(), in).list; });
}

void BM_StaffDetailRaw(benchmark::State &state, const Engine *e)
{
    useEngine(*e);
    rawRun(state, e, hv::disbursement::staffReleasesSql(staffInput()));
}

} // namespace

// The application object comes first and lives until the run ends, because the window benchmarks
// need it.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    return hv::bench::runDistrictBenchmarks(
        argc, argv, QStringLiteral("sel"),
        [](const Engine &e, const hv::district::District &) {
            QElapsedTimer t;
            t.start();
            // The timer is already running here, so the time printed below covers both fetching
            // the dataset and the UPDATE.
            const hv::district::ReleaseYear &y = hv::bench::dataset(e).year;
            // The generated year saves its releases under the level groups, which the
            // staff-wise report never matches: the basic group's become primary.
            hv::exec(hv::mainDb(),
                     QStringLiteral("UPDATE Master SET %1 = ? WHERE %1 = ?").arg(hv::qi(QStringLiteral("Level"))),
                     QVariantList{hv::release::legacy::kPrimary.toString(), hv::release::legacy::kBasicLevel.toString()});
            // Dividing by 1000.0 keeps the fraction: 2500 ms prints as 2.5 s, where an integer
            // division would give 2. The UPDATE relabels rows without adding or removing any, so
            // it leaves the row count as it was.
            std::printf("%s year: %d release rows (ready in %.1f s)\n", qPrintable(e.label), y.masterRows,
                        t.elapsed() / 1000.0);
            const std::string suffix = "/" + e.label.toStdString();
            // Each benchmark keeps the pointer to e, so the engine must outlive this callback. The
            // function gets nothing else and builds its input when it runs.
            const auto add = [&](const char *name, void (*fn)(benchmark::State &, const Engine *)) {
                return hv::bench::registerBenchmark((name + suffix).c_str(), fn, &e)->Unit(benchmark::kMillisecond);
            };
            // Each report goes in under a base name, then that name with Raw and with Window. The
            // ratio calls below refer to a report by its base name, so a rename has to cover all
            // three and those calls.
            add("Analysis", BM_Analysis);
            add("AnalysisRaw", BM_AnalysisRaw);
            add("AnalysisWindow", BM_AnalysisWindow);
            add("CustomAll", BM_CustomAll);
            add("CustomAllRaw", BM_CustomAllRaw);
            add("CustomAllWindow", BM_CustomAllWindow);
            add("StaffDetail", BM_StaffDetail);
            add("StaffDetailRaw", BM_StaffDetailRaw);
            add("StaffDetailWindow", BM_StaffDetailWindow);
        },
        [](const hv::bench::RatioReporter &r, const auto &) {
            // The staff-wise detail is a wait a clerk meets often: within 1.5x.
            r.printRawPairs(3.0, {{"StaffDetail", 1.5}});
            // Takes the same two limits as the raw pairs, 3.0 in general and 1.5 for StaffDetail.
            r.printWindowPairs(3.0, {{"StaffDetail", 1.5}});
        });
}
