/*
 * Builds a grid that counts serving staff by post and by number of grade steps, and turns such a
 * grid into tab-separated text. gradeStepCounts first runs the four statements of gradeStepSql and
 * collects their rows by post SN, then walks the classes in the order of countedClasses and writes
 * the lines from memory. Statements are picked by position and their columns read by index, so a
 * change to their order or select lists must be matched in the readers. The export text is made
 * from the finished grid without a query.
 */
#include "reports/staff/gradesteps.h"

#include "calendar/money.h"
#include "frame/context.h"
#include "frame/sql.h"
#include "reports/staff/staffingparts.h"
#include "reports/staff/legacy_strings.h"
#include "schema/table.h"

#include <QHash>
#include <array>
#include <cmath>

namespace hv::staffreports {

using namespace reports;

namespace {

// Three leading columns, 20 step columns and a closing one give 3 + 20 + 1 = 24; gradeStepColumns
// has to yield as many columns as row() makes cells.
constexpr int StepColumns = 20;
constexpr int FirstStepColumn = 3;
constexpr int ColumnCount = 24;

struct Post {
    int sn = 0;
    QString name;
};

struct Group {
    double grade = 0;
    int preLevel = 0;
    int count = 0;
};

// Posts of each class and status, in SN order.
struct ClassPosts {
    QList<Post> permanent, temporary, relief;
};

ReportLine row(const QString &first = Blank)
{
    ReportLine l;
    // All 24 cells exist from the start because callers fill them by index; step 19, for instance,
    // goes to cell 3 + 19 = 22.
    l.cells = QStringList(ColumnCount, QString());
    l.cells[0] = first;
    return l;
}

} // namespace

QList<ReportColumn> gradeStepColumns()
{
    QList<ReportColumn> cols{{Blank, 400}, {GradePostHeading, 2000}, {GradeCountHeading, 800}};
    for (int s = 0; s < StepColumns; ++s)
        cols << ReportColumn{QString::number(s) + GradeStepSuffix, 900};
    cols << ReportColumn{QString(), 1440};
    return cols;
}

int gradeStepColumn(double grade, double stepAmount)
{
    // With a step amount of 300, a grade of 1500 gives 5 and counts in column 5, while 6000 gives
    // 20 and falls back to column 0. Dividing by a zero step amount gives infinity or NaN, so the
    // range is tested before the cast to int, which is undefined for such values.
    const double steps = RoundWhole(grade / stepAmount);
    if (!std::isfinite(steps) || steps < 1 || steps > StepColumns - 1)
        return 0;
    return int(steps);
}

QList<SqlPart> gradeStepSql()
{
    const QString level = qi(QStringLiteral("Level"));
    // The column name occurs in both tables with different meanings: in TeacherInfo it holds the
    // SN of a TLevel row, in TLevel the class text. The inner join drops staff whose post has no
    // TLevel row.
    const QString from = QStringLiteral(" FROM TeacherInfo t INNER JOIN TLevel l ON l.SN = t.") + level;
    const SqlPart classes = inList(QStringLiteral("l.") + level, countedClasses());
    QList<SqlPart> out;
    // The posts with staff of a status, retired or not.
    const SqlPart statuses = inList(QStringLiteral("t.Status"),
                                    QStringList{staff::StatusPermanent, staff::StatusTemporary, staff::StatusRelief});
    // Without a test on Retire, a post whose staff have all retired still gets its line, with a
    // count of 0. Parameters are bound in placeholder order, classes before statuses.
    out << SqlPart{QStringLiteral("SELECT l.SN, l.Name, l.") + level + QStringLiteral(", t.Status") + from +
                       QStringLiteral(" WHERE ") + classes.sql + QStringLiteral(" AND ") + statuses.sql +
                       QStringLiteral(" GROUP BY l.SN, l.Name, l.") + level +
                       QStringLiteral(", t.Status ORDER BY l.SN"),
                   classes.params + statuses.params};
    // The serving permanent staff by grade amount, one-step amount and previous post.
    out << SqlPart{QStringLiteral("SELECT t.") + level + QStringLiteral(", t.Grade, t.PreLevel, COUNT(*)") + from +
                       QStringLiteral(" WHERE ") + classes.sql +
                       QStringLiteral(" AND t.Status = ? AND t.Retire = 0 AND t.Grade IS NOT NULL GROUP BY t.") +
                       level + QStringLiteral(", t.Grade, t.PerGrade, t.PreLevel ORDER BY t.") + level +
                       QStringLiteral(", t.Grade, t.PerGrade NULLS FIRST, t.PreLevel NULLS FIRST"),
                   classes.params + QVariantList{staff::StatusPermanent}};
    const SqlPart others = inList(QStringLiteral("t.Status"), QStringList{staff::StatusTemporary, staff::StatusRelief});
    out << SqlPart{QStringLiteral("SELECT t.") + level + QStringLiteral(", t.Status, COUNT(*)") + from +
                       QStringLiteral(" WHERE ") + classes.sql + QStringLiteral(" AND ") + others.sql +
                       QStringLiteral(" AND t.Retire = 0 AND t.Grade IS NOT NULL GROUP BY t.") + level +
                       QStringLiteral(", t.Status"),
                   classes.params + others.params};
    // The step amount of a post is the first scale row's.
    out << SqlPart{QStringLiteral("SELECT LID, Grade FROM SalarySheet ORDER BY SN"), {}};
    return out;
}

ReportList gradeStepCounts(const QSqlDatabase &db)
{
    const QList<SqlPart> sql = gradeStepSql();
    const QStringList classes = countedClasses();
    QList<ClassPosts> posts(classes.size());
    // Each statement one round trip, its values read straight off the engine's result.
    forEachRow(db, sql.at(0).sql, sql.at(0).params, [&](const Row &q) {
        const int c = int(classes.indexOf(q.text(2)));
        // indexOf gives -1 for a class outside the list, and posts has no entry to put such a row
        // in.
        if (c < 0)
            return;
        const Post p{q.integer(0), q.text(1)};
        const QString status = q.text(3);
        ClassPosts &cp = posts[c];
        (status == staff::StatusPermanent   ? cp.permanent
         : status == staff::StatusTemporary ? cp.temporary
                                            : cp.relief)
            << p;
    });
    QHash<int, QList<Group>> groups;
    forEachRow(db, sql.at(1).sql, sql.at(1).params, [&](const Row &q) {
        // The statement also groups by PerGrade, which is not selected, so one post can return the
        // same grade in several rows; they are kept apart here and summed when the line is built.
        groups[q.integer(0)] << Group{q.number(1), q.integer(2), q.integer(3)};
    });
    QHash<int, int> temporary, relief;
    forEachRow(db, sql.at(2).sql, sql.at(2).params, [&](const Row &q) {
        (q.text(1) == staff::StatusTemporary ? temporary : relief)[q.integer(0)] += q.integer(2);
    });
    QHash<int, double> stepAmounts;
    forEachRow(db, sql.at(3).sql, sql.at(3).params, [&](const Row &q) {
        // Rows arrive in SN order, and insert would overwrite, so without this test the last scale
        // row of a post would win instead of the first.
        if (!stepAmounts.contains(q.integer(0)))
            stepAmounts.insert(q.integer(0), q.number(1));
    });

    ReportList grid;
    grid.columns = gradeStepColumns();
    // A failure part-way leaves the lines added until then with the error.
    try {
        grid.lines << row(QString());
        for (int c = 0; c < classes.size(); ++c) {
            if (c > 0)
                grid.lines << row();
            ReportLine title = row();
            title.cells[1] = classes.at(c) + GradeClassSuffix;
            grid.lines << title;
            int classTotal = 0;
            for (const Post &p : posts.at(c).permanent) {
                std::array<int, StepColumns> counts{};
                int total = 0;
                // This is 0 when the post has no scale row. The first group then tries the amount
                // of its previous post, and failing that takes 1, at which a grade of 1500 makes
                // 1500 steps and counts in column 0. Since step lives outside the loop, an amount
                // found for one group also serves the later groups of the post, which makes the
                // statement's ORDER BY matter to the counts.
                double step = stepAmounts.value(p.sn);
                for (const Group &g : groups.value(p.sn)) {
                    if (step == 0)
                        step = stepAmounts.value(g.preLevel);
                    if (step == 0)
                        step = 1;
                    // gradeStepColumn returns 0 to 19, which matches the 20 entries of counts;
                    // groups that round to the same step add up.
                    counts[gradeStepColumn(g.grade, step)] += g.count;
                    total += g.count;
                }
                ReportLine l = row();
                l.cells[1] = p.name;
                l.cells[2] = QString::number(total);
                for (int s = 0; s < StepColumns; ++s)
                    l.cells[FirstStepColumn + s] = countText(counts[s]);
                l.key = p.sn;
                grid.lines << l;
                classTotal += total;
            }
            for (const Post &p : posts.at(c).temporary) {
                const int n = temporary.value(p.sn);
                ReportLine l = row();
                l.cells[1] = p.name + GradeTemporarySuffix;
                l.cells[2] = QString::number(n);
                // Temporary staff are not spread over steps, as their statement returns no grade;
                // the whole count stands in the 0-step column.
                l.cells[FirstStepColumn] = countText(n);
                l.key = p.sn;
                grid.lines << l;
                classTotal += n;
            }
            // The subtotal is written before the relief lines and leaves them out: 12 permanent, 3
            // temporary and 4 relief staff show a class total of 15.
            ReportLine total = row();
            total.kind = LineKind::Subtotal;
            total.cells[1] = GradeClassTotal;
            total.cells[2] = QString::number(classTotal);
            grid.lines << total;
            for (const Post &p : posts.at(c).relief) {
                const int n = relief.value(p.sn);
                ReportLine l = row();
                // replace changes the string in place, so it works on a copy and leaves the
                // collected post name as it was.
                l.cells[1] = QString(p.name).replace(GradeReliefFrom, GradeReliefTo);
                l.cells[2] = QString::number(n);
                l.cells[FirstStepColumn] = countText(n);
                l.key = p.sn;
                grid.lines << l;
            }
        }
        grid.lines << row();
        return grid;
    } catch (const AppError &e) {
        // Only the building of lines is inside the try; an error thrown by one of the four
        // statements leaves the function without a grid attached.
        throw reports::PartialList(e, grid);
    }
}

QString gradeStepExportText(const ReportList &grid, const OfficeIdentity &office, const QString &todayBS)
{
    QStringList lines{office.officeName, office.districtName, DatePrefix + todayBS};
    QStringList heading = grid.captions();
    // Going from right to left compares each caption with a neighbour not yet cleared. Three equal
    // captions A, A, A become A, empty, empty; from left to right the third would be compared with
    // the cleared second and stay.
    for (int c = int(heading.size()) - 1; c > 0; --c)
        if (heading.at(c) == heading.at(c - 1))
            heading[c].clear();
    lines << heading.join(QLatin1Char('\t'));
    for (const ReportLine &l : grid.lines) {
        // A row with nothing in its 24 cells would otherwise come out as 23 tabs instead of an
        // empty line.
        bool empty = true;
        for (const QString &cell : l.cells)
            empty = empty && cell.isEmpty();
        lines << (empty ? QString() : l.cells.join(QLatin1Char('\t')));
    }
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace hv::staffreports
