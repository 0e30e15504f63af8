// The release entry window over a generated fiscal year (1,000 and 5,000
// offices), on SQLite and, when HALVOREN_TEST_PG_HOST is set, on PostgreSQL:
// listing every office for a new release, showing a saved release of every
// office, and looking up the released amounts of one heading column. Each runs
// against its own statements read straight through the engine's C client in the
// same run; the ratios are printed at the end. Each must take a fixed number of
// statements, whatever the number of offices. Each is also timed in the window
// itself as its user waits for it ("<Name>Window": the button or the move into
// the column, the grid filled, one paint) against the same raw statements.
#include "benchkit.h"
#include "district/releaseyear.h"

#include "frame/connections.h"
#include "frame/context.h"
#include "frame/kit/paygridview.h"
#include "frame/sql.h"
#include "frame/upgrades.h"
#include "release/entrywindow.h"
#include "release/legacy_strings.h"
#include "release/releasedraft.h"
#include "release/releasegrid.h"
#include "schema/table.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QElapsedTimer>
#include <cstdio>

namespace {

using hv::bench::Engine;
using hv::bench::useEngine;
using hv::release::ReleaseDraft;
using hv::release::ReleaseEntryWindow;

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
    hv::bench::countStatements(state, hv::mainDb(), run);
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
    hv::bench::readRaw(state, *e, QList{maxSerial, d.listingSql(0, {})});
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
    hv::bench::readRaw(state, *e, QList{d.showSql(f->allOfficesTranId)});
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
    hv::bench::readRaw(state, *e, QList{ReleaseDraft::releasedOfficesSql(hv::district::FirstNonSalary, f->key)});
}

// --- the window, as its user waits for it ----------------------------------------

// The entry window of the administrator, the boxes chosen for a new secondary
// first instalment of every local level (the marks' key of Examine).
std::unique_ptr<ReleaseEntryWindow> entryWindow(const Fixture &f)
{
    const QSqlDatabase db = hv::mainDb();
    if (!hv::hasRow(db, QStringLiteral("SELECT 1 FROM UserProfile WHERE UID = 1")))
        hv::exec(db, QStringLiteral("INSERT INTO UserProfile (UID, UName) VALUES (1, 'Administrator')"));
    hv::ctx().currentUID = 1;
    hv::ctx().currentUserName = QStringLiteral("Administrator");
    hv::ctx().todayBS = QStringLiteral("2081\u00F703\u00F725");
    auto w = std::make_unique<ReleaseEntryWindow>();
    w->ChRC->setChecked(true);
    w->TxtLevel->setEditText(f.key.level);
    w->TxtStatus->setEditText(f.key.status);
    return w;
}

// "&Add": every office listed in the grid. A second click cancels; it runs between the runs.
void BM_ListingWindow(benchmark::State &state, const Engine *e, const Fixture *f)
{
    useEngine(*e);
    const std::unique_ptr<ReleaseEntryWindow> w = entryWindow(*f);
    int rows = 0;
    hv::bench::timeWindow(
        state, *w,
        [&] {
            w->CmdAdd_Click();
            rows = w->draft().rowCount();
        },
        [&] { w->CmdAdd_Click(); });
    state.counters["rows"] = rows;
}

// "Sho&w" of the release of every office.
void BM_ShowWindow(benchmark::State &state, const Engine *e, const Fixture *f)
{
    useEngine(*e);
    const std::unique_ptr<ReleaseEntryWindow> w = entryWindow(*f);
    w->CmbTID->setEditText(QString::number(f->allOfficesTranId));
    hv::bench::timeWindow(state, *w, [&] { w->CmdShow_Click(); });
    state.counters["rows"] = w->draft().rowCount();
}

// The first move into a heading column of the listing: its marks looked up and painted.
void BM_ExamineWindow(benchmark::State &state, const Engine *e, const Fixture *f)
{
    useEngine(*e);
    const std::unique_ptr<ReleaseEntryWindow> w = entryWindow(*f);
    w->CmdAdd_Click();
    ReleaseDraft &d = w->draft();
    int row = 0;
    hv::bench::timeWindow(
        state, *w,
        [&] {
            row = 1 - row;
            w->MSFlexGrid1->setCurrentIndex(w->model()->index(row, f->column));
        },
        [&] {
            d.startEditing();
            d.cancelEditing();
        });
    int marked = 0;
    for (int r = 0; r < d.rowCount(); ++r)
        marked += d.back(r, f->column) == ReleaseDraft::Back::Released ? 1 : 0;
    state.counters["marked"] = marked;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    std::vector<std::unique_ptr<Fixture>> fixtures;
    return hv::bench::runDistrictBenchmarks(
        argc, argv, QStringLiteral("entry"),
        [&](const Engine &e, const hv::district::District &) {
            QElapsedTimer t;
            t.start();
            const hv::district::ReleaseYear &y = hv::bench::dataset(e).year;
            auto f = std::make_unique<Fixture>();
            f->allOfficesTranId = addReleaseOfEveryOffice(hv::mainDb());
            std::printf("%s year: %d release rows (ready in %.1f s)\n", qPrintable(e.label), y.masterRows,
                        t.elapsed() / 1000.0);
            const std::string suffix = "/" + e.label.toStdString();
            const auto add = [&](const char *name, auto fn) {
                hv::bench::registerBenchmark((name + suffix).c_str(), fn, &e, f.get())->Unit(benchmark::kMillisecond);
            };
            add("Listing", BM_Listing);
            add("ListingRaw", BM_ListingRaw);
            add("Show", BM_Show);
            add("ShowRaw", BM_ShowRaw);
            add("Examine", BM_Examine);
            add("ExamineRaw", BM_ExamineRaw);
            add("ListingWindow", BM_ListingWindow);
            add("ShowWindow", BM_ShowWindow);
            add("ExamineWindow", BM_ExamineWindow);
            fixtures.push_back(std::move(f));
        },
        [](const hv::bench::RatioReporter &r, const auto &) {
            r.printRawPairs(3.0);
            r.printWindowPairs(3.0);
        });
}
