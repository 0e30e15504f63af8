// The staffing reports of the whole district against their own statements read
// straight through the engine's C client, in the same run, at 1,000 offices /
// 12,000 staff and 5,000 / 60,000, on SQLite and, when HALVOREN_TEST_PG_HOST is
// set, on PostgreSQL: the staff strength of every local level in both
// groupings, the status list and summary of all four statuses, the grade-step
// counts, and the relief details of every post. Target: within 3x the raw
// read, with a fixed number of statements.
#include "benchkit.h"
#include "reportwindowbench.h"

#include "frame/connections.h"
#include "frame/sql.h"
#include "reports/staff/gradesteps.h"
#include "reports/staff/reliefcontribution.h"
#include "reports/staff/staffstrength.h"
#include "reports/staff/statuslists.h"

#include <QApplication>
#include <cstdio>
#include <functional>

namespace {

using hv::bench::Engine;
namespace sr = hv::staffreports;

// One report: its fill and the statements it sends.
struct Report {
    std::function<hv::reports::ReportList()> fill;
    // Built from the same input as fill, so the raw side reads what the report itself asks for; a
    // change to one must be matched in the other or the ratio compares different work.
    std::function<QList<hv::SqlPart>()> statements;
};

// One set per engine, kept on the heap because the report lambdas hold its address until the
// benchmarks have run.
struct Inputs {
    sr::StrengthInput byBank, byLevel;
    // The two differ in the last flag alone, so list and summary cover the same statuses.
    sr::StatusListInput details{sr::pickableStatuses(), false}, summary{sr::pickableStatuses(), true};
    sr::ReliefInput relief;
};

void BM_Report(benchmark::State &state, const Engine *e, const Report *report)
{
    // Repetitions of different engines are interleaved at random, so the main connection may still
    // be on another database; each benchmark function reopens its own first.
    hv::bench::useEngine(*e);
    qsizetype lines = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(lines = report->fill().lines.size());
    state.counters["lines"] = double(lines);
    // Outside the timed loop: this extra fill runs once per benchmark name, and later repetitions
    // reuse the kept count.
    hv::bench::countStatements(state, hv::mainDb(), [&] { report->fill(); });
}

void BM_ReportWindow(benchmark::State &state, const Engine *e, const Report *report)
{
    hv::bench::useEngine(*e);
    hv::bench::timeReportWindow(state, report->fill);
}

void BM_ReportRaw(benchmark::State &state, const Engine *e, const Report *report)
{
    hv::bench::useEngine(*e);
    // The statements are built before readRaw is entered, so building them is no part of its
    // timing.
    hv::bench::readRaw(state, *e, report->statements());
}

} // namespace

int main(int argc, char **argv)
{
    // Must exist before runDistrictBenchmarks, which would otherwise make a QCoreApplication, and
    // that cannot show widgets.
    QApplication app(argc, argv);
    // Both vectors outlive the call below, which registers every engine first and runs the
    // benchmarks afterwards through raw pointers. Holding unique_ptrs keeps those addresses fixed
    // as the vectors grow.
    std::vector<std::unique_ptr<Inputs>> inputs;
    std::vector<std::unique_ptr<Report>> reports;
    return hv::bench::runDistrictBenchmarks(
        argc, argv, QStringLiteral("staffing"),
        [&](const Engine &e, const hv::district::District &) {
            auto in = std::make_unique<Inputs>();
            // createDistrict has just opened this engine's copy as the main database, so the keys
            // come from the district being measured.
            QList<int> levels, posts;
            for (const QSqlRecord &r : hv::rows(hv::mainDb(), QStringLiteral("SELECT RID FROM RCentre ORDER BY RID")))
                levels << r.value(0).toInt();
            for (const QSqlRecord &r : hv::rows(hv::mainDb(), QStringLiteral("SELECT SN FROM TLevel ORDER BY SN")))
                posts << r.value(0).toInt();
            in->byBank = {levels, {}, false};
            in->byLevel = {levels, {}, true};
            in->relief = {QStringLiteral("Basic"), posts, QStringLiteral("3"), true};
            // Stays valid after in is moved into inputs, since the move hands over ownership and
            // leaves the object where it is.
            const Inputs *p = in.get();
            // The reporter pairs results by name, cutting at the first slash:
            // "StrengthByBank/sqlite/1000" is held against "StrengthByBankRaw/sqlite/1000". The
            // Raw and Window endings below must therefore come before this suffix.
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
            add("StrengthByBank", {[p] { return sr::staffStrength(hv::mainDb(), p->byBank).list; },
                                   [p] { return sr::strengthSql(p->byBank); }});
            add("StrengthByLevel",
                {[p] { return sr::staffStrength(hv::mainDb(), p->byLevel).list; },
                 [p] { return sr::strengthSql(p->byLevel); }});
            add("StatusDetails", {[p] { return sr::staffByStatus(hv::mainDb(), p->details).list; },
                                  [p] { return QList<hv::SqlPart>{sr::statusListSql(p->details)}; }});
            add("StatusSummary", {[p] { return sr::staffByStatus(hv::mainDb(), p->summary).list; },
                                  [p] { return QList<hv::SqlPart>{sr::statusListSql(p->summary)}; }});
            add("GradeSteps", {[] { return sr::gradeStepCounts(hv::mainDb()); },
                               [] { return sr::gradeStepSql(); }});
            add("ReliefDetails", {[p] { return sr::reliefList(hv::mainDb(), p->relief).list; },
                                  [p] { return sr::reliefSql(p->relief); }});
            inputs.push_back(std::move(in));
        },
        [](const hv::bench::RatioReporter &r, const auto &) {
            // Names without a Raw partner, such as the Window ones, are passed over here.
            r.printRawPairs(3.0);
            r.printWindowPairs(3.0);
        });
}
