/*
 * Builds the disbursement grid and keeps track of its selected line. show turns the criteria into
 * a summary query, whose rows are split by office and instalment code, and buildGrid spreads them
 * over the columns laid out by emptyGrid. Advances and beruju come from a second, unfiltered query
 * and are matched by office id. The cell texts also serve as data: buildGrid adds to cells already
 * written, and the selection and status text read the office id and total back from them.
 */
#include "reports/disbursement/comprehensive.h"

#include "calendar/money.h"
#include "frame/context.h"
#include "frame/kit/calc.h"
#include "frame/lookups.h"
#include "frame/sql.h"
#include "release/codes.h"
#include "release/legacy_strings.h"
#include "release/queries.h"
#include "reports/disbursement/texts.h"

#include <cmath>

namespace hv::disbursement {

using namespace reports;

QStringList levelCodes()
{
    using namespace release::legacy;
    return {kPrimary.toString(), kLowerSecondary.toString(), kSecondary.toString(), kHigherSecondary.toString(),
            kOther.toString()};
}

QStringList instalmentCodes()
{
    using namespace release::legacy;
    return {kFirst.toString(), kSecond.toString(), kThird.toString(), kSundry.toString()};
}

QString quotedList(const QStringList &codes)
{
    QStringList quoted;
    for (const QString &c : codes)
        quoted << QLatin1Char('\'') + c + QLatin1Char('\'');
    return quoted.join(QLatin1Char(','));
}

reports::SumsQuery summaryQuery(const Criteria &c, int headings)
{
    SumsQuery q;
    for (int id = 1; id <= headings; ++id)
        q.headings << id;
    // One row per instalment code lets buildGrid choose the column; without the split a heading's
    // four columns could not be told apart.
    q.byStatus = true;
    q.keep = SumsQuery::Keep::NonZeroTotal;
    q.order = c.sortByAccount ? SumsQuery::Order::ByAccount : SumsQuery::Order::ByOffice;
    ReleaseFilter &f = q.filter;
    f.levels = c.levels;
    f.statuses = c.statuses;
    const int rid = int(Val(c.rid));
    if (rid != 0)
        f.rids = {rid};
    // A text that starts with a number other than 0 searches account numbers.
    if (Val(c.search) != 0)
        f.acNoPrefix = c.search;
    else
        f.namePrefix = c.search;
    return q;
}

GridHeadings gridHeadings(const QSqlDatabase &db, int count)
{
    QHash<int, QString> names;
    for (const release::Heading &h : release::loadHeadings(db))
        names.insert(h.id, h.name);
    GridHeadings g;
    // Ids run without gaps even if a heading row is missing, because headingColumn works out
    // positions from the id alone.
    for (int id = 1; id <= count; ++id) {
        g.ids << id;
        g.names << names.value(id);
    }
    return g;
}

reports::ReportList emptyGrid(const GridHeadings &h)
{
    ReportList list;
    list.fixedColumns = 2;
    QStringList top{SerialHeading, HeadingsHeading};
    // Figures in the system font; the office names and captions in the legacy one.
    list.columns << ReportColumn{SerialHeading, 800, Align::Left, false, true}
                 << ReportColumn{OfficeHeading, 4200, Align::Left};
    const QStringList groups{FirstCaption, SecondCaption, ThirdCaption, SundryMonthlyCaption};
    // Heading cells and columns must grow together. For 2 headings there are 2 + 8 + 3 = 13: id
    // and office in 0 and 1, the headings in 2 to 5 and 6 to 9, then total, advance and beruju in
    // 10 to 12.
    for (int k = 1; k <= h.count(); ++k) {
        top << h.names.at(k - 1);
        for (int g = 1; g < 4; ++g)
            top << QString::number(k);
        for (const QString &caption : groups)
            list.columns << ReportColumn{caption, 1450, Align::Right, false, true};
    }
    top << TotalHeading << QString() << QString();
    list.columns << ReportColumn{TotalHeading, 1600, Align::Right, false, true}
                 << ReportColumn{AdvanceCaption, 1400, Align::Right, false, true}
                 << ReportColumn{BerujuCaption, 1400, Align::Right, false, true};
    list.headRows << top;
    ReportLine empty;
    empty.kind = LineKind::Blank;
    empty.cells = QStringList(list.columnCount(), QString());
    list.lines << empty;
    return list;
}

QString officeLabel(const QString &name, const QString &acNo)
{
    return name + LabelAccount + acNo + LabelEnd;
}

reports::ReportList buildGrid(const GridHeadings &h, const QList<reports::OfficeSums> &summary,
                              const QHash<int, OfficeDeductions> &deductions)
{
    ReportList list = emptyGrid(h);
    // The blank line is set aside so that the first summary row finds an empty list and opens an
    // office line; it returns as the last line.
    const ReportLine empty = list.lines.takeLast();
    const int n = h.count();
    if (n == 0) {
        list.lines << empty;
        return list;
    }
    int office = 0;
    qint64 officeTotal = 0; // paisa
    // Most amounts recur (nothing released, a scale's sum): each text made once and shared.
    AmountTexts amountText(FormatMoney);
    for (const OfficeSums &o : summary) {
        // One row per office: its codes follow one another in the summary's order.
        if (list.lines.isEmpty() || o.sid != office) {
            office = o.sid;
            officeTotal = 0;
            ReportLine line;
            line.key = o.sid;
            line.cells = QStringList(list.columnCount(), QString());
            line.cells[0] = QString::number(o.sid);
            line.cells[1] = officeLabel(o.name, o.acNo);
            list.lines << line;
        }
        QStringList &cells = list.lines.last().cells;
        // The group is the offset 0 to 3 within a heading's four columns: heading 2 with offset 1
        // goes to 2 + 4 + 1 = column 7.
        const int group = int(*release::instalmentGroup(o.status, release::FourthGroup::EveryOtherCode));
        qint64 groupSum = 0;
        for (int k = 1; k <= n; ++k) {
            // Rounded through the written text, so that the total equals the sum of the cells as
            // shown.
            const qint64 amount = paisaOf(money(o.headings.value(k - 1)));
            QString &cell = cells[headingColumn(k, group)];
            // Several codes meet in the fourth group: its cell adds up.
            const qint64 before = group == int(release::InstalmentGroup::SundryMonthly) ? paisaOf(cell) : 0;
            cell = amountText(double(before + amount) / 100.0);
            // Only the new amount counts here, not the cell's sum: a cell of 100.00 that takes
            // 150.00 more shows 250.00, while the total grows by 150.00.
            groupSum += amount;
        }
        officeTotal += groupSum;
        // Rewritten after each code of the office, so its last row leaves the full total.
        cells[totalColumn(n)] = amountText(double(officeTotal) / 100.0);
        const OfficeDeductions d = deductions.value(o.sid);
        cells[advanceColumn(n)] = amountText(d.advance);
        cells[berujuColumn(n)] = amountText(d.beruju);
    }
    // The other texts in a few blocks: replacing the grid frees little.
    reports::CellBlocks blocks;
    for (ReportLine &line : list.lines)
        blocks.pack(line.cells);
    list.lines << empty;
    return list;
}

int officeOfCell(const QString &cell)
{
    QString text = cell;
    text.remove(RowMark);
    return int(Val(text));
}

QString bankText(const QSqlDatabase &db, int sid)
{
    const auto r = firstRow(db, QStringLiteral("SELECT BCode, AcNo FROM School WHERE SID = ?"), sid);
    if (!r)
        return {};
    const QString code = textOr(r->value(0));
    if (code.isEmpty())
        return {};
    return code + QStringLiteral(" (") + textOr(r->value(1)) + QStringLiteral(")");
}

ComprehensiveReport::ComprehensiveReport(QSqlDatabase db) : db_(std::move(db))
{
    headings_ = gridHeadings(db_, getHeadingCount());
    grid_ = emptyGrid(headings_);
}

void ComprehensiveReport::show()
{
    // The count comes from the headings already held, so names are read afresh while the number of
    // columns stays as it was at construction.
    headings_ = gridHeadings(db_, headingCount());
    QList<OfficeSums> summary;
    QHash<int, OfficeDeductions> deductions;
    if (headingCount() > 0) {
        SumsQuery all; // every release of every office, whatever the criteria
        for (const OfficeSums &o : officeSums(db_, all))
            deductions.insert(o.sid, {o.advance, o.beruju});
        summary = officeSums(db_, summaryQuery(criteria, headingCount()));
    }
    grid_ = buildGrid(headings_, summary, deductions);
}

QList<int> ComprehensiveReport::listedOffices() const
{
    QList<int> out;
    for (const ReportLine &l : grid_.lines) {
        const int sid = l.cells.isEmpty() ? 0 : officeOfCell(l.cells.first());
        if (sid != 0)
            out << sid;
    }
    return out;
}

void ComprehensiveReport::mark(int row, bool on)
{
    if (row < 0 || row >= grid_.lines.size() || grid_.lines.at(row).cells.isEmpty())
        return;
    QString &cell = grid_.lines[row].cells[0];
    // Removing first keeps a line marked twice from carrying two marks.
    cell.remove(RowMark);
    if (on)
        cell.prepend(RowMark);
}

int ComprehensiveReport::selectRow(int row, bool statement)
{
    if (row < 0 || row >= grid_.lines.size())
        return -1;
    int unmarked = -1;
    // With row 2 selected, choosing 5 unmarks 2 and returns 2; choosing 5 again returns -1. The
    // old index is checked because show may have rebuilt the grid with fewer lines.
    if (selectedRow_ != row && selectedRow_ >= 0 && selectedRow_ < grid_.lines.size()) {
        mark(selectedRow_, false);
        unmarked = selectedRow_;
    }
    mark(row, true);
    selectedRow_ = row;
    // officeOfCell strips the mark just set. The blank line gives 0, which is handed over like an
    // id.
    selectedOffice_ = officeOfCell(grid_.lines.at(row).cells.value(0));
    ctx().detailsSID = selectedOffice_;
    if (statement)
        ctx().statementSID = selectedOffice_;
    return unmarked;
}

bool ComprehensiveReport::enterGrid(int currentRow)
{
    // Once a line is selected, a returning focus must not move the selection.
    if (selectedRow_ >= 0 || currentRow < 0 || currentRow >= grid_.lines.size())
        return false;
    selectRow(currentRow, false);
    return true;
}

QString ComprehensiveReport::statusText() const
{
    if (selectedRow_ < 0 || selectedRow_ >= grid_.lines.size())
        return {};
    // The total is read back from the grid text, at column 10 when there are 2 headings.
    const double total = Val(grid_.lines.at(selectedRow_).cells.value(totalColumn(headingCount())));
    return StatusTotal + calc::plainNumber(total) + StatusBank + bankText(db_, selectedOffice_);
}

} // namespace hv::disbursement
