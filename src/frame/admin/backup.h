#pragma once
// Backup of a fiscal-year database (the backup window Autobackup and its
// procedures). A backup is a ".BAK" file with a ".CDF" side file beside it:
//  - embedded engine: a consistent copy made by SQLite itself (VACUUM INTO),
//    checked with PRAGMA integrity_check; the side file lists the database's
//    schema name and file;
//  - PostgreSQL: pg_dump in its custom format (restorable with pg_restore),
//    started without a shell, the password given through the environment or
//    the password file, never on the command line; the side file lists the
//    database's tablespace and its folder.
// Both files are written under temporary names and replace the old ones only
// once both are complete, so a failed backup leaves the previous one as it was.
#include "frame/context.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace hv {

inline const QString BackupCaption = QStringLiteral("Backup Database");

// The part of a path up to and including its last "\" or "/"; empty when it has none.
QString GetFolderPart(const QString &path);

// GetFolderPart of the path, then the file's name less its last four characters, then ".CDF".
QString GetInfoFileName(const QString &path);

// The default folder of backups: the data folder's "Backup" folder (created on demand).
QString backupFolder();

// <backup folder>/<database><today's BS date without "÷">.BAK
QString defaultBackupPath(const QString &dbName, const QString &todayBS);

// The side file's text: the database name and the date and time (the computer's
// regional short date and time), then one line per file (logical name, physical
// path, both trimmed); fields in double quotes, separated by commas, lines ending CR LF.
QString backupSideFileText(const QString &dbName, const QDateTime &when,
                           const QList<QPair<QString, QString>> &files);

// The date and time as the side file writes them.
QString regionalDateTime(const QDateTime &when);

// Backs the database up to path and writes the side file beside it. Throws
// AppError when anything fails; the files at path and its side file are then
// untouched.
void BackupDatabase(const QString &path, const QString &dbName, const ServerSettings &server);

// The backup window's logic.
class DatabaseBackup {
public:
    enum class Focus { None, Browse, List };

    // Opening: the database of the settings profile in use is listed and chosen,
    // and the path takes the default file of that database and today.
    void open();

    QString path;           // txtBLocation
    QStringList databases;  // Combo1 (sorted)
    QString database;       // the chosen one; empty: none

    // The checks of "Create Backup", in order; false when one stops it (after
    // its message or a No to the replace question). focus tells where to go.
    bool checks();
    Focus focus = Focus::None;

    // Runs the backup of the chosen database to path (ctx().server).
    void run();
};

// The database of the settings file's profile in use (first row); empty when none.
QString databaseOfProfileInUse();

} // namespace hv
