/*
 * Builds the report lists and drop-down lists of the office windows and attaches behaviour to
 * existing widgets through event filters. Each filter object is a child of the widget it watches,
 * so it needs no separate clean-up. Both filters return false, so the widget still handles the
 * event itself.
 */
#include "organisation/office/windowparts.h"

#include "organisation/childwindow.h"

#include <QEvent>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeWidget>

namespace hv::office {

namespace {

// Places the list at the moment it is shown, so a box that was moved or resized in between still
// gets its list directly below and equally wide.
class DropPlacer : public QObject {
public:
    DropPlacer(QListWidget *list, QLineEdit *box) : QObject(list), list_(list), box_(box) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            QWidget *form = list_->parentWidget();
            // mapTo needs the list's parent to be an ancestor of the box, directly or through
            // nested containers.
            const QPoint below = box_->mapTo(form, QPoint(0, box_->height()));
            list_->setGeometry(below.x(), below.y(), box_->width(), 120);
            list_->raise();
        }
        return false;
    }

private:
    QListWidget *list_;
    QLineEdit *box_;
};

class LeaveWatcher : public QObject {
public:
    LeaveWatcher(QWidget *widget, std::function<void()> step) : QObject(widget), step_(std::move(step)) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            // Another window or a pop-up taking the activation is no leaving.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                step_();
        }
        return false;
    }

private:
    std::function<void()> step_;
};

} // namespace

QTreeWidget *makeReportList(QWidget *parent, const QString &objectName)
{
    auto *list = new QTreeWidget(parent);
    list->setObjectName(objectName);
    list->setFont(legacyFont());
    list->setRootIsDecorated(false);
    list->setAllColumnsShowFocus(true);
    list->setUniformRowHeights(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->header()->setStretchLastSection(false);
    return list;
}

void setListColumns(QTreeWidget *list, const QList<ListColumn> &columns)
{
    // clear() removes the rows but leaves the headings; the column count and labels below replace
    // those.
    list->clear();
    QStringList captions;
    for (const ListColumn &c : columns)
        captions << c.caption;
    list->setColumnCount(int(captions.size()));
    list->setHeaderLabels(captions);
    for (int i = 0; i < columns.size(); ++i)
        list->setColumnWidth(i, twipsToPixels(columns.at(i).twips));
}

QListWidget *makeDropList(QWidget *form, QLineEdit *box, const QString &objectName)
{
    auto *list = new QListWidget(form);
    list->setObjectName(objectName);
    list->setFont(box->font());
    // Without an explicit hide the list would appear together with its form.
    list->hide();
    list->installEventFilter(new DropPlacer(list, box));
    return list;
}

void onLeave(QWidget *widget, std::function<void()> step)
{
    // A second call on the same widget adds another watcher rather than replacing the first, so
    // both steps run.
    widget->installEventFilter(new LeaveWatcher(widget, std::move(step)));
}

} // namespace hv::office
