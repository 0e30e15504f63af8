#pragma once
// The program's named database connections. Opening one anew always replaces
// the previous connection of that name.
#include <QSqlDatabase>
#include <QString>

namespace hv {

inline const QString MainConn = QStringLiteral("MainConn");             // the fiscal-year database
inline const QString ConfigConn = QStringLiteral("ConfigConn");         // the settings file "Config.cdf"
inline const QString ScratchConn = QStringLiteral("ScratchConn");       // the scratch file
inline const QString SourceYearConn = QStringLiteral("SourceYearConn"); // carry-forward source
inline const QString TargetYearConn = QStringLiteral("TargetYearConn"); // carry-forward target
inline const QString TestedConn = QStringLiteral("TestedConn");         // a connection test from the menu
inline const QString QueryConn = QStringLiteral("QueryConn");           // typed statements, read-only (readonlyquery.h)

inline const QString ConfigFileName = QStringLiteral("Config.cdf");
inline const QString ScratchFileName = QStringLiteral("ZUBData.sqlite");

// The named connection (invalid when it was never opened); never opens anything.
QSqlDatabase connection(const QString &name);
QSqlDatabase mainDb();
QSqlDatabase configDb();
QSqlDatabase scratchDb();

// Opens the fiscal-year database dbName (default: the context's DatabaseName) on
// the server of the context's settings as MainConn. Throws AppError on failure.
QSqlDatabase openMain(const QString &dbName = {});

// Opens a fiscal-year database under another name (SourceYearConn, TargetYearConn).
QSqlDatabase openYear(const QString &connectionName, const QString &dbName);

// Opens "Config.cdf" of the data folder (SQLite). A new file (one without any
// table) gets its tables; an existing one is left to the upgrades.
QSqlDatabase openConfig();

// Opens the scratch file of the data folder (SQLite), the same way.
QSqlDatabase openScratch();

// Closes and forgets the named connection; nothing when it is not there.
// Removing MainConn removes QueryConn too, which follows it to its next database.
void removeConnection(const QString &name);

} // namespace hv
