#pragma once
// The face of a register window (local levels, local bodies, banks): entry
// boxes locked while browsing, the list of every record, the Add, Edit, Save
// and Export buttons, the "Data" menu (also the list's pop-up) and the record
// count. What it does is RegisterLogic's; the buttons' captions carry the
// entry mode (EntryMode).
#include "organisation/register.h"

#include "frame/kit/windowparts.h"

#include <QList>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace hv {

class EntryMode;

class RegisterWindow : public QWidget {
    Q_OBJECT
public:
    explicit RegisterWindow(const RegisterSettings &settings, QWidget *parent = nullptr);

    // Makes the window, loads its list and shows it as a child of parent.
    static RegisterWindow *open(const RegisterSettings &settings, QWidget *parent);

    RegisterLogic &logic() { return logic_; }
    EntryMode *entryMode() const { return mode_; }

    // The list from the table, and the count under it.
    void loadList();
    // A click on a list row (nullptr: on no row).
    void rowClicked(QTreeWidgetItem *item);
    // The "Data" menu's items.
    void editRecord();
    void deleteRecord();
    void exportList();

private:
    void saveRecord();
    void setBoxes(const QStringList &texts);
    QStringList boxTexts() const;
    void showPopup(const QPoint &pos);

    RegisterLogic logic_;
    QList<QLineEdit *> boxes_;
    QTreeWidget *list_ = nullptr;
    QLabel *count_ = nullptr;
    QPushButton *add_ = nullptr, *edit_ = nullptr, *save_ = nullptr;
    DataMenu dataMenu_;
    EntryMode *mode_ = nullptr;
};

} // namespace hv
