// The release entry window over a generated fiscal year (1,000 and 5,000
// offices), on SQLite and, when HALVOREN_TEST_PG_HOST is set, on PostgreSQL:
// listing every office for a new release, showing a saved release of every
// office, and looking up the released amounts of one heading column. Each runs
// against its own statements read straight through the engine's C client in the
// same run; the ratios are printed at the end. Each must take a fixed number of
// statements, whatever the number of offices.
#include "benchsupport.h"
#include "district/district.h"
#include "district/releaseyear.h"
#include "district/statementcounter.h"

#include "calendar/error.h"
#include "frame/connections.h"
#include "frame/sql.h"
#include "frame/upgrades.h"
#include "release/legacy_strings.h"
#include "release/releasedraft.h"
#include "schema/table.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

namespace {

using hv::bench::Engine;
using hv::bench::RawClient;
using hv::bench::useEngine;
using hv::release::ReleaseDraft;

// The release of every office that the benchmark shows, and the column it examines.
struct Fixture {
    int allOfficesTranId = 0;
    int column = ReleaseDraft::FirstHeadingColumn + hv::district::FirstNonSalary - 1;
    hv::release::MarkKey key{hv::release::legacy::kSecondaryLevel.toString(), hv::release::legacy::kFirst.toString(), 0};
};

// Saves one release that pays every office of the district, as one save of the window would.
int addReleaseOfEveryOffice(const QSqlDatabase &db)
{
    const int tranId = hv::intOr(hv::scalar(db, QStringLiteral("SELECT MAX(TranID) FROM Master"))) + 1;
    const int sn = hv::intOr(hv::scalar(db, QStringLiteral("SELECT MAX(SN) FROM Master")));
    const QList<int> ids = hv::release::headingIds(db);
    QStringList amounts;
    for (int id : ids)
        amounts << QStringLiteral("%1").arg(id * 100);
    hv::exec(db,
             QStringLiteral("INSERT INTO Master (SN, TranID, SID, LID, tDate, %1, Status, %2, Total, %3) "
                            "SELECT ? + SID, ?, SID, 1, ?, ?, ?, 0, ?, %4 FROM School")
                 .arg(hv::qi(QStringLiteral("Level")), hv::qi(QStringLiteral("Month")),
                      hv::release::headingColumns(ids), amounts.join(QStringLiteral(", "))),
             QVariantList{sn, tranId, QStringLiteral("2081\u00F703\u00F725"), hv::release::legacy::kSecondaryLevel.toString(),
                          hv::release::legacy::kSundry.toString(), 100.0 * ids.size() * (ids.size() + 1) / 2});
    return tranId;
}

void countStatements(benchmark::State &state, const std::function<void()> &run)
{
    hv::district::SqliteStatementCounter counter(hv::mainDb());
    if (counter.available()) {
        run();
        state.counters["statements"] = counter.count();
    }
}

void BM_Listing(benchmark::State &state, const Engine *e, const Fixture *)
{
    useEngine(*e);
    ReleaseDraft d(hv::mainDb());
    for (auto _ : state) {
        d.listOffices(0, {});
        benchmark::DoNotOptimize(d.rowCount());
    }
    state.counters["rows"] = d.rowCount();
    countStatements(state, [&] { d.listOffices(0, {}); });
}

void BM_ListingRaw(benchmark::State &state, const Engine *e, const Fixture *)
{
    useEngine(*e);
    ReleaseDraft d(hv::mainDb());
    const hv::release::SqlPart maxSerial{QStringLiteral("SELECT MAX(SN) FROM Master"), {}};
    const hv::release::SqlPart listing = d.listingSql(0, {});
    RawClient raw(*e);
    for (auto _ : state) {
        benchmark::DoNotOptimize(raw.run(maxSerial));
        benchmark::DoNotOptimize(raw.run(listing));
    }
}

void BM_Show(benchmark::State &state, const Engine *e, const Fixture *f)
{
    useEngine(*e);
    ReleaseDraft d(hv::mainDb());
    for (auto _ : state) {
        benchmark::DoNotOptimize(d.show(f->allOfficesTranId));
    }
    state.counters["rows"] = d.rowCount();
    countStatements(state, [&] { d.show(f->allOfficesTranId); });
}

void BM_ShowRaw(benchmark::State &state, const Engine *e, const Fixture *f)
{
    useEngine(*e);
    ReleaseDraft d(hv::mainDb());
    const hv::release::SqlPart show = d.showSql(f->allOfficesTranId);
    RawClient raw(*e);
    for (auto _ : state)
        benchmark::DoNotOptimize(raw.run(show));
}

// A column examined once per listing: the marks are forgotten between runs as
// the start of an edit forgets them.
void BM_Examine(benchmark::State &state, const Engine *e, const Fixture *f)
{
    useEngine(*e);
    ReleaseDraft d(hv::mainDb());
    d.listOffices(0, {});
    int marked = 0;
    const auto examine = [&] {
        d.startEditing();
        d.cancelEditing();
        d.examineColumn(f->column, f->key);
    };
    for (auto _ : state)
        examine();
    for (int r = 0; r < d.rowCount(); ++r)
        marked += d.back(r, f->column) == ReleaseDraft::Back::Released ? 1 : 0;
    state.counters["marked"] = marked;
    countStatements(state, examine);
}

void BM_ExamineRaw(benchmark::State &state, const Engine *e, const Fixture *f)
{
    useEngine(*e);
    const hv::release::SqlPart look = ReleaseDraft::releasedOfficesSql(hv::district::FirstNonSalary, f->key);
    RawClient raw(*e);
    for (auto _ : state)
        benchmark::DoNotOptimize(raw.run(look));
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir home;
    qputenv("HALVOREN_HOME", home.path().toLocal8Bit());
    const std::vector<std::unique_ptr<Engine>> engines = hv::bench::makeEngines(QStringLiteral("ZUBentry"));
    std::vector<std::unique_ptr<Fixture>> fixtures;

    int rc = 0;
    try {
        for (const auto &e : engines) {
            hv::bench::createAndOpen(*e);
            hv::district::DistrictPlan plan;
            plan.offices = e->offices;
            plan.staff = e->offices * 12;
            QElapsedTimer t;
            t.start();
            const hv::district::District d = hv::district::generateDistrict(hv::mainDb(), plan);
            const hv::district::ReleaseYear y = hv::district::generateReleaseYear(hv::mainDb(), d);
            auto f = std::make_unique<Fixture>();
            f->allOfficesTranId = addReleaseOfEveryOffice(hv::mainDb());
            std::printf("%s year: %d offices, %d release rows (written in %.1f s)\n", qPrintable(e->label), e->offices,
                        y.masterRows, t.elapsed() / 1000.0);
            const QString suffix = QStringLiteral("/%1/%2").arg(e->label).arg(e->offices);
            const auto add = [&](const char *name, auto fn) {
                benchmark::RegisterBenchmark(qPrintable(QString::fromLatin1(name) + suffix), fn, e.get(), f.get())
                    ->Unit(benchmark::kMillisecond);
            };
            add("Listing", BM_Listing);
            add("ListingRaw", BM_ListingRaw);
            add("Show", BM_Show);
            add("ShowRaw", BM_ShowRaw);
            add("Examine", BM_Examine);
            add("ExamineRaw", BM_ExamineRaw);
            fixtures.push_back(std::move(f));
        }
        benchmark::Initialize(&argc, argv);
        hv::bench::RatioReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        benchmark::Shutdown();
    } catch (const hv::AppError &e) {
        std::fprintf(stderr, "bench_release_entry: %d: %s\n", e.number(), qPrintable(e.description()));
        rc = 1;
    }
    for (const auto &e : engines)
        hv::bench::dropDatabase(*e);
    hv::removeConnection(hv::MainConn);
    return rc;
}
