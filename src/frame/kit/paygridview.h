#pragma once
// A pay grid: a table view whose cells are typed into through one number
// editor (GridNumberEditor) laid over the current cell. Enter moves one row
// down (in-cell mode ends); a typed character and F2 are handed to the window
// that owns the grid, which decides whether the editor opens; other keys move
// the current cell as in any table, within the shown columns.
#include "frame/kit/listcolumns.h"
#include "frame/kit/numbereditor.h"

#include <QTableView>

namespace hv {

class PayGridView : public QTableView {
    Q_OBJECT
public:
    explicit PayGridView(QWidget *parent = nullptr);

    GridNumberEditor *editor() const { return editor_; }

    // Moves the current cell by rows and columns, skipping hidden columns and
    // staying inside the grid.
    void moveCurrent(int rows, int columns);

    // Column widths in twips (15 to a pixel); 0 hides the column, below 0 keeps the default.
    void setColumnWidthTwips(int column, int twips);

signals:
    // A character was typed on the current cell (its code; Space is 32).
    void typed(int keyCode);
    void f2Pressed();
    // After every key the grid received.
    void keyDone();
    void focusEntered();
    // The right mouse button was released over the grid.
    void rightButtonReleased(const QPoint &globalPos);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    GridNumberEditor *editor_;
};

} // namespace hv
