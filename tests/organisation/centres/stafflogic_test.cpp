// The centre staff's data side: adding under the next key, updating and
// deleting the row on show, the five checks, the dates and the two searches.
#include "fixture.h"

#include "frame/kit/entrymode.h"
#include "frame/lookups.h"
#include "organisation/messages.h"

using namespace centres_test;
using hv::CentreStaffLogic;
using hv::StaffEntry;

namespace {

// A class name of its own keeps the staff tests in a separate suite from the other tests on the
// same fixture.
class StaffLogicTest : public CentresTest {};

TEST_P(StaffLogicTest, SaveAddsRowsUnderTheNextKeyWithEverySixteenColumns)
{
    // The highest key is 4, so the next one must be 5, not 2 as a count of rows would give.
    addStaff(4, 1, QStringLiteral("Old One"));
    CentreStaffLogic logic;
    StaffEntry e = staffEntry(2);
    // One field is empty and the other holds only blanks; both are stored as NothingGiven.
    e.qualification.clear();
    e.training = QStringLiteral("  ");
    e.held = true;
    ASSERT_TRUE(logic.save(e, hv::CaptionSave).done);
    EXPECT_EQ(logic.lastAdded(), 5);
    EXPECT_EQ(staffRow(5),
              (QStringList{"5", "2", "Sita Sharma", bs("2078-04-01"), hv::NothingGiven, hv::NothingGiven, hv::SexFemale,
                           "1500", "2", "4", hv::CentrePPC, bs("2070-01-01"), "10", "11", "7", "1"}));

    // No check for a person entered twice.
    ASSERT_TRUE(logic.save(e, hv::CaptionSave).done);
    EXPECT_EQ(logic.lastAdded(), 6);
    EXPECT_EQ(count("BalBikash_Teacher"), 3);
    EXPECT_TRUE(prompts.empty());
}

TEST_P(StaffLogicTest, FiveChecksStopEveryActionInOrder)
{
    addStaff(1, 1, QStringLiteral("Kept"));
    struct Case {
        const char *what;
        void (*spoil)(StaffEntry &);
        QString message;
    };
    // All cases but the last also spoil the field of the next check. "no name" clears the sex too,
    // so getting the name message alone proves that the name is checked first and that the checks
    // stop at the first failure.
    const Case cases[] = {
        {"no name", [](StaffEntry &e) { e.name = QStringLiteral(" "); e.sex.clear(); }, hv::EnterNameMessage},
        {"no sex", [](StaffEntry &e) { e.sex.clear(); e.sidText.clear(); }, hv::SelectSexMessage},
        {"no office", [](StaffEntry &e) { e.sidText = QStringLiteral("0"); e.vdc.reset(); }, hv::SelectSchoolMessage},
        {"no local body", [](StaffEntry &e) { e.vdc.reset(); e.type.clear(); }, hv::SelectVdcMessage},
        {"no programme", [](StaffEntry &e) { e.type.clear(); }, hv::SelectProgramMessage},
    };
    const auto before = staffRow(1);
    for (const QString &caption : {hv::CaptionSave, hv::CaptionUpdate, hv::CaptionDelete}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(caption.toStdString() + ": " + c.what);
            prompts.clear();
            // A delete question asked in spite of the failed check would find a yes waiting and
            // remove the row.
            prompts.queueAnswer(true);
            CentreStaffLogic logic;
            StaffEntry e = staffEntry(2);
            // Points at the planted row, so update and delete have a real target and only the
            // check can stop them.
            e.tidText = QStringLiteral("1");
            c.spoil(e);
            EXPECT_FALSE(logic.save(e, caption).done);
            EXPECT_EQ(prompts.texts(Kind::Critical), QStringList{c.message});
            EXPECT_TRUE(prompts.texts(Kind::Ask).isEmpty());
            EXPECT_EQ(count("BalBikash_Teacher"), 1);
            EXPECT_EQ(staffRow(1), before);
        }
    }
}

TEST_P(StaffLogicTest, BadDatesStopTheSaveAtTheirBox)
{
    struct Case {
        const char *what;
        QString adate, estd;
        QString box;
        int selStart, selLength;
    };
    // The selection marks the faulty part. Year 1499 is characters 0 to 3 and the day 00 is
    // characters 8 and 9. In the second case the month is only half typed, so no single part is at
    // fault and all 10 characters are selected.
    const Case cases[] = {
        {"appointment year", bs("1499-01-01"), bs("2070-01-01"), "TxtAdate", 0, 4},
        {"appointment part typed", QStringLiteral("2080") + Sep + "0=" + Sep + "==", bs("2070-01-01"), "TxtAdate", 0, 10},
        {"establishment day", bs("2078-04-01"), bs("2080-12-00"), "TxtESTD", 8, 2},
    };
    CentreStaffLogic logic;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        prompts.clear();
        StaffEntry e = staffEntry(1);
        e.adate = c.adate;
        e.estd = c.estd;
        const hv::SaveOutcome out = logic.save(e, hv::CaptionSave);
        EXPECT_FALSE(out.done);
        // One message is shown for each bad date, and the box named beside it tells the two date
        // fields apart.
        EXPECT_EQ(prompts.texts(Kind::Info).size(), 1);
        EXPECT_EQ(out.focus.box, c.box);
        EXPECT_EQ(out.focus.selStart, c.selStart);
        EXPECT_EQ(out.focus.selLength, c.selLength);
    }
    EXPECT_EQ(count("BalBikash_Teacher"), 0);

    StaffEntry empty = staffEntry(1);
    // An empty appointment date is allowed, unlike a half-typed one. The table is still empty
    // here, so the new row gets key 1.
    empty.adate = hv::EmptyDateBS;
    ASSERT_TRUE(logic.save(empty, hv::CaptionSave).done);
    EXPECT_EQ(staffRow(1).value().at(3), hv::EmptyDateBS);
}

TEST_P(StaffLogicTest, UpdateRewritesTheRowOnShowAndDeleteRemovesIt)
{
    addStaff(1, 1, QStringLiteral("First"));
    addStaff(2, 1, QStringLiteral("Second"));
    CentreStaffLogic logic;
    StaffEntry e = staffEntry(3);
    // Update and delete find the row by this key, not by a remembered click as the centres do.
    e.tidText = QStringLiteral("2");
    e.name = QStringLiteral("Second Renamed");
    e.salary = QStringLiteral("2500.5");
    ASSERT_TRUE(logic.save(e, hv::CaptionUpdate).done);
    // The office changes from 1 to 3 along with the rest. No rule of one row per office applies to
    // staff, so there is no refusal here.
    EXPECT_EQ(staffRow(2),
              (QStringList{"2", "3", "Second Renamed", bs("2078-04-01"), "SLC", "ECD", hv::SexFemale, "2500.5", "2", "4",
                           hv::CentrePPC, bs("2070-01-01"), "10", "11", "7", "0"}));
    EXPECT_EQ(staffRow(1).value().at(2), "First");

    // The no comes first: the row has to survive it before the same call is repeated with a yes.
    prompts.queueAnswer(false);
    EXPECT_FALSE(logic.save(e, hv::CaptionDelete).done);
    EXPECT_EQ(prompts.texts(Kind::Ask), QStringList{hv::DeleteRecordQuestion});
    EXPECT_EQ(count("BalBikash_Teacher"), 2);
    prompts.queueAnswer(true);
    EXPECT_TRUE(logic.save(e, hv::CaptionDelete).done);
    EXPECT_FALSE(staffRow(2).has_value());
    EXPECT_TRUE(staffRow(1).has_value());

    // The row on show is gone: updating it is an error, not a success.
    EXPECT_THROW(logic.save(e, hv::CaptionUpdate), hv::AppError);
}

TEST_P(StaffLogicTest, AFailedInsertLeavesNothingBehind)
{
    // Makes the database refuse inserts into this table, so the error comes from the write itself
    // and not from a check.
    injectFailure(QStringLiteral("BalBikash_Teacher"), QStringLiteral("INSERT"));
    CentreStaffLogic logic;
    EXPECT_THROW(logic.save(staffEntry(1), hv::CaptionSave), hv::AppError);
    EXPECT_EQ(count("BalBikash_Teacher"), 0);
    // A transaction left open would draw later statements into it, so the failed save has to close
    // its own.
    EXPECT_FALSE(hv::inTransaction(db()));
    // lastAdded() must not name a key that was never stored.
    EXPECT_EQ(logic.lastAdded(), 0);
}

TEST_P(StaffLogicTest, SearchByAccountNumberOrByNameAndHeldOnly)
{
    addStaff(1, 2, QStringLiteral("Ram"));
    addStaff(2, 1, QStringLiteral("Rita"), true);
    addStaff(3, 2, QStringLiteral("Hari"), true);
    addStaff(4, 1, QStringLiteral("ramesh"));
    addStaff(5, 4, QStringLiteral("Radha")); // an office without an account number
    const auto keys = [](const QList<hv::StaffRow> &rows) {
        QList<int> out;
        for (const auto &r : rows)
            out << r.tid;
        return out;
    };
    // The rows come office by office and by key within an office: 2 and 4 for office 1, 1 and 3
    // for office 2, then 5 for office 4.
    EXPECT_EQ(keys(CentreStaffLogic::list({}, false)), (QList<int>{2, 4, 1, 3, 5}));
    // A number is matched against the office's account, so both staff of office 2 are found.
    EXPECT_EQ(keys(CentreStaffLogic::list(QStringLiteral("2222"), false)), (QList<int>{1, 3}));
    EXPECT_EQ(keys(CentreStaffLogic::list(QStringLiteral("2222"), true)), (QList<int>{3}));
    EXPECT_EQ(keys(CentreStaffLogic::list(QStringLiteral("9999"), false)), (QList<int>{}));
    // Other text is matched with the beginning of the staff name in any letter case: ramesh, Ram
    // and Radha, but not Rita or Hari.
    EXPECT_EQ(keys(CentreStaffLogic::list(QStringLiteral("ra"), false)), (QList<int>{4, 1, 5}));
    EXPECT_EQ(keys(CentreStaffLogic::list(QStringLiteral("R"), true)), (QList<int>{2}));
    // 0 is a number and so an account search. The office without an account must not be found as
    // if its account were 0.
    EXPECT_EQ(keys(CentreStaffLogic::list(QStringLiteral("0"), false)), (QList<int>{}));
}

TEST_P(StaffLogicTest, ListShowsTheJoinedOfficeAndLocation)
{
    addStaff(1, 2, QStringLiteral("Ram"), true);
    addStaff(2, 4, QStringLiteral("Radha"));
    // addStaff() writes local body 1, so "none" has to be set afterwards.
    hv::exec(db(), "UPDATE BalBikash_Teacher SET VDC = 0 WHERE TID = 2");
    const QList<hv::StaffRow> rows = CentreStaffLogic::list({}, false);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].texts, (QStringList{"1", "Ram", "Bhairab School", "2222", "ZetaM 3", hv::CentrePPC, "10", "12",
                                          hv::HeldCaption}));
    // A missing account and a cleared held flag are empty texts here, whereas the centre list
    // shows NoneMarker and a blank for them.
    EXPECT_EQ(rows[1].texts, (QStringList{"2", "Radha", "Alpine School", "", hv::NoneMarker + "M 3", hv::CentrePPC,
                                          "10", "12", ""}));

    // The account as typed (AcNo), never the numeric key BNum.
    for (const QString &acNo : {QStringLiteral("0101-55501"), QStringLiteral("ABC-9"), QStringLiteral("12345678901234567")}) {
        // The office's account is read anew by each list() call. Its numeric key becomes 1e16, so
        // a list that used BNum would show none of the three texts.
        hv::exec(db(), "UPDATE School SET AcNo = ?, BNum = ? WHERE SID = 2", acNo, 1e16);
        EXPECT_EQ(CentreStaffLogic::list({}, false).at(0).texts[3], acNo);
    }
}

TEST_P(StaffLogicTest, RecordAndCentreOfAnOffice)
{
    // The planted centre and the staff row differ in local body, ward and date, so a value taken
    // from the wrong table would be noticed.
    addCentre(3, 2, 8, hv::CentreECD, 21, 22, false, bs("2069-09-09"));
    addStaff(1, 3, QStringLiteral("Ram"), true, 1750.25);
    const auto s = CentreStaffLogic::record(1);
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->name, "Ram");
    // The name comes from the School table through the office key 3; the staff row holds only that
    // key.
    EXPECT_EQ(s->schoolName, "Chandra School");
    EXPECT_DOUBLE_EQ(s->salary, 1750.25);
    EXPECT_EQ(s->sex, hv::SexFemale);
    EXPECT_TRUE(s->held);
    EXPECT_FALSE(CentreStaffLogic::record(2).has_value());

    // Looks up by office key, while record() takes the staff key. Office 1 has no centre and gives
    // no value, as does staff key 2.
    const auto c = CentreStaffLogic::centreOf(3);
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(c->vdc, 2);
    EXPECT_EQ(c->ward, "8");
    EXPECT_EQ(c->estd, bs("2069-09-09"));
    EXPECT_FALSE(CentreStaffLogic::centreOf(1).has_value());
}

// Supplies the parameters that the TEST_P bodies above need in order to run.
HV_DB_TEST_SUITE(StaffLogicTest);

} // namespace
