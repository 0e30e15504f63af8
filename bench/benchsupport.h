#pragma once
// What the database benchmarks share: the engines a run covers (SQLite, and
// PostgreSQL when HALVOREN_TEST_PG_HOST is set) at 1,000 and 5,000 offices,
// the same statements read straight through the engine's C client (sqlite3,
// libpq), and a reporter that prints each measured run against its raw run.
//
//   for (const auto &e : hv::bench::makeEngines(QStringLiteral("ZUBentry"))) ...
//   hv::bench::RawClient raw(*e);  raw.run(statement);
//   hv::bench::RatioReporter reporter;  benchmark::RunSpecifiedBenchmarks(&reporter);
#include "frame/context.h"
#include "release/queries.h"

#include <benchmark/benchmark.h>

#include <QMap>
#include <QString>
#include <memory>
#include <vector>

struct sqlite3;
struct pg_conn;

namespace hv::bench {

struct Engine {
    QString label; // "sqlite" or "postgres"
    ServerSettings server;
    QString dbName;
    int offices = 0;
    QString file; // SQLite: the database file, once opened
};

// One engine per size and kind; the sizes are 1,000 and 5,000 offices unless
// HV_BENCH_OFFICES names one. dbStem names the databases (a unique token follows).
std::vector<std::unique_ptr<Engine>> makeEngines(const QString &dbStem);

// Creates the engine's database (and notes an SQLite file) and opens it as MainConn.
void createAndOpen(Engine &e);
// Opens the engine's database as MainConn.
void useEngine(const Engine &e);
// Drops a PostgreSQL database of the run (nothing for SQLite).
void dropDatabase(const Engine &e);

// The same statements through the C client: every value of every row read.
class RawClient {
public:
    // Read-only unless writable (the raw side of a save).
    explicit RawClient(const Engine &e, bool writable = false);
    ~RawClient();
    RawClient(const RawClient &) = delete;
    RawClient &operator=(const RawClient &) = delete;

    // Values read.
    qint64 run(const release::SqlPart &s);
    // Runs a statement that writes; rows changed. Throws AppError when it fails.
    qint64 write(const release::SqlPart &s);

private:
    qint64 runSqlite(const release::SqlPart &s);
    qint64 runPg(const release::SqlPart &s);

    sqlite3 *lite_ = nullptr;
    pg_conn *pg_ = nullptr;
};

// Collects the real times, then prints each run "X/..." against "XRaw/...".
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override;
    void Finalize() override;

private:
    QMap<QString, double> times_;
};

} // namespace hv::bench
