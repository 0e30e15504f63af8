#pragma once
// Statements a user typed, run where they can change nothing. They never run
// on MainConn but on QueryConn, a connection of their own to the database
// MainConn is on:
// - SQLite: the file opened read-only with "PRAGMA query_only = ON"; a run
//   still going after the time limit is interrupted on the connection.
// - PostgreSQL: every run is BEGIN READ ONLY, SET LOCAL statement_timeout, the
//   statement, ROLLBACK, then DISCARD ALL, so nothing a statement leaves on the
//   session (advisory locks, settings, prepared statements) outlives the run.
// On both the statement goes to the engine as one prepared statement, which
// refuses a second one; learning the fields of a text prepares it and reads
// no row.
//
//   hv::ReadOnlyQuery q;                       // on hv::queryDb()
//   hv::QueryResult r = q.run(text);           // throws AppError when refused
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace hv {

// The connection for typed statements; opened on first use and again after
// MainConn was reopened (another year, another server). Throws AppError when
// MainConn is not open or the database cannot be opened read-only.
QSqlDatabase queryDb();

// A result read whole: the field names as the engine gives them (PostgreSQL
// folds unquoted names to lower case) and the rows, every value as its plain
// text (plainText); a null value is a null QString.
struct QueryResult {
    QStringList fields;
    QList<QStringList> rows;
};

// A value as plain text: numbers without a format (a whole double without
// decimals, others to 15 significant digits), bytes as "0x" and hex digits,
// null as a null QString.
QString plainText(const QVariant &value);
QString plainNumber(double value);

class ReadOnlyQuery {
public:
    static constexpr int DefaultTimeLimitMs = 60000;

    ReadOnlyQuery();
    explicit ReadOnlyQuery(const QSqlDatabase &db);

    // How long one run may take before it is stopped (milliseconds).
    void setTimeLimit(int ms) { timeLimitMs_ = ms; }
    int timeLimit() const { return timeLimitMs_; }

    // The fields of the statement's result, without reading a row.
    QStringList fieldNames(const QString &sql) const;

    // Runs the statement and reads every row.
    QueryResult run(const QString &sql) const;

private:
    QSqlDatabase db_;
    int timeLimitMs_ = DefaultTimeLimitMs;
};

// The text as it goes to the engine: trailing blanks and one trailing ";"
// dropped.
QString withoutTrailingSemicolon(const QString &sql);

// True when, after withoutTrailingSemicolon, the text still holds a ";"
// outside string literals, quoted names and comments (of either engine).
bool holdsSecondStatement(const QString &sql);

} // namespace hv
