/*
 * Gathers the wording of the disbursement reports in named constants, grouped by the window or
 * report that shows it. They hold no logic and, being inline, one object of each serves all the
 * source files that include the header. Some are whole captions or messages; others are fragments
 * to be joined to names, dates or amounts, so their leading and trailing blanks belong to the
 * text. The legacy-font strings read properly only where the widget or printout is set to that
 * font, while the English ones are ordinary text.
 */
#pragma once
// Fixed texts of the disbursement reports: captions, list items and messages
// shown byte for byte, the legacy-font ones as the font draws them.
#include <QString>

namespace hv::disbursement {

// The comprehensive report (window Reports).
inline const QString ComprehensiveCaption = QStringLiteral("Disbursement Reports");
// A legacy-font text looks like stray punctuation here, yet its characters pick the glyphs that
// appear. A change of case, a spelling tool or a broad search and replace would alter what is
// drawn, so treat such a string as one unit.
inline const QString AllLocalLevels = QStringLiteral("===;a}===");
inline const QString LocalLevelLabel = QStringLiteral(";|f]ts]Gb|");
// topicColumns puts this heading and OfficeHeading over its own columns too, so a change to either
// also shows in the topic-wise report.
inline const QString SerialHeading = QStringLiteral("l;=g+=");
inline const QString HeadingsHeading = QStringLiteral("lgsf;f zLif{s");
inline const QString OfficeHeading = QStringLiteral("ljBfnosf] gfd");
inline const QString FirstCaption = QStringLiteral("k|yd");
inline const QString SecondCaption = QStringLiteral("bf];|f]");
inline const QString ThirdCaption = QStringLiteral("t];|f]");
// Characters beyond ASCII are written as escapes, so the compiled text does not depend on the
// encoding in which the header is saved. The percent sign is followed by a non-digit, so
// QString::arg would not take it for a place marker.
inline const QString SundryMonthlyCaption = QStringLiteral("%\u00DA^k\u00DA^M dfl;s");
inline const QString TotalHeading = QStringLiteral("hDdf");
inline const QString AdvanceCaption = QStringLiteral("k]ZsL");
inline const QString BerujuCaption = QStringLiteral("a]?h\u00DA");
// The leading blank parts this piece from the text it is appended to. The forecast budget builds
// its post labels with the same two marks: name, blank, hyphen, status, underscore.
inline const QString LabelAccount = QStringLiteral(" -");
inline const QString LabelEnd = QStringLiteral("_");
// The mark in front of the selected row's office id: character 169.
inline const QChar RowMark = QChar(0x00A9);
inline const QString StatusTotal = QStringLiteral("Total: ");
// Begins with a comma and a blank because it continues a line already started, as in "Total:
// 500.00, Bank: 300.00".
inline const QString StatusBank = QStringLiteral(", Bank: ");

// The comprehensive letters (RptDisLetters, scratch table Temp2).
inline const QString WardSuffix = QStringLiteral(" g+= j*f sfof{no");
inline const QString AddresseePrefix = QStringLiteral(">L ");
inline const QString AccountPrefix = QStringLiteral("vf=g+=M ");
inline const QString NoAccount = QStringLiteral("===");
inline const QString LetterDatePrefix = QStringLiteral("ldltM ");

// The release history of one office (window ShowDetails).
inline const QString DetailsCaption = QStringLiteral("Show Details");
inline const QString DetailsOfficeLabel = QStringLiteral("ljBfnosf] gfdM");
inline const QString DetailsSerial = QStringLiteral("qm=;+=");
inline const QString DetailsDate = QStringLiteral("ldlt");
inline const QString DetailsHeadingJoin = QStringLiteral("M ");
inline const QString DetailsTotal = QStringLiteral("hDdf /sd");
inline const QString DetailsTotalLabel = QStringLiteral("hDdf /sd ?=");

// The heading-wise totals (window TotalReports).
inline const QString TotalsCaption = QStringLiteral("Total Reports");
inline const QString KindAll = QStringLiteral("<All>");
inline const QString KindSchool = QStringLiteral("Selected School");
inline const QString KindRC = QStringLiteral("Selected RC");
inline const QString KindRCWise = QStringLiteral("RC Wise");
inline const QString KindSchoolWise = QStringLiteral("School Wise");
inline const QString TotalsHeading = QStringLiteral("ljj/)f");
inline const QString TotalsFirst = QStringLiteral("klxnf]");
// Not the same characters as SecondCaption: that has a semicolon and a bar where this has a
// greater-than sign, and TotalsThird differs from ThirdCaption in the same way. The two sets
// cannot stand in for each other without changing what is drawn.
inline const QString TotalsSecond = QStringLiteral("bf]>f]");
inline const QString TotalsThird = QStringLiteral("t]>f]");
inline const QString TotalsDeduction = QStringLiteral("s\u00A7L");
inline const QString TotalsNet = QStringLiteral("hDdf");
inline const QString TotalsTotalLabel = QStringLiteral("hDdf /sd");
inline const QString SchoolTitleAccount = QStringLiteral(" -vftf g+=M ");
inline const QString RCTitleSuffix = QStringLiteral(" ->f]ts]Gb|_");
inline const QString SelectSchool = QStringLiteral("Select School from the list.");
// Spelt Center, while SelectResourceCentreFromList of the summary window has Centre. Merging the
// two constants would change a message on screen.
inline const QString SelectResourceCentre = QStringLiteral("Select Resource Center from the list.");

// The selected-heading report (window TopicReports).
inline const QString TopicCaption = QStringLiteral("Topic-wise Reports");
// The quote and the backslash are escaped for the compiler, so the text holds one quote and ends
// in one backslash, both of them glyphs of the font. With a single backslash at the end, the
// closing quote would be escaped and the literal would not end.
inline const QString TopicFrameTitle = QStringLiteral("vr{ lzif{s %fGg\"xf];\\");
inline const QString TopicAccountHeading = QStringLiteral("vftf g+=");
// Stands over a column whose heading id is absent from the loaded headings; topicColumns falls
// back to it, so the column keeps its place.
inline const QString TopicMissingHeading = QStringLiteral("%}g");
// Holds the same characters as DetailsTotal, TotalsTotalLabel, SummaryNetHeading and
// CustomTotalHeading. They are separate constants, so one window's wording can change without
// touching the others.
inline const QString TopicTotalHeading = QStringLiteral("hDdf /sd");
inline const QString TopicAdvanceHeading = QStringLiteral("k]ZsK s^\\^L");
inline const QString TopicNetHeading = QStringLiteral("hDdf lgsf;f");
inline const QString TopicTotalLabel = QStringLiteral("hDdfM");
inline const QString SelectExpensesHeadings = QStringLiteral("Select Expenses heading(s).");

// The office-wise summary (window SummaryReport).
inline const QString SummaryCaption = QStringLiteral("Summary Reports");
inline const QString SummaryAccountHeading = QStringLiteral("vftf g+=");
inline const QString SummaryAdvanceHeading = QStringLiteral("k]ZsL s\u00A7L");
inline const QString SummaryBerujuHeading = QStringLiteral("a]?h\u00DA s\u00A7L");
inline const QString SummaryNetHeading = QStringLiteral("hDdf /sd");
inline const QString SummaryTotalLabel = QStringLiteral("hDdfM");
inline const QString SummaryGrandLabel = QStringLiteral("s\u00D2n hDdfM");
inline const QString SelectFromDate = QStringLiteral("Select From Date from the list.");
inline const QString SelectUptoDate = QStringLiteral("Select Upto Date from the list.");
inline const QString InitialDateSmaller = QStringLiteral("Initial Date must be Smaller than Last Date.");
inline const QString SelectResourceCentreFromList = QStringLiteral("Select Resource Centre from the list.");

// The requirement-against-release analysis (window AnalysisReport).
inline const QString AnalysisCaption = QStringLiteral("Analysis Reports");
inline const QString JointSecondaryGroup = QStringLiteral("dflj\u00F7lgdflj");
inline const QString StatusPermanent = QStringLiteral(":yfoL");
inline const QString StatusTemporary = QStringLiteral("c:yfoL");
inline const QString StatusRelief = QStringLiteral("/fxt");
// This escape form reads exactly four hexadecimal digits, so the c after 00F7 stays a letter of
// the text. The x form would read on and swallow it, since c is itself a hexadecimal digit.
inline const QString JointPermanentStatus = QStringLiteral(":yfoL\u00F7c:yfoL");
inline const QString AnalysisGroupLabel = QStringLiteral("tx\u00F7>])fL");
inline const QString AnalysisStatusLabel = QStringLiteral("k|s[lt");
inline const QString AnalysisLocalLabel = QStringLiteral(":yfgLo tx");
inline const QString AnalysisMonthsLabel = QStringLiteral("dlxgf");
inline const QString AnalysisPerPersonLabel = QStringLiteral("k|ltJolQm /sd");
inline const QString AnalysisDateLabel = QStringLiteral("lgsf;f ldlt");
inline const QString AnalysisAccountHeading = QStringLiteral("vf=g+=");
inline const QString AnalysisOfficeHeading = QStringLiteral("ljBfno");
inline const QString AnalysisCountHeading = QStringLiteral(";+Vof");
inline const QString AnalysisRequiredHeading = QStringLiteral("cfjZos ?=");
inline const QString AnalysisReleasedHeading = QStringLiteral("lgsf;f ?=");
inline const QString AnalysisDifferenceHeading = QStringLiteral("km/s");
// The three leading blanks are part of the label; trimming them would move the text within its
// cell.
inline const QString AnalysisTotalLabel = QStringLiteral("   hDdf");
inline const QString SelectTeacherLevel = QStringLiteral("Select Teacher Level from the list.");
inline const QString SelectTeacherStatus = QStringLiteral("Select Teacher Status from the list.");
inline const QString EnterMonths = QStringLiteral("Enter number of month for verification.");
inline const QString SelectNikasaHeading = QStringLiteral("Select Nikasa heading heading.");

// The custom release reports (window OtherReports).
inline const QString CustomCaption = QStringLiteral("Other Reports");
inline const QString CustomDetailHeading = QStringLiteral("ljj/)F");
inline const QString CustomAmountHeading = QStringLiteral("/sd");
inline const QString CustomTotalHeading = QStringLiteral("hDdf /sd");
inline const QString CustomGrandHeading = QStringLiteral("s\u00DAn hDdf");
inline const QString CustomTotalLabel = QStringLiteral("hDdfM");
inline const QString CustomGrandLabel = QStringLiteral(" hDdf /sd ?=");
inline const QString CustomTitleDate = QStringLiteral("ldlt cg\u00DA;f/sf] k|ltj]bg");
inline const QString CustomTitleBank = QStringLiteral("a}+s cg\u00DA;f/sf] k|ltj]bg");
inline const QString CustomTitleNikasa = QStringLiteral("lgsf;f cg\u00DA;f/sf] k|ltj]bg");
inline const QString CustomTitleSchool = QStringLiteral("ljBfno cg\u00DA;f/sf] k|ltj]bg");
inline const QString CustomTitleResource = QStringLiteral(";|f]t s]Gb| cg\u00DA;f/sf] k|ltj]bg");
inline const QString CustomTitleAll = QStringLiteral(";|f]t s]Gb| cg\u00DA;f/sf] ljBfnox?sf] k|ltj]bg");
// This and the next two texts bring their own blanks: one at the end here, one on either side of
// CustomDateBetween and one at the start of CustomDateSuffix. A date put between them needs no
// spacing added.
inline const QString CustomDatePrefix = QStringLiteral("ldltM ");
inline const QString CustomDateBetween = QStringLiteral(" b]lv ");
inline const QString CustomDateSuffix = QStringLiteral(" ;Dd");

// The staff-wise release report (window TeacherNikasa).
inline const QString StaffCaption = QStringLiteral("Teachers Nikasa Details");
inline const QString StaffCountHeading = QStringLiteral(";+Vof");
inline const QString StaffPostHeading = QStringLiteral("kb\u00F7>])fL");
inline const QString StaffCriteriaLocal = QStringLiteral(";|f]ts]Gb|M ");
inline const QString StaffCriteriaLevels = QStringLiteral("ljBfnosf] txM ");
inline const QString StaffCriteriaStatuses = QStringLiteral("k|sf/M ");
inline const QString SelectStaffStatus = QStringLiteral("Select Teacher'S Status from the list.");

} // namespace hv::disbursement
