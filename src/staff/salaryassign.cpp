/*
 * Builds and edits a pay grid with one row per staff member. The constructor fixes the columns,
 * with one column per allowance between two fixed groups of headings, and load fills the rows from
 * the stored staff records and the pay scales. Edits go through canEdit and write, and recompute
 * then brings the row's totals back in line. The grid is what save puts into TeacherInfo, and
 * gridData and reportRecords hand out the same cells. Columns 3 to 8 hold salary, grade, their
 * sum, PF, insurance and the total of these.
 */
#include "staff/salaryassign.h"

#include "staff/legacy_strings.h"

#include "calendar/error.h"
#include "calendar/money.h"
#include "frame/connections.h"
#include "frame/context.h"
#include "frame/kit/prompts.h"
#include "frame/lookups.h"
#include "frame/rights.h"
#include "frame/sql.h"
#include "frame/sqlparts.h"
#include "payrules/payrules.h"
#include "schema/table.h"

#include <QHash>
#include <array>
#include <QSqlQuery>
#include <QSqlRecord>

namespace hv::staff {

namespace {

// Matches the columns A1 to A8 that save writes. The constructor refuses more, which also keeps
// load's column numbers within its 32-element arrays.
constexpr int MaxAllowances = 8;
// The largest number of TIDs put into one IN list when save marks the events.
constexpr qsizetype EventBatch = 500;

// The pay figures of one SalarySheet row. The zero defaults matter: load uses an empty Scale when
// the previous level has no row.
struct Scale {
    double salary = 0, grade = 0, ins = 0, a1 = 0, hmValue = 0, poshak = 0;
};

// The scale rows by post (the first row of a post counts).
QHash<int, Scale> readScales(const QSqlDatabase &db)
{
    QHash<int, Scale> out;
    const QString sql = QStringLiteral("SELECT LID, Salary, Grade, Ins, A1, HMValue, Poshak FROM SalarySheet ORDER BY SN");
    forEachRow(db, sql, [&](const Row &r) {
        const int lid = r.integer(0);
        // Reading in SN order makes "first" definite: if a post has rows with SN 5 and 9, the row
        // with SN 5 is kept.
        if (!out.contains(lid))
            out.insert(lid, {r.number(1), r.number(2), r.number(3), r.number(4), r.number(5), r.number(6)});
    });
    return out;
}

} // namespace

// The column layout is settled here once. An allowance added to the table later has no column
// until a new object is made.
SalaryAssignment::SalaryAssignment()
{
    QStringList headings = AssignHeadingsBefore;
    for (const QSqlRecord &r : rows(mainDb(), QStringLiteral("SELECT Name FROM Allowance ORDER BY SN")))
        headings << textOr(r.value(0));
    // The headings so far, less the fixed leading ones, give the allowance count that the column
    // functions and loops rely on.
    n_ = int(headings.size() - AssignHeadingsBefore.size());
    if (n_ > MaxAllowances)
        throw AppError(ErrSubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    headings << AssignHeadingsAfter;
    table_.reset(headings, 1);
}

// The posts as keyed items in SN order, with the item for all posts last. postOf turns a chosen
// item back into its number.
QStringList SalaryAssignment::postItems()
{
    QStringList out;
    for (const QSqlRecord &r : rows(mainDb(), QStringLiteral("SELECT SN, Name FROM TLevel ORDER BY SN")))
        out << payrules::keyedItem(intOr(r.value(0)), textOr(r.value(1)));
    out << AllItem;
    return out;
}

// Zero stands for all posts: load then leaves out the level condition, and canEdit refuses
// changes.
int SalaryAssignment::postOf(const QString &item)
{
    return item == AllItem ? 0 : payrules::leadingKey(item);
}

// Reads the scales, the automatic flags and the PF rule first, then works out each staff row in
// one pass without further queries per row. An empty progress function is allowed and also saves
// the counting query.
void SalaryAssignment::load(int post, const QString &prefix, const std::function<void(int done, int of)> &progress)
{
    // Kept outside the lambda because the last progress call, after the replacement, needs it too.
    int steps = 0;
    // Every row goes into a fresh table: the grid takes it only once every row is complete.
    whole_.replace(table_, [&](PayTable &table) {
        table.headings = table_.headings;
        const QSqlDatabase db = mainDb();
        const QHash<int, Scale> scales = readScales(db);
        QHash<int, bool> automatic;
        forEachRow(db, QStringLiteral("SELECT SN, AutoC FROM TLevel"),
                   [&](const Row &r) { automatic.insert(r.integer(0), r.flag(1)); });
        const PfRule pf = PfRule::read(db);

        // A2 onwards are appended after the ten fixed columns, so allowance k is read at index 10
        // + k - 2; A3, for example, is at 11. A1 is left out because it comes from the scale.
        QString stored;
        for (int k = 2; k <= n_; ++k)
            stored += QStringLiteral(", A%1").arg(k);
        // No prefix matches every named staff member: no function of the name per row then.
        QString where = prefix.isEmpty() ? QStringLiteral("Name IS NOT NULL") : beginsWithSql(QStringLiteral("Name"));
        // The values must stand in the order of their placeholders: the name condition first, then
        // the level.
        QVariantList params = prefix.isEmpty() ? QVariantList() : beginsWithParams(prefix);
        if (post != 0) {
            where += QStringLiteral(" AND %1 = ?").arg(qi(QStringLiteral("Level")));
            params << post;
        }
        const QString sql = QStringLiteral("SELECT TID, Name, Status, Grade, HMValue, PF, %1, PreLevel, HM, PerGrade%2 "
                                           "FROM TeacherInfo WHERE %3 ORDER BY TID")
                                .arg(qi(QStringLiteral("Level")), stored, where);
        // The bar runs to the staff count + 1: one more count of the same rows.
        steps = progress
                    ? intOr(scalar(db, QStringLiteral("SELECT COUNT(*) FROM TeacherInfo WHERE ") + where, params)) + 1
                    : 0;
        if (progress)
            progress(0, steps);
        AmountTexts text(FormatMoney);
        // Read straight off the engine's result: no copy of the rows in between.
        forEachRow(db, sql, params, [&](const Row &s) {
            const int row = table.appendRow();
            const int tid = s.integer(0);
            const QString status = s.text(2);
            const double grade = s.number(3);
            const double hmStored = s.number(4);
            const double pfStored = s.number(5);
            const int level = s.integer(6);
            const int preLevel = s.integer(7);
            const bool head = s.flag(8);
            const double perGradeStored = s.number(9);
            // A level missing from TLevel counts as not automatic.
            const bool autoC = automatic.value(level, false);
            const bool permanent = status == StatusPermanent;

            // The row's amounts, rounded to the paisa as they go in; empty cells stay unset.
            std::array<double, 32> amount{};
            std::array<bool, 32> set{};
            const auto put = [&](int c, double v) {
                amount[c] = RoundPaisa(v);
                set[c] = true;
            };
            table.set(row, 0, QString::number(tid));
            table.set(row, 1, NameMark + s.text(1));
            table.set(row, 2, status);
            // Allowances after the first are kept as stored: only this window sets them.
            for (int k = 2; k <= n_; ++k)
                put(colAllowance(k), s.number(10 + k - 2));
            table.paint(row, 4, CellColour::White);
            if (!head)
                table.paint(row, colHM(), CellColour::Locked);

            if (scales.isEmpty()) {
                // No scale at all: the pay cells stay empty.
            } else if (!scales.contains(level)) {
                // Staff whose level has no scale get zeros here. Dress and grade step are not put,
                // so those cells stay unset, while columns 5 and 8 follow from the totals below.
                for (int c : {3, 4, 6, 7, colHM(), colAllowanceTotal(), colGrandTotal(), colFestival()})
                    put(c, 0);
                if (n_ >= 1)
                    put(colAllowance(1), 0);
                if (!autoC)
                    table.paint(row, 3, CellColour::White);
            } else {
                const Scale &sc = *scales.constFind(level);
                const auto preFound = scales.constFind(preLevel);
                const bool preScaled = preFound != scales.cend();
                const Scale pre = preScaled ? *preFound : Scale{};
                // These stay zero for staff who are not permanent, so no grade, PF, insurance or
                // grade step is carried over from their stored record.
                double g = 0, fund = 0, ins = 0, step = 0;
                if (permanent) {
                    g = autoC ? wholeSteps(grade, sc.grade) : grade;
                    // An automatic post takes PF on the current scale's salary plus the adjusted
                    // grade. Otherwise the base is the previous level's salary plus the stored
                    // grade: 20000 and 500 give PF on 20500. Without a scale for the previous
                    // level, the stored PF is kept.
                    if (autoC)
                        fund = pf.of(AddMoney(sc.salary, g));
                    else
                        fund = preScaled ? pf.of(AddMoney(pre.salary, grade)) : pfStored;
                    ins = sc.ins;
                    step = autoC ? sc.grade : (preScaled ? pre.grade : perGradeStored);
                }
                put(3, sc.salary);
                put(4, g);
                put(6, fund);
                put(7, ins);
                // A stored amount other than zero wins over the scale. With a scale value of 500,
                // a head with 700 stored keeps 700, a head with 0 stored gets 500, and anyone else
                // gets 0.
                put(colHM(), head ? (hmStored != 0 ? hmStored : sc.hmValue) : 0);
                if (n_ >= 1)
                    put(colAllowance(1), sc.a1);
                put(colDress(), sc.poshak);
                put(colGradeStep(), step);
                // Permanent staff have the grade counted in; for others it is the salary alone.
                put(colFestival(), permanent ? AddMoney(sc.salary, g) : sc.salary);
                if (!autoC) {
                    table.paint(row, 3, CellColour::White);
                    if (permanent) {
                        table.paint(row, 6, CellColour::White);
                        if (n_ >= 1)
                            table.paint(row, colAllowance(1), CellColour::White);
                        table.paint(row, colDress(), CellColour::White);
                    }
                }
            }
            if (head)
                table.paint(row, colHM(), CellColour::White);
            // Row totals from the rounded amounts, as recompute reads them back from the cells.
            {
                // Unset amounts count as zero. The order matters, as later sums read earlier ones:
                // 20000 + 500 gives 20500 in column 5, PF 2050 and insurance 400 make 22950 in
                // column 8, and allowances of 600 bring the grand total to 23550.
                const auto a = [&](int c) { return set[c] ? amount[c] : 0.0; };
                put(5, a(3) + a(4));
                put(8, a(5) + a(6) + a(7));
                double allowances = a(colHM());
                for (int k = 1; k <= n_; ++k)
                    allowances += a(colAllowance(k));
                put(colAllowanceTotal(), allowances);
                put(colGrandTotal(), a(8) + a(colAllowanceTotal()));
            }
            QStringList &cells = table.cells[row];
            // Unset columns are skipped, so they stay empty instead of showing a zero.
            for (int c = 3; c < table.columnCount(); ++c)
                if (set[c])
                    cells[c] = text(amount[c]);
            if (progress)
                progress(row + 1, steps);
        });
        // With no matching staff the grid still has a row, one without a TID. The editing methods
        // and save pass over such a row.
        table.ensureRow();
    });
    // Set after the replacement, so an exception thrown out of it leaves the post that belongs to
    // the earlier grid.
    post_ = post;
    // Rows report at most the staff count, so this call fills the bar: with 40 staff the steps are
    // 41, the rows report 1 to 40, and 41 comes here.
    if (progress)
        progress(steps, steps);
}

// Repeats load's totals for one row after an edit. Each sum is written to its cell before the next
// one reads it back, so the steps must keep this order.
void SalaryAssignment::recompute(int row)
{
    if (row < 0 || row >= table_.rowCount() || table_.text(row, 0).isEmpty())
        return;
    const auto v = [&](int c) { return table_.number(row, c); };
    const double pay = v(3) + v(4);
    table_.setAmount(row, 5, pay);
    const double payTotal = v(5) + v(6) + v(7);
    table_.setAmount(row, 8, payTotal);
    double allowances = v(colHM());
    for (int k = 1; k <= n_; ++k)
        allowances += v(colAllowance(k));
    table_.setAmount(row, colAllowanceTotal(), allowances);
    table_.setAmount(row, colGrandTotal(), v(8) + v(colAllowanceTotal()));
}

// A grid loaded for all posts is read-only. Within one post, columns 0 to 2, rows without a TID
// and locked cells are refused.
bool SalaryAssignment::canEdit(int row, int column) const
{
    return post_ != 0 && row >= 0 && row < table_.rowCount() && column >= 3 && column < table_.columnCount() &&
           !table_.text(row, 0).isEmpty() && table_.colour(row, column) != CellColour::Locked;
}

// A refused cell is passed over silently; an accepted one has its row's totals renewed at once.
void SalaryAssignment::write(int row, int column, const QString &typed)
{
    if (!canEdit(row, column))
        return;
    table_.set(row, column, editedCellText(typed));
    recompute(row);
}

void SalaryAssignment::leaveCell(int row, int column)
{
    if (row >= 0 && row < table_.rowCount() && column >= 3 && !table_.text(row, 0).isEmpty())
        table_.showZero(row, column);
}

bool SalaryAssignment::save()
{
    if (!hasRight(Right::GAdd, ctx().currentUID)) {
        showCritical(NoAddAuthority);
        return false;
    }
    // Asked before the transaction opens, so an exception here leaves the database untouched.
    whole_.require();
    const QSqlDatabase db = mainDb();
    // The pay columns, the event marks and the user record belong together and are committed in
    // one go.
    Transaction t(db);
    // Every listed row's pay columns in a few set-based updates, not one statement per row.
    QStringList columns{QStringLiteral("Salary"), QStringLiteral("Grade"), QStringLiteral("PF"), QStringLiteral("Ins")};
    // All eight allowance columns are named, whatever the number in use. The values built below
    // must follow this same column order, after the leading TID.
    for (int k = 1; k <= MaxAllowances; ++k)
        columns << QStringLiteral("A%1").arg(k);
    columns << QStringLiteral("Gtotal") << QStringLiteral("HMValue") << QStringLiteral("Festival")
            << QStringLiteral("Poshak") << QStringLiteral("PerGrade");

    QList<int> listed;
    QList<QVariantList> pay;
    for (int row = 0; row < table_.rowCount(); ++row) {
        if (table_.text(row, 0).isEmpty())
            continue; // the fresh grid's empty row
        const int tid = idOfCell(table_.text(row, 0));
        const auto money = [&](int c) { return QVariant(RoundPaisa(table_.number(row, c))); };
        QVariantList values{QVariant(tid), money(3), money(4), money(6), money(7)};
        // Allowances beyond those in the grid are written as zero: with three in use, A4 to A8 are
        // cleared.
        for (int k = 1; k <= MaxAllowances; ++k)
            values << (k <= n_ ? money(colAllowance(k)) : QVariant(0.0));
        // The grade step is stored as a whole number, unlike the other amounts, which are rounded
        // to the paisa.
        values << money(colGrandTotal()) << money(colHM()) << money(colFestival()) << money(colDress())
               << QVariant(RoundWhole(table_.number(row, colGradeStep())));
        pay.append(std::move(values));
        listed << tid;
    }
    updateByKey(db, QStringLiteral("TeacherInfo"), QStringLiteral("TID"), columns, pay);
    // The events of the listed staff are marked a few hundred staff at a time:
    // one pass over the events per batch, not one per staff member.
    for (qsizetype from = 0; from < listed.size(); from += EventBatch) {
        // The last batch may be shorter: 1200 staff go as 500, 500 and 200. With nobody listed the
        // loop does not run.
        const SqlPart ids = inList(QStringLiteral("TID"), listed.mid(from, EventBatch));
        exec(db, QStringLiteral("UPDATE PIProfile SET %1 = 1 WHERE %2").arg(qi(QStringLiteral("Edit")), ids.sql),
             ids.params);
    }
    addUserRecord(SalaryAssignCaption, 0, QStringLiteral("&Update"));
    t.commit();
    showInfo(MsgAssignDone);
    return true;
}

// The headings go in as the first row, followed by the cells as text.
GridData SalaryAssignment::gridData() const
{
    GridData g;
    g.rows << table_.headings;
    g.rows << table_.cells;
    return g;
}

// Fifteen fields, F1 to F15, filled by position, so the order of the values must not change. Just
// the first allowance has its own field; the others show only within the allowance total.
report::RecordSet SalaryAssignment::reportRecords() const
{
    QStringList fields;
    for (int f = 1; f <= 15; ++f)
        fields << QStringLiteral("F%1").arg(f);
    report::RecordSet rs(fields);
    // With no allowances the column is -1, which the lambda below turns into an empty field.
    const int first = n_ >= 1 ? colAllowance(1) : -1;
    for (int row = 0; row < table_.rowCount(); ++row) {
        const auto t = [&](int c) { return QVariant(c < 0 ? QString() : table_.text(row, c)); };
        QString id = table_.text(row, 0);
        // The report gets the TID text without the grid's row mark.
        id.remove(RowMark);
        rs.append({id, t(1), t(2), t(3), t(4), t(5), t(6), t(7), t(8), t(colHM()), t(first), t(colAllowanceTotal()),
                   t(colGrandTotal()), t(colFestival()), t(colGradeStep())});
    }
    return rs;
}

} // namespace hv::staff
