/*
 * Moves an office profile between the configuration, the form and the working context, and decides
 * what follows when the settings window closes. load() fills the form and keeps a copy of the
 * context to fall back on. testConnection() tries the typed server and creates the year's database
 * if needed; saving runs prepareSave(), then the caller's build-up, then finishSave() with its
 * outcome. When the window was opened from the menu, a tested year waits in tested_ with
 * movePending_ set, and cancel() or closing() makes the move once the open windows have been left.
 */
#include "frame/ui/serversetting.h"

#include "frame/checks.h"
#include "frame/connections.h"
#include "frame/context.h"
#include "frame/dbserver.h"
#include "frame/kit/prompts.h"
#include "frame/sql.h"
#include "frame/serversecrets.h"
#include "frame/ui/settingsfile.h"
#include "frame/ui/yeardb.h"
#include "frame/upgrades.h"
#include "schema/table.h"

namespace hv {

using namespace serversetting;

namespace {

// A masked fiscal-year box left untouched reads as the empty label.
QString fyearOrEmpty(const QString &text)
{
    // One digit is enough to count as typed, so a half-filled box is returned unchanged and left
    // for checkFiscalYear() to judge.
    for (const QChar c : text)
        if (c.isDigit())
            return text;
    return EmptyFYearLabel;
}

} // namespace

// False means either that loading failed or that no profile is in use; in the second case the form
// is left with an empty server, the default login and an empty password.
bool ServerSettingLogic::load()
{
    focus = Focus::None;
    connectionTested = false;
    profileSaved = false;
    form.login = DefaultLogin;
    bool inUse = false;
    const bool ok = guarded([&] {
        QSqlDatabase config = openConfig();
        districts = districtNames();
        upgradeConfig(config);

        const auto p = profileInUse();
        if (!p) {
            form.server.clear();
            form.login = DefaultLogin;
            form.password.clear();
            return;
        }
        ServerSettings &s = ctx().server;
        s.sqlServerName = p->hasServerName ? p->serverName : QStringLiteral(".");
        s.sqlLogin = p->userName;
        s.sqlPassword = storedServerPassword(s.sqlServerName, s.sqlLogin);
        s.databaseName = p->hasDbase ? p->dbase : DefaultDatabasePrefix;
        ctx().office.currentOfficeCode = p->hasOfficeCode ? p->officeCode : QStringLiteral("0");
        ctx().office.officeEmail = p->hasEmail ? p->email : QStringLiteral("0");
        s.databasePrefix = databasePrefixOf(s.databaseName);
        s.currentCID = p->cid;
        profileToForm(p->cid);
        inUse = true;
    });
    // Taken after the profile is in the context, and also after a failure. closing() puts these
    // copies back when a tested connection is given up without a profile.
    loadedServer_ = ctx().server;
    loadedOffice_ = ctx().office;
    return ok && inUse;
}

bool ServerSettingLogic::loadData(int cid)
{
    return guarded([&] { profileToForm(cid); });
}

void ServerSettingLogic::profileToForm(int cid)
{
    // With no such profile the office fields are emptied, but server, login, office code, email,
    // database and alias keep what the form already held.
    const auto p = readProfile(cid);
    if (!p) {
        form.profileNo = 1;
        form.name.clear();
        form.address.clear();
        form.phone.clear();
        form.poBox.clear();
        form.district.clear();
        form.fyear = EmptyFYearLabel;
        form.districtKey = 0;
        form.logo.clear();
    } else {
        form.profileNo = p->cid;
        form.name = p->name;
        form.address = p->address;
        form.phone = p->phoneNo;
        form.poBox = p->postBox;
        form.server = p->serverName;
        form.officeCode = p->officeCode;
        form.email = p->email;
        form.database = databasePrefixOf(p->dbase);
        form.alias = yearDigitsOfLabel(p->fyear);
        // The stored login is shown; the password never is (an empty box keeps the stored one).
        form.login = p->userName;
        form.password.clear();
        form.districtKey = p->did;
        form.district = districtName(p->did);
        form.fyear = p->fyear;
        form.aliasEnabled = false;
        form.logo = p->logo;
    }

    // Runs for both branches, so merely choosing a profile in the list already changes the office
    // in the working context, before anything is saved.
    ctx().office = officeIdentity({.name = form.name, .address = form.address, .district = form.district,
                                   .postBox = form.poBox, .phone = form.phone, .fyear = form.fyear,
                                   .officeCode = form.officeCode, .email = form.email});
}

void ServerSettingLogic::fiscalYearLeft()
{
    form.alias = yearDigitsOfLabel(form.fyear);
}

void ServerSettingLogic::aliasLeft()
{
    // A typed alias is kept; only a blank one is filled, with the first four characters of today's
    // date.
    if (!form.alias.trimmed().isEmpty())
        return;
    guarded([&] { form.alias = todayBS().left(4); });
}

bool ServerSettingLogic::districtChosen()
{
    // The key changes only after the lookup has returned, so a failed lookup keeps the previous
    // one.
    return guarded([&] { form.districtKey = districtCode(form.district); });
}

QStringList ServerSettingLogic::profileItems()
{
    QStringList items;
    guarded([&] {
        for (const OfficeProfile &p : listProfiles())
            items << profileItem(p);
    });
    return items;
}

bool ServerSettingLogic::profileChosen(const QString &item)
{
    // Relies on the number being readable from the text that profileItems() built with
    // profileItem(), so the two helpers must change together.
    return loadData(profileNumberOfItem(item));
}

bool ServerSettingLogic::addNew()
{
    return guarded([&] {
        // Only a proposal: finishSave() settles the number again. Server, login and password are
        // left alone, so the new office starts from the connection already in the form.
        form.profileNo = nextProfileNumber();
        form.name.clear();
        form.address.clear();
        form.phone.clear();
        form.poBox.clear();
        form.database = DefaultDatabasePrefix;
        form.alias = todayBS().left(4);
        form.aliasEnabled = true;
        form.fyearEnabled = true;
        form.districtEnabled = true;
    });
}

// Trimming serves the test only; the field keeps its spaces. Callers chain these checks with ||,
// so the first blank field stops the chain and the user sees one message at a time.
bool ServerSettingLogic::checkBlank(const QString &text, const QString &message, Focus where)
{
    if (!text.trimmed().isEmpty())
        return true;
    showInfo(message);
    focus = where;
    return false;
}

bool ServerSettingLogic::checkNames()
{
    // Checked here, before anything reaches the server.
    if (!isIdentifierText(form.database, true)) {
        showInfo(DatabaseNotIdentifier);
        focus = Focus::Database;
        return false;
    }
    if (!isIdentifierText(form.alias, false)) {
        showInfo(AliasNotIdentifier);
        focus = Focus::Alias;
        return false;
    }
    // Two acceptable parts do not prove the joined name acceptable, so the whole is tested as
    // well: "ABC" and "2081" are checked as "ABC2081".
    if (!isValidDatabaseName(form.database + form.alias)) {
        showInfo(DatabaseNotIdentifier);
        focus = Focus::Database;
        return false;
    }
    return true;
}

// A fiscal year typed in the box must be one ("2080÷81", not "2080÷13"); the
// untouched box stays the empty label.
bool ServerSettingLogic::checkFiscalYear()
{
    if (fyearOrEmpty(form.fyear) == EmptyFYearLabel || isValidfy(form.fyear))
        return true;
    showInfo(FiscalYearLike);
    focus = Focus::FiscalYear;
    return false;
}

bool ServerSettingLogic::testConnection()
{
    focus = Focus::None;
    if (!checkBlank(form.server, EnterServer, Focus::Server) || !checkBlank(form.database, DatabaseNotDefined, Focus::Database)
        || !checkNames() || !checkFiscalYear())
        return false;
    // The flag and the old settings are read before anything is changed, because the menu route
    // must put the context back whether the test succeeds or fails.
    const bool fromMenu = ctx().serverSettingFromMenu;
    const ServerSettings before = ctx().server;
    const bool ok = guarded([&] {
        ServerSettings &s = ctx().server;
        s.sqlServerName = form.server.trimmed();
        s.sqlLogin = form.login;
        // The typed password goes in together with the server and login, so an empty box can be
        // resolved for exactly that pair.
        s.sqlPassword = serverPasswordFor(s.sqlServerName, s.sqlLogin, form.password);
        s.databaseName = form.database + form.alias;
        s.currentCID = form.profileNo;

        // The test is not read-only: a year's database that does not exist yet is created here,
        // and openYear() or openMain() then opens it.
        if (!databaseExists(s.databaseName))
            createYearDatabase(s.databaseName);
        if (fromMenu) {
            // The windows still open work on MainConn: it moves only when the
            // window closes, after them. The test opens the database on the side.
            openYear(TestedConn, s.databaseName);
            removeConnection(TestedConn);
            // s refers to the context itself, so the copy has to be taken before the next lines
            // restore the old settings; the other way round tested_ would hold the old year.
            tested_ = s;
            movePending_ = true;
            ctx().server = before;
        } else {
            openMain();
        }

        showInfo(TestSucceeded);
        form.cancelCaption = CancelCaption;
        form.saveEnabled = true;
        // Reached only when each step above went through; cancel() relies on it to tell a proven
        // connection from a mere attempt.
        connectionTested = true;
    });
    // A failure may come after the side connection was made or the settings were changed, so both
    // are undone here, outside the guarded block.
    if (fromMenu && !ok) {
        removeConnection(TestedConn);
        ctx().server = before;
    }
    return ok;
}

bool ServerSettingLogic::prepareSave()
{
    // The first half of saving: it checks the form and fills the context but writes no profile.
    // The blank-database check passes Focus::None, so that message moves the focus nowhere.
    focus = Focus::None;
    if (!checkBlank(form.name, EnterOfficeName, Focus::Name) || !checkBlank(form.address, EnterOfficeAddress, Focus::Address)
        || !checkBlank(form.phone, EnterPhone, Focus::Phone) || !checkBlank(form.poBox, EnterPostBox, Focus::PoBox)
        || !checkBlank(form.server, EnterServer, Focus::Server) || !checkBlank(form.database, EnterDatabase, Focus::None)
        || !checkBlank(form.alias, EnterAlias, Focus::Alias) || !checkNames() || !checkFiscalYear())
        return false;
    // From the menu the build-up reopens MainConn: the open year's windows go first.
    if (ctx().serverSettingFromMenu) {
        // Asked before the context is touched, so a refusal leaves settings and open year as they
        // were.
        if (!windowsLeft())
            return false;
        // The save now decides which year is open. Left set, the flag would make closing the
        // window move back to the year tested earlier.
        movePending_ = false;
    }
    return guarded([&] {
        ServerSettings &s = ctx().server;
        s.sqlServerName = form.server.trimmed();
        s.sqlLogin = form.login;
        s.sqlPassword = serverPasswordFor(s.sqlServerName, s.sqlLogin, form.password);
        s.databaseName = form.database + form.alias;
        s.currentCID = form.profileNo;

        // Optional fields are never passed on empty: a missing office code becomes "0", a missing
        // email a single space, and an untouched fiscal-year box the empty label.
        ctx().office = officeIdentity({.name = form.name,
                                       .address = form.address,
                                       .district = form.district,
                                       .postBox = form.poBox,
                                       .phone = form.phone,
                                       .fyear = fyearOrEmpty(form.fyear),
                                       .officeCode = form.officeCode.isEmpty() ? QStringLiteral("0") : form.officeCode,
                                       .email = form.email.isEmpty() ? QStringLiteral(" ") : form.email});
    });
}

bool ServerSettingLogic::finishSave(bool buildUpSucceeded)
{
    // A failed build-up has left MainConn elsewhere (or nowhere): writing now
    // would put this office into another database.
    if (!buildUpSucceeded)
        return false;
    // The order matters: the Company row is committed first, then the password is stored, then the
    // profile is marked as in use. A failure stops the rest, so profileSaved is set only when all
    // three are done.
    return guarded([&] {
        const ServerSettings &s = ctx().server;
        const OfficeIdentity &o = ctx().office;
        QSqlDatabase db = mainDb();
        upgradeOnProfileSave(db);

        // The profile number is settled first, so Company and Settings carry the same one.
        const int cid = isCompanySet(s.databaseName, form.profileNo) ? form.profileNo : nextProfileNumber();

        // Column names cannot be bound to ? marks, so these two are put into the statement text.
        const QString usingCol = qi(QStringLiteral("Using"));
        const QString passwordCol = qi(QStringLiteral("Password"));
        // Thirteen values in the column order of both statements below; the UPDATE adds a
        // fourteenth for its WHERE. The password column is given an empty string, as the real
        // password goes to storeServerPassword(). A new column must be added to the list and to
        // both statements at the same place.
        const QVariantList values{cid, o.officeName, o.officeAddress, o.officePhone, o.officePostBox,
                                  s.sqlServerName, s.sqlLogin, QString(), s.databaseName,
                                  form.setAsDefault ? 1 : 0, o.fYearLabel, o.currentOfficeCode, o.officeEmail};
        inTransaction(db, [&] {
            // Every row loses the mark first, so an earlier default does not survive; the row
            // written next gets 1 only if setAsDefault is on. The transaction keeps the table from
            // being left with no mark by a failed write.
            exec(db, QStringLiteral("UPDATE Company SET %1 = 0").arg(usingCol));
            if (hasRow(db, QStringLiteral("SELECT 1 FROM Company WHERE Dbase = ?"), s.databaseName)) {
                QVariantList params = values;
                params << s.databaseName;
                exec(db,
                     QStringLiteral("UPDATE Company SET CID = ?, Name = ?, Address = ?, PhoneNo = ?, PostBox = ?, "
                                    "ServerName = ?, UserName = ?, %1 = ?, Dbase = ?, %2 = ?, Fyear = ?, OfficeCode = ?, "
                                    "Email = ? WHERE Dbase = ?")
                         .arg(passwordCol, usingCol),
                     params);
            } else {
                // No row names this database, so the rows of others are removed and the table ends
                // with the new one alone. A failed insert rolls the deletion back.
                exec(db, QStringLiteral("DELETE FROM Company"));
                exec(db,
                     QStringLiteral("INSERT INTO Company (CID, Name, Address, PhoneNo, PostBox, ServerName, UserName, %1, "
                                    "Dbase, %2, Fyear, OfficeCode, Email) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                         .arg(passwordCol, usingCol),
                     values);
            }
        });

        // An empty box means the stored password stays, since profileToForm() never shows it;
        // writing the empty text would erase it.
        if (!form.password.isEmpty())
            storeServerPassword(s.sqlServerName, s.sqlLogin, form.password);

        OfficeProfile p;
        p.cid = cid;
        p.name = o.officeName;
        p.address = o.officeAddress;
        p.phoneNo = o.officePhone;
        p.postBox = o.officePostBox;
        p.serverName = s.sqlServerName;
        p.userName = s.sqlLogin;
        p.dbase = s.databaseName;
        p.did = form.districtKey;
        p.district = form.district;
        p.fyear = o.fYearLabel;
        p.officeCode = o.currentOfficeCode;
        p.email = o.officeEmail;
        p.logo = form.logo;
        writeProfileInUse(p);

        // The settled number may differ from the one proposed: if the form held 1 and
        // nextProfileNumber() gave 4, then Company, profile, form and context all carry 4 from
        // here on.
        form.profileNo = cid;
        ctx().server.currentCID = cid;
        form.cancelCaption = CloseCaption;
        form.saveEnabled = false;
        profileSaved = true;
    });
}

bool ServerSettingLogic::testedWithoutProfile() const
{
    if (!connectionTested || profileSaved || ctx().serverSettingFromMenu)
        return false;
    // Starts as true so that a failed lookup counts as stored, and the user is not held in the
    // window by an error.
    bool stored = true;
    guarded([&] { stored = profileOfDatabase(ctx().server.databaseName).has_value(); });
    return !stored;
}

ServerSettingLogic::AfterClose ServerSettingLogic::cancel()
{
    // Without a successful test there is nothing to move to, so this ends like closing the window.
    // After one, the start-up route goes on to the login, and the menu route moves to the tested
    // year.
    if (!connectionTested)
        return closing();
    if (testedWithoutProfile()) {
        showInfo(ProfileNotSaved);
        focus = Focus::Name;
        return AfterClose::Stay;
    }
    if (ctx().serverSettingFromMenu) {
        // If the open windows refuse to close, movePending_ stays set and the next attempt asks
        // again.
        if (!moveToTested())
            return AfterClose::Stay;
        // Guarded so that a failure while restarting the strip does not stop the window from
        // closing; the menu flag is cleared afterwards either way.
        guarded([&] {
            if (restartStrip)
                restartStrip();
        });
        ctx().serverSettingFromMenu = false;
        return AfterClose::RestartStrip;
    }
    return AfterClose::ShowLogin;
}

bool ServerSettingLogic::moveToTested()
{
    if (!movePending_)
        return true;
    const ServerSettings &now = ctx().server;
    // An equal name is not enough: another server, login or password, or a main connection that is
    // closed, also counts as a different year and leads to openMain().
    const bool sameYear = tested_.sqlServerName == now.sqlServerName && tested_.sqlLogin == now.sqlLogin
                          && tested_.sqlPassword == now.sqlPassword && tested_.databaseName == now.databaseName
                          && mainDb().isOpen();
    // The year already open: nothing moves, so nothing needs to close.
    if (!sameYear && !windowsLeft())
        return false;
    movePending_ = false;
    // The context is switched before openMain(), which opens the database named there. It is
    // copied even for the same year, because fields outside the comparison, such as currentCID,
    // may differ.
    ctx().server = tested_;
    if (sameYear)
        return true;
    guarded([] { openMain(); });
    return true;
}

ServerSettingLogic::AfterClose ServerSettingLogic::closing()
{
    if (ctx().serverSettingFromMenu) {
        // A tested year is taken over here too, so closing the window and pressing its button lead
        // to the same database.
        if (movePending_) {
            if (!moveToTested())
                return AfterClose::Stay;
            // The status bar and the menu gates follow the year now open.
            guarded([&] {
                if (restartStrip)
                    restartStrip();
            });
        } else if (!mainDb().isOpen()) {
            // Opening MainConn again on the database it is open on would pull it
            // from under the windows still reading it.
            guarded([] { openMain(); });
        }
        return AfterClose::Nothing;
    }
    if (testedWithoutProfile()) {
        // Whatever stays open (a login window behind) goes on with the settings it had.
        showInfo(ProfileDiscarded);
        // The test and any profile chosen in the list have altered both parts of the context, so
        // both return to their state after load().
        ctx().server = loadedServer_;
        ctx().office = loadedOffice_;
    }
    return AfterClose::EndProgram;
}

} // namespace hv
