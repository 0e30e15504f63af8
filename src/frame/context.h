#pragma once
// The working context: one per running program. Start-up windows fill it,
// every other window reads it (and the hand-over values pass selections on).
#include <QDateTime>
#include <QString>
#include <functional>

namespace hv {

struct ServerSettings {
    QString sqlServerName = ".";   // "." or empty: the embedded engine; else "host[:port]"
    QString sqlLogin;
    QString sqlPassword;           // never stored in Settings/Company; see the secrets store
    QString databaseName = "ZUB";
    QString databasePrefix;
    int currentCID = 0;
};

struct OfficeIdentity {
    QString officeName;
    QString officeAddress;
    QString districtName;
    QString officeAddressLine;     // address, ", ", district, ", k|b]z g+= ", post box
    QString officePhone;
    QString officePostBox;
    QString officeEmail = "0";
    QString currentOfficeCode = "0";
    QString fYearLabel = QStringLiteral("0000\u00F700");
};

struct WorkingContext {
    ServerSettings server;
    OfficeIdentity office;

    // Day and user
    QString todayBS;
    int currentUID = 0;
    QString currentUserName;
    QByteArray loginPasswordHash;  // the stored hash the login was checked against (screen lock)
    QString userRole;

    // Frame flags
    bool reLoginMode = false;
    bool serverSettingFromMenu = false;

    // Hand-over values
    QString calcCallerTag;
    double calcResult = 0;
    int statementSID = 0;
    int detailsSID = 0;
    bool letterFromNikasa = false;
    int chosenLetterID = 0;
    int selectedRID = 0;
    QString selectedRIDs;
    QString nikasaStatus;
    QString salaryLevelGroup;
    int salaryTranID = 0;
    QString nikasaDate;
    QString ridTranIDList;
    bool salarySubmitted = false;
    bool salaryReplaced = false;   // the release window has taken the submitted amounts
    QString submittedSIDs;
    QString submittedAmounts;
    int salaryMonths = 0;
    QString salaryFromDate;
    QString salaryToDate;
    bool partCalcApplying = false;
    bool pfEdited = false;
    int profileTID = 0;
    int nikasaStaffCount = 0;
    QString firstTranDate = QStringLiteral("0000\u00F700\u00F700");
    QString lastTranDate = QStringLiteral("0000\u00F700\u00F700");
    QString selectedUserName;
    QString sourceDatabase;
    QString targetDatabase;
    int marginTop = 0, marginBottom = 0, marginLeft = 0, marginRight = 0;
    int printOrientation = 0;

    // Injectable clock: tests replace it to move "today" and midnight.
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
};

// The program's one context.
WorkingContext &ctx();

// Resets the context to its start values (tests).
void resetContext();

} // namespace hv
