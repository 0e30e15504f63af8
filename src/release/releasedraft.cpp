/*
 * Holds the grid of the release entry window in memory, with one text cell per heading for each
 * office row. add() checks the boxes and lists offices for a new release, while show() loads a
 * stored one that startEditing() then opens for change. A heading column has to be examined before
 * its cells open, and the marks set there also steer paste() and fillColumn(). Totals are worked
 * out from the cell texts on demand. Selected local levels, the salary release number and the
 * statement office live in ctx() rather than in the draft. checkSave() only tests the boxes and
 * writes nothing.
 */
#include "release/releasedraft.h"

#include "release/codes.h"
#include "release/legacy_strings.h"

#include "calendar/money.h"
#include "frame/connections.h"
#include "frame/context.h"
#include "frame/kit/calc.h"
#include "frame/kit/prompts.h"
#include "frame/lookups.h"
#include "frame/rights.h"
#include "frame/sql.h"
#include "frame/upgrades.h"
#include "schema/table.h"

#include <QSqlRecord>

namespace hv::release {

namespace {

// Compared exactly in releaseNumbers(), where it stands for no date filter.
const QString AllDatesEntry = QStringLiteral("===;a}===");

// The staff records of every office, counted once for the whole listing.
const QString StaffCounts = QStringLiteral("LEFT JOIN (SELECT SID, COUNT(*) AS n FROM TeacherInfo GROUP BY SID) t "
                                           "ON t.SID = s.SID");

// A release number, a letter id or a month as the boxes read them: the number at the start.
int numberOf(const QString &text)
{
    const double v = Val(text);
    // The range is tested before the cast, because converting a double that int cannot hold is
    // undefined. Negative or too large numbers give 0.
    return v >= 0 && v < 2147483647.0 ? int(v) : 0;
}

QString joinedIds(const QList<int> &ids)
{
    QStringList parts;
    for (int id : ids)
        parts << QString::number(id);
    return parts.join(QLatin1Char(','));
}

} // namespace

QString LocalLevel::item() const
{
    // Pads the id to two digits, so 7 becomes "07". The name goes in last, so a "%1" inside it is
    // not taken for a place marker.
    return QStringLiteral("%1 %2").arg(rid, 2, 10, QLatin1Char('0')).arg(name);
}

QString officeCellText(const QString &name, int staff)
{
    return name + legacy::kStaffCountSeparator.toString() + QString::number(staff);
}

ReleaseDraft::ReleaseDraft() : ReleaseDraft(mainDb()) {}

// A heading's column follows its place in headings_, not its id: with ids 1, 2 and 5, heading 5
// stands at FirstHeadingColumn + 2.
ReleaseDraft::ReleaseDraft(const QSqlDatabase &db) : db_(db), headings_(loadHeadings(db))
{
    examined_ = QList<bool>(columnCount(), false);
}

bool ReleaseDraft::isHeadingColumn(int column) const
{
    return column >= FirstHeadingColumn && column < FirstHeadingColumn + headingCount();
}

const Heading *ReleaseDraft::headingOf(int column) const
{
    // Points into headings_, so it must not outlive a change to that list. Null for other columns
    // is what isSalaryColumn() and headerText() test for.
    return isHeadingColumn(column) ? &headings_.at(column - FirstHeadingColumn) : nullptr;
}

bool ReleaseDraft::isSalaryColumn(int column) const
{
    const Heading *h = headingOf(column);
    return h && h->isSalary;
}

QString ReleaseDraft::headerText(int column) const
{
    if (column == SerialColumn)
        return legacy::kSerialCaption.toString();
    if (column == OfficeColumn)
        return legacy::kOfficeColumnCaption.toString();
    if (column == AccountColumn)
        return legacy::kAccountColumnCaption.toString();
    // The "=" is removed from a copy for the caption; the stored name stays as it is.
    if (const Heading *h = headingOf(column))
        return QString(h->name).remove(QLatin1Char('='));
    return {};
}

// search() and exportData() read the cells through here, so a change to these texts changes both.
// The staff count after an office's name, for instance, can be found by a search.
QString ReleaseDraft::cellText(int row, int column) const
{
    if (!isOfficeRow(row))
        return {};
    const Row &r = rows_.at(row);
    if (column == SerialColumn)
        return QString::number(r.serial);
    if (column == OfficeColumn)
        return officeCellText(r.name, r.staff);
    if (column == AccountColumn)
        return r.account;
    if (isHeadingColumn(column))
        return r.cells.at(column - FirstHeadingColumn);
    if (column == officeIdColumn())
        return QString::number(r.sid);
    if (column == levelIdColumn())
        return QString::number(r.rid);
    return {};
}

ReleaseDraft::Back ReleaseDraft::back(int row, int column) const
{
    if (!isOfficeRow(row) || !isHeadingColumn(column))
        return Back::Plain;
    return rows_.at(row).backs.at(column - FirstHeadingColumn);
}

// --- lists ---------------------------------------------------------------------------

QList<LocalLevel> ReleaseDraft::localLevels() const
{
    QList<LocalLevel> list;
    for (const QSqlRecord &r : hv::rows(db_, QStringLiteral("SELECT RID, Name FROM RCentre ORDER BY RID")))
        list << LocalLevel{intOr(r.value(0)), textOr(r.value(1))};
    return list;
}

QList<int> ReleaseDraft::letterIds() const
{
    QList<int> ids;
    for (const QSqlRecord &r : hv::rows(db_, QStringLiteral("SELECT LID FROM Letters ORDER BY LID")))
        ids << intOr(r.value(0));
    return ids;
}

QStringList ReleaseDraft::releaseDates(int rid) const
{
    Conditions where;
    // Level 0 means all local levels, so no condition is added.
    if (rid != 0)
        where.add(QStringLiteral("s.RID = ?"), {rid});
    QStringList dates;
    // HAVING drops a date whose totals add up to 0, and also one whose totals are all Null,
    // because Null <> 0 is not true.
    for (const QSqlRecord &r : hv::rows(db_,
                                    QStringLiteral("SELECT m.tDate FROM Master m INNER JOIN School s ON s.SID = m.SID%1 "
                                                   "GROUP BY m.tDate HAVING SUM(m.Total) <> 0 ORDER BY m.tDate")
                                        .arg(where.where()),
                                    where.params()))
        dates << textOr(r.value(0));
    return dates;
}

QList<int> ReleaseDraft::releaseNumbers(int rid, const QString &date) const
{
    Conditions where;
    if (rid != 0)
        where.add(QStringLiteral("s.RID = ?"), {rid});
    // An empty date and the "all" entry both leave the date open.
    if (!date.isEmpty() && date != AllDatesEntry)
        where.add(QStringLiteral("m.tDate = ?"), {date});
    QList<int> ids;
    for (const QSqlRecord &r : hv::rows(db_,
                                    QStringLiteral("SELECT DISTINCT m.TranID FROM Master m INNER JOIN School s "
                                                   "ON s.SID = m.SID%1 ORDER BY m.TranID")
                                        .arg(where.where()),
                                    where.params()))
        ids << intOr(r.value(0));
    return ids;
}

bool ReleaseDraft::letterExists(int lid) const
{
    return hasRow(db_, QStringLiteral("SELECT LID FROM Letters WHERE LID = ?"), lid);
}

// --- modes -----------------------------------------------------------------------------

ReleaseDraft::AddOutcome ReleaseDraft::add(const EntryBoxes &boxes, const Progress &progress)
{
    AddOutcome out;
    // 1. The local levels picked in the list.
    if (boxes.someLevels) {
        if (boxes.pickedRids.isEmpty()) {
            showCritical(PickLocalLevelsMsg);
            return out;
        }
        // Set before the remaining checks, because the source check below reads it, and
        // checkSave() reads it again later.
        ctx().selectedRIDs = joinedIds(boxes.pickedRids);
    } else {
        ctx().selectedRIDs.clear();
    }
    // 2. The right.
    if (!hasRight(Right::GAdd, ctx().currentUID)) {
        showCritical(NoAddAuthority);
        return out;
    }
    // 3. Cancelling.
    if (adding()) {
        // Asking to add while already adding means cancel: the grid is emptied and the checks
        // below are not reached.
        cancelAdd();
        out.kind = AddOutcome::Cancelled;
        return out;
    }
    // 4. - 6. The boxes.
    if (!boxes.allLevels && ctx().selectedRIDs.isEmpty() && boxes.source.isEmpty()) {
        showInfo(TypeLocalLevelMsg);
        out.refusal.focus = EntryBox::Source;
        return out;
    }
    // From here on 0 stands for all local levels, as listingSql() expects.
    const int rid = boxes.allLevels ? 0 : boxes.rid;
    if (boxes.level.isEmpty()) {
        showInfo(PickLevelGroupMsg);
        out.refusal.focus = EntryBox::Level;
        return out;
    }
    const DateBoxCheck date = ValidateDateBoxText(boxes.date);
    if (!date.ok) {
        // Two messages can follow each other: the check's own, if it has one, and then the general
        // request for a date.
        if (!date.message.isEmpty())
            showInfo(date.message);
        showInfo(EnterCurrentDateMsg);
        out.refusal.focus = EntryBox::Date;
        out.refusal.date = date;
        return out;
    }
    // 7. Adding, and the offices.
    mode_ = EntryMode::Adding;
    // Picked levels win over rid in listingSql(). If the listing fails, the exception passes
    // through, so Listed is reported only for a complete one.
    listOffices(rid, boxes.someLevels ? boxes.pickedRids : QList<int>{}, progress);
    out.kind = AddOutcome::Listed;
    return out;
}

void ReleaseDraft::cancelAdd()
{
    mode_ = EntryMode::Browsing;
    clearGrid();
}

void ReleaseDraft::forgetRows()
{
    // What refers to rows by index or serial has to go together with the rows; a leftover
    // markedRow_ or searchFrom_ would point into the next listing. The mode is left to the caller.
    rows_.clear();
    examined_ = QList<bool>(columnCount(), false);
    shownTranId_ = 0;
    markedRow_ = -1;
    selectedSerial_ = 0;
    searchFrom_ = 0;
    held_.clear();
}

void ReleaseDraft::clearGrid()
{
    forgetRows();
}

void ReleaseDraft::endEntry()
{
    mode_ = EntryMode::Browsing;
    forgetRows();
}

ReleaseDraft::Row ReleaseDraft::emptyRow() const
{
    // Rows must be made here: cells and backs get one place per heading, and the rest of the code
    // indexes them by column - FirstHeadingColumn without a size check.
    Row r;
    r.cells = QStringList(headingCount(), QString());
    r.backs = QList<Back>(headingCount(), Back::Plain);
    return r;
}

SqlPart ReleaseDraft::listingSql(int rid, const QList<int> &rids) const
{
    // Picked levels take precedence over rid; with none picked and rid 0, no condition is added.
    // listOffices() reads the selected columns by position, so their order must match there.
    Conditions where;
    if (!rids.isEmpty())
        where.add(inList(QStringLiteral("s.RID"), rids));
    else if (rid != 0)
        where.add(QStringLiteral("s.RID = ?"), {rid});
    // Offices without an account number come first on both engines. The last
    // column, the number of offices listed, sizes the progress bar from the first row.
    return {QStringLiteral("SELECT s.SID, s.Name, s.AcNo, s.RID, s.Rokka, COALESCE(t.n, 0), COUNT(*) OVER () "
                           "FROM School s %1%2 "
                           "ORDER BY CASE WHEN s.BNum IS NULL THEN 0 ELSE 1 END, s.BNum, s.SID")
                .arg(StaffCounts, where.where()),
            where.params()};
}

void ReleaseDraft::listOffices(int rid, const QList<int> &rids, const Progress &progress)
{
    forgetRows();
    loadedOffices_.clear();
    try {
        const QVariant maxSerial = scalar(db_, QStringLiteral("SELECT MAX(SN) FROM Master"));
        // An empty Master starts at 1; a largest SN of 41 gives the rows 42, 43 and so on. These
        // serials are for the grid, as numberNewRelease() reads its own start from Master.
        const int first = maxSerial.isNull() ? 1 : intOr(maxSerial) + 1;
        const SqlPart listing = listingSql(rid, rids);
        // Rows gather in local lists and move into the draft only after the last one is read.
        QList<Row> read;
        QList<int> offices;
        forEachRow(db_, listing.sql, listing.params, [&](const hv::Row &q) {
            Row r = emptyRow();
            // The size is taken before the row is appended, so the first row gets the first
            // serial.
            r.serial = first + int(read.size());
            r.sid = q.integer(0);
            r.name = q.text(1);
            r.account = q.text(2);
            r.rid = q.integer(3);
            r.locked = q.flag(4);
            r.staff = q.integer(5);
            offices << r.sid;
            read << r;
            // Progress is optional; it receives the rows read so far and the total that each row
            // carries.
            if (progress)
                progress(int(read.size()), q.integer(6));
        });
        rows_ = std::move(read);
        loadedOffices_ = std::move(offices);
    } catch (...) {
        // No part of a listing stays to be saved.
        forgetRows();
        // add() has already switched to Adding. Without this reset the next add() would count as a
        // cancel instead of a new try.
        mode_ = EntryMode::Browsing;
        throw;
    }
}

QStringList ReleaseDraft::heldColumns() const
{
    // The order is a contract with show(), which fills each row's held values in the same
    // sequence: six fixed columns, the headings, then the three closing amounts.
    QStringList columns{QStringLiteral("SID"),   QStringLiteral("tDate"),  QStringLiteral("LID"),
                        QStringLiteral("Level"), QStringLiteral("Status"), QStringLiteral("Month")};
    for (const Heading &h : headings_)
        columns << expenseColumnName(h.id);
    columns << QStringLiteral("Total") << QStringLiteral("Advance") << QStringLiteral("Beruju");
    return columns;
}

SqlPart ReleaseDraft::showSql(int tranId) const
{
    QList<int> ids;
    for (const Heading &h : headings_)
        ids << h.id;
    // The trailing comma belongs to the amounts, so the select list stays valid when there are no
    // headings.
    const QString amounts = ids.isEmpty() ? QString() : headingColumns(ids, QStringLiteral("m")) + QStringLiteral(", ");
    // Every row of the release, also one whose office or local level has since
    // gone: an edit rewrites the release's rows by their order.
    return {QStringLiteral("SELECT m.SN, m.tDate, m.LID, %1m.%2, m.Status, m.%3, m.TranID, m.SID, s.Name, s.AcNo, "
                           "s.Rokka, s.RID, r.Name, COALESCE(t.n, 0), m.Total, m.Advance, m.Beruju "
                           "FROM Master m LEFT JOIN School s ON s.SID = m.SID LEFT JOIN RCentre r ON r.RID = s.RID "
                           "%4 WHERE m.TranID = ? ORDER BY m.SN")
                .arg(amounts, qi(QStringLiteral("Level")), qi(QStringLiteral("Month")), StaffCounts),
            {tranId}};
}

std::optional<ShownRelease> ReleaseDraft::show(int tranId)
{
    // Whatever was shown or being entered is dropped before the read, so a failure or an unknown
    // number leaves an empty grid in Browsing.
    forgetRows();
    mode_ = EntryMode::Browsing;
    std::optional<ShownRelease> shown;
    try {
        const SqlPart s = showSql(tranId);
        const int n = headingCount();
        // With 2 headings the amounts are columns 3 and 4 and base is 5: Level is 5, Status 6,
        // Month 7, TranID 8, SID 9, and Beruju, at base + 13, is 18. A column added to showSql()
        // shifts these offsets.
        const int base = 3 + n; // the columns after the amounts
        QList<Row> read;
        forEachRow(db_, s.sql, s.params, [&](const hv::Row &q) {
            // The boxes are filled from the row with the lowest SN alone; differing values in
            // later rows show up only in those rows' held values.
            if (!shown) {
                ShownRelease f;
                f.date = q.text(1);
                f.letter = q.integer(2);
                f.level = q.text(base);
                f.status = q.text(base + 1);
                f.month = q.integer(base + 2);
                f.tranId = q.integer(base + 3);
                f.rid = q.integer(base + 8);
                const QString source = q.text(base + 9);
                // The local level comes through a LEFT JOIN, so its name can be missing; the
                // marker then takes its place.
                f.source = source.isEmpty() ? NoneMarker : source;
                shown = f;
            }
            Row r = emptyRow();
            r.serial = q.integer(0);
            for (int i = 0; i < n; ++i) {
                const double amount = q.number(3 + i);
                // A zero amount leaves the cell empty, whereas paste() and fillColumn() write a
                // formatted zero.
                if (amount != 0)
                    r.cells[i] = FormatMoney(amount);
            }
            r.sid = q.integer(base + 4);
            r.name = q.text(base + 5);
            r.account = q.text(base + 6);
            r.locked = q.flag(base + 7);
            r.rid = q.integer(base + 8);
            r.staff = q.integer(base + 10);
            // As heldColumns() lists them.
            r.held = {q.value(base + 4), q.value(1), q.value(2), q.value(base), q.value(base + 1), q.value(base + 2)};
            // held takes the values as the query returned them, while the cells hold formatted
            // text.
            for (int i = 0; i < n; ++i)
                r.held << q.value(3 + i);
            r.held << q.value(base + 11) << q.value(base + 12) << q.value(base + 13);
            read << r;
        });
        rows_ = std::move(read);
    } catch (...) {
        forgetRows();
        throw;
    }
    // A number without rows leaves shownTranId_ at 0 and the salary number in ctx() untouched.
    if (shown) {
        shownTranId_ = tranId;
        ctx().salaryTranID = tranId;
    }
    return shown;
}

void ReleaseDraft::startEditing()
{
    mode_ = EntryMode::Editing;
    // Columns examined while browsing may carry Released marks, which would keep their cells
    // closed. Forgetting the examination makes examineColumn() run again and overwrite them with
    // Repainted.
    examined_ = QList<bool>(columnCount(), false);
    ctx().salaryTranID = shownTranId_;
}

void ReleaseDraft::cancelEditing()
{
    // The rows and the texts typed into them stay; only the mode and the salary release number
    // change.
    mode_ = EntryMode::Browsing;
    ctx().salaryTranID = 0;
}

// --- the current cell --------------------------------------------------------------------

int ReleaseDraft::setCurrent(int row)
{
    // The former row is returned so the caller can take its mark off: going from row 2 to row 5
    // returns 2, and choosing 5 again returns -1.
    const int before = markedRow_;
    markedRow_ = isOfficeRow(row) ? row : -1;
    selectedSerial_ = isOfficeRow(row) ? rows_.at(row).serial : 0;
    // Leaving the office rows clears the mark but keeps the last office in ctx().
    if (isOfficeRow(row))
        ctx().statementSID = rows_.at(row).sid;
    return before == markedRow_ ? -1 : before;
}

// --- marks ----------------------------------------------------------------------------------

MarkKey ReleaseDraft::markKey(const EntryBoxes &boxes) const
{
    return {boxes.level, boxes.status, numberOf(boxes.months)};
}

bool ReleaseDraft::examined(int column) const
{
    // A column outside the grid counts as not examined, so canOpen() refuses it.
    return column >= 0 && column < examined_.size() && examined_.at(column);
}

SqlPart ReleaseDraft::releasedOfficesSql(int headingId, const MarkKey &key)
{
    // Level and status must match exactly and the heading's amount must be above 0. No date
    // condition is set, so a matching row of any date counts.
    Conditions where;
    where.add(QStringLiteral("m.%1 = ?").arg(qi(QStringLiteral("Level"))), {key.level});
    where.add(QStringLiteral("m.Status = ?"), {key.status});
    where.add(QStringLiteral("m.%1 > 0").arg(expenseColumnName(headingId)));
    // The month narrows only the monthly instalment, and only when one was given; with month 0 a
    // monthly release of any month counts.
    if (key.status == legacy::kMonthly && key.month != 0)
        where.add(QStringLiteral("m.%1 = ?").arg(qi(QStringLiteral("Month"))), {key.month});
    return {QStringLiteral("SELECT DISTINCT m.SID FROM Master m%1").arg(where.where()), where.params()};
}

QSet<int> ReleaseDraft::releasedOffices(int headingId, const MarkKey &key) const
{
    QSet<int> offices;
    // A sundry release marks no office, so earlier sundry payments never close a cell.
    if (key.status == legacy::kSundry)
        return offices;
    const SqlPart s = releasedOfficesSql(headingId, key);
    forEachRow(db_, s.sql, s.params, [&](const hv::Row &r) { offices.insert(r.integer(0)); });
    return offices;
}

void ReleaseDraft::examineColumn(int column, const MarkKey &key, const Progress &progress)
{
    const Heading *h = headingOf(column);
    // The key matters only at the first examination. Later calls return here and the column keeps
    // its marks, even under another level or status, until examined_ is reset.
    if (!h || examined(column))
        return;
    const int i = column - FirstHeadingColumn;
    if (editing()) {
        // No look-up while editing: it would find the stored release's own rows and mark the very
        // cells being edited as Released.
        for (Row &r : rows_)
            r.backs[i] = Back::Repainted;
        examined_[column] = true;
        return;
    }
    // A failed look-up throws before anything is marked or the column counts as examined.
    const QSet<int> released = releasedOffices(h->id, key);
    for (qsizetype k = 0; k < rows_.size(); ++k) {
        if (released.contains(rows_.at(k).sid))
            rows_[k].backs[i] = Back::Released;
        if (progress)
            progress(int(k + 1), int(rows_.size()));
    }
    // Set last, so canOpen() keeps the column closed until all its marks are in place.
    examined_[column] = true;
}

// --- editing cells ------------------------------------------------------------------------------

bool ReleaseDraft::canOpen(int row, int column) const
{
    // setCurrent() must have chosen an office row first, as selectedSerial_ is 0 otherwise. Salary
    // cells cannot be opened here; paste() and fillColumn() write to them without asking this
    // method.
    return isOfficeRow(row) && selectedSerial_ != 0 && isHeadingColumn(column) && !isSalaryColumn(column) &&
           mode_ != EntryMode::Browsing && examined(column) && back(row, column) != Back::Released;
}

void ReleaseDraft::writeCell(int row, int column, const QString &typed)
{
    if (!isOfficeRow(row) || !isHeadingColumn(column))
        return;
    // Rounded before the test, so 0.004 becomes 0 and empties the cell, as a negative amount does.
    // The totals read the text back through Val, so it must stay in a form Val reads in full.
    const double v = RoundPaisa(Val(typed));
    rows_[row].cells[column - FirstHeadingColumn] = v > 0 ? FormatMoney(v) : QString();
}

void ReleaseDraft::clearCell(int row, int column)
{
    if (isOfficeRow(row) && isHeadingColumn(column))
        rows_[row].cells[column - FirstHeadingColumn].clear();
}

// --- the salary paste and the fills --------------------------------------------------------------

int ReleaseDraft::paste(int column, const QString &sids, const QString &amounts, const MarkKey &key)
{
    if (!isHeadingColumn(column))
        return -1;
    // An office paid already is never filled unseen.
    examineColumn(column, key);
    const int i = column - FirstHeadingColumn;
    // The two lists pair up by position: "12,15" with "500,750" gives office 15 the 750. Ids are
    // matched as exact text, so a space after a comma prevents a match, and the first of two equal
    // ids wins.
    const QStringList ids = sids.split(QLatin1Char(','));
    const QStringList values = amounts.split(QLatin1Char(','));
    const QString zero = FormatMoney(0);
    held_.clear();
    int last = -1;
    for (qsizetype k = 0; k < rows_.size(); ++k) {
        Row &r = rows_[k];
        // Every row is set to zero first, so an office absent from the list loses what the column
        // held before.
        r.cells[i] = zero;
        const qsizetype at = ids.indexOf(QString::number(r.sid));
        if (at < 0)
            continue;
        last = int(k);
        if (r.backs.at(i) == Back::Released) {
            // A released office keeps the zero and is remembered in held_, which each paste starts
            // afresh.
            held_.insert(r.sid);
            continue;
        }
        // value() returns an empty text when there are fewer amounts than ids, instead of reading
        // past the end.
        r.cells[i] = FormatMoney(RoundPaisa(Val(values.value(at))));
    }
    // The last listed row counts even if its amount was held back; -1 means no listed office is in
    // the grid.
    return last;
}

bool ReleaseDraft::fillColumn(int column, const QHash<int, double> &amountOfOffice, bool writeMarked,
                              const MarkKey &key)
{
    if (!isHeadingColumn(column))
        return false;
    examineColumn(column, key);
    const int i = column - FirstHeadingColumn;
    for (Row &r : rows_) {
        const bool marked = r.backs.at(i) == Back::Released;
        // An office missing from the hash reads as 0, so the fill replaces the whole column.
        const double amount = RoundPaisa(amountOfOffice.value(r.sid));
        // With writeMarked false, an office marked Released gets a zero even if 500 was given for
        // it; with true it gets the 500.
        r.cells[i] = FormatMoney(amount > 0 && (writeMarked || !marked) ? amount : 0);
    }
    return true;
}

// --- totals ------------------------------------------------------------------------------------

double ReleaseDraft::rowTotal(int row) const
{
    // The cell texts are the only source of the amounts, an empty cell adding nothing. A row
    // outside the grid gives 0.
    Money sum;
    if (isOfficeRow(row))
        for (const QString &c : rows_.at(row).cells)
            sum += Money::of(Val(c));
    return sum.value();
}

double ReleaseDraft::grandTotal() const
{
    Money sum;
    // Adds up the row totals, the same figures statusText() shows for single rows.
    for (int r = 0; r < rowCount(); ++r)
        sum += Money::of(rowTotal(r));
    return sum.value();
}

double ReleaseDraft::columnTotal(int column) const
{
    Money sum;
    if (isHeadingColumn(column))
        for (const Row &r : rows_)
            sum += Money::of(Val(r.cells.at(column - FirstHeadingColumn)));
    return sum.value();
}

QString ReleaseDraft::bankText(int sid) const
{
    const auto r = firstRow(db_, QStringLiteral("SELECT BCode, AcNo FROM School WHERE SID = ?"), sid);
    // Without a bank code the result is empty even when the office has an account number;
    // otherwise it reads as the code followed by the account in brackets.
    if (!r || textOr(r->value(0)).isEmpty())
        return {};
    return textOr(r->value(0)) + QStringLiteral(" (") + textOr(r->value(1)) + QLatin1Char(')');
}

QString ReleaseDraft::statusText(int row) const
{
    if (!isOfficeRow(row))
        return {};
    return QStringLiteral("Total: ") + calc::plainNumber(rowTotal(row)) + QStringLiteral(", Bank: ") +
           bankText(rows_.at(row).sid);
}

// --- search -----------------------------------------------------------------------------------

std::optional<ReleaseDraft::Hit> ReleaseDraft::search(const QString &text)
{
    // Goes on from the row after the last hit and does not wrap round; forgetRows() sets the start
    // back to 0.
    for (int r = searchFrom_; r < rowCount(); ++r) {
        Row &row = rows_[r];
        for (int c : {OfficeColumn, AccountColumn}) {
            if (!cellText(r, c).contains(text, Qt::CaseSensitive))
                continue;
            (c == OfficeColumn ? row.boldName : row.boldAccount) = true;
            // One hit per row: if both name and account match, only the name is reported and made
            // bold, as the next search starts one row further.
            searchFrom_ = r + 1;
            return Hit{r, c};
        }
    }
    return std::nullopt;
}

// --- save checks and export ----------------------------------------------------------------

std::optional<Refusal> ReleaseDraft::checkSave(const EntryBoxes &boxes) const
{
    // The first failing check shows its message and names the box to focus, so later boxes are not
    // looked at. An empty result means all checks passed.
    Refusal refusal;
    if (!nikasaLevels().contains(boxes.level)) {
        showInfo(ProperLevelMsg);
        refusal.focus = EntryBox::Level;
        return refusal;
    }
    if (!releaseTypes().contains(boxes.status)) {
        showInfo(ProperTypeMsg);
        refusal.focus = EntryBox::Status;
        return refusal;
    }
    const DateBoxCheck date = ValidateDateBoxText(boxes.date);
    if (!date.ok) {
        if (!date.message.isEmpty())
            showInfo(date.message);
        showInfo(EnterValidDateMsg);
        refusal.focus = EntryBox::Date;
        refusal.date = date;
        return refusal;
    }
    // Letter text without a usable number is looked up as 0, so it is refused unless Letters holds
    // an LID of 0.
    if (!letterExists(numberOf(boxes.letter))) {
        showInfo(ProperLetterMsg);
        refusal.focus = EntryBox::Letter;
        return refusal;
    }
    // One source of local levels is enough: the picked list that add() left in ctx(), the box for
    // all levels, or a single level.
    if (ctx().selectedRIDs.isEmpty() && !boxes.allLevels && boxes.rid == 0) {
        showInfo(PickLocalLevelsMsg);
        refusal.focus = EntryBox::Source;
        return refusal;
    }
    return std::nullopt;
}

GridData ReleaseDraft::exportData() const
{
    GridData g;
    QStringList header;
    for (int c = 0; c < columnCount(); ++c)
        header << headerText(c);
    g.rows << header;
    for (int r = 0; r < rowCount(); ++r) {
        QStringList line;
        for (int c = 0; c < columnCount(); ++c)
            line << cellText(r, c);
        g.rows << line;
    }
    // The two id columns stay in the data and are only flagged hidden, so column positions match
    // the grid's.
    g.hidden = QList<bool>(columnCount(), false);
    g.hidden[officeIdColumn()] = true;
    g.hidden[levelIdColumn()] = true;
    return g;
}

} // namespace hv::release
