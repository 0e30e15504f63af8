/*
 * Holds the texts that the staff code compares, stores and shows, as inline constants of which the
 * whole program shares one copy each. Codes come first, then placeholders, then captions and
 * messages grouped by window. Several constants carry the same characters under different names,
 * so a text alone does not tell which column or window it belongs to. Some lists and one remark
 * copy constants declared above them, and that order must be kept, because the copies are
 * initialised in order of definition.
 */
#pragma once
// The fixed texts of the staff records: the data codes stored in TeacherInfo and
// PIProfile, the placeholders the staff window writes, and the captions and
// messages of its windows. The legacy-font texts are stored and compared as these
// very characters (Windows-1252 decoded: "Ú" is U+00DA, "÷" U+00F7); never retype
// one by hand elsewhere.
#include <QString>
#include <QStringList>

namespace hv::staff {

// ---- Staff status codes (TeacherInfo.Status, PIProfile.Status1/Status2) ----
inline const QString StatusPermanent = QStringLiteral(":yfoL");
// This is StatusPermanent with one more letter in front. Test for equality: a contains or
// ends-with test for the permanent code would accept temporary staff too.
inline const QString StatusTemporary = QStringLiteral("c:yfoL");
inline const QString StatusRelief = QStringLiteral("/fxt");
inline const QString StatusContract = QStringLiteral("s/f/");
// Has the same characters as SexOther, ActionOther and ClassOffice, so a stored value has to be
// read together with its column.
inline const QString StatusOther = QStringLiteral("cGo");
// In the order of the staff window's status list.
inline const QStringList StatusCodes = {StatusTemporary, StatusPermanent, StatusRelief, StatusContract,
                                        StatusOther};

// ---- Sex codes (TeacherInfo.Sex) ----
inline const QString SexFemale = QStringLiteral("dlxnf");
inline const QString SexMale = QStringLiteral("kÚ?if");
inline const QString SexOther = QStringLiteral("cGo");
inline const QStringList SexCodes = {SexFemale, SexMale, SexOther};

// ---- Marital codes (TeacherInfo.MStatus) ----
inline const QString Married = QStringLiteral("ljjflxt");   // the default
// Again the opposite code with a letter in front: Unmarried.contains(Married) is true, so the two
// can be told apart by equality but not by a search for Married.
inline const QString Unmarried = QStringLiteral("cljjflxt"); // taxed as a single person
inline const QStringList MaritalCodes = {Married, Unmarried};

// ---- Service-event action codes (PIProfile.Action) ----
inline const QString ActionTransfer = QStringLiteral(";?jf");
// The third character is U+00DA. The caption CapFirstPromotion has a plain double quote in that
// place, so its word does not match this stored code.
inline const QString ActionPromotion = QStringLiteral("a(Újf");
// CapRDate, CapRetire and CapRetireOnly have these same characters, as CapBlock has those of
// ActionStop and CapLeave those of ActionLeave. They are separate constants, so a caption can be
// reworded without touching the code stored in the data.
inline const QString ActionRetirement = QStringLiteral("cjsf;");
inline const QString ActionStop = QStringLiteral("/f]Ssf");
inline const QString ActionServiceChange = QStringLiteral(";]jf kl/jt{g");
inline const QString ActionLeave = QStringLiteral("ljbf");
inline const QString ActionOther = QStringLiteral("cGo");
// In the order of the service-event window's list.
inline const QStringList ActionCodes = {ActionTransfer, ActionPromotion,  ActionRetirement, ActionStop,
                                        ActionServiceChange, ActionLeave, ActionOther};

// ---- Level classes (TLevel.Level of a post, School.Level of an office) ----
inline const QString ClassPrimary = QStringLiteral("k|f=lj=");
// Ends in the whole of ClassSecondary, and so does ClassHigherSecondary. Compare the entire text;
// an ends-with test for ClassSecondary would take in all three classes.
inline const QString ClassLowerSecondary = QStringLiteral("lg=df=lj=");
inline const QString ClassBasic = QStringLiteral("cf=lj=");
inline const QString ClassSecondary = QStringLiteral("df=lj=");
inline const QString ClassHigherSecondary = QStringLiteral("p=df=lj=");
inline const QString ClassOffice = QStringLiteral("cGo");  // an office of another kind
// Differs from ClassOffice by the final equals sign alone. Trimming that sign or swapping the two
// constants makes a comparison fail, since "cGo=" and "cGo" are not equal.
inline const QString ClassOtherPost = QStringLiteral("cGo="); // a post of another kind, as the pay rules store it

// ---- Placeholders and markers ----
inline const QString EmptyDate = QStringLiteral("0000÷00÷00");
// Has the shape of EmptyDate: ten characters, with U+00F7 at positions 4 and 7 counted from zero.
// A date put together with ordinary slashes can equal neither of them.
inline const QString UntouchedDate = QStringLiteral("====÷==÷==");
inline const QString Placeholder = QStringLiteral("===");
inline const QString ZeroText = QStringLiteral("0");
// Three separate full stops, not the single ellipsis character. Prompts such as MsgEnterAddress
// and MsgEnterFather quote this text to the user, so a change here needs the same change there.
inline const QString NoneTyped = QStringLiteral("...");  // an account or fund box left empty
inline const QString NoneItem = QStringLiteral("%}g");   // the "none" item of the bank and district lists
// Ends with the text of NoneItem but is longer, so an equality test against NoneItem does not
// recognise it.
inline const QString NoDistrict = QStringLiteral("yfxf %}g"); // District row 0
// AllOffices is the middle part of this text without the equals signs. The two are not equal, so a
// choice must be tested against the constant its own list was filled with.
inline const QString AllItem = QStringLiteral("===;a}===");  // "all" in the advanced search lists

// ---- The staff window ----
inline const QString TeacherCaption = QStringLiteral("Teacher Info"); // also the audit row's Record

// Captions beside the record fields.
inline const QString CapName = QStringLiteral("gfd");
inline const QString CapSchool = QStringLiteral("ljBfno");
inline const QString CapSex = QStringLiteral("ln+u");
inline const QString CapApDate = QStringLiteral("lgo\"lQmM");
inline const QString CapGrade = QStringLiteral(";\"?u|]*");
inline const QString CapHM = QStringLiteral("k|=c=eQf");
inline const QString CapType = QStringLiteral("lsl;d");
inline const QString CapLevel = QStringLiteral("kb÷tx");
inline const QString CapRDate = QStringLiteral("cjsf;");
inline const QString CapDOB = QStringLiteral("hGdM");
inline const QString CapEDate = QStringLiteral("tna kfpg] ldlt");
inline const QString CapLowLevel = QStringLiteral("tNnf] :t/sf] kb÷tx");
inline const QString CapTCode = QStringLiteral(";+s]t g+=");
inline const QString CapLicense = QStringLiteral("c=c=g+=");
inline const QString CapPAN = QStringLiteral(":yfoL n]vf g+=");
inline const QString CapBank = QStringLiteral("a}+s");
inline const QString CapBankNo = QStringLiteral("vftf g+=");
inline const QString CapPhone = QStringLiteral("df]afOn");
inline const QString CapPolicyNo = QStringLiteral("aLdf kf]=g+=");
inline const QString CapInsurance = QStringLiteral("aLdf jflif{s");
inline const QString CapLKosh = QStringLiteral("n=sf]=jflif{s");
inline const QString CapLFund = QStringLiteral("n=sf]=g+=");
inline const QString CapPFund = QStringLiteral(";=sf]=g+=");
inline const QString CapMStatus = QStringLiteral("a}jflxs");
inline const QString CapRemarks = QStringLiteral("s}lkmot");
inline const QString CapTechnical = QStringLiteral("k|fljlws");
inline const QString CapBlock = QStringLiteral("/f]Ssf");
inline const QString CapRetire = QStringLiteral("cjsf;");
inline const QString CapLeave = QStringLiteral("ljbf");
inline const QString CapLocal = QStringLiteral(":yfgLo");
inline const QString CapCitizen = QStringLiteral("gf=k|=g+=");
inline const QString CapDistrict = QStringLiteral("lhNnf");

// The more-info panel.
inline const QString CapQuali = QStringLiteral("of]Uotf");
inline const QString CapFather = QStringLiteral("a\"jfsf] gfdM");
inline const QString CapAddress = QStringLiteral("&&]ufgfM"); // a doubled ampersand shows as one
inline const QString CapFirstAppointment = QStringLiteral(";\"? lgo\"QmL -:yfoL_M");
inline const QString CapFirstPromotion = QStringLiteral("klxnf] a(\"jf -:yfoL_M");
inline const QString CapSecondPromotion = QStringLiteral("bf]>f] a(\"jf -:yfoL_M");
inline const QString CapAppointmentLevel = QStringLiteral("txM");
inline const QString TipAssignSubject = QStringLiteral("Double click to assign subject");
inline const QString TipRemoveSubject = QStringLiteral("Double click to remove subject.");
// A Qt file-dialog filter: the space-separated patterns in the last brackets do the matching,
// while the first brackets are only wording for the user. A new file type has to be added in both
// places to be offered and described.
inline const QString PhotoFilter = QStringLiteral("Photo Files (bmp,jpg,jpeg,psd,gif file) (*.bmp *.jpg *.jpeg *.psd *.gif)");

// Ticks and buttons of the record frame.
inline const QString CapSalaryInfo = QStringLiteral("Salary Info");
inline const QString CapMoreInfo = QStringLiteral("More Info");
inline const QString CapChecked = QStringLiteral("Checked");
inline const QString CapUnchecked = QStringLiteral("Unchecked");

// Messages of the record side.
inline const QString MsgCommonDelete = QStringLiteral("Common is assigned for data correction only.");
inline const QString MsgTransactionFound = QStringLiteral("Transaction Found. Record will not be deleted.");
inline const QString MsgSelectTeacher = QStringLiteral("Select Teacher from the list.");
inline const QString MsgSelectSchool = QStringLiteral("Select School from the list.");
inline const QString MsgEnterName = QStringLiteral("Enter Name of teacher.");
inline const QString MsgEnterAppointment = QStringLiteral("Enter Date of appointment.");
inline const QString MsgSelectSex = QStringLiteral("Select Sex of the teacher.");
inline const QString AskDelete = QStringLiteral("Are you sure to delete the record?");

// ---- The register list and its search ----
inline const QString CapSearch = QStringLiteral("Search");
inline const QString CapAcNo = QStringLiteral("AcNo");
inline const QString OptionAll = QStringLiteral("All");
inline const QString OptionBL = QStringLiteral("BL");
inline const QString OptionSL = QStringLiteral("SL");
inline const QString OptionHL = QStringLiteral("HL");
inline const QString ClassCaptionTail = QStringLiteral(">> ");
inline const QString CountStart = QStringLiteral("0 Record(s)");
// The leading space lets it be joined straight to a number: 12 gives "12 Record(s).". CountStart
// already contains its zero and has no full stop, so it is a complete text and must not be used as
// a suffix.
inline const QString CountSuffix = QStringLiteral(" Record(s).");

// The advanced frame.
inline const QString CapSource = QStringLiteral(";|f]ts]Gb|");
inline const QString CapClass = QStringLiteral("tx");
inline const QString CapAppointmentFilter = QStringLiteral("lgoÚlQm ldlt");
inline const QString CapRetireOnly = QStringLiteral("cjsf;");
inline const QString CapStopOnly = QStringLiteral("/f]Ssf");
inline const QString CapTechOnly = QStringLiteral("k|fljlws");
inline const QString CapLeaveOnly = QStringLiteral("ljbfdf");
inline const QString CapHMOnly = QStringLiteral("k|=c=");
inline const QString CapOrderBy = QStringLiteral("Order By");
inline const QString CapSelect = QStringLiteral("Select");
inline const QString CapSelectLevel = QStringLiteral("Select Level");
inline const QString CapOK = QStringLiteral("OK");
inline const QString CapClose = QStringLiteral("Close");
inline const QString CapCancel = QStringLiteral("Cancel");
// These are SQL's spellings, with "<>" for not equal. Some signs begin with another, so match a
// choice as a whole: a starts-with test for ">" would also accept ">=".
inline const QStringList Comparisons = {QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<"),
                                        QStringLiteral("<="), QStringLiteral("="), QStringLiteral("<>")};
// Identifiers, not headings. The register's headings are the Col constants further down, and
// rewording one of those leaves this list alone.
inline const QStringList OrderColumns = {QStringLiteral("TID"), QStringLiteral("Name"), QStringLiteral("ADate"),
                                         QStringLiteral("Level"), QStringLiteral("SID")};
// ClassBasic and ClassOtherPost are not among the choices. AllItem stands last, at index 5; a
// class put in before it moves that index, so code should recognise it by its text.
inline const QStringList ClassChoices = {ClassPrimary, ClassLowerSecondary, ClassSecondary, ClassHigherSecondary,
                                         ClassOffice, AllItem};

// The menu "Data".
inline const QString MnuData = QStringLiteral("Data");
inline const QString MnuProfile = QStringLiteral("Create Teacher Profile");
inline const QString MnuSortBy = QStringLiteral("Sort by");
inline const QString MnuSortID = QStringLiteral("Teacher's ID");
inline const QString MnuSortName = QStringLiteral("Teacher's Name");
inline const QString MnuExport = QStringLiteral("Export to Ms Excel");
inline const QString MnuAdvance = QStringLiteral("Advance Search");
inline const QString MnuByAC = QStringLiteral("By A/C No");
inline const QString MnuCheck = QStringLiteral("Check");
inline const QString MnuUncheck = QStringLiteral("Uncheck");
inline const QString MnuTeacherReports = QStringLiteral("Teacher Reports");
inline const QString MnuHelp = QStringLiteral("Help");
inline const QString MsgSelectTeacherRecord = QStringLiteral("Select Teacher Record.");

// The columns of the register list.
inline const QString ColCode = QStringLiteral("sf]*");
inline const QString ColName = QStringLiteral("gfd");
inline const QString ColOffice = QStringLiteral("ljBfnosf] gfd");
inline const QString ColAccount = QStringLiteral("vftf g+=");
inline const QString ColAppointed = QStringLiteral("lgoÚlQm ldlt");
inline const QString ColPost = QStringLiteral("tx");
inline const QString ColGrade = QStringLiteral("u|]*");
// CapRemarks and ColRemarks have the same characters, so a column cannot be identified by this
// heading alone; use its position.
inline const QString ColStatus = QStringLiteral("s}lkmot");
inline const QString ColSex = QStringLiteral("ln+u");
inline const QString ColHMValue = QStringLiteral("k|=c= eQf");
inline const QString ColStop = QStringLiteral("/f]Ssf");
inline const QString ColLicense = QStringLiteral("cgÚdlt kq");
inline const QString ColPAN = QStringLiteral("kfg");
// The same characters as ColStop and ActionStop. A search through the grid's texts would therefore
// hit the heading as well as the marked rows.
inline const QString StoppedMark = QStringLiteral("/f]Ssf");

// ---- The pay summary panel ----
inline const QString SumOfficeHeading = QStringLiteral("ljBfnout ljj/)f");
inline const QString SumSanctioned = QStringLiteral("b/aGbL -rf}=_M");
inline const QString SumRelief = QStringLiteral("/fxt -rf}=_M");
inline const QString SumRemote = QStringLiteral("b\"u{d -rf}=_M");
// Ends in a space, unlike the other texts of this panel, so an amount can be appended to it
// directly; the others need their own gap or a separate label.
inline const QString SumTotal = QStringLiteral("hDdf M ");
inline const QString SumPersonHeading = QStringLiteral("JolQmut ljj/)f");
inline const QString SumScale = QStringLiteral("tna :s]nM");
inline const QString SumGrade = QStringLiteral("xfnsf] u]|*M");
inline const QString SumPF = QStringLiteral(";+rosf]ifM");
inline const QString SumIns = QStringLiteral("aLdfM");
inline const QString SumHMValue = QStringLiteral("k|=c= eQfM");
inline const QString SumAllowance = QStringLiteral("dx+uL eQfM");
inline const QString SumRemoteAllowance = QStringLiteral("b\"u{d eQfM");
inline const QString SumMonthly = QStringLiteral("dfl;s hDdfM");
inline const QString SumQuarterly = QStringLiteral("rf}dfl;s hDdfM");

// ---- Service events: the event window "PI Profile" and the log ----
inline const QString ProfileCaption = QStringLiteral("PI Profile");                 // also the audit row's Record
// Because the same constant serves the caption and the audit row, rewording it for the screen
// would also give new audit rows a different Record from those already stored.
inline const QString LogCaption = QStringLiteral("Teacher Activities Message");     // also the audit row's Record
inline const QString MsgRecordNotFound = QStringLiteral("Record not found.");
// This and the next are the longer forms of MsgSelectPreviousLevel and MsgSelectCurrentLevel
// below; the constants' names differ by the final word "List", so check which pair is meant.
inline const QString MsgSelectPreviousLevelList = QStringLiteral("Select Previous Level from the list.");
inline const QString MsgSelectCurrentLevelList = QStringLiteral("Select Current Level from the list.");
inline const QString MsgSelectPreviousStatus = QStringLiteral("Select Previous Status.");
inline const QString MsgSelectCurrentStatus = QStringLiteral("Select Current Status.");
inline const QString MsgEnterPromotionDate = QStringLiteral("Enter Promotion Date.");
inline const QString MsgEnterCauses = QStringLiteral("Enter some text as causes.");
inline const QString MsgSelectFirstSchool = QStringLiteral("Select First School from the list.");
inline const QString MsgSelectSecondSchool = QStringLiteral("Select Second School from the list.");
inline const QString MsgSelectPreviousLevel = QStringLiteral("Select Previous Level.");
inline const QString MsgSelectCurrentLevel = QStringLiteral("Select Current Level.");
inline const QString MsgTypeCause = QStringLiteral("Type text as cause.");
inline const QString MsgSelectProfileRecord = QStringLiteral("Select Profile Record from the grid.");
// Differs from AskDelete by the space before the question mark, so the two are not equal as
// strings.
inline const QString AskDeleteEvent = QStringLiteral("Are you sure to delete the record ?");
// The ampersand is part of the text. A Qt button shows it as the shortcut mark on S, but a string
// comparison sees "&Save" and not "Save". ActionUpdate works alike, while ActionDelete has no
// ampersand. None of the three is a service-event code, and ActionCodes does not list them.
inline const QString ActionSave = QStringLiteral("&Save");     // audit actions and the Save captions
inline const QString ActionUpdate = QStringLiteral("&Update");
inline const QString ActionDelete = QStringLiteral("Delete");
// Descriptions.
inline const QString DescBefore = QStringLiteral("klxnf]M ");
// Like DescBefore and DescRetiredOn it ends in a space, so a value can be appended directly.
// DescTechnical, DescNotTechnical and DescHead have no such space and need a separator if anything
// follows.
inline const QString DescAfter = QStringLiteral("bf]>f]M ");
inline const QString DescRetiredOn = QStringLiteral("cjsf; ldltM ");
inline const QString DescTechnical = QStringLiteral("k|ljlws");
inline const QString DescNotTechnical = QStringLiteral("ck|fljlws");
inline const QString DescHead = QStringLiteral("k|=c=");
// The event window's labels, frames and list.
inline const QString CapStaffName = QStringLiteral("lzIfssf] gfd");
inline const QString CapDateColon = QStringLiteral("ldltM");
inline const QString CapRemarksColon = QStringLiteral("s}lkmotM");
inline const QString CapSchoolBefore = QStringLiteral("klxn]sf] ljBfno");
inline const QString CapSchoolAfter = QStringLiteral(";?jf ePsf] ljBfno");
inline const QString CapPayBefore = QStringLiteral("klxn]sf] tja tyf u|]*");
inline const QString CapPayAfter = QStringLiteral("xfnsf] tja tyf u|]*");
inline const QString CapBefore = QStringLiteral("klxn]sf]");
inline const QString CapNow = QStringLiteral("xfnsf]");
inline const QString CapRetireDate = QStringLiteral("cjsf; ldlt");
// Made up of ActionLeave, ActionStop and ActionOther, in that order, joined by U+00F7. It is typed
// out and not built from them, so a change to one of those codes has to be repeated here.
inline const QString CapStopLeaveOther = QStringLiteral("ljbf÷/f]Ssf÷cGo");
inline const QString CapCause = QStringLiteral("sf/)F");
inline const QString ColSerial = QStringLiteral("qm=;+=");
inline const QString ColAction = QStringLiteral("sfd");
inline const QString ColParticular = QStringLiteral("ljj/)F");
inline const QString ColRemarks = QStringLiteral("s}lkmot");
// The same text as ReportDateWord, ending in a space so that the date can follow directly.
// CapDateColon is this text without the space.
inline const QString ReportDatePrefix = QStringLiteral("ldltM ");
// The log.
inline const QString ColKey = QStringLiteral("/]s*{ g+=");
inline const QString ColDate = QStringLiteral("ldlt");
inline const QString CapDateFrom = QStringLiteral("ldlt b]lv");
inline const QString CapDateTo = QStringLiteral("ldlt ;Dd");
// Carries a space on both sides because it stands between two dates, while LogToWord has only a
// leading one and closes the phrase. Joined as first date, LogFromWord, second date, LogToWord,
// they need no further spaces.
inline const QString LogFromWord = QStringLiteral(" b]lv ");
inline const QString LogToWord = QStringLiteral(" ;Dd");

// ---- Personal details "Personal Information" (PInfo) ----
inline const QString PInfoCaption = QStringLiteral("Personal Information");
inline const QString CapStaffList = QStringLiteral("lzIfs ljj/)F");
inline const QString MsgEnterCode = QStringLiteral("Enter Teacher's Code or '00000'");
inline const QString MsgEnterAddress = QStringLiteral("Enter Address or '...'");
inline const QString MsgEnterPhone = QStringLiteral("Enter Phone or '...'");
inline const QString MsgEnterFather = QStringLiteral("Enter Father's Name or '...'");
inline const QString MsgEnterGrandFather = QStringLiteral("Enter Grand Father's Name or '...'");
inline const QString MsgEnterMother = QStringLiteral("Enter Mother's Name or '...'");
inline const QString MsgEnterLicense = QStringLiteral("Enter License No or '00000'");
inline const QString MsgEnterRemarks = QStringLiteral("Enter Remarks or '...'");
inline const QString MsgSelectSexFromList = QStringLiteral("Select Male or Female or other from the list.");
// Six zeros, one more than LicenseNone. The two are not equal, so each must be compared with its
// own field.
inline const QString CodeNone = QStringLiteral("000000"); // a missing code as the window shows it
inline const QString LicenseNone = QStringLiteral("00000");
// Starts with a space, so it goes straight after a number: 25 gives "25 jif{".
inline const QString YearsSuffix = QStringLiteral(" jif{");
// A bare percent sign. Keep it out of patterns given to QString::arg(), where a percent sign
// before a digit is a place marker, and out of SQL LIKE patterns, where it matches any run of
// characters.
inline const QString YesMark = QStringLiteral("%");
// A zero, a space and the text of Placeholder. Comparing the whole entry with Placeholder fails;
// the part after the space is what equals it.
inline const QString NoNameItem = QStringLiteral("0 ===");

// ---- Appointment-date correction "First Appointment Date Update" (ApUpdate) ----
inline const QString ApUpdateCaption = QStringLiteral("First Appointment Date Update");
inline const QString CapStaffCode = QStringLiteral("l;^/f]n g+=");
// Combines the text of ColPost with that of ReportPostTail, using U+00F7 in place of the tail's
// leading space.
inline const QString CapPostLevel = QStringLiteral("tx÷>])fL");

// ---- Pay tools: salary assignment, grade increase, re-basing, grade setting ----
inline const QString SalaryAssignCaption = QStringLiteral("SALARY ASSIGN");
inline const QString GradeUpdateCaption = QStringLiteral("Automatic Grade Update");
inline const QString NewGradeCaption = QStringLiteral("New Grade Adjustment");
inline const QString NewGradeHeading = QStringLiteral("NEW GRADE ADJUSTMENT");
inline const QString GradeSetupCaption = QStringLiteral("Grade Setup");
// The grade box, as amount refusals name it.
inline const QString GradeBoxName = QStringLiteral("Grade");
inline const QString HeadAllowanceBoxName = QStringLiteral("Head Teacher Allowance");
inline const QString InsuranceBoxName = QStringLiteral("Insurance");
inline const QString InvestmentBoxName = QStringLiteral("Investment Fund");
inline const QString NameMark = QStringLiteral("M ");          // before a name in the pay grids
// U+00A4. An id cell that carries it is no longer a plain number: QString("123¤").toInt() gives 0,
// so the mark has to be cut off before the id is read.
inline const QString RowMark = QStringLiteral("¤");       // the current row's id cell ends with it
// A copy of ActionPromotion, which must stay declared above it. A change to that stored code
// therefore changes this remark in the pay grids too.
inline const QString RemarkPromoted = ActionPromotion; // appointed or promoted too recently
// The five leading spaces are part of the text, so trimming it would change both its place beside
// the tick and any comparison with it.
inline const QString NoOfficeTick = QStringLiteral("     ljBfnosf] gfd yfxf gePsf]");
inline const QString AllOffices = QStringLiteral(";a}");

// Salary assignment grid headings (the allowance headings stand between them).
inline const QStringList AssignHeadingsBefore = {
    QStringLiteral("sf]*"), QStringLiteral("lzIfssf] gfd"), QStringLiteral("lsl;d"), QStringLiteral("tna"),
    QStringLiteral("u|]*"), QStringLiteral("hDdf"), QStringLiteral(";=sf]if"), QStringLiteral("aLdf"),
    QStringLiteral("hDdf"), QStringLiteral("k|=c= eQf")};
// Follows the ten headings of AssignHeadingsBefore and then the allowances, so its first column is
// 10 plus the number of allowances. With 3 allowances these five headings take columns 13 to 17,
// and the grid has 18. Columns behind the allowances must be found by that sum, not by a fixed
// index.
inline const QStringList AssignHeadingsAfter = {QStringLiteral("hDdf eQf"), QStringLiteral("sÚn hDdf"),
                                                QStringLiteral("kj{ vr{"), QStringLiteral("kf]zfs"),
                                                QStringLiteral("k|lt u|]*")};
inline const QString MsgAssignDone = QStringLiteral("Salary assignment completed.");
inline const QString ReportCentre = QStringLiteral("lzIfs tna ljj/)F");
inline const QString ReportPostTail = QStringLiteral(" >])fL");
inline const QString ReportDateWord = QStringLiteral("ldltM ");

// Grade increase.
inline const QStringList IncreaseHeadings = {
    QStringLiteral("sf]*"),         QStringLiteral("lzIfssf] gfd"), QStringLiteral("lsl;d"),
    QStringLiteral("lgoÚlQm ldlt"), QStringLiteral("ljBdfg tnj"),  QStringLiteral("tnj ;Ldf"),
    QStringLiteral("ljBdfg u|]*"),  QStringLiteral("yk u|]*"),      QStringLiteral("hDdf u|]*"),
    QStringLiteral("s}lkmot")};
// printToWebClicked() in the grade increase window passes its own literal with this text, so
// rewording the constant does not change that report's title.
inline const QString GradePlusAction = QStringLiteral("Grade Plus");
inline const QString MsgNoAddGradePlus = QStringLiteral("No Authority to add Grade Plus.");
inline const QString MsgNoRemoveGradePlus = QStringLiteral("No Authority to remove Grade Plus.");
// Refers to the Lock Data tick and the Apply button, whose captions are literals in
// GradeUpdateWindow::build(). Rename either there and this sentence has to follow.
inline const QString MsgUnlockFirst = QStringLiteral("Unlock data from menu then Click Apply.");
inline const QString AskPostGrade = QStringLiteral("Are you sure to post grade?");
inline const QString AskRemoveGrade = QStringLiteral("Are you sure to remove Currently Added Grade Plus?");
inline const QString MsgGradePosted = QStringLiteral("Grade Plus Updated Successfully.");
// The spaces next to the number belong to this text and to RecordsWord: put round 7 they read
// "Promoted: 7 Records".
inline const QString PromotedWord = QStringLiteral("Promoted: ");
inline const QString RecordsWord = QStringLiteral(" Records");
inline const QString GradePlusTitle = QStringLiteral("jflif{s u|]* yk ljj/)F");

// Re-basing.
inline const QStringList NewGradeHeadings = {
    QStringLiteral("sf]*"), QStringLiteral("qm=;+="), QStringLiteral("ljBfno"), QStringLiteral("lzIfssf] gfd"),
    QStringLiteral("tx"), QStringLiteral("kÚ/fgf] u|]*"), QStringLiteral("k|lt u|]*"),
    QStringLiteral("gof k|lt u|]*"), QStringLiteral(";dfof]lht u|]*")};
// Begins with two spaces, so it does not equal the plain heading "hDdf" used in the salary
// assignment grid unless it is trimmed.
inline const QString TotalWord = QStringLiteral("  hDdf");
// Has no leading space, unlike CountSuffix, so a number put in front needs its own: joined
// directly, 12 would read "12Record(s) Updated.".
inline const QString MsgRecordsUpdated = QStringLiteral("Record(s) Updated.");

} // namespace hv::staff
