/*
 * Lays two table views over one model and one selection model, so that the left columns can stand
 * still while the rest scrolls sideways. Column widths and row heights pass by signal from the
 * main view to the overlay, and vertical scrolling passes both ways. Both views wear a header that
 * works out its merged cells at each paint from the rows it was given. showList() sets the widths,
 * then the header rows and heights, and places the overlay last, because the overlay is measured
 * from the finished widths and header.
 */
#include "reports/common/reportgrid.h"

#include "frame/kit/windowparts.h"
#include "reports/common/reportmodel.h"

#include <QFocusEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QTableView>

namespace hv::reports {

GridHeader::GridHeader(QWidget *parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(false);
    setHighlightSections(false);
    setDefaultAlignment(Qt::AlignCenter);
}

// The last row is taken as the captions, so the caller must put them there: spanOf() does not
// merge that row sideways. A new number of rows changes the height, hence updateGeometry() as well
// as the repaint.
void GridHeader::setRows(const QList<QStringList> &rows, int fixedColumns)
{
    rows_ = rows;
    fixed_ = fixedColumns;
    updateGeometry();
    viewport()->update();
}

// Rows may differ in length. A place past the end of one reads as empty text, so neighbouring gaps
// compare equal and merge like other equal cells.
QString GridHeader::cell(int row, int column) const
{
    if (row < 0 || row >= rows_.size())
        return {};
    const QStringList &r = rows_.at(row);
    return column >= 0 && column < r.size() ? r.at(column) : QString();
}

// With one fixed column and the rows (Office, Salary, Salary) over (Office, Basic, Grade), cell
// 0,0 spans rows 0 to 1, while cells 0,1 and 0,2 both give columns 1 to 2. The cells of one merged
// box agree on its span, and paintSection() relies on that.
GridHeader::Span GridHeader::spanOf(int row, int column) const
{
    Span s{column, column, row, row};
    const int last = int(rows_.size()) - 1;
    if (column < fixed_) {
        while (s.top > 0 && cell(s.top - 1, column) == cell(row, column))
            --s.top;
        while (s.bottom < last && cell(s.bottom + 1, column) == cell(row, column))
            ++s.bottom;
        return s;
    }
    // Across, in the rows above the captions, never into the fixed columns.
    if (row < last) {
        const QString text = cell(row, column);
        while (s.left > fixed_ && cell(row, s.left - 1) == text)
            --s.left;
        // count() has to bound this walk: cell() gives empty text past the end of a row, so an
        // empty heading would otherwise go on merging without end.
        while (s.right + 1 < count() && cell(row, s.right + 1) == text)
            ++s.right;
    }
    return s;
}

int GridHeader::rowHeight() const
{
    return fontMetrics().height() + 8;
}

QSize GridHeader::sizeHint() const
{
    QSize s = QHeaderView::sizeHint();
    if (!rows_.isEmpty())
        s.setHeight(rowHeight() * int(rows_.size()));
    return s;
}

void GridHeader::setTextColour(const QColor &colour)
{
    colour_ = colour;
    viewport()->update();
}

void GridHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    if (rows_.isEmpty()) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }
    // Each section paints its share of the merged cells it lies under.
    painter->save();
    painter->setClipRect(rect);
    const int h = rowHeight();
    // Steps by span, not by row: a cell merged over rows 0 to 2 is drawn once and the next pass
    // starts at row 3.
    for (int row = 0; row < rows_.size();) {
        const Span s = spanOf(row, logicalIndex);
        // The box is the whole merged cell, so it may reach beyond rect on either side. Over two
        // sections of 80 and 120 pixels it is 200 wide, and the clip leaves each section its own
        // slice; the slices join because both compute the same box and place the text in it alike.
        const int x0 = sectionViewportPosition(s.left);
        const int x1 = sectionViewportPosition(s.right) + sectionSize(s.right);
        const QRect box(x0, s.top * h, x1 - x0, (s.bottom - s.top + 1) * h);

        QStyleOptionHeader opt;
        initStyleOption(&opt);
        opt.rect = box;
        opt.section = logicalIndex;
        opt.position = QStyleOptionHeader::Middle;
        style()->drawControl(QStyle::CE_HeaderSection, &opt, painter, this);
        QFont f = font();
        // The weight is settled before the text is measured, since bold letters can run wider and
        // change whether the caption fits.
        f.setBold(s.top == 0);
        painter->setFont(f);
        painter->setPen(colour_.isValid() ? colour_ : palette().color(QPalette::ButtonText));
        // A caption wider than its cell keeps its beginning in sight rather than losing both ends.
        const QRect inner = box.adjusted(3, 0, -3, 0);
        const QString text = cell(row, logicalIndex);
        const bool fits = QFontMetrics(f).horizontalAdvance(text) <= inner.width();
        painter->save();
        // Narrows the section's clip instead of replacing it. The inner save and restore undo this
        // before the next row, whose box lies outside this one.
        painter->setClipRect(inner.intersected(rect), Qt::IntersectClip);
        painter->drawText(inner, (fits ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter) | Qt::TextSingleLine, text);
        painter->restore();
        row = s.bottom + 1;
    }
    painter->restore();
}

void ReportGrid::setHeadingColour(const QColor &colour)
{
    header_->setTextColour(colour);
    fixedHeader_->setTextColour(colour);
}

// The order of the steps matters: setModel() creates the selection model that the overlay shares
// and that a signal below is connected to, so changing either model later would leave those ties
// on the old one. A model passed in keeps its owner, while one made here is a child of the grid.
ReportGrid::ReportGrid(QWidget *parent, ReportModel *model)
    : QTableView(parent), model_(model ? model : new ReportModel(this))
{
    setModel(model_);
    header_ = new GridHeader(this);
    setHorizontalHeader(header_);
    verticalHeader()->hide();
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setContextMenuPolicy(Qt::CustomContextMenu);
    setWordWrap(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setFont(legacyFont());
    // Measured after setFont(), so the row height follows the grid's font; the overlay copies this
    // value to keep its rows level.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);

    // The fixed columns: a second view of the same rows over the left edge.
    fixedView_ = new QTableView(this);
    fixedHeader_ = new GridHeader(fixedView_);
    fixedView_->setHorizontalHeader(fixedHeader_);
    fixedView_->setModel(model_);
    // Must follow the overlay's own setModel(), which gives it a separate selection model. With
    // the shared one, a click in either view moves the selection in both.
    fixedView_->setSelectionModel(selectionModel());
    // The overlay takes no keyboard focus, so key handling and entered() stay with the main grid.
    fixedView_->setFocusPolicy(Qt::NoFocus);
    fixedView_->verticalHeader()->hide();
    fixedView_->setSelectionBehavior(QAbstractItemView::SelectRows);
    fixedView_->setSelectionMode(QAbstractItemView::SingleSelection);
    fixedView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fixedView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fixedView_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fixedView_->setContextMenuPolicy(Qt::CustomContextMenu);
    fixedView_->setWordWrap(false);
    fixedView_->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    fixedView_->setStyleSheet(QStringLiteral("QTableView { border: none; }"));
    viewport()->stackUnder(fixedView_);
    fixedView_->hide();

    // Tied both ways, so the wheel over the overlay scrolls the grid too. The pair does not loop,
    // because a scroll bar set to the value it already has emits nothing.
    connect(fixedView_->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(), &QScrollBar::setValue);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, fixedView_->verticalScrollBar(), &QScrollBar::setValue);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        if (column < fixed_) {
            fixedView_->setColumnWidth(column, size);
            layOutFixed();
        }
    });
    connect(verticalHeader(), &QHeaderView::sectionResized, this,
            [this](int row, int, int size) { fixedView_->setRowHeight(row, size); });

    // One connection serves both views, as they share the selection model. An invalid index
    // reports row and column -1.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &now, const QModelIndex &before) {
                emit currentCellChanged(now.row(), now.column(), before.row(), before.column());
            });
    connect(this, &QTableView::clicked, this, [this](const QModelIndex &i) { emit rowClicked(i.row()); });
    connect(this, &QTableView::doubleClicked, this, [this](const QModelIndex &i) { emit rowDoubleClicked(i.row()); });
    connect(fixedView_, &QTableView::clicked, this, [this](const QModelIndex &i) { emit rowClicked(i.row()); });
    connect(fixedView_, &QTableView::doubleClicked, this, [this](const QModelIndex &i) { emit rowDoubleClicked(i.row()); });
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        emit rowMenuRequested(rowAt(pos.y()), viewport()->mapToGlobal(pos));
    });
    // The position is in the coordinates of the view that was clicked, so this view's own rowAt()
    // and viewport must translate it.
    connect(fixedView_, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        emit rowMenuRequested(fixedView_->rowAt(pos.y()), fixedView_->viewport()->mapToGlobal(pos));
    });
}

ReportGrid::~ReportGrid() = default;

void ReportGrid::showList(const ReportList &list)
{
    model_->show(list, false, font());
    showList();
}

void ReportGrid::showList()
{
    const ReportList &list = model_->list();
    for (int c = 0; c < list.columnCount(); ++c) {
        const ReportColumn &col = list.columns.at(c);
        setColumnHidden(c, col.hidden);
        if (!col.hidden)
            setColumnWidth(c, twipsToPixels(col.twips));
    }
    QList<QStringList> heads = list.headRows;
    heads << list.captions();
    // Clamped to the columns there are: a list of 3 columns asking for 5 fixed ones gets 3.
    fixed_ = qBound(0, list.fixedColumns, list.columnCount());
    header_->setRows(heads, fixed_);
    fixedHeader_->setRows(heads, fixed_);
    // The header's height follows its rows.
    header_->setFixedHeight(header_->sizeHint().height());
    fixedHeader_->setFixedHeight(header_->sizeHint().height());
    // The resize signals of the first loop were handled with the previous list's fixed_, so the
    // widths are copied again now that the new value is set.
    for (int c = 0; c < list.columnCount(); ++c) {
        fixedView_->setColumnHidden(c, c >= fixed_ || list.columns.at(c).hidden);
        if (c < fixed_)
            fixedView_->setColumnWidth(c, columnWidth(c));
    }
    fixedView_->setVisible(fixed_ > 0);
    layOutFixed();
}

void ReportGrid::setCellText(int row, int column, const QString &text)
{
    model_->setCellText(row, column, text);
}

QString ReportGrid::text(int row, int column) const
{
    return model_->text(row, column);
}

int ReportGrid::rowCount() const
{
    return model_->rowCount();
}

int ReportGrid::columnCount() const
{
    return model_->columnCount();
}

void ReportGrid::setCurrentCell(int row, int column)
{
    setCurrentIndex(row < 0 ? QModelIndex() : model_->index(row, qMax(0, column)));
}

int ReportGrid::fixedWidth() const
{
    int w = 0;
    for (int c = 0; c < fixed_; ++c)
        if (!isColumnHidden(c))
            w += columnWidth(c);
    return w;
}

void ReportGrid::layOutFixed()
{
    if (fixed_ <= 0)
        return;
    // Begins just inside the frame and covers the header's height as well as the viewport's, so
    // the overlay's header lies exactly over the left part of the main one.
    fixedView_->setGeometry(frameWidth(), frameWidth(), fixedWidth(),
                            viewport()->height() + horizontalHeader()->height());
}

void ReportGrid::focusInEvent(QFocusEvent *event)
{
    QTableView::focusInEvent(event);
    emit entered();
}

void ReportGrid::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter is consumed here even on the last row, where nothing moves; the base class does not
    // get to act on it.
    if (enter && enterMovesDown_ && event->modifiers() == Qt::NoModifier) {
        const int row = currentRow();
        if (row >= 0 && row + 1 < rowCount())
            setCurrentCell(row + 1, qMax(0, currentColumn()));
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void ReportGrid::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    layOutFixed();
}

QModelIndex ReportGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex current = QTableView::moveCursor(action, modifiers);
    // A cell moved to under the fixed columns scrolls into view beside them.
    if (action == MoveLeft && current.column() >= fixed_ && visualRect(current).left() < fixedWidth()) {
        // The shift is negative: a cell whose left edge is at 40 under fixed columns 100 wide
        // gives -60, and the bar goes from 200 to 140, which puts the cell right beside them.
        const int shift = visualRect(current).left() - fixedWidth();
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + shift);
    }
    return current;
}

void ReportGrid::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    // An invalid index has column -1, so it falls through to the validity check below.
    if (index.column() >= fixed_) {
        QTableView::scrollTo(index, hint);
        return;
    }
    // A cell of the fixed columns scrolls the rows only, never sideways.
    if (!index.isValid())
        return;
    QScrollBar *bar = verticalScrollBar();
    // With row 10 at the top, going to row 7 takes 3 off the bar. The row at the bottom edge may
    // be cut off, so reaching it already moves the bar by 1. When the rows end above that edge,
    // last is -1 and nothing needs scrolling down.
    const int first = rowAt(0);
    const int last = rowAt(viewport()->height() - 1);
    if (index.row() < first)
        bar->setValue(bar->value() - (first - index.row()));
    else if (last >= 0 && index.row() >= last)
        bar->setValue(bar->value() + index.row() - last + 1);
}

} // namespace hv::reports
