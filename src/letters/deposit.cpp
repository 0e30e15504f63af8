/*
 * Builds the list of staff with what was withheld from them over a range of salary dates, and from
 * it the deposit letter of one office. show() queries with depositSql, runs each row through
 * CalcStaffDeductions and keeps the list together with a copy of the boxes. paper() filters that
 * list by the column the Kinds table names for the chosen kind and fills a layout and its records,
 * which preview() passes on. show() must come first, since paper() refuses until one office has
 * been shown.
 */
#include "letters/deposit.h"

#include "calendar/amountwords.h"
#include "calendar/bscalendar.h"
#include "calendar/error.h"
#include "calendar/money.h"
#include "frame/context.h"
#include "frame/kit/prompts.h"
#include "frame/sql.h"
#include "layouts/bankreports.h"
#include "layouts/printing.h"
#include "letters/texts.h"
#include "reports/common/reportpreview.h"
#include "schema/table.h"

#include <QSqlQuery>

namespace hv::letters {

using namespace reports;

namespace {

// What sets one kind of deposit apart. amountColumn and idColumn index the cells that show()
// fills, so they must move together with its columns and DepositColumns: for Insurance, 13 is the
// ins cell and 10 the policy number.
struct KindRow {
    DepositKind kind;
    const char *name;
    int amountColumn;
    int idColumn;
    bool fundLayout;
    int codeField; // the office's code: 1 PFNo, 2 InsNo, 3 LaganiNo of the query below; -1 the working office's
    bool contact;          // the head teacher as contact
    const char *heading;
    const char *subject;
    const char *column;
};

// The row order is also the order in which depositKindNames offers the names.
const KindRow Kinds[] = {
    {DepositKind::ProvidentFund, "sd{rf/L ;+rosf]if", 12, 8, true, 1, true, "", "", ""},
    {DepositKind::InvestmentFund, "gful/s nufgL sf]if", 14, 9, false, 3, true, "gful/s nufgL sf]iff",
     "ljifoM gful/s nufgL sf]if s^\\^L bflvnf ;DaGwdf .", "sf]=k=k=g+="},
    {DepositKind::Insurance, ";fjlws hLjg aLdf", 13, 10, false, 2, true, "gful/s nufgL sf]iff",
     "ljifoM ;fjlws hLjg aLdf s^\\^L bflvnf ;DaGwdf .", "aL=k=kg+="},
    {DepositKind::SocialSecurityTax, ";fdflhs ;Ú/Iff s/", 15, 7, false, -1, false, "cfGtl/s /fhZj sfof{no",
     "ljifoM ;fdflhs ;Ú/Iff s/ bflvnf ;DaGwdf .", ":yf=n]=g+="},
    {DepositKind::IncomeTax, "cfo s/", 17, 7, false, -1, true, "cfGtl/s /fhZj sfof{no",
     "ljifoM cfo s/ bflvnf ;DaGwdf .", ":yf=n]=g+="},
};

// The name must match exactly; null means that no row has it. The pointer leads into the constant
// table, so it stays valid after the call.
const KindRow *kindRow(const QString &name)
{
    for (const KindRow &k : Kinds)
        if (name == QString::fromUtf8(k.name))
            return &k;
    return nullptr;
}

} // namespace

QStringList depositKindNames()
{
    QStringList out;
    for (const KindRow &k : Kinds)
        out << QString::fromUtf8(k.name);
    return out;
}

std::optional<DepositKind> depositKind(const QString &name)
{
    const KindRow *k = kindRow(name);
    return k ? std::optional(k->kind) : std::nullopt;
}

QStringList depositStatuses(const QString &box)
{
    if (box == Permanent)
        return {Permanent};
    if (box == Temporary)
        return {Temporary, QStringLiteral("/fxt"), QStringLiteral("s/f/"), QStringLiteral("cGo")};
    // An empty list means no status condition at all: depositSql then takes staff of every status.
    return {};
}

// Groups the salary rows of the range by staff member. A salary row joins by TID alone, so the
// office is the one on the TeacherInfo row. The LEFT JOIN keeps staff whose level has no TLevel
// row, with an empty level name. show() reads the columns by position, the four of
// paidMonthsColumns being 15 to 18.
release::SqlPart depositSql(const DepositBoxes &b)
{
    // The salary rows of the range drive the join; staff and office are found by key.
    release::Conditions where;
    where.add(QStringLiteral("t.TID = p.TID"));
    where.add(QStringLiteral("s.SID = t.SID"));
    const QStringList statuses = depositStatuses(b.status);
    if (!statuses.isEmpty())
        where.add(release::inList(QStringLiteral("t.Status"), statuses));
    if (b.sid > 0)
        where.add(QStringLiteral("s.SID = ?"), {b.sid});
    where.add(QStringLiteral("p.Tdate >= ?"), {b.from});
    where.add(QStringLiteral("p.Tdate <= ?"), {b.to});
    // The four inserts go in through one arg() call, which fills %1 to %4 in a single pass, so
    // inserted text is not searched for further markers. With every office chosen, s.SID leads the
    // sort to keep an office's staff together.
    const QString level = qi(QStringLiteral("Level"));
    // PF and insurance average over the range's rows that paid them (at any
    // office), with those rows' months.
    const QString sql =
        QStringLiteral("SELECT s.SID, s.Name, s.SchoolCode, t.TID, t.Name, t.MStatus, t.AcNo, l.Name, t.PFund, t.LFund, "
                       "t.KoshAmt, t.PAN, t.PolicyNo, SUM(p.MC), SUM(p.NTotal), %4 "
                       "FROM SalaryProfile p CROSS JOIN TeacherInfo t CROSS JOIN School s "
                       "LEFT JOIN TLevel l ON l.SN = t.%1%2 "
                       "GROUP BY s.SID, s.Name, s.SchoolCode, t.TID, t.Name, t.MStatus, t.BID, t.AcNo, t.%1, t.PFund, "
                       "t.LFund, t.InsAmt, t.KoshAmt, t.PAN, t.PolicyNo, l.Name ORDER BY %3")
            .arg(level, where.where(), b.sid > 0 ? QStringLiteral("t.AcNo, t.TID") : QStringLiteral("s.SID, t.AcNo, t.TID"),
                 paidMonthsColumns());
    return {sql, where.params()};
}

QString depositMonths(const QSqlDatabase &db, const QString &from, const QString &to)
{
    const auto r = firstRow(db, QStringLiteral("SELECT MIN(tFrom), MAX(tTo) FROM SalaryProfile WHERE Tdate >= ? AND Tdate <= ?"),
                            {from, to});
    // MIN and MAX without GROUP BY return a row even when no salary row matches, with NULL in both
    // columns, so the NULL tests are what catch an empty range.
    if (!r || r->value(0).isNull() || r->value(1).isNull())
        throw AppError(94, QStringLiteral("Invalid use of Null"));
    // The month is taken from the sixth and seventh characters: "2080-04-01" gives 4.
    const int m1 = textOr(r->value(0)).mid(5, 2).toInt();
    const int m2 = textOr(r->value(1)).mid(5, 2).toInt();
    return GetMonthNameNp(m1) + QStringLiteral(" b]lv ") + GetMonthNameNp(m2) + QStringLiteral(" ;Dd");
}

QString headTeacher(const QSqlDatabase &db, int sid)
{
    // With more than one head teacher marked, the lowest TID wins.
    const auto r = firstRow(db, QStringLiteral("SELECT Name FROM TeacherInfo WHERE SID = ? AND HM = 1 ORDER BY TID"), {sid});
    return r ? textOr(r->value(0)) : QString();
}

DepositReport::DepositReport(QSqlDatabase db)
    : db_(std::move(db))
{
}

bool DepositReport::show()
{
    if (boxes.from.isEmpty()) {
        showInfo(QStringLiteral("Select date from the list."));
        return false;
    }
    list_ = ReportList();
    list_.columns = {{QStringLiteral("sf]* g+="), 0, Align::Left, true},
                     {QStringLiteral("l;+=g+="), 600},
                     {OfficeCaption, 2200},
                     {QStringLiteral("ljBfnosf] sf]*"), 1000},
                     {QStringLiteral("lzIfssf] gfd"), 2200},
                     {LevelCaption, 1000},
                     {AccountCaption, 1300},
                     {QStringLiteral("kfg g+="), 1000},
                     {QStringLiteral(";=sf]=g+="), 1000},
                     {QStringLiteral("n=sf]=g+="), 1000},
                     {QStringLiteral("aLdf g+="), 1000},
                     {QStringLiteral("hDdf lgsf;f"), 1300, Align::Right},
                     {QStringLiteral(";=sf] s\u00A7L"), 1100, Align::Right},
                     {QStringLiteral("aLdf s\u00A7L"), 1100, Align::Right},
                     {QStringLiteral("gf=n=sf]= /sd"), 1100, Align::Right},
                     {QStringLiteral(";f=;Ú= s/"), 1100, Align::Right},
                     {QStringLiteral("s/of]Uo /sd"), 1300, Align::Right},
                     {QStringLiteral("cfo s/"), 1100, Align::Right},
                     {QStringLiteral("vÚb tna"), 1300, Align::Right}};
    // Cleared before the queries run: if reading the tax parameters or working out a row throws,
    // actionsEnabled() stays false for the incomplete list.
    netTotal_ = 0;
    // paper() works from this copy, so an office or date changed in the boxes after the list was
    // made does not get mixed into its letter.
    shown_ = boxes;
    const StaffColumns &c = DepositColumns;
    ListBuilder lb(list_, c.money());
    const TaxParams params = readTaxParams(db_);
    const release::SqlPart sql = depositSql(boxes);
    QSqlQuery q = exec(db_, sql.sql, sql.params);
    while (q.next()) {
        StaffDeductionInput in;
        in.mStatus = textOr(q.value(5));
        in.koshAmt = doubleOr(q.value(10));
        in.months = doubleOr(q.value(13));
        in.nTotal = doubleOr(q.value(14));
        in.pf = doubleOr(q.value(15));
        in.pfMonths = doubleOr(q.value(16));
        in.ins = doubleOr(q.value(17));
        in.insMonths = doubleOr(q.value(18));
        // Months that sum to 0 throw here, which ends the whole list and not just this row.
        StaffDeductionRow d = CalcStaffDeductions(in, params);
        // With incomeTax off the tax cell is 0 and the net is higher by the period's tax.
        showTax(d, in.nTotal, incomeTax ? d.periodTax : 0);
        // Gives each column a cell up front, because the cells below are set by index and not
        // appended.
        QStringList cells(list_.columnCount(), Blank);
        const int tid = intOr(q.value(3));
        // Padded to at least four digits: 37 becomes "0037", while a longer number stays whole.
        cells[0] = QStringLiteral("%1").arg(tid, 4, 10, QLatin1Char('0'));
        cells[1] = QString::number(lb.nextSerial());
        cells[2] = textOr(q.value(1));
        cells[3] = textOr(q.value(2));
        cells[4] = textOr(q.value(4));
        const QString post = textOr(q.value(7));
        cells[5] = post.isEmpty() ? LevelCaption : post;
        cells[6] = textOr(q.value(6));
        const QString pan = textOr(q.value(11)), policy = textOr(q.value(12));
        cells[7] = pan.isEmpty() ? QStringLiteral("0") : pan;
        cells[8] = textOr(q.value(8));
        cells[9] = textOr(q.value(9));
        cells[10] = policy.isEmpty() ? QStringLiteral("0") : policy;
        putDeductions(cells, c, in.nTotal, d);
        lb.addData(cells, tid);
    }
    netTotal_ = closeStaffList(lb, c);
    return true;
}

std::optional<DepositReport::Paper> DepositReport::paper() const
{
    // 0 stands for every office, and is also the value before the first Show.
    if (shown_.sid <= 0) {
        showCritical(IndividualOfficeOnly);
        return std::nullopt;
    }
    // A kind that is not in the table ends without a message, unlike the refusal above.
    const KindRow *k = kindRow(kind);
    if (!k)
        return std::nullopt;
    const auto school = firstRow(db_,
                                 QStringLiteral("SELECT Name, PFNo, InsNo, LaganiNo, Address, Email, Phone FROM School "
                                                "WHERE SID = ?"),
                                 {shown_.sid});
    // Indexes follow the SELECT above, and codeField relies on 1 to 3. An office without a School
    // row gives empty captions.
    auto field = [&](int i) { return school ? textOr(school->value(i)) : QString(); };

    Paper p;
    p.records = report::RecordSet({QStringLiteral("Fld1"), QStringLiteral("Fld2"), QStringLiteral("Fld3"),
                                   QStringLiteral("Fld4"), QStringLiteral("Fld5"), QStringLiteral("Fld6"),
                                   QStringLiteral("Fld7"), QStringLiteral("Fld8")});
    const bool nonZero = k->kind == DepositKind::InvestmentFund;
    // InvestmentFund takes negative amounts too, the other kinds only those above 0: -5.00 is
    // printed and summed for InvestmentFund but left out for Insurance.
    auto takes = [&](qint64 paisa) { return nonZero ? paisa != 0 : paisa > 0; };
    qint64 amount = 0;
    for (const ReportLine &l : list_.lines) {
        if (l.kind != LineKind::Data)
            continue;
        const QString cell = l.cells.value(k->amountColumn);
        // Read back from the list's own cell and summed in whole paisa, so the schedule agrees
        // with what the list shows: 333.33 and 333.34 are added as 33333 and 33334, giving 666.67.
        const qint64 paisa = paisaOf(cell);
        if (!takes(paisa))
            continue;
        amount += paisa;
        // Fld1 is the serial of the shown list and is not renumbered, so rows skipped above leave
        // gaps, such as 1, 3, 4.
        p.records.append({l.cells.value(1), l.cells.value(5), l.cells.value(k->idColumn), l.cells.value(4),
                          l.cells.value(2), l.cells.value(3), cell, Blank});
    }
    // The schedule's total: the sum of the rows it prints.
    if (takes(amount))
        p.records.append({Blank, Blank, Blank, Blank, QStringLiteral("hDdf /sd"), Blank, money(double(amount) / 100), Blank});
    // Set even when no row was taken: the paper then comes back with an amount of 0 and no
    // records.
    p.amount = double(amount) / 100;

    p.layout = k->fundLayout ? layouts::PFReports() : layouts::LaganiKosh();
    const QString code = k->codeField >= 0 ? field(k->codeField) : ctx().office.currentOfficeCode;
    // Spans the salary rows of all offices in the range, not only this one's, and throws when
    // there are none.
    const QString months = depositMonths(db_, shown_.from, shown_.to);
    p.layout.setCaption(QStringLiteral("LblOffice"), field(0));
    p.layout.setCaption(QStringLiteral("LblAddress"), field(4));
    p.layout.setCaption(QStringLiteral("LblSchoolCode"), code);
    p.layout.setCaption(QStringLiteral("LblBank"), bankName);
    p.layout.setCaption(QStringLiteral("LblMonth"), months);
    p.layout.setCaption(QStringLiteral("LblDate"), ctx().todayBS);
    p.layout.setCaption(QStringLiteral("LblAmount"), money(p.amount));
    p.layout.setCaption(QStringLiteral("LblInword"), AmountInWords(p.amount));
    p.layout.setCaption(QStringLiteral("LblPerson"), k->contact ? headTeacher(db_, shown_.sid) : Blank);
    p.layout.setCaption(QStringLiteral("LblPhone"), field(6));
    p.layout.setCaption(QStringLiteral("LblEmail"), field(5));
    p.layout.setCaption(QStringLiteral("LblLetter"), letterBody);
    // The row with fundLayout has these three texts empty in Kinds, so they are set for the other
    // layout alone.
    if (!k->fundLayout) {
        p.layout.setCaption(QStringLiteral("LblHeading"), QString::fromUtf8(k->heading));
        p.layout.setCaption(QStringLiteral("LblSubject"), QString::fromUtf8(k->subject));
        p.layout.setCaption(QStringLiteral("LblColumn"), QString::fromUtf8(k->column));
    }
    p.layout.setCaption(QStringLiteral("LblPrinted"), ctx().todayBS);
    return p;
}

bool DepositReport::preview(QWidget *parent) const
{
    // The paper is built anew on each call, so a kind, bank or letter body chosen since the last
    // preview is picked up.
    std::optional<Paper> p = paper();
    if (!p)
        return false;
    // The school's own name, address and phone, over the office heading the job puts in.
    QMap<QString, QString> own;
    // Copied out before the layout is moved from below. Both layouts need items of these three
    // names.
    for (const char *name : {"LblOffice", "LblAddress", "LblPhone"})
        own.insert(QString::fromLatin1(name), p->layout.item(QString::fromLatin1(name))->caption);
    // The callback holds its own copy of the captions, so it does not depend on this function's
    // locals.
    return previewReport(std::move(p->layout), std::move(p->records), parent, [own](ReportJob &job) {
        for (auto it = own.cbegin(); it != own.cend(); ++it)
            job.layout().setCaption(it.key(), it.value());
    });
}

} // namespace hv::letters
