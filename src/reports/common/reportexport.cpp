/*
 * Flattens a report list into a grid with hidden-column flags or into plain text under the
 * office's name and district, and hands the result to the clipboard and spreadsheet helpers.
 */
#include "reports/common/reportexport.h"

#include "frame/context.h"

namespace hv::reports {

GridData gridData(const ReportList &list)
{
    GridData grid;
    grid.rows.reserve(list.headRows.size() + list.lines.size() + 1);
    grid.rows << list.headRows;
    grid.rows << list.captions();
    for (const ReportLine &l : list.lines)
        grid.rows << l.cells;
    // One flag per column in column order, so flag c belongs to cell c of each row added above.
    for (const ReportColumn &c : list.columns)
        grid.hidden << c.hidden;
    return grid;
}

QString listText(const ReportList &list, const QStringList &headLines)
{
    const OfficeIdentity &office = ctx().office;
    QStringList head{office.officeName, office.districtName};
    head << headLines;
    QString text = listExportText(head, list.captions(), list.rows());
    // With no lines the captions end the text.
    if (list.lines.isEmpty() && text.endsWith(QStringLiteral("\r\n")))
        text.chop(2);
    return text;
}

void exportGrid(const ReportList &list)
{
    CopyGridToExcel(gridData(list));
}

void exportList(const ReportList &list, const QStringList &headLines)
{
    putOnClipboard(listText(list, headLines));
    OpenExcelSheet();
}

} // namespace hv::reports
