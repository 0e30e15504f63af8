#pragma once
// Export of lists and grids: tab-separated text on the clipboard and a new empty
// workbook in the legacy font for the user to paste into; and a grid as the HTML
// page "WebReports.html".
//
//   hv::CopyGridToExcel(hv::GridData::fromView(ui.Grid));
//   hv::CopyListToExcel(hv::ListData::fromView(ui.ListView1));
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

class QAbstractItemView;
class QTableView;
class QTreeView;

namespace hv {

struct OfficeIdentity;

inline const QString PasteHint = QStringLiteral("Press [CTRL+V] key to paste the data.");
inline const QString LegacyFontName = QStringLiteral("FONTASY_HIMALI_TT");
inline const QString WebReportsFile = QStringLiteral("WebReports.html");

// A grid as shown: its rows from the first heading row, and which columns are
// hidden (width 0).
struct GridData {
    QList<QStringList> rows;
    QList<bool> hidden; // per column; missing entries count as shown

    // Reads a table view: its column captions as the first row (when the
    // horizontal header is shown), then every model row; hidden and zero-width
    // columns are marked hidden.
    static GridData fromView(const QTableView *view);
};

// A list with column headings: captions and rows (every column, hidden or not).
struct ListData {
    QStringList captions;
    QList<QStringList> rows;

    // Reads a list or tree view's header captions and top-level rows.
    static ListData fromView(const QAbstractItemView *view);
};

// The clipboard text of CopyGridToExcel: office name, district, the heading
// line "cf=j= <FYearLabel> sf] tnaL k|ltj]bg", then one line per row (hidden
// columns skipped; in the first row a cell equal to the visible cell before it
// is written empty); lines joined by CR LF.
QString gridExportText(const GridData &grid, const OfficeIdentity &office);

// The clipboard text of a list: the head lines, then the captions joined by tabs,
// CR LF, then the rows (cells joined by tabs) joined by CR LF.
QString listExportText(const QStringList &headLines, const QStringList &captions, const QList<QStringList> &rows);

// The list form of the register windows: office name and district as head lines.
QString listExportText(const ListData &list, const OfficeIdentity &office);

// Clears the clipboard and puts text on it.
void putOnClipboard(const QString &text);

// The text of a table view's selected cells (the current cell when none is
// selected): rows top to bottom joined by CR LF, each row's cells left to right
// joined by tabs; hidden and zero-width columns are left out. cellText gives a
// cell's text by model row and column.
QString selectionText(const QTableView &view, const std::function<QString(int row, int column)> &cellText);
// Ctrl+C of a grid: the selection's text on the clipboard.
void copySelection(const QTableView &view, const std::function<QString(int row, int column)> &cellText);

// Opens a new empty workbook (sheet font "FONTASY_HIMALI_TT") with the
// desktop's program for it and tells the user "Press [CTRL+V] key to paste the
// data.". The hint shows whether or not a program opens the workbook; a
// workbook that cannot be written is reported as AppError after the hint.
void OpenExcelSheet();

// Writes a new empty workbook whose cells use the legacy font; throws AppError on failure.
void writeEmptyWorkbook(const QString &path);

// The grid export: clipboard text as gridExportText, then OpenExcelSheet.
void CopyGridToExcel(const GridData &grid);
// The list export of the register windows: clipboard text, then OpenExcelSheet.
void CopyListToExcel(const ListData &list);

// The HTML page of a grid: the office heading, the first two rows as column
// headings, the rest as data. Every text is escaped; data cells lose leading
// and trailing blanks; empty cells read "===".
QString gridHtml(const GridData &grid, const OfficeIdentity &office, const QString &todayBS,
                 const QString &pageTitle, const QString &titleLine, const QString &leftHeading);

// Writes gridHtml to "WebReports.html" in the data folder (replacing it) and
// opens it in the default browser. Returns the file's path; throws AppError when
// it cannot be written.
QString GridToHtmlNepali(const GridData &grid, const QString &pageTitle, const QString &titleLine,
                         const QString &leftHeading);

// Opens a file or address with the desktop's program; returns false when none opened it.
using UrlOpener = std::function<bool(const QUrl &)>;
// Replaces the opener (tests); an empty one restores QDesktopServices. Returns the previous.
UrlOpener setUrlOpener(UrlOpener opener);
bool openUrl(const QUrl &url);

} // namespace hv
