// Saving a new release for every office of a generated district (1,000 and
// 5,000 offices, over all local levels), on SQLite and, when
// HALVOREN_TEST_PG_HOST is set, on PostgreSQL: the Master rows with their audit
// row, alone and with the salary sheet's staff rows, each in one transaction.
// Each runs against a bulk insert of the same rows through the engine's C
// client in the same run; the ratios are printed at the end. The rows written
// are removed between iterations, outside the timing.
#include "benchsupport.h"
#include "district/district.h"
#include "district/payroll.h"
#include "district/releaseyear.h"
#include "salarysheet/scripted_host.h"

#include "calendar/error.h"
#include "frame/connections.h"
#include "frame/kit/entrymode.h"
#include "frame/sql.h"
#include "frame/upgrades.h"
#include "release/releasedraft.h"
#include "release/releasesave.h"
#include "salarysheet/mainsheet.h"
#include "salarysheet/sheet.h"
#include "schema/table.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

namespace {

using hv::bench::Engine;
using hv::bench::RawClient;
using hv::bench::useEngine;
using hv::release::ReleaseDraft;
using hv::salarysheet::ScriptedHost;
using hv::salarysheet::SalarySheet;

struct Fixture {
    hv::district::Payroll pay;
    int lastTranId = 0, lastSerial = 0, lastProfile = 0, lastAudit = 0;
    ScriptedHost host;
    std::unique_ptr<SalarySheet> sheet;
};

int maxOf(const QString &sql)
{
    return hv::intOr(hv::scalar(hv::mainDb(), sql));
}

void remember(Fixture &f)
{
    f.lastTranId = maxOf(QStringLiteral("SELECT MAX(TranID) FROM Master"));
    f.lastSerial = maxOf(QStringLiteral("SELECT MAX(SN) FROM Master"));
    f.lastProfile = maxOf(QStringLiteral("SELECT MAX(SN) FROM SalaryProfile"));
    f.lastAudit = maxOf(QStringLiteral("SELECT MAX(SN) FROM UserRecord"));
}

// Back to the tables as they were before the run's save.
void removeSaved(const Fixture &f)
{
    const QSqlDatabase db = hv::mainDb();
    hv::exec(db, QStringLiteral("DELETE FROM Master WHERE SN > ?"), QVariantList{f.lastSerial});
    hv::exec(db, QStringLiteral("DELETE FROM SalaryProfile WHERE SN > ?"), QVariantList{f.lastProfile});
    hv::exec(db, QStringLiteral("DELETE FROM UserRecord WHERE SN > ?"), QVariantList{f.lastAudit});
}

hv::release::EntryBoxes boxes(const Fixture &f)
{
    hv::release::EntryBoxes b;
    b.allLevels = true;
    b.level = f.pay.plan.releaseLevel;
    b.status = f.pay.plan.releaseType;
    b.months = QString::number(f.pay.plan.releaseMonth);
    b.letter = QStringLiteral("1");
    b.date = f.pay.plan.releaseDate;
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

void save(benchmark::State &state, const Engine *e, Fixture *f, bool withStaff)
{
    useEngine(*e);
    hv::ctx().nikasaStatus = f->pay.plan.releaseType;
    std::unique_ptr<ReleaseDraft> d = listed();
    hv::release::SaveRequest request{boxes(*f), hv::CaptionSave, {}};
    if (withStaff)
        request.sheet = [f](const hv::salarysheet::ReleaseNumbers &numbers) {
            f->host.numbers = numbers;
            f->sheet->save();
        };
    for (auto _ : state) {
        benchmark::DoNotOptimize(hv::release::saveRelease(*d, request));
        state.PauseTiming();
        removeSaved(*f);
        state.ResumeTiming();
    }
    state.counters["rows"] = d->rowCount();
    if (withStaff)
        state.counters["staff"] = f->sheet->staffCount();
}

void BM_Save(benchmark::State &state, const Engine *e, Fixture *f)
{
    save(state, e, f, false);
}

void BM_SaveWithStaff(benchmark::State &state, const Engine *e, Fixture *f)
{
    save(state, e, f, true);
}

// The same Master rows as one INSERT ... SELECT over the offices.
hv::release::SqlPart rawMaster(const Fixture &f)
{
    const QList<int> ids = hv::release::headingIds(hv::mainDb());
    QStringList amounts;
    for (int id : ids)
        amounts << QStringLiteral("1000 + %1").arg(id);
    return {QStringLiteral("INSERT INTO Master (SN, TranID, SID, LID, tDate, %1, Status, %2, UID, %3, %4, Total) "
                           "SELECT ? + SID, ? + RID, SID, 1, ?, ?, ?, 'Administrator', 1, ?, %5, %6 FROM School")
                .arg(hv::qi(QStringLiteral("Level")), hv::qi(QStringLiteral("User")), hv::qi(QStringLiteral("Month")),
                     hv::release::headingColumns(ids), amounts.join(QStringLiteral(", ")),
                     QString::number(1000.0 * ids.size())),
            {f.lastSerial, f.lastTranId, f.pay.plan.releaseDate, f.pay.plan.releaseLevel, f.pay.plan.releaseType,
             f.pay.plan.releaseMonth}};
}

// The staff rows as one INSERT ... SELECT over the serving staff.
hv::release::SqlPart rawProfile(const Fixture &f)
{
    QStringList cols = f.sheet->profileColumns();
    QStringList values;
    QVariantList params;
    for (const QString &c : cols) {
        if (c == QLatin1String("SN")) {
            values << QStringLiteral("? + t.TID");
            params << f.lastProfile;
        } else if (c == QLatin1String("SID") || c == QLatin1String("TID")) {
            values << QStringLiteral("t.") + c;
        } else if (c == QLatin1String("TrID")) {
            values << QStringLiteral("? + s.RID");
            params << f.lastTranId;
        } else if (c == QLatin1String("Tdate") || c == QLatin1String("tFrom") || c == QLatin1String("tTo")) {
            values << QStringLiteral("?");
            params << f.pay.plan.releaseDate;
        } else if (c == QLatin1String("Status")) {
            values << QStringLiteral("?");
            params << f.pay.plan.releaseType;
        } else if (c == QLatin1String("MC") || c == QLatin1String("UID")) {
            values << QStringLiteral("1");
        } else {
            values << QStringLiteral("t.Salary");
        }
    }
    return {QStringLiteral("INSERT INTO SalaryProfile (%1) SELECT %2 FROM TeacherInfo t INNER JOIN School s "
                           "ON s.SID = t.SID WHERE COALESCE(t.Stop, 0) = 0 AND COALESCE(t.Retire, 0) = 0")
                .arg(cols.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))),
            params};
}

void raw(benchmark::State &state, const Engine *e, Fixture *f, bool withStaff)
{
    useEngine(*e);
    const hv::release::SqlPart master = rawMaster(*f);
    const hv::release::SqlPart profile = rawProfile(*f);
    const hv::release::SqlPart audit{
        QStringLiteral("INSERT INTO UserRecord (SN, UID, %1, Code, %2, %3, %4) VALUES (?, 1, 'NIKASA DETAILS', ?, "
                       "'&Save', ?, '10:00:00')")
            .arg(hv::qi(QStringLiteral("Record")), hv::qi(QStringLiteral("Action")), hv::qi(QStringLiteral("Date")),
                 hv::qi(QStringLiteral("Time"))),
        {f->lastAudit + 1, f->lastTranId + 1, f->pay.plan.releaseDate}};
    RawClient client(*e, true);
    const hv::release::SqlPart begin{QStringLiteral("BEGIN"), {}}, commit{QStringLiteral("COMMIT"), {}};
    qint64 written = 0;
    for (auto _ : state) {
        client.write(begin);
        written = client.write(master) + client.write(audit);
        if (withStaff)
            written += client.write(profile);
        client.write(commit);
        state.PauseTiming();
        removeSaved(*f);
        state.ResumeTiming();
    }
    state.counters["written"] = double(written);
}

void BM_SaveRaw(benchmark::State &state, const Engine *e, Fixture *f)
{
    raw(state, e, f, false);
}

void BM_SaveWithStaffRaw(benchmark::State &state, const Engine *e, Fixture *f)
{
    raw(state, e, f, true);
}

QList<int> keys(const QString &sql)
{
    QList<int> out;
    QSqlQuery q = hv::exec(hv::mainDb(), sql);
    while (q.next())
        out << q.value(0).toInt();
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir home;
    qputenv("HALVOREN_HOME", home.path().toLocal8Bit());
    const std::vector<std::unique_ptr<Engine>> engines = hv::bench::makeEngines(QStringLiteral("ZUBsave"));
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
            auto f = std::make_unique<Fixture>();
            f->pay = hv::district::generatePayroll(hv::mainDb(), d);
            hv::district::generateReleaseYear(hv::mainDb(), d);
            hv::ctx().currentUID = 1;
            hv::ctx().currentUserName = QStringLiteral("Administrator");
            hv::ctx().office.fYearLabel = f->pay.plan.fiscalYear;
            hv::ctx().nikasaStatus = f->pay.plan.releaseType;
            hv::ctx().selectedRID = 0;
            remember(*f);
            // The sheet of every staff member, loaded once.
            f->host.date = f->pay.plan.releaseDate;
            f->sheet = std::make_unique<SalarySheet>(f->host);
            hv::salarysheet::SheetInputs &in = f->sheet->inputs();
            in.levels = keys(QStringLiteral("SELECT SN FROM TLevel ORDER BY SN"));
            in.offices = keys(QStringLiteral("SELECT SID FROM School ORDER BY SID"));
            in.basicOffices = in.secondaryOffices = true;
            in.from = f->pay.plan.from;
            in.to = f->pay.plan.to;
            in.months = 1;
            hv::ctx().salaryTranID = 0;
            if (!f->sheet->load(hv::salarysheet::mainSheetRule()))
                throw hv::AppError(hv::ErrDatabase, QStringLiteral("the sheet did not load"));
            std::printf("%s: %d offices, %d staff on the sheet (set up in %.1f s)\n", qPrintable(e->label),
                        e->offices, f->sheet->staffCount(), t.elapsed() / 1000.0);
            const QString suffix = QStringLiteral("/%1/%2").arg(e->label).arg(e->offices);
            const auto add = [&](const char *name, auto fn) {
                benchmark::RegisterBenchmark(qPrintable(QString::fromLatin1(name) + suffix), fn, e.get(), f.get())
                    ->Unit(benchmark::kMillisecond);
            };
            add("Save", BM_Save);
            add("SaveRaw", BM_SaveRaw);
            add("SaveWithStaff", BM_SaveWithStaff);
            add("SaveWithStaffRaw", BM_SaveWithStaffRaw);
            fixtures.push_back(std::move(f));
        }
        benchmark::Initialize(&argc, argv);
        hv::bench::RatioReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        benchmark::Shutdown();
    } catch (const hv::AppError &e) {
        std::fprintf(stderr, "bench_release_save: %d: %s\n", e.number(), qPrintable(e.description()));
        rc = 1;
    }
    fixtures.clear();
    for (const auto &e : engines)
        hv::bench::dropDatabase(*e);
    hv::removeConnection(hv::MainConn);
    return rc;
}
