// The comprehensive disbursement report and the heading-wise totals ("School
// Wise", "RC Wise") over a generated fiscal year (1,000 and 5,000 offices), on
// SQLite and, when HALVOREN_TEST_PG_HOST is set, on PostgreSQL, each against
// its own statements read through the engine's C client in the same run; the
// ratio is printed at the end. "Print Letters All" of 1,000 offices is timed
// from the queries to the last letter's PDF.
#include "benchkit.h"
#include "district/releaseyear.h"

#include "frame/connections.h"
#include "frame/fonts/legacyfont.h"
#include "layouts/printing.h"
#include "reports/common/releasequery.h"
#include "reports/common/reportpreview.h"
#include "reports/disbursement/comprehensive.h"
#include "reports/disbursement/comprehensiveletters.h"
#include "reports/disbursement/comprehensivewindow.h"
#include "reports/disbursement/headingtotals.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

namespace {

using hv::bench::Engine;
using hv::bench::useEngine;
using hv::release::SqlPart;

const SqlPart HeadingsSql{
    QStringLiteral("SELECT RemID, Expenses, Remarks, BN, \"level\", IsSalary, SRelated FROM Remarks ORDER BY RemID"), {}};

void countStatements(benchmark::State &state, const std::function<void()> &run)
{
    hv::bench::countStatements(state, hv::mainDb(), run);
}

int headingCount()
{
    return int(hv::release::headingIds(hv::mainDb()).size());
}

// The comprehensive report of every office: no criteria, by office.
void BM_Comprehensive(benchmark::State &state, const Engine *e)
{
    useEngine(*e);
    int rows = 0;
    for (auto _ : state) {
        hv::disbursement::ComprehensiveReport r(hv::mainDb());
        r.show();
        rows = r.officeRows();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["offices"] = rows;
    countStatements(state, [] {
        hv::disbursement::ComprehensiveReport r(hv::mainDb());
        r.show();
    });
}

// The same in its window, as the user waits for it: Show's logic, the grid's
// fill and one paint on the offscreen platform.
void BM_ComprehensiveWindow(benchmark::State &state, const Engine *e)
{
    useEngine(*e);
    hv::disbursement::ComprehensiveWindow w;
    // Show's logic and its grid's fill apart, as a report window's benchmark times them.
    hv::bench::timeWindowFill<bool>(
        state, w,
        [&] {
            w.loadReport();
            return true;
        },
        [&](bool) { w.fillGrid(); });
    state.counters["offices"] = w.logic().officeRows();
}

void BM_ComprehensiveRaw(benchmark::State &state, const Engine *e)
{
    useEngine(*e);
    const QList<SqlPart> statements{SqlPart{QStringLiteral("SELECT COUNT(RemID) FROM Remarks"), {}}, HeadingsSql,
                                    hv::reports::officeSumsSql(hv::reports::SumsQuery{}),
                                    hv::reports::officeSumsSql(
                                        hv::disbursement::summaryQuery(hv::disbursement::Criteria{}, headingCount()))};
    hv::bench::readRaw(state, *e, statements);
}

void totals(benchmark::State &state, hv::disbursement::TotalKind kind)
{
    int lines = 0;
    for (auto _ : state) {
        const std::optional<hv::reports::ReportList> l = hv::disbursement::headingTotals(hv::mainDb(), kind, 0);
        lines = l ? int(l->lines.size()) : 0;
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = lines;
    countStatements(state, [kind] { hv::disbursement::headingTotals(hv::mainDb(), kind, 0); });
}

// The statements of the totals: the headings, the sums per office and code,
// the deductions per office, code and heading, and the blocks' list.
void totalsRaw(benchmark::State &state, const Engine *e, const QString &blocks)
{
    hv::reports::SumsQuery q;
    q.headings = hv::release::headingIds(hv::mainDb());
    q.byStatus = true;
    const QList<SqlPart> statements{HeadingsSql, hv::reports::officeSumsSql(q),
                                    hv::reports::deductionsSql(hv::reports::ReleaseFilter{}, false), SqlPart{blocks, {}}};
    hv::bench::readRaw(state, *e, statements);
}

void BM_SchoolWise(benchmark::State &state, const Engine *e)
{
    useEngine(*e);
    totals(state, hv::disbursement::TotalKind::SchoolWise);
}

void BM_SchoolWiseRaw(benchmark::State &state, const Engine *e)
{
    useEngine(*e);
    totalsRaw(state, e,
              QStringLiteral("SELECT r.RID, r.Name, s.SID, s.Name, s.BNum FROM School s INNER JOIN RCentre r "
                             "ON r.RID = s.RID ORDER BY r.RID, s.BNum, s.SID"));
}

void BM_RCWise(benchmark::State &state, const Engine *e)
{
    useEngine(*e);
    totals(state, hv::disbursement::TotalKind::RCWise);
}

void BM_RCWiseRaw(benchmark::State &state, const Engine *e)
{
    useEngine(*e);
    totalsRaw(state, e, QStringLiteral("SELECT RID, Name FROM RCentre ORDER BY Name, RID"));
}

// "Print Letters All" over the grid of every office, each letter through
// Temp2 and RptDisLetters, the run printed into a PDF file in place of the printer.
void BM_PrintLettersAllPdf(benchmark::State &state, const Engine *e)
{
    useEngine(*e);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("letters.pdf"));
    hv::reports::setPrintTarget([pdf](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
    });
    int letters = 0;
    for (auto _ : state) {
        hv::disbursement::ComprehensiveReport r(hv::mainDb());
        r.show();
        letters = hv::disbursement::printAllComprehensiveLetters(r.listedOffices());
    }
    hv::reports::setPrintTarget({});
    state.counters["letters"] = letters;
    state.counters["bytes"] = double(QFileInfo(pdf).size());
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    hv::ensureProgramFonts(); // as the program does at start
    hv::setPrinterProbe([] { return true; });
    return hv::bench::runDistrictBenchmarks(
        argc, argv, QStringLiteral("disb"),
        [](const Engine &e, const hv::district::District &) {
            static const bool scratch = (hv::openScratch(), true);
            (void)scratch;
            QElapsedTimer t;
            t.start();
            const hv::district::ReleaseYear &y = hv::bench::dataset(e).year;
            std::printf("%s year: %d release rows, %d advances (ready in %.1f s)\n", qPrintable(e.label),
                        y.masterRows, y.advances, t.elapsed() / 1000.0);
            const std::string suffix = "/" + e.label.toStdString();
            const auto add = [&](const char *name, void (*fn)(benchmark::State &, const Engine *)) {
                return hv::bench::registerBenchmark((name + suffix).c_str(), fn, &e)->Unit(benchmark::kMillisecond);
            };
            add("Comprehensive", BM_Comprehensive);
            add("ComprehensiveRaw", BM_ComprehensiveRaw);
            add("ComprehensiveWindow", BM_ComprehensiveWindow);
            add("SchoolWise", BM_SchoolWise);
            add("SchoolWiseRaw", BM_SchoolWiseRaw);
            add("RCWise", BM_RCWise);
            add("RCWiseRaw", BM_RCWiseRaw);
            if (e.offices == 1000)
                add("PrintLettersAllPdf", BM_PrintLettersAllPdf)->Iterations(1)->Repetitions(1);
        },
        [](const hv::bench::RatioReporter &r, const auto &) {
            r.printRawPairs(3.0);
            r.printWindowPairs(3.0);
        });
}
