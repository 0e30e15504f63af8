#pragma once
// The office-wise bank credit list ("Reports for Bank", window BankReport1) and
// its covering letter, free of widgets: the cascade of filter lists, the one
// grouped query, the list with its page and grand totals, the preview through
// BankReportsNew or BankReportsTax, the letter through BankReports, the export.
// Preview, letter and export print the list of the last Show with the choices
// that Show used.
#include "layouts/layout.h"
#include "layouts/recordset.h"
#include "release/queries.h"
#include "reports/common/reportlist.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace hv::letters {

// The heading choice.
inline const QString SalaryHeadings = QStringLiteral("tna");
inline const QString OtherHeadings = QStringLiteral("cGo");
inline const QString AllHeadings = QStringLiteral(";a}");

inline const QString BankLetterBody = QStringLiteral(
    "     pk/f]Qm ljifodf To; a}+ssf] gfddf lvlrPsf] lgDgfgÚ;f/ /sdsf] r]s k&FOPsf] % . pQm r]ssf] /sd tk;Ln "
    "adf]lhdsf ljBfnox?sf] vftfdf hDdf u/L lbgÚ xÚg cgÚ/f]w % .");

// The boxes of the window as they stand.
struct BankBoxes {
    QString date;                   // TxtDate
    QList<int> localLevels;         // LblRid: the ticked local levels, in list order
    QString firstLocalLevelName;    // the first ticked one's name
    QString level;                  // TxtLevel: a level, "===;a}===" or empty
    QString releaseNo;              // TxtRecord: a number, "===;a}===" or empty
    QString type;                   // TxtNikasa: a code, "===;a}===" or empty
    QString bankItem;               // TxtBank: "00 Name"
    QString heading = AllHeadings;  // TxtTopic
    QString letterBody = BankLetterBody; // TxtLetters
    QString cheque = QStringLiteral("==="); // TxtCheque
    QString breakBy = QStringLiteral("25");  // TxtBreak
    QString margin = QStringLiteral("2000"); // TxtMargin
    QString percent = QStringLiteral("100"); // TxtRelease
    bool tax = false;               // ChSTax
    bool showResourceCentre = false; // Help > Show Resource Centre
};

// The cascade of lists. Every list runs one query with the choices bound.
QStringList bankReleaseDates(const QSqlDatabase &db);
// "000 Name" items of the local levels with releases on the date, by name.
QStringList bankLocalLevels(const QSqlDatabase &db, const QString &date);
// The levels of the date's releases of the ticked local levels, then "===;a}===".
QStringList bankLevels(const QSqlDatabase &db, const QString &date, const QList<int> &rids);
// "===;a}===", then the release numbers.
QStringList bankReleaseNumbers(const QSqlDatabase &db, const BankBoxes &b);
// "===;a}===", then the release types.
QStringList bankReleaseTypes(const QSqlDatabase &db, const BankBoxes &b);
// "00 Name" items of the banks of the offices with such releases, by name.
QStringList bankBanks(const QSqlDatabase &db, const BankBoxes &b);

// One office of the list query.
struct BankOffice {
    int sid = 0;
    QString name, bcode, acNo;
    double total = 0;   // as the heading choice says
    double beruju = 0;  // booked against a heading of the chosen class
    double advance = 0;
};

// The list query of the boxes; salary the ids of the salary headings.
release::SqlPart bankOfficesSql(const BankBoxes &b, const QList<int> &salary);
QList<BankOffice> bankOffices(const QSqlDatabase &db, const BankBoxes &b);

// An office's net at the percentage box (below 100 it scales, else as it stands).
double bankNet(const BankOffice &o, double percent);

// The list of the offices with its page totals every breakBy offices (0: one
// closing total) and the grand total.
reports::ReportList bankList(const QList<BankOffice> &offices, const BankBoxes &b, int breakBy);

// The five lines of a covering letter to the bank: cheque, amount, words, a
// blank and the thanks.
report::RecordSet bankLetterLines(const QString &cheque, double amount);

class BankReport {
public:
    explicit BankReport(QSqlDatabase db);

    BankBoxes boxes;

    // The bank chosen (its leading number); 0 after the bank list is reloaded.
    int bankId = 0;
    QStringList reloadBanks();
    void chooseBank(const QString &item);

    // Show: the refusals, then the list. False when refused.
    bool show();

    const reports::ReportList &list() const { return list_; }
    const BankBoxes &shownBoxes() const { return shown_; }
    bool hasShown() const { return shown_ok_; }
    int officeCount() const { return offices_; }
    // The grand total as shown: the net total, or the net after tax on the tax list.
    double grandTotal() const { return grand_; }
    double taxTotal() const { return taxTotal_; }

    // What Show leaves in the break box.
    QString breakBox = QStringLiteral("25");
    bool breakEnabled = true;
    bool actionsEnabled = false; // letter, export, preview

    // The preview: BankReportsNew or BankReportsTax with its records and captions.
    struct Paper {
        report::Layout layout;
        report::RecordSet records;
    };
    Paper previewPaper() const;
    Paper letterPaper() const;
    bool preview(QWidget *parent) const;
    bool letter(QWidget *parent) const;
    QString exportText() const;
    void exportList() const;

private:
    QSqlDatabase db_;
    reports::ReportList list_;
    BankBoxes shown_;
    bool shown_ok_ = false;
    int offices_ = 0;
    double grand_ = 0, net_ = 0, taxTotal_ = 0;
};

} // namespace hv::letters
