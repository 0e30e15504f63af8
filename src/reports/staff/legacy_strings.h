#pragma once
// The fixed texts of the staff, salary and staffing reports: captions, row
// labels and messages, stored and compared as these very characters (the legacy
// font's Windows-1252 text decoded: "Ú" is U+00DA, "Ò" U+00D2, "÷" U+00F7).
// Data codes of other subsystems (staff statuses, release types) are theirs.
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

} // namespace hv::staffreports
