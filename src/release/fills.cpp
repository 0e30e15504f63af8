/*
 * Works out, per office, the amounts for the release grid's bulk fills. Each fill builds one SQL
 * query whose rows hold an office id and a count or sum, and readAmounts multiplies that figure by
 * the caller's factors. The dress and other allowance fills first check the caller's choices and
 * return nullopt once a message has been shown, which differs from an empty hash, where the query
 * ran but no office earned an amount. Nothing is kept between calls and nothing is written to the
 * database.
 */
#include "release/fills.h"

#include "release/legacy_strings.h"

#include "calendar/money.h"
#include "frame/kit/prompts.h"
#include "frame/sql.h"
#include "frame/sqlparts.h"
#include "schema/table.h"

#include <QSqlQuery>

namespace hv::release::fills {

namespace {

// Office -> amount from a query whose rows are (SID, amount); only amounts above 0.
// Each amount is the row's figure times the factors, rounded once to the paisa.
OfficeAmounts readAmounts(const QSqlDatabase &db, const QString &sql, const QVariantList &params, double factor,
                          double factor2 = 1)
{
    // insert replaces an earlier value for the same key, so a query must give one row per office;
    // the fills get this from GROUP BY, or from EXISTS in place of a join.
    OfficeAmounts out;
    QSqlQuery q = exec(db, sql, params);
    while (q.next()) {
        // Rounding waits until both factors are in. A count of 1 at 0.124 for 4 months gives
        // 0.496, hence 0.50; rounding after the first factor would give 0.12 times 4, or 0.48.
        const double v = ExactMoney::decimal(doubleOr(q.value(1))).times(factor).times(factor2).rounded().value();
        // Tested after rounding, so 0.004 becomes 0.00 and its office is left out.
        if (v > 0)
            out.insert(intOr(q.value(0)), v);
    }
    return out;
}

// Serving: not stopped, not on leave, not retired (Null counts as 0).
const QString Serving = QStringLiteral("COALESCE(t.Stop, 0) = 0 AND COALESCE(t.%1, 0) = 0 AND COALESCE(t.Retire, 0) = 0");
// Has no leave test, so staff on leave still count towards the other allowance.
const QString NotStoppedOrRetired = QStringLiteral("COALESCE(t.Stop, 0) = 0 AND COALESCE(t.Retire, 0) = 0");

} // namespace

QStringList staffStatuses()
{
    return {legacy::kPermanent.toString(), legacy::kTemporary.toString(), legacy::kRelief.toString()};
}

QStringList basicGroup()
{
    return {legacy::kPrimary.toString(), legacy::kLowerSecondary.toString(), legacy::kBasic.toString()};
}

QStringList secondaryGroup()
{
    return {legacy::kSecondary.toString(), legacy::kHigherSecondary.toString()};
}

// Turns level codes into post numbers: TLevel.Level holds the code, while TeacherInfo.Level is
// matched against the SN returned here. Relief ticked together with another status still gives
// sanctioned posts only.
QList<int> postsOf(const QSqlDatabase &db, const QStringList &levelCodes, const QStringList &statuses)
{
    // dressAmounts relies on this when neither group is ticked: the empty result leads to its
    // level message.
    if (levelCodes.isEmpty())
        return {};
    Conditions where;
    where.add(inList(qi(QStringLiteral("Level")), levelCodes));
    // Relief staff alone may stand in any post; every other choice counts sanctioned posts.
    if (statuses != QStringList{legacy::kRelief.toString()})
        where.add(QStringLiteral("Darbandi = 1"));
    QList<int> posts;
    QSqlQuery q = exec(db, QStringLiteral("SELECT SN FROM TLevel%1 ORDER BY SN").arg(where.where()), where.params());
    while (q.next())
        posts << intOr(q.value(0));
    return posts;
}

// The query selects a constant 1, so each office that qualifies gets exactly the amount, however
// many staff it has. School.Level is compared with the level code itself, not with a post number.
OfficeAmounts columnValueAmounts(const QSqlDatabase &db, double amount, const QString &level)
{
    // This condition is added unconditionally, so the clause is never empty and the AND that
    // follows it in the SQL has something to join.
    Conditions where;
    where.add(QStringLiteral("COALESCE(s.Rokka, 0) = 0"));
    if (level != legacy::kAll)
        where.add(QStringLiteral("s.%1 = ?").arg(qi(QStringLiteral("Level"))), {level});
    return readAmounts(db,
                       QStringLiteral("SELECT s.SID, 1 FROM School s%1 AND EXISTS "
                                      "(SELECT 1 FROM TeacherInfo t WHERE t.SID = s.SID)")
                           .arg(where.where()),
                       where.params(), amount);
}

std::optional<OfficeAmounts> dressAmounts(const QSqlDatabase &db, const QStringList &statuses, bool basic,
                                          bool secondary, bool lockedOnly, double amount)
{
    if (statuses.isEmpty()) {
        showCritical(StatusOfTeacherMsg);
        return std::nullopt;
    }
    QStringList groups;
    if (basic)
        groups << basicGroup();
    if (secondary)
        groups << secondaryGroup();
    const QList<int> posts = postsOf(db, groups, statuses);
    // Reached when no group is ticked and also when the ticked groups match no post.
    if (posts.isEmpty()) {
        showCritical(SchoolLevelMsg);
        return std::nullopt;
    }
    Conditions where;
    where.add(inList(QStringLiteral("t.Status"), statuses));
    where.add(inList(QStringLiteral("t.") + qi(QStringLiteral("Level")), posts));
    where.add(Serving.arg(qi(QStringLiteral("Leave"))));
    where.add(lockedOnly ? QStringLiteral("s.Rokka = 1") : QStringLiteral("COALESCE(s.Rokka, 0) = 0"));
    // Four matching staff at 500 give their office 2000.
    return readAmounts(db,
                       QStringLiteral("SELECT t.SID, COUNT(*) FROM TeacherInfo t INNER JOIN School s ON s.SID = t.SID%1 "
                                      "GROUP BY t.SID")
                           .arg(where.where()),
                       where.params(), amount);
}

// A teacher row with its own Rokka set drops out alone, while one locked centre drops the whole
// office. NOT EXISTS also keeps an office with several centres from counting its salaries more
// than once, as a join would. Salaries of 8000 and 7000 over 3 months give 45000.
OfficeAmounts centreSalaryAmounts(const QSqlDatabase &db, double months)
{
    // A locked centre stops its office's salary fill.
    return readAmounts(db,
                       QStringLiteral("SELECT b.SID, SUM(b.Salary) FROM BalBikash_Teacher b "
                                      "WHERE COALESCE(b.Rokka, 0) = 0 AND NOT EXISTS (SELECT 1 FROM BalBikash_Centre c "
                                      "WHERE c.SID = b.SID AND c.Rokka = 1) GROUP BY b.SID"),
                       {}, months);
}

OfficeAmounts stationeryAmounts(const QSqlDatabase &db, double perChild)
{
    // The inner COALESCE matters when one column is Null in all rows of an office: its SUM would
    // be Null and so would the total. Open centres with 12 + 10 and 8 + 5 children at 20 each give
    // 700.
    return readAmounts(db,
                       QStringLiteral("SELECT c.SID, SUM(COALESCE(c.Male, 0)) + SUM(COALESCE(c.Female, 0)) "
                                      "FROM BalBikash_Centre c INNER JOIN School s ON s.SID = c.SID "
                                      "WHERE COALESCE(c.Rokka, 0) = 0 AND COALESCE(s.Rokka, 0) = 0 GROUP BY c.SID"),
                       {}, perChild);
}

OfficeAmounts headmasterAmounts(const QSqlDatabase &db, int months)
{
    // An office whose allowances add up to 0 is dropped by readAmounts.
    return readAmounts(db,
                       QStringLiteral("SELECT t.SID, SUM(COALESCE(t.HMValue, 0)) FROM TeacherInfo t "
                                      "INNER JOIN School s ON s.SID = t.SID WHERE COALESCE(s.Rokka, 0) = 0 "
                                      "GROUP BY t.SID"),
                       {}, months);
}

// Takes post numbers straight from the caller, so no sanctioned-post filter applies here. Four
// staff at 1000 for 3 months give 12000.
std::optional<OfficeAmounts> otherAllowanceAmounts(const QSqlDatabase &db, const QList<int> &posts, double amount,
                                                   double months)
{
    if (posts.isEmpty()) {
        showCritical(TeacherLevelMsg);
        return std::nullopt;
    }
    Conditions where;
    where.add(inList(QStringLiteral("t.") + qi(QStringLiteral("Level")), posts));
    where.add(NotStoppedOrRetired);
    where.add(QStringLiteral("COALESCE(s.Rokka, 0) = 0"));
    return readAmounts(db,
                       QStringLiteral("SELECT t.SID, COUNT(*) FROM TeacherInfo t INNER JOIN School s ON s.SID = t.SID%1 "
                                      "GROUP BY t.SID")
                           .arg(where.where()),
                       where.params(), amount, months);
}

} // namespace hv::release::fills
