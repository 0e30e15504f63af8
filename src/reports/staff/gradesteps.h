#pragma once
// Grade-step counts (window DarbandiDetailsGrade), free of widgets: the serving
// staff of the three counted post classes post by post; permanent staff spread
// over the number of grade steps they hold (0 to 19), temporary and relief
// staff counted per post. Four statements whatever the number of posts: the
// posts with staff of each status, the permanent staff grouped by grade, the
// other counts, and the step amounts of the scale.
#include "frame/sqlparts.h"
#include "reports/common/reportlist.h"

#include <QSqlDatabase>
#include <QString>

namespace hv {
struct OfficeIdentity;
}

namespace hv::staffreports {

// The 24 grid columns: a blank one, the post, the count, steps 0 to 19, an empty one.
QList<reports::ReportColumn> gradeStepColumns();

// The number of steps a grade amount holds at a step amount, rounded half to
// even; the grid column (0 to 19) it counts in: more than 19 steps, and below
// 0, count with 0 steps.
int gradeStepColumn(double grade, double stepAmount);

QList<SqlPart> gradeStepSql();

// Show: the grid below its heading row (the first line is the empty row the
// rebuilding leaves).
reports::ReportList gradeStepCounts(const QSqlDatabase &db);

// The export: office name, district, "ldltM " and today, then the heading row
// and every grid row, cells joined by tabs (in the heading row a cell equal to
// the one before it is empty; a row of empty cells an empty line), CR LF between.
QString gradeStepExportText(const reports::ReportList &grid, const OfficeIdentity &office, const QString &todayBS);

} // namespace hv::staffreports
