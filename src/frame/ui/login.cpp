#include "frame/ui/login.h"

#include "frame/connections.h"
#include "frame/context.h"
#include "frame/dbserver.h"
#include "frame/kit/prompts.h"
#include "frame/sql.h"
#include "frame/ui/passwords.h"
#include "frame/ui/startupsettings.h"
#include "frame/ui/yeardb.h"
#include "frame/upgrades.h"

namespace hv {

namespace {

// The prefix of the settings' database, and the years of the server's databases
// that begin with it, newest first.
QStringList yearsOnServer()
{
    ctx().server.databasePrefix = databasePrefixOf(ctx().server.databaseName);
    QStringList years;
    for (const QString &name : currentDbServer()->listDatabases(ctx().server.databasePrefix))
        years << name.right(6);
    return years;
}

} // namespace

LoginLogic::LoginLogic() : reLogin(ctx().reLoginMode)
{
    if (reLogin) {
        caption = login::ReLoginCaption;
        cancelCaption = login::ExitCaption;
    }
}

bool LoginLogic::load()
{
    return guarded([&] {
        QSqlDatabase db = openMain();
        ctx().todayBS = todayBS();
        password.clear();
        if (!reLogin) {
            upgradeOnLogin(db, [] { return hashPassword(initialAdminPassword()); });
            user = login::Administrator;
            // The scratch file is made from the program's schema when it is missing.
            QSqlDatabase scratch = openScratch();
            upgradeScratch(scratch);
        }
        years = yearsOnServer();
    });
}

bool LoginLogic::loadDatabase()
{
    return guarded([&] { years = yearsOnServer(); });
}

LoginLogic::Opened LoginLogic::open(const QString &userName, const QString &typedPassword, const QString &year)
{
    focusUser = false;
    focusYear = false;
    if (userName.isEmpty()) {
        showInfo(login::EnterUserName);
        focusUser = true;
        return Opened::Refused;
    }
    if (const auto maint = maintenanceAccount()) {
        if (userName.compare(maint->name, Qt::CaseInsensitive) == 0 && typedPassword == maint->password)
            return Opened::Maintenance;
    }
    // Without a year the name would be the prefix alone, which no server holds.
    if (year.isEmpty()) {
        showInfo(login::SelectYear);
        focusYear = true;
        return Opened::Refused;
    }

    Opened result = Opened::Refused;
    guarded([&] {
        ServerSettings &s = ctx().server;
        s.databaseName = s.databasePrefix + year;
        QSqlDatabase db = openMain();
        const auto row = firstRow(db, QStringLiteral("SELECT UID, UName, Pwd FROM UserProfile WHERE UName = ? ORDER BY UID"),
                                  userName);
        if (!row || row->value(1).isNull() || row->value(1).toString() != userName
            || !verifyPassword(textOr(row->value(2)), typedPassword)) {
            showInfo(login::Invalid);
            return;
        }
        WorkingContext &c = ctx();
        c.currentUserName = userName;
        // The screen lock checks against the stored hash just verified; hashing
        // the password a second time would cost the login as much again.
        c.loginPasswordHash = textOr(row->value(2)).toLatin1();
        c.currentUID = intOr(row->value(0));
        c.office.fYearLabel = fiscalYearLabelOfDigits(year);
        result = Opened::LoggedIn;
    });
    return result;
}

} // namespace hv
