#pragma once
// The service-event log "Teacher Activities Message" (form MsgShow), free of
// widgets: the period from the earliest and latest event, the filter of the two
// ticks, the list with its running number and hidden key, delete, the export
// text and the records of MsgReport. EventLogWindow shows what it holds.
#include "staff/events.h"

#include "frame/kit/listcolumns.h"
#include "layouts/recordset.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace hv::staff {

inline const QString LogForm = QStringLiteral("MsgShow"); // the window's name and its action

// The filter words of the ticks "Change Accepted" and "Change not Accepted".
inline const QString FilterAccept = QStringLiteral("Accept");
inline const QString FilterNotAccept = QStringLiteral("Not Accept");
inline const QString FilterAll = QStringLiteral("All");
QString filterWord(bool accepted, bool notAccepted);
AcceptFilter filterOfWord(const QString &word);

// The earliest and latest event date; both the empty date when there is none.
struct LogPeriod {
    QString from;
    QString to;
};
LogPeriod eventDateRange();

class EventLogLogic {
public:
    // The list's columns; the first (the key) is hidden.
    static const QList<ListColumn> &columns();

    // Refills the list (LoadRecord); no event is selected afterwards.
    void load(const QString &from, const QString &to, const QString &filterWord);
    const QList<ListedEvent> &events() const { return events_; }
    // The rows as listed: key, running number, date, name, action, description,
    // remarks; written once per load, so that showing them again writes nothing.
    const QList<QStringList> &rows() const { return rows_; }
    // Preview and Export.
    bool previewEnabled() const { return !events_.isEmpty(); }

    // A row clicked: its hidden key becomes the selected event.
    void select(int sn) { selected_ = sn; }
    int selectedEvent() const { return selected_; }

    // "Delete Record": its checks and question; on Yes the event is deleted and
    // the list refilled with the period and filter given. True when deleted.
    bool deleteSelected(const QString &from, const QString &to, const QString &filterWord);

    // The export's clipboard text, the records of MsgReport and its date line.
    QString exportText() const;
    report::RecordSet reportRecords() const;
    static QString reportDateLine(const QString &from, const QString &to);

private:
    QList<ListedEvent> events_;
    QList<QStringList> rows_;
    int selected_ = 0;
};

// The export of an event list: office name, district, the captions, then one
// spreadsheet row per list row, line breaks inside a cell written ", ".
QString eventListExport(const QList<ListColumn> &columns, const QList<QStringList> &rows);

} // namespace hv::staff
