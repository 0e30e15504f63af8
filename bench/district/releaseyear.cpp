/*
 * Writes a whole fiscal year of salary releases into a generated district. Settings and expense
 * columns come first, then staff pay and centres are prepared, and planSaves lays out the year's
 * saves. Each save becomes one Master row per office and, where the office is not held, a
 * SalaryProfile row per matching staff member, from which the office's salary amount is summed. A
 * release that Master already holds keeps its numbers and is filled in instead. The steps share
 * one random generator, so adding, dropping or moving a draw changes the rows that follow.
 */
#include "district/releaseyear.h"
#include "district/writer_p.h"

#include "calendar/bscalendar.h"
#include "calendar/money.h"
#include "frame/sql.h"
#include "frame/upgrades.h"
#include "release/legacy_strings.h"
#include "release/numbering.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <array>

namespace hv::district {

namespace {

namespace rl = hv::release::legacy;

// Its own stream of numbers, so the district's rows stay as they were.
constexpr quint64 ReleaseSeedMix = 0x52454C45415345ULL;

const QString Administrator = QStringLiteral("Administrator");
constexpr int GeneratorUid = 1;
constexpr double DearnessPerHead = 2000;
// Twelve months divided by 4 give the three instalment codes listed in planSaves, so a different
// length needs a list to match.
constexpr int InstalmentMonths = 4;
constexpr int FestivalMonth = 6; // Ashwin

struct Office {
    int sid = 0;
    int rid = 0;
    bool held = false;
};

// a1 is already part of allowances, so total() must not add it again; it is kept apart for the
// profile's own A1 column. The festival amount stays outside the total because it is paid once and
// not per month.
struct Staff {
    int tid = 0;
    int sid = 0;
    bool basic = false;   // paid monthly under the basic-level salary heading
    bool serving = false; // not stopped, on leave or retired
    double salary = 0, grade = 0, pf = 0, ins = 0, hm = 0, a1 = 0, allowances = 0, festival = 0;
    // The monthly total: salary, grade, provident fund, insurance, allowances, head-teacher allowance.
    double total() const { return RoundPaisa(salary + grade + pf + ins + allowances + hm); }
};

// One save of the release window: one instalment or month, a group of local levels, a date.
struct Save {
    QString status;
    QString level;
    int month = 0;     // Master.Month
    QString date;
    QString from, to;  // the salary sheet's period
    int months = 1;    // the sheet's months
    bool monthly = false;
    bool festival = false;
    QSet<int> rids;
    bool saved = false; // already in Master: its rows are filled in, not written again
};

// A release row already in Master (the pay side's month, say).
struct SavedRow {
    int sn = 0;
    int tranId = 0;
    int sid = 0;
    QString date;
    QString level;
};
using ReleaseKey = QPair<QString, int>; // instalment code, month
using SavedReleases = QHash<ReleaseKey, QList<SavedRow>>;

struct Headings {
    int id;
    const char16_t *name;
    const char16_t *level;
    bool salary;
    bool related;
};

// The ids have to cover 1 to HeadingCount without gaps: the Master writers loop over that range
// and name an expense column for each number, while writeSettings adds columns only for the ids
// listed here.
const std::array<Headings, HeadingCount> &headingRows()
{
    static const std::array<Headings, HeadingCount> rows = {{
        {BasicSalary, u"cfwf/e\u00DAt tx tna", u"k|f=lj=", true, false},
        {SecondarySalary, u"dfWolds tx tna", u"df=lj=", true, false},
        {DearnessAllowance, u"dx+uL eQf", u";a}", false, true},
        {4, u"kf]zfs", u";a}", false, false},
        {5, u"5fqa[lQ", u"k|f=lj=", false, false},
        {6, u";fdu|L", u";a}", false, false},
        {7, u"k|zf;lgs vr{", u"lg=df=lj=", false, false},
        {CentreExpenses, u"afnljsf; s]Gb| vr{", u"k|f=lj=", false, false},
    }};
    return rows;
}

// Month k of the fiscal year (0 = Shrawan) as (year, month).
std::pair<int, int> fiscalMonth(int fiscalYear, int k)
{
    // k = 0 gives month 4 and k = 8 gives month 12, both in fiscalYear; k = 9 wraps to month 1,
    // which belongs to the next calendar year.
    const int month = (k + 3) % 12 + 1;
    return {month >= 4 ? fiscalYear : fiscalYear + 1, month};
}

QString monthEnd(int year, int month)
{
    return MakeBSDate(year, month, BSMonthDays(year, month));
}

void writeSettings(const QSqlDatabase &db, Random &r)
{
    // A copied QSqlDatabase refers to the same connection, so this only provides a non-const
    // handle. The columns have to exist before generateReleaseYear builds its Master writers,
    // which name them.
    QSqlDatabase d = db;
    Insert remarks(db, QStringLiteral("Remarks"),
                   {"RemID", "Remarks", "Expenses", "Level", "IsSalary", "SRelated", "BN", "UID"});
    for (const Headings &h : headingRows()) {
        addExpenseColumn(d, h.id);
        remarks.row({h.id, QStringLiteral("..."), QString::fromUtf16(h.name), QString::fromUtf16(h.level),
                     h.salary ? 1 : 0, h.related ? 1 : 0, r.chance(50) ? digits(r, 12) : QStringLiteral("0"),
                     GeneratorUid});
    }
    remarks.finish();

    Insert tax(db, QStringLiteral("TaxRate"),
               {"SN", "SST", "TDS1", "TDS2", "TDS3", "SSTLimitS", "TDS1LimitS", "TDS2LimitS", "SSTLimitC",
                "TDS1LimitC", "TDS2LimitC"});
    tax.row({1, 1.0, 10.0, 20.0, 30.0, 400000.0, 100000.0, 200000.0, 450000.0, 100000.0, 200000.0});
    tax.finish();

    Insert letters(db, QStringLiteral("Letters"), {"LID", "Remarks", "UID"});
    for (int lid = 1; lid <= 3; ++lid)
        letters.row({lid,
                     QStringLiteral("pko'{Qm ljBfnonfO{ ") + word(r, 2) + QStringLiteral(" jfkt lgsf;f lbOPsf] Jox]f/f ;fb/ cg'/f]w 5 . ") +
                         QString::number(lid),
                     GeneratorUid});
    letters.finish();
    Insert bankLetters(db, QStringLiteral("BLetters"), {"LID", "Remarks"});
    for (int lid = 1; lid <= 2; ++lid)
        bankLetters.row({lid, QStringLiteral("pko'{Qm ljBfnosf] vftfdf tk;Ln adf]lhdsf] /sd hDdf ul/lbg'xf]nf . ") +
                                  word(r, 1) + QLatin1Char(' ') + QString::number(lid)});
    bankLetters.finish();
}

QList<Office> readOffices(const QSqlDatabase &db)
{
    // The order matters later, because offices reach the release numbering in this order. An
    // office with Rokka 1 is held: it still gets its release rows, but with zero amounts.
    QList<Office> offices;
    // The grid's order: the numeric account number, then the office id.
    for (const QSqlRecord &rec : rows(db, QStringLiteral("SELECT SID, RID, Rokka FROM School ORDER BY BNum, SID")))
        offices.append({intOr(rec.value(0)), intOr(rec.value(1)), intOr(rec.value(2)) == 1});
    return offices;
}

// The staff with their pay; writes the pay columns the bank lists and reports
// read. A head-teacher allowance or festival amount already written is kept.
QList<Staff> payStaff(const QSqlDatabase &db, Random &r)
{
    QSet<int> basicPosts;
    const QStringList basic = basicPostGroups();
    for (const QSqlRecord &rec : rows(db, QStringLiteral("SELECT SN, %1 FROM TLevel").arg(qi(QStringLiteral("Level")))))
        if (basic.contains(textOr(rec.value(1))))
            basicPosts.insert(intOr(rec.value(0)));

    Update pay(db, QStringLiteral("TeacherInfo"), QStringLiteral("TID"),
               {"HMValue", "Gtotal", "Festival", "MStatus", "KoshAmt", "InsAmt", "PAN", "PFund", "LFund", "PolicyNo"});
    QList<Staff> staff;
    for (const QSqlRecord &rec :
         rows(db, QStringLiteral("SELECT TID, SID, %1, Salary, Grade, PerGrade, PF, Ins, HM, Stop, %2, Retire, "
                                 "HMValue, Festival, A1, "
                                 "COALESCE(A1, 0) + COALESCE(A2, 0) + COALESCE(A3, 0) + COALESCE(A4, 0) + "
                                 "COALESCE(A5, 0) + COALESCE(A6, 0) + COALESCE(A7, 0) + COALESCE(A8, 0) "
                                 "FROM TeacherInfo ORDER BY TID")
                      .arg(qi(QStringLiteral("Level")), qi(QStringLiteral("Leave"))))) {
        Staff s;
        s.tid = intOr(rec.value(0));
        s.sid = intOr(rec.value(1));
        s.basic = basicPosts.contains(intOr(rec.value(2)));
        s.salary = doubleOr(rec.value(3));
        s.grade = doubleOr(rec.value(4)); // the grade amount per month
        s.pf = doubleOr(rec.value(6));
        s.ins = doubleOr(rec.value(7));
        // The amount is drawn for every head teacher, even when HMValue is already set and the
        // draw is thrown away, so a stored value does not shift the later draws. A stored 0 is
        // kept too; only NULL takes the drawn amount.
        const double hm = intOr(rec.value(8)) == 1 ? double(r.between(5, 10) * 100) : 0.0;
        s.hm = rec.value(12).isNull() ? hm : doubleOr(rec.value(12));
        s.serving = intOr(rec.value(9)) == 0 && intOr(rec.value(10)) == 0 && intOr(rec.value(11)) == 0;
        s.festival = rec.value(13).isNull() ? RoundPaisa(s.salary + s.grade) : doubleOr(rec.value(13));
        s.a1 = doubleOr(rec.value(14));
        s.allowances = doubleOr(rec.value(15));
        const bool single = r.chance(30);
        // total() is right only once hm and allowances are set, so the row is written after the
        // pay fields. A braced list is evaluated left to right, which keeps the draws inside it in
        // a fixed order.
        pay.row({s.tid, s.hm, s.total(), s.festival,
                 single ? QStringLiteral("cljjflxt") : QStringLiteral("ljjflxt"),
                 r.chance(40) ? double(r.between(6, 30) * 1000) : 0.0,
                 r.chance(50) ? double(r.between(5, 25) * 1000) : 0.0, digits(r, 9), digits(r, 8),
                 r.chance(40) ? digits(r, 8) : QString(), r.chance(50) ? digits(r, 10) : QString()});
        staff << s;
    }
    pay.finish();
    return staff;
}

// The releases Master holds already, by instalment and month, rows in serial order.
SavedReleases readSavedReleases(const QSqlDatabase &db)
{
    // Rows are appended in SN order, so the first row of each list has the lowest serial; the
    // caller takes the date and level of the whole release from it.
    SavedReleases saved;
    for (const QSqlRecord &rec : rows(db, QStringLiteral("SELECT SN, TranID, SID, tDate, %1, %2, %3 FROM Master ORDER BY SN")
                                              .arg(qi(QStringLiteral("Level")), qi(QStringLiteral("Status")),
                                                   qi(QStringLiteral("Month")))))
        saved[{textOr(rec.value(5)), intOr(rec.value(6))}].append(
            {intOr(rec.value(0)), intOr(rec.value(1)), intOr(rec.value(2)), textOr(rec.value(3)), textOr(rec.value(4))});
    return saved;
}

// Centres of a share of the offices; returns each office's monthly centre pay.
QHash<int, double> writeCentres(const QSqlDatabase &db, const QList<Office> &offices, const ReleaseYearPlan &plan,
                                Random &r, ReleaseYear &y)
{
    QList<int> sids;
    for (const Office &o : offices)
        sids << o.sid;
    // Sorted by office id, so the choice of offices with a centre does not depend on account
    // numbers, which set the order of the incoming list.
    std::sort(sids.begin(), sids.end());
    Insert centre(db, QStringLiteral("BalBikash_Centre"),
                  {"SID", "VDC", "WardNo", "tType", "Estd", "Male", "Female", "uid", "Rokka"});
    Insert teacher(db, QStringLiteral("BalBikash_Teacher"),
                   {"TID", "SID", "Name", "Adate", "Sex", "Salary", "uid", "Rokka"});
    QHash<int, double> pay;
    for (int sid : sids) {
        if (!r.chance(plan.centrePercent))
            continue;
        const bool held = r.chance(5);
        centre.row({sid, 0, r.between(1, 9), QStringLiteral(";d'bfo"), bsDate(r, 2065, 2078), r.between(5, 20),
                    r.between(5, 20), GeneratorUid, held ? 1 : 0});
        ++y.centres;
        const int count = r.between(1, 2);
        for (int i = 0; i < count; ++i) {
            const double salary = double(r.between(60, 90) * 100);
            const bool stopped = r.chance(5);
            teacher.row({++y.centreStaff, sid, word(r, 2), bsDate(r, 2065, 2080), QStringLiteral("dlxnf"), salary,
                         GeneratorUid, stopped ? 1 : 0});
            // A held centre or a stopped member still gets a row but adds no pay. Two paid members
            // at 7000 and 8000 make 15000 a month; an office missing from the result counts as 0.
            if (!held && !stopped)
                pay[sid] += salary;
        }
    }
    centre.finish();
    teacher.finish();
    return pay;
}

// The saves of the year in date order: each instalment and each month's release,
// saved by local levels over the days of the month; a release Master holds
// already stands as one save.
QList<Save> planSaves(const ReleaseYearPlan &plan, const QList<Office> &offices, const SavedReleases &saved,
                      Random &r)
{
    QList<int> rids;
    for (const Office &o : offices)
        if (!rids.contains(o.rid))
            rids << o.rid;
    std::sort(rids.begin(), rids.end());
    const QStringList instalments{rl::kFirst.toString(), rl::kSecond.toString(), rl::kThird.toString()};

    QList<Save> saves;
    for (int k = 0; k < 12; ++k) {
        const auto [year, month] = fiscalMonth(plan.fiscalYear, k);
        QList<Save> releases;
        // Instalments start at k = 0, 4 and 8. The third runs from month 12 to the end of month 3
        // of the next year, which is why its end also goes through fiscalMonth.
        if (k % InstalmentMonths == 0) {
            Save s;
            s.status = instalments.at(k / InstalmentMonths);
            s.level = rl::kSecondaryLevel.toString();
            s.from = MakeBSDate(year, month, 1);
            const auto [lastYear, lastMonth] = fiscalMonth(plan.fiscalYear, k + InstalmentMonths - 1);
            s.to = monthEnd(lastYear, lastMonth);
            s.months = InstalmentMonths;
            // Month 6 is k = 2, so only the first instalment, months 4 to 7, carries the festival
            // amount.
            for (int i = 0; i < InstalmentMonths; ++i)
                s.festival = s.festival || fiscalMonth(plan.fiscalYear, k + i).second == FestivalMonth;
            releases << s;
        }
        Save m;
        m.status = rl::kMonthly.toString();
        m.level = rl::kBasicLevel.toString();
        m.month = month;
        m.from = MakeBSDate(year, month, 1);
        m.to = monthEnd(year, month);
        m.monthly = true;
        m.festival = month == FestivalMonth;
        releases << m;

        // The day runs on through the month, so saves stay in date order. Each save has an even
        // chance of moving it one day on, never past 28, and once an instalment has been planned
        // the monthly release starts on day 18 at the earliest. A month with only the monthly
        // release starts from day 3.
        int day = 3;
        for (const Save &release : releases) {
            if (saved.contains({release.status, release.month})) {
                // Saved already (by the pay side): its rows are filled in as they stand.
                Save s = release;
                // No draw is made on this path, and date and rids stay empty: the caller takes the
                // date and the offices from the stored rows.
                s.saved = true;
                saves << s;
                continue;
            }
            // A release is saved local level by local level; now and then two levels
            // go in one save, whose offices then fall under several release numbers.
            for (int i = 0; i < rids.size(); ++i) {
                Save s = release;
                s.rids.insert(rids.at(i));
                // The inner ++i uses up the second level, so no level lands in two saves of one
                // release. Levels 1 to 5 with a joint save at 2 give 1, then 2 with 3, then 4,
                // then 5.
                if (i + 1 < rids.size() && r.chance(plan.jointSavePercent))
                    s.rids.insert(rids.at(++i));
                if (r.chance(50))
                    day = std::min(28, day + 1);
                s.date = MakeBSDate(year, month, day);
                saves << s;
            }
            day = std::max(day, 18);
        }
    }
    return saves;
}

} // namespace

// Compared with the Level text of TLevel character for character; staff in a post group not listed
// here are paid by instalment.
QStringList basicPostGroups()
{
    return {QStringLiteral("k|f=lj="), QStringLiteral("cf=lj="), QStringLiteral("lg=df=lj=")};
}

ReleaseYear generateReleaseYear(const QSqlDatabase &db, const District &district, const ReleaseYearPlan &plan)
{
    ReleaseYear y;
    y.plan = plan;
    Random r(district.plan.seed ^ ReleaseSeedMix);

    inTransaction(db, [&] {
        writeSettings(db, r);
        const QList<Office> offices = readOffices(db);
        const QList<Staff> staff = payStaff(db, r);
        // Only serving staff are indexed, so people who are stopped, on leave or retired have
        // their pay columns updated but get no salary rows.
        QHash<int, QList<int>> staffOf; // office -> indices into staff
        for (int i = 0; i < staff.size(); ++i)
            if (staff.at(i).serving)
                staffOf[staff.at(i).sid] << i;
        const QHash<int, double> centrePay = writeCentres(db, offices, plan, r, y);

        // The values in master.row below follow this order: ten fixed columns, the headings, then
        // the seven columns that close the amounts list.
        QStringList masterColumns{"SN", "TranID", "SID", "LID", "tDate", "Level", "Status", "Month", "User", "UID"};
        for (int n = 1; n <= HeadingCount; ++n)
            masterColumns << expenseColumnName(n);
        masterColumns << QStringList{"Total", "Advance", "Beruju", "Tax", "FldNo", "ChNo", "ChDate"};
        Insert master(db, QStringLiteral("Master"), masterColumns);
        Insert profile(db, QStringLiteral("SalaryProfile"),
                       {"SN", "SID", "TID", "TrID", "Tdate", "tFrom", "tTo", "Salary", "Grade", "PF", "Ins", "HMValue",
                        "Festival", "Poshak", "A1", "Total", "MC", "GTotal", "MP", "NTotal", "Status", "UID"});

        // Read before any new row goes into Master; otherwise the releases written here would pass
        // for ones saved earlier.
        const SavedReleases saved = readSavedReleases(db);
        // The headings and closing columns match those of the insert, so one amounts list serves
        // both writers. LID is added at the end, and the stored number, date, level and user are
        // left alone.
        QStringList fillColumns;
        for (int n = 1; n <= HeadingCount; ++n)
            fillColumns << expenseColumnName(n);
        fillColumns << QStringList{"Total", "Advance", "Beruju", "Tax", "FldNo", "ChNo", "ChDate", "LID"};
        Update fill(db, QStringLiteral("Master"), QStringLiteral("SN"), fillColumns);
        int nextSerial = intOr(scalar(db, QStringLiteral("SELECT MAX(SN) FROM Master"))) + 1;
        int nextTranId = intOr(scalar(db, QStringLiteral("SELECT MAX(TranID) FROM Master"))) + 1;
        const int firstTranId = nextTranId;
        // Points into offices, so that list must not change while the map is in use.
        QHash<int, const Office *> bySid;
        for (const Office &o : offices)
            bySid.insert(o.sid, &o);
        for (Save save : planSaves(plan, offices, saved, r)) {
            QList<release::NumberedRow> numbered;
            if (save.saved) {
                const QList<SavedRow> rows = saved.value({save.status, save.month});
                // The list cannot be empty: planSaves marks a release as saved only when its key
                // exists, and readSavedReleases creates a key only by appending a row.
                save.date = rows.constFirst().date;
                save.level = rows.constFirst().level;
                for (const SavedRow &row : rows)
                    numbered.append({row.sid, bySid.contains(row.sid) ? bySid.value(row.sid)->rid : 0, row.sn, row.tranId});
            } else {
                QList<release::GridOffice> grid;
                for (const Office &o : offices)
                    if (save.rids.contains(o.rid))
                        grid.append({o.sid, o.rid});
                // Three offices at levels 5, 5 and 7 take three serials and two release numbers,
                // and the counters move on by as much so that the next save starts after them.
                const release::ReleaseNumbering numbers = release::numberRelease(grid, nextSerial, nextTranId);
                nextSerial += int(numbers.rows.size());
                nextTranId += int(numbers.ridTranIds.size());
                numbered = numbers.rows;
            }
            // The letter and the dispatch details are drawn once per save, so all its rows share
            // them.
            const int lid = r.between(1, 3);
            const bool dispatched = r.chance(plan.dispatchPercent);
            const QString chNo = dispatched ? QString::number(r.between(100, 999)) : QStringLiteral("===");
            const QString chDate = dispatched ? AddBSDays(save.date, r.between(1, 5)) : QStringLiteral("0000\u00F700\u00F700");

            for (const release::NumberedRow &row : numbered) {
                const Office *office = bySid.value(row.sid);
                // Slot 0 is unused, so that a heading's number is its index. A held office, or a
                // stored row whose office is not in School, keeps the zeros: it gets a total of 0
                // and no profile rows.
                std::array<double, HeadingCount + 1> exp{};
                if (office && !office->held) {
                    double net = 0;
                    int heads = 0;
                    for (int i : staffOf.value(row.sid)) {
                        const Staff &s = staff.at(i);
                        // Basic staff appear only in monthly saves and the others only in
                        // instalments, which keeps a person from being paid through both.
                        if (s.basic != save.monthly)
                            continue;
                        const double festival = save.festival ? s.festival : 0.0;
                        // A monthly total of 36000 over four months with a festival amount of
                        // 30600 gives 174600, and a deduction of 150 leaves 174450. mp is zero or
                        // negative, between -50 and -1000 in steps of 50, so it is added.
                        const double gross = RoundPaisa(s.total() * save.months + festival);
                        const double mp = r.chance(plan.deductionPercent) ? -double(r.between(1, 20) * 50) : 0.0;
                        const double paid = RoundPaisa(gross + mp);
                        profile.row({++y.salaryRows, row.sid, s.tid, row.tranId, save.date, save.from, save.to,
                                     s.salary, s.grade, s.pf, s.ins, s.hm, festival, 0.0, s.a1, s.total(), save.months,
                                     gross, mp, paid, save.status, GeneratorUid});
                        net += paid;
                        ++heads;
                    }
                    if (save.monthly) {
                        exp[BasicSalary] = RoundPaisa(net);
                        exp[DearnessAllowance] = heads * DearnessPerHead;
                    } else {
                        exp[SecondarySalary] = RoundPaisa(net);
                        for (int n = FirstNonSalary; n < CentreExpenses; ++n)
                            exp[n] = r.chance(50) ? double(r.between(5, 80) * 100) : 0.0;
                        // Monthly centre pay of 15000 becomes 60000 for the four months. Centres
                        // are paid only through instalments; a monthly save leaves this heading at
                        // 0.
                        exp[CentreExpenses] = RoundPaisa(centrePay.value(row.sid) * save.months);
                    }
                }
                // The total is the sum of the rounded amounts.
                double total = 0;
                QList<int> withAmount;
                for (int n = 1; n <= HeadingCount; ++n) {
                    total += exp[n];
                    if (exp[n] != 0)
                        withAmount << n;
                }
                double advance = 0, beruju = 0;
                int fldNo = 0;
                if (!withAmount.isEmpty()) {
                    // One heading supplies both the advance and the beruju, since the row has a
                    // single FldNo to name it; FldNo stays 0 when neither is drawn. An amount of
                    // 50000 at 12 percent gives an advance of 6000. A row without amounts is
                    // skipped because there is nothing to pick from.
                    const int n = r.pick(withAmount);
                    if (r.chance(plan.advancePercent)) {
                        advance = RoundPaisa(exp[n] * r.between(5, 30) / 100.0);
                        ++y.advances;
                    }
                    if (r.chance(plan.berujuPercent)) {
                        beruju = RoundPaisa(exp[n] * r.between(1, 10) / 100.0);
                        ++y.berujus;
                    }
                    if (advance != 0 || beruju != 0)
                        fldNo = n;
                }
                QVariantList amounts;
                for (int n = 1; n <= HeadingCount; ++n)
                    amounts << exp[n];
                amounts << RoundPaisa(total) << advance << beruju << 0.0 << fldNo << chNo << chDate;
                if (save.saved) {
                    // The serial is the key that finds the stored row; the values after it follow
                    // fillColumns, with LID last.
                    fill.row(QVariantList{row.sn} + amounts + QVariantList{lid});
                } else {
                    master.row(QVariantList{row.sn, row.tranId, row.sid, lid, save.date, save.level, save.status,
                                            save.month, Administrator, GeneratorUid} +
                               amounts);
                }
                ++y.masterRows;
                y.dispatchedRows += dispatched ? 1 : 0;
            }
        }
        master.finish();
        profile.finish();
        fill.finish();
        // Releases that were already stored use no new numbers, so they are not part of this
        // count.
        y.releaseNumbers = nextTranId - firstTranId;
    });
    return y;
}

} // namespace hv::district
