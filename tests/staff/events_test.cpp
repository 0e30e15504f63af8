// Service events: what recording, rewriting and deleting write, the pay fixing
// and the descriptions.
#include "eventfixture.h"

#include "calendar/money.h"

namespace {

using namespace hv;
using namespace hv::staff;
using namespace hv::test;

// Drives the service-event functions against a database and checks three places after a call: the
// staff row, the stored event and the audit rows. A test drafts an event with currentState,
// changes some fields, then passes it to recordEvent or rewriteEvent, and the number recordEvent
// returns is the key for reading, rewriting and deleting it. The failure tests show that these
// writes stand or fall together. The last two tests need no database: they give the pay fixing and
// the description builder their input directly and compare the results.
const QString D1 = QStringLiteral("2081\u00F705\u00F701");
const QString D2 = QStringLiteral("2081\u00F706\u00F715");

class EventsTest : public EventTest {};

TEST_P(EventsTest, EachActionChangesTheStaffRecordAsItsTableSays)
{
    // A case edits a drafted event and names the staff state expected from it. Fields that change
    // leaves alone keep the drafted values, so a transfer gives "2|1|..." with only the office
    // moved.
    struct Case {
        QString action;
        std::function<void(ServiceEvent &)> change;
        QString after; // SID|Level|Status|HM|Retire|Stop|Tech|Leave of Ram afterwards
    };
    const QList<Case> cases = {
        {ActionTransfer, [](ServiceEvent &e) { e.sid2 = 2; }, "2|1|:yfoL|0|0|0|0|0"},
        {ActionPromotion,
         [](ServiceEvent &e) {
             e.level2 = 2;
             e.adate = D2;
             e.cSalary = 21000;
             e.cGrade = 2400;
         },
         "1|2|:yfoL|0|0|0|0|0"},
        {ActionRetirement, [](ServiceEvent &e) { e.retire = true; }, "1|1|:yfoL|0|1|0|0|0"},
        {ActionStop,
         [](ServiceEvent &e) {
             e.rokka = true;
             e.cause = "held";
         },
         "1|1|:yfoL|0|0|1|0|0"},
        {ActionServiceChange,
         [](ServiceEvent &e) {
             e.status2 = StatusTemporary;
             e.technical = true;
             e.hm = true;
         },
         "1|1|c:yfoL|1|0|0|1|0"},
        {ActionLeave,
         [](ServiceEvent &e) {
             e.leave = true;
             e.cause = "study";
         },
         "1|1|:yfoL|0|0|0|0|1"},
        {ActionOther, [](ServiceEvent &e) { e.cause = "note"; }, "1|1|:yfoL|0|0|0|0|0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.action.toStdString());
        // The cases share one staff row in one database, so the row goes back to the same start
        // first; otherwise the office 2 left by the transfer would show up in the promotion case.
        // This must come before currentState, which drafts the event from the row.
        exec(db(), "UPDATE TeacherInfo SET SID = 1, Level = 1, Status = ?, HM = 0, Retire = 0, Stop = 0, Tech = 0, "
                   "Leave = 0, Grade = 2500, Adate = ? WHERE TID = 1",
             QVariantList{StatusPermanent, QStringLiteral("2070\u00F701\u00F715")});
        ServiceEvent e = currentState(Ram, c.action);
        c.change(e);
        // Counted afresh for each case, because the audit rows of earlier cases stay in the table.
        const int before = count("UserRecord");
        const int sn = recordEvent(e, Ram);
        EXPECT_EQ(afterState(Ram), c.after);
        EXPECT_EQ(count("UserRecord"), before + 1);
        // Only a promotion moves the appointment date and the grade; none moves the salary.
        const bool promotion = c.action == ActionPromotion;
        EXPECT_EQ(textOr(staffValue(Ram, "Adate")), promotion ? D2 : QStringLiteral("2070\u00F701\u00F715"));
        EXPECT_EQ(doubleOr(staffValue(Ram, "Grade")), promotion ? 2400 : 2500);
        // The promotion carries cSalary 21000, yet the staff row keeps 20000: the new salary is
        // stored with the event only.
        EXPECT_EQ(doubleOr(staffValue(Ram, "Salary")), 20000);
        // The retirement case sets the Retire flag but leaves this date as it was, like the other
        // actions.
        EXPECT_EQ(textOr(staffValue(Ram, "Rdate")), QStringLiteral("2095\u00F701\u00F701"));

        // Rewritten: the after-state applies again; deleted: nothing is undone.
        exec(db(), "UPDATE TeacherInfo SET SID = 1, Level = 1, Status = ?, HM = 0, Retire = 0, Stop = 0, Tech = 0, "
                   "Leave = 0 WHERE TID = 1",
             QVariantList{StatusPermanent});
        // The reset just above makes this check count: the transfer had moved Ram to office 2, the
        // reset puts him back in 1, and only the rewrite can bring the 2 back. Without the reset,
        // the values left by recordEvent would pass even if the rewrite wrote nothing to the staff
        // row.
        rewriteEvent(sn, e, Ram);
        EXPECT_EQ(afterState(Ram), c.after);
        deleteEvent(sn, ProfileCaption);
        EXPECT_EQ(afterState(Ram), c.after);
        EXPECT_FALSE(readEvent(sn).has_value());
        const QList<AuditRow> a = audit();
        // Must be an ASSERT, since the lines below index from size - 3 and a shorter list would be
        // read out of range.
        ASSERT_GE(a.size(), 3);
        EXPECT_EQ(a.at(a.size() - 3).action, "&Save");
        EXPECT_EQ(a.at(a.size() - 2).action, "&Update");
        EXPECT_EQ(a.last().action, "Delete");
        // The last three rows belong to this case, in the order record, rewrite, delete. Their
        // code is the event's number, not the staff member's.
        for (int i = a.size() - 3; i < a.size(); ++i) {
            EXPECT_EQ(a.at(i).record, "PI Profile");
            EXPECT_EQ(a.at(i).code, sn);
            EXPECT_EQ(a.at(i).uid, int(Clerk));
            EXPECT_EQ(a.at(i).date, TodayBS);
        }
    }
}

TEST_P(EventsTest, TheRowHoldsEveryValueAndEmptyDatesAsTheEmptyDate)
{
    ServiceEvent e = currentState(Ram, ActionPromotion);
    e.level2 = 2;
    e.adate = D2;
    // Two kinds of missing date, the untouched entry text and the empty string, both have to read
    // back as EmptyDate.
    e.faDate = UntouchedDate;
    e.rdate = QStringLiteral("");
    e.pSalary = 20000;
    // Amounts are rounded when stored: 2500.004 is 250000.4 paisa and comes back as exactly
    // 2500.00.
    e.pGrade = 2500.004;
    e.cSalary = 21000;
    e.cGrade = 2400;
    e.remarks = "ok";
    const int sn = recordEvent(e, Ram);
    EXPECT_EQ(sn, 1); // the first event of an empty table
    EXPECT_EQ(audit().size(), 1);
    const auto stored = readEvent(sn);
    ASSERT_TRUE(stored);
    const ServiceEvent &s = stored->event;
    EXPECT_EQ(s.tid, int(Ram));
    EXPECT_EQ(s.date, D1);
    EXPECT_EQ(s.action, ActionPromotion);
    EXPECT_EQ(s.faDate, EmptyDate);
    EXPECT_EQ(s.rdate, EmptyDate);
    EXPECT_EQ(s.adate, D2);
    EXPECT_EQ(s.level1, 1);
    EXPECT_EQ(s.level2, 2);
    EXPECT_EQ(s.uid, int(Clerk));
    EXPECT_FALSE(s.edit);
    EXPECT_EQ(s.pGrade, 2500.0); // to the paisa
    EXPECT_EQ(s.cGrade, 2400.0);
    EXPECT_EQ(s.remarks, "ok");
    // The draft sets only numbers; the names of posts, office and staff member come with the event
    // when readEvent fetches it.
    EXPECT_EQ(stored->names.post1, "Post One");
    EXPECT_EQ(stored->names.post2, "Post Two");
    EXPECT_EQ(stored->names.office1, AlphaSchool);
    EXPECT_EQ(stored->staffName, "Ram Bahadur");
    // Numbers run on across staff members: Sita's first event gets 2 because Ram's took 1.
    EXPECT_EQ(recordEvent(currentState(Sita, ActionOther), Sita), 2);
}

TEST_P(EventsTest, AnAcceptedEventRewrittenIsNotAcceptedAgain)
{
    const int sn = recordEvent(currentState(Ram, ActionOther), Ram);
    // Accepts the event directly in the table, under another user's number. The rewrite must then
    // clear Edit and put the clerk's number back, so that changed content doesn't keep an
    // acceptance given to the old content.
    exec(db(), "UPDATE PIProfile SET Edit = 1, UID = 4 WHERE SN = ?", sn);
    ServiceEvent e = currentState(Ram, ActionOther);
    e.cause = "changed";
    rewriteEvent(sn, e, Ram);
    const auto s = readEvent(sn);
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->event.edit);
    EXPECT_EQ(s->event.uid, int(Clerk));
    EXPECT_EQ(s->event.cause, "changed");
}

TEST_P(EventsTest, AFailureLeavesNeitherTheEventNorTheStaffChange)
{
    // The two tables stand for two points of failure: the update of the staff row and the insert
    // of the audit row. Whichever one fails, the event, the staff change and the audit row must
    // all be absent.
    for (const char *table : {"TeacherInfo", "UserRecord"}) {
        SCOPED_TRACE(table);
        ServiceEvent e = currentState(Ram, ActionTransfer);
        e.sid2 = 2;
        const QString statement = QString::fromLatin1(table) == "TeacherInfo" ? "UPDATE" : "INSERT";
        injectFailure(table, statement);
        EXPECT_THROW(recordEvent(e, Ram), AppError);
        EXPECT_EQ(events(), 0);
        EXPECT_EQ(afterState(Ram), "1|1|:yfoL|0|0|0|0|0");
        EXPECT_TRUE(audit().isEmpty());
        // The trigger has to go before the next pass, which should fail at its own table, and
        // before the recordEvent after the loop, which should succeed. PostgreSQL wants the table
        // named in DROP TRIGGER, while SQLite takes the trigger name alone.
        exec(db(), isPg() ? QStringLiteral("DROP TRIGGER hv_fail_%1_%2 ON %3").arg(QString(table).toLower(),
                                                                                   statement.toLower(), table)
                          : QStringLiteral("DROP TRIGGER hv_fail_%1_%2").arg(QString(table).toLower(),
                                                                              statement.toLower()));
    }
    // A rewrite and a delete that fail keep the stored event as it was.
    const int sn = recordEvent(currentState(Ram, ActionOther), Ram);
    // Set only after the event is recorded, because recordEvent writes an audit row too. It stays
    // in place to the end, so it makes both the rewrite and the delete fail.
    injectFailure("UserRecord", "INSERT");
    ServiceEvent e = currentState(Ram, ActionTransfer);
    e.sid2 = 2;
    EXPECT_THROW(rewriteEvent(sn, e, Ram), AppError);
    EXPECT_EQ(readEvent(sn)->event.action, ActionOther);
    EXPECT_EQ(afterState(Ram), "1|1|:yfoL|0|0|0|0|0");
    EXPECT_THROW(deleteEvent(sn, ProfileCaption), AppError);
    EXPECT_TRUE(readEvent(sn).has_value());
}

TEST_P(EventsTest, AStaffMemberWithoutARecordGetsNoEvent)
{
    ServiceEvent e = currentState(Ram, ActionOther);
    EXPECT_THROW(recordEvent(e, 99), AppError);
    EXPECT_EQ(events(), 0);
    EXPECT_TRUE(audit().isEmpty());
    // The draft and the staff member are valid here, so the throw comes from the missing event 42.
    // Unlike this, deleteEvent answers a missing event with false.
    EXPECT_THROW(rewriteEvent(42, e, Ram), AppError); // an event deleted meanwhile
    EXPECT_TRUE(audit().isEmpty());
}

TEST_P(EventsTest, DeletingAnEventAnotherUserRemovedRecordsNothing)
{
    const int sn = recordEvent(currentState(Ram, ActionOther), Ram);
    const qsizetype before = audit().size();
    // The result tells whether a row was really removed, and the audit row is written only when it
    // is true.
    EXPECT_TRUE(deleteEvent(sn, ProfileCaption));
    EXPECT_EQ(audit().size(), before + 1);
    // The second clerk's delete of the same event finds nothing.
    EXPECT_FALSE(deleteEvent(sn, ProfileCaption));
    EXPECT_EQ(audit().size(), before + 1);
    EXPECT_FALSE(deleteEvent(42, LogCaption));
    EXPECT_EQ(audit().size(), before + 1);
}

TEST_P(EventsTest, ScaleLookUpsGiveZeroForAMissingRowOrNull)
{
    // Gives post 9 a scale row with Null amounts, while post 7 has no row at all; both must read
    // as 0.
    exec(db(), "INSERT INTO SalarySheet (SN, LID) VALUES (9, 9)");
    EXPECT_EQ(GetSalary(2), 21000);
    EXPECT_EQ(GetPerGrade(2), 800);
    EXPECT_EQ(GetSalary(7), 0);
    EXPECT_EQ(GetPerGrade(9), 0);
    EXPECT_EQ(GetGrade(Ram), 2500);
    EXPECT_EQ(GetGrade(99), 0);
    // This form looks up the new post's scale itself: 22500 - 21000 = 1500, which is 1.875 steps
    // of 800, so 2 plus one more, and 3 x 800 = 2400.
    const PayFixing f = fixPromotionPay(20000, 2500, 1, 2);
    EXPECT_EQ(f.gradeAfter, 2400);
    EXPECT_EQ(f.salaryAfter, 21000);
    // With no scale row the salary and the step are both 0, so the total is 0 and nothing is
    // divided by the zero step.
    EXPECT_EQ(fixPromotionPay(20000, 2500, 1, 7).totalAfter, 0);
}

HV_DB_TEST_SUITE(EventsTest);

TEST(PayFixing, TheExamplesAndTheEdges)
{
    struct Case {
        double p, g, s, step;
        int l1, l2;
        double gradeAfter, totalAfter;
    };
    // The grade is the excess over the new scale in steps, rounded up, plus one step: 22600 -
    // 21000 = 1600 is 2 steps, so 3 x 800 = 2400. With no excess there is no extra step either. In
    // the 750 row a quotient a hair above 2 would round up to 3 and give 3000 instead of 2250, so
    // the sums must be on whole paisa first.
    const Case cases[] = {
        {20000, 2500, 21000, 800, 1, 2, 2400, 23400},  // 1.875 steps: 2, then one more
        {20000, 2600, 21000, 800, 1, 2, 2400, 23400},  // exactly 2 steps stays 2
        {20000, 1000, 21000, 800, 1, 2, 0, 21000},     // pay before equals the scale
        {20000, 500, 21000, 800, 1, 2, 0, 21000},      // below the scale
        {20000, 2500, 21000, 0, 1, 2, 0, 21000},       // no grade step
        {20000, 2500, 21000, 800, 2, 2, 2500, 23500},  // same post keeps the grade
        {20000.1, 2499.9, 21000, 750, 1, 2, 2250, 23250}, // 2 steps on whole paisa, not 2.0000000001
        {20000.01, 1000, 21000, 0.01, 1, 2, 0.02, 21000.02},
    };
    for (const Case &c : cases) {
        // The form with six arguments takes the scale salary and the step from the caller and so
        // needs no database.
        const staff::PayFixing f = staff::fixPromotionPay(c.p, c.g, c.l1, c.l2, c.s, c.step);
        EXPECT_DOUBLE_EQ(f.gradeAfter, c.gradeAfter) << c.p << " " << c.g << " " << c.step;
        EXPECT_DOUBLE_EQ(f.totalAfter, c.totalAfter);
        EXPECT_DOUBLE_EQ(f.salaryAfter, c.s);
        EXPECT_DOUBLE_EQ(f.totalBefore, hv::RoundPaisa(c.p + c.g));
    }
}

TEST(Descriptions, EveryFormInBothLists)
{
    using namespace hv::staff;
    ServiceEvent e;
    e.adate = "2081\u00F706\u00F715";
    e.rdate = "2081\u00F712\u00F730";
    e.cause = "study leave";
    e.level1 = 1;
    e.level2 = 2;
    e.status1 = StatusTemporary;
    e.status2 = StatusPermanent;
    const EventNames n{"Alpha", "Beta", "Post One", "Post Two"};
    const QString br = "\r\n";
    // Sets the action on the shared event and leaves its other fields standing, so each call
    // depends on the assignments made before it. Moving a block changes what the later ones
    // describe.
    const auto both = [&](const QString &action, const QString &window, const QString &log) {
        e.action = action;
        EXPECT_EQ(describeEvent(e, n, DescriptionForm::Window), window) << action.toStdString();
        EXPECT_EQ(describeEvent(e, n, DescriptionForm::Log), log) << action.toStdString();
    };
    both(ActionTransfer, "klxnf]M Alpha" + br + "bf]>f]M Beta", "klxnf]M Alpha" + br + "bf]>f]M Beta");
    // Only the log puts the appointment date in front, and only for a promotion that changes the
    // post or the status.
    const QString p = e.adate + " ";
    both(ActionPromotion, "klxnf]M Post One, c:yfoL" + br + "bf]>f]M Post Two, :yfoL",
         p + "klxnf]M Post One, c:yfoL" + br + "bf]>f]M Post Two, :yfoL");
    // Both statuses are now equal, so the status is written once, after the new post.
    e.status2 = StatusTemporary;
    both(ActionPromotion, "klxnf]M Post One" + br + "bf]>f]M Post Two, c:yfoL",
         p + "klxnf]M Post One" + br + "bf]>f]M Post Two, c:yfoL");
    // With the same post on both sides, the second line holds the new status alone.
    e.level2 = 1;
    e.status2 = StatusPermanent;
    both(ActionPromotion, "klxnf]M Post One, c:yfoL" + br + "bf]>f]M :yfoL",
         p + "klxnf]M Post One, c:yfoL" + br + "bf]>f]M :yfoL");
    // Neither post nor status differs, so one line remains and the log drops its date as well.
    e.status2 = StatusTemporary;
    both(ActionPromotion, "Post One, c:yfoL", "Post One, c:yfoL");
    both(ActionRetirement, "cjsf; ldltM 2081\u00F712\u00F730", "cjsf; ldltM 2081\u00F712\u00F730");
    for (const QString &a : {ActionStop, ActionLeave, ActionOther})
        both(a, "study leave", "study leave");
    e.technical = true;
    e.hm = true;
    both(ActionServiceChange, "Post One, c:yfoL" + br + "k|ljlws, k|=c=", "Post One, c:yfoL" + br + "k|ljlws, k|=c=");
    // When the status changes, the old and new status replace the post line. The comma and the two
    // spaces at the end belong to the expected text.
    e.technical = false;
    e.hm = false;
    e.status2 = StatusRelief;
    both(ActionServiceChange, "klxnf]M c:yfoL" + br + "bf]>f]M /fxt" + br + "ck|fljlws,  ",
         "klxnf]M c:yfoL" + br + "bf]>f]M /fxt" + br + "ck|fljlws,  ");
    // An unknown action gives an empty text, not an error.
    both("something else", "", "");
}

} // namespace
