/*
 * Builds the expense headings window and passes its events to a HeadingsLogic, which does the
 * checks and database work. A row click selects a heading and fills the boxes; EntryMode then runs
 * adding, editing and cancelling through the hooks set in the constructor, and its save hook hands
 * the boxes' contents to the logic. The list is disabled while an entry is open, because a click
 * on it would change the heading in hand. After a save or a delete the list is read again and Edit
 * is disabled until another row is clicked.
 */
#include "release/headingswindow.h"

#include "release/codes.h"
#include "release/legacy_strings.h"

#include "frame/kit/entrymode.h"
#include "frame/kit/export.h"
#include "frame/kit/inputhelpers.h"
#include "frame/kit/prompts.h"
#include "organisation/childwindow.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace hv::release {

namespace {

// Applies to the name, remark and account boxes alike, in characters.
constexpr int TextLimit = 60;

QLabel *legacyLabel(const QStringView text, QWidget *parent)
{
    auto *label = new QLabel(text.toString(), parent);
    label->setFont(legacyFont());
    return label;
}

// A small coloured square with its caption, for the legend under the list.
QWidget *swatch(const QColor &colour, const QString &caption, const QString &objectName, QWidget *parent)
{
    auto *box = new QWidget(parent);
    box->setObjectName(objectName);
    auto *square = new QLabel(box);
    square->setFixedSize(12, 12);
    // A plain label does not paint its palette's Window colour; without this the square would stay
    // invisible.
    square->setAutoFillBackground(true);
    QPalette p = square->palette();
    p.setColor(QPalette::Window, colour);
    square->setPalette(p);
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(square);
    layout->addWidget(new QLabel(caption, box));
    return box;
}

} // namespace

// The widgets come first because EntryMode takes the buttons and boxes as arguments, and the hooks
// and connections at the end use them. Passing this as parent hands the widgets to Qt to delete
// with the window.
HeadingsWindow::HeadingsWindow(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Remarks"));
    setWindowTitle(HeadingsCaption);

    auto *menuBar = new QMenuBar(this);
    QMenu *help = menuBar->addMenu(QStringLiteral("Help"));
    help->setObjectName(QStringLiteral("mnuhelp"));
    help->setEnabled(false);

    // The list's pop-up: a Data menu kept out of sight in the menu bar.
    popup_ = addDataMenu(menuBar);
    popup_.menu->menuAction()->setVisible(false);

    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("TxtExp"));
    installQuoteFilter(name_);
    remark_ = new QLineEdit(this);
    remark_->setObjectName(QStringLiteral("TxtName"));
    setupTextBox(remark_);
    account_ = new QLineEdit(this);
    account_->setObjectName(QStringLiteral("TxtBN"));
    setupTextBox(account_);
    for (QLineEdit *box : {name_, remark_, account_}) {
        box->setFont(legacyFont());
        box->setMaxLength(TextLimit);
    }
    // Shows the default as soon as the box is left; save puts in the same "0" itself, so it does
    // not depend on this handler having run.
    onLeave(account_, [this] {
        if (account_->text().isEmpty())
            account_->setText(QStringLiteral("0"));
    }, FocusLoss::Any);

    level_ = new QComboBox(this);
    level_->setObjectName(QStringLiteral("TxtLevel"));
    level_->setFont(legacyFont());
    level_->addItems(headingLevels());
    // No level is chosen until a heading is clicked or the user picks one.
    level_->setCurrentIndex(-1);
    salary_ = new QCheckBox(legacy::kSalaryHeadingBox.toString(), this);
    salary_->setObjectName(QStringLiteral("ChSalary"));
    related_ = new QCheckBox(legacy::kSalaryRelatedBox.toString(), this);
    related_->setObjectName(QStringLiteral("Check1"));
    for (QCheckBox *box : {salary_, related_})
        box->setFont(legacyFont());

    auto *fields = new QGridLayout;
    fields->addWidget(legacyLabel(legacy::kHeadingCaption, this), 0, 0);
    fields->addWidget(name_, 0, 1, 1, 3);
    fields->addWidget(legacyLabel(legacy::kRemarkCaption, this), 1, 0);
    fields->addWidget(remark_, 1, 1, 1, 3);
    fields->addWidget(legacyLabel(legacy::kAccountCaption, this), 2, 0);
    fields->addWidget(account_, 2, 1);
    fields->addWidget(legacyLabel(legacy::kLevelLabel, this), 2, 2);
    fields->addWidget(level_, 2, 3);
    fields->addWidget(salary_, 3, 1);
    fields->addWidget(related_, 3, 3);

    list_ = makeReportList(this, QStringLiteral("ListView1"));
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    list_->setMinimumSize(columnsWidth(headingListColumns()) + 24, 240);
    setListColumns(list_, headingListColumns());

    count_ = new QLabel(QStringLiteral("0 Record(s)"), this);
    count_->setObjectName(QStringLiteral("Lblcount"));
    code_ = new QLabel(this);
    code_->setObjectName(QStringLiteral("LblCode"));
    // Never seen by the user: the label mirrors the id in hand, while the logic keeps its own copy
    // and does not read this one.
    code_->hide();

    auto *exportButton = makeButton(this, QStringLiteral("&Export"), QStringLiteral("CmdExport"));
    edit_ = makeButton(this, CaptionEdit, QStringLiteral("CmdEdit"));
    add_ = makeButton(this, CaptionAdd, QStringLiteral("cmdNew"));
    save_ = makeButton(this, CaptionSave, QStringLiteral("CmdSave"));

    auto *legend = new QHBoxLayout;
    legend->addWidget(count_, 1);
    legend->addWidget(swatch(QColor::fromRgb(UsedHeadingColour), QStringLiteral("Used"), QStringLiteral("LegendUsed"), this));
    legend->addWidget(swatch(Qt::black, QStringLiteral("Free"), QStringLiteral("LegendFree"), this));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(exportButton);
    buttons->addWidget(edit_);
    buttons->addWidget(add_);
    buttons->addWidget(save_);

    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addLayout(fields);
    layout->addWidget(list_, 1);
    layout->addLayout(legend);
    layout->addLayout(buttons);

    mode_ = new EntryMode(this, add_, edit_, save_, {name_, remark_, account_});
    mode_->mayAdd = [this] { return logic_.mayAdd(); };
    mode_->mayEdit = [this] { return logic_.mayEdit(); };
    mode_->startedAdding = [this] {
        // The boxes keep what they show: a new heading starts from the last one selected.
        setListEnabled(false);
        // The number can differ from the one finally saved, as save takes the next id again.
        code_->setText(QString::number(logic_.proposeId()));
        name_->setFocus();
    };
    mode_->startedEditing = [this] {
        setListEnabled(false);
        // Must run before code() is read: it replaces an id left over from a cancelled Add with
        // the selected heading's id.
        logic_.startEditing();
        code_->setText(logic_.code());
        name_->setFocus();
    };
    // Only the list needs releasing here. The logic may still hold a proposed id, which the next
    // click, Add or Edit overwrites.
    mode_->cancelled = [this] { setListEnabled(true); };
    mode_->save = [this] { saveHeading(); };

    connect(popup_.edit, &QAction::triggered, this, [this] { editHeading(); });
    connect(popup_.del, &QAction::triggered, this, [this] { deleteHeading(); });
    connect(exportButton, &QPushButton::clicked, this, [this] { exportList(); });
    connect(list_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) { rowClicked(item); });
    // The first click of the pair has already gone through rowClicked, so the heading to edit is
    // normally the selected one.
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (logic_.hasSelection())
            editHeading();
    });
    connect(list_, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) { showPopup(pos); });
}

// The window is shown before its list is read, so an error in the query finds an open window with
// an empty list.
HeadingsWindow *HeadingsWindow::open(QWidget *parent)
{
    auto *window = new HeadingsWindow(nullptr);
    showChildWindow(window, parent);
    guarded([&] { window->loadList(); });
    return window;
}

void HeadingsWindow::loadList()
{
    // Read before the list is touched, so a query that throws leaves the old rows on display.
    const QList<HeadingsLogic::Row> rows = logic_.rows();
    // New items are appended below, and nothing else here removes the old ones, so a reload counts
    // on this call to empty the list.
    setListColumns(list_, headingListColumns());
    const QColor used = QColor::fromRgb(UsedHeadingColour);
    for (const HeadingsLogic::Row &row : rows) {
        auto *item = new QTreeWidgetItem(list_, row.cells);
        // The id travels with the item, so rowClicked need not parse the displayed text.
        item->setData(0, Qt::UserRole, row.id);
        // The foreground is set per cell, so every column is coloured to mark the whole row.
        if (row.used)
            for (int c = 0; c < row.cells.size(); ++c)
                item->setForeground(c, used);
    }
    count_->setText(HeadingsLogic::countText(rows.size()));
}

void HeadingsWindow::rowClicked(QTreeWidgetItem *item)
{
    // A click where no heading row is leaves the choice as it was: Edit and the
    // pop-up stay disabled until a heading has been chosen.
    if (!item)
        return;
    guarded([&] {
        const int id = item->data(0, Qt::UserRole).toInt();
        // The label and the Edit button are set before the heading is read. The logic also records
        // the selection before its query, so both sides agree even if that query fails.
        code_->setText(QString::number(id));
        mode_->setEditEnabled(true);
        if (const auto e = logic_.select(id))
            fill(*e);
    });
}

// The pop-up and the double click come through here, so they meet the same right check and
// startedEditing hook that are set on mode_.
void HeadingsWindow::editHeading()
{
    mode_->edit();
}

void HeadingsWindow::deleteHeading()
{
    guarded([&] {
        // On a refusal the logic has already told the user what needs telling, and the boxes and
        // selection stay as they were.
        if (!logic_.remove())
            return;
        remark_->clear();
        code_->clear();
        // The logic has dropped its selection, so Edit would have no heading to work on.
        mode_->setEditEnabled(false);
        loadList();
    });
}

void HeadingsWindow::exportList()
{
    guarded([&] { CopyListToExcel(ListData::fromView(list_)); });
}

// The save button's caption tells the logic whether to add or update, so it must be read before
// mode_->saved() ends the entry.
void HeadingsWindow::saveHeading()
{
    const HeadingsLogic::SaveResult r = logic_.save(entry(), mode_->saveCaption());
    if (!r.saved) {
        if (r.focus == HeadingsLogic::Focus::Remark)
            remark_->setFocus();
        else if (r.focus == HeadingsLogic::Focus::Name)
            name_->setFocus();
        // The entry stays open with the list disabled and the boxes untouched, so the user can
        // correct the text and save again.
        return;
    }
    code_->setText(QString::number(r.id));
    loadList();
    mode_->saved();
    // Placed after saved() so that Edit ends up disabled whatever state that call leaves the
    // buttons in; the logic has no selection now.
    mode_->setEditEnabled(false);
    setListEnabled(true);
    code_->clear();
}

// A none marker goes into its box as ordinary text, so entry() reads it back and an unchanged save
// stores it.
void HeadingsWindow::fill(const HeadingEntry &e)
{
    name_->setText(e.name);
    remark_->setText(e.remark);
    account_->setText(e.account);
    setLevel(e.level);
    salary_->setChecked(e.isSalary);
    related_->setChecked(e.salaryRelated);
}

// Passes the boxes on as they are; empty texts are judged by HeadingsLogic::save.
HeadingEntry HeadingsWindow::entry() const
{
    HeadingEntry e;
    e.name = name_->text();
    e.remark = remark_->text();
    e.account = account_->text();
    e.level = level_->currentText();
    e.isSalary = salary_->isChecked();
    e.salaryRelated = related_->isChecked();
    return e;
}

void HeadingsWindow::setLevel(const QString &level)
{
    // Case must count, as codes that differ only in case are different codes.
    int index = level_->findText(level, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // An added code stays in the list while the window lives, so the next heading with that code
    // finds it and no duplicate is added.
    if (index < 0 && !level.isEmpty()) {
        // A stored code the list does not offer ("cf=lj="): shown, and kept by a save.
        level_->addItem(level);
        index = level_->count() - 1;
    }
    // An empty level that the list does not offer arrives here as -1 and clears the choice left by
    // the previous heading.
    level_->setCurrentIndex(index);
}

// The menu acts on the heading last clicked, not on the row under pos, so it needs a selection.
// The second test keeps it closed while an entry is open.
void HeadingsWindow::showPopup(const QPoint &pos)
{
    if (!logic_.hasSelection() || !list_->isEnabled())
        return;
    popUpDataMenu(popup_, list_, pos);
}

// Off during adding and editing: a row click would call select, which replaces the id in hand and
// would send an update to another heading.
void HeadingsWindow::setListEnabled(bool on)
{
    list_->setEnabled(on);
}

} // namespace hv::release
