/*
 * Runs the statements of one ready-made list and turns their records into display lines, all in a
 * single call to loadData. loadData hands a fresh ReadyList to the builder for the chosen kind,
 * which sets the columns, creates a Rows writer on the list and then reads. The columns must be
 * set before any row is written, because Rows pads cells to the current column count. Each builder
 * makes one pass and starts a group when the key differs from that of the previous record, so the
 * statements must deliver the records of a group side by side. The builders also leave the text
 * for the query box and the count in the same ReadyList.
 */
#include "reports/forecast/readylists.h"

#include "frame/sql.h"
#include "reports/forecast/querystatement.h"
#include "reports/forecast/legacy_strings.h"

#include <QHash>
#include <QSqlQuery>

namespace hv::forecast {

using reports::Align;
using reports::Blank;
using reports::LineKind;
using reports::ReportColumn;
using reports::ReportLine;
using reports::ReportList;

namespace {

const QColor Magenta(255, 0, 255);
const QColor SubtotalColour(192, 64, 0);

QString padded(qint64 id)
{
    // Pads to at least four digits without ever cutting: 7 becomes "0007" and 12345 stays "12345".
    return QStringLiteral("%1").arg(id, 4, 10, QLatin1Char('0'));
}

QString text(const QVariant &v)
{
    return hv::plainText(v);
}

// Writes the rows of one list; every row kind of the lists.
class Rows {
public:
    // Keeps a reference to the list, so the list must outlive this writer.
    explicit Rows(ReportList &list) : list_(list) {}

    int columns() const { return list_.columnCount(); }

    // Cells as given, then blanks up to the last column.
    QStringList filled(QStringList cells) const
    {
        // Only fills up: a row given more cells than there are columns keeps them all. The list's
        // columns must already be set, or nothing is added.
        while (cells.size() < columns())
            cells << Blank;
        return cells;
    }

    void add(LineKind kind, QStringList cells, bool bold = false, QColor colour = {})
    {
        ReportLine line;
        line.kind = kind;
        line.cells = std::move(cells);
        // Thousands of lines: their texts in a few blocks, so that replacing the list frees little.
        blocks_.pack(line.cells);
        line.bold = bold;
        line.colour = colour;
        list_.lines.append(std::move(line));
    }

    void blank() { add(LineKind::Blank, filled({})); }
    // A heading row; the serial starts again after it.
    void heading(QStringList cells, QColor colour = {})
    {
        // The serial is reset after the heading is added, so the next data row is numbered 1
        // again. Rows written through plain neither use nor advance this serial.
        add(LineKind::GroupHeading, std::move(cells), true, colour);
        serial_ = 0;
    }
    // The serial cell stays blank, so the rule shows under the heading's text only.
    void underline() { add(LineKind::Separator, filled({Blank, QString(25, QLatin1Char('='))})); }
    void line()
    {
        // The first two columns get rules of 7 and 60 signs and each further column one of 20, so
        // a list of four columns ends up with 7, 60, 20, 20.
        QStringList cells{QString(7, QLatin1Char('=')), QString(60, QLatin1Char('='))};
        while (cells.size() < columns())
            cells << QString(20, QLatin1Char('='));
        add(LineKind::Separator, cells);
    }
    // A data row: the next serial, then the cells.
    void data(const QStringList &cells) { add(LineKind::Data, filled(QStringList{QString::number(++serial_)} + cells)); }
    void plain(const QStringList &cells) { add(LineKind::Data, filled(cells)); }
    // A line row, the subtotal row and a second line row.
    void closing(const QStringList &subtotal)
    {
        line();
        // The blank in front takes the place of the serial, so callers pass their cells starting
        // from the second column.
        add(LineKind::Subtotal, filled(QStringList{Blank} + subtotal), true, SubtotalColour);
        line();
    }
    void total(const QStringList &cells, QColor colour = {})
    {
        // A colour also makes the row bold; without one the total is written in the plain look.
        add(LineKind::Total, filled(QStringList{Blank} + cells), colour.isValid(), colour);
    }

private:
    ReportList &list_;
    int serial_ = 0;
    reports::CellBlocks blocks_;
};

void setColumns(ReportList &list, std::initializer_list<ReportColumn> columns)
{
    list.columns = QList<ReportColumn>(columns);
}

QSqlQuery read(const QSqlDatabase &db, const QString &sql, const QVariantList &params = {})
{
    return exec(db, sql, params);
}

void resourceList(const QSqlDatabase &db, ReadyList &out)
{
    ReportList &list = out.list;
    setColumns(list, {{texts::ColSerial, 800}, {texts::ColCode, 1000}, {texts::ColName, 7200},
                      {texts::ColAddress, 2200}, {texts::ColAccount, 1400}, {texts::ColLevel, 1400}});
    out.queryText = texts::ResourceQuery;
    Rows rows(list);
    QSqlQuery q = read(db, texts::ResourceQuery);
    int offices = 0;
    QString previous;
    while (q.next()) {
        const QString centre = text(q.value(1));
        // The counter doubles as the first-row test, so an empty centre name in the first record
        // still gets its heading. It must therefore be raised only after this check.
        if (offices == 0 || centre != previous) {
            rows.blank();
            rows.heading({texts::HeadingMark, texts::HeadingMark, centre + texts::CentreSuffix, Blank});
            previous = centre;
        }
        ++offices;
        // Nulls are replaced one column at a time: the address gets a text of its own, while the
        // account and the level show "0".
        rows.data({padded(q.value(2).toLongLong()), text(q.value(3)),
                   q.value(4).isNull() ? texts::NoLocalBody : text(q.value(4)),
                   q.value(5).isNull() ? QStringLiteral("0") : text(q.value(5)),
                   q.value(6).isNull() ? QStringLiteral("0") : text(q.value(6))});
    }
    rows.blank();
    rows.total({Blank, texts::OfficeTotal + QString::number(offices) + texts::OfficesUnit});
    out.count = offices;
}

void gLevelList(const QSqlDatabase &db, ReadyList &out)
{
    ReportList &list = out.list;
    setColumns(list, {{texts::ColSerial, 800}, {texts::ColDetail, 5400}, {texts::ColNumber, 1800, Align::Right},
                      {texts::ColUnit, 1800}});
    out.queryText = Blank;
    Rows rows(list);
    // Ordering by RID first keeps the levels of one centre together, which the group change below
    // depends on. RID is compared rather than the name, so two centres of the same name stay
    // apart.
    QSqlQuery q = read(db, QStringLiteral("SELECT RCentre.RID, RCentre.Name, School.Level, COUNT(*) AS LC "
                                          "FROM School INNER JOIN RCentre ON RCentre.RID = School.RID "
                                          "GROUP BY RCentre.RID, RCentre.Name, School.Level "
                                          "ORDER BY RCentre.RID, School.Level"));
    qint64 subtotal = 0, grand = 0;
    bool first = true;
    qint64 previous = 0;
    while (q.next()) {
        const qint64 rid = q.value(0).toLongLong();
        if (first || rid != previous) {
            // A grouped count is at least 1, so a zero subtotal here means that no group has been
            // opened yet. The old group is closed before the new heading goes in.
            if (subtotal != 0)
                rows.closing({texts::SubtotalLabel, QString::number(subtotal), texts::UnitPieces});
            subtotal = 0;
            rows.heading({texts::HeadingMark, text(q.value(1)) + texts::CentreHeadingSuffix, Blank, Blank}, Magenta);
            rows.underline();
            previous = rid;
            first = false;
        }
        const qint64 count = q.value(3).toLongLong();
        rows.data({text(q.value(2)) + texts::OfficeLevelSuffix, QString::number(count), texts::UnitPiecesLast});
        subtotal += count;
        grand += count;
    }
    // The loop closes a group only when the next one begins, so the last one is closed here. With
    // no records nothing was opened and only the total row follows.
    if (subtotal != 0)
        rows.closing({texts::SubtotalLabel, QString::number(subtotal), texts::UnitPiecesLast});
    rows.total({texts::OfficeTotal, QString::number(grand), texts::UnitPieces}, Magenta);

    // A second read gives the numbers per level over all offices, which the first cannot give
    // directly because it splits every level by centre.
    QSqlQuery levels = read(db, QStringLiteral("SELECT Level, COUNT(*) FROM School GROUP BY Level ORDER BY Level"));
    rows.line();
    int serial = 0;
    // These rows carry their own serial and go through plain, since the writer's serial still
    // stands where the last centre left it.
    while (levels.next())
        rows.plain({QString::number(++serial), text(levels.value(0)) + texts::OfficeLevelTotalSuffix,
                    QString::number(levels.value(1).toLongLong()), texts::UnitPiecesLast});
    // The count is the number of offices, not the number of rows written.
    out.count = int(grand);
}

void bankList(const QSqlDatabase &db, ReadyList &out)
{
    ReportList &list = out.list;
    setColumns(list, {{texts::ColSerial, 800}, {texts::ColOfficeName, 5400}, {texts::ColAddress, 2400},
                      {texts::ColBankCode, 2200}, {texts::ColAccountNo, 1800}});
    out.queryText = Blank;
    Rows rows(list);
    // Offices without an account number first, on both engines alike.
    QSqlQuery q = read(db, QStringLiteral("SELECT Bank.BID, Bank.Name, School.Name, School.Address, School.BCode, "
                                          "School.AcNo FROM School INNER JOIN Bank ON Bank.BID = School.BID "
                                          "ORDER BY Bank.BID, CASE WHEN School.BNum IS NULL THEN 0 ELSE 1 END, "
                                          "School.BNum, School.SID"));
    int inBank = 0, all = 0;
    bool first = true;
    qint64 previous = 0;
    // Writes the subtotal but does not reset inBank; the loop does that when it opens the next
    // bank.
    const auto close = [&] {
        rows.closing({texts::BankSubtotalLabel + QString::number(inBank)});
    };
    while (q.next()) {
        const qint64 bid = q.value(0).toLongLong();
        if (first || bid != previous) {
            // Skips the closing rows before the first bank, when nothing has been counted.
            if (inBank > 0)
                close();
            inBank = 0;
            rows.heading(rows.filled({texts::HeadingMark, text(q.value(1)) + texts::SideSuffix}), Magenta);
            rows.underline();
            previous = bid;
            first = false;
        }
        ++inBank;
        ++all;
        rows.data({text(q.value(2)), text(q.value(3)), text(q.value(4)), text(q.value(5))});
    }
    // Runs without a test, so a list with no offices still shows a subtotal of 0 between two
    // lines, followed by the total.
    close();
    rows.total({texts::BankTotal + QString::number(all)}, Magenta);
    out.count = all;
}

void schoolList(const QSqlDatabase &db, const QString &group, ReadyList &out)
{
    ReportList &list = out.list;
    setColumns(list, {{texts::ColSerial, 800},
                      {texts::ColName, 6200},
                      {texts::ColPost, 2400},
                      {texts::ColStatus, 1200},
                      {texts::ColBirth, 1800},
                      {texts::ColAppointed, 1800},
                      {texts::ColSalary, 2000},
                      {texts::ColGrade, 1200, Align::Right},
                      {texts::ColHeadTeacher, 1200},
                      {texts::ColRetirement, 1800}});
    // The statement shown in the query box is the very one that is run below, so the two cannot
    // drift apart.
    out.queryText = schoolQuery(group);
    // Post names read once for the list.
    QHash<qint64, QString> posts;
    // A staff record carries only the post's key, and the name is looked up here for each line. A
    // key not found in the table gives an empty cell.
    forEachRow(db, QStringLiteral("SELECT SN, Name FROM TLevel"), {},
               [&](const Row &p) { posts.insert(qint64(p.number(0)), p.text(1)); });
    Rows rows(list);
    // Thousands of staff: read in place through the engine's own client, one
    // round trip. The real columns (BNum, HMValue) are written as a typed query shows them.
    int staff = 0, retired = 0;
    QString previous;
    // The column numbers used in here are positions in the select list of texts::SchoolQuery, so a
    // column added or moved there has to be followed in this function.
    forEachRow(db, out.queryText, {}, [&](const Row &q) {
        const QString office = q.text(1);
        // The group key is the office name, while the number, level and check mark in the heading
        // come from the first record of the office. Testing staff covers a first office whose name
        // is empty.
        if (staff == 0 || office != previous) {
            rows.blank();
            rows.heading(rows.filled({texts::HeadingMark,
                                      padded(qint64(q.number(0))) + QLatin1Char(' ') + office
                                          + QStringLiteral(" -") + text(q.value(3)) + QStringLiteral("_"),
                                      q.flag(14) ? Blank : texts::NotChecked}));
            previous = office;
        }
        ++staff;
        // Retired staff are listed and counted in staff too; the total row gets those serving by
        // subtraction. With 50 staff of whom 3 are retired it shows 50, 47 and 3.
        const bool isRetired = q.flag(8);
        if (isRetired)
            ++retired;
        const double hm = q.number(9);
        const QString rDate = q.text(15);
        // The last cell has three cases: a retired person gets the retired text whatever the date,
        // an empty or placeholder date gives a blank, and any other date is shown as read. The
        // value in column 9 appears only when it is above zero.
        rows.data({padded(qint64(q.number(4))) + QLatin1Char(' ') + q.text(5),
                   posts.value(qint64(q.number(6))), q.text(7), q.text(17), q.text(10),
                   reports::money(q.number(16)), reports::money(q.number(11)),
                   hm > 0 ? text(q.value(9)) : Blank,
                   isRetired ? texts::Retired : (rDate.isEmpty() || rDate == texts::EmptyDate ? Blank : rDate)});
    });
    rows.blank();
    rows.total({texts::StaffTotal + QString::number(staff) + texts::StaffServing
                + QString::number(staff - retired) + texts::StaffRetired + QString::number(retired)
                + QStringLiteral("_")});
    out.count = staff;
}

void levelList(const QSqlDatabase &db, ReadyList &out)
{
    ReportList &list = out.list;
    setColumns(list, {{texts::ColSerial, 800},
                      {texts::ColDetail, 5400},
                      {texts::ColFemale, 1800, Align::Right},
                      {texts::ColMale, 1800, Align::Right},
                      {texts::ColTotal, 1800, Align::Right},
                      {texts::ColUnit, 1800}});
    out.queryText = Blank;
    Rows rows(list);
    const SqlPart statement = levelStatement();
    QSqlQuery q = read(db, statement.sql, statement.params);
    qint64 subF = 0, subM = 0, sub = 0, allF = 0, allM = 0, all = 0;
    // Reads the three subtotals by reference when called, so it has to run before they are set
    // back to zero for the next level class.
    const auto close = [&] {
        rows.closing({texts::SubtotalLabel, QString::number(subF), QString::number(subM), QString::number(sub),
                      texts::Persons});
    };
    bool first = true;
    QString previous;
    while (q.next()) {
        const QString levelClass = text(q.value(2));
        // The statement sorts by level class first, so each class forms one unbroken run of
        // records here.
        if (first || levelClass != previous) {
            if (sub != 0)
                close();
            subF = subM = sub = 0;
            rows.heading(rows.filled({texts::HeadingMark, levelClass + texts::SideSuffix}), Magenta);
            rows.underline();
            previous = levelClass;
            first = false;
        }
        // The count covers every record of the group, while the other two cover only the two bound
        // sex values. The female and male numbers can therefore add up to less than the total.
        const qint64 count = q.value(4).toLongLong(), female = q.value(5).toLongLong(), male = q.value(6).toLongLong();
        rows.data({text(q.value(1)) + QStringLiteral(" -") + text(q.value(3)) + QStringLiteral("_"),
                   QString::number(female), QString::number(male), QString::number(count), texts::Persons});
        subF += female;
        subM += male;
        sub += count;
        allF += female;
        allM += male;
        all += count;
    }
    if (sub != 0)
        close();
    rows.total({texts::StaffCountTotal, QString::number(allF), QString::number(allM), QString::number(all),
                texts::Persons},
               Magenta);
    out.count = int(all);
}

void statusList(const QSqlDatabase &db, ReadyList &out)
{
    ReportList &list = out.list;
    setColumns(list, {{texts::ColSerial, 800}, {texts::ColDetail, 5400}, {texts::ColNumber, 1800, Align::Right},
                      {texts::ColUnit, 1800}});
    out.queryText = Blank;
    Rows rows(list);
    // Both reads below share this part, so the groups and the closing rows per status count the
    // same staff: not retired, and with a post found in TLevel.
    const QString from = QStringLiteral("FROM TeacherInfo INNER JOIN TLevel ON TLevel.SN = TeacherInfo.Level "
                                        "WHERE TeacherInfo.Retire <> 1 ");
    QSqlQuery q = read(db, QStringLiteral("SELECT TLevel.Level, TeacherInfo.Status, COUNT(*) ") + from
                               + QStringLiteral("GROUP BY TLevel.Level, TeacherInfo.Status "
                                                "ORDER BY TLevel.Level, TeacherInfo.Status"));
    // sub starts again with each level class and all runs through to the end. Groups of 4 and 6
    // give two subtotals and a total of 10.
    qint64 sub = 0, all = 0;
    bool first = true;
    QString previous;
    while (q.next()) {
        const QString levelClass = text(q.value(0));
        if (first || levelClass != previous) {
            if (sub != 0)
                rows.closing({texts::SubtotalLabel, QString::number(sub), texts::Persons});
            sub = 0;
            rows.heading({texts::HeadingMark, levelClass + texts::SideSuffix, Blank, Blank}, Magenta);
            rows.underline();
            previous = levelClass;
            first = false;
        }
        const qint64 count = q.value(2).toLongLong();
        rows.data({text(q.value(1)), QString::number(count), texts::Persons});
        sub += count;
        all += count;
    }
    if (sub != 0)
        rows.closing({texts::SubtotalLabel, QString::number(sub), texts::Persons});
    rows.total({texts::StaffCountTotal, QString::number(all), texts::Persons}, Magenta);

    // The same staff counted again by status alone, across the level classes. Statuses are
    // numbered from 1 by a separate serial after the line row.
    QSqlQuery statuses = read(db, QStringLiteral("SELECT TeacherInfo.Status, COUNT(*) ") + from
                                      + QStringLiteral("GROUP BY TeacherInfo.Status ORDER BY TeacherInfo.Status"));
    rows.line();
    int serial = 0;
    while (statuses.next())
        rows.plain({QString::number(++serial), text(statuses.value(0)) + texts::StatusTotalSuffix,
                    QString::number(statuses.value(1).toLongLong()), texts::Persons});
    out.count = int(all);
}

} // namespace

QString listKindName(ListKind kind)
{
    switch (kind) {
    case ListKind::Resource: return QStringLiteral("Resource");
    case ListKind::GLevel: return QStringLiteral("GLevel");
    case ListKind::Bank: return QStringLiteral("Bank");
    case ListKind::School: return QStringLiteral("School");
    case ListKind::Level: return QStringLiteral("Level");
    case ListKind::Status: return QStringLiteral("Status");
    }
    // Reached only by a value outside the enumeration. The switch has no default, so a compiler
    // can warn when a new kind is left out.
    return {};
}

QString ReadyList::countText() const
{
    return QString::number(count) + QStringLiteral(" Record(s)");
}

// Any group other than "PR" and "SS" returns the base statement untouched. For those two, a
// condition goes in right after the retirement test and a join goes in before the Where that the
// condition needs.
QString schoolQuery(const QString &schoolLevelGroup)
{
    QString sql = texts::SchoolQuery;
    const QString condition = schoolLevelGroup == QLatin1String("PR")   ? texts::BasicCondition
                              : schoolLevelGroup == QLatin1String("SS") ? texts::SecondaryCondition
                                                                        : QString();
    if (condition.isEmpty())
        return sql;
    // Found by exact text, letter case and missing blanks included. texts::SchoolQuery has to keep
    // this spelling, and "Where" with a capital W, for the insertions to land in the right place.
    const QString retire = QStringLiteral("TeacherInfo.Retire<>1");
    sql.insert(sql.indexOf(retire) + retire.size(), condition);
    sql.insert(sql.indexOf(QLatin1String("Where")), texts::SchoolLevelJoin);
    return sql;
}

ReadyList loadData(const QSqlDatabase &db, ListKind kind, const QString &schoolLevelGroup)
{
    // Built anew for each call, so nothing of an earlier list carries over. Only the School list
    // looks at the level group.
    ReadyList out;
    switch (kind) {
    case ListKind::Resource: resourceList(db, out); break;
    case ListKind::GLevel: gLevelList(db, out); break;
    case ListKind::Bank: bankList(db, out); break;
    case ListKind::School: schoolList(db, schoolLevelGroup, out); break;
    case ListKind::Level: levelList(db, out); break;
    case ListKind::Status: statusList(db, out); break;
    }
    return out;
}

// levelList reads the result by position: 1 the post name, 2 the level class, 3 the status, 4 the
// count, 5 female, 6 male. The two bound values must stay in the order of the two sums, or the
// female and male columns change places.
SqlPart levelStatement()
{
    // Female and male numbers of every post and status in the same grouped read.
    return {QStringLiteral("SELECT TLevel.SN, TLevel.Name, TLevel.Level, TeacherInfo.Status, COUNT(*), "
                           "SUM(CASE WHEN TeacherInfo.Sex = ? THEN 1 ELSE 0 END), "
                           "SUM(CASE WHEN TeacherInfo.Sex = ? THEN 1 ELSE 0 END) "
                           "FROM TeacherInfo INNER JOIN TLevel ON TLevel.SN = TeacherInfo.Level "
                           "WHERE TeacherInfo.Retire <> 1 "
                           "GROUP BY TLevel.SN, TLevel.Name, TLevel.Level, TeacherInfo.Status "
                           "ORDER BY TLevel.Level, TLevel.SN, TeacherInfo.Status"),
            {texts::Female, texts::Male}};
}

FemaleMale loadFM(const QSqlDatabase &db, qint64 postId, const QString &status)
{
    // Counts by the same rules as levelStatement, but for one post and one status. The values are
    // bound in the order of the question marks: both sexes, the post, the status.
    const auto r = firstRow(db,
                            QStringLiteral("SELECT SUM(CASE WHEN TeacherInfo.Sex = ? THEN 1 ELSE 0 END), "
                                           "SUM(CASE WHEN TeacherInfo.Sex = ? THEN 1 ELSE 0 END) FROM TeacherInfo "
                                           "WHERE TeacherInfo.Level = ? AND TeacherInfo.Retire <> 1 "
                                           "AND TeacherInfo.Status = ?"),
                            texts::Female, texts::Male, postId, status);
    FemaleMale fm;
    // Sums over no matching staff come back as null, which converts to 0, so a post without such
    // staff gives 0 and 0.
    if (r) {
        fm.female = r->value(0).toLongLong();
        fm.male = r->value(1).toLongLong();
    }
    return fm;
}

} // namespace hv::forecast
