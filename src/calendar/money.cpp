#include "money.h"

#include "error.h"

#include <charconv>
#include <cmath>
#include <string>

namespace hv {

namespace {

// Shortest decimal text that reads back as the same double, without exponent.
std::string ShortestFixed(double value)
{
    char buf[1100]; // the longest fixed form of a double (a subnormal) fits
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    return std::string(buf, res.ptr);
}

double ParseDouble(const std::string &s)
{
    double value = 0;
    std::from_chars(s.data(), s.data() + s.size(), value);
    return value;
}

QString Fixed2(double value)
{
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 2);
    return QString::fromLatin1(buf, int(res.ptr - buf));
}

} // namespace

double RoundPaisa(double amount)
{
    if (!std::isfinite(amount))
        return amount;
    // Most amounts are whole paisa already: the double nearest to a number of
    // paisa, whose shortest text has at most two decimals, comes back as it is.
    const double paisa = std::nearbyint(amount * 100);
    if (std::abs(paisa) < 1e15 && paisa / 100 == amount)
        return amount == 0 ? 0.0 : amount;
    std::string s = ShortestFixed(amount);
    const std::size_t point = s.find('.');
    if (point == std::string::npos || s.size() - point - 1 <= 2)
        return amount == 0 ? 0.0 : amount;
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
        if (i == std::string::npos || s[i] == '-')
            s.insert(i == std::string::npos ? 0 : i + 1, 1, '1');
    }
    const double rounded = ParseDouble(s);
    return rounded == 0 ? 0.0 : rounded;
}

double RoundWhole(double amount)
{
    if (!std::isfinite(amount))
        return amount;
    double whole = std::floor(amount);
    const double rest = amount - whole; // exact for doubles
    if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2.0) != 0))
        whole += 1;
    return whole == 0 ? 0.0 : whole;
}

QString FormatMoney(double amount)
{
    return Fixed2(RoundPaisa(amount));
}

QString FormatMoneyGrouped(double amount)
{
    QString s = Fixed2(RoundPaisa(amount));
    const qsizetype point = s.indexOf(u'.');
    const qsizetype first = (s.startsWith(u'-') ? 1 : 0);
    if (point < 0)
        return s;
    for (qsizetype i = point - 3; i > first; i -= 3)
        s.insert(i, u',');
    return s;
}

QString FormatMoneyGroupedNoZero(double amount)
{
    QString s = FormatMoneyGrouped(amount);
    const qsizetype zero = s.startsWith(u'-') ? 1 : 0;
    if (s.mid(zero, 2) == QStringLiteral("0."))
        s.remove(zero, 1);
    return s;
}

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
        if (isDigit(k)) {
            number += expNegative ? "e-" : "e";
            for (; isDigit(k); ++k) {
                number += char(text[k].unicode());
                if (exponent < 1'000'000)
                    exponent = exponent * 10 + (text[k].unicode() - u'0');
            }
            if (expNegative)
                exponent = -exponent;
        }
    }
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

} // namespace hv
