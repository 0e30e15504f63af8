/*
 * Builds lists of tickable rows whose value lives in the item's Qt::UserRole, so what was picked
 * is read from the item and not parsed from its text. Rows enter through addValue, and the ticked
 * getters walk them in row order. Changes to a row go out as ticksChanged, except while the
 * counter quiet_ is above zero during filling, clearing and bulk ticking. Two frames pair such a
 * list with a box wired to tickAll; the picker also floats inside its window and hides through an
 * event filter.
 */
#include "frame/kit/checklist.h"

#include "frame/kit/windowparts.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace hv {

QString keyedText(qint64 key, int width, const QString &name)
{
    // Width is a minimum: key 12345 with width 4 stays "12345". The name is put in last, so a "%1"
    // inside it is left as it stands.
    return QStringLiteral("%1 %2").arg(key, width, 10, QLatin1Char('0')).arg(name);
}

qint64 leadingKey(const QString &text)
{
    qint64 n = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        n = n * 10 + (c.unicode() - '0');
    }
    return n;
}

CheckList::CheckList(QWidget *parent, const QString &objectName) : QListWidget(parent)
{
    setObjectName(objectName);
    setFont(legacyFont());
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemChanged, this, [this] {
        if (quiet_ == 0)
            emit ticksChanged();
    });
}

QListWidgetItem *CheckList::addKeyed(qint64 key, int width, const QString &name, bool ticked)
{
    return addValue(keyedText(key, width, name), key, ticked);
}

QListWidgetItem *CheckList::addValue(const QString &text, const QVariant &value, bool ticked)
{
    ++quiet_;
    auto *item = new QListWidgetItem(text);
    item->setData(Qt::UserRole, value.isNull() ? QVariant(text) : value);
    item->setFlags((item->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
    item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    addItem(item);
    --quiet_;
    return item;
}

void CheckList::setItems(const QList<QPair<QString, QVariant>> &items)
{
    clearItems();
    for (const auto &[text, value] : items)
        addValue(text, value);
}

void CheckList::setTexts(const QStringList &texts)
{
    clearItems();
    for (const QString &text : texts)
        addValue(text);
}

// Deletes the items, so pointers returned by addKeyed and addValue are dead afterwards.
void CheckList::clearItems()
{
    ++quiet_;
    clear();
    --quiet_;
}

QVariant CheckList::valueOf(const QListWidgetItem *item)
{
    return item ? item->data(Qt::UserRole) : QVariant();
}

void CheckList::setTicked(int row, bool ticked)
{
    if (QListWidgetItem *it = item(row))
        it->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

bool CheckList::isTicked(int row) const
{
    const QListWidgetItem *it = item(row);
    return it && it->checkState() == Qt::Checked;
}

// Silences the row-by-row signals, which would make a listener run once per changed row, and sends
// its own after the counter is back; it does so for an empty list as well.
void CheckList::tickAll(bool ticked)
{
    ++quiet_;
    for (int i = 0; i < count(); ++i)
        item(i)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    --quiet_;
    emit ticksChanged();
}

QVariantList CheckList::tickedValues() const
{
    QVariantList out;
    for (int i = 0; i < count(); ++i)
        if (isTicked(i))
            out << valueOf(item(i));
    return out;
}

QList<int> CheckList::tickedIds() const
{
    QList<int> out;
    for (const QVariant &v : tickedValues())
        out << v.toInt();
    return out;
}

QStringList CheckList::tickedTexts() const
{
    QStringList out;
    for (int i = 0; i < count(); ++i)
        if (isTicked(i))
            out << item(i)->text();
    return out;
}

// Joins the values, not the texts: rows shown as "0001 ..." and "0004 ..." with numeric keys give
// "1,4".
QString CheckList::tickedJoined() const
{
    QStringList parts;
    for (const QVariant &v : tickedValues())
        parts << v.toString();
    return parts.join(QLatin1Char(','));
}

int CheckList::tickedCount() const
{
    int n = 0;
    for (int i = 0; i < count(); ++i)
        n += isTicked(i) ? 1 : 0;
    return n;
}

CheckFrame::CheckFrame(const QString &title, const QString &allCaption, const QString &objectName, QWidget *parent)
    : QGroupBox(title, parent)
{
    setObjectName(objectName);
    setFont(legacyFont());
    list_ = new CheckList(this);
    all_ = new QCheckBox(allCaption, this);
    all_->setFont(QFont());
    auto *v = new QVBoxLayout(this);
    v->addWidget(list_, 1);
    v->addWidget(all_);
    // Works one way: ticking rows singly leaves this box as it is.
    connect(all_, &QCheckBox::toggled, list_, &CheckList::tickAll);
}

PickerFrame::PickerFrame(QWidget *window, const Names &names, const QString &allCaption, const QString &okCaption)
    : QFrame(window)
{
    setObjectName(names.frame);
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    // A press on the frame's own margin is no click on the window under it.
    setAttribute(Qt::WA_NoMousePropagation);
    list_ = new CheckList(this, names.list);
    all_ = new QCheckBox(allCaption, this);
    all_->setObjectName(names.all);
    ok_ = new QPushButton(okCaption, this);
    ok_->setObjectName(names.ok);
    ok_->setAutoDefault(false);

    auto *v = new QVBoxLayout(this);
    v->addWidget(list_, 1);
    auto *h = new QHBoxLayout;
    h->addWidget(all_);
    h->addStretch(1);
    h->addWidget(ok_);
    v->addLayout(h);
    resize(320, 260);
    // A child not hidden explicitly would appear together with its window.
    hide();

    connect(all_, &QCheckBox::toggled, list_, &CheckList::tickAll);
    connect(ok_, &QPushButton::clicked, this, &QWidget::hide);
}

void PickerFrame::popUp(QWidget *anchor)
{
    QWidget *window = parentWidget();
    if (window) {
        QPoint at;
        // Goes through global coordinates because the anchor may sit in a nested widget while the
        // frame is placed relative to the window.
        if (anchor && anchor != window)
            at = window->mapFromGlobal(anchor->mapToGlobal(QPoint(0, anchor->height())));
        else
            at = QPoint((window->width() - width()) / 2, (window->height() - height()) / 2);
        // Keeps the frame inside the window: 800 wide less 320 leaves 480, so an anchor at x 600
        // gives 480. The qMax keeps the upper bound from going negative in a window smaller than
        // the frame, which then sits at 0.
        at.setX(qBound(0, at.x(), qMax(0, window->width() - width())));
        at.setY(qBound(0, at.y(), qMax(0, window->height() - height())));
        move(at);
    }
    show();
    raise();
}

void PickerFrame::hideOnClicksIn(const QList<QWidget *> &widgets)
{
    for (QWidget *w : widgets) {
        if (!w)
            continue;
        w->installEventFilter(this);
        // Item views get their mouse presses on the viewport, so a filter on the view alone would
        // miss clicks on rows.
        if (auto *view = qobject_cast<QAbstractItemView *>(w))
            view->viewport()->installEventFilter(this);
    }
}

bool PickerFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress && isVisible())
        hide();
    // The press is passed on, so the same click still selects a row or pushes a button.
    return QFrame::eventFilter(watched, event);
}

} // namespace hv
