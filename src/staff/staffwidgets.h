#pragma once
// The boxes the staff windows build their forms from beside the kit's entry
// boxes: masked date boxes, list boxes that show a stored value even when their
// list lacks it, amount boxes, and lists of rows of several lines.
#include <QString>
#include <QStringList>

class QComboBox;
class QTreeWidget;
class QLineEdit;
class QWidget;

namespace hv::staff {

// A date box (mask "####÷##÷##", prompt "=") repaired when it loses the focus,
// selecting its text when it gets it.
QLineEdit *dateBox(QWidget *parent, const QString &name);
// A right-aligned amount box; locked ones are read-only.
QLineEdit *amountBox(QWidget *parent, const QString &name, bool locked);
// A list box over items. Typed text is taken only when typing is true; either
// way it shows whatever text it is given (setListBoxText).
QComboBox *listBox(QWidget *parent, const QString &name, const QStringList &items, bool typing);
// Shows text in a list box: its item when the list has it, else the text alone.
void setListBoxText(QComboBox *box, const QString &text);

// Fills a list with rows whose cells may hold several lines (CR LF): each row
// as tall as its longest cell, every cell from its top.
void fillMultiLineRows(QTreeWidget *list, const QList<QStringList> &rows);

} // namespace hv::staff
