#pragma once
// The office list of the office window: its filters by level group, remote
// area, review mark and a search field; the review marks; the printed office
// list handed to the layout FlatReports; and the list's export. Free of widgets.
#include "frame/kit/export.h"
#include "frame/kit/listcolumns.h"
#include "layouts/recordset.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariantList>
#include <QStringList>
#include <memory>

namespace hv {
class ReportJob;
}

namespace hv::office {

// The thirteen columns of the office list.
const QList<ListColumn> &officeListColumns();

// The fields the list can be searched in, in the order of "Search In".
enum class SearchField { None = -1, LocalLevel, Bank, Level, Name, Address, LocalBody, AccountNo };
const QStringList &searchFieldCaptions();

// The review-mark choice; None is "nothing chosen".
enum class CheckedFilter { None = -1, All, Checked, Unchecked };
const QStringList &checkedFilterCaptions(); // "<All>", "Checked", "Unchecked"

struct OfficeListFilter {
    bool basic = true;     // "BL"
    bool secondary = true; // "SL"
    bool other = true;     // "OTHER"
    bool remoteOnly = false;
    CheckedFilter checked = CheckedFilter::None;
    SearchField searchField = SearchField::None;
    QString searchText;

    // The level codes of the ticked groups; empty when none is ticked.
    QStringList levelList() const;
};

struct OfficeListRow {
    int sid = 0;
    QStringList texts;    // the thirteen columns as shown
    bool noStaff = false; // shown in red and bold
};

struct OfficeList {
    QList<OfficeListRow> rows;
    QList<int> keys; // the listed offices in list order; printing uses them

    QString keysText() const;  // joined by ","
    QString countText() const; // "<n> Record(s)."
};

// Loads the list: one query for the offices and one for the offices that have
// staff, whatever the number of offices.
OfficeList loadOfficeList(const OfficeListFilter &filter);

// The two statements loadOfficeList runs (the benchmarks read the same rows
// through the engines' C clients).
struct OfficeListStatements {
    QString offices;
    QVariantList params;
    QString staffed;
};
OfficeListStatements officeListStatements(const OfficeListFilter &filter);

// The statements officeListRecords runs for the keys, with their values.
QList<QPair<QString, QVariantList>> officeListRecordStatements(const QList<int> &keys);

// "Checked" / "Unchecked" on the selected office; nothing while none is selected (0).
void setOfficeChecked(int sid, bool checked);
// "Reset All Check List": asks, and on Yes clears every mark. True when cleared.
bool resetOfficeChecks();

// The print record set of the listed offices (fields SN, Name, Level, Bank,
// AcNo, Remarks): grouped by local-level name, each group opened by an empty
// record, a heading and a rule, the offices numbered from 1 in each group.
report::RecordSet officeListRecords(const QList<int> &keys);

// The layout FlatReports with the office heading and the records.
std::unique_ptr<ReportJob> officeListJob(report::RecordSet records);

// The list as the export sees it: the column captions and the rows.
ListData officeListData(const OfficeList &list);

} // namespace hv::office

// A row moves as its bytes when the list grows.
Q_DECLARE_TYPEINFO(hv::office::OfficeListRow, Q_RELOCATABLE_TYPE);
