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

// --- The sheet window -------------------------------------------------------

inline const QString ModeAdding = QStringLiteral(" Adding ... New Record. ");
inline const QString ModeEditing = QStringLiteral(" Editing ... %1. ");
inline const QString LocalLevelCaption = QStringLiteral(" kflnsf");

// Level groups the release window hands over.
inline const QString GroupBasic = QStringLiteral("cfwf/e\u00DAt tx");
inline const QString GroupSecondary = QStringLiteral("dfWolds tx");
// Posts of the classes no group names are stored with this code (offices keep "cGo").
inline const QString PostClassOther = QStringLiteral("cGo=");

// Office list items: "<SID> M<name>".
inline const QString OfficeItemSeparator = QStringLiteral(" M");

// The status line of the current staff row.
inline const QString StatusRetiring = QStringLiteral(" cjsf; ldltM ");
inline const QString StatusJoining = QStringLiteral(" gof+ lgo\u00DAlQmM ");
inline const QString StatusAppointed = QStringLiteral(" lgo\u00DAlQmM ");
inline const QString StatusDaysPaid = QStringLiteral(" lbgsf] tna lx;fa ug{]_");
inline const QString StatusFullPay = QStringLiteral(" -k\u00D2/f tna kfpg]_");

// The export's period line: "ldltM <From> b]lv <To>".
inline const QString ExportPeriodLead = QStringLiteral("ldltM ");
inline const QString ExportPeriodJoin = QStringLiteral(" b]lv ");

// The allowance-option frame.
inline const QString OptionFrameCaption = QStringLiteral("Allowance Options (+):");
inline const QString OptionHeadTeacher = QStringLiteral("k|=c= eQf yk");
inline const QString OptionOther = QStringLiteral("cGo eQf yk");
inline const QString OptionAmountLabel = QStringLiteral("dfl;s /sd");
inline const QString OptionMonthsLabel = QStringLiteral("dlxgf");

// Messages of the window.
inline const QString MsgSelectLevel = QStringLiteral("Select Level from the list.");
inline const QString MsgSelectSchool = QStringLiteral("Select School from the list.");
inline const QString MsgEnterFromDate = QStringLiteral("Enter From date.");
inline const QString MsgEnterToDate = QStringLiteral("Enter To date.");
inline const QString MsgValidFromDate = QStringLiteral("Enter valid From date.");
inline const QString MsgValidToDate = QStringLiteral("Enter valid To date.");
inline const QString MsgEditOnePost = QStringLiteral("Select one Level from the list to edit the cells.");
inline const QString MsgExitUnsaved = QStringLiteral("Are sure to exit without saving Salary Profile?");

// --- The part-month calculator ----------------------------------------------

inline const QString CalcCaption = QStringLiteral("Salary Calculation");
inline const QString CalcHeaderPosition = QStringLiteral("sf]nd");
inline const QString CalcHeaderItem = QStringLiteral("ljj/)F");
inline const QString CalcHeaderMonth = QStringLiteral("1 dlxgfsf] /sd");
inline const QString CalcHeaderDays = QStringLiteral(" lbgsf] /sd"); // after the days

} // namespace hv::salarysheet
