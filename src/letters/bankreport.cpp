/*
 * Prepares the list of amounts a bank is to pay to the offices of a release, and the letter that
 * goes with it. The choices narrow step by step: date, local levels, level, release number, type
 * and bank, each list being queried with the choices made before it. BankReport then checks the
 * choices, reads the sums per office, turns them into a list with totals and keeps that list with
 * a copy of the choices. Preview and export work from what was kept, so show() has to succeed
 * first.
 */
#include "letters/bankreport.h"

#include "calendar/amountwords.h"
#include "calendar/money.h"
#include "frame/context.h"
#include "frame/kit/prompts.h"
#include "frame/sql.h"
#include "frame/upgrades.h"
#include "layouts/bankreports.h"
#include "letters/texts.h"
#include "reports/common/releasequery.h"
#include "reports/common/reportexport.h"
#include "reports/common/reportpreview.h"
#include "layouts/printing.h"
#include "schema/table.h"

#include <QSqlQuery>

namespace hv::letters {

using namespace reports;

namespace {

const QString PageTotalCaption = QStringLiteral("             k]h hDdf ?=");
const QString GrandTotalCaption = QStringLiteral("            s'n hDdf ?=");
const QColor PageTotalColour(128, 64, 0);
const QColor GrandTotalColour(255, 0, 0);

// An empty box and the "all" entry mean the same: no narrowing by that box.
bool chosen(const QString &box)
{
    return !box.isEmpty() && box != AllTypes;
}

// The filter of the date's releases of the ticked local levels, narrowed by the
// boxes up to the one asked for.
ReleaseFilter cascadeFilter(const BankBoxes &b, int depth)
{
    // Depth 0 uses the date and the local levels, 1 adds the level, 2 the release number and 3 the
    // type. A list asks for the depth just before its own box, so that its present choice does not
    // cut down the entries offered.
    ReleaseFilter f;
    f.date = b.date;
    f.rids = b.localLevels;
    if (f.rids.isEmpty())
        f.rids = {0}; // nothing ticked: no local level matches
    if (depth >= 1 && chosen(b.level))
        f.level = b.level;
    if (depth >= 2)
        f.tranId = int(Val(b.releaseNo));
    if (depth >= 3 && chosen(b.type))
        f.status = b.type;
    return f;
}

QStringList column(const QSqlDatabase &db, const QString &sql, const QVariantList &params)
{
    // Takes the first column of the result, so the wanted value has to come first in the SELECT.
    QStringList out;
    QSqlQuery q = exec(db, sql, params);
    while (q.next())
        out << textOr(q.value(0));
    return out;
}

// The aliases matter: the queries that take a releaseConditions clause all call Master m and
// School s, so the same clause can be appended to each.
const QString FromMasterSchool = QStringLiteral(" FROM Master m INNER JOIN School s ON s.SID = m.SID");

QString idList(const QList<int> &ids)
{
    QStringList s;
    for (int id : ids)
        s << QString::number(id);
    return s.join(QStringLiteral(", "));
}

} // namespace

QStringList bankReleaseDates(const QSqlDatabase &db)
{
    return column(db, QStringLiteral("SELECT DISTINCT tDate FROM Master WHERE tDate IS NOT NULL ORDER BY tDate"), {});
}

// The inner joins leave just the local levels that have an office with a release on the date, and
// the grouping lists them once. The key comes first with three digits, so key 7 gives an item
// starting with "007 ".
QStringList bankLocalLevels(const QSqlDatabase &db, const QString &date)
{
    QStringList out;
    QSqlQuery q = exec(db,
                       QStringLiteral("SELECT r.RID, r.Name FROM RCentre r INNER JOIN School s ON s.RID = r.RID "
                                      "INNER JOIN Master m ON m.SID = s.SID WHERE m.tDate = ? "
                                      "GROUP BY r.RID, r.Name ORDER BY r.Name, r.RID"),
                       {date});
    while (q.next())
        out << QStringLiteral("%1 %2").arg(intOr(q.value(0)), 3, 10, QLatin1Char('0')).arg(textOr(q.value(1)));
    return out;
}

QStringList bankLevels(const QSqlDatabase &db, const QString &date, const QList<int> &rids)
{
    // Only the date and the ticked local levels are filled in, which is all that depth 0 reads.
    BankBoxes b;
    b.date = date;
    b.localLevels = rids;
    const release::Conditions w = releaseConditions(cascadeFilter(b, 0));
    QStringList out = column(db,
                             QStringLiteral("SELECT DISTINCT m.%1").arg(qi(QStringLiteral("Level"))) + FromMasterSchool
                                 + w.where() + QStringLiteral(" ORDER BY 1"),
                             w.params());
    // Added after the query, so the "all" entry closes this list, whereas it opens the lists of
    // release numbers and types.
    out << AllTypes;
    return out;
}

QStringList bankReleaseNumbers(const QSqlDatabase &db, const BankBoxes &b)
{
    // Depth 1 leaves the release number and type in the boxes out of account, so a changed level
    // brings the full set of its numbers.
    const release::Conditions w = releaseConditions(cascadeFilter(b, 1));
    QStringList out{AllTypes};
    out << column(db, QStringLiteral("SELECT DISTINCT m.TranID") + FromMasterSchool + w.where() + QStringLiteral(" ORDER BY 1"),
                  w.params());
    return out;
}

QStringList bankReleaseTypes(const QSqlDatabase &db, const BankBoxes &b)
{
    const release::Conditions w = releaseConditions(cascadeFilter(b, 2));
    QStringList out{AllTypes};
    out << column(db, QStringLiteral("SELECT DISTINCT m.Status") + FromMasterSchool + w.where() + QStringLiteral(" ORDER BY 1"),
                  w.params());
    return out;
}

QStringList bankBanks(const QSqlDatabase &db, const BankBoxes &b)
{
    // All boxes above the bank take part. An item starts with the bank's key in two digits and a
    // space, such as "05 "; chooseBank reads the number back and the papers cut those three
    // characters off, so the format must change in all of these places together.
    const release::Conditions w = releaseConditions(cascadeFilter(b, 3));
    QStringList out;
    QSqlQuery q = exec(db,
                       QStringLiteral("SELECT k.BID, k.Name FROM Bank k INNER JOIN School s ON s.BID = k.BID "
                                      "INNER JOIN Master m ON m.SID = s.SID")
                           + w.where() + QStringLiteral(" GROUP BY k.BID, k.Name ORDER BY k.Name, k.BID"),
                       w.params());
    while (q.next())
        out << QStringLiteral("%1 %2").arg(intOr(q.value(0)), 2, 10, QLatin1Char('0')).arg(textOr(q.value(1)));
    return out;
}

release::SqlPart bankOfficesSql(const BankBoxes &b, const QList<int> &salary)
{
    // The bank key is taken from the item's text and not from bankId, which is why chooseBank sets
    // both.
    ReleaseFilter f = cascadeFilter(b, 3);
    f.bid = int(Val(b.bankItem));
    const release::Conditions w = releaseConditions(f);
    // The salary sum and the advances and beruju booked against salary headings;
    // the ids are heading keys, never typed text.
    QString salarySum = QStringLiteral("0");
    QString salaryBeruju = QStringLiteral("0"), salaryAdvance = QStringLiteral("0");
    // With no salary heading the three sums stay a plain 0, since an empty IN list is not valid in
    // standard SQL.
    if (!salary.isEmpty()) {
        QStringList parts;
        // For ids 3 and 7 this adds the two heading columns within each release and then sums over
        // the releases. COALESCE is needed because one NULL would make the whole addition NULL and
        // lose the other heading's amount.
        for (int id : salary)
            parts << QStringLiteral("COALESCE(m.%1, 0)").arg(expenseColumnName(id));
        salarySum = QStringLiteral("SUM(%1)").arg(parts.join(QStringLiteral(" + ")));
        // Beruju and advances are stored once per release together with a heading number, so their
        // salary share is picked out by FldNo instead of by column.
        const QString in = QStringLiteral("m.FldNo IN (%1)").arg(idList(salary));
        salaryBeruju = QStringLiteral("SUM(CASE WHEN %1 THEN COALESCE(m.Beruju, 0) ELSE 0 END)").arg(in);
        salaryAdvance = QStringLiteral("SUM(CASE WHEN %1 THEN COALESCE(m.Advance, 0) ELSE 0 END)").arg(in);
    }
    // bankOffices reads the result by position: 5 is the total, 6 the salary part, 7 and 8 beruju
    // and advance, 9 and 10 their salary parts. Position 4, BNum, is there for grouping and
    // sorting. The HAVING tests the overall total, whichever headings are chosen.
    return {QStringLiteral("SELECT s.SID, s.Name, s.BCode, s.AcNo, s.BNum, SUM(m.Total), %1, "
                           "SUM(COALESCE(m.Beruju, 0)), SUM(COALESCE(m.Advance, 0)), %2, %3 "
                           "FROM Bank k INNER JOIN School s ON s.BID = k.BID INNER JOIN Master m ON m.SID = s.SID")
                    .arg(salarySum, salaryBeruju, salaryAdvance)
                + w.where()
                + QStringLiteral(" GROUP BY s.SID, s.Name, s.BCode, s.AcNo, s.BNum HAVING SUM(m.Total) <> 0 "
                                 "ORDER BY s.BNum, s.SID"),
            w.params()};
}

QList<BankOffice> bankOffices(const QSqlDatabase &db, const BankBoxes &b)
{
    QList<int> salary;
    for (const release::Heading &h : release::loadHeadings(db))
        if (h.isSalary)
            salary << h.id;
    QList<BankOffice> out;
    // With no salary heading the salary choice lists nothing and "other" is everything.
    if (b.heading == SalaryHeadings && salary.isEmpty())
        return out;
    const release::SqlPart sql = bankOfficesSql(b, salary);
    QSqlQuery q = exec(db, sql.sql, sql.params);
    while (q.next()) {
        BankOffice o;
        o.sid = intOr(q.value(0));
        o.name = textOr(q.value(1));
        o.bcode = textOr(q.value(2));
        o.acNo = textOr(q.value(3));
        const double total = doubleOr(q.value(5)), sal = doubleOr(q.value(6));
        const double beruju = doubleOr(q.value(7)), advance = doubleOr(q.value(8));
        const double salBeruju = doubleOr(q.value(9)), salAdvance = doubleOr(q.value(10));
        // "Other" is found by subtraction, so the salary and other lists together give the full
        // amounts. With a total of 50000, 30000 of it salary, and beruju of 1000, 600 of it on
        // salary, other gets 20000 and 400.
        if (b.heading == SalaryHeadings) {
            o.total = sal;
            o.beruju = salBeruju;
            o.advance = salAdvance;
        } else if (b.heading == OtherHeadings) {
            o.total = total - sal;
            o.beruju = beruju - salBeruju;
            o.advance = advance - salAdvance;
        } else {
            o.total = total;
            o.beruju = beruju;
            o.advance = advance;
        }
        out << o;
    }
    return out;
}

double bankNet(const BankOffice &o, double percent)
{
    // Beruju and advance come off before the percentage is applied. A total of 10000 with 500
    // beruju and 1500 advance leaves 8000, and at 50 percent 4000; a percentage of 100 or more
    // leaves the 8000 as it is.
    const Money net = Money::of(o.total) - Money::of(o.beruju) - Money::of(o.advance);
    return (percent < 100 ? net.percent(percent) : net).value();
}

reports::ReportList bankList(const QList<BankOffice> &offices, const BankBoxes &b, int breakBy)
{
    ReportList list;
    const bool tax = b.tax;
    // The first five columns are common to both forms, with the net amount at index 4. With tax,
    // the tax and the payable amount follow at 5 and 6; without it a single remarks column does.
    // The sums in show() and the field names in previewPaper() depend on this order.
    list.columns = {{QStringLiteral("sf]* g+="), 900},
                    {QStringLiteral("ljBfnosf] gfd"), 4000},
                    {QStringLiteral("sDKoÚ^/ sf]*"), 1200},
                    {QStringLiteral("vftf g+="), 1800},
                    {ReleaseCaption, 1500, Align::Right}};
    if (tax)
        list.columns << ReportColumn{QStringLiteral(";f=;Ú= s/"), 1300, Align::Right}
                     << ReportColumn{QStringLiteral("hDdf lgsf;f"), 1500, Align::Right};
    else
        list.columns << ReportColumn{QStringLiteral("s}lkmot"), 1000};
    list.columns << ReportColumn{QStringLiteral("l;g+="), 0, Align::Left, true};
    // The serial number is the last column in both forms: index 7 with tax, 6 without.
    const int serialCol = list.columnCount() - 1;
    ListBuilder lb(list, tax ? QList<int>{4, 5, 6} : QList<int>{4});
    const double p = Val(b.percent);

    auto totalRow = [&](bool grand) {
        const QMap<int, QString> labels{{0, Blank}, {1, grand ? GrandTotalCaption : PageTotalCaption}};
        ReportLine &l = grand ? lb.addTotal(labels) : lb.addSubtotal(labels);
        if (!tax)
            l.cells[serialCol] = QString();
        l.bold = true;
        l.colour = grand ? GrandTotalColour : PageTotalColour;
    };

    int serial = 0, onPage = 0;
    for (const BankOffice &o : offices) {
        // The check comes before a row is added, so a subtotal is written only when another office
        // follows. With 60 offices and a break of 25, subtotals follow rows 25 and 50, and the one
        // after the loop closes the last 10.
        if (breakBy > 0 && onPage >= breakBy) {
            totalRow(false);
            lb.restartGroup();
            onPage = 0;
        }
        const Money net = Money::of(bankNet(o, p));
        QStringList cells{QStringLiteral("%1").arg(o.sid, 4, 10, QLatin1Char('0')), o.name, o.bcode, o.acNo, net.text()};
        if (tax) {
            // The payable amount is the net less the tax, not a second percentage, so the two
            // cells add up to the net: 8000 gives 80 and 7920.
            const Money t = net.percent(1);
            cells << t.text() << (net - t).text();
        } else {
            cells << Blank;
        }
        // The serial number runs on across page groups; onPage alone starts again.
        cells << QString::number(++serial);
        lb.addData(cells, o.sid);
        ++onPage;
    }
    // Written even when there are no offices. The grand total is added just when breaking is on,
    // as otherwise this row already covers the whole list.
    totalRow(false);
    if (breakBy > 0)
        totalRow(true);
    return list;
}

report::RecordSet bankLetterLines(const QString &cheque, double amount)
{
    // Five records with the single field Code, one for each printed line. Figures and words are
    // made from the same amount, so they agree.
    report::RecordSet r({QStringLiteral("Code")});
    for (const QString &line :
         {QStringLiteral("1= r]s g+= M ") + cheque, QStringLiteral("2= hDdf /sd ?= M ") + FormatMoneyGroupedNoZero(amount),
          QStringLiteral("3= cIf]/]kL M ") + AmountInWords(amount) + WordsEnd, Blank,
          QStringLiteral(";xof]usf] nflu wGojfb .")})
        r.append({line});
    return r;
}

BankReport::BankReport(QSqlDatabase db)
    : db_(std::move(db))
{
}

QStringList BankReport::reloadBanks()
{
    // A change in the boxes above may remove the chosen bank from the list, so the choice is
    // dropped first; show() then refuses until chooseBank is called again.
    bankId = 0;
    boxes.bankItem.clear();
    return bankBanks(db_, boxes);
}

void BankReport::chooseBank(const QString &item)
{
    boxes.bankItem = item;
    // An item starting with "05 " gives 5. An id of 0 stands for no bank, which is what show()
    // tests.
    bankId = int(Val(item));
}

bool BankReport::show()
{
    // The checks run before anything is changed, so after a refusal the earlier list, its totals
    // and the kept choices are still there.
    if (boxes.date.isEmpty()) {
        showInfo(QStringLiteral("Select date from the list."));
        return false;
    }
    if (bankId == 0) {
        showCritical(QStringLiteral("Select Bank Name from the list."));
        return false;
    }
    if (boxes.localLevels.isEmpty()) {
        showCritical(QStringLiteral("Select name of resource."));
        return false;
    }
    // One copy of the choices serves the query, the list and later the papers, so edits in the
    // window after this point do not mix with the amounts shown.
    const BankBoxes b = boxes;
    const QList<BankOffice> offices = bankOffices(db_, b);
    // Up to 25 offices are listed without page groups, whatever break was entered; from 26 on the
    // entered value applies. breakBox holds the value used.
    if (offices.size() < 26) {
        breakBox = QStringLiteral("0");
        breakEnabled = false;
    } else {
        breakBox = boxes.breakBy;
        breakEnabled = true;
    }
    list_ = bankList(offices, b, int(Val(breakBox)));
    shown_ = b;
    shown_.breakBy = breakBox;
    shown_ok_ = true;
    offices_ = int(offices.size());
    // The totals as printed: the sums of the cells above them.
    ColumnSums sums(b.tax ? QList<int>{4, 5, 6} : QList<int>{4});
    for (const ReportLine &l : list_.lines)
        if (l.kind == LineKind::Data)
            sums.add(l.cells);
    net_ = sums.value(4);
    taxTotal_ = b.tax ? sums.value(5) : 0;
    // The amount the letter names: with tax what remains after it, otherwise the net.
    grand_ = b.tax ? sums.value(6) : net_;
    actionsEnabled = true;
    return true;
}

BankReport::Paper BankReport::previewPaper() const
{
    // The choices come from the kept copy, but the bottom margin is read from the current boxes,
    // so a new margin takes effect without calling show() again.
    const BankBoxes &b = shown_;
    Paper p;
    if (b.tax) {
        p.layout = layouts::BankReportsTax();
        // The names are matched to the list's columns by position: eight with tax, seven without.
        // A column added to bankList needs its name here.
        p.records = recordsOf(list_, {QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("BCode"),
                                      QStringLiteral("AcNo"), QStringLiteral("Amount"), QStringLiteral("TDS"),
                                      QStringLiteral("Total"), QStringLiteral("SN")});
    } else {
        p.layout = layouts::BankReportsNew();
        p.records = recordsOf(list_, {QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("BCode"),
                                      QStringLiteral("AcNo"), QStringLiteral("Amount"), QStringLiteral("Remarks"),
                                      QStringLiteral("SN")});
    }
    p.layout.bottomMargin = int(Val(boxes.margin));
    p.layout.setCaption(QStringLiteral("LblDate"), GistDatePrefix + b.date);
    // Cuts the two-digit key and the space from the bank item, leaving the name.
    p.layout.setCaption(QStringLiteral("LblBank"), AddresseePrefix + b.bankItem.mid(3));
    p.layout.setCaption(QStringLiteral("LblRatio"), b.percent + QStringLiteral(" k|ltzt"));
    p.layout.setCaption(QStringLiteral("LblInwords"),
                        QStringLiteral("cIf]/]kLM ") + AmountInWords(b.tax ? taxTotal_ : net_) + WordsEnd);
    return p;
}

BankReport::Paper BankReport::letterPaper() const
{
    // Date, bank, type and level come from the kept copy to match the amount; the cheque number,
    // the letter text and the resource centre choice are read from the current boxes, so they can
    // be filled in after the list is shown.
    const BankBoxes &b = shown_;
    Paper p;
    p.layout = layouts::BankReports();
    p.records = bankLetterLines(boxes.cheque, grand_);
    p.layout.setCaption(QStringLiteral("LblDate"), GistDatePrefix + b.date);
    p.layout.setCaption(QStringLiteral("LblBank"), AddresseePrefix + b.bankItem.mid(3));
    p.layout.setCaption(QStringLiteral("LblLetter"), boxes.letterBody);
    QString type = b.type;
    // Takes the "all" entry out, so that an unrestricted type prints nothing before the level.
    type.remove(AllTypes);
    type += GistRecordMonthly + b.level;
    type += boxes.showResourceCentre ? GistRecordFor + b.firstLocalLevelName : QStringLiteral(" tkm{_");
    p.layout.setCaption(QStringLiteral("LblType"), type);
    return p;
}

bool BankReport::preview(QWidget *parent) const
{
    // The paper is built anew on each call, so its parts can be moved into the preview while the
    // kept list stays as it is.
    Paper p = previewPaper();
    return previewReport(std::move(p.layout), std::move(p.records), parent);
}

bool BankReport::letter(QWidget *parent) const
{
    Paper p = letterPaper();
    return previewReport(std::move(p.layout), std::move(p.records), parent);
}

QString BankReport::exportText() const
{
    return listText(list_);
}

void BankReport::exportList() const
{
    // The namespace is needed: inside the class the plain name finds this method, which takes no
    // argument.
    reports::exportList(list_);
}

} // namespace hv::letters
