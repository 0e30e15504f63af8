#pragma once
// The teaching subjects (table Subjects): a plain list whose items keep their
// subject's key, a name box, and a third button that deletes while browsing,
// saves while adding and updates while editing. No audit row is written.
#include "organisation/messages.h"

#include <QList>
#include <QString>
#include <QWidget>

class QListWidget;
class QLineEdit;
class QPushButton;

namespace hv {

class EntryMode;

class SubjectsLogic {
public:
    struct Item {
        int key = 0;
        QString name;
        QString text; // "007 Name"
    };

    // Every subject in key order.
    QList<Item> items() const;
    // The key with at least three digits, a blank and the name.
    static QString itemText(int key, const QString &name);

    // The subject in hand (the hidden label; 0 at opening).
    int code() const { return code_; }
    void select(int key) { code_ = key; }

    bool mayAdd() const;
    bool mayEdit() const;

    // The third button: "&Save" inserts under the next key, "&Update" renames the
    // subject in hand; an empty name is refused. True when written.
    bool save(const QString &name, const QString &caption);
    // Deletes the subject in hand after the right check and the question.
    bool remove();

private:
    int code_ = 0;
};

class SubjectsWindow : public QWidget {
    Q_OBJECT
public:
    explicit SubjectsWindow(QWidget *parent = nullptr);

    SubjectsLogic &logic() { return logic_; }
    EntryMode *entryMode() const { return mode_; }

    void loadList();

private:
    void itemSelected();
    void thirdButton();
    void endEntry();

    SubjectsLogic logic_;
    QListWidget *list_ = nullptr;
    QLineEdit *name_ = nullptr;
    QPushButton *add_ = nullptr, *edit_ = nullptr, *third_ = nullptr;
    EntryMode *mode_ = nullptr;
};

} // namespace hv
