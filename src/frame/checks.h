#pragma once
// Schema and existence checks, answered from the database at the moment of the
// call. Table and column names come from code; anything but a plain identifier
// is refused with AppError(ErrInvalidArgument). A missing table makes the column
// checks fail with AppError(ErrDatabase), as there is nothing to ask.
#include <QSqlDatabase>
#include <QString>

namespace hv {

// The table has a column of that name (letter case ignored).
bool columnExists(const QSqlDatabase &db, const QString &column, const QString &table);
bool columnExists(const QString &column, const QString &table);        // MainConn
bool scratchColumnExists(const QString &column, const QString &table); // ScratchConn
bool configColumnExists(const QString &column, const QString &table);  // ConfigConn

// The database's table list names the table (letter case ignored).
bool tableExists(const QSqlDatabase &db, const QString &table);
bool tableExists(const QString &table);                                // MainConn

// At least one row, and the first row's first column is not Null.
bool tableHasRows(const QString &table);

// Company has a row whose Dbase equals dbName (officeNo is accepted and unused).
bool hasCompanyRecord(const QString &dbName, int officeNo = 0);

// RCentre, Bank, Letters, TLevel and School all exist (MainConn).
bool isSchemaReady();

// The server of the context's settings holds the database; asked on a
// connection of its own, MainConn stays where it is.
bool databaseExists(const QString &dbName);

} // namespace hv
