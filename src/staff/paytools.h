#pragma once
// What the pay tools share: whole grade steps, the provident fund of the global
// rates, and the table behind their editable pay grids.
#include "calendar/money.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <vector>

namespace hv::staff {

// A grade amount g in whole steps of s: the remainder is taken of both
// operands rounded half to even; a remainder above 0 adds one step. A step of
// 0 (or less) gives 0. 1250 with 500 gives 1500; 1500 stays 1500.
double wholeSteps(double g, double s);

// The provident fund of the first OtherSetting row: PF % of an amount when its
// type is "Percent", else PF as a fixed amount; 0 without a row. Read once, used
// for every row of a listing.
class PfRule {
public:
    static PfRule read(const QSqlDatabase &db);
    double of(double amount) const;

private:
    bool any_ = false;
    bool percent_ = false;
    double pf_ = 0;
};

// Each listing's amounts formatted once (calendar/money.h).
using hv::AmountTexts;

// How a pay-grid cell is drawn and whether it opens.
enum class CellColour {
    Sheet,   // the grid's light orange
    White,   // to be typed into or looked at
    Magenta, // in the last posted grade batch
    Locked,  // drawn as Sheet, never edited
};

// A pay grid's cells: the headings and one text row per listed staff member
// (a fresh grid holds one empty row).
struct PayTable {
    QStringList headings;
    QList<QStringList> cells;
    QList<QList<CellColour>> colours;

    int rowCount() const { return int(cells.size()); }
    int columnCount() const { return int(headings.size()); }
    // An empty grid of that many rows (0 counts as 1).
    void reset(const QStringList &headings, int rows);
    // No rows at all, for a listing that appends them (and then ends with ensureRow).
    void clearRows() { cells.clear(); colours.clear(); }
    // Appends an empty row; returns its index.
    int appendRow();
    // The one empty row of a fresh grid when nothing was listed.
    void ensureRow() { if (cells.isEmpty()) appendRow(); }
    QString text(int row, int column) const;
    double number(int row, int column) const; // the text read as a number, "¤" ignored
    void set(int row, int column, const QString &text);
    void setAmount(int row, int column, double amount); // "0.00", rounded to the paisa
    void showZero(int row, int column);                 // an empty or zero cell becomes "0.00"
    CellColour colour(int row, int column) const;
    void paint(int row, int column, CellColour colour);
};

// What the editor writes back into a cell: the value with "0.00" when above 0, else nothing.
QString editedCellText(const QString &typed);

// The staff key of an id cell: the number before the first blank, "¤" ignored.
int idOfCell(const QString &cell);

} // namespace hv::staff
