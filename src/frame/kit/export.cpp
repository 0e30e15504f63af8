/*
 * Turns a grid or list, read from a Qt view or filled in by the caller, into tab-separated
 * clipboard text or an HTML page. The snapshot types copy display texts out of the model, and the
 * text builders work on those copies, taking the office details as a parameter, so they need
 * neither the view nor the frame's context. The clipboard route puts the text up first, then
 * writes a fresh workbook, shows the paste hint and opens the file. The HTML route replaces one
 * fixed file and opens it. Both end in openUrl, whose replaceable handler is the one piece of
 * state kept between calls.
 */
#include "frame/kit/export.h"

#include "calendar/error.h"
#include "frame/context.h"
#include "frame/kit/prompts.h"
#include "frame/paths.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QClipboard>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSaveFile>
#include <QTableView>
#include <QTemporaryFile>

#include <algorithm>
#include <optional>

#include <xlsxwriter.h>

namespace hv {

namespace {

const QString CrLf = QStringLiteral("\r\n");
const QChar Tab = QLatin1Char('\t');

// The handler lives in a function-local static, so it is ready at the first call and starts empty.
// openUrl takes an empty one to mean the desktop's own service.
UrlOpener &opener()
{
    static UrlOpener current;
    return current;
}

// Rows may differ in length, and the hidden list may be longer or shorter than they are, so the
// widest of them counts. With 3 hidden flags and rows of 2 and 5 cells the result is 5.
qsizetype columnCount(const GridData &grid)
{
    qsizetype n = grid.hidden.size();
    for (const QStringList &row : grid.rows)
        n = qMax(n, row.size());
    return n;
}

bool isHidden(const GridData &grid, qsizetype column)
{
    return column < grid.hidden.size() && grid.hidden.at(column);
}

// A short row reads as if it were padded with empty cells, so callers can walk up to columnCount
// without checking each row's length.
QString cell(const QStringList &row, qsizetype column)
{
    return column < row.size() ? row.at(column) : QString();
}

// Escapes markup characters, and writes every character beyond ASCII as a
// character reference, so the page reads the same in any browser encoding.
QString escapeHtml(const QString &text)
{
    QString out;
    out.reserve(text.size());
    // The source is walked once and the output never read again, so the ampersand of a reference
    // just written is not escaped a second time.
    for (QChar c : text) {
        switch (c.unicode()) {
        case '&':
            out += QStringLiteral("&amp;");
            break;
        case '<':
            out += QStringLiteral("&lt;");
            break;
        case '>':
            out += QStringLiteral("&gt;");
            break;
        case '"':
            out += QStringLiteral("&quot;");
            break;
        default:
            if (c.unicode() < 128)
                out += c;
            else
                out += QStringLiteral("&#%1;").arg(c.unicode());
        }
    }
    return out;
}

// Workbooks of earlier exports are left for the spreadsheet program; a day later they go.
void removeOldWorkbooks(const QDir &folder)
{
    const QDateTime dayAgo = QDateTime::currentDateTime().addDays(-1);
    // The result of remove is ignored: a workbook that cannot be deleted stays and is tried again
    // at the next export.
    for (const QFileInfo &f : folder.entryInfoList({QStringLiteral("Book-*.xlsx")}, QDir::Files))
        if (f.lastModified() < dayAgo)
            QFile::remove(f.absoluteFilePath());
}

QString newWorkbookPath()
{
    const QDir folder(dataSubfolder(QStringLiteral("Temp")));
    removeOldWorkbooks(folder);
    // Opening creates the file under a unique name, so two exports do not share one. Auto-remove
    // is off because the object dies at the return, while the file must stay for
    // writeEmptyWorkbook to write over.
    QTemporaryFile file(folder.filePath(QStringLiteral("Book-XXXXXX.xlsx")));
    file.setAutoRemove(false);
    if (!file.open())
        throw AppError(ErrFile, QStringLiteral("Cannot create a workbook in %1.").arg(folder.path()));
    return file.fileName();
}

} // namespace

GridData GridData::fromView(const QTableView *view)
{
    GridData grid;
    const QAbstractItemModel *model = view->model();
    if (!model)
        return grid;
    const int columns = model->columnCount();
    // A column squeezed to nothing counts as hidden too. One flag is added per model column, so
    // flag c and cell c of a row belong together.
    for (int c = 0; c < columns; ++c)
        grid.hidden << (view->isColumnHidden(c) || view->columnWidth(c) == 0);
    // With the header hidden no caption row is added. The first model row then stands at index 0,
    // where gridExportText applies its rule for headings.
    if (!view->horizontalHeader()->isHidden()) {
        QStringList captions;
        for (int c = 0; c < columns; ++c)
            captions << model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        grid.rows << captions;
    }
    // Rows come from the model, not from what the view shows, so a row hidden in the view is still
    // read.
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < columns; ++c)
            row << model->index(r, c).data(Qt::DisplayRole).toString();
        grid.rows << row;
    }
    return grid;
}

ListData ListData::fromView(const QAbstractItemView *view)
{
    ListData list;
    const QAbstractItemModel *model = view->model();
    if (!model)
        return list;
    const int columns = model->columnCount();
    // Hidden columns stay in, for captions and cells alike, so caption c stands over cell c of the
    // rows read below.
    for (int c = 0; c < columns; ++c)
        list.captions << model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < columns; ++c)
            row << model->index(r, c).data(Qt::DisplayRole).toString();
        list.rows << row;
    }
    return list;
}

QString gridExportText(const GridData &grid, const OfficeIdentity &office)
{
    const qsizetype columns = columnCount(grid);
    QStringList lines;
    for (qsizetype r = 0; r < grid.rows.size(); ++r) {
        const QStringList &row = grid.rows.at(r);
        QStringList fields;
        // Holds the visible cell to the left as it was read, not as it was written, so a whole run
        // collapses: "Total", "Total", "Total", "Net" becomes "Total", "", "", "Net". Hidden
        // columns are skipped before this is updated and do not break a run.
        QString before;
        bool first = true;
        for (qsizetype c = 0; c < columns; ++c) {
            if (isHidden(grid, c))
                continue;
            const QString text = cell(row, c);
            // A heading merged across columns is written once.
            fields << ((r == 0 && !first && text == before) ? QString() : text);
            before = text;
            first = false;
        }
        lines << fields.join(Tab);
    }
    // The rows are joined, not ended, by CR LF, so no line break follows the last one.
    return office.officeName + CrLf + office.districtName + CrLf + QStringLiteral("cf=j= ") + office.fYearLabel
           + QStringLiteral(" sf] tnaL k|ltj]bg") + CrLf + lines.join(CrLf);
}

// With captions A and B and one row 1, 2 the head lines are followed by A, tab, B, CR LF, 1, tab,
// 2. A list without rows ends with the break after its captions.
QString listExportText(const QStringList &headLines, const QStringList &captions, const QList<QStringList> &rows)
{
    QString text;
    for (const QString &line : headLines)
        text += line + CrLf;
    text += captions.join(Tab) + CrLf;
    QStringList lines;
    lines.reserve(rows.size());
    for (const QStringList &row : rows)
        lines << row.join(Tab);
    return text + lines.join(CrLf);
}

QString listExportText(const ListData &list, const OfficeIdentity &office)
{
    return listExportText({office.officeName, office.districtName}, list.captions, list.rows);
}

void putOnClipboard(const QString &text)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text);
}

QString selectionText(const QTableView &view, const std::function<QString(int row, int column)> &cellText)
{
    // A view without a model may have no selection model, hence the check. The fallback to the
    // current cell lets a copy work when the cursor merely stands on a cell.
    QModelIndexList cells = view.selectionModel() ? view.selectionModel()->selectedIndexes() : QModelIndexList();
    if (cells.isEmpty() && view.currentIndex().isValid())
        cells << view.currentIndex();
    // The selection's order is not dependable. Sorting brings the cells of a row together, which
    // the loop below needs, as it starts a new line whenever the row number changes.
    std::sort(cells.begin(), cells.end(), [](const QModelIndex &a, const QModelIndex &b) {
        return a.row() != b.row() ? a.row() < b.row() : a.column() < b.column();
    });
    QStringList lines;
    QStringList line;
    // -1 means that no visible cell has been met yet. A row whose selected cells are all hidden
    // leaves no line, and gaps close up: cells in columns 0 and 3 become neighbouring fields.
    int row = -1;
    for (const QModelIndex &i : std::as_const(cells)) {
        if (view.isColumnHidden(i.column()) || view.columnWidth(i.column()) == 0)
            continue;
        if (i.row() != row && row >= 0) {
            lines << line.join(QLatin1Char('\t'));
            line.clear();
        }
        row = i.row();
        line << cellText(i.row(), i.column());
    }
    if (row >= 0)
        lines << line.join(QLatin1Char('\t'));
    return lines.join(QStringLiteral("\r\n"));
}

void copySelection(const QTableView &view, const std::function<QString(int row, int column)> &cellText)
{
    putOnClipboard(selectionText(view, cellText));
}

void writeEmptyWorkbook(const QString &path)
{
    const QByteArray file = QFile::encodeName(path);
    lxw_workbook *workbook = workbook_new(file.constData());
    if (!workbook)
        throw AppError(ErrFile, QStringLiteral("Cannot create the workbook %1.").arg(path));
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, nullptr);
    lxw_format *font = workbook_add_format(workbook);
    // Held in a variable because the library gets a bare pointer into it, which must stay valid
    // during the call.
    const QByteArray fontName = LegacyFontName.toLatin1();
    format_set_font_name(font, fontName.constData());
    // Every column carries the font, so whatever is pasted shows in it.
    if (sheet)
        worksheet_set_column(sheet, 0, LXW_COL_MAX - 1, LXW_DEF_COL_WIDTH, font);
    // Closing writes the file and also frees the workbook, so it runs even when no sheet could be
    // added. Nothing may be read through workbook, sheet or font afterwards.
    const lxw_error error = workbook_close(workbook);
    if (error != LXW_NO_ERROR || !sheet)
        throw AppError(ErrFile, QStringLiteral("Cannot write the workbook %1: %2")
                                    .arg(path, QString::fromLatin1(lxw_strerror(error))));
}

void OpenExcelSheet()
{
    QString path;
    // A failure is kept until the hint has been shown, since the copy functions have already
    // filled the clipboard and the data can be pasted elsewhere. It is then thrown before openUrl,
    // which would have no finished workbook to open.
    std::optional<AppError> failure;
    try {
        path = newWorkbookPath();
        writeEmptyWorkbook(path);
    } catch (const AppError &e) {
        failure = e;
    }
    showInfo(PasteHint);
    if (failure)
        throw *failure;
    openUrl(QUrl::fromLocalFile(path));
}

void CopyGridToExcel(const GridData &grid)
{
    // The clipboard comes first because OpenExcelSheet asks the user to paste. The text also stays
    // there if the workbook fails.
    putOnClipboard(gridExportText(grid, ctx().office));
    OpenExcelSheet();
}

void CopyListToExcel(const ListData &list)
{
    putOnClipboard(listExportText(list, ctx().office));
    OpenExcelSheet();
}

QString gridHtml(const GridData &grid, const OfficeIdentity &office, const QString &todayBS,
                 const QString &pageTitle, const QString &titleLine, const QString &leftHeading)
{
    const qsizetype columns = columnCount(grid);
    const QString c = QString::number(columns);
    // The content goes in unescaped because some callers wrap it in heading tags. Text from
    // outside must pass through escapeHtml before it gets here.
    const auto headingRow = [](const QString &span, const QString &align, const QString &content) {
        return QStringLiteral("<td colspan=") + span + QStringLiteral(" align=") + align
               + QStringLiteral(" class=heading>") + content + QStringLiteral("</td>");
    };

    QString page = QStringLiteral("<html><head><title>") + escapeHtml(pageTitle) + QStringLiteral("</title></head>")
                   + QStringLiteral("<style>body{font-family:FONTASY_HIMALI_TT;}Table{border:0px;padding:0px;"
                                    "width:100%;cellspacing:0px;}td{border:1px solid;border-bottom:none;"
                                    "border-top:none;}tr{border:0px;}.heading{border:0px;}h1{padding:0px;"
                                    "margin:0px;}.class1{border-top:1px solid;border-bottom:1px solid;}"
                                    ".class2{border-bottom:1px solid;}</style>")
                   + QStringLiteral("<body><table cellspacing=0>");
    page += QStringLiteral("<tr>")
            + headingRow(c, QStringLiteral("center"),
                         QStringLiteral("<h1>") + escapeHtml(office.officeName) + QStringLiteral("</h1>"))
            + QStringLiteral("</tr>");
    page += QStringLiteral("<tr>")
            + headingRow(c, QStringLiteral("center"),
                         QStringLiteral("<h2>") + escapeHtml(office.districtName + QStringLiteral(", ")
                                                             + office.officeAddressLine)
                             + QStringLiteral("</h2>"))
            + QStringLiteral("</tr>");
    page += QStringLiteral("<tr>")
            + headingRow(c, QStringLiteral("center"),
                         QStringLiteral("<h3>") + escapeHtml(titleLine) + QStringLiteral("</h3>"))
            + QStringLiteral("</tr>");
    // The two cells of this line share the table's width: with 7 columns they span 2 and 5.
    page += QStringLiteral("<tr>") + headingRow(QStringLiteral("2"), QStringLiteral("left"), escapeHtml(leftHeading))
            + headingRow(QString::number(columns - 2), QStringLiteral("right"),
                         QStringLiteral("Date: ") + escapeHtml(todayBS))
            + QStringLiteral("</tr>");

    for (qsizetype r = 0; r < grid.rows.size(); ++r) {
        const bool heading = r < 2;
        const QString open = heading ? QStringLiteral("<td class=class1>") : QStringLiteral("<td class=class2>");
        QString line = QStringLiteral("<tr>");
        // The loop runs to the widest row, so cells missing from a short row are filled with "==="
        // as well. Headings are not trimmed: one made of two spaces stays as it is, while a data
        // cell of two spaces becomes "===".
        for (qsizetype col = 0; col < columns; ++col) {
            QString text = cell(grid.rows.at(r), col);
            if (heading) {
                if (text.isEmpty() || text == QStringLiteral(" "))
                    text = QStringLiteral("===");
            } else {
                // Only the outer blanks go: inner ones keep names such as "Ram Bahadur" apart.
                text = text.trimmed();
                if (text.isEmpty())
                    text = QStringLiteral("===");
            }
            line += (col == 0 ? open : QStringLiteral("</td>") + open) + escapeHtml(text);
        }
        page += line;
    }
    page += QStringLiteral("</table><span>Date: ") + escapeHtml(todayBS) + QStringLiteral("</span></body></html>")
            + CrLf;
    return page;
}

QString GridToHtmlNepali(const GridData &grid, const QString &pageTitle, const QString &titleLine,
                         const QString &leftHeading)
{
    const QString path = QDir(dataFolder()).filePath(WebReportsFile);
    // QSaveFile writes to a temporary file and replaces the page only at commit, so a failed write
    // leaves the earlier page in place. An error during write makes commit return false, which is
    // why write itself is not checked.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw AppError(ErrFile, QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
    // Nothing is lost in toLatin1: the fixed parts are plain ASCII and escapeHtml turns the rest
    // into references.
    file.write(gridHtml(grid, ctx().office, ctx().todayBS, pageTitle, titleLine, leftHeading).toLatin1());
    if (!file.commit())
        throw AppError(ErrFile, QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
    // Opened only after the commit, because until then the path still holds the earlier page, or
    // none.
    openUrl(QUrl::fromLocalFile(path));
    return path;
}

UrlOpener setUrlOpener(UrlOpener o)
{
    // The old handler is moved out before the new one goes in, so a caller can keep it and pass it
    // back later to restore it.
    UrlOpener previous = std::move(opener());
    opener() = std::move(o);
    return previous;
}

bool openUrl(const QUrl &url)
{
    // A handler that is set replaces the desktop service completely, and its answer is returned
    // even when it is false.
    if (opener())
        return opener()(url);
    return QDesktopServices::openUrl(url);
}

} // namespace hv
