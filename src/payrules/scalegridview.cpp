/*
 * Shows a ScaleGrid as a one-row table and turns keys, clicks and focus changes into calls on it.
 * The amounts live in the model; the table items are copies that refresh() brings up to date.
 * Editing uses one line edit laid over a cell: openEditor() places it, commitEditor() hands its
 * text to the model, and Esc, scrolling or lost focus drops the text. Both ways out pass through
 * editorLeft(), while editCol_ outlives the editor for a late calculator result.
 */
#include "payrules/scalegridview.h"

#include "calendar/money.h"
#include "frame/context.h"
#include "frame/kit/export.h"
#include "frame/kit/expcalc.h"
#include "frame/kit/inputhelpers.h"
#include "frame/kit/keyfilters.h"
#include "frame/prompter.h"
#include "frame/kit/prompts.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <algorithm>

namespace hv::payrules {

namespace {

// Widths are kept in twips, 15 to a pixel on a 96 dpi screen.
int pixels(int twips)
{
    // The division drops the fraction: 1000 twips give 66 pixels.
    return twips / 15;
}

} // namespace

// The model is held by reference and must outlive the view. The table's own editing is switched
// off, so typing reaches a cell through the model.
ScaleGridView::ScaleGridView(ScaleGrid &model, QWidget *parent) : QTableWidget(1, 0, parent), m_(model)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    verticalHeader()->hide();
    QFont heading(LegacyFontName);
    heading.setBold(true);
    horizontalHeader()->setFont(heading);
    horizontalHeader()->setSectionsClickable(false);

    editor_ = new QLineEdit(viewport());
    editor_->setObjectName(QStringLiteral("txtNumber"));
    editor_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    editor_->hide();
    installAmountFilter(editor_);
    editor_->installEventFilter(this); // after the number filter, so it sees the keys first

    connect(this, &QTableWidget::currentCellChanged, this, [this] { recomputeQuietly(); });
    refresh();
}

bool ScaleGridView::editorOpen() const
{
    return editor_->isVisible();
}

void ScaleGridView::refresh()
{
    const int columns = m_.columnCount();
    if (columnCount() != columns)
        setColumnCount(columns);
    setHorizontalHeaderLabels(m_.headers());
    // Widths are set only when the column count changes, so a width the user has dragged survives
    // the refresh after an edit.
    if (builtColumns_ != columns) {
        builtColumns_ = columns;
        for (int c = 0; c < columns; ++c) {
            const int w = m_.columnWidth(c);
            setColumnWidth(c, w > 0 ? pixels(w) : horizontalHeader()->defaultSectionSize());
        }
    }
    for (int c = 0; c < columns; ++c) {
        QTableWidgetItem *cell = item(0, c);
        if (!cell) {
            cell = new QTableWidgetItem;
            cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            setItem(0, c, cell);
        }
        if (cell->text() != m_.cell(c))
            cell->setText(m_.cell(c));
        cell->setBackground(m_.isComputed(c) ? QBrush(QColor::fromRgb(ComputedCellRgb)) : QBrush());
    }
}

void ScaleGridView::openEditor(int col, const QString &text)
{
    if (!m_.canEdit(col))
        return;
    editCol_ = col;
    // Moving the current cell can scroll the grid, so it comes before the cell's rectangle is read
    // and before the editor shows; a later scroll would close the editor.
    setCurrentCell(0, col);
    const QRect cell = visualRect(model()->index(0, col));
    editor_->setFont(font());
    // The editor starts two pixels left of and above the cell but ends on the same edges: a cell
    // at x 100, 80 wide, gets an editor at 98, 82 wide.
    editor_->setGeometry(cell.x() - 2, cell.y() - 2, cell.width() + 2, cell.height() + 2);
    editor_->setText(ScaleGrid::editorStartText(text));
    editor_->setCursorPosition(int(editor_->text().size()));
    m_.editorEntered();
    editor_->show();
    editor_->setFocus(Qt::OtherFocusReason);
    emit changed();
}

void ScaleGridView::cancelEditor()
{
    if (!editorOpen())
        return;
    // Taking the focus back already runs editorLeft() through the editor's FocusOut; the direct
    // call covers an editor without the focus and otherwise finds it hidden.
    setFocus(Qt::OtherFocusReason);
    editorLeft();
}

// The result goes into a reopened editor, not into the cell, so it still has to be committed with
// Enter or an arrow key.
void ScaleGridView::setCalcResult(double value)
{
    if (!m_.canEdit(editCol_))
        return;
    window()->activateWindow();
    openEditor(editCol_, FormatMoney(value));
}

void ScaleGridView::commitEditor(int moveBy)
{
    const int col = editCol_;
    const QString typed = editor_->text();
    // An amount too long for the cell is refused by its column, never cut; the editor stays.
    if (!amountFits(typed)) {
        // The message box takes the focus from the editor; without the flag the event filter would
        // count that as leaving and hide the typed text.
        refusing_ = true;
        prompter().critical(amountRefusal(legacyCaption(m_.headers().value(col).simplified())));
        refusing_ = false;
        editor_->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The cell is written before the focus moves, since moving it runs editorLeft(), which would
    // otherwise recompute from the old amount.
    guarded([&] { m_.commit(col, typed); });
    refresh();
    setFocus(Qt::OtherFocusReason);
    editorLeft();
    if (moveBy != 0) {
        const int target = std::clamp(col + moveBy, 0, m_.columnCount() - 1);
        setCurrentCell(0, target);
    }
}

void ScaleGridView::editorLeft()
{
    if (!editor_->isVisible())
        return;
    editor_->hide();
    guarded([&] { m_.editorLeft(); });
    refresh();
    emit changed();
}

// Runs from focus and current-cell events, where an exception must not escape into Qt. When the
// table and the model differ in column count, a refresh() is still due and nothing is recomputed.
void ScaleGridView::recomputeQuietly()
{
    if (m_.columnCount() != columnCount())
        return;
    try {
        m_.recompute();
    } catch (...) {
        return; // shown again at the next edit; no box here
    }
    refresh();
    emit changed();
}

// selectedItems() promises no order, so the columns are sorted: 4, 2 and 3 are copied as 2, 3, 4
// with tabs between.
void ScaleGridView::copySelection()
{
    QStringList texts;
    const QList<QTableWidgetItem *> chosen = selectedItems();
    QList<int> cols;
    for (const QTableWidgetItem *i : chosen)
        cols << i->column();
    std::sort(cols.begin(), cols.end());
    for (int c : cols)
        texts << m_.cell(c);
    QApplication::clipboard()->setText(texts.join(QLatin1Char('\t')));
}

void ScaleGridView::keyPressEvent(QKeyEvent *event)
{
    const int col = currentColumn();
    // Keypad digits carry KeypadModifier; if it stayed, they would not count as plain typing
    // below.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (event->matches(QKeySequence::Copy)) {
        copySelection();
        return;
    }
    if (mods == Qt::NoModifier || mods == Qt::ShiftModifier) {
        switch (event->key()) {
        case Qt::Key_F2:
        case Qt::Key_Space:
            guarded([&] { openEditor(col, m_.cell(col)); });
            return;
        case Qt::Key_Delete:
            guarded([&] { m_.clearCell(col); });
            refresh();
            emit changed();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // The new scale moves on to the right; the old one's single row has nowhere to go.
            if (m_.kind() == ScaleKind::New && col + 1 < m_.columnCount())
                setCurrentCell(0, col + 1);
            return;
        default:
            break;
        }
        const QString text = event->text();
        // The typed character replaces the cell's amount in the editor. The key is used up even
        // when the column cannot be edited, so the table's keyboard search does not see it.
        if (!text.isEmpty() && text.at(0).isPrint() && text.at(0) != QLatin1Char(' ')) {
            guarded([&] {
                m_.recompute();
                openEditor(col, text.left(1));
            });
            refresh();
            return;
        }
    }
    QTableWidget::keyPressEvent(event);
}

void ScaleGridView::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QModelIndex at = indexAt(event->position().toPoint());
    if (at.isValid())
        guarded([&] { openEditor(at.column(), m_.cell(at.column())); });
}

void ScaleGridView::focusInEvent(QFocusEvent *event)
{
    QTableWidget::focusInEvent(event);
    recomputeQuietly();
}

void ScaleGridView::scrollContentsBy(int dx, int dy)
{
    cancelEditor();
    QTableWidget::scrollContentsBy(dx, dy);
}

bool ScaleGridView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == editor_) {
        if (event->type() == QEvent::KeyPress)
            return editorKey(static_cast<QKeyEvent *>(event));
        if (event->type() == QEvent::FocusOut) {
            // A click elsewhere (or the calculator) hides the editor without writing the cell;
            // a pop-up menu or another program taking the screen does not.
            const Qt::FocusReason why = static_cast<QFocusEvent *>(event)->reason();
            // No active window of our own means another program came to the front; when the
            // calculator opens, one of ours is active and the editor is left.
            const bool otherProgram = why == Qt::ActiveWindowFocusReason && !QApplication::activeWindow();
            if (why != Qt::PopupFocusReason && !otherProgram && !refusing_)
                editorLeft();
        }
    }
    return QTableWidget::eventFilter(watched, event);
}

// True keeps the key from the line edit. Left and Right therefore move between cells, not within
// the text, and Space opens the calculator, whose result returns through setCalcResult().
bool ScaleGridView::editorKey(QKeyEvent *key)
{
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Up:
    case Qt::Key_Down:
        commitEditor(0);
        return true;
    case Qt::Key_Left:
        commitEditor(-1);
        return true;
    case Qt::Key_Right:
        commitEditor(1);
        return true;
    case Qt::Key_Escape:
        cancelEditor();
        return true;
    case Qt::Key_Space:
        ExpCalc::openFromEditor(this, Val(editor_->text()));
        return true;
    default:
        return false;
    }
}

} // namespace hv::payrules
