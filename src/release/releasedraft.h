#pragma once
// The release being entered in the window "NIKASA DETAILS", free of widgets:
// the offices listed for a new release or read back from a saved one, one
// amount per expense heading, the marks of amounts already released, the
// totals, the search and the mode. ReleaseGridModel shows it, and
// ReleaseEntryWindow (entrywindow.h) is its face.
//
// Grid columns: 0 serial, 1 office, 2 account, heading i (0-based, in RemID
// order) in column i + 3, then the office id and the local-level id (hidden).
//
//   ReleaseDraft d;                 // headings read once, on MainConn
//   d.listOffices(rid, {});         // a new release: the offices of a local level
//   d.examineColumn(3, d.markKey(boxes));
//   if (d.canOpen(row, 3)) d.writeCell(row, 3, typed);
#include "release/queries.h"

#include "calendar/datebox.h"
#include "frame/kit/export.h"

#include <QHash>
#include <QList>
#include <functional>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

namespace hv::release {

inline const QString EntryCaption = QStringLiteral("NIKASA DETAILS");
// The window's name, and the action that opens it.
inline const QString EntryObjectName = QStringLiteral("Master");

// Messages of the window.
inline const QString PickLocalLevelsMsg = QStringLiteral("Select Resource Centre from the list.");
inline const QString TypeLocalLevelMsg = QStringLiteral("Select Resource Centre of school.");
inline const QString PickLevelGroupMsg = QStringLiteral("Select Level of schoo from the list.");
inline const QString EnterCurrentDateMsg = QStringLiteral("Enter current date.");
inline const QString ProperLevelMsg = QStringLiteral("Select Proper list from the list.");
inline const QString ProperTypeMsg = QStringLiteral("Select Disbursement Type from the list.");
inline const QString EnterValidDateMsg = QStringLiteral("Enter valid date.");
inline const QString ProperLetterMsg = QStringLiteral("Select proper letter no from the list.");

// The character at the end of the current row's serial.
inline constexpr char16_t RowMark = 169;

// Colours as the grid stores them (0x00BBGGRR).
inline constexpr unsigned ReleasedColour = 8438015; // light orange: already released
inline constexpr unsigned RepaintColour = 16777215; // white: the release's own amounts while editing
inline constexpr unsigned LockedColour = 255;       // red: an office locked against payment

enum class EntryMode { Browsing, Adding, Editing };

// What the selection boxes of the window hold.
struct EntryBoxes {
    bool allLevels = false;  // ChRC
    bool someLevels = false; // ChAny
    QList<int> pickedRids;   // the items selected in LstReSource2, in list order
    QString source;          // TxtSource
    int rid = 0;             // LblRid
    QString level;           // TxtLevel
    QString status;          // TxtStatus
    QString months;          // TxtMonths
    QString letter;          // LstLetter
    QString date;            // TxtDate, as shown
};

// Which saved releases count when a column's released amounts are looked up.
struct MarkKey {
    QString level;  // the level group
    QString status; // the instalment
    int month = 0;  // counts only for a monthly release
};

// A refusal of Add or of the save: its message (already shown) and the box that takes the focus.
enum class EntryBox { None, Source, Level, Status, Date, Letter };
struct Refusal {
    EntryBox focus = EntryBox::None;
    DateBoxCheck date; // a refusal on the date: how the box is to be repaired and selected
};

// One local level as the lists show it.
struct LocalLevel {
    int rid = 0;
    QString name;
    QString item() const; // "07 Name"
};

// What the boxes take from the first row of a saved release.
struct ShownRelease {
    int tranId = 0;
    QString level, status, date;
    int rid = 0;
    QString source; // the local level's name, the none marker when missing
    int letter = 0;
    int month = 0;
};

class ReleaseDraft {
public:
    enum class Back { Plain, Released, Repainted };

    struct Row {
        int serial = 0;    // the serial the row gets when saved, or its SN
        QString name;      // the office's name
        int staff = 0;     // its staff records
        QString account;   // the office's AcNo, as typed
        int sid = 0, rid = 0;
        bool locked = false;
        QStringList cells; // one per heading: "" or "0.00" text
        QList<Back> backs;
        bool boldName = false, boldAccount = false; // search hits
        QVariantList held; // a shown row: its heldColumns() as read, for the save's check
    };

    static constexpr int SerialColumn = 0, OfficeColumn = 1, AccountColumn = 2, FirstHeadingColumn = 3;

    // Reads the headings (fixed for the life of the draft).
    explicit ReleaseDraft(const QSqlDatabase &db);
    ReleaseDraft();

    const QList<Heading> &headings() const { return headings_; }
    int headingCount() const { return int(headings_.size()); }
    int columnCount() const { return headingCount() + 5; }
    int officeIdColumn() const { return headingCount() + 3; }
    int levelIdColumn() const { return headingCount() + 4; }
    bool isHeadingColumn(int column) const;
    // The heading of a heading column; nullptr for another column.
    const Heading *headingOf(int column) const;
    bool isSalaryColumn(int column) const;
    QString headerText(int column) const;

    // --- the grid -------------------------------------------------------------------
    const QList<Row> &rows() const { return rows_; }
    int rowCount() const { return int(rows_.size()); }
    bool isOfficeRow(int row) const { return row >= 0 && row < rowCount(); }
    // A cell's text without the row mark; the mark is added by the model.
    QString cellText(int row, int column) const;
    Back back(int row, int column) const;
    int markedRow() const { return markedRow_; }

    // --- lists of the boxes --------------------------------------------------------
    QList<LocalLevel> localLevels() const;
    QList<int> letterIds() const;
    // Dates of saved releases with a non-zero total (of the local level, 0 for all).
    QStringList releaseDates(int rid) const;
    // Release numbers (of the local level, 0 for all; of the date unless empty or the all entry).
    QList<int> releaseNumbers(int rid, const QString &date) const;
    bool letterExists(int lid) const;

    // --- modes ----------------------------------------------------------------------
    EntryMode mode() const { return mode_; }
    bool adding() const { return mode_ == EntryMode::Adding; }
    bool editing() const { return mode_ == EntryMode::Editing; }
    // The release in the grid that Sho&w read; 0 when none.
    int shownTranId() const { return shownTranId_; }
    // The offices of the last new-release listing (the salary preview's).
    const QList<int> &loadedOffices() const { return loadedOffices_; }

    // "&Add": the checks in their order, then the adding mode and the listing.
    // SelectedRIDs is written here. Nothing when the add was cancelled instead
    // (the draft is browsing again) or the offices are listed; else the refusal.
    struct AddOutcome {
        enum Kind { Listed, Cancelled, Refused } kind = Refused;
        Refusal refusal;
    };
    // progress, when given, hears the offices listed of their number.
    using Progress = std::function<void(int done, int of)>;
    AddOutcome add(const EntryBoxes &boxes, const Progress &progress = {});
    void cancelAdd();
    // Lists the offices of a new release (LoadSchool): those of the local levels
    // in rids, else of rid, else every office; by BNum, then SID. A failure
    // leaves an empty grid, browsing, and throws.
    void listOffices(int rid, const QList<int> &rids, const Progress &progress = {});
    // Reads a saved release (Sho&w). Nothing when it has no row (the grid is
    // empty and no release is shown). A failure leaves an empty grid, browsing, and throws.
    std::optional<ShownRelease> show(int tranId);
    // Editing a shown release starts (its button comes with the save) or ends.
    void startEditing();
    void cancelEditing();
    // Back to an empty grid, no release shown; the mode stays.
    void clearGrid();
    // After a save or a delete: browsing, an empty grid, no release shown.
    void endEntry();

    // --- the current cell ------------------------------------------------------------
    // The cell became current: the row mark moves, the selected-row serial and
    // StatementSID follow. Returns the row that lost the mark (-1: none).
    int setCurrent(int row);
    int selectedSerial() const { return selectedSerial_; }

    // --- marks of released amounts ---------------------------------------------------
    MarkKey markKey(const EntryBoxes &boxes) const;
    bool examined(int column) const;
    // Examines a heading column once: while editing its cells are repainted
    // white; otherwise, unless the instalment is sundry, the offices holding an
    // amount above 0 under the heading in a saved release of the key are marked
    // (one query). A failed look-up marks nothing, leaves the column unexamined and throws.
    // progress, when given, hears the office rows gone through of their number.
    void examineColumn(int column, const MarkKey &key, const Progress &progress = {});
    // The offices that one look-up marks (the query behind examineColumn).
    QSet<int> releasedOffices(int headingId, const MarkKey &key) const;
    static SqlPart releasedOfficesSql(int headingId, const MarkKey &key);

    // --- editing cells -----------------------------------------------------------------
    // Whether the editor may open over the cell.
    bool canOpen(int row, int column) const;
    // Writes a typed value: "0.00" text when above 0, else an empty cell.
    void writeCell(int row, int column, const QString &typed);
    void clearCell(int row, int column);

    // --- the salary paste ----------------------------------------------------------------
    // Paste Data: every office's cell of the column becomes "0.00", then each office
    // found in the submitted ids takes its amount ("0.00" text), except a cell
    // marked as released, which stays "0.00" and holds its office back from the
    // sheet's save. An unexamined heading column is examined first; a failed
    // look-up throws before anything is written. Nothing for another column.
    // Returns the last row whose office was found (-1: none), the cell left current.
    int paste(int column, const QString &sids, const QString &amounts, const MarkKey &key);
    // The offices the last paste held at 0.00 under the released mark.
    const QSet<int> &heldOffices() const { return held_; }

    // --- bulk fills ------------------------------------------------------------------------
    // Writes every row of a heading column: the office's amount ("0.00" text, 0.00
    // for an office without one); marked cells get 0.00 unless writeMarked. An
    // unexamined column is examined first (a failed look-up throws, nothing
    // written). Nothing for another column (false).
    bool fillColumn(int column, const QHash<int, double> &amountOfOffice, bool writeMarked, const MarkKey &key);

    // --- totals and status ---------------------------------------------------------------
    double grandTotal() const;               // GetTotal
    double columnTotal(int column) const;    // GetCTotal
    double rowTotal(int row) const;
    // "<BCode> (<AcNo>)"; empty when the office is missing or has no bank code.
    QString bankText(int sid) const;
    // "Total: 1250.5, Bank: NB (0012)" for the row.
    QString statusText(int row) const;

    // --- search -------------------------------------------------------------------
    // The row the next search starts at (0: from the top).
    void setSearchStart(int row) { searchFrom_ = row < 0 ? 0 : row; }
    int searchStart() const { return searchFrom_; }
    struct Hit {
        int row = -1, column = -1;
    };
    // The first office or account cell from the start row on that contains text
    // (case counts); it turns bold and the next search starts below it.
    std::optional<Hit> search(const QString &text);

    // --- save checks and export ----------------------------------------------------
    // The checks before a save, in their order, each message shown; nothing when they pass.
    std::optional<Refusal> checkSave(const EntryBoxes &boxes) const;
    // The grid for CopyGridToExcel: header and office rows, the id columns hidden.
    GridData exportData() const;

    // The columns of a shown row that an update or delete must still find as read:
    // office, date, letter, level, instalment, month, amounts, total, advance, beruju.
    QStringList heldColumns() const;

    // The query texts of the listing and the reload (for the benchmark's raw read).
    SqlPart listingSql(int rid, const QList<int> &rids) const;
    SqlPart showSql(int tranId) const;

private:
    Row emptyRow() const;
    void forgetRows();

    QSqlDatabase db_;
    QList<Heading> headings_;
    QList<Row> rows_;
    QList<bool> examined_;
    EntryMode mode_ = EntryMode::Browsing;
    int shownTranId_ = 0;
    QList<int> loadedOffices_;
    int markedRow_ = -1;
    int selectedSerial_ = 0;
    int searchFrom_ = 0;
    QSet<int> held_;
};

// The office cell: the name, ", b/aGbLM " and the staff count.
QString officeCellText(const QString &name, int staff);

} // namespace hv::release
