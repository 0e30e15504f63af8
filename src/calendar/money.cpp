/*
 * Rounds, formats, parses and calculates money, with amounts entering as doubles and being held as
 * whole paisa in 64 bits. Rounding works on a double's shortest decimal text, so the digits a user
 * sees decide the result and not the binary value beneath. Products and quotients run as exact
 * fractions of 128-bit integers and are rounded once at the end. A result that does not fit raises
 * ErrOverflow instead of wrapping. A small hash table at the end keeps formatted texts for amounts
 * that come up again.
 */
#include "money.h"

#include "error.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <limits>
#include <cmath>
#include <cstdint>
#include <string>

namespace hv {

namespace {

// Shortest decimal text that reads back as the same double, without exponent.
std::string ShortestFixed(double value)
{
    char buf[1100]; // the longest fixed form of a double (a subnormal) fits
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    if (res.ec != std::errc())
        throw AppError(ErrOverflow, QStringLiteral("Overflow"));
    return std::string(buf, res.ptr);
}

double ParseDouble(const std::string &s)
{
    double value = 0;
    std::from_chars(s.data(), s.data() + s.size(), value);
    return value;
}

[[noreturn]] void overflow()
{
    throw AppError(ErrOverflow, QStringLiteral("Overflow"));
}

} // namespace

namespace {

// The amount's shortest decimal text rounded to the paisa, half away from zero
// (at most two decimals; the magnitude carried up as on paper: "9.995" -> "10.00").
std::string RoundedText(double amount)
{
    std::string s = ShortestFixed(amount);
    const std::size_t point = s.find('.');
    if (point == std::string::npos || s.size() - point - 1 <= 2)
        return s;
    // The third decimal alone decides: "1.005" is cut to "1.00" and raised to "1.01", although the
    // double itself lies slightly below that half.
    const bool up = s[point + 3] >= '5';
    s.resize(point + 3);
    if (up) {
        // Add one paisa to the magnitude, carrying through the digits.
        std::size_t i = s.size();
        while (i-- > 0) {
            if (s[i] == '.')
                continue;
            if (s[i] == '-')
                break;
            if (s[i] == '9') {
                s[i] = '0';
                continue;
            }
            ++s[i];
            break;
        }
        // The carry ran past the first digit, so a new leading 1 is needed. For "9.995" the digits
        // are now "0.00" and i has wrapped to npos; for "-9.995" the loop stopped on the sign and
        // the 1 goes after it.
        if (i == std::string::npos || s[i] == '-')
            s.insert(i == std::string::npos ? 0 : i + 1, 1, '1');
    }
    return s;
}

// The double is a whole number of paisa already (its shortest text has at most
// two decimals): most stored amounts are.
bool wholePaisa(double amount, double &paisa)
{
    paisa = std::nearbyint(amount * 100);
    // Dividing back proves that the amount is the double nearest to that paisa count. 0.29 * 100
    // gives a little less than 29, nearbyint makes it 29, and 29 / 100 equals 0.29 again. Below
    // 1e15 whole numbers are exact in a double.
    return std::abs(paisa) < 1e15 && paisa / 100 == amount;
}

} // namespace

// NaN and infinity come back unchanged here, whereas Money::of throws on them. A result of zero is
// returned as plain 0.0, so -0.001 does not leave a negative zero behind.
double RoundPaisa(double amount)
{
    if (!std::isfinite(amount))
        return amount;
    double paisa = 0;
    if (wholePaisa(amount, paisa))
        return amount == 0 ? 0.0 : amount;
    const double rounded = ParseDouble(RoundedText(amount));
    return rounded == 0 ? 0.0 : rounded;
}

double RoundWhole(double amount)
{
    if (!std::isfinite(amount))
        return amount;
    double whole = std::floor(amount);
    const double rest = amount - whole; // exact for doubles
    // An exact half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4. For -2.5 the floor is
    // -3, which is odd, so the result is -2.
    if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2.0) != 0))
        whole += 1;
    return whole == 0 ? 0.0 : whole;
}

namespace {

// A whole number of paisa as "0.00", without a
// floating-point conversion (the lists write thousands of these).
QString paisaText(std::int64_t paisa)
{
    char buf[32];
    char *const end = buf + sizeof buf;
    char *c = end;
    // Negating as unsigned also works for the smallest 64-bit value, whose magnitude has no signed
    // form.
    std::uint64_t m = paisa < 0 ? 0 - std::uint64_t(paisa) : std::uint64_t(paisa);
    *--c = char('0' + m % 10);
    m /= 10;
    *--c = char('0' + m % 10);
    m /= 10;
    *--c = '.';
    // Runs at least once, so 5 paisa become "0.05" with a digit before the point.
    do {
        *--c = char('0' + m % 10);
        m /= 10;
    } while (m != 0);
    if (paisa < 0)
        *--c = '-';
    return QString::fromLatin1(c, int(end - c));
}

} // namespace

QString FormatMoney(double amount)
{
    // Most amounts are whole paisa already; below 1e13 rupees the double lies
    // well within half a paisa of that number, so its two decimals are these.
    double paisa = 0;
    if (std::isfinite(amount) && wholePaisa(amount, paisa))
        return paisaText(std::int64_t(paisa));
    // Beyond whole paisa there is no amount to write: Money::of refuses it.
    return Money::of(amount).text();
}

QString FormatMoneyGrouped(double amount)
{
    QString s = FormatMoney(amount);
    const qsizetype point = s.indexOf(u'.');
    const qsizetype first = (s.startsWith(u'-') ? 1 : 0);
    if (point < 0)
        return s;
    // Going from right to left keeps the positions still to be visited valid: "1234567.00" gets
    // commas at 4 and then 1, giving "1,234,567.00". Stopping at the first digit avoids a comma
    // right after the sign in "-123.00".
    for (qsizetype i = point - 3; i > first; i -= 3)
        s.insert(i, u',');
    return s;
}

QString FormatMoneyGroupedNoZero(double amount)
{
    QString s = FormatMoneyGrouped(amount);
    const qsizetype zero = s.startsWith(u'-') ? 1 : 0;
    // "0.50" becomes ".50" and "-0.50" becomes "-.50"; zero itself is written ".00".
    if (s.mid(zero, 2) == QStringLiteral("0."))
        s.remove(zero, 1);
    return s;
}

// Reads the number at the start of the text and ignores what follows, so "12.5abc" gives 12.5 and
// a text without leading digits gives 0. The accepted characters are collected in plain ASCII for
// from_chars, with the sign kept apart because from_chars takes no leading plus.
double Val(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto isDigit = [&](qsizetype k) { return k < n && text[k] >= u'0' && text[k] <= u'9'; };
    while (i < n && (text[i] == u' ' || text[i] == u'\t' || text[i] == u'\r' || text[i] == u'\n'))
        ++i;

    std::string number;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    int digits = 0;
    int intDigits = 0;
    int firstNonZero = -1; // index among the mantissa digits
    bool seenPoint = false;
    for (; i < n; ++i) {
        if (isDigit(i)) {
            if (firstNonZero < 0 && text[i] != u'0')
                firstNonZero = digits;
            number += char(text[i].unicode());
            ++digits;
            if (!seenPoint)
                ++intDigits;
        } else if (text[i] == u'.' && !seenPoint) {
            number += '.';
            seenPoint = true;
        } else {
            break;
        }
    }
    if (digits == 0)
        return 0;
    long long exponent = 0;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype k = i + 1;
        bool expNegative = false;
        if (k < n && (text[k] == u'+' || text[k] == u'-')) {
            expNegative = text[k] == u'-';
            ++k;
        }
        // An "e" with no digits behind it is not an exponent: "5e" reads as 5.
        if (isDigit(k)) {
            number += expNegative ? "e-" : "e";
            for (; isDigit(k); ++k) {
                number += char(text[k].unicode());
                // The cap keeps this counter from overflowing on a long run of digits; the parsed
                // text still receives them all.
                if (exponent < 1'000'000)
                    exponent = exponent * 10 + (text[k].unicode() - u'0');
            }
            if (expNegative)
                exponent = -exponent;
        }
    }
    // Leaving here for an all-zero mantissa keeps "-0" from becoming a negative zero and a huge
    // exponent after zeros from counting as overflow.
    if (firstNonZero < 0)
        return 0;

    double value = 0;
    const auto res = std::from_chars(number.data(), number.data() + number.size(), value);
    if (res.ec == std::errc::result_out_of_range) {
        // Decimal exponent of the leading digit tells overflow from underflow.
        if (intDigits - firstNonZero - 1 + exponent > 0)
            throw AppError(ErrOverflow, QStringLiteral("Overflow"));
        value = 0;
    }
    return negative ? -value : value;
}

namespace {

using Wide = __int128;
constexpr std::int64_t MaxPaisa = std::numeric_limits<std::int64_t>::max();

Wide checkedTimes(Wide a, Wide b)
{
    Wide out = 0;
    if (__builtin_mul_overflow(a, b, &out))
        overflow();
    return out;
}

Wide gcd(Wide a, Wide b)
{
    if (a < 0)
        a = -a;
    if (b < 0)
        b = -b;
    // With a zero numerator the divisor is the denominator itself, so zero reduces to 0/1.
    while (b != 0) {
        const Wide t = a % b;
        a = b;
        b = t;
    }
    return a;
}

// A finite double's shortest decimal form as digits times a power of ten:
// 33.33 -> 3333, -2.
void decimalOf(double value, Wide &digits, int &exponent)
{
    if (!std::isfinite(value))
        overflow();
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    if (res.ec != std::errc())
        overflow();
    const std::string s(buf, res.ptr);
    const std::size_t e = s.find('e');
    Wide m = 0;
    int fraction = 0;
    bool seenPoint = false;
    for (std::size_t i = 0; i < e; ++i) {
        if (s[i] == '.') {
            seenPoint = true;
        } else if (s[i] >= '0' && s[i] <= '9') {
            m = m * 10 + (s[i] - '0');
            if (seenPoint)
                ++fraction;
        }
    }
    digits = s[0] == '-' ? -m : m;
    // 33.33 is written "3.333e+01": exponent 1 less three fraction digits gives -2 for the digits
    // 3333.
    exponent = std::stoi(s.substr(e + 1)) - fraction;
}

Wide powerOfTen(int n)
{
    Wide p = 1;
    // 10 to the 38th still fits in 128 bits; a higher power throws.
    for (int i = 0; i < n; ++i)
        p = checkedTimes(p, 10);
    return p;
}

std::int64_t toPaisa(Wide w)
{
    if (w > MaxPaisa || w < -MaxPaisa)
        overflow();
    return std::int64_t(w);
}

} // namespace

Money Money::of(double amount)
{
    if (!std::isfinite(amount))
        overflow();
    double whole = 0;
    if (wholePaisa(amount, whole))
        return Money(std::int64_t(whole));
    // Reached by amounts with more than two decimals or of 1e13 rupees and above. The digits are
    // added up as an integer, so no further binary rounding takes place.
    const std::string s = RoundedText(amount);
    Wide p = 0;
    int decimals = -1;
    for (const char c : s) {
        if (c == '.') {
            decimals = 0;
        } else if (c >= '0' && c <= '9') {
            p = checkedTimes(p, 10) + (c - '0');
            if (p > MaxPaisa)
                overflow();
            if (decimals >= 0)
                ++decimals;
        }
    }
    // Supplies the decimals the text lacks: a text without a point is multiplied by 100, one with
    // a single decimal by 10.
    for (int d = std::max(decimals, 0); d < 2; ++d)
        p = checkedTimes(p, 10);
    return Money(toPaisa(s[0] == '-' ? -p : p));
}

double Money::value() const
{
    const double v = double(paisa_) / 100.0;
    return v == 0 ? 0.0 : v;
}

QString Money::text() const
{
    return paisaText(paisa_);
}

QString Money::groupedText() const
{
    return FormatMoneyGrouped(value());
}

Money Money::operator+(Money other) const
{
    std::int64_t out = 0;
    if (__builtin_add_overflow(paisa_, other.paisa_, &out))
        overflow();
    return Money(out);
}

Money Money::operator-(Money other) const
{
    std::int64_t out = 0;
    if (__builtin_sub_overflow(paisa_, other.paisa_, &out))
        overflow();
    return Money(out);
}

Money Money::operator-() const
{
    std::int64_t out = 0;
    if (__builtin_sub_overflow(std::int64_t(0), paisa_, &out))
        overflow();
    return Money(out);
}

Money Money::operator*(std::int64_t times) const
{
    std::int64_t out = 0;
    if (__builtin_mul_overflow(paisa_, times, &out))
        overflow();
    return Money(out);
}

// Rounds only after the last factor. 100.00 times 3 over 3 stays 100.00, whereas rounding the
// third to 33.33 first would give 99.99.
Money Money::scaled(std::initializer_list<double> times, std::initializer_list<double> over) const
{
    ExactMoney x(*this);
    for (const double t : times)
        x = x.times(t);
    for (const double o : over)
        x = x.over(o);
    return x.rounded();
}

ExactMoney::ExactMoney(Money amount) : num_(amount.paisa())
{
}

namespace {

// num / den in lowest terms, so that plain factors (percentages, days,
// months) never come near the limits of 128 bits.
void reduce(Wide &num, Wide &den)
{
    const Wide g = gcd(num, den);
    if (g > 1) {
        num /= g;
        den /= g;
    }
}

// num / den times (divide: over) a factor's decimal value.
void applyFactor(Wide &num, Wide &den, double factor, bool divide)
{
    Wide digits = 0;
    int exponent = 0;
    decimalOf(factor, digits, exponent);
    if (divide) {
        // Tested before the zero shortcut below, so a zero amount over zero throws too.
        if (digits == 0)
            throw AppError(ErrDivisionByZero, QStringLiteral("Division by zero"));
        // Dividing by 0.5, which is 5 times 10 to the -1, puts 5 below the line and 10 above it,
        // hence the reversed exponent.
        exponent = -exponent;
    }
    // The sign moves to the numerator, so the denominator stays positive; sign() and the rounding
    // depend on that.
    if (digits < 0) {
        digits = -digits;
        num = -num;
    }
    if (num == 0)
        return;
    Wide &scale = divide ? den : num;
    scale = checkedTimes(scale, digits);
    // Reducing before the power of ten comes in keeps the intermediate products small.
    reduce(num, den);
    // What is left of the power of ten: times it above the line, else below.
    if (exponent >= 0)
        num = checkedTimes(num, powerOfTen(exponent));
    else
        den = checkedTimes(den, powerOfTen(-exponent));
    reduce(num, den);
}

} // namespace

ExactMoney ExactMoney::times(double factor) const
{
    ExactMoney x = *this;
    applyFactor(x.num_, x.den_, factor, false);
    return x;
}

ExactMoney ExactMoney::over(double divisor) const
{
    ExactMoney x = *this;
    applyFactor(x.num_, x.den_, divisor, true);
    return x;
}

ExactMoney ExactMoney::plus(const ExactMoney &other) const
{
    ExactMoney x;
    // Uses the least common denominator: for 4 and 6 the divisor is 2, so the numerators are
    // multiplied by 3 and 2 and the sum stands over 12.
    const Wide g = gcd(den_, other.den_);
    const Wide left = other.den_ / g; // den_ times left is the common denominator
    Wide sum = 0;
    if (__builtin_add_overflow(checkedTimes(num_, left), checkedTimes(other.num_, den_ / g), &sum))
        overflow();
    x.num_ = sum;
    x.den_ = checkedTimes(den_, left);
    reduce(x.num_, x.den_);
    return x;
}

ExactMoney ExactMoney::minus(const ExactMoney &other) const
{
    ExactMoney negative = other;
    negative.num_ = -negative.num_;
    return plus(negative);
}

int ExactMoney::sign() const
{
    return num_ > 0 ? 1 : (num_ < 0 ? -1 : 0);
}

Money ExactMoney::rounded() const
{
    Wide q = num_ / den_;
    const Wide r = num_ % den_;
    const Wide rest = r < 0 ? -r : r;
    // Comparing with den_ - rest avoids doubling rest, which could overflow. -5/2 gives q = -2
    // with rest 1 and becomes -3. The direction comes from num_ because q may be 0, as for -1/2.
    if (rest != 0 && rest >= den_ - rest) // half or more of the divisor: away from zero
        q += num_ < 0 ? -1 : 1;
    return Money::fromPaisa(toPaisa(q));
}

Money ExactMoney::roundedWhole() const
{
    // A rupee is 100 paisa, so dividing by this unit yields whole rupees. Exact halves go to the
    // even rupee here: 250 paisa give 2.00 and 350 give 4.00.
    const Wide unit = checkedTimes(den_, 100);
    Wide q = num_ / unit;
    const Wide r = num_ % unit;
    const Wide rest = r < 0 ? -r : r;
    if (rest > unit - rest || (rest != 0 && rest == unit - rest && q % 2 != 0))
        q += num_ < 0 ? -1 : 1;
    return Money::fromPaisa(toPaisa(checkedTimes(q, 100)));
}

Money Money::wholeRupees() const
{
    std::int64_t rupees = paisa_ / 100;
    const std::int64_t rest = paisa_ % 100;
    const std::int64_t magnitude = rest < 0 ? -rest : rest;
    // The same half-to-even rule on plain paisa; the remainder carries the amount's sign, so its
    // magnitude is compared. -3.50 becomes -4.00.
    if (magnitude > 50 || (magnitude == 50 && rupees % 2 != 0))
        rupees += paisa_ < 0 ? -1 : 1;
    return Money(rupees * 100);
}

double AddMoney(double a, double b)
{
    // Both amounts are rounded to the paisa before they are added, so 0.1 and 0.2 become 10 and 20
    // paisa and give exactly 0.3.
    return (Money::of(a) + Money::of(b)).value();
}

double SubtractMoney(double a, double b)
{
    return (Money::of(a) - Money::of(b)).value();
}

double PercentOfMoney(double amount, double percent)
{
    return Money::of(amount).percent(percent).value();
}

// Returns the stored text for an amount, formatting it only when its bit pattern is new. Growing
// moves the texts, so the reference must not be kept across a later call that may add an amount.
const QString &AmountTexts::operator()(double amount)
{
    // Keeps at least half the slots free, which guarantees that the probe below meets an empty
    // one. It also allocates the table on first use, before the mask and shift are needed.
    if (2 * (used_ + 1) > qsizetype(slots_.size()))
        grow();
    const quint64 key = std::bit_cast<quint64>(amount);
    const std::size_t mask = slots_.size() - 1;
    // The high bits of the product: round amounts differ there, not in the low bits.
    std::size_t i = std::size_t((key * 0x9E3779B97F4A7C15ull) >> shift_);
    while (slots_[i].used) {
        if (slots_[i].key == key)
            return slots_[i].text;
        i = (i + 1) & mask;
    }
    Slot &s = slots_[i];
    s.key = key;
    s.used = true;
    s.text = format_(amount);
    ++used_;
    return s.text;
}

void AmountTexts::grow()
{
    std::vector<Slot> old = std::move(slots_);
    const std::size_t size = old.empty() ? 256 : old.size() * 2;
    slots_ = std::vector<Slot>(size);
    // The size is a power of two, so the shift leaves just enough high bits for an index: 256
    // slots give a shift of 56 and 8 bits.
    shift_ = 64 - std::countr_zero(size);
    const std::size_t mask = size - 1;
    for (Slot &o : old) {
        if (!o.used)
            continue;
        std::size_t i = std::size_t((o.key * 0x9E3779B97F4A7C15ull) >> shift_);
        // Stored keys are distinct, so finding a free slot is enough and no keys need comparing.
        while (slots_[i].used)
            i = (i + 1) & mask;
        slots_[i] = std::move(o);
    }
}

} // namespace hv
