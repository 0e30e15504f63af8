/*
 * Stamps a dispatch number and date on the Master rows behind a summary list, for the ticked
 * offices or the highlighted one. openDispatchEntry decides whether the entry may open and with
 * which date, saveDispatch writes what was entered, and removeDispatch writes the empty values
 * back. The last two take their offices from dispatchOffices, write through writeDispatch and then
 * reload the list so that it shows the change.
 */
#include "letters/dispatch.h"

#include "calendar/error.h"
#include "frame/context.h"
#include "frame/kit/prompts.h"
#include "frame/lookups.h"
#include "frame/rights.h"
#include "frame/sql.h"
#include "letters/texts.h"
#include "reports/common/releasequery.h"

namespace hv::letters {

int writeDispatch(const QSqlDatabase &db, const SummaryBoxes &filters, const QList<int> &offices,
                  const QString &number, const QString &date)
{
    // No office would mean no office condition: every row of the list.
    if (offices.isEmpty())
        throw AppError(ErrInvalidArgument, QStringLiteral("No office is chosen for the dispatch register."));
    reports::ReleaseFilter f = listFilter(filters);
    // Narrows the list's own filter, so the offices' rows outside that filter keep their number
    // and date.
    f.sids = offices;
    const release::Conditions where = reports::releaseConditions(f);
    // The placeholders of SET come before those of WHERE in the statement, so number and date must
    // lead.
    QVariantList params{number, date};
    params += where.params();
    return inTransaction(db, [&] {
        return execCount(db,
                         QStringLiteral("UPDATE Master SET ChNo = ?, ChDate = ? WHERE SN IN (SELECT m.SN FROM Master m "
                                        "INNER JOIN School s ON s.SID = m.SID%1)")
                             .arg(where.where()),
                         params);
    });
}

QList<int> dispatchOffices(const SummaryReport &s, DispatchTarget t)
{
    QList<int> ids;
    if (t == DispatchTarget::Highlighted) {
        if (s.highlightedOffice() != 0)
            ids << s.highlightedOffice();
        return ids;
    }
    for (qint64 k : s.list().tickedKeys())
        ids << int(k);
    return ids;
}

DispatchOpening openDispatchEntry(const SummaryReport &s, DispatchTarget t)
{
    DispatchOpening o;
    if (!hasRight(Right::GAdd, ctx().currentUID)) {
        showCritical(NoAddAuthority);
        return o;
    }
    if (t == DispatchTarget::Highlighted) {
        if (s.highlightedOffice() == 0) {
            showInfo(HighlightRecord);
            o.hideFrame = true;
            return o;
        }
        o.date = ctx().todayBS;
        return o;
    }
    if (s.boxes.date.isEmpty()) {
        showInfo(SelectDate);
        o.hideFrame = true;
        o.focusDate = true;
        return o;
    }
    if (s.list().lines.isEmpty()) {
        showInfo(NothingForDispatch);
        return o;
    }
    // tickedOffices() gives "0", not an empty text, when nothing is ticked.
    if (s.tickedOffices() == QStringLiteral("0")) {
        showInfo(NothingTicked);
        return o;
    }
    // Ticked offices start from the list's date, a highlighted one from today's.
    o.date = s.boxes.date;
    return o;
}

bool saveDispatch(SummaryReport &s, DispatchTarget t, const QString &number, const QString &date)
{
    if (number.isEmpty()) {
        showInfo(EnterDispatchNumber);
        return false;
    }
    // Every row unticked since, or the separator or total row highlighted.
    const QList<int> offices = dispatchOffices(s, t);
    if (offices.isEmpty()) {
        showInfo(SelectSchools);
        return false;
    }
    // Filters by shownBoxes() and not by boxes, which may have been changed since the list was
    // shown.
    writeDispatch(s.db(), s.shownBoxes(), offices, number, date);
    s.reloadShown();
    return true;
}

bool removeDispatch(SummaryReport &s, DispatchTarget t)
{
    const bool ticked = t == DispatchTarget::Ticked;
    // Clearing ticked offices needs the edit right, clearing the highlighted one the delete right.
    if (!hasRight(ticked ? Right::GEdit : Right::GDelete, ctx().currentUID)) {
        showCritical(ticked ? NoEditAuthority : NoDeleteAuthority);
        return false;
    }
    if (ticked ? s.tickedOffices() == QStringLiteral("0") : s.highlightedOffice() == 0) {
        if (!ticked)
            showInfo(HighlightRecord);
        return false;
    }
    const QList<int> offices = dispatchOffices(s, t);
    if (offices.isEmpty()) {
        showInfo(SelectSchools);
        return false;
    }
    if (!askYesNo(RemoveDispatchQuestion, false))
        return false;
    // No row is deleted: removal is the same update as saving, with the empty number and date.
    writeDispatch(s.db(), s.shownBoxes(), offices, NoDispatchNumber, EmptyDateBS);
    s.reloadShown();
    return true;
}

} // namespace hv::letters
