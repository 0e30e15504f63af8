// The query window's logic without a database: the test of typed text, the
// ordering rewrite, the grid of a result and the list search.
#include "reports/forecast/querystatement.h"
#include "reports/forecast/legacy_strings.h"
#include "../qstring_print.h"

#include <gtest/gtest.h>

namespace {

using namespace hv::forecast;

// A text that runs gives no refusal, written as an empty string in the table, so a refusal
// carrying an empty message would count as running. Blank text is tested before the query word:
// five blanks give the "type a statement" message, while a lone line feed already counts as text
// and gets the "select only" one.
TEST(QueryTextTest, RefusalsInTheOrderTheRunChecksThem)
{
    struct Case {
        QString text;
        QString refusal; // empty: runs
    };
    // Expected messages come from the shared texts, so a change of wording there doesn't break the
    // table; a change in which message is chosen does.
    const QString blank = texts::TypeSelectStatement, selectOnly = texts::SelectQueryOnly;
    const Case cases[] = {
        {"", blank},
        {"     ", blank},
        {"\n", selectOnly},                          // only blanks count as nothing
        {" Select 1", selectOnly},                   // the very first characters
        {"\nSelect 1", selectOnly},
        {"\tSelect 1", selectOnly},
        {"Update Bank Set Name = 'x'", selectOnly},
        {"With t AS (Select 1) Select * From t", selectOnly},
        {"Select 1; DELETE FROM Master", selectOnly},
        {"Select 1;", ""},
        {"SELECT Name From Bank Where Name = 'a;b'", ""},
        {"sElEcT 1", ""},
    };
    for (const Case &c : cases) {
        const auto refusal = runRefusal(c.text);
        EXPECT_EQ(refusal.value_or(QString()), c.refusal) << c.text.toStdString();
    }
    // Leaving the box learns fields only from a text that counts as a query.
    EXPECT_FALSE(countsAsQuery(" Select 1"));
    // Six letters are the bound: "Selec" falls short, while "Select" passes with nothing after it,
    // not even a blank.
    EXPECT_FALSE(countsAsQuery("Selec"));
    EXPECT_TRUE(countsAsQuery("Select"));
}

// The group field goes in front of an ordering that is already there, or gets an ordering of its
// own at the end of the text. The result is an optional: nothing means refused, which is not the
// same as an empty statement.
TEST(QueryTextTest, OrderingRewriteForAGroupField)
{
    const QString salary = salaryStatusText(false);
    // The stem keeps the blank before "order by", so the expected texts that add " Order by" to it
    // have two blanks there. The search is for small letters, as the salary text spells them.
    const QString stem = salary.left(salary.indexOf("order by"));
    struct Case {
        QString text, field;
        std::optional<QString> statement; // nothing: refused
    };
    // Refused is a field whose letters occur anywhere in the existing ordering: "tid" is found in
    // "TeacherInfo.TID", while "TLevel" is not found in "School.SID,TeacherInfo.TID" and passes. A
    // field name with a blank is put in double quotes, with a quote inside it doubled; "count(*)"
    // stays bare, since quoting would turn the expression into a column name.
    const Case cases[] = {
        {salary, "TLevel", stem + " Order by TLevel,School.SID,TeacherInfo.TID"},
        {salary, "School", std::nullopt},  // "School" stands in "School.SID"
        {salary, "SID", std::nullopt},
        {salary, "tid", std::nullopt},     // letter case ignored
        {salary, "Monthly Total", stem + " Order by \"Monthly Total\",School.SID,TeacherInfo.TID"},
        {"Select Name From Bank", "Name", "Select Name From Bank Order by Name"},
        {"Select Name From Bank order by", "Name", "Select Name From Bank  Order by Name"},
        {"Select Name, BID From Bank ORDER BY BID desc", "Name",
         "Select Name, BID From Bank  Order by Name,BIDdesc"},
        {"Select Level, count(*) From School Group by Level", "count(*)",
         "Select Level, count(*) From School Group by Level Order by count(*)"},
        {"Select Name as \"a\"\"b c\" From Bank", "a\"b c", "Select Name as \"a\"\"b c\" From Bank Order by \"a\"\"b c\""},
        // Two blanks between the words: no ordering found.
        {"Select Name From Bank order  by BID", "Name", "Select Name From Bank order  by BID Order by Name"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(groupedStatement(c.text, c.field), c.statement) << c.text.toStdString() << " / "
                                                                 << c.field.toStdString();
}

// PostgreSQL doesn't take square brackets around a name, as SQLite does, so its text needs the
// aliases in double quotes. The quotes also keep the capitals of "YearlyTotal", which PostgreSQL
// would otherwise fold to small letters.
TEST(QueryTextTest, SalaryStatusTextPerEngine)
{
    const QString sqlite = salaryStatusText(false);
    EXPECT_EQ(sqlite, texts::SalaryStatusQuery);
    EXPECT_TRUE(sqlite.contains("Gtotal as [Monthly Total]"));
    const QString pg = salaryStatusText(true);
    EXPECT_TRUE(pg.contains("Gtotal as \"Monthly Total\""));
    EXPECT_TRUE(pg.contains("(Gtotal*12+Festival) as \"YearlyTotal\""));
    EXPECT_FALSE(pg.contains('['));
}

// Rows of one group stand next to each other here. The amounts also test the number text:
// 1200000.0 must show without an exponent, and 0.1 + 0.2 as 0.3 without its binary remainder.
hv::QueryResult sample()
{
    hv::QueryResult r;
    r.fields = {"Grp", "Name", "Amount"};
    r.rows = {
        {"A B", "one", hv::plainNumber(1500.5)},
        {"AB", "two", "2"},                                  // blanks ignored: same group
        {"ab", QString(), hv::plainNumber(1200000.0)},      // letter case counts: a new group
        {QString(), "four", hv::plainNumber(0.1 + 0.2)},    // null group value: empty heading
        {QString(), "five", QString()},
    };
    return r;
}

// The second argument of buildGrid is the index of the group field, with -1 for none. Grouping
// takes that field out of the columns and puts its value on a heading row above the records,
// padded with empty cells to the full width. The heading shows the spelling of the group's first
// row, "A B" rather than "AB".
TEST(QueryGridTest, PlainRowsAndGroupedRows)
{
    const hv::QueryResult r = sample();
    const QueryGrid plain = buildGrid(r, -1, "Select * From x");
    EXPECT_EQ(plain.headings, (QStringList{"Grp", "Name", "Amount"}));
    EXPECT_EQ(plain.rows.size(), 5);
    EXPECT_EQ(plain.rows.at(0), (QStringList{"A B", "one", "1500.5"}));
    EXPECT_EQ(plain.rows.at(2), (QStringList{"ab", "", "1200000"}));
    EXPECT_EQ(plain.rows.at(3), (QStringList{"", "four", "0.3"}));
    EXPECT_TRUE(plain.headingRows.isEmpty());
    EXPECT_EQ(plain.records, 5);
    EXPECT_EQ(plain.font, texts::LegacyFont);

    // The group field first: each record row starts with the second field.
    const QueryGrid grouped = buildGrid(r, 0, "Select * From x");
    EXPECT_EQ(grouped.headings, (QStringList{"Name", "Amount"}));
    const QList<QStringList> expected = {
        {"A B", ""}, {"one", "1500.5"}, {"two", "2"},
        {"ab", ""}, {"", "1200000"},
        {"", ""}, {"four", "0.3"}, {"five", ""},
    };
    EXPECT_EQ(grouped.rows, expected);
    // These are positions in the grid's rows, headings included: the first group fills rows 0 to
    // 2, so the next heading is row 3, its one record row 4 and the last heading row 5. The five
    // records and three headings make eight rows, but the record count stays 5.
    EXPECT_EQ(grouped.headingRows, (QList<int>{0, 3, 5}));
    EXPECT_EQ(grouped.records, 5);

    // A group field in the middle.
    const QueryGrid middle = buildGrid(r, 1, "Select * From x");
    EXPECT_EQ(middle.headings, (QStringList{"Grp", "Amount"}));
    EXPECT_EQ(middle.rows.at(0), (QStringList{"one", ""}));
    EXPECT_EQ(middle.rows.at(1), (QStringList{"A B", "1500.5"}));
}

// A result without records still gives one row as wide as the shown columns, so two cells here and
// one when a field is taken out for grouping. The record count comes apart from the rows and stays
// 0.
TEST(QueryGridTest, EmptyResultFontAndCount)
{
    hv::QueryResult empty;
    empty.fields = {"A", "B"};
    const QueryGrid g = buildGrid(empty, -1, "Select A, B From x");
    EXPECT_EQ(g.headings, (QStringList{"A", "B"}));
    EXPECT_EQ(g.rows, (QList<QStringList>{{"", ""}}));  // the heading row and one empty row
    EXPECT_EQ(g.records, 0);
    EXPECT_EQ(recordCountText(g.records), "0 record(s).");
    EXPECT_EQ(buildGrid(empty, 0, "x").rows, (QList<QStringList>{{""}}));

    EXPECT_EQ(gridFont("Select * From userrecord"), "Arial");
    EXPECT_EQ(gridFont("select * from INFORMATION_SCHEMA.tables"), "Arial");
    EXPECT_EQ(gridFont("Select * From UserProfile"), texts::LegacyFont);
}

// An empty search must be stopped on its own, because an empty string is found at the start of
// every string and would hit each cell.
TEST(ListSearchTest, FirstCellFromItsStartOtherCellsAnywhere)
{
    const QList<QStringList> rows = {
        {"©©", "ram bahadur", "x"},
        {"1", "sita", "Rampur"},
        {"ram", "hari"},               // a row with fewer cells
        {"aram", "other"},             // the first cell holds it only in its middle
    };
    const QList<SearchHit> hits = searchHits(rows, "RAM");
    QList<std::pair<int, int>> found;
    for (const SearchHit &h : hits)
        found.append({h.row, h.column});
    EXPECT_EQ(found, (QList<std::pair<int, int>>{{0, 1}, {1, 2}, {2, 0}}));
    EXPECT_TRUE(searchHits(rows, "").isEmpty());
}

} // namespace
