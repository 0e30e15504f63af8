#pragma once
// The logic of the login window "Welcome to VALMO": opens the fiscal-year
// database of the settings, brings Company and the user table up to date, puts the
// scratch file in place, lists the office's years newest first, and admits a user
// whose name and password match a row of UserProfile.
#include <QString>
#include <QStringList>

namespace hv {

namespace login {
inline const QString Caption = QStringLiteral("Welcome to VALMO");
inline const QString ReLoginCaption = QStringLiteral("Log Off");
inline const QString Title = QStringLiteral("Enter UserName & Password");
inline const QString YearLabel = QStringLiteral("YearData");
inline const QString UserLabel = QStringLiteral("&User Name:");
inline const QString PasswordLabel = QStringLiteral("&Password:");
inline const QString OpenCaption = QStringLiteral("Open");
inline const QString CancelCaption = QStringLiteral("Cancel");
inline const QString ExitCaption = QStringLiteral("Exit");
inline const QString HelpCaption = QStringLiteral("Help");
inline const QString EnterUserName = QStringLiteral("Enter User Name.");
inline const QString Invalid = QStringLiteral("Invalid Username or Password");
inline const QString SelectYear = QStringLiteral("Select the fiscal year in YearData.");
inline const QString Administrator = QStringLiteral("Administrator");
} // namespace login

class LoginLogic {
public:
    enum class Opened { Refused, Maintenance, LoggedIn };

    // Re-login mode follows the context's ReLoginMode.
    LoginLogic();

    bool reLogin = false;
    QString caption = login::Caption;
    QString cancelCaption = login::CancelCaption;
    QString user;                 // txtuser
    QString password;             // txtpassword
    QStringList years;            // TxtYear: six year digits, newest first
    bool focusUser = false;       // a refusal put the focus on the user-name box
    bool focusYear = false;       // ... or on the year list

    // Loading the window. False after reporting a failure (the caller then
    // shows the server settings over the window).
    bool load();
    // LoadDatabase: the prefix and the year list.
    bool loadDatabase();
    // "Open" with the typed name and password and the chosen year (empty: none).
    Opened open(const QString &userName, const QString &typedPassword, const QString &year);
};

} // namespace hv
