/*
 * Holds the wording of the reports as shared constants, so that windows, lists and printed pages
 * use the same characters. Much of it is pieces to be joined around names, dates or counts, which
 * is why leading and trailing blanks belong to the text. The constants are inline variables: each
 * is one object however many sources include the header. The nested namespace texts serves the
 * query window and reuses a name, CentreSuffix, with other contents, so the namespace decides
 * which text is meant. The SQL there is fixed text too, with fragments that fit only at certain
 * places in a statement.
 */
#pragma once
// The fixed texts of the requisition, budget forecast and query reports:
// captions, row labels and messages, stored and compared as these very
// characters (the legacy font's Windows-1252 text decoded: "Ú" is U+00DA,
// "÷" U+00F7). Data codes of other subsystems (staff statuses, level classes)
// are theirs.
#include <QString>
#include <QStringList>

namespace hv::forecast {

// The trailing blank is the only gap before the date: BudgetWindow::preview appends shownDate_
// directly, giving ldltM 2080÷04÷15.
inline const QString DatePrefix = QStringLiteral("ldltM ");   // "date: " before a date
inline const QString FYearPrefix = QStringLiteral("cf=j=M "); // before the fiscal-year label
inline const QString SelectAll = QStringLiteral("Select All");


// ---- Salary requisitions ----
inline const QString DemandCaption = QStringLiteral("Salary Requisition Form");
inline const QString DemandViewerCaption = QStringLiteral("School Requisition Form");
inline const QString NamePrefix = QStringLiteral("M ");                 // before a staff member's name
inline const QString TechnicalMark = QStringLiteral(" -k|fljlws_");     // after a technical post holder's name
inline const QString OfficeTotalLabel = QStringLiteral("         hDdfM "); // nine blanks, then the word
// Test for it by equality: EveryLocalLevel, SeveralCentres and SeparatorMark also contain these
// three signs, so a substring search would match them as well.
inline const QString Missing = QStringLiteral("===");                   // an empty name, office or address
// The four-monthly grid's headings; the allowance heading's name goes between.
inline const QStringList DemandHeadsBefore = {
    QStringLiteral("sf]*"), QStringLiteral("lzIfssf] gfd y/"), QStringLiteral("kb÷tx"), QStringLiteral("k|sf/"),
    QStringLiteral("lgoÚlQm÷a(Újf ldlt"), QStringLiteral("tna"), QStringLiteral("u|]*"), QStringLiteral("hDdf"),
    QStringLiteral(";=sf]=yk"), QStringLiteral("aLdf yk"), QStringLiteral("hDdf")};
// Eleven headings stand before the allowance and seven here, 19 columns in all: counted from zero,
// the allowance is column 11 and this part starts at 12. Adding a heading to the first part moves
// every column from there on.
inline const QStringList DemandHeadsAfter = {
    QStringLiteral("k|=c= eQf"), QStringLiteral("bÚu{d eQf"), QStringLiteral("hDdf eQf"), QStringLiteral("dfl;s ?="),
    QStringLiteral("rf}dfl;s ?="), QStringLiteral("kj{ vr{"), QStringLiteral("hDdf /sd")};
// The annual grid's headings.
inline const QStringList AnnualHeadsBefore = {
    QStringLiteral("lj=sf]*"), QStringLiteral("ljBfnosf] gfd"), QStringLiteral("l;=g+="),
    QStringLiteral("lzIfssf] gfd y/"), QStringLiteral("ln+u"), QStringLiteral("&]ufgf"), QStringLiteral("kb÷tx"),
    QStringLiteral("hGd ldlt"), QStringLiteral("lgoÚlQm÷a(Újf ldlt"), QStringLiteral("k|sf/"),
    QStringLiteral("cjsf; ldlt"), QStringLiteral("tna"), QStringLiteral("u|]*"), QStringLiteral("hDdf"),
    QStringLiteral(";=sf]=yk"), QStringLiteral("aLdf yk"), QStringLiteral("hDdf")};
// The first part has 17 entries, so one heading placed between takes index 17 and these eight run
// from 18 to 25. One text stands at both 13 and 16 of the first part, so a column cannot be
// identified by its heading alone.
inline const QStringList AnnualHeadsAfter = {
    QStringLiteral("k|=c= eQf"), QStringLiteral("bÚu{d eQf"), QStringLiteral("hDdf eQf"), QStringLiteral("dfl;s ?="),
    QStringLiteral("jflif{s ?="), QStringLiteral("kj{ vr{"), QStringLiteral("hDdf /sd"), QStringLiteral("s'n hDdf")};

// The requisition windows.
inline const QString AnnualCaption = DemandCaption;
inline const QString OfficeBoxHead = QStringLiteral("ljBfno");
inline const QString AnnualOfficeBoxHead = QStringLiteral("sfof{no");
inline const QString GroupButtonHead = QStringLiteral(">])FL");
inline const QString PostButtonHead = QStringLiteral("kb÷tx");
inline const QString FrameHead = QStringLiteral("ljBfnosf] gfd");
inline const QString EveryLocalLevel = QStringLiteral("===;a}===");
// The first two codes also occur in texts::BasicCondition and the next two in
// texts::SecondaryCondition; the last is in neither. A respelled code has to change in those
// conditions too.
inline const QStringList OfferedGroups = {QStringLiteral("k|f=lj="), QStringLiteral("lg=df=lj="),
                                          QStringLiteral("df=lj="), QStringLiteral("p=df=lj="), QStringLiteral("cGo")};
inline const QString CentrePrefix = QStringLiteral(">L ");
// Brings its own comma and blank, as CentrePrefix brings its blank, so a name put between the two
// needs no added spacing.
inline const QString CentreSuffix = QStringLiteral(", ;|f]ts]Gb|");
inline const QString SeveralCentres = QStringLiteral(">L =================================== ;|f]ts]Gb|");
inline const QString SeveralOffices = QStringLiteral(">L pNn]lvt ljBfnox?");
// This and the next three messages are plain English, not legacy font text, and would be
// unreadable if drawn in that font.
inline const QString NoGroupMessage = QStringLiteral("Select level of Teacher.");
inline const QString NoPostMessage = QStringLiteral("Select Teacher's Level.");
inline const QString NoStatusMessage = QStringLiteral("Select Teacher's Status.");
inline const QString NoOfficeMessage = QStringLiteral("Select School Name from Multiple Records");

// ---- Annual budget requirement ----
inline const QString BudgetCaption = QStringLiteral("Annual Budget Requirement Reports");
// The twelve entries follow BudgetColumn from BSerial (0) to BFestival (11). The forecast heading
// and BudgetTotalHead complete the 14 of BudgetColumnCount, so a change of order here must be
// matched in the enum.
inline const QStringList BudgetHeads = {
    QStringLiteral("l;=g+="), QStringLiteral("kb÷tx"), QStringLiteral(";+Vof"), QStringLiteral("tna"),
    QStringLiteral("u|]*"), QStringLiteral(";=sf]if"), QStringLiteral("aLdf"), QStringLiteral("k|=c=eQf"),
    QStringLiteral("dx+uL eQf"), QStringLiteral("bÚu{d eQf"), QStringLiteral("kf]zfs eQf"), QStringLiteral("kj{ vr{")};
// Goes with the months for which deductMode is true: 2080÷02÷15 has month 2 and takes this
// heading, while 2080÷04÷15 has month 4 and takes BudgetForecastAdd.
inline const QString BudgetForecastDeduct = QStringLiteral("u|]* #^");
inline const QString BudgetForecastAdd = QStringLiteral("u|]* yk");
inline const QString BudgetTotalHead = QStringLiteral("hDdf");
// texts::HeadingMark holds the same two characters for the query lists, but as a separate
// constant: a change to one does not reach the other.
inline const QString ClassMark = QStringLiteral("\u00A9\u00A9");              // two characters of code 169
inline const QString ClassSuffix = QStringLiteral(" txM");
inline const QString GroupTotalLabel = QStringLiteral("       hDdfM");         // seven blanks
// One blank fewer is the whole difference from GroupTotalLabel, so trimming before a comparison
// would make the two labels equal.
inline const QString LastGroupTotalLabel = QStringLiteral("      hDdfM");      // six blanks
// Ends in the same word as both group labels; a search for that word alone finds subtotals and the
// grand total alike.
inline const QString GrandTotalLabel = QStringLiteral("      sÒn hDdfM");
// Lines of this kind belong to the list on screen only; budgetRecords leaves them out of the print
// records.
inline const QString SeparatorMark = QStringLiteral("======");
// BudgetWindow::preview picks this title while MnuSummary is checked and DetailsTitle otherwise.
inline const QString SummaryTitle = QStringLiteral(";+lIfKt jflif{s lzIfs tnj ljj/)F");
inline const QString DetailsTitle = QStringLiteral("lj:t[t jflif{s lzIfs tnj ljj/)F");
// Appointments on or after this date add their grade step to the forecast.
inline const QString ForecastFromDate = QStringLiteral("2048÷04÷01");

} // namespace hv::forecast

// The query window and its ready-made lists: captions, messages, the fixed
// statements, and the lists' headings and row labels.
namespace hv::forecast::texts {
inline const QString Caption = QStringLiteral("SQL Statement Report");
inline const QString SqlTextCaption = QStringLiteral("SQL Text");
inline const QString GroupCaption = QStringLiteral("Group by");
inline const QString NoneItem = QStringLiteral("<None>");
inline const QString RunCaption = QStringLiteral("Run>>");
// "Run>>" while a statement runs: a click (or Esc) stops it.
inline const QString CancelCaption = QStringLiteral("Cancel");
inline const QString ExportCaption = QStringLiteral("Export");
inline const QString SearchCaption = QStringLiteral("Search");
inline const QString HideCaption = QStringLiteral("X");
inline const QString InitialCount = QStringLiteral("0 Record(s)");
inline const QString ReportMenu = QStringLiteral("Report");
inline const QString MenuResource = QStringLiteral("School's Name Group By Resource Centre");
inline const QString MenuGLevel = QStringLiteral("Number of School Group by Level");
inline const QString MenuBank = QStringLiteral("School's Name Group By Banks");
inline const QString MenuSchool = QStringLiteral("Teacher's Name Group By School");
inline const QString MenuBasic = QStringLiteral("Basic Level");
inline const QString MenuSecondary = QStringLiteral("Secondary Level");
inline const QString MenuAll = QStringLiteral("ALL");
// The trailing blank is part of the text, so a comparison with a trimmed caption fails.
inline const QString MenuLevel = QStringLiteral("Teacher's Name Group by Level ");
inline const QString MenuStatus = QStringLiteral("Teacher's Name Group By Status");
inline const QString MenuSalaryStatus = QStringLiteral("Salary Status");
inline const QString MenuFindData = QStringLiteral("Find Data");
inline const QString TypeSelectStatement = QStringLiteral("Type Select Statement for report.");
inline const QString SelectQueryOnly = QStringLiteral("Select Query only will be applied.");
inline const QString SameOrderAndGroup = QStringLiteral("Do not select Same 'Order by' and 'Group by' field.");
inline const QString FoundFindNext = QStringLiteral("Record found. Find next ?");
// YearlyTotal is twelve monthly totals plus one festival allowance: Gtotal 1000 and Festival 800
// give 12800, and a null in either gives null. The inner joins drop staff whose school or level
// has no match. There is no condition on Retire, so retired staff are listed too, unlike in
// SchoolQuery.
inline const QString SalaryStatusQuery = QStringLiteral("Select School.SID,School.Name as School,TeacherInfo.TID,TeacherInfo.Name,TLevel.Name as TLevel,TeacherInfo.Tech,TeacherInfo.ADate,Status,Salary,Grade,PF,Ins,HMValue,A1 as Allowance,Gtotal as [Monthly Total],Festival,(Gtotal*12+Festival) as [YearlyTotal] From School Inner Join TeacherInfo on School.SID=TeacherInfo.SID Inner Join TLevel on TeacherInfo.Level=TLevel.sn order by School.SID,TeacherInfo.TID");
// Nothing is aggregated, so Group by merely removes duplicate rows; a column added to the Select
// must be added there as well. The order keeps the schools of one centre together, as grouping by
// centre needs. A school without a matching centre or VDC row is left out.
inline const QString ResourceQuery = QStringLiteral("SELECT RCentre.RID, RCentre.Name as RName,School.SID,School.Name as SName,VDC.Name as Address,School.Bcode as AcNo,School.Level,School.Bnum FROM RCentre INNER JOIN School ON Rcentre.Rid = School.Rid Inner Join VDC on School.VDC=VDC.SN Group by RCentre.RID,School.SID,School.Name,RCentre.Name,VDC.Name,School.Bcode,School.Level,School.BNum order by Rcentre.RID,School.sid");
// Retire<>1 also drops rows where Retire is null, because a comparison with null is not true. All
// 18 selected columns are repeated in Group by and must stay in step. Rows come by centre, then
// school, then level, so each group is one unbroken run.
inline const QString SchoolQuery = QStringLiteral("SELECT School.SID,School.Name as SName, School.BCode,School.Bnum, TeacherInfo.TID,TeacherInfo.name as TName,TeacherInfo.Level,TeacherInfo.Status,TeacherInfo.Retire,TeacherInfo.HmValue,TeacherInfo.Adate,TeacherInfo.Grade,RCentre.RID,RCentre.Name as RName,School.Checked,TeacherInfo.rDate,TeacherInfo.Salary,TeacherInfo.DOB From Rcentre Inner Join School on Rcentre.RID=School.RID Inner Join TeacherInfo on School.SID=Teacherinfo.SID Where TeacherInfo.Retire<>1 Group by School.SID,School.Name ,School.BCode,School.Bnum,TeacherInfo.TID,TeacherInfo.Name,TeacherInfo.Level,TeacherInfo.Status,TeacherInfo.Retire,TeacherInfo.HmValue,TeacherInfo.Adate,TeacherInfo.Grade,Rcentre.RID,Rcentre.Name,School.Checked,TeacherInfo.rDate,TeacherInfo.Salary,TeacherInfo.DOB order by Rcentre.RID,School.sid,TeacherInfo.Level");
// SchoolQuery does not join TLevel itself, so a condition on TLevel.Level needs this fragment
// ahead of the Where. The closing blank separates it from the word that follows.
inline const QString SchoolLevelJoin = QStringLiteral("Inner Join TLevel on TeacherInfo.Level=TLevel.sn ");
// Starts with a blank and "and", so it can only extend an existing Where, ahead of any Group by:
// Where TeacherInfo.Retire<>1 and TLevel.Level in(...).
inline const QString BasicCondition = QStringLiteral(" and TLevel.Level in('k|f=lj=','lg=df=lj=','cf=lj=')");
// Shares no code with BasicCondition, so no row meets both, and a level with a code in neither
// list is left out by each.
inline const QString SecondaryCondition = QStringLiteral(" and TLevel.Level in('df=lj=','p=df=lj=')");
inline const QString ColSerial = QStringLiteral("l;=g+=");
inline const QString ColCode = QStringLiteral("sf]*");
inline const QString ColName = QStringLiteral("gfd");
inline const QString ColAddress = QStringLiteral("&]ufgf");
inline const QString ColAccount = QStringLiteral("vftf g+=");
inline const QString ColLevel = QStringLiteral("tx");
inline const QString ColDetail = QStringLiteral("ljj/)F");
inline const QString ColNumber = QStringLiteral(";+Vof");
inline const QString ColUnit = QStringLiteral("OsfO{");
inline const QString ColOfficeName = QStringLiteral("ljBfnosf] gfd");
inline const QString ColBankCode = QStringLiteral("a}+s sf]*");
// Differs from ColAccount only by the final asterisk, so the two are not interchangeable in a
// comparison.
inline const QString ColAccountNo = QStringLiteral("vftf g+=*");
inline const QString ColPost = QStringLiteral("kb");
inline const QString ColStatus = QStringLiteral("k|s[lt");
inline const QString ColBirth = QStringLiteral("hGd ldlt");
inline const QString ColAppointed = QStringLiteral("lg=ldlt");
inline const QString ColSalary = QStringLiteral("tna :s]n");
inline const QString ColGrade = QStringLiteral("u|]*");
inline const QString ColHeadTeacher = QStringLiteral("k|=c=");
inline const QString ColRetirement = QStringLiteral("cjsf; ldlt");
inline const QString ColFemale = QStringLiteral("dlxnf");
inline const QString ColMale = QStringLiteral("kÚ?if");
inline const QString ColTotal = QStringLiteral("hDdf");
// Not the text of forecast::CentreSuffix. Inside texts the plain name means this one; a using
// directive for texts within hv::forecast would make it ambiguous.
inline const QString CentreSuffix = QStringLiteral(" -;|f]ts]Gb|_");
inline const QString CentreHeadingSuffix = QStringLiteral(" ;|f]ts]Gb|");
inline const QString OfficeTotal = QStringLiteral("hDdf ljBfno ;+VofM ");
inline const QString OfficesUnit = QStringLiteral(" j^f");
inline const QString UnitPieces = QStringLiteral("j^f");
// Only the case of the last letter sets it apart from UnitPieces; a comparison that ignores case
// would confuse them.
inline const QString UnitPiecesLast = QStringLiteral("j^F");
inline const QString SubtotalLabel = QStringLiteral("         hDdfM ;+Vof");
inline const QString OfficeLevelSuffix = QStringLiteral(" ljBfno");
inline const QString OfficeLevelTotalSuffix = QStringLiteral(" ljBfno hDdfM");
inline const QString BankSubtotalLabel = QStringLiteral("    hDdfM ljBfno ;+VofM  ");
inline const QString SideSuffix = QStringLiteral(" tkm{");
inline const QString BankTotal = QStringLiteral("sÒn hDdf ljBfno ;+VofM ");
inline const QString NotChecked = QStringLiteral("?hÚ gePsf]");
// The trailing blank separates it from what follows, and is all that distinguishes it from
// ColTotal. StaffServing and StaffRetired carry their own blanks in the same way.
inline const QString StaffTotal = QStringLiteral("hDdf ");
inline const QString StaffServing = QStringLiteral(" hgf -sfo{/tM ");
inline const QString StaffRetired = QStringLiteral(", cjsf;M ");
inline const QString Retired = QStringLiteral("cjsf;");
inline const QString Persons = QStringLiteral("hgf");
inline const QString StaffCountTotal = QStringLiteral("hDdf lzIfs ;+VofM ");
inline const QString StatusTotalSuffix = QStringLiteral(" hDdfM");
// The same characters as forecast::Missing, held separately for the query lists.
inline const QString NoLocalBody = QStringLiteral("===");
// Qt substitutes another family without an error when this one is not installed, and the legacy
// texts then appear as their raw letters and signs.
inline const QString LegacyFont = QStringLiteral("FONTASY_HIMALI_TT");
// Two characters of code 169 open a heading row.
inline const QString HeadingMark = QStringLiteral("\u00A9\u00A9");
// Equal to ColFemale, as Male is to ColMale: the same word serves as heading and as value, so a
// cell's text does not tell which it is.
inline const QString Female = QStringLiteral("dlxnf");
inline const QString Male = QStringLiteral("kÚ?if");
// Ten characters in the yyyy÷mm÷dd form, so it can be cut up like a real date, giving month 00.
// Compared as text, it sorts before every other date in that form.
inline const QString EmptyDate = QStringLiteral("0000÷00÷00");

} // namespace hv::forecast::texts
