#pragma once
// What the district benchmarks share: the engines at 1,000 and 5,000 offices
// (SQLite, and PostgreSQL when HALVOREN_TEST_PG_HOST is set), the same work done
// straight through the engine's C client (sqlite3, libpq) for the raw side, the
// statements each side costs (statements on SQLite, round trips on PostgreSQL),
// a reporter that keeps each run's time and prints the ratios, and the clean-up.
//
// A benchmark registers "<Name>/<engine label>" for the program and
// "<RawName>/<engine label>" for the raw side, records each side's cost with
// countStatements(), then prints reporter.printRatios(...) after the runs.
#include "district/district.h"
#include "district/payroll.h"
#include "district/releaseyear.h"
#include "district/stafflists.h"
#include "district/statementcounter.h"

#include "frame/context.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class QWidget;
struct pg_conn;
struct sqlite3;

namespace hv::bench {

struct Engine {
    QString label; // "sqlite/1000", "postgres/5000"
    ServerSettings server;
    QString dbName;
    int offices = 0;
    int staff = 0;

    bool isPostgres() const { return label.startsWith(QLatin1String("postgres")); }
};

// One engine per size and server; the database names begin with stem.
// HV_BENCH_OFFICES names one size instead (QUICK=1 runs 1,000 offices only).
std::vector<std::unique_ptr<Engine>> districtEngines(const QString &stem);

// Opens the engine's database as MainConn.
void useEngine(const Engine &e);
// The engine, and the Administrator working on the district's pay plan with no
// release or local level chosen, as the save benchmarks start.
void useClerk(const Engine &e, const district::Payroll &pay);
// The whole number the statement reads (0 for none), and its first column's keys.
int maxOf(const QString &sql);
QList<int> keys(const QString &sql);

// What every benchmark's district holds: the register, its pay side, a fiscal
// year of releases and the staff lists' extra columns.
struct Dataset {
    district::District district;
    district::Payroll pay;
    district::ReleaseYear year;
    district::StaffLists lists;
};

// Gives the engine a database of its own, a fresh copy of the district of its
// size (a copy of the file on SQLite, CREATE DATABASE ... TEMPLATE on
// PostgreSQL), and opens it as MainConn. The district of each size and engine is
// written once per run: scripts/run-bench.sh names a folder in HV_BENCH_CACHE
// (and a PostgreSQL template stem in HV_BENCH_RUN) that every program shares;
// a program run alone writes its own and drops it at the end.
const Dataset &createDistrict(const Engine &e);
// What the engine's copy holds (after createDistrict).
const Dataset &dataset(const Engine &e);

// A further database of the engine's server with the schema and no rows; dropped by dropEngines.
QString createEmptyYear(const Engine &e, const QString &stem);

// Drops the PostgreSQL databases made here and closes MainConn.
void dropEngines(const std::vector<std::unique_ptr<Engine>> &engines);

// A statement with its "?" values written in as literals, for the C clients.
QByteArray inlineParams(const QString &sql, const QVariantList &params);

// One table's rows as the C clients take them, converted once before the timed
// runs, so the raw side times the writes alone: typed values for SQLite's
// prepared INSERT, the data of PostgreSQL's COPY.
class RawRows {
public:
    RawRows(const QString &table, const QStringList &columns, const QList<QVariantList> &rows);

private:
    friend class RawReader;
    struct Value {
        enum Kind { Null, Whole, Real, Text } kind = Null;
        qint64 whole = 0;
        double real = 0;
        QByteArray text;
    };
    QByteArray insert_;
    std::vector<std::vector<Value>> rows_;
    QByteArray copy_;
    QByteArray copyData_;
};

// A connection of the engine's own C client to a database of the engine (by
// default the engine's district). Reads every value of every row as the
// program's layer would have to; runs other statements as they are.
class RawReader {
public:
    explicit RawReader(const Engine &e, const QString &dbName = {});
    ~RawReader();
    RawReader(const RawReader &) = delete;
    RawReader &operator=(const RawReader &) = delete;

    // Every row of a statement, each value read as what it is: on SQLite with the
    // accessor of its type (sqlite3_column_int64, _double, _text, _blob, never a
    // number turned into text); on PostgreSQL each value's text as libpq hands it
    // out. Returns the number of rows.
    qsizetype read(const QByteArray &sql);
    // The same, keeping the values of the last row (numbers as numbers on
    // SQLite), for a test of the reader.
    QVariantList lastRow(const QByteArray &sql);
    // Every row of a statement, each value as lastRow keeps it.
    QList<QVariantList> allRows(const QByteArray &sql);
    // A statement without rows; returns the rows it changed.
    qint64 run(const QByteArray &sql);
    // Writes the rows: SQLite one prepared INSERT stepped per row, PostgreSQL
    // COPY ... FROM STDIN (inside the caller's transaction, if any).
    void insert(const RawRows &rows);

    pg_conn *pg() const { return pg_; }
    sqlite3 *lite() const { return lite_; }

private:
    qsizetype readRows(const QByteArray &sql, QVariantList *last, QList<QVariantList> *all = nullptr);

    pg_conn *pg_ = nullptr;
    sqlite3 *lite_ = nullptr;
};

// A statement with its "?" values, where the program hands out no such pair itself.
struct RawStatement {
    QString sql;
    QVariantList params;
};

// Reads every row of each statement (anything with sql and params, as the
// program's query builders hand them out) through the engine's own C client on
// every run, and keeps the statements or round trips of one pass.
template <class Statements>
void readRaw(benchmark::State &state, const Engine &e, const Statements &statements);

// What a window's user waits for after the logic: the events the fill left
// (layout, the model's signals) and one paint of the whole window, done now on
// the offscreen platform. The window must be shown.
void paintNow(QWidget &window);

// Registers a benchmark as benchmark::RegisterBenchmark does, with the name
// countStatements keeps its counts under. Its runs last the minimum time by the
// clock on the wall: a side that waits for a server spends little processor
// time, and running it until that time adds up would repeat it hundreds of times.
class RunningBenchmark {
public:
    explicit RunningBenchmark(std::string name);
    ~RunningBenchmark();
    RunningBenchmark(const RunningBenchmark &) = delete;
    RunningBenchmark &operator=(const RunningBenchmark &) = delete;
};

template <class Fn, class... Args>
benchmark::internal::Benchmark *registerBenchmark(const std::string &name, Fn &&fn, Args &&...args)
{
    return benchmark::RegisterBenchmark(
        name.c_str(), [name, fn = std::forward<Fn>(fn), ... args = std::forward<Args>(args)](benchmark::State &state) {
            const RunningBenchmark running(name);
            fn(state, args...);
        })->UseRealTime();
}

// A window timed as its user waits for it, in a window already showing a
// previous result (Show again): shown at 1280 x 800, show called and painted
// once before the runs; each run calls show (what the window's button does:
// the logic, the fill that replaces and frees the previous result) and paints,
// timed as wall time, so a server's time counts. Between the runs, outside
// their timing, a bare model and view for each item view the window shows
// (copied once: its cells, size, font and columns) own, replace and free the
// same cells where the Show refilled them, and paint once: the median processor
// time of the replacements and paints is kept in the counter "bare view s",
// the yardstick of the window's fill and paint. Registered as
// "<Name>Window/<label>" beside the logic. reset, when given, runs after each
// show outside the timing (a button that toggles, such as Add). A message the
// window showed fails the benchmark, unless expected takes it for the Show's
// own result (a count the window reports on every Show).
void timeWindow(benchmark::State &state, QWidget &window, const std::function<void()> &show,
                const std::function<void()> &reset = {},
                const std::function<bool(const QString &)> &expected = {});
// What the bare view of timeWindow copies from a shown window once show has run
// in it: each item view shown with cells (hidden ones, such as a box's drop-down
// list, are none of them), its cells (none of its own where an earlier view
// shows the same model), and whether show changed them (a view the Show leaves
// alone is painted again, not refilled).
struct BareViewPart {
    qsizetype cells = 0;
    bool refilled = false;
};
std::vector<BareViewPart> bareViewOf(QWidget &window, const std::function<void()> &show);
// The same for a window whose logic and fill come apart: each run calls logic,
// then fill with what it gave (the window showing it) and paints. Beside the
// whole run's time, the processor time of fill and the paint alone is kept, as
// the median of the runs, in the counter "fill s" (with the paint): what the
// window adds to its logic, measured rather than taken as the difference of
// two noisy times.
template <class Result>
void timeWindowFill(benchmark::State &state, QWidget &window, const std::function<Result()> &logic,
                    const std::function<void(Result)> &fill);
// Closing a window as its user does: each run, outside the timing, opens the
// window open makes (deleted when closed) and lets it show its result; the
// close and the delete that follows are timed as wall time.
void timeClose(benchmark::State &state, const std::function<QWidget *()> &open);
// The thread's processor time in seconds, as Google Benchmark times a run's processor.
double threadSeconds();
// Keeps the median of the runs' fill times, with their paint, in the counter "fill s"
// (a fill of the show before the runs is none of them).
void keepFill(benchmark::State &state, std::vector<double> &fills);

// Runs fn once and keeps its cost in the run's counters: "statements" (SQLite) or
// "round trips" (PostgreSQL) on the connection. A benchmark registered through
// registerBenchmark costs the same on every run, so fn runs on its first run
// only; the later runs (each repetition, and Google Benchmark's runs that find
// the number of iterations) take the count kept then.
void countStatements(benchmark::State &state, const QSqlDatabase &db, const std::function<void()> &fn);
void countStatements(benchmark::State &state, const RawReader &raw, const std::function<void()> &fn);

// The window lines (their measured name, "ShowWindow") of the program whose
// whole wait is held to the raw read alone: the largest waits a clerk meets
// (the salary sheet, staff details, lists by status and post, staff-wise
// detail). Every other window's wait is put against the raw read and the bare
// view's showing of the same cells, since a window that shows a few rows waits
// mostly for one paint, which no raw read pays.
std::set<std::string> waitsOnRawReadAlone(const QString &program);

// Keeps the real time and counters of each run, to print the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter();
    void ReportRuns(const std::vector<Run> &runs) override;
    // Prints "<what>, <label>: 1.23x (target at most <limit>x), <n> vs <m> statements"
    // for each engine whose two runs "<measured>/<label>" and "<raw>/<label>" were
    // timed. Every ratio has its target: the final table marks a line without one.
    // A window's line ("<Name>Window") is the clerk's whole wait: the window's
    // runs (Show again, wall time) against the raw read and the bare view of the
    // same cells ("whole wait / raw read and bare view" in its name), or the raw
    // read alone for a line of wholeWaitOnRawRead or a window with no item view,
    // at most limit times; and the processor time its fill and one paint take
    // ("fill s", else what its runs take beyond its logic "<Name>") against the
    // bare view, at most BareViewLimit times. OVER marks a miss of either.
    void printRatios(const std::vector<std::unique_ptr<Engine>> &engines, const std::string &measured,
                     const std::string &raw, const char *what, double limit) const;
    // Every run "<Name>/<rest>" against "<Name>Raw/<rest>", with the same target,
    // or the one targets names for <Name>.
    void printRawPairs(double limit, const std::map<std::string, double> &targets = {}) const;
    // Every run "<Name>Window/<rest>" (the report as its window's user waits
    // for it) against "<Name>Raw/<rest>", with the target of its logic (or the
    // one targets names for <Name>).
    void printWindowPairs(double limit, const std::map<std::string, double> &targets = {}) const;
    // The same for two runs named in full.
    void printRatio(const std::string &measured, const std::string &raw, const std::string &what,
                    double limit) const;
    // A wait with a limit of its own rather than a raw side: "<what>: 0.52x (target
    // at most 1x), 15.6 ms of at most 30 ms" for each engine's run "<measured>/<label>".
    void printWithin(const std::vector<std::unique_ptr<Engine>> &engines, const std::string &measured,
                     const char *what, double limitSeconds) const;

    std::map<std::string, double> times;
    std::map<std::string, double> seconds;    // the same times in seconds
    std::map<std::string, double> cpuSeconds; // the processor time of each, in seconds
    std::map<std::string, std::map<std::string, double>> counters;
    // The window lines judged against the raw read alone (this program's waitsOnRawReadAlone).
    std::set<std::string> wholeWaitOnRawRead;
    static constexpr double BareViewLimit = 2.0;

private:
    std::set<std::string> medians_;
};

// Runs the benchmarks registered so far with the kit's repetitions (5, or
// HV_BENCH_REPETITIONS), random interleaving and minimum time (HV_BENCH_MIN_TIME
// seconds), unless the command line sets its own repetitions.
void runRegistered(int argc, char **argv, RatioReporter &reporter);

// The benchmark program's frame: a data folder of its own, the engines, the
// runs and the clean-up; register adds the benchmarks for one engine once its
// district is written, report prints the ratios. Returns the exit code.
int runDistrictBenchmarks(int argc, char **argv, const QString &stem,
                          const std::function<void(const Engine &, const district::District &)> &registerFor,
                          const std::function<void(const RatioReporter &,
                                                   const std::vector<std::unique_ptr<Engine>> &)> &report);

template <class Statements>
void readRaw(benchmark::State &state, const Engine &e, const Statements &statements)
{
    std::vector<QByteArray> texts;
    for (const auto &s : statements)
        texts.push_back(inlineParams(s.sql, s.params));
    RawReader raw(e);
    const auto pass = [&] {
        for (const QByteArray &t : texts)
            raw.read(t);
    };
    for (auto _ : state)
        pass();
    countStatements(state, raw, pass);
}

template <class Result>
void timeWindowFill(benchmark::State &state, QWidget &window, const std::function<Result()> &logic,
                   const std::function<void(Result)> &fill)
{
    std::vector<double> fills;
    timeWindow(state, window, [&] {
        Result r = logic();
        const double start = threadSeconds();
        fill(std::move(r));
        fills.push_back(threadSeconds() - start);
    });
    keepFill(state, fills);
}

} // namespace hv::bench
