#pragma once
// The advances and irregular amounts ("beruju") deducted from release rows, free
// of widgets: the rows of one release date, level, instalment and heading (one
// query), their deduction cells, the total, the search, and the update that
// books them against the heading of the Show in one transaction.
//
//   DeductionSheet d(mainDb());
//   if (d.show(filter)) { d.writeCell(0, DeductionSheet::AdvanceColumn, "250"); d.update(); }
#include "frame/kit/export.h"
#include "frame/kit/wholeread.h"
#include "frame/sqlparts.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace hv::release {

inline const QString DeductionCaption = QStringLiteral("Nikasa Deduction Form");
inline const QString DeductionObjectName = QStringLiteral("Deduction");

inline const QString DeductionLevelMsg = QStringLiteral("Select Level of school from the list.");
inline const QString DeductionStatusMsg = QStringLiteral("Select Nikasa Status from the list.");
inline const QString DeductionDateMsg = QStringLiteral("Select Nikasa Date from the list.");
inline const QString DeductionHeadingMsg = QStringLiteral("Select Nikasa heading from the list.");
inline const QString DeductionSourceMsg = QStringLiteral("Select Resource Centre from the list.");
inline const QString UpdatedMsg = QStringLiteral("Record(s) updated.");
inline const QString RecordNotFoundMsg = QStringLiteral("Record not found.");

struct DeductionFilter {
    bool allLevels = false; // ChRC
    int rid = 0;            // LblRid
    QString level, status, date;
    int headingId = 0;
};

class DeductionSheet {
public:
    // Grid columns: 0 SN, 1 office, 2 heading amount, 3 advance, 4 beruju, 5 remaining, 6 office id (hidden).
    static constexpr int SerialColumn = 0, OfficeColumn = 1, AmountColumn = 2, AdvanceColumn = 3,
                         BerujuColumn = 4, RemainingColumn = 5, OfficeIdColumn = 6, ColumnCount = 7;

    struct Row {
        int sn = 0, sid = 0;
        QString office;  // "Name -AcNo_"
        double amount = 0;
        QString advance, beruju; // "0.00" text or empty
    };

    explicit DeductionSheet(const QSqlDatabase &db);

    // The lists of the boxes.
    QStringList releaseDates() const;
    // "001 Name" items, by RemID.
    QStringList headingItems() const;
    // findHeading: the heading's name; empty when missing.
    QString headingName(int id) const;

    // Show: the checks in order (message shown, false, the grid kept), then the rows.
    // progress, when given, hears the lines done of their number while they fill the grid.
    bool show(const DeductionFilter &filter, const std::function<void(int done, int of)> &progress = {});
    static SqlPart showSql(const DeductionFilter &filter);

    const QList<Row> &rows() const { return rows_; }
    int rowCount() const { return int(rows_.size()); }
    int shownHeading() const { return shownHeading_; }
    QString headerText(int column) const;
    QString cellText(int row, int column) const;
    bool editable(int row, int column) const;
    // Commit of the editor: "0.00" text above 0, else empty.
    void writeCell(int row, int column, const QString &typed);
    void clearCell(int row, int column);
    double remaining(int row) const;
    // GetTotal: advances and berujus of every row.
    double total() const;
    // The first row from the top whose office text contains the text (case counts).
    std::optional<int> search(const QString &text) const;

    // Update: every listed row's advance and beruju, booked against the heading of
    // the Show, in one transaction ("Record(s) updated."); with no row listed,
    // "Record not found." and nothing written. Throws AppError; nothing written
    // then. After a Show that failed part-way, InputRefused and nothing written.
    bool update();

    GridData exportData() const;

private:
    QSqlDatabase db_;
    QList<Row> rows_;
    int shownHeading_ = 0;
    QString headingName_;
    WholeRead whole_;
    // The names the heading list read, so that a Show is its one query.
    mutable QHash<int, QString> names_;
};

} // namespace hv::release
