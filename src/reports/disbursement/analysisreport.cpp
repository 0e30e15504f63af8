/*
 * Compares, office by office, what the serving staff of a level group and status would require
 * with what was released under the ticked headings. postLevelsOf turns the group into post levels
 * for an AnalysisInput, and analysisReport refuses incomplete input before it queries. Offices,
 * staff and releases are read separately and joined in memory by SID, with the office query
 * deciding which lines appear and in what order. Differences are worked out in whole paisa taken
 * from the amounts as written.
 */
#include "reports/disbursement/analysisreport.h"

#include "calendar/money.h"
#include "frame/kit/prompts.h"
#include "frame/sql.h"
#include "release/legacy_strings.h"
#include "release/queries.h"
#include "schema/table.h"
#include "reports/common/releasequery.h"
#include "reports/disbursement/comprehensive.h"
#include "reports/disbursement/texts.h"

#include <QHash>
#include <QSqlQuery>

namespace hv::disbursement {

using namespace reports;

QStringList analysisLevelGroups()
{
    using namespace release::legacy;
    return {kPrimary.toString(), kLowerSecondary.toString(), kSecondary.toString(), JointSecondaryGroup};
}

QStringList analysisStatuses()
{
    // The joint entry is not looked up as a Status value: analysisSql replaces it with the
    // permanent and temporary ones.
    return {StatusPermanent, StatusTemporary, StatusRelief, JointPermanentStatus};
}

QList<int> postLevelsOf(const QSqlDatabase &db, const QString &group)
{
    using namespace release::legacy;
    const QStringList classes = group == JointSecondaryGroup
                                    ? QStringList{kSecondary.toString(), kLowerSecondary.toString()}
                                    : QStringList{group};
    const SqlPart in = release::inList(qi(QStringLiteral("Level")), classes);
    QSqlQuery q = exec(db, QStringLiteral("SELECT SN FROM TLevel WHERE %1 ORDER BY SN").arg(in.sql), in.params);
    QList<int> out;
    while (q.next())
        out << q.value(0).toInt();
    return out;
}

QStringList analysisDates(const QSqlDatabase &db)
{
    // Sums below half a paisa count as 0, because adding fractions can leave a tiny rest: a rest
    // of 0.0000001 drops the date, one of 0.01 keeps it. The join leaves out releases whose SID
    // has no School row.
    QSqlQuery q = exec(db, QStringLiteral("SELECT m.tDate FROM Master m INNER JOIN School s ON s.SID = m.SID "
                                          "GROUP BY m.tDate HAVING ABS(SUM(m.Total)) >= 0.005 ORDER BY m.tDate"));
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

QList<ReportColumn> analysisColumns()
{
    return {{SerialHeading, 0, Align::Left, true},
            {AnalysisAccountHeading, 1100},
            {AnalysisOfficeHeading, 4200},
            {AnalysisCountHeading, 1100, Align::Right},
            {AnalysisRequiredHeading, 1700, Align::Right},
            {AnalysisReleasedHeading, 1700, Align::Right},
            {AnalysisDifferenceHeading, 1700, Align::Right}};
}

namespace {

// What the ticked headings released per office, up to the date.
SumsQuery releasedQuery(const AnalysisInput &in)
{
    // An empty date or rid 0 adds no condition. Both analysisSql and analysisReport build the
    // query here, so the statement listed and the one run stay alike.
    SumsQuery sq;
    if (!in.date.isEmpty())
        sq.filter.dateTo = in.date;
    if (in.rid != 0)
        sq.filter.rids = {in.rid};
    sq.headings = in.headings;
    sq.order = SumsQuery::Order::ByOffice;
    return sq;
}

} // namespace

QList<SqlPart> analysisSql(const AnalysisInput &in)
{
    QList<SqlPart> out;
    // The offices.
    SqlPart offices{QStringLiteral("SELECT SID, Name, AcNo FROM School"), {}};
    if (in.rid != 0) {
        offices.sql += QStringLiteral(" WHERE RID = ?");
        offices.params << in.rid;
    }
    offices.sql += QStringLiteral(" ORDER BY BNum, SID");
    out << offices;

    // The serving staff per office.
    const QStringList statuses = in.status == JointPermanentStatus ? QStringList{StatusPermanent, StatusTemporary}
                                                                    : QStringList{in.status};
    // Parameters are bound by position, so the level values must stay ahead of the status values,
    // as %1 stands ahead of %2.
    const SqlPart levels = release::inList(qi(QStringLiteral("Level")), in.postLevels);
    const SqlPart codes = release::inList(QStringLiteral("Status"), statuses);
    // An empty Retire is a member still serving, as the sheet and the fills count them.
    out << SqlPart{QStringLiteral("SELECT SID, COUNT(*), SUM(Gtotal) FROM TeacherInfo WHERE COALESCE(Retire, 0) = 0 "
                                  "AND %1 AND %2 "
                                  "GROUP BY SID")
                       .arg(levels.sql, codes.sql),
                   levels.params + codes.params};

    out << officeSumsSql(releasedQuery(in));
    return out;
}

std::optional<ReportList> analysisReport(const QSqlDatabase &db, const AnalysisInput &in)
{
    // A group without post levels would count nobody: refused as no group.
    if (in.group.isEmpty() || in.postLevels.isEmpty()) {
        showCritical(SelectTeacherLevel);
        return std::nullopt;
    }
    if (in.status.isEmpty()) {
        showCritical(SelectTeacherStatus);
        return std::nullopt;
    }
    if (in.months == 0 && in.perPerson == 0) {
        showCritical(EnterMonths);
        return std::nullopt;
    }
    if (in.headings.isEmpty()) {
        showCritical(SelectNikasaHeading);
        return std::nullopt;
    }

    // Statements are picked by index, offices at 0 and staff at 1, so their order in analysisSql
    // must hold. The releases go through officeSums instead.
    const QList<SqlPart> statements = analysisSql(in);
    struct Office {
        int sid;
        QString name;
        QString acNo; // as typed
    };
    QList<Office> offices;
    {
        QSqlQuery q = exec(db, statements.at(0).sql, statements.at(0).params);
        while (q.next())
            offices << Office{q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()};
    }
    struct Staff {
        int count = 0;
        double monthly = 0;
    };
    QHash<int, Staff> staff;
    {
        QSqlQuery q = exec(db, statements.at(1).sql, statements.at(1).params);
        while (q.next())
            staff.insert(q.value(0).toInt(), Staff{q.value(1).toInt(), q.value(2).toDouble()});
    }
    QHash<int, qint64> released;
    for (const OfficeSums &o : officeSums(db, releasedQuery(in))) {
        // Each heading is rounded through its text before adding: 10.004 twice gives 1000 + 1000
        // paisa, 20.00, where adding first would give 20.01.
        qint64 sum = 0;
        for (double h : o.headings)
            sum += paisaOf(money(h));
        released[o.sid] += sum;
    }

    ReportList list;
    list.columns = analysisColumns();
    ListBuilder b(list, {4, 5, 6});
    int countTotal = 0;
    for (const Office &o : offices) {
        // An office without matching staff gets zeros and keeps its line, so releases to it still
        // show.
        const Staff s = staff.value(o.sid);
        // A flat amount above 0 replaces the months: 5 people at 1000 require 5000. Otherwise a
        // monthly sum of 20000 over 3 months requires 60000. Rounding comes once, after the
        // product.
        const double required = (in.perPerson > 0 ? ExactMoney::decimal(in.perPerson).times(s.count)
                                                  : ExactMoney::of(s.monthly).times(in.months))
                                     .rounded()
                                     .value();
        const QString requiredText = money(required);
        const qint64 rel = released.value(o.sid);
        // The difference starts from the required text: 5000.00 against 4200.50 released gives
        // 500000 - 420050 paisa, 799.50. A negative figure means more was released than required.
        b.addData({QString::number(o.sid), o.acNo, o.name, QString::number(s.count), requiredText,
                   money(double(rel) / 100.0), money(double(paisaOf(requiredText) - rel) / 100.0)},
                  o.sid);
        countTotal += s.count;
    }
    const QList<int> sep{3, 11, 42, 11, 17, 17, 17};
    const auto separator = [&] {
        ReportLine &l = b.addSeparator(sep);
        l.cells[0] = QString(3, QLatin1Char('='));
    };
    separator();
    // The builder is given columns 4 to 6 only, so the staff count in column 3 is summed in
    // countTotal and written by hand.
    ReportLine &total = b.addTotal({{0, Blank}, {1, Blank}, {2, AnalysisTotalLabel}});
    total.cells[3] = QString::number(countTotal);
    separator();
    return list;
}

} // namespace hv::disbursement
