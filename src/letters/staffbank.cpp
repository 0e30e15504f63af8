/*
 * Builds the list of staff whose pay for one date goes to one bank, and the papers and export made
 * from it. The date gives the bank list, the picked item gives the bank id, and show() turns the
 * query rows into list_ through the shared deduction calculation. show() also stores the date,
 * bank item and net total it used; the papers take these from there and not from the current
 * choices, so they agree with the list on screen. The papers and the export need a completed
 * show() first.
 */
#include "letters/staffbank.h"

#include "calendar/amountwords.h"
#include "calendar/money.h"
#include "frame/kit/prompts.h"
#include "frame/sql.h"
#include "layouts/bankreports.h"
#include "letters/texts.h"
#include "reports/common/reportexport.h"
#include "reports/common/reportpreview.h"
#include "schema/table.h"

#include <QSet>
#include <QSqlQuery>

namespace hv::letters {

using namespace reports;

QStringList salaryDates(const QSqlDatabase &db)
{
    QStringList out;
    QSqlQuery q = exec(db, QStringLiteral("SELECT DISTINCT Tdate FROM SalaryProfile WHERE Tdate IS NOT NULL ORDER BY Tdate"));
    while (q.next())
        out << textOr(q.value(0));
    return out;
}

// The joins keep only banks with at least one staff member paid on the date, and the grouping
// removes the repeats they cause. The id is padded to two digits, so bank 5 becomes "05 Name":
// chooseBank() reads the number back from the front, and the papers cut three characters to reach
// the name.
QStringList salaryBanks(const QSqlDatabase &db, const QString &date)
{
    QStringList out;
    QSqlQuery q = exec(db,
                       QStringLiteral("SELECT k.BID, k.Name FROM Bank k INNER JOIN TeacherInfo t ON t.BID = k.BID "
                                      "INNER JOIN SalaryProfile p ON p.TID = t.TID WHERE p.Tdate = ? "
                                      "GROUP BY k.BID, k.Name ORDER BY k.Name, k.BID"),
                       {date});
    while (q.next())
        out << QStringLiteral("%1 %2").arg(intOr(q.value(0)), 2, 10, QLatin1Char('0')).arg(textOr(q.value(1)));
    return out;
}

// The placeholders are filled in text order, bank before date. show() reads the result by
// position, 0 to 12, so a column added or moved here must be matched there. MC is part of the
// grouping, so someone with MC 1 and MC 3 on the same date gets two rows. The left join keeps
// staff whose level has no TLevel entry.
release::SqlPart staffBankSql(const QString &date, int bid)
{
    const QString level = qi(QStringLiteral("Level"));
    return {QStringLiteral("SELECT t.TID, t.Name, t.MStatus, t.AcNo, t.PAN, t.PFund, t.LFund, t.KoshAmt, l.Name, "
                           "p.MC, SUM(p.PF), SUM(p.Ins), SUM(p.NTotal) "
                           "FROM TeacherInfo t INNER JOIN SalaryProfile p ON p.TID = t.TID "
                           "LEFT JOIN TLevel l ON l.SN = t.%1 "
                           "WHERE t.BID = ? AND p.Tdate = ? "
                           "GROUP BY t.TID, t.Name, t.MStatus, t.BID, t.AcNo, t.%1, t.PFund, t.LFund, t.InsAmt, "
                           "t.KoshAmt, t.PAN, p.MC, l.Name ORDER BY t.AcNo, t.TID, p.MC")
                .arg(level),
            {bid, date}};
}

StaffBankReport::StaffBankReport(QSqlDatabase db)
    : db_(std::move(db))
{
}

// Drops the earlier bank choice, which may not exist under the new date; show() then refuses until
// chooseBank() has run again.
QStringList StaffBankReport::reloadBanks()
{
    bankId = 0;
    bankItem.clear();
    return date.isEmpty() ? QStringList{} : salaryBanks(db_, date);
}

void StaffBankReport::chooseBank(const QString &item)
{
    bankItem = item;
    bankId = int(Val(item));
}

void StaffBankReport::tickMonthly(bool on)
{
    // Unticking clears the mode only while it is still Monthly. If Annual was set first, a late
    // untick of the monthly box leaves Annual in place; tickAnnual() mirrors this.
    taxMode = on ? TaxMode::Monthly : (taxMode == TaxMode::Monthly ? TaxMode::None : taxMode);
}

void StaffBankReport::tickAnnual(bool on)
{
    taxMode = on ? TaxMode::Annual : (taxMode == TaxMode::Annual ? TaxMode::None : taxMode);
}

bool StaffBankReport::show()
{
    if (date.isEmpty()) {
        showInfo(QStringLiteral("Select date from the list."));
        return false;
    }
    if (bankId == 0) {
        showInfo(QStringLiteral("Select bank name from the list."));
        return false;
    }
    // Both refusals come before this reset, so a refused call leaves the earlier list and its
    // totals as they were.
    list_ = ReportList();
    // The column order is fixed by its users: the cells below are filled by index,
    // StaffBankColumns points at 2 and 8 to 15, and previewPaper() reads 1, 2, 4 and 15.
    list_.columns = {{QStringLiteral("sf]* g+="), 0, Align::Left, true},
                     {QStringLiteral("l;+=g+="), 600},
                     {QStringLiteral("lzIfssf] gfd"), 2600},
                     {LevelCaption, 1200},
                     {AccountCaption, 1600},
                     {QStringLiteral("kfg g+="), 1100},
                     {QStringLiteral(";=sf]=g+="), 1100},
                     {QStringLiteral("n=sf]=g+="), 1100},
                     {QStringLiteral("hDdf lgsf;f"), 1300, Align::Right},
                     {QStringLiteral(";=sf] s\u00A7L"), 1100, Align::Right},
                     {QStringLiteral("aLdf s\u00A7L"), 1100, Align::Right},
                     {QStringLiteral("gf=n=sf]= /sd"), 1100, Align::Right},
                     {QStringLiteral(";f=;Ú= s/"), 1100, Align::Right},
                     {QStringLiteral("s/of]Uo /sd"), 1300, Align::Right},
                     {QStringLiteral("cfo s/"), 1100, Align::Right},
                     {QStringLiteral("vÚb tna"), 1300, Align::Right}};
    // Zeroed before the queries, so that if one throws, letterEnabled() is false instead of
    // answering for the previous total.
    netTotal_ = 0;
    staff_ = 0;
    shownDate_ = date;
    shownBank_ = bankItem;
    const StaffColumns &c = StaffBankColumns;
    ListBuilder lb(list_, c.money());

    const TaxParams params = readTaxParams(db_);
    const release::SqlPart sql = staffBankSql(date, bankId);
    const QList<QSqlRecord> rs = rows(db_, sql.sql, sql.params);
    QHash<int, double> annual;
    // Worked out for the whole bank at once and only in annual mode; a staff id absent from the
    // hash reads as 0 below.
    if (taxMode == TaxMode::Annual)
        annual = annualTaxes(db_, paidAtBank(date, bankId), params);
    QSet<int> taxed;
    for (const QSqlRecord &r : rs) {
        const int tid = intOr(r.value(0));
        StaffDeductionInput in;
        in.mStatus = textOr(r.value(2));
        in.koshAmt = doubleOr(r.value(7));
        in.months = doubleOr(r.value(9));
        in.pf = doubleOr(r.value(10));
        in.ins = doubleOr(r.value(11));
        in.pfMonths = in.insMonths = in.months;
        in.nTotal = doubleOr(r.value(12));
        StaffDeductionRow d = CalcStaffDeductions(in, params);
        switch (taxMode) {
        // Monthly keeps the row as CalcStaffDeductions() returned it; the other two modes pass it
        // through showTax().
        case TaxMode::Monthly:
            break;
        case TaxMode::Annual:
            // Withheld once: on the staff member's first row of the date.
            showTax(d, in.nTotal, taxed.contains(tid) ? 0.0 : annual.value(tid));
            // With an annual tax of 1200 and two rows for one person, the first row gets 1200 and,
            // the id now being in the set, the second gets 0.
            taxed.insert(tid);
            break;
        case TaxMode::None:
            showTax(d, in.nTotal, 0);
            break;
        }
        QStringList cells(list_.columnCount(), Blank);
        cells[0] = QStringLiteral("%1").arg(tid, 4, 10, QLatin1Char('0'));
        cells[1] = QString::number(lb.nextSerial());
        cells[2] = textOr(r.value(1));
        const QString post = textOr(r.value(8));
        cells[3] = post.isEmpty() ? LevelCaption : post;
        cells[4] = textOr(r.value(3));
        const QString pan = textOr(r.value(4));
        cells[5] = pan.isEmpty() ? QStringLiteral("0") : pan;
        cells[6] = textOr(r.value(5));
        cells[7] = textOr(r.value(6));
        putDeductions(cells, c, in.nTotal, d);
        lb.addData(cells, tid);
        ++staff_;
    }
    netTotal_ = closeStaffList(lb, c);
    return true;
}

StaffBankReport::Paper StaffBankReport::previewPaper() const
{
    Paper p;
    p.layout = layouts::BankReportsNewInd();
    p.records = report::RecordSet({QStringLiteral("SN"), QStringLiteral("Name"), QStringLiteral("AcNo"),
                                   QStringLiteral("Amount"), QStringLiteral("Remarks")});
    // Separator lines carry no record; every other kind of line goes on the paper.
    for (const ReportLine &l : list_.lines)
        if (l.kind != LineKind::Separator)
            p.records.append({l.cells.value(1), l.cells.value(2), l.cells.value(4), l.cells.value(15), Blank});
    p.layout.setCaption(QStringLiteral("LblDate"), GistDatePrefix + shownDate_);
    p.layout.setCaption(QStringLiteral("LblBank"), AddresseePrefix + shownBank_.mid(3));
    p.layout.setCaption(QStringLiteral("LblInwords"), QStringLiteral("cIf]/]kLM ") + AmountInWords(netTotal_) + WordsEnd);
    return p;
}

// A letter number that reads as 0 selects the built-in text. Any other number is looked up in
// BLetters, and one that is not found yields the NoLetter text as the body instead of an error.
QString StaffBankReport::letterBody() const
{
    const int lid = int(Val(letterNo));
    if (lid == 0)
        return StaffLetterBody;
    const auto r = firstRow(db_, QStringLiteral("SELECT Remarks FROM BLetters WHERE LID = ?"), {lid});
    return r ? textOr(r->value(0)) : NoLetter;
}

// The cheque and the letter number are read at this moment, while date, bank and amount stay those
// of the last show().
StaffBankReport::Paper StaffBankReport::letterPaper() const
{
    Paper p;
    p.layout = layouts::BankReports();
    p.records = bankLetterLines(cheque, netTotal_);
    p.layout.setCaption(QStringLiteral("LblDate"), GistDatePrefix + shownDate_);
    p.layout.setCaption(QStringLiteral("LblBank"), AddresseePrefix + shownBank_.mid(3));
    p.layout.setCaption(QStringLiteral("LblLetter"), letterBody());
    return p;
}

bool StaffBankReport::preview(QWidget *parent) const
{
    Paper p = previewPaper();
    if (p.records.rowCount() == 0) {
        showPlain(RecordNotFound);
        return false;
    }
    return previewReport(std::move(p.layout), std::move(p.records), parent);
}

bool StaffBankReport::letter(QWidget *parent) const
{
    Paper p = letterPaper();
    return previewReport(std::move(p.layout), std::move(p.records), parent);
}

QString StaffBankReport::exportText() const
{
    return listText(list_);
}

} // namespace hv::letters
