/*
 * Holds the service-event log as ready-made text rows, so that the list, the export and the report
 * all draw on one load. load turns the filter word into a query filter, reads the events of the
 * period and writes each as a row in the order of columns(). That order is shared: the window
 * takes the key from cell 0 and reportRecords picks cells 1 to 6. A selection lasts until the next
 * successful load.
 */
#include "staff/eventlog.h"

#include "frame/connections.h"
#include "frame/context.h"
#include "frame/kit/export.h"
#include "frame/kit/prompts.h"
#include "frame/rights.h"
#include "frame/sql.h"
#include "schema/table.h"

#include <QSqlRecord>

namespace hv::staff {

// The accepted tick wins: with both set the word is FilterAccept, with neither it is FilterAll.
QString filterWord(bool accepted, bool notAccepted)
{
    if (accepted)
        return FilterAccept;
    return notAccepted ? FilterNotAccept : FilterAll;
}

// The way back from filterWord; a word it does not know counts as All.
AcceptFilter filterOfWord(const QString &word)
{
    if (word == FilterAccept)
        return AcceptFilter::Accepted;
    return word == FilterNotAccept ? AcceptFilter::NotAccepted : AcceptFilter::All;
}

LogPeriod eventDateRange()
{
    // MIN and MAX without GROUP BY give one row even when no event matches, with both values NULL,
    // hence the fallback for each value as well as for a missing row.
    const auto r = firstRow(mainDb(), QStringLiteral("SELECT MIN(%1), MAX(%1) FROM PIProfile WHERE %1 IS NOT NULL")
                                          .arg(qi(QStringLiteral("Date"))));
    LogPeriod p{EmptyDate, EmptyDate};
    if (r) {
        p.from = textOr(r->value(0), EmptyDate);
        p.to = textOr(r->value(1), EmptyDate);
    }
    return p;
}

QString eventListExport(const QList<ListColumn> &columns, const QList<QStringList> &rows)
{
    QStringList captions;
    for (const ListColumn &c : columns)
        captions << c.caption;
    QList<QStringList> lines;
    lines.reserve(rows.size());
    // Each row is a copy, so the caller's rows keep their line breaks.
    for (QStringList row : rows) {
        for (QString &cell : row) {
            // The pair must go first: "A\r\nB" becomes "A, B", whereas replacing the single
            // characters first would give "A, , B".
            cell.replace(QStringLiteral("\r\n"), QStringLiteral(", "));
            cell.replace(QLatin1Char('\n'), QStringLiteral(", "));
            cell.replace(QLatin1Char('\r'), QStringLiteral(", "));
        }
        lines << row;
    }
    return listExportText({ctx().office.officeName, ctx().office.districtName}, captions, lines);
}

const QList<ListColumn> &EventLogLogic::columns()
{
    static const QList<ListColumn> cols{{ColKey, 0},         {ColSerial, 800},  {ColDate, 1600},
                                        {CapStaffName, 2200}, {ColAction, 1600}, {ColParticular, 6060},
                                        {ColRemarks, 5000}};
    return cols;
}

void EventLogLogic::load(const QString &from, const QString &to, const QString &word)
{
    QList<ListedEvent> events = eventsBetween(from, to, filterOfWord(word));
    QList<QStringList> out;
    out.reserve(events.size());
    int running = 0;
    for (const ListedEvent &l : events)
        out << QStringList{QString::number(l.event.sn),
                           QString::number(++running),
                           l.event.date,
                           l.staffName,
                           l.event.action,
                           describeEvent(l.event, l.names, DescriptionForm::Log),
                           l.event.remarks};
    // Stored only when every row is written, so if the read throws, the former list and its
    // selection stay as they were.
    events_ = std::move(events);
    rows_ = std::move(out);
    selected_ = 0;
}

bool EventLogLogic::deleteSelected(const QString &from, const QString &to, const QString &word)
{
    if (selected_ == 0) {
        showCritical(MsgSelectProfileRecord);
        return false;
    }
    if (!hasRight(Right::ZeDelete, ctx().currentUID)) {
        showCritical(NoDeleteAuthority);
        return false;
    }
    if (!askYesNo(AskDeleteEvent, false))
        return false;
    // The reload follows whatever deleteEvent returns, so a row that another user had already
    // removed leaves the list too.
    deleteEvent(selected_, LogCaption);
    load(from, to, word);
    return true;
}

QString EventLogLogic::exportText() const
{
    return eventListExport(columns(), rows());
}

report::RecordSet EventLogLogic::reportRecords() const
{
    report::RecordSet rs({QStringLiteral("SN"), QStringLiteral("Date"), QStringLiteral("Name"), QStringLiteral("Action"),
                          QStringLiteral("Particular"), QStringLiteral("Remarks")});
    // Cell 0, the hidden key, is left out; the report's SN is the running number.
    for (const QStringList &row : rows())
        rs.append(QVariantList{row.at(1), row.at(2), row.at(3), row.at(4), row.at(5), row.at(6)});
    return rs;
}

QString EventLogLogic::reportDateLine(const QString &from, const QString &to)
{
    // Both words come after the date they belong to.
    return ReportDatePrefix + from + LogFromWord + to + LogToWord;
}

} // namespace hv::staff
