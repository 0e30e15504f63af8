/*
 * Reads one staff member's pay and saved release rows and lays them out as a twelve-column list.
 * statementList writes the yearly line from the current pay, then one row per saved release, then
 * the totals; it reads both statements by position, so their SELECT order is tied to the column
 * enum. statementPerson and staffNames serve the window's sheet header and name search, and
 * statementForExport adapts a finished list for a spreadsheet.
 */
#include "reports/staff/statement.h"

#include "calendar/money.h"
#include "frame/lookups.h"
#include "frame/sql.h"
#include "frame/sqlparts.h"
#include "reports/staff/legacy_strings.h"

#include <QSqlRecord>

namespace hv::staffreports {

using reports::Align;
using reports::Blank;
using reports::LineKind;
using reports::ReportColumn;
using reports::ReportLine;
using reports::money;
using reports::paisaOf;

namespace {

// Indexes into the cells, the widths and StatementHeadings alike; ScColumns is their count.
// ScSalary to ScHm must stay adjacent and in the order of the pay statement, as the yearly line
// fills them by offset.
enum { ScSerial = 0, ScDescription, ScSalary, ScGrade, ScPf, ScIns, ScAllowance, ScHm, ScFestival, ScGross, ScMp,
       ScNet, ScColumns };

} // namespace

QList<ReportColumn> statementColumns()
{
    const QList<int> widths{600, 3600, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1200, 1000, 1200};
    QList<ReportColumn> cols;
    for (int c = 0; c < ScColumns; ++c) {
        ReportColumn col;
        col.caption = StatementHeadings.at(c);
        col.twips = widths.at(c);
        col.align = c < ScSalary ? Align::Left : Align::Right;
        cols << col;
    }
    return cols;
}

// Values 0 to 5 are the monthly parts and 6 is the festival; statementList relies on these
// positions.
SqlPart statementPaySql(int tid)
{
    return {QStringLiteral("SELECT Salary, Grade, PF, Ins, A1, HMValue, Festival FROM TeacherInfo WHERE TID = ?"), {tid}};
}

// The LEFT JOIN keeps a saved row whose office is no longer in School, and the CASE column flags
// it with 1. The ten amounts start at position 5, in the order of the list's columns.
SqlPart statementRowsSql(int tid)
{
    // Rows of one date by release number, so both engines give one order.
    return {QStringLiteral("SELECT p.Tdate, p.Status, p.TrID, s.Name, CASE WHEN s.SID IS NULL THEN 1 ELSE 0 END, "
                           "p.Salary, p.Grade, p.PF, p.Ins, p.A1, p.HMValue, p.Festival, p.GTotal, p.MP, p.NTotal "
                           "FROM SalaryProfile p LEFT JOIN School s ON s.SID = p.SID WHERE p.TID = ? "
                           "ORDER BY p.Tdate, p.TrID, p.SN"),
            {tid}};
}

QList<StaffName> staffNames(const QSqlDatabase &db, const QString &typed)
{
    const SqlPart starts = beginsWith(QStringLiteral("t.Name"), typed);
    QList<StaffName> out;
    QSqlQuery q = exec(db,
                       QStringLiteral("SELECT t.TID, t.Name, t.SID, s.Name FROM TeacherInfo t "
                                      "LEFT JOIN School s ON s.SID = t.SID WHERE %1 ORDER BY t.Name, t.TID")
                           .arg(starts.sql),
                       starts.params);
    // The office is joined with a LEFT JOIN, so staff without a matching office are found too and
    // get NoneMarker.
    while (q.next())
        out << StaffName{intOr(q.value(0)), textOr(q.value(1)), intOr(q.value(2)),
                         q.value(3).isNull() ? NoneMarker : textOr(q.value(3))};
    return out;
}

reports::ReportList statementList(const QSqlDatabase &db, int tid, bool withSchool)
{
    reports::ReportList list;
    list.columns = statementColumns();
    reports::ListBuilder b(list, {ScSalary, ScGrade, ScPf, ScIns, ScAllowance, ScHm, ScFestival, ScGross, ScMp, ScNet});
    const QList<int> separator = reports::runs(list, 13, {{ScSerial, 8}, {ScDescription, 48}});

    // The year at the current rates: twelve months of each pay part, the festival once.
    const SqlPart pay = statementPaySql(tid);
    // Without a TeacherInfo row the yearly line is left out, while the saved releases and totals
    // still follow.
    if (const auto r = firstRow(db, pay.sql, pay.params)) {
        ReportLine annual;
        annual.kind = LineKind::Data;
        annual.cells = QStringList(ScColumns, Blank);
        annual.cells[ScDescription] = AnnualLabel;
        qint64 year = 0;
        for (int i = 0; i < 6; ++i) {
            // Each part is multiplied and rounded first, and the sum is taken from the written
            // cell, so the total agrees with the figures shown. Salary 1000 and Grade 50 give
            // cells of 12000 and 600; year then holds 1260000 paisa, written as 12600.
            const QString cell = money(ExactMoney::decimal(doubleOr(r->value(i))).times(12).rounded().value());
            annual.cells[ScSalary + i] = cell;
            year += paisaOf(cell);
        }
        annual.cells[ScFestival] = money(doubleOr(r->value(6)));
        annual.cells[ScGross] = money(double(year) / 100.0);
        annual.cells[ScMp] = money(0);
        annual.cells[ScNet] = annual.cells[ScGross];
        list.lines.append(annual); // not a release: never in the totals
        b.addSeparator(separator);
    }

    const SqlPart rowsSql = statementRowsSql(tid);
    QSqlQuery q = exec(db, rowsSql.sql, rowsSql.params);
    while (q.next()) {
        // The date stands on the first line, the status and release number on the second;
        // statementForExport later removes this break.
        QString description = textOr(q.value(0)) + QStringLiteral("\n") + textOr(q.value(1)) + ReleaseWords +
                              ReleaseNumberPrefix + QString::number(intOr(q.value(2)));
        if (withSchool) {
            // Covers both a missing office and an office whose name is Null.
            const bool missing = intOr(q.value(4)) != 0 || q.value(3).isNull();
            description += QStringLiteral(" -") + (missing ? NoneMarker : textOr(q.value(3))) + QStringLiteral("_");
        }
        // Serials are drawn for release rows alone; the yearly line keeps a blank there, so the
        // first release starts the numbering.
        QStringList cells{QString::number(b.nextSerial()), description};
        for (int i = 0; i < 10; ++i)
            cells << money(doubleOr(q.value(5 + i)));
        b.addData(cells, intOr(q.value(2)));
    }

    b.addSeparator(separator);
    b.addTotal({{ScDescription, TotalLabel}});
    b.addSeparator(separator);
    return list;
}

// The joins are inner, so a person whose office or post row is missing comes back with all four
// fields empty, not partly filled.
StatementPerson statementPerson(const QSqlDatabase &db, int tid)
{
    StatementPerson p;
    const auto r = firstRow(db,
                            QStringLiteral("SELECT s.Name, l.Name, t.Status, t.Adate FROM TeacherInfo t "
                                           "INNER JOIN School s ON s.SID = t.SID INNER JOIN TLevel l ON l.SN = t.Level "
                                           "WHERE t.TID = ?"),
                            {tid});
    if (r) {
        p.office = textOr(r->value(0));
        p.post = textOr(r->value(1));
        p.status = textOr(r->value(2));
        p.appointed = textOr(r->value(3));
    }
    return p;
}

// Takes the list by value and changes that copy, so the caller's list keeps its two-line
// descriptions.
reports::ReportList statementForExport(reports::ReportList list)
{
    for (ReportLine &l : list.lines)
        for (QString &cell : l.cells)
            cell.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return list;
}

} // namespace hv::staffreports
