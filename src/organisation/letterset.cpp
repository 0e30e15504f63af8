/*
 * Keeps the standard letter texts, with the active tab choosing between the table for offices and
 * the one for banks. LetterSetLogic does the database work around one number in hand (code_) and a
 * flag saying that it is only proposed (proposed_). Picking a number or starting a new letter sets
 * both, and a save or a delete empties the number again. LetterSetWindow turns clicks and the
 * EntryMode callbacks into those calls and keeps the buttons in step with the result. On closing,
 * the number in hand goes back to the release window through ctx().
 */
#include "organisation/letterset.h"

#include "organisation/childwindow.h"
#include "organisation/register.h"
#include "organisation/windows.h"

#include "frame/connections.h"
#include "frame/context.h"
#include "frame/kit/entrymode.h"
#include "frame/kit/inputhelpers.h"
#include "frame/kit/keyfilters.h"
#include "frame/kit/prompts.h"
#include "frame/lookups.h"
#include "frame/sql.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace hv {

namespace {

const QString NoLetterInHand = QStringLiteral("Click Add button to add new record.");
const QString EmptyLetter = QStringLiteral("Insert letter text in the box.");
const QString LetterInRelease = QStringLiteral("Record found in disbursement.");

// The one place that ties a tab to its table and key column; queries built for either tab take the
// table name from here.
Field letterKey(LetterSetLogic::Tab tab)
{
    return tab == LetterSetLogic::Banks ? fld::BLetters::LID : fld::Letters::LID;
}

// Apostrophe and double quote as the letter boxes keep them; "[" stays.
QString letterText(QString text)
{
    // Typing and pasting both pass through here, so a letter reads the same however it was
    // entered. Each replacement is one character for one: a'b becomes a, character 210, b.
    text.replace(QChar(39), QChar(210));
    text.replace(QChar(34), QChar(218));
    return text;
}

} // namespace

QList<int> LetterSetLogic::numbers() const
{
    // A table name cannot be bound as a query parameter, so it is put into the text; it comes from
    // the fixed field definitions, not from input.
    const Field key = letterKey(tab_);
    QList<int> list;
    for (const QSqlRecord &r :
         rows(mainDb(), QStringLiteral("SELECT LID FROM %1 ORDER BY LID").arg(key.tableSql())))
        list << intOr(r.value(0));
    return list;
}

LetterSetLogic::Picked LetterSetLogic::pick(const QString &text, QString &body)
{
    body.clear();
    // Empty text and text that is not a number also read as 0, so "", "abc" and "0" all clear the
    // number in hand, while " 12 " gives 12.
    const int number = text.trimmed().toInt();
    if (number == 0) {
        code_.clear();
        proposed_ = false;
        return Picked::Cleared;
    }
    const auto row = firstRow(mainDb(),
                              QStringLiteral("SELECT Remarks FROM %1 WHERE LID = ?").arg(letterKey(tab_).tableSql()),
                              number);
    // The number comes into hand before the row is checked, so it is set for Missing too;
    // numberPicked() switches off Edit and Delete in that case.
    code_ = QString::number(number);
    proposed_ = false;
    if (!row)
        return Picked::Missing;
    body = textOr(row->value(0));
    return Picked::Found;
}

// The number is provisional: save() asks getNextID() again for a new letter, so the stored number
// can differ if another user saved one in between. Having a number other than 0 in hand is what
// lets a new letter pass the first check in save().
int LetterSetLogic::proposeNumber()
{
    const int number = inTransaction(mainDb(), [&] { return getNextID(letterKey(tab_)); });
    code_ = QString::number(number);
    proposed_ = true;
    return number;
}

LetterSetLogic::SaveResult LetterSetLogic::save(const QString &body, const QString &saveCaption)
{
    // Without a number there is nothing to write to, and the result leaves the focus alone. An
    // empty body instead asks the window to return the focus to the box.
    if (codeNumber() == 0) {
        showInfo(NoLetterInHand);
        return {};
    }
    if (body.isEmpty()) {
        showInfo(EmptyLetter);
        return {false, true};
    }
    const QSqlDatabase db = mainDb();
    const Field key = letterKey(tab_);
    // Only the letters to offices record who wrote them.
    const bool withUser = tab_ == Offices;
    int number = 0;
    inTransaction(db, [&] {
        // Only the save caption inserts; any other caption updates the number in hand.
        if (saveCaption == CaptionSave) {
            number = getNextID(key);
            if (withUser)
                exec(db, QStringLiteral("INSERT INTO Letters (LID, Remarks, UID) VALUES (?, ?, ?)"), number, body,
                     ctx().currentUID);
            else
                exec(db, QStringLiteral("INSERT INTO BLetters (LID, Remarks) VALUES (?, ?)"), number, body);
        } else {
            number = codeNumber();
            const int changed =
                withUser ? execCount(db, QStringLiteral("UPDATE Letters SET Remarks = ?, UID = ? WHERE LID = ?"), body,
                                     ctx().currentUID, number)
                         : execCount(db, QStringLiteral("UPDATE BLetters SET Remarks = ? WHERE LID = ?"), body, number);
            // The count is 0 when the letter was deleted in the meantime. It is checked inside the
            // transaction and ahead of the audit row.
            requireChanged(changed, key, number);
        }
        addUserRecord(LettersRecord, number, saveCaption);
    });
    // Reached only when the transaction went through; after an exception the number stays in hand
    // for another try. Once saved, a letter has to be picked again before handBack() returns it.
    code_.clear();
    proposed_ = false;
    return {true, false};
}

bool LetterSetLogic::remove()
{
    const int number = codeNumber();
    // A proposed number has no stored letter behind it yet, so there is nothing to delete.
    if (number == 0 || proposed_)
        return false;
    // Bank letters are numbered apart, so bank letter 5 must not be held back because a release
    // uses office letter 5. The check precedes the question, so the user is not asked about a
    // deletion that would be refused.
    if (tab_ == Offices && isReferenced(fld::Master::LID, number)) {
        showCritical(LetterInRelease);
        return false;
    }
    if (!askYesNo(DeleteQuestion, false))
        return false;
    const Field key = letterKey(tab_);
    requireChanged(execCount(mainDb(), QStringLiteral("DELETE FROM %1 WHERE LID = ?").arg(key.tableSql()), number),
                   key, number);
    // A deleted letter is not handed back to the release window.
    code_.clear();
    return true;
}

// Letter 7 picked from the list gives 7; after Add has proposed 12 and nothing was saved, the
// result is 0, so the release window never receives a number without a letter.
int LetterSetLogic::handBack() const
{
    return proposed_ ? 0 : codeNumber();
}

void LetterBox::keyPressEvent(QKeyEvent *event)
{
    const QString mapped = letterText(event->text());
    if (mapped == event->text()) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    // The text of a key event is replaced by sending a copy to the base class, with the key,
    // modifiers and repeat data unchanged.
    QKeyEvent replaced(event->type(), event->key(), event->modifiers(), mapped, event->isAutoRepeat(),
                       ushort(event->count()));
    QPlainTextEdit::keyPressEvent(&replaced);
    // The base class marks only the copy, so its answer is carried back; Qt uses it to decide
    // whether the key goes on to the parent.
    event->setAccepted(replaced.isAccepted());
}

void LetterBox::insertFromMimeData(const QMimeData *source)
{
    if (!source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    // Serves pasted and dropped text. The quotes are mapped first, so withoutDropped() never sees
    // characters 39 or 34.
    insertPlainText(withoutDropped(letterText(source->text())));
}

LetterSetWindow::LetterSetWindow(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("LetterSet"));
    setWindowTitle(LettersRecord);

    auto *menuBar = new QMenuBar(this);
    QMenu *help = menuBar->addMenu(QStringLiteral("Help"));
    help->setObjectName(QStringLiteral("MnuHelp"));
    help->setEnabled(false);

    // The caption's doubled ampersand shows as one.
    auto *heading = new QLabel(QStringLiteral("sfof{nonfO{ lgsf;f lb+bf k&&fOg] kqsf] Joxf]/f ;]^ ug{]")
                                   .replace(QStringLiteral("&&"), QStringLiteral("&")),
                               this);
    heading->setObjectName(QStringLiteral("Label2"));
    heading->setTextFormat(Qt::PlainText);
    QFont headingFont = legacyFont(12);
    headingFont.setBold(true);
    headingFont.setUnderline(true);
    heading->setFont(headingFont);
    heading->setAlignment(Qt::AlignCenter);

    offices_ = new LetterBox(this);
    offices_->setObjectName(QStringLiteral("TxtLetters"));
    banks_ = new LetterBox(this);
    banks_->setObjectName(QStringLiteral("TxtBLetters"));
    for (LetterBox *box : {offices_, banks_}) {
        box->setFont(legacyFont(11.25));
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // Otherwise the Tab key would put a tab character into the letter instead of moving on.
        box->setTabChangesFocus(true);
    }
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("XTab1"));
    tabs_->tabBar()->setFont(legacyFont());
    // The order of the tabs has to match LetterSetLogic::Tab, as tabChanged() compares the index
    // with it.
    tabs_->addTab(offices_, QStringLiteral("sfof{no ;DalGw kq"));
    tabs_->addTab(banks_, QStringLiteral("a}+s ;DalGw kq"));
    // Has to agree with the tab LetterSetLogic starts on: tabChanged() is connected further down
    // and does not run for this change.
    tabs_->setCurrentIndex(LetterSetLogic::Banks);
    tabs_->setMinimumSize(520, 300);

    numbers_ = new QComboBox(this);
    numbers_->setObjectName(QStringLiteral("LstCode"));
    numbers_->setFont(legacyFont());
    numbers_->setMinimumWidth(90);
    numbers_->installEventFilter(this);
    auto *numberLabel = new QLabel(QStringLiteral("Letter Code"), this);
    numberLabel->setBuddy(numbers_);

    delete_ = makeButton(this, CaptionDelete, QStringLiteral("CmdDelete"));
    edit_ = makeButton(this, CaptionEdit, QStringLiteral("CmdEdit"));
    add_ = makeButton(this, CaptionAdd, QStringLiteral("CmdAdd"));
    save_ = makeButton(this, CaptionSave, QStringLiteral("CmdSave"));
    delete_->setEnabled(false);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(numberLabel);
    bottom->addWidget(numbers_);
    bottom->addStretch(1);
    bottom->addWidget(delete_);
    bottom->addWidget(edit_);
    bottom->addWidget(add_);
    bottom->addWidget(save_);
    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addWidget(heading);
    layout->addWidget(tabs_, 1);
    layout->addLayout(bottom);

    // No function keys here; Esc closes.
    mode_ = new EntryMode(this, add_, edit_, save_, {offices_, banks_}, EntryMode::Fields::LockedWhileBrowsing,
                          EntryMode::Keys());

    const auto enterLetter = [this] {
        // Only the box of the tab the entry started on is open.
        setLocked(activeBox() == offices_ ? static_cast<QWidget *>(banks_) : offices_, true);
        delete_->setEnabled(false);
        // Picking another number during an entry would change the number that the save writes to.
        numbers_->setEnabled(false);
    };
    // The proposed number replaces the one in hand before the box is emptied for the new text;
    // startedEditing keeps both number and text.
    mode_->startedAdding = [this, enterLetter] {
        enterLetter();
        logic_.proposeNumber();
        activeBox()->clear();
        activeBox()->setFocus();
    };
    mode_->startedEditing = [this, enterLetter] {
        enterLetter();
        activeBox()->setFocus();
    };
    mode_->cancelled = [this] {
        // Delete goes with Edit: both apply while a stored letter is shown.
        delete_->setEnabled(edit_->isEnabled());
        numbers_->setEnabled(true);
    };
    mode_->save = [this] { saveLetter(); };

    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) { tabChanged(index); });
    // This signal comes only from a choice by the user, so refilling the list does not pick a
    // letter.
    connect(numbers_, &QComboBox::textActivated, this, [this](const QString &text) { numberPicked(text); });
    connect(delete_, &QPushButton::clicked, this, [this] { deleteLetter(); });
}

void LetterSetWindow::setReleaseWindow(QWidget *window, QWidget *letterList)
{
    // Held as guarded pointers that turn null if the release window is destroyed first;
    // closeEvent() tests them before use.
    releaseWindow_ = window;
    releaseLetterList_ = letterList;
}

LetterBox *LetterSetWindow::activeBox() const
{
    return logic_.tab() == LetterSetLogic::Banks ? banks_ : offices_;
}

void LetterSetWindow::fillNumbers()
{
    guarded([&] {
        // Read before the list is cleared, so a failed query leaves the old numbers in place.
        const QList<int> numbers = logic_.numbers();
        const QSignalBlocker block(numbers_);
        numbers_->clear();
        for (int n : numbers)
            numbers_->addItem(QString::number(n));
        // The first item added to an empty combo box becomes current; -1 keeps it from looking
        // picked.
        numbers_->setCurrentIndex(-1);
    });
}

void LetterSetWindow::numberPicked(const QString &text)
{
    guarded([&] {
        QString body;
        switch (logic_.pick(text, body)) {
        case LetterSetLogic::Picked::Cleared:
            activeBox()->clear();
            break;
        case LetterSetLogic::Picked::Found:
            activeBox()->setPlainText(body);
            delete_->setEnabled(true);
            edit_->setEnabled(true);
            break;
        // The letter was deleted after the list was filled: the box is emptied, and nothing can be
        // edited or deleted.
        case LetterSetLogic::Picked::Missing:
            activeBox()->clear();
            delete_->setEnabled(false);
            edit_->setEnabled(false);
            break;
        }
    });
}

void LetterSetWindow::tabChanged(int index)
{
    // Has to come first, since fillNumbers() reads the table of the logic's tab and activeBox()
    // follows it too.
    logic_.setTab(index == LetterSetLogic::Offices ? LetterSetLogic::Offices : LetterSetLogic::Banks);
    fillNumbers();
    offices_->clear();
    banks_->clear();
}

void LetterSetWindow::saveLetter()
{
    const LetterSetLogic::SaveResult result = logic_.save(activeBox()->toPlainText(), mode_->saveCaption());
    // The entry stays open with its text, so the user can correct it and save again.
    if (!result.saved) {
        if (result.focusBox)
            activeBox()->setFocus();
        return;
    }
    activeBox()->clear();
    mode_->reset();
    numbers_->setEnabled(true);
    // Brings a newly added number into the list.
    fillNumbers();
}

void LetterSetWindow::deleteLetter()
{
    guarded([&] {
        // False means nothing was deleted, so the letter stays on show with its buttons.
        if (!logic_.remove())
            return;
        fillNumbers();
        activeBox()->clear();
        delete_->setEnabled(false);
        edit_->setEnabled(false);
    });
}

bool LetterSetWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == numbers_ && event->type() == QEvent::FocusIn) {
        // Coming back from its own drop-down is no new visit.
        if (static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
            fillNumbers();
    }
    return QWidget::eventFilter(watched, event);
}

void LetterSetWindow::closeEvent(QCloseEvent *event)
{
    ctx().chosenLetterID = logic_.handBack();
    if (ctx().letterFromNikasa && releaseWindow_) {
        // Enabled before the focus is set, because a disabled widget cannot take it.
        releaseWindow_->setEnabled(true);
        if (logic_.tab() == LetterSetLogic::Offices && releaseLetterList_)
            releaseLetterList_->setFocus();
    }
    QWidget::closeEvent(event);
}

QWidget *openLetterSet(QWidget *parent, QWidget *releaseWindow, QWidget *releaseLetterList)
{
    auto *window = new LetterSetWindow;
    window->setReleaseWindow(releaseWindow, releaseLetterList);
    // The release window stays disabled while this one is open; closeEvent() enables it again.
    if (ctx().letterFromNikasa && releaseWindow)
        releaseWindow->setEnabled(false);
    showChildWindow(window, parent);
    // Giving the number list the focus also fills it, through the event filter.
    if (ctx().letterFromNikasa)
        window->findChild<QComboBox *>(QStringLiteral("LstCode"))->setFocus();
    return window;
}

} // namespace hv
