/*
 * Reads, edits and stores one salary scale per post level, in one table for new scales and another
 * for old ones. A grid picks a level, loads its row into text cells, recomputes the derived cells
 * after each entry and turns the cells back into a row on saving. The cells are the working state:
 * amounts are parsed from their text and formatted back into it. The level's key, with 0 for none
 * chosen, decides whether cells can be edited or saved, and the allowance headings decide how many
 * columns there are.
 */
#include "payrules/scalegrid.h"

#include "calendar/error.h"
#include "calendar/money.h"
#include "frame/connections.h"
#include "frame/context.h"
#include "frame/kit/entrymode.h"
#include "frame/lookups.h"
#include "frame/prompter.h"
#include "frame/rights.h"
#include "frame/sql.h"
#include "payrules/allowances.h"
#include "payrules/rates.h"

namespace hv::payrules {

namespace {

constexpr Field NewScaleKey = fld::SalarySheet::SN;
constexpr Field OldScaleKey = fld::SalarySheet1::SN;

// The value columns after SN and LID, in the order of ScaleRow.
const QString ValueColumns = QStringLiteral("Salary, Grade, PF, Ins, A1, A2, A3, A4, A5, A6, A7, A8, "
                                            "Festival, Limits, HMValue, Poshak");

double cellValue(const QString &text)
{
    return Val(text);
}

} // namespace

QString scaleTableName(ScaleKind kind)
{
    return kind == ScaleKind::New ? QStringLiteral("SalarySheet") : QStringLiteral("SalarySheet1");
}

// Gives nullopt when the level has no row; with several, the lowest SN wins. Values are taken by
// position, so the reads must follow the order of ValueColumns.
std::optional<ScaleRow> readScale(ScaleKind kind, int lid)
{
    const auto r = firstRow(mainDb(),
                            QStringLiteral("SELECT %1 FROM %2 WHERE LID = ? ORDER BY SN LIMIT 1")
                                .arg(ValueColumns, scaleTableName(kind)),
                            lid);
    if (!r)
        return std::nullopt;
    ScaleRow s;
    int i = 0;
    s.salary = doubleOr(r->value(i++));
    s.grade = doubleOr(r->value(i++));
    s.pf = doubleOr(r->value(i++));
    s.ins = doubleOr(r->value(i++));
    for (double &a : s.allowance)
        a = doubleOr(r->value(i++));
    s.festival = doubleOr(r->value(i++));
    s.limits = doubleOr(r->value(i++));
    s.hmValue = doubleOr(r->value(i++));
    s.poshak = doubleOr(r->value(i++));
    return s;
}

// Replaces the level's row by delete and insert. Both run in one transaction, so a failed insert
// does not cost the level its old row. The 19 values are SN, LID, the 16 of ValueColumns and the
// user, and must be appended in that order. A New scale also leaves a user record.
void writeScale(ScaleKind kind, int lid, const ScaleRow &s)
{
    const QSqlDatabase db = mainDb();
    const QString table = scaleTableName(kind);
    inTransaction(db, [&] {
        exec(db, QStringLiteral("DELETE FROM %1 WHERE LID = ?").arg(table), lid);
        const int sn = getNextID(db, kind == ScaleKind::New ? NewScaleKey : OldScaleKey);
        QVariantList v{sn, lid, s.salary, s.grade, s.pf, s.ins};
        for (double a : s.allowance)
            v << a;
        v << s.festival << s.limits << s.hmValue << s.poshak << ctx().currentUID;
        exec(db,
             QStringLiteral("INSERT INTO %1 (SN, LID, %2, UID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                            "?, ?, ?)")
                 .arg(table, ValueColumns),
             v);
        if (kind == ScaleKind::New)
            addUserRecord(WindowCaption, lid, CaptionUpdate);
    });
}

void deleteScale(ScaleKind kind, int lid)
{
    exec(mainDb(), QStringLiteral("DELETE FROM %1 WHERE LID = ?").arg(scaleTableName(kind)), lid);
}

// The rates are wrapped as functions, not read once, so each recompute asks for them with the base
// of that moment.
RateSource storedRates()
{
    return RateSource{[](double base) { return GetGrade(base); }, [](double base) { return GetPF(base); }};
}

ScaleGrid::ScaleGrid(ScaleKind kind, RateSource rates)
    : kind_(kind), rates_(std::move(rates))
{
    total = FormatMoney(0);
}

// Finds the chosen level again by key, since its position may have changed in the new list. If the
// level is gone, the choice is dropped and the cells are emptied, so no amounts stay on view
// without a level.
void ScaleGrid::setLevelItems(const QStringList &items)
{
    levelItems = items;
    levelIndex = -1;
    for (int i = 0; i < items.size(); ++i) {
        if (key != 0 && leadingKey(items.at(i)) == key) {
            levelIndex = i;
            break;
        }
    }
    if (key != 0 && levelIndex < 0) {
        key = 0;
        empty();
    }
}

// An index outside the list, such as -1 for no selection, is ignored. levelIndex moves only after
// load() returns, so an exception leaving it keeps the earlier index.
void ScaleGrid::pick(int index)
{
    if (index < 0 || index >= levelItems.size())
        return;
    const int chosen = leadingKey(levelItems.at(index));
    load(chosen);
    levelIndex = index;
}

// Cells not yet saved are replaced by the stored ones. With no level chosen, the columns are still
// rebuilt to follow the current headings.
void ScaleGrid::reloadChosen()
{
    if (key != 0)
        load(key);
    else
        build();
}

int ScaleGrid::columnWidth(int col) const
{
    switch (col) {
    case SalaryColumn:
    case SalaryGradeColumn:
    case PFColumn:
        return 1000;
    case GradeColumn:
    case InsColumn:
        return 800;
    default:
        return col == dressColumn() ? 1000 : 0;
    }
}

bool ScaleGrid::isComputed(int col) const
{
    return col == SalaryGradeColumn || col == PFColumn || col == PayTotalColumn || col == allowanceTotalColumn() ||
           col == grandTotalColumn();
}

void ScaleGrid::setCell(int col, const QString &text)
{
    if (col >= 0 && col < cells_.size())
        cells_[col] = text;
}

// Lays out seven fixed columns, one per heading, then five closing ones: 3 headings give 15. The
// limit is checked before any member changes, so too many headings leave the old layout standing.
void ScaleGrid::build()
{
    const QList<AllowanceHeading> headings = readAllowances();
    if (headings.size() > MaxAllowanceColumns)
        throw AppError(ErrSubscriptOutOfRange,
                       QStringLiteral("Subscript out of range: the scales hold %1 allowance columns, %2 headings are set.")
                           .arg(MaxAllowanceColumns)
                           .arg(headings.size()));
    headings_ = int(headings.size());
    headers_ = QStringList{QStringLiteral("tna"),    QStringLiteral("u|]*"),   QStringLiteral("hDdf"),
                           QStringLiteral(";=sf]if"), QStringLiteral("aLdf"), QStringLiteral("hDdf"),
                           QStringLiteral("k|=c=eQf")};
    for (const AllowanceHeading &h : headings)
        headers_ << h.name;
    headers_ << QStringLiteral("hDdf eQf") << QStringLiteral("s\u00DAn hDdf") << QStringLiteral("kj{ vr{")
             << QStringLiteral("kf]zfs") << QStringLiteral("clGtd tna");
    empty();
}

// Leaves the key alone; a caller dropping the level clears it too. The column layout must be set
// before this runs.
void ScaleGrid::empty()
{
    cells_ = QStringList();
    for (int c = 0; c < columnCount(); ++c)
        cells_ << QString();
    total = FormatMoney(0);
}

void ScaleGrid::load(int lid)
{
    whole_.run([&] {
        const std::optional<ScaleRow> stored = readScale(kind_, lid);
        // A level without a stored row is shown as a zero row, ready to be filled in.
        const ScaleRow s = stored.value_or(ScaleRow{});
        // Every amount's text before the grid changes: one that cannot be shown leaves it as it was.
        const QString salary = FormatMoney(s.salary), grade = FormatMoney(s.grade), pf = FormatMoney(s.pf),
                      ins = FormatMoney(s.ins), hm = FormatMoney(s.hmValue), poshak = FormatMoney(s.poshak),
                      limits = FormatMoney(s.limits);
        // The stored festival amount is not shown: the cell starts as salary + grade.
        const QString festival = FormatMoney(s.salary + s.grade);
        QStringList allowances;
        for (double a : s.allowance)
            allowances << FormatMoney(a);
        // Empties the cells and may change the column count, so it has to come before the first
        // setCell().
        build();
        key = lid;
        setCell(SalaryColumn, salary);
        setCell(GradeColumn, grade);
        setCell(PFColumn, pf);
        setCell(InsColumn, ins);
        setCell(HMColumn, hm);
        for (int n = 0; n < headings_; ++n)
            setCell(FirstAllowanceColumn + n, allowances.at(n));
        setCell(festivalColumn(), festival);
        setCell(dressColumn(), poshak);
        setCell(ceilingColumn(), limits);
        recompute();
    });
}

// Derives the computed cells from the typed ones. With salary 20000, grade 500, PF 2050, insurance
// 200, HM 300 and allowances of 1000, salary plus grade is 20500, the pay total 22750, the
// allowance total 1300 and the grand total 24050.
void ScaleGrid::recompute()
{
    if (cells_.isEmpty())
        return; // not built yet
    const double S = cellValue(cell(SalaryColumn));
    // A grade of zero counts as not given and is filled from the rate; any other grade is kept.
    // PF, in contrast, is worked out anew each time, so a loaded PF is replaced. It needs the
    // grade settled first.
    if (cellValue(cell(GradeColumn)) == 0)
        setCell(GradeColumn, FormatMoney(rates_.grade ? rates_.grade(S) : 0));
    const double G = cellValue(cell(GradeColumn));
    setCell(PFColumn, FormatMoney(rates_.pf ? rates_.pf(AddMoney(S, G)) : 0));
    const double P = cellValue(cell(PFColumn));
    const double I = cellValue(cell(InsColumn));
    const double H = cellValue(cell(HMColumn));
    double A = 0;
    for (int n = 0; n < headings_; ++n)
        A += cellValue(cell(FirstAllowanceColumn + n));
    setCell(SalaryGradeColumn, FormatMoney(S + G));
    setCell(PayTotalColumn, FormatMoney(S + G + P + I));
    setCell(allowanceTotalColumn(), FormatMoney(H + A));
    setCell(grandTotalColumn(), FormatMoney(S + G + P + I + H + A));
    // On a New scale the festival cell follows salary plus grade at each recompute; an Old scale
    // keeps what the cell holds.
    if (kind_ == ScaleKind::New)
        setCell(festivalColumn(), FormatMoney(S + G));
    total = cell(grandTotalColumn());
}

bool ScaleGrid::canEdit(int col) const
{
    return key != 0 && col >= 0 && col < cells_.size() && !isComputed(col);
}

// A zero amount opens as an empty box, so typing does not start behind a 0.
QString ScaleGrid::editorStartText(const QString &text)
{
    return Val(text) == 0 ? QString() : text;
}

// Only amounts above zero are kept: "-5" becomes an empty cell, just like "0".
QString ScaleGrid::enteredText(const QString &typed)
{
    const double v = Val(typed);
    return v > 0 ? FormatMoney(v) : QString();
}

void ScaleGrid::editorEntered()
{
    updateEnabled = false;
}

void ScaleGrid::commit(int col, const QString &typed)
{
    setCell(col, enteredText(typed));
    recompute();
}

// Ends the pause in updating that editorEntered() began, but only for a total above zero;
// otherwise the flag stays as it was.
void ScaleGrid::editorLeft()
{
    recompute();
    if (Val(total) > 0)
        updateEnabled = true;
}

// Clearing the grade brings back the rate's grade, because recompute() fills an empty one.
void ScaleGrid::clearCell(int col)
{
    setCell(col, QString());
    recompute();
}

// Allowance slots beyond the current headings have no cell and keep the initial value of ScaleRow.
ScaleRow ScaleGrid::row() const
{
    ScaleRow s;
    s.salary = amountBoxValue(cell(SalaryColumn));
    s.grade = amountBoxValue(cell(GradeColumn));
    s.pf = amountBoxValue(cell(PFColumn));
    s.ins = amountBoxValue(cell(InsColumn));
    s.hmValue = amountBoxValue(cell(HMColumn));
    for (int n = 0; n < headings_ && n < MaxAllowanceColumns; ++n)
        s.allowance[size_t(n)] = amountBoxValue(cell(FirstAllowanceColumn + n));
    s.festival = amountBoxValue(cell(festivalColumn()));
    s.poshak = amountBoxValue(cell(dressColumn()));
    s.limits = amountBoxValue(cell(ceilingColumn()));
    return s;
}

void ScaleGrid::save()
{
    if (!hasRight(Right::GAdd, ctx().currentUID)) {
        prompter().critical(NoAddAuthority);
        return;
    }
    whole_.require();
    if (key == 0) {
        prompter().critical(SelectLevelFirst);
        return;
    }
    writeScale(kind_, key, row());
}

// Applies to Old scales with a level chosen. The level stays chosen afterwards, and loading it
// again finds no row and so shows the zero scale.
void ScaleGrid::deleteChosen()
{
    if (kind_ != ScaleKind::Old || key == 0)
        return;
    if (!prompter().ask(AskDeleteScale, true))
        return;
    deleteScale(kind_, key);
    load(key);
}

} // namespace hv::payrules
