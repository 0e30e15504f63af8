/*
 * Checks the salary and grade report in its three formats. SetUp stores offices, posts, staff and
 * grade histories; talab() fills a list through fillTalab(), keeps it in lastList for checks on
 * columns and line kinds, and returns its rows as text with a bar between cells. The first format
 * groups by office and compares old and present grade, the second is ordered by name, and the
 * third goes by local level with separators between office names. Further tests cover Null values,
 * the text export and the rounding of whole numbers.
 */
#include "reports/staff/liststest.h"

#include "frame/kit/export.h"
#include "reports/common/reportexport.h"
#include "reports/staff/talabreport.h"

using namespace hv;
using namespace hv::staffreports;
using namespace hv::test;

namespace {

const QString D = QStringLiteral("\u00F7");
// Dates are typed with slashes for legibility and stored with the division sign the program's
// dates use.
QString date(const char *ymd)
{
    return QString::fromLatin1(ymd).replace(QLatin1Char('/'), D);
}

const QString P1 = QStringLiteral("k|f=lj= k|yd");
const QString P2 = QStringLiteral("k|f=lj= l$tLo");
const QString P3 = QStringLiteral("k|f=lj= k|yd "); // one blank more: neither class
const QString P4 = QStringLiteral("df=lj= k|yd");

// Expected rows are built from small helpers, so that the number of cells follows the format: 20,
// 14 or 15 columns, the hidden key included.
class TalabReportTest : public StaffListsTest {
protected:
    void SetUp() override
    {
        StaffListsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        localLevel(1, QStringLiteral("Pokhara"));
        localLevel(2, QStringLiteral("Annapurna"));
        office(1, QStringLiteral("Adarsha"), 1);
        office(2, QStringLiteral("Bal"), 2);
        office(3, QStringLiteral("Bal"), 2);
        office(4, QStringLiteral("Chandra"), 9); // its local level is missing
        post(1, P1);
        post(2, P2);
        post(3, P3);
        post(4, P4, ClassSecondary);
        // Grade divided by PerGrade gives the number of steps, here 1500 / 500 = 3. FaDate,
        // FaDate2 and Adate all differ, so a date in the wrong column shows up at once.
        staff(1, 1, 1,
              {{"TCode", "A1"},
               {"DOB", date("2020/01/01")},
               {"FaDate", date("2050/01/01")},
               {"FaDate2", date("2055/01/01")},
               {"Adate", date("2057/04/02")},
               {"Quali", "BEd"},
               {"Salary", 10000},
               {"Grade", 1500},
               {"PerGrade", 500},
               {"Tech", 1}});
        // The old step is rounded before dividing: 500.4 becomes 500, and 1000 / 500 gives 2 old
        // steps.
        insert("GradeHistry", {{"TID", 1}, {"OldGrade", 1000}, {"OldPerGrade", 500.4}});
        // Stopped; no grade history.
        staff(2, 1, 2,
              {{"FaDate2", date("2056/01/01")},
               {"Adate", date("2057/04/01")},
               {"Salary", 8000},
               {"Grade", 600},
               {"PerGrade", 300},
               {"Stop", 1}});
        // On leave, temporary, a step of 0.
        staff(3, 1, 3,
              {{"TCode", "C3"},
               {"DOB", date("2030/01/01")},
               {"FaDate", date("2051/01/01")},
               {"FaDate2", date("2056/02/02")},
               {"Adate", date("2058/03/03")},
               {"Quali", "SLC"},
               {"Status", StatusTemporary},
               {"Salary", 5000},
               {"Grade", 5000},
               {"PerGrade", 0},
               {"Leave", 1}});
        // An old step that rounds to 0 divides by 1.
        staff(4, 2, 1,
              {{"TCode", "D4"},
               {"DOB", date("2025/05/05")},
               {"FaDate", date("2052/02/02")},
               {"Quali", "MA"},
               {"Salary", 9000},
               {"Grade", 800},
               {"PerGrade", 400}});
        // 0.4 rounds to 0, which is replaced by 1, so the old steps are 900 / 1 = 900.
        insert("GradeHistry", {{"TID", 4}, {"OldGrade", 900}, {"OldPerGrade", 0.4}});
        staff(5, 3, 4, {{"TCode", "E5"}, {"Adate", date("2060/01/01")}, {"Status", StatusRelief}, {"Salary", 7000}});
        staff(6, 1, 1, {{"Retire", 1}});
        // A Null in Retire keeps a member off the list just as 1 does.
        staff(7, 1, 1, {{"Retire", Null}});
        // Office 4 has no valid local level, so this member appears in the first two formats but
        // not in the third.
        staff(8, 4, 2, {{"Salary", 6000}, {"Grade", 900}, {"PerGrade", 300}});
        // The contract status is not among those talab() asks for, so this member is expected in
        // no list.
        staff(9, 1, 1, {{"Status", StatusContract}});
    }

    QStringList talab(TalabFormat format, QList<int> posts = {1, 2, 3, 4}, const QString &choice = {})
    {
        reports::ReportList list;
        // The list is filled in place, and each call replaces lastList; checks on it therefore
        // belong to the latest call of talab().
        fillTalab(db(), {TalabStatuses, posts, choice, format}, list);
        lastList = list;
        return joined(list);
    }

    static QString cells(std::initializer_list<QString> c) { return QStringList(c).join(QLatin1Char('|')); }
    static QString repeat(const QString &cell, int n) { return QStringList(n, cell).join(QLatin1Char('|')); }
    // The key cell is empty, two blanks follow, and the count is the fourth cell; the remaining
    // columns - 4 cells hold a blank each.
    static QString countRow(int n, int columns)
    {
        return QStringLiteral("| | |") + CountBefore + QString::number(n) + CountAfter + QLatin1Char('|') +
               repeat(QStringLiteral(" "), columns - 4);
    }
    // The first cell holds a blank and the others are empty, unlike the row of wholly empty cells
    // that an empty list starts with.
    static QString blankRow(int columns) { return QStringLiteral(" ") + QString(columns - 1, QLatin1Char('|')); }
    // Used for the first format alone: four cells and 16 blanks make its 20 columns.
    static QString officeRow(const QString &name)
    {
        return QStringLiteral(" | |") + OfficeMark + QLatin1Char('|') + name + QLatin1Char('|') +
               repeat(QStringLiteral(" "), 16);
    }

    reports::ReportList lastList;
};

} // namespace

TEST_P(TalabReportTest, NoPostTickedListsNobodyInEveryFormat)
{
    const int widths[] = {20, 14, 15};
    const TalabFormat formats[] = {TalabFormat::Grade, TalabFormat::Record, TalabFormat::Local};
    for (int i = 0; i < 3; ++i) {
        const int n = widths[i];
        // With nobody listed, an empty row stays on top and the count comes before the blank row.
        // As soon as somebody is listed, the order is the other way round: blank row, then count.
        EXPECT_EQ(talab(formats[i], {}), (QStringList{QString(n - 1, QLatin1Char('|')), countRow(0, n), blankRow(n)}))
            << i;
        EXPECT_EQ(lastList.columnCount(), n);
        EXPECT_TRUE(lastList.columns.at(0).hidden);
        EXPECT_EQ(lastList.columns.at(0).caption, KeyHeading);
    }
    EXPECT_EQ(talabHeadings(TalabFormat::Grade).lines.size(), 1);
    EXPECT_EQ(talabFormatOf(QStringLiteral("Format1")), TalabFormat::Grade);
    EXPECT_EQ(talabFormatOf(QStringLiteral("Format2")), TalabFormat::Record);
    EXPECT_EQ(talabFormatOf(QString()), TalabFormat::Local);
}

TEST_P(TalabReportTest, FirstFormatGroupsByOfficeWithGradeHistoryAndIncreaseMonth)
{
    // From the salary on, the cells are salary, old steps, old grade, the grade less the old
    // grade, present steps, grade, and salary plus grade. For the first member that is 10000.00,
    // 02, 1000.00, 500.00, 03, 1500.00 and 11500.00. FaDate2 appears for posts P1 and P4, with
    // "===" if missing, and stays blank for P2 and P3 even where one is saved. Members 1 and 2,
    // one day apart in Adate, expect the first and the fourth month.
    EXPECT_EQ(
        talab(TalabFormat::Grade),
        (QStringList{
            officeRow(QStringLiteral("Adarsha")),
            cells({"1",
                   "1",
                   "A1",
                   "T1",
                   P1,
                   StatusPermanent,
                   date("2020/01/01"),
                   date("2050/01/01"),
                   "BEd",
                   date("2055/01/01"),
                   date("2057/04/02"),
                   "10000.00",
                   "02",
                   "1000.00",
                   "500.00",
                   "03",
                   "1500.00",
                   "11500.00",
                   MonthFirst,
                   TechnicalMark}),
            // No history: "00", "0.00" and the whole grade as adjustment; Nulls take their fallbacks.
            cells({"2",
                   "2",
                   "0",
                   "T2",
                   P2,
                   StatusPermanent,
                   " ",
                   " ",
                   "===",
                   " ",
                   date("2057/04/01"),
                   "8000.00",
                   "00",
                   "0.00",
                   "600.00",
                   "02",
                   "600.00",
                   "8600.00",
                   MonthFourth,
                   " "}),
            // A step of 0 counts as 1; a post of neither class; a temporary member has no month.
            cells({"3",
                   "3",
                   "C3",
                   "T3",
                   P3,
                   StatusTemporary,
                   date("2030/01/01"),
                   date("2051/01/01"),
                   "SLC",
                   " ",
                   date("2058/03/03"),
                   "5000.00",
                   "00",
                   "0.00",
                   "5000.00",
                   "5000",
                   "5000.00",
                   "10000.00",
                   " ",
                   " "}),
            officeRow(QStringLiteral("Bal")),
            // Serials run on across offices; no appointment date: the fourth month.
            cells({"4",
                   "4",
                   "D4",
                   "T4",
                   P1,
                   StatusPermanent,
                   date("2025/05/05"),
                   date("2052/02/02"),
                   "MA",
                   "===",
                   "",
                   "9000.00",
                   "900",
                   "900.00",
                   "-100.00",
                   "02",
                   "800.00",
                   "9800.00",
                   MonthFourth,
                   " "}),
            officeRow(QStringLiteral("Bal")),
            cells(
                {"5",       "5",  "E5",   "T5",   P4,   StatusRelief, " ",       " ", "===", "===", date("2060/01/01"),
                 "7000.00", "00", "0.00", "0.00", "00", "0.00",       "7000.00", " ", " "}),
            // Listed although its local level is missing.
            officeRow(QStringLiteral("Chandra")),
            cells({"8",       "6",  "0",    "T8",     P2,   StatusPermanent, " ",       " ",         "===", " ", "",
                   "6000.00", "00", "0.00", "900.00", "03", "900.00",        "6900.00", MonthFourth, " "}),
            blankRow(20), countRow(6, 20)}));
    // Six members against twelve rows: the four office rows, the blank row and the count are not
    // data rows.
    EXPECT_EQ(lastList.dataCount(), 6);
    EXPECT_EQ(lastList.lines.at(1).key, 1);

    // The level-class box plays no part in the first format.
    EXPECT_EQ(talab(TalabFormat::Grade, {1, 2, 3, 4}, ChoiceSecondary).size(), 12);
}

TEST_P(TalabReportTest, SecondFormatByNameWithDatesByPostClass)
{
    // The post's text decides where dates go. P1 and P4 show FaDate, FaDate2 and Adate in turn, P2
    // puts Adate in the second date column and P3 puts it in the first. The two step columns hold
    // the steps less one and the steps: 1500 / 500 = 3 gives 02 and 03. With a grade of 0 both
    // read 00.
    EXPECT_EQ(talab(TalabFormat::Record),
              (QStringList{
                  // The first staff row takes row 1: its key cell stays empty.
                  cells({"", "1", "A1", "M T1", P1, date("2050/01/01"), date("2055/01/01"), date("2057/04/02"),
                         "10000.00", " ", " ", "02", "03", StatusPermanent}),
                  cells({"2", "2", "0", "M T2", P2, " ", date("2057/04/01"), " ", "8000.00", " ", " ", "01", "02",
                         StatusPermanent}),
                  // A step of 0: the grade amount itself, in both step columns.
                  cells({"3", "3", "C3", "M T3", P3, date("2058/03/03"), " ", " ", "5000.00", " ", " ", "5000", "5000",
                         StatusTemporary}),
                  cells({"4", "4", "D4", "M T4", P1, date("2052/02/02"), " ", " ", "9000.00", " ", " ", "01", "02",
                         StatusPermanent}),
                  cells({"5", "5", "E5", "M T5", P4, "===", " ", date("2060/01/01"), "7000.00", " ", " ", "00", "00",
                         StatusRelief}),
                  cells({"8", "6", "0", "M T8", P2, " ", " ", " ", "6000.00", " ", " ", "02", "03", StatusPermanent}),
                  blankRow(14), countRow(6, 14)}));

    // Ordered by name, not by office; the level class restricts.
    exec(db(), "UPDATE TeacherInfo SET Name = 'A8' WHERE TID = 8");
    // The renamed member moves to the top with serial 1, and the key cell is empty because that
    // now is the first staff row.
    EXPECT_TRUE(talab(TalabFormat::Record).at(0).startsWith(QStringLiteral("|1|0|M A8|")));
    // Post 4 is the one set up with the secondary class, so member 5 is left alone with the two
    // closing rows.
    EXPECT_EQ(talab(TalabFormat::Record, {1, 2, 3, 4}, ChoiceSecondary),
              (QStringList{cells({"", "1", "E5", "M T5", P4, "===", " ", date("2060/01/01"), "7000.00", " ", " ", "00",
                                  "00", StatusRelief}),
                           blankRow(14), countRow(1, 14)}));
    // Five members and two closing rows make 7; with all classes chosen below, six members make 8.
    EXPECT_EQ(talab(TalabFormat::Record, {1, 2, 3, 4}, ChoicePrimary).size(), 7);
    EXPECT_EQ(talab(TalabFormat::Record, {1, 2, 3, 4}, ChoiceAll).size(), 8);
}

TEST_P(TalabReportTest, ThirdFormatByLocalLevelWithSeparatorsBetweenOfficeNames)
{
    // Steps have no leading zero here, and the column before them holds the steps less one, but
    // not less than 0. A step of 0 counts as 1, so member 3 shows 4999 and 5000, where the second
    // format shows 5000 twice.
    EXPECT_EQ(talab(TalabFormat::Local),
              (QStringList{cells({"", "1", "Adarsha", "A1", "T1", P1, date("2050/01/01"), date("2057/04/02"),
                                  "10000.00", " ", " ", "0", "2", "3", StatusPermanent}),
                           cells({"2", "2", "Adarsha", "0", "T2", P2, "===", date("2057/04/01"), "8000.00", " ", " ",
                                  "0", "1", "2", StatusPermanent}),
                           cells({"3", "3", "Adarsha", "C3", "T3", P3, date("2051/01/01"), date("2058/03/03"),
                                  "5000.00", " ", " ", "0", "4999", "5000", StatusTemporary}),
                           // Before the next office's name: an empty row keyed with the next member.
                           QStringLiteral("4") + QString(14, QLatin1Char('|')),
                           cells({"4", "4", "Bal", "D4", "T4", P1, date("2052/02/02"), " ", "9000.00", " ", " ", "0",
                                  "1", "2", StatusPermanent}),
                           // Another office of the same name: no separator.
                           cells({"5", "5", "Bal", "E5", "T5", P4, "===", date("2060/01/01"), "7000.00", " ", " ", "0",
                                  "0", "0", StatusRelief}),
                           // The office without a local level is missing here only.
                           blankRow(15), countRow(5, 15)}));
    EXPECT_EQ(lastList.count(reports::LineKind::Separator), 1);

    // A chosen class orders by office and post: office 2 before local level 1's... offices in SID order.
    exec(db(), "UPDATE School SET RID = 2 WHERE SID = 1");
    exec(db(), "UPDATE School SET RID = 1 WHERE SID = 3");
    // The two updates move Adarsha to local level 2 and the second Bal to level 1, so that
    // office's only listed member, E5, now comes first.
    QStringList all = talab(TalabFormat::Local);
    EXPECT_TRUE(all.at(0).startsWith(QStringLiteral("|1|Bal|E5|")));
    QStringList primary = talab(TalabFormat::Local, {1, 2, 3, 4}, ChoiceBasic);
    EXPECT_TRUE(primary.at(0).startsWith(QStringLiteral("|1|Adarsha|A1|")));
    // Adarsha's three members take rows 0 to 2 and the separator row 3, so D4 is at index 4, still
    // with serial 4 because separators are not numbered.
    EXPECT_TRUE(primary.at(4).startsWith(QStringLiteral("4|4|Bal|D4|")));
}

TEST_P(TalabReportTest, NullNamesShowABlankAndStopNoFill)
{
    exec(db(), "UPDATE School SET Name = NULL WHERE SID = 1");
    exec(db(), "UPDATE TeacherInfo SET Name = NULL, Salary = NULL, Grade = NULL, PerGrade = NULL WHERE TID = 1");
    const QStringList grade = talab(TalabFormat::Grade);
    EXPECT_EQ(grade.at(0), officeRow(QStringLiteral(" ")));
    EXPECT_TRUE(grade.at(1).startsWith(QStringLiteral("1|1|A1| |")));
    // Null amounts count as 0 while the grade history stays: the old grade of 1000.00 gives an
    // adjustment of 0 - 1000 = -1000.00, and salary, steps, grade and sum are zero.
    EXPECT_TRUE(grade.at(1).contains(QStringLiteral("|0.00|02|1000.00|-1000.00|00|0.00|0.00|")));
    EXPECT_EQ(grade.size(), 12);
    const QStringList local = talab(TalabFormat::Local);
    EXPECT_TRUE(local.at(0).startsWith(QStringLiteral("|1| |A1| |")));
    // The same number of rows as with names present: the blank office name still differs from Bal,
    // so the separator remains.
    EXPECT_EQ(local.size(), 8);
}

TEST_P(TalabReportTest, GridExportLeavesOutTheKeyAndKeepsEmptyRows)
{
    // Member 8 is left in the table but has no local level, so the third format lists D4 alone.
    exec(db(), "DELETE FROM TeacherInfo WHERE TID IN (1, 2, 3, 5)");
    // Called for its effect on lastList, which the export reads next.
    talab(TalabFormat::Local);
    const QString text = gridExportText(reports::gridData(lastList), ctx().office);
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    // Three title lines, the headings, one member, the empty row and the count. Text ending in a
    // line break would split into an eighth, empty part.
    ASSERT_EQ(lines.size(), 7) << text.toStdString();
    EXPECT_EQ(lines.at(0), QStringLiteral("Jilla Shiksha Karyalaya"));
    EXPECT_EQ(lines.at(1), QStringLiteral("Kaski"));
    EXPECT_EQ(lines.at(2), QStringLiteral("cf=j= 2081\u00F782 sf] tnaL k|ltj]bg"));
    EXPECT_TRUE(lines.at(3).startsWith(SerialHeading + QLatin1Char('\t') + QStringLiteral("ljBfnosf] gfd\t")));
    // 13 tabs part 14 cells, one fewer than the 15 columns, because the hidden key is left out.
    EXPECT_EQ(lines.at(3).count(QLatin1Char('\t')), 13);
    EXPECT_EQ(lines.at(4), QStringLiteral("1\tBal\tD4\tT4\t") + P1 + QStringLiteral("\t") + date("2052/02/02") +
                               QStringLiteral("\t \t9000.00\t \t \t0\t1\t2\t") + StatusPermanent);
    // The blank row's one blank is in its key cell, so nothing but tabs remains of it.
    EXPECT_EQ(lines.at(5), QString(13, QLatin1Char('\t')));
    // Two blanks, the count and 11 more blanks make up the 14 cells; the replacement puts a blank
    // after each tab.
    EXPECT_EQ(lines.at(6), QStringLiteral(" \t \t") + CountBefore + QStringLiteral("1") + CountAfter +
                               QString(11, QLatin1Char('\t')).replace(QStringLiteral("\t"), QStringLiteral("\t ")));
}

// A plain TEST, since the rounding needs no database. The digits asked for are a minimum, filled
// with zeros and not counting the sign: -2.5 gives -03 and 5000 keeps all four digits. A negative
// value that rounds to zero loses its sign, so -0.4 reads 0.
TEST(TalabWholeText, RoundsHalfAwayFromZeroWithAtLeastTheDigitsAsked)
{
    struct Case {
        double value;
        int digits;
        const char *text;
    } cases[] = {{2.5, 2, "03"},    {-2.5, 2, "-03"}, {0.4, 2, "00"},   {-0.4, 1, "0"},
                 {5000, 2, "5000"}, {3, 1, "3"},      {12.49, 2, "12"}, {1.0 / 3 * 3, 1, "1"}};
    for (const Case &c : cases)
        EXPECT_EQ(wholeText(c.value, c.digits), QString::fromLatin1(c.text)) << c.value;
}

HV_DB_TEST_SUITE(TalabReportTest);
