#include "frame/kit/windowparts.h"

#include "frame/kit/export.h"
#include "frame/kit/inputhelpers.h"

#include "frame/context.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QFont>
#include <QHash>
#include <QLabel>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QStringList>
#include <QTreeWidget>

namespace hv {

namespace {

// What makes a list a drop-down: it stands under its box whenever shown, and
// a click meant for what it covers still reaches that.
class DropDown : public QObject {
public:
    DropDown(QListWidget *list, QLineEdit *box, int height)
        : QObject(list), list_(list), box_(box), height_(height)
    {
        // Refilled while open, it keeps to its names.
        for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
            connect(list_->model(), signal, this, [this] { place(); });
        connect(list_->model(), &QAbstractItemModel::modelReset, this, [this] { place(); });
        list_->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == list_ && event->type() == QEvent::Show) {
            place();
            // Every press while it is open, wherever it lands.
            qApp->installEventFilter(this);
        } else if (watched == list_ && event->type() == QEvent::Hide) {
            qApp->removeEventFilter(this);
        }
        if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick)
            return false;
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (watched == list_->viewport() && list_->indexAt(mouse->position().toPoint()).isValid())
            return false; // on a name: the list takes it
        if (watched == list_ || watched == list_->viewport()) {
            passThrough(mouse);
            return true;
        }
        // Elsewhere (its scroll bars and its own box aside) it closes, and the
        // press goes on where it was going.
        auto *w = qobject_cast<QWidget *>(watched);
        if (w && w != box_ && !list_->isAncestorOf(w) && list_->isVisible())
            list_->hide();
        return false;
    }

private:
    // Under the box, as high as its names need up to the most it may take, so
    // it covers no more of the boxes below than it must.
    void place()
    {
        if (!list_->isVisible() || !list_->parentWidget())
            return;
        const int most = height_ > 0 ? height_ : 8 * box_->height();
        int needed = 2 * list_->frameWidth();
        for (int r = 0; r < list_->count() && needed < most; ++r)
            needed += list_->sizeHintForRow(r);
        // A name wider than the box brings a scroll bar under the names.
        if (list_->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff
            && list_->sizeHintForColumn(0) > box_->width() - 2 * list_->frameWidth())
            needed += list_->horizontalScrollBar()->sizeHint().height();
        const QPoint below = box_->mapTo(list_->parentWidget(), QPoint(0, box_->height()));
        list_->setGeometry(below.x(), below.y(), box_->width(), std::min(most, needed));
        list_->raise();
    }

    // A press on the list but on none of its names (its frame, the room under
    // the last name): the list closes and the press goes to the window again,
    // to whatever stands under the pointer then, as a real one would (focus,
    // the release that follows).
    void passThrough(const QMouseEvent *mouse)
    {
        QWidget *top = list_->window();
        list_->hide();
        QWindow *handle = top->windowHandle();
        if (!handle || mouse->type() != QEvent::MouseButtonPress)
            return;
        const QPointF at = top->mapFromGlobal(mouse->globalPosition());
        QMouseEvent again(QEvent::MouseButtonPress, at, at, mouse->globalPosition(), mouse->button(), mouse->buttons(),
                          mouse->modifiers(), mouse->pointingDevice());
        QCoreApplication::sendEvent(handle, &again);
    }

    QListWidget *list_;
    QLineEdit *box_;
    int height_;
};

class LeaveWatcher : public QObject {
public:
    LeaveWatcher(QWidget *widget, std::function<void()> step, FocusLoss counted)
        : QObject(widget), step_(std::move(step)), counted_(counted)
    {
        remember(widget);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn) {
            remember(watched);
            return false;
        }
        if (event->type() != QEvent::FocusOut || !counts(static_cast<QFocusEvent *>(event)->reason()))
            return false;
        // A window going away (closed, or torn down with the focus in this box)
        // is no leaving: its form may already be half destroyed. (A window never
        // shown is hidden too, but was not hidden on purpose.)
        auto *w = qobject_cast<QWidget *>(watched);
        if (w && w->window()->isHidden() && w->window()->testAttribute(Qt::WA_WState_ExplicitShowHide))
            return false;
        if (tornDown(watched))
            return false;
        step_();
        return false;
    }

private:
    bool counts(Qt::FocusReason reason) const
    {
        switch (counted_) {
        case FocusLoss::Any:
            return true;
        case FocusLoss::NotToPopup:
            return reason != Qt::PopupFocusReason;
        case FocusLoss::WithinWindow:
            return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
        }
        return true;
    }

    // The box and every object holding it, with the class each was while the
    // focus came in.
    void remember(QObject *watched)
    {
        holders_.clear();
        for (QObject *o = watched; o; o = o->parent())
            holders_.insert(o, o->metaObject());
    }

    // True once the destruction of one of those still holding the box has begun:
    // its own destructor has run when it reports a base class of what it was (a
    // form shown in the frame may be deleted without being hidden first).
    bool tornDown(QObject *watched) const
    {
        for (QObject *o = watched; o; o = o->parent()) {
            const QMetaObject *was = holders_.value(o);
            const QMetaObject *now = o->metaObject();
            if (was && was != now && was->inherits(now))
                return true;
        }
        return false;
    }

    std::function<void()> step_;
    FocusLoss counted_;
    QHash<const QObject *, const QMetaObject *> holders_;
};

constexpr Qt::WindowFlags FixedFrame =
    Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

} // namespace

QFont legacyFont(double pointSize)
{
    QFont font(LegacyFontName);
    if (pointSize > 0)
        font.setPointSizeF(pointSize);
    return font;
}

QTreeWidget *makeReportList(QWidget *parent, const QString &objectName, LastColumn last)
{
    auto *list = new QTreeWidget(parent);
    setUpReportList(list, objectName, last);
    return list;
}

void setUpReportList(QTreeView *list, const QString &objectName, LastColumn last)
{
    list->setObjectName(objectName);
    list->setFont(legacyFont());
    list->setRootIsDecorated(false);
    list->setAllColumnsShowFocus(true);
    list->setUniformRowHeights(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    if (last == LastColumn::AsSet)
        list->header()->setStretchLastSection(false);
}

void setListColumns(QTreeWidget *list, const QList<ListColumn> &columns)
{
    list->clear();
    QStringList captions;
    for (const ListColumn &c : columns)
        captions << c.caption;
    list->setColumnCount(int(captions.size()));
    list->setHeaderLabels(captions);
    for (int i = 0; i < columns.size(); ++i)
        list->setColumnWidth(i, twipsToPixels(columns.at(i).twips));
}

void dropDownUnder(QListWidget *list, QLineEdit *box, int height)
{
    new DropDown(list, box, height);
}

QListWidget *makeDropList(QWidget *form, QLineEdit *box, const QString &objectName, int height)
{
    auto *list = new QListWidget(form);
    list->setObjectName(objectName);
    list->setFont(box->font());
    list->hide();
    dropDownUnder(list, box, height);
    return list;
}

QLineEdit *makeEntryBox(QWidget *parent, const QString &objectName, int maxLength, bool legacy)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(objectName);
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    if (legacy)
        box->setFont(legacyFont());
    return box;
}

QLabel *makeCaption(QWidget *parent, const QString &text, QWidget *buddy)
{
    auto *label = new QLabel(text, parent);
    label->setFont(legacyFont());
    if (buddy)
        label->setBuddy(buddy);
    return label;
}

QString escapeMnemonic(const QString &text)
{
    QString out = text;
    out.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return out;
}

QLabel *makeHiddenLabel(QWidget *parent, const QString &objectName, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->hide();
    return label;
}

void onLeave(QWidget *widget, std::function<void()> step, FocusLoss counted)
{
    widget->installEventFilter(new LeaveWatcher(widget, std::move(step), counted));
}

void onEnter(QWidget *widget, std::function<void()> step)
{
    class EnterWatcher : public QObject {
    public:
        EnterWatcher(QWidget *widget, std::function<void()> step) : QObject(widget), step_(std::move(step)) {}

    protected:
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::FocusIn &&
                static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
                step_();
            return false;
        }

    private:
        std::function<void()> step_;
    };
    widget->installEventFilter(new EnterWatcher(widget, std::move(step)));
}

DataMenu addDataMenu(QMenuBar *menuBar)
{
    DataMenu data;
    data.menu = menuBar->addMenu(QStringLiteral("Data"));
    data.menu->setObjectName(QStringLiteral("mnufile"));
    data.edit = data.menu->addAction(QStringLiteral("Edit"));
    data.edit->setObjectName(QStringLiteral("mnuEdit"));
    data.menu->addSeparator();
    data.del = data.menu->addAction(QStringLiteral("Delete"));
    data.del->setObjectName(QStringLiteral("mnuDel"));
    return data;
}

void popUpDataMenu(const DataMenu &data, QTreeWidget *list, const QPoint &pos)
{
    data.menu->setDefaultAction(data.edit);
    data.menu->exec(list->viewport()->mapToGlobal(pos));
    data.menu->setDefaultAction(nullptr);
}

void showFixedChild(QWidget *form, QWidget *frame, std::optional<QPoint> pos)
{
    form->adjustSize();
    form->setFixedSize(form->sizeHint().expandedTo(form->minimumSizeHint()));
    QWidget *moved = form;
    if (QMdiArea *area = mdiAreaOf(frame)) {
        QMdiSubWindow *sub = area->addSubWindow(form, Qt::SubWindow | FixedFrame);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->adjustSize();
        // Larger than the frame's room (a small screen): a laid-out form gives up
        // what its layout can spare, so the whole window stays in sight.
        const QSize room = area->viewport()->size();
        const QSize decoration = sub->sizeHint() - form->size();
        if (form->layout() && !room.isEmpty()
            && (sub->sizeHint().width() > room.width() || sub->sizeHint().height() > room.height())) {
            form->setFixedSize(form->size().boundedTo(room - decoration).expandedTo(form->minimumSizeHint()));
            sub->adjustSize();
        }
        sub->setFixedSize(sub->sizeHint());
        // Over a maximised child the area would maximise this one too on activation.
        const bool keep = area->testOption(QMdiArea::DontMaximizeSubWindowOnActivation);
        area->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, true);
        sub->showNormal();
        area->setActiveSubWindow(sub);
        area->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, keep);
        moved = sub;
    } else {
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->setParent(frame, Qt::Window | FixedFrame);
        form->show();
    }
    if (pos && moved != form)
        moved->move(qMax(0, pos->x()), qMax(0, pos->y()));
    else
        CentreInFrame(form);
    form->activateWindow();
}

BusyPointer::BusyPointer()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyPointer::~BusyPointer()
{
    QApplication::restoreOverrideCursor();
}

QString recordCount(qsizetype n)
{
    return QString::number(n) + QStringLiteral(" Record(s).");
}

QMainWindow *frameOf(QWidget *w)
{
    if (!w)
        return nullptr;
    QWidget *top = w->window();
    if (auto *sub = qobject_cast<QMdiSubWindow *>(top))
        top = sub->mdiArea() ? sub->mdiArea()->window() : top;
    return qobject_cast<QMainWindow *>(top);
}

void setFramePanel(QWidget *w, int panel, const QString &text)
{
    QMainWindow *frame = frameOf(w);
    if (!frame || !frame->statusBar())
        return;
    if (auto *label = frame->statusBar()->findChild<QLabel *>(QStringLiteral("Panel%1").arg(panel)))
        label->setText(text);
}

void restoreConnectPanel(QWidget *w)
{
    setFramePanel(w, 3, QStringLiteral("Connect to: ") + ctx().server.databaseName);
}

void setWindowColour(QWidget *w, const QColor &colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colour);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

} // namespace hv
