/*
 * Keeps the subject list, its name box and three buttons in step with the Subjects table.
 * Selecting an item hands its key to the logic object and its name to the box; save() and remove()
 * then work on that key. The third button's caption is the state that steers thirdButton(), so
 * each way out of an entry has to put Delete back and enable the list again. While an entry is
 * open the list is disabled, which keeps the key in hand from changing under it.
 */
#include "organisation/subjects.h"

#include "organisation/childwindow.h"
#include "organisation/register.h"
#include "organisation/windows.h"

#include "frame/connections.h"
#include "frame/context.h"
#include "frame/kit/entrymode.h"
#include "frame/kit/inputhelpers.h"
#include "frame/kit/prompts.h"
#include "frame/lookups.h"
#include "frame/rights.h"
#include "frame/sql.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace hv {

namespace {
const QString EmptySubject = QStringLiteral("Enter Subject Name.");
const QString DeleteSubjectQuestion = QStringLiteral("Are you sure to delete subjects?");
constexpr int KeyRole = Qt::UserRole;
// The bare name is stored apart from the shown text, which has the number in front and could not
// go into the name box as it is.
constexpr int NameRole = Qt::UserRole + 1;
} // namespace

QList<SubjectsLogic::Item> SubjectsLogic::items() const
{
    QList<Item> list;
    for (const QSqlRecord &r : rows(mainDb(), QStringLiteral("SELECT SN, SName FROM Subjects ORDER BY SN"))) {
        const int key = intOr(r.value(0));
        const QString name = textOr(r.value(1));
        list << Item{key, name, itemText(key, name)};
    }
    return list;
}

QString SubjectsLogic::itemText(int key, const QString &name)
{
    // Pads with zeros to three digits and never cuts: 7 gives "007 Name", 1234 gives "1234 Name".
    // The name goes in last, so a "%1" inside it is not replaced.
    return QStringLiteral("%1 %2").arg(key, 3, 10, QLatin1Char('0')).arg(name);
}

bool SubjectsLogic::mayAdd() const
{
    // No third argument, so the data-correction role is not refused for subjects; the user's right
    // alone decides.
    return mayAct(Right::ZeAdd, NoAddAuthority);
}

bool SubjectsLogic::mayEdit() const
{
    return mayAct(Right::ZeEdit, NoEditAuthority);
}

bool SubjectsLogic::save(const QString &name, const QString &caption)
{
    if (name.isEmpty()) {
        showCritical(EmptySubject);
        return false;
    }
    const QSqlDatabase db = mainDb();
    // Any caption other than CaptionSave means an update of the subject in hand.
    if (caption == CaptionSave) {
        inTransaction(db, [&] {
            // The number is taken in the same transaction as the INSERT that uses it, so the two
            // stand or fall together.
            const int key = getNextID(fld::Subjects::SN);
            exec(db, QStringLiteral("INSERT INTO Subjects (SN, SName) VALUES (?, ?)"), key, name);
        });
    } else {
        // If no row has this key, for example because another user deleted the subject, the count
        // is 0 and requireChanged() throws.
        requireChanged(execCount(db, QStringLiteral("UPDATE Subjects SET SName = ? WHERE SN = ?"), name, code_),
                       fld::Subjects::SN, code_);
    }
    return true;
}

bool SubjectsLogic::remove()
{
    if (!mayAct(Right::ZeDelete, NoDeleteAuthority))
        return false;
    if (!askYesNo(DeleteSubjectQuestion, false))
        return false;
    // The row count is not checked, so a subject that is already gone is no error here, unlike in
    // save().
    exec(mainDb(), QStringLiteral("DELETE FROM Subjects WHERE SN = ?"), code_);
    return true;
}

SubjectsWindow::SubjectsWindow(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Subjects"));
    setWindowTitle(QStringLiteral("Subject Setting"));

    auto *menuBar = new QMenuBar(this);
    QMenu *data = menuBar->addMenu(QStringLiteral("Data"));
    data->setObjectName(QStringLiteral("MnuData"));
    data->setEnabled(false);

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("LstSname"));
    list_->setFont(legacyFont());
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setMinimumSize(300, 260);

    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("TxtSName"));
    name_->setFont(legacyFont());
    name_->setMaxLength(50);
    setupTextBox(name_);
    auto *label = new QLabel(QStringLiteral("ljifox?M"), this);
    label->setFont(legacyFont());
    label->setBuddy(name_);

    add_ = makeButton(this, CaptionAdd, QStringLiteral("CmdAdd"));
    edit_ = makeButton(this, CaptionEdit, QStringLiteral("CmdEdit"));
    third_ = makeButton(this, CaptionDelete, QStringLiteral("CmdDelete"));

    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(label);
    nameRow->addWidget(name_, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(add_);
    buttons->addWidget(edit_);
    buttons->addWidget(third_);
    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addWidget(list_, 1);
    layout->addLayout(nameRow);
    layout->addLayout(buttons);

    // The third button is the entry's save button; what it does follows its caption.
    // This window has no function keys of its own.
    mode_ = new EntryMode(this, add_, edit_, third_, {name_}, EntryMode::Fields::LockedWhileBrowsing,
                          EntryMode::Keys());
    setLocked(name_, false); // open until the first entry ends
    // Set after EntryMode has been given the button, so the window opens in its browsing state
    // with Delete showing.
    third_->setText(CaptionDelete);

    mode_->mayAdd = [this] { return logic_.mayAdd(); };
    mode_->mayEdit = [this] { return logic_.mayEdit(); };
    mode_->startedAdding = [this] {
        // With the list off, itemSelected() does nothing, so a click can neither change the key in
        // hand nor overwrite the typed name.
        list_->setEnabled(false);
        name_->clear();
        name_->setFocus();
    };
    // The name box is not filled here, because selecting the item already put the name there.
    mode_->startedEditing = [this] {
        list_->setEnabled(false);
        name_->setFocus();
    };
    // Restores the same caption and list state as endEntry(), but without saved(), as nothing was
    // written.
    mode_->cancelled = [this] {
        third_->setText(CaptionDelete);
        list_->setEnabled(true);
    };
    mode_->save = [this] { thirdButton(); };

    connect(list_, &QListWidget::itemSelectionChanged, this, [this] { itemSelected(); });
    // A click on the item already selected changes no selection, so this second signal is what
    // fills the name box again. A click on another item may run the handler twice, with the same
    // result.
    connect(list_, &QListWidget::itemClicked, this, [this] { itemSelected(); });
}

void SubjectsWindow::loadList()
{
    // Read before the list is cleared, so a failed read leaves the old items in place.
    const QList<SubjectsLogic::Item> items = logic_.items();
    // Keeps clearing and refilling from running itemSelected() halfway through; signals come back
    // when the function ends.
    const QSignalBlocker block(list_);
    list_->clear();
    for (const SubjectsLogic::Item &i : items) {
        auto *item = new QListWidgetItem(i.text, list_);
        item->setData(KeyRole, i.key);
        item->setData(NameRole, i.name);
    }
}

void SubjectsWindow::itemSelected()
{
    const QList<QListWidgetItem *> selected = list_->selectedItems();
    // Covers a selection that was just removed as well as an entry in progress.
    if (selected.isEmpty() || !list_->isEnabled())
        return;
    QListWidgetItem *item = selected.first();
    logic_.select(item->data(KeyRole).toInt());
    name_->setText(item->data(NameRole).toString());
    third_->setEnabled(true);
    edit_->setEnabled(true);
}

void SubjectsWindow::thirdButton()
{
    // Copied once, because endEntry() sets the button back to Delete and the test for
    // CaptionUpdate below still needs the old text.
    const QString caption = third_->text();
    if (caption == CaptionDelete) {
        if (!logic_.remove())
            return;
        loadList();
        // The subject in hand is gone, so Delete and Edit wait for the next selection.
        third_->setEnabled(false);
        edit_->setEnabled(false);
        return;
    }
    // After a refusal the entry stays open with the typed name, and the caption still says which
    // kind of save comes next.
    if (!logic_.save(name_->text(), caption))
        return;
    endEntry();
    if (caption == CaptionUpdate)
        edit_->setEnabled(false);
    loadList();
}

void SubjectsWindow::endEntry()
{
    mode_->saved();
    // Written after saved(), so Delete is what remains whatever the entry mode did to its save
    // button.
    third_->setText(CaptionDelete);
    list_->setEnabled(true);
}

QWidget *openSubjects(QWidget *parent)
{
    auto *window = new SubjectsWindow;
    showChildWindow(window, parent);
    guarded([&] { window->loadList(); });
    return window;
}

} // namespace hv
