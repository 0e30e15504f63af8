#include "frame/dbserver.h"

#include "calendar/error.h"
#include "frame/connections.h"
#include "frame/paths.h"
#include "frame/readerlogin.h"
#include "frame/sql.h"
#include "schema/table.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QStorageInfo>
#include <atomic>

#ifdef Q_OS_LINUX
#include <sys/vfs.h>
#endif

#include <sqlite3.h>

namespace hv {

namespace {

void requireValidName(const QString &name)
{
    if (!isValidDatabaseName(name))
        throw AppError(ErrInvalidArgument,
                       QStringLiteral("Invalid database name \"%1\": use letters, digits and \"_\", starting with a letter.")
                           .arg(name));
}

QString temporaryConnectionName()
{
    static std::atomic<int> counter{0};
    return QStringLiteral("hv_server_%1").arg(++counter);
}

// A connection that lives for one question and is removed afterwards.
class ScopedConnection {
public:
    explicit ScopedConnection(QSqlDatabase db) : name_(db.connectionName()), db_(std::move(db)) {}
    ~ScopedConnection()
    {
        forgetStatements(name_);
        forgetTransactionState(name_);
        db_.close();
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(name_);
    }
    ScopedConnection(const ScopedConnection &) = delete;
    ScopedConnection &operator=(const ScopedConnection &) = delete;
    QSqlDatabase &db() { return db_; }

private:
    QString name_;
    QSqlDatabase db_;
};

void openOrThrow(QSqlDatabase &db, const QString &what)
{
    if (!db.open()) {
        const QString text = db.lastError().text().trimmed();
        throw AppError(ErrDatabase, text.isEmpty() ? QStringLiteral("Cannot open %1.").arg(what) : text);
    }
}

void buildYearSchema(QSqlDatabase &db, const std::function<void(QSqlDatabase &)> &alsoInside)
{
    inTransaction(db, [&] {
        schema::createYearSchema(db);
        if (alsoInside)
            alsoInside(db);
    });
}

} // namespace

std::function<bool(const QString &)> &sharedFolderProbe()
{
    static std::function<bool(const QString &)> probe;
    return probe;
}

bool onSharedFolder(const QString &path)
{
    if (sharedFolderProbe())
        return sharedFolderProbe()(path);
    const QString folder = QFileInfo(path).absolutePath();
#ifdef Q_OS_LINUX
    struct statfs fs {};
    if (::statfs(QFile::encodeName(folder).constData(), &fs) == 0) {
        switch (static_cast<unsigned long>(fs.f_type)) {
        case 0x6969UL:     // NFS
        case 0x517BUL:     // SMB
        case 0xFF534D42UL: // CIFS
        case 0xFE534D42UL: // SMB2
        case 0x65735546UL: // FUSE (sshfs and the like)
        case 0x01021997UL: // 9P
        case 0x5346414FUL: // AFS
        case 0x73757245UL: // Coda
        case 0x564CUL:     // NCP
        case 0x00C36400UL: // Ceph
        case 0x01161970UL: // GFS2
        case 0x7461636FUL: // OCFS2
        case 0x0BD00BD0UL: // Lustre
            return true;
        default:
            return false;
        }
    }
#endif
    const QByteArray type = QStorageInfo(folder).fileSystemType().toLower();
    for (const char *shared : {"nfs", "smb", "cifs", "fuse", "9p", "afs", "ceph", "webdav"})
        if (type.contains(shared))
            return true;
    return folder.startsWith(QStringLiteral("//")) || folder.startsWith(QStringLiteral("\\\\"));
}

void setSharedFolderProbe(std::function<bool(const QString &)> probe)
{
    sharedFolderProbe() = std::move(probe);
}

void useYearCache(sqlite3 *h)
{
    if (!h)
        return;
    // 64 MB (a negative size is in KiB), taken only as pages are read: a year of
    // a 5,000-office district is about 100 MB, and its busiest reads touch less.
    // The map is address space, not memory; SQLite built without maps ignores it.
    sqlite3_exec(h, "PRAGMA cache_size = -65536", nullptr, nullptr, nullptr);
    sqlite3_exec(h, "PRAGMA mmap_size = 1073741824", nullptr, nullptr, nullptr);
}

void useYearCache(const QSqlDatabase &db)
{
    if (!db.isOpen() || !db.driver() || db.driverName() != QLatin1String("QSQLITE"))
        return;
    const QVariant v = db.driver()->handle();
    if (v.isValid() && qstrcmp(v.typeName(), "sqlite3*") == 0)
        useYearCache(*static_cast<sqlite3 *const *>(v.data()));
}

namespace {

class SqliteServer final : public DbServer {
public:
    bool isEmbedded() const override { return true; }

    void createDatabase(const QString &name, const std::function<void(QSqlDatabase &)> &alsoInside) override
    {
        requireValidName(name);
        const QString path = sqliteDatabasePath(name);
        if (QFileInfo::exists(path))
            throw AppError(ErrDatabase, QStringLiteral("Database \"%1\" already exists.").arg(name));
        ScopedConnection c(connect(temporaryConnectionName(), path));
        buildYearSchema(c.db(), alsoInside);
    }

    bool databaseExists(const QString &name) override
    {
        requireValidName(name);
        return QFileInfo(sqliteDatabasePath(name)).isFile();
    }

    QStringList listDatabases(const QString &prefix) override
    {
        QDir dir(dataSubfolder(QStringLiteral("Data")));
        QStringList names;
        const QStringList files = dir.entryList({QStringLiteral("*.sqlite")}, QDir::Files);
        for (const QString &file : files) {
            const QString name = file.chopped(7);
            if (name.startsWith(prefix, Qt::CaseSensitive) && isValidDatabaseName(name))
                names.append(name);
        }
        std::sort(names.begin(), names.end(), std::greater<QString>());
        return names;
    }

    QSqlDatabase open(const QString &connectionName, const QString &dbName) override
    {
        requireValidName(dbName);
        const QString path = sqliteDatabasePath(dbName);
        if (!QFileInfo(path).isFile())
            throw AppError(ErrDatabase, QStringLiteral("Cannot open database \"%1\": it does not exist.").arg(dbName));
        return connect(connectionName, path);
    }

private:
    static QSqlDatabase connect(const QString &connectionName, const QString &path)
    {
        preparePrivateFile(path);
        removeConnection(connectionName);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
        try {
            openOrThrow(db, path);
        } catch (...) {
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(connectionName);
            throw;
        }
        useYearCache(db);
        useYearJournal(db, path);
        return db;
    }

    // A typed statement reading for a minute and a save go side by side in
    // write-ahead-log mode, on a local disk. Its index is memory that only one
    // computer's processes share: a year in a shared folder keeps the rollback
    // journal (and a typed statement reads a snapshot of its own there). The
    // mode is the file's: an existing year changes when it opens; while another
    // connection holds the file it stays as it is until the next opening.
    static void useYearJournal(QSqlDatabase &db, const QString &path)
    {
        const QString wanted = onSharedFolder(path) ? QStringLiteral("delete") : QStringLiteral("wal");
        try {
            if (scalar(db, QStringLiteral("PRAGMA journal_mode")).toString().toLower() != wanted)
                scalar(db, QStringLiteral("PRAGMA journal_mode = %1").arg(wanted));
        } catch (const AppError &) {
        }
    }
};

class PostgresServer final : public DbServer {
public:
    explicit PostgresServer(ServerSettings s) : s_(std::move(s)), address_(parseServerName(s_.sqlServerName)) {}

    bool isEmbedded() const override { return false; }

    void createDatabase(const QString &name, const std::function<void(QSqlDatabase &)> &alsoInside) override
    {
        requireValidName(name);
        {
            ScopedConnection admin(connect(temporaryConnectionName(), QStringLiteral("postgres")));
            exec(admin.db(), QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE template0 ENCODING 'UTF8' "
                                            "LC_COLLATE 'C' LC_CTYPE 'C'")
                                 .arg(name));
        }
        ScopedConnection c(connect(temporaryConnectionName(), name));
        buildYearSchema(c.db(), alsoInside);
        // Typed queries read as a role of their own; a login that may not make it
        // still gets its year, and the query window says what to grant.
        ensureReaderRole(c.db());
    }

    bool databaseExists(const QString &name) override
    {
        requireValidName(name);
        ScopedConnection admin(connect(temporaryConnectionName(), QStringLiteral("postgres")));
        return hasRow(admin.db(), QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"), name);
    }

    QStringList listDatabases(const QString &prefix) override
    {
        ScopedConnection admin(connect(temporaryConnectionName(), QStringLiteral("postgres")));
        QStringList names;
        const auto found = rows(admin.db(),
                                QStringLiteral("SELECT datname FROM pg_database WHERE NOT datistemplate "
                                               "AND left(datname, length(?)) = ? ORDER BY datname DESC"),
                                prefix, prefix);
        for (const QSqlRecord &r : found)
            names.append(r.value(0).toString());
        return names;
    }

    QSqlDatabase open(const QString &connectionName, const QString &dbName) override
    {
        requireValidName(dbName);
        QSqlDatabase db = connect(connectionName, dbName);
        ensureKeyTable(db);
        return db;
    }

private:
    // A year made before saves locked the rows of NextKey gets the table when it
    // opens; a login that may not make it meets the engine's words at its save.
    static void ensureKeyTable(QSqlDatabase &db)
    {
        if (hasRow(db, QStringLiteral("SELECT 1 WHERE to_regclass('nextkey') IS NOT NULL")))
            return;
        for (const schema::Table &t : schema::yearTables())
            if (t.name == QLatin1String("NextKey")) {
                try {
                    schema::ensureTables(db, {t});
                } catch (const AppError &) {
                    // another workstation made it meanwhile
                }
            }
    }

    QSqlDatabase connect(const QString &connectionName, const QString &dbName) const
    {
        removeConnection(connectionName);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
        db.setHostName(address_.host);
        if (address_.port > 0)
            db.setPort(address_.port);
        db.setUserName(s_.sqlLogin);
        db.setPassword(s_.sqlPassword);
        db.setDatabaseName(dbName);
        // Statements are kept prepared and run again with other values; a plan made
        // for any value would scan a whole date range where the office's rows are
        // a few hundred (22 ms against 0.3 ms for a salary profile's totals from
        // the sixth run on). Each run is planned for its own values instead. Kept
        // in the connection string, so a session opened again keeps it too.
        db.setConnectOptions(QStringLiteral("connect_timeout=10;options='-c plan_cache_mode=force_custom_plan'"));
        try {
            openOrThrow(db, dbName);
        } catch (...) {
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(connectionName);
            throw;
        }
        return db;
    }

    ServerSettings s_;
    ServerAddress address_;
};

} // namespace

bool isValidDatabaseName(const QString &name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z][A-Za-z0-9_]{0,62}$"));
    return re.match(name).hasMatch();
}

QString sqliteDatabasePath(const QString &name)
{
    requireValidName(name);
    return QDir(dataSubfolder(QStringLiteral("Data"))).filePath(name + QStringLiteral(".sqlite"));
}

ServerAddress parseServerName(const QString &serverName)
{
    ServerAddress a;
    QString text = serverName.trimmed();
    const int colon = text.lastIndexOf(QLatin1Char(':'));
    if (colon > 0) {
        bool ok = false;
        const int port = text.mid(colon + 1).toInt(&ok);
        if (ok && port > 0 && port < 65536) {
            a.port = port;
            text.truncate(colon);
        }
    }
    a.host = text;
    return a;
}

std::unique_ptr<DbServer> makeDbServer(const ServerSettings &settings)
{
    const QString server = settings.sqlServerName.trimmed();
    if (server.isEmpty() || server == QLatin1String("."))
        return std::make_unique<SqliteServer>();
    return std::make_unique<PostgresServer>(settings);
}

std::unique_ptr<DbServer> currentDbServer()
{
    return makeDbServer(ctx().server);
}

} // namespace hv
