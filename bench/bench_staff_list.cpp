// The staff register's list of the whole district (empty name, no office)
// against the same statement read straight through the engine's C client, in
// the same run, at 1,000 offices / 12,000 staff and 5,000 / 60,000, on SQLite
// and, when HALVOREN_TEST_PG_HOST is set, on PostgreSQL; and the statements
// that showing one record with its pay summary costs. Target: the list within
// 3x the raw read, in one statement; so must the staff window's list as its
// user waits for it (the search, the list filled, one paint).
#include "benchkit.h"

#include "frame/connections.h"
#include "frame/sql.h"
#include "staff/paysummary.h"
#include "staff/staffrecord.h"
#include "staff/stafflist.h"
#include "staff/stafflistmodel.h"
#include "staff/teacherwindow.h"
#include "frame/fonts/legacyfont.h"

#include <QApplication>

namespace {

using hv::bench::Engine;

struct Sample {
    int tid = 0;
    int sid = 0;
};

// The list as the window fills it: the search and the model.
void BM_StaffList(benchmark::State &state, const Engine *e, const Sample *)
{
    hv::bench::useEngine(*e);
    hv::staff::StaffListModel model;
    for (auto _ : state) {
        model.setRows(hv::staff::LoadSchool(hv::staff::NameSearch{}));
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.counters["rows"] = model.rowCount();
    hv::bench::countStatements(state, hv::mainDb(),
                               [&] { model.setRows(hv::staff::LoadSchool(hv::staff::NameSearch{})); });
}

// The staff window opened as the program opens it, then its list of the whole
// district (no office chosen, no name typed) filled and painted.
void BM_StaffListWindow(benchmark::State &state, const Engine *e, const Sample *)
{
    hv::bench::useEngine(*e);
    hv::staff::TeacherWindow w;
    w.loadWindow();
    hv::bench::timeWindow(state, w, [&] { w.refreshList(); });
    state.counters["rows"] = w.findChild<hv::staff::StaffListModel *>()->rowCount();
}

// The same statement through the C client.
void BM_StaffListRaw(benchmark::State &state, const Engine *e, const Sample *)
{
    hv::bench::useEngine(*e);
    hv::bench::readRaw(state, *e, std::vector{hv::staff::nameSearchStatement(hv::staff::NameSearch{})});
}

// Showing one record, and the pay summary of its office.
void BM_ShowRecord(benchmark::State &state, const Engine *e, const Sample *sample)
{
    hv::bench::useEngine(*e);
    hv::staff::RecordLogic logic;
    logic.loadLists();
    hv::staff::StaffForm form;
    const auto show = [&] {
        benchmark::DoNotOptimize(logic.loadValue(sample->tid, form));
        benchmark::DoNotOptimize(hv::staff::LoadSalaryInfo(sample->sid, sample->tid, hv::staff::ClassOption::All));
    };
    for (auto _ : state)
        show();
    hv::bench::countStatements(state, hv::mainDb(), show);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    hv::ensureProgramFonts(); // as the program does at start
    std::vector<std::unique_ptr<Sample>> samples;
    return hv::bench::runDistrictBenchmarks(
        argc, argv, QStringLiteral("staff"),
        [&](const Engine &e, const hv::district::District &d) {
            auto sample = std::make_unique<Sample>();
            sample->tid = d.plan.staff / 2;
            sample->sid = hv::intOr(
                hv::scalar(hv::mainDb(), QStringLiteral("SELECT SID FROM TeacherInfo WHERE TID = ?"), sample->tid));
            const std::string suffix = "/" + e.label.toStdString();
            const auto add = [&](const char *name, auto fn) {
                hv::bench::registerBenchmark((name + suffix).c_str(), fn, &e, sample.get())
                    ->Unit(benchmark::kMillisecond);
            };
            add("StaffList", BM_StaffList);
            add("StaffListWindow", BM_StaffListWindow);
            add("StaffListRaw", BM_StaffListRaw);
            add("ShowRecord", BM_ShowRecord);
            samples.push_back(std::move(sample));
        },
        [](const hv::bench::RatioReporter &r, const auto &engines) {
            r.printRatios(engines, "StaffList", "StaffListRaw", "staff list / raw", 3.0);
            r.printWindowPairs(3.0);
        });
}
