#pragma once
// The year-end carry-forward (window BillingTransfer): copies the tables that
// stay valid from one fiscal-year database into another that holds no release
// yet, replacing what the destination holds in those tables.
//
// The copy runs inside one transaction on the destination: any error rolls the
// destination back whole. Each table is copied as a set, its columns being the
// source's (the destination must hold every one of them; columns only the
// destination has take their defaults): on SQLite one INSERT ... SELECT from the
// source attached to the destination's connection, on PostgreSQL the source's
// rows read once, all in one read-only snapshot, and written in multi-row
// batches. Afterwards the destination's Company rows name the destination itself
// and its fiscal year.
#include <QString>
#include <QStringList>
#include <functional>

namespace hv {

inline const QString TransferCaption = QStringLiteral("Account Transfer");
inline const QString TransferDatabasePrefix = QStringLiteral("ZUB");
// The transfer stopped because another workstation held a year past the wait.
inline const QString YearInUseMsg = QStringLiteral(
    "Another workstation is using the year just now. Nothing was transferred; please try again in a moment.");

// The carried tables in the order of the copy.
const QStringList &carriedTables();
// The rows of a carried table that travel: " WHERE ..." or empty for all.
QString carriedRowsWhere(const QString &table);
// The tables whose rows count towards the progress: the carried ones and PIProfile.
const QStringList &countedTables();

// "Status :<n>% Completed." with n = step * 100 / total rounded half to even.
QString transferStatusText(qint64 step, qint64 total);

// The fiscal-year label of a database name that ends in six year digits
// ("ZUB208081" -> "2080÷81"); empty when it does not.
QString fiscalYearOfDatabaseName(const QString &name);

class YearTransfer {
public:
    struct Progress {
        int table = 0;       // 1.. the table's position in carriedTables()
        int tableMax = 0;    // the small bar's maximum (the source's base tables)
        qint64 step = 0;     // the wide bar
        qint64 total = 0;    // its maximum
    };

    // The databases both lists offer: every database whose name begins with "ZUB".
    QStringList listDatabases() const;

    // Called as the copy goes on; may throw, which abandons the copy like any error.
    std::function<void(const Progress &)> progress;
    // The bars are shown (true, with their maxima in a Progress) or hidden (false).
    std::function<void(bool, const Progress &)> bars;
    // The busy pointer on (true) or off (false).
    std::function<void(bool)> busy;
    // How long a SQLite year that another workstation is writing is waited for
    // before the transfer stops with YearInUseMsg.
    int busyWaitMs = 10000;

    // "Transfer": the checks, the questions and the copy. Returns true when the
    // copy was made. Refusals show their message and return false, as does a year
    // another workstation holds past the wait (YearInUseMsg); a database error
    // throws AppError with the destination as it was.
    bool run(const QString &source, const QString &target);

private:
    bool transfer(const QString &source, const QString &target);

    void setBusy(bool on) const
    {
        if (busy)
            busy(on);
    }
};

// The Administrator gate of the transfer: true for the Administrator (ctx().currentUID);
// otherwise "No Authority to transfer record(s)." (critical) and false.
bool mayTransfer();

} // namespace hv
