#pragma once
// The grid form of a report list: a table whose heading rows (the list's head
// rows over its captions) stand fixed in its header, merged as the list says,
// and whose fixed columns stay in view when it scrolls sideways. Grid row r
// shows line r of the list; the grid only shows it and hands clicks back.
#include "reports/common/reportlist.h"

#include <QColor>
#include <QHeaderView>
#include <QList>
#include <QPoint>
#include <QStringList>
#include <QTableView>

namespace hv::reports {

class ReportModel;

// A horizontal header of several caption rows: equal neighbours of a row
// above the last merge across, equal cells of the fixed columns merge down.
class GridHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit GridHeader(QWidget *parent = nullptr);

    void setRows(const QList<QStringList> &rows, int fixedColumns);
    const QList<QStringList> &rows() const { return rows_; }
    // The colour the headings are written in (invalid: the style's).
    void setTextColour(const QColor &colour);
    QColor textColour() const { return colour_; }

    // The cells (first and last column, first and last row) a heading cell
    // spans once merged.
    struct Span {
        int left, right, top, bottom;
    };
    Span spanOf(int row, int column) const;

    QSize sizeHint() const override;

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    QString cell(int row, int column) const;
    int rowHeight() const;

    QList<QStringList> rows_;
    int fixed_ = 0;
    QColor colour_;
};

class ReportGrid : public QTableView {
    Q_OBJECT
public:
    // Shows model's list (a model of its own when none is given).
    explicit ReportGrid(QWidget *parent = nullptr, ReportModel *model = nullptr);
    ~ReportGrid() override;

    // Shows the list: its heading rows in the header, its lines as rows.
    void showList(const ReportList &list);
    // Shows the list the model holds now (after ReportModel::show).
    void showList();
    // One cell's text, as the list would now show it.
    void setCellText(int row, int column, const QString &text);
    QString text(int row, int column) const;
    ReportModel *reportModel() const { return model_; }
    int rowCount() const;
    int columnCount() const;
    int currentRow() const { return currentIndex().row(); }
    int currentColumn() const { return currentIndex().column(); }
    // Makes the cell current; a row below 0 leaves no cell current.
    void setCurrentCell(int row, int column);
    GridHeader *gridHeader() const { return header_; }
    // The heading rows written in this colour (both over the scrolled and the fixed columns).
    void setHeadingColour(const QColor &colour);
    // Enter on a row moves the current cell one row down (the last row stays).
    void setEnterMovesDown(bool on) { enterMovesDown_ = on; }

signals:
    // The current cell moved (-1: none), as the clerk or the program moved it.
    void currentCellChanged(int row, int column, int previousRow, int previousColumn);
    void rowClicked(int row);
    void rowDoubleClicked(int row);
    // The right button over the grid; row -1 over no row.
    void rowMenuRequested(int row, QPoint globalPos);
    // The grid got the focus.
    void entered();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;

private:
    void layOutFixed();
    int fixedWidth() const;

    ReportModel *model_ = nullptr;
    GridHeader *header_ = nullptr;
    QTableView *fixedView_ = nullptr;
    GridHeader *fixedHeader_ = nullptr;
    int fixed_ = 0;
    bool enterMovesDown_ = false;
};

} // namespace hv::reports
