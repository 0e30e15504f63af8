/*
 * Lists the staff whose Rdate falls within a span of dates, either those already retired or those
 * who are not. retirementList checks both dates, takes the statement from retirementSql and turns
 * each row into one line of nine cells. A failed check shows a message and returns its own result,
 * before any query is run.
 */
#include "reports/staff/retirement.h"

#include "frame/kit/prompts.h"
#include "frame/sql.h"
#include "frame/sqlparts.h"
#include "reports/staff/legacy_strings.h"
#include "reports/staff/staffcells.h"
#include "schema/table.h"


namespace hv::staffreports {

using namespace reports;

namespace {

// Two different texts stand for a date box without a date, and both have to be caught before the
// dates are compared.
bool noDate(const QString &box)
{
    return box == EmptyDate || box == UntouchedDate;
}

} // namespace

// The headings go by position with the cells that retirementList fills, so a change of order has
// to be made in both.
QList<ReportColumn> retirementColumns()
{
    return {{SerialHeading, 800},
            {QStringLiteral("lz=sf]*"), 1200},
            {QStringLiteral("lzIfssf] gfd"), 3000},
            {QStringLiteral("k|sf/"), 1400},
            {QStringLiteral("ljBfnosf] gfd"), 3600},
            {QStringLiteral("vftf g+="), 1800},
            {QStringLiteral("hGd ldlt"), 2000},
            {QStringLiteral("lgo\u00DAlQ ldlt"), 2000},
            {QStringLiteral("cjsf; ldlt"), 2000}};
}

QString retirementCount(int rows)
{
    return QString::number(rows) + CountAfter;
}

// Both ends of the span are included. Each value is bound in the order its condition is added, so
// the text and the parameters stay in step.
SqlPart retirementSql(const RetirementInput &in)
{
    Conditions where;
    where.add(QStringLiteral("t.Rdate >= ?"), {in.from});
    where.add(QStringLiteral("t.Rdate <= ?"), {in.to});
    where.add(in.retired ? QStringLiteral("t.Retire = 1") : QStringLiteral("t.Retire <> 1"));
    // The choice of all statuses adds no condition rather than comparing with that word.
    if (in.status != ChoiceAll)
        where.add(QStringLiteral("t.Status = ?"), {in.status});
    // retirementList reads these columns by number; a new one belongs at the end, or the numbers
    // there must change. The inner joins leave out staff without a matching office or level.
    return {QStringLiteral("SELECT t.TID, t.Name, t.DOB, t.Adate, t.Rdate, s.Name, l.Name, s.AcNo, t.Status "
                           "FROM TeacherInfo t INNER JOIN School s ON s.SID = t.SID "
                           "INNER JOIN TLevel l ON l.SN = t.") +
                qi(QStringLiteral("Level")) + where.where() +
                // Offices without an account number first, on both engines.
                QStringLiteral(" ORDER BY CASE WHEN s.BNum IS NULL THEN 0 ELSE 1 END, s.BNum, t.TID"),
            where.params()};
}

RetirementOutcome retirementList(const QSqlDatabase &db, const RetirementInput &in)
{
    using Result = RetirementOutcome::Result;
    RetirementOutcome out;
    if (noDate(in.from)) {
        showCritical(SelectInitialDate);
        out.result = Result::NoInitialDate;
        return out;
    }
    if (noDate(in.to)) {
        showCritical(SelectEndingDate);
        out.result = Result::NoEndingDate;
        return out;
    }
    // The same day in both boxes is allowed and gives a span of one day.
    if (in.from > in.to) {
        showCritical(EndingBeforeInitial);
        out.result = Result::EndBeforeStart;
        return out;
    }

    const SqlPart statement = retirementSql(in);
    out.list.columns = retirementColumns();
    int serial = 0;
    CellBlocks blocks;
    // Each value read straight off the engine's result, the cells kept in a few blocks.
    forEachRow(db, statement.sql, statement.params, [&](const Row &q) {
        ReportLine l;
        l.key = qint64(q.number(0));
        // The serial is padded to three digits, so 1 gives "001", while 1000 is written in full.
        // The cells follow the headings, not the order of the SELECT.
        l.cells = {QStringLiteral("%1").arg(++serial, 3, 10, QLatin1Char('0')),
                   q.text(0),
                   q.text(1) + QStringLiteral(" -") + q.text(6) + QStringLiteral("_"),
                   cellText(q, 8),
                   cellText(q, 5),
                   cellText(q, 7), // the account as typed
                   cellText(q, 2),
                   cellText(q, 3),
                   cellText(q, 4)};
        blocks.pack(l.cells);
        out.list.lines << std::move(l);
    });
    return out;
}

} // namespace hv::staffreports
