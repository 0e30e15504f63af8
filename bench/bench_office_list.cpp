// The office list of a district (1,000 offices, 12,000 staff) against a plain
// SELECT of the same rows, on SQLite and, when HALVOREN_TEST_PG_HOST is set, on
// PostgreSQL. The list must cost a fixed number of statements, not one per office.
#include "district/district.h"
#include "district/statementcounter.h"

#include "calendar/error.h"
#include "frame/connections.h"
#include "frame/context.h"
#include "frame/dbserver.h"
#include "frame/sql.h"
#include "organisation/office/officelist.h"
#include "schema/table.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

struct Engine {
    QString label;
    hv::ServerSettings server;
    QString dbName;
};

const QString PlainSelect = QStringLiteral(
    "SELECT s.SID, s.RID, s.BID, s.Name, s.Address, s.%1, s.BCode, s.AcNo, s.Head, s.Phone, s.RemoteSchool, "
    "s.WardNo, s.Checked, s.PD, s.PR, s.SD, s.SR FROM School s INNER JOIN Bank b ON b.BID = s.BID "
    "INNER JOIN RCentre rc ON rc.RID = s.RID ORDER BY s.SID");

void useEngine(const Engine &e)
{
    hv::ctx().server = e.server;
    hv::makeDbServer(e.server)->open(hv::MainConn, e.dbName);
}

void BM_OfficeList(benchmark::State &state, const Engine *e)
{
    useEngine(*e);
    const hv::office::OfficeListFilter all;
    qsizetype rows = 0;
    for (auto _ : state) {
        const hv::office::OfficeList list = hv::office::loadOfficeList(all);
        rows = list.rows.size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["offices"] = double(rows);
    hv::district::SqliteStatementCounter counter(hv::mainDb());
    if (counter.available()) {
        hv::office::loadOfficeList(all);
        state.counters["statements"] = counter.count();
    }
}

void BM_PlainSelect(benchmark::State &state, const Engine *e)
{
    useEngine(*e);
    const QString sql = PlainSelect.arg(hv::qi(QStringLiteral("Level")));
    qsizetype rows = 0;
    for (auto _ : state) {
        rows = hv::rows(hv::mainDb(), sql).size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["offices"] = double(rows);
}

// Drops the PostgreSQL databases made here.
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
    auto sqlite = std::make_unique<Engine>();
    sqlite->label = QStringLiteral("sqlite");
    sqlite->server.sqlServerName = QStringLiteral(".");
    sqlite->dbName = QStringLiteral("ZUBbench_") + token;
    engines.push_back(std::move(sqlite));
    const QString pgHost = qEnvironmentVariable("HALVOREN_TEST_PG_HOST");
    if (!pgHost.isEmpty()) {
        auto pg = std::make_unique<Engine>();
        pg->label = QStringLiteral("postgres");
        const QString port = qEnvironmentVariable("HALVOREN_TEST_PG_PORT");
        pg->server.sqlServerName = port.isEmpty() ? pgHost : pgHost + QLatin1Char(':') + port;
        pg->server.sqlLogin = qEnvironmentVariable("HALVOREN_TEST_PG_USER");
        pg->dbName = QStringLiteral("zubbench_") + token.toLower();
        engines.push_back(std::move(pg));
    }

    int rc = 0;
    try {
        for (const auto &e : engines) {
            hv::ctx().server = e->server;
            hv::makeDbServer(e->server)->createDatabase(e->dbName);
            useEngine(*e);
            const hv::district::District d = hv::district::generateDistrict(hv::mainDb());
            std::printf("%s district: %d offices (%lld without staff), %d staff\n", qPrintable(e->label),
                        d.plan.offices, static_cast<long long>(d.officesWithoutStaff.size()), d.plan.staff);
            benchmark::RegisterBenchmark(qPrintable(QStringLiteral("OfficeList/") + e->label), BM_OfficeList,
                                         e.get())
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(qPrintable(QStringLiteral("PlainSelect/") + e->label), BM_PlainSelect,
                                         e.get())
                ->Unit(benchmark::kMillisecond);
        }
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    } catch (const hv::AppError &e) {
        std::fprintf(stderr, "bench_office_list: %d: %s\n", e.number(), qPrintable(e.description()));
        rc = 1;
    }
    for (const auto &e : engines)
        if (e->label == QLatin1String("postgres"))
            dropPg(*e);
    hv::removeConnection(hv::MainConn);
    return rc;
}
