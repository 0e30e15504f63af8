/*
 * Builds the starting data for the staff tests and gives them helpers to add to it and read it
 * back. SetUp fills the database, logs the clerk in and sets a fixed date and office in the shared
 * context; a derived fixture calls it first and then adds its own staff rows. The add helpers
 * write plain SQL, so the starting rows don't depend on the program's own saving code. Column
 * names passed through qi are quoted, and the row values in the helpers are bound.
 */
#pragma once
// A fiscal-year database on each engine with users of each kind and a small
// register: three offices (one remote), five posts (one of another kind, one
// without scale row), their scale rows, two allowance headings, banks, local
// levels, districts and subjects.
#include "staff/legacy_strings.h"

#include "frame/context.h"
#include "frame/rights.h"
#include "frame/sql.h"
#include "schema/table.h"
#include "support/dbtest.h"

#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <ostream>

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the global namespace,
// where QString lives. With it a failed comparison shows readable text.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace hv::test {

using Kind = RecordingPrompter::Kind;

// A fixed date in place of the clock, so results that depend on the current day stay the same from
// run to run.
inline const QString Today = QStringLiteral("2081÷05÷10");

class StaffTest : public DbTest {
protected:
    // The values are the UIDs written by SetUp. The enum is unscoped so that they pass as plain
    // int.
    enum User { Admin = 1, Clerk = 2, Fixer = 3, NoDelete = 4 };
    // Posts.
    enum Post { Primary = 1, Secondary = 2, Helper = 3, Higher = 4, Unscaled = 5 };
    // Offices.
    enum Office { Alpha = 1, Beta = 2, Gamma = 3 };

    void SetUp() override
    {
        DbTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it must be
        // tested here before the database is used. Derived fixtures repeat the test for the same
        // reason.
        if (IsSkipped() || HasFatalFailure())
            return;
        // UID, name, Common, ZeDelete
        addUser(Admin, "Administrator", 0, 0);
        addUser(Clerk, "clerk", 0, 1);
        addUser(Fixer, "fixer", 1, 1);
        addUser(NoDelete, "viewer", 0, 0);
        // Comes after the addUser calls, because loginAs works out the role from the user's
        // number.
        loginAs(Clerk);
        ctx().todayBS = Today;
        ctx().office.officeName = QStringLiteral("District Office");
        ctx().office.districtName = QStringLiteral("Kavre");

        exec(db(), "INSERT INTO RCentre (RID, Name, Address, UID) VALUES (1, 'Kmf', 'a', 1), (2, 'Bgr', 'b', 1)");
        exec(db(), "INSERT INTO Bank (BID, Name, AcNo, UID) VALUES (1, 'Nabil', '1', 1), (2, 'Rastra', '2', 1)");
        // Alpha and Gamma share the account number 100-1, so a search for that account finds the
        // staff of two offices; 200-2 belongs to Beta alone.
        addOffice(Alpha, 1, 1, staff::ClassPrimary, "Alpha school", "100-1", true);
        addOffice(Beta, 2, 2, staff::ClassSecondary, "Beta school", "200-2", false);
        addOffice(Gamma, 2, 2, staff::ClassBasic, "Gamma school", "100-1", false);

        addPost(Primary, "Primary teacher", staff::ClassPrimary, 1, 1, 1000, 50);
        addPost(Secondary, "Secondary teacher", staff::ClassSecondary, 1, 1, 0, 0);
        addPost(Helper, "Office helper", staff::ClassOtherPost, 0, 1, 600, 100);
        addPost(Higher, "Higher teacher", staff::ClassHigherSecondary, 1, 1, 0, 0);
        // Gets no addScale below, which leaves one post for the case where a pay look-up finds no
        // row.
        addPost(Unscaled, "Unscaled post", staff::ClassPrimary, 1, 1, 0, 0);
        addScale(Primary, 20000, 500, 400, 1000);
        addScale(Secondary, 25000, 600, 500, 1000);
        addScale(Helper, 15000, 300, 300, 800);
        addScale(Higher, 30000, 700, 600, 1200);
        exec(db(), "INSERT INTO Allowance (SN, Name) VALUES (1, 'dx+uL'), (2, 'cGo')");

        exec(db(), QStringLiteral("INSERT INTO District (SN, %1) VALUES (0, ?), (1, 'Kathmandu'), (2, 'Bhaktapur')")
                       .arg(qi("District")),
             staff::NoDistrict);
        // The numbers have gaps, so a row's position can't pass for its SN: Science is second but
        // has number 5.
        exec(db(), "INSERT INTO Subjects (SN, SName) VALUES (1, 'Math'), (5, 'Science'), (7, 'English')");
    }

    void addUser(int uid, const char *name, int common, int del)
    {
        // General is the opposite of Common: common 1 stores General 0, and common 0 stores
        // General 1.
        exec(db(),
             "INSERT INTO UserProfile (UID, UName, General, ZELO, Common, ZeAdd, ZeEdit, ZeDelete) "
             "VALUES (?, ?, ?, 0, ?, 1, 1, ?)",
             QVariantList{uid, name, common ? 0 : 1, common, del});
    }

    void loginAs(int uid)
    {
        // Number and role must change together; setting currentUID alone would leave the rights of
        // the previous user in force.
        ctx().currentUID = uid;
        ctx().userRole = getUserRole(uid);
    }

    void addOffice(int sid, int rid, int bid, const QString &level, const QString &name, const QString &acNo,
                   bool remote, const QVariant &klass = QVariant())
    {
        // The klass argument goes to the Class column and is Null unless a test gives one.
        exec(db(),
             QStringLiteral("INSERT INTO School (SID, RID, BID, %1, Name, AcNo, RemoteSchool, Checked, %2) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, 0, ?)")
                 .arg(qi("Level"), qi("Class")),
             QVariantList{sid, rid, bid, level, name, acNo, remote ? 1 : 0, klass});
    }

    void addPost(int sn, const QString &name, const QString &cls, int autoC, int darbandi, double rAll, double forLocal)
    {
        exec(db(),
             QStringLiteral("INSERT INTO TLevel (SN, Name, %1, AutoC, Darbandi, rAll, ForLocal) VALUES (?, ?, ?, ?, ?, ?, ?)")
                 .arg(qi("Level")),
             QVariantList{sn, name, cls, autoC, darbandi, rAll, forLocal});
    }

    void addScale(int lid, double salary, double grade, double ins, double a1)
    {
        // The post number serves as both SN and LID, so a post is meant to have one scale row.
        exec(db(), "INSERT INTO SalarySheet (SN, LID, Salary, Grade, Ins, A1) VALUES (?, ?, ?, ?, ?, ?)",
             QVariantList{lid, lid, salary, grade, ins, a1});
    }

    // A staff row written directly; the flags and amounts given, the rest Null.
    struct Staff {
        // Callers fill this with designated initializers, which C++ requires in the order of
        // declaration; reordering the fields breaks those calls. The default tid of 0 is only a
        // placeholder, so give each row its own number.
        int tid = 0;
        QString name;
        int sid = Alpha;
        int level = Primary;
        QString status = staff::StatusPermanent;
        QString adate = QStringLiteral("2070÷01÷01");
        int stop = 0, retire = 0, leave = 0, tech = 0, hm = 0, isLocal = 0;
        double salary = 0, grade = 0, pf = 0, ins = 0, a1 = 0, hmValue = 0;
        // These three are QVariant so that a test can store Null, as with .sex = QVariant().
        QVariant sex = staff::SexFemale;
        QVariant license = QVariant(), pan = QVariant();
    };
    void addStaff(const Staff &s)
    {
        // The values bind by position: 21 placeholders for the first 21 columns, with AcNo last as
        // a literal. A new column needs its placeholder and its value at the same place in the
        // lists.
        exec(db(),
             QStringLiteral("INSERT INTO TeacherInfo (TID, Name, SID, %1, Status, Adate, Stop, Retire, Leave, Tech, HM, "
                            "IsLocal, Salary, Grade, PF, Ins, A1, HMValue, Sex, License, PAN, AcNo) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'ac')")
                 .arg(qi("Level")),
             QVariantList{s.tid, s.name, s.sid, s.level, s.status, s.adate, s.stop, s.retire, s.leave, s.tech, s.hm,
                          s.isLocal, s.salary, s.grade, s.pf, s.ins, s.a1, s.hmValue, s.sex, s.license, s.pan});
    }

    QVariant value(const QString &column, int tid) const
    {
        // A column name can't be bound as a parameter, so it is quoted into the text, while the
        // staff number is bound.
        return scalar(db(), QStringLiteral("SELECT %1 FROM TeacherInfo WHERE TID = ?").arg(qi(column)), tid);
    }

    int count(const QString &sql, const QVariantList &params = {}) const
    {
        // Takes a whole statement, not a table name, and returns its single value as a number.
        return intOr(scalar(db(), sql, params));
    }

    // The audit rows as "Record|Code|Action|Date|UID", in SN order.
    QStringList auditRows() const
    {
        // The five texts go into one arg call, which replaces the markers in a single pass;
        // chained calls would also replace a "%2" that came in with a value.
        QStringList out;
        const QString sql = QStringLiteral("SELECT %1, Code, %2, %3, UID FROM UserRecord ORDER BY SN")
                                .arg(qi("Record"), qi("Action"), qi("Date"));
        for (const QSqlRecord &r : rows(db(), sql))
            out << QStringLiteral("%1|%2|%3|%4|%5")
                       .arg(r.value(0).toString(), r.value(1).toString(), r.value(2).toString(),
                            r.value(3).toString(), r.value(4).toString());
        return out;
    }

    QStringList texts(Kind kind) const { return prompts.texts(kind); }
};

} // namespace hv::test
