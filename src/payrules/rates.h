#pragma once
// The global rates (one-row table OtherSetting): grade step, provident fund,
// insurance and the period of the automatic grade increase; GetGrade and GetPF
// apply them. And the model of the pay-rules window's rates tab.
#include "payrules/payrules.h"

#include "frame/kit/wholeread.h"

#include <QString>
#include <optional>

namespace hv::payrules {

struct GlobalRates {
    double grade = 0;
    QString gradeType = RatePercent;
    double pf = 0;
    QString pfType = RatePercent;
    double ins = 0;
    QString insType = RatePercent;
    double raise = 0;
    QString raiseType = QStringLiteral("Days");
};

// The first row of OtherSetting; nothing when the table is empty.
std::optional<GlobalRates> readRates();
// Replaces the row as one unit: a failed insert keeps the old row.
void writeRates(const GlobalRates &rates);

// A rate applied to a base: rate x base / 100 when the type is exactly
// "Percent", the rate itself with any other type.
double applyRate(double rate, const QString &type, double base);

// The grade rate applied to a post's salary; 0 when OtherSetting has no row.
double GetGrade(double base);
// The provident-fund rate applied to salary plus grade step; 0 when OtherSetting has no row.
double GetPF(double base);

// The rates tab: always editable, saved as a whole; no right, no audit row.
class RatesTab {
public:
    QString gradeText, gradeType;
    QString pfText, pfType;
    QString insText, insType;
    QString raiseText, raiseType;

    RatesTab();
    // Shows the stored row, or the defaults when there is none. A row that cannot
    // be shown leaves the boxes as they were, and Save writes nothing until a load succeeds.
    void load();
    // Replaces the row with the boxes' values and loads again; InputRefused
    // (nothing written) after a load that failed.
    void save();
    // A rate box left: its text rewritten "0.00" (the period box is not).
    static void leaveRate(QString &text) { text = amountBoxText(text); }

private:
    WholeRead whole_;
};

} // namespace hv::payrules
