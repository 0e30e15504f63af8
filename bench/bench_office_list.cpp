// The office list and the office search of the office window against the same two
// statements read straight through the engine's C client, in the same run, at
// 1,000 and 5,000 offices on both engines. The list costs a fixed number of
// statements, not one per office; each side's statements (SQLite) or round trips
// (PostgreSQL) are counted. The list is also timed in the office window as its
// user waits for it (the list, the window's list filled, one paint).
#include "benchkit.h"

#include "frame/connections.h"
#include "frame/fonts/legacyfont.h"
#include "organisation/office/officelist.h"
#include "organisation/office/schoolwindow.h"

#include <QApplication>

namespace {

using namespace hv;

// The search a clerk types most: office names beginning with a common syllable.
office::OfficeListFilter searchFilter()
{
    office::OfficeListFilter f;
    f.searchField = office::SearchField::Name;
    f.searchText = QStringLiteral("/fd");
    return f;
}

void BM_List(benchmark::State &state, const bench::Engine *e, office::OfficeListFilter filter)
{
    bench::useEngine(*e);
    qsizetype rows = 0;
    for (auto _ : state) {
        const office::OfficeList list = office::loadOfficeList(filter);
        rows = list.rows.size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["offices"] = double(rows);
    bench::countStatements(state, mainDb(), [&] { office::loadOfficeList(filter); });
}

// The window's list with its filters as it opens: every level group, no search.
void BM_ListWindow(benchmark::State &state, const bench::Engine *e)
{
    bench::useEngine(*e);
    office::SchoolWindow w;
    bench::timeWindow(state, w, [&] { w.loadList(); });
    state.counters["offices"] = double(w.list().rows.size());
}

void BM_Raw(benchmark::State &state, const bench::Engine *e, office::OfficeListFilter filter)
{
    bench::useEngine(*e);
    const office::OfficeListStatements st = office::officeListStatements(filter);
    const QByteArray offices = bench::inlineParams(st.offices, st.params);
    const QByteArray staffed = st.staffed.toUtf8();
    bench::RawReader raw(*e);
    qsizetype rows = 0;
    for (auto _ : state) {
        rows = raw.read(offices);
        benchmark::DoNotOptimize(raw.read(staffed));
    }
    state.counters["offices"] = double(rows);
    bench::countStatements(state, raw, [&] {
        raw.read(offices);
        raw.read(staffed);
    });
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ensureProgramFonts(); // as the program does at start
    return bench::runDistrictBenchmarks(
        argc, argv, QStringLiteral("list"),
        [](const bench::Engine &e, const district::District &) {
            const std::string label = e.label.toStdString();
            for (const auto &[name, filter] : {std::pair{std::string("List"), office::OfficeListFilter{}},
                                               std::pair{std::string("Search"), searchFilter()}}) {
                hv::bench::registerBenchmark((name + "/" + label).c_str(), BM_List, &e, filter)
                    ->Unit(benchmark::kMillisecond);
                hv::bench::registerBenchmark(("Raw" + name + "/" + label).c_str(), BM_Raw, &e, filter)
                    ->Unit(benchmark::kMillisecond);
            }
            hv::bench::registerBenchmark(("ListWindow/" + label).c_str(), BM_ListWindow, &e)
                ->Unit(benchmark::kMillisecond);
        },
        [](const bench::RatioReporter &r, const auto &engines) {
            r.printRatios(engines, "List", "RawList", "office list / raw", 1.5);
            r.printRatios(engines, "ListWindow", "RawList", "office list window, Show again (whole wait / raw read; fill and paint / bare view)", 1.5);
            r.printRatios(engines, "Search", "RawSearch", "office search / raw", 1.5);
        });
}
