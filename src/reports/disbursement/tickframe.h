#pragma once
// A frame of tick items with a box that ticks or clears them all, as the
// disbursement windows choose headings, local levels, levels and codes. Each
// item keeps its own value, so nothing is read back from its text.
#include <QGroupBox>
#include <QList>
#include <QString>
#include <QVariant>

class QCheckBox;
class QListWidget;

namespace hv::disbursement {

class TickFrame : public QGroupBox {
    Q_OBJECT
public:
    TickFrame(const QString &title, const QString &allCaption, const QString &objectName, QWidget *parent);

    // Replaces the items: text shown, value kept.
    void setItems(const QList<QPair<QString, QVariant>> &items);
    void setTicked(int row, bool ticked);
    // The values of the ticked items, in list order.
    QVariantList tickedValues() const;
    QList<int> tickedIds() const;
    QStringList tickedTexts() const;

    QListWidget *list() const { return list_; }
    QCheckBox *all() const { return all_; }

signals:
    void ticksChanged();

private:
    QListWidget *list_;
    QCheckBox *all_;
    bool filling_ = false;
};

} // namespace hv::disbursement
