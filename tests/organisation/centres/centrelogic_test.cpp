// The centres' data side: the one-centre-per-office saves, the move on update
// and its refusal, the delete of the clicked centre, the checks and the list.
#include "fixture.h"

#include "frame/kit/entrymode.h"
#include "frame/lookups.h"
#include "organisation/messages.h"

using namespace centres_test;
using hv::CentreEntry;
using hv::CentreLogic;

namespace {

// GoogleTest groups tests by the name of their fixture class, so this empty subclass gives the
// centre tests a suite of their own, apart from other tests built on CentresTest.
class CentreLogicTest : public CentresTest {};

TEST_P(CentreLogicTest, SaveInsertsTheCentreAndRewritesItWhenTheOfficeHasOne)
{
    CentreLogic logic;
    CentreEntry e = centreEntry(2);
    // The flag ends up in the last column as 1. The 7 before it is the logged-in user set by the
    // fixture.
    e.held = true;
    ASSERT_TRUE(logic.save(e, hv::CaptionSave).done);
    EXPECT_EQ(centreRow(2), (QStringList{"2", "1", "5", hv::CentreECD, bs("2075-02-10"), "12", "15", "7", "1"}));

    // Saving again for the same office never adds a second centre.
    e.vdc = 0;
    e.male = QStringLiteral("20");
    e.held = false;
    ASSERT_TRUE(logic.save(e, hv::CaptionSave).done);
    EXPECT_EQ(count("BalBikash_Centre"), 1);
    EXPECT_EQ(centreRow(2), (QStringList{"2", "0", "5", hv::CentreECD, bs("2075-02-10"), "20", "15", "7", "0"}));
    EXPECT_TRUE(prompts.empty());
}

TEST_P(CentreLogicTest, ChecksStopEveryActionWithTheirMessageAndWriteNothing)
{
    // The planted centre has 3 in Male, while the entry saved below carries 12, so a write that
    // slipped past a check would show in column 5.
    addCentre(1, 1, 2, hv::CentrePPC, 3, 4);
    struct Case {
        const char *what;
        void (*spoil)(CentreEntry &);
        QString message;
    };
    // Each case spoils a valid entry in one place. The lambdas capture nothing, which is what lets
    // them convert to the plain function pointer in Case.
    const Case cases[] = {
        {"no office key", [](CentreEntry &e) { e.sidText.clear(); }, hv::SelectSchoolMessage},
        {"office key 0", [](CentreEntry &e) { e.sidText = QStringLiteral("0"); }, hv::SelectSchoolMessage},
        {"no local body", [](CentreEntry &e) { e.vdc.reset(); }, hv::SelectVdcMessage},
        {"no programme", [](CentreEntry &e) { e.type.clear(); }, hv::SelectProgramMessage},
    };
    for (const QString &caption : {hv::CaptionSave, hv::CaptionUpdate, hv::CaptionDelete}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(caption.toStdString() + ": " + c.what);
            prompts.clear();
            // If the delete question were asked after all, it would be answered yes and the centre
            // would go, so the count below would catch it.
            prompts.queueAnswer(true);
            CentreLogic logic;
            // Gives update and delete a centre to work on. Otherwise they could fail for want of a
            // clicked row and the check would prove nothing.
            logic.rowClicked(1);
            CentreEntry e = centreEntry(3);
            c.spoil(e);
            EXPECT_FALSE(logic.save(e, caption).done);
            EXPECT_EQ(prompts.texts(Kind::Critical), QStringList{c.message});
            EXPECT_TRUE(prompts.texts(Kind::Ask).isEmpty());
            EXPECT_EQ(count("BalBikash_Centre"), 1);
            EXPECT_EQ(centreRow(1).value().at(5), "3");
        }
    }
}

TEST_P(CentreLogicTest, DateOfEstablishmentIsCheckedOnSavingAndMayBeLeftEmpty)
{
    CentreLogic logic;
    CentreEntry e = centreEntry(1);
    // The month 13 stands at positions 5 and 6 of 2080÷13÷01, as the separator is one character.
    // Hence the selection starts at 5 and is 2 long.
    e.estd = bs("2080-13-01");
    const hv::SaveOutcome bad = logic.save(e, hv::CaptionSave);
    EXPECT_FALSE(bad.done);
    EXPECT_EQ(prompts.texts(Kind::Info), QStringList{"Not a valid Month [Month must be in between 1 to 12]"});
    EXPECT_EQ(bad.focus.box, "TxtESTD");
    EXPECT_EQ(bad.focus.selStart, 5);
    EXPECT_EQ(bad.focus.selLength, 2);
    EXPECT_EQ(count("BalBikash_Centre"), 0);

    // A box never typed into stores the empty date.
    e.estd = QStringLiteral("====") + Sep + "==" + Sep + "==";
    ASSERT_TRUE(logic.save(e, hv::CaptionSave).done);
    EXPECT_EQ(centreRow(1).value().at(4), hv::EmptyDateBS);
}

TEST_P(CentreLogicTest, UpdateMovesTheClickedCentreToTheOfficeInTheBox)
{
    addCentre(1, 1, 2, hv::CentrePPC, 3, 4);
    addCentre(2, 2, 6, hv::CentreOther, 8, 9);
    CentreLogic logic;
    // Update works on the centre remembered from this click; the office in the entry says where it
    // goes.
    ASSERT_TRUE(logic.rowClicked(1).has_value());
    ASSERT_TRUE(logic.save(centreEntry(3), hv::CaptionUpdate).done);
    EXPECT_FALSE(centreRow(1).has_value());
    EXPECT_EQ(centreRow(3), (QStringList{"3", "1", "5", hv::CentreECD, bs("2075-02-10"), "12", "15", "7", "0"}));
    EXPECT_EQ(centreRow(2).value().at(5), "8");
    // The remembered office follows the move. The next update relies on it: it finds the centre
    // under 3 without another click.
    EXPECT_EQ(logic.clickedSid(), 3);

    // Keeping its own office is no move.
    CentreEntry same = centreEntry(3);
    same.male = QStringLiteral("30");
    ASSERT_TRUE(logic.save(same, hv::CaptionUpdate).done);
    EXPECT_EQ(centreRow(3).value().at(5), "30");
    EXPECT_TRUE(prompts.empty());
}

TEST_P(CentreLogicTest, UpdateRefusesToMoveACentreOntoAnOfficeThatHasOne)
{
    addCentre(1, 1, 2, hv::CentrePPC, 3, 4);
    addCentre(2, 2, 6, hv::CentreOther, 8, 9);
    // Both rows are compared whole, so neither a half-done move nor an overwritten target can
    // pass.
    const auto before1 = centreRow(1), before2 = centreRow(2);
    CentreLogic logic;
    logic.rowClicked(1);
    EXPECT_FALSE(logic.save(centreEntry(2), hv::CaptionUpdate).done);
    EXPECT_EQ(prompts.texts(Kind::Critical), QStringList{hv::CentreTakenMessage});
    EXPECT_EQ(centreRow(1), before1);
    EXPECT_EQ(centreRow(2), before2);
    // The clicked centre stays in hand after a refusal, so another office can be tried at once.
    EXPECT_EQ(logic.clickedSid(), 1);
}

TEST_P(CentreLogicTest, UpdateOfACentreDeletedMeanwhileIsAnErrorNotASuccess)
{
    addCentre(1, 1, 2, hv::CentrePPC, 3, 4);
    CentreLogic logic;
    logic.rowClicked(1);
    // Removes the row behind the back of logic, which still remembers office 1.
    hv::exec(db(), "DELETE FROM BalBikash_Centre WHERE SID = 1");
    EXPECT_THROW(logic.save(centreEntry(3), hv::CaptionUpdate), hv::AppError);
    // The failed update must not fall back to inserting the centre under office 3.
    EXPECT_EQ(count("BalBikash_Centre"), 0);
}

TEST_P(CentreLogicTest, DeleteDeletesTheClickedCentreNeverTheOfficeTypedSince)
{
    addCentre(1, 1, 2, hv::CentrePPC, 3, 4);
    addCentre(2, 2, 6, hv::CentreOther, 8, 9);
    CentreLogic logic;
    logic.rowClicked(1);

    // The entry names office 2 while the click was on office 1. Answering no first shows that the
    // question comes before the delete and that refusing keeps both rows.
    prompts.queueAnswer(false);
    EXPECT_FALSE(logic.save(centreEntry(2), hv::CaptionDelete).done);
    EXPECT_EQ(prompts.texts(Kind::Ask), QStringList{hv::DeleteRecordQuestion});
    EXPECT_EQ(count("BalBikash_Centre"), 2);

    prompts.queueAnswer(true);
    EXPECT_TRUE(logic.save(centreEntry(2), hv::CaptionDelete).done);
    EXPECT_FALSE(centreRow(1).has_value());
    EXPECT_TRUE(centreRow(2).has_value());
    // Nothing is in hand after a delete, so a second one can't hit another centre by accident.
    EXPECT_EQ(logic.clickedSid(), 0);

    // With no row in hand a delete asks nothing and deletes nothing.
    prompts.clear();
    prompts.queueAnswer(true);
    EXPECT_FALSE(logic.save(centreEntry(2), hv::CaptionDelete).done);
    EXPECT_TRUE(prompts.texts(Kind::Ask).isEmpty());
    EXPECT_TRUE(centreRow(2).has_value());
}

TEST_P(CentreLogicTest, ListShowsTheJoinedNamesTotalsAndHeldFlag)
{
    // Planted out of order as 3, 1, 4; the list comes back by office key. Office 3 has local body
    // 0 and office 4 has one missing from VDC, and both must still be listed, with NoneMarker in
    // place of the name.
    addCentre(3, 0, 7, hv::CentreOther, 5, 6, true);
    addCentre(1, 2, 2, hv::CentrePPC, 3, 4);
    addCentre(4, 9, 1, hv::CentreECD, 0, 2); // a local body that is gone
    const QList<hv::CentreRow> rows = CentreLogic::list({}, false);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].sid, 1);
    EXPECT_EQ(rows[0].texts,
              (QStringList{"1", "Alpha School", "1111", "AaruM 2", hv::CentrePPC, "3", "4", "7", " "}));
    // The fourth text joins local body, "M " and ward; the eighth is the total, 5 + 6 = 11.
    EXPECT_EQ(rows[1].texts,
              (QStringList{"3", "Chandra School", "3333", hv::NoneMarker + "M 7", hv::CentreOther, "5", "6", "11",
                           hv::HeldCaption}));
    EXPECT_EQ(rows[2].texts,
              (QStringList{"4", "Alpine School", hv::NoneMarker, hv::NoneMarker + "M 1", hv::CentreECD, "0", "2", "2",
                           " "}));
    // The joined names are what the look-ups give.
    EXPECT_EQ(rows[0].texts[1], hv::getFieldByID(hv::fld::School::Name, hv::fld::School::SID, 1));

    // The account number as typed (AcNo), never the numeric key BNum.
    for (const QString &acNo : {QStringLiteral("0101-55501"), QStringLiteral("ABC-9"), QStringLiteral("12345678901234567")}) {
        hv::exec(db(), "UPDATE School SET AcNo = ?, BNum = ? WHERE SID = 1", acNo, 1e16);
        EXPECT_EQ(CentreLogic::list({}, false).at(0).texts[2], acNo);
    }
    // chopped(3) cuts off "M 1" and leaves the local body's name alone; it fits a ward of one
    // digit.
    EXPECT_EQ(rows[2].texts[3].chopped(3), hv::getFieldByID(hv::fld::VDC::Name, hv::fld::VDC::SN, 9));
}

TEST_P(CentreLogicTest, ListSearchesByTheBeginningOfTheOfficeNameAndHeldOnly)
{
    addCentre(1, 1, 2, hv::CentrePPC, 3, 4, true);
    addCentre(2, 1, 2, hv::CentrePPC, 3, 4);
    addCentre(4, 1, 2, hv::CentrePPC, 3, 4);
    const auto keys = [](const QList<hv::CentreRow> &rows) {
        QList<int> out;
        for (const auto &r : rows)
            out << r.sid;
        return out;
    };
    // Letter case doesn't count here: "alp" finds Alpha and Alpine.
    EXPECT_EQ(keys(CentreLogic::list(QStringLiteral("alp"), false)), (QList<int>{1, 4}));
    EXPECT_EQ(keys(CentreLogic::list(QStringLiteral("Alpi"), false)), (QList<int>{4}));
    // Every office name contains "School" but none begins with it.
    EXPECT_EQ(keys(CentreLogic::list(QStringLiteral("School"), false)), (QList<int>{}));
    // The percent sign is searched for as itself. Passed on as an SQL wildcard, it would list all
    // three centres.
    EXPECT_EQ(keys(CentreLogic::list(QStringLiteral("%"), false)), (QList<int>{}));
    // The two conditions are combined: Alpine matches the text but is not held.
    EXPECT_EQ(keys(CentreLogic::list(QStringLiteral("Al"), true)), (QList<int>{1}));
    EXPECT_EQ(keys(CentreLogic::list({}, true)), (QList<int>{1}));
}

TEST_P(CentreLogicTest, RowClickedReadsTheCentreOfTheOffice)
{
    addCentre(3, 2, 7, hv::CentreOther, 5, 6, true, bs("2071-03-04"));
    CentreLogic logic;
    const auto c = logic.rowClicked(3);
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(c->schoolName, "Chandra School");
    EXPECT_EQ(c->vdc, 2);
    EXPECT_EQ(c->ward, "7");
    EXPECT_EQ(c->type, hv::CentreOther);
    EXPECT_EQ(c->estd, bs("2071-03-04"));
    EXPECT_EQ(c->male, "5");
    EXPECT_EQ(c->female, "6");
    EXPECT_TRUE(c->held);
    EXPECT_FALSE(logic.rowClicked(2).has_value());
    // The office is remembered even though it has no centre, so clickedSid() alone doesn't prove
    // that there is one.
    EXPECT_EQ(logic.clickedSid(), 2);
    EXPECT_FALSE(logic.rowClicked(0).has_value());
}

TEST_P(CentreLogicTest, LocalBodiesOfferNoneFirstThenByName)
{
    const QList<hv::LocalBody> list = hv::localBodyChoices();
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0].sn, 0);
    // Key 0 with NoneMarker is added ahead of the two rows of the table. Aaru then comes before
    // Zeta although its key is the higher, so position and key must not be mixed up.
    EXPECT_EQ(list[0].name, hv::NoneMarker);
    EXPECT_EQ(list[1].name, "Aaru");
    EXPECT_EQ(list[1].sn, 2);
    EXPECT_EQ(list[2].name, "Zeta");
}

// Without this the tests above would be defined but given no parameters to run with.
HV_DB_TEST_SUITE(CentreLogicTest);

} // namespace
