/*
 * Builds the staff-by-status list in two shapes, one line per staff member or one line per office
 * with counts, and the records its preview prints. staffByStatus drives the work: it turns away an
 * empty choice of statuses, takes columns and statement for the mode, then turns the result rows
 * into list lines. Rows are read by position and the summary relies on the statement's sort order,
 * so the SELECT lists, the ORDER BY and the reading code have to change together.
 * statusListRecords must get the same mode flag, since it fixes the number of fields.
 */
#include "reports/staff/statuslists.h"

#include "frame/kit/prompts.h"
#include "frame/sql.h"
#include "reports/common/reportpreview.h"
#include "reports/staff/staffingparts.h"
#include "reports/staff/legacy_strings.h"
#include "schema/table.h"

namespace hv::staffreports {

using namespace reports;

namespace {

ReportLine line(LineKind kind, QStringList cells)
{
    ReportLine l;
    l.kind = kind;
    l.cells = std::move(cells);
    return l;
}

// For n = 4 gives F1, F2, F3, F4.
QStringList fields(int n)
{
    QStringList out;
    for (int i = 1; i <= n; ++i)
        out << QStringLiteral("F%1").arg(i);
    return out;
}

} // namespace

QStringList pickableStatuses()
{
    return {staff::StatusPermanent, staff::StatusTemporary, staff::StatusRelief, staff::StatusOther};
}

QList<ReportColumn> statusListColumns(bool summary)
{
    // Four columns here and five below match the cells staffByStatus puts in a line.
    if (summary)
        return {{StrengthSerial, 800}, {StatusListOfficeName, 4200}, {StatusListCount, 2400}, {StatusListStatus, 2400}};
    return {{StrengthSerial, 800},
            {StatusListStaffName, 3200},
            {StatusListOfficeName, 5200},
            {StatusListPost, 2400},
            {StatusListStatus, 1200}};
}

QString statusesText(const QStringList &statuses)
{
    return statuses.join(QLatin1Char(','));
}

QString statusTitle(const QStringList &statuses)
{
    return StatusListTitle + statusesText(statuses) + StatusListTitleEnd;
}

// The details keep a staff member whose Level has no TLevel row, through the LEFT JOIN, while the
// summary's inner joins leave out an office without matching staff.
SqlPart statusListSql(const StatusListInput &in)
{
    const QString level = qi(QStringLiteral("Level"));
    Conditions where;
    where.add(inList(QStringLiteral("t.Status"), in.statuses));
    where.add(QStringLiteral("t.Retire = 0"));
    if (in.summary)
        return {QStringLiteral("SELECT r.RID, r.Name, s.SID, s.Name, COUNT(*) FROM RCentre r "
                               "INNER JOIN School s ON s.RID = r.RID INNER JOIN TeacherInfo t ON t.SID = s.SID") +
                    where.where() + QStringLiteral(" GROUP BY r.RID, r.Name, s.SID, s.Name ORDER BY r.RID, s.SID"),
                where.params()};
    // Staff of one office and post follow their TID, so both engines agree.
    return {QStringLiteral("SELECT t.Name, s.Name, l.Name, t.Status FROM TeacherInfo t "
                           "INNER JOIN School s ON s.SID = t.SID LEFT JOIN TLevel l ON l.SN = t.") +
                level + where.where() + QStringLiteral(" ORDER BY s.SID, t.") + level +
                QStringLiteral(" NULLS FIRST, t.TID"),
            where.params()};
}

StatusListOutcome staffByStatus(const QSqlDatabase &db, const StatusListInput &in)
{
    StatusListOutcome out;
    // Stops before a statement is built, so statusListSql gets at least one status from here.
    if (in.statuses.isEmpty()) {
        showInfo(SelectResourceCentreFromList);
        out.result = StatusListOutcome::Result::NoStatus;
        return out;
    }
    ReportList &list = out.list;
    list.columns = statusListColumns(in.summary);
    const SqlPart sql = statusListSql(in);
    // A failure part-way leaves the lines added until then with the error.
    try {
        if (!in.summary) {
            // Each value read straight off the engine's result, the cells kept in a few blocks.
            int serial = 0;
            CellBlocks blocks;
            forEachRow(db, sql.sql, sql.params, [&](const Row &r) {
                ReportLine l = line(LineKind::Data,
                                    {QString::number(++serial), r.text(0), r.text(1), r.text(2), r.text(3)});
                // Has to come before the move, which gives the cells away to the list.
                blocks.pack(l.cells);
                list.lines << std::move(l);
            });
            return out;
        }

        const QString statuses = statusesText(in.statuses);
        const QString blank = Blank;
        bool first = true;
        qint64 lastRid = 0;
        int serial = 0, levelCount = 0, grandCount = 0, offices = 0;
        // Worked case: level 1 with offices of 3 and 2 persons and level 2 with one office of 4
        // give an empty line, a heading, counts 3 and 2, subtotal 5, a heading, count 4, subtotal
        // 4, then the total of 3 offices and 9 persons between separators.
        forEachRow(db, sql.sql, sql.params, [&](const Row &q) {
            const qint64 rid = qint64(q.number(0));
            // Rows come sorted by RID, so a changed RID means the level before is complete. The
            // first flag opens a group even if the first RID equals the starting value 0.
            if (first || rid != lastRid) {
                if (first)
                    list.lines << line(LineKind::Blank, {blank, blank, blank, blank});
                else
                    list.lines << line(LineKind::Subtotal, {blank, StatusListLevelTotal,
                                                            QString::number(levelCount) + StatusListPersons, blank});
                list.lines << line(LineKind::GroupHeading, {blank, q.text(1), blank, blank});
                first = false;
                lastRid = rid;
                serial = 0;
                levelCount = 0;
            }
            const int count = q.integer(4);
            ReportLine l =
                line(LineKind::Data, {QString::number(++serial), q.text(3), QString::number(count), statuses});
            l.key = qint64(q.number(2));
            list.lines << l;
            levelCount += count;
            grandCount += count;
            ++offices;
        });
        // No further row closes the last group, so its subtotal is written here; without rows
        // first is still true and no subtotal appears.
        if (!first)
            list.lines << line(LineKind::Subtotal, {blank, StatusListLevelTotal,
                                                    QString::number(levelCount) + StatusListPersons, blank});
        const ReportLine separator =
            line(LineKind::Separator, {QString(6, QLatin1Char('=')), QString(42, QLatin1Char('=')),
                                       QString(27, QLatin1Char('=')), QString(20, QLatin1Char('='))});
        // With no office listed the office number stays empty.
        list.lines << separator
                   << line(LineKind::Total, {blank, StatusListGrandLabel + (offices ? QString::number(offices) : QString()) +
                                                        StatusListOffices,
                                             QString::number(grandCount) + StatusListPersons, blank})
                   << separator;
        return out;
    } catch (const AppError &e) {
        // A summary broken off in the loop carries neither the last group's subtotal nor the grand
        // total.
        throw reports::PartialList(e, list);
    }
}

report::RecordSet statusListRecords(const ReportList &list, bool summary)
{
    return recordsOf(list, fields(summary ? 4 : 5));
}

} // namespace hv::staffreports
