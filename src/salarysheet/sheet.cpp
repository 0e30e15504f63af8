/*
 * Builds the salary sheet as a list of rows, keeps its figures while cells are edited, and writes
 * it to SalaryProfile. load asks a SheetRule which staff to read, takes a snapshot, and lets the
 * same rule fill and recompute each staff row under its office's subtotal. After an edit the
 * figures follow in order: setAmount for the cell, recomputeRow for the row, columnTotal for the
 * office, grandTotal for the sheet. whole_ holds back submit and save until a load has succeeded.
 * savedRows_ keeps the release's database rows as loaded, so that save can tell whether they
 * changed meanwhile.
 */
#include "salarysheet/sheet.h"

#include "calendar/datebox.h"
#include "calendar/error.h"
#include "calendar/legacy_strings.h"
#include "calendar/money.h"
#include "frame/connections.h"
#include "frame/context.h"
#include "frame/fields.h"
#include "frame/lookups.h"
#include "frame/prompter.h"
#include "frame/sql.h"
#include "frame/sqlparts.h"
#include "salarysheet/legacy_strings.h"
#include "salarysheet/mainsheet.h"
#include "schema/table.h"

#include <array>
#include <cmath>
#include <utility>

namespace hv::salarysheet {

namespace {

// ColumnTotal over a row list: every amount of subtotal row s is the sum of the
// rows below it that point to it. Rows 0 and 1 belong to no office.
void sumOffice(QList<SheetRow> &rows, int s, const SheetLayout &lay)
{
    // An office's rows lie together right below its subtotal, so the scan stops at the first row
    // that points elsewhere. With the subtotal in row 2 and staff in rows 3 and 4, row 5, the next
    // office's separator, ends the sum. The scan starts at s + 1 because the subtotal points to
    // itself.
    if (s <= 1 || s >= rows.size())
        return;
    // Row by row, every column at once: each row is read once.
    std::array<Money, MaxAmountColumns> sums{};
    const int count = lay.amountCount();
    for (int r = s + 1; r < rows.size() && rows.at(r).subtotalRow == s; ++r) {
        const SheetRow &row = rows.at(r);
        for (int i = 0; i < count; ++i)
            sums[std::size_t(i)] += Money::of(row.amount(SheetLayout::FirstAmount + i));
    }
    for (int i = 0; i < count; ++i)
        rows[s].setAmount(SheetLayout::FirstAmount + i, sums[std::size_t(i)].value());
}

double sumOfNets(const QList<SheetRow> &rows, int netColumn)
{
    // Adds the subtotals and not the staff rows, so after an edit columnTotal has to run first or
    // the old office sum is counted. Office 0 is left out, as submit leaves it out too.
    Money total;
    for (const SheetRow &r : rows)
        if (r.isSubtotal() && r.sid != 0)
            total += Money::of(r.amount(netColumn));
    return total.value();
}

QList<SheetRow> emptyRows(const SheetLayout &lay)
{
    return {makeRow(RowKind::Header, lay), makeRow(RowKind::Blank, lay)};
}

void markEmpty(SheetRow &row, const QList<int> &columns)
{
    for (int c : columns)
        row.showEmpty(c);
}

// What a saved staff row holds that a save replacing the release's rows must find as loaded.
const QStringList &savedRowColumns()
{
    // The position in this list is the column's index in the SELECT and its bit in
    // SavedStaffRow::nulls. The list has 19 + MaxAllowances names, and a 32-bit mask can hold them
    // only while MaxAllowances is 13 or less. A column added here also needs room in Numbers or
    // Texts.
    static const QStringList columns = [] {
        QStringList c{QStringLiteral("SN"),      QStringLiteral("SID"),     QStringLiteral("TID"),
                      QStringLiteral("Tdate"),   QStringLiteral("tFrom"),   QStringLiteral("tTo"),
                      QStringLiteral("Salary"),  QStringLiteral("Grade"),   QStringLiteral("PF"),
                      QStringLiteral("Ins"),     QStringLiteral("HMValue"), QStringLiteral("Festival"),
                      QStringLiteral("Poshak")};
        for (int i = 1; i <= MaxAllowances; ++i)
            c << QStringLiteral("A%1").arg(i);
        c << QStringLiteral("Total") << QStringLiteral("MC") << QStringLiteral("GTotal") << QStringLiteral("MP")
          << QStringLiteral("NTotal") << QStringLiteral("Status");
        return c;
    }();
    return columns;
}

// Where each of savedRowColumns() is kept in a SavedStaffRow: the dates and the
// status as texts, every other column as a number.
struct SavedSlot {
    bool text = false;
    int at = 0;
};

const std::vector<SavedSlot> &savedSlots()
{
    // Numbers and texts are counted separately in list order: SN, SID and TID get numbers 0 to 2,
    // Tdate, tFrom and tTo texts 0 to 2, Salary number 3, and Status text 3.
    static const std::vector<SavedSlot> places = [] {
        const QStringList texts{QStringLiteral("Tdate"), QStringLiteral("tFrom"), QStringLiteral("tTo"),
                                QStringLiteral("Status")};
        std::vector<SavedSlot> s;
        int numbers = 0, text = 0;
        for (const QString &c : savedRowColumns())
            s.push_back(texts.contains(c) ? SavedSlot{true, text++} : SavedSlot{false, numbers++});
        return s;
    }();
    return places;
}

} // namespace

// One database row in the shape that load and save compare. Numbers covers the 10 numeric columns
// before the allowances, the allowances, and the 5 after them; Texts covers the three dates and
// Status. A Null leaves its slot at the default, so only its bit tells it from a real 0 or an
// empty text.
struct SavedStaffRow {
    static constexpr int Numbers = 10 + MaxAllowances + 5, Texts = 4;
    std::array<double, Numbers> numbers{};
    std::array<QString, Texts> texts;
    quint32 nulls = 0;                      // bit c: column c of savedRowColumns() is Null
    QList<std::pair<int, QVariant>> others; // a value neither number nor text, as read

    // Still what was loaded: the same Nulls and texts, the numbers to the paisa.
    bool holds(const SavedStaffRow &loaded) const
    {
        if (nulls != loaded.nulls || texts != loaded.texts || others.size() != loaded.others.size())
            return false;
        // A loaded 100.00 against 100.004 now still holds, while a difference of 0.01 does not.
        // The test is negated so that a NaN, which makes the comparison false, counts as changed.
        for (int i = 0; i < Numbers; ++i)
            if (!(std::abs(numbers[i] - loaded.numbers[i]) < 0.005))
                return false;
        for (qsizetype i = 0; i < others.size(); ++i)
            if (others.at(i).first != loaded.others.at(i).first ||
                !stillHoldsValue(others.at(i).second, loaded.others.at(i).second))
                return false;
        return true;
    }
};

namespace {

// The release's saved staff rows by SN, read straight as numbers and texts;
// locked against other saves on PostgreSQL (SQLite's write transaction holds the
// whole file already).
std::vector<SavedStaffRow> readSavedRows(const QSqlDatabase &db, int tranId, bool lock)
{
    QStringList quoted;
    for (const QString &c : savedRowColumns())
        quoted << qi(c);
    // sameRows compares by position, so the order by SN is part of the result. Only save asks for
    // the lock: a row lock lasts until its transaction ends, and load opens none.
    const QString sql = QStringLiteral("SELECT %1 FROM SalaryProfile WHERE TrID = ? ORDER BY SN%2")
                            .arg(quoted.join(QStringLiteral(", ")),
                                 lock && isPostgres(db) ? QStringLiteral(" FOR UPDATE") : QString());
    const std::vector<SavedSlot> &places = savedSlots();
    const int columns = int(places.size());
    std::vector<SavedStaffRow> rows;
    forEachRow(db, sql, QVariantList{tranId}, [&](const Row &r) {
        SavedStaffRow &s = rows.emplace_back();
        for (int c = 0; c < columns; ++c) {
            const SavedSlot slot = places[c];
            if (slot.text) {
                if (r.isNull(c))
                    s.nulls |= 1u << c;
                else
                    s.texts[slot.at] = r.text(c);
                continue;
            }
            // NaN is the fallback that marks a value not read as a number; it may then be Null,
            // which sets the bit, or something else, which is kept as read with its column.
            const double d = r.number(c, qQNaN());
            if (!std::isnan(d))
                s.numbers[slot.at] = d;
            else if (r.isNull(c))
                s.nulls |= 1u << c;
            else
                s.others.append({c, r.value(c)});
        }
    });
    return rows;
}

// A row as Save writes it (values in the order of columns), as readSavedRows reads it back.
class WrittenRows {
public:
    // Finds each compared column's place in the written values once. indexOf gives -1 for a column
    // that save does not write, such as A4 onwards when the layout has three allowances, and
    // operator() takes that as Null.
    explicit WrittenRows(const QStringList &columns)
    {
        for (const QString &c : savedRowColumns())
            at_.push_back(columns.indexOf(c));
    }

    SavedStaffRow operator()(const QVariantList &values) const
    {
        const std::vector<SavedSlot> &places = savedSlots();
        SavedStaffRow s;
        for (int c = 0; c < int(places.size()); ++c) {
            const qsizetype i = at_[c];
            const QVariant v = i < 0 ? QVariant() : values.at(i);
            // Null as the engines take it: also a null text.
            if (v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isNull())) {
                s.nulls |= 1u << c;
                continue;
            }
            if (places[c].text)
                s.texts[places[c].at] = v.toString();
            else
                s.numbers[places[c].at] = v.toDouble();
        }
        return s;
    }

private:
    std::vector<qsizetype> at_;
};

bool sameRows(const std::vector<SavedStaffRow> &now, const std::vector<SavedStaffRow> &loaded)
{
    if (now.size() != loaded.size())
        return false;
    for (size_t r = 0; r < now.size(); ++r)
        if (!now[r].holds(loaded[r]))
            return false;
    return true;
}

} // namespace

std::optional<PeriodRefusal> periodRefusal(const QString &fromText, const QString &toText)
{
    // Read as the box reads on leaving it: a blank or half-typed date is the empty date.
    const auto refusal = [](const QString &text, bool from) -> std::optional<PeriodRefusal> {
        const QString date = CorrectDateBox(text);
        if (date == hv::legacy::kEmptyDate)
            return PeriodRefusal{from, from ? MsgEnterFromDate : MsgEnterToDate};
        if (CheckDateText(date) != 5)
            return PeriodRefusal{from, from ? MsgValidFromDate : MsgValidToDate};
        return std::nullopt;
    };
    if (auto r = refusal(fromText, true))
        return r;
    return refusal(toText, false);
}

int editableColour(const QList<int> &editable, int column)
{
    return editable.contains(column) ? ColourEditable : ColourSheet;
}

int SheetRule::staffCellColour(const SheetRow &row, int column, const SheetLayout &lay) const
{
    if (column == SheetLayout::SalaryGrade && row.amount(lay.addDeduct()) != 0)
        return ColourDeduction;
    QList<int> editable{SheetLayout::Salary, SheetLayout::HMValue, lay.dress(), lay.addDeduct()};
    // Of the allowances only the first is coloured as editable, and with n = 0 there is none to
    // ask for.
    if (lay.n > 0)
        editable << lay.allowance(0);
    if (row.status == StatusPermanent)
        editable << SheetLayout::Grade << SheetLayout::PF << SheetLayout::Ins;
    else
        editable << lay.festival();
    return editableColour(editable, column);
}

int SheetRule::monthsOf(const SheetRow &, const RuleContext &c) const
{
    // 0 months count as 1 here, while profileValues saves the 0 unchanged.
    return c.inputs.months == 0 ? 1 : c.inputs.months;
}

int monthsFromHost(const SalarySheetHost &host, int current)
{
    switch (host.monthsOption()) {
    case SalarySheetHost::MonthsOption::OneMonth:
        return 1;
    case SalarySheetHost::MonthsOption::FourMonths:
        return 4;
    case SalarySheetHost::MonthsOption::None:
        break;
    }
    return current;
}

SalarySheet::SalarySheet(SalarySheetHost &host) : host_(host), rows_(emptyRows(layout_))
{
    headers_ = layout_.headers({});
    // Nothing read yet: an edited release must not be saved as an empty sheet.
    whole_.failed();
}

// Defined here, where SavedStaffRow is a complete type: savedRows_ holds a vector of them, and
// destroying that needs the full definition.
SalarySheet::~SalarySheet() = default;

void SalarySheet::takeHostMonths()
{
    inputs_.months = monthsFromHost(host_, inputs_.months);
}

RuleContext SalarySheet::makeContext(const Snapshot &snapshot, bool withFestival, bool withDress,
                                     double savedTotal) const
{
    // Built anew for each use, because pfEdited and partCalcApplying are read from the working
    // context at that moment. The festival and dress flags are passed in: load takes them from the
    // host, later calls pass the values load kept.
    RuleContext c{snapshot, inputs_};
    c.withFestival = withFestival;
    c.withDress = withDress;
    c.editing = editing_;
    c.pfEdited = ctx().pfEdited;
    c.partCalcApplying = ctx().partCalcApplying;
    c.savedTotal = savedTotal;
    return c;
}

bool SalarySheet::load(const SheetRule &rule)
{
    // Reading and computing are done in local variables, and the members are replaced only near
    // the end, so an AppError on the way leaves the old rows on show. A rule that returns no
    // selection also leaves them, but without marking the load as failed.
    try {
        const std::optional<StaffSelection> selection = rule.select(inputs_, ctx().selectedRID);
        if (!selection)
            return false;
        // Read before the rows shown: a save made in between is then found changed, never taken as loaded.
        std::optional<SavedRows> saved;
        if (const int tranId = ctx().salaryTranID; tranId > 0)
            saved = SavedRows{tranId, readSavedRows(mainDb(), tranId, false)};
        auto snapshot = std::make_unique<Snapshot>(readSnapshot(*selection, inputs_.from, ctx().office.fYearLabel,
                                                                      snapshot_ ? snapshot_->staff.size() : 0));
        // prepare comes before the layout and the context are taken and before fill: the
        // saved-release rule sets the snapshot's sheetVariant here and reads it again for its
        // rows.
        rule.prepare(*snapshot);
        const SheetLayout lay = snapshot->layout;
        const RuleContext c = makeContext(*snapshot, host_.withFestival(), host_.withDress(), 0);

        QList<SheetRow> rows = emptyRows(lay);
        // Header, blank, closing row, and per office a separator and a subtotal.
        qsizetype offices = 0;
        for (qsizetype i = 0; i < snapshot->staff.size(); ++i)
            offices += i == 0 || snapshot->staff.at(i).sid != snapshot->staff.at(i - 1).sid;
        // With 5 staff rows in 2 offices this reserves 5 + 4 + 3 = 12 places for 11 rows, since
        // the first office's separator is the blank row 1 already counted.
        rows.reserve(snapshot->staff.size() + 2 * offices + 3);
        QList<int> subtotals;
        const QList<int> staffEmpty = rule.emptyAtLoad(lay);
        int sid = -1;
        Office office;
        for (const StaffRecord &s : std::as_const(snapshot->staff)) {
            // An office block is a run of rows with the same sid. The rows are not grouped here,
            // so an office that comes up again after another gets a second block and subtotal, and
            // officeCount_ counts the blocks. The empty test opens the first block even if its sid
            // equals the starting -1.
            if (s.sid != sid || subtotals.isEmpty()) {
                sid = s.sid;
                office = snapshot->offices.value(sid);
                // Row 1 is the first office's separator.
                if (!subtotals.isEmpty())
                    rows.append(makeRow(RowKind::Separator, lay));
                else
                    rows.last().kind = RowKind::Separator;
                SheetRow sub = makeRow(RowKind::Subtotal, lay);
                sub.sid = s.sid;
                sub.name = office.name + OpenBracket + office.number + CloseBracket;
                sub.level = QStringLiteral(" ");
                // The row is not appended yet, so the present size is the index it will get. A
                // subtotal points to itself and each staff row to its office's subtotal.
                sub.subtotalRow = int(rows.size());
                subtotals << sub.subtotalRow;
                rows.append(std::move(sub));
            }
            SheetRow r = makeRow(RowKind::Staff, lay);
            r.sid = s.sid;
            r.rid = office.rid;
            r.tid = s.tid;
            r.post = s.post;
            r.status = s.status;
            r.subtotalRow = subtotals.last();
            // The order matters: recompute works on the amounts fill has set, and under the
            // saved-release rule both recompute and deductionForm go by the variant fill chose.
            rule.fill(r, s, c);
            rule.recompute(r, c);
            markEmpty(r, staffEmpty);
            r.minusZero = rule.deductionForm(r);
            rows.append(std::move(r));
        }
        rows.append(makeRow(RowKind::Blank, lay));
        // Every office's subtotal is the sum of its rows, so the nets agree with the rows saved.
        for (int s : std::as_const(subtotals))
            sumOffice(rows, s, lay);

        // The sheet keeps a pointer to the rule, so the rule must outlive it. The festival and
        // dress flags are kept as well, so a later change in the host does not reach recomputed
        // rows until the next load.
        rule_ = &rule;
        withFestival_ = c.withFestival;
        withDress_ = c.withDress;
        layout_ = lay;
        headers_ = lay.headers(snapshot->allowanceNames);
        staffCount_ = int(snapshot->staff.size());
        officeCount_ = int(subtotals.size());
        snapshot_ = std::move(snapshot);
        rows_ = std::move(rows);
        savedRows_ = std::move(saved);
        currentRow_ = -1;
        pendingSavedTotal_ = 0;
        grandTotal();
        whole_.succeeded();
        return true;
    } catch (const AppError &e) {
        // The sheet stays as it was, but is neither submitted nor saved until a load succeeds.
        whole_.failed();
        prompter().error(e.number(), e.description());
        return false;
    }
}

QString SalarySheet::cellText(int r, int column) const
{
    const SheetRow &row = rows_.at(r);
    if (row.kind == RowKind::Header)
        return headers_.value(column);
    QString text;
    if (column == SheetLayout::Code) {
        if (row.isSubtotal())
            text = QString::number(row.sid);
        else if (row.isStaff())
            text = QStringLiteral(" ");
        return r == currentRow_ ? text + CurrentRowMarker : text;
    }
    if (column == SheetLayout::Name)
        return row.name;
    if (column == SheetLayout::Level)
        return row.level;
    if (layout_.isAmount(column)) {
        if (!row.isStaff() && !row.isSubtotal())
            return {};
        if (row.shownEmpty(column))
            return {};
        const double value = row.amount(column);
        // Only an untouched zero of a staff row shows the minus; setAmount and leaveCell clear
        // minusZero, so a zero that was entered or left shows plain.
        if (value == 0 && row.minusZero && row.isStaff() && column == layout_.addDeduct())
            return QStringLiteral("-") + FormatMoney(0);
        return FormatMoney(value);
    }
    if (column == layout_.subtotalRow())
        return row.isStaff() || row.isSubtotal() ? QString::number(row.subtotalRow) : QString();
    if (!row.isStaff())
        return {};
    if (column == layout_.status())
        return row.status;
    if (column == layout_.office())
        return QString::number(row.sid);
    if (column == layout_.localLevel())
        return QString::number(row.rid);
    return {};
}

int SalarySheet::cellColour(int r, int column) const
{
    const SheetRow &row = rows_.at(r);
    if (row.kind == RowKind::Separator)
        return column >= SheetLayout::FirstAmount && column <= layout_.status() ? ColourSeparator : ColourSheet;
    if (!row.isStaff())
        return ColourSheet;
    return (rule_ ? *rule_ : static_cast<const SheetRule &>(mainSheetRule())).staffCellColour(row, column, layout_);
}

QString SalarySheet::recordsText() const
{
    return QStringLiteral("%1 (%2)").arg(staffCount_).arg(officeCount_);
}

QString SalarySheet::totalText() const
{
    return FormatMoney(total_);
}

void SalarySheet::setAmount(int r, int column, double value)
{
    // r must be an existing row, as it is not checked here. Only the one cell changes, and the
    // row's totals wait for recomputeRow.
    if (!layout_.isAmount(column))
        return;
    SheetRow &row = rows_[r];
    row.setAmount(column, value);
    row.showAmount(column);
    if (column == layout_.addDeduct())
        row.minusZero = false;
}

void SalarySheet::leaveCell(int r, int column)
{
    if (r < 0 || r >= rows_.size() || !layout_.isAmount(column))
        return;
    SheetRow &row = rows_[r];
    // A zero cell that load marked empty becomes a shown zero once it has been left; a cell with
    // an amount stays as it is.
    if ((!row.isStaff() && !row.isSubtotal()) || row.amount(column) != 0)
        return;
    row.showAmount(column);
    if (column == layout_.addDeduct())
        row.minusZero = false;
}

void SalarySheet::recomputeRow(int r)
{
    if (!rule_ || !snapshot_ || r < 0 || r >= rows_.size())
        return;
    // The pending saved total serves one recompute: it is taken and cleared before the rule runs,
    // so the next one gets 0 unless it is set again. The early return above leaves it pending.
    const double saved = pendingSavedTotal_;
    pendingSavedTotal_ = 0;
    SheetRow &row = rows_[r];
    rule_->recompute(row, makeContext(*snapshot_, withFestival_, withDress_, saved));
    // The row totals write their cells, an empty one too.
    for (int c : {int(SheetLayout::SalaryGrade), int(SheetLayout::Sum), layout_.allowanceSum(), layout_.gross(),
                  layout_.total(), layout_.net()})
        row.showAmount(c);
}

int SalarySheet::monthsOf(int r) const
{
    const int months = inputs_.months == 0 ? 1 : inputs_.months;
    if (!rule_ || !snapshot_ || r < 0 || r >= rows_.size() || !rows_.at(r).isStaff())
        return months;
    return rule_->monthsOf(rows_.at(r), makeContext(*snapshot_, withFestival_, withDress_, 0));
}

void SalarySheet::markPartMonth(int r)
{
    if (r >= 0 && r < rows_.size() && rows_.at(r).isStaff())
        rows_[r].partMonth = true;
}

void SalarySheet::columnTotal(int s)
{
    sumOffice(rows_, s, layout_);
}

void SalarySheet::grandTotal()
{
    total_ = sumOfNets(rows_, netColumn());
}

void SalarySheet::submit()
{
    whole_.require();
    QStringList sids, amounts;
    for (const SheetRow &r : std::as_const(rows_)) {
        if (!r.isSubtotal() || r.sid == 0)
            continue;
        // The two lists run in parallel: the amount at a place belongs to the office at the same
        // place. Subtotals are sent as they stand, so they must be up to date.
        sids << QString::number(r.sid);
        amounts << FormatMoney(r.amount(netColumn()));
    }
    WorkingContext &c = ctx();
    c.submittedSIDs = sids.join(QLatin1Char(','));
    c.submittedAmounts = amounts.join(QLatin1Char(','));
    c.salarySubmitted = true;
    c.salaryReplaced = false;
    host_.setReplaceEnabled(true);
}

void SalarySheet::save()
{
    const QSqlDatabase db = mainDb();
    const int tranId = ctx().salaryTranID;
    whole_.require();
    const QString releaseDate = host_.releaseDate();
    Transaction t(db);
    // The staff rows the last load found of this release are replaced only while
    // they still hold what was loaded: read once, locked, and the delete must then
    // remove exactly as many (a row that joined in between is a change too).
    const bool checked = tranId > 0 && savedRows_ && savedRows_->tranId == tranId;
    // Only loaded rows of this same release can be compared. A mismatch throws before the delete,
    // and saveOrReport answers by loading the sheet again.
    if (checked && !sameRows(readSavedRows(db, tranId, true), savedRows_->rows))
        throw ChangedMeanwhile(MsgReleaseChanged);
    // A release number without saved rows is not an edit: its rows are planned by the host's
    // numbers below. After a passed check the loaded list answers this without another query.
    const bool edit =
        checked ? !savedRows_->rows.empty()
                : tranId > 0 &&
                      hasRow(db, QStringLiteral("SELECT 1 FROM SalaryProfile WHERE TrID = ? AND SN IS NOT NULL LIMIT 1"),
                             tranId);

    // Each staff row's release number, all known before anything is written.
    struct Planned {
        int row;
        int trId;
    };
    QList<Planned> planned;
    const ReleaseNumbers numbers = edit ? ReleaseNumbers{} : host_.releaseNumbers();
    for (int r = 1; r < rows_.size(); ++r) {
        const SheetRow &row = rows_.at(r);
        if (!row.isStaff())
            continue;
        if (edit) {
            planned.append({r, tranId});
            continue;
        }
        const auto it = numbers.constFind(row.sid);
        // An office missing from the numbers, or not held and without a positive number, stops the
        // whole save before the first write. A held office is passed over, and its staff rows are
        // not written.
        if (it == numbers.constEnd() || (!it->held && it->tranId <= 0))
            throw AppError(ErrInvalidArgument, MsgNoReleaseNumber.arg(row.sid));
        if (!it->held)
            planned.append({r, it->tranId});
    }

    if (edit) {
        const int removed = execCount(db, QStringLiteral("DELETE FROM SalaryProfile WHERE TrID = ?"), QVariantList{tranId});
        // The lock covers only rows that were there to be read. If 40 were loaded and the delete
        // removes 41, one has joined since, and the exception leaves before the commit.
        if (checked && removed != int(savedRows_->rows.size()))
            throw ChangedMeanwhile(MsgReleaseChanged);
    }

    // What this save writes is what the next save from this sheet must find; within
    // a caller's transaction it is known only when the caller commits, so it stays.
    std::optional<SavedRows> written;
    if (t.isOutermost() && checked)
        written.emplace().tranId = tranId;
    if (!planned.isEmpty()) {
        // Thousands of rows: the bulk path (COPY on PostgreSQL), inside this transaction.
        int sn = getNextID(db, fld::SalaryProfile::SN);
        const QStringList columns = profileColumns();
        const WrittenRows asRead(columns);
        if (written)
            written->rows.reserve(planned.size());
        BulkInsert insert(db, QStringLiteral("SalaryProfile"), columns);
        // Numbers go up by one in sheet order: if the next is 501, three rows get 501 to 503. A
        // later read ordered by SN returns them in the same order.
        for (const Planned &p : std::as_const(planned)) {
            const QVariantList values = profileValues(p.row, sn++, p.trId, releaseDate);
            insert.add(values);
            // New rows may go to other release numbers, office by office; only those of tranId are
            // what the next save compares.
            if (written && p.trId == tranId)
                written->rows.push_back(asRead(values));
        }
        insert.finish();
    }
    addUserRecord(SheetCaption, tranId, SaveAction, releaseDate);
    t.commit();
    if (written)
        savedRows_ = std::move(written);
}

QStringList SalarySheet::profileColumns() const
{
    // Must keep the same order and number as profileValues: 14 columns before the allowances, n
    // allowances and 7 after them, so 24 with n = 3.
    QStringList columns{QStringLiteral("SN"),       QStringLiteral("SID"),    QStringLiteral("TID"),
                        QStringLiteral("TrID"),     QStringLiteral("Tdate"),  QStringLiteral("tFrom"),
                        QStringLiteral("tTo"),      QStringLiteral("Salary"), QStringLiteral("Grade"),
                        QStringLiteral("PF"),       QStringLiteral("Ins"),    QStringLiteral("HMValue"),
                        QStringLiteral("Festival"), QStringLiteral("Poshak")};
    // A1 to An from the n allowance cells; the columns beyond n stay empty.
    for (int i = 1; i <= layout_.n; ++i)
        columns << QStringLiteral("A%1").arg(i);
    columns << QStringLiteral("Total") << QStringLiteral("MC") << QStringLiteral("GTotal") << QStringLiteral("MP")
            << QStringLiteral("NTotal") << QStringLiteral("Status") << QStringLiteral("UID");
    return columns;
}

QVariantList SalarySheet::profileValues(int r, int sn, int trId, const QString &releaseDate) const
{
    const SheetRow &row = rows_.at(r);
    const SheetLayout &lay = layout_;
    const QString &status = ctx().nikasaStatus;
    QVariantList v{sn,
                   row.sid,
                   row.tid,
                   trId,
                   releaseDate.isNull() ? QStringLiteral("") : releaseDate,
                   inputs_.from,
                   inputs_.to,
                   row.amount(SheetLayout::Salary),
                   row.amount(SheetLayout::Grade),
                   row.amount(SheetLayout::PF),
                   row.amount(SheetLayout::Ins),
                   row.amount(SheetLayout::HMValue),
                   row.amount(lay.festival()),
                   row.amount(lay.dress())};
    for (int i = 0; i < lay.n; ++i)
        v << row.amount(lay.allowance(i));
    // Columns and cells go by different names: Total takes the gross, MC the months of the inputs,
    // GTotal the total, MP the add-or-deduct cell and NTotal the net. A null status becomes an
    // empty text, so that it is not stored as Null.
    v << row.amount(lay.gross()) << inputs_.months << row.amount(lay.total()) << row.amount(lay.addDeduct())
      << row.amount(lay.net()) << (status.isNull() ? QStringLiteral("") : status) << ctx().currentUID;
    return v;
}

bool SalarySheet::saveOrReport()
{
    // Handlers are tried in order, so the special errors stand before AppError. A release changed
    // meanwhile is loaded anew, and if that succeeds its rows replace the sheet's unsaved edits;
    // the result is false even then, as nothing was saved.
    try {
        save();
        return true;
    } catch (const ChangedMeanwhile &e) {
        prompter().info(e.description());
        if (rule_)
            load(*rule_);
        return false;
    } catch (const InputRefused &e) {
        prompter().critical(e.description());
        return false;
    } catch (const AppError &e) {
        prompter().error(e.number(), e.description());
        return false;
    }
}

} // namespace hv::salarysheet
