/*
 * Prepares the databases of a benchmark run, runs statements on them straight through sqlite3 or
 * libpq, and prints how the measured runs compare with those raw ones. makeEngines merely
 * describes databases; createAndOpen makes one real and, for SQLite, fills in Engine::file, which
 * RawClient reads, so it has to come before a RawClient. useEngine points the context and MainConn
 * back at an engine when a run moves between them. RawClient holds a connection of its own, apart
 * from MainConn. RatioReporter pairs timings purely by benchmark name, so the names must follow
 * the X and XRaw pattern.
 */
#include "benchsupport.h"

#include "calendar/error.h"
#include "frame/connections.h"
#include "frame/dbserver.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>
#include <cstdio>
#include <cstdlib>

namespace hv::bench {

// Lists the engines size by size, SQLite before PostgreSQL: with a host set and the default sizes
// that gives four, SQLite 1000, PostgreSQL 1000, SQLite 5000, PostgreSQL 5000. Nothing is created
// or connected here.
std::vector<std::unique_ptr<Engine>> makeEngines(const QString &dbStem)
{
    // Ten hex digits, shared by the databases of one call, keep two runs on the same server from
    // meeting under one name.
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
        sqlite->dbName = QStringLiteral("%1%2_").arg(dbStem).arg(offices) + token;
        sqlite->offices = offices;
        engines.push_back(std::move(sqlite));
        if (!pgHost.isEmpty()) {
            auto pg = std::make_unique<Engine>();
            pg->label = QStringLiteral("postgres");
            const QString port = qEnvironmentVariable("HALVOREN_TEST_PG_PORT");
            // The port travels inside the server name as host:port; dropDatabase and RawClient
            // take it apart again with parseServerName.
            pg->server.sqlServerName = port.isEmpty() ? pgHost : pgHost + QLatin1Char(':') + port;
            pg->server.sqlLogin = qEnvironmentVariable("HALVOREN_TEST_PG_USER");
            // PostgreSQL folds unquoted names to lower case but keeps the case of quoted ones, and
            // dropDatabase quotes. Lower case names the same database either way: ZUBentry at 1000
            // offices becomes zubentry1000_ and the token.
            pg->dbName = (QStringLiteral("%1%2_").arg(dbStem).arg(offices) + token).toLower();
            pg->offices = offices;
            engines.push_back(std::move(pg));
        }
    }
    return engines;
}

// The engines take turns on the one connection name MainConn, so call this again before measuring
// another engine through it.
void useEngine(const Engine &e)
{
    ctx().server = e.server;
    makeDbServer(e.server)->open(MainConn, e.dbName);
}

void createAndOpen(Engine &e)
{
    ctx().server = e.server;
    makeDbServer(e.server)->createDatabase(e.dbName);
    useEngine(e);
    // The path is known only once the connection is open, hence after useEngine; this is also why
    // the engine is passed as non-const.
    if (e.label == QLatin1String("sqlite"))
        e.file = mainDb().databaseName();
}

void dropDatabase(const Engine &e)
{
    if (e.label != QLatin1String("postgres"))
        return;
    // MainConn may still be connected to the database about to go. After this call it has to be
    // opened again with useEngine or createAndOpen.
    removeConnection(MainConn);
    const ServerAddress a = parseServerName(e.server.sqlServerName);
    {
        // PostgreSQL refuses to drop the database a session is connected to, so the drop runs from
        // the postgres maintenance database. FORCE ends other sessions still using the target,
        // such as a RawClient. The block makes admin and its query go out of scope before
        // removeDatabase, which Qt requires of a connection that is being removed. If the
        // connection does not open, the drop is skipped without an error.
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

// Opens exactly one of the two handles; the other stays null, and the remaining methods choose
// their client by testing lite_. The writable flag matters for SQLite alone.
RawClient::RawClient(const Engine &e, bool writable)
{
    if (e.label.startsWith(QLatin1String("sqlite"))) {
        // Neither mode includes SQLITE_OPEN_CREATE, so a wrong or still empty path fails here
        // instead of producing a new database.
        if (sqlite3_open_v2(e.file.toUtf8().constData(), &lite_,
                            writable ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            throw AppError(ErrDatabase, QStringLiteral("raw sqlite open failed"));
        return;
    }
    const ServerAddress a = parseServerName(e.server.sqlServerName);
    // A server name without a port falls back to 5432. No password is given, so libpq looks for
    // one in its own places, such as PGPASSWORD.
    const QByteArray info = QStringLiteral("host=%1 port=%2 user=%3 dbname=%4")
                                .arg(a.host)
                                .arg(a.port > 0 ? a.port : 5432)
                                .arg(e.server.sqlLogin, e.dbName)
                                .toUtf8();
    pg_ = PQconnectdb(info.constData());
    if (PQstatus(pg_) != CONNECTION_OK)
        throw AppError(ErrDatabase, QString::fromUtf8(PQerrorMessage(pg_)));
}

RawClient::~RawClient()
{
    if (lite_)
        sqlite3_close(lite_);
    if (pg_)
        PQfinish(pg_);
}

qint64 RawClient::run(const release::SqlPart &s)
{
    return lite_ ? runSqlite(s) : runPg(s);
}

// Takes the same statements with ? placeholders as run, but expects no result rows: a statement
// that returns some ends in an AppError on either engine.
qint64 RawClient::write(const release::SqlPart &s)
{
    if (lite_) {
        sqlite3_stmt *st = nullptr;
        const QByteArray sql = s.sql.toUtf8();
        if (sqlite3_prepare_v2(lite_, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK)
            throw AppError(ErrDatabase, QString::fromUtf8(sqlite3_errmsg(lite_)));
        // SQLITE_STATIC means SQLite keeps the pointer and copies nothing, so these buffers have
        // to live until the statement has been stepped.
        std::vector<QByteArray> texts;
        texts.reserve(s.params.size());
        for (int i = 0; i < s.params.size(); ++i) {
            const QVariant &v = s.params.at(i);
            // Numbers are bound as numbers so that SQLite compares and stores them as such; any
            // other type goes in as text. SQLite counts parameters from 1, the list from 0.
            if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
                sqlite3_bind_int64(st, i + 1, v.toLongLong());
            else if (v.typeId() == QMetaType::Double)
                sqlite3_bind_double(st, i + 1, v.toDouble());
            else {
                texts.push_back(v.toString().toUtf8());
                sqlite3_bind_text(st, i + 1, texts.back().constData(), int(texts.back().size()), SQLITE_STATIC);
            }
        }
        const int rc = sqlite3_step(st);
        sqlite3_finalize(st);
        // The message belongs to the connection, not to the statement, so it can still be read
        // after the finalize.
        if (rc != SQLITE_DONE)
            throw AppError(ErrDatabase, QString::fromUtf8(sqlite3_errmsg(lite_)));
        return sqlite3_changes(lite_);
    }
    QString sql;
    int n = 0;
    // libpq wants numbered placeholders: "a = ? AND b = ?" becomes "a = $1 AND b = $2". Each
    // question mark is counted, even one inside a quoted literal, so their number must match the
    // parameters.
    for (const QChar c : s.sql)
        sql += c == u'?' ? QStringLiteral("$%1").arg(++n) : QString(c);
    std::vector<QByteArray> texts;
    std::vector<const char *> values;
    for (const QVariant &v : s.params)
        texts.push_back(v.toString().toUtf8());
    for (const QByteArray &t : texts)
        values.push_back(t.constData());
    // No types, lengths or formats are passed: parameters go as zero-terminated text whose types
    // the server infers, and the result comes back as text.
    PGresult *r = PQexecParams(pg_, sql.toUtf8().constData(), int(values.size()), nullptr, values.data(), nullptr,
                               nullptr, 0);
    if (PQresultStatus(r) != PGRES_COMMAND_OK) {
        const QString error = QString::fromUtf8(PQresultErrorMessage(r));
        PQclear(r);
        throw AppError(ErrDatabase, error);
    }
    // libpq gives the count as a string, which is empty for commands that have none; that reads as
    // 0.
    const qint64 changed = std::atoll(PQcmdTuples(r));
    PQclear(r);
    return changed;
}

qint64 RawClient::runSqlite(const release::SqlPart &s)
{
    sqlite3_stmt *st = nullptr;
    const QByteArray sql = s.sql.toUtf8();
    if (sqlite3_prepare_v2(lite_, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK)
        throw AppError(ErrDatabase, QString::fromUtf8(sqlite3_errmsg(lite_)));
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
    // The count includes NULLs and blobs, though they add nothing to sink, so it equals rows times
    // columns just as in runPg: 10 rows of 4 columns give 40. Feeding sink to DoNotOptimize keeps
    // the compiler from dropping the reads being timed.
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

// PQexecParams fetches the whole result before returning, so the loop below walks memory, while
// runSqlite produces its rows as it steps.
qint64 RawClient::runPg(const release::SqlPart &s)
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
        throw AppError(ErrDatabase, error);
    }
    qint64 read = 0;
    double sink = 0;
    const int rows = PQntuples(r), cols = PQnfields(r);
    for (int i = 0; i < rows; ++i)
        for (int c = 0; c < cols; ++c) {
            if (!PQgetisnull(r, i, c)) {
                const char *text = PQgetvalue(r, i, c);
                // 25 and 1043 are PostgreSQL's type numbers for text and varchar, which add their
                // length. Other types are parsed from text to a double, so the raw side also pays
                // for converting numbers.
                sink += PQftype(r, c) == 25 || PQftype(r, c) == 1043 ? double(PQgetlength(r, i, c))
                                                                       : std::strtod(text, nullptr);
            }
            ++read;
        }
    PQclear(r);
    benchmark::DoNotOptimize(sink);
    return read;
}

// Keeps the real time per iteration under the full benchmark name; a later run of the same name
// replaces the earlier one. The time is in the run's own unit, so a benchmark and its raw partner
// need the same unit for a meaningful ratio.
void RatioReporter::ReportRuns(const std::vector<Run> &runs)
{
    for (const Run &r : runs)
        times_[QString::fromStdString(r.benchmark_name())] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
}

void RatioReporter::Finalize()
{
    ConsoleReporter::Finalize();
    std::printf("\nratios against the raw statements through the C client:\n");
    for (auto it = times_.cbegin(); it != times_.cend(); ++it) {
        QString raw = it.key();
        const int slash = int(raw.indexOf(QLatin1Char('/')));
        // "Load/1000" looks for "LoadRaw/1000"; with 3.0 against 1.5 it prints 2.00x. A raw run
        // looks for "LoadRawRaw/1000", finds nothing and gets no line of its own. The test for a
        // time above 0 avoids a division by zero.
        raw.insert(slash, QStringLiteral("Raw"));
        if (times_.contains(raw) && times_.value(raw) > 0)
            std::printf("  %-32s %6.2fx\n", qPrintable(it.key()), it.value() / times_.value(raw));
    }
}

} // namespace hv::bench
