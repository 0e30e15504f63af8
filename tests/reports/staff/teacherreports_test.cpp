/*
 * Tests the staff report that is filtered by status and post, along with the two queries that
 * offer those choices. The fixture stores offices, local levels, posts and seven staff members
 * whose gaps bring out the fallback texts. show() passes a selection to teacherReport(), which
 * either refuses with a prompt or returns a list; the tests compare that list cell by cell, in a
 * short layout of particulars and a longer one with pay, and then as export text.
 */
#include "reports/staff/liststest.h"

#include "reports/common/reportexport.h"
#include "reports/staff/teacherreports.h"

using namespace hv;
using namespace hv::staffreports;
using namespace hv::test;

namespace {

using Result = TeacherReportOutcome::Result;

QString date(const char *ymd)
{
    // The stored date form separates the parts with U+00F7, so inserted and expected values both
    // go through here.
    return QString::fromLatin1(ymd).replace(QLatin1Char('/'), QStringLiteral("\u00F7"));
}

class TeacherReportsTest : public StaffListsTest {
protected:
    void SetUp() override
    {
        StaffListsTest::SetUp();
        // Without this check the inserts below would run even after the base fixture had skipped
        // or failed.
        if (IsSkipped() || HasFatalFailure())
            return;
        localLevel(1, QStringLiteral("Pokhara"));
        localLevel(2, QStringLiteral("Annapurna"));
        localLevel(3, QStringLiteral("Pokhara")); // shares the name of 1
        insert("VDC", {{"SN", 1}, {"Name", "Lekhnath"}});
        office(1, QStringLiteral("Adarsha"), 1, {{"VDC", 1}, {"SchoolCode", "S1"}, {"BNum", 1001}, {"Phone", "061"}});
        office(2, QStringLiteral("Bal"), 3);
        office(3, QStringLiteral("Chandra"), 2);
        office(4, QStringLiteral("Zeta"), 1);
        post(1, QStringLiteral("PT1"));
        post(2, QStringLiteral("LS"));
        post(101, QStringLiteral("Post101"));
        // The listed pay parts add up to the stored Gtotal: 1000 + 200 + 100 + 50 + 30 + 20 =
        // 1400. A2 is 999 and has no place in either layout, so a stray 999 would show at once.
        staff(1, 1, 1,
              {{"TCode", "C1"},
               {"Sex", "dlxnf"},
               {"DOB", date("2030/01/01")},
               {"Address", "Lakeside"},
               {"Father", "Hari"},
               {"FaDate", date("2050/01/01")},
               {"FaDate2", date("2055/01/01")},
               {"FaDate3", date("2060/01/01")},
               {"FaLevel", 2},
               {"FaLevel2", 1},
               {"FaLevel3", 101},
               {"Adate", date("2065/01/01")},
               {"Rdate", date("2090/01/01")},
               {"Subject", "1,5"},
               {"Remarks", "BEd"},
               {"Quali", "MA"},
               {"Salary", 1000},
               {"Grade", 200},
               {"PF", 100},
               {"Ins", 50},
               {"A1", 30},
               {"A2", 999},
               {"HMValue", 20},
               {"Gtotal", 1400},
               {"Stop", 1}});
        // Level 77 matches no post and the appointment date is empty, so T2 exercises the
        // fallbacks for an unknown post and a missing date.
        staff(2, 2, 101, {{"Status", StatusTemporary}, {"FaLevel", 77}, {"Adate", ""}});
        staff(3, 3, 2, {{"Status", StatusRelief}});
        staff(4, 4, 1, {{"Retire", 1}, {"Status", StatusOther}});
        staff(5, 4, 1, {{"Leave", 1}});
        staff(6, 1, 1, {{"Status", Null}});
        staff(7, 1, 2, {{"Status", StatusContract}});
    }

    // With the default selection four of the seven staff are listed: T1, T2, T3 and T5. T4, T6 and
    // T7 drop out because their status is other, null or contract.
    TeacherReportOutcome show(bool pay, QStringList statuses = {StatusPermanent, StatusTemporary, StatusRelief},
                              QList<int> posts = {1, 2, 101})
    {
        return teacherReport(db(), {statuses, posts, pay});
    }
};

QStringList texts(const QList<PostItem> &items)
{
    QStringList out;
    for (const PostItem &p : items)
        out << p.text();
    return out;
}

} // namespace

TEST_P(TeacherReportsTest, StatusAndPostListsComeFromTheStaffRecords)
{
    // Retired staff count; a Null status is left out.
    EXPECT_EQ(statusesInUse(db()),
              (QStringList{StatusRelief, StatusPermanent, StatusTemporary, StatusOther, StatusContract}));
    // T1 and T5 are both permanent and hold post 1, yet the post is offered once.
    EXPECT_EQ(texts(postsOfStatuses(db(), {StatusPermanent})), QStringList{QStringLiteral("01 PT1")});
    // Posts come in number order, 2 before 101, whatever the order of the statuses. The text pads
    // the number to two digits, while key keeps the plain number for the selection.
    const QList<PostItem> posts = postsOfStatuses(db(), {StatusTemporary, StatusRelief});
    EXPECT_EQ(texts(posts), (QStringList{QStringLiteral("02 LS"), QStringLiteral("101 Post101")}));
    EXPECT_EQ(posts.at(1).key, 101);
    EXPECT_EQ(texts(postsOfStatuses(db(), {StatusOther})), QStringList{QStringLiteral("01 PT1")});
    // Quotes in a status are matched as ordinary characters, and no staff member has such a
    // status.
    EXPECT_TRUE(postsOfStatuses(db(), {QStringLiteral("x' OR '1'='1")}).isEmpty());
}

// A missing status or post is refused, each with its own critical prompt. A selection that matches
// nobody is no refusal: the only contract member, T7, holds post 2, so asking for post 1 gives
// Shown with no lines but all 35 columns.
TEST_P(TeacherReportsTest, RefusesWithoutStatusOrPost)
{
    EXPECT_EQ(show(false, {}).result, Result::NoStatus);
    EXPECT_EQ(show(false, {StatusPermanent}, {}).result, Result::NoPost);
    EXPECT_EQ(say->texts(PromptKind::Critical), (QStringList{SelectStatusFromList, SelectLevelFromList}));
    const TeacherReportOutcome none = show(true, {StatusContract}, {1});
    EXPECT_EQ(none.result, Result::Shown);
    EXPECT_TRUE(none.list.lines.isEmpty());
    EXPECT_EQ(none.list.columnCount(), 35);
}

TEST_P(TeacherReportsTest, BothLayoutsOrderedByLocalLevelNameWithThreeCounters)
{
    // Cells 0, 2 and 8 are the running numbers of local level, office and staff member. T1 has 2
    // in all three because T3, in Annapurna, comes first.
    const QString particularsT1 = QStringList{"2",
                                              "Pokhara",
                                              "2",
                                              "S1",
                                              "Adarsha",
                                              "Lekhnath",
                                              "1001",
                                              "061",
                                              "2",
                                              "C1",
                                              "T1",
                                              "dlxnf",
                                              date("2030/01/01"),
                                              "Lakeside",
                                              "Hari",
                                              date("2050/01/01"),
                                              date("2055/01/01"),
                                              date("2060/01/01"),
                                              "LS",
                                              "PT1",
                                              "Post101",
                                              "PT1",
                                              date("2065/01/01"),
                                              date("2090/01/01"),
                                              StatusPermanent}
                                      .join(QLatin1Char('|'));
    // Text fields without a value become a single blank, unknown names NoneItem and missing dates
    // EmptyDate, so no cell is left empty.
    const QString fallbacksT2 = QStringList{"3",       "Pokhara", "3",       " ",       "Bal",
                                            NoneItem,  " ",       " ",       "3",       " ",
                                            "T2",      " ",       " ",       " ",       " ",
                                            EmptyDate, EmptyDate, EmptyDate, NoneItem,  NoneItem,
                                            NoneItem,  "Post101", EmptyDate, EmptyDate, StatusTemporary}
                                    .join(QLatin1Char('|'));
    // The Pokhara rows belong to level keys 1, 3 and 1 in turn. The first number grows at each
    // change of key, so key 1 is numbered 2 for T1 and 4 for T5.
    const TeacherReportOutcome particulars = show(false);
    EXPECT_EQ(joined(particulars.list),
              (QStringList{QStringLiteral("1|Annapurna|1| |Chandra|%}g| | |1| |T3| | | | |") + EmptyDate + "|" +
                               EmptyDate + "|" + EmptyDate + QStringLiteral("|%}g|%}g|%}g|LS|") + EmptyDate + "|" +
                               EmptyDate + "|" + StatusRelief + "| ",
                           particularsT1 + QStringLiteral("|/f]Ssf"), fallbacksT2 + QStringLiteral("| "),
                           // The local level shares a name: sorted together, numbered on each change of key.
                           QStringLiteral("4|Pokhara|4| |Zeta|%}g| | |4| |T5| | | | |") + EmptyDate + "|" + EmptyDate +
                               "|" + EmptyDate + QStringLiteral("|%}g|%}g|%}g|PT1|") + EmptyDate + "|" + EmptyDate +
                               "|" + StatusPermanent + "| "}));
    EXPECT_EQ(particulars.list.columnCount(), 26);

    // The pay layout puts nine cells between the status and the closing remark: subject, remarks
    // and seven amounts. That makes 26 + 9 = 35 columns, with salary at 27 and the remark last at
    // 34.
    const TeacherReportOutcome pay = show(true);
    EXPECT_EQ(pay.list.columnCount(), 35);
    EXPECT_EQ(joined(pay.list).at(1),
              particularsT1 + QStringLiteral("|1,5|BEd|1000.00|200.00|100.00|50.00|30.00|20.00|1400.00|/f]Ssf"));
    EXPECT_EQ(joined(pay.list).at(2), fallbacksT2 + QStringLiteral("| | |0.00|0.00|0.00|0.00|0.00|0.00|0.00| "));
    EXPECT_EQ(pay.list.columns.at(27).caption, QStringLiteral("tna"));
    EXPECT_EQ(pay.list.columns.at(34).caption, RemarkHeading);
}

TEST_P(TeacherReportsTest, ExportIsOfficeDistrictCaptionsAndRows)
{
    const TeacherReportOutcome out = show(false, {StatusRelief}, {2});
    ASSERT_EQ(out.list.lines.size(), 1);
    // Lines are joined with CRLF and none follows the last row, so the comparison also fails on a
    // trailing line break.
    EXPECT_EQ(reports::listText(out.list), QStringLiteral("Jilla Shiksha Karyalaya\r\nKaski\r\n") +
                                               out.list.captions().join(QLatin1Char('\t')) + QStringLiteral("\r\n") +
                                               out.list.lines.at(0).cells.join(QLatin1Char('\t')));
}

HV_DB_TEST_SUITE(TeacherReportsTest);
