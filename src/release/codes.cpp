/*
 * Supplies the release and level codes as lists and sorts instalment codes into the four report
 * groups. The lists are built once, on first use, and handed out by reference, so callers share
 * them and their order. instalmentGroup() goes from code to group and instalmentGroupCodes() from
 * group to codes; a code added to one has to be added to the other.
 */
#include "release/codes.h"

#include "release/legacy_strings.h"

namespace hv::release {

const QStringList &releaseTypes()
{
    static const QStringList codes = {legacy::kFirst.toString(), legacy::kSecond.toString(),
                                      legacy::kThird.toString(), legacy::kMonthly.toString(),
                                      legacy::kSundry.toString()};
    return codes;
}

const QStringList &nikasaLevels()
{
    static const QStringList codes = {legacy::kBasicLevel.toString(),     legacy::kSecondaryLevel.toString(),
                                      legacy::kPrimary.toString(),        legacy::kLowerSecondary.toString(),
                                      legacy::kSecondary.toString(),      legacy::kHigherSecondary.toString(),
                                      legacy::kOther.toString()};
    return codes;
}

const QStringList &headingLevels()
{
    static const QStringList codes = {legacy::kPrimary.toString(), legacy::kLowerSecondary.toString(),
                                      legacy::kSecondary.toString(), legacy::kAll.toString()};
    return codes;
}

std::optional<InstalmentGroup> instalmentGroup(const QString &status, FourthGroup rule)
{
    if (status == legacy::kFirst)
        return InstalmentGroup::First;
    if (status == legacy::kSecond)
        return InstalmentGroup::Second;
    if (status == legacy::kThird)
        return InstalmentGroup::Third;
    // Tested after the first three codes, so EveryOtherCode cannot swallow them. An empty status
    // lands here under that rule and gives nothing under SundryAndMonthly.
    if (rule == FourthGroup::EveryOtherCode || status == legacy::kSundry || status == legacy::kMonthly)
        return InstalmentGroup::SundryMonthly;
    return std::nullopt;
}

QStringList instalmentGroupCodes(InstalmentGroup group)
{
    switch (group) {
    case InstalmentGroup::First:
        return {legacy::kFirst.toString()};
    case InstalmentGroup::Second:
        return {legacy::kSecond.toString()};
    case InstalmentGroup::Third:
        return {legacy::kThird.toString()};
    // Breaks out to the return below the switch, which keeps a return on every path.
    case InstalmentGroup::SundryMonthly:
        break;
    }
    return {legacy::kSundry.toString(), legacy::kMonthly.toString()};
}

} // namespace hv::release
