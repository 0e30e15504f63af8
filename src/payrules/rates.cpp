/*
 * Reads and replaces the single row of global rates, applies a rate to a base amount, and backs
 * the rates tab. GetGrade and GetPF read the row anew at each call, so a saved change counts from
 * the next call on. The tab loads the row into texts, and its save turns them back into numbers,
 * writes them and loads again.
 */
#include "payrules/rates.h"

#include "calendar/money.h"
#include "frame/connections.h"
#include "frame/sql.h"
#include "schema/table.h"

namespace hv::payrules {

namespace {

// Raise is shown as stored, without a fixed format.
QString plainNumber(double v)
{
    // Up to 15 significant digits without trailing zeros: 30 shows as "30", 0.5 as "0.5".
    return QString::number(v, 'g', 15);
}

} // namespace

std::optional<GlobalRates> readRates()
{
    const auto r = firstRow(mainDb(), QStringLiteral("SELECT Grade, Gtype, PF, PFType, Ins, InsType, %1, RaiseType "
                                                     "FROM OtherSetting LIMIT 1")
                                          .arg(qi(QStringLiteral("Raise"))));
    if (!r)
        return std::nullopt;
    GlobalRates g;
    g.grade = doubleOr(r->value(0));
    g.gradeType = textOr(r->value(1));
    g.pf = doubleOr(r->value(2));
    g.pfType = textOr(r->value(3));
    g.ins = doubleOr(r->value(4));
    g.insType = textOr(r->value(5));
    g.raise = doubleOr(r->value(6));
    g.raiseType = textOr(r->value(7));
    return g;
}

void writeRates(const GlobalRates &g)
{
    const QSqlDatabase db = mainDb();
    inTransaction(db, [&] {
        // Without a WHERE clause the table is emptied, so exactly one row remains after the
        // insert.
        exec(db, QStringLiteral("DELETE FROM OtherSetting"));
        exec(db,
             QStringLiteral("INSERT INTO OtherSetting (Grade, Gtype, PF, PFType, Ins, InsType, %1, RaiseType) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
                 .arg(qi(QStringLiteral("Raise"))),
             g.grade, storedText(g.gradeType), g.pf, storedText(g.pfType), g.ins, storedText(g.insType), g.raise,
             storedText(g.raiseType));
    });
}

// With base 20000, a rate of 10 gives 2000 as "Percent" and 10 as "Value".
double applyRate(double rate, const QString &type, double base)
{
    return type == RatePercent ? PercentOfMoney(base, rate) : rate;
}

double GetGrade(double base)
{
    const auto g = readRates();
    return g ? applyRate(g->grade, g->gradeType, base) : 0;
}

double GetPF(double base)
{
    const auto g = readRates();
    return g ? applyRate(g->pf, g->pfType, base) : 0;
}

RatesTab::RatesTab()
{
    const GlobalRates defaults;
    gradeText = pfText = insText = FormatMoney(0);
    gradeType = defaults.gradeType;
    pfType = defaults.pfType;
    insType = defaults.insType;
    raiseText = QStringLiteral("0");
    raiseType = defaults.raiseType;
}

void RatesTab::load()
{
    whole_.run([&] {
        const auto g = readRates();
        // The scratch tab starts with the constructor's defaults, so an empty table shows those
        // and not the previous texts.
        RatesTab read;
        if (g) {
            read.gradeText = FormatMoney(g->grade);
            read.gradeType = g->gradeType;
            read.pfText = FormatMoney(g->pf);
            read.pfType = g->pfType;
            read.insText = FormatMoney(g->ins);
            read.insType = g->insType;
            read.raiseText = plainNumber(g->raise);
            read.raiseType = g->raiseType;
        }
        // The boxes change only once every one of them could be shown.
        gradeText = read.gradeText;
        gradeType = read.gradeType;
        pfText = read.pfText;
        pfType = read.pfType;
        insText = read.insText;
        insType = read.insType;
        raiseText = read.raiseText;
        raiseType = read.raiseType;
    });
}

void RatesTab::save()
{
    // Boxes left over from a failed load must not replace the stored row.
    whole_.require();
    GlobalRates g;
    g.grade = amountBoxValue(gradeText, QStringLiteral("Grade"));
    g.gradeType = gradeType;
    g.pf = amountBoxValue(pfText, QStringLiteral("PF"));
    g.pfType = pfType;
    g.ins = amountBoxValue(insText, QStringLiteral("Insurance"));
    g.insType = insType;
    // The period is read with Val alone, without the amount check or the rounding to paisa that
    // the three rates get.
    g.raise = Val(raiseText);
    g.raiseType = raiseType;
    writeRates(g);
    // Loading again shows the values as stored, for example the period rewritten by plainNumber.
    load();
}

} // namespace hv::payrules
