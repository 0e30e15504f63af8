// The release summary, the bank gist, the two-per-page letters, the bank credit
// lists and the deposit list over a generated fiscal year (1,000 and 5,000
// offices), on SQLite and, when HALVOREN_TEST_PG_HOST is set, on PostgreSQL.
// The summary, the gist and the bank lists run against their own statements
// read straight through the engine's C client (sqlite3, libpq) in the same run.
// The windows that list rows before printing (summary, bank list, staff bank
// list, deposit) are also timed as their user waits for them: Show, the list
// filled and one paint, against the same raw statements ("<Name>Window"). The
// gist goes from its button straight to the print preview: it lists nothing.
// The letters of 1,000 offices are timed from the query to the finished PDF.
#include "benchkit.h"
#include "district/releaseyear.h"

#include "calendar/error.h"
#include "frame/connections.h"
#include "frame/context.h"
#include "frame/dbserver.h"
#include "frame/sql.h"
#include "layouts/nikasaletters.h"
#include "layouts/printing.h"
#include "letters/bankreport.h"
#include "letters/bankwindows.h"
#include "letters/deposit.h"
#include "letters/gist.h"
#include "letters/reportprintwindow.h"
#include "letters/staffbank.h"
#include "letters/releaseletters.h"
#include "letters/summary.h"
#include "letters/texts.h"
#include "release/queries.h"
#include "reports/common/releasequery.h"
#include "reports/common/reportmodel.h"
#include "schema/table.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using hv::bench::Engine;
using hv::bench::useEngine;

// The summary and gist selection: every date, every type, every office.
hv::letters::SummaryBoxes allOfTheYear()
{
    hv::letters::SummaryBoxes b;
    b.date = hv::letters::AllEntry;
    b.status = hv::letters::AllTypes;
    b.level = hv::letters::AllEntry;
    return b;
}

// The statements of a run, as the query layer writes them.
QList<hv::release::SqlPart> summaryStatements(const QList<int> &allIds, const QList<int> &shown)
{
    const hv::letters::SummaryBoxes b = allOfTheYear();
    hv::reports::SumsQuery q;
    q.filter = hv::letters::listFilter(b);
    q.headings = shown;
    return {{QStringLiteral("SELECT RemID, Expenses, Remarks, BN, \"level\", IsSalary, SRelated FROM Remarks ORDER BY RemID"), {}},
            hv::reports::nonZeroHeadingsSql(hv::letters::headingFilter(b), allIds),
            hv::reports::officeSumsSql(q)};
}

QList<hv::release::SqlPart> gistStatements(const QList<int> &allIds, const QList<int> &shown)
{
    const hv::letters::SummaryBoxes b = allOfTheYear();
    hv::reports::SumsQuery q;
    q.filter = hv::letters::gistFilter(b);
    q.headings = shown;
    q.byDate = q.byStatus = true;
    q.keep = hv::reports::SumsQuery::Keep::NonZeroTotalOrAdvance;
    hv::reports::ReleaseFilter d;
    return {summaryStatements(allIds, shown).at(0), summaryStatements(allIds, shown).at(1), hv::reports::officeSumsSql(q),
            hv::reports::deductionsSql(d)};
}

QList<int> shownHeadings()
{
    return hv::letters::loadHeadingSet(hv::mainDb(), allOfTheYear()).ids;
}

void countStatements(benchmark::State &state, const std::function<void()> &run)
{
    hv::bench::countStatements(state, hv::mainDb(), run);
}

void BM_Summary(benchmark::State &state, const Engine *e)
{
    useEngine(*e);
    int rows = 0;
    for (auto _ : state) {
        hv::letters::SummaryReport s(hv::mainDb());
        s.boxes = allOfTheYear();
        s.show();
        rows = s.list().dataCount();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["offices"] = rows;
    countStatements(state, [] {
        hv::letters::SummaryReport s(hv::mainDb());
        s.boxes = allOfTheYear();
        s.show();
    });
}

void BM_SummaryRaw(benchmark::State &state, const Engine *e)
{
    useEngine(*e);
    const QList<hv::release::SqlPart> statements = summaryStatements(hv::release::headingIds(hv::mainDb()), shownHeadings());
    hv::bench::readRaw(state, *e, statements);
}

void BM_Gist(benchmark::State &state, const Engine *e)
{
    useEngine(*e);
    int lines = 0;
    for (auto _ : state) {
        const std::optional<hv::letters::Gist> g = hv::letters::makeGist(hv::mainDb(), allOfTheYear(), QString());
        lines = g ? g->records.rowCount() : 0;
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = lines;
    countStatements(state, [] { hv::letters::makeGist(hv::mainDb(), allOfTheYear(), QString()); });
}

void BM_GistRaw(benchmark::State &state, const Engine *e)
{
    useEngine(*e);
    const QList<hv::release::SqlPart> statements = gistStatements(hv::release::headingIds(hv::mainDb()), shownHeadings());
    hv::bench::readRaw(state, *e, statements);
}

// The first-instalment letters of every office, from the query to the PDF.
void BM_LettersPdf(benchmark::State &state, const Engine *e)
{
    useEngine(*e);
    QTemporaryDir dir;
    hv::letters::SummaryBoxes b = allOfTheYear();
    b.status = QStringLiteral("k|yd");
    int pages = 0, letters = 0;
    for (auto _ : state) {
        std::optional<hv::letters::Letters> l =
            hv::letters::makeLetters(hv::mainDb(), b, hv::letters::LetterRun::All);
        letters = 0;
        for (int r = 0; l && r < l->records.rowCount(); ++r)
            letters += l->records.value(r, QStringLiteral("Name1")).toString().size() > 3 ? 2 : 1;
        hv::ReportJob job(hv::layouts::NikasaLetters(500), l ? std::move(l->records) : hv::report::RecordSet());
        pages = job.savePdf(dir.filePath(QStringLiteral("letters.pdf")));
    }
    state.counters["letters"] = letters;
    state.counters["pages"] = pages;
}

// The bank lists read the busiest date and the bank with most accounts.
struct BankChoice {
    QString releaseDate;
    int officeBank = 0;
    QList<int> localLevels;
    QString salaryDate;
    int staffBank = 0;
    QString firstSalaryDate, lastSalaryDate;
};

BankChoice bankChoice()
{
    const QSqlDatabase db = hv::mainDb();
    BankChoice c;
    c.releaseDate = hv::textOr(hv::scalar(db, QStringLiteral("SELECT tDate FROM Master GROUP BY tDate ORDER BY COUNT(*) DESC, tDate")));
    c.officeBank = hv::intOr(hv::scalar(db, QStringLiteral("SELECT BID FROM School GROUP BY BID ORDER BY COUNT(*) DESC, BID")));
    for (const QSqlRecord &r : hv::rows(db, QStringLiteral("SELECT RID FROM RCentre ORDER BY RID")))
        c.localLevels << hv::intOr(r.value(0));
    c.salaryDate = hv::textOr(hv::scalar(db, QStringLiteral("SELECT Tdate FROM SalaryProfile GROUP BY Tdate ORDER BY COUNT(*) DESC, Tdate")));
    c.staffBank = hv::intOr(hv::scalar(db, QStringLiteral("SELECT BID FROM TeacherInfo GROUP BY BID ORDER BY COUNT(*) DESC, BID")));
    c.firstSalaryDate = hv::textOr(hv::scalar(db, QStringLiteral("SELECT MIN(Tdate) FROM SalaryProfile")));
    c.lastSalaryDate = hv::textOr(hv::scalar(db, QStringLiteral("SELECT MAX(Tdate) FROM SalaryProfile")));
    return c;
}

hv::letters::BankBoxes bankBoxes(const BankChoice &c)
{
    hv::letters::BankBoxes b;
    b.date = c.releaseDate;
    b.localLevels = c.localLevels;
    b.level = b.releaseNo = b.type = hv::letters::AllTypes;
    b.bankItem = QStringLiteral("%1 Bank").arg(c.officeBank, 2, 10, QLatin1Char('0'));
    b.heading = hv::letters::SalaryHeadings;
    return b;
}

QList<int> salaryHeadingIds()
{
    QList<int> ids;
    for (const hv::release::Heading &h : hv::release::loadHeadings(hv::mainDb()))
        if (h.isSalary)
            ids << h.id;
    return ids;
}

const hv::release::SqlPart HeadingsSql{
    QStringLiteral("SELECT RemID, Expenses, Remarks, BN, \"level\", IsSalary, SRelated FROM Remarks ORDER BY RemID"), {}};

void BM_BankList(benchmark::State &state, const Engine *e)
{
    useEngine(*e);
    const hv::letters::BankBoxes b = bankBoxes(bankChoice());
    int rows = 0;
    auto once = [&] {
        hv::letters::BankReport r(hv::mainDb());
        r.boxes = b;
        r.chooseBank(b.bankItem);
        r.show();
        rows = r.officeCount();
    };
    for (auto _ : state)
        once();
    state.counters["offices"] = rows;
    countStatements(state, once);
}

void BM_BankListRaw(benchmark::State &state, const Engine *e)
{
    useEngine(*e);
    const QList<hv::release::SqlPart> statements{HeadingsSql,
                                                 hv::letters::bankOfficesSql(bankBoxes(bankChoice()), salaryHeadingIds())};
    hv::bench::readRaw(state, *e, statements);
}

// The staff list of the date and bank, with every listed member's annual tax.
void BM_StaffBank(benchmark::State &state, const Engine *e)
{
    useEngine(*e);
    const BankChoice c = bankChoice();
    int rows = 0;
    auto once = [&] {
        hv::letters::StaffBankReport r(hv::mainDb());
        r.date = c.salaryDate;
        r.bankId = c.staffBank;
        r.taxMode = hv::letters::TaxMode::Annual;
        r.show();
        rows = r.staffCount();
    };
    for (auto _ : state)
        once();
    state.counters["staff"] = rows;
    countStatements(state, once);
}

void BM_StaffBankRaw(benchmark::State &state, const Engine *e)
{
    useEngine(*e);
    const BankChoice c = bankChoice();
    const QList<hv::release::SqlPart> statements{
        {hv::letters::TaxParamsSql, {}}, hv::letters::staffBankSql(c.salaryDate, c.staffBank),
        hv::letters::annualTaxesSql(hv::letters::paidAtBank(c.salaryDate, c.staffBank))};
    hv::bench::readRaw(state, *e, statements);
}

// Every office's staff over the whole year.
hv::letters::DepositBoxes depositBoxes(const BankChoice &c)
{
    hv::letters::DepositBoxes b;
    b.from = c.firstSalaryDate;
    b.to = c.lastSalaryDate;
    b.status = hv::letters::AllTypes;
    return b;
}

void BM_Deposit(benchmark::State &state, const Engine *e)
{
    useEngine(*e);
    const hv::letters::DepositBoxes b = depositBoxes(bankChoice());
    int rows = 0;
    auto once = [&] {
        hv::letters::DepositReport r(hv::mainDb());
        r.boxes = b;
        r.show();
        rows = r.list().dataCount();
    };
    for (auto _ : state)
        once();
    state.counters["staff"] = rows;
    countStatements(state, once);
}

void BM_DepositRaw(benchmark::State &state, const Engine *e)
{
    useEngine(*e);
    const QList<hv::release::SqlPart> statements{{hv::letters::TaxParamsSql, {}},
                                                 hv::letters::depositSql(depositBoxes(bankChoice()))};
    hv::bench::readRaw(state, *e, statements);
}

// --- the windows, as their users wait for them ---------------------------------

// Picks the item that begins with text, as a click in the box's list does.
void pick(QComboBox *box, const QString &text)
{
    int i = box->findText(text);
    for (int j = 0; i < 0 && j < box->count(); ++j)
        if (box->itemText(j).startsWith(text))
            i = j;
    if (i < 0)
        throw hv::AppError(hv::ErrInvalidArgument, QStringLiteral("%1 offers no %2").arg(box->objectName(), text));
    box->setCurrentIndex(i);
    emit box->textActivated(box->itemText(i));
}

// Chooses a box's text without the box's own reaction (a box read when the command runs).
void choose(QComboBox *box, const QString &text)
{
    const int i = box->findText(text);
    if (i >= 0)
        box->setCurrentIndex(i);
    else
        box->setEditText(text);
}

// The bank window's Show over the boxes of BankList, chosen as the user does.
void BM_BankListWindow(benchmark::State &state, const Engine *e)
{
    useEngine(*e);
    const BankChoice c = bankChoice();
    const hv::letters::BankBoxes b = bankBoxes(c);
    hv::letters::BankReportWindow w;
    pick(w.TxtDate, b.date);
    for (int i = 0; i < w.List1->count(); ++i)
        w.List1->item(i)->setCheckState(Qt::Checked);
    pick(w.TxtLevel, b.level);
    pick(w.TxtRecord, b.releaseNo);
    pick(w.TxtNikasa, b.type);
    pick(w.TxtBank, QStringLiteral("%1 ").arg(c.officeBank, 2, 10, QLatin1Char('0')));
    choose(w.TxtTopic, b.heading);
    // Show's logic and its list's fill apart, as a report window's benchmark times them.
    hv::bench::timeWindowFill<bool>(state, w, [&] { return w.load(); }, [&](bool loaded) {
        if (loaded)
            w.showLoaded();
    });
    state.counters["offices"] = w.logic().officeCount();
    state.counters["lines"] = w.list()->model()->rowCount();
}

void BM_StaffBankWindow(benchmark::State &state, const Engine *e)
{
    useEngine(*e);
    const BankChoice c = bankChoice();
    hv::letters::StaffBankWindow w;
    pick(w.TxtDate, c.salaryDate);
    pick(w.TxtBank, QStringLiteral("%1 ").arg(c.staffBank, 2, 10, QLatin1Char('0')));
    w.ChAnnualTax->setChecked(true);
    // Show's logic and its list's fill apart, as a report window's benchmark times them.
    hv::bench::timeWindowFill<bool>(state, w, [&] { return w.load(); }, [&](bool loaded) {
        if (loaded)
            w.showLoaded();
    });
    state.counters["staff"] = w.logic().staffCount();
    state.counters["lines"] = w.list()->model()->rowCount();
}

void BM_DepositWindow(benchmark::State &state, const Engine *e)
{
    useEngine(*e);
    const hv::letters::DepositBoxes b = depositBoxes(bankChoice());
    hv::letters::DepositWindow w;
    pick(w.TxtDate, b.from);
    pick(w.TxtDate1, b.to);
    pick(w.TxtStatus, b.status);
    pick(w.TxtSchool, hv::letters::AllEntry);
    // Show's logic and its list's fill apart, as a report window's benchmark times them.
    hv::bench::timeWindowFill<bool>(state, w, [&] { return w.load(); }, [&](bool loaded) {
        if (loaded)
            w.showLoaded();
    });
    state.counters["staff"] = w.logic().list().dataCount();
    state.counters["lines"] = w.list()->model()->rowCount();
}

// The summary window's Show over the whole year.
void BM_SummaryWindow(benchmark::State &state, const Engine *e)
{
    useEngine(*e);
    const hv::letters::SummaryBoxes b = allOfTheYear();
    hv::letters::ReportPrintWindow w;
    choose(w.TxtDate, b.date);
    w.chooseDate();
    choose(w.LstLevel, b.level);
    choose(w.LstDisburse, b.status);
    hv::bench::timeWindow(state, w, [&] { w.CmdShow->click(); });
    state.counters["offices"] = w.logic().list().dataCount();
    state.counters["lines"] = w.list()->model()->rowCount();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    hv::setPrinterProbe([] { return true; });
    return hv::bench::runDistrictBenchmarks(
        argc, argv, QStringLiteral("letters"),
        [](const Engine &e, const hv::district::District &) {
            QElapsedTimer t;
            t.start();
            const hv::district::ReleaseYear &y = hv::bench::dataset(e).year;
            std::printf("%s year: %d release rows, %d advances (ready in %.1f s)\n", qPrintable(e.label),
                        y.masterRows, y.advances, t.elapsed() / 1000.0);
            const std::string suffix = "/" + e.label.toStdString();
            for (const auto &[name, fn] :
                 std::vector<std::pair<const char *, void (*)(benchmark::State &, const Engine *)>>{
                     {"Summary", BM_Summary}, {"SummaryRaw", BM_SummaryRaw}, {"Gist", BM_Gist},
                     {"GistRaw", BM_GistRaw}, {"BankList", BM_BankList}, {"BankListRaw", BM_BankListRaw},
                     {"StaffBank", BM_StaffBank}, {"StaffBankRaw", BM_StaffBankRaw}, {"Deposit", BM_Deposit},
                     {"DepositRaw", BM_DepositRaw}, {"SummaryWindow", BM_SummaryWindow},
                     {"BankListWindow", BM_BankListWindow}, {"StaffBankWindow", BM_StaffBankWindow},
                     {"DepositWindow", BM_DepositWindow}})
                hv::bench::registerBenchmark((name + suffix).c_str(), fn, &e)->Unit(benchmark::kMillisecond);
            if (e.offices == 1000)
                hv::bench::registerBenchmark(("LettersPdf" + suffix).c_str(), BM_LettersPdf, &e)
                    ->Unit(benchmark::kMillisecond)
                    ->Iterations(1)
                    ->Repetitions(1);
        },
        [](const hv::bench::RatioReporter &r, const auto &) {
            r.printRawPairs(3.0);
            r.printWindowPairs(3.0);
        });
}
