#pragma once
// Bikram Sambat calendar: the date text "yyyy÷mm÷dd", the month table for the
// years 1500 to 5000, conversion from Gregorian dates and day/month arithmetic.
//
// Every operation that needs a month length outside the table (year below 1500
// or above 5000, month 0 or above 12) throws hv::AppError(ErrSubscriptOutOfRange).
#include <QString>
#include <QStringView>

namespace hv {

inline constexpr int kBSFirstYear = 1500;
inline constexpr int kBSLastYear = 5000;

// The fields of a date text read by position: year from characters 1-4, month
// from 6-7, day from the last two. Separators are not checked, so "2081/01/07"
// reads like "2081÷01÷07". Each field is its leading digits; none reads as 0.
struct BSDateFields {
    int year = 0;
    int month = 0;
    int day = 0;
};
BSDateFields ReadBSDateFields(QStringView text);

// Year as plain decimal, "÷", month and day with two digits each.
QString MakeBSDate(int year, int month, int day);

// -1 once the month table has been built in this run, 0 before.
int BSTableReady();
// Builds the table on first use; safe to call from any thread, any number of times.
void EnsureBSTable();
// Writes the month lengths of every year; only EnsureBSTable calls it.
void BuildBSTable();

// Days of month 1-12 of a table year.
int BSMonthDays(int year, int month);

// Nepali month name for 1-12, "..." for any other number.
QString GetMonthNameNp(int month);

// Gregorian "yyyy/mm/dd" (also "yyyy-mm-dd") to the BS date text of the same day.
// Not a date: ErrTypeMismatch. Before 5 April 1443 or after the table: out of range.
QString GetBSFromAD(const QString &adDate);

// The BS date `days` days after `date` (days >= 0, else ErrInvalidArgument).
// A day beyond its month carries into the following months; a month above 12
// starts at month 1 of the next year. A field that is not a number: ErrTypeMismatch.
QString AddBSDays(const QString &date, int days);

// Days from the earlier to the later date. When `first` sorts after `second` the
// two caller variables are exchanged first. A year of 0 counts as 1000, a month
// or day of 0 as 1; two dates of the same year and month need no table look-up.
int GetDaysBetween(QString &first, QString &second);

// Whole months from the earlier to the later date, in either order.
double GetMonthsBetween(QString startDate, QString endDate);

} // namespace hv
