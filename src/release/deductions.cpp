/*
 * Runs the sheet on which advance and beruju are entered against one expense heading of a release.
 * show() checks the filter, reads the matching Master rows and keeps them in rows_; cell edits
 * then change only those rows in memory, as text, until update() writes them back in one
 * transaction. The remaining amount and the total are computed from the current texts on each
 * call. whole_ links the two ends: update() needs a show() that succeeded.
 */
#include "release/deductions.h"

#include "release/legacy_strings.h"

#include "calendar/money.h"
#include "frame/kit/prompts.h"
#include "frame/sql.h"
#include "frame/upgrades.h"
#include "schema/table.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace hv::release {

DeductionSheet::DeductionSheet(const QSqlDatabase &db) : db_(db) {}

QStringList DeductionSheet::releaseDates() const
{
    QStringList dates;
    // The date texts go back unchanged as the filter's date, which showSql() compares for
    // equality.
    QSqlQuery q = exec(db_, QStringLiteral("SELECT DISTINCT Tdate FROM Master WHERE Tdate IS NOT NULL ORDER BY Tdate"));
    while (q.next())
        dates << textOr(q.value(0));
    return dates;
}

// Also refills names_, from which show() takes the heading's name without a query. Ids are padded
// to three digits: 7 becomes "007", while 1234 keeps its four.
QStringList DeductionSheet::headingItems() const
{
    QStringList items;
    QSqlQuery q = exec(db_, QStringLiteral("SELECT RemID, Expenses FROM Remarks ORDER BY RemID"));
    names_.clear();
    while (q.next()) {
        items << QStringLiteral("%1 %2").arg(intOr(q.value(0)), 3, 10, QLatin1Char('0')).arg(textOr(q.value(1)));
        names_.insert(intOr(q.value(0)), textOr(q.value(1)));
    }
    return items;
}

QString DeductionSheet::headingName(int id) const
{
    return textOr(scalar(db_, QStringLiteral("SELECT Expenses FROM Remarks WHERE RemID = ?"), QVariantList{id}));
}

// The heading picks the amount column, and a column name cannot be bound, so it is placed in the
// text while the filter values are bound. Rows whose amount is null or 0 are left out. show()
// reads the seven selected columns by position, so their order matters.
SqlPart DeductionSheet::showSql(const DeductionFilter &f)
{
    const QString amount = QStringLiteral("m.") + expenseColumnName(f.headingId);
    Conditions where;
    where.add(QStringLiteral("m.%1 = ?").arg(qi(QStringLiteral("Level"))), {f.level});
    where.add(QStringLiteral("m.Status = ?"), {f.status});
    where.add(QStringLiteral("m.Tdate = ?"), {f.date});
    const bool oneLevel = !f.allLevels && f.rid != 0;
    if (oneLevel)
        where.add(QStringLiteral("s.RID = ?"), {f.rid});
    where.add(QStringLiteral("COALESCE(%1, 0) <> 0").arg(amount));
    return {QStringLiteral("SELECT m.SN, s.SID, s.Name, s.AcNo, COALESCE(%1, 0), COALESCE(m.Advance, 0), "
                           "COALESCE(m.Beruju, 0) FROM Master m INNER JOIN School s ON s.SID = m.SID%2 ORDER BY %3m.SN")
                .arg(amount, where.where(), oneLevel ? QStringLiteral("s.RID, s.BNum, ") : QStringLiteral("s.BNum, ")),
            where.params()};
}

// Stops at the first missing choice with its message and leaves the shown rows alone. True means
// the query ran, even if it found no rows.
bool DeductionSheet::show(const DeductionFilter &f, const std::function<void(int done, int of)> &progress)
{
    if (!f.allLevels && f.rid == 0) {
        showCritical(DeductionSourceMsg);
        return false;
    }
    if (f.level.isEmpty()) {
        showCritical(DeductionLevelMsg);
        return false;
    }
    if (f.status.isEmpty()) {
        showCritical(DeductionStatusMsg);
        return false;
    }
    if (f.date.isEmpty()) {
        showCritical(DeductionDateMsg);
        return false;
    }
    if (f.headingId <= 0) {
        showCritical(DeductionHeadingMsg);
        return false;
    }
    // A failure part-way leaves the grid as it was, and Update writes nothing until a Show succeeds.
    whole_.run([&] {
        const QString name = names_.contains(f.headingId) ? names_.value(f.headingId) : headingName(f.headingId);
        const SqlPart s = showSql(f);
        // The lines first, so that the fill can count them.
        const QList<QSqlRecord> lines = hv::rows(db_, s.sql, s.params);
        QList<Row> read;
        read.reserve(lines.size());
        for (const QSqlRecord &line : lines) {
            Row r;
            r.sn = intOr(line.value(0));
            r.sid = intOr(line.value(1));
            // Name "X" with account 12 reads "X -12_". The closing underscore lets search() tell
            // accounts apart: "-12_" does not match "-123_".
            r.office = textOr(line.value(2)) + QStringLiteral(" -") + textOr(line.value(3)) + QLatin1Char('_');
            r.amount = doubleOr(line.value(4));
            r.advance = FormatMoney(doubleOr(line.value(5)));
            r.beruju = FormatMoney(doubleOr(line.value(6)));
            read << r;
            if (progress)
                progress(int(read.size()), int(lines.size()));
        }
        // Assigned together at the end, after the steps that can fail. The heading is kept because
        // update() must write the one these rows were read for, whatever is chosen by then.
        rows_ = std::move(read);
        shownHeading_ = f.headingId;
        headingName_ = name;
    });
    return true;
}

QString DeductionSheet::headerText(int column) const
{
    switch (column) {
    case SerialColumn:
        return legacy::kSerialCaption.toString();
    case OfficeColumn:
        return legacy::kOfficeColumnCaption.toString();
    case AmountColumn:
        return QString(headingName_).remove(QLatin1Char('='));
    case AdvanceColumn:
        return legacy::kAdvanceCaption.toString();
    case BerujuColumn:
        return legacy::kBerujuCaption.toString();
    case RemainingColumn:
        return legacy::kRemainingCaption.toString();
    default:
        return {};
    }
}

QString DeductionSheet::cellText(int row, int column) const
{
    if (row < 0 || row >= rowCount())
        return {};
    const Row &r = rows_.at(row);
    switch (column) {
    case SerialColumn:
        return QString::number(r.sn);
    case OfficeColumn:
        return r.office;
    case AmountColumn:
        return FormatMoney(r.amount);
    case AdvanceColumn:
        return r.advance;
    case BerujuColumn:
        return r.beruju;
    case RemainingColumn:
        return FormatMoney(remaining(row));
    case OfficeIdColumn:
        return QString::number(r.sid);
    default:
        return {};
    }
}

bool DeductionSheet::editable(int row, int column) const
{
    // A row with SN 0 has no Master record to write to, so it stays closed.
    return row >= 0 && row < rowCount() && rows_.at(row).sn != 0 &&
           (column == AdvanceColumn || column == BerujuColumn);
}

void DeductionSheet::writeCell(int row, int column, const QString &typed)
{
    if (!editable(row, column))
        return;
    // An amount that is not above 0 after rounding, such as "0" or "-5", empties the cell.
    const double v = RoundPaisa(Val(typed));
    (column == AdvanceColumn ? rows_[row].advance : rows_[row].beruju) = v > 0 ? FormatMoney(v) : QString();
}

void DeductionSheet::clearCell(int row, int column)
{
    if (editable(row, column))
        (column == AdvanceColumn ? rows_[row].advance : rows_[row].beruju).clear();
}

// The row must exist; cellText() checks that first. An amount of 1000 with advance 250.00 and
// beruju 100.00 leaves 650, and larger deductions give a negative result.
double DeductionSheet::remaining(int row) const
{
    const Row &r = rows_.at(row);
    return (Money::of(r.amount) - Money::of(Val(r.advance)) - Money::of(Val(r.beruju))).value();
}

// Adds up the deductions, not the heading amounts: rows of 250.00 and 100.00, and of 50.00 and an
// empty cell, give 400.
double DeductionSheet::total() const
{
    Money sum;
    for (const Row &r : rows_)
        sum += Money::of(Val(r.advance)) + Money::of(Val(r.beruju));
    return sum.value();
}

// Returns the topmost match, with case counting. An empty text matches the first row, if there is
// one.
std::optional<int> DeductionSheet::search(const QString &text) const
{
    for (int r = 0; r < rowCount(); ++r)
        if (rows_.at(r).office.contains(text, Qt::CaseSensitive))
            return r;
    return std::nullopt;
}

bool DeductionSheet::update()
{
    whole_.require();
    if (rows_.isEmpty()) {
        showInfo(RecordNotFoundMsg);
        return false;
    }
    // One prepared statement serves all rows, edited or not, and empty cells are stored as 0. A
    // failed row throws out of the block, so the rows before it are not kept either. The message
    // waits until the transaction has ended.
    inTransaction(db_, [&] {
        QSqlQuery q(db_);
        if (!q.prepare(QStringLiteral("UPDATE Master SET Advance = ?, Beruju = ?, FldNo = ? WHERE SN = ?")))
            throw AppError(ErrDatabase, q.lastError().text());
        for (const Row &r : std::as_const(rows_)) {
            q.bindValue(0, RoundPaisa(Val(r.advance)));
            q.bindValue(1, RoundPaisa(Val(r.beruju)));
            q.bindValue(2, shownHeading_);
            q.bindValue(3, r.sn);
            if (!q.exec())
                throw AppError(ErrDatabase, q.lastError().text());
        }
    });
    showInfo(UpdatedMsg);
    return true;
}

GridData DeductionSheet::exportData() const
{
    GridData g;
    QStringList header;
    for (int c = 0; c < ColumnCount; ++c)
        header << headerText(c);
    g.rows << header;
    for (int r = 0; r < rowCount(); ++r) {
        QStringList line;
        for (int c = 0; c < ColumnCount; ++c)
            line << cellText(r, c);
        g.rows << line;
    }
    // The office id is exported with its values but flagged hidden; its heading is empty because
    // headerText() has no case for it. The flags need one entry per column.
    g.hidden = QList<bool>(ColumnCount, false);
    g.hidden[OfficeIdColumn] = true;
    return g;
}

} // namespace hv::release
