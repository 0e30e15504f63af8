/*
 * Lists staff who are not retired for the picked statuses and posts, and reads the statuses and
 * posts that exist to pick from. teacherReport refuses input with no status or no post, then takes
 * its columns from teacherReportColumns and its rows from the statement of teacherReportSql. These
 * are tied by position alone: the select list, the field numbers read from a row and the headings
 * must change together.
 */
#include "reports/staff/teacherreports.h"

#include "frame/kit/prompts.h"
#include "frame/sql.h"
#include "frame/sqlparts.h"
#include "reports/staff/legacy_strings.h"
#include "reports/staff/staffcells.h"
#include "schema/table.h"

#include <QSqlQuery>

namespace hv::staffreports {

using namespace reports;

namespace {

constexpr int Default = 1440; // the list's standard column width

// A name from a looked-up row: "%}g" when there is none.
QString lookedUp(const Row &r, int column)
{
    // Null comes either from a LEFT JOIN that found no row or from a stored name that is Null;
    // both read the same in the list.
    return r.isNull(column) ? NoneItem : cellText(r, column);
}

} // namespace

QString PostItem::text() const
{
    // The key is padded to two digits: key 7 gives "07 " before the name, while 112 keeps its
    // three digits.
    return QStringLiteral("%1 ").arg(key, 2, 10, QLatin1Char('0')) + name;
}

// Null is kept out because it would turn into an empty text in the list.
QStringList statusesInUse(const QSqlDatabase &db)
{
    QStringList out;
    QSqlQuery q =
        exec(db, QStringLiteral("SELECT DISTINCT Status FROM TeacherInfo WHERE Status IS NOT NULL ORDER BY Status"));
    while (q.next())
        out << q.value(0).toString();
    return out;
}

QList<PostItem> allPosts(const QSqlDatabase &db)
{
    QSqlQuery q = exec(db, QStringLiteral("SELECT DISTINCT SN, Name FROM TLevel ORDER BY SN"));
    QList<PostItem> out;
    while (q.next())
        out << PostItem{q.value(0).toInt(), textOr(q.value(1))};
    return out;
}

// The join yields a row for each staff member, and DISTINCT folds them into one per post. Posts
// that nobody of these statuses holds drop out, which is the difference from allPosts.
QList<PostItem> postsOfStatuses(const QSqlDatabase &db, const QStringList &statuses)
{
    const SqlPart picked = inList(QStringLiteral("t.Status"), statuses);
    QSqlQuery q = exec(db,
                       QStringLiteral("SELECT DISTINCT l.SN, l.Name FROM TLevel l INNER JOIN TeacherInfo t ON t.") +
                           qi(QStringLiteral("Level")) + QStringLiteral(" = l.SN WHERE ") + picked.sql +
                           QStringLiteral(" ORDER BY l.SN"),
                       picked.params);
    QList<PostItem> out;
    while (q.next())
        out << PostItem{q.value(0).toInt(), textOr(q.value(1))};
    return out;
}

// The first 25 columns are common to both variants; pay puts nine more before the remark column,
// so the list has 26 or 35. teacherReport must add its cells in this order and branch on pay at
// the same place.
QList<ReportColumn> teacherReportColumns(bool pay)
{
    QList<ReportColumn> c{{SerialHeading, 600},
                          {QStringLiteral(";|f]t s]Gb|"), Default},
                          {SerialHeading, 600},
                          {QStringLiteral("ljBfno sf]*"), Default},
                          {QStringLiteral("ljBfnosf] gfd"), 2400},
                          {QStringLiteral("uf=lj=\u00F7g=kf="), Default},
                          {QStringLiteral("vftf g+="), 1000},
                          {QStringLiteral(";Dks{ g+="), Default},
                          {SerialHeading, 1000},
                          {CodeHeading, Default},
                          {QStringLiteral("lzIfssf] gfd"), 2400},
                          {QStringLiteral("ln+u"), 600},
                          {QStringLiteral("hGd ldlt"), Default},
                          {QStringLiteral("&]ufgf"), Default},
                          {QStringLiteral("afa\u00DAsf] gfd"), Default},
                          {QStringLiteral(";\u00DA? c=lgo\u00DAQm"), Default},
                          {QStringLiteral(";\u00DA? :yf=lgo\u00DAQm"), Default},
                          {QStringLiteral(";\u00DA? /f=lgo\u00DAQm"), Default},
                          {QStringLiteral(";\u00DA? c= tx"), Default},
                          {QStringLiteral(";\u00DA? :yf= tx"), Default},
                          {QStringLiteral(";\u00DA? /f= tx"), Default},
                          {QStringLiteral("xfnsf] tx"), Default},
                          {QStringLiteral("xfnsf] lgo\u00DAlQm"), Default},
                          {QStringLiteral("cjsf; ldlt"), Default},
                          {QStringLiteral("k|s[lt"), 600}};
    if (pay) {
        c << ReportColumn{QStringLiteral("d\u00DAVo ljifo"), Default}
          << ReportColumn{QStringLiteral("of]Uotf"), Default} << ReportColumn{QStringLiteral("tna"), 1000, Align::Right}
          << ReportColumn{QStringLiteral("u|]*"), 1000, Align::Right}
          << ReportColumn{QStringLiteral(";=sf]if"), 1000, Align::Right}
          << ReportColumn{QStringLiteral("aLdf"), 1000, Align::Right}
          << ReportColumn{QStringLiteral("eQf"), 1000, Align::Right}
          << ReportColumn{QStringLiteral("k|=c=eQf"), 1200, Align::Right}
          << ReportColumn{QStringLiteral("hDdf tna"), 1200, Align::Right};
    }
    c << ReportColumn{RemarkHeading, Default};
    return c;
}

// The INNER JOINs drop staff whose office, post or RCentre row is missing, while the LEFT JOINs
// keep those without a VDC or FaLevel match and leave the name Null. TID comes last in the order,
// so rows with equal names and level still have a fixed sequence.
SqlPart teacherReportSql(const TeacherReportInput &in)
{
    const QString level = qi(QStringLiteral("Level"));
    Conditions where;
    where.add(inList(QStringLiteral("t.Status"), in.statuses));
    where.add(QStringLiteral("t.Retire <> 1"));
    where.add(inList(QStringLiteral("t.") + level, in.posts));
    // arg() acts on the SELECT text before the conditions are appended, so it cannot touch them.
    const QString sql =
        QStringLiteral(
            "SELECT r.RID, r.Name, s.SID, s.SchoolCode, s.Name, v.Name, s.AcNo, s.Phone, t.TID, t.TCode, t.Name, "
            "t.Sex, t.DOB, t.Address, t.Father, t.FaDate, t.FaDate2, t.FaDate3, f1.Name, f2.Name, f3.Name, l.Name, "
            "t.Adate, t.Rdate, t.Status, t.Stop, t.Subject, t.Remarks, t.Salary, t.Grade, t.PF, t.Ins, t.A1, "
            "t.HMValue, t.Gtotal "
            "FROM RCentre r INNER JOIN School s ON s.RID = r.RID INNER JOIN TeacherInfo t ON t.SID = s.SID "
            "INNER JOIN TLevel l ON l.SN = t.%1 LEFT JOIN VDC v ON v.SN = s.VDC "
            "LEFT JOIN TLevel f1 ON f1.SN = t.FaLevel LEFT JOIN TLevel f2 ON f2.SN = t.FaLevel2 "
            "LEFT JOIN TLevel f3 ON f3.SN = t.FaLevel3")
            .arg(level) +
        where.where() +
        // Names that are Null first, as on both engines alike.
        QStringLiteral(" ORDER BY CASE WHEN r.Name IS NULL THEN 0 ELSE 1 END, r.Name, "
                       "CASE WHEN s.Name IS NULL THEN 0 ELSE 1 END, s.Name, t.") +
        level + QStringLiteral(", t.TID");
    return {sql, where.params()};
}

TeacherReportOutcome teacherReport(const QSqlDatabase &db, const TeacherReportInput &in)
{
    using Result = TeacherReportOutcome::Result;
    TeacherReportOutcome out;
    // An empty pick ends with a message and its own result before any statement is built, so the
    // caller can tell it from a report that found no staff.
    if (in.statuses.isEmpty()) {
        showCritical(SelectStatusFromList);
        out.result = Result::NoStatus;
        return out;
    }
    if (in.posts.isEmpty()) {
        showCritical(SelectLevelFromList);
        out.result = Result::NoPost;
        return out;
    }
    const SqlPart statement = teacherReportSql(in);
    out.list.columns = teacherReportColumns(in.pay);
    // These counters run through the whole list: office and staff numbers do not restart when the
    // RID changes.
    int localNo = 0, officeNo = 0, staffNo = 0;
    qint64 lastRid = 0, lastSid = 0;
    CellBlocks blocks;
    const int width = out.list.columnCount();
    // Each value read straight off the engine's result.
    forEachRow(db, statement.sql, statement.params, [&](const Row &q) {
        const qint64 rid = qint64(q.number(0)), sid = qint64(q.number(2));
        // The number goes up when the ID differs from the row before: RIDs 3, 3, 5 give 1, 1, 2.
        // The test for 0 makes the first row count even if its ID equals the starting value of
        // lastRid. The office number works the same way.
        if (localNo == 0 || rid != lastRid)
            ++localNo;
        if (officeNo == 0 || sid != lastSid)
            ++officeNo;
        lastRid = rid;
        lastSid = sid;
        ReportLine l;
        l.key = qint64(q.number(8));
        // Sized once: a list of tens of thousands of lines holds no spare room per line.
        l.cells.reserve(width);
        l.cells << QString::number(localNo) << cellText(q, 1) << QString::number(officeNo) << cellText(q, 3)
                << cellText(q, 4) << lookedUp(q, 5)
                << cellText(q, 6) // the account as typed
                << cellText(q, 7) << QString::number(++staffNo) << cellText(q, 9) << cellText(q, 10)
                << cellText(q, 11) << cellText(q, 12) << cellText(q, 13) << cellText(q, 14)
                << cellText(q, 15, EmptyDate) << cellText(q, 16, EmptyDate) << cellText(q, 17, EmptyDate)
                << lookedUp(q, 18) << lookedUp(q, 19) << lookedUp(q, 20) << cellText(q, 21)
                << cellText(q, 22, EmptyDate) << cellText(q, 23, EmptyDate) << cellText(q, 24);
        // Fields 28 to 34 are the seven amounts from t.Salary to t.Gtotal, under the seven
        // right-aligned columns. They are shown as stored; no pay is computed here.
        if (in.pay) {
            l.cells << cellText(q, 26) << cellText(q, 27);
            for (int i = 28; i <= 34; ++i)
                l.cells << money(q.number(i));
        }
        // Field 25 is written last because the remark column closes the line, with or without pay.
        l.cells << (q.flag(25) ? StoppedMark : Blank);
        // Packing has to come before the move, which takes the cells out of l.
        blocks.pack(l.cells);
        out.list.lines << std::move(l);
    });
    return out;
}

} // namespace hv::staffreports
