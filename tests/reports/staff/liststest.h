#pragma once
// Fixture of the staff-list tests: a fresh database on each engine, a
// scripted prompter, an office identity, and helpers that write local
// levels, offices, posts and staff records with only the columns a case needs.
#include "support/dbtest.h"

#include "reports/qstring_print.h"

#include "frame/context.h"
#include "frame/kit/prompts.h"
#include "frame/sql.h"
#include "reports/common/reportlist.h"
#include "reports/staff/legacy_strings.h"
#include "schema/table.h"

#include <QVariantMap>
#include <memory>

namespace hv::test {

class StaffListsTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        say = std::make_unique<ScriptedPrompter>();
        ctx().todayBS = QStringLiteral("2081\u00F705\u00F710");
        OfficeIdentity &o = ctx().office;
        o.officeName = QStringLiteral("Jilla Shiksha Karyalaya");
        o.districtName = QStringLiteral("Kaski");
        o.fYearLabel = QStringLiteral("2081\u00F782");
    }

    void TearDown() override
    {
        say.reset();
        DbTest::TearDown();
    }

    // One row of a table: the given columns only.
    void insert(const QString &table, const QVariantMap &values)
    {
        QStringList cols, marks;
        QVariantList v;
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            cols << qi(it.key());
            marks << QStringLiteral("?");
            v << it.value();
        }
        exec(db(),
             QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                 .arg(qi(table), cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
             v);
    }

    void localLevel(int rid, const QString &name) { insert("RCentre", {{"RID", rid}, {"Name", name}}); }

    void office(int sid, const QString &name, int rid = 1, QVariantMap extra = {})
    {
        extra.insert("SID", sid);
        extra.insert("Name", name);
        extra.insert("RID", rid);
        // The account as typed: the numeric key's digits unless given.
        if (extra.contains("BNum") && !extra.contains("AcNo"))
            extra.insert("AcNo", QString::number(extra.value("BNum").toLongLong()));
        insert("School", extra);
    }

    void post(int sn, const QString &name, const QString &levelClass = staffreports::ClassPrimary,
              QVariantMap extra = {})
    {
        extra.insert("SN", sn);
        extra.insert("Name", name);
        extra.insert("Level", levelClass);
        insert("TLevel", extra);
    }

    // A serving permanent staff member named "T<tid>" unless extra says otherwise.
    void staff(int tid, int sid, int level, QVariantMap extra = {})
    {
        QVariantMap v{{"TID", tid},
                      {"SID", sid},
                      {"Level", level},
                      {"Name", QStringLiteral("T%1").arg(tid)},
                      {"Status", staffreports::StatusPermanent},
                      {"Retire", 0},
                      {"Stop", 0},
                      {"Leave", 0}};
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            v.insert(it.key(), it.value());
        insert("TeacherInfo", v);
    }

    static QStringList joined(const reports::ReportList &list)
    {
        QStringList out;
        for (const reports::ReportLine &l : list.lines)
            out << l.cells.join(QLatin1Char('|'));
        return out;
    }

    std::unique_ptr<ScriptedPrompter> say;
};

inline const QVariant Null = QVariant(QMetaType::fromType<QString>());

} // namespace hv::test
