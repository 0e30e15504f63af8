// Saving a new release for every office of a generated district (1,000 and
// 5,000 offices, over all local levels), on SQLite and, when
// HALVOREN_TEST_PG_HOST is set, on PostgreSQL: the Master rows with their audit
// row, alone and with the salary sheet's staff rows, each in one transaction.
// Each runs against a bulk insert of the same rows (read back from one save)
// through the engine's C client in the same run: one prepared statement on
// SQLite, COPY on PostgreSQL, in one transaction. The rows written are removed
// between iterations, outside the timing; the ratios are printed at the end.
#include "benchkit.h"
#include "district/payroll.h"
#include "district/releaseyear.h"
#include "salarysheet/scripted_host.h"

#include "calendar/error.h"
#include "frame/connections.h"
#include "frame/context.h"
#include "frame/kit/entrymode.h"
#include "frame/sql.h"
#include "release/releasedraft.h"
#include "release/releasesave.h"
#include "salarysheet/mainsheet.h"
#include "salarysheet/sheet.h"
#include "schema/table.h"


#include <QApplication>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using hv::bench::Engine;
using hv::bench::keys;
using hv::bench::maxOf;
using hv::release::ReleaseDraft;
using hv::salarysheet::SalarySheet;
using hv::salarysheet::ScriptedHost;

// The rows one save wrote to a table, as the raw side inserts them again.
struct TableRows {
    QString table;
    QStringList columns;
    QList<QVariantList> rows;
};

struct Setup {
    const Engine *engine = nullptr;
    hv::district::Payroll pay;
    int lastSerial = 0, lastProfile = 0, lastAudit = 0;
    ScriptedHost host;
    std::unique_ptr<SalarySheet> sheet;
    TableRows master, profile, audit;
};

void use(const Setup &s)
{
    hv::bench::useClerk(*s.engine, s.pay);
}


// Back to the tables as they were before the run's save.
void removeSaved(const Setup &s)
{
    const QSqlDatabase db = hv::mainDb();
    hv::exec(db, QStringLiteral("DELETE FROM Master WHERE SN > ?"), QVariantList{s.lastSerial});
    hv::exec(db, QStringLiteral("DELETE FROM SalaryProfile WHERE SN > ?"), QVariantList{s.lastProfile});
    hv::exec(db, QStringLiteral("DELETE FROM UserRecord WHERE SN > ?"), QVariantList{s.lastAudit});
}

hv::release::EntryBoxes boxes(const Setup &s)
{
    hv::release::EntryBoxes b;
    b.allLevels = true;
    b.level = s.pay.plan.releaseLevel;
    b.status = s.pay.plan.releaseType;
    b.months = QString::number(s.pay.plan.releaseMonth);
    b.letter = QStringLiteral("1");
    b.date = s.pay.plan.releaseDate;
    return b;
}

// Every office listed with an amount under each heading.
std::unique_ptr<ReleaseDraft> listed()
{
    auto d = std::make_unique<ReleaseDraft>(hv::mainDb());
    d->listOffices(0, {});
    for (int r = 0; r < d->rowCount(); ++r)
        for (int c = ReleaseDraft::FirstHeadingColumn; c < d->officeIdColumn(); ++c)
            d->writeCell(r, c, QString::number(1000 + r % 97 + c));
    return d;
}

hv::release::SaveRequest request(Setup &s, bool withStaff)
{
    hv::release::SaveRequest r{boxes(s), hv::CaptionSave, {}};
    if (withStaff)
        r.sheet = [&s](const hv::salarysheet::ReleaseNumbers &numbers) {
            s.host.numbers = numbers;
            s.sheet->save();
        };
    return r;
}

TableRows readBack(const QString &table, const QStringList &columns, int after)
{
    TableRows t{table, columns, {}};
    QSqlQuery q = hv::exec(hv::mainDb(), QStringLiteral("SELECT %1 FROM %2 WHERE SN > ? ORDER BY SN")
                                             .arg(columns.join(QStringLiteral(", ")), table),
                           QVariantList{after});
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < columns.size(); ++i)
            row << q.value(i);
        t.rows << row;
    }
    return t;
}

QStringList columnsOf(const QString &table)
{
    QStringList columns;
    const QSqlRecord r = hv::exec(hv::mainDb(), QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(table)).record();
    for (int i = 0; i < r.count(); ++i)
        columns << hv::qi(r.fieldName(i));
    return columns;
}

// One save with the staff rows, read back as the rows the raw side writes.
void captureRows(Setup &s)
{
    const std::unique_ptr<ReleaseDraft> draft = listed();
    hv::release::saveRelease(*draft, request(s, true));
    s.master = readBack(QStringLiteral("Master"), columnsOf(QStringLiteral("Master")), s.lastSerial);
    s.profile = readBack(QStringLiteral("SalaryProfile"), s.sheet->profileColumns(), s.lastProfile);
    s.audit = readBack(QStringLiteral("UserRecord"), columnsOf(QStringLiteral("UserRecord")), s.lastAudit);
    // The sheet's own audit row stays out of the release alone.
    removeSaved(s);
}

// --- the raw side, straight through the C clients ---------------------------


// What one raw save writes: the release's rows, its audit rows (of the release
// alone, the first) and, with the staff, the sheet's rows.
std::vector<hv::bench::RawRows> rawTables(const Setup &s, bool withStaff)
{
    const auto rows = [](const TableRows &t, qsizetype count) {
        return hv::bench::RawRows(t.table, t.columns, t.rows.mid(0, count));
    };
    std::vector<hv::bench::RawRows> tables;
    tables.push_back(rows(s.master, s.master.rows.size()));
    tables.push_back(rows(s.audit, withStaff ? s.audit.rows.size() : 1));
    if (withStaff)
        tables.push_back(rows(s.profile, s.profile.rows.size()));
    return tables;
}

// The tables' rows in one transaction.
void rawSave(hv::bench::RawReader &raw, const std::vector<hv::bench::RawRows> &tables)
{
    raw.run(raw.pg() ? "BEGIN" : "BEGIN IMMEDIATE");
    for (const hv::bench::RawRows &t : tables)
        raw.insert(t);
    raw.run("COMMIT");
}

// --- the benchmarks ---------------------------------------------------------

void BM_Save(benchmark::State &state, Setup *s, bool withStaff)
{
    use(*s);
    const std::unique_ptr<ReleaseDraft> draft = listed();
    const hv::release::SaveRequest r = request(*s, withStaff);
    // One save first, untimed, as the raw side does: the district's copy starts
    // cold, and the side that ran first would pay for that alone.
    hv::release::saveRelease(*draft, r);
    removeSaved(*s);
    for (auto _ : state) {
        benchmark::DoNotOptimize(hv::release::saveRelease(*draft, r));
        state.PauseTiming();
        removeSaved(*s);
        state.ResumeTiming();
    }
    state.counters["rows"] = draft->rowCount();
    if (withStaff)
        state.counters["staff"] = s->sheet->staffCount();
    hv::bench::countStatements(state, hv::mainDb(), [&] { hv::release::saveRelease(*draft, r); });
    removeSaved(*s);
}

void BM_SaveRaw(benchmark::State &state, Setup *s, bool withStaff)
{
    use(*s);
    hv::bench::RawReader raw(*s->engine);
    // The values are converted before the timed runs: the raw side times the writes alone.
    const std::vector<hv::bench::RawRows> tables = rawTables(*s, withStaff);
    rawSave(raw, tables); // untimed, as the program's first save
    removeSaved(*s);
    for (auto _ : state) {
        rawSave(raw, tables);
        state.PauseTiming();
        removeSaved(*s);
        state.ResumeTiming();
    }
    state.counters["rows"] = double(s->master.rows.size() + (withStaff ? s->profile.rows.size() : 0));
    hv::bench::countStatements(state, raw, [&] { rawSave(raw, tables); });
    removeSaved(*s);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::vector<std::unique_ptr<Setup>> setups;
    return hv::bench::runDistrictBenchmarks(
        argc, argv, QStringLiteral("relsave"),
        [&](const Engine &e, const hv::district::District &) {
            auto s = std::make_unique<Setup>();
            s->engine = &e;
            s->pay = hv::bench::dataset(e).pay;
            use(*s);
            s->lastSerial = maxOf(QStringLiteral("SELECT MAX(SN) FROM Master"));
            s->lastProfile = maxOf(QStringLiteral("SELECT MAX(SN) FROM SalaryProfile"));
            s->lastAudit = maxOf(QStringLiteral("SELECT MAX(SN) FROM UserRecord"));
            // The sheet of every staff member, loaded once.
            s->host.date = s->pay.plan.releaseDate;
            s->sheet = std::make_unique<SalarySheet>(s->host);
            hv::salarysheet::SheetInputs &in = s->sheet->inputs();
            in.levels = keys(QStringLiteral("SELECT SN FROM TLevel ORDER BY SN"));
            in.offices = keys(QStringLiteral("SELECT SID FROM School ORDER BY SID"));
            in.basicOffices = in.secondaryOffices = true;
            in.from = s->pay.plan.from;
            in.to = s->pay.plan.to;
            in.months = 1;
            if (!s->sheet->load(hv::salarysheet::mainSheetRule()))
                throw hv::AppError(hv::ErrDatabase, QStringLiteral("the sheet did not load"));
            captureRows(*s);
            std::printf("%s: %lld Master rows, %d staff on the sheet\n", qPrintable(e.label),
                        static_cast<long long>(s->master.rows.size()), s->sheet->staffCount());
            const std::string label = e.label.toStdString();
            Setup *setup = s.get();
            const auto add = [&](const std::string &name, bool withStaff, auto fn) {
                hv::bench::registerBenchmark((name + "/" + label).c_str(),
                                             [setup, withStaff, fn](benchmark::State &st) { fn(st, setup, withStaff); })
                    ->Unit(benchmark::kMillisecond);
            };
            add("Save", false, BM_Save);
            add("SaveRaw", false, BM_SaveRaw);
            add("SaveWithStaff", true, BM_Save);
            add("SaveWithStaffRaw", true, BM_SaveRaw);
            setups.push_back(std::move(s));
        },
        [](const hv::bench::RatioReporter &r, const auto &engines) {
            r.printRatios(engines, "Save", "SaveRaw", "release save / bulk insert", 2);
            r.printRatios(engines, "SaveWithStaff", "SaveWithStaffRaw",
                          "release save with staff rows / bulk insert", 2);
        });
}
