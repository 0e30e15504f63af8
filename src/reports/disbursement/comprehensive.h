#pragma once
// The comprehensive disbursement report (window Reports, "Disbursement
// Reports"), free of widgets: what each office has received this fiscal year,
// one grid row per office with four instalment columns per expense heading,
// its total, advances and beruju; the criteria, the grid with its two heading
// rows, the selected row with its mark and the hand-over of the office.
//
//   disbursement::ComprehensiveReport r(mainDb());   // N read once
//   r.criteria.statuses = {"k|yd"};
//   r.show();                                        // two queries
//   r.selectRow(0, true);                            // DetailsSID, StatementSID
#include "reports/common/releasequery.h"
#include "reports/common/reportlist.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace hv::disbursement {

// What the window's criteria hold.
struct Criteria {
    QString rid = QStringLiteral("0"); // LblRid: a local level's id; "0" or "" for all
    QStringList levels;                // the ticked level codes, in list order (LblLevel)
    QStringList statuses;              // the ticked instalment codes, in list order (LblNikasa)
    QString search;                    // TxtSearch
    bool sortByAccount = false;        // "Sort by AcNo"
};

// The items of the criteria frame's tick lists.
QStringList levelCodes();
QStringList instalmentCodes();

// LblLevel and LblNikasa: every code in single quotes, joined by commas; "" for none.
QString quotedList(const QStringList &codes);

// The summary query of a Show for headings 1..n: office × instalment code,
// groups whose Total is not 0, the criteria as conditions, the order of the sort.
reports::SumsQuery summaryQuery(const Criteria &c, int headings);

// The headings of the grid: ids 1..N and their names (empty when the row is missing).
struct GridHeadings {
    QList<int> ids;
    QStringList names;
    int count() const { return int(ids.size()); }
};
GridHeadings gridHeadings(const QSqlDatabase &db, int count);

// The grid's columns: office id, office, four per heading, total, advance, beruju.
inline int headingColumn(int heading, int group) { return 2 + 4 * (heading - 1) + group; }
inline int totalColumn(int headings) { return 4 * headings + 2; }
inline int advanceColumn(int headings) { return 4 * headings + 3; }
inline int berujuColumn(int headings) { return 4 * headings + 4; }

// The empty grid (MakeColumn): the columns, the two heading rows, one empty row.
reports::ReportList emptyGrid(const GridHeadings &h);

// The office label of the grid: name, " -", the account number (AcNo as typed), "_".
QString officeLabel(const QString &name, const QString &acNo);

// Advances and beruju of every office over all its releases.
struct OfficeDeductions {
    double advance = 0;
    double beruju = 0;
};

// fillData: one row per office of the summary rows (in their order), its
// heading amounts by instalment group, the total of the amounts as written,
// the office's advances and beruju; then the empty row.
reports::ReportList buildGrid(const GridHeadings &h, const QList<reports::OfficeSums> &summary,
                              const QHash<int, OfficeDeductions> &deductions);

// The office id of a grid line's first cell, the mark removed; 0 when none.
int officeOfCell(const QString &cell);

// GetBID: bank code, " (", account number, ")"; "" when the office is missing
// or its bank code is empty.
QString bankText(const QSqlDatabase &db, int sid);

class ComprehensiveReport {
public:
    // Reads the number of headings, which holds while the report lives.
    explicit ComprehensiveReport(QSqlDatabase db);

    Criteria criteria;

    int headingCount() const { return headings_.count(); }
    const GridHeadings &headings() const { return headings_; }
    const reports::ReportList &grid() const { return grid_; }
    int officeRows() const { return grid_.dataCount(); }

    // Show: the heading names, the summary and the deduction totals.
    void show();

    // The office rows of the grid, top to bottom.
    QList<int> listedOffices() const;

    // A row taken as the selected one: the mark moves to it from the row
    // selected before, its office becomes the selected office and DetailsSID;
    // with statement also StatementSID. Returns the line whose text changed
    // besides row (the one unmarked), -1 when none.
    int selectRow(int row, bool statement);
    // The grid got the focus: the current row is selected (without
    // StatementSID) unless a row was selected before. True when it was.
    bool enterGrid(int currentRow);

    int selectedRow() const { return selectedRow_; }
    int selectedOffice() const { return selectedOffice_; }

    // Panel 3 for the selected row: "Total: ", the row's total as a plain
    // number, ", Bank: " and the office's bank.
    QString statusText() const;

    QSqlDatabase db() const { return db_; }

private:
    void mark(int row, bool on);

    QSqlDatabase db_;
    GridHeadings headings_;
    reports::ReportList grid_;
    int selectedRow_ = -1;
    int selectedOffice_ = 0;
};

} // namespace hv::disbursement
