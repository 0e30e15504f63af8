// The year-end carry-forward of a whole district into an empty year, against the
// same copy done straight through the engine's C client: on SQLite the same
// set-based statements (the source attached, DELETE and INSERT ... SELECT per
// table, one transaction); on PostgreSQL each table's rows COPYed out of the
// source and into the target in one transaction. 1,000 and 5,000 offices.
#include "benchkit.h"

#include "frame/admin/yeartransfer.h"
#include "frame/connections.h"
#include "frame/dbserver.h"
#include "frame/prompter.h"
#include "frame/sql.h"
#include "schema/table.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <map>

namespace {

using namespace hv;

// Says Yes to both questions of the transfer.
class Yes final : public Prompter {
public:
    void error(int, QString) override {}
    void info(QString) override {}
    // Throws, so that a critical message ends the benchmark instead of passing for a finished
    // transfer.
    void critical(QString text) override { throw AppError(ErrInvalidArgument, text); }
    bool ask(QString, bool) override { return true; }
};

// The empty year made for each engine, keyed by the engine's address. The setup in main fills it
// before the benchmarks are registered; they read it with at(), which throws for an engine that
// was not set up.
std::map<const bench::Engine *, QString> &targets()
{
    static std::map<const bench::Engine *, QString> t;
    return t;
}

// Each carried table with the source's column list, as the transfer copies it.
struct Copy {
    QString table;
    // Quoted and comma-separated. The same text serves as the target's column list and the
    // source's SELECT list, so values match by name even if the two tables order their columns
    // differently.
    QByteArray columns;
    // Appended straight after the table name, so it must be empty or bring its own leading space
    // and WHERE.
    QByteArray where;
};

// Selects the engine first, because the column names are read through mainDb(). The benchmark
// calls this before its loop, which keeps the schema reading and the UTF-8 conversion out of the
// timing.
std::vector<Copy> plan(const bench::Engine &e)
{
    bench::useEngine(e);
    std::vector<Copy> copies;
    for (const QString &t : carriedTables()) {
        QStringList cols;
        for (const QString &c : schema::columnNames(mainDb(), t))
            cols << qi(c);
        copies.push_back({t, cols.join(QStringLiteral(", ")).toUtf8(), carriedRowsWhere(t).toUtf8()});
    }
    return copies;
}

// Times the transfer, then runs it once more, untimed, to count its statements on both
// connections.
void BM_Transfer(benchmark::State &state, const bench::Engine *e)
{
    bench::useEngine(*e);
    Yes yes;
    Prompter *before = setPrompter(&yes);
    const QString target = targets().at(e);
    for (auto _ : state) {
        YearTransfer t;
        if (!t.run(e->dbName, target))
            state.SkipWithError("refused");
    }
    // The transfer's connections live only while it runs: one more run is counted
    // from its first progress report to the bars going away (after the commit).
    std::unique_ptr<district::StatementCounter> onTarget, onSource;
    // Kept outside the block because the sum is taken in the bars callback, while the connections
    // still exist, and reported after the transfer is gone.
    int counted = 0;
    {
        YearTransfer t;
        t.progress = [&](const YearTransfer::Progress &) {
            // Only the first progress report creates the counters; later ones must not restart the
            // count.
            if (!onTarget) {
                onTarget = std::make_unique<district::StatementCounter>(connection(TargetYearConn));
                onSource = std::make_unique<district::StatementCounter>(connection(SourceYearConn));
            }
        };
        // Both sides are added up: 40 statements on the target and 25 on the source are reported
        // as 65.
        t.bars = [&](bool shown, const YearTransfer::Progress &) {
            if (!shown && onTarget)
                counted = onTarget->count() + onSource->count();
        };
        t.run(e->dbName, target);
    }
    if (onTarget && onTarget->available())
        state.counters[onTarget->unit()] = counted;
    // The prompter in use is a local of this function, so the earlier one is put back before it
    // goes out of scope.
    setPrompter(before);
}

// Runs on the target's connection alone, with the source attached as src. Each table is emptied
// before it is filled, so the copy can be repeated on the same target without meeting its own
// rows.
void rawSqlite(bench::RawReader &dst, const std::vector<Copy> &copies, const QByteArray &sourceFile)
{
    dst.run("ATTACH DATABASE '" + sourceFile + "' AS src");
    // Takes the write lock at once rather than at the first DELETE.
    dst.run("BEGIN IMMEDIATE");
    for (const Copy &c : copies) {
        const QByteArray t = qi(c.table).toUtf8();
        dst.run("DELETE FROM " + t);
        // The plain name means the target, the connection's main database; the src prefix picks
        // the source's table of the same name.
        dst.run("INSERT INTO " + t + " (" + c.columns + ") SELECT " + c.columns + " FROM src." + t + c.where);
    }
    dst.run("COMMIT");
    // SQLite does not detach inside a transaction, so this follows the COMMIT. It also frees the
    // name src for the next run's ATTACH.
    dst.run("DETACH DATABASE src");
}

// Takes ownership of res and clears it on success and failure alike. The message is copied out
// first because it belongs to the result; a null result has none, and the connection's message is
// used instead.
void pgOk(PGconn *c, PGresult *res, ExecStatusType want)
{
    const bool ok = PQresultStatus(res) == want;
    const QString text = QString::fromUtf8(PQresultErrorMessage(res));
    PQclear(res);
    if (!ok)
        throw AppError(ErrDatabase, text.isEmpty() ? QString::fromUtf8(PQerrorMessage(c)) : text);
}

// Streams each table between two connections: the target is put into COPY IN, the source into COPY
// OUT, and the rows pass through one at a time. Only the target needs the transaction.
void rawPostgres(bench::RawReader &src, bench::RawReader &dst, const std::vector<Copy> &copies)
{
    dst.run("BEGIN");
    for (const Copy &c : copies) {
        const QByteArray t = qi(c.table).toUtf8();
        dst.run("DELETE FROM " + t);
        pgOk(dst.pg(), PQexec(dst.pg(), QByteArray("COPY " + t + " (" + c.columns + ") FROM STDIN").constData()),
             PGRES_COPY_IN);
        // COPY of a plain table cannot filter when writing out, so the rows are chosen by a
        // SELECT.
        pgOk(src.pg(),
             PQexec(src.pg(), QByteArray("COPY (SELECT " + c.columns + " FROM " + t + c.where + ") TO STDOUT").constData()),
             PGRES_COPY_OUT);
        char *buf = nullptr;
        int n = 0;
        // Blocks until a row arrives and returns its length; -1 marks the end and -2 an error.
        // Both leave the loop, and the PQgetResult below tells them apart. Each buffer is
        // allocated by libpq and has to be freed here.
        while ((n = PQgetCopyData(src.pg(), &buf, 0)) > 0) {
            PQputCopyData(dst.pg(), buf, n);
            PQfreemem(buf);
        }
        pgOk(src.pg(), PQgetResult(src.pg()), PGRES_COMMAND_OK);
        // A null message ends the copy normally; a text would make the server abort it. Rows the
        // target rejects show up in the result fetched next.
        PQputCopyEnd(dst.pg(), nullptr);
        pgOk(dst.pg(), PQgetResult(dst.pg()), PGRES_COMMAND_OK);
    }
    dst.run("COMMIT");
}

void BM_RawCopy(benchmark::State &state, const bench::Engine *e)
{
    const std::vector<Copy> copies = plan(*e);
    const QString target = targets().at(e);
    bench::RawReader dst(*e, target);
    if (e->isPostgres()) {
        bench::RawReader src(*e);
        for (auto _ : state)
            rawPostgres(src, dst, copies);
        // Created after the timed loop, so it covers just the counted copy. The source is a
        // connection of its own, and its round trips are added to those counted on dst.
        district::PgRoundTripCounter reads(src.pg());
        bench::countStatements(state, dst, [&] { rawPostgres(src, dst, copies); });
        state.counters["round trips"] += reads.count();
    } else {
        const QByteArray file = sqliteDatabasePath(e->dbName).toUtf8();
        for (auto _ : state)
            rawSqlite(dst, copies, file);
        bench::countStatements(state, dst, [&] { rawSqlite(dst, copies, file); });
    }
}

} // namespace

int main(int argc, char **argv)
{
    return bench::runDistrictBenchmarks(
        argc, argv, QStringLiteral("carry"),
        [](const bench::Engine &e, const district::District &) {
            // The source's Administrator runs the transfer.
            bench::useEngine(e);
            exec(mainDb(), "INSERT INTO UserProfile (UID, UName, Pwd) VALUES (1, 'Administrator', '')");
            // Matches the UID of the row inserted above.
            ctx().currentUID = 1;
            targets()[&e] = bench::createEmptyYear(e, QStringLiteral("ZUBcarry"));
            const std::string label = e.label.toStdString();
            // One timed iteration on each side, as every pass rewrites the whole district's
            // carried tables.
            hv::bench::registerBenchmark(("Transfer/" + label).c_str(), BM_Transfer, &e)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
            hv::bench::registerBenchmark(("RawCopy/" + label).c_str(), BM_RawCopy, &e)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
        },
        [](const bench::RatioReporter &r, const auto &engines) {
            r.printRatios(engines, "Transfer", "RawCopy", "carry-forward / raw copy", 2.0);
        });
}
