#pragma once
// Check-box lists whose items keep their key, and the picker frame that floats
// over a window's list with one of them, a "Select All" box and an "OK" button.
//
// An item that carries a key shows it zero-padded, a blank and the name
// ("0001 Name", keyedText); the key stays with the item, so nothing is read back
// from the text. Items without a key (status codes) keep their text as value.
//
//   auto *picker = new hv::PickerFrame(this, {"Frame2", "LstRcentre", "Check2", "CmdOK1"});
//   for (const auto &[rid, name] : levels) picker->list()->addKeyed(rid, 3, name);  // "001 Pokhara"
//   connect(CmdRCentre, &QPushButton::clicked, picker, [=] { picker->popUp(CmdRCentre); });
//   picker->hideOnClicksIn({this, ListView1});     // a click on the window or its list hides it
//   connect(picker->list(), &hv::CheckList::ticksChanged, this, [=] { picked_ = picker->list()->tickedIds(); });
//   where.add(hv::inList(QStringLiteral("s.RID"), picked_));   // bound values, never text
#include <QFrame>
#include <QGroupBox>
#include <QList>
#include <QPair>
#include <QListWidget>
#include <QString>
#include <QStringList>
#include <QVariant>

class QCheckBox;
class QPushButton;

namespace hv {

// The key zero-padded to width digits, a blank and the name: keyedText(7, 4, "Ram") = "0007 Ram".
QString keyedText(qint64 key, int width, const QString &name);

// The number formed by the leading digits of a text; 0 when it starts otherwise.
qint64 leadingKey(const QString &text);

// A list of items with a check box each, in the legacy font.
class CheckList : public QListWidget {
    Q_OBJECT
public:
    explicit CheckList(QWidget *parent = nullptr, const QString &objectName = {});

    // Adds an item showing keyedText(key, width, name) that keeps key.
    QListWidgetItem *addKeyed(qint64 key, int width, const QString &name, bool ticked = false);
    // Adds an item showing text that keeps value (the text itself when value is null).
    QListWidgetItem *addValue(const QString &text, const QVariant &value = {}, bool ticked = false);
    // Replaces the items: each text shown, its value kept (the text itself when null).
    void setItems(const QList<QPair<QString, QVariant>> &items);
    // Replaces the items by texts that are their own values.
    void setTexts(const QStringList &texts);
    // Empties the list; emits no ticksChanged.
    void clearItems();

    // The value an item keeps.
    static QVariant valueOf(const QListWidgetItem *item);

    void setTicked(int row, bool ticked);
    bool isTicked(int row) const;
    // Ticks or clears every item; one ticksChanged afterwards.
    void tickAll(bool ticked);

    // What the ticked items keep, their keys as numbers, and their texts, in list order.
    QVariantList tickedValues() const;
    QList<int> tickedIds() const;
    QStringList tickedTexts() const;
    // The ticked values joined by "," without blanks ("1,4,7"); "" when none is ticked.
    QString tickedJoined() const;
    int tickedCount() const;

signals:
    // A tick set or cleared, by the user or through setTicked / tickAll.
    void ticksChanged();

private:
    int quiet_ = 0;
};

// A titled frame holding a CheckList with, under it, a box that ticks or clears
// every item (hide it where a list has none).
class CheckFrame : public QGroupBox {
    Q_OBJECT
public:
    CheckFrame(const QString &title, const QString &allCaption, const QString &objectName, QWidget *parent);

    CheckList *list() const { return list_; }
    QCheckBox *all() const { return all_; }

private:
    CheckList *list_;
    QCheckBox *all_;
};

// The floating picker: a frame over its window holding a CheckList, a "Select
// All" box that ticks or clears every item and an "OK" button that hides it.
// Hidden until popUp.
class PickerFrame : public QFrame {
    Q_OBJECT
public:
    // Object names of the frame, its list, its "Select All" box and its "OK" button.
    struct Names {
        QString frame, list, all, ok;
    };
    PickerFrame(QWidget *window, const Names &names, const QString &allCaption = QStringLiteral("Select All"),
                const QString &okCaption = QStringLiteral("OK"));

    CheckList *list() const { return list_; }
    QCheckBox *all() const { return all_; }
    QPushButton *ok() const { return ok_; }

    // Shows the frame over the window, under anchor when given (else centred), on top.
    void popUp(QWidget *anchor = nullptr);
    // A mouse press on any of these widgets (a list's viewport included) hides the frame.
    void hideOnClicksIn(const QList<QWidget *> &widgets);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    CheckList *list_;
    QCheckBox *all_;
    QPushButton *ok_;
};

} // namespace hv
