#pragma once
// Fixture of the staff-report tests: the release fixture with posts, allowance
// headings, staff members and the salary rows a saved sheet writes.
#include "reports/releasetest.h"

#include "reports/common/reportlist.h"

namespace hv::test {

inline const QString Permanent = QStringLiteral(":yfoL");
inline const QString Temporary = QStringLiteral("c:yfoL");
inline const QString F = QStringLiteral("2081\u00F704\u00F701");
inline const QString Late = QStringLiteral("2081\u00F708\u00F701");
inline const QString To = QStringLiteral("2081\u00F706\u00F732");
inline const QString Post1 = QStringLiteral("lzIfs");
inline const QString Post2 = QStringLiteral("k|=c=");

// One saved salary row; the amounts named in nulls are written as Null.
struct SalaryRow {
    int sn, sid, tid, trId;
    QString date, status;
    double salary = 0, grade = 0, pf = 0, ins = 0, hm = 0, a1 = 0, total = 0, festival = 0, poshak = 0, gtotal = 0,
           mp = 0, ntotal = 0;
    QStringList nulls = {};
};

class StaffReportTest : public ReleaseTest {
protected:
    void addLevel(int sn, const QString &name)
    {
        exec(db(), "INSERT INTO TLevel (SN, Name) VALUES (?, ?)", QVariantList{sn, name});
    }

    void addAllowance(int sn, const QString &name)
    {
        exec(db(), "INSERT INTO Allowance (SN, Name) VALUES (?, ?)", QVariantList{sn, name});
    }

    void addStaff(int tid, const QString &name, int sid, int level, const QString &status, double salary = 0,
                  const QString &adate = QStringLiteral("2070\u00F701\u00F701"))
    {
        exec(db(),
             QStringLiteral("INSERT INTO TeacherInfo (TID, Name, SID, %1, Status, Salary, Adate) VALUES (?, ?, ?, ?, ?, ?, ?)")
                 .arg(qi(QStringLiteral("Level"))),
             QVariantList{tid, name, sid, level, status, salary, adate});
    }

    void addSalary(const SalaryRow &r)
    {
        const QStringList names{QStringLiteral("Salary"), QStringLiteral("Grade"), QStringLiteral("PF"),
                                QStringLiteral("Ins"), QStringLiteral("HMValue"), QStringLiteral("A1"),
                                QStringLiteral("Total"), QStringLiteral("Festival"), QStringLiteral("Poshak"),
                                QStringLiteral("GTotal"), QStringLiteral("MP"), QStringLiteral("NTotal")};
        const QList<double> amounts{r.salary, r.grade, r.pf, r.ins, r.hm, r.a1, r.total, r.festival, r.poshak,
                                    r.gtotal, r.mp, r.ntotal};
        QVariantList v{r.sn, r.sid, r.tid, r.trId, r.date, r.status};
        for (int i = 0; i < names.size(); ++i)
            v << (r.nulls.contains(names.at(i)) ? QVariant(QMetaType(QMetaType::Double)) : QVariant(amounts.at(i)));
        exec(db(),
             QStringLiteral("INSERT INTO SalaryProfile (SN, SID, TID, TrID, Tdate, Status, %1) VALUES (?, ?, ?, ?, ?, ?, %2)")
                 .arg(names.join(QStringLiteral(", ")), QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
             v);
    }

    // Two offices, posts, allowance headings, releases and the saved salary rows of
    // office 1 over a festival date (F), a date of two releases (D1) and a late
    // release (Late); staff member 2 has moved to office 2, 6 has left the register.
    void seedOffices()
    {
        addOffice(1, QStringLiteral("Shree School"));
        addOffice(2, QStringLiteral("Other School"));
        addLevel(1, Post1);
        addLevel(2, Post2);
        addAllowance(2, QStringLiteral("b'u{d"));
        addAllowance(1, QStringLiteral("dx+uL"));
        addHeadings(3);
        exec(db(), "UPDATE Remarks SET SRelated = 1 WHERE RemID = 2");
        // A salary-related heading whose money column is gone is never read.
        exec(db(), "INSERT INTO Remarks (RemID, Expenses, SRelated) VALUES (9, 'H9', 1)");

        addRelease(Release{1, 1, 1, D1, Monthly, {1000, 200, 0}, Primary, 50});
        addRelease(Release{2, 2, 1, D1, Sundry, {0, 300, 0}, Primary, 0, 25});
        addRelease(Release{3, 3, 1, F, First, {500, 0, 0}});
        addRelease(Release{4, 4, 1, Late, Monthly, {700, 70, 0}, Primary, 10, 5});
        addRelease(Release{5, 1, 2, D1, Monthly, {400, 40, 0}, Primary, 4});

        addStaff(1, QStringLiteral("Ram"), 1, 1, Permanent);
        // Moved to another office since, and promoted: listed here with the current post.
        addStaff(2, QStringLiteral("%Hari"), 2, 2, Temporary);
        addStaff(3, QStringLiteral("Sita"), 1, 9, Permanent);
        addStaff(5, QStringLiteral("Gita"), 1, 1, Permanent);

        SalaryRow r{1, 1, 1, 2, D1, Sundry};
        r.gtotal = r.ntotal = 150;
        addSalary(r);
        r = SalaryRow{2, 1, 2, 1, D1, Monthly, 1000, 100, 100.005, 0.005, 50, 20, 1270, 0, 0, 1270, -10, 1260};
        addSalary(r);
        r = SalaryRow{3, 1, 3, 1, D1, Monthly, 800};
        r.gtotal = r.ntotal = 800;
        r.nulls = {QStringLiteral("Grade"), QStringLiteral("HMValue"), QStringLiteral("Total")};
        addSalary(r);
        // A staff member no longer in the register: in the grand totals, never listed.
        r = SalaryRow{4, 1, 6, 1, D1, Monthly, 999};
        r.gtotal = r.ntotal = 999;
        addSalary(r);
        r = SalaryRow{5, 1, 1, 3, F, First};
        r.festival = 800, r.poshak = 100, r.gtotal = r.ntotal = 900;
        addSalary(r);
        r = SalaryRow{6, 1, 2, 3, F, First};
        r.festival = 800, r.poshak = 150, r.gtotal = r.ntotal = 950;
        addSalary(r);
        r = SalaryRow{7, 1, 1, 4, Late, Monthly, 1000};
        r.gtotal = r.ntotal = 1000;
        addSalary(r);
        r = SalaryRow{8, 2, 2, 1, D1, Monthly, 1};
        r.gtotal = r.ntotal = 5;
        addSalary(r);
    }

    // The chosen cells of every line.
    static QList<QStringList> cellsOf(const reports::ReportList &list, const QList<int> &columns)
    {
        QList<QStringList> out;
        for (const reports::ReportLine &l : list.lines) {
            QStringList row;
            for (int c : columns)
                row << l.cells.value(c);
            out << row;
        }
        return out;
    }
};

} // namespace hv::test
