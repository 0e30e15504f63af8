/*
 * Builds the fields, list and buttons that the two centre windows share and runs their common
 * entry cycle. A derived constructor calls the make functions first, then makeTypeAhead and
 * startEntryMode, which use the widgets those created. A row click goes to the window's own
 * rowClicked; the save button goes through EntryMode to saveClicked, which calls the window's
 * saveEntry, then sets the button states and reloads the list. The save button's caption acts as
 * shared state: it decides whether a click deletes, saves or updates.
 */
#include "organisation/centres/centrewidgets.h"

#include "organisation/childwindow.h"

#include "calendar/dateboxwidget.h"
#include "calendar/money.h"
#include "frame/kit/entrymode.h"
#include "frame/kit/inputhelpers.h"
#include "frame/kit/prompts.h"
#include "frame/kit/typeahead.h"
#include "organisation/messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>

namespace hv {

namespace {

QString wholeNumberText(const QString &text)
{
    // Casting the double to an integer cuts the fraction off without rounding, so 12.7 becomes
    // "12".
    return QString::number(static_cast<qint64>(Val(text)));
}

} // namespace

QLabel *legacyLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(legacyFont());
    label->setTextFormat(Qt::PlainText);
    return label;
}

void fillListView(QTreeWidget *list, const QList<ListColumn> &columns, const QList<QPair<int, QStringList>> &rows)
{
    // With signals blocked, replacing the rows can't fire currentItemChanged and so load a record
    // nobody clicked into the fields.
    const QSignalBlocker block(list);
    setListColumns(list, columns);
    QList<QTreeWidgetItem *> items;
    items.reserve(rows.size());
    for (const auto &row : rows) {
        auto *item = new QTreeWidgetItem(row.second);
        item->setData(0, Qt::UserRole, row.first);
        items << item;
    }
    list->addTopLevelItems(items);
}

int listRowKey(const QTreeWidget *list, int index)
{
    const QTreeWidgetItem *item = list->topLevelItem(index);
    return item ? item->data(0, Qt::UserRole).toInt() : 0;
}

void rewriteOnLeave(QLineEdit *box, std::function<QString(const QString &)> rewrite)
{
    onLeave(
        box,
        [box, rewrite = std::move(rewrite)] {
            const QString text = rewrite(box->text());
            if (text != box->text())
                box->setText(text);
        },
        FocusLoss::Any);
}

QLineEdit *makeDateBox(QWidget *parent, const QString &name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setFont(legacyFont());
    SetupDateBox(box);
    installSelectAllOnFocus(box);
    return box;
}

void fillLocalBodies(QComboBox *box)
{
    const QList<LocalBody> choices = localBodyChoices();
    const QSignalBlocker block(box);
    box->clear();
    for (const LocalBody &b : choices)
        box->addItem(b.name, b.sn);
    // A combo box that isn't editable selects the first item added to it while empty, so that
    // choice has to be undone.
    box->setCurrentIndex(-1);
}

void showLocalBody(QComboBox *box, int sn)
{
    const int index = box->findData(sn);
    // An unknown key falls back to index 0, the none marker; only an empty box ends at -1. With
    // keys 0, 4 and 9 loaded, sn 9 gives index 2 and sn 5 gives index 0.
    box->setCurrentIndex(index >= 0 ? index : (box->count() > 0 ? 0 : -1));
}

std::optional<int> chosenLocalBody(const QComboBox *box)
{
    // No selection and the none marker are different answers: index -1 gives nothing, while the
    // marker gives key 0.
    if (box->currentIndex() < 0)
        return std::nullopt;
    return box->currentData().toInt();
}

void showChoice(QComboBox *box, const QString &text)
{
    // findText returns -1 for a text the list lacks, and that index clears the box instead of
    // leaving the previous record's choice showing.
    box->setCurrentIndex(box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void focusEntry(QWidget *form, const EntryFocus &focus)
{
    if (focus.box.isEmpty())
        return;
    // The lookup goes by object name, so the names given to the boxes must stay equal to those the
    // save logic puts in EntryFocus, such as TxtESTD.
    auto *box = form->findChild<QLineEdit *>(focus.box);
    if (!box)
        return;
    box->setFocus();
    if (focus.selStart < 0)
        return;
    box->setSelection(focus.selStart, focus.selLength);
    // Again after the select-all that getting the focus queues.
    QPointer<QLineEdit> target(box);
    QMetaObject::invokeMethod(
        box,
        [target, focus] {
            if (target)
                target->setSelection(focus.selStart, focus.selLength);
        },
        Qt::QueuedConnection);
}

void CentreEntryWindow::loadLocalBodies()
{
    fillLocalBodies(vdc_);
}

void CentreEntryWindow::loadList()
{
    fillListView(list_, listColumns(), listRows(search_->text(), heldOnly_->isChecked()));
}

void CentreEntryWindow::clickRow(int index)
{
    rowClicked(list_->topLevelItem(index));
}

void CentreEntryWindow::setListEnabled(bool on)
{
    list_->setEnabled(on);
}

void CentreEntryWindow::makeOfficeBox()
{
    school_ = new QLineEdit(this);
    school_->setObjectName(QStringLiteral("TxtSchool"));
    school_->setFont(legacyFont());
    school_->setMaxLength(45);
    schoolList_ = new QListWidget(this);
    schoolList_->setObjectName(QStringLiteral("LstSchool"));
    schoolList_->setFont(legacyFont());
    // readCentreFields takes the office from this label, so the key held here, not the name typed
    // in school_, identifies the office.
    sid_ = new QLabel(QStringLiteral("0"), this);
    sid_->setObjectName(QStringLiteral("LblSID"));
}

void CentreEntryWindow::makeCentreFields(CentreFields kind)
{
    const bool typed = kind == CentreFields::Typed;
    const auto numberBox = [this, typed](const QString &name, int maxLength) {
        auto *box = new QLineEdit(QStringLiteral("0"), this);
        box->setObjectName(name);
        box->setMaxLength(maxLength);
        if (typed)
            setupNumberBox(box, false);
        else
            box->setFont(legacyFont());
        return box;
    };
    vdc_ = new QComboBox(this);
    vdc_->setObjectName(QStringLiteral("TxtVDC"));
    vdc_->setFont(legacyFont());
    ward_ = numberBox(QStringLiteral("TxtWard"), 2);
    type_ = new QComboBox(this);
    type_->setObjectName(QStringLiteral("TxtType"));
    type_->setFont(legacyFont());
    type_->addItems(centreTypes());
    // addItems selects the first programme; undoing that makes the user choose one, as
    // readCentreFields turns index -1 into an empty type.
    type_->setCurrentIndex(-1);
    estd_ = makeDateBox(this, QStringLiteral("TxtESTD"));
    male_ = numberBox(QStringLiteral("TxtMale"), 4);
    female_ = numberBox(QStringLiteral("TxtFemale"), 4);
    if (typed) {
        for (QLineEdit *box : {male_, female_})
            rewriteOnLeave(box, wholeNumberText);
    } else {
        for (QWidget *w : std::initializer_list<QWidget *>{vdc_, ward_, type_, male_, female_})
            w->setEnabled(false);
    }
}

void CentreEntryWindow::makeHeldBox()
{
    held_ = new QCheckBox(HeldCaption, this);
    held_->setObjectName(QStringLiteral("ChRokka"));
    held_->setFont(legacyFont());
}

void CentreEntryWindow::makeListControls()
{
    list_ = makeReportList(this, QStringLiteral("ListView1"));
    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("TxtSearch"));
    search_->setFont(legacyFont());
    search_->setMaxLength(45);
    setupTextBox(search_);
    heldOnly_ = new QCheckBox(HeldOnlyCaption, this);
    heldOnly_->setObjectName(QStringLiteral("ChRokkaHo"));

    connect(search_, &QLineEdit::returnPressed, this, [this] { guarded([&] { loadList(); }); });
    // A mouse click on a new row fires both signals, so rowClicked runs twice and must bear
    // repeating. Arrow keys fire only currentItemChanged, and a click on the row already current
    // fires only itemClicked, so both connections are needed.
    connect(list_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) { rowClicked(item); });
    connect(list_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        if (item)
            rowClicked(item);
    });
}

void CentreEntryWindow::makeEntryButtons()
{
    add_ = makeButton(this, CaptionAdd, QStringLiteral("cmdNew"));
    edit_ = makeButton(this, CaptionEdit, QStringLiteral("CmdEdit"));
    save_ = makeButton(this, CaptionDelete, QStringLiteral("CmdSave"));
}

void CentreEntryWindow::makeTypeAhead(QChar kind)
{
    typeAhead_ = new TypeAheadBox(school_, schoolList_, kind);
    typeAhead_->setIdLabel(sid_);
    typeAhead_->setFillOnFocus(true);
    dropDownUnder(schoolList_, school_);
}

void CentreEntryWindow::startEntryMode(QWidget *firstField)
{
    // The fields stay open while browsing; the window locks them itself (LockFld).
    // These windows answer only Enter and Esc: no function keys.
    mode_ = new EntryMode(this, add_, edit_, save_, {}, EntryMode::Fields::AlwaysOpen, EntryMode::Keys());
    save_->setText(CaptionDelete);
    // Both kinds of entry disable the list first, so that no row click replaces the record being
    // typed. The lambda is copied into the callbacks because they outlive this method.
    const auto start = [this, firstField](bool adding) {
        wasAdding_ = adding;
        setListEnabled(false);
        lockFields(false);
        firstField->setFocus();
    };
    mode_->startedAdding = [start] { start(true); };
    mode_->startedEditing = [start] { start(false); };
    mode_->cancelled = [this] {
        save_->setText(CaptionDelete);
        setListEnabled(true);
        // A cancelled add locks the fields and leaves the save button enabled; a cancelled edit
        // leaves the fields open and the button disabled.
        if (wasAdding_) {
            save_->setEnabled(true);
            lockFields(true);
        } else {
            save_->setEnabled(false);
        }
    };
    mode_->save = [this] { saveClicked(); };
}

void CentreEntryWindow::saveClicked()
{
    // The caption is read once up front because the steps below overwrite it, yet still need to
    // know which action ran.
    const QString caption = mode_->saveCaption();
    const SaveOutcome outcome = saveEntry(caption);
    if (!outcome.done) {
        focusEntry(this, outcome.focus);
        return;
    }
    // Deleting starts no entry, so mode_->saved() is skipped; the button goes off because the
    // record on show is gone.
    if (caption == CaptionDelete) {
        save_->setEnabled(false);
        loadList();
        return;
    }
    mode_->saved();
    save_->setText(CaptionDelete);
    save_->setEnabled(false);
    edit_->setEnabled(false);
    setListEnabled(true);
    // True after an add and false after an update, the same states a cancel of either leaves.
    lockFields(caption == CaptionSave);
    loadList();
}

void CentreEntryWindow::showCentre(const CentreRecord &c)
{
    sid_->setText(QString::number(c.sid));
    school_->setText(c.schoolName);
    showLocalBody(vdc_, c.vdc);
    ward_->setText(c.ward);
    showChoice(type_, c.type);
    estd_->setText(c.estd);
    male_->setText(c.male);
    female_->setText(c.female);
}

void CentreEntryWindow::readCentreFields(CentreEntry &e) const
{
    e.sidText = sid_->text();
    e.vdc = chosenLocalBody(vdc_);
    e.ward = ward_->text();
    e.type = type_->currentIndex() >= 0 ? type_->currentText() : QString();
    e.estd = estd_->displayText();
    e.male = male_->text();
    e.female = female_->text();
    e.held = held_->isChecked();
}

} // namespace hv
