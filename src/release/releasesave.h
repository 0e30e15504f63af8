#pragma once
// Writing a release from the entry window's draft, free of widgets: a new
// release (numbered by local level), the rewrite of a shown one, the delete,
// each in one transaction with its audit row and the salary sheet's staff rows.
//
//   SaveRequest req{boxes, CaptionSave};
//   req.sheet = [&](const salarysheet::ReleaseNumbers &n) { host.numbers = n; sheet.CmdSave_Click(); };
//   const SavedRelease s = saveRelease(draft, req);   // throws AppError; nothing written then
#include "release/releasedraft.h"
#include "salarysheet/host.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <functional>

namespace hv::release {

inline const QString DeleteQuestion = QStringLiteral("Are you sure to delete all records and Profile ?");
inline const QString NotShownMsg = QStringLiteral("Record(s) may not displayed in the grid.");
inline const QString DeleteRecordAction = QStringLiteral("Delete Record");

// The staff rows of the release: the salary sheet's save, run inside the release's
// transaction with the release number of every office (held offices marked).
using SheetSave = std::function<void(const salarysheet::ReleaseNumbers &)>;

struct SaveRequest {
    EntryBoxes boxes;
    QString action;   // the save button's caption: "&Save" or "&Update"
    SheetSave sheet;  // set when the sheet was submitted; else the staff rows follow the date
};

struct SavedRelease {
    QList<int> tranIds;    // the release numbers written, in the order taken
    int lastTranId = 0;    // the audit row's code
    QString ridTranIdList; // new releases only
};

// Writes the draft's release: inserted when adding, rewritten by SN when editing,
// an edit only while every shown row still holds what was read (else
// ChangedMeanwhile with MsgReleaseChanged, as for the sheet's staff rows).
// The Master rows, the audit row and the staff rows (or the Tdate update) commit
// together; on an error nothing stays and AppError is thrown. NikasaDate,
// RIDTranIDList and SalaryTranID are set as the save leaves them (restored on error).
SavedRelease saveRelease(ReleaseDraft &draft, const SaveRequest &request);

// The office -> release number map handed to the sheet: every office of the
// numbering, those the paste held at 0.00 marked held.
salarysheet::ReleaseNumbers officeNumbers(const ReleaseDraft &draft, const QMap<int, int> &tranIdOfOffice);

// Deletes the shown release's Master and SalaryProfile rows with the audit row
// dated today, in one transaction, while its rows are still all and as shown
// (else ChangedMeanwhile). Throws AppError; nothing is deleted then.
void deleteRelease(const QSqlDatabase &db, const ReleaseDraft &draft);

// CheckValue: a letter of that id exists.
bool checkValue(const QSqlDatabase &db, int lid);

// GetSal: the salary preview over the staff of the offices (every TeacherInfo
// row, whatever its state): 3 x the monthly totals for the four-monthly option,
// 1 x for the monthly, plus the festival amounts when ticked. 0 for no office.
double salaryPreview(const QSqlDatabase &db, const QList<int> &offices, bool fourMonthly, bool withFestival);

} // namespace hv::release
