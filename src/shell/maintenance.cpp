/*
 * Repairs staff and expense data and works out retirement dates through SQL helpers on the
 * caller's connection. The repair brackets its steps with a wait pointer and a closing message.
 * The retirement run reads its candidates first, filters them by birth date and then updates them
 * one by one inside a transaction.
 */
#include "shell/maintenance.h"

#include "calendar/bscalendar.h"
#include "frame/kit/prompts.h"
#include "frame/lookups.h"
#include "frame/sql.h"
#include "frame/upgrades.h"
#include "schema/table.h"

#include <QCursor>
#include <QGuiApplication>

namespace hv {

namespace {

const QString PermanentStatus = QStringLiteral(":yfoL");

} // namespace

bool compactAndRepairDatabase(QSqlDatabase db)
{
    // setOverrideCursor needs a QGuiApplication, so a run under a plain QCoreApplication skips it.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    createGradeTempIfMissing(db);
    const bool yes = askYesNo(RepairQuestion, false);
    if (yes)
        ensureExpenseColumns(db);
    repairTeacherInfo(db);
    resetPointer();
    showInfo(RepairDone);
    return yes;
}

bool isValidBirthDate(const QString &dob)
{
    const BSDateFields f = ReadBSDateFields(dob);
    // Tested before the day, so BSMonthDays is only asked about a year and month in range; year
    // 1800 itself fails.
    if (f.year <= 1800 || f.year > kBSLastYear || f.month < 1 || f.month > 12)
        return false;
    return f.day >= 1 && f.day <= BSMonthDays(f.year, f.month);
}

int retireDateSetting(const QSqlDatabase &db, const std::function<void(int tid)> &progress)
{
    return inTransaction(db, [&] {
        // The whole list is in memory before the first UPDATE; a Null DOB fails the comparison and
        // drops out.
        const QList<QSqlRecord> staff =
            rows(db,
                 QStringLiteral("SELECT TID, DOB, Rdate, Name FROM TeacherInfo WHERE DOB > ? AND (Rdate = ? OR Rdate IS NULL) "
                                "AND %1 = ? ORDER BY TID")
                     .arg(qi(QStringLiteral("Status"))),
                 EmptyDateBS, EmptyDateBS, PermanentStatus);
        int updated = 0;
        for (const QSqlRecord &r : staff) {
            const int tid = intOr(r.value(0));
            if (progress)
                progress(tid);
            const QString dob = textOr(r.value(1));
            // A skipped row was already reported to progress but is not counted.
            if (!isValidBirthDate(dob))
                continue;
            try {
                exec(db, QStringLiteral("UPDATE TeacherInfo SET Rdate = ? WHERE TID = ?"), AddBSDays(dob, RetireAfterDays),
                     tid);
            } catch (const AppError &e) {
                // Keeps the original error number and leaves the lambda, so the rows after the
                // failed one are not tried.
                throw AppError(e.number(), QStringLiteral("The retirement date of staff member %1 (%2, born %3) could not "
                                                          "be set: %4")
                                               .arg(tid)
                                               .arg(textOr(r.value(3)), dob, e.description()));
            }
            ++updated;
        }
        return updated;
    });
}

} // namespace hv
