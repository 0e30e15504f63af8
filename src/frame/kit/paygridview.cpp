/*
 * Turns keys, focus and right-button releases on a table into signals for the owning window, and
 * moves the current cell itself on Enter. The table's own editing is switched off, so typed
 * characters reach keyPressEvent, which hands them on through typed(). Keys it has no use for go
 * to QTableView, and keyDone() follows in each case.
 */
#include "frame/kit/paygridview.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>
#include <cstdlib>

namespace hv {

PayGridView::PayGridView(QWidget *parent) : QTableView(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    editor_ = new GridNumberEditor(this);
}

// Only a shown column uses up a step: from column 1 with column 2 hidden, a move of +1 passes 2
// and lands on 3. Without a current cell the walk starts at row 0, column 0.
void PayGridView::moveCurrent(int rows, int columns)
{
    if (!model() || model()->rowCount() == 0 || model()->columnCount() == 0)
        return;
    const QModelIndex at = currentIndex();
    int r = std::clamp((at.isValid() ? at.row() : 0) + rows, 0, model()->rowCount() - 1);
    int c = at.isValid() ? at.column() : 0;
    const int step = columns < 0 ? -1 : 1;
    for (int left = std::abs(columns); left > 0;) {
        const int next = c + step;
        if (next < 0 || next >= model()->columnCount())
            break;
        c = next;
        if (!isColumnHidden(c))
            --left;
    }
    // When the last columns are hidden the walk ends on one of them; this goes back left to a
    // shown one.
    while (isColumnHidden(c) && c > 0)
        --c;
    setCurrentIndex(model()->index(r, c));
}

void PayGridView::setColumnWidthTwips(int column, int twips)
{
    if (twips == 0) {
        setColumnHidden(column, true);
        return;
    }
    setColumnHidden(column, false);
    if (twips > 0)
        setColumnWidth(column, twipsToPixels(twips));
}

void PayGridView::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const QString text = event->text();
    // Tested before the text, so that a Ctrl or Alt combination is not taken for a typed
    // character.
    if (mods & (Qt::ControlModifier | Qt::AltModifier)) {
        QTableView::keyPressEvent(event);
    } else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        editor_->setInCellMode(false);
        moveCurrent(1, 0);
    } else if (event->key() == Qt::Key_F2) {
        emit f2Pressed();
    } else if (!text.isEmpty() && text.at(0).isPrint()) {
        emit typed(text.at(0).unicode());
    } else {
        QTableView::keyPressEvent(event);
    }
    emit keyDone();
}

void PayGridView::focusInEvent(QFocusEvent *event)
{
    QTableView::focusInEvent(event);
    emit focusEntered();
}

void PayGridView::mouseReleaseEvent(QMouseEvent *event)
{
    QTableView::mouseReleaseEvent(event);
    if (event->button() == Qt::RightButton)
        emit rightButtonReleased(event->globalPosition().toPoint());
}

} // namespace hv
