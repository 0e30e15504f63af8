#pragma once
// The number editor of the pay grids (txtNumber): a hidden right-aligned box
// laid over the current cell. The grid opens it (a typed
// key, F2, a double click) and decides what its keys do: the editor only tells
// which key left it, keeps the in-cell mode and the cell it edits, filters
// what is typed, refuses (naming the column) a text that is no amount a cell
// can take, and takes the expression calculator's result back.
//
//   auto *ed = new hv::GridNumberEditor(view);
//   ed->setCanOpen([](const QModelIndex &i) { return isWhite(i); });
//   connect(ed, &hv::GridNumberEditor::keyUsed, ...);   // Enter, arrows, Esc
//   ed->openOver(view->currentIndex(), hv::GridNumberEditor::startText(key, cellText));
#include "frame/kit/calc.h"

#include <QLineEdit>
#include <QPersistentModelIndex>
#include <functional>

class QAbstractItemView;

namespace hv {

class GridNumberEditor : public QLineEdit, public CalcTarget {
    Q_OBJECT
public:
    // The keys the grid acts on. Left reaches the grid also in in-cell mode,
    // after the caret has moved.
    enum class Key { Enter, Escape, Left, Right, Up, Down };
    Q_ENUM(Key)

    // The editor lies on view's viewport, hidden.
    explicit GridNumberEditor(QAbstractItemView *view);

    // "-" may be typed or pasted (once). Off by default.
    void setMinusAllowed(bool on);
    // The name a refused text is shown with; by default the column's heading.
    void setColumnName(std::function<QString(const QModelIndex &)> name) { columnName_ = std::move(name); }
    // The cells the calculator's result may open the editor over again.
    void setCanOpen(std::function<bool(const QModelIndex &)> canOpen) { canOpen_ = std::move(canOpen); }

    // In-cell mode: Left moves the caret instead of leaving the cell.
    bool inCellMode() const { return inCell_; }
    void setInCellMode(bool on) { inCell_ = on; }
    // Whether Right too moves the caret in in-cell mode (the release grid); off
    // by default. Either key is still handed to the grid afterwards.
    void setInCellRight(bool on) { inCellRight_ = on; }

    // The text the editor opens with for a key code (gridEditNumber): 32 or less
    // (Space, F2, a double click) the cell's text, else the typed character.
    static QString startText(int keyCode, const QString &cellText);

    // Lays the editor over cell (2 pixels larger each way), in the view's font,
    // with what typing would keep of text and the caret after it; shows and
    // focuses it.
    void openOver(const QModelIndex &cell, const QString &text);
    // Hides the editor without writing anything; in-cell mode ends.
    void dismiss();
    bool isOpen() const { return isVisible(); }
    // The cell the editor was last opened over.
    QModelIndex cell() const { return cell_; }
    // The text read as a number.
    double number() const;
    // Whether the text may be written into the cell: its number has at most
    // MaxAmountDigits digits before the point (amountFits). When not, says so naming the
    // column and stays open for the clerk to correct it. A window that writes
    // the text on anything but the keys the editor hands it asks this first.
    bool holdsAmount();

    // The calculator's result: the editor opens again over its cell holding it.
    void setCalcResult(double value) override;
    // The editor's window was activated while the calculator it opened still
    // waits (CalcCallerTag "Calc"): the result comes back as on Esc and the tag
    // is cleared. False when nothing was waiting.
    bool takeWaitingCalcResult();

signals:
    void keyUsed(hv::GridNumberEditor::Key key);
    // The editor got or lost the focus (not to a pop-up menu or another program).
    void entered();
    void left();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    // The family the column's heading is drawn with.
    QString headingFamily() const;
    bool acceptsCharacter(QChar c) const;
    bool writes(Key key) const;

    QAbstractItemView *view_;
    QPersistentModelIndex cell_;
    std::function<bool(const QModelIndex &)> canOpen_;
    std::function<QString(const QModelIndex &)> columnName_;
    class AmountValidator *validator_;
    bool minusAllowed_ = false;
    bool inCell_ = false;
    bool inCellRight_ = false;
    bool waitingForCalc_ = false; // Space opened the calculator; no result back yet
    bool opening_ = false; // opened, its focus not yet arrived
    bool refusing_ = false; // its refusal is on screen: the editor is not left
};

} // namespace hv
