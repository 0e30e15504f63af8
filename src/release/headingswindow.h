#pragma once
// The window "Expenses Setting": the expense headings listed with their use,
// and the boxes to add and edit one. What it does is HeadingsLogic's.
#include "release/headings.h"

#include "frame/kit/windowparts.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace hv {
class EntryMode;
}

namespace hv::release {

// The colour of a used heading's row (dark red) and of a free one.
inline constexpr unsigned UsedHeadingColour = 0x800000; // RGB(128, 0, 0)

class HeadingsWindow : public QWidget {
    Q_OBJECT
public:
    explicit HeadingsWindow(QWidget *parent = nullptr);

    // Makes the window, loads its list and shows it as a child of the frame.
    static HeadingsWindow *open(QWidget *parent);

    HeadingsLogic &logic() { return logic_; }
    EntryMode *entryMode() const { return mode_; }

    void loadList();
    // A click on a list row.
    void rowClicked(QTreeWidgetItem *item);
    // The pop-up's items.
    void editHeading();
    void deleteHeading();
    void exportList();

private:
    void saveHeading();
    void fill(const HeadingEntry &e);
    HeadingEntry entry() const;
    void setLevel(const QString &level);
    void showPopup(const QPoint &pos);
    void setListEnabled(bool on);

    HeadingsLogic logic_;
    QLineEdit *name_ = nullptr, *remark_ = nullptr, *account_ = nullptr;
    QComboBox *level_ = nullptr;
    QCheckBox *salary_ = nullptr, *related_ = nullptr;
    QTreeWidget *list_ = nullptr;
    QLabel *count_ = nullptr, *code_ = nullptr;
    QPushButton *add_ = nullptr, *edit_ = nullptr, *save_ = nullptr;
    DataMenu popup_;
    EntryMode *mode_ = nullptr;
};

} // namespace hv::release
