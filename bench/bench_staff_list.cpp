// The staff register's list of the whole district (empty name, no office)
// against the same statement read straight through the engine's C client, in
// the same run, at 1,000 offices / 12,000 staff and 5,000 / 60,000, on SQLite
// and, when HALVOREN_TEST_PG_HOST is set, on PostgreSQL; and the statements
// that showing one record with its pay summary costs. Target: the list within
// 3x the raw read, in one statement.
#include "benchsupport.h"

#include "district/district.h"
#include "district/statementcounter.h"

#include "calendar/error.h"
#include "frame/connections.h"
#include "frame/sql.h"
#include "staff/paysummary.h"
#include "staff/staffrecord.h"
#include "staff/stafflist.h"
#include "staff/stafflistmodel.h"

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>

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
    hv::district::SqliteStatementCounter counter(hv::mainDb());
    if (counter.available()) {
        model.setRows(hv::staff::LoadSchool(hv::staff::NameSearch{}));
        state.counters["statements"] = counter.count();
    }
}

// The same statement through the C client.
void BM_StaffListRaw(benchmark::State &state, const Engine *e, const Sample *)
{
    hv::bench::useEngine(*e);
    const hv::staff::SearchStatement s = hv::staff::nameSearchStatement(hv::staff::NameSearch{});
    const hv::release::SqlPart statement{s.sql, s.params};
    hv::bench::RawClient raw(*e);
    for (auto _ : state)
        benchmark::DoNotOptimize(raw.run(statement));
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
    hv::district::SqliteStatementCounter counter(hv::mainDb());
    if (counter.available()) {
        show();
        state.counters["statements"] = counter.count();
    }
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir home;
    qputenv("HALVOREN_HOME", home.path().toLocal8Bit());
    const std::vector<std::unique_ptr<Engine>> engines = hv::bench::makeEngines(QStringLiteral("ZUBstaff"));
    std::vector<std::unique_ptr<Sample>> samples;

    int rc = 0;
    try {
        for (const auto &e : engines) {
            hv::bench::createAndOpen(*e);
            hv::district::DistrictPlan plan;
            plan.offices = e->offices;
            plan.staff = e->offices * 12;
            hv::district::generateDistrict(hv::mainDb(), plan);
            auto sample = std::make_unique<Sample>();
            sample->tid = plan.staff / 2;
            sample->sid = hv::intOr(
                hv::scalar(hv::mainDb(), QStringLiteral("SELECT SID FROM TeacherInfo WHERE TID = ?"), sample->tid));
            std::printf("%s district: %d offices, %d staff\n", qPrintable(e->label), plan.offices, plan.staff);
            const QString suffix = QStringLiteral("/%1/%2").arg(e->label).arg(e->offices);
            const auto add = [&](const char *name, auto fn) {
                benchmark::RegisterBenchmark(qPrintable(QString::fromLatin1(name) + suffix), fn, e.get(),
                                             sample.get())
                    ->Unit(benchmark::kMillisecond);
            };
            add("StaffList", BM_StaffList);
            add("StaffListRaw", BM_StaffListRaw);
            add("ShowRecord", BM_ShowRecord);
            samples.push_back(std::move(sample));
        }
        benchmark::Initialize(&argc, argv);
        hv::bench::RatioReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        benchmark::Shutdown();
    } catch (const hv::AppError &e) {
        std::fprintf(stderr, "bench_staff_list: %d: %s\n", e.number(), qPrintable(e.description()));
        rc = 1;
    }
    for (const auto &e : engines)
        hv::bench::dropDatabase(*e);
    hv::removeConnection(hv::MainConn);
    return rc;
}
