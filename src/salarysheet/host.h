#pragma once
// What the salary sheet needs of the window that runs it (the release window, or
// a scripted host in tests): the release's months and festival and dress choices,
// its date, its replace button, and the release numbers of a new release.
// The selections handed over travel in the working context (SelectedRID,
// SalaryTranID, NikasaStatus, SalarySubmitted ...), not through the host.
#include <QHash>
#include <QString>

namespace hv::salarysheet {

// The release number of one office in a new release. A held office is listed
// by the release but paid nothing (its amount was released already): the sheet
// saves no staff rows for it.
struct OfficeRelease {
    int tranId = 0;
    bool held = false;
};

// What the save of an edited release says when another user changed the release
// (its rows or its staff rows) after it was shown: nothing is written.
inline const QString MsgReleaseChanged =
    QStringLiteral("Another user has changed this release. Nothing was saved; it is shown again as it is now.");

// Office SID -> its release row's number.
using ReleaseNumbers = QHash<int, OfficeRelease>;

class SalarySheetHost {
public:
    // The months option: "dfl;s" (Op1month), "rf}dfl;s" (Op3months) or neither.
    enum class MonthsOption { None, OneMonth, FourMonths };

    virtual ~SalarySheetHost() = default;

    virtual MonthsOption monthsOption() const = 0;
    // "kj{ vr{ ;lxt" (ChWithFestival): the festival allowance is paid.
    virtual bool withFestival() const = 0;
    // "kf]zfs ;lxt" (ChPoshak): the dress allowance is paid.
    virtual bool withDress() const = 0;
    // The release date box (TxtDate), "yyyy÷mm÷dd".
    virtual QString releaseDate() const = 0;
    // The replace button (CmdReplace): enabled by Submit.
    virtual void setReplaceEnabled(bool enabled) = 0;
    // For a new release (no saved rows under SalaryTranID yet): the number of every
    // office the release pays, built by the release save inside its transaction.
    virtual ReleaseNumbers releaseNumbers() const = 0;
};

// The months a sheet opens with: 1 or 4 by the option, else the given value.
int monthsFromHost(const SalarySheetHost &host, int current);

} // namespace hv::salarysheet
