// The query pieces shared by the release, letter and report windows, on both engines.
#include "release/queries.h"

#include "calendar/error.h"
#include "frame/sql.h"
#include "frame/upgrades.h"
#include "release/legacy_strings.h"
#include "schema/table.h"
#include "support/dbtest.h"

#include <gtest/gtest.h>

#include <QSqlRecord>

namespace {

using namespace hv::release;

TEST(ReleaseQueryText, HeadingColumnsComeFromIds)
{
    // The column name is built as "Exp" plus the id, so 10 gives Exp10 with no padding, and the
    // list keeps the order of the ids passed in.
    EXPECT_EQ(headingColumns({1, 2, 10}), QStringLiteral("Exp1, Exp2, Exp10"));
    EXPECT_EQ(headingColumns({3}, QStringLiteral("m")), QStringLiteral("m.Exp3"));
    // The alias repeats the bare column name. A result is therefore read as "Exp1" whether or not
    // the source column carried a table prefix, which HeadingSumsPerOffice relies on.
    EXPECT_EQ(headingSums({1, 12}, QStringLiteral("m")), QStringLiteral("SUM(m.Exp1) AS Exp1, SUM(m.Exp12) AS Exp12"));
    // No ids give empty text, so a caller that writes the sums after a comma, as in "SELECT m.SID,
    // %1", must not pass an empty list.
    EXPECT_EQ(headingSums({}), QString());
    // An id below 1 throws even after a valid one; the call does not return the columns collected
    // so far.
    EXPECT_THROW(headingColumns({1, 0}), hv::AppError);
    EXPECT_THROW(headingSums({-4}), hv::AppError);
}

TEST(ReleaseQueryText, ConditionsJoinWithTheirValuesInOrder)
{
    Conditions c;
    // With nothing added both forms are empty, without a stray WHERE or AND, so a caller can
    // append them to a query unconditionally.
    EXPECT_EQ(c.where(), QString());
    EXPECT_EQ(c.andClause(), QString());
    c.add(inList(QStringLiteral("m.Status"), QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    // An empty part leaves no trace in the text or the values; an empty pair of parentheses would
    // be invalid SQL.
    c.add(SqlPart{}); // nothing
    c.add(QStringLiteral("m.SID = ?"), {7});
    // The parentheses keep an OR inside one condition from binding to its neighbours, and the
    // leading blank lets the text follow a table name directly.
    EXPECT_EQ(c.where(), QStringLiteral(" WHERE (m.Status IN (?, ?)) AND (m.SID = ?)"));
    EXPECT_EQ(c.andClause(), QStringLiteral(" AND (m.Status IN (?, ?)) AND (m.SID = ?)"));
    // Values are bound by position: the three question marks take a, b and 7 in that order, so
    // text and values must grow together.
    EXPECT_EQ(c.params(), (QVariantList{QStringLiteral("a"), QStringLiteral("b"), 7}));
    // An empty list becomes a condition that is false for all rows, because "IN ()" is not
    // standard SQL and leaving the condition out would select everything.
    EXPECT_EQ(inList(QStringLiteral("SID"), QList<int>{}).sql, QStringLiteral("1 = 0"));
}

class ReleaseQueries : public hv::test::DbTest {
protected:
    void addHeading(int id, const QString &name, const QString &level = {}, bool salary = false, bool related = false)
    {
        // Copies of a QSqlDatabase share one connection, so the new money column and the heading
        // row below land in the same database.
        QSqlDatabase d = db();
        hv::addExpenseColumn(d, id);
        hv::exec(d,
                 QStringLiteral("INSERT INTO Remarks (RemID, Remarks, Expenses, %1, IsSalary, SRelated, BN, UID) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, 1)")
                     .arg(hv::qi(QStringLiteral("Level"))),
                 id, QStringLiteral("..."), name, level, salary, related, QStringLiteral("0"));
    }

    // A release row of office sid with the given status and amounts in Exp1.. ExpN.
    void addRow(int sn, int sid, const QVariant &status, const QList<double> &amounts = {})
    {
        // The serial doubles as the release number, which makes each row added here a release of
        // its own.
        QStringList cols{QStringLiteral("SN"), QStringLiteral("TranID"), QStringLiteral("SID"),
                         hv::qi(QStringLiteral("Status"))};
        QVariantList values{sn, sn, sid, status};
        // Position i goes to heading i + 1, so {100.25, 10} fills Exp1 and Exp2. Those columns
        // must already exist through addHeading; with no amounts the row needs none of them.
        for (int i = 0; i < amounts.size(); ++i) {
            cols << hv::expenseColumnName(i + 1);
            values << amounts.at(i);
        }
        // One placeholder fewer is repeated with a comma and the last is added bare: four fixed
        // values and two amounts give five "?, " and a final "?".
        hv::exec(db(),
                 QStringLiteral("INSERT INTO Master (%1) VALUES (%2)")
                     .arg(cols.join(QStringLiteral(", ")), QStringLiteral("?, ").repeated(values.size() - 1) + "?"),
                 values);
    }

    // The SIDs of Master rows matching a condition, in SN order.
    QList<int> sidsWhere(const SqlPart &part)
    {
        // Going through Conditions runs the text and its values together on the real engine. An
        // empty part would select all rows.
        Conditions c;
        c.add(part);
        QList<int> sids;
        for (const QSqlRecord &r : hv::rows(db(), "SELECT SID FROM Master" + c.where() + " ORDER BY SN", c.params()))
            sids << r.value(0).toInt();
        return sids;
    }

    // The SIDs of offices whose name begins with prefix.
    QList<int> officesBeginning(const QString &prefix)
    {
        Conditions c;
        c.add(beginsWith(QStringLiteral("Name"), prefix));
        QList<int> sids;
        for (const QSqlRecord &r : hv::rows(db(), "SELECT SID FROM School" + c.where() + " ORDER BY SID", c.params()))
            sids << r.value(0).toInt();
        return sids;
    }
};

TEST_P(ReleaseQueries, HeadingsReadInIdOrder)
{
    // The headings go in as 3, 1, 2, so the ascending order expected below has to come from the
    // query and not from insertion.
    addHeading(3, QStringLiteral("third"), legacy::kSecondary.toString(), false, true);
    addHeading(1, QStringLiteral("tna"), legacy::kPrimary.toString(), true);
    addHeading(2, QStringLiteral("second"));
    EXPECT_EQ(headingIds(db()), (QList<int>{1, 2, 3}));
    const QList<Heading> h = loadHeadings(db());
    ASSERT_EQ(h.size(), 3);
    EXPECT_EQ(h.at(0).name, QStringLiteral("tna"));
    EXPECT_TRUE(h.at(0).isSalary);
    EXPECT_FALSE(h.at(0).salaryRelated);
    EXPECT_EQ(h.at(0).level, legacy::kPrimary.toString());
    EXPECT_TRUE(h.at(2).salaryRelated);
    EXPECT_EQ(h.at(2).remark, QStringLiteral("..."));
    EXPECT_EQ(h.at(2).account, QStringLiteral("0"));
}

TEST_P(ReleaseQueries, HeadingSumsPerOffice)
{
    addHeading(1, QStringLiteral("a"));
    addHeading(2, QStringLiteral("b"));
    addRow(1, 5, legacy::kFirst.toString(), {100.25, 10});
    addRow(2, 5, legacy::kSecond.toString(), {0.5, 20});
    addRow(3, 6, legacy::kFirst.toString(), {7, 0});
    const auto rows = hv::rows(db(), QStringLiteral("SELECT m.SID, %1 FROM Master m GROUP BY m.SID ORDER BY m.SID")
                                         .arg(headingSums({1, 2}, QStringLiteral("m"))));
    ASSERT_EQ(rows.size(), 2);
    // Office 5 has two rows, 100.25 + 0.5 = 100.75 under heading 1 and 10 + 20 = 30 under heading
    // 2, while office 6 stays a group of its own.
    EXPECT_DOUBLE_EQ(rows.at(0).value(QStringLiteral("Exp1")).toDouble(), 100.75);
    EXPECT_DOUBLE_EQ(rows.at(0).value(QStringLiteral("Exp2")).toDouble(), 30);
    EXPECT_DOUBLE_EQ(rows.at(1).value(QStringLiteral("Exp1")).toDouble(), 7);
}

TEST_P(ReleaseQueries, CodesCompareExactly)
{
    const QString first = legacy::kFirst.toString();
    addRow(1, 1, first);
    addRow(2, 2, QStringLiteral("K|YD"));
    // Some SQL collations ignore trailing blanks when comparing; under such a rule this row would
    // wrongly match the first code.
    addRow(3, 3, first + QLatin1Char(' '));
    addRow(4, 4, legacy::kSundry.toString());
    // A NULL status is never equal to a listed code, so this row must stay out of the lists below.
    addRow(5, 5, QVariant());
    EXPECT_EQ(sidsWhere(inList(QStringLiteral("Status"), QStringList{first})), QList<int>{1});
    EXPECT_EQ(sidsWhere(inList(QStringLiteral("Status"), QStringList{first, legacy::kSundry.toString()})),
              (QList<int>{1, 4}));
    EXPECT_EQ(sidsWhere(inList(QStringLiteral("Status"), QStringList{})), QList<int>{});
    EXPECT_EQ(sidsWhere(inList(QStringLiteral("SID"), QList<int>{2, 5, 9})), (QList<int>{2, 5}));
}

TEST_P(ReleaseQueries, InstalmentGroupsSelectTheirRows)
{
    addRow(1, 1, legacy::kFirst.toString());
    addRow(2, 2, legacy::kSecond.toString());
    addRow(3, 3, legacy::kThird.toString());
    addRow(4, 4, legacy::kMonthly.toString());
    addRow(5, 5, legacy::kSundry.toString());
    addRow(6, 6, QStringLiteral("xyz"));
    addRow(7, 7, QVariant());
    using G = InstalmentGroup;
    const QString status = hv::qi(QStringLiteral("Status"));
    EXPECT_EQ(sidsWhere(instalmentGroupCondition(status, G::Second, FourthGroup::EveryOtherCode)), QList<int>{2});
    // The wide form takes whatever is outside the first three groups, including the unknown code
    // and the NULL status. A bare NOT IN would lose row 7, because NULL compares as neither true
    // nor false.
    EXPECT_EQ(sidsWhere(instalmentGroupCondition(status, G::SundryMonthly, FourthGroup::EveryOtherCode)),
              (QList<int>{4, 5, 6, 7}));
    // The narrow form names its two codes, so rows 6 and 7 belong to no group at all here.
    EXPECT_EQ(sidsWhere(instalmentGroupCondition(status, G::SundryMonthly, FourthGroup::SundryAndMonthly)),
              (QList<int>{4, 5}));
}

TEST_P(ReleaseQueries, BeginsWithIsExactOnBothEngines)
{
    // An office's SID is its position here plus one. The names differ by letter case, inside and
    // outside ASCII, or hold characters that LIKE could treat as wildcards or as an escape.
    const QStringList names{QStringLiteral("Abc"),  QStringLiteral("abc"),   QStringLiteral("a%c"),
                            QStringLiteral("a_c"),  QStringLiteral("aXc"),   QStringLiteral("a!c"),
                            QStringLiteral("\u00DAt"), QStringLiteral("\u00FAt"), QStringLiteral("ab")};
    for (int i = 0; i < names.size(); ++i)
        hv::exec(db(), "INSERT INTO School (SID, Name) VALUES (?, ?)", i + 1, names.at(i));
    // Office 99 appears in none of the expected lists, not even for the empty prefix, which
    // matches all nine named offices but not a NULL name.
    hv::exec(db(), "INSERT INTO School (SID) VALUES (?)", 99); // no name

    struct Case {
        QString prefix;
        QList<int> sids;
    };
    // Read as patterns, "a%" and "a_" would both find the six offices that "a" finds; taken
    // literally they find just office 3 and office 4.
    const Case cases[] = {
        {QStringLiteral("A"), {1}},
        {QStringLiteral("a"), {2, 3, 4, 5, 6, 9}},
        {QStringLiteral("a%"), {3}},
        {QStringLiteral("a_"), {4}},
        {QStringLiteral("a!"), {6}},
        {QStringLiteral("ab"), {2, 9}},
        {QStringLiteral("abc"), {2}},
        {QStringLiteral("abcd"), {}},
        {QStringLiteral("\u00DA"), {7}},
        {QStringLiteral("%"), {}},
        {QString(), {1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(officesBeginning(c.prefix), c.sids) << c.prefix.toStdString();
}

TEST_P(ReleaseQueries, HeadingUseForEveryHeadingAtOnce)
{
    for (int id = 1; id <= 5; ++id)
        addHeading(id, QStringLiteral("h%1").arg(id));
    // 1 plainly used; 2 cancels out; 3 zeros only; 4 left with float dust; 5 column gone.
    addRow(1, 1, legacy::kFirst.toString(), {500, 100, 0, 0.1});
    // Added in this order as doubles, 0.1 + 0.2 - 0.3 leaves about 5.6e-17 instead of 0, so
    // heading 4 can be told unused only with a tolerance.
    addRow(2, 2, legacy::kFirst.toString(), {0, -100, 0, 0.2});
    addRow(3, 3, legacy::kFirst.toString(), {0, 0, 0, -0.3});
    QSqlDatabase d = db();
    // The Remarks row of heading 5 stays while its column goes. A query naming Exp5 would now
    // fail, and with it the answer for the other four headings.
    hv::dropExpenseColumn(d, 5);

    const QList<HeadingUse> use = headingUse(db(), {1, 2, 3, 4, 5});
    // The answers follow the order of the ids asked for, and the heading without a column still
    // gets its entry, so positions can be matched to ids.
    ASSERT_EQ(use.size(), 5);
    EXPECT_TRUE(use.at(0).used);
    EXPECT_TRUE(use.at(0).holdsAmount);
    EXPECT_DOUBLE_EQ(use.at(0).sum, 500);
    EXPECT_FALSE(use.at(1).used);
    // used follows the sum, 100 - 100 = 0, while holdsAmount looks at the single rows. Code that
    // removes a column must ask holdsAmount, or both amounts would be lost.
    EXPECT_TRUE(use.at(1).holdsAmount);
    EXPECT_FALSE(use.at(2).used);
    EXPECT_FALSE(use.at(2).holdsAmount);
    EXPECT_FALSE(use.at(3).used);
    EXPECT_TRUE(use.at(3).holdsAmount);
    EXPECT_FALSE(use.at(4).columnExists);
    EXPECT_FALSE(use.at(4).used);
    EXPECT_TRUE(use.at(0).columnExists);

    // No release rows at all: every heading is free.
    hv::exec(db(), "DELETE FROM Master");
    // SUM over no rows gives NULL, not 0, and that has to read as unused.
    for (const HeadingUse &u : headingUse(db(), {1, 2, 3}))
        EXPECT_FALSE(u.used || u.holdsAmount) << u.id;
    EXPECT_TRUE(headingUse(db(), {}).isEmpty());
}

// TEST_P cases run only when their suite is instantiated; the two plain TEST cases at the top use
// no database and do not depend on it.
HV_DB_TEST_SUITE(ReleaseQueries);

} // namespace
