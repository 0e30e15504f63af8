#include "benchkit.h"

#include "calendar/error.h"
#include "frame/connections.h"
#include "frame/dbserver.h"
#include "frame/heap.h"
#include "frame/prompter.h"
#include "frame/sql.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QPointer>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QAbstractItemView>
#include <QAbstractTableModel>
#include <QHeaderView>
#include <QTreeView>
#include <QApplication>
#include <QTableView>
#include <QTemporaryDir>
#include <QUuid>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <optional>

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

void useClerk(const Engine &e, const district::Payroll &pay)
{
    useEngine(e);
    hv::ctx().currentUID = 1;
    hv::ctx().currentUserName = QStringLiteral("Administrator");
    hv::ctx().office.fYearLabel = pay.plan.fiscalYear;
    hv::ctx().nikasaStatus = pay.plan.releaseType;
    hv::ctx().selectedRID = 0;
    hv::ctx().salaryTranID = 0;
}

int maxOf(const QString &sql)
{
    return hv::intOr(hv::scalar(hv::mainDb(), sql));
}

QList<int> keys(const QString &sql)
{
    QList<int> out;
    QSqlQuery q = hv::exec(hv::mainDb(), sql);
    while (q.next())
        out << q.value(0).toInt();
    return out;
}

void useEngine(const Engine &e)
{
    ctx().server = e.server;
    makeDbServer(e.server)->open(MainConn, e.dbName);
}

namespace {

// The generated districts of this run: the shared folder of run-bench.sh, or one of this program's own.
QString cacheFolder()
{
    static const QString folder = [] {
        QString f = qEnvironmentVariable("HV_BENCH_CACHE");
        if (f.isEmpty())
            f = QDir(qEnvironmentVariable("HALVOREN_HOME")).filePath(QStringLiteral("districts"));
        QDir().mkpath(f);
        return f;
    }();
    return folder;
}

bool sharedCache()
{
    return !qEnvironmentVariableIsEmpty("HV_BENCH_CACHE");
}

// The generated database of an engine's kind and size (PostgreSQL: a database of the server).
QString templateName(const Engine &e)
{
    static const QString token = [] {
        const QString run = qEnvironmentVariable("HV_BENCH_RUN");
        return (run.isEmpty() ? QUuid::createUuid().toString(QUuid::Id128).left(10) : run).toLower();
    }();
    return e.isPostgres() ? QStringLiteral("zubdistrict%1_%2").arg(e.offices).arg(token)
                          : QStringLiteral("ZUBdistrict%1_%2").arg(e.offices).arg(token);
}

QString kindOf(const Engine &e)
{
    return QStringLiteral("%1_%2").arg(e.isPostgres() ? QStringLiteral("postgres") : QStringLiteral("sqlite")).arg(e.offices);
}

QJsonArray intArray(const QList<int> &list)
{
    QJsonArray a;
    for (int v : list)
        a.append(v);
    return a;
}

QJsonObject toJson(const Dataset &d)
{
    const district::District &di = d.district;
    QJsonObject o;
    o[QStringLiteral("offices")] = di.plan.offices;
    o[QStringLiteral("staff")] = di.plan.staff;
    o[QStringLiteral("officesWithoutStaff")] = intArray(di.officesWithoutStaff);
    o[QStringLiteral("district")] = intArray({di.remoteOffices, di.checkedOffices, di.heldOffices, di.events,
                                              di.acceptedEvents});
    const district::Payroll &p = d.pay;
    o[QStringLiteral("allowanceNames")] = QJsonArray::fromStringList(p.allowanceNames);
    QJsonArray releases;
    for (const auto &[sid, tranId] : p.releaseOfOffice.asKeyValueRange())
        releases.append(QJsonArray{sid, tranId});
    o[QStringLiteral("releaseOfOffice")] = releases;
    o[QStringLiteral("ridTranIdList")] = p.ridTranIdList;
    o[QStringLiteral("pay")] = intArray({p.lastTranId, p.retiring, p.payStarts, p.promoted, p.promotedInYear,
                                         p.gradeBatch});
    const district::ReleaseYear &y = d.year;
    o[QStringLiteral("year")] = intArray({y.releaseNumbers, y.masterRows, y.salaryRows, y.advances, y.berujus,
                                          y.dispatchedRows, y.centres, y.centreStaff});
    o[QStringLiteral("lists")] = intArray({d.lists.gradeHistory, d.lists.retiring, d.lists.retired});
    return o;
}

Dataset fromJson(const QJsonObject &o)
{
    Dataset d;
    const auto ints = [&](const char *key) {
        QList<int> out;
        for (const QJsonValue &v : o.value(QLatin1String(key)).toArray())
            out << v.toInt();
        return out;
    };
    district::District &di = d.district;
    di.plan.offices = o.value(QStringLiteral("offices")).toInt();
    di.plan.staff = o.value(QStringLiteral("staff")).toInt();
    di.officesWithoutStaff = ints("officesWithoutStaff");
    const QList<int> dv = ints("district");
    di.remoteOffices = dv.value(0), di.checkedOffices = dv.value(1), di.heldOffices = dv.value(2);
    di.events = dv.value(3), di.acceptedEvents = dv.value(4);
    district::Payroll &p = d.pay;
    for (const QJsonValue &v : o.value(QStringLiteral("allowanceNames")).toArray())
        p.allowanceNames << v.toString();
    for (const QJsonValue &v : o.value(QStringLiteral("releaseOfOffice")).toArray())
        p.releaseOfOffice.insert(v.toArray().at(0).toInt(), v.toArray().at(1).toInt());
    p.ridTranIdList = o.value(QStringLiteral("ridTranIdList")).toString();
    const QList<int> pv = ints("pay");
    p.lastTranId = pv.value(0), p.retiring = pv.value(1), p.payStarts = pv.value(2), p.promoted = pv.value(3);
    p.promotedInYear = pv.value(4), p.gradeBatch = pv.value(5);
    const QList<int> yv = ints("year");
    district::ReleaseYear &y = d.year;
    y.releaseNumbers = yv.value(0), y.masterRows = yv.value(1), y.salaryRows = yv.value(2), y.advances = yv.value(3);
    y.berujus = yv.value(4), y.dispatchedRows = yv.value(5), y.centres = yv.value(6), y.centreStaff = yv.value(7);
    const QList<int> lv = ints("lists");
    d.lists.gradeHistory = lv.value(0), d.lists.retiring = lv.value(1), d.lists.retired = lv.value(2);
    return d;
}

QString sqliteTemplateFile(const Engine &e)
{
    return QDir(cacheFolder()).filePath(kindOf(e) + QStringLiteral(".sqlite"));
}

// Writes the district of the engine's size into a database of its own, once.
Dataset generateTemplate(const Engine &e)
{
    QElapsedTimer t;
    t.start();
    const QString name = templateName(e);
    ctx().server = e.server;
    makeDbServer(e.server)->createDatabase(name);
    if (e.isPostgres() && !sharedCache())
        madeDatabases().push_back({e.server, name});
    makeDbServer(e.server)->open(MainConn, name);
    Dataset d;
    district::DistrictPlan plan;
    plan.offices = e.offices;
    plan.staff = e.staff;
    d.district = district::generateDistrict(mainDb(), plan);
    d.pay = district::generatePayroll(mainDb(), d.district);
    d.year = district::generateReleaseYear(mainDb(), d.district);
    d.lists = district::generateStaffLists(mainDb(), d.district);
    // The server's own autovacuum would have done this by the time a clerk opens the year.
    if (e.isPostgres())
        exec(mainDb(), QStringLiteral("VACUUM ANALYZE"));
    else
        exec(mainDb(), QStringLiteral("ANALYZE"));
    removeConnection(MainConn);
    if (!e.isPostgres()) {
        const QString file = sqliteTemplateFile(e);
        QFile::remove(file);
        if (!QFile::rename(sqliteDatabasePath(name), file) && !QFile::copy(sqliteDatabasePath(name), file))
            throw AppError(ErrDatabase, QStringLiteral("Cannot keep the generated district in %1").arg(file));
    }
    std::printf("%s district written once for the run: %d offices, %d staff, %d release rows, %d salary rows "
                "(%.1f s)\n",
                qPrintable(e.label), e.offices, e.staff, d.year.masterRows, d.year.salaryRows, t.elapsed() / 1000.0);
    std::fflush(stdout);
    return d;
}

// The PostgreSQL districts share the server's reader login, whose password only
// the program that made it knows (and passes to the years it writes), so one
// program writes them all, one after another; the others wait for it.
std::unique_ptr<QLockFile> lockPostgresWriter(bool wait)
{
    auto lock = std::make_unique<QLockFile>(QDir(cacheFolder()).filePath(QStringLiteral("postgres-writer.lock")));
    lock->setStaleLockTime(0);
    if (wait ? lock->lock() : lock->tryLock(0))
        return lock;
    if (wait)
        throw AppError(ErrDatabase, QStringLiteral("Cannot lock the PostgreSQL districts"));
    return nullptr;
}

// The district of the engine's kind and size: written now, or read back from the
// run's folder. Without wait, nothing when another program is writing it.
const Dataset *templateOf(const Engine &e, bool wait = true, bool writingPostgres = false)
{
    static std::map<QString, Dataset> known;
    const QString kind = kindOf(e);
    if (const auto it = known.find(kind); it != known.end())
        return &it->second;
    // Waits for the program writing the PostgreSQL districts to finish them all.
    if (wait && e.isPostgres() && !writingPostgres)
        lockPostgresWriter(true);
    const QString meta = QDir(cacheFolder()).filePath(kind + QStringLiteral(".json"));
    // run-bench.sh runs several programs at once: the first to get here writes the
    // district, the others wait for it. Writing takes minutes, so the lock never
    // ages out; a holder that died is still noticed.
    QLockFile lock(meta + QStringLiteral(".lock"));
    lock.setStaleLockTime(0);
    if (!wait && !lock.tryLock(0))
        return nullptr;
    if (wait && !lock.lock())
        throw AppError(ErrDatabase, QStringLiteral("Cannot lock %1").arg(meta));
    QFile f(meta);
    if (f.open(QIODevice::ReadOnly))
        return &(known[kind] = fromJson(QJsonDocument::fromJson(f.readAll()).object()));
    Dataset d = generateTemplate(e);
    // Written last: a run that failed half-way leaves nothing another program would trust.
    QSaveFile out(meta);
    if (!out.open(QIODevice::WriteOnly) || out.write(QJsonDocument(toJson(d)).toJson()) < 0 || !out.commit())
        throw AppError(ErrDatabase, QStringLiteral("Cannot write %1").arg(meta));
    return &(known[kind] = std::move(d));
}

std::map<const Engine *, const Dataset *> &datasets()
{
    static std::map<const Engine *, const Dataset *> m;
    return m;
}

} // namespace

const Dataset &createDistrict(const Engine &e)
{
    const Dataset &d = *templateOf(e);
    QElapsedTimer t;
    t.start();
    ctx().server = e.server;
    if (e.isPostgres()) {
        const ServerAddress a = parseServerName(e.server.sqlServerName);
        {
            QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("bench_admin"));
            admin.setHostName(a.host);
            if (a.port > 0)
                admin.setPort(a.port);
            admin.setUserName(e.server.sqlLogin);
            admin.setDatabaseName(QStringLiteral("postgres"));
            if (!admin.open())
                throw AppError(ErrDatabase, admin.lastError().text());
            QSqlQuery q(admin);
            // A file copy of the generated database: far quicker than writing it again.
            if (!q.exec(QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE \"%2\" STRATEGY FILE_COPY")
                            .arg(e.dbName, templateName(e))))
                throw AppError(ErrDatabase, q.lastError().text());
        }
        QSqlDatabase::removeDatabase(QStringLiteral("bench_admin"));
    } else {
        const QString target = sqliteDatabasePath(e.dbName);
        QDir().mkpath(QFileInfo(target).absolutePath());
        if (!QFile::copy(sqliteTemplateFile(e), target))
            throw AppError(ErrDatabase, QStringLiteral("Cannot copy the generated district to %1").arg(target));
        QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    datasets()[&e] = &d; // dropEngines drops the copy
    useEngine(e);
    std::printf("%s: a fresh copy of the district (%.1f s)\n", qPrintable(e.label), t.elapsed() / 1000.0);
    std::fflush(stdout);
    return d;
}

const Dataset &dataset(const Engine &e)
{
    const auto it = datasets().find(&e);
    if (it == datasets().end())
        throw AppError(ErrInvalidArgument, QStringLiteral("No district was made for %1").arg(e.label));
    return *it->second;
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
        useYearCache(lite_); // as the program's connections read the year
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
    return readRows(sql, nullptr);
}

QList<QVariantList> RawReader::allRows(const QByteArray &sql)
{
    QList<QVariantList> all;
    readRows(sql, nullptr, &all);
    return all;
}

QVariantList RawReader::lastRow(const QByteArray &sql)
{
    QVariantList last;
    readRows(sql, &last);
    return last;
}

qsizetype RawReader::readRows(const QByteArray &sql, QVariantList *last, QList<QVariantList> *all)
{
    std::size_t bytes = 0;
    qint64 whole = 0;
    double real = 0;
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
        const auto rowAt = [&](int r) {
            QVariantList values;
            for (int c = 0; c < columns; ++c)
                values << (PQgetisnull(res, r, c) ? QVariant() : QVariant(QString::fromUtf8(PQgetvalue(res, r, c))));
            return values;
        };
        if (last && rows > 0)
            *last = rowAt(int(rows - 1));
        if (all) {
            all->reserve(rows);
            for (int r = 0; r < rows; ++r)
                all->append(rowAt(r));
        }
        PQclear(res);
    } else {
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(lite_, sql.constData(), int(sql.size()), &stmt, nullptr) != SQLITE_OK)
            throw AppError(ErrDatabase, QString::fromUtf8(sqlite3_errmsg(lite_)));
        const int columns = sqlite3_column_count(stmt);
        QVariantList row;
        if (all && !last)
            last = &row;
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            if (last)
                last->clear();
            // Each value through the accessor of its own type, as a program that
            // uses the numbers reads them: no number is turned into text.
            for (int c = 0; c < columns; ++c) {
                switch (sqlite3_column_type(stmt, c)) {
                case SQLITE_INTEGER: {
                    const sqlite3_int64 v = sqlite3_column_int64(stmt, c);
                    whole += v;
                    if (last)
                        *last << QVariant(qlonglong(v));
                    break;
                }
                case SQLITE_FLOAT: {
                    const double v = sqlite3_column_double(stmt, c);
                    real += v;
                    if (last)
                        *last << QVariant(v);
                    break;
                }
                case SQLITE_TEXT: {
                    const unsigned char *t = sqlite3_column_text(stmt, c);
                    const int n = sqlite3_column_bytes(stmt, c);
                    bytes += std::size_t(n);
                    if (last)
                        *last << QVariant(QString::fromUtf8(reinterpret_cast<const char *>(t), n));
                    break;
                }
                case SQLITE_BLOB: {
                    const void *b = sqlite3_column_blob(stmt, c);
                    const int n = sqlite3_column_bytes(stmt, c);
                    bytes += std::size_t(n);
                    if (last)
                        *last << QVariant(QByteArray(static_cast<const char *>(b), n));
                    break;
                }
                default:
                    if (last)
                        *last << QVariant();
                    break;
                }
            }
            if (all)
                all->append(*last);
            ++rows;
        }
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE)
            throw AppError(ErrDatabase, QString::fromUtf8(sqlite3_errmsg(lite_)));
    }
    benchmark::DoNotOptimize(bytes);
    benchmark::DoNotOptimize(whole);
    benchmark::DoNotOptimize(real);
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

RawRows::RawRows(const QString &table, const QStringList &columns, const QList<QVariantList> &rows)
{
    insert_ = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(table, columns.join(QStringLiteral(", ")),
                       QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")))
                  .toUtf8();
    copy_ = QStringLiteral("COPY %1 (%2) FROM STDIN").arg(table, columns.join(QStringLiteral(", "))).toUtf8();
    for (const QVariantList &values : rows) {
        std::vector<Value> row;
        for (int i = 0; i < values.size(); ++i) {
            const QVariant &v = values.at(i);
            Value x;
            if (i)
                copyData_ += '\t';
            if (v.isNull()) {
                copyData_ += "\\N";
            } else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong) {
                x.kind = Value::Whole;
                x.whole = v.toLongLong();
                copyData_ += QByteArray::number(x.whole);
            } else if (v.typeId() == QMetaType::Double) {
                x.kind = Value::Real;
                x.real = v.toDouble();
                copyData_ += QByteArray::number(x.real, 'g', 17);
            } else {
                x.kind = Value::Text;
                x.text = v.toString().toUtf8();
                // COPY's text format: a backslash, tab or line end inside a value is escaped.
                for (const char c : std::as_const(x.text)) {
                    if (c == '\\')
                        copyData_ += "\\\\";
                    else if (c == '\t')
                        copyData_ += "\\t";
                    else if (c == '\n')
                        copyData_ += "\\n";
                    else if (c == '\r')
                        copyData_ += "\\r";
                    else
                        copyData_ += c;
                }
            }
            row.push_back(std::move(x));
        }
        copyData_ += '\n';
        rows_.push_back(std::move(row));
    }
}

void RawReader::insert(const RawRows &rows)
{
    if (pg_) {
        PGresult *res = PQexec(pg_, rows.copy_.constData());
        if (PQresultStatus(res) != PGRES_COPY_IN)
            pgFail(pg_, res);
        PQclear(res);
        constexpr qsizetype Chunk = 1 << 16;
        for (qsizetype at = 0; at < rows.copyData_.size(); at += Chunk)
            PQputCopyData(pg_, rows.copyData_.constData() + at, int(std::min(Chunk, rows.copyData_.size() - at)));
        PQputCopyEnd(pg_, nullptr);
        res = PQgetResult(pg_);
        const bool ok = PQresultStatus(res) == PGRES_COMMAND_OK;
        if (!ok)
            pgFail(pg_, res);
        PQclear(res);
        while ((res = PQgetResult(pg_)))
            PQclear(res);
        return;
    }
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(lite_, rows.insert_.constData(), int(rows.insert_.size()), &st, nullptr) != SQLITE_OK)
        throw AppError(ErrDatabase, QString::fromUtf8(sqlite3_errmsg(lite_)));
    for (const std::vector<RawRows::Value> &row : rows.rows_) {
        for (int i = 0; i < int(row.size()); ++i) {
            const RawRows::Value &v = row[std::size_t(i)];
            switch (v.kind) {
            case RawRows::Value::Null:
                sqlite3_bind_null(st, i + 1);
                break;
            case RawRows::Value::Whole:
                sqlite3_bind_int64(st, i + 1, v.whole);
                break;
            case RawRows::Value::Real:
                sqlite3_bind_double(st, i + 1, v.real);
                break;
            case RawRows::Value::Text:
                sqlite3_bind_text(st, i + 1, v.text.constData(), int(v.text.size()), SQLITE_STATIC);
                break;
            }
        }
        if (sqlite3_step(st) != SQLITE_DONE) {
            const QString error = QString::fromUtf8(sqlite3_errmsg(lite_));
            sqlite3_finalize(st);
            throw AppError(ErrDatabase, error);
        }
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
}

void paintNow(QWidget &window)
{
    // The events the fill left (layouts, the views' delayed layout) with the
    // window's updates held, then one paint of the whole window: otherwise an
    // update the loop happens to reach paints it once more before repaint().
    window.setUpdatesEnabled(false);
    QCoreApplication::processEvents();
    window.setUpdatesEnabled(true);
    window.repaint();
}

namespace {

// Keeps every message a window shows: a window that refused or failed timed
// nothing worth a ratio.
class KeptMessages : public Prompter {
public:
    KeptMessages() : before_(setPrompter(this)) {}
    ~KeptMessages() override { setPrompter(before_); }
    void error(int number, QString description) override { shown << QStringLiteral("%1: %2").arg(number).arg(description); }
    void info(QString text) override { shown << text; }
    void critical(QString text) override { shown << text; }
    bool ask(QString question, bool defaultYes) override
    {
        shown << question;
        return defaultYes;
    }
    QStringList shown;

private:
    Prompter *before_;
};

} // namespace

double threadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

namespace {

double median(std::vector<double> &runs)
{
    std::nth_element(runs.begin(), runs.begin() + runs.size() / 2, runs.end());
    return runs[runs.size() / 2];
}

// The paint of each run of the window now timing (timeWindow), for a fill measured with it.
std::vector<double> &paintsOfRuns()
{
    static std::vector<double> paints;
    return paints;
}

} // namespace

void keepFill(benchmark::State &state, std::vector<double> &fills)
{
    std::vector<double> &paints = paintsOfRuns();
    // The show before the runs filled too: it is none of them.
    if (fills.size() > paints.size())
        fills.erase(fills.begin(), fills.end() - qsizetype(paints.size()));
    if (fills.empty() || fills.size() != paints.size())
        return;
    for (std::size_t i = 0; i < fills.size(); ++i)
        fills[i] += paints[i];
    state.counters["fill s"] = median(fills);
}

namespace {

const std::string &runningName();

// The cells of a bare view: one text per cell, each its own allocation, as a
// plain list keeps them.
struct BareCells {
    int rows = 0;
    int columns = 0;
    std::vector<QString> texts; // row by row
};

// A copy that owns every cell anew, as a fresh result does.
std::unique_ptr<BareCells> freshCopy(const BareCells &cells)
{
    auto copy = std::make_unique<BareCells>();
    copy->rows = cells.rows;
    copy->columns = cells.columns;
    copy->texts.reserve(cells.texts.size());
    for (const QString &t : cells.texts)
        copy->texts.emplace_back(t.constData(), t.size());
    return copy;
}

// The least a grid of the cells needs: it owns them, and a new set replaces and frees the last.
class OwnedCellsModel : public QAbstractTableModel {
public:
    void show(std::unique_ptr<BareCells> cells)
    {
        beginResetModel();
        cells_.swap(cells);
        endResetModel();
        cells.reset();
    }
    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() || !cells_ ? 0 : cells_->rows;
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() || !cells_ ? 0 : cells_->columns;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole || !cells_)
            return {};
        return cells_->texts[std::size_t(index.row()) * std::size_t(cells_->columns) + std::size_t(index.column())];
    }

private:
    std::unique_ptr<BareCells> cells_;
};

// One item view of the window as the bare view copies it: its cells, and what
// decides which of them a paint draws (its size, font, column widths and hidden
// columns). refilled: the window's Show replaced its cells; the others (a list
// of choices beside the result) are only painted again, as the window paints them.
struct BarePane {
    BareCells cells;
    QSize size;
    QFont font;
    std::vector<int> widths; // -1: hidden
    bool refilled = true;
    // An earlier pane whose model this view shows too (a grid's fixed columns):
    // the cells are that pane's, replaced once.
    int sharesWith = -1;
};

// The item views a window shows with cells in them, in the order the window holds them.
QList<QAbstractItemView *> viewsWithCells(QWidget &window)
{
    QList<QAbstractItemView *> out;
    for (QAbstractItemView *view : window.findChildren<QAbstractItemView *>()) {
        // A header shows its view's model again: its sections are the view's to paint.
        if (qobject_cast<QHeaderView *>(view))
            continue;
        const QAbstractItemModel *m = view->model();
        if (view->isVisible() && m && m->rowCount() > 0 && m->columnCount() > 0)
            out << view;
    }
    return out;
}

// Which of the window's item views a Show changes: a view whose model (or whose
// model's rows or cells) changed while it ran.
class ShowWatch {
public:
    explicit ShowWatch(QWidget &window)
    {
        for (QAbstractItemView *view : window.findChildren<QAbstractItemView *>()) {
            models_[view] = view->model();
            if (QAbstractItemModel *m = view->model()) {
                const auto mark = [this, view] { changed_.insert(view); };
                connections_ << QObject::connect(m, &QAbstractItemModel::modelReset, mark)
                             << QObject::connect(m, &QAbstractItemModel::rowsInserted, mark)
                             << QObject::connect(m, &QAbstractItemModel::rowsRemoved, mark)
                             << QObject::connect(m, &QAbstractItemModel::dataChanged, mark)
                             << QObject::connect(m, &QAbstractItemModel::layoutChanged, mark);
            }
        }
    }
    ~ShowWatch()
    {
        for (const QMetaObject::Connection &c : std::as_const(connections_))
            QObject::disconnect(c);
    }
    bool changed(QAbstractItemView *view) const
    {
        const auto it = models_.find(view);
        return it == models_.end() || it->second != view->model() || changed_.count(view);
    }

private:
    std::map<QAbstractItemView *, QAbstractItemModel *> models_;
    std::set<QAbstractItemView *> changed_;
    QList<QMetaObject::Connection> connections_;
};

// The panes of every item view the window shows with cells, read once per
// benchmark (the same on every repetition); none when it shows no item view.
std::shared_ptr<const std::vector<BarePane>> panesShownBy(QWidget &window, const ShowWatch &watch)
{
    static std::map<std::string, std::shared_ptr<const std::vector<BarePane>>> kept;
    const std::string &name = runningName();
    if (!name.empty())
        if (const auto it = kept.find(name); it != kept.end())
            return it->second;
    auto panes = std::make_shared<std::vector<BarePane>>();
    std::map<const QAbstractItemModel *, int> paneOfModel;
    for (QAbstractItemView *view : viewsWithCells(window)) {
        const QAbstractItemModel *m = view->model();
        BarePane pane;
        if (const auto it = paneOfModel.find(m); it != paneOfModel.end()) {
            pane.sharesWith = it->second;
        } else {
            paneOfModel[m] = int(panes->size());
            pane.cells.rows = m->rowCount();
            pane.cells.columns = m->columnCount();
            pane.cells.texts.reserve(std::size_t(pane.cells.rows) * std::size_t(pane.cells.columns));
            for (int r = 0; r < pane.cells.rows; ++r)
                for (int c = 0; c < pane.cells.columns; ++c)
                    pane.cells.texts.push_back(m->data(m->index(r, c), Qt::DisplayRole).toString());
        }
        pane.size = view->size();
        pane.font = view->font();
        const QHeaderView *header = nullptr;
        if (const auto *tree = qobject_cast<const QTreeView *>(view))
            header = tree->header();
        else if (const auto *table = qobject_cast<const QTableView *>(view))
            header = table->horizontalHeader();
        for (int c = 0; c < m->columnCount(); ++c)
            pane.widths.push_back(!header ? (c == 0 ? view->viewport()->width() : -1)
                                  : header->isSectionHidden(c) ? -1
                                                               : header->sectionSize(c));
        pane.refilled = watch.changed(view);
        panes->push_back(std::move(pane));
    }
    // No view the Show filled: nothing to hold its fill against.
    if (std::none_of(panes->begin(), panes->end(), [](const BarePane &p) { return p.refilled; }))
        panes->clear();
    if (!name.empty())
        kept[name] = panes;
    return panes;
}

// A plain model and view of each pane's cells at its size, shown once; each run
// replaces the cells of the panes the Show refills with a fresh copy and paints
// every pane once, as the window's paint draws all of its views.
class BareView {
public:
    explicit BareView(std::shared_ptr<const std::vector<BarePane>> panes) : panes_(std::move(panes))
    {
        for (const BarePane &pane : *panes_) {
            auto shown = std::make_unique<Shown>();
            if (pane.sharesWith >= 0) {
                shown->view.setModel(&shown_[std::size_t(pane.sharesWith)]->model);
            } else {
                shown->view.setModel(&shown->model);
                shown->model.show(freshCopy(pane.cells));
            }
            shown->view.verticalHeader()->hide();
            shown->view.setFont(pane.font);
            shown->view.resize(pane.size);
            shown->view.show();
            shown_.push_back(std::move(shown));
        }
        for (std::size_t i = 0; i < panes_->size(); ++i) {
            setColumns(shown_[i]->view, (*panes_)[i]);
            paintNow(shown_[i]->view);
        }
    }
    ~BareView()
    {
        for (const auto &shown : shown_)
            shown->view.hide();
    }
    // The processor time of one replacement (the old cells freed) and one paint.
    double run()
    {
        std::vector<std::unique_ptr<BareCells>> next(panes_->size());
        for (std::size_t i = 0; i < panes_->size(); ++i)
            if ((*panes_)[i].refilled && (*panes_)[i].sharesWith < 0)
                next[i] = freshCopy((*panes_)[i].cells);
        const double start = threadSeconds();
        for (std::size_t i = 0; i < panes_->size(); ++i)
            if (next[i])
                shown_[i]->model.show(std::move(next[i]));
        for (std::size_t i = 0; i < panes_->size(); ++i) {
            if ((*panes_)[i].refilled)
                setColumns(shown_[i]->view, (*panes_)[i]);
            paintNow(shown_[i]->view);
        }
        return threadSeconds() - start;
    }

private:
    // The window's columns: a model reset puts every column back to the default
    // width, so the window sets its columns after each fill, and so does this.
    static void setColumns(QTableView &view, const BarePane &pane)
    {
        for (int c = 0; c < int(pane.widths.size()); ++c) {
            if (pane.widths[std::size_t(c)] < 0)
                view.setColumnHidden(c, true);
            else
                view.setColumnWidth(c, pane.widths[std::size_t(c)]);
        }
    }

    struct Shown {
        OwnedCellsModel model;
        QTableView view;
    };
    std::shared_ptr<const std::vector<BarePane>> panes_;
    std::vector<std::unique_ptr<Shown>> shown_;
};

// Bare runs kept per repetition: enough for a median, few enough that a quick
// window's many runs do not wait for them.
constexpr std::size_t BareRuns = 15;

} // namespace

std::vector<BareViewPart> bareViewOf(QWidget &window, const std::function<void()> &show)
{
    ShowWatch watch(window);
    show();
    std::vector<BareViewPart> parts;
    const auto panes = panesShownBy(window, watch);
    for (const BarePane &pane : *panes)
        parts.push_back({qsizetype(pane.cells.texts.size()), pane.refilled});
    return parts;
}

void timeWindow(benchmark::State &state, QWidget &window, const std::function<void()> &show,
                const std::function<void()> &reset, const std::function<bool(const QString &)> &expected)
{
    KeptMessages messages;
    window.resize(1280, 800);
    window.show();
    paintNow(window);
    // What one paint of the empty window costs, kept to show how much of a fill
    // is the window's own frame, menus and boxes rather than its rows.
    std::vector<double> repaints;
    for (int i = 0; i < 5; ++i) {
        const double start = threadSeconds();
        paintNow(window);
        repaints.push_back(threadSeconds() - start);
    }
    state.counters["repaint s"] = median(repaints);
    // The clerk's window already shows a result: every run replaces it.
    std::optional<ShowWatch> watch(window);
    show();
    paintNow(window);
    if (reset)
        reset();
    std::unique_ptr<BareView> bare;
    if (const auto panes = panesShownBy(window, *watch); !panes->empty())
        bare = std::make_unique<BareView>(panes);
    watch.reset();
    std::vector<double> &paints = paintsOfRuns();
    paints.clear();
    std::vector<double> bareRuns;
    for (auto _ : state) {
        show();
        const double start = threadSeconds();
        paintNow(window);
        paints.push_back(threadSeconds() - start);
        const bool bareNow = bare && bareRuns.size() < BareRuns;
        if (reset || bareNow) {
            state.PauseTiming();
            if (reset)
                reset();
            if (bareNow)
                bareRuns.push_back(bare->run());
            state.ResumeTiming();
        }
    }
    if (!paints.empty()) {
        std::vector<double> kept = paints;
        state.counters["paint s"] = median(kept);
    }
    if (!bareRuns.empty())
        state.counters["bare view s"] = median(bareRuns);
    bare.reset();
    window.hide();
    if (expected)
        messages.shown.removeIf(expected);
    if (!messages.shown.isEmpty()) {
        const std::string said = ("the window said: " + messages.shown.join(QStringLiteral(" | "))).toStdString();
        state.SkipWithError(said.c_str());
    }
}

void timeClose(benchmark::State &state, const std::function<QWidget *()> &open)
{
    const KeptMessages messages;
    for (auto _ : state) {
        state.PauseTiming();
        QPointer<QWidget> window = open();
        if (!window) {
            state.SkipWithError("no window was opened");
            break;
        }
        if (!window->isVisible()) {
            window->resize(1280, 800);
            window->show();
        }
        paintNow(*window);
        state.ResumeTiming();
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (window) {
            state.SkipWithError("the window was not deleted when closed");
            delete window.data();
            break;
        }
    }
    if (!messages.shown.isEmpty()) {
        const std::string said = ("the window said: " + messages.shown.join(QStringLiteral(" | "))).toStdString();
        state.SkipWithError(said.c_str());
    }
}

namespace {

// The benchmark running now (registerBenchmark), and how many counts it took in this run.
struct Running {
    std::string name;
    int counts = 0;
    double started = 0;
};
Running &running()
{
    static Running r;
    return r;
}

double wallSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// The wall time each benchmark took in this program, its set-ups and untimed
// work included, and how often Google Benchmark called it: where a run's time goes.
struct Spent {
    double seconds = 0;
    int calls = 0;
};
std::map<std::string, Spent> &spentOf()
{
    static std::map<std::string, Spent> m;
    return m;
}

// Prints the benchmarks that took the program's time, the costliest first.
void printSpent()
{
    std::vector<std::pair<std::string, Spent>> all(spentOf().begin(), spentOf().end());
    std::sort(all.begin(), all.end(), [](const auto &a, const auto &b) { return a.second.seconds > b.second.seconds; });
    double total = 0;
    for (const auto &[name, s] : all)
        total += s.seconds;
    std::printf("benchmarks took %.1f s, the costliest:", total);
    for (std::size_t i = 0; i < all.size() && i < 8; ++i)
        std::printf(" %s %.1f s (%d calls);", all[i].first.c_str(), all[i].second.seconds, all[i].second.calls);
    std::printf("\n");
    std::fflush(stdout);
}

// Each count of each benchmark, taken on its first run: counter name and value,
// or no counter where the engine gave none.
std::map<std::string, std::optional<std::pair<std::string, double>>> &keptCounts()
{
    static std::map<std::string, std::optional<std::pair<std::string, double>>> m;
    return m;
}

// fn's count, or the one kept from the same benchmark's first run.
void keepCount(benchmark::State &state, const std::function<std::optional<std::pair<std::string, double>>()> &count)
{
    Running &r = running();
    std::optional<std::pair<std::string, double>> value;
    if (r.name.empty()) {
        value = count();
    } else {
        std::string key = r.name;
        key += '#';
        key += std::to_string(r.counts++);
        auto &kept = keptCounts();
        const auto it = kept.find(key);
        value = it != kept.end() ? it->second : (kept[key] = count());
    }
    if (value)
        state.counters[value->first] = value->second;
}

} // namespace

namespace {

const std::string &runningName()
{
    return running().name;
}

} // namespace

RunningBenchmark::RunningBenchmark(std::string name)
{
    running() = Running{std::move(name), 0, wallSeconds()};
}

RunningBenchmark::~RunningBenchmark()
{
    Spent &s = spentOf()[running().name];
    s.seconds += wallSeconds() - running().started;
    ++s.calls;
    running() = Running{};
}

void countStatements(benchmark::State &state, const QSqlDatabase &db, const std::function<void()> &fn)
{
    keepCount(state, [&]() -> std::optional<std::pair<std::string, double>> {
        district::StatementCounter counter(db);
        fn();
        if (!counter.available())
            return std::nullopt;
        return std::pair{std::string(counter.unit()), double(counter.count())};
    });
}

void countStatements(benchmark::State &state, const RawReader &raw, const std::function<void()> &fn)
{
    keepCount(state, [&]() -> std::optional<std::pair<std::string, double>> {
        if (raw.pg()) {
            district::PgRoundTripCounter counter(raw.pg());
            fn();
            if (!counter.available())
                return std::nullopt;
            return std::pair{std::string("round trips"), double(counter.count())};
        }
        district::SqliteStatementCounter counter(raw.lite());
        fn();
        if (!counter.available())
            return std::nullopt;
        return std::pair{std::string("statements"), double(counter.count())};
    });
}

std::set<std::string> waitsOnRawReadAlone(const QString &program)
{
    static const std::map<QString, std::set<std::string>> named{
        {QStringLiteral("bench_salary_sheet"), {"ShowWindow"}},
        {QStringLiteral("bench_staff_lists"), {"DetailsWindow", "PayLayoutWindow"}},
        {QStringLiteral("bench_selected_reports"), {"StaffDetailWindow"}},
    };
    const auto it = named.find(program);
    return it == named.end() ? std::set<std::string>{} : it->second;
}

RatioReporter::RatioReporter()
    : wholeWaitOnRawRead(waitsOnRawReadAlone(QCoreApplication::applicationName()))
{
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
        seconds[name] = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
        cpuSeconds[name] = r.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
        for (const auto &[counter, c] : r.counters)
            counters[name][counter] = c.value;
    }
    ConsoleReporter::ReportRuns(runs);
}

namespace {

// A window line's name, with its raw side as judged: the raw read and the bare view.
std::string againstRawAndBare(const std::string &what)
{
    static const std::string Alone = "whole wait / raw read", Both = "whole wait / raw read and bare view";
    const std::size_t at = what.find(Alone);
    if (at == std::string::npos)
        return what + " (" + Both + ")";
    return what.substr(0, at) + Both + what.substr(at + Alone.size());
}

} // namespace

void RatioReporter::printRatio(const std::string &measured, const std::string &raw, const std::string &what,
                               double limit) const
{
    const auto m = times.find(measured);
    const auto r = times.find(raw);
    if (m == times.end() || r == times.end() || r->second <= 0)
        return;
    const auto number = [](double v, int decimals = 2) { return QString::number(v, 'f', decimals).toStdString(); };
    const double ratio = m->second / r->second;
    std::string line = what + ": " + number(ratio) + "x";
    // A window: the clerk's whole wait (Show again, wall time) against what the
    // window needs done (the raw read, and for most windows the bare view's
    // showing of the same cells); and what its fill and one paint take against
    // a bare view of the same cells.
    static const std::string Window = "Window";
    const std::size_t slash = measured.find('/');
    if (slash != std::string::npos && slash >= Window.size()
        && measured.compare(slash - Window.size(), Window.size(), Window) == 0 && seconds.count(measured)
        && seconds.count(raw)) {
        const auto own = counters.find(measured);
        const auto counterOf = [](const auto &found, const auto &end, const char *name) {
            return found != end && found->second.count(name) ? found->second.at(name) : 0.0;
        };
        // The bare view timed between the window's own runs.
        const double bareSeconds = counterOf(own, counters.end(), "bare view s");
        const bool withBare = bareSeconds > 0 && !wholeWaitOnRawRead.count(measured.substr(0, slash));
        const double rawSide = seconds.at(raw) + (withBare ? bareSeconds : 0.0);
        const double waitRatio = seconds.at(measured) / rawSide;
        bool over = limit > 0 && waitRatio > limit;
        line = (withBare ? againstRawAndBare(what) : what) + ": " + number(waitRatio) + "x";
        if (limit > 0)
            line += " (target at most " + QString::number(limit).toStdString() + "x)";
        line += " Show again, the whole wait " + number(seconds.at(measured) * 1e3, 1) + " ms against the raw read's "
                + number(seconds.at(raw) * 1e3, 1) + " ms";
        if (withBare)
            line += " and the bare view's " + number(bareSeconds * 1e3, 1) + " ms";
        const std::string logicName = measured.substr(0, slash - Window.size()) + measured.substr(slash);
        const auto logic = seconds.find(logicName);
        const bool hasLogic = logic != seconds.end() && cpuSeconds.count(logicName);
        const bool measuredFill = counterOf(own, counters.end(), "fill s") > 0;
        // The paint is timed inside each run: a fill is never less than it.
        const double paint = counterOf(own, counters.end(), "paint s");
        if (bareSeconds > 0 && (measuredFill || (cpuSeconds.count(measured) && cpuSeconds.count(raw)))) {
            // Measured inside the window's runs where its logic and fill come apart;
            // else what the window's runs took beyond its logic's.
            const double fill = measuredFill ? own->second.at("fill s")
                                             : std::max(paint, cpuSeconds.at(measured)
                                                                   - cpuSeconds.at(hasLogic ? logicName : raw));
            // The window's paint draws its own frame, boxes and buttons too, which
            // the bare view has none of: the yardstick adds one paint of the window
            // before any Show (a cost that does not grow with the rows, so a slow
            // fill still shows).
            const double frame = counterOf(own, counters.end(), "repaint s");
            const double fillRatio = fill / (bareSeconds + frame);
            const bool fillOver = fillRatio > BareViewLimit;
            over = over || fillOver;
            line += "; fill and paint " + number(fillRatio) + "x a bare view of the same cells and the empty window ("
                    + (fillOver ? "over" : "within") + " its " + number(BareViewLimit, 0) + "x), "
                    + number(fill * 1e3, 1) + " ms of processor against " + number(bareSeconds * 1e3, 1) + " ms + "
                    + number(frame * 1e3, 1) + " ms";
            if (!measuredFill && fill <= paint)
                line += " (the window's runs took no longer than its logic and paint: the fill is its paint)";
            if (paint > 0)
                line += " (its paint " + number(paint * 1e3, 1) + " ms)";
        } else {
            line += "; no bare view (the window shows no item view)";
        }
        if (hasLogic)
            line += "; logic " + number(logic->second / seconds.at(raw)) + "x its raw read";
        if (over)
            line += "  OVER";
    } else if (limit > 0) {
        line += " (target at most " + QString::number(limit).toStdString() + "x)" + (ratio <= limit ? "" : "  OVER");
    }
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

namespace {

double targetOf(const std::string &base, double limit, const std::map<std::string, double> &targets)
{
    const auto it = targets.find(base);
    return it == targets.end() ? limit : it->second;
}

} // namespace

void RatioReporter::printRawPairs(double limit, const std::map<std::string, double> &targets) const
{
    for (const auto &[name, time] : times) {
        const std::size_t slash = name.find('/');
        if (slash == std::string::npos)
            continue;
        const std::string base = name.substr(0, slash);
        const std::string raw = base + "Raw" + name.substr(slash);
        if (times.count(raw))
            printRatio(name, raw, base + ", " + name.substr(slash + 1), targetOf(base, limit, targets));
    }
}

void RatioReporter::printWindowPairs(double limit, const std::map<std::string, double> &targets) const
{
    static const std::string Window = "Window";
    for (const auto &[name, time] : times) {
        const std::size_t slash = name.find('/');
        if (slash == std::string::npos || slash < Window.size()
            || name.compare(slash - Window.size(), Window.size(), Window) != 0)
            continue;
        const std::string base = name.substr(0, slash - Window.size());
        const std::string raw = base + "Raw" + name.substr(slash);
        if (times.count(raw))
            printRatio(name, raw, base + " window, Show again (whole wait / raw read; fill and paint / bare view), "
                                      + name.substr(slash + 1),
                       targetOf(base, limit, targets));
    }
}

void RatioReporter::printWithin(const std::vector<std::unique_ptr<Engine>> &engines, const std::string &measured,
                                const char *what, double limitSeconds) const
{
    for (const auto &e : engines) {
        const std::string name = measured + "/" + e->label.toStdString();
        const auto s = seconds.find(name);
        if (s == seconds.end() || limitSeconds <= 0)
            continue;
        const double ratio = s->second / limitSeconds;
        const std::string line = std::string(what) + ", " + e->label.toStdString() + ": "
                                 + QString::number(ratio, 'f', 2).toStdString() + "x (target at most 1x), "
                                 + QString::number(s->second * 1e3, 'f', 1).toStdString() + " ms of at most "
                                 + QString::number(limitSeconds * 1e3, 'f', 0).toStdString() + " ms"
                                 + (ratio <= 1 ? "" : "  OVER");
        std::printf("RATIO %s\n", line.c_str());
    }
    std::fflush(stdout);
}

void RatioReporter::printRatios(const std::vector<std::unique_ptr<Engine>> &engines, const std::string &measured,
                                const std::string &raw, const char *what, double limit) const
{
    for (const auto &e : engines) {
        const std::string label = e->label.toStdString();
        printRatio(measured + "/" + label, raw + "/" + label, std::string(what) + ", " + label, limit);
    }
}

void runRegistered(int argc, char **argv, RatioReporter &reporter)
{
    // Other programs share the machine: each side runs several times, the sides
    // interleaved at random, and the medians make the ratios. run-bench.sh sets
    // fewer repetitions and a shorter minimum time for its quick form.
    std::vector<char *> args(argv, argv + argc);
    const int repetitions = std::max(1, qEnvironmentVariableIsSet("HV_BENCH_REPETITIONS")
                                            ? qEnvironmentVariableIntValue("HV_BENCH_REPETITIONS")
                                            : 5);
    const QByteArray minTime = qEnvironmentVariableIsSet("HV_BENCH_MIN_TIME") ? qgetenv("HV_BENCH_MIN_TIME")
                                                                             : QByteArray("0.5");
    std::string reps = "--benchmark_repetitions=" + std::to_string(repetitions),
                mix = "--benchmark_enable_random_interleaving=true",
                only = "--benchmark_report_aggregates_only=true",
                least = "--benchmark_min_time=" + minTime.toStdString();
    bool own = false;
    for (int i = 1; i < argc; ++i)
        own = own || std::string(argv[i]).rfind("--benchmark_repetitions", 0) == 0;
    if (!own) {
        args.push_back(reps.data());
        args.push_back(mix.data());
        args.push_back(only.data());
        args.push_back(least.data());
    }
    int count = int(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}

int runDistrictBenchmarks(int argc, char **argv, const QString &stem,
                          const std::function<void(const Engine &, const district::District &)> &registerFor,
                          const std::function<void(const RatioReporter &,
                                                   const std::vector<std::unique_ptr<Engine>> &)> &report)
{
    // As the program's own start-up does, so both sides share one heap policy.
    keepFreedHeap();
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
        // Programs that start together write the districts side by side: each
        // first takes one nobody is writing, then waits for the others.
        {
            std::unique_ptr<QLockFile> postgresWriter;
            bool postgresTried = false;
            for (const auto &e : engines) {
                if (!e->isPostgres()) {
                    templateOf(*e, false);
                    continue;
                }
                if (!postgresTried) {
                    postgresTried = true;
                    postgresWriter = lockPostgresWriter(false);
                }
                if (postgresWriter)
                    templateOf(*e, true, true);
            }
        }
        for (const auto &e : engines) {
            const district::District &d = createDistrict(*e).district;
            std::printf("%s district: %d offices (%lld without staff), %d staff\n", qPrintable(e->label),
                        d.plan.offices, static_cast<long long>(d.officesWithoutStaff.size()), d.plan.staff);
            std::fflush(stdout);
            registerFor(*e, d);
        }
        removeConnection(MainConn);
        runRegistered(argc, argv, reporter);
        printSpent();
        report(reporter, engines);
    } catch (const AppError &e) {
        std::fprintf(stderr, "%s: %d: %s\n", program.c_str(), e.number(), qPrintable(e.description()));
        rc = 1;
    }
    dropEngines(engines);
    return rc;
}

} // namespace hv::bench
