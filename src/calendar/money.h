#pragma once
// Money amounts are doubles as the tables hold them; these helpers give every
// window the same rounding, display and reading of typed amounts, and Money does
// the arithmetic between amounts on whole paisa, so a sum, a difference or a
// share never picks up the binary dust of doubles.
#include <QString>
#include <QStringView>

#include <compare>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace hv {

// An amount as a whole number of paisa. Sums and differences are exact; a
// product with percentages, rates, days or months rounds once, at the end, half
// away from zero on the exact decimal result. Factors that are doubles are read
// through their shortest decimal form (33.33 is 3333/100, not the double below it).
class Money {
public:
    constexpr Money() = default;
    static constexpr Money fromPaisa(std::int64_t paisa) { return Money(paisa); }
    // A stored or computed amount, rounded as RoundPaisa rounds it. Not a finite
    // number, or beyond what whole paisa can hold: AppError(ErrOverflow).
    static Money of(double amount);

    constexpr std::int64_t paisa() const { return paisa_; }
    // The double the tables hold: the one nearest to the paisa (RoundPaisa's value).
    double value() const;
    QString text() const;        // "0.00"
    QString groupedText() const; // "#,##0.00"

    // Exact; a result beyond whole paisa throws AppError(ErrOverflow).
    Money operator+(Money other) const;
    Money operator-(Money other) const;
    Money operator-() const;
    Money &operator+=(Money other) { return *this = *this + other; }
    Money &operator-=(Money other) { return *this = *this - other; }
    Money operator*(std::int64_t times) const;

    // The amount times every factor of times, divided by every factor of over,
    // rounded once: Money::of(1231.63).scaled({50}, {100}) is 615.82.
    Money scaled(std::initializer_list<double> times, std::initializer_list<double> over = {}) const;
    // percent % of the amount, rounded once.
    Money percent(double percent) const { return scaled({percent}, {100}); }
    // Rounded to whole rupees, half to even on the exact paisa.
    Money wholeRupees() const;

    constexpr auto operator<=>(const Money &) const = default;

private:
    constexpr explicit Money(std::int64_t paisa) : paisa_(paisa) {}
    std::int64_t paisa_ = 0;
};

// The exact value of a formula on amounts (sums, differences, products with
// percentages, rates, days, months), held as a fraction of paisa so that the
// formula rounds once, at the end:
//   ExactMoney(m).times(days).over(30).plus(f).rounded()
class ExactMoney {
public:
    ExactMoney() = default;
    ExactMoney(Money amount); // NOLINT: an amount is an exact value
    static ExactMoney of(double amount) { return ExactMoney(Money::of(amount)); }
    // A number as its shortest decimal form, not taken to the paisa first (a
    // count, or an amount times a rate that is still to be rounded).
    static ExactMoney decimal(double value) { return ExactMoney(Money::fromPaisa(100)).times(value); }

    // Factors are read through their shortest decimal form; a result beyond
    // 128 bits throws AppError(ErrOverflow), a division by 0 ErrDivisionByZero.
    ExactMoney times(double factor) const;
    ExactMoney over(double divisor) const;
    ExactMoney plus(const ExactMoney &other) const;
    ExactMoney minus(const ExactMoney &other) const;
    // 1 above 0, -1 below, 0 for 0.
    int sign() const;
    // To the paisa, half away from zero.
    Money rounded() const;
    // To whole rupees, half to even.
    Money roundedWhole() const;

private:
    __int128 num_ = 0; // paisa times den_
    __int128 den_ = 1; // above 0
};

// a + b and a - b of amounts, each taken to the paisa first; the result as stored.
double AddMoney(double a, double b);
double SubtractMoney(double a, double b);
// percent % of an amount taken to the paisa, rounded once.
double PercentOfMoney(double amount, double percent);

// Rounds to the paisa, half away from zero, on the amount as written in decimal
// (its shortest round-trip form), so 2.675 gives 2.68 although the double lies
// just below 2.675. Never returns -0.
double RoundPaisa(double amount);

// Rounds to a whole number, half to even (2.5 gives 2, 3.5 gives 4).
double RoundWhole(double amount);

// "0.00" after RoundPaisa, e.g. "-1234.50". An amount that is not a finite
// number, or beyond what whole paisa can hold (1e300), cannot be written:
// AppError(ErrOverflow), never bytes.
QString FormatMoney(double amount);
// "#,##0.00" after RoundPaisa, e.g. "1,234,567.50"; refuses as FormatMoney does.
QString FormatMoneyGrouped(double amount);
// "#,##.00" after RoundPaisa: grouped as above, but no digit stands before the
// point while the rupees are 0 (0 gives ".00", -0.5 gives "-.50").
QString FormatMoneyGroupedNoZero(double amount);

// The texts of the amounts of a listing: the same amounts come back row after
// row (a post's scale, zero), so each is formatted once and its text shared.
// Keyed by the bits of the amount, so -0 stays apart from 0.
// The text handed out stays valid until the next call.
class AmountTexts {
public:
    explicit AmountTexts(QString (*format)(double)) : format_(format) {}
    const QString &operator()(double amount);

private:
    // An open-addressed table: a listing asks about twenty times a row, and a
    // lookup here costs a multiply and a compare or two.
    struct Slot {
        quint64 key = 0;
        bool used = false;
        QString text;
    };
    void grow();

    QString (*format_)(double);
    std::vector<Slot> slots_;
    int shift_ = 64;
    qsizetype used_ = 0;
};

// The number at the start of a text: blanks before it are skipped, then an
// optional sign, digits with at most one ".", and an exponent "e"/"E" when digits
// follow it ("1e3" is 1000). Reading stops at the first character that cannot
// continue the number; no number gives 0 ("12abc" 12, "" 0, " -3.5x" -3.5).
// Hex/octal prefixes and blanks inside the number are not read.
// A number beyond the double range throws AppError(ErrOverflow).
double Val(QStringView text);

} // namespace hv
