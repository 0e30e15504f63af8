/*
 * Spells out an amount by cutting its decimal digits into crore, lakh, thousand, hundred and unit
 * groups and joining a number word and a group word for each. AmountInWords splits a formatted
 * amount into rupees and paisa and passes them to GetAmountInWords, which adds prefix, paisa part,
 * ending and sign. The digit count picks the group layout, so the upper limit must be checked
 * before the rupees are converted.
 */
#include "amountwords.h"

#include "error.h"
#include "legacy_strings.h"
#include "money.h"

#include <QStringList>

#include <cmath>
#include <initializer_list>

namespace hv {

namespace {

// Nine digits, the most the widest layout below can take (2+2+2+1+2).
constexpr long long kLargestAmount = 999'999'999;

enum class Group { Crore, Lakh, Thousand, Hundred, Units };

QStringView GroupWord(Group g)
{
    switch (g) {
    case Group::Crore: return legacy::kGroupCrore;
    case Group::Lakh: return legacy::kGroupLakh;
    case Group::Thousand: return legacy::kGroupThousand;
    case Group::Hundred: return legacy::kGroupHundred;
    case Group::Units: break;
    }
    return {};
}

// The digits of a layout's slots must add up to the length of the text being split, or the groups
// shift.
struct GroupSlot {
    Group group;
    int digits;
};

// Splits the digits from the left into the given groups and joins their words;
// a group of value 0 is left out, and so are units of 00.
QString ConvertGroups(const QString &digits, std::initializer_list<GroupSlot> groups)
{
    QStringList parts;
    qsizetype pos = 0;
    for (const GroupSlot &g : groups) {
        const int value = digits.mid(pos, g.digits).toInt();
        pos += g.digits;
        if (value != 0)
            parts << GetNumberWord(value).append(GroupWord(g.group));
    }
    return parts.join(u' ');
}

QString ConvertHundreds(const QString &d)
{
    return ConvertGroups(d, {{Group::Hundred, 1}, {Group::Units, 2}});
}

QString ConvertThousands(const QString &d)
{
    return ConvertGroups(d, {{Group::Thousand, 1}, {Group::Hundred, 1}, {Group::Units, 2}});
}

QString ConvertTenThousands(const QString &d)
{
    return ConvertGroups(d, {{Group::Thousand, 2}, {Group::Hundred, 1}, {Group::Units, 2}});
}

QString ConvertLakhs(const QString &d)
{
    // 105020 splits into 1, 05, 0 and 20: one lakh, five thousand, twenty, with the empty hundred
    // left out.
    return ConvertGroups(d, {{Group::Lakh, 1}, {Group::Thousand, 2}, {Group::Hundred, 1}, {Group::Units, 2}});
}

QString ConvertTenLakhs(const QString &d)
{
    return ConvertGroups(d, {{Group::Lakh, 2}, {Group::Thousand, 2}, {Group::Hundred, 1}, {Group::Units, 2}});
}

QString ConvertCrores(const QString &d)
{
    return ConvertGroups(
        d, {{Group::Crore, 1}, {Group::Lakh, 2}, {Group::Thousand, 2}, {Group::Hundred, 1}, {Group::Units, 2}});
}

QString ConvertTenCrores(const QString &d)
{
    return ConvertGroups(
        d, {{Group::Crore, 2}, {Group::Lakh, 2}, {Group::Thousand, 2}, {Group::Hundred, 1}, {Group::Units, 2}});
}

QString RupeeWords(long long rupees)
{
    const QString d = QString::number(rupees);
    switch (d.size()) {
    case 3: return ConvertHundreds(d);
    case 4: return ConvertThousands(d);
    case 5: return ConvertTenThousands(d);
    case 6: return ConvertLakhs(d);
    case 7: return ConvertTenLakhs(d);
    case 8: return ConvertCrores(d);
    case 9: return ConvertTenCrores(d);
    default: return GetNumberWord(rupees); // 0 to 99: the units word alone, empty for 0
    }
}

} // namespace

QString GetNumberWord(long long number)
{
    if (number < 1 || number > 99)
        return {};
    return legacy::kNumberWords[number].toString();
}

QString GetAmountInWords(double rupees, int paisa)
{
    // NaN compares false with the limit below and would reach the integer cast, which is undefined
    // for it.
    if (std::isnan(rupees))
        throw AppError(ErrInvalidArgument, QStringLiteral("Invalid procedure call or argument"));
    const bool negative = rupees < 0 || paisa < 0;
    const double whole = std::trunc(std::fabs(rupees));
    // Checked before the cast to an integer; infinity ends here too.
    if (whole > double(kLargestAmount))
        return legacy::kAmountTooLarge.toString();

    QString text = legacy::kAmountPrefix.toString();
    text += RupeeWords((long long)whole);
    if (paisa != 0) {
        text += legacy::kPaisaMarker;
        // Widened before negating, since the smallest int has no positive int counterpart.
        text += GetNumberWord(paisa < 0 ? -(long long)paisa : paisa);
    }
    text += legacy::kAmountEnding;
    return negative ? QLatin1Char('-') + text : text;
}

QString AmountInWords(double amount)
{
    // Infinity is refused here as well, although GetAmountInWords would answer it with the
    // over-limit text.
    if (!std::isfinite(amount))
        throw AppError(ErrInvalidArgument, QStringLiteral("Invalid procedure call or argument"));
    const QString text = FormatMoney(amount);
    // Three characters come off the end, the separator and two paisa digits: "1234.50" gives 1234
    // and 50.
    double rupees = Val(QStringView(text).left(text.size() - 3));
    int paisa = QStringView(text).right(2).toInt();
    // "-0.50" reads as rupees -0, which is no negative number: the sign goes with the paisa too.
    if (text.startsWith(u'-')) {
        // The rupees may already have been read as negative; taking the absolute value first keeps
        // the sign from being turned back.
        rupees = -std::fabs(rupees);
        paisa = -paisa;
    }
    return GetAmountInWords(rupees, paisa);
}

} // namespace hv
