/*
 * Tests the calendar library from its month-length table upwards: the table itself, then reading
 * and writing date text, converting Gregorian dates, adding days, and counting days and months.
 * Expected values come from fixed examples, from the year counts in kPatterns, and from
 * recomputing a result another way, such as a month-by-month walk with BSMonthDays. Dates travel
 * as ten-character text with zero-padded fields, so comparing strings compares dates, and several
 * tests rest on that. Errors are expected as AppError with a given number, checked through
 * ExpectAppError.
 */
#include "bscalendar.h"
#include "error.h"

#include <QDate>
#include <QString>

#include <gtest/gtest.h>

#include "qstring_print.h"

#include <algorithm>
#include <array>
#include <map>
#include <random>

using namespace hv;

namespace {

// Expects `call` to throw AppError with the given number.
template <typename F>
void ExpectAppError(int number, F call, const QString &what)
{
    // Only AppError is caught; another exception leaves the helper and fails the calling test. A
    // missing or wrong error is a non-fatal failure, so a loop over cases still runs to its end.
    try {
        call();
        ADD_FAILURE() << "no error for " << what.toStdString();
    } catch (const AppError &e) {
        EXPECT_EQ(e.number(), number) << what.toStdString() << ": " << e.description().toStdString();
    }
}

// The thirteen month-length patterns and how many table years take each one.
struct Pattern {
    char letter;
    std::array<int, 12> days;
    int years;
};
// The counts add up to 3501, the number of years from 1500 to 5000. Only B and J sum to 366 days,
// the others to 365, so 654 + 253 gives the 907 long years expected below. The rows must differ
// from each other, because PatternOf returns the first match.
const Pattern kPatterns[] = {
    {'A', {31, 31, 32, 31, 31, 31, 30, 29, 30, 29, 30, 30}, 1002},
    {'B', {31, 32, 31, 32, 31, 30, 30, 30, 29, 29, 30, 31}, 654},
    {'C', {30, 32, 31, 32, 31, 30, 30, 30, 29, 30, 29, 31}, 184},
    {'D', {31, 31, 32, 32, 31, 30, 30, 29, 30, 29, 30, 30}, 446},
    {'E', {30, 32, 31, 32, 31, 31, 29, 30, 29, 30, 29, 31}, 69},
    {'F', {31, 31, 31, 32, 31, 31, 29, 30, 30, 29, 29, 31}, 109},
    {'G', {31, 31, 31, 32, 31, 31, 29, 30, 30, 29, 30, 30}, 207},
    {'H', {31, 31, 31, 32, 31, 31, 30, 29, 30, 29, 30, 30}, 211},
    {'I', {31, 32, 31, 32, 31, 30, 30, 30, 29, 29, 30, 30}, 207},
    {'J', {31, 32, 31, 32, 31, 30, 30, 30, 29, 30, 29, 31}, 253},
    {'K', {31, 32, 31, 32, 31, 30, 30, 29, 30, 29, 30, 30}, 101},
    {'L', {31, 31, 32, 31, 32, 30, 30, 29, 30, 29, 30, 30}, 53},
    {'M', {30, 32, 31, 32, 31, 31, 29, 30, 30, 29, 29, 31}, 5},
};

char PatternOf(int year)
{
    std::array<int, 12> days{};
    for (int m = 1; m <= 12; ++m)
        days[m - 1] = BSMonthDays(year, m);
    for (const Pattern &p : kPatterns)
        if (p.days == days)
            return p.letter;
    // No row uses this mark, so a year with unknown lengths can't pass for one of the patterns.
    return '?';
}

int YearDays(int year)
{
    int total = 0;
    for (int m = 1; m <= 12; ++m)
        total += BSMonthDays(year, m);
    return total;
}

QString D(const char *ascii)
{
    // Test dates are written with "/" for readability; the system's separator is "÷".
    return QString::fromLatin1(ascii).replace(u'/', QChar(0x00F7));
}

} // namespace

TEST(BSTable, BuiltOnFirstUseAndEveryYearTakesOnePattern)
{
    EnsureBSTable();
    // The state must read exactly -1 once the table is built; a test for non-zero would let other
    // values through.
    EXPECT_EQ(BSTableReady(), -1);

    std::map<char, int> counts;
    int leapYears = 0;
    for (int y = kBSFirstYear; y <= kBSLastYear; ++y) {
        const char p = PatternOf(y);
        ASSERT_NE(p, '?') << y;
        ++counts[p];
        const int days = YearDays(y);
        ASSERT_TRUE(days == 365 || days == 366) << y;
        leapYears += days == 366;
    }
    // A pattern that no year took is missing from the map; operator[] then adds it with 0, which
    // fails against the expected count.
    for (const Pattern &p : kPatterns)
        EXPECT_EQ(counts[p.letter], p.years) << p.letter;
    EXPECT_EQ(leapYears, 907);
}

TEST(BSTable, CheckYearsAndExceptions)
{
    // 1581 has no fixed letter: it is compared with whatever pattern 2581 has, so that case checks
    // only that the two years agree.
    const std::pair<int, char> cases[] = {
        {1500, 'A'}, {2000, 'C'}, {2080, 'I'}, {2081, 'J'}, {5000, 'C'},
        // The thirteen years that break the thousand-year repetition, next to a year that follows it.
        {1655, 'D'}, {2655, 'K'}, {1684, 'G'}, {1686, 'K'}, {1778, 'L'}, {1896, 'E'}, {3116, 'C'},
        {4024, 'H'}, {4035, 'F'}, {4116, 'C'}, {4778, 'L'}, {4863, 'D'}, {4887, 'I'}, {4888, 'J'},
        // Plain repetition: 3081 and 1581 repeat 2081 and 2581.
        {3081, 'J'}, {4081, 'J'}, {1581, PatternOf(2581)},
    };
    for (const auto &[year, letter] : cases)
        EXPECT_EQ(PatternOf(year), letter) << year;

    EXPECT_EQ(BSMonthDays(2081, 1), 31);
    EXPECT_EQ(BSMonthDays(2081, 12), 31);
    EXPECT_EQ(BSMonthDays(2080, 12), 30);
    EXPECT_EQ(BSMonthDays(2000, 1), 30);
}

TEST(BSTable, LookUpOutsideTableIsOutOfRange)
{
    // Covers the years just outside the table on both sides, and months 0, 13 and negative within
    // a valid year.
    const std::pair<int, int> cases[] = {{1499, 1}, {5001, 1}, {0, 0}, {2081, 0}, {2081, 13}, {2081, -1}, {-5, 3}};
    for (const auto &[y, m] : cases)
        ExpectAppError(ErrSubscriptOutOfRange, [&] { BSMonthDays(y, m); },
                       QStringLiteral("%1/%2").arg(y).arg(m));
}

TEST(BSDateText, ReadByPositionAndOrderedAsText)
{
    struct Case {
        QString text;
        int y, m, d;
    };
    // Fields are taken by position and a blank "=" adds no digit: "208=" reads as 208, not 2080,
    // and "5=" as 5. A field of blanks only, or missing text, reads as 0.
    const Case cases[] = {
        {D("2081/01/07"), 2081, 1, 7},
        {QStringLiteral("2081/01/07"), 2081, 1, 7}, // a slash reads like the separator
        {D("0000/00/00"), 0, 0, 0},
        {D("208=/5=/=="), 208, 5, 0},
        {D("====/==/=="), 0, 0, 0},
        {QString(), 0, 0, 0},
    };
    for (const Case &c : cases) {
        const BSDateFields f = ReadBSDateFields(c.text);
        EXPECT_EQ(f.year, c.y) << c.text.toStdString();
        EXPECT_EQ(f.month, c.m) << c.text.toStdString();
        EXPECT_EQ(f.day, c.d) << c.text.toStdString();
    }
    EXPECT_EQ(MakeBSDate(2081, 1, 7), D("2081/01/07"));
    // Zero padding makes text order equal date order, and the empty date sorts before the first
    // day of the table.
    EXPECT_LT(D("0000/00/00"), D("1500/01/01"));
    EXPECT_LT(D("2080/12/30"), D("2081/01/01"));
}

TEST(BSMonthName, NamesAndOutOfRange)
{
    EXPECT_EQ(GetMonthNameNp(1), QStringLiteral(u"a}zfv"));
    EXPECT_EQ(GetMonthNameNp(2), QStringLiteral(u"h]i&"));
    EXPECT_EQ(GetMonthNameNp(11), QStringLiteral(u"kmfNu\u00DA)f"));
    EXPECT_EQ(GetMonthNameNp(12), QStringLiteral(u"r}q"));
    // Unlike BSMonthDays, the name lookup answers a bad month with a placeholder text instead of
    // an error.
    for (int m : {0, 13, -1, 1000})
        EXPECT_EQ(GetMonthNameNp(m), QStringLiteral("...")) << m;
}

TEST(GetBSFromAD, KnownDays)
{
    // Holds both ends of the table, the step over a year's end (2080÷12÷30 to 2081÷01÷01), and the
    // same day written with "/" and with "-".
    const std::pair<const char *, const char *> cases[] = {
        {"1443/04/05", "1500/01/01"}, {"1943/04/14", "2000/01/01"}, {"2024/04/12", "2080/12/30"},
        {"2024/04/13", "2081/01/01"}, {"2000/01/01", "2056/09/17"}, {"2000-01-01", "2056/09/17"},
        {"4944/05/31", "5000/12/31"}, // the last day of the table
    };
    for (const auto &[ad, bs] : cases)
        EXPECT_EQ(GetBSFromAD(QString::fromLatin1(ad)), D(bs)) << ad;
}

// Two errors are kept apart: a real Gregorian day the table doesn't cover is out of range, while
// text that is no date at all is a type mismatch.
TEST(GetBSFromAD, BadInput)
{
    // Before the first or after the last day of the table.
    for (const char *ad : {"1443/04/04", "4944/06/01", "1000/01/01"})
        ExpectAppError(ErrSubscriptOutOfRange, [&] { GetBSFromAD(QString::fromLatin1(ad)); }, QString::fromLatin1(ad));
    // Not a Gregorian date.
    for (const char *ad : {"", "abc", "2024/02/30", "2024/13/01", "2024/04", "2024/04/13/1", "2024/0x/13", "2024//13"})
        ExpectAppError(ErrTypeMismatch, [&] { GetBSFromAD(QString::fromLatin1(ad)); }, QString::fromLatin1(ad));
}

// Every day the table covers converts to the BS date lying exactly that many days
// after 1500÷01÷01, and the converted dates follow each other one day at a time.
TEST(GetBSFromAD, RoundTripOverWholeTable)
{
    const QDate first(1443, 4, 5);
    const QDate last(4944, 5, 31);
    const QString start = D("1500/01/01");
    QString previous;
    qint64 n = 0;
    // n counts the days since the first one and must advance together with day, as it is the
    // distance expected for each conversion.
    for (QDate day = first; day <= last; day = day.addDays(1), ++n) {
        int y = 0, m = 0, d = 0;
        day.getDate(&y, &m, &d);
        const QString ad = QStringLiteral("%1/%2/%3").arg(y, 4, 10, QChar(u'0')).arg(m, 2, 10, QChar(u'0')).arg(d, 2, 10, QChar(u'0'));
        const QString bs = GetBSFromAD(ad);
        // GetDaysBetween may swap the variables it is given, so it works on copies; start and bs
        // are still needed unchanged.
        QString a = start;
        QString b = bs;
        ASSERT_EQ(GetDaysBetween(a, b), n) << ad.toStdString() << " -> " << bs.toStdString();
        // The strict comparison rules out a repeated day. On the first pass previous is a null
        // string, which sorts before every date.
        ASSERT_LT(previous, bs) << ad.toStdString();
        previous = bs;
    }
    // 3501 years of 365 days plus 907 extra days give 1278772. The last day therefore lies 1278771
    // days after the first, the figure the tests below use.
    EXPECT_EQ(n, 1278772);
}

TEST(AddBSDays, Examples)
{
    struct Case {
        const char *date;
        int days;
        const char *expected;
    };
    // In the second case month 1 of 2080 has 31 days, so day 35 becomes 35 - 31 = 4 of month 2,
    // even with 0 days to add.
    const Case cases[] = {
        {"2080/12/30", 1, "2081/01/01"},
        {"2080/01/35", 0, "2080/02/04"}, // a day beyond the month carries over
        {"2040/01/01", 21914, "2099/12/30"},
        {"2081/05/10", 0, "2081/05/10"},
        {"2081/05/00", 0, "2081/05/00"}, // 0 days returns the date as read
        {"2080/13/05", 0, "2081/01/05"}, // a month above 12 starts the next year
        {"2081/01/07", 366, "2082/01/07"}, // 2081 has 366 days
        {"1500/01/01", 1278771, "5000/12/31"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AddBSDays(D(c.date), c.days), D(c.expected)) << c.date << " + " << c.days;
    EXPECT_EQ(AddBSDays(QStringLiteral("2081/01/07"), 0), D("2081/01/07"));
    // A space in place of the leading zero is accepted, and the result is written padded again.
    EXPECT_EQ(AddBSDays(D("2081/ 1/07"), 0), D("2081/01/07"));
}

// The plain month-by-month walk against the library's skipping walk, for many starting points.
TEST(AddBSDays, MatchesMonthByMonthWalk)
{
    std::mt19937 rng(20810107);
    // Starting years and spans chosen so the walk stays inside the table.
    std::uniform_int_distribution<int> year(1500, 3800), month(1, 12), day(0, 40), days(0, 4000);
    for (int i = 0; i < 5000; ++i) {
        int y = year(rng), m = month(rng);
        // Every tenth span is up to 400000 days, about 1096 years, so that long jumps are tried
        // too. From the latest start, 3800, that reaches about 4896. Days run from 0 to 40 to
        // include day 00 and days beyond the month's end.
        const int d = day(rng), n = i % 10 == 0 ? days(rng) * 100 : days(rng);
        const QString date = MakeBSDate(y, m, d);
        long long r = (long long)n + d;
        while (true) {
            const int len = BSMonthDays(y, m);
            r -= len;
            // Zero must stop the walk as well: in a month of 31 days, 31 leaves 0 and is restored
            // to day 31, while 32 leaves 1 and moves on to day 1 of the next month.
            if (r <= 0) {
                r += len;
                break;
            }
            if (++m > 12) {
                m = 1;
                ++y;
            }
        }
        ASSERT_EQ(AddBSDays(date, n), MakeBSDate(y, m, int(r))) << date.toStdString() << " + " << n;
    }
}

TEST(AddBSDays, Errors)
{
    struct Case {
        const char *date;
        int days;
        int error;
    };
    // Numbers the table doesn't hold are out of range even when 0 days are added, and so is a sum
    // beyond the int range (day 1 + 2147483647). Blanks, which ReadBSDateFields reads as 0, are a
    // type mismatch here. A negative count is an invalid argument.
    const Case cases[] = {
        {"0000/00/00", 1, ErrSubscriptOutOfRange}, {"2081/00/05", 0, ErrSubscriptOutOfRange},
        {"5000/12/31", 1, ErrSubscriptOutOfRange}, {"5001/01/01", 0, ErrSubscriptOutOfRange},
        {"1499/12/30", 0, ErrSubscriptOutOfRange}, {"5000/13/01", 0, ErrSubscriptOutOfRange},
        {"2081/01/01", 2147483647, ErrSubscriptOutOfRange},
        {"2081/0=/05", 0, ErrTypeMismatch}, {"====/==/==", 0, ErrTypeMismatch},
        {"", 0, ErrTypeMismatch}, {"2081/-1/05", 0, ErrTypeMismatch}, {"20x1/01/05", 0, ErrTypeMismatch},
        {"2081/01/07", -1, ErrInvalidArgument},
    };
    for (const Case &c : cases)
        ExpectAppError(c.error, [&] { AddBSDays(D(c.date), c.days); },
                       QStringLiteral("%1 + %2").arg(QString::fromLatin1(c.date)).arg(c.days));
}

TEST(GetDaysBetween, CountsAndSwapsCallerVariables)
{
    struct Case {
        const char *first;
        const char *second;
        int days;
    };
    // In the sum of four parts, 16 is month 6 of 2079 from day 15 to 31, 178 its months 7 to 12,
    // 365 the year 2080, and 73 is 31 + 32 + 10 days of 2081. The last case has equal years and
    // months, so year 0000 does no harm.
    const Case cases[] = {
        {"2080/01/01", "2081/01/01", 365},
        {"2081/01/01", "2080/01/01", 365},
        {"2081/05/10", "2081/05/10", 0},
        {"2081/01/00", "2081/01/05", 4}, // day 00 counts as 01
        {"2081/01/00", "2081/02/01", 31},
        {"2081/00/01", "2081/02/01", 31}, // month 00 counts as 01
        {"2080/12/30", "2081/01/01", 1},
        {"2079/06/15", "2081/03/10", 16 + 178 + 365 + 73}, // rest of 2079 (A), all of 2080, into 2081
        {"1500/01/01", "5000/12/31", 1278771},
        {"0000/00/00", "0000/00/00", 0},           // two empty dates need no table
        {"0000/05/10", "0000/05/20", 10},
    };
    for (const Case &c : cases) {
        QString a = D(c.first), b = D(c.second);
        EXPECT_EQ(GetDaysBetween(a, b), c.days) << c.first << " " << c.second;
        // Afterwards the caller's first variable holds the earlier date.
        EXPECT_EQ(a, std::min(D(c.first), D(c.second))) << c.first;
        // The dates are swapped as written: a day 00 that counted as 01 still reads 00 in the
        // caller's variable.
        EXPECT_EQ(b, std::max(D(c.first), D(c.second))) << c.second;
    }
}

TEST(GetDaysBetween, AgreesWithAddBSDays)
{
    std::mt19937 rng(2080);
    std::uniform_int_distribution<int> year(1500, 3800), month(1, 12), day(1, 29), days(0, 400000);
    for (int i = 0; i < 5000; ++i) {
        // No month is shorter than 29 days, so the random day exists in every month and nothing
        // carries over at the start.
        QString a = MakeBSDate(year(rng), month(rng), day(rng));
        const int n = days(rng);
        QString b = AddBSDays(a, n);
        ASSERT_EQ(GetDaysBetween(a, b), n) << a.toStdString();
        // The first call had its dates in order; this one passes the later date first and so goes
        // through the swap.
        ASSERT_EQ(GetDaysBetween(b, a), n) << a.toStdString();
    }
}

TEST(GetDaysBetween, OutsideTable)
{
    // An empty date beside a real one is an error, in either order, although two empty dates give
    // 0.
    const std::pair<const char *, const char *> cases[] = {
        {"0000/00/00", "2081/01/01"}, {"2081/01/01", "0000/00/00"}, {"2081/01/01", "5001/01/01"},
        {"1499/12/30", "1500/01/01"}, {"2081/01/01", "2081/13/01"},
    };
    for (const auto &[x, y] : cases) {
        QString a = D(x), b = D(y);
        ExpectAppError(ErrSubscriptOutOfRange, [&] { GetDaysBetween(a, b); },
                       QString::fromLatin1(x) + u' ' + QString::fromLatin1(y));
    }
}

TEST(GetMonthsBetween, WholeMonthsInEitherOrder)
{
    struct Case {
        const char *start;
        const char *end;
        double months;
    };
    // A month counts only once its day is reached: from 2078÷05÷10 to 2081÷05÷09 is 36 - 1 = 35.
    // The whole table gives 3500 * 12 + 11 = 42011.
    const Case cases[] = {
        {"2081/01/15", "2081/03/14", 1}, {"2080/11/20", "2081/02/20", 3}, {"2078/05/10", "2081/05/09", 35},
        {"2078/05/10", "2081/05/10", 36}, {"2081/05/10", "2081/05/10", 0}, {"2081/05/10", "2081/05/30", 0},
        {"1500/01/01", "5000/12/31", 42011}, {"0000/00/00", "0000/00/00", 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(GetMonthsBetween(D(c.start), D(c.end)), c.months) << c.start << " " << c.end;
        EXPECT_EQ(GetMonthsBetween(D(c.end), D(c.start)), c.months) << c.end << " " << c.start;
    }
}

TEST(GetMonthsBetween, OutsideTable)
{
    // Month 00 is refused here, while GetDaysBetween counts it as 01.
    const std::pair<const char *, const char *> cases[] = {
        {"0000/00/00", "2081/01/01"}, {"2081/00/05", "2081/02/05"}, {"2081/01/01", "5001/01/01"}, {"2081/01/01", "2081/13/01"},
    };
    for (const auto &[x, y] : cases)
        ExpectAppError(ErrSubscriptOutOfRange, [&] { GetMonthsBetween(D(x), D(y)); },
                       QString::fromLatin1(x) + u' ' + QString::fromLatin1(y));
}
