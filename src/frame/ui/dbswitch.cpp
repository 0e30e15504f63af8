/*
 * Moves the running program from one fiscal-year database to another, using the office profiles of
 * the settings file. open() and choose() only fill the public fields that a window displays, while
 * apply() performs the switch. Its order matters: the profile is found and the open windows are
 * left before the shared context changes, and the new connection is open before its Company row is
 * rewritten.
 */
#include "frame/ui/dbswitch.h"

#include "frame/connections.h"
#include "frame/context.h"
#include "frame/dbserver.h"
#include "frame/kit/prompts.h"
#include "frame/sql.h"
#include "frame/ui/settingsfile.h"
#include "frame/ui/yeardb.h"
#include "frame/upgrades.h"
#include "schema/table.h"

namespace hv {

using namespace dbswitch;

namespace {

void ensureConfigOpen()
{
    if (!configDb().isOpen())
        openConfig();
}

} // namespace

bool DatabaseSwitchLogic::showProfile(const QString &name)
{
    const auto p = profileOfDatabase(name);
    if (!p)
        return false;
    boxes.name = p->name;
    boxes.address = p->address;
    boxes.phone = p->phoneNo;
    boxes.fyear = p->fyear;
    boxes.poBox = p->postBox;
    boxes.officeCode = p->officeCode;
    boxes.email = p->email;
    boxes.district = districtName(p->did);
    return true;
}

bool DatabaseSwitchLogic::open()
{
    return guarded([&] {
        ensureConfigOpen();
        databases = currentDbServer()->listDatabases(ListPrefix);
        labelDatabase = ctx().server.databaseName;
        showProfile(labelDatabase);
    });
}

bool DatabaseSwitchLogic::choose(const QString &name)
{
    if (name.isEmpty())
        return true;
    return guarded([&] {
        ensureConfigOpen();
        // The open year database may be missing at this point, so its upgrade is conditional. The
        // upgrade of the settings database runs before showProfile() reads the profile.
        QSqlDatabase main = mainDb();
        if (main.isOpen())
            upgradeCompanyOfficeCodeEmail(main);
        QSqlDatabase config = configDb();
        upgradeSettingsOfficeCodeEmail(config);
        showProfile(name);
    });
}

bool DatabaseSwitchLogic::apply(const QString &name)
{
    if (name.trimmed().isEmpty()) {
        showInfo(NoDatabase);
        return false;
    }
    // Kept apart from the result of guarded(): a refusal below leaves the lambda by a plain
    // return, which is not an error but must still give false.
    bool done = false;
    guarded([&] {
        ensureConfigOpen();
        const auto p = profileOfDatabase(name);
        if (!p) {
            // Writing the boxes would give this database another office's identity.
            showInfo(NoProfile);
            return;
        }
        // Asked only once a profile is known to exist, so a refused database closes no windows.
        // After a false answer the context and the connection are still those of the old year.
        if (leaveYear && !leaveYear())
            return;
        ServerSettings &s = ctx().server;
        s.databaseName = name;
        s.currentCID = p->cid;
        OfficeIdentity &o = ctx().office;
        o = officeIdentity({.name = p->name,
                            .address = p->address,
                            .district = districtName(p->did),
                            .postBox = p->postBox,
                            .phone = p->phoneNo,
                            .fyear = p->fyear,
                            .officeCode = p->officeCode.isEmpty() ? QStringLiteral("0") : p->officeCode,
                            .email = p->email.isEmpty() ? QStringLiteral(" ") : p->email});

        markDatabaseInUse(name);

        QSqlDatabase db = openMain(name);
        upgradeOnProfileSave(db);
        // Deleting and inserting in one transaction keeps the old Company row if the insert fails.
        // The new row has the fixed CID 1, while currentCID holds the number of the profile in the
        // settings file. The eleven values follow the marks, with the literal 1 for "Using"
        // standing between Dbase and Fyear.
        inTransaction(db, [&] {
            exec(db, QStringLiteral("DELETE FROM Company"));
            exec(db,
                 QStringLiteral("INSERT INTO Company (CID, Name, Address, PhoneNo, PostBox, ServerName, UserName, %1, "
                                "Dbase, %2, Fyear, OfficeCode, Email) VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?, ?)")
                     .arg(qi(QStringLiteral("Password")), qi(QStringLiteral("Using"))),
                 QVariantList{p->name, p->address, p->phoneNo, p->postBox, s.sqlServerName, s.sqlLogin, QString(),
                              name, p->fyear, o.currentOfficeCode, o.officeEmail});
        });

        labelDatabase = name;
        showProfile(name);
        // Set before the restart and the message: the switch is complete here, and a failure in
        // either no longer turns the result into false.
        done = true;

        if (restartStrip)
            restartStrip();

        // Of several administrators the one with the lowest UID is named; without one, no message
        // appears.
        const auto admin = firstRow(db, QStringLiteral("SELECT UName FROM UserProfile WHERE %1 = 1 ORDER BY UID")
                                            .arg(qi(QStringLiteral("Admin"))));
        if (admin)
            showInfo(Changed + QStringLiteral("\n\n") + AdminUser + textOr(admin->value(0)));
    });
    resetPointer();
    return done;
}

} // namespace hv
