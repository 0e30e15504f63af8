// The pay tools on the generated district: the salary assignment's listing of
// every staff member, the grade increase's listing and the re-basing list,
// each against the same rows read through the engine's C client (at most 3x);
// and the assignment's "&Update" and the increase's Apply of every row against
// the same writes run through the C client in one transaction (at most 2x).
// Each listing is also timed in its window as the user waits for it ("&Show":
// the logic, the grid or list filled, one paint), against the same raw read.
#include "benchkit.h"

#include "district/payroll.h"
#include "district/statementcounter.h"

#include "calendar/error.h"
#include "calendar/money.h"
#include "frame/connections.h"
#include "frame/context.h"
#include "frame/dbserver.h"
#include "frame/fonts/legacyfont.h"
#include "frame/sql.h"
#include "schema/table.h"
#include "staff/gradeincrease.h"
#include "staff/gradeupdatewindow.h"
#include "staff/legacy_strings.h"
#include "staff/newgrade.h"
#include "staff/newgradewindow.h"
#include "staff/salaryassign.h"
#include "staff/salaryassignwindow.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <QApplication>
#include <cstdio>

namespace {

using namespace hv;

// The year, month and day are joined by U+00F7, not a slash. The one constant is the date handed
// to load and apply, the date in the raw GradeTemp rows and, through main, ctx().todayBS, so both
// sides of a comparison work on the same day.
const QString CurrentDate = QStringLiteral("2081\u00F705\u00F701");

// Runs a script of statements in one transaction through the engine's C client.
class RawWriter {
public:
    // The engine's label picks the client, and just one of pg_ and lite_ is set; run and the
    // destructor branch on that. The caller must have selected the engine with useEngine first,
    // because the SQLite branch takes its file name from mainDb().
    explicit RawWriter(const bench::Engine &e)
    {
        if (e.label.startsWith(QLatin1String("postgres"))) {
            const ServerAddress a = parseServerName(e.server.sqlServerName);
            // A port of zero or less falls back to 5432, PostgreSQL's usual port. The last arg
            // call fills %3 and %4 in one pass, so a percent sign in the login is not taken for a
            // place marker. No password is given here, so libpq looks for one in its own places,
            // such as PGPASSWORD or the password file.
            const std::string conninfo = QStringLiteral("host=%1 port=%2 user=%3 dbname=%4")
                                             .arg(a.host)
                                             .arg(a.port > 0 ? a.port : 5432)
                                             .arg(e.server.sqlLogin, e.dbName)
                                             .toStdString();
            pg_ = PQconnectdb(conninfo.c_str());
            // PQconnectdb hands back a connection object even when connecting failed, so the
            // status has to be asked; a null test would not notice the failure.
            if (PQstatus(pg_) != CONNECTION_OK)
                throw AppError(ErrDatabase, QString::fromUtf8(PQerrorMessage(pg_)));
        } else {
            const QByteArray file = mainDb().databaseName().toUtf8();
            if (sqlite3_open(file.constData(), &lite_) != SQLITE_OK)
                throw AppError(ErrDatabase, QStringLiteral("sqlite3_open failed"));
            // This is a second connection to the file that mainDb() names. If the other one holds
            // a lock, SQLite retries for up to 10,000 ms instead of failing at once with
            // SQLITE_BUSY.
            sqlite3_busy_timeout(lite_, 10000);
        }
    }
    ~RawWriter()
    {
        if (pg_)
            PQfinish(pg_);
        if (lite_)
            sqlite3_close(lite_);
    }
    // The object owns a bare client handle, and a copy would close the same handle a second time.
    RawWriter(const RawWriter &) = delete;
    RawWriter &operator=(const RawWriter &) = delete;

    // Each statement passed in must end with its own semicolon, since COMMIT is appended straight
    // after the text. The whole script goes to the client in one call and takes effect as one
    // transaction; a failure is thrown as an AppError with the client's message.
    void run(const QByteArray &statements)
    {
        const QByteArray script = "BEGIN;\n" + statements + "COMMIT;\n";
        if (pg_) {
            PGresult *res = PQexec(pg_, script.constData());
            // PQexec returns only the result of the last command it ran. When all goes well that
            // is COMMIT, which gives PGRES_COMMAND_OK; a failing statement ends the script early
            // and its error becomes the result, so this one test covers every statement.
            const bool ok = PQresultStatus(res) == PGRES_COMMAND_OK;
            // The message belongs to the result, so it is copied into a QString before PQclear
            // frees it.
            const QString error = QString::fromUtf8(PQresultErrorMessage(res));
            PQclear(res);
            if (!ok)
                throw AppError(ErrDatabase, error);
        } else {
            char *error = nullptr;
            if (sqlite3_exec(lite_, script.constData(), nullptr, nullptr, &error) != SQLITE_OK) {
                const QString text = QString::fromUtf8(error);
                sqlite3_free(error);
                // sqlite3_exec stops at the first failing statement and leaves the transaction
                // begun by the script open. Without this rollback the next run on the connection
                // would fail at its BEGIN.
                sqlite3_exec(lite_, "ROLLBACK", nullptr, nullptr, nullptr);
                throw AppError(ErrDatabase, text);
            }
        }
    }

private:
    pg_conn *pg_ = nullptr;
    sqlite3 *lite_ = nullptr;
};

// The arguments 0 and an empty name ask for every post and every person. The statement count is
// taken after the timed loop has ended, so the extra loading it needs does not enter the measured
// time.
void BM_AssignList(benchmark::State &state, const bench::Engine *e)
{
    bench::useEngine(*e);
    staff::SalaryAssignment a;
    for (auto _ : state) {
        a.load(0, QString());
        benchmark::DoNotOptimize(a.table().rowCount());
    }
    state.counters["rows"] = a.table().rowCount();
    bench::countStatements(state, mainDb(), [&] { a.load(0, QString()); });
}

// "&Show" of the window with every post and no name typed.
void BM_AssignListWindow(benchmark::State &state, const bench::Engine *e)
{
    bench::useEngine(*e);
    staff::SalaryAssignWindow w;
    bench::timeWindow(state, w, [&] { w.showClicked(); });
    state.counters["rows"] = w.logic().table().rowCount();
}

// Reads the staff rows with no condition, to match a listing of all staff. The SQL text and the
// reader are made before the loop, so the time covers the reading alone.
void BM_RawAssignList(benchmark::State &state, const bench::Engine *e)
{
    bench::useEngine(*e);
    bench::RawReader reader(*e);
    const QByteArray sql = QStringLiteral("SELECT TID, Name, Status, Grade, HMValue, PF, %1, PreLevel, HM, PerGrade, "
                                          "A2, A3 FROM TeacherInfo ORDER BY TID")
                               .arg(qi(QStringLiteral("Level")))
                               .toUtf8();
    qsizetype rows = 0;
    for (auto _ : state) {
        rows = reader.read(sql);
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(rows);
    bench::countStatements(state, reader, [&] { reader.read(sql); });
}

void BM_IncreaseList(benchmark::State &state, const bench::Engine *e)
{
    bench::useEngine(*e);
    staff::GradeIncrease g;
    for (auto _ : state) {
        g.load(CurrentDate);
        benchmark::DoNotOptimize(g.table().rowCount());
    }
    state.counters["rows"] = g.table().rowCount();
    bench::countStatements(state, mainDb(), [&] { g.load(CurrentDate); });
}

// "&Show" of the window on its date (today, the current date above).
void BM_IncreaseListWindow(benchmark::State &state, const bench::Engine *e)
{
    bench::useEngine(*e);
    staff::GradeUpdateWindow w;
    // Every Show reports how many were promoted: the clerk's wait includes it, nothing failed.
    bench::timeWindow(state, w, [&] { w.showClicked(); }, {},
                      [](const QString &said) { return said.startsWith(staff::PromotedWord); });
    state.counters["rows"] = w.logic().table().rowCount();
}

void BM_RawIncreaseList(benchmark::State &state, const bench::Engine *e)
{
    bench::useEngine(*e);
    bench::RawReader reader(*e);
    const QString level = qi(QStringLiteral("Level"));
    // The seven values fill the marks by position: six classes for the IN list, then the status.
    // The single arg call replaces all three %1. A null Stop or Retire counts as 0 and keeps the
    // person in, and a null AutoC sorts as 0. Both joins are inner, so a person whose level has no
    // SalarySheet or TLevel row is left out.
    const QByteArray sql = bench::inlineParams(
        QStringLiteral("SELECT t.TID, t.Name, t.Status, t.Adate, t.Salary, t.Grade, s.Limits, s.Grade, l.Name, "
                       "l.AutoC FROM TeacherInfo t JOIN SalarySheet s ON s.LID = t.%1 JOIN TLevel l ON l.SN = t.%1 "
                       "WHERE l.%1 IN (?, ?, ?, ?, ?, ?) AND t.Status = ? AND COALESCE(t.Stop, 0) = 0 "
                       "AND COALESCE(t.Retire, 0) = 0 ORDER BY COALESCE(l.AutoC, 0), t.TID")
            .arg(level),
        {staff::ClassPrimary, staff::ClassLowerSecondary, staff::ClassBasic, staff::ClassSecondary,
         staff::ClassHigherSecondary, staff::ClassOtherPost, staff::StatusPermanent});
    qsizetype rows = 0;
    for (auto _ : state) {
        rows = reader.read(sql);
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(rows);
    bench::countStatements(state, reader, [&] { reader.read(sql); });
}

void BM_RebaseList(benchmark::State &state, const bench::Engine *e)
{
    bench::useEngine(*e);
    staff::GradeRebasing r;
    for (auto _ : state) {
        r.load();
        benchmark::DoNotOptimize(r.staffCount());
    }
    state.counters["rows"] = r.staffCount();
    bench::countStatements(state, mainDb(), [&] { r.load(); });
}

void BM_RebaseListWindow(benchmark::State &state, const bench::Engine *e)
{
    bench::useEngine(*e);
    staff::NewGradeWindow w;
    bench::timeWindow(state, w, [&] { w.showClicked(); });
}

void BM_RawRebaseList(benchmark::State &state, const bench::Engine *e)
{
    bench::useEngine(*e);
    bench::RawReader reader(*e);
    // The query starts from School and joins inward, so a person whose SID matches no office, or
    // whose level is not in TLevel, does not appear. The rows come by office, then level, then
    // TID.
    const QByteArray sql = bench::inlineParams(
        QStringLiteral("SELECT t.TID, s.Name, t.Name, l.Name, t.Grade, t.PerGrade, t.%1 FROM School s "
                       "JOIN TeacherInfo t ON t.SID = s.SID JOIN TLevel l ON l.SN = t.%1 WHERE t.Status = ? "
                       "ORDER BY s.SID, t.%1, t.TID")
            .arg(qi(QStringLiteral("Level"))),
        {staff::StatusPermanent});
    // The list also reads each post's grade step and the grade history it shows as
    // the old grade: the raw side reads them too.
    const QByteArray steps = "SELECT LID, Grade FROM SalarySheet ORDER BY SN";
    const QByteArray history = "SELECT TID, OldGrade, OldPerGrade FROM GradeHistry";
    qsizetype rows = 0;
    // The timed loop and the statement count share this lambda, so both cover the same three
    // reads. rows keeps only the size of the last one, the staff list, which is the figure to hold
    // against staffCount() in BM_RebaseList.
    const auto pass = [&] {
        reader.read(steps);
        reader.read(history);
        rows = reader.read(sql);
    };
    for (auto _ : state) {
        pass();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(rows);
    bench::countStatements(state, reader, pass);
}

// The listing is loaded once, before the loop, so only save is timed. Nothing is edited between
// passes: each one saves the same listed rows again.
void BM_AssignSave(benchmark::State &state, const bench::Engine *e)
{
    bench::useEngine(*e);
    staff::SalaryAssignment a;
    a.load(0, QString());
    for (auto _ : state)
        a.save();
    state.counters["rows"] = a.table().rowCount();
}

// The same writes: each listed row's pay columns, its events' mark (five hundred staff a
// statement) and the audit row.
void BM_RawAssignSave(benchmark::State &state, const bench::Engine *e)
{
    // The values come from a listing loaded in the same way as in BM_AssignSave, and the whole
    // script is built before the loop. Reading the cells, rounding and formatting are therefore
    // not part of the raw time.
    bench::useEngine(*e);
    staff::SalaryAssignment a;
    a.load(0, QString());
    // The order of the columns here must match the order in which v is filled below, since the
    // marks are filled by position: 4 columns, then A1 to A8, then 5 more and the TID of the
    // WHERE, which makes 18 marks and 18 values per row.
    QString sets = QStringLiteral("Salary = ?, Grade = ?, PF = ?, Ins = ?");
    for (int k = 1; k <= 8; ++k)
        sets += QStringLiteral(", A%1 = ?").arg(k);
    sets += QStringLiteral(", Gtotal = ?, HMValue = ?, Festival = ?, Poshak = ?, PerGrade = ? WHERE TID = ?");
    const QString update = QStringLiteral("UPDATE TeacherInfo SET ") + sets;
    const staff::PayTable &t = a.table();
    const int n = a.allowanceCount();
    QByteArray script;
    QVariantList listed;
    for (int row = 0; row < t.rowCount(); ++row) {
        const auto money = [&](int c) { return QVariant(RoundPaisa(t.number(row, c))); };
        // Grid columns 3, 4, 6 and 7 go to Salary, Grade, PF and Ins, in that order. These numbers
        // are written out here, while the later columns are asked of the assignment, so a change
        // in the grid's first columns must be carried over by hand.
        QVariantList v{money(3), money(4), money(6), money(7)};
        // All eight allowance columns are written whatever the number in use. With n = 3, A1 to A3
        // take the grid's amounts and A4 to A8 are set to 0.0.
        for (int k = 1; k <= 8; ++k)
            v << (k <= n ? money(a.colAllowance(k)) : QVariant(0.0));
        const int tid = staff::idOfCell(t.text(row, 0));
        // This continues the order of the SET list: Gtotal, HMValue, Festival, Poshak, PerGrade,
        // then the TID. PerGrade goes through RoundWhole, unlike the other amounts, which go
        // through RoundPaisa.
        v << money(a.colGrandTotal()) << money(a.colHM()) << money(a.colFestival()) << money(a.colDress())
          << QVariant(RoundWhole(t.number(row, a.colGradeStep()))) << tid;
        script += bench::inlineParams(update, v) + ";\n";
        listed << tid;
    }
    // mid shortens the last batch by itself: 1,200 staff give batches of 500, 500 and 200. With
    // nobody listed the loop does not run, so the repeat count below is never negative and no
    // empty IN list is written.
    for (qsizetype from = 0; from < listed.size(); from += 500) {
        const QVariantList ids = listed.mid(from, 500);
        const QString marks = QStringLiteral("?, ").repeated(ids.size() - 1) + QStringLiteral("?");
        script += bench::inlineParams(QStringLiteral("UPDATE PIProfile SET %1 = 1 WHERE TID IN (%2)")
                                          .arg(qi(QStringLiteral("Edit")), marks),
                                      ids) +
                  ";\n";
    }
    // The script runs once per pass, so SN is worked out inside the statement as the highest plus
    // one, or 1 in an empty table; a number fixed here would be repeated by each pass. The three
    // marks are Record, Action and Date, while the time is a constant.
    script += bench::inlineParams(QStringLiteral("INSERT INTO UserRecord (SN, UID, %1, Code, %2, %3, %4) "
                                                 "VALUES ((SELECT COALESCE(MAX(SN), 0) + 1 FROM UserRecord), 1, ?, 0, "
                                                 "?, ?, '10:00:00')")
                                      .arg(qi(QStringLiteral("Record")), qi(QStringLiteral("Action")),
                                           qi(QStringLiteral("Date")), qi(QStringLiteral("Time"))),
                                  {staff::SalaryAssignCaption, QStringLiteral("&Update"), ctx().todayBS}) +
              ";\n";
    // Opened before the loop, so connecting is not timed and the passes share one connection.
    RawWriter writer(*e);
    for (auto _ : state)
        writer.run(script);
    state.counters["rows"] = t.rowCount();
}

// The listing is loaded once, outside the timing. The lock is cleared ahead of each apply so that
// no pass starts from a locked listing, whatever the pass before it left behind.
void BM_IncreaseApply(benchmark::State &state, const bench::Engine *e)
{
    bench::useEngine(*e);
    staff::GradeIncrease g;
    g.load(CurrentDate);
    for (auto _ : state) {
        g.setLocked(false);
        g.apply(CurrentDate);
    }
    state.counters["rows"] = g.table().rowCount();
}

void BM_RawIncreaseApply(benchmark::State &state, const bench::Engine *e)
{
    bench::useEngine(*e);
    staff::GradeIncrease g;
    g.load(CurrentDate);
    const staff::PayTable &t = g.table();
    // GradeTemp is emptied at the head of the script, within the same transaction, so each pass
    // leaves one set of rows there instead of adding to those of the pass before.
    QByteArray script = "DELETE FROM GradeTemp;\n";
    const QString insert =
        QStringLiteral("INSERT INTO GradeTemp (TID, %1, GradePlus) VALUES (?, ?, ?)").arg(qi(QStringLiteral("Date")));
    const QString update = QStringLiteral("UPDATE TeacherInfo SET Grade = ? WHERE TID = ?");
    for (int row = 0; row < t.rowCount(); ++row) {
        const double plus = RoundPaisa(t.number(row, staff::IncPlus));
        // Rows without an increase get no statement. Written as a negated test, it skips zero and
        // negative amounts and also a value that is not a number.
        if (!(plus > 0))
            continue;
        const int tid = staff::idOfCell(t.text(row, staff::IncId));
        // The new grade is worked out here from the listing and written as a fixed amount, not
        // added in SQL. A grade of 1,200 with an increase of 300 is set to 1,500 on each pass,
        // however often the script runs.
        script += bench::inlineParams(insert, {tid, CurrentDate, plus}) + ";\n" +
                  bench::inlineParams(update, {RoundPaisa(t.number(row, staff::IncGrade) + plus), tid}) + ";\n";
    }
    script += bench::inlineParams(QStringLiteral("INSERT INTO UserRecord (SN, UID, %1, Code, %2, %3, %4) "
                                                 "VALUES ((SELECT COALESCE(MAX(SN), 0) + 1 FROM UserRecord), 1, ?, 0, "
                                                 "?, ?, '10:00:00')")
                                      .arg(qi(QStringLiteral("Record")), qi(QStringLiteral("Action")),
                                           qi(QStringLiteral("Date")), qi(QStringLiteral("Time"))),
                                  {staff::GradeUpdateCaption, staff::GradePlusAction, ctx().todayBS}) +
              ";\n";
    RawWriter writer(*e);
    for (auto _ : state)
        writer.run(script);
    // This counts the listed rows, including those skipped above for having no increase, so it can
    // be higher than the number of staff updated.
    state.counters["rows"] = t.rowCount();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ensureProgramFonts(); // as the program does at start
    // Must be set before any benchmark runs: the raw scripts copy it into their audit rows while
    // they are being built, and the increase window takes its date from today.
    ctx().todayBS = CurrentDate;
    return bench::runDistrictBenchmarks(
        argc, argv, QStringLiteral("paytools"),
        [](const bench::Engine &e, const district::District &) {
            // The Administrator passes the rights checks of the saves.
            exec(mainDb(), QStringLiteral("INSERT INTO UserProfile (UID, UName) VALUES (1, 'Administrator')"));
            // Matches the UID of the row just inserted, and the 1 written as UID in the raw audit
            // rows.
            ctx().currentUID = 1;
            const std::string label = e.label.toStdString();
            // Each benchmark is named by its base name, a slash and the engine's label. It keeps
            // the address of e, so the engine must outlive this callback, until the last benchmark
            // has run.
            const auto add = [&](const std::string &name, void (*fn)(benchmark::State &, const bench::Engine *)) {
                hv::bench::registerBenchmark((name + "/" + label).c_str(), fn, &e)->Unit(benchmark::kMillisecond);
            };
            add("AssignList", BM_AssignList);
            add("AssignListWindow", BM_AssignListWindow);
            add("RawAssignList", BM_RawAssignList);
            add("IncreaseList", BM_IncreaseList);
            add("IncreaseListWindow", BM_IncreaseListWindow);
            add("RawIncreaseList", BM_RawIncreaseList);
            add("RebaseList", BM_RebaseList);
            add("RebaseListWindow", BM_RebaseListWindow);
            add("RawRebaseList", BM_RawRebaseList);
            // The saves are registered after the listings. Google Benchmark by default runs in
            // order of registration, so the listings are read before the increase changes any
            // Grade.
            add("AssignSave", BM_AssignSave);
            add("RawAssignSave", BM_RawAssignSave);
            add("IncreaseApply", BM_IncreaseApply);
            add("RawIncreaseApply", BM_RawIncreaseApply);
        },
        [](const bench::RatioReporter &r, const auto &engines) {
            // The two names must be spelled as they were registered above, without the slash and
            // label. The last number is the limit for the ratio.
            r.printRatios(engines, "AssignList", "RawAssignList", "assignment listing / raw query", 3.0);
            // The window has no raw partner of its own and is set against the same raw read as the
            // plain listing, so its ratio also includes filling and painting.
            r.printRatios(engines, "AssignListWindow", "RawAssignList",
                          "assignment listing window, Show again (whole wait / raw read; fill and paint / bare view)", 3.0);
            r.printRatios(engines, "IncreaseList", "RawIncreaseList", "increase listing / raw query", 3.0);
            r.printRatios(engines, "IncreaseListWindow", "RawIncreaseList",
                          "increase listing window, Show again (whole wait / raw read; fill and paint / bare view)", 3.0);
            r.printRatios(engines, "RebaseList", "RawRebaseList", "re-basing list / raw query", 3.0);
            r.printRatios(engines, "RebaseListWindow", "RawRebaseList",
                          "re-basing list window, Show again (whole wait / raw read; fill and paint / bare view)", 3.0);
            r.printRatios(engines, "AssignSave", "RawAssignSave", "assignment update / raw writes", 2.0);
            r.printRatios(engines, "IncreaseApply", "RawIncreaseApply", "increase apply / raw writes", 2.0);
        });
}
