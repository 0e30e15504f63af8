#pragma once
// The office profiles of the settings file "Config.cdf" (ConfigConn): table
// Settings, one row per office profile, the row marked Using being the one in
// use; and the file's own district list. Every function works on ConfigConn,
// which must be open (hv::openConfig()).
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace hv {

// The empty fiscal-year label "0000÷00".
inline const QString EmptyFYearLabel = QStringLiteral("0000\u00F700");

struct OfficeProfile {
    int cid = 0;
    QString name;
    QString address;
    QString phoneNo;
    QString postBox;
    QString serverName;   // Null reads as empty
    QString userName;
    QString dbase;
    bool inUse = false;
    int did = 0;
    QString fyear;
    QString officeCode;   // Null reads as empty; callers apply their defaults
    QString email;
    bool hasServerName = false, hasDbase = false, hasOfficeCode = false, hasEmail = false; // not Null
    QByteArray logo;      // empty: none
    QString district;     // written only: a name typed that the district list lacks is added to it
};

// The first profile marked in use (by CID), or none.
std::optional<OfficeProfile> profileInUse();
// The profile of that number.
std::optional<OfficeProfile> readProfile(int cid);
// The first profile whose Dbase is dbName.
std::optional<OfficeProfile> profileOfDatabase(const QString &dbName);
// Every profile (number and Dbase), by number.
QList<OfficeProfile> listProfiles();

// "007 ZUB208081": the number with three digits, a blank and the database.
QString profileItem(const OfficeProfile &p);
// The number at the start of such an item (0 when none).
int profileNumberOfItem(const QString &item);

// The district names of the settings file, ordered by name.
QStringList districtNames();
// GetDName: the district of that SN, empty when none.
QString districtName(int sn);
// GetDCode: the SN of the district of that name, 0 when none.
int districtCode(const QString &name);

// getMaxCID: the largest profile number plus 1; 1 when there is none.
int nextProfileNumber();
// IsCompanySet: a profile has that number and that database.
bool isCompanySet(const QString &dbName, int cid);

// Stores the profile as the one in use, in one transaction: every profile's mark
// is cleared, then the row of p.cid is updated when it holds p.dbase, otherwise a
// row is inserted under p.cid. The server password is never among the values
// (the Password column is written empty). The logo is stored with it (empty: Null).
// With no district key and a district name the list lacks, the name is added to
// the list and its key stored, so the office keeps its district.
void writeProfileInUse(const OfficeProfile &p);

// Clears every mark and marks the profiles of dbName in use, in one transaction.
// Returns the number of profiles marked.
int markDatabaseInUse(const QString &dbName);

} // namespace hv
