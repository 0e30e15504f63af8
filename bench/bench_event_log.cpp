// The service-event log of a year (every event of the generated district's
// fiscal year, all of them, as "Show" with neither tick fills it) against the
// same statement read through the engine's C client, in the same run, at 1,000
// and 5,000 offices. The log must cost one statement and stay within 3x; so
// must its window as the user waits for it ("Show": the log, the list filled,
// one paint).
#include "benchkit.h"

#include "frame/connections.h"
#include "frame/fonts/legacyfont.h"
#include "staff/eventlog.h"
#include "staff/eventlogwindow.h"

#include <QApplication>
#include <QLineEdit>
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
    bench::countStatements(state, mainDb(), [&] { log.load(YearFrom, YearTo, staff::FilterAll); });
}

// "Show" of the window over the same year, both marks ticked (every event).
void BM_EventLogWindow(benchmark::State &state, const bench::Engine *e)
{
    bench::useEngine(*e);
    staff::EventLogWindow w;
    w.findChild<QLineEdit *>(QStringLiteral("TxtDateFrom"))->setText(YearFrom);
    w.findChild<QLineEdit *>(QStringLiteral("TxtDateTo"))->setText(YearTo);
    // Show's logic and its list's fill apart, as a report window's benchmark times them.
    bench::timeWindowFill<bool>(state, w, [&] { return w.loadList(); }, [&](bool loaded) {
        if (loaded)
            w.fillList();
    });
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
    bench::countStatements(state, reader, [&] { reader.read(sql); });
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ensureProgramFonts(); // as the program does at start
    return bench::runDistrictBenchmarks(
        argc, argv, QStringLiteral("events"),
        [](const bench::Engine &e, const district::District &d) {
            std::printf("%s: %d events\n", qPrintable(e.label), d.events);
            const std::string label = e.label.toStdString();
            hv::bench::registerBenchmark(("EventLog/" + label).c_str(), BM_EventLog, &e)
                ->Unit(benchmark::kMillisecond);
            hv::bench::registerBenchmark(("EventLogWindow/" + label).c_str(), BM_EventLogWindow, &e)
                ->Unit(benchmark::kMillisecond);
            hv::bench::registerBenchmark(("RawEventLog/" + label).c_str(), BM_RawLog, &e)->Unit(benchmark::kMillisecond);
        },
        [](const bench::RatioReporter &r, const auto &engines) {
            r.printRatios(engines, "EventLog", "RawEventLog", "event log / raw query", 3.0);
            r.printRatios(engines, "EventLogWindow", "RawEventLog", "event log window, Show again (whole wait / raw read; fill and paint / bare view)", 3.0);
        });
}
