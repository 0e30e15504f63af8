/*
 * Answers small questions about the main database, hands out new record keys and writes the audit
 * trail. The look-ups funnel through a few helpers that build a one-value or one-row SELECT,
 * binding the values and pasting in only names and conditions. Keys come from getNextIDs, which
 * insists on an open transaction; addUserRecord depends on it, taking its key and inserting its
 * row in one transaction. State comes from ctx(): the current user, today's date, the edited
 * account and the office's fiscal year, while loadTranDateRange writes its result back there.
 */
#include "frame/lookups.h"

#include "calendar/error.h"
#include "frame/connections.h"
#include "frame/context.h"
#include "frame/prompter.h"
#include "frame/sql.h"

#include <QLocale>
#include <QRegularExpression>

namespace hv {

namespace {

const QString DuplicateMessage = QStringLiteral("The Same Record Already Exists.");
// Bound against PIProfile's Action column in isBadhuwaInFY, so it must stay exactly as the rows
// store it; any change here makes that check find nothing.
const QString PromotionAction = QStringLiteral("a(\u00DAjf");

// The look-ups take the table from the first field and only the column name from the second, so a
// mixed pair would query the wrong table; this throws before any SQL is built.
void requireSameTable(const Field &a, const Field &b)
{
    if (!a.sameTable(b))
        throw AppError(ErrInvalidArgument, QStringLiteral("%1.%2 and %3.%4 are not of one table.")
                                               .arg(a.tableName(), a.columnName(), b.tableName(), b.columnName()));
}

// One column of the first row whose key equals key.
QVariant oneValue(const QString &table, const QString &column, const QString &keyColumn, const QVariant &key)
{
    // There is no ORDER BY, so if several rows share the key the database chooses which one
    // answers.
    return scalar(mainDb(),
                  QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? LIMIT 1").arg(qi(column), qi(table), qi(keyColumn)),
                  QVariantList{key});
}

// The condition is pasted in as it stands: names in it must already be quoted, and each value
// needs a ? in the order of params.
bool anyRow(const QString &table, const QString &where, const QVariantList &params)
{
    return hasRow(mainDb(), QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1").arg(qi(table), where), params);
}

// The time of day in the system's own format, with seconds and without a zone.
QString timeOfDayText()
{
    QString format = QLocale::system().timeFormat(QLocale::LongFormat);
    // Matches a run of t standing alone, with the spaces around it. One space replaces it so that
    // parts on either side don't run together; trimming then removes it at an end, so "HH:mm:ss t"
    // becomes "HH:mm:ss".
    static const QRegularExpression zone(QStringLiteral("\\s*\\bt+\\b\\s*"));
    format.replace(zone, QStringLiteral(" "));
    format = format.trimmed();
    if (!format.contains(QLatin1Char('s')))
        format = QStringLiteral("HH:mm:ss");
    return QLocale::system().toString(ctx().now().time(), format);
}

} // namespace

QString beginsWithSql(const QString &columnSql)
{
    // The two placeholders are the length and then the text, the order in which beginsWithParams
    // returns them.
    return QStringLiteral("lower(substr(%1, 1, ?)) = lower(?)").arg(columnSql);
}

QVariantList beginsWithParams(const QString &typed)
{
    // An empty text matches every value; a null one would bind as Null and match none.
    const QString text = typed.isNull() ? QStringLiteral("") : typed;
    // size() would count a character outside the basic plane as two. For one letter plus one such
    // character it gives 3, and substr would then take three characters to compare with a text of
    // two.
    return {int(text.toUcs4().size()), text};
}

QString getFieldByID(Field column, Field keyColumn, qint64 key)
{
    requireSameTable(column, keyColumn);
    const QVariant v = oneValue(column.tableName(), column.columnName(), keyColumn.columnName(), key);
    // A missing row and a stored Null both end as the marker, so the caller can't tell them apart.
    return v.isNull() ? NoneMarker : v.toString();
}

QVariant getFieldByText(Field column, const QString &value, Field keyColumn)
{
    requireSameTable(column, keyColumn);
    return oneValue(column.tableName(), column.columnName(), keyColumn.columnName(), value);
}

int getNextID(Field column)
{
    return getNextID(mainDb(), column);
}

int getNextID(const QSqlDatabase &db, Field column)
{
    return getNextIDs(db, {column}).first();
}

QList<int> getNextIDs(const QSqlDatabase &db, std::initializer_list<Field> columns)
{
    // Also protects the code below, which reads the first column for its message and would
    // otherwise build a SELECT with nothing in it.
    if (columns.size() == 0)
        return {};
    if (!inTransaction(db)) {
        const Field &first = *columns.begin();
        throw AppError(ErrInvalidArgument,
                       QStringLiteral("A new key of %1.%2 is taken only inside the transaction of its insert.")
                           .arg(first.tableName(), first.columnName()));
    }
    QStringList locks, maxima;
    for (const Field &column : columns) {
        // Lower case gives one lock name to a column however its name is spelled. Callers needing
        // the same keys should list them in the same order, or two clients could each wait for the
        // other.
        locks << QStringLiteral("%1.%2").arg(column.tableName().toLower(), column.columnName().toLower());
        // Each maximum is a subquery of its own, so columns of different tables come back together
        // in one row.
        maxima << QStringLiteral("(SELECT MAX(%1) FROM %2)").arg(column.columnSql(), column.tableSql());
    }
    // Held until the insert's transaction ends: the next client waits and then
    // sees the new rows. The largest values are read by a later statement, so
    // they are read after every lock is granted.
    QList<int> next;
    // A largest value of 41 gives 42; an empty table has no largest value and gives 1. A column
    // listed twice would get the same number twice, since nothing is inserted between the two
    // readings.
    for (const std::optional<qint64> &largest :
         wholesAfterLocks(db, locks, QStringLiteral("SELECT ") + maxima.join(QStringLiteral(", "))))
        next << (largest ? int(*largest) + 1 : 1);
    return next;
}

bool isReferenced(Field column, qint64 value)
{
    return anyRow(column.tableName(), QStringLiteral("%1 = ?").arg(column.columnSql()), {value});
}

bool isValueUsed(Field column, qint64 value)
{
    return isReferenced(column, value);
}

bool isDuplicate(Field column, const QString &value, bool isAdd)
{
    const QString where = column.noCase ? QStringLiteral("lower(%1) = lower(?)") : QStringLiteral("%1 = ?");
    const auto found = rows(mainDb(),
                            QStringLiteral("SELECT %1 FROM %2 WHERE ").arg(column.columnSql(), column.tableSql()) +
                                where.arg(column.columnSql()),
                            QVariantList{value});
    bool duplicate = false;
    if (isAdd) {
        duplicate = !found.isEmpty();
    } else {
        // Keeping (or re-casing) the edited account's own name is no duplicate.
        const QString own = ctx().selectedUserName;
        // The query ignores case for a noCase field, but this comparison doesn't. Editing "Ram" to
        // "RAM" finds the row "Ram", which equals the account's own name and is passed over; a row
        // "ram" would count as a duplicate.
        for (const QSqlRecord &r : found) {
            if (r.value(0).toString() != own) {
                duplicate = true;
                break;
            }
        }
    }
    if (duplicate)
        prompter().critical(DuplicateMessage);
    return duplicate;
}

QString getSchoolLevel(int sid)
{
    return textOr(oneValue(QStringLiteral("School"), QStringLiteral("Level"), QStringLiteral("SID"), sid));
}

bool isRemoteSchool(int sid)
{
    return flag(oneValue(QStringLiteral("School"), QStringLiteral("RemoteSchool"), QStringLiteral("SID"), sid));
}

bool isSchoolLocked(int sid)
{
    // The lock is part of the condition, so a school with no row, or with Null in Rokka, counts as
    // not locked.
    return anyRow(QStringLiteral("School"), QStringLiteral("SID = ? AND Rokka = 1"), {sid});
}

bool isKendraLocked(int sid)
{
    return anyRow(QStringLiteral("BalBikash_Centre"), QStringLiteral("SID = ? AND Rokka = 1"), {sid});
}

bool isTeacherChecked(int tid)
{
    return flag(oneValue(QStringLiteral("TeacherInfo"), QStringLiteral("Checked"), QStringLiteral("TID"), tid));
}

bool isTeacherHM(int tid)
{
    return flag(oneValue(QStringLiteral("TeacherInfo"), QStringLiteral("HM"), QStringLiteral("TID"), tid));
}

QVariant getTeacherLevel(int tid)
{
    return oneValue(QStringLiteral("TeacherInfo"), QStringLiteral("Level"), QStringLiteral("TID"), tid);
}

QVariant getLevelAutoC(int sn)
{
    return oneValue(QStringLiteral("TLevel"), QStringLiteral("AutoC"), QStringLiteral("SN"), sn);
}

QString getLevelName(int sn)
{
    return textOr(oneValue(QStringLiteral("TLevel"), QStringLiteral("Name"), QStringLiteral("SN"), sn));
}

QString getLevelCaption(int sn)
{
    const auto r = firstRow(mainDb(), QStringLiteral("SELECT SN, %1 FROM TLevel WHERE SN = ? LIMIT 1").arg(qi("Name")),
                            QVariantList{sn});
    if (!r)
        return QStringLiteral(" ");
    // The number is padded to three digits, 7 giving "007", and a longer one is kept whole. The
    // name goes in last, so a percent sign in it can't be taken for a placeholder.
    return QStringLiteral("%1 %2").arg(intOr(r->value(0)), 3, 10, QLatin1Char('0')).arg(textOr(r->value(1)));
}

double getLevelGrade(int lid)
{
    return doubleOr(oneValue(QStringLiteral("SalarySheet"), QStringLiteral("Grade"), QStringLiteral("LID"), lid));
}

double getTempGradePlus(int tid)
{
    return doubleOr(oneValue(QStringLiteral("GradeTemp"), QStringLiteral("GradePlus"), QStringLiteral("TID"), tid));
}

bool isSalaryHeading(int remId)
{
    return flag(oneValue(QStringLiteral("Remarks"), QStringLiteral("IsSalary"), QStringLiteral("RemID"), remId));
}

bool isHeadingSRelated(int remId)
{
    return flag(oneValue(QStringLiteral("Remarks"), QStringLiteral("SRelated"), QStringLiteral("RemID"), remId));
}

int getAllowanceCount()
{
    return intOr(scalar(mainDb(), QStringLiteral("SELECT COUNT(*) FROM Allowance")));
}

int getHeadingCount()
{
    return intOr(scalar(mainDb(), QStringLiteral("SELECT COUNT(RemID) FROM Remarks")));
}

QVariant getHeadingCountVar()
{
    return scalar(mainDb(), QStringLiteral("SELECT COUNT(RemID) FROM Remarks"));
}

void loadTranDateRange()
{
    // On an empty table MIN and MAX still return one row, holding two Nulls; the fallback in
    // textOr covers that case.
    const auto r = firstRow(mainDb(), QStringLiteral("SELECT MIN(tDate), MAX(tDate) FROM Master"));
    ctx().firstTranDate = r ? textOr(r->value(0), EmptyDateBS) : EmptyDateBS;
    ctx().lastTranDate = r ? textOr(r->value(1), EmptyDateBS) : EmptyDateBS;
}

QString fiscalYearFirstDay(const QString &fYearLabel)
{
    return fYearLabel.left(4) + QStringLiteral("\u00F704\u00F701");
}

QString fiscalYearLastDay(const QString &fYearLabel)
{
    const int first = fYearLabel.left(4).toInt();
    // The day is 32 whatever the month's real length, so this is an upper bound for comparing, not
    // necessarily a date in the calendar. "2079÷80" gives 2079 + 1, hence 2080÷03÷32.
    return QStringLiteral("%1").arg(first + 1, 4, 10, QLatin1Char('0')) + QStringLiteral("\u00F703\u00F732");
}

bool isBadhuwaInFY(int tid)
{
    const QString label = ctx().office.fYearLabel;
    const QString date = qi(QStringLiteral("Date"));
    // The bounds are texts, and comparing them follows the calendar only because year, month and
    // day stand in that order, padded with zeros.
    return anyRow(QStringLiteral("PIProfile"),
                  QStringLiteral("TID = ? AND %1 = ? AND Level1 > Level2 AND %2 >= ? AND %2 <= ?")
                      .arg(qi(QStringLiteral("Action")), date),
                  {tid, PromotionAction, fiscalYearFirstDay(label), fiscalYearLastDay(label)});
}

void addUserRecord(const QString &record, qint64 code, const QString &action, const QString &date)
{
    const QSqlDatabase db = mainDb();
    // With a function, inTransaction runs it inside a transaction; with the connection alone, it
    // only tells whether one is open. The key is taken inside the function so that its lock lasts
    // until the row is written.
    inTransaction(db, [&] { addUserRecord(getNextID(db, fld::UserRecord::SN), record, code, action, date); });
}

void addUserRecord(int sn, const QString &record, qint64 code, const QString &action, const QString &date)
{
    const QSqlDatabase db = mainDb();
    if (!inTransaction(db))
        throw AppError(ErrInvalidArgument,
                       QStringLiteral("An audit row under a key taken earlier is written only inside its transaction."));
    // An explicit date replaces only the date: the time is still that of the call, so a backdated
    // row carries the present time of day.
    exec(db,
         QStringLiteral("INSERT INTO UserRecord (SN, UID, %1, Code, %2, %3, %4) VALUES (?, ?, ?, ?, ?, ?, ?)")
             .arg(qi(QStringLiteral("Record")), qi(QStringLiteral("Action")), qi(QStringLiteral("Date")),
                  qi(QStringLiteral("Time"))),
         QVariantList{sn, ctx().currentUID, record, code, action, date.isEmpty() ? ctx().todayBS : date,
                      timeOfDayText()});
}

} // namespace hv
