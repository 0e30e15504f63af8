/*
 * Backs up one database to a file and writes a small text file describing it. The window's logic
 * comes in order: open() picks the database and default path, checks() validates them, and run()
 * hands them to BackupDatabase. That function creates temporary files in the destination folder,
 * has SQLite or pg_dump fill the first, writes the description into the second, and then renames
 * both into place. Failures travel as AppError, and the helper objects remove their connections
 * and temporary files as the exception passes.
 */
#include "frame/admin/backup.h"

#include "calendar/error.h"
#include "frame/connections.h"
#include "frame/dbserver.h"
#include "frame/paths.h"
#include "frame/prompter.h"
#include "frame/sql.h"
#include "frame/serversecrets.h"
#include "frame/ui/yeardb.h"
#include "schema/table.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <atomic>
#include <filesystem>
#include <memory>
#include <system_error>

namespace hv {

namespace {

// Quotes inside the text are doubled, so a comma or quote in a name cannot split the field: a"b
// becomes "a""b".
QString quoted(QString text)
{
    text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Qt registers connections by name for the whole process, so a reused name would replace a
// connection still in use. The atomic counter gives hv_backup_1, hv_backup_2 and so on, even
// across threads.
QString uniqueConnectionName()
{
    static std::atomic<int> counter{0};
    return QStringLiteral("hv_backup_%1").arg(++counter);
}

// A connection of its own, removed when it goes out of scope.
class OwnConnection {
public:
    OwnConnection() : name_(uniqueConnectionName()) {}
    // QSqlDatabase handles on this connection must be gone by now, or Qt warns that it is still in
    // use. Callers therefore declare the handle after this object in the same block, so that it is
    // destroyed first.
    ~OwnConnection() { removeConnection(name_); }
    OwnConnection(const OwnConnection &) = delete;
    OwnConnection &operator=(const OwnConnection &) = delete;
    const QString &name() const { return name_; }

    // Drops any connection already held under this name, so the object can be opened again. A
    // locked database is waited for up to 10000 ms before SQLite reports it busy.
    QSqlDatabase openSqlite(const QString &path)
    {
        removeConnection(name_);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
        if (!db.open())
            throw AppError(ErrDatabase, db.lastError().text());
        return db;
    }

private:
    QString name_;
};

// An empty file under a temporary name in the backup's folder; removed unless kept.
class PartFile {
public:
    // The temporary file sits in the destination's own folder, so the later rename stays within
    // one directory. For /b/Y.BAK the template is /b/.Y.BAK.XXXXXX.part, with the X's replaced by
    // a unique part.
    explicit PartFile(const QString &finalPath)
        : file_(QFileInfo(finalPath).absolutePath() + QStringLiteral("/.") + QFileInfo(finalPath).fileName()
                + QStringLiteral(".XXXXXX.part"))
    {
        if (!file_.open())
            throw AppError(ErrFile, QStringLiteral("Cannot write in the folder %1: %2")
                                        .arg(QFileInfo(finalPath).absolutePath(), file_.errorString()));
        // Only the handle is closed, so that another writer can fill the file; the name stays
        // reserved until this object is destroyed.
        file_.close();
    }
    QString path() const { return file_.fileName(); }

private:
    QTemporaryFile file_;
};

void writeText(const QString &path, const QString &text)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw AppError(ErrFile, QStringLiteral("Cannot write %1: %2").arg(path, f.errorString()));
    const QByteArray bytes = text.toUtf8();
    // Writes are buffered, so a full disk may show up only at the flush; both results are tested
    // before the file counts as written.
    if (f.write(bytes) != bytes.size() || !f.flush())
        throw AppError(ErrFile, QStringLiteral("Cannot write %1: %2").arg(path, f.errorString()));
    f.close();
}

// Puts a finished file in place, replacing what is there in one step.
void replaceWith(const QString &part, const QString &finalPath)
{
    // The error_code form keeps rename from throwing a filesystem exception, so callers see only
    // AppError from a failed rename.
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(part.toStdString()), std::filesystem::path(finalPath.toStdString()),
                            ec);
    if (ec)
        throw AppError(ErrFile, QStringLiteral("Cannot write %1: %2").arg(finalPath, QString::fromStdString(ec.message())));
}

using FileList = QList<QPair<QString, QString>>;

FileList backupSqlite(const QString &dbName, const QString &target)
{
    const QString source = sqliteDatabasePath(dbName);
    // SQLite creates a missing file when it opens one, so without this test a wrong name would
    // yield a backup of a new, empty database.
    if (!QFileInfo(source).isFile())
        throw AppError(ErrDatabase, QStringLiteral("Cannot open database \"%1\": it does not exist.").arg(dbName));
    if (QFileInfo(source).canonicalFilePath() == QFileInfo(target).canonicalFilePath())
        throw AppError(ErrFile, QStringLiteral("The backup cannot be written over the database itself."));

    FileList files;
    {
        OwnConnection c;
        QSqlDatabase db = c.openSqlite(source);
        // The columns are sequence number, schema name and file. Entries without a file, such as
        // in-memory databases, are left out of the side file.
        for (const QSqlRecord &r : rows(db, QStringLiteral("PRAGMA database_list"))) {
            const QString file = r.value(2).toString().trimmed();
            if (!file.isEmpty())
                files.append({r.value(1).toString().trimmed(), file});
        }
        // SQLite writes a consistent copy itself, whatever else is reading.
        exec(db, QStringLiteral("VACUUM INTO ?"), QVariantList{target});
    }
    {
        // The copy is read back through a new connection after the first block has closed the
        // source. A sound database answers with exactly one row, "ok"; otherwise the rows describe
        // the problems, which are joined into the error.
        OwnConnection c;
        QSqlDatabase copy = c.openSqlite(target);
        const auto result = rows(copy, QStringLiteral("PRAGMA integrity_check"));
        if (result.size() != 1 || result.first().value(0).toString() != QLatin1String("ok")) {
            QStringList problems;
            for (const QSqlRecord &r : result)
                problems << r.value(0).toString();
            throw AppError(ErrDatabase, QStringLiteral("The backup copy is damaged: %1").arg(problems.join(u"; ")));
        }
    }
    return files;
}

QString findProgram(const QString &name)
{
    const QString found = QStandardPaths::findExecutable(name);
    if (found.isEmpty())
        throw AppError(ErrFile, QStringLiteral("The program %1 was not found; install the PostgreSQL client.").arg(name));
    return found;
}

// pg_dump and pg_restore reach the server with the settings' login; the password
// travels only in their environment (or as the password file).
QProcessEnvironment pgEnvironment(const ServerSettings &server)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // An inherited PGPASSWORD would take precedence over the password file, so it is removed
    // first. The settings' password is used if there is one, then the stored one, and only when
    // both are empty the password file.
    env.remove(QStringLiteral("PGPASSWORD"));
    const QString password = server.sqlPassword.isEmpty()
                                 ? storedServerPassword(server.sqlServerName, server.sqlLogin)
                                 : server.sqlPassword;
    if (!password.isEmpty())
        env.insert(QStringLiteral("PGPASSWORD"), password);
    else if (QFileInfo::exists(serverPasswordFile()))
        env.insert(QStringLiteral("PGPASSFILE"), serverPasswordFile());
    env.insert(QStringLiteral("PGCONNECT_TIMEOUT"), QStringLiteral("10"));
    return env;
}

// With --no-password the tools fail instead of prompting, which matters because runTool waits
// without a limit. An absent port or login is left out, so the tool applies its own default.
QStringList pgConnectionArgs(const ServerSettings &server)
{
    const ServerAddress a = parseServerName(server.sqlServerName);
    QStringList args{QStringLiteral("--host=") + a.host, QStringLiteral("--no-password")};
    if (a.port > 0)
        args << QStringLiteral("--port=%1").arg(a.port);
    if (!server.sqlLogin.isEmpty())
        args << QStringLiteral("--username=") + server.sqlLogin;
    return args;
}

// Runs the program to its end and returns its standard output. Arguments go as a list, so spaces
// in a path need no quoting. A crash or a nonzero exit code throws the program's error text or, if
// it wrote none, a message such as "pg_dump failed (exit code 1)."
QString runTool(const QString &program, const QStringList &args, const QProcessEnvironment &env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.start(program, args, QIODevice::ReadOnly);
    if (!p.waitForStarted(-1))
        throw AppError(ErrFile, QStringLiteral("%1 cannot be started: %2").arg(program, p.errorString()));
    p.closeWriteChannel();
    p.waitForFinished(-1);
    const QString err = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw AppError(ErrDatabase, err.isEmpty() ? QStringLiteral("%1 failed (exit code %2).")
                                                        .arg(QFileInfo(program).fileName())
                                                        .arg(p.exitCode())
                                                  : err);
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

FileList backupPostgres(const QString &dbName, const QString &target, const ServerSettings &server)
{
    // The name is checked before any connection is opened or process started, as it later becomes
    // the last argument of pg_dump.
    if (!isValidDatabaseName(dbName))
        throw AppError(ErrInvalidArgument, QStringLiteral("Invalid database name \"%1\".").arg(dbName));

    FileList files;
    {
        OwnConnection c;
        QSqlDatabase db = makeDbServer(server)->open(c.name(), dbName);
        // PostgreSQL reports an empty location for its built-in tablespaces. The folder is then
        // given relative to the data directory, for example base/16384 for a database with oid
        // 16384.
        const auto found = rows(db, QStringLiteral(
            "SELECT t.spcname, CASE WHEN pg_tablespace_location(t.oid) = '' THEN 'base/' || d.oid::text "
            "ELSE pg_tablespace_location(t.oid) END "
            "FROM pg_database d JOIN pg_tablespace t ON t.oid = d.dattablespace "
            "WHERE d.datname = current_database()"));
        for (const QSqlRecord &r : found)
            files.append({r.value(0).toString().trimmed(), r.value(1).toString().trimmed()});
    }

    const QProcessEnvironment env = pgEnvironment(server);
    QStringList args{QStringLiteral("--format=custom"), QStringLiteral("--file=") + target};
    args << pgConnectionArgs(server) << dbName;
    runTool(findProgram(QStringLiteral("pg_dump")), args, env);

    // A complete archive opens and lists its contents.
    QFile f(target);
    // Archives in the custom format begin with the five bytes PGDMP, so an empty or foreign file
    // is refused even when pg_dump reported success.
    if (!f.open(QIODevice::ReadOnly) || f.read(5) != QByteArrayLiteral("PGDMP"))
        throw AppError(ErrFile, QStringLiteral("pg_dump wrote no archive."));
    f.close();
    const QString restore = QStandardPaths::findExecutable(QStringLiteral("pg_restore"));
    // pg_restore is optional here: without it only the header is checked. When found, it must be
    // able to list the archive, or runTool throws and the backup fails.
    if (!restore.isEmpty())
        runTool(restore, {QStringLiteral("--list"), target}, env);
    return files;
}

} // namespace

// Both separators count, whichever comes last: /b/Y.BAK gives /b/, while Y.BAK gives an empty
// text.
QString GetFolderPart(const QString &path)
{
    const qsizetype at = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return at < 0 ? QString() : path.left(at + 1);
}

// The last four characters go whatever they are, so the name should end in a dot and three
// letters: /b/Y80.BAK becomes /b/Y80.CDF. The lower bound of 0 matters for shorter names, since
// left() with a negative count returns the whole text.
QString GetInfoFileName(const QString &path)
{
    const QString folder = GetFolderPart(path);
    const QString name = path.mid(folder.size());
    return folder + name.left(std::max<qsizetype>(0, name.size() - 4)) + QStringLiteral(".CDF");
}

QString backupFolder()
{
    return dataSubfolder(QStringLiteral("Backup"));
}

// Given Y80 and 2081÷04÷15, the file is Y8020810415.BAK. A second backup on the same day gets the
// same name, which is why checks() asks about replacing it.
QString defaultBackupPath(const QString &dbName, const QString &today)
{
    QString digits = today;
    digits.remove(QChar(0x00F7));
    return QDir(backupFolder()).filePath(dbName + digits + QStringLiteral(".BAK"));
}

QString regionalDateTime(const QDateTime &when)
{
    const QLocale locale = QLocale::system();
    // The long time form with seconds, without the time zone some locales add.
    QString timeFormat = locale.timeFormat(QLocale::LongFormat);
    // The letter t stands for the time zone in Qt formats and may come last or first: "HH:mm:ss t"
    // becomes "HH:mm:ss".
    timeFormat.remove(QRegularExpression(QStringLiteral("\\s*t+\\s*$")));
    timeFormat.remove(QRegularExpression(QStringLiteral("^\\s*t+\\s*")));
    return locale.toString(when.date(), QLocale::ShortFormat) + QLatin1Char(' ')
           + locale.toString(when.time(), timeFormat.trimmed());
}

QString backupSideFileText(const QString &dbName, const QDateTime &when, const FileList &files)
{
    const QString crlf = QStringLiteral("\r\n");
    // The header line comes first; an empty file list leaves it as the only line.
    QString text = quoted(dbName) + QLatin1Char(',') + quoted(regionalDateTime(when)) + crlf;
    for (const auto &f : files)
        text += quoted(f.first.trimmed()) + QLatin1Char(',') + quoted(f.second.trimmed()) + crlf;
    return text;
}

// Relative paths are made absolute first, so later steps do not depend on the working directory.
// The folder is tested before any temporary file is created in it.
void BackupDatabase(const QString &path, const QString &dbName, const ServerSettings &server)
{
    const QString finalPath = QFileInfo(path).absoluteFilePath();
    const QString finalSide = QFileInfo(GetInfoFileName(path)).absoluteFilePath();
    if (!QFileInfo(QFileInfo(finalPath).absolutePath()).isDir())
        throw AppError(ErrFile, QStringLiteral("The folder of %1 does not exist.").arg(finalPath));

    // Both temporary files are created before the long work starts, so a folder that cannot be
    // written to fails at once. If a later step throws, their destructors remove them.
    PartFile bak(finalPath);
    PartFile side(finalSide);
    const FileList files = makeDbServer(server)->isEmbedded() ? backupSqlite(dbName, bak.path())
                                                              : backupPostgres(dbName, bak.path(), server);
    // The recorded time is taken after the database copy has finished, not when it began.
    writeText(side.path(), backupSideFileText(dbName, ctx().now(), files));

    // Both complete: only now do they take the place of the old ones.
    replaceWith(bak.path(), finalPath);
    replaceWith(side.path(), finalSide);
}

QString databaseOfProfileInUse()
{
    // Using is an SQL keyword, so the column name has to go through qi. If several profiles are
    // marked, the lowest CID wins.
    QSqlDatabase config = openConfig();
    return textOr(scalar(config, QStringLiteral("SELECT Dbase FROM Settings WHERE %1 = 1 ORDER BY CID")
                                     .arg(qi(QStringLiteral("Using")))));
}

// Clearing first keeps a repeated call from adding to the old list. Without a profile in use, the
// list and choice stay empty and the default file name holds only the date; checks() then stops at
// the missing database.
void DatabaseBackup::open()
{
    databases.clear();
    database.clear();
    const QString inUse = databaseOfProfileInUse();
    if (!inUse.isEmpty()) {
        databases << inUse;
        databases.sort();
        database = inUse;
    }
    path = defaultBackupPath(database, todayBS());
}

bool DatabaseBackup::checks()
{
    // Reset on each call, so the result of an earlier failed check cannot steer the focus.
    focus = Focus::None;
    if (path.trimmed().isEmpty()) {
        prompter().info(QStringLiteral("Please, Add the file to backup."));
        focus = Focus::Browse;
        return false;
    }
    if (QFileInfo::exists(path)) {
        // The old files stay until the new ones are complete.
        if (!prompter().ask(QStringLiteral("Replace the existing backup database ?"), true)) {
            focus = Focus::Browse;
            return false;
        }
    }
    if (database.isEmpty()) {
        prompter().info(QStringLiteral("Please, Select a database to back up."));
        focus = Focus::List;
        return false;
    }
    // The trailing separator is cut before the folder is tested: /b/Y.BAK gives /b. For /Y.BAK the
    // cut leaves nothing, so the root is put back; a bare Y.BAK has no folder and is refused.
    QString folder = GetFolderPart(path);
    if (!folder.isEmpty())
        folder.chop(1);
    if (folder.isEmpty() && GetFolderPart(path) == QLatin1String("/"))
        folder = QStringLiteral("/");
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        prompter().info(QStringLiteral("Location you chosen for back file is no longer available."));
        focus = Focus::Browse;
        return false;
    }
    return true;
}

// Uses path and database as they stand, so checks() must have returned true first. An AppError is
// left to the caller.
void DatabaseBackup::run()
{
    BackupDatabase(path, database, ctx().server);
}

} // namespace hv
