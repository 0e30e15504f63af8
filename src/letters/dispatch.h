#pragma once
// The dispatch register ("Chalani") of the summary window: the number and date
// under which the letters of the listed offices went out, written into
// Master.ChNo and Master.ChDate of the release rows behind the ticked offices
// or the highlighted one. The rows are those the last load of the list
// selected: its filters are kept (SummaryReport::shownBoxes) and used by the
// save, the removal and the reload after them.
#include "letters/summary.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace hv::letters {

enum class DispatchTarget {
    Ticked,      // the Report menu's items
    Highlighted, // the Data menu's items (and the list's pop-up)
};

// Sets ChNo and ChDate on the release rows behind the offices, selected by the
// filters, in one transaction; returns the rows changed.
int writeDispatch(const QSqlDatabase &db, const SummaryBoxes &filters, const QList<int> &offices,
                  const QString &number, const QString &date);

// The offices an entry or removal acts on.
QList<int> dispatchOffices(const SummaryReport &s, DispatchTarget t);

// "Entry Chalani Register": the right and the checks; the date the dispatch
// frame starts with, or nothing after a refusal (already shown), with what the
// window does then.
struct DispatchOpening {
    std::optional<QString> date;
    bool hideFrame = false;  // a refusal that hides the dispatch frame
    bool focusDate = false;  // ... and sends the user to the date box
};
DispatchOpening openDispatchEntry(const SummaryReport &s, DispatchTarget t);

// "Save Chalani" once the date box passed its check: the number is required;
// writes and reloads the list. False when nothing was written.
bool saveDispatch(SummaryReport &s, DispatchTarget t, const QString &number, const QString &date);

// "Remove from Chalani Register": the right, the checks and the question;
// writes "===" and "0000÷00÷00" and reloads the list. False when nothing was written.
bool removeDispatch(SummaryReport &s, DispatchTarget t);

} // namespace hv::letters
