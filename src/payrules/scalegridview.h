#pragma once
// The one-row scale grid on screen with its own cell editor (txtNumber): a
// thin view over ScaleGrid. Computed cells are coloured and never open the
// editor; Space in the editor hands its number to the calculator, whose result
// comes back into the editor on Esc.
#include "frame/kit/calc.h"
#include "payrules/scalegrid.h"

#include <QTableWidget>

class QLineEdit;

namespace hv::payrules {

// The colour of the computed cells (&H80C0FF: red FF, green C0, blue 80).
inline constexpr unsigned ComputedCellRgb = 0xFFC080;

class ScaleGridView : public QTableWidget, public CalcTarget {
    Q_OBJECT
public:
    ScaleGridView(ScaleGrid &model, QWidget *parent = nullptr);

    QLineEdit *editor() const { return editor_; }
    bool editorOpen() const;
    int editorColumn() const { return editCol_; }

    // Shows the model: heading row, widths, cells and colours.
    void refresh();
    // gridEditNumber: lays the editor over the cell with the text and focuses it.
    void openEditor(int col, const QString &text);
    // Esc in the editor: hidden, the cell keeps its text.
    void cancelEditor();

    // The calculator's result, back into the editor of the cell last edited.
    void setCalcResult(double value) override;

signals:
    // The total, the Update button or the cells changed.
    void changed();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool editorKey(QKeyEvent *key);
    void commitEditor(int moveBy);
    void editorLeft();
    void recomputeQuietly();
    void copySelection();

    ScaleGrid &m_;
    QLineEdit *editor_;
    bool refusing_ = false; // a refusal is on screen: the editor is not left
    int editCol_ = -1;
    int builtColumns_ = -1;
};

} // namespace hv::payrules
