#pragma once
// The database server's password never goes into Settings or Company. It is kept
// in a file under the data folder that the user alone may read and write (mode
// 0600), in libpq's password-file form, one line per server login (the program's
// own, and the reader login of typed statements, readonlyquery.h):
//   host:port:database:user:password     (":" and "\" escaped with "\")
// The port is 5432 when the server name gives none; the database is always "*",
// since one login reaches every fiscal-year database of its server. The embedded
// engine has no password, so nothing is stored or read for server ".".
#include <QString>

namespace hv {

// <data folder>/server.pgpass
QString serverPasswordFile();

// True when the server name needs a password at all (not the embedded engine).
bool serverTakesPassword(const QString &serverName);

// The stored password of the login on that server; empty when none is stored.
QString storedServerPassword(const QString &serverName, const QString &login);

// Stores (replaces) the password of the login on that server. Nothing for the
// embedded engine. Throws AppError(ErrFile) when the file cannot be written.
void storeServerPassword(const QString &serverName, const QString &login, const QString &password);

// The password to connect with: the one typed when there is one, else the stored one.
QString serverPasswordFor(const QString &serverName, const QString &login, const QString &typed);

} // namespace hv
