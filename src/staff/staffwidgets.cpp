/*
 * Builds line edits and combo boxes for a form and fills a tree list with rows of several lines.
 * The box builders only create and set up a widget owned by the parent passed in, and the caller
 * places it. setListBoxText() relies on listBox() having made its box editable.
 */
#include "staff/staffwidgets.h"

#include "calendar/dateboxwidget.h"
#include "frame/kit/inputhelpers.h"
#include "frame/kit/windowparts.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QTreeWidget>
#include <QLineEdit>
#include <QStyledItemDelegate>

namespace hv::staff {

QLineEdit *dateBox(QWidget *parent, const QString &name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setFont(legacyFont());
    SetupDateBox(box);
    installSelectAllOnFocus(box);
    return box;
}

QLineEdit *amountBox(QWidget *parent, const QString &name, bool locked)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setAlignment(Qt::AlignRight);
    box->setReadOnly(locked);
    box->setMaxLength(15);
    return box;
}

QComboBox *listBox(QWidget *parent, const QString &name, const QStringList &items, bool typing)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    box->setFont(legacyFont());
    // Editable even when typing is false: only a line edit can show a text that is not among the
    // items.
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(items);
    if (!typing)
        box->lineEdit()->setReadOnly(true);
    installSelectAllOnFocus(box);
    return box;
}

void setListBoxText(QComboBox *box, const QString &text)
{
    // An unlisted text gives index -1, which empties the box. Setting the index rewrites the shown
    // text, so setEditText() must come after it.
    box->setCurrentIndex(box->findText(text, Qt::MatchExactly));
    box->setEditText(text);
}

namespace {

// Every cell of a multi-line list drawn from its top left: one look for the
// whole list, not one stored with each of its cells.
class TopAlignedCells : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->displayAlignment = Qt::AlignLeft | Qt::AlignTop;
    }
};

} // namespace

void fillMultiLineRows(QTreeWidget *list, const QList<QStringList> &rows)
{
    // Installed on the first fill and found again on later ones; the list owns it.
    if (!dynamic_cast<TopAlignedCells *>(list->itemDelegate()))
        list->setItemDelegate(new TopAlignedCells(list));
    const int line = QFontMetrics(list->font()).lineSpacing();
    QList<QTreeWidgetItem *> items;
    items.reserve(rows.size());
    for (QStringList row : rows) {
        qsizetype lines = 1;
        for (qsizetype c = 0; c < row.size(); ++c) {
            // Only a cell with a CR is rewritten: the others stay shared with the row given.
            if (row.at(c).contains(QLatin1Char('\r')))
                row[c].replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            // Two line feeds make three lines.
            lines = std::max(lines, row.at(c).count(QLatin1Char('\n')) + 1);
        }
        auto *item = new QTreeWidgetItem(row);
        item->setSizeHint(0, QSize(-1, int(lines) * line + 4));
        items << item;
    }
    // Rows are added after those already there; a caller that wants a fresh list clears it first.
    list->addTopLevelItems(items);
}

} // namespace hv::staff
