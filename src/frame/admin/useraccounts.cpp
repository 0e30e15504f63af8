/*
 * Holds the state behind the user-accounts window: the list of accounts, the one on show, and a
 * mode of browsing, adding or editing. Actions change view_, which the window copies to its
 * controls. add() and edit() enter their modes and leave them again when called a second time,
 * while closeOrSave() closes, inserts or updates depending on the mode. A completed save rereads
 * the table and returns to browsing; a refused one keeps the mode and the typed entry.
 */
#include "frame/admin/useraccounts.h"

#include "calendar/error.h"
#include "frame/connections.h"
#include "frame/context.h"
#include "frame/fields.h"
#include "frame/lookups.h"
#include "frame/prompter.h"
#include "frame/sql.h"
#include "frame/ui/passwords.h"

namespace hv {

namespace {

const QString AddCaption = QStringLiteral("Add");
const QString EditCaption = QStringLiteral("Edit");
const QString CancelCaption = QStringLiteral("Cancel");
const QString CloseCaption = QStringLiteral("Close");
const QString SaveCaption = QStringLiteral("Save");
const QString UpdateCaption = QStringLiteral("Update");

bool isAdministratorName(const QString &name)
{
    return name.compare(AdministratorName, Qt::CaseInsensitive) == 0;
}

// The order General, ZELO, Common must match the column order in the INSERT and UPDATE below. Zelo
// gives 0, 1, 0; None gives three zeros.
QVariantList roleFlags(UserRole role)
{
    return {role == UserRole::General ? 1 : 0, role == UserRole::Zelo ? 1 : 0, role == UserRole::Common ? 1 : 0};
}

} // namespace

// Read from the environment at each call; saveNew() skips its reserved-account check when this is
// empty.
QString reservedDeveloperPassword()
{
    return qEnvironmentVariable("HALVOREN_DEVELOPER_PASSWORD");
}

// The first flag set wins, so a row with both General and ZELO set is shown as General.
UserRole roleOfFlags(bool general, bool zelo, bool common)
{
    if (general)
        return UserRole::General;
    if (zelo)
        return UserRole::Zelo;
    if (common)
        return UserRole::Common;
    return UserRole::None;
}

UserAccounts::UserAccounts()
{
    browsingButtons();
}

// Searches by uid and not by pos_, because after a save the account on show need not be the one at
// pos_. The pointer leads into list_ and is good only until the next readList(). A uid of 0 stands
// for no account.
const UserAccount *UserAccounts::shown() const
{
    if (shownUid_ == 0)
        return nullptr;
    for (const UserAccount &a : list_)
        if (a.uid == shownUid_)
            return &a;
    return nullptr;
}

void UserAccounts::readList()
{
    // Cleared before the query, so a failed read leaves an empty list, not a stale one.
    list_.clear();
    const auto found = rows(mainDb(), QStringLiteral("SELECT UID, UName, Admin, General, ZELO, Common FROM UserProfile "
                                                     "ORDER BY UID"));
    for (const QSqlRecord &r : found) {
        UserAccount a;
        a.uid = intOr(r.value(0));
        a.name = textOr(r.value(1));
        // The name alone is enough: an account called "ADMINISTRATOR" is treated as one even when
        // its Admin column is 0.
        a.admin = flag(r.value(2)) || isAdministratorName(a.name);
        a.role = roleOfFlags(flag(r.value(3)), flag(r.value(4)), flag(r.value(5)));
        list_.append(a);
    }
}

// Fills the view from one account, or blanks it for null, and keeps shownUid_ and the context's
// selected user name in step. The password box is emptied and both text fields are locked either
// way; add() and edit() unlock them.
void UserAccounts::showAccount(const UserAccount *a)
{
    view_.password.clear();
    if (!a) {
        shownUid_ = 0;
        view_.id.clear();
        view_.name.clear();
        view_.adminTicked = false;
        view_.role = UserRole::None;
        view_.nameEnabled = true;
        ctx().selectedUserName.clear();
    } else {
        shownUid_ = a->uid;
        view_.id = QString::number(a->uid);
        view_.name = a->name;
        view_.adminTicked = a->admin;
        view_.role = a->role;
        view_.nameEnabled = !a->admin;
        ctx().selectedUserName = a->name;
    }
    view_.nameLocked = true;
    view_.passwordLocked = true;
}

void UserAccounts::show(int index)
{
    // Handled first because std::clamp needs its lower bound not to exceed the upper, and an empty
    // list would give 0 and -1.
    if (list_.isEmpty()) {
        pos_ = 0;
        showAccount(nullptr);
        return;
    }
    // Stops at both ends: with five accounts, next() on index 4 asks for 5 and stays at 4, and
    // back() on index 0 asks for -1 and stays at 0.
    pos_ = std::clamp(index, 0, int(list_.size()) - 1);
    showAccount(&list_[pos_]);
}

// Resets the mode, captions and enabled states but not the account fields, so callers that abandon
// an entry follow it with show() to discard what was typed.
void UserAccounts::browsingButtons()
{
    mode_ = Mode::Browsing;
    view_.addCaption = AddCaption;
    view_.editCaption = EditCaption;
    view_.closeCaption = CloseCaption;
    view_.addEnabled = view_.editEnabled = view_.deleteEnabled = true;
    view_.backEnabled = view_.nextEnabled = view_.closeEnabled = true;
    view_.rolesEnabled = false;
}

void UserAccounts::open()
{
    // Focus is a request for one refresh only. Each action clears it first, or an old request
    // would move the focus again.
    view_.focus = UserAccountView::Focus::None;
    readList();
    browsingButtons();
    show(0);
}

void UserAccounts::back()
{
    view_.focus = UserAccountView::Focus::None;
    if (mode_ != Mode::Browsing)
        return;
    show(pos_ - 1);
}

void UserAccounts::next()
{
    view_.focus = UserAccountView::Focus::None;
    if (mode_ != Mode::Browsing)
        return;
    show(pos_ + 1);
}

void UserAccounts::add()
{
    view_.focus = UserAccountView::Focus::None;
    // While adding, this button reads Cancel. pos_ was not moved by the entry, so it still says
    // which account to return to.
    if (mode_ == Mode::Adding) {
        browsingButtons();
        show(pos_);
        return;
    }
    if (mode_ != Mode::Browsing)
        return;
    // Queried before the mode changes, so a failure here leaves the window browsing.
    const QVariant max = scalar(mainDb(), QStringLiteral("SELECT MAX(UID) FROM UserProfile"));
    mode_ = Mode::Adding;
    // A number for display only: a highest id of 12 shows 13, and an empty table, where MAX is
    // Null, shows 1. saveNew() takes the real id inside its transaction.
    view_.id = QString::number(max.isNull() ? 1 : intOr(max) + 1);
    view_.name.clear();
    view_.password.clear();
    view_.nameEnabled = true;
    view_.nameLocked = false;
    view_.passwordLocked = false;
    view_.adminTicked = false;
    view_.rolesEnabled = true;
    view_.role = UserRole::General;
    view_.addCaption = CancelCaption;
    view_.closeCaption = SaveCaption;
    view_.deleteEnabled = view_.editEnabled = view_.backEnabled = view_.nextEnabled = false;
    view_.focus = UserAccountView::Focus::Name;
}

void UserAccounts::edit()
{
    view_.focus = UserAccountView::Focus::None;
    if (mode_ == Mode::Editing) {
        browsingButtons();
        show(pos_);
        return;
    }
    const UserAccount *a = shown();
    if (mode_ != Mode::Browsing || !a)
        return;
    mode_ = Mode::Editing;
    // An administrator's name and role stay fixed, which leaves the password as the one thing to
    // change; the focus below goes there for the same reason.
    if (a->admin) {
        view_.nameLocked = true;
        view_.adminTicked = true;
        view_.rolesEnabled = false;
    } else {
        view_.nameLocked = false;
        view_.rolesEnabled = true;
    }
    // The stored password is a hash: editing sets a new one.
    view_.password.clear();
    view_.passwordLocked = false;
    view_.addEnabled = view_.deleteEnabled = view_.backEnabled = view_.nextEnabled = false;
    view_.editCaption = CancelCaption;
    view_.closeCaption = UpdateCaption;
    view_.focus = a->admin ? UserAccountView::Focus::Password : UserAccountView::Focus::Name;
}

// True only when browsing, meaning the window may close. The results of the two saves are dropped:
// after either, the window stays open.
bool UserAccounts::closeOrSave()
{
    view_.focus = UserAccountView::Focus::None;
    switch (mode_) {
    case Mode::Browsing:
        return true;
    case Mode::Adding:
        saveNew();
        return false;
    case Mode::Editing:
        saveChange();
        return false;
    }
    return false;
}

// Throws where the other checks return false, which stops the save before the confirmation.
// Exactly UserTextWidth is accepted; size() counts UTF-16 units, so a character outside the basic
// plane counts as two.
void UserAccounts::checkLengths() const
{
    // The columns hold 30 characters; the stored hash is longer, so the password
    // is measured here on both engines.
    if (view_.name.size() > UserTextWidth)
        throw AppError(ErrDatabase, QStringLiteral("The user name is longer than %1 characters.").arg(UserTextWidth));
    if (view_.password.size() > UserTextWidth)
        throw AppError(ErrDatabase, QStringLiteral("The password is longer than %1 characters.").arg(UserTextWidth));
}

bool UserAccounts::namePasswordGiven()
{
    // Trimming serves this test alone, to refuse a name made of blanks; the name itself is passed
    // on as typed.
    if (view_.name.trimmed().isEmpty()) {
        prompter().info(QStringLiteral("Enter UserName."));
        view_.focus = UserAccountView::Focus::Name;
        return false;
    }
    if (view_.password.isEmpty()) {
        prompter().info(QStringLiteral("Enter Password."));
        view_.focus = UserAccountView::Focus::Password;
        return false;
    }
    return true;
}

// Nothing is written until every check has passed and the user has confirmed. The cheap tests on
// the entry come before the duplicate lookup.
bool UserAccounts::saveNew()
{
    const QString name = view_.name;
    const QString password = view_.password;
    if (!namePasswordGiven())
        return false;
    if (isAdministratorName(name)) {
        prompter().critical(QStringLiteral("System Administrator Account will not be added more."));
        return false;
    }
    const QString reserved = reservedDeveloperPassword();
    if (!reserved.isEmpty() && name.compare(DeveloperName, Qt::CaseInsensitive) == 0
        && password.compare(reserved, Qt::CaseInsensitive) == 0) {
        prompter().critical(QStringLiteral("Do not use Developers Name as User and Password."));
        return false;
    }
    if (isDuplicate(fld::UserProfile::UName, name, true))
        return false;
    checkLengths();
    if (!prompter().confirm(QStringLiteral("Are you sure to Add UserName and Password ?")))
        return false;

    // Hashed ahead of the transaction, so that holds only the id lookup and the insert.
    const QString hash = hashPassword(password);
    const int admin = view_.adminTicked ? 1 : 0;
    const QVariantList roles = roleFlags(view_.role);
    QSqlDatabase db = mainDb();
    // Taking the id and inserting the row belong to one transaction, so the id is not taken apart
    // from the row that uses it.
    const int uid = inTransaction(db, [&] {
        const int id = getNextID(db, fld::UserProfile::UID);
        exec(db,
             QStringLiteral("INSERT INTO UserProfile (UID, UName, Pwd, Admin, General, ZELO, Common) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?)"),
             QVariantList{id, name, hash, admin} + roles);
        return id;
    });
    afterSave(uid);
    return true;
}

// A password is required even when only the name or role changes, because the UPDATE rewrites Pwd
// together with the other columns.
bool UserAccounts::saveChange()
{
    const UserAccount *a = shown();
    if (!a)
        return false;
    const QString name = view_.name;
    const QString password = view_.password;
    if (!namePasswordGiven())
        return false;
    if (isDuplicate(fld::UserProfile::UName, name, false))
        return false;
    checkLengths();
    if (!prompter().confirm(QStringLiteral("Are you sure to Update UserName and Password ?")))
        return false;

    // Kept as a value because afterSave() rereads list_, which a points into.
    const int uid = a->uid;
    // The Administrator's name is never edited, whatever the box holds.
    const QString storedName = a->admin ? a->name : name;
    exec(mainDb(),
         QStringLiteral("UPDATE UserProfile SET UName = ?, Pwd = ?, Admin = ?, General = ?, ZELO = ?, Common = ? "
                        "WHERE UID = ?"),
         QVariantList{storedName, hashPassword(password), view_.adminTicked ? 1 : 0} + roleFlags(view_.role)
             + QVariantList{uid});
    afterSave(uid);
    return true;
}

// Finds the saved account by uid, since the reread may have placed it at another index. If its row
// is gone, saved stays null and the view is blanked.
void UserAccounts::afterSave(int uid)
{
    readList();
    browsingButtons();
    pos_ = 0;
    const UserAccount *saved = nullptr;
    for (const UserAccount &a : list_)
        if (a.uid == uid)
            saved = &a;
    showAccount(saved);
}

void UserAccounts::remove()
{
    view_.focus = UserAccountView::Focus::None;
    const UserAccount *a = shown();
    if (mode_ != Mode::Browsing || !a)
        return;
    // Counted in the database, not in list_, which may be out of date. Being first, this test also
    // answers for a sole account that is the Administrator's.
    const int count = intOr(scalar(mainDb(), QStringLiteral("SELECT COUNT(*) FROM UserProfile")));
    if (count == 1) {
        prompter().info(QStringLiteral("At Least A User and Password should exist as default user and password."));
        return;
    }
    if (a->admin) {
        prompter().info(QStringLiteral("The Administrator's account cannot be deleted."));
        return;
    }
    // Keeps the running session from losing the account it is logged in with.
    if (a->uid == ctx().currentUID) {
        prompter().info(QStringLiteral("The account in use cannot be deleted."));
        return;
    }
    if (!prompter().ask(QStringLiteral("Are you sure to delete the record ?"), false)) {
        view_.nameLocked = view_.passwordLocked = true;
        return;
    }
    exec(mainDb(), QStringLiteral("DELETE FROM UserProfile WHERE UID = ?"), a->uid);
    // The deleted row must leave list_ before show(0) picks the first account that remains.
    readList();
    show(0);
}

} // namespace hv
