/*
 * Lists offices with a tick box each and hands the ticks back for saving. The options, the local
 * level and the search text form a LockFilter, loadList() turns its result into items that carry
 * the office id, and ticks() reads id and state back from those items for update(). The
 * constructor runs no query: openLockUnlockSchool fills the local levels before showing the
 * window, and the list is loaded once the user works a filter.
 */
#include "organisation/office/lockwindow.h"

#include "organisation/office/office.h"
#include "organisation/office/texts.h"

#include "frame/kit/export.h"
#include "frame/kit/inputhelpers.h"
#include "frame/kit/prompts.h"
#include "frame/rights.h"
#include "organisation/childwindow.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace hv::office {

namespace {

QFrame *swatch(QWidget *parent, const QColor &color)
{
    auto *box = new QFrame(parent);
    box->setFixedSize(16, 16);
    // A child widget normally lets its parent's background show through; without this the colour
    // set below would not be painted.
    box->setAutoFillBackground(true);
    QPalette p = box->palette();
    p.setColor(QPalette::Window, color);
    box->setPalette(p);
    return box;
}

QLabel *countLabel(QWidget *parent, const QString &name, const QColor &color)
{
    auto *label = new QLabel(QStringLiteral("0 Record(s)"), parent);
    label->setObjectName(name);
    // palette() gives a constant reference, so the colour is changed in a copy and set back.
    // WindowText is the role a label draws its text with.
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, color);
    label->setPalette(p);
    return label;
}

} // namespace

LockWindow::LockWindow(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LockUnlockSchool"));
    setWindowTitle(LockCaption);

    opLock_ = new QRadioButton(QStringLiteral("Locked"), this);
    opLock_->setObjectName(QStringLiteral("OpLock"));
    opUnlock_ = new QRadioButton(QStringLiteral("Unlocked"), this);
    opUnlock_->setObjectName(QStringLiteral("OpUnlock"));
    opAll_ = new QRadioButton(QStringLiteral("All"), this);
    opAll_->setObjectName(QStringLiteral("OpAll"));
    // The three options share a parent and so exclude each other; one is checked from the start.
    // setChecked() does not emit clicked, so it would not start a load even if the signal were
    // already connected.
    opAll_->setChecked(true);

    txtRC_ = new QComboBox(this);
    txtRC_->setObjectName(QStringLiteral("TxtRC"));
    txtRC_->setEditable(true);
    txtRC_->setInsertPolicy(QComboBox::NoInsert);
    txtRC_->setFont(legacyFont());
    txtSearch_ = new QLineEdit(this);
    txtSearch_->setObjectName(QStringLiteral("TxtSearch"));
    txtSearch_->setMaxLength(45);
    txtSearch_->setFont(legacyFont());
    setupTextBox(txtSearch_);

    auto *update = new QPushButton(QStringLiteral("Update"), this);
    update->setObjectName(QStringLiteral("CmdUpdate"));
    auto *exportButton = new QPushButton(QStringLiteral("Export"), this);
    exportButton->setObjectName(QStringLiteral("CmdExport"));
    for (QPushButton *b : {update, exportButton})
        b->setAutoDefault(false);

    listView_ = makeReportList(this, QStringLiteral("ListView1"), LastColumn::AsSet);
    setListColumns(listView_, lockListColumns());
    listView_->setMinimumSize(columnsWidth(lockListColumns()) + 40, 320);

    lblLockCount_ = countLabel(this, QStringLiteral("LblLockCount"), Qt::red);
    lblUnlockCount_ = countLabel(this, QStringLiteral("LblUnlockCount"), Qt::blue);

    auto *top = new QGridLayout;
    top->addWidget(opLock_, 0, 0);
    top->addWidget(opUnlock_, 0, 1);
    top->addWidget(opAll_, 0, 2);
    top->addWidget(new QLabel(QStringLiteral("Select LL"), this), 1, 0);
    top->addWidget(txtRC_, 1, 1, 1, 2);
    top->addWidget(new QLabel(QStringLiteral("Search"), this), 2, 0);
    top->addWidget(txtSearch_, 2, 1, 1, 2);
    top->setColumnStretch(3, 1);
    top->addWidget(update, 2, 4);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(swatch(this, Qt::red));
    bottom->addWidget(new QLabel(QStringLiteral("Locked"), this));
    bottom->addWidget(lblLockCount_);
    bottom->addWidget(swatch(this, Qt::blue));
    bottom->addWidget(new QLabel(QStringLiteral("UnLocked"), this));
    bottom->addWidget(lblUnlockCount_);
    bottom->addStretch(1);
    bottom->addWidget(exportButton);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(listView_, 1);
    layout->addLayout(bottom);

    const auto relist = [this] { guarded([&] { loadList(); }); };
    // activated comes from a choice by the user, not from changes made in code, so refilling the
    // combo in loadLocalLevels() does not reload the list.
    connect(txtRC_, &QComboBox::activated, this, relist);
    // clicked is also emitted for an option that is already checked, so a click on "All" in a new
    // window loads the list. toggled would stay silent there, and would fire twice for a change
    // between two options.
    for (QRadioButton *op : {opLock_, opUnlock_, opAll_})
        connect(op, &QRadioButton::clicked, this, relist);
    connect(txtSearch_, &QLineEdit::textChanged, this, relist);
    // The explicit this-> is needed because the local button is also called update and hides the
    // member function.
    connect(update, &QPushButton::clicked, this, [this] { this->update(); });
    connect(exportButton, &QPushButton::clicked, this, [this] { exportList(); });
}

LockFilter LockWindow::filter() const
{
    LockFilter f;
    // With neither of the first two options checked the result is All, so the third needs no test
    // of its own.
    f.show = opLock_->isChecked() ? LockShow::Locked : opUnlock_->isChecked() ? LockShow::Unlocked : LockShow::All;
    f.localLevel = txtRC_->currentText();
    f.search = txtSearch_->text();
    return f;
}

// Returns a pair for each listed office, changed or not. Offices left out by the filter are not in
// the view and therefore not in the result.
QList<std::pair<int, bool>> LockWindow::ticks() const
{
    QList<std::pair<int, bool>> out;
    for (int i = 0; i < listView_->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = listView_->topLevelItem(i);
        out.append({item->data(0, Qt::UserRole).toInt(), item->checkState(0) == Qt::Checked});
    }
    return out;
}

void LockWindow::loadLocalLevels()
{
    // clear() also empties the edit field, and addItems() then selects the first entry. Putting
    // the text back keeps what the user typed, and leaves the box blank on the first call.
    const QString typed = txtRC_->currentText();
    txtRC_->clear();
    txtRC_->addItems(lockLocalLevels());
    txtRC_->setEditText(typed);
}

void LockWindow::loadList()
{
    // Loaded before the view is changed: if this throws, the old rows, ticks and counts remain.
    const LockList list = loadLockList(filter());
    setListColumns(listView_, lockListColumns());
    QList<QTreeWidgetItem *> items;
    items.reserve(list.rows.size());
    for (const LockRow &row : list.rows) {
        auto *item = new QTreeWidgetItem(row.texts);
        // ticks() reads the id from this role of column 0, so it does not depend on how the texts
        // are shown or ordered.
        item->setData(0, Qt::UserRole, row.sid);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // The tick box appears because a check state is set; the flag alone lets the user change
        // it but does not draw it.
        item->setCheckState(0, row.held ? Qt::Checked : Qt::Unchecked);
        items << item;
    }
    listView_->addTopLevelItems(items);
    lblLockCount_->setText(list.heldText());
    lblUnlockCount_->setText(list.freeText());
}

// Hides QWidget::update(), which is not virtual: repaint requests that Qt makes through a QWidget
// pointer do not come here, but a call on a LockWindow does. The list is reloaded when updateLocks
// returns true; otherwise the ticks stay as the user set them.
void LockWindow::update()
{
    guarded([&] {
        if (updateLocks(ticks()))
            loadList();
    });
}

void LockWindow::exportList()
{
    guarded([&] { CopyListToExcel(ListData::fromView(listView_)); });
}

QWidget *openLockUnlockSchool(QWidget *parent)
{
    // Checked before the window is created, so a refusal leaves nothing to delete and callers must
    // expect nullptr.
    if (isCommonUser()) {
        showCritical(CommonUserRefusal);
        return nullptr;
    }
    auto *window = new LockWindow(nullptr);
    guarded([&] { window->loadLocalLevels(); });
    showChildWindow(window, parent);
    return window;
}

} // namespace hv::office
