#pragma once
// The window side of the pay tools' grids: a model over a PayTable (colours,
// the current row's "¤", bold headings) and the editing of its cells through
// the pay grids' number editor, with the keys of these windows.
#include "staff/paytools.h"

#include "frame/kit/numbereditor.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <functional>

class QWidget;

namespace hv {
class PayGridView;
}

namespace hv::staff {

class PayTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // table is read at every paint; columns from firstAmount on are right-aligned.
    PayTableModel(std::function<const PayTable &()> table, int firstAmount, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The whole table anew (after a listing).
    void refresh();
    // From now on the model reads an empty table: called by the window before
    // what it read goes, as its views may still ask while they are torn down.
    void detach();
    void rowChanged(int row);
    // The row whose id cell carries the mark (-1: none); off unless marking is on.
    void setMarking(bool on) { marking_ = on; }
    void setMarkedRow(int row);

private:
    std::function<const PayTable &()> table_;
    int firstAmount_;
    bool marking_ = false;
    int marked_ = -1;
};

// What a window lets the grid do with its cells.
struct PayGridHooks {
    std::function<bool(int row, int column)> canEdit;
    std::function<void(int row, int column, const QString &typed)> write; // the row's totals after it
    std::function<void(int row)> recompute;
    std::function<void(int row, int column)> left; // the grid left the cell
    QPointer<QWidget> saveButton; // disabled while the editor is open
};

// Wires a PayGridView, its editor and a model to a window's hooks.
class PayGridEditing : public QObject {
    Q_OBJECT
public:
    PayGridEditing(PayGridView *view, PayTableModel *model, PayGridHooks hooks);

    // Opens the editor over the current cell (a typed key, or 32 for Space,
    // F2 and a double click) when the cell may be edited.
    void open(int keyCode, bool inCell);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void editorKey(GridNumberEditor::Key key);
    void writeBack();
    void currentMoved(const QModelIndex &current, const QModelIndex &previous);

    PayGridView *view_;
    PayTableModel *model_;
    GridNumberEditor *editor_;
    PayGridHooks hooks_;
};

} // namespace hv::staff
