/*
 * Checks that the fixed texts of the staff reports, headings included, pass isLegacyText(), and
 * that the report windows register each action once with a usable opener.
 */
#include "reports/staff/legacy_strings.h"
#include "reports/staff/openers.h"

#include "reports/legacytext.h"

#include <gtest/gtest.h>

#include <QSet>

TEST(StaffReportTexts, AreLegacyTextAndTheWindowsRegisterOnce)
{
    using namespace hv::staffreports;
    QStringList all{GrandTotalLabel, OtherAmountsLabel, ReleasedTotalLabel, DeductedLabel, AdvanceLabel,
                    DepositedLabel,  AccountPrefix,     ProfileTitle,       AnnualLabel,   SelectedMarker};
    all << ProfileHeadings << StatementHeadings;
    for (const QString &t : all)
        EXPECT_TRUE(hv::test::isLegacyText(t)) << qPrintable(t);

    QSet<QString> actions;
    hv::registerStaffReportWindows([&](const QString &action, hv::FrameOpener opener) {
        // Must be checked before the insert, because QSet silently ignores a value it already
        // holds.
        EXPECT_FALSE(actions.contains(action)) << qPrintable(action);
        EXPECT_TRUE(bool(opener));
        actions.insert(action);
    });
}
