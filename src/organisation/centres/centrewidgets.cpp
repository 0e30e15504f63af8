#include "organisation/centres/centrewidgets.h"

#include "organisation/childwindow.h"

#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTreeWidget>

namespace hv {

namespace {

// Keeps a drop-down list under its box whenever it is shown.
class DropDownPlacer : public QObject {
public:
    DropDownPlacer(QListWidget *list, QLineEdit *box) : QObject(list), list_(list), box_(box) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == list_ && event->type() == QEvent::Show && list_->parentWidget()) {
            const QPoint below = box_->mapTo(list_->parentWidget(), QPoint(0, box_->height()));
            list_->setGeometry(below.x(), below.y(), box_->width(), 8 * box_->height());
            list_->raise();
        }
        return false;
    }

private:
    QListWidget *list_;
    QLineEdit *box_;
};

class LeaveRewriter : public QObject {
public:
    LeaveRewriter(QLineEdit *box, std::function<QString(const QString &)> rewrite)
        : QObject(box), box_(box), rewrite_(std::move(rewrite))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == box_ && event->type() == QEvent::FocusOut) {
            const QString text = rewrite_(box_->text());
            if (text != box_->text())
                box_->setText(text);
        }
        return false;
    }

private:
    QLineEdit *box_;
    std::function<QString(const QString &)> rewrite_;
};

QMdiArea *mdiAreaOf(QWidget *parent)
{
    if (auto *area = qobject_cast<QMdiArea *>(parent))
        return area;
    if (auto *main = qobject_cast<QMainWindow *>(parent))
        return qobject_cast<QMdiArea *>(main->centralWidget());
    return nullptr;
}

} // namespace

QLabel *legacyLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(legacyFont());
    label->setTextFormat(Qt::PlainText);
    return label;
}

QTreeWidget *makeListView(QWidget *parent)
{
    auto *list = new QTreeWidget(parent);
    list->setObjectName(QStringLiteral("ListView1"));
    list->setFont(legacyFont());
    list->setRootIsDecorated(false);
    list->setAllColumnsShowFocus(true);
    list->setUniformRowHeights(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    return list;
}

void fillListView(QTreeWidget *list, const QList<ListColumn> &columns, const QList<QPair<int, QStringList>> &rows)
{
    const QSignalBlocker block(list);
    list->clear();
    QStringList captions;
    for (const ListColumn &c : columns)
        captions << c.caption;
    list->setColumnCount(int(captions.size()));
    list->setHeaderLabels(captions);
    for (int c = 0; c < columns.size(); ++c)
        list->setColumnWidth(c, twipsToPixels(columns.at(c).twips));
    QList<QTreeWidgetItem *> items;
    items.reserve(rows.size());
    for (const auto &row : rows) {
        auto *item = new QTreeWidgetItem(row.second);
        item->setData(0, Qt::UserRole, row.first);
        items << item;
    }
    list->addTopLevelItems(items);
}

int listRowKey(const QTreeWidget *list, int index)
{
    const QTreeWidgetItem *item = list->topLevelItem(index);
    return item ? item->data(0, Qt::UserRole).toInt() : 0;
}

void dropDownUnder(QListWidget *list, QLineEdit *box)
{
    list->installEventFilter(new DropDownPlacer(list, box));
}

void rewriteOnLeave(QLineEdit *box, std::function<QString(const QString &)> rewrite)
{
    box->installEventFilter(new LeaveRewriter(box, std::move(rewrite)));
}

void fillLocalBodies(QComboBox *box)
{
    const QList<LocalBody> choices = localBodyChoices();
    const QSignalBlocker block(box);
    box->clear();
    for (const LocalBody &b : choices)
        box->addItem(b.name, b.sn);
    box->setCurrentIndex(-1);
}

void showLocalBody(QComboBox *box, int sn)
{
    const int index = box->findData(sn);
    box->setCurrentIndex(index >= 0 ? index : (box->count() > 0 ? 0 : -1));
}

std::optional<int> chosenLocalBody(const QComboBox *box)
{
    if (box->currentIndex() < 0)
        return std::nullopt;
    return box->currentData().toInt();
}

void showChoice(QComboBox *box, const QString &text)
{
    box->setCurrentIndex(box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void focusEntry(QWidget *form, const EntryFocus &focus)
{
    if (focus.box.isEmpty())
        return;
    auto *box = form->findChild<QLineEdit *>(focus.box);
    if (!box)
        return;
    box->setFocus();
    if (focus.selStart < 0)
        return;
    box->setSelection(focus.selStart, focus.selLength);
    // Again after the select-all that getting the focus queues.
    QPointer<QLineEdit> target(box);
    QMetaObject::invokeMethod(
        box,
        [target, focus] {
            if (target)
                target->setSelection(focus.selStart, focus.selLength);
        },
        Qt::QueuedConnection);
}

void showMaximisedChild(QWidget *form, QWidget *parent)
{
    if (QMdiArea *area = mdiAreaOf(parent)) {
        QMdiSubWindow *sub = area->addSubWindow(form);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->showMaximized();
    } else {
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->setParent(parent, Qt::Window);
        form->showMaximized();
    }
    form->activateWindow();
}

} // namespace hv
