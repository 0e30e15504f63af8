/*
 * Lists and prints offices chosen by one shared filter. The list and the printout each run their
 * own query over the same joins and conditions, so equal filters select the same offices for both.
 * List rows go from loadFlatReport to flatReportData as finished texts in column order, while
 * print rows pass through sortForPrint and groupByLocalLevel before flatReportJob puts them into
 * the layout. Every call reads the database anew, and no state is kept between calls.
 */
#include "organisation/office/flatreport.h"

#include "organisation/office/officeprint.h"
#include "organisation/office/search.h"
#include "organisation/office/texts.h"

#include "frame/connections.h"
#include "frame/lookups.h"
#include "frame/sql.h"
#include "layouts/flatreports.h"
#include "layouts/printing.h"
#include "organisation/register.h"
#include "schema/table.h"

#include <cmath>

namespace hv::office {

namespace {

// The conditions shared by the list and the printout, with their values.
QString conditions(const FlatReportFilter &filter, QVariantList &params)
{
    // The values are bound by position, so each one is appended in the same step as its
    // placeholder. With rid 4 and level set but bid 0, params holds the name pattern, 4 and the
    // level, in that order.
    QString where = QStringLiteral(" WHERE ") + prefixCondition(QStringLiteral("s.Name"));
    params << prefixPattern(filter.name);
    if (filter.rid != 0) {
        where += QStringLiteral(" AND s.RID = ?");
        params << filter.rid;
    }
    if (filter.bid != 0) {
        where += QStringLiteral(" AND s.BID = ?");
        params << filter.bid;
    }
    if (!filter.level.isEmpty()) {
        where += QStringLiteral(" AND s.%1 = ?").arg(qi(QStringLiteral("Level")));
        params << filter.level;
    }
    return where;
}

// Both joins are inner: an office whose RID or BID has no matching row is missing from the list
// and the printout alike. The text starts with a blank because it is appended straight to a select
// list.
const QString Joins = QStringLiteral(" FROM School s INNER JOIN RCentre rc ON rc.RID = s.RID "
                                     "INNER JOIN Bank b ON b.BID = s.BID");

} // namespace

const QList<ListColumn> &flatReportColumns()
{
    static const QList<ListColumn> columns = {
        {QStringLiteral("l;=g+="), 600},        {QStringLiteral("ljBfnosf] gfd"), 3600},
        {QStringLiteral("tx"), 2400},           {QStringLiteral("a}+ssf] gfd"), 4000},
        {QStringLiteral("vftf g+="), 1000},     {QStringLiteral("s}lkmot"), 1800}};
    return columns;
}

const QStringList &flatReportLevels()
{
    static const QStringList levels = {LevelPrimary, LevelLowerSecondary, LevelSecondary, LevelHigherSecondary,
                                       LevelOther};
    return levels;
}

QList<FlatReportRow> loadFlatReport(const FlatReportFilter &filter)
{
    QVariantList params;
    // conditions() fills params while this expression is built, so the statement has to be
    // complete before rows() is called with both.
    const QString sql = QStringLiteral("SELECT s.SID, s.Name, s.%1, b.Name, s.AcNo, s.RemoteSchool")
                            .arg(qi(QStringLiteral("Level"))) +
                        Joins + conditions(filter, params) + QStringLiteral(" ORDER BY s.SID");
    QList<FlatReportRow> list;
    for (const QSqlRecord &r : rows(mainDb(), sql, params)) {
        FlatReportRow row;
        // The texts follow the order of flatReportColumns(), six in all; a change to one needs the
        // same change in the other. A null bank name shows as NoneMarker, a null account number as
        // a single blank.
        row.sid = intOr(r.value(0));
        row.texts = {QString::number(row.sid), textOr(r.value(1)), textOr(r.value(2)),
                     r.value(3).isNull() ? NoneMarker : r.value(3).toString(),
                     r.value(4).isNull() ? QStringLiteral(" ") : textOr(r.value(4)),
                     flag(r.value(5)) ? RemoteMark : QStringLiteral(" ")};
        list << row;
    }
    return list;
}

QString flatReportCount(qsizetype rows)
{
    return QString::number(rows) + RecordCountSuffix;
}

report::RecordSet flatReportRecords(const FlatReportFilter &filter)
{
    QVariantList params;
    const QString sql = QStringLiteral("SELECT rc.Name, s.SID, s.Name, s.Address, s.BCode, s.AcNo, b.Name") + Joins +
                        conditions(filter, params);
    QList<PrintOffice> offices;
    for (const QSqlRecord &r : rows(mainDb(), sql, params)) {
        PrintOffice o;
        o.localLevel = textOr(r.value(0));
        o.sid = intOr(r.value(1));
        o.name = textOr(r.value(2));
        // Five values for the six fields named below: SN has none here, and Name is the first.
        o.values = {o.name, textOr(r.value(3)), textOr(r.value(4)), textOr(r.value(5)), textOr(r.value(6))};
        offices << o;
    }
    // The query has no ORDER BY, so the print order comes from this sort, which has to run before
    // the grouping.
    sortForPrint(offices);
    return groupByLocalLevel({QStringLiteral("SN"), QStringLiteral("Name"), QStringLiteral("Address"),
                              QStringLiteral("Bcode"), QStringLiteral("AcNo"), QStringLiteral("Bank")},
                             {17, 52, 37, 26, 25, 20}, offices);
}

std::unique_ptr<ReportJob> flatReportJob(report::RecordSet records)
{
    auto job = std::make_unique<ReportJob>(layouts::FlatReports(), std::move(records));
    // This record set carries the address, the bank number and the bank's name in
    // columns 3, 4 and 6: the headings say so.
    job->layout().setCaption(QStringLiteral("Label3"), QStringLiteral("&]ufgf"));
    job->layout().setCaption(QStringLiteral("Label4"), QStringLiteral("a}+s g+="));
    job->layout().setCaption(QStringLiteral("Label6"), QStringLiteral("a}+ssf] gfd"));
    return job;
}

ListData flatReportData(const QList<FlatReportRow> &rows)
{
    ListData data;
    for (const ListColumn &c : flatReportColumns())
        data.captions << c.caption;
    // The texts are passed on as they were built for the list, so captions and cells keep the same
    // column order.
    for (const FlatReportRow &r : rows)
        data.rows << r.texts;
    return data;
}

} // namespace hv::office
