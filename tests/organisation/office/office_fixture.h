/*
 * Gives the office tests a common starting point: a seeded database, a logged-in user and helpers
 * that add rows or build a form. SetUp inserts the users first, then the lookup rows, and ends
 * logged in as Clerk; a test that needs other rights calls loginAs afterwards. The helpers write
 * straight to the tables through db(), and the expected values in the tests depend on the ids and
 * names seeded here, so changing a seed changes those expectations.
 */
#pragma once
// A fiscal-year database with users of each kind and a small register: two
// local levels, two banks and a local body, on both engines.
#include "organisation/office/school.h"
#include "organisation/office/texts.h"

#include "frame/context.h"
#include "frame/rights.h"
#include "frame/sql.h"
#include "schema/table.h"
#include "support/dbtest.h"

#include <QString>
#include <ostream>

// GoogleTest finds this overload by the argument's type, so it has to stay in QString's own
// namespace, the global one. It makes failed comparisons print readable text.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace hv::test {

using Kind = RecordingPrompter::Kind;

class OfficeTest : public DbTest {
protected:
    enum User { Admin = 1, Clerk = 2, Fixer = 3, NoRights = 4, FixerNoEdit = 5 };

    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // UID, name, Common, ZeAdd, ZeEdit, ZeDelete
        addUser(Admin, "Administrator", 0, 0, 0, 0);
        addUser(Clerk, "clerk", 0, 1, 1, 1);
        addUser(Fixer, "fixer", 1, 1, 1, 1);
        addUser(NoRights, "viewer", 0, 0, 0, 0);
        addUser(FixerNoEdit, "fixer2", 1, 0, 0, 0);
        exec(db(), "INSERT INTO RCentre (RID, Name, Address, UID) VALUES (1, 'Kmf', 'a', 1), (2, 'Bgr', 'b', 1)");
        exec(db(), "INSERT INTO Bank (BID, Name, AcNo, UID) VALUES (1, 'Nabil', '1', 1), (2, 'Rastra', '2', 1)");
        exec(db(), "INSERT INTO VDC (SN, Name, UID) VALUES (1, 'Dhulikhel', 1)");
        loginAs(Clerk);
        ctx().todayBS = QStringLiteral("2081\u00F705\u00F712");
    }

    void addUser(int uid, const char *name, int common, int add, int edit, int del)
    {
        // General is the opposite of Common: Fixer, with Common 1, gets General 0, and Clerk gets
        // General 1.
        exec(db(),
             "INSERT INTO UserProfile (UID, UName, General, ZELO, Common, ZeAdd, ZeEdit, ZeDelete) "
             "VALUES (?, ?, ?, 0, ?, ?, ?, ?)",
             QVariantList{uid, name, common ? 0 : 1, common, add, edit, del});
    }

    void loginAs(int uid)
    {
        // The user and the role are separate fields in the shared context and must change
        // together, or rights would be judged by the previous user's role.
        ctx().currentUID = uid;
        ctx().userRole = getUserRole(uid);
    }

    // An office row written directly (only the columns the lists read).
    void addOffice(int sid, int rid, int bid, const QVariant &level, const QString &name, const QString &acNo = "100-1",
                   int remote = 0, const QVariant &checked = 0, const QVariant &rokka = 0, int vdc = 0)
    {
        // BNum is made from the first three characters of the account: "100-1" gives 100,
        // "0012-345" gives 1, and text that is no number gives 0. The fixed 1, 2, 3, 4 are the
        // last four columns that the list and export tests expect.
        exec(db(),
             QStringLiteral("INSERT INTO School (SID, RID, BID, %1, Name, Address, BCode, AcNo, BNum, RemoteSchool, "
                            "Checked, Rokka, VDC, PD, PR, SD, SR) VALUES (?, ?, ?, ?, ?, 'addr', 'bc', ?, ?, ?, ?, ?, "
                            "?, 1, 2, 3, 4)")
                 .arg(qi("Level")),
             QVariantList{sid, rid, bid, level, name, acNo, acNo.left(3).toDouble(), remote, checked, rokka, vdc});
    }

    void addStaff(int tid, int sid)
    {
        exec(db(), "INSERT INTO TeacherInfo (TID, Name, SID) VALUES (?, 'staff', ?)", QVariantList{tid, sid});
    }

    // A form that passes every check, as the window shows it after picking the
    // local level, the bank and the local body.
    office::OfficeForm validForm() const
    {
        // The ids and names for local level, bank and local body match the rows SetUp inserts, so
        // a test that changes one should change its partner too.
        office::OfficeForm f;
        f.rid = "1";
        f.source = "Kmf";
        f.bid = "2";
        f.bank = "Rastra";
        f.vid = "1";
        f.vdc = "Dhulikhel";
        f.level = office::LevelSecondary;
        f.name = "Janata";
        f.address = "Banepa";
        f.bankCode = "BC-7";
        f.acNo = "  0012-345";
        f.wardNo = "7";
        f.schoolCode = "4501";
        f.phone = "011-66";
        f.remote = true;
        f.email = "j@x.np";
        f.pfNo = "11";
        f.insNo = "22";
        f.laganiNo = "33";
        f.klass = "1-10";
        f.pd = "5";
        f.pr = "1";
        f.sd = "3.6";
        f.sr = "x";
        return f;
    }

    int count(const QString &sql, const QVariantList &params = {}) const
    {
        return intOr(scalar(db(), sql, params));
    }

    QStringList texts(Kind kind) const { return prompts.texts(kind); }
};

} // namespace hv::test
