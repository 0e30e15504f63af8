#pragma once
// The logic of the server-settings window "Connect to SQL Server": the office
// profiles of the settings file, the connection test that creates a missing
// fiscal-year database, and saving a profile into Company and Settings. The
// window binds its controls to `form` and calls the handlers; each handler shows
// its own messages (hv::prompter()) and reports failures with the error box.
#include "frame/context.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

namespace hv {

// Messages of the window.
namespace serversetting {
inline const QString Caption = QStringLiteral("Connect to SQL Server");
inline const QString EnterServer = QStringLiteral("Select or enter Server Name.");
inline const QString DatabaseNotDefined = QStringLiteral("Database Name not defined.");
inline const QString TestSucceeded = QStringLiteral("Test Connection Succeeded.");
inline const QString EnterOfficeName = QStringLiteral("Enter Office Name.");
inline const QString EnterOfficeAddress = QStringLiteral("Enter Office Address.");
inline const QString EnterPhone = QStringLiteral("Enter phone Number or '...' for None.");
inline const QString EnterPostBox = QStringLiteral("Enter Post Box No or '...' for none.");
inline const QString EnterDatabase = QStringLiteral("Enter Database Name.");
inline const QString EnterAlias = QStringLiteral("Enter Database Alias.");
inline const QString FiscalYearLike = QStringLiteral("Enter Fiscal year like '2060/61' or '2005/06'.");
// The database box and the alias become a database name, so only identifiers pass.
inline const QString DatabaseNotIdentifier =
    QStringLiteral("Database Name may hold only letters, digits and \"_\", and must start with a letter.");
inline const QString AliasNotIdentifier = QStringLiteral("Database Alias may hold only letters, digits and \"_\".");
// At start-up a tested database whose office profile was never saved would run
// with no office name and ask for first-time entry again at the next start.
inline const QString ProfileNotSaved = QStringLiteral(
    "The office profile of this database is not saved yet. Enter the office details and press Save.");
inline const QString ProfileDiscarded =
    QStringLiteral("The office profile was not saved; the connection tested is not kept.");
inline const QString CancelCaption = QStringLiteral("Cancel");
inline const QString CloseCaption = QStringLiteral("Close");
inline const QString DefaultLogin = QStringLiteral("sa");
inline const QString DefaultDatabasePrefix = QStringLiteral("ZUB");
} // namespace serversetting

// The controls' contents, as the window shows them.
struct ServerSettingForm {
    int profileNo = 1;            // the hidden profile-number box
    QString officeCode;           // TxtOfficeCode
    QString name;                 // TxtName
    QString district;             // TxtDistrict
    int districtKey = 0;          // LblDID
    QString address;              // TxtAddress
    QString poBox;                // TxtPOBox
    QString phone;                // TxtPhone
    QString email;                // Txtemail
    QString fyear;                // TxtFyear ("####÷##")
    QString server;               // TxtServer
    QString database;             // TxtDatabase (the prefix)
    QString alias;                // TxtAlias (the year digits)
    QString login;                // TxtLogin
    QString password;             // TxtPassword: never filled from storage
    bool setAsDefault = true;     // Check1
    QByteArray logo;              // Image2: the picture file's bytes; empty: none

    bool aliasEnabled = true;
    bool fyearEnabled = true;
    bool districtEnabled = true;
    bool saveEnabled = false;     // cmdok
    QString cancelCaption = serversetting::CancelCaption;
};

class ServerSettingLogic {
public:
    // Where a refused check put the focus.
    enum class Focus { None, Server, Database, Alias, Name, Address, Phone, PoBox, FiscalYear };
    // What the window does once it has closed.
    enum class AfterClose {
        EndProgram,    // start-up, nothing else open
        ShowLogin,     // start-up after a successful test: a fresh login window
        RestartStrip,  // opened from the menu, after a successful test
        Nothing,
        Stay,          // the window stays open (a profile still to be saved)
    };

    ServerSettingForm form;
    QStringList districts;        // the district list, by name
    Focus focus = Focus::None;
    bool connectionTested = false;
    bool profileSaved = false;    // a save completed since the window loaded

    // Runs the strip's start-up again (opened from the menu); none until the frame sets it.
    std::function<void()> restartStrip;
    // Closes the windows of the open year before MainConn moves (opened from the
    // menu); false when one of them was kept, and nothing moves. None: nothing to close.
    std::function<bool()> leaveYear;

    // Loading the window: the settings file, its districts and upgrades, then the
    // profile in use. Returns true when a profile in use was loaded; false on
    // first-time entry or on failure (reported; the window stays for correction).
    bool load();
    // LoadData: the boxes and the office identity from one profile.
    bool loadData(int cid);

    // Box events.
    void fiscalYearLeft();
    void aliasLeft();
    bool districtChosen();
    // The "Select Database" list and a choice from it.
    QStringList profileItems();
    bool profileChosen(const QString &item);

    bool addNew();
    bool testConnection();

    // "Save" in two halves around the modal build-up window: the checks and the
    // context; then, once the build-up has closed, Company and Settings. Nothing is
    // stored when the build-up failed.
    bool prepareSave();
    bool finishSave(bool buildUpSucceeded);

    // "Cancel"/"Close" and closing by any other way.
    AfterClose cancel();
    AfterClose closing();

private:
    // At start-up: a connection test succeeded on a database that has no stored profile.
    bool testedWithoutProfile() const;

    bool checkBlank(const QString &text, const QString &message, Focus where);
    bool checkNames();
    bool checkFiscalYear();
    void profileToForm(int cid);
    // From the menu: MainConn moves to the tested database once the windows of
    // the open year are closed. False when one of them was kept.
    bool moveToTested();
    bool windowsLeft() { return !leaveYear || leaveYear(); }

    // The settings as loaded, given back when a tested connection is not kept.
    ServerSettings loadedServer_;
    OfficeIdentity loadedOffice_;
    // From the menu a test leaves MainConn where it is; the tested settings wait
    // here until the window closes.
    ServerSettings tested_;
    bool movePending_ = false;
};

} // namespace hv
