// The staff lists over the district (1,000 and 5,000 offices), on SQLite and,
// when HALVOREN_TEST_PG_HOST is set, on PostgreSQL, each against its own
// statements read through the engine's C client in the same run: the salary
// and grade report's first format with every status and post ticked, staff
// details of all four groups, the pay layout of the lists by status and post
// with every status and post, and a year's retirement list. Target: within 3x
// of the raw read, with a fixed number of statements; staff details and the
// lists by status and post, the waits a clerk meets most, within 1.5x. Their
// windows are timed as Show again in a window showing the last list, and as
// closed while showing it (at most 30 ms).
#include "benchkit.h"
#include "reportwindowbench.h"
#include "district/stafflists.h"

#include "frame/connections.h"
#include "frame/sql.h"
#include "reports/staff/legacy_strings.h"
#include "reports/staff/retirement.h"
#include "reports/staff/talabreport.h"
#include "reports/staff/teacherdetails.h"
#include "reports/staff/teacherreports.h"

#include <QApplication>
#include <cstdio>
#include <functional>

namespace {

using hv::SqlPart;
using hv::bench::Engine;
namespace sr = hv::staffreports;

// One list: its fill, the statements it sends and where its window shows it.
struct List {
    std::function<hv::reports::ReportList()> fill;
    std::function<QList<SqlPart>()> statements;
    hv::bench::ReportView view = hv::bench::ReportView::List;
};

QList<int> everyPost()
{
    QList<int> out;
    for (const QSqlRecord &r : hv::rows(hv::mainDb(), QStringLiteral("SELECT SN FROM TLevel ORDER BY SN")))
        out << r.value(0).toInt();
    return out;
}

const sr::RetirementInput yearInput{QStringLiteral("2081\u00F701\u00F701"), QStringLiteral("2081\u00F712\u00F730"),
                                    false, sr::ChoiceAll};

void BM_List(benchmark::State &state, const Engine *e, const List *list)
{
    hv::bench::useEngine(*e);
    qsizetype rows = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(rows = list->fill().dataCount());
    state.counters["rows"] = double(rows);
    hv::bench::countStatements(state, hv::mainDb(), [&] { list->fill(); });
}

void BM_ListWindow(benchmark::State &state, const Engine *e, const List *list)
{
    hv::bench::useEngine(*e);
    hv::bench::timeReportWindow(state, list->fill, list->view);
}

void BM_ListClose(benchmark::State &state, const Engine *e, const List *list)
{
    hv::bench::useEngine(*e);
    hv::bench::timeReportWindowClose(state, list->fill, list->view);
}

void BM_ListRaw(benchmark::State &state, const Engine *e, const List *list)
{
    hv::bench::useEngine(*e);
    hv::bench::readRaw(state, *e, list->statements());
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    std::vector<std::unique_ptr<List>> lists;
    return hv::bench::runDistrictBenchmarks(
        argc, argv, QStringLiteral("stafflists"),
        [&](const Engine &e, const hv::district::District &) {
            const hv::district::StaffLists &s = hv::bench::dataset(e).lists;
            std::printf("%s: %d grade histories, %d retiring, %d retired\n", qPrintable(e.label), s.gradeHistory,
                        s.retiring, s.retired);
            const sr::TalabInput talab{sr::TalabStatuses, everyPost(), QString(), sr::TalabFormat::Grade};
            const sr::TeacherReportInput pay{sr::statusesInUse(hv::mainDb()), everyPost(), true};
            const std::string suffix = "/" + e.label.toStdString();
            const auto add = [&](const char *name, List list, bool close = false) {
                lists.push_back(std::make_unique<List>(std::move(list)));
                hv::bench::registerBenchmark((name + suffix).c_str(), BM_List, &e, lists.back().get())
                    ->Unit(benchmark::kMillisecond);
                hv::bench::registerBenchmark((name + std::string("Raw") + suffix).c_str(), BM_ListRaw, &e,
                                             lists.back().get())
                    ->Unit(benchmark::kMillisecond);
                hv::bench::registerBenchmark((name + std::string("Window") + suffix).c_str(), BM_ListWindow, &e,
                                             lists.back().get())
                    ->Unit(benchmark::kMillisecond);
                // Each close needs the list made and shown again first, outside the timing:
                // a fixed few per repetition keep the run short.
                if (close)
                    hv::bench::registerBenchmark((name + std::string("Close") + suffix).c_str(), BM_ListClose, &e,
                                                 lists.back().get())
                        ->Iterations(3)
                        ->Unit(benchmark::kMillisecond);
            };
            add("Talab", {[talab] {
                              hv::reports::ReportList list;
                              sr::fillTalab(hv::mainDb(), talab, list);
                              return list;
                          },
                          [talab] {
                              return QList<SqlPart>{
                                  {QStringLiteral("SELECT TID, OldGrade, OldPerGrade FROM GradeHistry ORDER BY TID"),
                                   {}},
                                  sr::talabStaffSql(talab)};
                          },
                          hv::bench::ReportView::Grid});
            add("Details", {[] {
                                hv::reports::ReportList list;
                                sr::fillTeacherDetails(hv::mainDb(), 7500, list);
                                return list;
                            },
                            [] {
                                const int n = int(sr::allowanceHeadings(hv::mainDb()).size());
                                QList<SqlPart> out{{QStringLiteral("SELECT Name FROM Allowance ORDER BY SN"), {}}};
                                for (const QStringList &group : sr::teacherDetailsGroups())
                                    out << sr::teacherDetailsSql(n, group);
                                return out;
                            },
                            hv::bench::ReportView::Grid},
                true);
            add("PayLayout",
                {[pay] { return sr::teacherReport(hv::mainDb(), pay).list; },
                 [pay] { return QList<SqlPart>{sr::teacherReportSql(pay)}; }},
                true);
            add("Retirement", {[] { return sr::retirementList(hv::mainDb(), yearInput).list; },
                               [] { return QList<SqlPart>{sr::retirementSql(yearInput)}; }});
        },
        [](const hv::bench::RatioReporter &r, const auto &engines) {
            r.printRatios(engines, "Talab", "TalabRaw", "salary and grade report", 3);
            r.printRatios(engines, "Details", "DetailsRaw", "staff details", 1.5);
            r.printRatios(engines, "PayLayout", "PayLayoutRaw", "lists by status and post", 1.5);
            r.printRatios(engines, "Retirement", "RetirementRaw", "retirement list", 3);
            r.printWindowPairs(3, {{"Details", 1.5}, {"PayLayout", 1.5}});
            r.printWithin(engines, "DetailsClose", "closing the staff details window (the time / 30 ms)", 0.030);
            r.printWithin(engines, "PayLayoutClose", "closing the lists by status and post window (the time / 30 ms)",
                          0.030);
        });
}
