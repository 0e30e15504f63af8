#pragma once
// Fixed texts of the staffing reports (staff strength, staff lists by status,
// grade-step counts, relief contribution list): captions, list texts and
// messages shown byte for byte, the legacy-font ones as the font draws them.
// Several are data codes (post classes, statuses) compared exactly.
#include <QString>

namespace hv::staffreports {

inline const QString SelectResourceCentre = QStringLiteral("Select Resource Centre from the list.");
inline const QString ReportDatePrefix = QStringLiteral("ldltM ");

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
inline const QString StrengthSubtotal = QStringLiteral("hDdfM");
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
