/*
 * Turns the box texts of the summary window into query filters, the office list, the choice lists
 * and export text. Small readers interpret each box, the filter builders combine them for the
 * list, the letters and the gist, and buildSummaryList() lays the office sums out under the
 * headings that have amounts. SummaryReport runs this chain in load() and keeps the result
 * together with the filters that produced it. show() and loadData() start from the current boxes,
 * reloadShown() from the kept filters, so a reload is not affected by boxes edited since.
 */
#include "letters/summary.h"

#include "calendar/money.h"
#include "frame/context.h"
#include "frame/kit/prompts.h"
#include "frame/sql.h"
#include "letters/texts.h"
#include "release/codes.h"
#include "reports/common/reportexport.h"
#include "reports/common/reportpreview.h"
#include "schema/table.h"

#include <QSqlQuery>

namespace hv::letters {

using namespace reports;

namespace {

QStringList column(QSqlQuery q)
{
    QStringList out;
    while (q.next())
        out << textOr(q.value(0));
    return out;
}

// A date condition for the filter lists: none for an empty box or ";a}".
release::Conditions dateOnly(const QString &date)
{
    release::Conditions c;
    if (!date.isEmpty() && date != AllEntry)
        c.add(QStringLiteral("m.tDate = ?"), {date});
    return c;
}

} // namespace

// Only the "all" entry means no date. An empty box counts as chosen here, unlike in dateOnly(),
// which treats both as no condition.
bool dateChosen(const SummaryBoxes &b)
{
    return b.date != AllEntry;
}

bool levelChosen(const SummaryBoxes &b)
{
    return !b.level.isEmpty() && b.level != AllEntry;
}

bool statusChosen(const SummaryBoxes &b)
{
    return b.status != AllTypes;
}

// The box holds ids joined by commas: "3,7" gives 3 and 7. Text whose value is 0 gives an empty
// list, which means no restriction.
QList<int> chosenLocalLevels(const SummaryBoxes &b)
{
    QList<int> ids;
    if (Val(b.localLevels) == 0)
        return ids;
    for (const QString &part : b.localLevels.split(QLatin1Char(','), Qt::SkipEmptyParts))
        ids << int(Val(part));
    return ids;
}

// The entries from bankEntries() start with the id, so "05 Name" gives 5, while the "all" entry
// has no number and gives 0.
int chosenBank(const SummaryBoxes &b)
{
    return int(Val(b.bank));
}

int chosenReleaseNo(const SummaryBoxes &b)
{
    return int(Val(b.releaseNo));
}

double releasePercent(const SummaryBoxes &b)
{
    return Val(b.release);
}

// Only the upper end is limited: "150" becomes "100", and text worth 100 or less comes back
// exactly as typed.
QString clampPercent(const QString &text)
{
    return Val(text) > 100 ? QStringLiteral("100") : text;
}

// From 100 percent upwards the amount is returned untouched, so a full release never goes through
// the percentage calculation.
Money atPercent(Money amount, double percent)
{
    return percent < 100 ? amount.percent(percent) : amount;
}

// Goes through Money so that plain doubles are treated the same way as Money amounts.
double atPercent(double amount, double percent)
{
    return atPercent(Money::of(amount), percent).value();
}

// Only date and status decide which headings appear. Level, local level, bank and release number
// narrow the rows but leave the set of columns alone.
reports::ReleaseFilter headingFilter(const SummaryBoxes &b)
{
    ReleaseFilter f;
    if (dateChosen(b))
        f.date = b.date;
    if (statusChosen(b))
        f.status = b.status;
    return f;
}

namespace {

// The filters every query of the list, the letters and the gist takes.
reports::ReleaseFilter narrowed(const SummaryBoxes &b)
{
    ReleaseFilter f = headingFilter(b);
    if (levelChosen(b))
        f.level = b.level;
    f.rids = chosenLocalLevels(b);
    f.tranId = chosenReleaseNo(b);
    return f;
}

} // namespace

// The name search is left out here; buildSummaryList() applies it to the rows afterwards.
reports::ReleaseFilter listFilter(const SummaryBoxes &b)
{
    ReleaseFilter f = narrowed(b);
    f.bid = chosenBank(b);
    f.nonZeroRows = true;
    return f;
}

reports::ReleaseFilter lettersFilter(const SummaryBoxes &b)
{
    ReleaseFilter f = narrowed(b);
    // The name narrows the letters only for one date with every other filter at "all".
    if (dateChosen(b) && !levelChosen(b) && !statusChosen(b) && f.rids.isEmpty() && !b.search.isEmpty())
        f.namePrefix = b.search;
    return f;
}

// Same narrowing as the letters, including their name rule, plus the bank, which lettersFilter()
// does not set.
reports::ReleaseFilter gistFilter(const SummaryBoxes &b)
{
    ReleaseFilter f = lettersFilter(b);
    f.bid = chosenBank(b);
    return f;
}

// The ids that survive nonZeroHeadings() fix the column order, and names is built in step with
// them, so the same index in both lists means the same heading. An id with no loaded heading still
// gets a name, which keeps the two lists equally long.
HeadingSet loadHeadingSet(const QSqlDatabase &db, const SummaryBoxes &b)
{
    const QList<release::Heading> all = release::loadHeadings(db);
    QList<int> ids;
    for (const release::Heading &h : all)
        ids << h.id;
    HeadingSet set;
    set.ids = nonZeroHeadings(db, headingFilter(b), ids);
    for (int id : std::as_const(set.ids)) {
        QString name = MissingHeading;
        for (const release::Heading &h : all)
            if (h.id == id)
                name = h.name;
        set.names << name;
    }
    return set;
}

// Four fixed columns come first, then one per heading, then deduction, net, level and release.
// buildSummaryList() fills its cells in this order and counts its sum columns from it, so the two
// must change together.
QList<reports::ReportColumn> summaryColumns(const HeadingSet &h)
{
    QList<ReportColumn> c{{SerialCaption, 800},
                          {DateCaption, 1500},
                          {OfficeCaption, 3600},
                          {AccountCaption, 1400}};
    for (const QString &name : h.names)
        c << ReportColumn{name, 1400, Align::Right};
    c << ReportColumn{DeductionCaption, 1300, Align::Right} << ReportColumn{NetCaption, 1500, Align::Right}
      << ReportColumn{LevelCaption, 0, Align::Left, true} << ReportColumn{ReleaseCaption, 0, Align::Left, true};
    return c;
}

reports::ReportList buildSummaryList(const HeadingSet &h, const QList<reports::OfficeSums> &rows,
                                     const SummaryBoxes &b)
{
    ReportList list;
    list.columns = summaryColumns(h);
    const int n = h.count();
    QList<int> sums;
    // Sums run over the headings plus deduction and net. With three headings that is columns 4 to
    // 8: 4, 5 and 6 for the headings, 7 for the deduction, 8 for the net.
    for (int c = 4; c < 4 + n + 2; ++c)
        sums << c;
    ListBuilder builder(list, sums);
    const double r = releasePercent(b);
    const QString dateText = dateChosen(b) ? b.date : AllEntry;
    for (const OfficeSums &o : rows) {
        // A case-sensitive match on the start of the name; rows dropped here never reach the
        // totals.
        if (!o.name.startsWith(b.search))
            continue;
        // The office id goes in the first cell, where clickLine() reads it back, and is also the
        // row key that tickedOfficeText() collects.
        QStringList cells{QString::number(o.sid), dateText, o.name, o.acNo.isEmpty() ? QStringLiteral("0") : o.acNo};
        for (int i = 0; i < n; ++i)
            cells << money(atPercent(o.headings.value(i), r));
        // The net is taken from the full amounts and the percentage applied afterwards. With a
        // total of 1000, an advance of 200 and 50 percent, the deduction cell shows 100 and the
        // net cell 400.
        const Money net = Money::of(o.total) - Money::of(o.advance);
        cells << money(atPercent(o.advance, r)) << atPercent(net, r).text() << Blank << Blank;
        builder.addData(cells, o.sid, true);
    }
    // With no rows left there is no total line either, so an empty result stays an empty list.
    if (builder.dataLines() > 0) {
        const QList<int> separator = runs(list, 16, {{0, 11}, {2, 54}});
        builder.addSeparator(separator);
        builder.addTotal({{2, TotalLabel}});
        builder.addSeparator(separator);
    }
    return list;
}

// Ticked offices 4 and 9 give "4,9"; with nothing ticked the text is "0", not empty.
QString tickedOfficeText(const reports::ReportList &list)
{
    const QList<qint64> keys = list.tickedKeys();
    if (keys.isEmpty())
        return QStringLiteral("0");
    QStringList ids;
    for (qint64 k : keys)
        ids << QString::number(k);
    return ids.join(QLatin1Char(','));
}

QStringList releaseDates(const QSqlDatabase &db)
{
    QStringList out{AllEntry};
    out << column(exec(db, QStringLiteral("SELECT DISTINCT tDate FROM Master WHERE tDate IS NOT NULL ORDER BY tDate")));
    return out;
}

QStringList releaseLevels(const QSqlDatabase &db, const QString &date)
{
    const release::Conditions c = dateOnly(date);
    const QString level = qi(QStringLiteral("Level"));
    QStringList out{AllEntry};
    // The where text follows the alias directly, so it has to bring its own leading space and be
    // empty when there is no condition. releaseTypes(), releaseNumbers() and the other filtered
    // queries rely on the same.
    out << column(exec(db,
                       QStringLiteral("SELECT DISTINCT m.%1 FROM Master m%2 ORDER BY m.%1").arg(level, c.where()),
                       c.params()));
    return out;
}

QStringList releaseTypes(const QSqlDatabase &db, const QString &date)
{
    const release::Conditions c = dateOnly(date);
    QStringList out{AllTypes};
    out << column(exec(db, QStringLiteral("SELECT DISTINCT m.Status FROM Master m%1 ORDER BY m.Status").arg(c.where()),
                       c.params()));
    return out;
}

// Each filter is skipped at its "all" value, and rid at 0. Conditions and parameters are added
// together, which keeps the placeholders and their values in the same order. School is joined
// because the local level id is a column of the office, not of the release.
QStringList releaseNumbers(const QSqlDatabase &db, const QString &date, const QString &level, const QString &status,
                           int rid)
{
    release::Conditions c = dateOnly(date);
    if (!level.isEmpty() && level != AllEntry)
        c.add(QStringLiteral("m.%1 = ?").arg(qi(QStringLiteral("Level"))), {level});
    if (!status.isEmpty() && status != AllTypes)
        c.add(QStringLiteral("m.Status = ?"), {status});
    if (rid != 0)
        c.add(QStringLiteral("s.RID = ?"), {rid});
    QStringList out{AllEntry};
    QSqlQuery q = exec(db,
                       QStringLiteral("SELECT DISTINCT m.TranID FROM School s INNER JOIN Master m ON m.SID = s.SID%1 "
                                      "ORDER BY m.TranID")
                           .arg(c.where()),
                       c.params());
    while (q.next())
        out << QString::number(intOr(q.value(0)));
    return out;
}

// Without a date the order is by id, with one it is by name and then id. names begins with the
// "all" entry and entries does not, so entries[i] belongs to names[i + 1]. Ids are padded to three
// digits: 7 becomes "007 Name".
LocalLevelLists localLevelLists(const QSqlDatabase &db, const QString &date)
{
    const release::Conditions c = dateOnly(date);
    const QString order = c.isEmpty() ? QStringLiteral("r.RID") : QStringLiteral("r.Name, r.RID");
    QSqlQuery q = exec(db,
                       QStringLiteral("SELECT DISTINCT r.RID, r.Name FROM RCentre r INNER JOIN School s ON s.RID = r.RID "
                                      "INNER JOIN Master m ON m.SID = s.SID%1 ORDER BY %2")
                           .arg(c.where(), order),
                       c.params());
    LocalLevelLists lists;
    lists.names << AllEntry;
    while (q.next()) {
        const QString name = textOr(q.value(1));
        lists.names << name;
        lists.entries << QStringLiteral("%1 %2").arg(intOr(q.value(0)), 3, 10, QLatin1Char('0')).arg(name);
    }
    return lists;
}

QStringList bankEntries(const QSqlDatabase &db)
{
    QStringList out{AllEntry};
    QSqlQuery q = exec(db, QStringLiteral("SELECT BID, Name FROM Bank ORDER BY BID"));
    while (q.next())
        out << QStringLiteral("%1 %2").arg(intOr(q.value(0)), 2, 10, QLatin1Char('0')).arg(textOr(q.value(1)));
    return out;
}

// Names need not be unique; the ordering makes the lowest id win.
int localLevelId(const QSqlDatabase &db, const QString &name)
{
    return intOr(scalar(db, QStringLiteral("SELECT RID FROM RCentre WHERE Name = ? ORDER BY RID"), name));
}

// Produces tab-separated text with CRLF line ends: office name, district name, the column heads,
// then one line per office. Only the "all" entry lifts the date condition.
QString advanceBerujuText(const QSqlDatabase &db, const QString &dateBox)
{
    release::Conditions c;
    if (dateBox != AllEntry)
        c.add(QStringLiteral("m.tDate = ?"), {dateBox});
    // COALESCE lets an office with only one of the two sums through: with an advance of 500 and a
    // null Beruju the plain sum would be null and the row would be lost.
    QSqlQuery q = exec(db,
                       QStringLiteral("SELECT s.SID, s.Name, SUM(m.Advance), SUM(m.Beruju) FROM School s INNER JOIN "
                                      "Master m ON m.SID = s.SID%1 GROUP BY s.SID, s.Name "
                                      "HAVING COALESCE(SUM(m.Advance), 0) + COALESCE(SUM(m.Beruju), 0) > 0 "
                                      "ORDER BY s.SID")
                           .arg(c.where()),
                       c.params());
    QStringList lines{ctx().office.officeName, ctx().office.districtName, QStringLiteral("SID\tName\tAdv\tBeruju\tTotal")};
    while (q.next()) {
        const double adv = doubleOr(q.value(2));
        const double beruju = doubleOr(q.value(3));
        lines << QStringList{QString::number(intOr(q.value(0))), textOr(q.value(1)), FormatMoney(adv),
                             FormatMoney(beruju), FormatMoney(AddMoney(adv, beruju))}
                     .join(QLatin1Char('\t'));
    }
    return lines.join(QStringLiteral("\r\n"));
}

SummaryReport::SummaryReport(QSqlDatabase db) : db_(std::move(db))
{
}

// Checks the release type before any query, so a refused call leaves the shown list alone.
// loadData() does the same load without this check.
bool SummaryReport::show()
{
    QStringList accepted = release::releaseTypes();
    accepted << AllTypes;
    if (!accepted.contains(boxes.status)) {
        showInfo(SelectReleaseType);
        return false;
    }
    if (!loadData())
        return false;
    // load() does not touch printLettersEnabled, so a plain loadData() or reloadShown() leaves
    // that flag as it was; only a show() that finds rows turns it on here.
    if (list_.dataCount() > 0) {
        printSelectedEnabled = true;
        printLettersEnabled = true;
    }
    return true;
}

bool SummaryReport::loadData()
{
    return load(boxes);
}

// Repeats the last successful load with the filters it used; before the first one it does nothing
// and returns false.
bool SummaryReport::reloadShown()
{
    return hasShown_ ? load(shown_) : false;
}

bool SummaryReport::load(const SummaryBoxes &filters)
{
    // The argument refers to boxes or shown_, and both are written further down, so the work is
    // done on a copy.
    const SummaryBoxes b = filters;
    headings_ = loadHeadingSet(db_, b);
    // Without headings there are no amount columns to build. The return comes before list_,
    // ticked_ and shown_ are replaced, so those keep the earlier result.
    if (headings_.isEmpty()) {
        showCritical(HeadingNotLoaded);
        showCritical(RecordNotFound);
        return false;
    }
    SumsQuery q;
    q.filter = listFilter(b);
    q.headings = headings_.ids;
    q.byDate = dateChosen(b);
    list_ = buildSummaryList(headings_, officeSums(db_, q), b);
    // ticked_ is derived from the list and has to be rebuilt whenever the lines or their ticks
    // change; tickLine() does the same.
    ticked_ = tickedOfficeText(list_);
    shown_ = b;
    // An empty local-level box is recorded as the "all" entry, and the name is written to both
    // filter sets so that they agree after a load.
    shown_.localLevelName = b.localLevelBox.isEmpty() ? AllEntry : b.localLevelBox;
    boxes.localLevelName = shown_.localLevelName;
    hasShown_ = true;
    const bool rows = list_.dataCount() > 0;
    // The "all" entry is enough for a preview, but an empty date box is not, even when there are
    // rows.
    previewEnabled = rows && !b.date.isEmpty();
    printSelectedEnabled = rows;
    registerEnabled = rows;
    return true;
}

// A line number outside the list leaves the highlighted office as it was. A line without cells, or
// whose first cell holds no number, sets it to 0.
void SummaryReport::clickLine(int line)
{
    if (line < 0 || line >= list_.lines.size())
        return;
    const ReportLine &l = list_.lines.at(line);
    highlighted_ = l.cells.isEmpty() ? 0 : int(Val(l.cells.first()));
}

// Numbers outside the list are ignored. Afterwards the id text is rebuilt from all ticks, so it
// follows the list's order and not the order of clicking.
void SummaryReport::tickLine(int line, bool ticked)
{
    if (line < 0 || line >= list_.lines.size())
        return;
    list_.lines[line].ticked = ticked;
    ticked_ = tickedOfficeText(list_);
}

QString SummaryReport::exportText() const
{
    return listText(list_);
}

} // namespace hv::letters
