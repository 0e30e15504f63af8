#include "benchkit.h"

#include "calendar/error.h"
#include "frame/connections.h"
#include "frame/dbserver.h"
#include "frame/sql.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <cstdio>

namespace hv::bench {

namespace {

// Every database made here, to drop at the end (PostgreSQL; SQLite files go with the data folder).
std::vector<std::pair<ServerSettings, QString>> &madeDatabases()
{
    static std::vector<std::pair<ServerSettings, QString>> made;
    return made;
}

void dropPg(const ServerSettings &server, const QString &dbName)
{
    const ServerAddress a = parseServerName(server.sqlServerName);
    {
        QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("bench_admin"));
        admin.setHostName(a.host);
        if (a.port > 0)
            admin.setPort(a.port);
        admin.setUserName(server.sqlLogin);
        admin.setDatabaseName(QStringLiteral("postgres"));
        if (admin.open())
            QSqlQuery(admin).exec(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(dbName));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench_admin"));
}

[[noreturn]] void pgFail(PGconn *c, PGresult *res)
{
    const QString error = QString::fromUtf8(res ? PQresultErrorMessage(res) : PQerrorMessage(c)).trimmed();
    if (res)
        PQclear(res);
    throw AppError(ErrDatabase, error);
}

} // namespace

std::vector<std::unique_ptr<Engine>> districtEngines(const QString &stem)
{
    const QString token = QUuid::createUuid().toString(QUuid::Id128).left(10);
    std::vector<std::unique_ptr<Engine>> engines;
    const QString pgHost = qEnvironmentVariable("HALVOREN_TEST_PG_HOST");
    // HV_BENCH_OFFICES names one size instead, for a quick look.
    std::vector<std::pair<int, int>> sizes{{1000, 12000}, {5000, 60000}};
    if (const int one = qEnvironmentVariableIntValue("HV_BENCH_OFFICES"); one > 0)
        sizes = {{one, one * 12}};
    for (const auto &[offices, staff] : sizes) {
        auto sqlite = std::make_unique<Engine>();
        sqlite->label = QStringLiteral("sqlite/%1").arg(offices);
        sqlite->server.sqlServerName = QStringLiteral(".");
        sqlite->dbName = QStringLiteral("ZUB%1%2_").arg(stem).arg(offices) + token;
        sqlite->offices = offices;
        sqlite->staff = staff;
        engines.push_back(std::move(sqlite));
        if (!pgHost.isEmpty()) {
            auto pg = std::make_unique<Engine>();
            pg->label = QStringLiteral("postgres/%1").arg(offices);
            const QString port = qEnvironmentVariable("HALVOREN_TEST_PG_PORT");
            pg->server.sqlServerName = port.isEmpty() ? pgHost : pgHost + QLatin1Char(':') + port;
            pg->server.sqlLogin = qEnvironmentVariable("HALVOREN_TEST_PG_USER");
            pg->dbName = QStringLiteral("zub%1%2_").arg(stem.toLower()).arg(offices) + token.toLower();
            pg->offices = offices;
            pg->staff = staff;
            engines.push_back(std::move(pg));
        }
    }
    return engines;
}

void useEngine(const Engine &e)
{
    ctx().server = e.server;
    makeDbServer(e.server)->open(MainConn, e.dbName);
}

district::District createDistrict(const Engine &e, district::DistrictPlan plan)
{
    ctx().server = e.server;
    makeDbServer(e.server)->createDatabase(e.dbName);
    madeDatabases().push_back({e.server, e.dbName});
    useEngine(e);
    plan.offices = e.offices;
    plan.staff = e.staff;
    const district::District d = district::generateDistrict(mainDb(), plan);
    // The server's own autovacuum would have done this by the time a clerk opens the year.
    if (e.isPostgres())
        exec(mainDb(), QStringLiteral("VACUUM ANALYZE"));
    return d;
}

QString createEmptyYear(const Engine &e, const QString &stem)
{
    const QString name = (e.isPostgres() ? stem.toLower() : stem) + QLatin1Char('_')
                         + QUuid::createUuid().toString(QUuid::Id128).left(10).toLower();
    makeDbServer(e.server)->createDatabase(name);
    madeDatabases().push_back({e.server, name});
    return name;
}

void dropEngines(const std::vector<std::unique_ptr<Engine>> &engines)
{
    removeConnection(MainConn);
    for (const auto &e : engines)
        if (e->isPostgres())
            dropPg(e->server, e->dbName);
    for (const auto &[server, name] : madeDatabases())
        if (!server.sqlServerName.isEmpty() && server.sqlServerName != QLatin1String("."))
            dropPg(server, name);
    madeDatabases().clear();
}

QByteArray inlineParams(const QString &sql, const QVariantList &params)
{
    QString out;
    qsizetype next = 0;
    for (const QChar c : sql) {
        if (c != QLatin1Char('?') || next >= params.size()) {
            out += c;
            continue;
        }
        const QVariant &v = params.at(next++);
        if (v.isNull()) {
            out += QLatin1String("NULL");
        } else if (v.typeId() == QMetaType::QString) {
            QString text = v.toString();
            text.replace(QLatin1Char('\''), QStringLiteral("''"));
            out += QLatin1Char('\'') + text + QLatin1Char('\'');
        } else {
            out += v.toString();
        }
    }
    return out.toUtf8();
}

RawReader::RawReader(const Engine &e, const QString &dbName)
{
    const QString name = dbName.isEmpty() ? e.dbName : dbName;
    if (e.isPostgres()) {
        const ServerAddress a = parseServerName(e.server.sqlServerName);
        const std::string conninfo = QStringLiteral("host=%1 port=%2 user=%3 dbname=%4")
                                         .arg(a.host)
                                         .arg(a.port > 0 ? a.port : 5432)
                                         .arg(e.server.sqlLogin, name)
                                         .toStdString();
        pg_ = PQconnectdb(conninfo.c_str());
        if (PQstatus(pg_) != CONNECTION_OK)
            pgFail(pg_, nullptr);
    } else {
        const QByteArray file = sqliteDatabasePath(name).toUtf8();
        if (sqlite3_open_v2(file.constData(), &lite_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            throw AppError(ErrDatabase, QStringLiteral("sqlite3_open failed"));
        sqlite3_busy_timeout(lite_, 10000);
    }
}

RawReader::~RawReader()
{
    if (pg_)
        PQfinish(pg_);
    if (lite_)
        sqlite3_close(lite_);
}

qsizetype RawReader::read(const QByteArray &sql)
{
    std::size_t bytes = 0;
    qsizetype rows = 0;
    if (pg_) {
        PGresult *res = PQexec(pg_, sql.constData());
        if (PQresultStatus(res) != PGRES_TUPLES_OK)
            pgFail(pg_, res);
        rows = PQntuples(res);
        const int columns = PQnfields(res);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                bytes += std::size_t(PQgetlength(res, r, c)) + std::size_t(*PQgetvalue(res, r, c) != 0);
        PQclear(res);
    } else {
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(lite_, sql.constData(), int(sql.size()), &stmt, nullptr) != SQLITE_OK)
            throw AppError(ErrDatabase, QString::fromUtf8(sqlite3_errmsg(lite_)));
        const int columns = sqlite3_column_count(stmt);
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            for (int c = 0; c < columns; ++c) {
                sqlite3_column_text(stmt, c);
                bytes += std::size_t(sqlite3_column_bytes(stmt, c));
            }
            ++rows;
        }
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE)
            throw AppError(ErrDatabase, QString::fromUtf8(sqlite3_errmsg(lite_)));
    }
    benchmark::DoNotOptimize(bytes);
    return rows;
}

qint64 RawReader::run(const QByteArray &sql)
{
    if (pg_) {
        PGresult *res = PQexec(pg_, sql.constData());
        const ExecStatusType st = PQresultStatus(res);
        if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK)
            pgFail(pg_, res);
        const qint64 n = QByteArray(PQcmdTuples(res)).toLongLong();
        PQclear(res);
        return n;
    }
    char *error = nullptr;
    if (sqlite3_exec(lite_, sql.constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const QString text = QString::fromUtf8(error ? error : "sqlite3_exec failed");
        sqlite3_free(error);
        throw AppError(ErrDatabase, text);
    }
    return sqlite3_changes(lite_);
}

void countStatements(benchmark::State &state, const QSqlDatabase &db, const std::function<void()> &fn)
{
    district::StatementCounter counter(db);
    fn();
    if (counter.available())
        state.counters[counter.unit()] = counter.count();
}

void countStatements(benchmark::State &state, const RawReader &raw, const std::function<void()> &fn)
{
    if (raw.pg()) {
        district::PgRoundTripCounter counter(raw.pg());
        fn();
        if (counter.available())
            state.counters["round trips"] = counter.count();
    } else {
        district::SqliteStatementCounter counter(raw.lite());
        fn();
        if (counter.available())
            state.counters["statements"] = counter.count();
    }
}

void RatioReporter::ReportRuns(const std::vector<Run> &runs)
{
    // With repetitions the median of each benchmark counts; without, its one run.
    for (const Run &r : runs) {
        if (r.error_occurred)
            continue;
        const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
        if (!median && r.run_type != Run::RT_Iteration)
            continue;
        // "<function>/<args>", without the options Google Benchmark appends ("/iterations:1").
        const std::string name =
            r.run_name.function_name + (r.run_name.args.empty() ? std::string() : "/" + r.run_name.args);
        if (!median && medians_.count(name))
            continue;
        if (median)
            medians_.insert(name);
        times[name] = r.GetAdjustedRealTime();
        for (const auto &[counter, c] : r.counters)
            counters[name][counter] = c.value;
    }
    ConsoleReporter::ReportRuns(runs);
}

void RatioReporter::printRatio(const std::string &measured, const std::string &raw, const std::string &what,
                               double limit) const
{
    const auto m = times.find(measured);
    const auto r = times.find(raw);
    if (m == times.end() || r == times.end() || r->second <= 0)
        return;
    const double ratio = m->second / r->second;
    std::string line = what + ": " + QString::number(ratio, 'f', 2).toStdString() + "x";
    if (limit > 0)
        line += " (target at most " + QString::number(limit).toStdString() + "x)" + (ratio <= limit ? "" : "  OVER");
    for (const char *unit : {"statements", "round trips"}) {
        const auto cm = counters.find(measured);
        const auto cr = counters.find(raw);
        if (cm == counters.end() || cr == counters.end() || !cm->second.count(unit) || !cr->second.count(unit))
            continue;
        line += ", " + QString::number(cm->second.at(unit)).toStdString() + " vs "
                + QString::number(cr->second.at(unit)).toStdString() + " " + unit;
    }
    std::printf("RATIO %s\n", line.c_str());
    std::fflush(stdout);
}

void RatioReporter::printRawPairs() const
{
    for (const auto &[name, time] : times) {
        const std::size_t slash = name.find('/');
        if (slash == std::string::npos)
            continue;
        const std::string raw = name.substr(0, slash) + "Raw" + name.substr(slash);
        if (times.count(raw))
            printRatio(name, raw, name.substr(0, slash) + ", " + name.substr(slash + 1), 0);
    }
}

void RatioReporter::printRatios(const std::vector<std::unique_ptr<Engine>> &engines, const std::string &measured,
                                const std::string &raw, const char *what, double limit) const
{
    for (const auto &e : engines) {
        const std::string label = e->label.toStdString();
        printRatio(measured + "/" + label, raw + "/" + label, std::string(what) + ", " + label, limit);
    }
}

int runDistrictBenchmarks(int argc, char **argv, const QString &stem,
                          const std::function<void(const Engine &, const district::District &)> &registerFor,
                          const std::function<void(const RatioReporter &,
                                                   const std::vector<std::unique_ptr<Engine>> &)> &report)
{
    std::unique_ptr<QCoreApplication> app;
    if (!QCoreApplication::instance())
        app = std::make_unique<QCoreApplication>(argc, argv);
    QTemporaryDir home;
    qputenv("HALVOREN_HOME", home.path().toLocal8Bit());
    const auto engines = districtEngines(stem);
    const std::string program = QCoreApplication::applicationName().toStdString();

    int rc = 0;
    RatioReporter reporter;
    try {
        for (const auto &e : engines) {
            const district::District d = createDistrict(*e);
            std::printf("%s district: %d offices (%lld without staff), %d staff\n", qPrintable(e->label),
                        d.plan.offices, static_cast<long long>(d.officesWithoutStaff.size()), d.plan.staff);
            std::fflush(stdout);
            registerFor(*e, d);
        }
        removeConnection(MainConn);
        // Other programs share the machine: each side runs five times, the two sides
        // interleaved at random, and the medians make the ratios.
        std::vector<char *> args(argv, argv + argc);
        std::string reps = "--benchmark_repetitions=5", mix = "--benchmark_enable_random_interleaving=true",
                    only = "--benchmark_report_aggregates_only=true";
        bool own = false;
        for (int i = 1; i < argc; ++i)
            own = own || std::string(argv[i]).rfind("--benchmark_repetitions", 0) == 0;
        if (!own) {
            args.push_back(reps.data());
            args.push_back(mix.data());
            args.push_back(only.data());
        }
        int count = int(args.size());
        args.push_back(nullptr);
        benchmark::Initialize(&count, args.data());
        benchmark::RunSpecifiedBenchmarks(&reporter);
        benchmark::Shutdown();
        report(reporter, engines);
    } catch (const AppError &e) {
        std::fprintf(stderr, "%s: %d: %s\n", program.c_str(), e.number(), qPrintable(e.description()));
        rc = 1;
    }
    dropEngines(engines);
    return rc;
}

} // namespace hv::bench
