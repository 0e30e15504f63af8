// The release code sets and the two ways the reports group instalments.
#include "release/codes.h"
#include "release/legacy_strings.h"

#include <gtest/gtest.h>

namespace {

using namespace hv::release;

// Whole lists are compared, so a missing, added or moved code fails just as a misspelt one does.
TEST(ReleaseCodes, ListedInWindowOrder)
{
    // The texts are written out as literals here, while the grouping test below takes its codes
    // from the legacy constants.
    EXPECT_EQ(releaseTypes(), (QStringList{QString::fromUtf16(u"k|yd"), QString::fromUtf16(u"bf]>f]"),
                                           QString::fromUtf16(u"t]>f]"), QString::fromUtf16(u"dfl;s"),
                                           QString::fromUtf16(u"%\u00DA^k\u00DA^")}));
    EXPECT_EQ(nikasaLevels(),
              (QStringList{QString::fromUtf16(u"cfwf/e\u00DAt tx"), QString::fromUtf16(u"dfWolds tx"),
                           QString::fromUtf16(u"k|f=lj="), QString::fromUtf16(u"lg=df=lj="),
                           QString::fromUtf16(u"df=lj="), QString::fromUtf16(u"p=df=lj="), QString::fromUtf16(u"cGo")}));
    // The first three texts also stand in nikasaLevels(), in the same order; the last one is not
    // among those levels.
    EXPECT_EQ(headingLevels(), (QStringList{QString::fromUtf16(u"k|f=lj="), QString::fromUtf16(u"lg=df=lj="),
                                            QString::fromUtf16(u"df=lj="), QString::fromUtf16(u";a}")}));
}

TEST(ReleaseCodes, InstalmentGroupsUnderBothRules)
{
    using G = InstalmentGroup;
    // One code with the group expected under each rule; nullopt means that the code belongs to no
    // group.
    struct Case {
        QString code;
        std::optional<G> everyOther;
        std::optional<G> sundryAndMonthly;
    };
    // The five known codes get the same group under both rules. Only a code outside them tells the
    // rules apart: the fourth group takes it, or it stays ungrouped.
    const Case cases[] = {
        {legacy::kFirst.toString(), G::First, G::First},
        {legacy::kSecond.toString(), G::Second, G::Second},
        {legacy::kThird.toString(), G::Third, G::Third},
        {legacy::kSundry.toString(), G::SundryMonthly, G::SundryMonthly},
        {legacy::kMonthly.toString(), G::SundryMonthly, G::SundryMonthly},
        // Unknown texts, a near miss by letter case and a trailing blank, and the empty code.
        {QStringLiteral("xyz"), G::SundryMonthly, std::nullopt},
        {QStringLiteral("K|YD"), G::SundryMonthly, std::nullopt},
        {QStringLiteral("k|yd "), G::SundryMonthly, std::nullopt},
        {QString(), G::SundryMonthly, std::nullopt},
    };
    // The cases share these two lines, so the code is streamed into the message to tell which one
    // failed.
    for (const Case &c : cases) {
        EXPECT_EQ(instalmentGroup(c.code, FourthGroup::EveryOtherCode), c.everyOther) << c.code.toStdString();
        EXPECT_EQ(instalmentGroup(c.code, FourthGroup::SundryAndMonthly), c.sundryAndMonthly) << c.code.toStdString();
    }
    // The way back, from group to codes, can name known codes only: the fourth group gives two, in
    // this order, and the others one, as the second does.
    EXPECT_EQ(instalmentGroupCodes(G::SundryMonthly),
              (QStringList{legacy::kSundry.toString(), legacy::kMonthly.toString()}));
    EXPECT_EQ(instalmentGroupCodes(G::Second), QStringList{legacy::kSecond.toString()});
}

} // namespace
