// The service-event log "Teacher Activities Message": period, ticks, list,
// delete, export and MsgReport.
#include "eventfixture.h"

#include "staff/eventlogwindow.h"

#include "district/district.h"
#include "district/statementcounter.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

using namespace hv;
using namespace hv::staff;
using namespace hv::test;

class EventLogTest : public EventTest {
protected:
    // An event of a staff member on a date, accepted or not.
    int addEvent(int tid, const QString &date, const QString &action, bool accepted, const QString &cause = {})
    {
        // Starts from the staff member's row as it is now, so an earlier event that changed the
        // row also affects the next one.
        ServiceEvent e = currentState(tid, action);
        e.date = date;
        e.cause = cause;
        // Overwrites the flag copied from the row: any action other than retirement records the
        // person as not retired.
        e.retire = action == ActionRetirement;
        // Moves to post 2 with an appointment date of its own, different from the event date, so
        // that the two can be told apart in the log text.
        if (action == ActionPromotion) {
            e.level2 = 2;
            e.adate = "2081\u00F706\u00F701";
        }
        const int sn = recordEvent(e, tid);
        // Acceptance is the Edit column set to 1, written straight to the table. Events from
        // recordEvent are expected to start as not accepted.
        if (accepted)
            exec(db(), "UPDATE PIProfile SET Edit = 1 WHERE SN = ?", sn);
        return sn;
    }

    QAction *action(EventLogWindow &w, const char *name) const
    {
        auto *a = w.findChild<QAction *>(QString::fromLatin1(name));
        EXPECT_NE(a, nullptr) << name;
        return a;
    }
    static QTreeWidget *list(EventLogWindow &w) { return w.findChild<QTreeWidget *>("ListView1"); }
    static QString cell(EventLogWindow &w, int row, int column)
    {
        // Columns as the tests read them: 0 the hidden key, 1 the running number, 2 the date, 3
        // the name, 4 the action, 5 the description.
        return list(w)->topLevelItem(row)->text(column);
    }
};

TEST_P(EventLogTest, AnEmptyTableGivesTheEmptyPeriodAndNoRows)
{
    EventLogWindow w;
    w.loadPeriod();
    EXPECT_EQ(w.windowTitle(), "Teacher Activities Message");
    EXPECT_EQ(w.findChild<QLineEdit *>("TxtDateFrom")->displayText(), EmptyDate);
    EXPECT_EQ(w.findChild<QLineEdit *>("TxtDateTo")->displayText(), EmptyDate);
    w.showClicked();
    EXPECT_EQ(list(w)->topLevelItemCount(), 0);
    // With no rows there is nothing to print or export, so both buttons stay off even after Show.
    EXPECT_FALSE(w.findChild<QPushButton *>("CmdPrint")->isEnabled());
    EXPECT_FALSE(w.findChild<QPushButton *>("CmdExport")->isEnabled());
}

TEST_P(EventLogTest, TheTicksChooseAcceptedNotAcceptedOrAll)
{
    // Recorded out of date order on purpose. The keys run 1 to 4 in this order, but by date the
    // causes read b, a, d, c.
    addEvent(Ram, "2081\u00F704\u00F710", ActionOther, false, "a");
    addEvent(Sita, "2081\u00F703\u00F701", ActionOther, true, "b");
    addEvent(Ram, "2081\u00F709\u00F701", ActionStop, false, "c");
    addEvent(Sita, "2081\u00F706\u00F701", ActionLeave, true, "d");
    EventLogWindow w;
    w.loadPeriod();
    // The period offered runs from the earliest event to the latest, whether accepted or not: b
    // and c mark the two ends.
    EXPECT_EQ(w.findChild<QLineEdit *>("TxtDateFrom")->displayText(), "2081\u00F703\u00F701");
    EXPECT_EQ(w.findChild<QLineEdit *>("TxtDateTo")->displayText(), "2081\u00F709\u00F701");
    EXPECT_EQ(list(w)->topLevelItemCount(), 0); // nothing until Show
    EXPECT_TRUE(list(w)->isColumnHidden(0));

    // Joins the running number and the description of each row, so one comparison checks which
    // rows are listed, their order and their numbering.
    const auto causes = [&] {
        QStringList out;
        for (int r = 0; r < list(w)->topLevelItemCount(); ++r)
            out << cell(w, r, 1) + ":" + cell(w, r, 5);
        return out;
    };
    // Opened: only "Change not Accepted" ticked.
    EXPECT_EQ(w.filter(), "Not Accept");
    w.showClicked();
    EXPECT_EQ(causes(), (QStringList{"1:a", "2:c"}));
    action(w, "MnuAccepted")->setChecked(true); // both ticked: accepted only
    // The filter follows the ticks at once, while the rows change only on Show.
    EXPECT_EQ(w.filter(), "Accept");
    EXPECT_EQ(causes(), (QStringList{"1:a", "2:c"})); // ticks alone do not refill
    w.showClicked();
    EXPECT_EQ(causes(), (QStringList{"1:b", "2:d"}));
    action(w, "MnuAccepted")->setChecked(false);
    action(w, "Mnunotaccepted")->setChecked(false);
    EXPECT_EQ(w.filter(), "All");
    w.showClicked();
    EXPECT_EQ(causes(), (QStringList{"1:b", "2:a", "3:d", "4:c"})); // by date, numbered from 1
    // Event b was recorded second, so its key is 2 although it stands first by date.
    EXPECT_EQ(cell(w, 0, 0), "2");                                  // the hidden key
    EXPECT_EQ(cell(w, 0, 2), "2081\u00F703\u00F701");
    EXPECT_EQ(cell(w, 0, 3), "Sita Kumari");
    EXPECT_EQ(cell(w, 0, 4), ActionOther);

    // The period narrows the list, both ends included.
    w.findChild<QLineEdit *>("TxtDateFrom")->setText("2081\u00F704\u00F710");
    // Events a and d lie exactly on the two ends and stay. Event b, a month before the start, and
    // c, three months after the end, drop out.
    w.findChild<QLineEdit *>("TxtDateTo")->setText("2081\u00F706\u00F701");
    w.showClicked();
    EXPECT_EQ(causes(), (QStringList{"1:a", "2:d"}));
}

TEST_P(EventLogTest, ARewrittenEventIsListedAsNotAcceptedAgainWithItsLogDescription)
{
    const int sn = addEvent(Ram, "2081\u00F705\u00F701", ActionPromotion, true);
    EventLogLogic log;
    // The bounds are wide enough to take in every event here, so only the filter decides what is
    // listed.
    log.load(EmptyDate, "9999", FilterNotAccept);
    EXPECT_TRUE(log.rows().isEmpty());
    const ServiceEvent e = readEvent(sn)->event;
    // The event is written back unchanged. Rewriting alone must withdraw the acceptance, which is
    // why the same filter now finds it.
    rewriteEvent(sn, e, Ram);
    log.load(EmptyDate, "9999", FilterNotAccept);
    ASSERT_EQ(log.rows().size(), 1);
    // The date is the appointment date that addEvent set for a promotion, 06-01, and not the event
    // date, 05-01. The post names come from the levels before and after, 1 and 2.
    EXPECT_EQ(log.rows().first().at(5), "2081\u00F706\u00F701 klxnf]M Post One\r\nbf]>f]M Post Two, :yfoL");
    // A staff member who is gone reads "%}g".
    exec(db(), "DELETE FROM TeacherInfo WHERE TID = 1");
    // The event outlives the staff row and must still be listed, with the marker in place of the
    // name.
    log.load(EmptyDate, "9999", FilterAll);
    EXPECT_EQ(log.rows().first().at(3), NoneMarker);
}

TEST_P(EventLogTest, DeleteAsksTheRightAndRefillsWithThePeriodAndTicks)
{
    addEvent(Ram, "2081\u00F704\u00F710", ActionOther, false, "a");
    const int second = addEvent(Ram, "2081\u00F705\u00F710", ActionRetirement, false);
    addEvent(Sita, "2081\u00F706\u00F710", ActionOther, true, "c");
    EventLogWindow w;
    w.loadPeriod();
    w.showClicked();
    // Two rows of three: the third event is accepted, and the window opens with only the not
    // accepted ones ticked.
    ASSERT_EQ(list(w)->topLevelItemCount(), 2);
    EXPECT_FALSE(action(w, "MnuDelete")->isEnabled());
    // Called directly although the menu entry is off, to show that the handler checks for a
    // selection itself.
    w.deleteClicked();
    EXPECT_EQ(shown(), QStringList{"C:Select Profile Record from the grid."});
    // Rows are in date order, so index 1 is the retirement of 05-10, recorded second.
    w.rowClicked(list(w)->topLevelItem(1));
    EXPECT_EQ(w.logic().selectedEvent(), second);
    EXPECT_TRUE(action(w, "MnuDelete")->isEnabled());
    login(StaffDesk); // ZeDelete without the other rights
    say->answer(true);
    w.deleteClicked();
    EXPECT_EQ(events(), 2);
    EXPECT_EQ(list(w)->topLevelItemCount(), 1); // refilled, still not accepted only
    EXPECT_EQ(cell(w, 0, 1), "1");
    // Deleting also clears the selection, so a second delete cannot act on a key that no longer
    // exists.
    EXPECT_EQ(w.logic().selectedEvent(), 0);
    // Recording the retirement set this flag on the staff row, and deleting the log entry does not
    // take it back.
    EXPECT_EQ(intOr(staffValue(Ram, "Retire")), 1); // the staff record keeps what the event applied
    const AuditRow a = audit().last();
    EXPECT_EQ(a.record, "Teacher Activities Message");
    EXPECT_EQ(a.action, "Delete");
    EXPECT_EQ(a.code, second);
    EXPECT_EQ(a.uid, int(StaffDesk));

    // A row has to be picked again, otherwise the next calls would stop at the message about
    // selecting a record and never reach the check of rights.
    w.rowClicked(list(w)->topLevelItem(0));
    login(Viewer);
    say->clear();
    w.deleteClicked();
    // The refusal is the only prompt, so the right is checked before the question is asked.
    EXPECT_EQ(shown(), QStringList{"C:No Authority to delete record(s)."});
    login(Clerk);
    say->answer(false);
    w.deleteClicked();
    EXPECT_EQ(shown().last(), "Q:Are you sure to delete the record ?");
    // Answering "No" leaves the table as the first delete left it, with two of the three events.
    EXPECT_EQ(events(), 2);
}

TEST_P(EventLogTest, ExportAndMsgReportWithPageOfPages)
{
    // Even numbers go to Sita and odd ones to Ram, every third event is a transfer, and the month
    // is 4 + i % 8, from 04 to 11. Number 8, for example, is Sita's, in month 04, and not a
    // transfer.
    for (int i = 0; i < 30; ++i)
        addEvent(i % 2 ? Ram : Sita, QStringLiteral("2081\u00F7%1\u00F701").arg(4 + i % 8, 2, 10, QLatin1Char('0')),
                 i % 3 ? ActionOther : ActionTransfer, false, QStringLiteral("cause %1").arg(i));
    EventLogWindow w;
    w.loadPeriod();
    w.showClicked();
    ASSERT_EQ(list(w)->topLevelItemCount(), 30);

    const QStringList lines = w.logic().exportText().split("\r\n");
    // Three heading lines and one line per event. A line break after the last row would give one
    // more, empty, part.
    ASSERT_EQ(lines.size(), 3 + 30);
    EXPECT_EQ(lines.at(0), "District Education Office");
    EXPECT_EQ(lines.at(1), "Kavre");
    EXPECT_EQ(lines.at(2), "/]s*{ g+=\tqm=;+=\tldlt\tlzIfssf] gfd\tsfd\tljj/)F\ts}lkmot");
    const QStringList first = lines.at(3).split('\t');
    ASSERT_EQ(first.size(), 7);
    EXPECT_EQ(first.at(1), "1");
    // Sita has all four events of month 04. Number 0, recorded first, is a transfer and is
    // expected on top.
    EXPECT_EQ(first.at(4), ActionTransfer);
    // Both offices are the same because currentState copies the present one into each side and
    // addEvent does not change it for a transfer.
    EXPECT_EQ(first.at(5), "klxnf]M " + BetaSchool + ", bf]>f]M " + BetaSchool); // one row per event

    const std::unique_ptr<ReportJob> job = w.makeReport();
    EXPECT_EQ(job->printer().pageLayout().orientation(), QPageLayout::Landscape);
    const QStringList pages = pdfPages(*job);
    // Thirty rows must run over one page, or the page count checked below would prove little.
    ASSERT_GE(pages.size(), 2);
    for (int p = 0; p < pages.size(); ++p)
        EXPECT_TRUE(pages.at(p).contains(QStringLiteral("%1 of %2").arg(p + 1).arg(pages.size())))
            << pages.at(p).toStdString();
    const QString &p1 = pages.first();
    // The two dates are the ends of the period, months 04 and 11. Cause 8 belongs to month 04, so
    // it must be on the first page.
    for (const QString &s : {QString("lzIfs sfd sf/afxL ljj/)F"), QString("sfo{ ljj/)F"),
                             QString("ldltM 2081\u00F704\u00F701 b]lv 2081\u00F711\u00F701 ;Dd"),
                             QString("klxnf]M ") + BetaSchool, QString("Sita Kumari"), QString("cause 8")})
        EXPECT_TRUE(p1.contains(s)) << s.toStdString() << "\n" << p1.toStdString();
    // Number 29 falls in month 4 + 29 % 8 = 9, while the list ends with month 11, so its row may
    // stand before the last page and all pages are searched.
    EXPECT_TRUE(pages.last().contains("cause 29") || pages.join(" ").contains("cause 29"));
}

// The log of a generated district's year costs one statement, however many events it lists.
class EventLogDistrictTest : public DbTest {};

// Builds on the plain database fixture, so the generated district is the only data and its own
// counts can be compared with the log.
TEST_P(EventLogDistrictTest, TheLogIsOneStatement)
{
    district::DistrictPlan plan;
    plan.offices = 20;
    plan.staff = 200;
    const district::District d = district::generateDistrict(db(), plan);
    ASSERT_EQ(d.events, 60);
    // Created after the district has been generated, so the inserts are not counted.
    district::SqliteStatementCounter counter(db());
    EventLogLogic log;
    // The period covers a fiscal year across two calendar years. Day 32 is a real upper end, as a
    // month of the Bikram Sambat calendar can have 32 days.
    log.load("2081\u00F704\u00F701", "2082\u00F703\u00F732", FilterAll);
    // Kept apart, because the second load replaces the rows held by the log.
    const QList<QStringList> rows = log.rows();
    EXPECT_EQ(rows.size(), d.events);
    log.load("2081\u00F704\u00F701", "2082\u00F703\u00F732", FilterAccept);
    EXPECT_EQ(log.rows().size(), d.acceptedEvents);
    // Two loads were made, so one statement each gives 2. A lookup per event would add 60 for the
    // first load alone.
    if (counter.available())
        EXPECT_EQ(counter.count(), 2);
    else if (!isPg())
        ADD_FAILURE() << "the statement counter is not available";
    // Checks that the single statement also brings the names, so speed is not gained by leaving
    // them out.
    for (const QStringList &row : rows)
        EXPECT_NE(row.at(3), NoneMarker); // every event names its staff member
}

HV_DB_TEST_SUITE(EventLogTest);
HV_DB_TEST_SUITE(EventLogDistrictTest);

} // namespace
