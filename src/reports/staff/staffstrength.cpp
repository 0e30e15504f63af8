/*
 * Builds the strength list from two statements, offices and counts, joined in memory by SID.
 * strengthSql writes both with the same office filter; staffStrength reads the counts into a hash,
 * then walks the offices once, in statement order, writing rows and closing a group whenever the
 * key changes. The figures climb from office to group to grand total, so a group must be added to
 * the grand total before it is cleared. The order of Figures, of the columns and of the cells has
 * to stay the same.
 */
#include "reports/staff/staffstrength.h"

#include "frame/kit/prompts.h"
#include "frame/sql.h"
#include "reports/staff/staffcells.h"
#include "reports/staff/staffingparts.h"
#include "reports/staff/legacy_strings.h"
#include "schema/table.h"

#include <QHash>
#include <array>

namespace hv::staffreports {

using namespace reports;

namespace {

// Columns 4 to 10: regular staff of the three classes, relief staff of the three, the sum.
using Figures = std::array<int, 7>;

// One office row of the first statement. groupKey and groupName hold RID and RCentre.Name when
// grouping by local level, BID and Bank.Name otherwise, so the listing loop needs no case for the
// grouping.
struct Office {
    int sid = 0;
    QString name;
    QVariant account;
    qint64 groupKey = 0;
    QString groupName;
};

void addTo(Figures &sum, const Figures &f)
{
    for (size_t i = 0; i < sum.size(); ++i)
        sum[i] += f[i];
}

// Seven cells, a zero written as "0". They fill columns 3 to 9, so a caller puts exactly three
// cells in front.
QStringList figureCells(const Figures &f)
{
    QStringList cells;
    for (int n : f)
        cells << QString::number(n);
    return cells;
}

ReportLine line(LineKind kind, QStringList cells, bool bold = false, QColor colour = {})
{
    ReportLine l;
    l.kind = kind;
    l.cells = std::move(cells);
    l.bold = bold;
    l.colour = colour;
    return l;
}

// Ten cells to match strengthColumns: 5 signs, 35 signs, then eight cells of 16. A column added to
// the list needs one more here and in the group heading.
ReportLine separator()
{
    QStringList cells{QString(5, QLatin1Char('=')), QString(35, QLatin1Char('='))};
    for (int c = 2; c < 10; ++c)
        cells << QString(16, QLatin1Char('='));
    return line(LineKind::Separator, cells);
}

ReportLine sumLine(LineKind kind, const QString &label, const Figures &f)
{
    return line(kind, QStringList{Blank, label, Blank} + figureCells(f), true);
}

// A row with no text and no further cells.
ReportLine blankLine()
{
    return line(LineKind::Blank, {QString()});
}

} // namespace

QList<ReportColumn> strengthColumns()
{
    return {{StrengthSerial, 1000},
            {StrengthOffice, 3400},
            {StrengthAccount, 1400},
            {staff::ClassPrimary, 1400, Align::Right},
            {staff::ClassLowerSecondary, 1400, Align::Right},
            {staff::ClassSecondary, 1400, Align::Right},
            {StrengthPrimaryRelief, 1600, Align::Right},
            {StrengthLowerSecondaryRelief, 1600, Align::Right},
            {StrengthSecondaryRelief, 1600, Align::Right},
            {StrengthTotal, 1200, Align::Right}};
}

// Both office statements return the same five columns in the same positions, which lets
// staffStrength read either with one reader. The ORDER BY starts with the group key because groups
// are found by comparing neighbouring rows; without it one bank could open several headings. The
// inner join leaves out an office with no matching group row.
QList<SqlPart> strengthSql(const StrengthInput &in)
{
    const QString level = qi(QStringLiteral("Level"));
    Conditions offices;
    offices.add(inList(QStringLiteral("s.RID"), in.localLevels));
    offices.add(beginsWith(QStringLiteral("s.Name"), in.search));

    QList<SqlPart> out;
    if (in.byLocalLevel)
        out << SqlPart{QStringLiteral("SELECT s.SID, s.Name, s.AcNo, r.RID, r.Name FROM School s "
                                      "INNER JOIN RCentre r ON r.RID = s.RID") +
                           offices.where() + QStringLiteral(" ORDER BY r.RID, s.BNum NULLS FIRST, s.SID"),
                       offices.params()};
    else
        out << SqlPart{QStringLiteral("SELECT s.SID, s.Name, s.AcNo, s.BID, b.Name FROM School s "
                                      "INNER JOIN Bank b ON b.BID = s.BID") +
                           offices.where() + QStringLiteral(" ORDER BY s.BID, s.BNum NULLS FIRST, s.SID"),
                       offices.params()};

    // Serving staff in both groupings, so the district's strength does not change with the grouping.
    Conditions staff;
    // In SQL a Null Retire does not satisfy this comparison, so such staff are not counted either.
    staff.add(QStringLiteral("t.Retire <> 1"));
    staff.add(inList(QStringLiteral("l.") + level, countedClasses()));
    staff.add(QStringLiteral("t.Status IS NOT NULL"));
    // Repeats the office conditions, so the counts cover the same local levels and name start as
    // the offices statement.
    staff.add(inList(QStringLiteral("s.RID"), in.localLevels));
    staff.add(beginsWith(QStringLiteral("s.Name"), in.search));
    out << SqlPart{QStringLiteral("SELECT t.SID, l.") + level +
                       QStringLiteral(", t.Status, COUNT(*) FROM TeacherInfo t INNER JOIN TLevel l ON l.SN = t.") +
                       level + QStringLiteral(" INNER JOIN School s ON s.SID = t.SID") + staff.where() +
                       QStringLiteral(" GROUP BY t.SID, l.") + level + QStringLiteral(", t.Status"),
                   staff.params()};
    return out;
}

StrengthOutcome staffStrength(const QSqlDatabase &db, const StrengthInput &in, const Progress &progress)
{
    StrengthOutcome out;
    out.list.columns = strengthColumns();
    // Returns before any statement runs; the outcome then has its columns but no lines.
    if (in.localLevels.isEmpty()) {
        showInfo(SelectResourceCentreFromList);
        out.result = StrengthOutcome::Result::NoLocalLevel;
        return out;
    }
    const QList<SqlPart> sql = strengthSql(in);
    QList<Office> offices;
    // Each statement one round trip, its values read straight off the engine's result.
    forEachRow(db, sql.at(0).sql, sql.at(0).params, [&](const Row &q) {
        offices << Office{q.integer(0), q.text(1), q.value(2), qint64(q.number(3)), q.text(4)};
    });
    QHash<int, Figures> figures;
    const QStringList classes = countedClasses();
    forEachRow(db, sql.at(1).sql, sql.at(1).params, [&](const Row &q) {
        // The position in countedClasses is the figure's index, and relief staff go three places
        // further. Four relief posts of the second class give column 1, so f[4] and the sum f[6]
        // each grow by 4. A status other than StatusRelief counts as regular.
        const int column = int(classes.indexOf(q.text(1)));
        if (column < 0)
            return;
        const bool relief = q.text(2) == staff::StatusRelief;
        const int n = q.integer(3);
        Figures &f = figures[q.integer(0)];
        f[column + (relief ? 3 : 0)] += n;
        f[6] += n;
    });

    QList<ReportLine> &lines = out.list.lines;
    const QString groupWord = in.byLocalLevel ? StrengthLocalLevelWord : StrengthBankWord;
    const QColor magenta = colourValue(0xFF00FF);
    const QString blank = Blank;
    Figures group{}, grand{};
    qint64 lastKey = 0;
    int serial = 0;
    // A failure part-way leaves the offices listed until then with the error.
    try {
        if (progress)
            progress(0, int(offices.size()));
        for (int i = 0; i < offices.size(); ++i) {
            const Office &o = offices.at(i);
            // The rows arrive sorted by key, so a changed key means the previous group is
            // complete. At the first office group[6] is still 0, so no subtotal comes before the
            // first heading.
            if (o.groupKey != lastKey) {
                // A group that counted nobody closes without a subtotal; its serials run on.
                if (group[6] != 0) {
                    lines << separator() << sumLine(LineKind::Subtotal, SubtotalLabel, group) << separator();
                    // Must come before the clearing below, or the group would be lost from the
                    // grand total.
                    addTo(grand, group);
                    group = {};
                    serial = 0;
                }
                lines << blankLine();
                QStringList heading{groupWord, o.groupName};
                for (int c = 2; c < 10; ++c)
                    heading << blank;
                lines << line(LineKind::GroupHeading, heading, true, magenta);
                lastKey = o.groupKey;
            }
            // An office without counted staff has no entry in the hash; value() then gives seven
            // zeros and the office is still listed.
            const Figures f = figures.value(o.sid);
            ReportLine row = line(LineKind::Data, QStringList{QString::number(++serial), o.name,
                                                              cellText(o.account, QStringLiteral("0"))} +
                                                      figureCells(f));
            row.key = o.sid;
            lines << row;
            addTo(group, f);
            if (progress)
                progress(i + 1, int(offices.size()));
        }
    } catch (const AppError &e) {
        // The two statements ran before the try block, so their errors pass on without a list.
        // Here the list holds the rows written so far, without the closing subtotal and grand
        // total.
        throw reports::PartialList(e, out.list);
    }
    // No key change follows the last office, so its group is closed here. Unlike the subtotals
    // inside the loop, this one is written even when it is zero.
    lines << separator() << sumLine(LineKind::Subtotal, SubtotalLabel, group) << separator() << blankLine();
    addTo(grand, group);
    // With nobody counted, the list ends at the subtotal above.
    if (grand[6] != 0)
        lines << separator() << sumLine(LineKind::Total, StrengthGrandTotal, grand) << separator();
    return out;
}

} // namespace hv::staffreports
