#pragma once
// The pay-rules window as a whole, free of widgets: its five tabs and what
// opening it and switching tabs do.
#include "payrules/allowances.h"
#include "payrules/levels.h"
#include "payrules/rates.h"
#include "payrules/scalegrid.h"

namespace hv::payrules {

class SalarySettingModel {
public:
    enum Tab { LevelsTab = 0, AllowancesTab = 1, RatesTabIndex = 2, NewScaleTab = 3, OldScaleTab = 4 };

    explicit SalarySettingModel(RateSource rates = storedRates());
    SalarySettingModel(const SalarySettingModel &) = delete;
    SalarySettingModel &operator=(const SalarySettingModel &) = delete;

    LevelTab levels;
    AllowanceTab allowances;
    RatesTab rates;
    ScaleGrid newScale;
    ScaleGrid oldScale;
    int currentTab = LevelsTab;

    // Opening: the first tab active, the post levels loaded (into every level list).
    void open();
    // The tab that became active reloads: post levels, headings, rates, or the
    // chosen level's scale. An add or edit under way keeps its captions.
    void switchTo(int tab);
};

} // namespace hv::payrules
