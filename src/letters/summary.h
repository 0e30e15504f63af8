#pragma once
// The release summary ("Summary Reports", window ReportPrint), free of widgets:
// the filter boxes as the window holds them, the heading set, the summary list
// with its ticks and highlighted office, the filter lists, the export and the
// advance and beruju list. The gist, the letters and the dispatch register
// work on this state (gist.h, nikasaletters.h, dispatch.h).
#include "calendar/money.h"
#include "reports/common/releasequery.h"
#include "reports/common/reportlist.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace hv::letters {

// The texts of the window's filter boxes, as they stand.
struct SummaryBoxes {
    QString date;                      // TxtDate: ";a}", a date, or empty
    QString level;                     // LstLevel: ";a}", a level code, or empty
    QString status;                    // LstDisburse: "===;a}===", a code, or empty
    QString localLevels = QStringLiteral("0"); // LblRid: "0", "" or ids joined by ","
    QString releaseNo;                 // TxtSn: ";a}", a release number, or empty
    QString bank = QStringLiteral(";a}");      // TxtBank: ";a}" or "03 Name"
    QString search;                    // TxtSearch
    QString release = QStringLiteral("100");   // TxtRelease
    QString lbMargin = QStringLiteral("500");  // TxtLBMargin
    QString localLevelBox;             // TxtSource
    QString localLevelName;            // the chosen local-level name (gist line)
};

// The heading set: ids in RemID order and their names (Remarks.Expenses).
struct HeadingSet {
    QList<int> ids;
    QStringList names;
    int count() const { return int(ids.size()); }
    bool isEmpty() const { return ids.isEmpty(); }
};

// The filters of the queries, from the boxes.
bool dateChosen(const SummaryBoxes &b);             // not ";a}"
bool levelChosen(const SummaryBoxes &b);            // neither empty nor ";a}"
bool statusChosen(const SummaryBoxes &b);           // not "===;a}==="
QList<int> chosenLocalLevels(const SummaryBoxes &b); // none when its leading number is 0
int chosenBank(const SummaryBoxes &b);
int chosenReleaseNo(const SummaryBoxes &b);
// The release percentage: the leading number of TxtRelease (0 when none).
double releasePercent(const SummaryBoxes &b);
// Leaving TxtRelease: above 100 becomes "100"; anything else stays as typed.
QString clampPercent(const QString &text);
// An amount at the release percentage (below 100 it scales; negative values as
// typed), rounded once on the exact product.
Money atPercent(Money amount, double percent);
double atPercent(double amount, double percent);

// The heading set's filter (release type and date), the list's, the letters'
// (no bank; the name only in the case the window allows it) and the gist's.
reports::ReleaseFilter headingFilter(const SummaryBoxes &b);
reports::ReleaseFilter listFilter(const SummaryBoxes &b);
reports::ReleaseFilter lettersFilter(const SummaryBoxes &b);
reports::ReleaseFilter gistFilter(const SummaryBoxes &b);

// GetHeading: the headings whose releases of the chosen type and date sum to a
// non-zero amount, with their names. Two queries.
HeadingSet loadHeadingSet(const QSqlDatabase &db, const SummaryBoxes &b);

// The columns of the summary list for a heading set.
QList<reports::ReportColumn> summaryColumns(const HeadingSet &h);

// The summary list from the list query's rows (office rows of offices whose
// name begins with the search text, then the separator, total and separator
// rows when there is at least one).
reports::ReportList buildSummaryList(const HeadingSet &h, const QList<reports::OfficeSums> &rows,
                                     const SummaryBoxes &b);

// LblRecord: the ticked offices joined by ",", "0" when none.
QString tickedOfficeText(const reports::ReportList &list);

// The filter lists of the window.
QStringList releaseDates(const QSqlDatabase &db);                      // ";a}", then every date
QStringList releaseLevels(const QSqlDatabase &db, const QString &date); // ";a}", then the levels of the date
QStringList releaseTypes(const QSqlDatabase &db, const QString &date);  // "===;a}===", then the codes
// LoadSN: ";a}", then the release numbers of the releases that meet each condition that applies.
QStringList releaseNumbers(const QSqlDatabase &db, const QString &date, const QString &level,
                           const QString &status, int rid);
// LoadResource: the local levels with releases (of the date when one is chosen):
// names with ";a}" first, and "000 Name" entries; by id without a date, by name with one.
struct LocalLevelLists {
    QStringList names;
    QStringList entries;
};
LocalLevelLists localLevelLists(const QSqlDatabase &db, const QString &date);
// ";a}", then every bank as "00 Name", by id.
QStringList bankEntries(const QSqlDatabase &db);
// The id of the local level of that exact name; 0 when none.
int localLevelId(const QSqlDatabase &db, const QString &name);

// The advance and beruju list: the clipboard text (office name, district, the
// heading line, one line per office whose advances and beruju exceed 0).
QString advanceBerujuText(const QSqlDatabase &db, const QString &dateBox);

// The summary window's state and its commands, without widgets. The window
// puts the boxes in, calls a command and shows what the state then holds.
class SummaryReport {
public:
    explicit SummaryReport(QSqlDatabase db);

    SummaryBoxes boxes;

    const HeadingSet &headings() const { return headings_; }
    const reports::ReportList &list() const { return list_; }
    // The filters of the last load, which the dispatch register acts on.
    const SummaryBoxes &shownBoxes() const { return shown_; }
    bool hasShown() const { return hasShown_; }

    QString tickedOffices() const { return ticked_; } // LblRecord
    int highlightedOffice() const { return highlighted_; }

    // Show: checks the release type, then loads. False when refused.
    bool show();
    // LoadData with the current boxes: false after "Heading can't be loaded."
    // and "Record not found.", the list left as it was.
    bool loadData();
    // The list again with the filters of its last load (after a dispatch entry).
    bool reloadShown();

    // A row clicked: HighlightedOffice is the leading number of its first cell.
    void clickLine(int line);
    // A tick set or cleared: LblRecord follows every ticked office row.
    void tickLine(int line, bool ticked);

    // What the window enables after a load.
    bool previewEnabled = false;
    bool printSelectedEnabled = false;
    bool printLettersEnabled = false;
    bool registerEnabled = false;

    // The export's clipboard text.
    QString exportText() const;

    QSqlDatabase db() const { return db_; }

private:
    bool load(const SummaryBoxes &b);

    QSqlDatabase db_;
    HeadingSet headings_;
    reports::ReportList list_;
    SummaryBoxes shown_;
    bool hasShown_ = false;
    QString ticked_ = QStringLiteral("0");
    int highlighted_ = 0;
};

} // namespace hv::letters
