/*
 * Builds the widgets from the settings, passes the user's actions to the logic object and shows
 * what it returns. Button actions are callbacks on mode_, while the menu, the list and the export
 * button are connected directly. A click on a row takes its key and may fill the boxes; a save or
 * a delete that went through reloads the whole list. The boxes stand in the order of the settings'
 * fields, so one index means the same box, text and column here and in the logic.
 */
#include "organisation/registerwindow.h"

#include "organisation/childwindow.h"

#include "frame/kit/entrymode.h"
#include "frame/kit/export.h"
#include "frame/kit/inputhelpers.h"
#include "frame/kit/prompts.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace hv {

RegisterWindow::RegisterWindow(const RegisterSettings &settings, QWidget *parent)
    : QWidget(parent), logic_(settings)
{
    setObjectName(settings.formName);
    setWindowTitle(settings.caption);

    auto *menuBar = new QMenuBar(this);
    dataMenu_ = addDataMenu(menuBar);
    if (settings.disabledDataMenu) {
        QMenu *second = menuBar->addMenu(QStringLiteral("Data"));
        second->setObjectName(QStringLiteral("MnuData"));
        second->setEnabled(false);
    }
    if (settings.helpMenu) {
        QMenu *help = menuBar->addMenu(QStringLiteral("Help"));
        help->setObjectName(QStringLiteral("mnuhelp"));
        help->addAction(QStringLiteral("About Development"));
        help->addAction(QStringLiteral("Help"));
        help->setEnabled(false);
    }

    auto *fields = new QGridLayout;
    for (const RegisterField &f : settings.fields) {
        auto *box = new QLineEdit(this);
        box->setObjectName(f.objectName);
        box->setFont(legacyFont());
        box->setMaxLength(f.maxLength);
        setupTextBox(box);
        auto *label = new QLabel(f.label, this);
        label->setFont(legacyFont());
        label->setBuddy(box); // a doubled ampersand shows as one
        // Read once for both widgets: adding the label raises rowCount(), so a second call would
        // put the box one row lower than its label.
        const int row = fields->rowCount();
        fields->addWidget(label, row, 0);
        fields->addWidget(box, row, 1);
        boxes_ << box;
    }

    list_ = makeReportList(this, QStringLiteral("ListView1"));
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    list_->setMinimumSize(columnsWidth(settings.columns) + 24, 260);

    count_ = new QLabel(QStringLiteral("0 Record(s)"), this);
    count_->setObjectName(QStringLiteral("Lblcount"));
    if (settings.countRightAligned)
        count_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto *exportButton = makeButton(this, settings.exportCaption, settings.exportObjectName);
    edit_ = makeButton(this, CaptionEdit, QStringLiteral("CmdEdit"));
    add_ = makeButton(this, CaptionAdd, QStringLiteral("cmdNew"));
    save_ = makeButton(this, CaptionSave, QStringLiteral("CmdSave"));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(count_, 1);
    buttons->addWidget(exportButton);
    buttons->addWidget(edit_);
    buttons->addWidget(add_);
    buttons->addWidget(save_);

    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addLayout(fields);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);

    // A list of QLineEdit pointers does not convert to a list of QWidget pointers, so it is copied
    // one by one.
    QList<QWidget *> boxWidgets;
    for (QLineEdit *b : boxes_)
        boxWidgets << b;
    mode_ = new EntryMode(this, add_, edit_, save_, boxWidgets);
    // Ties the caption rule to the same setting that decides in saveRecord() whether the Edit
    // button goes off.
    mode_->setKeepSaveCaption(settings.afterSave == RegisterSettings::AfterSave::EditDisabled);
    mode_->mayAdd = [this] { return logic_.mayAdd(); };
    mode_->mayEdit = [this] { return logic_.mayEdit(); };
    // The boxes are emptied before the key is proposed, so a new record does not start from the
    // texts of the one shown before. Setting the focus needs at least one field in the settings.
    mode_->startedAdding = [this] {
        for (QLineEdit *b : boxes_)
            b->clear();
        logic_.proposeKey();
        boxes_.first()->setFocus();
    };
    mode_->startedEditing = [this] {
        // No texts means that the boxes were filled when the row was clicked, and they are left
        // alone. An empty list would instead clear them, see setBoxes().
        if (const auto texts = logic_.startEditing())
            setBoxes(*texts);
        boxes_.first()->setFocus();
    };
    mode_->save = [this] { saveRecord(); };

    connect(dataMenu_.edit, &QAction::triggered, this, [this] { editRecord(); });
    connect(dataMenu_.del, &QAction::triggered, this, [this] { deleteRecord(); });
    connect(exportButton, &QPushButton::clicked, this, [this] { exportList(); });
    connect(list_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) { rowClicked(item); });
    // The selection is tested because the edit works on the record in hand, not on the item that
    // was double-clicked.
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (!list_->selectedItems().isEmpty())
            editRecord();
    });
    connect(list_, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) { showPopup(pos); });
}

RegisterWindow *RegisterWindow::open(const RegisterSettings &settings, QWidget *parent)
{
    // Made without a parent; showChildWindow() gets the parent and shows the window, and the list
    // is loaded after that.
    auto *window = new RegisterWindow(settings, nullptr);
    showChildWindow(window, parent);
    guarded([&] { window->loadList(); });
    return window;
}

void RegisterWindow::loadList()
{
    // The rows are read before the list is touched, so a read that throws leaves the old list and
    // count standing.
    const QList<RegisterLogic::Row> rows = logic_.rows();
    setListColumns(list_, logic_.settings().columns);
    for (const RegisterLogic::Row &row : rows) {
        auto *item = new QTreeWidgetItem(list_, row.texts);
        // The key is kept as a number beside the texts, so rowClicked() need not parse the first
        // column.
        item->setData(0, Qt::UserRole, row.key);
    }
    count_->setText(RegisterLogic::countText(rows.size()));
}

void RegisterWindow::rowClicked(QTreeWidgetItem *item)
{
    guarded([&] {
        // Without an item the last key is selected again, which reads its record anew if there is
        // one; with none, the key is 0 and Edit goes off.
        const int key = item ? item->data(0, Qt::UserRole).toInt() : logic_.selectedKey();
        // Must come before the button and the boxes are changed: if the read throws, both stay as
        // they were.
        const auto texts = logic_.select(key);
        mode_->setEditEnabled(key != 0);
        if (texts) {
            setBoxes(*texts);
            boxes_.first()->setFocus();
        }
    });
}

void RegisterWindow::editRecord()
{
    mode_->edit();
}

void RegisterWindow::saveRecord()
{
    // The caption decides between insert and update, so it has to be read before saved() ends the
    // entry.
    const RegisterLogic::SaveResult result = logic_.save(boxTexts(), mode_->saveCaption());
    if (!result.saved) {
        // Index -1 means that no box is to blame, for example when no key is in hand, and the
        // focus stays where it is.
        if (result.focusField >= 0)
            boxes_.at(result.focusField)->setFocus();
        return;
    }
    mode_->saved();
    // Comes after saved() so that this setting has the last word on the Edit button. The logic has
    // dropped its key by now, and a row must be clicked before the next edit.
    if (logic_.settings().afterSave == RegisterSettings::AfterSave::EditDisabled)
        mode_->setEditEnabled(false);
    loadList();
}

void RegisterWindow::deleteRecord()
{
    guarded([&] {
        // Leaves just the lambda. A refusal or a "No" keeps the boxes, the buttons and the list as
        // they were.
        if (!logic_.remove())
            return;
        for (QLineEdit *b : boxes_)
            b->clear();
        // The deleted record was the one in hand, so neither Edit nor Save has anything to act on;
        // the caption goes back to that of a new entry.
        mode_->setEditEnabled(false);
        save_->setEnabled(false);
        save_->setText(CaptionSave);
        loadList();
    });
}

void RegisterWindow::exportList()
{
    guarded([&] { CopyListToExcel(ListData::fromView(list_)); });
}

void RegisterWindow::setBoxes(const QStringList &texts)
{
    // value() gives an empty text past the end, so a list shorter than the boxes clears the rest
    // instead of failing.
    for (int i = 0; i < boxes_.size(); ++i)
        boxes_.at(i)->setText(texts.value(i));
}

QStringList RegisterWindow::boxTexts() const
{
    // Same order as the settings' fields; save() relies on it when it matches texts to columns and
    // returns the box to focus.
    QStringList texts;
    for (const QLineEdit *b : boxes_)
        texts << b->text();
    return texts;
}

void RegisterWindow::showPopup(const QPoint &pos)
{
    // The menu's items act on a chosen record, so with nothing selected no menu appears.
    if (list_->selectedItems().isEmpty())
        return;
    popUpDataMenu(dataMenu_, list_, pos);
}

} // namespace hv
