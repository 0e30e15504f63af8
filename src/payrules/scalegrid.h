#pragma once
// The new and old salary scales per post level (tables SalarySheet and
// SalarySheet1) and the model of the one-row scale grid of the pay-rules
// window's scale tabs.
#include "payrules/payrules.h"

#include "frame/kit/wholeread.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

namespace hv::payrules {

enum class ScaleKind { New, Old }; // SalarySheet, SalarySheet1

// The scale tables carry eight allowance columns, A1 to A8.
inline constexpr int MaxAllowanceColumns = 8;

struct ScaleRow {
    double salary = 0;
    double grade = 0;   // one grade step
    double pf = 0;
    double ins = 0;
    std::array<double, MaxAllowanceColumns> allowance{}; // A1 .. A8
    double festival = 0;
    double limits = 0;  // ceiling of salary plus grade
    double hmValue = 0; // head-teacher allowance
    double poshak = 0;  // dress allowance
};

QString scaleTableName(ScaleKind kind);

// The level's first row; nothing when it has none. Null amounts read as 0.
std::optional<ScaleRow> readScale(ScaleKind kind, int lid);
// Replaces the level's row as one unit (delete, then insert under the next key);
// the new scale also appends its audit row in that unit. A failed insert keeps
// the old row.
void writeScale(ScaleKind kind, int lid, const ScaleRow &row);
// Removes the level's rows.
void deleteScale(ScaleKind kind, int lid);

// Where the grid takes its rates: GetGrade and GetPF unless a test says otherwise.
struct RateSource {
    std::function<double(double)> grade;
    std::function<double(double)> pf;
};
RateSource storedRates();

// One scale tab: its level list, the chosen level and the one-row grid with
// N + 12 columns, N being the number of allowance headings:
//   0 salary, 1 grade step (proposed when 0), 2 salary + grade (computed),
//   3 provident fund (computed), 4 insurance, 5 salary + grade + PF + insurance
//   (computed), 6 head-teacher allowance, 7 .. N + 6 the allowances,
//   N + 7 allowance total (computed), N + 8 grand total (computed),
//   N + 9 festival (in the new scale recomputed as salary + grade),
//   N + 10 dress, N + 11 ceiling.
// Every written cell is "0.00" text and every later step reads the cells' text,
// so the totals are made of the rounded amounts.
class ScaleGrid {
public:
    explicit ScaleGrid(ScaleKind kind, RateSource rates = storedRates());

    ScaleKind kind() const { return kind_; }

    // The level list (LstLevelList / LstLevelList1) and the chosen level's key
    // (LblLID / LblLID1; 0 for none).
    QStringList levelItems;
    int levelIndex = -1;
    int key = 0;
    // The grand-total box (TxtTotal / TxtTotal1).
    QString total;
    // The "&Update" button: disabled while the cell editor is open, enabled again
    // when the editor is left with a grand total above 0.
    bool updateEnabled = true;

    // The list refilled: the chosen level stays chosen; a level no longer listed
    // is no longer chosen and its grid is emptied.
    void setLevelItems(const QStringList &items);
    // LoadSetting for the picked item.
    void pick(int index);
    // Switching to the tab: the chosen level's row again (its edits dropped), or
    // an empty grid when none is chosen, so a save never writes an empty grid
    // over a stored row.
    void reloadChosen();

    // Grid layout.
    int headingCount() const { return headings_; }
    int columnCount() const { return headings_ + 12; }
    const QStringList &headers() const { return headers_; }
    // Width in twips; 0 leaves the grid's own width.
    int columnWidth(int col) const;
    bool isComputed(int col) const;

    static constexpr int SalaryColumn = 0;
    static constexpr int GradeColumn = 1;
    static constexpr int SalaryGradeColumn = 2;
    static constexpr int PFColumn = 3;
    static constexpr int InsColumn = 4;
    static constexpr int PayTotalColumn = 5;
    static constexpr int HMColumn = 6;
    static constexpr int FirstAllowanceColumn = 7;
    int allowanceTotalColumn() const { return headings_ + 7; }
    int grandTotalColumn() const { return headings_ + 8; }
    int festivalColumn() const { return headings_ + 9; }
    int dressColumn() const { return headings_ + 10; }
    int ceilingColumn() const { return headings_ + 11; }

    // The data row's cells.
    const QStringList &cells() const { return cells_; }
    QString cell(int col) const { return cells_.value(col); }
    void setCell(int col, const QString &text);

    // MakeColumn: the heading row from the allowance headings and an empty data row.
    void build();
    // LoadSetting: the level's stored row (zeros when it has none), recomputed. A
    // row that cannot be shown leaves the grid as it was, and Update writes
    // nothing until a load succeeds.
    void load(int lid);
    // GetTotal: proposes the grade step when it is 0, then the provident fund, the
    // totals and (new scale) the festival cell; the total box takes the grand total.
    void recompute();

    // Cell editing. A cell opens for editing only while a level is chosen and
    // only when it is not computed.
    bool canEdit(int col) const;
    // The editor's text on entering it: a value of 0 becomes empty.
    static QString editorStartText(const QString &text);
    // What a cell takes from the editor: the value "0.00" when above 0, else empty.
    static QString enteredText(const QString &typed);
    void editorEntered();
    // Enter or an arrow key: the cell takes the typed value; recomputed.
    void commit(int col, const QString &typed);
    // The editor left (however): recomputed; Update enabled when the total is above 0.
    void editorLeft();
    // The Delete key: the cell emptied; recomputed.
    void clearCell(int col);

    // The row as the grid shows it.
    ScaleRow row() const;
    // "&Update": needs GAdd and a chosen level; replaces the level's row. The grid
    // is left as it is. InputRefused (nothing written) after a load that failed.
    void save();
    // "&Delete" of the old scale: asks, removes the level's row and loads it again.
    void deleteChosen();

private:
    void empty();

    ScaleKind kind_;
    RateSource rates_;
    int headings_ = 0;
    QStringList headers_;
    QStringList cells_;
    WholeRead whole_;
};

} // namespace hv::payrules
