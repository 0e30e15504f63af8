#pragma once
// The heading-wise release totals (window TotalReports, "Total Reports"),
// free of widgets: per expense heading the first, second and third
// instalments, the sundry and monthly releases, the deductions booked against
// the heading and the net amount, over all offices, one office, one local
// level, or in blocks office by office or local level by local level.
//
// Every kind reads the release sums per office and instalment code and the
// deductions per office, code and heading in two grouped queries (and the
// offices or local levels of its blocks in one more), whatever the number of
// offices or headings.
#include "reports/common/reportlist.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

namespace hv::disbursement {

enum class TotalKind { All, SelectedSchool, SelectedRC, RCWise, SchoolWise };

// The kinds as the window lists them: "<All>", "Selected School", "Selected
// RC", "RC Wise", "School Wise".
QStringList totalKinds();
std::optional<TotalKind> totalKindOf(const QString &text);
// The kinds whose office or local level is typed in the name box.
bool kindTakesName(TotalKind kind);

// The eight columns of the list (MakeColumn).
QList<reports::ReportColumn> totalsColumns();

// One heading's values over a scope, each rounded to the paisa.
struct HeadingValues {
    double first = 0, second = 0, third = 0, sundryMonthly = 0;
    double deduction = 0;
    double released() const; // first + second + third + sundry and monthly
    double net() const;      // released - deduction
};

// Show: the list of the kind; id is the office (Selected School) or local
// level (Selected RC). Nothing after "Select School from the list." or
// "Select Resource Center from the list." (critical icon) when such a kind
// has no id.
std::optional<reports::ReportList> headingTotals(const QSqlDatabase &db, TotalKind kind, int id);

} // namespace hv::disbursement
