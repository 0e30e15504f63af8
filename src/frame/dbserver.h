#pragma once
// The database server behind the fiscal-year databases. Server name "." (or
// empty): the embedded engine, each database the file Data/<name>.sqlite under
// the data folder. Any other name: a PostgreSQL server "host[:port]" (a host
// starting with "/" is a Unix-socket folder), reached with the login and
// password of the settings. Database names are identifiers [A-Za-z][A-Za-z0-9_]*;
// others are refused with AppError. Nothing here drops a database.
#include "frame/context.h"

#include <QSqlDatabase>
#include <QStringList>
#include <functional>
#include <memory>

struct sqlite3;

namespace hv {

class DbServer {
public:
    virtual ~DbServer() = default;

    // True for the embedded engine (SQLite).
    virtual bool isEmbedded() const = 0;

    // Creates the database with the full current schema of a fiscal year.
    // PostgreSQL: from template0, UTF8, collation and character type "C".
    // alsoInside runs in the transaction that creates the tables, so its rows
    // and the tables are committed together or not at all.
    virtual void createDatabase(const QString &name,
                                const std::function<void(QSqlDatabase &)> &alsoInside = {}) = 0;

    // Asked on a short-lived connection of its own; no named connection moves.
    virtual bool databaseExists(const QString &name) = 0;

    // Names beginning with prefix (exact, letter case counting), newest (largest) first.
    virtual QStringList listDatabases(const QString &prefix) = 0;

    // Opens the named connection on an existing database, replacing any
    // connection of that name. A missing database is an error, never created.
    virtual QSqlDatabase open(const QString &connectionName, const QString &dbName) = 0;
};

// The server the settings name.
std::unique_ptr<DbServer> makeDbServer(const ServerSettings &settings);

// The server of the working context's settings.
std::unique_ptr<DbServer> currentDbServer();

// True for a name the server layer accepts: [A-Za-z][A-Za-z0-9_]*, at most 63 characters.
bool isValidDatabaseName(const QString &name);

// The file of an embedded database: <data folder>/Data/<name>.sqlite.
QString sqliteDatabasePath(const QString &name);

// An embedded year is read in bulk (a district's staff, a year's releases):
// each connection to it keeps a page cache the size of a district's year and
// reads the file through a memory map where the platform has one, instead of
// SQLite's 2 MB cache and a system call per page. The second form does
// nothing on PostgreSQL.
void useYearCache(sqlite3 *h);
void useYearCache(const QSqlDatabase &db);

// True when the file lies in a folder other computers share (NFS, SMB/CIFS,
// a FUSE mount and the like), where SQLite's write-ahead log is unsafe: its
// index lives in memory shared by one computer's processes only.
bool onSharedFolder(const QString &path);
// Tests decide in place of the file system; an empty probe gives it back.
void setSharedFolderProbe(std::function<bool(const QString &)> probe);

// Host, port (0: default) of a server name "host[:port]".
struct ServerAddress {
    QString host;
    int port = 0;
};
ServerAddress parseServerName(const QString &serverName);

} // namespace hv
