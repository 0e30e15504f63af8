#pragma once
// The two export forms of a report list, both put on the clipboard before a new
// workbook opens for the user to paste into:
// - the grid form (CopyGridToExcel): office name, district, the fiscal-year
//   heading line, the captions and the lines, hidden columns left out;
// - the list form: office name, district, the report's own head lines (most
//   have none), then the captions of every column (hidden ones included) and
//   every line.
#include "frame/kit/export.h"
#include "reports/common/reportlist.h"

#include <QString>
#include <QStringList>

namespace hv::reports {

// The list as a grid: its heading rows, the captions, then every line.
GridData gridData(const ReportList &list);

// The clipboard text of the list form. Lines are joined by CR LF and the last
// line (the captions, when the list is empty) has none.
QString listText(const ReportList &list, const QStringList &headLines = {});

void exportGrid(const ReportList &list);
void exportList(const ReportList &list, const QStringList &headLines = {});

} // namespace hv::reports
