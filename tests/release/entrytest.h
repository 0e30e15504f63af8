/*
 * Fills the database tables directly with SQL, so that a test can set up its starting state
 * without going through the windows it checks. A test adds local levels and offices, then
 * headings, and last the saved rows, because a saved row writes into money columns that exist only
 * once their headings have been added. The helpers share nothing but the database connection and
 * check no references between rows, so the numbers passed in must agree with one another.
 */
#pragma once
// Fixture of the release entry tests: the organisation fixture's users and
// prompter, plus local levels, offices with staff, headings with their money
// columns, letters and saved releases written straight into the tables.
#include "organisation/orgtest.h"

#include "frame/upgrades.h"
#include "release/legacy_strings.h"

#include <QList>
#include <QString>

namespace hv::test {

// Inline gives all test sources that include this header the same object for each text.
inline const QString FirstInstalment = release::legacy::kFirst.toString();
inline const QString SecondInstalment = release::legacy::kSecond.toString();
inline const QString MonthlyRelease = release::legacy::kMonthly.toString();
inline const QString SundryRelease = release::legacy::kSundry.toString();
inline const QString BasicGroup = release::legacy::kBasicLevel.toString();
inline const QString SecondaryGroup = release::legacy::kSecondaryLevel.toString();

// An aggregate, so tests fill it in member order and may stop after the amounts; the defaults then
// describe a first-instalment row of the basic group.
struct SavedRow {
    int sn, tranId, sid;
    // The position decides the heading: {0, 40} means nothing under heading 1 and 40 under heading
    // 2.
    QList<double> amounts; // heading 1, 2, ...
    QString status = FirstInstalment;
    QString level = BasicGroup;
    int month = 0;
    QString date = QStringLiteral("2081\u00F704\u00F720");
    int lid = 1;
};

class EntryTest : public OrgTest {
protected:
    void addLevel(int rid, const QString &name)
    {
        exec(db(), "INSERT INTO RCentre (RID, Name) VALUES (?, ?)", QVariantList{rid, name});
    }

    // An office with its account, bank code, numeric account (the listing's order) and staff.
    void addOffice(int sid, const QString &name, int rid, double bnum, int staff = 0, bool locked = false,
                   const QString &bcode = QStringLiteral("NB"))
    {
        exec(db(), "INSERT INTO School (SID, RID, Name, AcNo, BNum, BCode, Rokka) VALUES (?, ?, ?, ?, ?, ?, ?)",
             QVariantList{sid, rid, name, QStringLiteral("AC-%1").arg(sid), bnum, bcode, locked ? 1 : 0});
        // The TID is built from the SID, so office 2 with three staff gets 200, 201 and 202.
        // Numbers stay distinct between offices as long as none has more than 100 staff.
        for (int i = 0; i < staff; ++i)
            exec(db(), "INSERT INTO TeacherInfo (TID, SID, Name) VALUES (?, ?, ?)",
                 QVariantList{sid * 100 + i, sid, QStringLiteral("Staff %1").arg(i)});
    }

    // Headings 1..n named "H=1".."H=n"; the salary ones flagged.
    void addHeadings(int n, QList<int> salary = {})
    {
        // Numbering starts at 1 on every call, so all headings of a test have to be added in one
        // call; a second would insert the same RemIDs again.
        for (int id = 1; id <= n; ++id) {
            exec(db(), "INSERT INTO Remarks (RemID, Expenses, Remarks, BN, IsSalary) VALUES (?, ?, 'R', '0', ?)",
                 QVariantList{id, QStringLiteral("H=%1").arg(id), salary.contains(id) ? 1 : 0});
            QSqlDatabase d = db();
            addExpenseColumn(d, id);
        }
    }

    void addLetter(int lid)
    {
        exec(db(), "INSERT INTO Letters (LID, Remarks) VALUES (?, 'Letter')", QVariantList{lid});
    }

    // Advance, Beruju and FldNo are not among the columns written; a test that needs them updates
    // the row afterwards.
    void addSaved(const SavedRow &r)
    {
        QStringList cols{QStringLiteral("SN"), QStringLiteral("TranID"), QStringLiteral("SID"), QStringLiteral("LID"),
                         QStringLiteral("tDate"), qi(QStringLiteral("Level")), QStringLiteral("Status"),
                         qi(QStringLiteral("Month")), QStringLiteral("Total")};
        // The total is derived from the amounts, so a row cannot be set up with a total that
        // disagrees with them: {100, 10} is stored with 110.
        double total = 0;
        for (double a : r.amounts)
            total += a;
        QVariantList v{r.sn, r.tranId, r.sid, r.lid, r.date, r.level, r.status, r.month, total};
        // The list counts from 0 and headings from 1, hence i + 1. Column and value are appended
        // together, as they are matched by position in the statement.
        for (int i = 0; i < r.amounts.size(); ++i) {
            cols << expenseColumnName(i + 1);
            v << r.amounts.at(i);
        }
        // One placeholder for each column: nine fixed ones and two amounts make eleven.
        exec(db(),
             QStringLiteral("INSERT INTO Master (%1) VALUES (%2)")
                 .arg(cols.join(QStringLiteral(", ")),
                      QStringList(cols.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
             v);
    }
};

} // namespace hv::test
