/*
 * Ties the tabs together and decides what is loaded when. Opening loads just the post levels, a
 * switch reloads the tab that became active, and loaded levels are handed on to both scale grids.
 */
#include "payrules/salarysettingmodel.h"

namespace hv::payrules {

SalarySettingModel::SalarySettingModel(RateSource rateSource)
    : newScale(ScaleKind::New, rateSource), oldScale(ScaleKind::Old, rateSource)
{
    // The callback holds this, so the model has to stay at one address.
    levels.levelsLoaded = [this](const QStringList &items) {
        newScale.setLevelItems(items);
        oldScale.setLevelItems(items);
    };
}

void SalarySettingModel::open()
{
    currentTab = LevelsTab;
    levels.loadLevels();
}

void SalarySettingModel::switchTo(int tab)
{
    currentTab = tab;
    switch (tab) {
    case LevelsTab:
        levels.loadLevels();
        break;
    case AllowancesTab:
        allowances.load();
        break;
    case RatesTabIndex:
        rates.load();
        break;
    case NewScaleTab:
        newScale.reloadChosen();
        break;
    case OldScaleTab:
        oldScale.reloadChosen();
        break;
    default:
        break;
    }
}

} // namespace hv::payrules
