/*
 * Prepares a small, known set of offices, posts and staff on top of the organisation fixture, and
 * gives tests short ways to change and read it. SetUp inserts the offices and posts before the
 * staff rows that refer to them by number, then replaces the printer probe, which TearDown puts
 * back. A test usually takes a staff member's row as an event through currentState, alters the
 * fields it cares about, records the event and compares the row afterwards through afterState or
 * staffValue. Reports are checked as text, by saving them to PDF and reading the pages back.
 */
#pragma once
// Fixture of the service-event, personal-details and appointment-date tests: the
// organisation fixture's users and prompter, two offices, three posts with their
// scale and a few staff members.
#include "../layouts/pdf_util.h"
#include "../organisation/orgtest.h"

#include "staff/events.h"
#include "staff/legacy_strings.h"

#include "frame/lookups.h"
#include "layouts/printing.h"

#include <QDir>
#include <QStandardPaths>

#include <QSqlRecord>

namespace hv::test {

inline const QString AlphaSchool = QStringLiteral("Alpha School");
inline const QString BetaSchool = QStringLiteral("Beta School");

// The staff members of the fixture.
enum Staff {
    // The values are the TID keys of the rows, so they can be passed wherever a tid is expected.
    Ram = 1,  // Alpha, post 1, permanent, grade 2500
    Sita = 2, // Beta, post 2, temporary, head, technical
};

class EventTest : public OrgTest {
protected:
    void SetUp() override
    {
        OrgTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ctx().office.officeName = QStringLiteral("District Education Office");
        ctx().office.districtName = QStringLiteral("Kavre");
        ctx().office.officeAddressLine = QStringLiteral("Dhulikhel, Kavre");
        ctx().office.officePhone = QStringLiteral("011-490000");
        ctx().office.fYearLabel = QStringLiteral("2081\u00F782");
        addOffice(1, AlphaSchool, 1001);
        addOffice(2, BetaSchool, 1002);
        addPost(1, QStringLiteral("Post One"), 20000, 700);
        addPost(2, QStringLiteral("Post Two"), 21000, 800);
        // No staff member holds this post at the start, and its grade amount is 0, unlike the
        // other two.
        addPost(3, QStringLiteral("Post Three"), 25000, 0);
        addStaff(Ram, QStringLiteral("Ram Bahadur"), 1, 1, staff::StatusPermanent, 2500);
        addStaff(Sita, QStringLiteral("Sita Kumari"), 2, 2, staff::StatusTemporary, 1600);
        // addStaff writes 0 into all five flags, so the two that Sita needs are set afterwards.
        exec(db(), "UPDATE TeacherInfo SET HM = 1, Tech = 1 WHERE TID = ?", int(Sita));
        // Reports are laid out as if no printer were present, so the result does not depend on the
        // machine. The call returns the former probe, which is kept for TearDown.
        previousProbe_ = setPrinterProbe([] { return false; });
    }

    void TearDown() override
    {
        setPrinterProbe(previousProbe_);
        OrgTest::TearDown();
    }

    // A report rendered to PDF and read back: the text of each page.
    QStringList pdfPages(const ReportJob &job)
    {
        // A missing tool counts as a failure and not as a skip. The empty list then makes the
        // caller's own page checks fail too.
        if (QStandardPaths::findExecutable("pdftotext").isEmpty()) {
            ADD_FAILURE() << "pdftotext is not installed";
            return {};
        }
        // The file name is fixed, so each call writes to the same path and the text must be read
        // before the next report is saved.
        const QString pdf = QDir(home()).filePath(QStringLiteral("report.pdf"));
        const int pages = job.savePdf(pdf);
        QStringList text;
        // Pages are numbered from 1 for pdfText but from 0 in the returned list, so page 1 is at
        // index 0.
        for (int p = 1; p <= pages; ++p)
            text << squeezed(pdfText(pdf, p));
        return text;
    }

    void addOffice(int sid, const QString &name, double bnum)
    {
        exec(db(), QStringLiteral("INSERT INTO School (SID, RID, BID, %1, Name, BNum) VALUES (?, 1, 1, ?, ?, ?)")
                       .arg(qi(QStringLiteral("Level"))),
             QVariantList{sid, staff::ClassPrimary, name, bnum});
    }

    // A post takes two rows, its name in TLevel and its scale in SalarySheet. Both use sn as their
    // key, and LID repeats it to tie the scale to the post.
    void addPost(int sn, const QString &name, double salary, double grade)
    {
        exec(db(), QStringLiteral("INSERT INTO TLevel (SN, Name, %1, AutoC) VALUES (?, ?, ?, 1)").arg(qi("Level")),
             QVariantList{sn, name, staff::ClassPrimary});
        exec(db(), "INSERT INTO SalarySheet (SN, LID, Salary, Grade) VALUES (?, ?, ?, ?)",
             QVariantList{sn, sn, salary, grade});
    }

    // The level argument is the number of a post given to addPost. Salary and the three dates are
    // the same for everyone: Sita gets 20000 although the scale of her post says 21000.
    void addStaff(int tid, const QString &name, int sid, int level, const QString &status, double grade)
    {
        exec(db(),
             QStringLiteral("INSERT INTO TeacherInfo (TID, Name, SID, %1, Status, Grade, Salary, Adate, FaDate, Rdate, "
                            "HM, Retire, Stop, Tech, Leave) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, 0)")
                 .arg(qi("Level")),
             QVariantList{tid, name, sid, level, status, grade, 20000.0, QStringLiteral("2070\u00F701\u00F715"),
                          QStringLiteral("2065\u00F704\u00F701"), QStringLiteral("2095\u00F701\u00F701")});
    }

    // A column of one staff member's row.
    QVariant staffValue(int tid, const QString &column) const
    {
        return scalar(db(), QStringLiteral("SELECT %1 FROM TeacherInfo WHERE TID = ?").arg(qi(column)), tid);
    }

    // The office, post, status and five flags of a staff member, as one text.
    QString afterState(int tid) const
    {
        // The parts follow the column order of the query. Straight after SetUp, Sita reads
        // 2|2|status|1|0|0|1|0, with her status text in the third place.
        const auto r = firstRow(db(), QStringLiteral("SELECT SID, %1, Status, HM, Retire, Stop, Tech, Leave FROM "
                                                     "TeacherInfo WHERE TID = ?")
                                          .arg(qi("Level")),
                                tid);
        if (!r)
            return QStringLiteral("none");
        QStringList parts;
        // Only column 2, the status, is text; the others are read as whole numbers. A column added
        // to the query needs the loop limit changed as well.
        for (int i = 0; i < 8; ++i)
            parts << (i == 2 ? textOr(r->value(i)) : QString::number(intOr(r->value(i))));
        return parts.join(QLatin1Char('|'));
    }

    // A new event as the window would hand it over: the staff member's current state.
    staff::ServiceEvent currentState(int tid, const QString &action) const
    {
        // The row is used without a test, so tid must belong to an existing staff member.
        const auto r = firstRow(db(), QStringLiteral("SELECT SID, %1, Status, HM, Retire, Stop, Tech, Leave, Grade FROM "
                                                     "TeacherInfo WHERE TID = ?")
                                          .arg(qi("Level")),
                                tid);
        staff::ServiceEvent e;
        e.tid = tid;
        e.date = QStringLiteral("2081\u00F705\u00F701");
        e.action = action;
        // The before and after values start out equal, so the event changes neither office, post
        // nor status until the test edits a field ending in 2.
        e.sid1 = e.sid2 = intOr(r->value(0));
        e.level1 = e.level2 = intOr(r->value(1));
        e.status1 = e.status2 = textOr(r->value(2));
        e.hm = flag(r->value(3));
        e.retire = flag(r->value(4));
        // The Stop column fills the field called rokka.
        e.rokka = flag(r->value(5));
        e.technical = flag(r->value(6));
        e.leave = flag(r->value(7));
        e.pGrade = e.cGrade = doubleOr(r->value(8));
        e.faDate = staff::UntouchedDate;
        e.adate = staff::UntouchedDate;
        e.rdate = TodayBS;
        return e;
    }

    // Each recorded event is one row of PIProfile, so this shows whether an event was added or
    // deleted.
    int events() const { return count(QStringLiteral("PIProfile")); }

private:
    std::function<bool()> previousProbe_;
};

} // namespace hv::test
