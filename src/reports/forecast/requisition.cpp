/*
 * Builds the salary demand and the annual requisition from one common staff read, and supplies the
 * offices, posts and checks from which a choice is put together. Both reports get their statement
 * from staffQuery, which puts the pay columns first, and compute each person's pay with
 * reports::currentPay while the records stream by. loadDemand writes a heading and a subtotal row
 * around each office, whereas loadAnnual writes one line per person and puts the office's sum on
 * its last line. Sums are kept in whole paisa. demandRecords then turns the finished demand lines
 * into records with the fields F1, F2 and so on.
 */
#include "reports/forecast/requisition.h"

#include "calendar/money.h"
#include "frame/sql.h"
#include "frame/lookups.h"
#include "frame/sqlparts.h"
#include "layouts/recordset.h"
#include "payrules/payrules.h"
#include "reports/common/currentpay.h"
#include "reports/forecast/legacy_strings.h"
#include "staff/legacy_strings.h"

#include <cmath>

namespace hv::forecast {

using reports::Blank;
using reports::CurrentPay;
using reports::LineKind;
using reports::money;
using reports::ReportColumn;
using reports::ReportLine;

namespace {

using StaffQuery = SqlPart;

// Staff of the chosen offices, posts and statuses with their post and office;
// every chosen value bound.
StaffQuery staffQuery(const RequisitionChoice &c, const QString &extraColumns, const QString &retiredOrStopped,
                      const QString &order)
{
    // The conditions hold all the question marks of the statement, so their parameters alone, in
    // the order added, are what has to be bound. A new placeholder in the columns or the ordering
    // would shift them.
    Conditions where;
    if (c.several)
        where.add(inList(QStringLiteral("t.SID"), c.offices));
    else
        where.add(QStringLiteral("t.SID = ?"), {c.office});
    where.add(inList(QStringLiteral("l.SN"), c.posts));
    where.add(inList(QStringLiteral("t.Status"), c.statuses));
    where.add(retiredOrStopped);
    StaffQuery q;
    // The pay columns first, where payInputAt reads them; the staff columns follow in this order.
    q.sql = QStringLiteral("SELECT %1, t.TID, t.SID, t.Name, t.Adate, l.Name AS PostName, s.Name AS OfficeName, "
                           "%2 FROM TeacherInfo t INNER JOIN TLevel l ON l.SN = t.Level "
                           "LEFT JOIN School s ON s.SID = t.SID%3 ORDER BY %4")
                .arg(reports::payColumns(1), extraColumns, where.where(), order);
    q.params = where.params();
    return q;
}

reports::PayRule ruleOf(const RequisitionChoice &c, bool headTeachersOnly)
{
    // The demand passes true for the head teacher flag and the annual report false; the festival
    // setting comes from the user's choice in both.
    reports::PayRule r;
    r.headTeacherOnly = headTeachersOnly;
    r.withFestival = c.withFestival;
    return r;
}

QString orNone(const QVariant &v)
{
    const QString t = textOr(v);
    return t.isEmpty() ? NoneMarker : t;
}

QString orText(const Row &r, int column, const QString &fallback)
{
    const QString t = r.text(column);
    return t.isEmpty() ? fallback : t;
}

ReportList columnsOf(const QStringList &before, const QString &allowance, const QStringList &after,
                     const QMap<int, int> &widths, int firstAmount)
{
    ReportList list;
    // The allowance's caption comes from the database and stands between two fixed groups of
    // headings. Widths are keyed by the final position, so a heading added before it moves all
    // later keys.
    QStringList captions = before;
    captions << allowance << after;
    for (int i = 0; i < captions.size(); ++i) {
        // A column without an entry in widths is 1200 wide. From firstAmount on, everything is
        // right-aligned.
        ReportColumn col{captions.at(i), widths.value(i, 1200)};
        if (i >= firstAmount)
            col.align = reports::Align::Right;
        list.columns << col;
    }
    return list;
}

qint64 paisa(double amount)
{
    // Whole paisa add up exactly, while sums of fractional doubles could drift away from the
    // amounts shown.
    return Money::of(amount).paisa();
}

ReportLine emptyLine(int columns)
{
    ReportLine l;
    l.kind = LineKind::Blank;
    l.cells = QStringList(columns, QString());
    return l;
}

} // namespace

SqlPart demandStatement(const RequisitionChoice &choice)
{
    // The two extra columns are read in loadDemand straight after the common ones, in this order.
    // A null flag counts as 0, so staff whose stop, leave or retirement flag was never set are
    // included. Sorting by office comes first when several are chosen, because each change of
    // office closes a subtotal.
    return staffQuery(choice, QStringLiteral("t.Tech, s.AcNo"),
                      QStringLiteral("COALESCE(t.Stop, 0) = 0 AND COALESCE(t.Leave, 0) = 0 AND COALESCE(t.Retire, 0) = 0"),
                      choice.several ? QStringLiteral("t.SID, t.TID") : QStringLiteral("t.TID"));
}

SqlPart annualStatement(const RequisitionChoice &choice)
{
    // Works on a copy with several switched on, so the annual report reads the offices list even
    // when the caller chose a single office; choice.office plays no part here.
    RequisitionChoice c = choice;
    c.several = true;
    // Only retired staff are left out; those stopped or on leave stay in, unlike in the demand.
    // Sorting by SID after the code keeps offices that share a code apart, so each gets its own
    // sum.
    return staffQuery(c, QStringLiteral("s.SchoolCode, t.Sex, t.Address, t.DOB, t.Rdate"),
                      QStringLiteral("COALESCE(t.Retire, 0) = 0"),
                      QStringLiteral("COALESCE(s.SchoolCode, ''), t.SID, t.TID"));
}

QList<Keyed> postsOfGroups(const QSqlDatabase &db, const QStringList &groups)
{
    QList<Keyed> out;
    // With no group chosen there is nothing to look up, and the database is not asked.
    if (groups.isEmpty())
        return out;
    const SqlPart in = inList(QStringLiteral("Level"), payrules::postClassCodes(groups));
    for (const QSqlRecord &r : rows(db, QStringLiteral("SELECT SN, Name FROM TLevel WHERE %1 ORDER BY SN").arg(in.sql),
                                    in.params))
        out.append({intOr(r.value(0)), textOr(r.value(1))});
    return out;
}

QStringList localLevelNames(const QSqlDatabase &db)
{
    QStringList out;
    for (const QSqlRecord &r : rows(db, QStringLiteral("SELECT Name FROM RCentre ORDER BY RID")))
        out << textOr(r.value(0));
    return out;
}

int localLevelId(const QSqlDatabase &db, const QString &name)
{
    // The ordering settles which key is found when a name occurs more than once.
    return intOr(scalar(db, QStringLiteral("SELECT RID FROM RCentre WHERE Name = ? ORDER BY RID"), name));
}

QList<Keyed> officesOf(const QSqlDatabase &db, int rid)
{
    QList<Keyed> out;
    // 0 stands for no particular local level and brings the offices of all of them.
    const QList<QSqlRecord> rs =
        rid == 0 ? rows(db, QStringLiteral("SELECT SID, Name FROM School ORDER BY SID"))
                 : rows(db, QStringLiteral("SELECT SID, Name FROM School WHERE RID = ? ORDER BY SID"), rid);
    for (const QSqlRecord &r : rs)
        out.append({intOr(r.value(0)), textOr(r.value(1))});
    return out;
}

QString localLevelOf(const QSqlDatabase &db, int sid)
{
    return textOr(scalar(db,
                         QStringLiteral("SELECT r.Name FROM School s INNER JOIN RCentre r ON r.RID = s.RID WHERE s.SID = ?"),
                         sid));
}

QString showRefusal(int groupsChosen, const RequisitionChoice &choice)
{
    // The first missing choice decides the message, and an empty text means the report can be
    // shown. Offices are checked only when several may be chosen; a single office is not examined
    // here.
    if (groupsChosen == 0)
        return NoGroupMessage;
    if (choice.posts.isEmpty())
        return NoPostMessage;
    if (choice.statuses.isEmpty())
        return NoStatusMessage;
    if (choice.several && choice.offices.isEmpty())
        return NoOfficeMessage;
    return {};
}

QString firstAllowanceName(const QSqlDatabase &db)
{
    return textOr(scalar(db, QStringLiteral("SELECT Name FROM Allowance WHERE SN = (SELECT MIN(SN) FROM Allowance)")));
}

ReportList demandColumns(const QString &allowanceName)
{
    ReportList list = columnsOf(DemandHeadsBefore, allowanceName, DemandHeadsAfter,
                                {{DTid, 600}, {DName, 3000}, {DPost, 800}, {DStatus, 800}, {DDate, 1400}, {DTotal, 1600}},
                                DSalary);
    // Gives the report one empty row before anything is loaded; loadDemand clears it before adding
    // its own lines.
    list.lines << emptyLine(DemandColumnCount);
    return list;
}

ReportList loadDemand(const QSqlDatabase &db, const RequisitionChoice &choice)
{
    ReportList list = demandColumns(firstAllowanceName(db));
    list.lines.clear();
    const StaffQuery q = demandStatement(choice);
    const reports::PayRule rule = ruleOf(choice, true);

    // Office sums in paisa of the amounts as shown.
    qint64 sums[DemandColumnCount] = {};
    // Writes the subtotal row and sets every sum back to zero, so the next office starts from
    // nothing. The sums are in paisa, hence the division: 1234550 is shown as 12345.50.
    auto closeOffice = [&] {
        ReportLine total;
        total.kind = LineKind::Subtotal;
        total.cells = QStringList(DemandColumnCount, Blank);
        total.cells[DName] = OfficeTotalLabel;
        for (int c = DSalary; c < DemandColumnCount; ++c) {
            total.cells[c] = money(double(sums[c]) / 100.0);
            sums[c] = 0;
        }
        list.lines << total;
    };

    // Tells "no office yet" apart from an office whose key is 0, which the starting value of
    // office alone could not.
    bool open = false;
    qint64 office = 0;
    // A scale's amounts come back staff after staff: each text made once and shared,
    // the other texts kept in a few blocks (a list of tens of thousands of lines).
    AmountTexts amountText(FormatMoney);
    reports::CellBlocks blocks;
    // Thousands of staff: read in place through the engine's own client.
    const int first = reports::payColumnCount(1);
    // These positions follow the select list of staffQuery, with the extra columns of
    // demandStatement at the end. A change in either place has to be made here too. The status is
    // the first pay column and is read at 0.
    const int tidAt = first, sidAt = first + 1, nameAt = first + 2, dateAt = first + 3, postAt = first + 4,
              officeAt = first + 5, techAt = first + 6, acNoAt = first + 7;
    forEachRow(db, q.sql, q.params, [&](const Row &r) {
        const qint64 sid = qint64(r.number(sidAt));
        // The previous office is closed before the new heading is added, so its subtotal stands
        // directly under its own staff.
        if (!open || sid != office) {
            if (open)
                closeOffice();
            ReportLine head;
            head.kind = LineKind::GroupHeading;
            head.cells = QStringList(DemandColumnCount, QString());
            head.cells[DTid] = Blank;
            head.cells[DName] = orNone(r.value(officeAt)) + QStringLiteral(" -") + orNone(r.value(acNoAt)) +
                                QStringLiteral("_");
            head.key = sid;
            list.lines << head;
            open = true;
            office = sid;
        }
        const CurrentPay p = reports::currentPay(reports::payInputAt(r, 1), rule);
        const double m = p.M();
        // The demand covers four months, with the festival amount added once on top. A month of
        // 10000 and a festival amount of 5000 give 40000 and a total of 45000.
        const double four = reports::timesPaisa(m, 4);
        double amounts[DemandColumnCount] = {};
        amounts[DSalary] = p.S;
        amounts[DGrade] = p.G;
        amounts[DSG] = p.SG();
        amounts[DPF] = p.P;
        amounts[DIns] = p.I;
        amounts[DSGPI] = p.SGPI();
        amounts[DAllowance] = p.A;
        amounts[DHead] = p.H;
        amounts[DRemote] = p.R;
        amounts[DAllowances] = reports::addPaisa(p.A, p.H);
        amounts[DMonth] = m;
        amounts[DFour] = four;
        amounts[DFestival] = p.F;
        amounts[DTotal] = reports::addPaisa(four, p.F);

        ReportLine line;
        line.key = qint64(r.number(tidAt));
        QString name = NamePrefix + r.text(nameAt);
        if (r.flag(techAt))
            name += TechnicalMark;
        line.cells.reserve(DemandColumnCount);
        // Five text cells come before the amounts; the loop below then appends from DSalary on, so
        // the cells have to stay in the order of the column constants.
        line.cells << QString::number(line.key) << name << orText(r, postAt, NoneMarker) << r.text(0)
                   << r.text(dateAt);
        for (int c = DSalary; c < DemandColumnCount; ++c) {
            line.cells << amountText(amounts[c]);
            // Each column is summed by itself, totals included, so a subtotal is the sum of the
            // cells above it in that column.
            sums[c] += paisa(amounts[c]);
        }
        blocks.pack(line.cells);
        list.lines << std::move(line);
    });
    // The loop closes an office only when another one begins, so the last is still open here.
    if (open) {
        closeOffice();
    } else {
        // Nobody: the empty row becomes a total of zeros, and one empty row follows.
        closeOffice();
        list.lines << emptyLine(DemandColumnCount);
    }
    return list;
}

report::RecordSet demandRecords(const ReportList &list)
{
    QStringList fields;
    for (int i = 1; i <= DemandColumnCount; ++i)
        fields << QStringLiteral("F%1").arg(i);
    report::RecordSet rs(fields);
    int position = 0;
    for (const ReportLine &l : list.lines) {
        ++position;
        QVariantList values;
        bool ok = false;
        // Only a staff line has a number other than 0 in this cell. Headings, subtotals and empty
        // rows leave F1 empty but still produce a record.
        const qint64 id = l.cells.value(DTid).trimmed().toLongLong(&ok);
        values << ((ok && id != 0) ? QString::number(position) : QString());
        for (int c = 1; c < DemandColumnCount; ++c) {
            QString text = l.cells.value(c);
            // Cells are changed for the printed records only: the division sign becomes a slash
            // and the mark before the name is taken out, while the list itself stays as it is.
            text.replace(QStringLiteral("÷"), QStringLiteral("/"));
            text.remove(NamePrefix);
            values << text;
        }
        rs.append(std::move(values));
    }
    return rs;
}

ReportList annualColumns(const QString &allowanceName)
{
    ReportList list = columnsOf(AnnualHeadsBefore, allowanceName, AnnualHeadsAfter,
                                {{ACode, 1000}, {AOffice, 2400}, {ASerial, 800}, {AName, 2400}, {ASex, 600},
                                 {AAddress, 1200}, {APost, 1200}, {ADob, 1500}, {ADate, 1500}, {AStatus, 800},
                                 {ARetire, 1500}, {ATotal, 1600}, {AOfficeTotal, 1600}},
                                ASalary);
    list.lines << emptyLine(AnnualColumnCount);
    return list;
}

ReportList loadAnnual(const QSqlDatabase &db, const RequisitionChoice &choice)
{
    ReportList list = annualColumns(firstAllowanceName(db));
    const StaffQuery q = annualStatement(choice);
    const reports::PayRule rule = ruleOf(choice, false);

    QList<ReportLine> lines;
    qint64 running = 0; // paisa
    int serial = 0;
    qint64 lastSid = 0;
    // Puts the sum on the last line added, so it has to run before the first line of the next
    // office is appended. Totals of 1000.50 and 2000.25 make 300075 paisa, shown as 3000.75 beside
    // the second person.
    auto closeOffice = [&] {
        if (lines.isEmpty())
            return;
        lines.last().cells[AOfficeTotal] = money(double(running) / 100.0);
        running = 0;
    };
    // Thousands of staff: read in place through the engine's own client.
    const int first = reports::payColumnCount(1);
    // The same select list as for the demand, but followed by the five extra columns of
    // annualStatement in their order there.
    const int statusAt = 0, tidAt = first, sidAt = first + 1, nameAt = first + 2, dateAt = first + 3,
              postAt = first + 4, officeAt = first + 5, codeAt = first + 6, sexAt = first + 7, addressAt = first + 8,
              dobAt = first + 9, retireAt = first + 10;
    QString code, officeName;
    qint64 codeSid = 0;
    // The amounts repeat the scale's: each is written once and its text shared.
    AmountTexts text(FormatMoney);
    forEachRow(db, q.sql, q.params, [&](const Row &r) {
        const qint64 sid = r.value(sidAt).toLongLong();
        if (!lines.isEmpty() && sid != lastSid)
            closeOffice();
        lastSid = sid;
        const CurrentPay p = reports::currentPay(reports::payInputAt(r, 1), rule);
        const double m = p.M();
        const double year = reports::timesPaisa(m, 12);
        const double total = reports::addPaisa(year, p.F);
        const QString status = r.text(statusAt);
        QString retire = Blank;
        // The retirement date is shown for permanent staff only; for any other status the cell
        // stays blank even if a date is stored.
        if (status == staff::StatusPermanent)
            retire = orText(r, retireAt, Blank);
        ReportLine line;
        line.key = r.value(tidAt).toLongLong();
        line.cells.reserve(AnnualColumnCount);
        // Code and office name are read once per office and reused for its further lines. The test
        // for an empty list covers a first office with key 0, which equals the starting value of
        // codeSid.
        if (sid != codeSid || lines.isEmpty()) {
            // A code, not a number: every digit as stored, a leading zero too.
            code = r.text(codeAt);
            if (code.isEmpty())
                code = QStringLiteral("0");
            officeName = orText(r, officeAt, Missing);
            codeSid = sid;
        }
        line.cells << code << officeName
                   << QString::number(++serial) << orText(r, nameAt, Missing) << orText(r, sexAt, Blank)
                   << orText(r, addressAt, Missing) << orText(r, postAt, NoneMarker) << orText(r, dobAt, Blank)
                   << r.text(dateAt) << status << retire;
        // The order must match the amount columns from ASalary on. Here the allowance sum takes in
        // p.A, p.H and p.R, and the year is twelve months, to which the festival amount is added
        // for the total.
        for (double a : {p.S, p.G, p.SG(), p.P, p.I, p.SGPI(), p.A, p.H, p.R, reports::addPaisa(reports::addPaisa(p.A, p.H), p.R), m, year,
                         p.F, total})
            line.cells << text(a);
        // Holds the place of the office total, which closeOffice overwrites on the office's last
        // line only.
        line.cells << Blank;
        // Adds the yearly total, festival amount included, in paisa.
        running += paisa(total);
        lines << line;
    });
    closeOffice();
    // With no staff found, the single empty row from annualColumns stays, so the report still has
    // a row to show.
    if (!lines.isEmpty())
        list.lines = lines;
    return list;
}

} // namespace hv::forecast
