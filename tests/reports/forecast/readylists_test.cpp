// The six ready-made lists on both engines, row by row, from a small register
// that holds the cases that matter: offices of one name in a row, local levels
// of one name, an office without a local level or local body, staff marked
// retired or with no retirement flag, a post that does not exist, and two
// posts that share a name.
#include "reports/forecast/readylists.h"
#include "reports/forecast/legacy_strings.h"

#include "frame/sql.h"
#include "support/dbtest.h"
#include "../qstring_print.h"

namespace {

using namespace hv::forecast;
using hv::reports::LineKind;

// First cell of the heading rows, by which the expected rows below tell a heading from a numbered
// row.
const QString H = QStringLiteral("\u00A9\u00A9");
// An unused cell holds one blank, not an empty string. The difference counts in the comparisons: a
// missing post name or bank code is "" where an unused cell beside it is this blank.
const QString B = QStringLiteral(" ");
const QString U = QString(25, '=');
// Rules drawn above and below the closing rows: the first column takes 7 signs, the second 60 and
// the others 20.
const QString L7 = QString(7, '='), L60 = QString(60, '='), L20 = QString(20, '=');
const QString Perm = QStringLiteral(":yfoL"), Temp = QStringLiteral("c:yfoL");
// The three office levels in their stored spelling. Groups come out in the order of these strings,
// so the "df" level stands before the "k|f" level in the counts below.
const QString Basic = QStringLiteral("k|f=lj="), Secondary = QStringLiteral("df=lj="), Other = QStringLiteral("cGo");
const QColor Magenta(255, 0, 255), Brown(192, 64, 0);

// Seeds one register before each test. The tests read lists from it and a few change it
// afterwards, so the expected rows depend on the seed as well as on the code under test: a new
// office or staff member here shifts numbers and totals in several tests.
class ReadyListsTest : public hv::test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so without
        // this test the inserts below would still run, on a database that may not be there.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Two local levels of one name, one more; one local body; two banks.
        hv::exec(db(), "INSERT INTO RCentre (RID, Name) VALUES (1, 'CentreA'), (2, 'CentreA'), (3, 'CentreC')");
        hv::exec(db(), "INSERT INTO VDC (SN, Name) VALUES (1, 'Body1')");
        hv::exec(db(), "INSERT INTO Bank (BID, Name) VALUES (1, 'BankA'), (2, 'BankB')");
        // The BNum values are out of step with the ids, 200 before 100 and one null, so that an
        // order by id can't pass for an order by BNum. Office 2 has no BCode and is the one with
        // Checked at 0.
        const char *offices =
            "INSERT INTO School (SID, Name, RID, VDC, BID, BCode, AcNo, BNum, Level, Checked, Address) VALUES "
            "(1, 'Alpha', 1, 1, 1, 'B1', 'AC1', 200, ?, 1, 'Addr1'), "
            "(2, 'Alpha', 1, 1, 1, NULL, 'AC2', 100, ?, 0, 'Addr2'), "
            "(3, 'Gamma', 2, 1, 2, 'B3', 'AC3', NULL, ?, 1, 'Addr3'), "
            "(4, 'Delta', NULL, 1, 2, 'B4', 'AC4', 50, ?, 1, 'Addr4'), "
            "(5, 'Epsilon', 3, NULL, 2, 'B5', 'AC5', 10, ?, 1, 'Addr5')";
        // Values fill the placeholders in office order, which gives three offices of the Basic
        // level, one Secondary and one Other.
        hv::exec(db(), offices, Basic, Secondary, Basic, Other, Basic);
        // Posts 1 and 2 share a name.
        hv::exec(db(), "INSERT INTO TLevel (SN, Name, Level) VALUES (1, 'Teacher', ?), (2, 'Teacher', ?), (3, 'Head', ?)",
                 Basic, Secondary, Secondary);
        // Thirteen placeholders, one for each column named; a row of the list below must hold its
        // values in this same order.
        const char *staff =
            "INSERT INTO TeacherInfo (TID, Name, SID, Level, Sex, Status, Retire, Salary, Grade, HMValue, Adate, "
            "Rdate, DOB) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
        const QString F = texts::Female, M = texts::Male;
        const QVariant null;
        // The fourth value is the SN of a post, and Hari's 9 matches none. Gone has the retirement
        // flag 1 and NoFlag a null, for which SQL's "Retire<>1" is not true either, so both stay
        // out of the lists. Far works at office 4, the one without a local level: the counts by
        // post include him, the staff list by office doesn't.
        const QList<QVariantList> people = {
            {1, "Sita", 1, 1, F, Perm, 0, 100.0, 5.0, 0.0, "2070÷01÷01", "2090÷01÷01", "2040÷01÷01"},
            {2, "Ram", 1, 2, M, Perm, 0, 200.5, 0.0, 0.0, "2071÷01÷01", "0000÷00÷00", "2041÷01÷01"},
            {3, "Hari", 2, 9, F, Perm, 0, 300.0, 10.0, 500.0, "2072÷01÷01", null, "2042÷01÷01"},
            {4, "Gone", 3, 3, M, Perm, 1, 1.0, 0.0, 0.0, "2060÷01÷01", "2080÷01÷01", "2020÷01÷01"},
            {5, "NoFlag", 3, 1, F, Perm, null, 1.0, 0.0, 0.0, "2060÷01÷01", null, "2020÷01÷01"},
            {6, "Far", 4, 1, M, Perm, 0, 1.0, 0.0, 0.0, "2060÷01÷01", null, "2020÷01÷01"},
            {7, "Gita", 3, 3, M, Temp, 0, 400.0, 0.0, 0.0, "2073÷01÷01", null, "2043÷01÷01"},
        };
        for (const QVariantList &p : people)
            hv::exec(db(), staff, p);
    }

    // Text alone, without colour or weight, so that a whole list compares in one step; the tests
    // check the look of single lines by their index.
    static QList<QStringList> cells(const ReadyList &l)
    {
        QList<QStringList> out;
        for (const auto &line : l.list.lines)
            out << line.cells;
        return out;
    }
    // Pads a row with blank cells up to n and leaves a longer one as it is. fill({}, 6) is thus a
    // spacer row of six blanks.
    static QStringList fill(QStringList c, int n)
    {
        while (c.size() < n)
            c << B;
        return c;
    }
};

// Row numbers run on under a shared heading: offices 1 and 2 belong to local level 1 and office 3
// to level 2, yet they are numbered 1 to 3. The id is padded to four digits, and the missing bank
// code of office 2 shows as "0".
TEST_P(ReadyListsTest, OfficesByLocalLevel)
{
    const ReadyList l = loadData(db(), ListKind::Resource);
    EXPECT_EQ(l.list.captions(), (QStringList{"l;=g+=", "sf]*", "gfd", "&]ufgf", "vftf g+=", "tx"}));
    // The two local levels named "CentreA" share a heading; offices without a
    // local level (4) or local body (5) are missing.
    const QList<QStringList> expected = {
        fill({}, 6),
        {H, H, "CentreA -;|f]ts]Gb|_", B},
        {"1", "0001", "Alpha", "Body1", "B1", Basic},
        {"2", "0002", "Alpha", "Body1", "0", Secondary},
        {"3", "0003", "Gamma", "Body1", "B3", Basic},
        fill({}, 6),
        fill({B, B, "hDdf ljBfno ;+VofM 3 j^f"}, 6),
    };
    EXPECT_EQ(cells(l), expected);
    EXPECT_EQ(l.queryText, texts::ResourceQuery);
    EXPECT_EQ(l.countText(), "3 Record(s)");
    const auto &heading = l.list.lines.at(1);
    EXPECT_TRUE(heading.bold);
    EXPECT_FALSE(heading.colour.isValid());
    EXPECT_FALSE(l.list.lines.last().bold);
}

// The total counts offices that have a local level, 2 + 1 + 1 = 4. The rows per office level after
// it count all five, 1 + 1 + 3, since office 4 is in them too. Office 5 lacks just the local body
// and is counted in both.
TEST_P(ReadyListsTest, OfficeCountsByLocalLevelAndOfficeLevel)
{
    const ReadyList l = loadData(db(), ListKind::GLevel);
    // The unit is an argument because its spelling changes: the closing row of the last group has
    // "j^F", the ones before it "j^f".
    const auto closing = [](const QString &n, const QString &unit) {
        return QList<QStringList>{{L7, L60, L20, L20}, {B, "         hDdfM ;+Vof", n, unit}, {L7, L60, L20, L20}};
    };
    QList<QStringList> expected = {
        {H, "CentreA ;|f]ts]Gb|", B, B}, {B, U, B, B},
        {"1", "df=lj= ljBfno", "1", "j^F"},
        {"2", "k|f=lj= ljBfno", "1", "j^F"},
    };
    expected << closing("2", "j^f");
    // A new heading at every change of id, even under the same name.
    expected << QStringList{H, "CentreA ;|f]ts]Gb|", B, B} << QStringList{B, U, B, B}
             << QStringList{"1", "k|f=lj= ljBfno", "1", "j^F"};
    expected << closing("1", "j^f");
    expected << QStringList{H, "CentreC ;|f]ts]Gb|", B, B} << QStringList{B, U, B, B}
             << QStringList{"1", "k|f=lj= ljBfno", "1", "j^F"};
    expected << closing("1", "j^F");
    expected << QStringList{B, "hDdf ljBfno ;+VofM ", "4", "j^f"} << QStringList{L7, L60, L20, L20};
    // Every office counted per level, the one without a local level too.
    expected << QStringList{"1", "cGo ljBfno hDdfM", "1", "j^F"} << QStringList{"2", "df=lj= ljBfno hDdfM", "1", "j^F"}
             << QStringList{"3", "k|f=lj= ljBfno hDdfM", "3", "j^F"};
    EXPECT_EQ(cells(l), expected);
    EXPECT_EQ(l.count, 4);
    EXPECT_EQ(l.queryText, B);
    EXPECT_EQ(l.list.lines.at(0).colour, Magenta);
    EXPECT_EQ(l.list.lines.at(5).colour, Brown);
    EXPECT_TRUE(l.list.lines.at(5).bold);
    EXPECT_EQ(l.list.lines.at(19).colour, Magenta);
    EXPECT_TRUE(l.list.lines.at(19).bold);
}

// This list asks for neither a local level nor a local body, so all five offices appear. A missing
// bank code is an empty cell here, not the "0" of the list by local level.
TEST_P(ReadyListsTest, OfficesByBankAndTheEmptyBankList)
{
    const auto closing = [](const QString &n) {
        return QList<QStringList>{{L7, L60, L20, L20, L20}, {B, "    hDdfM ljBfno ;+VofM  " + n, B, B, B},
                                  {L7, L60, L20, L20, L20}};
    };
    const ReadyList l = loadData(db(), ListKind::Bank);
    // Within a bank by account number, offices without one first.
    QList<QStringList> expected = {{H, "BankA tkm{", B, B, B}, {B, U, B, B, B},
                                   {"1", "Alpha", "Addr2", "", "AC2"}, {"2", "Alpha", "Addr1", "B1", "AC1"}};
    expected << closing("2");
    // The order follows BNum: null, 10, 50 for offices 3, 5 and 4, and 100 before 200 in the bank
    // above. By default SQLite sorts nulls first and PostgreSQL last, so the place of Gamma would
    // differ between the engines if the query left it to them.
    expected << QStringList{H, "BankB tkm{", B, B, B} << QStringList{B, U, B, B, B}
             << QStringList{"1", "Gamma", "Addr3", "B3", "AC3"} << QStringList{"2", "Epsilon", "Addr5", "B5", "AC5"}
             << QStringList{"3", "Delta", "Addr4", "B4", "AC4"};
    expected << closing("3");
    expected << QStringList{B, "sÒn hDdf ljBfno ;+VofM 5", B, B, B};
    EXPECT_EQ(cells(l), expected);
    EXPECT_EQ(l.count, 5);

    // No office: the closing rows still show 0, and the total 0.
    hv::exec(db(), "DELETE FROM TeacherInfo");
    hv::exec(db(), "DELETE FROM School");
    const ReadyList empty = loadData(db(), ListKind::Bank);
    QList<QStringList> none = closing("0");
    none << QStringList{B, "sÒn hDdf ljBfno ;+VofM 0", B, B, B};
    // Just the closing block is there, without a heading or underline, because no group was ever
    // begun.
    EXPECT_EQ(cells(empty), none);
    // The other lists show only what follows the last group.
    EXPECT_EQ(cells(loadData(db(), ListKind::Resource)),
              (QList<QStringList>{fill({}, 6), fill({B, B, "hDdf ljBfno ;+VofM 0 j^f"}, 6)}));
    EXPECT_EQ(cells(loadData(db(), ListKind::Status)),
              (QList<QStringList>{{B, "hDdf lzIfs ;+VofM ", "0", "hgf"}, {L7, L60, L20, L20}}));
}

// The heading takes its id and BNum from the first office of the name, so Hari of office 2 stands
// under "0001 Alpha -200_"; a null BNum leaves the place empty, as in "-_". Ram's date of zeros
// and a null date both show as a blank, and so does an HMValue of 0, while 500.0 shows as "500".
TEST_P(ReadyListsTest, StaffByOfficeForEachLevelGroup)
{
    const ReadyList all = loadData(db(), ListKind::School, "All");
    EXPECT_EQ(all.queryText, texts::SchoolQuery);
    EXPECT_EQ(all.list.captions(), (QStringList{"l;=g+=", "gfd", "kb", "k|s[lt", "hGd ldlt", "lg=ldlt", "tna :s]n",
                                                "u|]*", "k|=c=", "cjsf; ldlt"}));
    // Two offices named "Alpha" share a heading; a post that does not exist
    // shows no name; the retirement date as stored.
    const QList<QStringList> expected = {
        fill({}, 10),
        fill({H, "0001 Alpha -200_", B}, 10),
        {"1", "0001 Sita", "Teacher", Perm, "2040÷01÷01", "2070÷01÷01", "100.00", "5.00", B, "2090÷01÷01"},
        {"2", "0002 Ram", "Teacher", Perm, "2041÷01÷01", "2071÷01÷01", "200.50", "0.00", B, B},
        {"3", "0003 Hari", "", Perm, "2042÷01÷01", "2072÷01÷01", "300.00", "10.00", "500", B},
        fill({}, 10),
        fill({H, "0003 Gamma -_", B}, 10),
        {"1", "0007 Gita", "Head", Temp, "2043÷01÷01", "2073÷01÷01", "400.00", "0.00", B, B},
        fill({}, 10),
        fill({B, "hDdf 4 hgf -sfo{/tM 4, cjsf;M 0_"}, 10),
    };
    EXPECT_EQ(cells(all), expected);
    EXPECT_EQ(all.count, 4);
    EXPECT_TRUE(all.list.lines.at(1).bold);
    EXPECT_FALSE(all.list.lines.at(1).colour.isValid());

    // An office whose record is not verified is marked.
    hv::exec(db(), "UPDATE School SET Checked = 0 WHERE SID = 1");
    // The mark follows the first office of a shared heading. Office 2 had Checked at 0 from the
    // start and the Alpha heading was still unmarked above; it appears once office 1 is set to 0.
    EXPECT_EQ(cells(loadData(db(), ListKind::School, "All")).at(1).at(2), "?hÚ gePsf]");

    const ReadyList basic = loadData(db(), ListKind::School, "PR");
    EXPECT_EQ(basic.queryText, schoolQuery("PR"));
    EXPECT_TRUE(basic.queryText.contains("Inner Join TLevel on TeacherInfo.Level=TLevel.sn Where TeacherInfo.Retire<>1 "
                                         "and TLevel.Level in('k|f=lj=','lg=df=lj=','cf=lj=') Group by"));
    // The inner join with the posts drops Hari, whose post doesn't exist, though the list for
    // "All" shows him. Sita is left as the one Basic post holder in a listed office.
    EXPECT_EQ(basic.count, 1);
    EXPECT_EQ(cells(basic).at(2).at(1), "0001 Sita");
    const ReadyList secondary = loadData(db(), ListKind::School, "SS");
    EXPECT_EQ(secondary.count, 2);
    EXPECT_EQ(cells(secondary).at(2).at(1), "0002 Ram");
    EXPECT_EQ(cells(secondary).at(5).at(1), "0007 Gita");
}

// Hari is in none of these counts, because a staff member is grouped by the level of the post and
// his post doesn't exist. That leaves Sita, Ram, Far and Gita, the total of 4 in both lists.
TEST_P(ReadyListsTest, StaffCountsByPostAndByStatus)
{
    // The cells given here follow the label: women, men, their sum and the unit. For the "df"
    // level that is 0, 2, 2 from Ram and Gita.
    const auto closing = [](QStringList sub) {
        const QStringList line{L7, L60, L20, L20, L20, L20};
        return QList<QStringList>{line, QStringList{B, "         hDdfM ;+Vof"} + sub, line};
    };
    const ReadyList level = loadData(db(), ListKind::Level);
    // The two posts named "Teacher" count their own staff apart.
    QList<QStringList> expected = {{H, "df=lj= tkm{", B, B, B, B}, {B, U, B, B, B, B},
                                   {"1", "Teacher -:yfoL_", "0", "1", "1", "hgf"},
                                   {"2", "Head -c:yfoL_", "0", "1", "1", "hgf"}};
    expected << closing({"0", "2", "2", "hgf"});
    expected << QStringList{H, "k|f=lj= tkm{", B, B, B, B} << QStringList{B, U, B, B, B, B}
             << QStringList{"1", "Teacher -:yfoL_", "1", "1", "2", "hgf"};
    expected << closing({"1", "1", "2", "hgf"});
    expected << QStringList{B, "hDdf lzIfs ;+VofM ", "1", "3", "4", "hgf"};
    EXPECT_EQ(cells(level), expected);
    EXPECT_EQ(level.count, 4);
    EXPECT_EQ(level.list.lines.last().colour, Magenta);
    // The second argument is the post's SN, so the two posts named "Teacher" can be asked for
    // apart. Post 1 gives one woman, Sita, and one man, Far; NoFlag holds the same post and status
    // and would make it two women if a null flag counted as not retired.
    const FemaleMale second = loadFM(db(), 2, Perm), first = loadFM(db(), 1, Perm);
    EXPECT_EQ(std::pair(second.female, second.male), std::pair(qint64(0), qint64(1)));
    EXPECT_EQ(std::pair(first.female, first.male), std::pair(qint64(1), qint64(1)));

    // Grouped by the level of the post, then by status. The rows after the total add each status
    // up over the levels: 1 + 2 = 3 permanent and 1 temporary.
    const ReadyList status = loadData(db(), ListKind::Status);
    const auto close4 = [](const QString &n) {
        return QList<QStringList>{{L7, L60, L20, L20}, {B, "         hDdfM ;+Vof", n, "hgf"}, {L7, L60, L20, L20}};
    };
    QList<QStringList> byStatus = {{H, "df=lj= tkm{", B, B}, {B, U, B, B}, {"1", Perm, "1", "hgf"},
                                   {"2", Temp, "1", "hgf"}};
    byStatus << close4("2");
    byStatus << QStringList{H, "k|f=lj= tkm{", B, B} << QStringList{B, U, B, B} << QStringList{"1", Perm, "2", "hgf"};
    byStatus << close4("2");
    byStatus << QStringList{B, "hDdf lzIfs ;+VofM ", "4", "hgf"} << QStringList{L7, L60, L20, L20}
             << QStringList{"1", Perm + " hDdfM", "3", "hgf"} << QStringList{"2", Temp + " hDdfM", "1", "hgf"};
    EXPECT_EQ(cells(status), byStatus);
    EXPECT_EQ(status.count, 4);
    EXPECT_EQ(status.queryText, B);
}

HV_DB_TEST_SUITE(ReadyListsTest);

} // namespace
