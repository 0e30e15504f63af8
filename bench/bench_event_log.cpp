// The service-event log of a year (every event of the generated district's
// fiscal year, all of them, as "Show" with neither tick fills it) against the
// same statement read through the engine's C client, in the same run, at 1,000
// and 5,000 offices. The log must cost one statement and stay within 3x.
#include "benchkit.h"

#include "district/statementcounter.h"

#include "calendar/error.h"
#include "frame/connections.h"
#include "staff/eventlog.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>

namespace {

using namespace hv;

const QString YearFrom = QStringLiteral("2081\u00F704\u00F701");
const QString YearTo = QStringLiteral("2082\u00F703\u00F732");

// The log as the window fills it: the query and the list's rows.
void BM_EventLog(benchmark::State &state, const bench::Engine *e)
{
    bench::useEngine(*e);
    staff::EventLogLogic log;
    qsizetype rows = 0;
    for (auto _ : state) {
        log.load(YearFrom, YearTo, staff::FilterAll);
        rows = log.rows().size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["events"] = double(rows);
    district::SqliteStatementCounter counter(mainDb());
    if (counter.available()) {
        log.load(YearFrom, YearTo, staff::FilterAll);
        state.counters["statements"] = counter.count();
    }
}

void BM_RawLog(benchmark::State &state, const bench::Engine *e)
{
    bench::useEngine(*e);
    const staff::EventStatement s = staff::eventsBetweenStatement(YearFrom, YearTo, staff::AcceptFilter::All);
    const QByteArray sql = bench::inlineParams(s.sql, s.params);
    bench::RawReader reader(*e);
    qsizetype rows = 0;
    for (auto _ : state) {
        rows = reader.read(sql);
        benchmark::DoNotOptimize(rows);
    }
    state.counters["events"] = double(rows);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir home;
    qputenv("HALVOREN_HOME", home.path().toLocal8Bit());
    const auto engines = bench::districtEngines(QStringLiteral("events"));

    int rc = 0;
    bench::RatioReporter reporter;
    try {
        for (const auto &e : engines) {
            const district::District d = bench::createDistrict(*e);
            std::printf("%s district: %d offices, %d staff, %d events\n", qPrintable(e->label), d.plan.offices,
                        d.plan.staff, d.events);
            const std::string label = e->label.toStdString();
            benchmark::RegisterBenchmark(("EventLog/" + label).c_str(), BM_EventLog, e.get())
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("RawLog/" + label).c_str(), BM_RawLog, e.get())
                ->Unit(benchmark::kMillisecond);
        }
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks(&reporter);
        benchmark::Shutdown();
        reporter.printRatios(engines, "EventLog", "RawLog", "event log / raw query", 3.0);
    } catch (const AppError &e) {
        std::fprintf(stderr, "bench_event_log: %d: %s\n", e.number(), qPrintable(e.description()));
        rc = 1;
    }
    bench::dropEngines(engines);
    return rc;
}
