/*
 * Checks the list of serving staff with chosen statuses, in its two shapes. The detailed one has a
 * row per staff member; the summary counts them per office under each local level and closes with
 * the number of offices and staff. Both come from staffByStatus(), and statusListRecords() turns
 * the result into records with fields F1, F2 and so on for printing. An empty choice is answered
 * with a message.
 */
#include "staffingtest.h"

#include "reports/staff/legacy_strings.h"
#include "reports/staff/statuslists.h"

using namespace hv;
using namespace hv::staffreports;
using namespace hv::test;

namespace {

// Four cells, as wide as the summary: 6, 42, 27 and 20 signs.
const QString Sep = QStringLiteral("======|") + QString(42, QLatin1Char('=')) + QLatin1Char('|') +
                    QString(27, QLatin1Char('=')) + QLatin1Char('|') + QString(20, QLatin1Char('='));

QString levelTotal(int n)
{
    return QStringLiteral(" |              hDdfM|%1 hgf| ").arg(n);
}

class StatusListTest : public StaffingTest {
protected:
    void SetUp() override
    {
        StaffingTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addPost(1, QStringLiteral("PT1"), ClassPrimary);
        addPost(3, QStringLiteral("S1"), ClassSecondary);
        addPost(4, QStringLiteral("B1"), QStringLiteral("cf=lj="));
        addSchool(1, QStringLiteral("Adarsha"), 1, 1, 200.0);
        addSchool(2, QStringLiteral("Bhanu"), 1, 2, 100.0);
        addSchool(3, QStringLiteral("Chandra"), 2, 1, QVariant());
        addSchool(4, QStringLiteral("Deurali"), 3, 9, 50.0);
        addSchool(5, QStringLiteral("Everest"), 3, 2, 300.0);
        // Staff are added out of order on purpose of the sort: 7 and 5 go in before 1, yet the
        // list must show 1, 5 and 7 by their posts 1, 4 and 99.
        addStaff({7, 1, 99, StatusPermanent}); // post missing
        addStaff({5, 1, 4, StatusPermanent});
        addStaff({1, 1, 1, StatusPermanent});
        addStaff({2, 1, 1, StatusRelief});
        addStaff({3, 1, 3, StatusTemporary});
        addStaff({4, 1, 1, StatusPermanent, 0.0, 0, 1}); // retired
        addStaff({16, 1, 1, StatusPermanent});
        exec(db(), "UPDATE TeacherInfo SET Retire = NULL WHERE TID = 16"); // not known to serve: not listed
        addStaff({8, 2, 1, StatusRelief});
        // The eighth value marks the member as stopped and the eleventh as on leave; neither keeps
        // a member off the list.
        addStaff({13, 2, 1, StatusPermanent, 0.0, 0, 0, 1, {}, 0, 1}); // stopped and on leave: listed
        addStaff({10, 3, 4, StatusPermanent});
        addStaff({11, 4, 1, StatusPermanent});
        addStaff({12, 5, 3, StatusPermanent});
        addStaff({14, 77, 1, StatusPermanent}); // office missing
    }
};

} // namespace

TEST_P(StatusListTest, DetailsListServingStaffByOfficeThenPostThenId)
{
    const StatusListOutcome out = staffByStatus(db(), {{StatusPermanent}, false});
    // Staff 4 and 16 are missing because Retire is 1 and Null, and 14 because office 77 does not
    // exist. Staff 7 stays, with an empty post, although post 99 is missing.
    EXPECT_EQ(joined(out.list),
              (QStringList{QStringLiteral("1|T1|Adarsha|PT1|:yfoL"), QStringLiteral("2|T5|Adarsha|B1|:yfoL"),
                           QStringLiteral("3|T7|Adarsha||:yfoL"), QStringLiteral("4|T13|Bhanu|PT1|:yfoL"),
                           QStringLiteral("5|T10|Chandra|B1|:yfoL"), QStringLiteral("6|T11|Deurali|PT1|:yfoL"),
                           QStringLiteral("7|T12|Everest|S1|:yfoL")}));
    EXPECT_EQ(out.list.captions(), (QStringList{QStringLiteral("l;=g+="), QStringLiteral("lzIfssf] gfd"),
                                                QStringLiteral("ljBfnosf] gfd"), QStringLiteral("kb"),
                                                QStringLiteral("k|s[lt")}));
    const report::RecordSet rs = statusListRecords(out.list, false);
    EXPECT_EQ(rs.fields(), (QStringList{"F1", "F2", "F3", "F4", "F5"}));
    EXPECT_EQ(rs.rowCount(), 7);
    // Records count from 0, so this is the third row, T7, whose missing post must reach the record
    // as empty text.
    EXPECT_EQ(rs.value(2, QStringLiteral("F4")).toString(), QString());
}

TEST_P(StatusListTest, SummaryCountsPerOfficeUnderEachLocalLevelWithTheClosingRows)
{
    const StatusListOutcome out = staffByStatus(db(), {{StatusPermanent, StatusRelief}, true});
    const QString picked = QStringLiteral(":yfoL,/fxt");
    // Adarsha's 4 are staff 1, 2, 5 and 7; staff 3 is temporary and was not picked. Serials start
    // again under each local level, the level totals 6 + 1 + 2 give the closing 9 in 5 offices,
    // and the last cell repeats the picked statuses in every office row.
    EXPECT_EQ(joined(out.list),
              (QStringList{QStringLiteral(" | | | "), QStringLiteral(" |Pokhara| | "),
                           QStringLiteral("1|Adarsha|4|") + picked, QStringLiteral("2|Bhanu|2|") + picked,
                           levelTotal(6), QStringLiteral(" |Annapurna| | "), QStringLiteral("1|Chandra|1|") + picked,
                           levelTotal(1), QStringLiteral(" |Machhapuchchhre| | "),
                           QStringLiteral("1|Deurali|1|") + picked, QStringLiteral("2|Everest|1|") + picked,
                           levelTotal(2), Sep, QStringLiteral(" |hDdfM                5 j^f|9 hgf| "), Sep}));
    EXPECT_EQ(statusListRecords(out.list, true).fields(), (QStringList{"F1", "F2", "F3", "F4"}));
    EXPECT_EQ(statusTitle({StatusPermanent, StatusRelief}), QStringLiteral("lzIfs b/aGbL ljj/)F -:yfoL,/fxt_"));

    // No staff of the status: the office number stays empty.
    exec(db(), "UPDATE TeacherInfo SET Retire = 1 WHERE Status = ?", QVariantList{StatusTemporary});
    // Retiring all temporary staff leaves nobody to list. The closing rows still appear, with 0
    // staff and a gap where the summary above had its 5.
    EXPECT_EQ(joined(staffByStatus(db(), {{StatusTemporary}, true}).list),
              (QStringList{Sep, QStringLiteral(" |hDdfM                 j^f|0 hgf| "), Sep}));
}

TEST_P(StatusListTest, NothingPickedShowsTheMessage)
{
    for (bool summary : {false, true}) {
        const StatusListOutcome out = staffByStatus(db(), {{}, summary});
        EXPECT_EQ(out.result, StatusListOutcome::Result::NoStatus);
        EXPECT_TRUE(out.list.lines.isEmpty());
    }
    // One message for each of the two calls, so both shapes raise it.
    EXPECT_EQ(say->texts(PromptKind::Info), QStringList(2, QStringLiteral("Select Resource Centre from the list.")));
    EXPECT_EQ(pickableStatuses(), (QStringList{":yfoL", "c:yfoL", "/fxt", "cGo"}));
}

HV_DB_TEST_SUITE(StatusListTest);
