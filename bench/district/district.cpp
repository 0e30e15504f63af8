/*
 * Fills a fiscal-year database with invented but repeatable rows. generateDistrict writes the
 * tables others refer to first (local levels, local bodies, banks, districts, post levels), then
 * offices, their staff and last the service events, in one transaction, and returns counts of what
 * it marked. The values come from Random streams derived from the plan's seed, so the order and
 * number of draws are part of the result: a draw added, removed or moved shifts what follows in
 * that stream. The code lists are read by position, so their order matters as well.
 */
#include "district/district.h"
#include "district/writer_p.h"

#include "calendar/error.h"
#include "calendar/money.h"
#include "frame/sql.h"
#include "schema/table.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <algorithm>

namespace hv::district {

namespace {

// The six office levels and how often each occurs (percent).
struct LevelShare {
    // The percentages of the list below add up to 100, which officeLevel relies on to give each
    // code its stated share.
    QString code;
    int percent;
};
const QList<LevelShare> &officeLevels()
{
    static const QList<LevelShare> levels = {{QStringLiteral("k|f=lj="), 50},   {QStringLiteral("lg=df=lj="), 15},
                                             {QStringLiteral("cf=lj="), 10},    {QStringLiteral("df=lj="), 15},
                                             {QStringLiteral("p=df=lj="), 5},   {QStringLiteral("cGo"), 5}};
    return levels;
}

// Walks the shares with one roll, taking off each share it passes. A roll of 70 leaves 20 after
// the first (50) and 5 after the second (15), which fits within the third (10). The last code is
// returned only if the shares add up to less than 100.
QString officeLevel(Random &r)
{
    int roll = r.between(1, 100);
    for (const LevelShare &l : officeLevels()) {
        if (roll <= l.percent)
            return l.code;
        roll -= l.percent;
    }
    return officeLevels().last().code;
}

} // namespace

// The state moves on by a fixed step, then a copy of it is mixed, so the state itself never
// depends on the mixed output. Unsigned arithmetic wraps by definition, which keeps the numbers
// equal on every platform. Changing any constant changes all generated data.
quint64 Random::next()
{
    quint64 z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// An empty or one-value range returns low without drawing, so a plan with a single bank uses up
// fewer numbers than one with two. Otherwise the remainder picks the offset: for 5 to 12 the span
// is 8 and the offset 0 to 7.
int Random::between(int low, int high)
{
    if (high <= low)
        return low;
    // Widened to 64 bits because the span of the full int range, 4294967296, does not fit in an
    // int.
    const quint64 span = quint64(qint64(high) - qint64(low) + 1);
    return int(qint64(low) + qint64(next() % span));
}

// Takes one number whatever the percentage: 0 is never true and 100 always, yet both still draw.
// Changing a percentage therefore does not by itself move the stream.
bool Random::chance(int percent)
{
    return between(1, 100) <= percent;
}

// Dealt out in turn to the post levels: with five groups, level 1 gets the first, level 5 the last
// and level 6 the first again.
QStringList postGroups()
{
    return {QStringLiteral("k|f=lj="), QStringLiteral("lg=df=lj="), QStringLiteral("df=lj="),
            QStringLiteral("p=df=lj="), QStringLiteral("cGo=")};
}

// The generator draws the first code for 40 percent of the staff and the second for the rest; the
// third is not drawn.
QStringList sexCodes()
{
    return {QStringLiteral("dlxnf"), QStringLiteral("k\u00DA?if"), QStringLiteral("cGo")};
}

// The second code is the one unmarriedPercent selects, the first is for everyone else.
QStringList maritalCodes()
{
    return {QStringLiteral("ljjflxt"), QStringLiteral("cljjflxt")};
}

// generateDistrict recognises an action by its position here: 0 draws a second office, 1 raises
// the level, 2 sets Retire, 3 sets Rokka, 4 draws a new status and 5 sets Leave; 3, 5 and 6 also
// get a cause. Reordering the list would attach these effects to other actions.
QStringList eventActions()
{
    return {QStringLiteral(";?jf"),  QStringLiteral("a(\u00DAjf"), QStringLiteral("cjsf;"), QStringLiteral("/f]Ssf"),
            QStringLiteral(";]jf kl/jt{g"), QStringLiteral("ljbf"), QStringLiteral("cGo")};
}

// By position, the staff rows take these in shares of 70, 10, 10, 5 and 5 percent; events whose
// action changes the status pick among them evenly.
QStringList staffStatuses()
{
    return {QStringLiteral(":yfoL"), QStringLiteral("c:yfoL"), QStringLiteral("/fxt"), QStringLiteral("s/f/"),
            QStringLiteral("cGo")};
}

// Keys are plain loop counters from 1, which lets later tables refer to earlier ones by drawing a
// number within the plan's count instead of querying. Where a count is 0, the max(1, ...) guards
// make the reference 1.
District generateDistrict(const QSqlDatabase &db, const DistrictPlan &plan)
{
    District d;
    d.plan = plan;
    // This stream feeds everything but the district names, the last two staff columns and the
    // events.
    Random r(plan.seed);
    // The staff particulars added later draw from their own stream, so the
    // offices and staff above stay the same for a seed.
    Random personal(plan.seed ^ 0x57AFF0ULL);

    inTransaction(db, [&] {
        Insert rcentre(db, QStringLiteral("RCentre"), {"RID", "Name", "Address", "UID"});
        for (int i = 1; i <= plan.localLevels; ++i)
            rcentre.row({i, word(r, 2) + QStringLiteral(" ufpFkflnsf"), word(r, 1), 1});
        rcentre.finish();

        Insert vdc(db, QStringLiteral("VDC"), {"SN", "Name", "UID"});
        for (int i = 1; i <= plan.localBodies; ++i)
            vdc.row({i, word(r, 2) + QStringLiteral(" j*f"), 1});
        vdc.finish();

        Insert bank(db, QStringLiteral("Bank"), {"BID", "Name", "AcNo", "UID"});
        for (int i = 1; i <= plan.banks; ++i)
            bank.row({i, word(r, 1) + QStringLiteral(" a}+s ln="), digits(r, 4) + QLatin1Char('-') + digits(r, 6), 1});
        bank.finish();

        // Home districts; row 0 is "not given".
        if (!hasRow(db, QStringLiteral("SELECT 1 FROM District WHERE SN = 0"))) {
            // Staff without a home district have DNO 0, so the row must exist. It is inserted only
            // when absent, since a second row with SN 0 would be a duplicate.
            exec(db, QStringLiteral("INSERT INTO District (SN, %1) VALUES (0, ?)").arg(qi(QStringLiteral("District"))),
                 QVariantList{QStringLiteral("yfxf %}g")});
        }
        // Starts at 1 beside row 0. The names come from the personal stream, so changing the
        // number of districts leaves offices and the other staff columns as they were.
        Insert district(db, QStringLiteral("District"), {"SN", "District"});
        for (int i = 1; i <= plan.districts; ++i)
            district.row({i, word(personal, 2)});
        district.finish();

        // Post levels with a scale step each: the staff's pay is read from here.
        Insert tlevel(db, QStringLiteral("TLevel"),
                      {"SN", "Name", "Level", "AutoC", "Darbandi", "rAll", "ForLocal", "uid"});
        const QStringList groups = postGroups();
        // Base pay by post level, level i at index i - 1: 15000 plus 2500 per level plus 0 to 2000
        // in steps of 100. Level 1 gets 17500 to 19500 and level 2 20000 to 22000, so a higher
        // level always pays more.
        QList<double> scale;
        for (int i = 1; i <= plan.postLevels; ++i) {
            tlevel.row({i, word(r, 1) + QStringLiteral(" >]0fL ") + QString::number(i), groups.at((i - 1) % groups.size()),
                        r.chance(50) ? 1 : 0, 1, double(r.between(5, 20) * 100), double(r.between(0, 100)), 1});
            scale << double(15000 + 2500 * i + r.between(0, 20) * 100);
        }
        tlevel.finish();

        // Offices.
        Insert school(db, QStringLiteral("School"),
                      {"SID",    "RID",        "BID",          "Level", "Name",  "Address", "BCode",
                       "AcNo",   "Head",       "Phone",        "BNum",  "VDC",   "SchoolCode", "RemoteSchool",
                       "UID",    "WardNo",     "PD",           "PR",    "SD",    "SR",      "PFNo",
                       "InsNo",  "LaganiNo",   "Email",        "Class", "Checked", "Rokka"});
        // One longer than the number of offices so that the SID itself is the index; entry 0 stays
        // unused. The staff loop later reads an office's bank and whether it has staff from these
        // two lists.
        QList<int> officeBank(plan.offices + 1, 0);
        QList<bool> staffed(plan.offices + 1, false);
        for (int sid = 1; sid <= plan.offices; ++sid) {
            const int bid = r.between(1, std::max(1, plan.banks));
            officeBank[sid] = bid;
            // Drawn ahead of the row because two columns need it: AcNo stores it and BNum the
            // number Val gets from it.
            const QString acNo = digits(r, 3) + QLatin1Char('-') + digits(r, 5);
            const bool remote = r.chance(plan.remotePercent);
            const bool checked = r.chance(plan.checkedPercent);
            const bool held = r.chance(plan.heldPercent);
            // The negation still costs one draw per office. An office left out here gets into
            // officesWithoutStaff and never into targets, so no staff member can be assigned to
            // it.
            staffed[sid] = !r.chance(plan.withoutStaffPercent);
            if (!staffed[sid])
                d.officesWithoutStaff << sid;
            d.remoteOffices += remote ? 1 : 0;
            d.checkedOffices += checked ? 1 : 0;
            d.heldOffices += held ? 1 : 0;
            const QString level = officeLevel(r);
            // C++ evaluates the elements of a braced list from left to right, so the columns draw
            // in the order written. Moving or inserting a drawing column changes the offices that
            // follow and, since the stream is shared, the staff too.
            school.row({sid,
                        r.between(1, std::max(1, plan.localLevels)),
                        bid,
                        level,
                        word(r, 2) + QLatin1Char(' ') + level + QLatin1Char(' ') + QString::number(sid),
                        word(r, 1) + QLatin1Char('-') + QString::number(r.between(1, 15)),
                        digits(r, 6),
                        acNo,
                        word(r, 2),
                        QStringLiteral("0") + digits(r, 2) + QLatin1Char('-') + digits(r, 6),
                        Val(acNo),
                        r.chance(plan.withoutLocalBodyPercent) ? 0 : r.between(1, std::max(1, plan.localBodies)),
                        digits(r, 6),
                        remote ? 1 : 0,
                        1,
                        r.between(1, 15),
                        r.between(0, 12),
                        r.between(0, 4),
                        r.between(0, 8),
                        r.between(0, 3),
                        digits(r, 8),
                        digits(r, 8),
                        digits(r, 8),
                        QStringLiteral("..."),
                        QStringLiteral("1-") + QString::number(r.between(5, 12)),
                        checked ? 1 : 0,
                        held ? 1 : 0});
        }
        school.finish();

        // Staff: every office that has staff gets one first (its head), the rest at random.
        QList<int> targets;
        for (int sid = 1; sid <= plan.offices; ++sid)
            if (staffed[sid])
                targets << sid;
        Insert staff(db, QStringLiteral("TeacherInfo"),
                     {"TID",  "TCode", "Name",   "Sex",   "SID",   "Level",   "Status", "UID",   "Adate",
                      "DOB",  "Rdate", "Stop",   "Retire", "Leave", "Tech",   "HM",     "IsLocal", "Checked",
                      "Salary", "Grade", "PerGrade", "PF",  "Ins",   "BID",    "AcNo",   "DNO",   "MStatus"});
        const QStringList statuses = staffStatuses();
        // Stops at once when no office takes staff, since picking from an empty list is not
        // possible.
        for (int tid = 1; tid <= plan.staff && !targets.isEmpty(); ++tid) {
            // With 970 staffed offices, TID 1 to 970 go to them in SID order as heads, and from
            // 971 on the office is random. plan.staff has to reach the number of staffed offices
            // for officesWithoutStaff to name each office without staff.
            const bool head = tid <= targets.size();
            const int sid = head ? targets.at(tid - 1) : r.pick(targets);
            const int level = r.between(1, std::max(1, plan.postLevels));
            // 20000 stands in when the plan has no post levels and the scale is empty. The grade
            // amount is a thirtieth of the salary and PF a tenth: a salary of 24000 gives 800 and
            // 2400.
            const double salary = scale.value(level - 1, 20000);
            const int grades = r.between(0, 10);
            const double perGrade = RoundWhole(salary / 30);
            // Kept because Rdate is built from it: the first four characters are the year, raised
            // by 58, and the rest is unchanged, so 2030 becomes 2088 with the same month and day.
            const QString dob = bsDate(r, 2020, 2045);
            // One roll is compared with running totals, so 85 passes 70 and 80 and takes the third
            // status.
            const int roll = r.between(1, 100);
            const QString status = roll <= 70 ? statuses.at(0)
                                   : roll <= 80 ? statuses.at(1)
                                   : roll <= 90 ? statuses.at(2)
                                   : roll <= 95 ? statuses.at(3)
                                                : statuses.at(4);
            // BID repeats the bank of the member's office rather than drawing another. The last
            // two columns use the personal stream; taking them from r would change each staff
            // member after the first.
            staff.row({tid,
                       QString::number(10000 + tid),
                       word(r, 2) + QLatin1Char(' ') + word(r, 1),
                       r.chance(40) ? sexCodes().at(0) : sexCodes().at(1),
                       sid,
                       level,
                       status,
                       1,
                       bsDate(r, 2050, 2079),
                       dob,
                       QStringLiteral("%1").arg(dob.left(4).toInt() + 58) + dob.mid(4),
                       0,
                       0,
                       0,
                       r.chance(5) ? 1 : 0,
                       head ? 1 : 0,
                       r.chance(60) ? 1 : 0,
                       0,
                       salary,
                       double(grades),
                       perGrade,
                       RoundPaisa(salary * 0.1),
                       r.chance(50) ? 500.0 : 0.0,
                       officeBank.at(sid),
                       digits(r, 3) + QLatin1Char('-') + digits(r, 7),
                       personal.chance(plan.withoutDistrictPercent) ? 0 : personal.between(1, std::max(1, plan.districts)),
                       personal.chance(plan.unmarriedPercent) ? maritalCodes().at(1) : maritalCodes().at(0)});
        }
        staff.finish();

        // Service events of the year, on staff members as they now stand; their own
        // stream keeps the register above the same for a seed.
        Random ev(plan.seed ^ 0xE7E175ULL);
        // Without ORDER BY the engines could return the rows in different orders, and the same
        // seed would then pick different people. The fields are read below by position: TID, SID,
        // level, status, grade.
        const QList<QSqlRecord> staffRows =
            rows(db, QStringLiteral("SELECT TID, SID, %1, Status, Grade FROM TeacherInfo ORDER BY TID")
                         .arg(qi(QStringLiteral("Level"))));
        Insert event(db, QStringLiteral("PIProfile"),
                     {"SN",     "TID",    "Date",   "Action", "Sid1",   "Sid2",    "FaDate",    "Adate", "Rdate",
                      "Level1", "Level2", "Status1", "Status2", "Cause", "Remarks", "UID",      "HM",    "Retire",
                      "Rokka",  "Technical", "Leave", "Edit",  "PSalary", "PGrade", "CSalary", "CGrade"});
        const QStringList actions = eventActions();
        // Multiplied in 64 bits before dividing, so a large staff does not overflow; 12000 staff
        // at 30 percent give 3600 events, and fractions are cut off. With no staff rows the count
        // is 0, which keeps the loop from indexing an empty list.
        const int count = staffRows.isEmpty() ? 0 : int(qint64(plan.staff) * plan.eventsPercent / 100);
        for (int sn = 1; sn <= count; ++sn) {
            // The same person can be drawn more than once. Each event starts from the stored staff
            // row, not from the result of an earlier event, and TeacherInfo is not changed.
            const QSqlRecord &who = staffRows.at(ev.between(0, int(staffRows.size()) - 1));
            const int sid = intOr(who.value(1)), level = intOr(who.value(2));
            const QString status = textOr(who.value(3));
            const double grade = doubleOr(who.value(4));
            const QString action = ev.pick(actions);
            const bool promotion = action == actions.at(1);
            const int month = ev.between(1, 12);
            // The fiscal year starts in month 4, so months 4 to 12 fall in 2081 and 1 to 3 in
            // 2082: month 2, day 7 gives 2082÷02÷07. Days stop at 29 because that many exist in
            // each month of the calendar.
            const QString date = QStringLiteral("%1\u00F7%2\u00F7%3")
                                     .arg(month >= 4 ? 2081 : 2082)
                                     .arg(month, 2, 10, QLatin1Char('0'))
                                     .arg(ev.between(1, 29), 2, 10, QLatin1Char('0'));
            // A promotion goes up one level but not past the top: with 12 levels, 3 becomes 4 and
            // 12 stays 12.
            const int level2 = promotion ? std::min(level + 1, std::max(1, plan.postLevels)) : level;
            const bool accepted = ev.chance(plan.acceptedEventsPercent);
            d.acceptedEvents += accepted ? 1 : 0;
            // The 1 and 2 columns hold the state before and after, equal unless the action changes
            // them; the second office is drawn freely and may turn out to be the same one. Adate
            // carries the event date for a promotion and zeros otherwise. PSalary and CSalary are
            // the scale amounts of the old and new level, so they differ only when the level does.
            event.row({sn,
                       intOr(who.value(0)),
                       date,
                       action,
                       sid,
                       action == actions.at(0) ? ev.between(1, std::max(1, plan.offices)) : sid,
                       QStringLiteral("0000\u00F700\u00F700"),
                       promotion ? date : QStringLiteral("0000\u00F700\u00F700"),
                       date,
                       level,
                       level2,
                       status,
                       action == actions.at(4) ? ev.pick(staffStatuses()) : status,
                       action == actions.at(3) || action == actions.at(5) || action == actions.at(6) ? word(ev, 3)
                                                                                                      : QString(),
                       ev.chance(30) ? word(ev, 2) : QString(),
                       1,
                       0,
                       action == actions.at(2) ? 1 : 0,
                       action == actions.at(3) ? 1 : 0,
                       ev.chance(5) ? 1 : 0,
                       action == actions.at(5) ? 1 : 0,
                       accepted ? 1 : 0,
                       scale.value(level - 1, 20000),
                       grade,
                       scale.value(level2 - 1, 20000),
                       promotion ? grade + 500 : grade});
        }
        event.finish();
        d.events = count;
    });
    return d;
}

} // namespace hv::district
