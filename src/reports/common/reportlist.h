#pragma once
// The list a report window shows, free of widgets: its columns and its lines
// (data, group heading, subtotal, separator, total, blank), each line with its
// cells in column order, bold and colour, an optional tick and the key of the
// record it stands for. ListBuilder writes the recurring shapes; every total it
// writes adds the amount cells as they were written, so a printed total always
// equals the lines above it.
//
//   hv::reports::ReportList list;
//   list.columns = {{"l;=g+=", 800}, {"gfd", 3000}, {"/sd", 1400, Align::Right}};
//   hv::reports::ListBuilder b(list, {2});            // column 2 is summed
//   b.addData({"1", "Ram", hv::reports::money(1500.005)}, 1);
//   b.addSeparator(hv::reports::runs(list, 16));
//   b.addTotal({{1, "hDdfM "}});
#include "calendar/error.h"
#include "layouts/layout.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <vector>

namespace hv::reports {

using report::Align;

// A single blank: what the lists write into a cell that shows nothing.
inline const QString Blank = QStringLiteral(" ");

struct ReportColumn {
    QString caption;
    int twips = 1440;             // width as laid out
    Align align = Align::Left;
    bool hidden = false;          // zero width: kept in the data and the export, never shown
    bool plainFont = false;       // figures: shown in the system font, not the legacy one
};

enum class LineKind { Data, GroupHeading, Subtotal, Separator, Total, Blank };

struct ReportLine {
    LineKind kind = LineKind::Data;
    QStringList cells;            // one per column
    bool bold = false;
    QColor colour;                // invalid: the list's own
    QMap<int, QColor> background; // a look of single cells: column -> back colour
    bool ticked = false;
    qint64 key = 0;               // the record a data line stands for; 0: none
};

// Keeps the texts of many lines' cells in a few large blocks instead of one
// allocation per cell, so that a list of tens of thousands of lines is made,
// replaced and freed in a few thousand allocations rather than millions. Each
// cell stays an ordinary QString that shares its block (a change to it copies
// it out first); a block goes with the last cell that uses it.
class CellBlocks {
public:
    CellBlocks() = default;
    CellBlocks(const CellBlocks &) = delete;
    CellBlocks &operator=(const CellBlocks &) = delete;

    // Moves the texts of cells into the current block; cells without an
    // allocation of their own (null, empty, literals) stay as they are, and a
    // cell equal to the same column's last packed text shares that one.
    void pack(QStringList &cells);

private:
    QString block_; // the block being filled, and one hold on it
    qsizetype used_ = 0;
    QStringList last_;          // each column's last text, packed
    std::vector<bool> copied_;  // the cells of the line being packed that go into the block
};

// A colour as the old programs wrote it: one number, red in the low byte.
QColor colourValue(int bgr);

class ReportList {
public:
    QList<ReportColumn> columns;
    QList<ReportLine> lines;
    // A grid with more than one heading row: the rows above the captions, one
    // cell per column. In them equal neighbours merge across; in the fixed
    // columns equal heading cells merge down.
    QList<QStringList> headRows{};
    // Grid columns from the left that stay in view when the grid scrolls sideways.
    int fixedColumns = 0;

    int columnCount() const { return int(columns.size()); }
    QStringList captions() const;
    // Every line's cells, in list order.
    QList<QStringList> rows() const;
    int count(LineKind kind) const;
    int dataCount() const { return count(LineKind::Data); }
    // The keys of the ticked data lines, in list order (other kinds never count).
    QList<qint64> tickedKeys() const;
    void clear() { lines.clear(); }
};

// A fill that failed part-way: the error, carrying the lines added until then,
// which the window keeps on show (ReportWindow::runFill).
class PartialList : public AppError {
public:
    PartialList(const AppError &error, ReportList sofar) : AppError(error), list(std::move(sofar)) {}
    ReportList list;
};

// Runs a fill that adds to list; an error on the way leaves as PartialList with list.
template <typename F>
void fillKeepingRows(ReportList &list, F &&fill)
{
    try {
        fill();
    } catch (const PartialList &) {
        throw;
    } catch (const AppError &e) {
        throw PartialList(e, list);
    }
}

// An amount as a list cell: "0.00" of the amount rounded once to the paisa.
QString money(double amount);

// A cell's amount in paisa as written ("1,234.50" and "1234.5" read alike;
// a text without a number reads 0).
qint64 paisaOf(const QString &cell);

// Running sums of some columns, kept in whole paisa so adding is exact.
class ColumnSums {
public:
    ColumnSums() = default;
    explicit ColumnSums(QList<int> columns);

    const QList<int> &columns() const { return columns_; }
    // Adds the cells of the summed columns, as written.
    void add(const QStringList &cells);
    // Adds an amount in paisa to one summed column.
    void add(int column, qint64 paisa)
    {
        if (column >= 0 && std::size_t(column) < paisa_.size())
            paisa_[std::size_t(column)] += paisa;
    }
    void add(const ColumnSums &other);
    void clear();
    qint64 paisa(int column) const
    {
        return column >= 0 && std::size_t(column) < paisa_.size() ? paisa_[std::size_t(column)] : 0;
    }
    double value(int column) const { return double(paisa(column)) / 100.0; }
    QString text(int column) const { return money(value(column)); }

private:
    QList<int> columns_;
    std::vector<qint64> paisa_; // by column number; a column not summed stays 0
};

// "=" runs for a separator line: run characters in every column, the given
// columns their own length (0: a blank).
QList<int> runs(const ReportList &list, int run, const QMap<int, int> &own = {});

// Writes lines into a list. Data lines add their summed cells to the group's
// and the grand sums; a group heading restarts the serial and the group sums.
class ListBuilder {
public:
    ListBuilder(ReportList &list, QList<int> sumColumns);

    ReportList &list() { return list_; }

    // A data line; missing cells are blank.
    ReportLine &addData(QStringList cells, qint64 key = 0, bool ticked = false);
    // The serial of the next data line of the group (1, 2, ...); each call counts one.
    int nextSerial() { return ++serial_; }

    // A group heading line (bold, in colour when given); the serial and the
    // group sums start again. blankBefore puts an empty line first.
    ReportLine &addGroupHeading(const QMap<int, QString> &cells, QColor colour = {}, bool blankBefore = false);
    // The serial and the group sums start again without a heading line.
    void restartGroup();

    // True when the value of key differs from the last one given (the first
    // call always); the grouping key of the next data line.
    bool groupChanges(const QString &key);

    // A subtotal line (bold): the group's sums under the summed columns, the
    // labels elsewhere, blanks in the rest.
    ReportLine &addSubtotal(const QMap<int, QString> &labels);
    // The grand total line (bold), the same way from the grand sums.
    ReportLine &addTotal(const QMap<int, QString> &labels);
    // A line of "=" runs (runs()); hidden columns get a blank.
    ReportLine &addSeparator(const QList<int> &runs);
    // A line with no text.
    ReportLine &addBlank();

    const ColumnSums &groupSums() const { return group_; }
    const ColumnSums &grandSums() const { return grand_; }
    int dataLines() const { return data_; }

private:
    ReportLine &append(ReportLine line);
    ReportLine &sumLine(LineKind kind, const ColumnSums &sums, const QMap<int, QString> &labels);
    QStringList blankCells() const;

    ReportList &list_;
    ColumnSums group_, grand_;
    int serial_ = 0;
    int data_ = 0;
    bool keyed_ = false;
    QString lastKey_;
    CellBlocks blocks_;
};

} // namespace hv::reports
