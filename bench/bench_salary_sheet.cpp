// The main salary sheet of a whole district (Show: load and totals) against a
// raw read of the same staff rows with office and post through the engine's C
// client, and Save of every staff row against a bulk insert of the same rows in
// one transaction (SQLite: one prepared statement; PostgreSQL: COPY), at 1,000
// and 5,000 offices, on SQLite and, when HALVOREN_TEST_PG_HOST is set, on
// PostgreSQL. The same Show in the sheet window (offscreen) is measured against
// the same raw read. Prints the ratios at the end.
#include "benchkit.h"
#include "district/payroll.h"

#include "frame/connections.h"
#include "frame/context.h"
#include "frame/sql.h"
#include "schema/table.h"
#include "salarysheet/mainsheet.h"
#include "salarysheet/rsalarywindow.h"
#include "salarysheet/sheet.h"
#include "salarysheet/sheetlists.h"
#include "salarysheet/scripted_host.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QSqlQuery>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using namespace hv::salarysheet;
using hv::bench::keys;

struct Setup {
    const hv::bench::Engine *engine = nullptr;
    hv::district::Payroll pay;
    std::unique_ptr<ScriptedHost> host = std::make_unique<ScriptedHost>();
};

void use(const Setup &s)
{
    hv::bench::useEngine(*s.engine);
    hv::ctx().office.fYearLabel = s.pay.plan.fiscalYear;
    hv::ctx().currentUID = 1;
    hv::ctx().nikasaStatus = s.pay.plan.releaseType;
    hv::ctx().salaryTranID = s.pay.lastTranId;
    hv::ctx().selectedRID = 0;
}

// The whole district: every post and office, both office groups, the release's month.
void choose(SalarySheet &sheet, const Setup &s)
{
    SheetInputs &in = sheet.inputs();
    in.levels = keys(QStringLiteral("SELECT SN FROM TLevel ORDER BY SN"));
    in.offices = keys(QStringLiteral("SELECT SID FROM School ORDER BY SID"));
    in.basicOffices = in.secondaryOffices = true;
    in.from = s.pay.plan.from;
    in.to = s.pay.plan.to;
    in.months = 1;
    in.deductionPS = 500;
    in.deductionSS = 300;
    in.gradeMonths = 1;
}

void clearSaved()
{
    hv::exec(hv::mainDb(), QStringLiteral("DELETE FROM SalaryProfile"));
    hv::exec(hv::mainDb(), QStringLiteral("DELETE FROM UserRecord"));
}

// --- the benchmarks ---------------------------------------------------------

void BM_Show(benchmark::State &state, Setup *s)
{
    use(*s);
    SalarySheet sheet(*s->host);
    choose(sheet, *s);
    for (auto _ : state) {
        if (!sheet.load(mainSheetRule()))
            state.SkipWithError("the sheet did not load");
        benchmark::DoNotOptimize(sheet.total());
    }
    state.counters["staff"] = sheet.recordsText().section(QLatin1Char(' '), 0, 0).toDouble();
    hv::bench::countStatements(state, hv::mainDb(), [&] { sheet.load(mainSheetRule()); });
}

// Show in the sheet window, as the user waits for it: the load, the grid's model
// and the totals, and one paint on the offscreen platform.
void BM_Window(benchmark::State &state, Setup *s)
{
    use(*s);
    hv::ctx().salaryTranID = 0; // a new release
    RSalary w(*s->host);
    w.LoadLevel(false);
    w.LoadSchool(0, false, QString());
    for (QCheckBox *all : {w.Check1, w.Check2})
        all->setChecked(true);
    w.Check1_Click();
    w.Check2_Click();
    w.TxtDate1->setText(s->pay.plan.from);
    w.TxtDate2->setText(s->pay.plan.to);
    w.TxtDAmount->setText(QStringLiteral("500"));
    w.TxtDAmountSS->setText(QStringLiteral("300"));
    w.TxtGM->setText(QStringLiteral("1"));
    hv::bench::timeWindow(state, w, [&] { w.CmdShow_Click(); });
    state.counters["staff"] = w.sheet().recordsText().section(QLatin1Char(' '), 0, 0).toDouble();
    hv::ctx().salarySubmitted = true; // closes without the question
}

void BM_RawRead(benchmark::State &state, Setup *s)
{
    use(*s);
    SalarySheet sheet(*s->host);
    choose(sheet, *s);
    const std::optional<StaffSelection> sel = mainSheetRule().select(sheet.inputs(), 0);
    // The sheet's staff query with the office's and the post's columns in the same rows.
    QString sql = staffQuery(*sel, int(s->pay.allowanceNames.size()));
    sql.replace(QStringLiteral(" FROM School s "),
                QStringLiteral(", s.RID, s.Name, s.BNum, l.Name, l.%1, l.AutoC FROM School s ")
                    .arg(hv::qi(QStringLiteral("Level"))));
    hv::bench::readRaw(state, *s->engine, std::vector{hv::bench::RawStatement{sql, sel->params}});
}

// The sheet's rows as Save writes them, for the bulk insert.
QList<QVariantList> profileRows(const SalarySheet &sheet, const ScriptedHost &host)
{
    QList<QVariantList> rows;
    int sn = 0;
    for (int r = 0; r < sheet.rowCount(); ++r)
        if (sheet.row(r).isStaff())
            rows << sheet.profileValues(r, ++sn, host.numbers.value(sheet.row(r).sid).tranId, host.date);
    return rows;
}

void BM_Save(benchmark::State &state, Setup *s)
{
    use(*s);
    SalarySheet sheet(*s->host);
    choose(sheet, *s);
    // Loaded as a new sheet: each run clears the rows the last one wrote, which a
    // sheet loaded over a saved release would rightly take for another clerk's change.
    const int tranId = hv::ctx().salaryTranID;
    hv::ctx().salaryTranID = 0;
    sheet.load(mainSheetRule());
    hv::ctx().salaryTranID = tranId;
    for (auto _ : state) {
        state.PauseTiming();
        clearSaved();
        state.ResumeTiming();
        sheet.save();
    }
    state.counters["rows"] = hv::intOr(hv::scalar(hv::mainDb(), QStringLiteral("SELECT COUNT(*) FROM SalaryProfile")));
}

void BM_RawInsert(benchmark::State &state, Setup *s)
{
    use(*s);
    SalarySheet sheet(*s->host);
    choose(sheet, *s);
    sheet.load(mainSheetRule());
    const QList<QVariantList> rows = profileRows(sheet, *s->host);
    // Converted before the timed runs: the raw side times the writes alone.
    const hv::bench::RawRows raw(QStringLiteral("SalaryProfile"), sheet.profileColumns(), rows);
    hv::bench::RawReader client(*s->engine);
    for (auto _ : state) {
        state.PauseTiming();
        clearSaved();
        state.ResumeTiming();
        client.run(client.pg() ? "BEGIN" : "BEGIN IMMEDIATE");
        client.insert(raw);
        client.run("COMMIT");
    }
    state.counters["rows"] = double(rows.size());
}

// --- the variants and the reload of a saved whole-district sheet --------------

// The release the whole district's main sheet is saved under for the reload.
constexpr int SavedRelease = 999999;

void saveWholeDistrict(const Setup &s)
{
    if (hv::intOr(hv::scalar(hv::mainDb(), QStringLiteral("SELECT COUNT(*) FROM SalaryProfile WHERE TrID = ?"),
                             {SavedRelease})) > 0)
        return;
    ScriptedHost one = *s.host;
    for (auto it = one.numbers.begin(); it != one.numbers.end(); ++it)
        *it = OfficeRelease{SavedRelease, false};
    hv::ctx().salaryTranID = 0;
    SalarySheet sheet(one);
    choose(sheet, s);
    sheet.load(mainSheetRule());
    sheet.save();
}

// The sheet of a kind over the whole district (the allowances-only sheet pays two
// months of the head-teacher allowance).
void chooseKind(SalarySheet &sheet, const Setup &s, SheetKind kind)
{
    choose(sheet, s);
    sheet.inputs().allowance = AllowanceOptions{true, false, 2, 0};
    if (kind == SheetKind::Saved) {
        saveWholeDistrict(s);
        sheet.setEditing(true);
    }
    hv::ctx().salaryTranID = kind == SheetKind::Saved ? SavedRelease : 0;
}

void BM_Kind(benchmark::State &state, Setup *s, SheetKind kind)
{
    use(*s);
    SalarySheet sheet(*s->host);
    chooseKind(sheet, *s, kind);
    const SheetRule &rule = *sheetRule(kind);
    for (auto _ : state) {
        if (!sheet.load(rule))
            state.SkipWithError("the sheet did not load");
        benchmark::DoNotOptimize(sheet.total());
    }
    state.counters["staff"] = sheet.staffCount();
    hv::bench::countStatements(state, hv::mainDb(), [&] { sheet.load(rule); });
}

// The kind's staff rows with their office's and post's columns, read raw.
void BM_KindRaw(benchmark::State &state, Setup *s, SheetKind kind)
{
    use(*s);
    SalarySheet sheet(*s->host);
    chooseKind(sheet, *s, kind);
    const std::optional<StaffSelection> sel = sheetRule(kind)->select(sheet.inputs(), 0);
    QString sql = staffQuery(*sel, int(s->pay.allowanceNames.size()));
    sql.insert(sql.indexOf(QStringLiteral(" FROM ")), QStringLiteral(", s.RID, s.Name, s.BNum, l.Name, l.%1, l.AutoC")
                                                          .arg(hv::qi(QStringLiteral("Level"))));
    hv::bench::readRaw(state, *s->engine, std::vector{hv::bench::RawStatement{sql, sel->params}});
}

const std::pair<const char *, SheetKind> Kinds[] = {
    {"Saved", SheetKind::Saved},
    {"PF", SheetKind::ProvidentFundOnly},
    {"Allowances", SheetKind::AllowancesOnly},
    {"Grade", SheetKind::IncreasedGradeOnly},
    {"Arrears", SheetKind::PromotionArrears},
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::vector<std::unique_ptr<Setup>> setups;
    return hv::bench::runDistrictBenchmarks(
        argc, argv, QStringLiteral("sheet"),
        [&](const hv::bench::Engine &e, const hv::district::District &) {
            auto s = std::make_unique<Setup>();
            s->engine = &e;
            s->pay = hv::bench::dataset(e).pay;
            for (const auto &[sid, tranId] : s->pay.releaseOfOffice.asKeyValueRange())
                s->host->numbers.insert(sid, OfficeRelease{tranId, false});
            s->host->festival = s->host->dress = true;
            s->host->date = s->pay.plan.releaseDate;
            std::printf("%s: %d retiring, %d starting, %d promoted in the period\n", qPrintable(e.label),
                        s->pay.retiring, s->pay.payStarts, s->pay.promoted);
            const std::string label = e.label.toStdString();
            Setup *setup = s.get();
            const auto add = [&](const std::string &name, auto fn) {
                hv::bench::registerBenchmark((name + "/" + label).c_str(), fn)->Unit(benchmark::kMillisecond);
            };
            add("Show", [setup](benchmark::State &st) { BM_Show(st, setup); });
            add("ShowWindow", [setup](benchmark::State &st) { BM_Window(st, setup); });
            add("RawShow", [setup](benchmark::State &st) { BM_RawRead(st, setup); });
            for (const auto &[name, kind] : Kinds) {
                const SheetKind k = kind;
                add(name, [setup, k](benchmark::State &st) { BM_Kind(st, setup, k); });
                add(std::string(name) + "Raw", [setup, k](benchmark::State &st) { BM_KindRaw(st, setup, k); });
            }
            add("Save", [setup](benchmark::State &st) { BM_Save(st, setup); });
            add("RawInsert", [setup](benchmark::State &st) { BM_RawInsert(st, setup); });
            setups.push_back(std::move(s));
        },
        [](const hv::bench::RatioReporter &r, const auto &engines) {
            r.printRatios(engines, "Show", "RawShow", "salary sheet Show / raw read", 1.5);
            r.printRatios(engines, "ShowWindow", "RawShow", "salary sheet window, Show again (whole wait / raw read; fill and paint / bare view)", 1.5);
            r.printRatios(engines, "Save", "RawInsert", "salary sheet Save / bulk insert", 2.0);
            for (const auto &[name, kind] : Kinds)
                r.printRatios(engines, name, std::string(name) + "Raw",
                              (std::string("salary sheet ") + name + " / raw read").c_str(), 3.0);
        });
}
