#pragma once
// The code sets of a release and the instalment groups of the reports.
#include <QString>
#include <QStringList>
#include <optional>

namespace hv::release {

// Instalment codes (Master.Status), in the order the windows list them:
// first, second, third, monthly, sundry.
const QStringList &releaseTypes();

// Level-group codes (Master.Level), in the order the windows list them: basic
// level, secondary level, then the five office levels.
const QStringList &nikasaLevels();

// The level codes a heading may carry (the headings window's level list).
const QStringList &headingLevels();

// The four instalment groups of the reports, in their column order.
enum class InstalmentGroup { First = 0, Second = 1, Third = 2, SundryMonthly = 3 };
inline constexpr int InstalmentGroupCount = 4;

// Which codes the fourth group takes. The comprehensive report puts every code
// that is not first, second or third there (an unknown or empty code included);
// the letters, the heading-wise totals and the custom reports take exactly
// sundry and monthly, and a row of any other code falls in no group.
enum class FourthGroup { EveryOtherCode, SundryAndMonthly };

// The group of an instalment code; nothing when the rule leaves the code out.
// Codes compare exactly.
std::optional<InstalmentGroup> instalmentGroup(const QString &status, FourthGroup rule);

// The codes of a group, for an IN list: one code for the first three groups,
// sundry and monthly for the fourth. Under EveryOtherCode the fourth group is
// rather "not one of the first three" (see instalmentGroupCondition in queries.h).
QStringList instalmentGroupCodes(InstalmentGroup group);

} // namespace hv::release
