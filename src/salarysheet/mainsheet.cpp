/*
 * Chooses the staff of the main salary sheet and works out their pay rows. select gives the query
 * conditions; fill then writes a staff row's own cells and the deduction, and getTotal derives the
 * sums, total and net from those cells, so fill must come first. Dates are compared as text, which
 * works because year, month and day have fixed widths. The rule object holds no state: what varies
 * comes through the arguments.
 */
#include "salarysheet/mainsheet.h"

#include "calendar/money.h"
#include "frame/lookups.h"
#include "frame/prompter.h"
#include "frame/sqlparts.h"
#include "organisation/office/texts.h"
#include "salarysheet/legacy_strings.h"
#include "schema/table.h"

#include <QStringBuilder>

namespace hv::salarysheet {

namespace {
const QString EmptyText;
}

// LevelOther goes with the basic box and is added last: basic alone gives four classes, both boxes
// six. An empty result is what select refuses on.
QStringList MainSheetRule::officeClasses(bool basic, bool secondary)
{
    using namespace office;
    QStringList classes;
    if (basic)
        classes << LevelPrimary << LevelLowerSecondary << LevelBasic;
    if (secondary)
        classes << LevelSecondary << LevelHigherSecondary;
    if (basic)
        classes << LevelOther;
    return classes;
}

StaffSelection MainSheetRule::selection(const SheetInputs &in, int selectedRid, const QStringList &classes,
                                        const QString &orderBy, bool withRetirement, bool withLock)
{
    const QString level = qi(QStringLiteral("Level"));
    Conditions where;
    where.add(inList(QStringLiteral("t.") + level, in.levels));
    // Legacy-font letters of either case are different letters: an exact prefix.
    if (!in.search.isEmpty())
        where.add(beginsWith(QStringLiteral("t.Name"), in.search));
    if (selectedRid != 0)
        where.add(QStringLiteral("s.RID = ?"), {selectedRid});
    where.add(inList(QStringLiteral("s.SID"), in.offices));
    where.add(QStringLiteral("COALESCE(t.Stop, 0) <> 1 AND COALESCE(t.Retire, 0) <> 1"));
    where.add(inList(QStringLiteral("s.") + level, classes));
    // Staff whose retirement date is on or before the first day are left out; later ones stay, and
    // deduction takes off the pay after that date.
    if (withRetirement)
        where.add(QStringLiteral("t.Rdate IS NULL OR t.Rdate = ? OR t.Rdate > ?"), {EmptyDateBS, in.from});
    if (withLock)
        where.add(QStringLiteral("COALESCE(s.Rokka, 0) = ?"), {in.lockedOnly ? 1 : 0});
    StaffSelection sel;
    sel.where = where.joined();
    sel.params = where.params();
    sel.orderBy = orderBy;
    return sel;
}

std::optional<StaffSelection> MainSheetRule::select(const SheetInputs &in, int selectedRid) const
{
    const QStringList classes = officeClasses(in.basicOffices, in.secondaryOffices);
    if (classes.isEmpty()) {
        prompter().critical(MsgSelectSchoolLevel);
        return std::nullopt;
    }
    // Null account numbers first, as the old server sorted them, on both engines.
    return selection(in, selectedRid, classes, QStringLiteral("s.BNum NULLS FIRST, s.SID, t.TID"));
}

// Without an appointment date the allowance is paid in full. Staff appointed by the first day need
// festivalDays days up to the end of the period: with 365 set, 364 days pay 0. A later appointment
// pays 0.
double MainSheetRule::festivalOfOthers(const StaffRecord &s, const RuleContext &c)
{
    if (s.adate == EmptyDateBS)
        return s.festival;
    if (s.adate <= c.inputs.from)
        return daysBetween(s.adate, c.inputs.to) >= c.inputs.festivalDays ? s.festival : 0;
    return 0;
}

ExactMoney MainSheetRule::levelDeduction(const StaffRecord &s, const RuleContext &c)
{
    using namespace office;
    const SheetInputs &in = c.inputs;
    const auto post = c.snapshot.posts.constFind(s.post);
    const QString &cls = post != c.snapshot.posts.cend() ? post->levelClass : EmptyText;
    ExactMoney l;
    if (cls == LevelPrimary)
        l = ExactMoney::of(in.deductionPS);
    else if (cls == LevelLowerSecondary)
        l = ExactMoney::of(in.deductionLS);
    else if (cls == LevelSecondary || cls == LevelHigherSecondary)
        l = ExactMoney::of(in.deductionSS);

    if (s.status == StatusPermanent && s.grade > 0 && in.gradeMonths != 0) {
        const double g = c.snapshot.tempGradePlus(s.tid);
        if (g != 0 && s.adate >= GradeMonthsFirstDate) {
            const bool promoted = c.snapshot.isBadhuwaInFY(s.tid) || s.adate == PromotedInYearDate;
            // A promoted member is charged the tempGradePlus amount, others the step of their
            // post. A step of 500 over 2 grade months gives 500 x 110 / 100 x 2 = 1100; a step
            // below 220 adds nothing.
            const double m = promoted ? g : c.snapshot.gradeStep(s.post);
            // one grade step with its provident fund, for each month
            if (m >= 220)
                l = l.plus(ExactMoney::of(m).times(110).over(100).times(in.gradeMonths));
        }
    }
    return l;
}

// The cases are tried in order and the first that applies returns: a positive isBadhuwa amount,
// then an edate inside the period, then an adate inside it, then the plain case. The retirement
// part u counts in all but the first.
Money MainSheetRule::deduction(const StaffRecord &s, double m, double f, const ExactMoney &l, const RuleContext &c)
{
    const QString &from = c.inputs.from;
    const QString &to = c.inputs.to;
    const bool permanent = s.status == StatusPermanent;
    const ExactMoney month = ExactMoney::of(m);
    const auto forDays = [&](const QString &until) { return month.times(daysBetween(from, until)).over(30); };

    ExactMoney u;
    // Retirement inside the period takes back the whole pay except the days up to rdate: 30000 a
    // month for 4 months, no festival and 45 days gives 120000 - 45000 = 75000. For staff who are
    // not permanent l is taken off here because the returns that use u add it again, so it
    // cancels.
    if (s.rdate > from && s.rdate <= to) {
        u = month.times(c.inputs.months).plus(ExactMoney::of(f)).minus(forDays(s.rdate));
        if (!permanent)
            u = u.minus(l);
    }
    const ExactMoney b = s.adate > from ? c.snapshot.isBadhuwa(s.tid, s.adate, from) : ExactMoney();
    if (b.sign() > 0)
        return b.plus(l).rounded();
    if (s.edate > from && s.edate <= to)
        return u.plus(forDays(s.edate)).plus(l).rounded();
    if (s.adate > from && s.adate <= to)
        return u.plus(forDays(s.adate)).plus(l).rounded();
    return u.plus(l).rounded();
}

void MainSheetRule::nameCells(SheetRow &row, const StaffRecord &s, const RuleContext &c)
{
    // Each text made in one piece: a district's sheet names tens of thousands of staff.
    row.name = QLatin1Char(' ') % QString::number(s.tid) % NameSeparator % s.name;
    const auto post = c.snapshot.posts.constFind(s.post);
    row.level = (post != c.snapshot.posts.cend() ? post->name : QString()) % OpenBracket % s.status %
                LevelDateSeparator % s.adate;
}

void MainSheetRule::fill(SheetRow &row, const StaffRecord &s, const RuleContext &c) const
{
    const SheetLayout &lay = c.snapshot.layout;
    const bool permanent = s.status == StatusPermanent;
    const bool autoC = c.snapshot.autoC(s.post);

    nameCells(row, s, c);

    row.setAmount(SheetLayout::Salary, s.salary);
    row.setAmount(SheetLayout::Grade, permanent && autoC ? s.grade : 0);
    row.setAmount(SheetLayout::PF, permanent ? s.pf : 0);
    row.setAmount(SheetLayout::Ins, permanent ? s.ins : 0);
    row.setAmount(SheetLayout::HMValue, s.hm ? s.hmValue : 0);
    for (int i = 0; i < lay.n; ++i)
        row.setAmount(lay.allowance(i), s.allowances[i]);
    double festival = 0;
    if (c.withFestival)
        festival = permanent ? s.festival : festivalOfOthers(s, c);
    row.setAmount(lay.festival(), festival);
    row.setAmount(lay.dress(), c.withDress ? s.poshak : 0);

    // The monthly amount as the cells hold it, before the totals.
    Money m;
    // Read back from the cells just set, so that amounts zeroed for status or post do not enter
    // the deduction.
    for (const int cell : {int(SheetLayout::Salary), int(SheetLayout::Grade), int(SheetLayout::PF),
                           int(SheetLayout::Ins), int(SheetLayout::HMValue)})
        m += Money::of(row.amount(cell));
    for (int i = 0; i < lay.n; ++i)
        m += Money::of(row.amount(lay.allowance(i)));
    const ExactMoney l = levelDeduction(s, c);
    const Money d = deduction(s, m.value(), row.amount(lay.festival()), l, c);
    // Shown as "-" and D; a D below 0 is an amount added.
    row.setAmount(lay.addDeduct(), (-d).value());
}

// The pending total is cleared even when it is not used, so it serves one recomputation at most
// and later ones are computed. A context total other than 0 goes before it.
double MainSheetRule::savedTotal(SheetRow &row, const RuleContext &c)
{
    const double saved = c.savedTotal != 0 ? c.savedTotal : row.pendingTotal;
    row.pendingTotal = 0;
    if (!c.partCalcApplying && c.inputs.months != 0 && c.editing && saved != 0)
        return saved;
    return 0;
}

void MainSheetRule::getTotal(SheetRow &row, const RuleContext &c, const TotalOptions &o)
{
    if (!row.isStaff())
        return;
    const SheetLayout &lay = c.snapshot.layout;
    const auto cell = [&](int column) { return Money::of(row.amount(column)); };
    const Money salary = cell(SheetLayout::Salary);
    Money grade, pf, ins;
    // For other staff these three stay 0, so their PF cell is overwritten with 0 and their grade
    // and insurance cells do not count.
    if (row.status == StatusPermanent) {
        grade = cell(SheetLayout::Grade) + Money::of(o.gradeStep ? row.gradeStep : 0);
        pf = o.autoPF && c.snapshot.autoC(row.post) && !c.pfEdited ? Money::of(c.snapshot.pf((salary + grade).value()))
                                                                    : cell(SheetLayout::PF);
        ins = cell(SheetLayout::Ins);
    }
    Money allowances = cell(SheetLayout::HMValue);
    for (int i = 0; i < lay.n; ++i)
        allowances += cell(lay.allowance(i));

    // The order matters: gross reads the two sum cells written just before it, and net reads the
    // total. Salary 30000, grade 1000, PF 3100 and insurance 400 make 34500; with 2000 of
    // allowances the gross is 36500.
    row.setAmount(SheetLayout::SalaryGrade, (salary + grade).value());
    row.setAmount(SheetLayout::PF, pf.value());
    row.setAmount(SheetLayout::Sum, (salary + grade + pf + ins).value());
    row.setAmount(lay.allowanceSum(), allowances.value());
    row.setAmount(lay.gross(), (cell(SheetLayout::Sum) + cell(lay.allowanceSum())).value());

    // Only the gross is multiplied by the months; festival and dress are added once. A gross of
    // 36500 over 4 months with 30000 festival and no dress gives 176000.
    const int months = o.oneMonth ? 1 : c.inputs.months;
    if (const double saved = savedTotal(row, c))
        row.setAmount(lay.total(), saved);
    else
        row.setAmount(lay.total(), (cell(lay.gross()) * months + cell(lay.festival()) + cell(lay.dress())).value());
    row.setAmount(lay.net(), (cell(lay.total()) + cell(lay.addDeduct())).value());
}

void MainSheetRule::recompute(SheetRow &row, const RuleContext &c) const
{
    getTotal(row, c, {});
}

const MainSheetRule &mainSheetRule()
{
    static const MainSheetRule rule;
    return rule;
}

} // namespace hv::salarysheet
