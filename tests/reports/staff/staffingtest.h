/*
 * Stands between the release fixture and the staffing tests, which write their rows through its
 * helpers and read a finished list back as plain strings through joined(). A derived fixture has
 * to call this SetUp() first and stop if it was skipped or failed, since the helpers need the open
 * database. Optional values travel as QVariant, and an invalid one is written as a null of the
 * column's type.
 */
#pragma once
// Fixture of the staffing report tests: the release fixture (local levels 1 to
// 3, banks 1 and 2, the office identity) with helpers that write posts, offices
// with their level class, staff and scale rows.
#include "reports/releasetest.h"

#include "frame/kit/export.h"
#include "reports/common/reportlist.h"
#include "staff/legacy_strings.h"

#include <QVariant>

namespace hv::test {

using staff::ClassLowerSecondary;
using staff::ClassPrimary;
using staff::ClassSecondary;
using staff::StatusOther;
using staff::StatusPermanent;
using staff::StatusRelief;
using staff::StatusTemporary;

// Tests fill this by position, so the order of the fields matters: {8, 4, 2, status, 0.0, 600, 1}
// sets retire, and one more value would set stop. An unset preLevel is stored as null.
struct Staff {
    int tid;
    int sid;
    int post;
    QVariant status;
    QVariant grade = 0.0;
    double salary = 0;
    int retire = 0;
    int stop = 0;
    QVariant preLevel = {};
    double perGrade = 0;
    int leave = 0;
};

class StaffingTest : public ReleaseTest {
protected:
    void SetUp() override
    {
        ReleaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        previousOpener = setUrlOpener([](const QUrl &) { return true; });
    }

    void TearDown() override
    {
        setUrlOpener(previousOpener);
        ReleaseTest::TearDown();
    }

    void addLocalLevel(int rid, const QString &name)
    {
        exec(db(), "INSERT INTO RCentre (RID, Name) VALUES (?, ?)", QVariantList{rid, name});
    }

    void addPost(int sn, const QString &name, const QString &cls)
    {
        exec(db(), "INSERT INTO TLevel (SN, Name, " + qi(QStringLiteral("Level")) + ") VALUES (?, ?, ?)",
             QVariantList{sn, name, cls});
    }

    // An office with its level class; bnum and cls may be Null.
    void addSchool(int sid, const QString &name, int rid, int bid, const QVariant &bnum,
                   const QVariant &cls = QStringLiteral("k|f=lj="), const QString &bcode = QStringLiteral("B1"))
    {
        // The account text comes from the number with any fraction dropped, so 200.0 is stored as
        // 200.0 in BNum and "200" in AcNo. Without a number both are null.
        exec(db(),
             "INSERT INTO School (SID, RID, BID, Name, BNum, BCode, " + qi(QStringLiteral("Level")) +
                 ", AcNo) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
             QVariantList{sid, rid, bid, name, bnum.isValid() ? bnum : QVariant(QMetaType(QMetaType::Double)), bcode,
                          cls.isValid() ? cls : QVariant(QMetaType(QMetaType::QString)),
                          // the account as typed: here the number's digits
                          bnum.isValid() && !bnum.isNull() ? QVariant(QString::number(qint64(bnum.toDouble())))
                                                           : QVariant(QMetaType(QMetaType::QString))});
    }

    void addStaff(const Staff &s)
    {
        // An invalid QVariant has no type, so it is swapped for a null that does have one; a value
        // that is already a typed null passes through.
        const auto orNull = [](const QVariant &v, QMetaType::Type t) { return v.isValid() ? v : QVariant(QMetaType(t)); };
        exec(db(),
             "INSERT INTO TeacherInfo (TID, Name, SID, " + qi(QStringLiteral("Level")) +
                 ", Status, Grade, PerGrade, PreLevel, Salary, Retire, Stop, Leave) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
             QVariantList{s.tid, QStringLiteral("T%1").arg(s.tid), s.sid, s.post,
                          orNull(s.status, QMetaType::QString), orNull(s.grade, QMetaType::Double), s.perGrade,
                          orNull(s.preLevel, QMetaType::Int), s.salary, s.retire, s.stop, s.leave});
    }

    void addScale(int sn, int lid, double grade)
    {
        exec(db(), "INSERT INTO SalarySheet (SN, LID, Grade) VALUES (?, ?, ?)", QVariantList{sn, lid, grade});
    }

    // One string per line lets a test compare a whole list at once. A cell that itself contains a
    // bar would look like two cells.
    static QStringList joined(const reports::ReportList &list)
    {
        QStringList out;
        for (const reports::ReportLine &l : list.lines)
            out << l.cells.join(QLatin1Char('|'));
        return out;
    }

    UrlOpener previousOpener;
};

} // namespace hv::test
