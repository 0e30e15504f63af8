#pragma once
// The yearly grade increase "Automatic Grade Update" (form GradeUpdate), free
// of widgets: the listing of serving permanent staff with the proposed step,
// the posting of the batch (GradeTemp) and its removal, the previous batch's
// date and amount, and the records of the printed layout GradePlus.
#include "staff/paytools.h"

#include "frame/kit/export.h"
#include "frame/kit/wholeread.h"
#include "layouts/recordset.h"

#include <QString>
#include <QStringList>

namespace hv::staff {

inline const QString GradeUpdateForm = QStringLiteral("GradeUpdate"); // the window's name and its action

// Column positions of the grid.
enum IncreaseColumn {
    IncId = 0, IncName, IncPost, IncADate, IncCurrent, IncLimit, IncGrade, IncPlus, IncTotal, IncRemarks
};

struct PreviousBatch {
    QString date;   // "0000÷00÷00" without a batch
    QString amount; // "0.00"
};

class GradeIncrease {
public:
    GradeIncrease();

    // The listing for a current date; returns the message "Promoted: <n> Records".
    // A failure part-way leaves the grid as it was, and Apply writes nothing until
    // a listing succeeds.
    QString load(const QString &currentDate);
    int listedCount() const { return listed_; }
    int promotedCount() const { return promoted_; }

    const PayTable &table() const { return table_; }
    // Column 8 of a row: the grade plus the increase.
    void recompute(int row);
    // The amount cells of a listed row open the editor (not the id, name, post, date or remarks).
    bool canEdit(int row, int column) const;
    void write(int row, int column, const QString &typed);
    // The grid leaves a cell: an amount cell of a listed row that reads 0 shows "0.00".
    void leaveCell(int row, int column);

    // "Lock Data": ticked when the window opens and after every posting.
    bool locked() const { return locked_; }
    void setLocked(bool on) { locked_ = on; }

    // Apply: the right GAdd, the lock, the question; then, in one transaction,
    // the batch emptied, each increase above 0 recorded and added to the listed
    // grade, and the audit row "Grade Plus". True when posted. Throws AppError
    // on a database error, and InputRefused after a listing that failed; nothing
    // stays written then.
    bool apply(const QString &currentDate);
    // "Remove Currently Plus Grade": the right GEdit and the question; then each
    // batch amount taken off its staff member's present grade and the batch
    // emptied, in one transaction. True when removed.
    static bool removeBatch();
    // The last posted batch: its first date and the sum of its amounts.
    static PreviousBatch previousBatch();

    GridData gridData() const;
    // The nine fields of the printed layout: columns 0 to 8 without "M ", "÷" as "/".
    report::RecordSet reportRecords() const;

private:
    PayTable table_;
    WholeRead whole_;
    int listed_ = 0;
    int promoted_ = 0;
    bool locked_ = true;
};

} // namespace hv::staff
