/*
 * Builds and runs grouped queries over the Master rows of releases: which headings carry an
 * amount, the sums for each office, and the advance and beruju for each heading. The three share
 * releaseConditions, so one ReleaseFilter means the same in each. A function ending in Sql
 * composes the text and its parameters, and its partner runs it and reads the columns by position,
 * so the select list and the reading loop must change together.
 */
#include "reports/common/releasequery.h"

#include "calendar/money.h"
#include "frame/sql.h"
#include "schema/table.h"

#include <QSqlQuery>

namespace hv::reports {

namespace {

// Must name each filter for which releaseConditions uses the alias s; one left out would give a
// query that refers to a table it does not join. The inner join also drops Master rows whose SID
// has no School row.
bool needsSchool(const ReleaseFilter &f)
{
    return !f.rids.isEmpty() || f.bid != 0 || f.namePrefix.has_value() || f.acNoPrefix.has_value();
}

const QString FromMasterSchool = QStringLiteral(" FROM Master m INNER JOIN School s ON s.SID = m.SID");

} // namespace

release::Conditions releaseConditions(const ReleaseFilter &f)
{
    // An optional filter applies whenever it holds a value, while an id of 0 or an empty list sets
    // no restriction: an empty rids selects every office, not none. Both date bounds are
    // inclusive.
    release::Conditions c;
    if (f.date)
        c.add(QStringLiteral("m.tDate = ?"), {*f.date});
    if (f.dateFrom)
        c.add(QStringLiteral("m.tDate >= ?"), {*f.dateFrom});
    if (f.dateTo)
        c.add(QStringLiteral("m.tDate <= ?"), {*f.dateTo});
    if (f.level)
        c.add(QStringLiteral("m.%1 = ?").arg(qi(QStringLiteral("Level"))), {*f.level});
    if (f.status)
        c.add(QStringLiteral("m.Status = ?"), {*f.status});
    if (!f.rids.isEmpty())
        c.add(release::inList(QStringLiteral("s.RID"), f.rids));
    if (f.tranId != 0)
        c.add(QStringLiteral("m.TranID = ?"), {f.tranId});
    if (f.bid != 0)
        c.add(QStringLiteral("s.BID = ?"), {f.bid});
    if (f.namePrefix)
        c.add(release::beginsWith(QStringLiteral("s.Name"), *f.namePrefix));
    if (f.acNoPrefix)
        c.add(release::beginsWith(QStringLiteral("s.AcNo"), *f.acNoPrefix));
    if (!f.levels.isEmpty())
        c.add(release::inList(QStringLiteral("m.") + qi(QStringLiteral("Level")), f.levels));
    if (!f.statuses.isEmpty())
        c.add(release::inList(QStringLiteral("m.Status"), f.statuses));
    if (!f.sids.isEmpty())
        c.add(release::inList(QStringLiteral("m.SID"), f.sids));
    // Tests single rows before grouping, unlike the HAVING clauses of officeSumsSql: rows of 100
    // and -100 both pass here although their sum is 0.
    if (f.nonZeroRows)
        c.add(QStringLiteral("m.Total <> 0"));
    return c;
}

SqlPart nonZeroHeadingsSql(const ReleaseFilter &f, const QList<int> &headingIds)
{
    const release::Conditions where = releaseConditions(f);
    QStringList select;
    for (int id : headingIds)
        select << QStringLiteral("SUM(%1)").arg(release::headingColumns({id}, QStringLiteral("m")));
    // The total comes last, so its index equals the number of headings: for two headings the sums
    // are at 0 and 1 and the total at 2. Without GROUP BY the query yields one row even when
    // nothing matches.
    select << QStringLiteral("SUM(m.Total)");
    const QString from = needsSchool(f) ? FromMasterSchool : QStringLiteral(" FROM Master m");
    return {QStringLiteral("SELECT ") + select.join(QStringLiteral(", ")) + from + where.where(), where.params()};
}

QList<int> nonZeroHeadings(const QSqlDatabase &db, const ReleaseFilter &f, const QList<int> &headingIds)
{
    // With no headings asked for, the answer is known without a query.
    if (headingIds.isEmpty())
        return {};
    const SqlPart q = nonZeroHeadingsSql(f, headingIds);
    const auto r = firstRow(db, q.sql, q.params);
    QList<int> ids;
    // No matching row: the sum of Total is Null and no heading counts.
    if (!r || r->value(int(headingIds.size())).isNull())
        return ids;
    // Rounding keeps binary remainders from counting as an amount: 0.1 + 0.2 - 0.3 leaves about
    // 5.6e-17, which rounds to 0. A heading whose rows cancel out is left out as well.
    for (int i = 0; i < headingIds.size(); ++i)
        if (RoundPaisa(doubleOr(r->value(i))) != 0)
            ids << headingIds.at(i);
    return ids;
}

SqlPart officeSumsSql(const SumsQuery &q)
{
    const release::Conditions where = releaseConditions(q.filter);
    // The same text serves SELECT and GROUP BY, so a column added here is both read and grouped
    // on. Date comes before status, the order in which officeSums reads them.
    QString keys = QStringLiteral("s.SID, s.RID, s.Name, s.AcNo, s.BNum");
    // SID settles the order of offices with equal BNum and keeps the lines of one office together
    // when date or status splits them.
    QString order = q.order == SumsQuery::Order::ByAccount ? QStringLiteral("s.BNum, s.SID") : QStringLiteral("s.SID");
    if (q.byDate) {
        keys += QStringLiteral(", m.tDate");
        order += QStringLiteral(", m.tDate");
    }
    if (q.byStatus) {
        keys += QStringLiteral(", m.Status");
        order += QStringLiteral(", m.Status");
    }
    QString select = keys;
    if (!q.headings.isEmpty())
        select += QStringLiteral(", ") + release::headingSums(q.headings, QStringLiteral("m"));
    select += QStringLiteral(", SUM(m.Total), SUM(m.Advance), SUM(m.Beruju)");
    QString having;
    switch (q.keep) {
    case SumsQuery::Keep::Every:
        break;
    case SumsQuery::Keep::NonZeroTotal:
        having = QStringLiteral(" HAVING SUM(m.Total) <> 0");
        break;
    case SumsQuery::Keep::NonZeroTotalOrAdvance:
        // Null plus a number is Null, which HAVING does not accept; with COALESCE a Null total
        // beside an advance of 50 gives 50 and the group stays.
        having = QStringLiteral(" HAVING COALESCE(SUM(m.Total), 0) + COALESCE(SUM(m.Advance), 0) <> 0");
        break;
    }
    return {QStringLiteral("SELECT ") + select + FromMasterSchool + where.where() + QStringLiteral(" GROUP BY ") + keys
                + having + QStringLiteral(" ORDER BY ") + order,
            where.params()};
}

QList<OfficeSums> officeSums(const QSqlDatabase &db, const SumsQuery &q)
{
    const SqlPart sql = officeSumsSql(q);
    QList<OfficeSums> out;
    QSqlQuery r = exec(db, sql.sql, sql.params);
    const int n = int(q.headings.size());
    while (r.next()) {
        OfficeSums o;
        // A running index, because the optional keys shift what follows: with byDate alone and two
        // headings, the date is at 5, the headings at 6 and 7, and the total at 8.
        int c = 0;
        o.sid = intOr(r.value(c++));
        o.rid = intOr(r.value(c++));
        o.name = textOr(r.value(c++));
        o.acNo = textOr(r.value(c++));
        o.bnum = doubleOr(r.value(c++));
        if (q.byDate)
            o.date = textOr(r.value(c++));
        if (q.byStatus)
            o.status = textOr(r.value(c++));
        o.headings.reserve(n);
        o.held.reserve(n);
        for (int i = 0; i < n; ++i) {
            const QVariant v = r.value(c++);
            o.headings << doubleOr(v);
            // Tells a heading whose sum is Null from one that really sums to 0, a difference the
            // number alone does not show.
            o.held << !v.isNull();
        }
        o.total = doubleOr(r.value(c++));
        o.advance = doubleOr(r.value(c++));
        o.beruju = doubleOr(r.value(c++));
        out << std::move(o);
    }
    return out;
}

size_t qHash(const DeductionSums::LineKey &k, size_t seed)
{
    return qHashMulti(seed, k.sid, k.date, k.status);
}

// Looks up without inserting and returns null for an unknown line. The pointer leads into lines_,
// so it must not be kept across a later add(), which may move the entries.
const QHash<int, Deduction> *DeductionSums::line(int sid, const QString &date, const QString &status) const
{
    const auto it = lines_.constFind(LineKey{sid, date, status});
    return it == lines_.cend() ? nullptr : &it.value();
}

Deduction DeductionSums::at(int sid, const QString &date, const QString &status, int heading) const
{
    const QHash<int, Deduction> *l = line(sid, date, status);
    return l ? l->value(heading) : Deduction{};
}

void DeductionSums::add(int sid, const QString &date, const QString &status, int heading, Deduction d)
{
    // Creates the line and the heading on first use, then adds instead of replacing: advances of
    // 30 and 20 under the same keys give 50.
    Deduction &s = lines_[LineKey{sid, date, status}][heading];
    s.advance += d.advance;
    s.beruju += d.beruju;
}

int DeductionSums::size() const
{
    // Counts heading entries, not lines: two lines with 2 and 3 headings give 5.
    int n = 0;
    for (const QHash<int, Deduction> &l : lines_)
        n += int(l.size());
    return n;
}

SqlPart deductionsSql(const ReleaseFilter &f, bool byDate)
{
    release::Conditions where = releaseConditions(f);
    where.add(QStringLiteral("m.Advance <> 0 OR m.Beruju <> 0"));
    const QString from = needsSchool(f) ? FromMasterSchool : QStringLiteral(" FROM Master m");
    // FldNo is the heading, so each office, status and, if asked, date gets one row per heading.
    const QString keys = byDate ? QStringLiteral("m.SID, m.tDate, m.Status, m.FldNo") : QStringLiteral("m.SID, m.Status, m.FldNo");
    return {QStringLiteral("SELECT ") + keys + QStringLiteral(", SUM(m.Advance), SUM(m.Beruju)") + from + where.where()
                + QStringLiteral(" GROUP BY ") + keys,
            where.params()};
}

DeductionSums deductionsByHeading(const QSqlDatabase &db, const ReleaseFilter &f, bool byDate)
{
    const SqlPart sql = deductionsSql(f, byDate);
    DeductionSums sums;
    QSqlQuery r = exec(db, sql.sql, sql.params);
    // Shifts the columns after the date: status, heading and the two sums are at 2 to 5 with it
    // and at 1 to 4 without. Undated sums are stored under an empty date, so line() and at() must
    // then be given an empty date too.
    const int d = byDate ? 1 : 0;
    while (r.next())
        sums.add(intOr(r.value(0)), byDate ? textOr(r.value(1)) : QString(), textOr(r.value(1 + d)),
                 intOr(r.value(2 + d)), {doubleOr(r.value(3 + d)), doubleOr(r.value(4 + d))});
    return sums;
}

} // namespace hv::reports
