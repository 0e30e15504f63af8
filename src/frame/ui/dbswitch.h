#pragma once
// The logic of the database-switch window: lists the fiscal-year databases of the
// server, shows the office profile the settings file holds for one, and moves the
// running program to it.
#include <QString>
#include <QStringList>
#include <functional>

namespace hv {

namespace dbswitch {
inline const QString Caption = QStringLiteral("Change Database");
inline const QString ApplyCaption = QStringLiteral("Change");
inline const QString ListPrefix = QStringLiteral("ZUB");
inline const QString Changed = QStringLiteral("Database Information successfully changed.");
inline const QString AdminUser = QStringLiteral("Admin User: ");
inline const QString NoDatabase = QStringLiteral("Select Database Name from the list.");
inline const QString NoProfile =
    QStringLiteral("The settings file holds no office profile for this database. Save one in Server Setting first.");
} // namespace dbswitch

struct DatabaseSwitchBoxes {
    QString officeCode, name, district, address, poBox, phone, fyear, email;
};

class DatabaseSwitchLogic {
public:
    QStringList databases;     // txtscompany
    QString labelDatabase;     // LblDatabase
    DatabaseSwitchBoxes boxes;

    // Runs the strip's start-up on the new database; none until the frame sets it.
    std::function<void()> restartStrip;
    // Closes the windows of the open year before MainConn moves; false when one
    // of them was kept, and nothing moves. None: nothing to close.
    std::function<bool()> leaveYear;

    // Opening: the list (names beginning with "ZUB"), the open database and its profile.
    bool open();
    // A database chosen in the list: the office-code upgrades, then its profile.
    bool choose(const QString &name);
    // The apply button. Refuses an empty choice and a database without an office
    // profile in the settings file; otherwise marks that profile in use, reconnects,
    // rewrites the database's Company row from the profile and restarts the strip.
    bool apply(const QString &name);

private:
    // The boxes show the profile of the database; they keep what they show when
    // there is none. True when there is one.
    bool showProfile(const QString &name);
};

} // namespace hv
