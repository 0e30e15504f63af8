// Saving an edited release with its staff rows, and saving an edited salary
// sheet, over one saved release of every office of the district (1,000 and
// 5,000 offices), on SQLite and, when HALVOREN_TEST_PG_HOST is set, on
// PostgreSQL: the saves that read and lock every saved row again to find
// another clerk's change before they replace the rows. Each runs against the
// raw read and write of the same rows through the engine's C client in one
// transaction: the rows read (locked on PostgreSQL), deleted and written again
// (SQLite: one prepared INSERT; PostgreSQL: COPY). Target: within 1.5x.
#include "benchkit.h"
#include "district/payroll.h"

#include "calendar/error.h"
#include "frame/connections.h"
#include "frame/context.h"
#include "frame/kit/entrymode.h"
#include "frame/sql.h"
#include "release/releasedraft.h"
#include "release/releasesave.h"
#include "salarysheet/mainsheet.h"
#include "salarysheet/scripted_host.h"
#include "salarysheet/sheet.h"
#include "salarysheet/sheetlists.h"
#include "schema/table.h"

#include <QApplication>
#include <QSqlQuery>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

namespace {

using hv::bench::Engine;
using hv::bench::keys;
using hv::bench::maxOf;
using hv::release::ReleaseDraft;
using hv::salarysheet::SalarySheet;
using hv::salarysheet::ScriptedHost;

// The staff rows the raw side writes take keys from here up, clear of every
// key the program takes (the next above the largest), so the two sides never
// meet on a key whichever ran last.
constexpr int RawSerials = 1000000000;

struct Setup {
    const Engine *engine = nullptr;
    hv::district::Payroll pay;
    int tranId = 0; // the release of every office
    ScriptedHost host;
    QStringList masterColumns, profileColumns;
    QList<QVariantList> masterRows, profileRows; // as one edited save left them
    int staff = 0;
};

void use(const Setup &s)
{
    hv::bench::useClerk(*s.engine, s.pay);
}


QList<QVariantList> rowsOf(const QString &sql, const QVariantList &params, int columns)
{
    QList<QVariantList> rows;
    QSqlQuery q = hv::exec(hv::mainDb(), sql, params);
    while (q.next()) {
        QVariantList row;
        row.reserve(columns);
        for (int i = 0; i < columns; ++i)
            row << q.value(i);
        rows << row;
    }
    return rows;
}

QStringList quoted(const QStringList &columns)
{
    QStringList out;
    for (const QString &c : columns)
        out << hv::qi(c);
    return out;
}

QStringList columnsOf(const QString &table)
{
    QStringList columns;
    const QSqlRecord r = hv::exec(hv::mainDb(), QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(table)).record();
    for (int i = 0; i < r.count(); ++i)
        columns << r.fieldName(i);
    return columns;
}

// Every post and office, both office groups, the release's month.
void askWholeDistrict(SalarySheet &sheet, const Setup &s)
{
    hv::salarysheet::SheetInputs &in = sheet.inputs();
    in.levels = keys(QStringLiteral("SELECT SN FROM TLevel ORDER BY SN"));
    in.offices = keys(QStringLiteral("SELECT SID FROM School ORDER BY SID"));
    in.basicOffices = in.secondaryOffices = true;
    in.from = s.pay.plan.from;
    in.to = s.pay.plan.to;
    in.months = 1;
}

// The whole district's sheet over the saved release, as its window loads it to edit.
void loadSavedSheet(SalarySheet &sheet, const Setup &s)
{
    askWholeDistrict(sheet, s);
    hv::ctx().salaryTranID = s.tranId;
    sheet.setEditing(true);
    if (!sheet.load(*hv::salarysheet::sheetRule(hv::salarysheet::SheetKind::Saved)))
        throw hv::AppError(hv::ErrDatabase, QStringLiteral("the saved sheet did not load"));
}

hv::release::EntryBoxes boxesOf(const hv::release::ShownRelease &shown)
{
    hv::release::EntryBoxes b;
    b.level = shown.level;
    b.status = shown.status;
    b.months = QString::number(shown.month);
    b.letter = QString::number(shown.letter);
    b.date = shown.date;
    return b;
}

// The release as its window edits it: shown, editing, every office's first
// amount changed (alternately up and down, so every run writes new amounts),
// and the staff rows' sheet loaded over it.
struct Edit {
    ReleaseDraft draft{hv::mainDb()};
    std::optional<SalarySheet> sheet;
    hv::release::SaveRequest request;
};

void prepareEdit(Edit &edit, Setup &s, int run)
{
    const std::optional<hv::release::ShownRelease> shown = edit.draft.show(s.tranId);
    if (!shown)
        throw hv::AppError(hv::ErrDatabase, QStringLiteral("the release of every office was not found"));
    edit.draft.startEditing();
    for (int r = 0; r < edit.draft.rowCount(); ++r)
        edit.draft.writeCell(r, ReleaseDraft::FirstHeadingColumn,
                             QString::number(1000 + r % 97 + (run % 2 == 0 ? 1 : -1)));
    edit.sheet.emplace(s.host);
    loadSavedSheet(*edit.sheet, s);
    edit.request = hv::release::SaveRequest{boxesOf(*shown), hv::CaptionUpdate, {}};
    SalarySheet *sheet = &*edit.sheet;
    edit.request.sheet = [&s, sheet](const hv::salarysheet::ReleaseNumbers &numbers) {
        s.host.numbers = numbers;
        sheet->save();
    };
}

// One release of every office with its staff rows: a new release saved as the
// entry window saves it, its numbers by local level then made one.
void saveReleaseOfEveryOffice(Setup &s)
{
    use(s);
    const int firstSerial = maxOf(QStringLiteral("SELECT MAX(SN) FROM Master")) + 1;
    const int firstProfile = maxOf(QStringLiteral("SELECT MAX(SN) FROM SalaryProfile")) + 1;
    s.host.date = s.pay.plan.releaseDate;
    SalarySheet sheet(s.host);
    askWholeDistrict(sheet, s);
    if (!sheet.load(hv::salarysheet::mainSheetRule()))
        throw hv::AppError(hv::ErrDatabase, QStringLiteral("the sheet did not load"));
    ReleaseDraft draft(hv::mainDb());
    draft.listOffices(0, {});
    for (int r = 0; r < draft.rowCount(); ++r)
        for (int c = ReleaseDraft::FirstHeadingColumn; c < draft.officeIdColumn(); ++c)
            draft.writeCell(r, c, QString::number(1000 + r % 97 + c));
    hv::release::EntryBoxes b;
    b.allLevels = true;
    b.level = s.pay.plan.releaseLevel;
    b.status = s.pay.plan.releaseType;
    b.months = QString::number(s.pay.plan.releaseMonth);
    b.letter = QStringLiteral("1");
    b.date = s.pay.plan.releaseDate;
    hv::release::SaveRequest request{b, hv::CaptionSave, {}};
    request.sheet = [&](const hv::salarysheet::ReleaseNumbers &numbers) {
        s.host.numbers = numbers;
        sheet.save();
    };
    const hv::release::SavedRelease saved = hv::release::saveRelease(draft, request);
    s.tranId = saved.tranIds.value(0);
    hv::inTransaction(hv::mainDb(), [&] {
        hv::exec(hv::mainDb(), QStringLiteral("UPDATE Master SET TranID = ? WHERE SN >= ?"),
                 QVariantList{s.tranId, firstSerial});
        hv::exec(hv::mainDb(), QStringLiteral("UPDATE SalaryProfile SET TrID = ? WHERE SN >= ?"),
                 QVariantList{s.tranId, firstProfile});
    });
}

// One edited save, read back as the rows the raw side reads and writes.
void captureRows(Setup &s)
{
    use(s);
    Edit edit;
    prepareEdit(edit, s, 0);
    hv::release::saveRelease(edit.draft, edit.request);
    s.staff = edit.sheet->staffCount();
    s.masterColumns = columnsOf(QStringLiteral("Master"));
    s.masterRows = rowsOf(QStringLiteral("SELECT %1 FROM Master WHERE TranID = ? ORDER BY SN")
                              .arg(quoted(s.masterColumns).join(QStringLiteral(", "))),
                          {s.tranId}, int(s.masterColumns.size()));
    s.profileColumns = edit.sheet->profileColumns();
    s.profileRows = rowsOf(QStringLiteral("SELECT %1 FROM SalaryProfile WHERE TrID = ? ORDER BY SN")
                               .arg(quoted(s.profileColumns).join(QStringLiteral(", "))),
                           {s.tranId}, int(s.profileColumns.size()));
    const int sn = int(s.profileColumns.indexOf(QStringLiteral("SN")));
    for (qsizetype i = 0; i < s.profileRows.size(); ++i)
        s.profileRows[i][sn] = RawSerials + int(i);
}

// --- the raw side, straight through the C clients ---------------------------

// One table's rows of the release: read whole (locked on PostgreSQL), deleted and written again.
struct RawTable {
    QByteArray read, remove;
    hv::bench::RawRows rows;
};

RawTable rawTable(const Engine &e, const QString &table, const QString &key, int tranId, const QStringList &columns,
                  const QList<QVariantList> &rows)
{
    const QString names = quoted(columns).join(QStringLiteral(", "));
    return {QStringLiteral("SELECT %1 FROM %2 WHERE %3 = %4 ORDER BY SN%5")
                .arg(names, table, key)
                .arg(tranId)
                .arg(e.isPostgres() ? QStringLiteral(" FOR UPDATE") : QString())
                .toUtf8(),
            QStringLiteral("DELETE FROM %1 WHERE %2 = %3").arg(table, key).arg(tranId).toUtf8(),
            hv::bench::RawRows(table, quoted(columns), rows)};
}

void rawSave(hv::bench::RawReader &raw, const std::vector<RawTable> &tables)
{
    raw.run(raw.pg() ? "BEGIN" : "BEGIN IMMEDIATE");
    for (const RawTable &t : tables)
        raw.read(t.read);
    for (const RawTable &t : tables) {
        raw.run(t.remove);
        raw.insert(t.rows);
    }
    raw.run("COMMIT");
}

// --- the benchmarks ---------------------------------------------------------

// The edited release with its staff rows (Update in the entry window); each run
// shows the release and loads its sheet again outside the timing, as a clerk's next edit does.
void BM_ReleaseEdit(benchmark::State &state, Setup *s)
{
    use(*s);
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Edit edit;
        prepareEdit(edit, *s, ++run);
        state.ResumeTiming();
        benchmark::DoNotOptimize(hv::release::saveRelease(edit.draft, edit.request));
    }
    state.counters["rows"] = double(s->masterRows.size());
    state.counters["staff"] = s->staff;
    Edit edit;
    prepareEdit(edit, *s, ++run);
    hv::bench::countStatements(state, hv::mainDb(), [&] { hv::release::saveRelease(edit.draft, edit.request); });
}

void BM_ReleaseEditRaw(benchmark::State &state, Setup *s)
{
    use(*s);
    hv::bench::RawReader raw(*s->engine);
    // The values are converted before the timed runs: the raw side times the reads and writes alone.
    const std::vector<RawTable> tables{
        rawTable(*s->engine, QStringLiteral("Master"), QStringLiteral("TranID"), s->tranId, s->masterColumns,
                 s->masterRows),
        rawTable(*s->engine, QStringLiteral("SalaryProfile"), QStringLiteral("TrID"), s->tranId, s->profileColumns,
                 s->profileRows)};
    for (auto _ : state)
        rawSave(raw, tables);
    state.counters["rows"] = double(s->masterRows.size());
    state.counters["staff"] = double(s->profileRows.size());
    hv::bench::countStatements(state, raw, [&] { rawSave(raw, tables); });
}

// The edited sheet of the release saved again (Update in the sheet window):
// loaded once, as a clerk saves a sheet again after a change.
void BM_SheetEdit(benchmark::State &state, Setup *s)
{
    use(*s);
    SalarySheet sheet(s->host);
    loadSavedSheet(sheet, *s);
    for (auto _ : state)
        sheet.save();
    state.counters["staff"] = sheet.staffCount();
    hv::bench::countStatements(state, hv::mainDb(), [&] { sheet.save(); });
}

void BM_SheetEditRaw(benchmark::State &state, Setup *s)
{
    use(*s);
    hv::bench::RawReader raw(*s->engine);
    const std::vector<RawTable> tables{rawTable(*s->engine, QStringLiteral("SalaryProfile"), QStringLiteral("TrID"),
                                                s->tranId, s->profileColumns, s->profileRows)};
    for (auto _ : state)
        rawSave(raw, tables);
    state.counters["staff"] = double(s->profileRows.size());
    hv::bench::countStatements(state, raw, [&] { rawSave(raw, tables); });
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::vector<std::unique_ptr<Setup>> setups;
    return hv::bench::runDistrictBenchmarks(
        argc, argv, QStringLiteral("edits"),
        [&](const Engine &e, const hv::district::District &) {
            auto s = std::make_unique<Setup>();
            s->engine = &e;
            s->pay = hv::bench::dataset(e).pay;
            saveReleaseOfEveryOffice(*s);
            captureRows(*s);
            std::printf("%s: release %d of %lld offices, %lld staff rows\n", qPrintable(e.label), s->tranId,
                        static_cast<long long>(s->masterRows.size()), static_cast<long long>(s->profileRows.size()));
            const std::string label = e.label.toStdString();
            Setup *setup = s.get();
            const auto add = [&](const std::string &name, void (*fn)(benchmark::State &, Setup *)) {
                hv::bench::registerBenchmark((name + "/" + label).c_str(), fn, setup)->Unit(benchmark::kMillisecond);
            };
            add("ReleaseEdit", BM_ReleaseEdit);
            add("ReleaseEditRaw", BM_ReleaseEditRaw);
            add("SheetEdit", BM_SheetEdit);
            add("SheetEditRaw", BM_SheetEditRaw);
            setups.push_back(std::move(s));
        },
        [](const hv::bench::RatioReporter &r, const auto &engines) {
            r.printRatios(engines, "ReleaseEdit", "ReleaseEditRaw",
                          "edited release save with staff rows / raw read and write", 1.5);
            r.printRatios(engines, "SheetEdit", "SheetEditRaw", "edited salary sheet save / raw read and write", 1.5);
        });
}
