#pragma once
// Release numbers and row serials of a new release. The rows are taken in grid
// order; a new release number starts at the first row and at every row whose
// local level differs from the row before, so offices of one local level split
// by another level's office fall under two numbers. Serials run on by one per row.
#include <QList>
#include <QMap>
#include <QPair>
#include <QSqlDatabase>
#include <QString>

namespace hv::release {

// One grid row of a new release: the office and the local level the grid holds for it.
struct GridOffice {
    int sid = 0;
    int rid = 0;
};

struct NumberedRow {
    int sid = 0;
    int rid = 0;
    int sn = 0;
    int tranId = 0;
};

struct ReleaseNumbering {
    QList<NumberedRow> rows;                // in grid order
    QList<QPair<int, int>> ridTranIds;     // (local level, release number), in the order taken
    QMap<int, int> tranIdOfOffice;         // office -> its release number (the salary sheet's save)
    int auditSerial = 0;                    // the SN of the release's own audit row (numberNewRelease)

    // The pairs as "rid-tranId" joined by ",": "3-41,5-42,3-43"; empty for no rows.
    QString ridTranIdList() const;
    // The release numbers taken, in order.
    QList<int> tranIds() const;
};

// Numbers rows from the next serial and the next release number. An office listed
// twice would get two rows of one release: refused with AppError(ErrInvalidArgument).
ReleaseNumbering numberRelease(const QList<GridOffice> &rows, int nextSerial, int nextTranId);

// The same with the next serial and release number read from Master (largest
// plus 1, 1 for an empty table), and the SN of the audit row the save writes,
// all taken at once. Runs only inside the transaction of the insert that writes
// the rows (hv::getNextIDs).
ReleaseNumbering numberNewRelease(const QSqlDatabase &db, const QList<GridOffice> &rows);

} // namespace hv::release
