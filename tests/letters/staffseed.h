/*
 * Seeds TeacherInfo, SalaryProfile and TLevel for tests built on StaffTest. A test fills a Staff
 * or Salary by position and hands it to addStaff() or addSalary(); tid links a person to any
 * number of salary rows.
 */
#pragma once
// Staff rows for the bank and deposit list tests: the register row, the salary
// rows the salary sheet writes, posts and the tax row.
#include "reports/releasetest.h"

namespace hv::test {

// Tests fill this by position, so moving a field would shift their values. An empty pan or policy
// is stored as NULL, and an empty acNo becomes AC with the tid in three digits, so tid 7 gets
// AC007.
struct Staff {
    int tid;
    int sid;
    QString name;
    int bid = 1;
    QString acNo = {};
    QString mStatus = QStringLiteral("cljjflxt");
    QString status = QStringLiteral(":yfoL");
    int level = 1;
    double koshAmt = 0;
    double insAmt = 0;
    QString pan = {};
    QString pfund = QStringLiteral("PF1");
    QString lfund = QStringLiteral("LF1");
    QString policy = {};
    int stop = 0, retire = 0, hm = 0;
};

struct Salary {
    int tid;
    int sid;
    QString date;
    double nTotal;
    double pf = 0;
    double ins = 0;
    int mc = 1;
    QString from = QStringLiteral("2081\u00F704\u00F701");
    QString to = QStringLiteral("2081\u00F704\u00F730");
};

// Only posts 1 and 2 are seeded; another level gives a person with an unknown post.
class StaffTest : public ReleaseTest {
protected:
    void SetUp() override
    {
        ReleaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec(db(), "INSERT INTO TLevel (SN, Name) VALUES (1, 'lzIfs'), (2, 'k|=c=')");
    }

    void addStaff(const Staff &s)
    {
        // The column Level goes in through qi(), hence the arg(). The 17 columns and values must
        // keep the same order.
        exec(db(),
             QStringLiteral("INSERT INTO TeacherInfo (TID, SID, Name, BID, AcNo, MStatus, Status, %1, KoshAmt, InsAmt, "
                            "PAN, PFund, LFund, PolicyNo, Stop, Retire, HM) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                            "?, ?, ?, ?, ?, ?)")
                 .arg(qi(QStringLiteral("Level"))),
             QVariantList{s.tid, s.sid, s.name, s.bid, s.acNo.isEmpty() ? QStringLiteral("AC%1").arg(s.tid, 3, 10, QLatin1Char('0')) : s.acNo,
                          s.mStatus, s.status, s.level, s.koshAmt, s.insAmt,
                          s.pan.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s.pan), s.pfund,
                          s.lfund, s.policy.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s.policy),
                          s.stop, s.retire, s.hm});
    }

    void addSalary(const Salary &p)
    {
        exec(db(),
             "INSERT INTO SalaryProfile (SN, SID, TID, Tdate, tFrom, tTo, PF, Ins, MC, NTotal, Total, Salary) "
             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
             QVariantList{++salarySn, p.sid, p.tid, p.date, p.from, p.to, p.pf, p.ins, p.mc, p.nTotal, p.nTotal,
                          p.nTotal});
    }

    // Numbers the salary rows from 1 within a test, so each gets its own SN.
    int salarySn = 0;
};

} // namespace hv::test
