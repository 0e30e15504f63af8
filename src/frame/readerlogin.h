#pragma once
// The PostgreSQL login typed statements run under (readonlyquery.h), and what
// it may read. One login serves the whole server, so every workstation must
// log in with the same password:
// - The password is kept in the year, in ReaderLoginTable, which the program's
//   login and the other clerk logins of the year (those that may change its
//   users) may read and the reader may not; and on this computer in
//   server.pgpass (serversecrets.h). Whichever of the two works is written
//   into the other, so a password an administrator set reaches every
//   workstation once one of them knows it.
// - The program makes the login, with a generated password, only when it is
//   missing; it never gives a login that can log in a new password, since
//   another workstation may be using it.
// - The reader reads the year's own tables by name, secret columns left out,
//   granted when a year is built or opened and when the query connection
//   opens; a table or view anybody makes later stays unreadable. Its temporary
//   files on the server are bounded (ReaderTempFileLimitMb).
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

struct pg_conn;

namespace hv {

// The login typed statements run under on PostgreSQL.
inline const QString ReaderRole = QStringLiteral("halvoren_reader");

// The year's table of reader passwords: login, password.
inline const QString ReaderLoginTable = QStringLiteral("halvoren_reader_login");

// The most a typed statement may write into temporary files on the server.
inline constexpr int ReaderTempFileLimitMb = 256;

// What an administrator of the server runs once when the program's login may
// not make the reader login (serverName: "host[:port]" as the settings give it).
QString ReaderRoleMissing(const QString &serverName, const QString &role = ReaderRole);

// Why nothing runs when the reader login is there but neither the year nor this
// computer holds a password it logs in with.
QString ReaderPasswordUnknown(const QString &serverName, const QString &role = ReaderRole);

// Why nothing runs when the reader may not read every table of the year and the
// program's login may not grant it: the statements an administrator runs.
QString ReaderNotGranted(const QString &dbName, const QStringList &statements);

// Why nothing runs under a reader login that may do more than read.
QString ReaderLoginTooWide(const QString &role = ReaderRole);

// Makes the reader login when missing (or turns the role of an older version,
// which could not log in, into one) with a generated password that is kept and
// never shown; passes the password this computer logs in with on to a year
// that holds none; lets it read each table of the year by name except the
// secret columns, and nothing else; bounds its temporary files. True when the reader
// may then read the whole year (PostgreSQL; nothing on SQLite). Each step the
// login may not take is left out; nothing inside a transaction, which a
// refused step would fail.
bool ensureReaderRole(const QSqlDatabase &db, const QString &role = ReaderRole);

// The reader login's connection under that name, on the database of main, with
// the password of the year or of this computer; its grants are made (or
// checked) through main first. Throws AppError with ReaderRoleMissing,
// ReaderPasswordUnknown, ReaderNotGranted or ReaderLoginTooWide.
QSqlDatabase openReaderConnection(const QSqlDatabase &main, const QString &connectionName, const QString &role);

// True when the session's login is a reader and nothing more: no superuser, no
// maker of roles or databases, no member of another role, no owner of anything,
// no reader of a secret column nor caller of the server's file functions, and
// the role it acts as is its own. Throws AppError when it cannot be asked.
bool readerOnlyReads(pg_conn *c);

} // namespace hv
