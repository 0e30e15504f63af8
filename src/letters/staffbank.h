#pragma once
// The staff-wise bank salary list ("Reports for Bank-Individuals", window
// BankReportIndvidual), free of widgets: one row per staff member paid on the
// date whose account is at the bank, with what is withheld and the net credit;
// the preview through BankReportsNewInd, the covering letter through
// BankReports, the export. They print the list of the last Show.
#include "letters/bankreport.h"
#include "letters/deductions.h"

namespace hv::letters {

inline const QString NoLetter = QStringLiteral("%}g");
inline const QString StaffLetterBody = QStringLiteral(
    "     pk/f]Qm ljifodf o; sfof{non] To; a}+ssf] gfddf lvlrPsf] lgDgfgÚ;f/ /sdsf] r]s k&FOPsf] % . pQm r]ssf] "
    "/sd ;+nUg ljj/)f adf]lhdsf lzIfs sd{rf/Lx?sf] vftfdf hDdf u/L ;xof]u ul/lbgÚ xÚg cgÚ/f]w % .");

enum class TaxMode { None, Monthly, Annual };

// The salary dates, ascending.
QStringList salaryDates(const QSqlDatabase &db);
// "00 Name" items of the banks of the staff paid on the date, by name.
QStringList salaryBanks(const QSqlDatabase &db, const QString &date);

// The list query: one row per staff member and month count.
release::SqlPart staffBankSql(const QString &date, int bid);

// Where the cells of the staff list stand.
inline const StaffColumns StaffBankColumns{2, 8, 9, 10, 11, 12, 13, 14, 15};

class StaffBankReport {
public:
    explicit StaffBankReport(QSqlDatabase db);

    QString date;
    QString bankItem;
    int bankId = 0;
    TaxMode taxMode = TaxMode::None;
    QString letterNo;                        // TxtLetter
    QString cheque = QStringLiteral("===");  // TxtCheque

    QStringList reloadBanks();
    void chooseBank(const QString &item);
    // Ticking one box clears the other.
    void tickMonthly(bool on);
    void tickAnnual(bool on);

    // Show: the refusals, then the list. An error in a row stops the list with
    // the rows before it and throws.
    bool show();

    const reports::ReportList &list() const { return list_; }
    double netTotal() const { return netTotal_; }
    int staffCount() const { return staff_; }
    bool letterEnabled() const { return netTotal_ > 0; }

    struct Paper {
        report::Layout layout;
        report::RecordSet records;
    };
    Paper previewPaper() const;
    Paper letterPaper() const;
    QString letterBody() const;
    bool preview(QWidget *parent) const;
    bool letter(QWidget *parent) const;
    QString exportText() const;

private:
    QSqlDatabase db_;
    reports::ReportList list_;
    QString shownDate_, shownBank_;
    double netTotal_ = 0;
    int staff_ = 0;
};

} // namespace hv::letters
