// The staff register's list of the whole district (empty name, no office)
// against the same join read straight through the engine's C client (sqlite3,
// libpq), in the same run, at 1,000 offices / 12,000 staff and 5,000 / 60,000;
// on SQLite and, when HALVOREN_TEST_PG_HOST is set, on PostgreSQL. Also the
// cost of showing one record and of the pay summary. The list must cost one
// statement and stay within 3x the raw read.
#include "district/district.h"
#include "district/statementcounter.h"

#include "calendar/error.h"
#include "frame/connections.h"
#include "frame/context.h"
#include "frame/dbserver.h"
#include "frame/sql.h"
#include "schema/table.h"
#include "staff/paysummary.h"
#include "staff/staffrecord.h"
#include "staff/stafflist.h"
#include "staff/stafflistmodel.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Engine {
    QString label;
    hv::ServerSettings server;
    QString dbName;
    int offices = 0;
    int staff = 0;
    int sampleTid = 0;
    int sampleSid = 0;
};

void useEngine(const Engine &e)
{
    hv::ctx().server = e.server;
    hv::makeDbServer(e.server)->open(hv::MainConn, e.dbName);
}

// The statement of the list: every staff member, by name.
hv::staff::SearchStatement listStatement()
{
    return hv::staff::nameSearchStatement(hv::staff::NameSearch{});
}

// The statement's rows through the engine's own C client, every value read as
// text; the connection is opened once, as the list's own is.
class RawReader {
public:
    explicit RawReader(const Engine &e)
    {
        if (e.label.startsWith(QLatin1String("postgres"))) {
            const hv::ServerAddress a = hv::parseServerName(e.server.sqlServerName);
            const std::string conninfo = QStringLiteral("host=%1 port=%2 user=%3 dbname=%4")
                                             .arg(a.host)
                                             .arg(a.port > 0 ? a.port : 5432)
                                             .arg(e.server.sqlLogin, e.dbName)
                                             .toStdString();
            pg_ = PQconnectdb(conninfo.c_str());
            if (PQstatus(pg_) != CONNECTION_OK)
                throw hv::AppError(hv::ErrDatabase, QString::fromUtf8(PQerrorMessage(pg_)));
        } else {
            const QByteArray file = hv::mainDb().databaseName().toUtf8();
            if (sqlite3_open_v2(file.constData(), &lite_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
                throw hv::AppError(hv::ErrDatabase, QStringLiteral("sqlite3_open failed"));
        }
    }
    ~RawReader()
    {
        if (pg_)
            PQfinish(pg_);
        if (lite_)
            sqlite3_close(lite_);
    }
    RawReader(const RawReader &) = delete;
    RawReader &operator=(const RawReader &) = delete;

    qsizetype read(const QByteArray &sql)
    {
        return pg_ ? readPostgres(sql) : readSqlite(sql);
    }

private:
    qsizetype readSqlite(const QByteArray &sql)
    {
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(lite_, sql.constData(), int(sql.size()), &stmt, nullptr) != SQLITE_OK)
            throw hv::AppError(hv::ErrDatabase, QString::fromUtf8(sqlite3_errmsg(lite_)));
        qsizetype rows = 0;
        std::size_t bytes = 0;
        const int columns = sqlite3_column_count(stmt);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int c = 0; c < columns; ++c) {
                sqlite3_column_text(stmt, c);
                bytes += std::size_t(sqlite3_column_bytes(stmt, c));
            }
            ++rows;
        }
        benchmark::DoNotOptimize(bytes);
        sqlite3_finalize(stmt);
        return rows;
    }

    qsizetype readPostgres(const QByteArray &sql)
    {
        PGresult *res = PQexec(pg_, sql.constData());
        if (PQresultStatus(res) != PGRES_TUPLES_OK) {
            const QString error = QString::fromUtf8(PQresultErrorMessage(res));
            PQclear(res);
            throw hv::AppError(hv::ErrDatabase, error);
        }
        const int rows = PQntuples(res), columns = PQnfields(res);
        std::size_t bytes = 0;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                bytes += std::size_t(PQgetlength(res, r, c)) + std::size_t(*PQgetvalue(res, r, c) != 0);
        benchmark::DoNotOptimize(bytes);
        PQclear(res);
        return rows;
    }

    PGconn *pg_ = nullptr;
    sqlite3 *lite_ = nullptr;
};

// The list as the window fills it: the search and the model.
void BM_StaffList(benchmark::State &state, const Engine *e)
{
    useEngine(*e);
    hv::staff::StaffListModel model;
    for (auto _ : state) {
        model.setRows(hv::staff::LoadSchool(hv::staff::NameSearch{}));
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.counters["rows"] = model.rowCount();
    hv::district::SqliteStatementCounter counter(hv::mainDb());
    if (counter.available()) {
        model.setRows(hv::staff::LoadSchool(hv::staff::NameSearch{}));
        state.counters["statements"] = counter.count();
    }
}

// The same rows through the C client.
void BM_RawJoin(benchmark::State &state, const Engine *e)
{
    useEngine(*e);
    const QByteArray sql = listStatement().sql.toUtf8();
    RawReader reader(*e);
    qsizetype rows = 0;
    for (auto _ : state) {
        rows = reader.read(sql);
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(rows);
}

// Showing one record, and the pay summary of its office.
void BM_ShowRecord(benchmark::State &state, const Engine *e)
{
    useEngine(*e);
    hv::staff::RecordLogic logic;
    logic.loadLists();
    hv::staff::StaffForm form;
    for (auto _ : state) {
        benchmark::DoNotOptimize(logic.loadValue(e->sampleTid, form));
        benchmark::DoNotOptimize(hv::staff::LoadSalaryInfo(e->sampleSid, e->sampleTid, hv::staff::ClassOption::All));
    }
    hv::district::SqliteStatementCounter counter(hv::mainDb());
    if (counter.available()) {
        logic.loadValue(e->sampleTid, form);
        hv::staff::LoadSalaryInfo(e->sampleSid, e->sampleTid, hv::staff::ClassOption::All);
        state.counters["statements"] = counter.count();
    }
}

// Keeps the real time of each run, to print the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred)
                times[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

void dropPg(const Engine &e)
{
    hv::removeConnection(hv::MainConn);
    const hv::ServerAddress a = hv::parseServerName(e.server.sqlServerName);
    {
        QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("bench_admin"));
        admin.setHostName(a.host);
        if (a.port > 0)
            admin.setPort(a.port);
        admin.setUserName(e.server.sqlLogin);
        admin.setDatabaseName(QStringLiteral("postgres"));
        if (admin.open())
            QSqlQuery(admin).exec(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(e.dbName));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench_admin"));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir home;
    qputenv("HALVOREN_HOME", home.path().toLocal8Bit());
    const QString token = QUuid::createUuid().toString(QUuid::Id128).left(10);

    std::vector<std::unique_ptr<Engine>> engines;
    const QString pgHost = qEnvironmentVariable("HALVOREN_TEST_PG_HOST");
    for (const auto &[offices, staff] : {std::pair{1000, 12000}, std::pair{5000, 60000}}) {
        auto sqlite = std::make_unique<Engine>();
        sqlite->label = QStringLiteral("sqlite/%1").arg(offices);
        sqlite->server.sqlServerName = QStringLiteral(".");
        sqlite->dbName = QStringLiteral("ZUBstaff%1_").arg(offices) + token;
        sqlite->offices = offices;
        sqlite->staff = staff;
        engines.push_back(std::move(sqlite));
        if (!pgHost.isEmpty()) {
            auto pg = std::make_unique<Engine>();
            pg->label = QStringLiteral("postgres/%1").arg(offices);
            const QString port = qEnvironmentVariable("HALVOREN_TEST_PG_PORT");
            pg->server.sqlServerName = port.isEmpty() ? pgHost : pgHost + QLatin1Char(':') + port;
            pg->server.sqlLogin = qEnvironmentVariable("HALVOREN_TEST_PG_USER");
            pg->dbName = QStringLiteral("zubstaff%1_").arg(offices) + token.toLower();
            pg->offices = offices;
            pg->staff = staff;
            engines.push_back(std::move(pg));
        }
    }

    int rc = 0;
    RatioReporter reporter;
    try {
        for (const auto &e : engines) {
            hv::ctx().server = e->server;
            hv::makeDbServer(e->server)->createDatabase(e->dbName);
            useEngine(*e);
            hv::district::DistrictPlan plan;
            plan.offices = e->offices;
            plan.staff = e->staff;
            const hv::district::District d = hv::district::generateDistrict(hv::mainDb(), plan);
            e->sampleTid = e->staff / 2;
            e->sampleSid = hv::intOr(hv::scalar(hv::mainDb(), "SELECT SID FROM TeacherInfo WHERE TID = ?",
                                                QVariantList{e->sampleTid}));
            std::printf("%s district: %d offices, %d staff\n", qPrintable(e->label), d.plan.offices, d.plan.staff);
            const std::string label = e->label.toStdString();
            benchmark::RegisterBenchmark(("StaffList/" + label).c_str(), BM_StaffList, e.get())
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("RawJoin/" + label).c_str(), BM_RawJoin, e.get())
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("ShowRecord/" + label).c_str(), BM_ShowRecord, e.get())
                ->Unit(benchmark::kMillisecond);
        }
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks(&reporter);
        benchmark::Shutdown();
        for (const auto &e : engines) {
            const std::string label = e->label.toStdString();
            const auto list = reporter.times.find("StaffList/" + label);
            const auto raw = reporter.times.find("RawJoin/" + label);
            if (list == reporter.times.end() || raw == reporter.times.end() || raw->second <= 0)
                continue;
            const double ratio = list->second / raw->second;
            std::printf("staff list / raw join, %s: %.2fx (target at most 3x)%s\n", label.c_str(), ratio,
                        ratio <= 3.0 ? "" : "  OVER");
        }
    } catch (const hv::AppError &e) {
        std::fprintf(stderr, "bench_staff_list: %d: %s\n", e.number(), qPrintable(e.description()));
        rc = 1;
    }
    for (const auto &e : engines)
        if (e->label.startsWith(QLatin1String("postgres")))
            dropPg(*e);
    hv::removeConnection(hv::MainConn);
    return rc;
}
