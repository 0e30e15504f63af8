/*
 * Checks the report texts and the window registration without a database. Text constants go one by
 * one through isLegacyText, and the registration is run with a collecting callback in place of the
 * frame. The checks do not stop at the first failure, so one run names each bad text or action.
 */
#include "reports/forecast/legacy_strings.h"
#include "reports/forecast/openers.h"

#include "reports/legacytext.h"

#include <gtest/gtest.h>

#include <QSet>

TEST(ForecastReportTexts, AreLegacyTextAndTheWindowsRegisterOnce)
{
    using namespace hv::forecast;
    for (const QString &t : {DatePrefix, FYearPrefix})
        EXPECT_TRUE(hv::test::isLegacyText(t)) << qPrintable(t);
    QStringList requisition = DemandHeadsBefore + DemandHeadsAfter + AnnualHeadsBefore + AnnualHeadsAfter + BudgetHeads;
    requisition << TechnicalMark << OfficeTotalLabel << SeveralCentres << SeveralOffices << FrameHead << EveryLocalLevel
                << ClassMark << GrandTotalLabel << SummaryTitle << DetailsTitle << BudgetForecastDeduct
                << ForecastFromDate << OfferedGroups;
    // as_const keeps the loop from detaching the list. An empty text passes too, since
    // isLegacyText looks only at characters.
    for (const QString &t : std::as_const(requisition))
        EXPECT_TRUE(hv::test::isLegacyText(t)) << qPrintable(t);
    for (const QString &t :
         {texts::ColSerial, texts::ColAddress, texts::ColMale, texts::CentreSuffix, texts::BankTotal, texts::NotChecked,
          texts::StaffServing, texts::Female, texts::Male, texts::HeadingMark, texts::BasicCondition, texts::EmptyDate})
        EXPECT_TRUE(hv::test::isLegacyText(t)) << qPrintable(t);

    QSet<QString> actions;
    // A second registration under the same name fails here, as does an opener that holds no
    // function.
    hv::registerForecastReportWindows([&](const QString &action, hv::FrameOpener opener) {
        EXPECT_FALSE(actions.contains(action)) << qPrintable(action);
        EXPECT_TRUE(bool(opener));
        actions.insert(action);
    });
}
