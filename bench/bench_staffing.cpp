// The staffing reports of the whole district against their own statements read
// straight through the engine's C client, in the same run, at 1,000 offices /
// 12,000 staff and 5,000 / 60,000, on SQLite and, when HALVOREN_TEST_PG_HOST is
// set, on PostgreSQL: the staff strength of every local level in both
// groupings, the status list and summary of all four statuses, the grade-step
// counts, and the relief details of every post. Target: within 3x the raw
// read, with a fixed number of statements.
#include "benchsupport.h"

#include "district/district.h"
#include "district/statementcounter.h"

#include "calendar/error.h"
#include "frame/connections.h"
#include "frame/sql.h"
#include "reports/staff/gradesteps.h"
#include "reports/staff/reliefcontribution.h"
#include "reports/staff/staffstrength.h"
#include "reports/staff/statuslists.h"

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

namespace {

using hv::bench::Engine;
namespace sr = hv::staffreports;

// One report: its fill and the statements it sends.
struct Report {
    std::function<int()> fill; // the lines written
    std::function<QList<hv::SqlPart>()> statements;
};

struct Inputs {
    sr::StrengthInput byBank, byLevel;
    sr::StatusListInput details{sr::pickableStatuses(), false}, summary{sr::pickableStatuses(), true};
    sr::ReliefInput relief;
};

void BM_Report(benchmark::State &state, const Engine *e, const Report *report)
{
    hv::bench::useEngine(*e);
    int lines = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(lines = report->fill());
    state.counters["lines"] = lines;
    hv::district::SqliteStatementCounter counter(hv::mainDb());
    if (counter.available()) {
        report->fill();
        state.counters["statements"] = counter.count();
    }
}

void BM_ReportRaw(benchmark::State &state, const Engine *e, const Report *report)
{
    hv::bench::useEngine(*e);
    const QList<hv::SqlPart> statements = report->statements();
    hv::bench::RawClient raw(*e);
    for (auto _ : state)
        for (const hv::SqlPart &s : statements)
            benchmark::DoNotOptimize(raw.run(s));
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir home;
    qputenv("HALVOREN_HOME", home.path().toLocal8Bit());
    const std::vector<std::unique_ptr<Engine>> engines = hv::bench::makeEngines(QStringLiteral("ZUBstaffing"));
    std::vector<std::unique_ptr<Inputs>> inputs;
    std::vector<std::unique_ptr<Report>> reports;

    int rc = 0;
    try {
        for (const auto &e : engines) {
            hv::bench::createAndOpen(*e);
            hv::district::DistrictPlan plan;
            plan.offices = e->offices;
            plan.staff = e->offices * 12;
            hv::district::generateDistrict(hv::mainDb(), plan);
            std::printf("%s district: %d offices, %d staff\n", qPrintable(e->label), plan.offices, plan.staff);

            auto in = std::make_unique<Inputs>();
            QList<int> levels, posts;
            for (const QSqlRecord &r : hv::rows(hv::mainDb(), QStringLiteral("SELECT RID FROM RCentre ORDER BY RID")))
                levels << r.value(0).toInt();
            for (const QSqlRecord &r : hv::rows(hv::mainDb(), QStringLiteral("SELECT SN FROM TLevel ORDER BY SN")))
                posts << r.value(0).toInt();
            in->byBank = {levels, {}, false};
            in->byLevel = {levels, {}, true};
            in->relief = {QStringLiteral("Basic"), posts, QStringLiteral("3"), true};
            const Inputs *p = in.get();
            const auto add = [&](const char *name, Report report) {
                reports.push_back(std::make_unique<Report>(std::move(report)));
                const QString suffix = QStringLiteral("/%1/%2").arg(e->label).arg(e->offices);
                benchmark::RegisterBenchmark(qPrintable(QString::fromLatin1(name) + suffix), BM_Report, e.get(),
                                             reports.back().get())
                    ->Unit(benchmark::kMillisecond);
                benchmark::RegisterBenchmark(qPrintable(QString::fromLatin1(name) + QStringLiteral("Raw") + suffix),
                                             BM_ReportRaw, e.get(), reports.back().get())
                    ->Unit(benchmark::kMillisecond);
            };
            add("StrengthByBank", {[p] { return int(sr::staffStrength(hv::mainDb(), p->byBank).list.lines.size()); },
                                   [p] { return sr::strengthSql(p->byBank); }});
            add("StrengthByLevel",
                {[p] { return int(sr::staffStrength(hv::mainDb(), p->byLevel).list.lines.size()); },
                 [p] { return sr::strengthSql(p->byLevel); }});
            add("StatusDetails", {[p] { return int(sr::staffByStatus(hv::mainDb(), p->details).list.lines.size()); },
                                  [p] { return QList<hv::SqlPart>{sr::statusListSql(p->details)}; }});
            add("StatusSummary", {[p] { return int(sr::staffByStatus(hv::mainDb(), p->summary).list.lines.size()); },
                                  [p] { return QList<hv::SqlPart>{sr::statusListSql(p->summary)}; }});
            add("GradeSteps", {[] { return int(sr::gradeStepCounts(hv::mainDb()).lines.size()); },
                               [] { return sr::gradeStepSql(); }});
            add("ReliefDetails", {[p] { return int(sr::reliefList(hv::mainDb(), p->relief).list.lines.size()); },
                                  [p] { return sr::reliefSql(p->relief); }});
            inputs.push_back(std::move(in));
        }
        benchmark::Initialize(&argc, argv);
        hv::bench::RatioReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        benchmark::Shutdown();
    } catch (const hv::AppError &e) {
        std::fprintf(stderr, "bench_staffing: %d: %s\n", e.number(), qPrintable(e.description()));
        rc = 1;
    }
    for (const auto &e : engines)
        hv::bench::dropDatabase(*e);
    hv::removeConnection(hv::MainConn);
    return rc;
}
