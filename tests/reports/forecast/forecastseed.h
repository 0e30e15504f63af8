/*
 * Provides the rows that the forecast tests calculate with. A test fills a Staff, changes the
 * fields that matter to it and hands it to addStaff, while the other helpers write the offices,
 * posts and allowances that staff refer to by number. The defaults enter the expected totals of
 * both the budget and the window tests, so changing one here shifts figures there.
 */
#pragma once
// A small register for the requisition and budget tests: offices, posts,
// allowance headings and staff members written straight into the tables.
#include "frame/sql.h"
#include "staff/legacy_strings.h"
#include "support/dbtest.h"

#include "reports/qstring_print.h"

#include <QString>
#include <QVariant>

namespace hv::test {

struct Staff {
    int tid = 0;
    int sid = 1;
    int level = 1;
    QString status = staff::StatusPermanent;
    // Monthly amounts except festival, which counts once a year. A default person costs 50 x 12 =
    // 600.00 in salary and 50.00 for the festival.
    double salary = 50, grade = 5, pf = 5, ins = 2, a1 = 4, hmValue = 2, festival = 50;
    bool hm = true, local = true, tech = false;
    // Held as QVariant so that a test can store a null in place of 0 or 1.
    QVariant retire = 0, stop = 0, leave = 0;
    QString name = QStringLiteral("Ram");
    QString adate = QStringLiteral("2079÷04÷01");
    // The yearly grade step the forecast starts from; 0 keeps a person out of its sum.
    double perGrade = 0;
    QString rdate = QStringLiteral("2090÷04÷01");
};

class ForecastTest : public DbTest {
protected:
    // Left out, code and rid are stored as null, which gives an office without a local level.
    void addOffice(int sid, const QString &name, bool remote, const QVariant &code = {}, const QVariant &rid = {},
                   const QString &acNo = QStringLiteral("AC1"))
    {
        exec(db(), "INSERT INTO School (SID, Name, RemoteSchool, SchoolCode, RID, AcNo) VALUES (?, ?, ?, ?, ?, ?)",
             QVariantList{sid, name, remote ? 1 : 0, code, rid, acNo});
    }
    // forLocal is a percentage of rAll: 8 at 50 gives 4 a month for local staff at a remote
    // office, or 48.00 a year.
    void addPost(int sn, const QString &name, const QString &cls, double rAll = 8, double forLocal = 50)
    {
        exec(db(), "INSERT INTO TLevel (SN, Name, Level, rAll, ForLocal) VALUES (?, ?, ?, ?, ?)",
             QVariantList{sn, name, cls, rAll, forLocal});
    }
    void addAllowance(int sn, const QString &name)
    {
        exec(db(), "INSERT INTO Allowance (SN, Name) VALUES (?, ?)", QVariantList{sn, name});
    }
    void addStaff(const Staff &s)
    {
        // Values are bound by position, so the column list, the question marks and the value list
        // must keep the same order and length, 24 each.
        exec(db(),
             "INSERT INTO TeacherInfo (TID, SID, Level, Status, Salary, Grade, PF, Ins, A1, HMValue, Festival, HM, "
             "IsLocal, Tech, Retire, Stop, Leave, Name, Adate, PerGrade, Rdate, Sex, Address, DOB) "
             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
             QVariantList{s.tid, s.sid, s.level, s.status, s.salary, s.grade, s.pf, s.ins, s.a1, s.hmValue,
                          s.festival, s.hm ? 1 : 0, s.local ? 1 : 0, s.tech ? 1 : 0, s.retire, s.stop, s.leave,
                          s.name, s.adate, s.perGrade, s.rdate, QStringLiteral("kÚ?if"), QStringLiteral("Kaski"),
                          QStringLiteral("2040÷01÷01")});
    }
};

} // namespace hv::test
