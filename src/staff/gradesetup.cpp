/*
 * Reads and writes the few TeacherInfo columns that are set by hand, and supplies the lists used
 * to find a person. An office text becomes a key through officeOf, the key narrows staffItems, and
 * keyOf turns a chosen item back into the TID that load and update take. The class keeps no state,
 * so callers hold the key between calls.
 */
#include "staff/gradesetup.h"

#include "staff/events.h"
#include "staff/legacy_strings.h"

#include "calendar/money.h"
#include "frame/connections.h"
#include "frame/kit/keyfilters.h"
#include "frame/lookups.h"
#include "frame/sql.h"
#include "schema/table.h"

#include <QSqlRecord>

namespace hv::staff {

QStringList GradeSetup::officeItems(const QString &kind)
{
    // Only these two column names ever reach the SQL text, whatever kind holds.
    const QString column = kind == QLatin1String("Name") ? QStringLiteral("Name") : QStringLiteral("AcNo");
    QStringList out{AllOffices};
    const QString sql = QStringLiteral("SELECT %1 FROM School WHERE %1 IS NOT NULL ORDER BY %1").arg(column);
    QStringList items;
    for (const QSqlRecord &r : rows(mainDb(), sql))
        items << textOr(r.value(0));
    items.sort(); // the same order on both engines
    return out + items;
}

// The result 0 also means every office in GradeSetupFilter, so a text that matches no office
// widens the staff list instead of emptying it.
int GradeSetup::officeOf(const QString &kind, const QString &text)
{
    const Field byText = kind == QLatin1String("Name") ? fld::School::Name : fld::School::AcNo;
    return intOr(getFieldByText(fld::School::SID, text, byText));
}

int GradeSetup::officeOfName(const QString &name)
{
    return officeOf(QStringLiteral("Name"), name);
}

QStringList GradeSetup::staffItems(const GradeSetupFilter &f)
{
    QString sql = QStringLiteral("SELECT TID, Name FROM TeacherInfo WHERE %1").arg(beginsWithSql(QStringLiteral("Name")));
    QVariantList params = beginsWithParams(f.prefix);
    // noOffice wins over a chosen office. SID = 0 does not match Null in SQL.
    if (f.noOffice) {
        sql += QStringLiteral(" AND SID = 0");
    } else if (f.office != 0) {
        sql += QStringLiteral(" AND SID = ?");
        params << f.office;
    }
    if (!f.status.isEmpty()) {
        sql += QStringLiteral(" AND Status = ?");
        params << f.status;
    }
    sql += QStringLiteral(" ORDER BY TID");
    QStringList out;
    // Padding to four digits gives 7 as 0007 and leaves 12345 as it is; keyOf depends on the blank
    // after the number.
    for (const QSqlRecord &r : rows(mainDb(), sql, params))
        out << QStringLiteral("%1 %2").arg(intOr(r.value(0)), 4, 10, QLatin1Char('0')).arg(textOr(r.value(1)));
    return out;
}

int GradeSetup::keyOf(const QString &item)
{
    return int(Val(item.section(QLatin1Char(' '), 0, 0)));
}

bool GradeSetup::load(int tid, GradeSetupFields &out)
{
    const auto r = firstRow(mainDb(),
                            QStringLiteral("SELECT Grade, SID, %1, Adate FROM TeacherInfo WHERE TID = ?")
                                .arg(qi(QStringLiteral("Level"))),
                            tid);
    // Every field is reset, so nothing of a person read earlier stays in out.
    if (!r) {
        out = GradeSetupFields{};
        out.date = EmptyDate;
        out.grade = FormatMoney(0);
        return false;
    }
    out.grade = FormatMoney(doubleOr(r->value(0)));
    out.sid = intOr(r->value(1));
    out.office = getFieldByID(fld::School::Name, fld::School::SID, out.sid);
    out.level = getLevelName(intOr(r->value(2)));
    out.date = textOr(r->value(3), EmptyDate);
    return true;
}

bool GradeSetup::update(int tid, const GradeSetupFields &f)
{
    if (!amountsStorable({{GradeBoxName, f.grade}}))
        return false;
    // The office is stored by sid alone; the office name and level in the fields are not written.
    exec(mainDb(), QStringLiteral("UPDATE TeacherInfo SET Grade = ?, SID = ?, Adate = ? WHERE TID = ?"),
         QVariantList{RoundPaisa(Val(f.grade)), f.sid, storedDate(f.date), tid});
    return true;
}

} // namespace hv::staff
