#pragma once
// The fixed texts of the staff, salary and staffing reports: captions, row
// labels and messages, stored and compared as these very characters (the legacy
// font's Windows-1252 text decoded: "Ú" is U+00DA, "Ò" U+00D2, "÷" U+00F7).
// Data codes of other subsystems (staff statuses, release types) are theirs.
#include "staff/legacy_strings.h"

#include <QString>
#include <QStringList>

namespace hv::staffreports {

// ---- Shared by the report windows ----
inline const QString DatePrefix = QStringLiteral("ldltM ");          // "date: " before a date
inline const QString FYearPrefix = QStringLiteral("cf=j=M ");        // before the fiscal-year label
inline const QString SubtotalLabel = QStringLiteral("hDdfM");
inline const QString SelectAll = QStringLiteral("Select All");

// ---- Salary profile of an office (SalaryProfile) ----
inline const QString ProfileCaption = QStringLiteral("Teacher Salary Profile");
inline const QString SelectedMarker = QStringLiteral("\u00A4");     // "¤" on the selected grid row
inline const QString GrandTotalLabel = QStringLiteral("          s\u00D2n hDdfM");
inline const QString OtherAmountsLabel = QStringLiteral("cGo yk /sdx?");
inline const QString ReleasedTotalLabel = QStringLiteral("hDdf lgsf;f /sd");
inline const QString DeductedLabel = QStringLiteral("s\u00A7L ePsf /sdx?");
inline const QString AdvanceLabel = QStringLiteral("a(L lgsf;f -k]ZsL_ s\u00A7L");
inline const QString DepositedLabel = QStringLiteral("hDdf a}+s bflvnf ePsf] /sd");
inline const QString AccountPrefix = QStringLiteral("vftf g+= ");
inline const QString AccountLabel = QStringLiteral("vftf g+=");
inline const QString ProfileTitle = QStringLiteral("lzIfs tna ljj/)F");
inline const QString OfficePrefix = QStringLiteral(">L ");
// Grid headings, columns 0 to 20 (column 10 is the first allowance heading's name).
inline const QStringList ProfileHeadings = {
    QStringLiteral("sf]*"),      QStringLiteral("lzIfssf] gfd"), QStringLiteral("lsl;d"),
    QStringLiteral("tna"),       QStringLiteral("u|]*"),         QStringLiteral("hDdf"),
    QStringLiteral(";=sf]if"),   QStringLiteral("aLdf"),         QStringLiteral("hDdf"),
    QStringLiteral("k|=c= eQf"), QString(),                      QStringLiteral("hDdf eQf"),
    QStringLiteral("s\u00DAn hDdf"), QStringLiteral("kj{ vr{"),  QStringLiteral("kf]zfs"),
    QStringLiteral("hDdf tna"),  QStringLiteral("yk\u00F7#^"),   QStringLiteral("hDdf /sd"),
    QStringLiteral("sf]ng"),     QStringLiteral("s}lkmot"),      QStringLiteral("ljBfno")};

// ---- Staff salary statement (TStatement) ----
inline const QString StatementCaption = QStringLiteral("Teacher Salary Statement");
inline const QString SelectStaffMessage = QStringLiteral("Select Teacher's Name from the list.");
inline const QString StaffNameCaption = QStringLiteral("lzIfssf] gfd");
inline const QString AnnualLabel = QStringLiteral("jflif{s tnj hDdf");
inline const QString TotalLabel = QStringLiteral("hDdf /sd");
inline const QString ReleaseWords = QStringLiteral(" lgsf;f, ");
inline const QString ReleaseNumberPrefix = QStringLiteral("lg=g+= ");
inline const QStringList StatementHeadings = {
    QStringLiteral("qm=;+="), QStringLiteral("ljj/)F"), QStringLiteral("tnj"),    QStringLiteral("u|]*"),
    QStringLiteral(";=sf]if"), QStringLiteral("aLdf"),  QStringLiteral("eQf"),    QStringLiteral("k|=c= eQf"),
    QStringLiteral("kj{ vr{"), QStringLiteral("hDdf ?="), QStringLiteral("yk\u00F7#^"), QStringLiteral("s\u00D2n hDdf")};

// ---- Staff strength (Darbandi), lists by status (DarbandiStatus), grade-step
// counts (DarbandiDetailsGrade), relief list (DisasterTemplete) ----
// The message of both pickers when nothing is ticked.
inline const QString SelectResourceCentreFromList = QStringLiteral("Select Resource Centre from the list.");

// Staff strength per office (window Darbandi).
inline const QString StrengthCaption = QStringLiteral("Staff Darbadi [Quota]");
inline const QString StrengthSerial = QStringLiteral("l;=g+=");
inline const QString StrengthOffice = QStringLiteral("ljBfno");
inline const QString StrengthAccount = QStringLiteral("a}+s vftf");
inline const QString StrengthPrimaryRelief = QStringLiteral("k|f=lj= /fxt");
inline const QString StrengthLowerSecondaryRelief = QStringLiteral("lg=df=lj= /fxt");
inline const QString StrengthSecondaryRelief = QStringLiteral("df=lj= /fxt");
inline const QString StrengthTotal = QStringLiteral("hDdf ;+Vof");
inline const QString StrengthBankWord = QStringLiteral("a}+s");
inline const QString StrengthLocalLevelWord = QStringLiteral(";|f]ts]Gb|");
inline const QString StrengthGrandTotal = QStringLiteral("s\u00D2n hDdfM");
inline const QString StrengthTitle = QStringLiteral("lzIfs b/aGbL ljj/)F");

// Staff lists and counts by status (window DarbandiStatus).
inline const QString StatusListCaption = QStringLiteral("Staff List");
inline const QString StatusListStaffName = QStringLiteral("lzIfssf] gfd");
inline const QString StatusListOfficeName = QStringLiteral("ljBfnosf] gfd");
inline const QString StatusListPost = QStringLiteral("kb");
inline const QString StatusListStatus = QStringLiteral("k|s[lt");
inline const QString StatusListCount = QStringLiteral("lzIfs ;+Vof");
inline const QString StatusListLevelTotal = QStringLiteral("              hDdfM");
inline const QString StatusListGrandLabel = QStringLiteral("hDdfM                ");
inline const QString StatusListPersons = QStringLiteral(" hgf");
inline const QString StatusListOffices = QStringLiteral(" j^f");
inline const QString StatusListTitle = QStringLiteral("lzIfs b/aGbL ljj/)F -");
inline const QString StatusListTitleEnd = QStringLiteral("_");

// Grade-step counts (window DarbandiDetailsGrade).
inline const QString GradeCaption = QStringLiteral("Staff Record with Grade");
inline const QString GradePostHeading = QStringLiteral("tx\u00F7>])fL");
inline const QString GradeCountHeading = QStringLiteral(";+Vof");
inline const QString GradeStepSuffix = QStringLiteral(" u|]*");
inline const QString GradeClassSuffix = QStringLiteral(" tkm{");
inline const QString GradeTemporarySuffix = QStringLiteral(" -c:yfoL_");
inline const QString GradeClassTotal = QStringLiteral("      hDdf");
// In a relief row's post name the first word is put as the permanent status.
inline const QString GradeReliefFrom = QStringLiteral("t\u00ABtLo");
inline const QString GradeReliefTo = QStringLiteral("c:yfoL");

// Relief contribution list (window DisasterTemplete).
inline const QString ReliefCaption = QStringLiteral("Disaster Templete");
inline const QString ReliefSchoolLevelLabel = QStringLiteral("ljBfnosf] tx");
inline const QString ReliefDateLabel = QStringLiteral("ldlt");
inline const QString ReliefOfficeStaff = QStringLiteral("ljBfnosf]\u00F7lzIfssf] gfd");
inline const QString ReliefBankCode = QStringLiteral("a}+s sf]*");
inline const QString ReliefAccount = QStringLiteral("vftf g+=");
inline const QString ReliefLevel = QStringLiteral("tx");
inline const QString ReliefSalary = QStringLiteral("tna dfg");
inline const QString ReliefContribution = QStringLiteral("s\u00A7L /sd");
inline const QString ReliefLevelWord = QStringLiteral("dflj\u00F7lgdflj tkm{");
inline const QString ReliefOfficeMark = QStringLiteral("MMM");
inline const QString ReliefDaysBefore = QStringLiteral(" MM ");
inline const QString ReliefDaysAfter = QStringLiteral(" lbg");
inline const QString ReliefTotal = QStringLiteral("hDdf /sd");
inline const QString SelectSchoolLevel = QStringLiteral("Select School Level from the list.");
inline const QString SelectLevels = QStringLiteral("Select Levels from the list");

} // namespace hv::staffreports

// The staff lists: salary and grade report, staff details, lists by status and post, retirement list.
namespace hv::staffreports {

// Status and level-class codes and the placeholders are the staff records' own.
using staff::ClassBasic;
using staff::ClassHigherSecondary;
using staff::ClassLowerSecondary;
using staff::ClassPrimary;
using staff::ClassSecondary;
using staff::EmptyDate;
using staff::NoneItem;
using staff::Placeholder;
using staff::StatusContract;
using staff::StatusOther;
using staff::StatusPermanent;
using staff::StatusRelief;
using staff::StatusTemporary;
using staff::UntouchedDate;

// ---- Salary and grade report ----
inline const QString TalabCaption = QStringLiteral("Talabi Pratibedan Form");
inline const QString FormatNames[] = {QStringLiteral("Format1"), QStringLiteral("Format2"), QStringLiteral("Format3")};
// The level-class box: primary, lower secondary, basic, secondary, all.
inline const QString ChoicePrimary = QStringLiteral("k|flj");
inline const QString ChoiceLowerSecondary = QStringLiteral("lgdflj");
inline const QString ChoiceBasic = QStringLiteral("cfwf/e\u00DAt");
inline const QString ChoiceSecondary = QStringLiteral("dflj");
inline const QString ChoiceAll = QStringLiteral(";a}");
inline const QStringList LevelChoices = {ChoicePrimary, ChoiceLowerSecondary, ChoiceBasic, ChoiceSecondary, ChoiceAll};
inline const QStringList TalabStatuses = {StatusPermanent, StatusTemporary, StatusRelief};
// First- and second-class posts, recognised by their exact names.
inline const QStringList FirstClassPosts = {QStringLiteral("k|f=lj= k|yd"), QStringLiteral("lg=df=lj= k|yd"),
                                            QStringLiteral("df=lj= k|yd")};
inline const QStringList SecondClassPosts = {QStringLiteral("k|f=lj= l$tLo"), QStringLiteral("lg=df=lj= l$tLo"),
                                             QStringLiteral("df=lj= l$tLo")};
// Appointed after this day: the yearly grade increase falls in the first month.
inline const QString GradeMonthCutover = QStringLiteral("2057\u00F704\u00F701");
inline const QString MonthFirst = QStringLiteral("a}zfv");
inline const QString MonthFourth = QStringLiteral(">fj)f");
inline const QString TechnicalMark = QStringLiteral("k|fljlws");
inline const QString OfficeMark = QStringLiteral("\u00A6\u00A6\u00A6");
inline const QString NamePrefix = QStringLiteral("M ");
inline const QString CountBefore = QStringLiteral(" hDdf ;+VofM ");
inline const QString CountAfter = QStringLiteral(" hgf");
inline const QString KeyHeading = QStringLiteral("sf]*");
inline const QString SerialHeading = QStringLiteral("l;=g+=");
inline const QString CodeHeading = QStringLiteral(";+s]t g+=");
inline const QString StaffNameHeading = QStringLiteral("lzIfssf] gfd y/");
inline const QString ScaleHeading = QStringLiteral("tna :s]n");
inline const QString RemarkHeading = QStringLiteral("s}lkmot");
inline const QString AmountHeading = QStringLiteral("/sd");
inline const QString OldStepsHeading = QStringLiteral("71 cfiff( ;Ddsf] u|]*");
inline const QString Training057Before = QStringLiteral("tflnd 057 clw");
inline const QString Training057After = QStringLiteral("tflnd 057 kl%");
inline const QString Training0574Before = QStringLiteral("tflnd 057.4.1 clw");
inline const QString Training0574After = QStringLiteral("tflnd 057.4.1 kl%");
inline const QString Grade071 = QStringLiteral("u|]* 071");
inline const QString Grade072 = QStringLiteral("u|]* 072");
inline const QString SelectTeacherStatus = QStringLiteral("Select Teacher's Status");

} // namespace hv::staffreports

namespace hv::staffreports {

// ---- Retirement list ----
inline const QString RetirementCaption = QStringLiteral("Teachers Retirement Reports");
inline const QString RetiredOption = QStringLiteral("cjsf; e};s]sf]");
inline const QString NotRetiredOption = QStringLiteral("cjsf; x\"g]");
inline const QString RetirementStatuses[] = {StatusPermanent, StatusTemporary, StatusRelief, StatusContract, ChoiceAll};
inline const QString SelectInitialDate = QStringLiteral("Select Initial Date.");
inline const QString SelectEndingDate = QStringLiteral("Select Ending Date.");
inline const QString EndingBeforeInitial = QStringLiteral("Ending Date must be greater than Initial Date.");
inline const QString ExportToExcel = QStringLiteral("Export to Excel");

} // namespace hv::staffreports

namespace hv::staffreports {

// ---- Lists by status and post ----
inline const QString TeacherReportsCaption = QStringLiteral("Teacher Reports");
inline const QString ParticularsOption = QStringLiteral("lzIfs ljj/)f");
inline const QString PayOption = QStringLiteral("tna ljj/)f");
inline const QString StoppedMark = QStringLiteral("/f]Ssf");
inline const QString SelectStatusFromList = QStringLiteral("Select Teacher's Status from the list.");
inline const QString SelectLevelFromList = QStringLiteral("Select Teacher's Level from the list.");
inline const QString SelectStatusFirst = QStringLiteral("Select Status from the list.");

} // namespace hv::staffreports

namespace hv::staffreports {

// ---- Staff details with annual cost ----
inline const QString TeacherDetailsCaption = QStringLiteral("Teacher Details");
inline const QString GroupHeadingBefore = QStringLiteral("baGbL lzIfsM ");
inline const QString GroupHeadingAfter = QStringLiteral(" tkm{");
inline const QString DressStart = QStringLiteral("7500.00");

} // namespace hv::staffreports
