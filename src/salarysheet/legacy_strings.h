#pragma once
// Fixed texts of the salary sheet: column headers, codes, captions and messages.
// The legacy-font texts are stored and compared as these very characters.
#include <QString>
#include <QStringList>

namespace hv::salarysheet {

// The sheet window's caption; also the Record of its audit row.
inline const QString SheetCaption = QStringLiteral("School Wise Salary Sheet");
// The Action of the audit row: the caption of the sheet's save button.
inline const QString SaveAction = QStringLiteral("Save");

// Staff statuses the pay rules tell apart; every other text is paid as "other".
inline const QString StatusPermanent = QStringLiteral(":yfoL");
inline const QString StatusTemporary = QStringLiteral("c:yfoL");

// The action code of a promotion event.
inline const QString PromotionAction = QStringLiteral("a(\u00DAjf");

// Grade months are deducted only from staff appointed on or after this date, and
// staff appointed on the second date count as promoted in the fiscal year.
inline const QString GradeMonthsFirstDate = QStringLiteral("2057\u00F704\u00F701");
inline const QString PromotedInYearDate = QStringLiteral("2068\u00F708\u00F715");

// Fixed column headers. The allowance headers between them are the names of the
// Allowance rows.
inline const QString HeaderCode = QStringLiteral("sf]*");
inline const QString HeaderName = QStringLiteral("lzIfssf] gfd");
inline const QString HeaderLevel = QStringLiteral("lsl;d");
inline const QString HeaderSalary = QStringLiteral("tna");
inline const QString HeaderGrade = QStringLiteral("u|]*");
inline const QString HeaderSum = QStringLiteral("hDdf");
inline const QString HeaderPF = QStringLiteral(";=sf]if");
inline const QString HeaderIns = QStringLiteral("aLdf");
inline const QString HeaderHMValue = QStringLiteral("k|=c= eQf");
inline const QString HeaderAllowanceSum = QStringLiteral("hDdf eQf");
inline const QString HeaderGross = QStringLiteral("s\u00DAn hDdf");
inline const QString HeaderFestival = QStringLiteral("kj{ vr{");
inline const QString HeaderDress = QStringLiteral("kf]zfs");
inline const QString HeaderTotal = QStringLiteral("hDdf tna");
inline const QString HeaderAddDeduct = QStringLiteral("yk\u00F7#^");
inline const QString HeaderNet = QStringLiteral("s\u00D2n hDdf");
inline const QString HeaderSubtotalRow = QStringLiteral("sf]ng");
inline const QString HeaderStatus = QStringLiteral("s}lkmot");
inline const QString HeaderOffice = QStringLiteral("ljBfno");
inline const QString HeaderLocalLevel = QStringLiteral(">f]ts]Gb|");

// Pieces of the name, level and office cells.
inline const QString NameSeparator = QStringLiteral("M ");      // " 12M Name"
inline const QString OpenBracket = QStringLiteral(" -");        // "Post -:yfoL_M 2070÷01÷01"
inline const QString CloseBracket = QStringLiteral("_");
inline const QString LevelDateSeparator = QStringLiteral("_M ");
// The current-row marker in the first cell; readers drop it.
inline const QString CurrentRowMarker = QStringLiteral("\u00A4");

// Messages.
inline const QString MsgSelectSchoolLevel = QStringLiteral("Select School Level from school.");
inline const QString MsgTooManyAllowances =
    QStringLiteral("The salary sheet has columns for at most eight allowance headings; %1 are set.");
inline const QString MsgNoReleaseNumber =
    QStringLiteral("The office %1 has no release number in this release; the salary sheet was not saved.");

} // namespace hv::salarysheet
