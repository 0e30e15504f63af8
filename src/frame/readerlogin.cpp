#include "frame/readerlogin.h"

#include "calendar/error.h"
#include "frame/dbserver.h"
#include "frame/serversecrets.h"
#include "frame/sql.h"
#include "schema/table.h"

#include <QMap>
#include <QRandomGenerator>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>

#include <libpq-fe.h>

namespace hv {

namespace {

[[noreturn]] void refuse(const QString &text)
{
    throw AppError(ErrDatabase, text.trimmed());
}

PGconn *pgConnOf(const QSqlDatabase &db)
{
    const QVariant v = db.driver() ? db.driver()->handle() : QVariant();
    if (!v.isValid() || qstrcmp(v.typeName(), "pg_conn*") != 0)
        return nullptr;
    return *static_cast<PGconn *const *>(v.constData());
}

QString quoted(const QString &name)
{
    QString n = name;
    n.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

QString quoted(const QStringList &names)
{
    QStringList q;
    for (const QString &n : names)
        q << quoted(n);
    return q.join(QStringLiteral(", "));
}

// A list of names from code as a PostgreSQL text array.
QString textArray(const QStringList &names)
{
    return QLatin1Char('{') + names.join(QLatin1Char(',')) + QLatin1Char('}');
}

// The server as the settings name it, for the password file: "host:port".
QString serverNameOf(const QSqlDatabase &db)
{
    const QString host = db.hostName().isEmpty() ? QStringLiteral("localhost") : db.hostName();
    return db.port() > 0 ? host + QLatin1Char(':') + QString::number(db.port()) : host;
}

// True when the login of db may make roles (a superuser or CREATEROLE).
bool mayMakeRoles(const QSqlDatabase &db)
{
    return hasRow(db, QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = current_user "
                                     "AND (rolsuper OR rolcreaterole)"));
}

bool roleExists(const QSqlDatabase &db, const QString &role, bool canLogin)
{
    return hasRow(db,
                  canLogin ? QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = ? AND rolcanlogin")
                           : QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = ?"),
                  role);
}

QString generatedPassword()
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString pw;
    for (int i = 0; i < 32; ++i)
        pw += QLatin1Char(letters[QRandomGenerator::system()->bounded(int(sizeof letters) - 1)]);
    return pw;
}

// ---------------------------------------------------------------- the year's password table

bool hasLoginTable(const QSqlDatabase &db)
{
    return hasRow(db, QStringLiteral("SELECT 1 FROM pg_class WHERE relname = ? AND relnamespace = "
                                     "'public'::regnamespace"),
                  ReaderLoginTable);
}

// True when this login may read (or write) the password table.
bool mayUseLoginTable(const QSqlDatabase &db, const char *rights)
{
    return hasLoginTable(db)
           && scalar(db, QStringLiteral("SELECT has_table_privilege(current_user, ?::regclass, ?)"),
                     ReaderLoginTable, QString::fromLatin1(rights))
                  .toBool();
}

// Made by a login that may create tables in the year; readable by nobody else
// until granted to the clerk logins.
void makeLoginTable(const QSqlDatabase &db)
{
    if (hasLoginTable(db)
        || !scalar(db, QStringLiteral("SELECT has_schema_privilege(current_user, 'public', 'CREATE')")).toBool())
        return;
    try {
        exec(db, QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (login text PRIMARY KEY, password text NOT NULL)")
                     .arg(ReaderLoginTable));
        exec(db, QStringLiteral("REVOKE ALL ON %1 FROM PUBLIC").arg(ReaderLoginTable));
    } catch (const AppError &) {
        // another workstation made it at the same moment
    }
}

// The clerk logins are those that may change the year's users: they may read
// and keep the reader's password, which reads less than they do.
void grantLoginTableToClerks(const QSqlDatabase &db, const QString &role)
{
    if (!hasLoginTable(db)
        || !hasRow(db, QStringLiteral("SELECT 1 FROM pg_class WHERE oid = ?::regclass AND "
                                      "pg_has_role(current_user, relowner, 'USAGE')"),
                   ReaderLoginTable))
        return;
    const auto clerks = rows(db,
                             QStringLiteral("SELECT rolname FROM pg_roles r WHERE rolcanlogin AND NOT rolsuper "
                                            "AND rolname NOT IN (?, ?) "
                                            "AND has_table_privilege(r.oid, to_regclass('public.userprofile'), 'UPDATE') "
                                            "AND NOT has_table_privilege(r.oid, ?::regclass, 'UPDATE')"),
                             role, ReaderRole, ReaderLoginTable);
    for (const QSqlRecord &r : clerks)
        exec(db, QStringLiteral("GRANT SELECT, INSERT, UPDATE ON %1 TO %2")
                     .arg(ReaderLoginTable, quoted(r.value(0).toString())));
}

QString yearPassword(const QSqlDatabase &db, const QString &role)
{
    try {
        if (mayUseLoginTable(db, "SELECT"))
            return scalar(db, QStringLiteral("SELECT password FROM %1 WHERE login = ?").arg(ReaderLoginTable), role)
                .toString();
    } catch (const AppError &) {
    }
    return {};
}

// False when this login may not keep it there.
bool mayKeepYearPassword(const QSqlDatabase &db)
{
    return mayUseLoginTable(db, "SELECT") && mayUseLoginTable(db, "INSERT") && mayUseLoginTable(db, "UPDATE");
}

void keepYearPassword(const QSqlDatabase &db, const QString &role, const QString &password)
{
    exec(db,
         QStringLiteral("INSERT INTO %1 (login, password) VALUES (?, ?) ON CONFLICT (login) DO UPDATE SET "
                        "password = excluded.password")
             .arg(ReaderLoginTable),
         role, password);
}

// ---------------------------------------------------------------- the login

// Makes the reader login, or lets an older version's role (which could not log
// in, so nobody uses it) log in, with a generated password kept in the year and
// on this computer. The role and the year's copy of its password come in one
// transaction, so another workstation sees both or neither. The server learns
// only the password's hash; nothing shows it.
void makeReaderLogin(const QSqlDatabase &db, const QString &role, bool create)
{
    PGconn *c = pgConnOf(db);
    if (!c)
        refuse(QStringLiteral("The server connection is not open."));
    const QString pw = generatedPassword();
    char *hashed = PQencryptPasswordConn(c, pw.toUtf8().constData(), role.toUtf8().constData(), nullptr);
    if (!hashed)
        refuse(QString::fromUtf8(PQerrorMessage(c)));
    QString literal = QString::fromUtf8(hashed);
    PQfreemem(hashed);
    literal.replace(QLatin1Char('\''), QLatin1String("''"));
    const bool keep = mayKeepYearPassword(db);
    inTransaction(db, [&] {
        exec(db, QStringLiteral("%1 ROLE %2 LOGIN PASSWORD '%3'")
                     .arg(create ? QStringLiteral("CREATE") : QStringLiteral("ALTER"), quoted(role), literal));
        if (keep)
            keepYearPassword(db, role, pw);
    });
    try {
        storeServerPassword(serverNameOf(db), role, pw);
    } catch (const AppError &) {
        if (!keep)
            throw;
    }
}

// Temporary files of a sort or a hash are the server's disk: a statement that
// needs more than the bound ends with an error. Only a login that may set the
// limit for another role can; otherwise the administrator does.
void boundTempFiles(const QSqlDatabase &db, const QString &role)
{
    const QString value = QStringLiteral("%1MB").arg(ReaderTempFileLimitMb); // as the administrator's step writes it
    const QString setting = QStringLiteral("temp_file_limit=") + value;
    if (hasRow(db, QStringLiteral("SELECT 1 FROM pg_db_role_setting s JOIN pg_roles r ON r.oid = s.setrole "
                                  "WHERE r.rolname = ? AND s.setdatabase = 0 AND ? = ANY(s.setconfig)"),
               role, setting)
        || !mayMakeRoles(db))
        return;
    try {
        exec(db, QStringLiteral("ALTER ROLE %1 SET temp_file_limit = '%2'").arg(quoted(role), value));
    } catch (const AppError &) {
        // a maker of roles that is no superuser may not set it
    }
}

// ---------------------------------------------------------------- what it reads

QStringList yearTableNames()
{
    QStringList names;
    for (const schema::Table &t : schema::yearTables())
        names << t.name.toLower();
    return names;
}

// What an earlier version granted beyond the year's tables: default
// privileges for every later table, and the tables and views they reached.
void revokeUngranted(const QSqlDatabase &db, const QString &role)
{
    const auto defaults = rows(db,
                               QStringLiteral("SELECT pg_get_userbyid(d.defaclrole), n.nspname FROM pg_default_acl d "
                                              "LEFT JOIN pg_namespace n ON n.oid = d.defaclnamespace "
                                              "WHERE d.defaclobjtype = 'r' AND pg_has_role(current_user, "
                                              "d.defaclrole, 'USAGE') AND EXISTS (SELECT 1 FROM "
                                              "aclexplode(d.defaclacl) a JOIN pg_roles g ON g.oid = a.grantee "
                                              "WHERE g.rolname = ?)"),
                               role);
    for (const QSqlRecord &r : defaults) {
        const QString schema = r.value(1).isNull() ? QString()
                                                   : QStringLiteral(" IN SCHEMA %1").arg(quoted(r.value(1).toString()));
        exec(db, QStringLiteral("ALTER DEFAULT PRIVILEGES FOR ROLE %1%2 REVOKE ALL ON TABLES FROM %3")
                     .arg(quoted(r.value(0).toString()), schema, quoted(role)));
    }
    const auto others = rows(db,
                             QStringLiteral("SELECT k.relname FROM pg_class k WHERE k.relnamespace = "
                                            "'public'::regnamespace AND k.relkind IN ('r', 'v', 'm', 'p', 'f') "
                                            "AND NOT (k.relname = ANY(?::text[])) "
                                            "AND pg_has_role(current_user, k.relowner, 'USAGE') "
                                            "AND has_any_column_privilege(?, k.oid, 'SELECT')"),
                             textArray(yearTableNames()), role);
    for (const QSqlRecord &r : others)
        exec(db, QStringLiteral("REVOKE ALL ON %1 FROM %2").arg(quoted(r.value(0).toString()), quoted(role)));
}

// The statements that let the reader read each table of the year by name, and
// no secret column of it; none when it already does.
QStringList missingGrants(const QSqlDatabase &db, const QString &role)
{
    QMap<QString, QStringList> secrets;
    for (const auto &[table, column] : schema::secretColumns())
        secrets[table.toLower()] << column.toLower();
    struct Columns {
        QStringList shown, unreadable, secretReadable;
    };
    QMap<QString, Columns> tables;
    const auto found = rows(db,
                            QStringLiteral("SELECT k.relname, a.attname, has_column_privilege(?, k.oid, a.attnum, "
                                           "'SELECT') FROM pg_class k JOIN pg_attribute a ON a.attrelid = k.oid "
                                           "AND a.attnum > 0 AND NOT a.attisdropped WHERE k.relnamespace = "
                                           "'public'::regnamespace AND k.relkind IN ('r', 'p') AND k.relname = "
                                           "ANY(?::text[]) ORDER BY k.relname, a.attnum"),
                            role, textArray(yearTableNames()));
    for (const QSqlRecord &r : found) {
        const QString table = r.value(0).toString();
        const QString column = r.value(1).toString();
        const bool readable = r.value(2).toBool();
        Columns &c = tables[table];
        if (secrets.value(table).contains(column)) {
            if (readable)
                c.secretReadable << column;
        } else {
            c.shown << column;
            if (!readable)
                c.unreadable << column;
        }
    }
    QStringList statements, plain;
    if (!scalar(db, QStringLiteral("SELECT has_schema_privilege(?, 'public', 'USAGE')"), role).toBool())
        statements << QStringLiteral("GRANT USAGE ON SCHEMA public TO %1").arg(quoted(role));
    for (auto it = tables.cbegin(); it != tables.cend(); ++it) {
        const Columns &c = it.value();
        if (!secrets.contains(it.key())) {
            if (!c.unreadable.isEmpty())
                plain << it.key();
        } else if (!c.secretReadable.isEmpty()) {
            // Granted whole or by the secret column: taken back, then the others by name.
            statements << QStringLiteral("REVOKE SELECT ON %1 FROM %2").arg(quoted(it.key()), quoted(role))
                       << QStringLiteral("REVOKE SELECT (%1) ON %2 FROM %3")
                              .arg(quoted(c.secretReadable), quoted(it.key()), quoted(role));
            if (!c.shown.isEmpty())
                statements << QStringLiteral("GRANT SELECT (%1) ON %2 TO %3")
                                  .arg(quoted(c.shown), quoted(it.key()), quoted(role));
        } else if (!c.unreadable.isEmpty()) {
            statements << QStringLiteral("GRANT SELECT (%1) ON %2 TO %3")
                              .arg(quoted(c.unreadable), quoted(it.key()), quoted(role));
        }
    }
    if (!plain.isEmpty())
        statements << QStringLiteral("GRANT SELECT ON %1 TO %2").arg(quoted(plain), quoted(role));
    return statements;
}

// The secret columns as two text arrays for a statement.
std::pair<QByteArray, QByteArray> secretArrays()
{
    QByteArrayList tables, columns;
    for (const auto &[table, column] : schema::secretColumns()) {
        tables << table.toLower().toUtf8();
        columns << column.toLower().toUtf8();
    }
    return {"{" + tables.join(',') + "}", "{" + columns.join(',') + "}"};
}

QSqlDatabase tryOpen(const QSqlDatabase &main, const QString &name, const QString &role, const QString &password)
{
    QSqlDatabase db = QSqlDatabase::cloneDatabase(main, name);
    db.setUserName(role);
    db.setPassword(password);
    if (db.open())
        return db;
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
    return {};
}

// A year with no password of the reader (a new one, or one an earlier version
// made) keeps the one this computer logs in with, so computers that hold none
// find it there.
void passPasswordOn(const QSqlDatabase &db, const QString &role)
{
    const QString here = storedServerPassword(serverNameOf(db), role);
    if (here.isEmpty() || !yearPassword(db, role).isEmpty() || !mayKeepYearPassword(db))
        return;
    const QString name = QStringLiteral("hv_reader_password_check");
    const bool works = tryOpen(db, name, role, here).isValid();
    QSqlDatabase::removeDatabase(name);
    if (works)
        keepYearPassword(db, role, here);
}

} // namespace

QString ReaderRoleMissing(const QString &serverName, const QString &role)
{
    const ServerAddress at = parseServerName(serverName);
    return QStringLiteral(
               "Typed statements run under a login of their own, %1, which this program's login may not make. "
               "An administrator of the server runs once:\n"
               "CREATE ROLE %1 LOGIN PASSWORD 'a password of its own';\n"
               "ALTER ROLE %1 SET temp_file_limit = '%5MB';\n"
               "(ALTER ROLE %1 PASSWORD in place of CREATE ROLE when %1 is there already), and on this computer "
               "writes the line\n"
               "%2:%3:*:%1:that password\n"
               "into the file %4.")
        .arg(role, at.host.isEmpty() ? QStringLiteral("localhost") : at.host,
             QString::number(at.port > 0 ? at.port : 5432), serverPasswordFile())
        .arg(ReaderTempFileLimitMb);
}

QString ReaderPasswordUnknown(const QString &serverName, const QString &role)
{
    const ServerAddress at = parseServerName(serverName);
    return QStringLiteral(
               "Typed statements run under the login %1, but neither this year nor this computer holds its "
               "password. A computer that holds it passes it on to the year when it opens the query window. "
               "Otherwise an administrator of the server writes the line\n"
               "%2:%3:*:%1:its password\n"
               "into the file %4 (a password nobody knows any more is set anew with ALTER ROLE %1 PASSWORD "
               "'a password of its own';).")
        .arg(role, at.host.isEmpty() ? QStringLiteral("localhost") : at.host,
             QString::number(at.port > 0 ? at.port : 5432), serverPasswordFile());
}

QString ReaderNotGranted(const QString &dbName, const QStringList &statements)
{
    return QStringLiteral("Typed statements do not run: the reader login may not read every table of this year, "
                          "and this program's login may not let it. The owner of the year's tables opens the query "
                          "window once, or an administrator of the server runs in the database %1:\n%2;")
        .arg(dbName, statements.join(QStringLiteral(";\n")));
}

QString ReaderLoginTooWide(const QString &role)
{
    return QStringLiteral("Typed statements do not run: the login %1 may do more than read the year's tables "
                          "(a superuser, a maker of roles or databases, a member of another role, an owner, a "
                          "reader of passwords or of the server's files).")
        .arg(role);
}

bool ensureReaderRole(const QSqlDatabase &db, const QString &role)
{
    if (!isPostgres(db))
        return true;
    if (inTransaction(db))
        return false; // a refused step would fail the caller's transaction
    try {
        makeLoginTable(db);
        if (!roleExists(db, role, true)) {
            if (!mayMakeRoles(db))
                return false;
            try {
                makeReaderLogin(db, role, !roleExists(db, role, false));
            } catch (const AppError &) {
                // Another workstation made it meanwhile: its password is in the year.
                if (!roleExists(db, role, true))
                    return false;
            }
        }
        grantLoginTableToClerks(db, role);
        passPasswordOn(db, role);
        boundTempFiles(db, role);
        revokeUngranted(db, role);
        const QStringList wanted = missingGrants(db, role);
        if (wanted.isEmpty())
            return true;
        // The server only warns a login that may not grant; such a login asks nothing.
        if (!hasRow(db,
                    QStringLiteral("SELECT 1 FROM pg_class k WHERE k.relnamespace = 'public'::regnamespace AND "
                                   "k.relname = ANY(?::text[]) HAVING bool_and(has_table_privilege(k.oid, "
                                   "'SELECT WITH GRANT OPTION'))"),
                    textArray(yearTableNames())))
            return false;
        for (const QString &statement : wanted)
            exec(db, statement);
        return missingGrants(db, role).isEmpty();
    } catch (const AppError &) {
        return false;
    }
}

QSqlDatabase openReaderConnection(const QSqlDatabase &main, const QString &name, const QString &role)
{
    const QString server = serverNameOf(main);
    const bool granted = ensureReaderRole(main, role);
    if (!roleExists(main, role, true))
        refuse(ReaderRoleMissing(server, role));
    const QString inYear = yearPassword(main, role);
    const QString here = storedServerPassword(server, role);
    QSqlDatabase db;
    QString used;
    for (const QString &password : {inYear, here}) {
        if (password.isEmpty())
            continue;
        db = tryOpen(main, name, role, password);
        if (db.isValid()) {
            used = password;
            break;
        }
    }
    // Never a new password for a login that can log in: another workstation may use it.
    if (!db.isValid())
        refuse(ReaderPasswordUnknown(server, role));
    // The one that works goes where the other computers and this one look first.
    try {
        if (used != inYear && mayKeepYearPassword(main))
            keepYearPassword(main, role, used);
        if (used != here)
            storeServerPassword(server, role, used);
    } catch (const AppError &) {
    }
    const auto refuseClosing = [&](const QString &text) {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        refuse(text);
    };
    if (!granted) {
        const QStringList wanted = missingGrants(main, role);
        if (!wanted.isEmpty())
            refuseClosing(ReaderNotGranted(main.databaseName(), wanted));
    }
    if (!readerOnlyReads(pgConnOf(db)))
        refuseClosing(ReaderLoginTooWide(role));
    return db;
}

bool readerOnlyReads(pg_conn *c)
{
    if (!c)
        return false;
    static const char *const check =
        "SELECT NOT (r.rolsuper OR r.rolcreaterole OR r.rolcreatedb OR r.rolreplication OR r.rolbypassrls "
        "OR current_user <> session_user "
        "OR EXISTS (SELECT 1 FROM pg_auth_members m WHERE m.member = r.oid) "
        "OR EXISTS (SELECT 1 FROM pg_shdepend d WHERE d.refclassid = 'pg_authid'::regclass "
        "AND d.refobjid = r.oid AND d.deptype = 'o') "
        "OR EXISTS (SELECT 1 FROM pg_proc p WHERE p.pronamespace = 'pg_catalog'::regnamespace "
        "AND p.proname IN ('pg_read_file', 'pg_read_binary_file', 'pg_ls_dir', 'pg_stat_file', 'lo_import', "
        "'lo_export') AND has_function_privilege(r.oid, p.oid, 'EXECUTE')) "
        "OR EXISTS (SELECT 1 FROM unnest($1::text[], $2::text[]) AS s(t, c) "
        "JOIN pg_class k ON k.relname = s.t AND k.relnamespace = 'public'::regnamespace "
        "JOIN pg_attribute a ON a.attrelid = k.oid AND a.attname = s.c AND NOT a.attisdropped "
        "WHERE has_column_privilege(k.oid, a.attnum, 'SELECT'))) "
        "FROM pg_roles r WHERE r.rolname = session_user";
    const auto [tables, columns] = secretArrays();
    const char *values[2] = {tables.constData(), columns.constData()};
    PGresult *r = PQexecParams(c, check, 2, nullptr, values, nullptr, nullptr, 0);
    const bool answered = PQresultStatus(r) == PGRES_TUPLES_OK;
    const bool only = answered && PQntuples(r) == 1 && qstrcmp(PQgetvalue(r, 0, 0), "t") == 0;
    QString error;
    if (!answered) {
        error = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
        if (error.startsWith(QLatin1String("ERROR:")))
            error = error.mid(6).trimmed();
    }
    PQclear(r);
    if (!answered)
        refuse(error);
    return only;
}

} // namespace hv
