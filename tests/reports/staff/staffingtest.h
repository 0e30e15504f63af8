#pragma once
// Fixture of the staffing report tests: a fresh database on each engine, a
// scripted prompter, an office identity and helpers that write local levels,
// banks, posts, offices, staff and scale rows.
#include "support/dbtest.h"

#include "reports/qstring_print.h"

#include "frame/context.h"
#include "frame/kit/export.h"
#include "frame/kit/prompts.h"
#include "frame/sql.h"
#include "layouts/printing.h"
#include "reports/common/reportlist.h"
#include "reports/common/reportpreview.h"
#include "schema/table.h"
#include "staff/legacy_strings.h"

#include <QVariant>
#include <memory>
#include <optional>

namespace hv::test {

using staff::ClassLowerSecondary;
using staff::ClassPrimary;
using staff::ClassSecondary;
using staff::StatusOther;
using staff::StatusPermanent;
using staff::StatusRelief;
using staff::StatusTemporary;

inline const QString StaffingToday = QStringLiteral("2081\u00F705\u00F710");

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

class StaffingTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        say = std::make_unique<ScriptedPrompter>();
        previousProbe = setPrinterProbe([] { return true; });
        previousOpener = setUrlOpener([](const QUrl &) { return true; });
        ctx().todayBS = StaffingToday;
        OfficeIdentity &o = ctx().office;
        o.officeName = QStringLiteral("Jilla Shiksha Karyalaya");
        o.officeAddressLine = QStringLiteral("Pokhara, Kaski");
        o.officePhone = QStringLiteral("061-520000");
        o.districtName = QStringLiteral("Kaski");
        o.fYearLabel = QStringLiteral("2081\u00F782");
    }

    void TearDown() override
    {
        reports::setPreviewSink({});
        setPrinterProbe(previousProbe);
        setUrlOpener(previousOpener);
        say.reset();
        DbTest::TearDown();
    }

    void addLocalLevel(int rid, const QString &name)
    {
        exec(db(), "INSERT INTO RCentre (RID, Name) VALUES (?, ?)", QVariantList{rid, name});
    }

    void addBank(int bid, const QString &name)
    {
        exec(db(), "INSERT INTO Bank (BID, Name) VALUES (?, ?)", QVariantList{bid, name});
    }

    void addPost(int sn, const QString &name, const QString &cls)
    {
        exec(db(), "INSERT INTO TLevel (SN, Name, " + qi(QStringLiteral("Level")) + ") VALUES (?, ?, ?)",
             QVariantList{sn, name, cls});
    }

    void addOffice(int sid, const QString &name, int rid, int bid, const QVariant &bnum,
                   const QVariant &cls = QStringLiteral("k|f=lj="), const QString &bcode = QStringLiteral("B1"))
    {
        exec(db(),
             "INSERT INTO School (SID, RID, BID, Name, BNum, BCode, " + qi(QStringLiteral("Level")) +
                 ") VALUES (?, ?, ?, ?, ?, ?, ?)",
             QVariantList{sid, rid, bid, name, bnum.isValid() ? bnum : QVariant(QMetaType(QMetaType::Double)), bcode,
                          cls.isValid() ? cls : QVariant(QMetaType(QMetaType::QString))});
    }

    void addStaff(const Staff &s)
    {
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

    static QStringList joined(const reports::ReportList &list)
    {
        QStringList out;
        for (const reports::ReportLine &l : list.lines)
            out << l.cells.join(QLatin1Char('|'));
        return out;
    }

    std::unique_ptr<ScriptedPrompter> say;
    std::function<bool()> previousProbe;
    UrlOpener previousOpener;
};

} // namespace hv::test
