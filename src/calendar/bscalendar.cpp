/*
 * Converts and counts Bikram Sambat dates with a table of month lengths and a running count of
 * days at the start of each year. A date becomes a day offset from the first day of the table,
 * arithmetic is done on offsets, and a binary search turns an offset back into year, month and
 * day. The table is shared by all threads and built on first use, so functions that read it call
 * EnsureBSTable first. Dates travel as text with fields at fixed positions, and years or months
 * outside the table raise an error where a lookup needs them.
 */
#include "bscalendar.h"

#include "error.h"
#include "legacy_strings.h"

#include <QDate>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <utility>

namespace hv {

namespace {

constexpr int kYears = kBSLastYear - kBSFirstYear + 1;

// The thirteen month-length patterns, Baishakh first.
constexpr std::array<std::array<std::uint8_t, 12>, 13> kPatterns = {{
    /* A */ {31, 31, 32, 31, 31, 31, 30, 29, 30, 29, 30, 30},
    /* B */ {31, 32, 31, 32, 31, 30, 30, 30, 29, 29, 30, 31},
    /* C */ {30, 32, 31, 32, 31, 30, 30, 30, 29, 30, 29, 31},
    /* D */ {31, 31, 32, 32, 31, 30, 30, 29, 30, 29, 30, 30},
    /* E */ {30, 32, 31, 32, 31, 31, 29, 30, 29, 30, 29, 31},
    /* F */ {31, 31, 31, 32, 31, 31, 29, 30, 30, 29, 29, 31},
    /* G */ {31, 31, 31, 32, 31, 31, 29, 30, 30, 29, 30, 30},
    /* H */ {31, 31, 31, 32, 31, 31, 30, 29, 30, 29, 30, 30},
    /* I */ {31, 32, 31, 32, 31, 30, 30, 30, 29, 29, 30, 30},
    /* J */ {31, 32, 31, 32, 31, 30, 30, 30, 29, 30, 29, 31},
    /* K */ {31, 32, 31, 32, 31, 30, 30, 29, 30, 29, 30, 30},
    /* L */ {31, 31, 32, 31, 32, 30, 30, 29, 30, 29, 30, 30},
    /* M */ {30, 32, 31, 32, 31, 31, 29, 30, 30, 29, 29, 31},
}};

// Pattern letter of each year 2000 to 2999; the assignment repeats every
// thousand years (1500-1999 take 2500-2999, 3000-5000 take 2000-2999).
constexpr char kBaseYears[] =
    /* 2000 */ "CADBCADBFA" "DBGADBGAKJ" "HAIJAABCAL" "BCADBMADBG" "ADBGAKBHAI" "JHAIJALBCA" "DBEADBFADB" "GAKBHAIJHA" "IJAABCADBE" "ADBFADBGAD"
    /* 2100 */ "BHAIJHAIJA" "ABCADBEADB" "FADBGADBGA" "KJHAIJAABC" "ADBCADBFAD" "BGADBGAKJH" "AIJAABCALB" "CADBFADBGA" "DBGAKBHAIJ" "HAIJALBCAD"
    /* 2200 */ "BEADBFADBG" "AKBHAIJHAI" "JAABCADBEA" "DBFADBGADB" "HAIJHAIJAA" "BCADBEADBF" "ADBGADBGAK" "JHAIJAABCA" "DBCADBFADB" "GADBGAKJHA"
    /* 2300 */ "IJAABCALBC" "ADBFADBGAD" "BGAKBHAIJH" "AIJALBCADB" "EADBFADBGA" "KBHAIJHAIJ" "AABCADBEAD" "BFADBGADBH" "AIJHAIJAAB" "CADBEADBFA"
    /* 2400 */ "DBGADBGAKJ" "HAIJAABCAD" "BCADBFADBG" "ADBGAKJHAI" "JAABCALBCA" "DBFADBGADB" "GAKBHAIJHA" "IJALBCADBE" "ADBGADBGAK" "BHAIJHAIJA"
    /* 2500 */ "ABCADBEADB" "FADBGADBHA" "IJHAIJAABC" "ADBEADBFAD" "BGADBGAKJH" "AIJAABCADB" "CADBFADBGA" "DBGAKJHAIJ" "AABCALBCAD" "BFADBGADBG"
    /* 2600 */ "AKBHAIJHAI" "JALBCADBEA" "DBGADBGAKB" "HAIJHAIJAA" "BCADBEADBF" "ADBGAKBHAI" "JHAIJAABCA" "DBEADBFADB" "GADBHAIJHA" "IJAABCADBC"
    /* 2700 */ "ADBFADBGAD" "BGAKJHAIJA" "ABCALBCADB" "FADBGADBGA" "KBHAIJHAIJ" "ALBCADBEAD" "BGADBGAKBH" "AIJHAIJAAB" "CADBEADBFA" "DBGAKBHAIJ"
    /* 2800 */ "HAIJAABCAD" "BEADBFADBG" "ADBHAIJHAI" "JAABCADBCA" "DBFADBGADB" "GAKJHAIJAA" "BCALBCADBF" "ADBGADBGAK" "JHAIJHABCA" "LBCADBMADB"
    /* 2900 */ "GADBGAKBHA" "IJHAIJALBC" "ADBEADBFAD" "BGAKBHAIJH" "AIJAABCADB" "EADBFADBGA" "DBHAIJHAIJ" "AABCADBCAD" "BFADBGADBG" "AKJHAIJAAB"
    ;
// A thousand letters and the closing null. A dropped or doubled letter would shift the pattern of
// the years after it.
static_assert(sizeof(kBaseYears) == 1001);

// Years that break the thousand-year repetition.
constexpr std::pair<int, char> kExceptions[] = {
    {1655, 'D'}, {1684, 'G'}, {1686, 'K'}, {1778, 'L'}, {1896, 'E'}, {3116, 'C'}, {4024, 'H'},
    {4035, 'F'}, {4116, 'C'}, {4778, 'L'}, {4863, 'D'}, {4887, 'I'}, {4888, 'J'},
};

// Month lengths per year, plus day offsets used to count and walk without
// stepping month by month (the conversion walks up to 3,500 years).
std::array<std::array<std::uint8_t, 12>, kYears> gMonthDays{};
// One entry more than there are years: the last holds the total number of days, which is the first
// offset past the table.
std::array<std::int32_t, kYears + 1> gYearStart{}; // days from 1500÷01÷01 to 1 Baishakh
// 0 until the table is built, then -1; other values are not used.
std::atomic<int> gReady{0};
std::once_flag gBuildOnce;

char PatternOfYear(int year)
{
    for (const auto &[y, p] : kExceptions)
        if (y == year)
            return p;
    // The second modulo keeps years before 2000 positive: 1999 gives -1, then 999, the last
    // letter. 3000 gives 0, the same letter as 2000.
    const int offset = ((year - 2000) % 1000 + 1000) % 1000;
    return kBaseYears[offset];
}

[[noreturn]] void ThrowOutOfRange()
{
    throw AppError(ErrSubscriptOutOfRange, QStringLiteral("Subscript out of range"));
}

[[noreturn]] void ThrowTypeMismatch()
{
    throw AppError(ErrTypeMismatch, QStringLiteral("Type mismatch"));
}

bool InTable(int year, int month)
{
    return year >= kBSFirstYear && year <= kBSLastYear && month >= 1 && month <= 12;
}

// Days from 1500÷01÷01 to the first day of the month; throws outside the table.
std::int64_t MonthStart(int year, int month)
{
    // Checked before the arrays are indexed, as year and month can come straight from a caller's
    // text.
    if (!InTable(year, month))
        ThrowOutOfRange();
    EnsureBSTable();
    const auto &row = gMonthDays[year - kBSFirstYear];
    std::int64_t days = gYearStart[year - kBSFirstYear];
    for (int m = 0; m < month - 1; ++m)
        days += row[m];
    return days;
}

// The date `offset` days after 1500÷01÷01; throws past the last day of 5000.
BSDateFields FromOffset(std::int64_t offset)
{
    EnsureBSTable();
    if (offset < 0 || offset >= gYearStart[kYears])
        ThrowOutOfRange();
    // Finds the first year starting after the offset, so the year before it contains the day. An
    // offset equal to a year's start belongs to that year.
    const auto next = std::upper_bound(gYearStart.begin(), gYearStart.end(), offset);
    const int index = int(next - gYearStart.begin()) - 1;
    std::int64_t rest = offset - gYearStart[index];
    int month = 0;
    // Offset 31 in the year 1500, whose first month has 31 days, leaves 0 and moves to month 2,
    // giving day 1. The rest is less than the year's length, so the loop stops within the twelve
    // months.
    while (rest >= gMonthDays[index][month])
        rest -= gMonthDays[index][month++];
    return {kBSFirstYear + index, month + 1, int(rest) + 1};
}

int LeadingNumber(QStringView field)
{
    // Stops at the first character that is no digit and gives 0 when there is none, so incomplete
    // dates read as zeros instead of failing.
    int value = 0;
    for (QChar c : field) {
        if (c < u'0' || c > u'9')
            break;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

// A field that must be a whole number: blanks around it allowed, nothing else.
int StrictNumber(QStringView field)
{
    const QStringView t = field.trimmed();
    if (t.isEmpty())
        ThrowTypeMismatch();
    // There is no overflow check: callers pass at most nine characters, and 999,999,999 still fits
    // an int.
    int value = 0;
    for (QChar c : t) {
        if (c < u'0' || c > u'9')
            ThrowTypeMismatch();
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

} // namespace

BSDateFields ReadBSDateFields(QStringView text)
{
    // Year from the first four characters, month from the sixth and seventh, day from the last
    // two; separators are not checked. Unpadded text misreads: "2080/1/5" gives month 1 but day 0,
    // because its last two characters are "/5".
    return {LeadingNumber(text.mid(0, 4)), LeadingNumber(text.mid(5, 2)), LeadingNumber(text.right(2))};
}

QString MakeBSDate(int year, int month, int day)
{
    const QChar sep = legacy::kDateSep[0];
    // Month and day are padded to two digits, so for four-digit years comparing the texts compares
    // the dates. The functions that put two dates in order depend on this.
    return QString::number(year) + sep + QStringLiteral("%1").arg(month, 2, 10, QChar(u'0')) + sep
        + QStringLiteral("%1").arg(day, 2, 10, QChar(u'0'));
}

int BSTableReady()
{
    return gReady.load(std::memory_order_acquire);
}

// Fills the shared arrays without a lock and leaves gReady alone; EnsureBSTable wraps it so that
// threads do not build at once.
void BuildBSTable()
{
    for (int i = 0; i < kYears; ++i)
        gMonthDays[i] = kPatterns[PatternOfYear(kBSFirstYear + i) - 'A'];
    gYearStart[0] = 0;
    for (int i = 0; i < kYears; ++i) {
        int yearDays = 0;
        for (std::uint8_t d : gMonthDays[i])
            yearDays += d;
        // Each year's start is the previous start plus the previous year's length, so the loop
        // must run in order.
        gYearStart[i + 1] = gYearStart[i] + yearDays;
    }
}

void EnsureBSTable()
{
    // Skips the once-flag after the first build. The acquire load pairs with the release store
    // below: a thread that sees -1 also sees the filled arrays.
    if (gReady.load(std::memory_order_acquire) == -1)
        return;
    std::call_once(gBuildOnce, [] {
        BuildBSTable();
        gReady.store(-1, std::memory_order_release);
    });
}

int BSMonthDays(int year, int month)
{
    if (!InTable(year, month))
        ThrowOutOfRange();
    EnsureBSTable();
    return gMonthDays[year - kBSFirstYear][month - 1];
}

QString GetMonthNameNp(int month)
{
    if (month < 1 || month > 12)
        return legacy::kNoMonthName.toString();
    return legacy::kMonthNames[month].toString();
}

// Takes year, month, day separated by "/" or "-", and works out the day count from the calendar's
// first day with QDate. Malformed text and impossible dates give a type mismatch, days outside the
// table an out-of-range error.
QString GetBSFromAD(const QString &adDate)
{
    EnsureBSTable();
    const QStringView text = QStringView(adDate).trimmed();
    int parts[3] = {0, 0, 0};
    int part = 0;
    qsizetype start = 0;
    // Runs one step past the last character, so the end of the text closes the last field as a
    // separator would.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == u'/' || text[i] == u'-') {
            // Stops a fourth field before it is written past the end of parts.
            if (part == 3)
                ThrowTypeMismatch();
            const QStringView field = text.mid(start, i - start);
            if (field.isEmpty() || field.size() > 9)
                ThrowTypeMismatch();
            parts[part++] = StrictNumber(field);
            start = i + 1;
        }
    }
    const QDate day(parts[0], parts[1], parts[2]);
    if (part != 3 || !day.isValid())
        ThrowTypeMismatch();
    // The table starts on 1500÷01÷01, which is 5 April 1443 (proleptic Gregorian).
    const qint64 count = QDate(1443, 4, 5).daysTo(day);
    // Checked while still 64 bits wide, which makes the narrowing to int below lossless.
    if (count < 0 || count >= gYearStart[kYears])
        ThrowOutOfRange();
    return AddBSDays(QStringLiteral("1500/01/01"), int(count));
}

QString AddBSDays(const QString &date, int days)
{
    EnsureBSTable();
    int year = StrictNumber(QStringView(date).mid(0, 4));
    int month = StrictNumber(QStringView(date).mid(5, 2));
    const int day = StrictNumber(QStringView(date).right(2));
    // Counting backwards is not supported.
    if (days < 0)
        throw AppError(ErrInvalidArgument, QStringLiteral("Invalid procedure call or argument"));
    // Any month above 12 becomes month 1 of the next year, 14 as well as 13. Month 0 is left as it
    // is and fails in BSMonthDays.
    if (month > 12) {
        ++year;
        month = 1;
    }
    // The wanted day counted from the start of the given month; the sum is widened so a large days
    // value can't overflow.
    const std::int64_t rest = std::int64_t(days) + day;
    if (rest <= BSMonthDays(year, month))
        return MakeBSDate(year, month, int(rest));
    // The 1 comes off because day 1 is offset 0 within its month: 1500/01/01 plus 31 days has rest
    // 32, so offset 31, the first day of month 2.
    const BSDateFields to = FromOffset(MonthStart(year, month) + rest - 1);
    return MakeBSDate(to.year, to.month, to.day);
}

int GetDaysBetween(QString &first, QString &second)
{
    EnsureBSTable();
    // The arguments are references, so the caller's strings are swapped too and come back in
    // ascending order.
    if (first > second)
        std::swap(first, second);
    BSDateFields a = ReadBSDateFields(first);
    BSDateFields b = ReadBSDateFields(second);
    for (BSDateFields *f : {&a, &b}) {
        if (f->year == 0)
            f->year = 1000;
        if (f->month == 0)
            f->month = 1;
        if (f->day == 0)
            f->day = 1;
    }
    // Within one month no lookup is needed, so this also works for years outside the table.
    if (a.year == b.year && a.month == b.month)
        return b.day - a.day;
    // From day 30 of the first month of 1500 to day 2 of the second: (31 + 2) - (0 + 30) = 3 days.
    return int((MonthStart(b.year, b.month) + b.day) - (MonthStart(a.year, a.month) + a.day));
}

double GetMonthsBetween(QString startDate, QString endDate)
{
    EnsureBSTable();
    // Both dates are taken by value, so this swap stays inside the function, unlike the one in
    // GetDaysBetween.
    if (startDate > endDate)
        std::swap(startDate, endDate);
    const BSDateFields a = ReadBSDateFields(startDate);
    const BSDateFields b = ReadBSDateFields(endDate);
    // A span reaching outside the table (the empty date against a real one) has no month count.
    if ((a.year != b.year || a.month != b.month) && (!InTable(a.year, a.month) || !InTable(b.year, b.month)))
        ThrowOutOfRange();
    int months = 12 * (b.year - a.year) + (b.month - a.month);
    // A month counts once its day is reached: 2080/01/15 to 2080/03/14 is 1, to 2080/03/15 it is
    // 2.
    if (b.day < a.day)
        --months;
    return double(months);
}

} // namespace hv
