#pragma once
// What the district benchmarks share: the engines at 1,000 and 5,000 offices
// (SQLite, and PostgreSQL when HALVOREN_TEST_PG_HOST is set), a reader of a
// statement's rows straight through the engine's C client (sqlite3, libpq), a
// reporter that keeps each run's time for the ratios, and the clean-up.
#include "district/district.h"

#include "frame/context.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QString>
#include <QVariantList>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct pg_conn;
struct sqlite3;

namespace hv::bench {

struct Engine {
    QString label; // "sqlite/1000", "postgres/5000"
    ServerSettings server;
    QString dbName;
    int offices = 0;
    int staff = 0;
};

// One engine per size and server; the database names begin with stem.
std::vector<std::unique_ptr<Engine>> districtEngines(const QString &stem);

// Opens the engine's database as MainConn.
void useEngine(const Engine &e);

// Creates the engine's database and writes the district of its size into it.
district::District createDistrict(const Engine &e, district::DistrictPlan plan = {});

// Drops the PostgreSQL databases and closes MainConn.
void dropEngines(const std::vector<std::unique_ptr<Engine>> &engines);

// A statement with its "?" values written in as literals, for the C clients.
QByteArray inlineParams(const QString &sql, const QVariantList &params);

// Reads every row of a statement through the engine's own C client, every
// value as text; the connection is opened once.
class RawReader {
public:
    explicit RawReader(const Engine &e);
    ~RawReader();
    RawReader(const RawReader &) = delete;
    RawReader &operator=(const RawReader &) = delete;

    // The number of rows.
    qsizetype read(const QByteArray &sql);

private:
    pg_conn *pg_ = nullptr;
    sqlite3 *lite_ = nullptr;
};

// Keeps the real time of each run, to print the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override;
    // Prints "<what>, <label>: 1.23x (target at most <limit>x)" for each engine
    // whose two runs "<measured>/<label>" and "<raw>/<label>" were timed.
    void printRatios(const std::vector<std::unique_ptr<Engine>> &engines, const std::string &measured,
                     const std::string &raw, const char *what, double limit) const;

    std::map<std::string, double> times;
};

} // namespace hv::bench
