/*
 * Runs the custom disbursement reports, which all group releases two levels deep and differ in
 * what the groups and their lines are. modeSql describes each mode's columns and joins,
 * customReportSql makes one grouped statement from it, and customReport walks the ordered rows,
 * opening and closing groups as the key changes. previewCustom hands the finished list to the
 * layout for its mode. The column positions of the statement, the list and the layout fields
 * depend on each other and must be changed together.
 */
#include "reports/disbursement/customreports.h"

#include "calendar/money.h"
#include "frame/kit/prompts.h"
#include "frame/sql.h"
#include "layouts/otherrepo.h"
#include "layouts/printing.h"
#include "release/legacy_strings.h"
#include "release/queries.h"
#include "reports/common/reportpreview.h"
#include "reports/disbursement/texts.h"

#include <QSqlQuery>

namespace hv::disbursement {

using namespace reports;

namespace {

QStringList namesThenAll(const QSqlDatabase &db, const QString &table)
{
    // A table name cannot be bound as a parameter, so it is put into the text; the callers here
    // pass fixed names. Names are not made distinct, so two offices of one name appear twice.
    QSqlQuery q = exec(db, QStringLiteral("SELECT Name FROM %1 WHERE Name IS NOT NULL ORDER BY Name").arg(table));
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    // The closing entry is the one chosen() treats as no restriction.
    out << AllLocalLevels;
    return out;
}

// The statement of a mode: rows of (group key, detail, total, advance, beruju
// [, first, second, third, sundry and monthly]); the key id keeps apart two
// offices of one name.
struct ModeSql {
    QString keyId;    // the column that tells groups apart
    QString key;      // the heading's text
    QString detail;
    QString detailId; // the column that tells data lines apart
    QString from;
    QString order;
    // Empty for the Date mode, which ignores the choice.
    QString chosenColumn;
    // They differ only for School: with one office chosen the search runs on the date, otherwise
    // on the office name.
    QString searchWhenChosen, searchOtherwise;
};

ModeSql modeSql(CustomMode mode)
{
    const QString bankJoin = QStringLiteral("Master m INNER JOIN School s ON s.SID = m.SID INNER JOIN Bank b ON b.BID = s.BID");
    const QString levelJoin =
        QStringLiteral("Master m INNER JOIN School s ON s.SID = m.SID INNER JOIN RCentre r ON r.RID = s.RID");
    const QString date = QStringLiteral("m.tDate"), bank = QStringLiteral("b.Name"), office = QStringLiteral("s.Name"),
                  level = QStringLiteral("r.Name"), status = QStringLiteral("m.Status"), sid = QStringLiteral("s.SID");
    // The values fill ModeSql in the order of its fields. Each order clause starts with what tells
    // the groups apart or, for School, with the name and then the SID, so the rows of a group
    // arrive together; customReport relies on that.
    switch (mode) {
    case CustomMode::Date:
        // The bank join leaves out releases of offices without a matching bank; the Resource and
        // All modes do not join Bank at all.
        return {date, date, bank, bank, bankJoin, QStringLiteral("m.tDate, b.Name"), {}, bank, bank};
    case CustomMode::Nikasa:
        return {status, status, date, date, bankJoin, QStringLiteral("m.Status DESC, m.tDate"), status, date, date};
    case CustomMode::Bank:
        return {bank, bank, date, date, bankJoin, QStringLiteral("b.Name, m.tDate"), bank, date, date};
    case CustomMode::School:
        return {sid, office, date, date, bankJoin, QStringLiteral("s.Name, s.SID, m.tDate"), office, date, office};
    case CustomMode::Resource:
    case CustomMode::All:
        return {level, level, office, sid, levelJoin, QStringLiteral("r.Name, s.Name, s.SID"), level, office, office};
    }
    return {};
}

bool chosen(const QString &choice)
{
    return !choice.isEmpty() && choice != AllLocalLevels;
}

QString spaces(int n)
{
    return QString(n, QLatin1Char(' '));
}

QString paisaText(qint64 p)
{
    return money(double(p) / 100.0);
}

} // namespace

std::optional<CustomMode> customModeOf(const QString &word)
{
    // The position becomes the enum value, so the words must stand in the order of CustomMode. An
    // unknown word, also one in other letter case, gives nullopt.
    static const QStringList words{QStringLiteral("Date"), QStringLiteral("Nikasa"), QStringLiteral("Bank"),
                                   QStringLiteral("School"), QStringLiteral("Resource"), QStringLiteral("All")};
    const int i = int(words.indexOf(word));
    if (i < 0)
        return std::nullopt;
    return CustomMode(i);
}

QStringList customInstalments()
{
    using namespace release::legacy;
    return {kFirst.toString(), kSecond.toString(), kThird.toString(), kSundry.toString(), AllLocalLevels};
}

QStringList customBanks(const QSqlDatabase &db)
{
    return namesThenAll(db, QStringLiteral("Bank"));
}

QStringList customOffices(const QSqlDatabase &db)
{
    return namesThenAll(db, QStringLiteral("School"));
}

QStringList customLocalLevels(const QSqlDatabase &db)
{
    return namesThenAll(db, QStringLiteral("RCentre"));
}

std::optional<QPair<QString, QString>> customDateRange(const QSqlDatabase &db)
{
    QSqlQuery q = exec(db, QStringLiteral("SELECT MIN(tDate), MAX(tDate) FROM Master"));
    // MIN over an empty table still returns one row, holding null, so the null test is what
    // detects a table without releases.
    if (!q.next() || q.value(0).isNull())
        return std::nullopt;
    return QPair<QString, QString>{q.value(0).toString(), q.value(1).toString()};
}

QString customRecordCount(int n)
{
    return QString::number(n) + QStringLiteral(" Record(s)");
}

release::SqlPart customReportSql(CustomMode mode, const CustomInput &in)
{
    using namespace release::legacy;
    const ModeSql m = modeSql(mode);
    const bool all = mode == CustomMode::All;

    release::Conditions where;
    where.add(QStringLiteral("m.tDate >= ?"), {in.from});
    where.add(QStringLiteral("m.tDate <= ?"), {in.to});
    // An empty choice or the "all" entry adds no condition.
    const bool isChosen = mode != CustomMode::Date && chosen(in.choice);
    if (isChosen)
        where.add(m.chosenColumn + QStringLiteral(" = ?"), {in.choice});
    if (!in.search.isEmpty())
        where.add(release::beginsWith(isChosen ? m.searchWhenChosen : m.searchOtherwise, in.search));

    // Result columns 0 to 6 in this order; the All mode appends 7 to 10. customReport reads them
    // by number.
    QString select = QStringLiteral("SELECT %1, %2, %3, %4, SUM(m.Total), SUM(m.Advance), SUM(m.Beruju)")
                         .arg(m.keyId, m.key, m.detailId, m.detail);
    QVariantList params;
    if (all) {
        // Splits the total by instalment within the same grouped row. Sundry and monthly share the
        // last column, hence five parameters for four columns.
        const auto code = [&](const QString &condition) {
            select += QStringLiteral(", SUM(CASE WHEN %1 THEN m.Total ELSE 0 END)").arg(condition);
        };
        code(QStringLiteral("m.Status = ?"));
        code(QStringLiteral("m.Status = ?"));
        code(QStringLiteral("m.Status = ?"));
        code(QStringLiteral("m.Status IN (?, ?)"));
        params << kFirst.toString() << kSecond.toString() << kThird.toString() << kSundry.toString()
               << kMonthly.toString();
    }
    QStringList groupBy{m.keyId, m.key, m.detailId, m.detail};
    // Some modes use one column for both id and text: Date comes down to m.tDate and b.Name,
    // Resource to r.Name, s.SID and s.Name.
    groupBy.removeDuplicates();
    const QString sql = select + QStringLiteral(" FROM ") + m.from + where.where() +
                        QStringLiteral(" GROUP BY ") + groupBy.join(QStringLiteral(", ")) + QStringLiteral(" ORDER BY ") +
                        m.order;
    // Placeholders are filled from left to right, and those in the select list come before the
    // WHERE clause, so their values must come first.
    return {sql, params + where.params()};
}

CustomOutcome customReport(const QSqlDatabase &db, CustomMode mode, const CustomInput &in)
{
    using namespace release::legacy;
    const bool all = mode == CustomMode::All;
    const release::SqlPart statement = customReportSql(mode, in);
    QSqlQuery q = exec(db, statement.sql, statement.params);

    CustomOutcome out;
    ReportList &list = out.list;
    const bool byDate = mode == CustomMode::Date;
    if (all) {
        list.columns = {{SerialHeading, 700},
                        {CustomDetailHeading, 3800},
                        {FirstCaption, 1400, Align::Right},
                        {SecondCaption, 1400, Align::Right},
                        {ThirdCaption, 1400, Align::Right},
                        {SundryMonthlyCaption, 1400, Align::Right},
                        {CustomTotalHeading, 1500, Align::Right}};
    } else {
        list.columns = {{SerialHeading, 700}, {CustomDetailHeading, 4500}};
        if (byDate)
            list.columns << ReportColumn{CustomTotalHeading, 1700, Align::Right}
                         << ReportColumn{CustomGrandHeading, 1700, Align::Right};
        else
            list.columns << ReportColumn{CustomAmountHeading, 1700, Align::Right}
                         << ReportColumn{CustomTotalHeading, 1700, Align::Right};
    }
    // Where the net amount stands. In the four-column modes it is the only summed column, so
    // column 3 has to be filled by hand in subtotals and the grand total.
    const int netCol = all ? 6 : 2;
    ListBuilder b(list, all ? QList<int>{2, 3, 4, 5, 6} : QList<int>{2});
    const QString mark = QString(2, RowMark);

    const QList<int> groupSep = all ? QList<int>{10, 55, 20, 20, 20, 20, 20} : QList<int>{};
    const int run = byDate ? 27 : mode == CustomMode::Resource ? 24 : 25;
    // One entry per column: seven for the All mode, four for the others.
    const QList<int> closingSep = all ? groupSep : QList<int>{10, 78, run, run};

    // Ends the open group and has to run before the next heading is added, while the group sums
    // still belong to it. A group whose net comes to 0 gets no subtotal.
    const auto closeGroup = [&] {
        if (b.groupSums().paisa(netCol) == 0)
            return;
        if (all) {
            b.addSeparator(groupSep);
            b.addSubtotal({{0, Blank}, {1, spaces(19) + CustomTotalLabel}});
            return;
        }
        ReportLine &l = b.addSubtotal({{0, Blank}, {1, spaces(26) + CustomTotalLabel}});
        const QString net = b.groupSums().text(2);
        // By date the net stands in both amount columns, as it does on the data lines; in the
        // other modes the subtotal moves to the last column alone.
        l.cells[2] = byDate ? net : Blank;
        l.cells[3] = net;
    };

    bool first = true;
    while (q.next()) {
        const double total = q.value(4).toDouble();
        // Pairs that released nothing are left out.
        if (paisaOf(money(total)) == 0)
            continue;
        ++out.records;
        const QString keyId = q.value(0).toString();
        // Compared by id and not by name, so in the School mode two offices of one name get a
        // heading each.
        if (b.groupChanges(keyId)) {
            if (!first)
                closeGroup();
            first = false;
            const QString key = q.value(1).toString();
            if (all)
                b.addGroupHeading({{0, mark}, {1, key}});
            else
                b.addGroupHeading({{0, Blank}, {1, mark + QLatin1Char(' ') + key}});
        }
        // Total less advance and beruju: 1000 with 200 and 50 gives 750. The instalment columns of
        // the All mode stay gross, so across a line they need not add up to the net.
        const QString net = money(total - q.value(5).toDouble() - q.value(6).toDouble());
        QStringList cells{QString::number(b.nextSerial()), q.value(3).toString()};
        if (all)
            cells << money(q.value(7).toDouble()) << money(q.value(8).toDouble()) << money(q.value(9).toDouble())
                  << money(q.value(10).toDouble()) << net;
        else
            cells << net << (byDate ? net : Blank);
        b.addData(cells);
    }
    // The loop closes a group only when the next one starts, so the last is closed here; first is
    // still true if no row was kept.
    if (!first)
        closeGroup();
    // The closing lines are added whether or not any row was kept, so records and not the number
    // of lines tells how many data rows there are.
    b.addSeparator(closingSep);
    ReportLine &grand = b.addTotal({{0, Blank}, {1, CustomGrandLabel}});
    if (!all) {
        const qint64 p = b.grandSums().paisa(2);
        // Resource formats its grand total with FormatMoneyGrouped, the other four-column modes
        // with money.
        const QString text = mode == CustomMode::Resource ? FormatMoneyGrouped(double(p) / 100.0) : paisaText(p);
        grand.cells[2] = text;
        grand.cells[3] = text;
    }
    b.addSeparator(closingSep);
    return out;
}

bool previewCustom(const ReportList &list, CustomMode mode, const QString &from, const QString &to, QWidget *parent)
{
    if (list.lines.isEmpty()) {
        showInfo(RecordNotFound);
        return false;
    }
    const bool all = mode == CustomMode::All;
    // The field names go with the list's columns from left to right: seven for the All mode, four
    // otherwise, matching customReport.
    const QStringList fields = all ? QStringList{QStringLiteral("SN"), QStringLiteral("Details"), QStringLiteral("Ins1"),
                                                 QStringLiteral("Ins2"), QStringLiteral("Ins3"), QStringLiteral("Ins4"),
                                                 QStringLiteral("Total")}
                                   : QStringList{QStringLiteral("SN"), QStringLiteral("Details"),
                                                 QStringLiteral("Amount"), QStringLiteral("Total")};
    static const QStringList titles{CustomTitleDate, CustomTitleNikasa, CustomTitleBank, CustomTitleSchool,
                                    CustomTitleResource, CustomTitleAll};
    // Indexed by the mode's number, so the titles must keep the order of CustomMode.
    const QString title = titles.at(int(mode));
    return previewReport(all ? layouts::OtherRepAll() : layouts::OtherRepo(), recordsOf(list, fields), parent,
                         [&](ReportJob &job) {
                             job.layout().setCaption(QStringLiteral("LblDetails"), title);
                             // The dates are printed as passed in, so the caller must give the
                             // range the list was run with.
                             job.layout().setCaption(QStringLiteral("LblDate"), CustomDatePrefix + from +
                                                                                    CustomDateBetween + to +
                                                                                    CustomDateSuffix);
                         });
}

} // namespace hv::disbursement
