#pragma once
// The release queries the letters and reports share, over Master m joined to
// its office School s. Every value a user chose is bound; money columns come
// from heading ids only.
//
//   reports::ReleaseFilter f;
//   f.date = "2081÷04÷15";  f.status = "k|yd";
//   reports::SumsQuery q{f, headingIds};
//   q.byDate = q.byStatus = true;
//   for (const reports::OfficeSums &o : reports::officeSums(db, q)) ...
#include "release/queries.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

namespace hv::reports {

// Which release rows a report reads. An unset value adds no condition; a set
// one, even empty text, must match exactly.
struct ReleaseFilter {
    std::optional<QString> date;     // m.tDate equals
    std::optional<QString> dateFrom; // m.tDate from (included)
    std::optional<QString> dateTo;   // m.tDate up to (included)
    std::optional<QString> level;    // m.Level equals
    std::optional<QString> status;   // m.Status equals
    QList<int> rids;                 // s.RID one of (empty: every local level)
    int tranId = 0;                  // m.TranID equals (0: every release)
    int bid = 0;                     // s.BID equals (0: every bank)
    std::optional<QString> namePrefix; // s.Name begins with, letter case counting
    std::optional<QString> acNoPrefix; // s.AcNo begins with, letter case counting
    QStringList levels;              // m.Level one of (empty: every level)
    QStringList statuses;            // m.Status one of (empty: every code)
    QList<int> sids;                 // m.SID one of (empty: every office)
    bool nonZeroRows = false;        // only rows whose m.Total is not 0
};

// The conditions of a filter (aliases m and s).
release::Conditions releaseConditions(const ReleaseFilter &f);

// A statement's text and its bound values, as the functions below run it.
using release::SqlPart;

// The headings whose columns sum, over the filter's rows, to a non-zero amount
// (to the paisa; negative sums count), in the given order. Empty when no row
// matches. One query.
QList<int> nonZeroHeadings(const QSqlDatabase &db, const ReleaseFilter &f, const QList<int> &headingIds);
SqlPart nonZeroHeadingsSql(const ReleaseFilter &f, const QList<int> &headingIds);

// Sums per office, and per release date and instalment code when asked, of
// every heading column, of Total, Advance and Beruju: the one grouped query
// that spares a report a query per heading per office.
struct SumsQuery {
    ReleaseFilter filter;
    QList<int> headings;        // the money columns summed, in this order
    bool byDate = false;
    bool byStatus = false;
    enum class Keep { Every, NonZeroTotal, NonZeroTotalOrAdvance } keep = Keep::Every;
    // Offices by account number (s.BNum, then s.SID) or by s.SID alone.
    enum class Order { ByAccount, ByOffice } order = Order::ByAccount;
};

struct OfficeSums {
    int sid = 0;
    int rid = 0;
    QString name;
    QString acNo;
    double bnum = 0;
    QString date;              // empty unless byDate
    QString status;            // empty unless byStatus
    QList<double> headings;    // per heading of the query; Null reads 0
    QList<bool> held;          // per heading: the sum is not Null (some row holds an amount)
    double total = 0, advance = 0, beruju = 0;
};

// Ordered by s.BNum (unless by office), then office, date and code, so equal
// account numbers print alike on both engines.
QList<OfficeSums> officeSums(const QSqlDatabase &db, const SumsQuery &q);
SqlPart officeSumsSql(const SumsQuery &q);

// Advances and beruju booked against headings (m.FldNo), per office × release
// date × instalment code × heading, in one query over the filter's rows. Without
// byDate the dates are summed and every entry has the empty date.
struct Deduction {
    double advance = 0;
    double beruju = 0;
};

class DeductionSums {
public:
    // The deductions of one office, date and code, by heading; null when it has none.
    const QHash<int, Deduction> *line(int sid, const QString &date, const QString &status) const;
    Deduction at(int sid, const QString &date, const QString &status, int heading) const;
    void add(int sid, const QString &date, const QString &status, int heading, Deduction d);
    // The (office, date, code, heading) entries.
    int size() const;

    struct LineKey {
        int sid = 0;
        QString date;
        QString status;
        bool operator==(const LineKey &) const = default;
    };

private:
    QHash<LineKey, QHash<int, Deduction>> lines_;
};

size_t qHash(const DeductionSums::LineKey &k, size_t seed = 0);

DeductionSums deductionsByHeading(const QSqlDatabase &db, const ReleaseFilter &f, bool byDate = true);
SqlPart deductionsSql(const ReleaseFilter &f, bool byDate = true);

} // namespace hv::reports
