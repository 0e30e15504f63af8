#pragma once
// A release window for the salary sheet's tests and benchmarks: its choices are
// plain fields, and it records what the sheet does to its replace button.
#include "salarysheet/host.h"

namespace hv::salarysheet {

class ScriptedHost : public SalarySheetHost {
public:
    MonthsOption months = MonthsOption::OneMonth;
    bool festival = false;
    bool dress = false;
    QString date = QStringLiteral("2080\u00F704\u00F728");
    ReleaseNumbers numbers;
    // The replace button's state, and how often the sheet switched it.
    bool replaceEnabled = false;
    int replaceSwitches = 0;

    MonthsOption monthsOption() const override { return months; }
    bool withFestival() const override { return festival; }
    bool withDress() const override { return dress; }
    QString releaseDate() const override { return date; }
    void setReplaceEnabled(bool enabled) override
    {
        replaceEnabled = enabled;
        ++replaceSwitches;
    }
    ReleaseNumbers releaseNumbers() const override { return numbers; }
};

} // namespace hv::salarysheet
