/*
 * Shows a PayTable in a grid and lets the user edit its cells. PayTableModel holds no cells of its
 * own: it asks table_ for the table at each call, and adds only the row mark. PayGridEditing opens
 * the number editor over the current cell when canEdit allows it, passes the typed text to the
 * write hook, and has the model signal the changed row. Leaving a cell, by key or by mouse, goes
 * through currentMoved(), which settles an open editor and brings the row totals up to date.
 */
#include "staff/paygrid.h"

#include "staff/legacy_strings.h"

#include "frame/kit/export.h"
#include "frame/kit/paygridview.h"
#include "frame/kit/prompts.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QKeyEvent>
#include <QWidget>
#include <algorithm>

namespace hv::staff {

// The function must stay callable, and the table it returns alive, until detach() or the model's
// end.
PayTableModel::PayTableModel(std::function<const PayTable &()> table, int firstAmount, QObject *parent)
    : QAbstractTableModel(parent), table_(std::move(table)), firstAmount_(firstAmount)
{
}

int PayTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : table_().rowCount();
}

int PayTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : table_().columnCount();
}

QVariant PayTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const PayTable &t = table_();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: {
        QString text = t.text(index.row(), index.column());
        // The mark is added to the displayed text only and never stored in the table. An empty id
        // cell gets none.
        if (marking_ && index.column() == 0 && index.row() == marked_ && !text.isEmpty())
            text += RowMark;
        return text;
    }
    case Qt::BackgroundRole:
        switch (t.colour(index.row(), index.column())) {
        case CellColour::White:
            return QBrush(QColor(255, 255, 255));
        case CellColour::Magenta:
            return QBrush(QColor(255, 0, 255));
        default:
            return QBrush(QColor(255, 192, 128));
        }
    case Qt::TextAlignmentRole:
        // With firstAmount_ 3, columns 0 to 2 are left-aligned and column 3 onwards right-aligned.
        return int((index.column() >= firstAmount_ ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant PayTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::DisplayRole)
        return table_().headings.value(section);
    if (role == Qt::FontRole) {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    return {};
}

void PayTableModel::refresh()
{
    // A reset rather than dataChanged, because a new listing may have another number of rows or
    // columns. The mark goes too, since its row number belonged to the old listing.
    beginResetModel();
    marked_ = -1;
    endResetModel();
}

void PayTableModel::detach()
{
    // Static, so the reference returned by the new table_ outlives the model and the window.
    static const PayTable empty;
    beginResetModel();
    table_ = [] () -> const PayTable & { return empty; };
    marked_ = -1;
    endResetModel();
}

void PayTableModel::rowChanged(int row)
{
    // Callers pass the current row without checking it; -1, for no current cell, is ignored here.
    if (row >= 0 && row < rowCount())
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void PayTableModel::setMarkedRow(int row)
{
    // Both rows are signalled, after marked_ has changed: the old one has to be redrawn without
    // the mark and the new one with it.
    const int before = marked_;
    marked_ = row;
    rowChanged(before);
    rowChanged(row);
}

// Takes the view as parent and so is destroyed with it. The view needs its model before this runs,
// because the connection at the end uses the selection model it has now.
PayGridEditing::PayGridEditing(PayGridView *view, PayTableModel *model, PayGridHooks hooks)
    : QObject(view), view_(view), model_(model), editor_(view->editor()), hooks_(std::move(hooks))
{
    editor_->setInCellRight(true);
    editor_->setCanOpen([this](const QModelIndex &i) { return i.isValid() && hooks_.canEdit(i.row(), i.column()); });
    view_->installEventFilter(this);
    // A typed key opens the editor with inCell false, so Left and Right leave the cell. F2 and a
    // double click pass true, and those keys then move the caret in the text.
    connect(view_, &PayGridView::typed, this, [this](int code) { guarded([&] { open(code, false); }); });
    connect(view_, &PayGridView::f2Pressed, this, [this] { guarded([&] { open(32, true); }); });
    connect(view_, &QAbstractItemView::doubleClicked, this, [this] { guarded([&] { open(32, true); }); });
    // With no current cell the row is -1, so the recompute hook has to accept that.
    connect(view_, &PayGridView::focusEntered, this, [this] {
        guarded([&] { hooks_.recompute(view_->currentIndex().row()); });
        model_->rowChanged(view_->currentIndex().row());
    });
    connect(editor_, &GridNumberEditor::keyUsed, this,
            [this](GridNumberEditor::Key key) { guarded([&] { editorKey(key); }); });
    connect(editor_, &GridNumberEditor::entered, this, [this] {
        if (hooks_.saveButton)
            hooks_.saveButton->setEnabled(false);
    });
    connect(editor_, &GridNumberEditor::left, this, [this] {
        // Losing the focus drops what was typed.
        editor_->dismiss();
        if (hooks_.saveButton)
            hooks_.saveButton->setEnabled(true);
        guarded([&] { hooks_.recompute(view_->currentIndex().row()); });
        model_->rowChanged(view_->currentIndex().row());
    });
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        // A reset may find the view with another selection model, so the connection is made again.
        // UniqueConnection prevents a second one to the same selection model, which would run
        // currentMoved() twice per move; it works with a member function but not with a lambda.
        connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this, &PayGridEditing::currentMoved,
                Qt::UniqueConnection);
    });
    connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this, &PayGridEditing::currentMoved,
            Qt::UniqueConnection);
}

void PayGridEditing::open(int keyCode, bool inCell)
{
    const QModelIndex at = view_->currentIndex();
    if (!at.isValid() || !hooks_.canEdit(at.row(), at.column()))
        return;
    editor_->openOver(at, GridNumberEditor::startText(keyCode, model_->data(at, Qt::DisplayRole).toString()));
    editor_->setInCellMode(inCell);
}

// Has to run before dismiss(), while the editor still has its cell and text. A text that is no
// amount is dropped and the cell keeps its value.
void PayGridEditing::writeBack()
{
    const QModelIndex cell = editor_->cell();
    if (!cell.isValid() || !editor_->holdsAmount())
        return;
    hooks_.write(cell.row(), cell.column(), editor_->text());
    model_->rowChanged(cell.row());
}

void PayGridEditing::editorKey(GridNumberEditor::Key key)
{
    using Key = GridNumberEditor::Key;
    // Closing the editor before moveCurrent() leaves currentMoved() nothing to write a second
    // time.
    const auto backToGrid = [&] {
        editor_->dismiss();
        view_->setFocus(Qt::OtherFocusReason);
    };
    switch (key) {
    case Key::Enter:
        // Enter in row 2, column 4 stores the text there and moves to row 3, column 4.
        writeBack();
        backToGrid();
        view_->moveCurrent(1, 0);
        break;
    case Key::Escape:
        backToGrid();
        break;
    case Key::Left:
    case Key::Right:
        if (editor_->inCellMode())
            break; // the caret moved in the text
        writeBack();
        backToGrid();
        view_->moveCurrent(0, key == Key::Left ? -1 : 1);
        break;
    case Key::Up:
    case Key::Down:
        writeBack();
        backToGrid();
        view_->moveCurrent(key == Key::Up ? -1 : 1, 0);
        break;
    }
    if (hooks_.saveButton)
        hooks_.saveButton->setEnabled(true);
}

// Also covers a click on another cell while the editor is open. The text is written only if the
// editor's cell is the one being left, so it cannot land in the wrong cell.
void PayGridEditing::currentMoved(const QModelIndex &current, const QModelIndex &previous)
{
    guarded([&] {
        if (editor_->isOpen() && previous.isValid() && editor_->cell() == previous) {
            writeBack();
            editor_->dismiss();
        }
        if (previous.isValid() && hooks_.left) {
            hooks_.left(previous.row(), previous.column());
            model_->rowChanged(previous.row());
        }
        // A move from row 2 to row 3 recomputes both, while a move within row 2 recomputes it
        // once, through the call for the current cell.
        if (previous.isValid() && previous.row() != current.row())
            hooks_.recompute(previous.row());
        if (current.isValid())
            hooks_.recompute(current.row());
    });
    model_->setMarkedRow(current.isValid() ? current.row() : -1);
}

bool PayGridEditing::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == view_ && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::Copy)) {
            // Copies the displayed text, so a marked id is copied with its mark.
            hv::copySelection(*view_, [this](int r, int c) {
                return model_->data(model_->index(r, c), Qt::DisplayRole).toString();
            });
            return true;
        }
        if (key->key() == Qt::Key_Delete) {
            const QModelIndex at = view_->currentIndex();
            guarded([&] {
                // Delete goes through the same canEdit and write hooks as typing, with an empty
                // text. The key is consumed even if the cell is locked.
                if (at.isValid() && hooks_.canEdit(at.row(), at.column()))
                    hooks_.write(at.row(), at.column(), QString());
            });
            model_->rowChanged(at.row());
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace hv::staff
