#pragma once
// The fixed texts of the requisition, budget forecast and query reports:
// captions, row labels and messages, stored and compared as these very
// characters (the legacy font's Windows-1252 text decoded: "Ú" is U+00DA,
// "÷" U+00F7). Data codes of other subsystems (staff statuses, level classes)
// are theirs.
#include <QString>
#include <QStringList>

namespace hv::forecast {

inline const QString DatePrefix = QStringLiteral("ldltM ");   // "date: " before a date
inline const QString FYearPrefix = QStringLiteral("cf=j=M "); // before the fiscal-year label
inline const QString SelectAll = QStringLiteral("Select All");


// ---- Salary requisitions ----
inline const QString DemandCaption = QStringLiteral("Salary Requisition Form");
inline const QString DemandViewerCaption = QStringLiteral("School Requisition Form");
inline const QString NamePrefix = QStringLiteral("M ");                 // before a staff member's name
inline const QString TechnicalMark = QStringLiteral(" -k|fljlws_");     // after a technical post holder's name
inline const QString OfficeTotalLabel = QStringLiteral("         hDdfM "); // nine blanks, then the word
inline const QString Missing = QStringLiteral("===");                   // an empty name, office or address
// The four-monthly grid's headings; the allowance heading's name goes between.
inline const QStringList DemandHeadsBefore = {
    QStringLiteral("sf]*"), QStringLiteral("lzIfssf] gfd y/"), QStringLiteral("kb÷tx"), QStringLiteral("k|sf/"),
    QStringLiteral("lgoÚlQm÷a(Újf ldlt"), QStringLiteral("tna"), QStringLiteral("u|]*"), QStringLiteral("hDdf"),
    QStringLiteral(";=sf]=yk"), QStringLiteral("aLdf yk"), QStringLiteral("hDdf")};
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
inline const QStringList OfferedGroups = {QStringLiteral("k|f=lj="), QStringLiteral("lg=df=lj="),
                                          QStringLiteral("df=lj="), QStringLiteral("p=df=lj="), QStringLiteral("cGo")};
inline const QString CentrePrefix = QStringLiteral(">L ");
inline const QString CentreSuffix = QStringLiteral(", ;|f]ts]Gb|");
inline const QString SeveralCentres = QStringLiteral(">L =================================== ;|f]ts]Gb|");
inline const QString SeveralOffices = QStringLiteral(">L pNn]lvt ljBfnox?");
inline const QString NoGroupMessage = QStringLiteral("Select level of Teacher.");
inline const QString NoPostMessage = QStringLiteral("Select Teacher's Level.");
inline const QString NoStatusMessage = QStringLiteral("Select Teacher's Status.");
inline const QString NoOfficeMessage = QStringLiteral("Select School Name from Multiple Records");

// ---- Annual budget requirement ----
inline const QString BudgetCaption = QStringLiteral("Annual Budget Requirement Reports");
inline const QStringList BudgetHeads = {
    QStringLiteral("l;=g+="), QStringLiteral("kb÷tx"), QStringLiteral(";+Vof"), QStringLiteral("tna"),
    QStringLiteral("u|]*"), QStringLiteral(";=sf]if"), QStringLiteral("aLdf"), QStringLiteral("k|=c=eQf"),
    QStringLiteral("dx+uL eQf"), QStringLiteral("bÚu{d eQf"), QStringLiteral("kf]zfs eQf"), QStringLiteral("kj{ vr{")};
inline const QString BudgetForecastDeduct = QStringLiteral("u|]* #^");
inline const QString BudgetForecastAdd = QStringLiteral("u|]* yk");
inline const QString BudgetTotalHead = QStringLiteral("hDdf");
inline const QString ClassMark = QStringLiteral("\u00A9\u00A9");              // two characters of code 169
inline const QString ClassSuffix = QStringLiteral(" txM");
inline const QString GroupTotalLabel = QStringLiteral("       hDdfM");         // seven blanks
inline const QString LastGroupTotalLabel = QStringLiteral("      hDdfM");      // six blanks
inline const QString GrandTotalLabel = QStringLiteral("      sÒn hDdfM");
inline const QString SeparatorMark = QStringLiteral("======");
inline const QString SummaryTitle = QStringLiteral(";+lIfKt jflif{s lzIfs tnj ljj/)F");
inline const QString DetailsTitle = QStringLiteral("lj:t[t jflif{s lzIfs tnj ljj/)F");
// Appointments on or after this date add their grade step to the forecast.
inline const QString ForecastFromDate = QStringLiteral("2048÷04÷01");

} // namespace hv::forecast
