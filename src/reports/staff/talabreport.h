#pragma once
// The district salary and grade report (window TalabPratibedan), free of
// widgets: every serving staff member of the picked statuses and posts in one
// of three formats, filled by one builder with a small rule per format (its
// columns, its staff query, its order and the kinds of row it adds).
// - Grade: the salary and grade report proper, grouped under office heading
//   rows, with the grade held before the last re-basing (the grade history,
//   read once and searched in memory);
// - Record: staff record sheet by name, restricted by the level-class choice;
// - Local: staff record sheet by local level and office, separator rows
//   between offices of different names.
// Every format ends with a blank row and the count row. Two statements per
// Show whatever the number of staff.
#include "frame/sqlparts.h"
#include "reports/common/reportlist.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace hv::staffreports {

enum class TalabFormat { Grade, Record, Local };

// The format a box text chooses: "Format1" and "Format2"; anything else
// (also nothing chosen) is the third.
TalabFormat talabFormatOf(const QString &boxText);

struct TalabInput {
    QStringList statuses; // ticked status codes; never empty
    QList<int> posts;     // ticked post keys; none lists nobody
    QString levelChoice;  // the level-class box (second and third formats)
    TalabFormat format = TalabFormat::Local;
};

// The one staff statement of a Show.
SqlPart talabStaffSql(const TalabInput &in);

// The headings of a format: its columns (column 0 the hidden key) and one
// empty line.
reports::ReportList talabHeadings(TalabFormat format);

// Clears list to the format's headings and fills it. Rows written before a
// failure stay in the list.
void fillTalab(const QSqlDatabase &db, const TalabInput &in, reports::ReportList &list);

// A whole number as "0" (minDigits 1) or "00" (2): rounded to the nearest,
// a half away from zero.
QString wholeText(double value, int minDigits);

} // namespace hv::staffreports
