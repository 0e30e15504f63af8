// The release summary, the bank gist and the two-per-page letters over a
// generated fiscal year (1,000 and 5,000 offices), on SQLite and, when
// HALVOREN_TEST_PG_HOST is set, on PostgreSQL. The summary and the gist run
// against their own statements read straight through the engine's C client
// (sqlite3, libpq) in the same run; the ratio is printed at the end. The
// letters of 1,000 offices are timed from the query to the finished PDF.
#include "district/district.h"
#include "district/releaseyear.h"
#include "district/statementcounter.h"

#include "calendar/error.h"
#include "frame/connections.h"
#include "frame/context.h"
#include "frame/dbserver.h"
#include "frame/sql.h"
#include "layouts/nikasaletters.h"
#include "layouts/printing.h"
#include "letters/gist.h"
#include "letters/releaseletters.h"
#include "letters/summary.h"
#include "letters/texts.h"
#include "release/queries.h"
#include "reports/common/releasequery.h"
#include "schema/table.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

struct Engine {
    QString label;
    hv::ServerSettings server;
    QString dbName;
    int offices = 0;
    QString file; // SQLite: the database file
};

void useEngine(const Engine &e)
{
    hv::ctx().server = e.server;
    hv::makeDbServer(e.server)->open(hv::MainConn, e.dbName);
}

// The summary and gist selection: every date, every type, every office.
hv::letters::SummaryBoxes allOfTheYear()
{
    hv::letters::SummaryBoxes b;
    b.date = hv::letters::AllEntry;
    b.status = hv::letters::AllTypes;
    b.level = hv::letters::AllEntry;
    return b;
}

// The statements of a run, as the query layer writes them.
QList<hv::release::SqlPart> summaryStatements(const QList<int> &allIds, const QList<int> &shown)
{
    const hv::letters::SummaryBoxes b = allOfTheYear();
    hv::reports::SumsQuery q;
    q.filter = hv::letters::listFilter(b);
    q.headings = shown;
    return {{QStringLiteral("SELECT RemID, Expenses, Remarks, BN, \"level\", IsSalary, SRelated FROM Remarks ORDER BY RemID"), {}},
            hv::reports::nonZeroHeadingsSql(hv::letters::headingFilter(b), allIds),
            hv::reports::officeSumsSql(q)};
}

QList<hv::release::SqlPart> gistStatements(const QList<int> &allIds, const QList<int> &shown)
{
    const hv::letters::SummaryBoxes b = allOfTheYear();
    hv::reports::SumsQuery q;
    q.filter = hv::letters::gistFilter(b);
    q.headings = shown;
    q.byDate = q.byStatus = true;
    q.keep = hv::reports::SumsQuery::Keep::NonZeroTotalOrAdvance;
    hv::reports::ReleaseFilter d;
    return {summaryStatements(allIds, shown).at(0), summaryStatements(allIds, shown).at(1), hv::reports::officeSumsSql(q),
            hv::reports::deductionsSql(d)};
}

// The same statements through the C client: every value of every row read.
class RawClient {
public:
    explicit RawClient(const Engine &e)
    {
        if (e.label.startsWith(QLatin1String("sqlite"))) {
            if (sqlite3_open_v2(e.file.toUtf8().constData(), &lite_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
                throw hv::AppError(hv::ErrDatabase, QStringLiteral("raw sqlite open failed"));
            return;
        }
        const hv::ServerAddress a = hv::parseServerName(e.server.sqlServerName);
        const QByteArray info = QStringLiteral("host=%1 port=%2 user=%3 dbname=%4")
                                    .arg(a.host)
                                    .arg(a.port > 0 ? a.port : 5432)
                                    .arg(e.server.sqlLogin, e.dbName)
                                    .toUtf8();
        pg_ = PQconnectdb(info.constData());
        if (PQstatus(pg_) != CONNECTION_OK)
            throw hv::AppError(hv::ErrDatabase, QString::fromUtf8(PQerrorMessage(pg_)));
    }
    ~RawClient()
    {
        if (lite_)
            sqlite3_close(lite_);
        if (pg_)
            PQfinish(pg_);
    }

    // Values read.
    qint64 run(const hv::release::SqlPart &s)
    {
        return lite_ ? runSqlite(s) : runPg(s);
    }

private:
    qint64 runSqlite(const hv::release::SqlPart &s)
    {
        sqlite3_stmt *st = nullptr;
        const QByteArray sql = s.sql.toUtf8();
        if (sqlite3_prepare_v2(lite_, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK)
            throw hv::AppError(hv::ErrDatabase, QString::fromUtf8(sqlite3_errmsg(lite_)));
        std::vector<QByteArray> texts;
        texts.reserve(s.params.size());
        for (int i = 0; i < s.params.size(); ++i) {
            const QVariant &v = s.params.at(i);
            if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
                sqlite3_bind_int64(st, i + 1, v.toLongLong());
            else if (v.typeId() == QMetaType::Double)
                sqlite3_bind_double(st, i + 1, v.toDouble());
            else {
                texts.push_back(v.toString().toUtf8());
                sqlite3_bind_text(st, i + 1, texts.back().constData(), int(texts.back().size()), SQLITE_STATIC);
            }
        }
        qint64 values = 0;
        double sink = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            const int n = sqlite3_column_count(st);
            for (int c = 0; c < n; ++c) {
                switch (sqlite3_column_type(st, c)) {
                case SQLITE_INTEGER:
                case SQLITE_FLOAT:
                    sink += sqlite3_column_double(st, c);
                    break;
                case SQLITE_TEXT:
                    sink += double(sqlite3_column_bytes(st, c));
                    break;
                default:
                    break;
                }
                ++values;
            }
        }
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(sink);
        return values;
    }

    qint64 runPg(const hv::release::SqlPart &s)
    {
        QString sql;
        int n = 0;
        for (const QChar c : s.sql)
            sql += c == u'?' ? QStringLiteral("$%1").arg(++n) : QString(c);
        std::vector<QByteArray> texts;
        std::vector<const char *> values;
        for (const QVariant &v : s.params)
            texts.push_back(v.toString().toUtf8());
        for (const QByteArray &t : texts)
            values.push_back(t.constData());
        PGresult *r = PQexecParams(pg_, sql.toUtf8().constData(), int(values.size()), nullptr, values.data(), nullptr,
                                   nullptr, 0);
        if (PQresultStatus(r) != PGRES_TUPLES_OK) {
            const QString error = QString::fromUtf8(PQresultErrorMessage(r));
            PQclear(r);
            throw hv::AppError(hv::ErrDatabase, error);
        }
        qint64 read = 0;
        double sink = 0;
        const int rows = PQntuples(r), cols = PQnfields(r);
        for (int i = 0; i < rows; ++i)
            for (int c = 0; c < cols; ++c) {
                if (!PQgetisnull(r, i, c)) {
                    const char *text = PQgetvalue(r, i, c);
                    sink += PQftype(r, c) == 25 || PQftype(r, c) == 1043 ? double(PQgetlength(r, i, c))
                                                                           : std::strtod(text, nullptr);
                }
                ++read;
            }
        PQclear(r);
        benchmark::DoNotOptimize(sink);
        return read;
    }

    sqlite3 *lite_ = nullptr;
    PGconn *pg_ = nullptr;
};

QList<int> shownHeadings()
{
    return hv::letters::loadHeadingSet(hv::mainDb(), allOfTheYear()).ids;
}

void countStatements(benchmark::State &state, const std::function<void()> &run)
{
    hv::district::SqliteStatementCounter counter(hv::mainDb());
    if (counter.available()) {
        run();
        state.counters["statements"] = counter.count();
    }
}

void BM_Summary(benchmark::State &state, const Engine *e)
{
    useEngine(*e);
    int rows = 0;
    for (auto _ : state) {
        hv::letters::SummaryReport s(hv::mainDb());
        s.boxes = allOfTheYear();
        s.show();
        rows = s.list().dataCount();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["offices"] = rows;
    countStatements(state, [] {
        hv::letters::SummaryReport s(hv::mainDb());
        s.boxes = allOfTheYear();
        s.show();
    });
}

void BM_SummaryRaw(benchmark::State &state, const Engine *e)
{
    useEngine(*e);
    const QList<hv::release::SqlPart> statements = summaryStatements(hv::release::headingIds(hv::mainDb()), shownHeadings());
    RawClient raw(*e);
    for (auto _ : state)
        for (const hv::release::SqlPart &s : statements)
            benchmark::DoNotOptimize(raw.run(s));
}

void BM_Gist(benchmark::State &state, const Engine *e)
{
    useEngine(*e);
    int lines = 0;
    for (auto _ : state) {
        const std::optional<hv::letters::Gist> g = hv::letters::makeGist(hv::mainDb(), allOfTheYear(), QString());
        lines = g ? g->records.rowCount() : 0;
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = lines;
    countStatements(state, [] { hv::letters::makeGist(hv::mainDb(), allOfTheYear(), QString()); });
}

void BM_GistRaw(benchmark::State &state, const Engine *e)
{
    useEngine(*e);
    const QList<hv::release::SqlPart> statements = gistStatements(hv::release::headingIds(hv::mainDb()), shownHeadings());
    RawClient raw(*e);
    for (auto _ : state)
        for (const hv::release::SqlPart &s : statements)
            benchmark::DoNotOptimize(raw.run(s));
}

// The first-instalment letters of every office, from the query to the PDF.
void BM_LettersPdf(benchmark::State &state, const Engine *e)
{
    useEngine(*e);
    QTemporaryDir dir;
    hv::letters::SummaryBoxes b = allOfTheYear();
    b.status = QStringLiteral("k|yd");
    int pages = 0, letters = 0;
    for (auto _ : state) {
        std::optional<hv::letters::Letters> l =
            hv::letters::makeLetters(hv::mainDb(), b, hv::letters::LetterRun::All);
        letters = 0;
        for (int r = 0; l && r < l->records.rowCount(); ++r)
            letters += l->records.value(r, QStringLiteral("Name1")).toString().size() > 3 ? 2 : 1;
        hv::ReportJob job(hv::layouts::NikasaLetters(500), l ? std::move(l->records) : hv::report::RecordSet());
        pages = job.savePdf(dir.filePath(QStringLiteral("letters.pdf")));
    }
    state.counters["letters"] = letters;
    state.counters["pages"] = pages;
}

// Collects the real times, then prints each measured run against its raw run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs)
            times_[QString::fromStdString(r.benchmark_name())] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nratios against the raw statements through the C client:\n");
        for (auto it = times_.cbegin(); it != times_.cend(); ++it) {
            QString raw = it.key();
            const int slash = int(raw.indexOf(QLatin1Char('/')));
            raw.insert(slash, QStringLiteral("Raw"));
            if (times_.contains(raw) && times_.value(raw) > 0)
                std::printf("  %-32s %6.2fx\n", qPrintable(it.key()), it.value() / times_.value(raw));
        }
    }

private:
    QMap<QString, double> times_;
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
    QApplication app(argc, argv);
    QTemporaryDir home;
    qputenv("HALVOREN_HOME", home.path().toLocal8Bit());
    hv::setPrinterProbe([] { return true; });
    const QString token = QUuid::createUuid().toString(QUuid::Id128).left(10);
    const QList<int> sizes = qEnvironmentVariableIsSet("HV_BENCH_OFFICES")
                                 ? QList<int>{qEnvironmentVariableIntValue("HV_BENCH_OFFICES")}
                                 : QList<int>{1000, 5000};

    std::vector<std::unique_ptr<Engine>> engines;
    const QString pgHost = qEnvironmentVariable("HALVOREN_TEST_PG_HOST");
    for (int offices : sizes) {
        auto sqlite = std::make_unique<Engine>();
        sqlite->label = QStringLiteral("sqlite");
        sqlite->server.sqlServerName = QStringLiteral(".");
        sqlite->dbName = QStringLiteral("ZUBletters%1_").arg(offices) + token;
        sqlite->offices = offices;
        engines.push_back(std::move(sqlite));
        if (!pgHost.isEmpty()) {
            auto pg = std::make_unique<Engine>();
            pg->label = QStringLiteral("postgres");
            const QString port = qEnvironmentVariable("HALVOREN_TEST_PG_PORT");
            pg->server.sqlServerName = port.isEmpty() ? pgHost : pgHost + QLatin1Char(':') + port;
            pg->server.sqlLogin = qEnvironmentVariable("HALVOREN_TEST_PG_USER");
            pg->dbName = QStringLiteral("zubletters%1_").arg(offices) + token.toLower();
            pg->offices = offices;
            engines.push_back(std::move(pg));
        }
    }

    int rc = 0;
    try {
        for (const auto &e : engines) {
            hv::ctx().server = e->server;
            hv::makeDbServer(e->server)->createDatabase(e->dbName);
            useEngine(*e);
            if (e->label == QLatin1String("sqlite"))
                e->file = hv::mainDb().databaseName();
            hv::district::DistrictPlan plan;
            plan.offices = e->offices;
            plan.staff = e->offices * 12;
            QElapsedTimer t;
            t.start();
            const hv::district::District d = hv::district::generateDistrict(hv::mainDb(), plan);
            const hv::district::ReleaseYear y = hv::district::generateReleaseYear(hv::mainDb(), d);
            std::printf("%s year: %d offices, %d release rows, %d advances (written in %.1f s)\n",
                        qPrintable(e->label), e->offices, y.masterRows, y.advances, t.elapsed() / 1000.0);
            const QString suffix = QStringLiteral("/%1/%2").arg(e->label).arg(e->offices);
            benchmark::RegisterBenchmark(qPrintable(QStringLiteral("Summary") + suffix), BM_Summary, e.get())
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(qPrintable(QStringLiteral("SummaryRaw") + suffix), BM_SummaryRaw, e.get())
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(qPrintable(QStringLiteral("Gist") + suffix), BM_Gist, e.get())
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(qPrintable(QStringLiteral("GistRaw") + suffix), BM_GistRaw, e.get())
                ->Unit(benchmark::kMillisecond);
            if (e->offices == 1000)
                benchmark::RegisterBenchmark(qPrintable(QStringLiteral("LettersPdf") + suffix), BM_LettersPdf, e.get())
                    ->Unit(benchmark::kMillisecond)
                    ->Iterations(1);
        }
        benchmark::Initialize(&argc, argv);
        RatioReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        benchmark::Shutdown();
    } catch (const hv::AppError &e) {
        std::fprintf(stderr, "bench_letters: %d: %s\n", e.number(), qPrintable(e.description()));
        rc = 1;
    }
    for (const auto &e : engines)
        if (e->label == QLatin1String("postgres"))
            dropPg(*e);
    hv::removeConnection(hv::MainConn);
    return rc;
}
