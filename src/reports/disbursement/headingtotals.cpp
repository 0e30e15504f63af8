/*
 * Builds the heading-wise totals list for one of five kinds. headingTotals turns the kind into a
 * filter, and readReleases loads the matching sums and deductions once and indexes the rows by
 * office and by local level. scopeSums then folds the rows of one scope into a ScopeSums, whose
 * values() gives the amounts of each heading, and addHeadingLines writes them as lines and returns
 * the column totals. The block kinds repeat that last part per office or local level from the
 * loaded data, without further release queries.
 */
#include "reports/disbursement/headingtotals.h"

#include "calendar/money.h"
#include "frame/kit/prompts.h"
#include "frame/sql.h"
#include "release/legacy_strings.h"
#include "release/queries.h"
#include "reports/common/releasequery.h"
#include "reports/disbursement/comprehensive.h"
#include "reports/disbursement/texts.h"

#include <QHash>
#include <QSqlQuery>
#include <array>
#include <cmath>
#include <numeric>

namespace hv::disbursement {

using namespace reports;

namespace {

// The five codes of the totals: first, second, third, sundry, monthly.
constexpr int CodeCount = 5;
// Positions in fiveCodes(); first, second and third are 0, 1 and 2 and are used as plain numbers
// in ScopeSums::values, so the order of the codes must not change.
constexpr int Sundry = 3, Monthly = 4;

const QStringList &fiveCodes()
{
    using namespace release::legacy;
    static const QStringList codes{kFirst.toString(), kSecond.toString(), kThird.toString(), kSundry.toString(),
                                   kMonthly.toString()};
    return codes;
}

// Whole paisa make sums and comparisons exact. The final rounding matters: 0.29 * 100.0 gives
// 28.999... in binary, which a plain cast would cut to 28, while llround gives 29.
qint64 paisa(double amount)
{
    return std::llround(RoundPaisa(amount) * 100.0);
}

// The sums of one scope per code and heading, added office by office.
class ScopeSums {
public:
    // Each list has one slot per heading. addAmounts fills slots by the heading's position in the
    // loaded list, addDeduction and values by heading id minus 1; the two agree when the ids run
    // 1, 2, 3 and so on in loaded order.
    explicit ScopeSums(int headings) : headings_(headings)
    {
        for (int c = 0; c < CodeCount; ++c) {
            amount_[c] = QList<double>(headings, 0.0);
            held_[c] = QList<bool>(headings, false);
            deduction_[c] = QList<double>(headings, 0.0);
        }
    }

    void addAmounts(int code, const OfficeSums &o)
    {
        for (int k = 0; k < headings_; ++k)
            if (o.held.value(k)) {
                // Marked even when the amount is 0: a held zero still lets the deductions of its
                // code through in values(), a missing sum does not.
                held_[code][k] = true;
                amount_[code][k] += o.headings.value(k);
            }
    }

    void addDeduction(int code, int heading, double amount)
    {
        // Deductions booked to a heading id outside 1 to headings_ are dropped, since they have no
        // slot.
        if (heading >= 1 && heading <= headings_)
            deduction_[code][heading - 1] += amount;
    }

    // A code whose amount sum is empty contributes 0 and no deduction.
    HeadingValues values(int heading) const
    {
        const int k = heading - 1;
        HeadingValues v;
        double deduction = 0;
        // For example, with 50 deducted under a held first code and 20 under a third code that is
        // not held, the deduction is 50.
        for (int c = 0; c < CodeCount; ++c)
            if (held_[c].value(k))
                deduction += deduction_[c].value(k);
        v.first = RoundPaisa(amount_[0].value(k));
        v.second = RoundPaisa(amount_[1].value(k));
        v.third = RoundPaisa(amount_[2].value(k));
        // The two raw sums are added before rounding, so the shared column is rounded once.
        v.sundryMonthly = RoundPaisa(amount_[Sundry].value(k) + amount_[Monthly].value(k));
        v.deduction = RoundPaisa(deduction);
        return v;
    }

private:
    int headings_;
    std::array<QList<double>, CodeCount> amount_;
    std::array<QList<bool>, CodeCount> held_;
    std::array<QList<double>, CodeCount> deduction_;
};

// The release rows of the kind's offices, read once.
struct Releases {
    QList<release::Heading> headings;
    QList<OfficeSums> sums;             // per office and code
    QHash<int, QList<int>> byOffice;    // the rows of sums of each office
    QHash<int, QList<int>> byLevel;     // ... and of each local level
    DeductionSums deductions;           // per office, code (no date) and heading
};

Releases readReleases(const QSqlDatabase &db, const ReleaseFilter &f)
{
    Releases r;
    r.headings = release::loadHeadings(db);
    SumsQuery q;
    q.filter = f;
    for (const release::Heading &h : r.headings)
        q.headings << h.id;
    // Splits the sums by instalment code; scopeSums needs the status of each row to find its
    // column.
    q.byStatus = true;
    r.sums = officeSums(db, q);
    // The indexes hold positions in r.sums, so that list must not be reordered or shortened
    // afterwards.
    for (int i = 0; i < r.sums.size(); ++i) {
        r.byOffice[r.sums.at(i).sid] << i;
        r.byLevel[r.sums.at(i).rid] << i;
    }
    r.deductions = deductionsByHeading(db, f, false);
    return r;
}

// The sums of a scope from its rows of the release sums.
ScopeSums scopeSums(const Releases &r, const QList<int> &rows)
{
    ScopeSums s(int(r.headings.size()));
    for (int i : rows) {
        const OfficeSums &o = r.sums.at(i);
        const int code = int(fiveCodes().indexOf(o.status));
        // A release with a code outside the five counts in no column, and its deductions are
        // passed over too.
        if (code < 0)
            continue;
        s.addAmounts(code, o);
        // Deductions are reached through a release row, so one without a row of the same office
        // and code is not counted. This also needs a single row per office and code, or the
        // deduction would be added twice.
        if (const QHash<int, Deduction> *line = r.deductions.line(o.sid, QString(), o.status))
            for (auto it = line->cbegin(); it != line->cend(); ++it)
                s.addDeduction(code, it.key(), it->advance + it->beruju);
    }
    return s;
}

QStringList amountCells(const HeadingValues &v)
{
    return {money(v.first), money(v.second), money(v.third), money(v.sundryMonthly), money(v.deduction), money(v.net())};
}

// A block's heading lines (serials from 1) and its running totals, in paisa:
// every heading counts in the totals, a heading with a line or without.
std::array<qint64, 6> addHeadingLines(ListBuilder &b, const Releases &r, const ScopeSums &s)
{
    std::array<qint64, 6> totals{};
    for (int k = 0; k < r.headings.size(); ++k) {
        const HeadingValues v = s.values(r.headings.at(k).id);
        const QStringList amounts = amountCells(v);
        // The totals add the formatted cells and not the raw doubles, so they agree to the paisa
        // with what the list shows.
        for (int c = 0; c < 6; ++c)
            totals[c] += paisaOf(amounts.at(c));
        if (paisa(v.released()) == 0)
            continue;
        // The serial is drawn after the test above, so headings left out cause no gap in the
        // numbering.
        QStringList cells{QString::number(b.nextSerial()), r.headings.at(k).name};
        cells << amounts;
        b.addData(cells, r.headings.at(k).id);
    }
    return totals;
}

void addTotalLine(ReportList &list, const std::array<qint64, 6> &totals)
{
    ReportLine l;
    l.kind = LineKind::Total;
    l.bold = true;
    l.cells << Blank << TotalsTotalLabel;
    for (qint64 p : totals)
        l.cells << money(double(p) / 100.0);
    list.lines << l;
}

// Fills all eight columns: serial and title, five blanks, and the net column, which a caller may
// use for other text.
ReportLine titleLine(const QString &serial, const QString &title, const QString &net)
{
    ReportLine l;
    l.kind = LineKind::GroupHeading;
    l.bold = true;
    l.cells << serial << title;
    for (int c = 0; c < 5; ++c)
        l.cells << Blank;
    l.cells << net;
    return l;
}

ReportList showAll(const Releases &r, const ScopeSums &s)
{
    ReportList list;
    list.columns = totalsColumns();
    // The builder gets no columns to sum, because the totals come from addHeadingLines.
    ListBuilder b(list, {});
    const std::array<qint64, 6> totals = addHeadingLines(b, r, s);
    const QList<int> separator = runs(list, 19, {{0, 6}, {1, 40}});
    b.addSeparator(separator);
    addTotalLine(list, totals);
    b.addSeparator(separator);
    return list;
}

ReportList showSchoolWise(const QSqlDatabase &db, const Releases &r)
{
    ReportList list;
    list.columns = totalsColumns();
    ListBuilder b(list, {});
    // The inner join leaves out offices whose RID has no RCentre row.
    QSqlQuery offices = exec(db, QStringLiteral("SELECT r.RID, r.Name, s.SID, s.Name, s.AcNo FROM School s "
                                                "INNER JOIN RCentre r ON r.RID = s.RID ORDER BY r.RID, s.BNum, s.SID"));
    int serial = 0;
    while (offices.next()) {
        const int sid = intOr(offices.value(2));
        const QString title = textOr(offices.value(3)) + SchoolTitleAccount + textOr(offices.value(4))
                              + LabelEnd;
        // The net column of the title carries the local level's name. This serial counts the
        // offices, while the heading lines below number themselves afresh in each block.
        list.lines << titleLine(QString::number(++serial), title, textOr(offices.value(1)));
        b.restartGroup();
        // An office without releases gets an empty row list, and so a title followed by a total
        // line of zeros.
        const ScopeSums s = scopeSums(r, r.byOffice.value(sid));
        // The argument is evaluated first, so the heading lines are already in the list when the
        // total line is appended.
        addTotalLine(list, addHeadingLines(b, r, s));
    }
    return list;
}

ReportList showRCWise(const QSqlDatabase &db, const Releases &r)
{
    ReportList list;
    list.columns = totalsColumns();
    ListBuilder b(list, {});
    QSqlQuery levels = exec(db, QStringLiteral("SELECT RID, Name FROM RCentre ORDER BY Name, RID"));
    int serial = 0;
    while (levels.next()) {
        const int rid = intOr(levels.value(0));
        list.lines << titleLine(QString::number(++serial), textOr(levels.value(1)) + RCTitleSuffix, Blank);
        b.restartGroup();
        // Pools the rows of all offices of the level, so a heading has one line per level.
        const ScopeSums s = scopeSums(r, r.byLevel.value(rid));
        addTotalLine(list, addHeadingLines(b, r, s));
    }
    return list;
}

} // namespace

QStringList totalKinds()
{
    return {KindAll, KindSchool, KindRC, KindRCWise, KindSchoolWise};
}

std::optional<TotalKind> totalKindOf(const QString &text)
{
    const int i = int(totalKinds().indexOf(text));
    if (i < 0)
        return std::nullopt;
    // Must keep the order of totalKinds(), as the position found there picks the entry here:
    // position 3, KindRCWise, gives RCWise.
    static const TotalKind kinds[] = {TotalKind::All, TotalKind::SelectedSchool, TotalKind::SelectedRC,
                                      TotalKind::RCWise, TotalKind::SchoolWise};
    return kinds[i];
}

bool kindTakesName(TotalKind kind)
{
    return kind == TotalKind::SelectedSchool || kind == TotalKind::SelectedRC;
}

// The order must match amountCells and titleLine, which fill cells by position.
QList<reports::ReportColumn> totalsColumns()
{
    return {{SerialHeading, 800},
            {TotalsHeading, 4200},
            {TotalsFirst, 1500, Align::Right},
            {TotalsSecond, 1500, Align::Right},
            {TotalsThird, 1500, Align::Right},
            {SundryMonthlyCaption, 1700, Align::Right},
            {TotalsDeduction, 1400, Align::Right},
            {TotalsNet, 1600, Align::Right}};
}

double HeadingValues::released() const
{
    // Added as whole paisa to avoid binary drift: 0.10 and 0.20 become 10 + 20 = 30, so 0.30.
    return double(paisa(first) + paisa(second) + paisa(third) + paisa(sundryMonthly)) / 100.0;
}

double HeadingValues::net() const
{
    // Negative when the deductions exceed the releases; 100.50 less 20.25 is 10050 - 2025 = 8025,
    // so 80.25.
    return double(paisa(released()) - paisa(deduction)) / 100.0;
}

std::optional<reports::ReportList> headingTotals(const QSqlDatabase &db, TotalKind kind, int id)
{
    ReleaseFilter f;
    switch (kind) {
    case TotalKind::SelectedSchool:
        if (id == 0) {
            showCritical(SelectSchool);
            return std::nullopt;
        }
        f.sids = {id};
        break;
    case TotalKind::SelectedRC:
        if (id == 0) {
            showCritical(SelectResourceCentre);
            return std::nullopt;
        }
        f.rids = {id};
        break;
    // The other kinds leave the filter empty and read the releases of all offices.
    default:
        break;
    }
    const Releases r = readReleases(db, f);
    switch (kind) {
    case TotalKind::SchoolWise:
        return showSchoolWise(db, r);
    case TotalKind::RCWise:
        return showRCWise(db, r);
    default:
    {
        // All and the two selected kinds share this branch: the filter has already limited the
        // rows, so every row read belongs to the scope.
        QList<int> every(r.sums.size());
        std::iota(every.begin(), every.end(), 0);
        return showAll(r, scopeSums(r, every));
    }
    }
}

} // namespace hv::disbursement
