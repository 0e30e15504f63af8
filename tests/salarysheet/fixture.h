/*
 * Gives the salary-sheet tests a small database world and the means to read a sheet back as text.
 * Helper methods insert offices, posts, staff, promotion events, grade batches and rates through
 * SQL, and makeSheet() then builds a sheet over the posts and offices present at that moment. The
 * sheet talks to the fixture's scripted host, so a test steers the release by setting host fields
 * before it loads. After load(), the lookup helpers find rows by staff or office key, so
 * assertions need not depend on row numbers. Posts and offices must therefore be added before
 * makeSheet(), while staff may follow as long as they precede load().
 */
#pragma once
// Shared set-up of the salary-sheet tests: offices, posts, staff, events and pay
// rules written row by row, a scripted release window and a sheet over them.
#include "calendar/bscalendar.h"
#include "frame/context.h"
#include "frame/lookups.h"
#include "frame/sql.h"
#include "organisation/office/texts.h"
#include "salarysheet/legacy_strings.h"
#include "salarysheet/mainsheet.h"
#include "salarysheet/sheet.h"
#include "scripted_host.h"
#include "support/dbtest.h"

#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <memory>

namespace salarysheet_test {

using namespace hv::salarysheet;
using Kind = hv::test::RecordingPrompter::Kind;
using hv::EmptyDateBS;

inline QString bs(int y, int m, int d)
{
    return hv::MakeBSDate(y, m, d);
}

// The period of most cases: month 4 of 2080, which has 32 days.
inline const QString From = bs(2080, 4, 1);
// The period is 32 days long, yet the pay cases divide by 30, so a day near the end can give more
// served days than the divisor.
inline const QString To = bs(2080, 4, 32);
inline const QString FiscalYear = QStringLiteral("2080\u00F781");

// Office and post classes.
inline const QString Primary = hv::office::LevelPrimary;
inline const QString LowerSecondary = hv::office::LevelLowerSecondary;
inline const QString Basic = hv::office::LevelBasic;
inline const QString Secondary = hv::office::LevelSecondary;
inline const QString HigherSecondary = hv::office::LevelHigherSecondary;
inline const QString OtherClass = hv::office::LevelOther;

// Status texts for Staff::status, used beside StatusPermanent and StatusTemporary. They are stored
// and compared as raw text, so every character counts.
inline const QString Relief = QStringLiteral("/fxt");
inline const QString Contract = QStringLiteral("s/f/");

// One TeacherInfo row to be. Amounts, dates and flags are QVariant so that a test can assign
// QVariant() and store Null, which differs from the defaults of 0 and EmptyDateBS. The post field
// goes into the "level" column and refers to TLevel.SN, so a post with that number has to exist
// for makeSheet() to pick it.
struct Staff {
    int tid = 0;
    int sid = 1;
    int post = 1;
    QString name;
    QVariant status = StatusPermanent;
    QVariant salary = 0.0, grade = 0.0, pf = 0.0, ins = 0.0;
    bool hm = false;
    QVariant hmValue = 0.0;
    QVariantList allowances; // A1, A2 ...; missing ones stay Null
    QVariant festival = 0.0, poshak = 0.0;
    QVariant adate = EmptyDateBS, edate = EmptyDateBS, rdate = EmptyDateBS;
    QVariant stop = 0, retire = 0;
};

// Base of the sheet tests: the database comes from DbTest, the global context is set per test, and
// the rest are row writers and sheet readers.
class SheetTest : public hv::test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip or fatal failure in the base SetUp only ends that function, so it has to be
        // checked here before anything relies on the database.
        if (IsSkipped() || HasFatalFailure())
            return;
        hv::ctx().currentUID = 1;
        // Today lies after the tested period, and the fiscal year set below contains that period.
        hv::ctx().todayBS = bs(2081, 1, 15);
        hv::ctx().office.fYearLabel = FiscalYear;
        hv::ctx().nikasaStatus = QStringLiteral("dfl;s");
    }

    // The account as typed (AcNo) is bnum's text unless given.
    void addOffice(int sid, int rid, const QString &level, const QString &name, const QVariant &bnum = QVariant(),
                   int rokka = 0, const QVariant &acNo = QVariant())
    {
        // A Null bnum without acNo leaves both columns Null rather than storing an empty text; a
        // bnum of 500 alone gives the account "500".
        const QVariant account = acNo.isValid() ? acNo : (bnum.isNull() ? QVariant() : QVariant(bnum.toString()));
        hv::exec(db(),
                 "INSERT INTO School (SID, RID, BID, \"level\", Name, BNum, Rokka, AcNo) VALUES (?, ?, 1, ?, ?, ?, ?, ?)",
                 sid, rid, level, name, bnum, rokka, account);
    }

    void addPost(int sn, const QString &levelClass, bool autoC = true, const QString &name = {})
    {
        hv::exec(db(), "INSERT INTO TLevel (SN, Name, \"level\", AutoC) VALUES (?, ?, ?, ?)", sn,
                 name.isEmpty() ? QStringLiteral("Post%1").arg(sn) : name, levelClass, autoC);
    }

    // A scale row of the post with its grade step.
    void addScale(int lid, double gradeStep)
    {
        // The next key is the row count plus one, which stays unique only while no scale row is
        // deleted during a test.
        const int sn = hv::intOr(hv::scalar(db(), "SELECT COUNT(*) FROM SalarySheet")) + 1;
        hv::exec(db(), "INSERT INTO SalarySheet (SN, LID, Salary, Grade) VALUES (?, ?, 0, ?)", sn, lid, gradeStep);
    }

    // Allowance headings 1..n named "h1".."hn".
    void addHeadings(int n)
    {
        // Numbering restarts at 1 on each call, so a test that changes the number of headings has
        // to clear Allowance first.
        for (int i = 1; i <= n; ++i)
            hv::exec(db(), "INSERT INTO Allowance (SN, Name) VALUES (?, ?)", i, QStringLiteral("h%1").arg(i));
    }

    void setRates(double pf, const QString &pfType)
    {
        // Clearing first leaves exactly one settings row, however often a test changes the rates.
        hv::exec(db(), "DELETE FROM OtherSetting");
        hv::exec(db(), "INSERT INTO OtherSetting (Grade, Gtype, PF, PFType) VALUES (0, 'Value', ?, ?)", pf, pfType);
    }

    void addStaff(const Staff &s)
    {
        // The column list and the value list below are matched by position, so a new field must be
        // put at the same place in both.
        QStringList cols{"TID",    "SID",     "\"level\"", "Name", "Status", "Salary", "Grade",  "PF",
                         "Ins",    "HM",      "HMValue",   "Festival", "Poshak", "Adate", "EDate", "Rdate",
                         "Stop",   "Retire"};
        QVariantList v{s.tid,      s.sid,   s.post,     s.name.isEmpty() ? QStringLiteral("Staff%1").arg(s.tid) : s.name,
                       s.status,   s.salary, s.grade,   s.pf,
                       s.ins,      s.hm ? 1 : 0, s.hmValue, s.festival, s.poshak, s.adate, s.edate, s.rdate,
                       s.stop,     s.retire};
        // Two allowances add A1 and A2, giving 20 columns and 20 marks; columns that are not named
        // here are left to the table's default.
        for (int i = 0; i < s.allowances.size(); ++i) {
            cols << QStringLiteral("A%1").arg(i + 1);
            v << s.allowances.at(i);
        }
        QStringList marks;
        for (int i = 0; i < cols.size(); ++i)
            marks << QStringLiteral("?");
        hv::exec(db(), QStringLiteral("INSERT INTO TeacherInfo (%1) VALUES (%2)").arg(cols.join(", "), marks.join(", ")),
                 v);
    }

    // A promotion event dated adate that raised salary plus grade from `before` to `after`.
    void addPromotion(int tid, const QString &adate, double before, double after, const QString &date = {},
                      int level1 = 1, int level2 = 2)
    {
        // The whole pay goes into the two salary columns and both grades are 0, so salary plus
        // grade equals the given before and after amounts.
        const int sn = hv::intOr(hv::scalar(db(), "SELECT COUNT(*) FROM PIProfile")) + 1;
        hv::exec(db(),
                 "INSERT INTO PIProfile (SN, TID, \"date\", \"action\", Adate, Level1, Level2, PSalary, PGrade, "
                 "CSalary, CGrade) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, ?, 0)",
                 sn, tid, date.isEmpty() ? adate : date, PromotionAction, adate, level1, level2, before, after);
    }

    void addGradePlus(int tid, double amount)
    {
        // The batch is dated one month before the tested period starts.
        hv::exec(db(), "INSERT INTO GradeTemp (TID, \"date\", GradePlus) VALUES (?, ?, ?)", tid, bs(2080, 3, 1),
                 amount);
    }

    QList<int> keys(const QString &sql)
    {
        QList<int> out;
        QSqlQuery q = hv::exec(db(), sql);
        while (q.next())
            out << q.value(0).toInt();
        return out;
    }

    // A sheet over every post and office, both level boxes ticked, the test period.
    std::unique_ptr<SalarySheet> makeSheet()
    {
        auto sheet = std::make_unique<SalarySheet>(host);
        SheetInputs &in = sheet->inputs();
        // Keys are read now, not at load(), so a post or office added later has to be put into the
        // inputs by hand.
        in.levels = keys("SELECT SN FROM TLevel ORDER BY SN");
        in.offices = keys("SELECT SID FROM School ORDER BY SID");
        in.basicOffices = in.secondaryOffices = true;
        in.from = From;
        in.to = To;
        in.months = 1;
        return sheet;
    }

    static int rowOf(const SalarySheet &sheet, int tid)
    {
        for (int r = 0; r < sheet.rowCount(); ++r)
            if (sheet.row(r).isStaff() && sheet.row(r).tid == tid)
                return r;
        return -1;
    }

    // Returns -1 for an office without a subtotal row; the caller has to know that the office is
    // listed before using the result as a row.
    static int subtotalOf(const SalarySheet &sheet, int sid)
    {
        for (int r = 0; r < sheet.rowCount(); ++r)
            if (sheet.row(r).isSubtotal() && sheet.row(r).sid == sid)
                return r;
        return -1;
    }

    // The shown text of a staff member's cell ("<not listed>" when they are not on the sheet).
    static QString cell(const SalarySheet &sheet, int tid, int column)
    {
        // A missing staff member yields a text that equals no amount, so the comparison fails
        // readably instead of reading row -1.
        const int r = rowOf(sheet, tid);
        return r < 0 ? QStringLiteral("<not listed>") : sheet.cellText(r, column);
    }

    // Table and condition are pasted into the statement and only params are bound, so values
    // belong in params with a ? in the condition.
    int count(const QString &table, const QString &where = QStringLiteral("1 = 1"), const QVariantList &params = {})
    {
        return hv::intOr(
            hv::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where), params));
    }

    // The audit rows as "Record|Code|Action|Date|UID", in SN order.
    QStringList auditRows()
    {
        QStringList out;
        QSqlQuery q = hv::exec(db(), "SELECT Record, Code, \"action\", \"date\", UID FROM UserRecord ORDER BY SN");
        while (q.next())
            out << QStringLiteral("%1|%2|%3|%4|%5")
                       .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                            q.value(3).toString(), q.value(4).toString());
        return out;
    }

    // Outlives the sheets that a test body holds, and changes made to it after makeSheet() are
    // still seen by the sheet.
    ScriptedHost host;
};

} // namespace salarysheet_test
