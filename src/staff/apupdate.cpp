/*
 * Finds an office, lists its permanent staff and lets one person's first appointment data be
 * corrected. chooseOffice() sets the office that staffItems() reads, choose() fills the form for
 * one person, and save() writes the form back to that same person. The WholeRead member links the
 * last two: save() goes on only if it accepts the read that choose() made.
 */
#include "staff/apupdate.h"

#include "staff/events.h"
#include "staff/personalinfo.h"

#include "frame/connections.h"
#include "frame/lookups.h"
#include "frame/sql.h"
#include "schema/table.h"
#include "organisation/office/search.h"

#include <QSqlRecord>

namespace hv::staff {

int AppointmentLogic::officeOfAccount(double number)
{
    // If several offices share the number, the lowest SID is taken.
    return intOr(scalar(mainDb(), QStringLiteral("SELECT SID FROM School WHERE BNum = ? ORDER BY SID LIMIT 1"), number));
}

int AppointmentLogic::officeOfName(const QString &name)
{
    return intOr(getFieldByText(fld::School::SID, name, fld::School::Name));
}

QStringList AppointmentLogic::staffItems(const QString &prefix) const
{
    QStringList out;
    if (sid_ == 0)
        return out;
    const QString sql = QStringLiteral("SELECT TID, Name FROM TeacherInfo WHERE SID = ? AND Status = ? AND %1 "
                                       "ORDER BY TID")
                            .arg(office::prefixCondition(QStringLiteral("Name")));
    // The values are bound in the order of the question marks: office, status, then name pattern.
    for (const QSqlRecord &r : rows(mainDb(), sql, QVariantList{sid_, StatusPermanent, office::prefixPattern(prefix)}))
        out << staffItem(intOr(r.value(0)), textOr(r.value(1)));
    return out;
}

void AppointmentLogic::choose(int tid, AppointmentForm &form)
{
    tid_ = tid;
    if (tid == 0)
        return;
    saveEnabled_ = true;
    // The boxes hold someone else's values until this read succeeds.
    whole_.run([&] {
        // A post missing from TLevel still shows the person, with no post name.
        const auto r = firstRow(mainDb(),
                                QStringLiteral("SELECT l.Name, t.FaDate, t.TCode, t.Quali FROM TeacherInfo t "
                                               "LEFT JOIN TLevel l ON l.SN = t.%1 WHERE t.TID = ?")
                                    .arg(qi(QStringLiteral("Level"))),
                                tid);
        if (!r) {
            form = AppointmentForm{EmptyDate, QString(), ZeroText, Placeholder};
            return;
        }
        form.level = textOr(r->value(0));
        form.apDate = textOr(r->value(1), EmptyDate);
        form.tCode = textOr(r->value(2), ZeroText);
        form.quali = textOr(r->value(3), Placeholder);
    });
}

QString AppointmentLogic::codeOnLeave(const QString &code)
{
    return code.isEmpty() ? ZeroText : code;
}

bool AppointmentLogic::save(const AppointmentForm &form)
{
    if (!saveEnabled_)
        return false;
    if (tid_ == 0) {
        saveEnabled_ = false;
        return false;
    }
    // Must come before the update, or values left from another person could be written to this
    // one.
    whole_.require();
    // A blank or all-space qualification is stored as the placeholder.
    const QString quali = form.quali.trimmed().isEmpty() ? Placeholder : form.quali;
    exec(mainDb(), QStringLiteral("UPDATE TeacherInfo SET FaDate = ?, TCode = ?, Quali = ? WHERE TID = ?"),
         QVariantList{storedDate(form.apDate), codeOnLeave(form.tCode), quali, tid_});
    // Reached only when the update raised no exception, so after a failure Save can be tried
    // again.
    saveEnabled_ = false;
    return true;
}

} // namespace hv::staff
