#include "benchkit.h"

#include "calendar/error.h"
#include "frame/connections.h"
#include "frame/dbserver.h"
#include "frame/sql.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>
#include <cstdio>

namespace hv::bench {

std::vector<std::unique_ptr<Engine>> districtEngines(const QString &stem)
{
    const QString token = QUuid::createUuid().toString(QUuid::Id128).left(10);
    std::vector<std::unique_ptr<Engine>> engines;
    const QString pgHost = qEnvironmentVariable("HALVOREN_TEST_PG_HOST");
    for (const auto &[offices, staff] : {std::pair{1000, 12000}, std::pair{5000, 60000}}) {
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
    useEngine(e);
    plan.offices = e.offices;
    plan.staff = e.staff;
    return district::generateDistrict(mainDb(), plan);
}

void dropEngines(const std::vector<std::unique_ptr<Engine>> &engines)
{
    removeConnection(MainConn);
    for (const auto &e : engines) {
        if (!e->label.startsWith(QLatin1String("postgres")))
            continue;
        const ServerAddress a = parseServerName(e->server.sqlServerName);
        {
            QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("bench_admin"));
            admin.setHostName(a.host);
            if (a.port > 0)
                admin.setPort(a.port);
            admin.setUserName(e->server.sqlLogin);
            admin.setDatabaseName(QStringLiteral("postgres"));
            if (admin.open())
                QSqlQuery(admin).exec(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(e->dbName));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("bench_admin"));
    }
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
        if (v.typeId() == QMetaType::QString) {
            QString text = v.toString();
            text.replace(QLatin1Char('\''), QStringLiteral("''"));
            out += QLatin1Char('\'') + text + QLatin1Char('\'');
        } else {
            out += v.toString();
        }
    }
    return out.toUtf8();
}

RawReader::RawReader(const Engine &e)
{
    if (e.label.startsWith(QLatin1String("postgres"))) {
        const ServerAddress a = parseServerName(e.server.sqlServerName);
        const std::string conninfo = QStringLiteral("host=%1 port=%2 user=%3 dbname=%4")
                                         .arg(a.host)
                                         .arg(a.port > 0 ? a.port : 5432)
                                         .arg(e.server.sqlLogin, e.dbName)
                                         .toStdString();
        pg_ = PQconnectdb(conninfo.c_str());
        if (PQstatus(pg_) != CONNECTION_OK)
            throw AppError(ErrDatabase, QString::fromUtf8(PQerrorMessage(pg_)));
    } else {
        const QByteArray file = mainDb().databaseName().toUtf8();
        if (sqlite3_open_v2(file.constData(), &lite_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            throw AppError(ErrDatabase, QStringLiteral("sqlite3_open failed"));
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
        if (PQresultStatus(res) != PGRES_TUPLES_OK) {
            const QString error = QString::fromUtf8(PQresultErrorMessage(res));
            PQclear(res);
            throw AppError(ErrDatabase, error);
        }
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
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int c = 0; c < columns; ++c) {
                sqlite3_column_text(stmt, c);
                bytes += std::size_t(sqlite3_column_bytes(stmt, c));
            }
            ++rows;
        }
        sqlite3_finalize(stmt);
    }
    benchmark::DoNotOptimize(bytes);
    return rows;
}

void RatioReporter::ReportRuns(const std::vector<Run> &runs)
{
    for (const Run &r : runs)
        if (r.run_type == Run::RT_Iteration && !r.error_occurred)
            times[r.benchmark_name()] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
}

void RatioReporter::printRatios(const std::vector<std::unique_ptr<Engine>> &engines, const std::string &measured,
                                const std::string &raw, const char *what, double limit) const
{
    for (const auto &e : engines) {
        const std::string label = e->label.toStdString();
        const auto m = times.find(measured + "/" + label);
        const auto r = times.find(raw + "/" + label);
        if (m == times.end() || r == times.end() || r->second <= 0)
            continue;
        const double ratio = m->second / r->second;
        std::printf("%s, %s: %.2fx (target at most %.0fx)%s\n", what, label.c_str(), ratio, limit,
                    ratio <= limit ? "" : "  OVER");
    }
}

} // namespace hv::bench
