#pragma once
// The user-accounts window's logic (UNA): browse the rows of UserProfile one at
// a time, add, edit and delete accounts. Everything the window shows is kept in
// view(); the window only mirrors it and forwards clicks and typing.
//
// Passwords are stored as hashes (hashPassword); a stored password is never
// shown: the password box is empty while browsing and Edit sets a new one.
// Messages go through hv::prompter(); database errors throw AppError for the
// window's error box.
#include <QList>
#include <QString>

namespace hv {

enum class UserRole { None, General, Zelo, Common };

struct UserAccount {
    int uid = 0;
    QString name;
    bool admin = false;     // Admin flag set, or the name "Administrator" in any letter case
    UserRole role = UserRole::None;
};

// What the window shows, control by control.
struct UserAccountView {
    enum class Focus { None, Name, Password };

    QString id;             // txtpid
    QString name;           // txtuser
    QString password;       // txtpassword
    bool adminTicked = false; // opsuper (never enabled)
    UserRole role = UserRole::None;

    bool nameEnabled = true;
    bool nameLocked = true;
    bool passwordLocked = true;
    bool rolesEnabled = false;

    QString addCaption, editCaption, closeCaption;
    bool addEnabled = true, editEnabled = true, deleteEnabled = true;
    bool backEnabled = true, nextEnabled = true, closeEnabled = true;

    // Where the window puts the focus after the last action (None: leave it).
    Focus focus = Focus::None;
};

inline const QString UserAccountsCaption = QStringLiteral(" User Account Setting");
inline const QString AdministratorName = QStringLiteral("Administrator");
inline const QString DeveloperName = QStringLiteral("Norvikel");
inline constexpr int UserTextWidth = 30;  // user name and password, characters

// The reserved developer password: the program's setting HALVOREN_DEVELOPER_PASSWORD.
// Empty when not set, and then no name/password pair is reserved.
QString reservedDeveloperPassword();

class UserAccounts {
public:
    enum class Mode { Browsing, Adding, Editing };

    UserAccounts();

    // Opening: reads the list and shows the first account.
    void open();

    // "<Back" and "Next>": stay on the first / last account at the ends.
    void back();
    void next();

    // "Add" / its "Cancel".
    void add();
    // "Edit" / its "Cancel".
    void edit();
    // "Close" (returns true: close the window), "Save" or "Update" (returns false).
    bool closeOrSave();
    // "Delete".
    void remove();

    // What the user typed or chose.
    void setName(const QString &name) { view_.name = name; }
    void setPassword(const QString &password) { view_.password = password; }
    void setRole(UserRole role) { view_.role = role; }

    const UserAccountView &view() const { return view_; }
    Mode mode() const { return mode_; }
    const QList<UserAccount> &accounts() const { return list_; }
    int position() const { return pos_; }
    // The account shown (nothing when the list is empty).
    const UserAccount *shown() const;

private:
    void readList();
    void show(int index);
    void showAccount(const UserAccount *a);
    void browsingButtons();
    // The first two save checks: name and password given, else the message and focus.
    bool namePasswordGiven();
    bool saveNew();
    bool saveChange();
    void checkLengths() const;
    void afterSave(int uid);

    QList<UserAccount> list_;
    int pos_ = 0;
    int shownUid_ = 0;      // 0: nothing shown
    Mode mode_ = Mode::Browsing;
    UserAccountView view_;
};

// The role of a row's three flags: General, else ZELO, else Common, else none.
UserRole roleOfFlags(bool general, bool zelo, bool common);

} // namespace hv
