/*
 * Runs a list of tickable items and one box that sets them all, and reports changes through
 * ticksChanged. Callers fill it with setItems and later read the ticked rows as values, ids or
 * texts, straight from the list widget, which is the one store of the ticks. The flag filling_ is
 * shared by the bulk operations and the item handler, so that a bulk change does not signal row by
 * row.
 */
#include "reports/disbursement/tickframe.h"

#include "frame/kit/windowparts.h"

#include <QCheckBox>
#include <QListWidget>
#include <QVBoxLayout>

namespace hv::disbursement {

TickFrame::TickFrame(const QString &title, const QString &allCaption, const QString &objectName, QWidget *parent)
    : QGroupBox(title, parent)
{
    setObjectName(objectName);
    setFont(legacyFont());
    list_ = new QListWidget(this);
    list_->setFont(legacyFont());
    all_ = new QCheckBox(allCaption, this);
    all_->setFont(QFont());
    auto *v = new QVBoxLayout(this);
    v->addWidget(list_, 1);
    v->addWidget(all_);
    connect(all_, &QCheckBox::toggled, this, [this](bool on) {
        // Without the flag, ticking all of 40 clear items would emit ticksChanged 40 times; with
        // it the listeners hear once, after the last row is set.
        filling_ = true;
        for (int i = 0; i < list_->count(); ++i)
            list_->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        filling_ = false;
        emit ticksChanged();
    });
    connect(list_, &QListWidget::itemChanged, this, [this] {
        if (!filling_)
            emit ticksChanged();
    });
}

void TickFrame::setItems(const QList<QPair<QString, QVariant>> &items)
{
    filling_ = true;
    list_->clear();
    for (const auto &[text, value] : items) {
        // Passing list_ appends the item and gives the list ownership. The calls below then raise
        // itemChanged, which filling_ mutes, so refilling emits no ticksChanged.
        auto *item = new QListWidgetItem(text, list_);
        item->setData(Qt::UserRole, value);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    filling_ = false;
}

void TickFrame::setTicked(int row, bool ticked)
{
    // item() returns null for a row out of range, and the call then does nothing.
    if (QListWidgetItem *item = list_->item(row))
        item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

QVariantList TickFrame::tickedValues() const
{
    QVariantList out;
    for (int i = 0; i < list_->count(); ++i)
        if (list_->item(i)->checkState() == Qt::Checked)
            out << list_->item(i)->data(Qt::UserRole);
    return out;
}

QList<int> TickFrame::tickedIds() const
{
    QList<int> out;
    for (const QVariant &v : tickedValues())
        out << v.toInt();
    return out;
}

QStringList TickFrame::tickedTexts() const
{
    QStringList out;
    for (int i = 0; i < list_->count(); ++i)
        if (list_->item(i)->checkState() == Qt::Checked)
            out << list_->item(i)->text();
    return out;
}

} // namespace hv::disbursement
