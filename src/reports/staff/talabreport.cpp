/*
 * Lists staff with Retire = 0, with their salary, grade and dates, in one of three formats. A Rule
 * holds what sets the formats apart, and both the statement and the fill take it from ruleOf, so
 * joins and extra rows fit together. fillTalab reads the grade history if the format needs it,
 * resets the list to its headings, then turns each row into a Staff and lets the format's cell
 * function write the line. Cell functions, column lists and the SELECT are tied by position only,
 * so a change in one has to be carried to the others.
 */
#include "reports/staff/talabreport.h"

#include "calendar/money.h"
#include "frame/sql.h"
#include "frame/sqlparts.h"
#include "reports/staff/legacy_strings.h"
#include "schema/table.h"

#include <QHash>
#include <cmath>
#include <optional>

namespace hv::staffreports {

using namespace reports;

namespace {

enum PostClass { FirstClass, SecondClass, NoClass };

// The class decides which date cells gradeCells and recordCells fill. The first-class list is
// asked first, so it would win for a name in both.
PostClass postClass(const QString &name)
{
    if (FirstClassPosts.contains(name))
        return FirstClass;
    if (SecondClassPosts.contains(name))
        return SecondClass;
    return NoClass;
}

struct History {
    double oldGrade = 0;
    double oldStep = 0;
};

// A stored text; Null is none.
using Text = std::optional<QString>;

// One staff row as the query gives it.
struct Staff {
    qint64 tid = 0;
    int sid = 0;
    QString office;
    // Kept optional because the cell functions put different fallbacks in place of Null; office is
    // a plain text and loses that difference.
    Text code, name, post, status, dob, faDate, faDate2, adate, quali;
    // grade is an amount and perGrade the amount of one step: 1500 with 300 means 5 steps.
    double salary = 0, grade = 0, perGrade = 0;
    bool tech = false;
};

// Only Null brings the fallback; an empty stored text is returned empty.
QString orText(const Text &v, const QString &fallback)
{
    return v ? *v : fallback;
}

QString textOf(const Text &v)
{
    return v.value_or(QString());
}

// The step amount as a divisor: 0 counts as 1.
double divisor(double step)
{
    return step == 0 ? 1.0 : step;
}

// The current grade steps, unrounded.
double steps(const Staff &s)
{
    return s.grade / divisor(s.perGrade);
}

using Cells = QStringList (*)(const Staff &, int serial, const History *);

// What makes one format: columns, query, order and row kinds.
struct Rule {
    QList<ReportColumn> columns;
    bool officeHeadings = false; // an office heading row before each office
    bool separators = false;     // an empty row between offices of different names
    bool localLevel = false;     // joins the local level
    bool levelClass = false;     // restricted by the level-class choice
    bool history = false;        // reads the grade history
    // Has to return exactly one cell for each column, key cell included.
    Cells cells = nullptr;
};

QList<ReportColumn> keyed(std::initializer_list<ReportColumn> rest)
{
    // The zero-width first column takes the TID, so the cells with a width start at index 1.
    QList<ReportColumn> c{{KeyHeading, 0, Align::Left, true}};
    c << QList<ReportColumn>(rest);
    return c;
}

// h is null when the staff member has no history row; the old grade then counts as 0 and the old
// step as 1. Example: salary 20000, grade 1500, step 300, old grade 900 and old step 300 give old
// steps 03, old amount 900, difference 600, present steps 05, amount 1500 and sum 21500.
QStringList gradeCells(const Staff &s, int serial, const History *h)
{
    const PostClass pc = postClass(textOf(s.post));
    const double oldGrade = h ? h->oldGrade : 0;
    double oldStep = h ? RoundWhole(h->oldStep) : 1;
    // A stored 0, or an amount that rounds to 0, would otherwise be the divisor of the old steps.
    if (oldStep == 0)
        oldStep = 1;
    QString month = Blank;
    // The date is compared as text, which follows the calendar only for zero-padded, year-first
    // dates. A missing date, or one equal to the cutover, gives MonthFourth; other statuses keep
    // Blank.
    if (textOf(s.status) == StatusPermanent)
        month = s.adate && *s.adate > GradeMonthCutover ? MonthFirst : MonthFourth;
    return {QString::number(s.tid),
            QString::number(serial),
            orText(s.code, QStringLiteral("0")),
            orText(s.name, Blank),
            orText(s.post, Blank),
            orText(s.status, Blank),
            orText(s.dob, Blank),
            orText(s.faDate, Blank),
            orText(s.quali, Placeholder),
            pc == FirstClass ? orText(s.faDate2, Placeholder) : Blank,
            orText(s.adate, QString()),
            money(s.salary),
            wholeText(oldGrade / oldStep, 2),
            money(oldGrade),
            money(s.grade - oldGrade),
            wholeText(steps(s), 2),
            money(s.grade),
            money(s.salary + s.grade),
            month,
            s.tech ? TechnicalMark : Blank};
}

QStringList recordCells(const Staff &s, int serial, const History *)
{
    const PostClass pc = postClass(textOf(s.post));
    QString first, second, third = Blank;
    // adate lands in the last date cell the class uses: the third for FirstClass, the second for
    // SecondClass, the first for NoClass. The cells after it are blank.
    switch (pc) {
    case FirstClass:
        first = orText(s.faDate, Placeholder);
        second = orText(s.faDate2, Blank);
        third = orText(s.adate, Blank);
        break;
    case SecondClass:
        first = orText(s.faDate, Blank);
        second = orText(s.adate, Blank);
        break;
    case NoClass:
        first = orText(s.adate, Blank);
        second = Blank;
        break;
    }
    // The step as stored is taken off; only as a divisor does 0 count as 1.
    const double step = divisor(s.perGrade);
    // With grade 1500 and step 300 the two step cells are (1500 - 300) / 300 = 04 and 1500 / 300 =
    // 05. With a grade above 0 and step 0 nothing is taken off and the divisor is 1, so both cells
    // are the same.
    return {QString::number(s.tid),
            QString::number(serial),
            orText(s.code, QStringLiteral("0")),
            NamePrefix + orText(s.name, QString()),
            orText(s.post, Blank),
            first,
            second,
            third,
            money(s.salary),
            Blank,
            Blank,
            s.grade > 0 ? wholeText((s.grade - s.perGrade) / step, 2) : QStringLiteral("00"),
            wholeText(steps(s), 2),
            orText(s.status, Blank)};
}

QStringList localCells(const Staff &s, int serial, const History *)
{
    // Column 12 follows column 13 as shown, so the two differ by one or are both 0.
    const QString now = wholeText(steps(s), 1);
    // Read back from the rounded text: 2.6 steps show as 3, so the column before gets 2; 0.4 shows
    // as 0, and the column before stays 0 instead of -1.
    const long long shown = now.toLongLong();
    return {QString::number(s.tid),
            QString::number(serial),
            s.office.isEmpty() ? Blank : s.office,
            orText(s.code, QStringLiteral("0")),
            orText(s.name, Blank),
            orText(s.post, Blank),
            orText(s.faDate, Placeholder),
            orText(s.adate, Blank),
            money(s.salary),
            Blank,
            Blank,
            QStringLiteral("0"),
            QString::number(shown > 0 ? shown - 1 : 0),
            now,
            orText(s.status, Blank)};
}

// Flags not set in a case keep their default of false. The columns stand in the order in which the
// format's cell function writes its cells: 20 for Grade, 14 for Record and 15 for Local, key
// column included.
Rule ruleOf(TalabFormat f)
{
    Rule r;
    switch (f) {
    case TalabFormat::Grade:
        r.columns = keyed({{SerialHeading, 900},
                           {CodeHeading, 800},
                           {StaffNameHeading, 3000},
                           {QStringLiteral("kb\u00F7>])fL"), 1600},
                           {QStringLiteral("k|s[lt"), 1200},
                           {QStringLiteral("hGd ldlt"), 1600},
                           {QStringLiteral(";\u00DA? lgo\u00DAlQm"), 1600},
                           {QStringLiteral("of]Uotf"), 1600},
                           {QStringLiteral("klxnf] a(\u00DAjf"), 1600},
                           {QStringLiteral("lgo\u00DAlQm\u00F7a(\u00DAjf ldlt"), 1600},
                           {ScaleHeading, 1400, Align::Right},
                           {OldStepsHeading, 1400, Align::Right},
                           {AmountHeading, 1600, Align::Right},
                           {QStringLiteral(";dfof]hg u|]*"), 1600, Align::Right},
                           {QStringLiteral("hDdf u|]* ;+Vof"), 1600, Align::Right},
                           {AmountHeading, 1600, Align::Right},
                           {QStringLiteral("hDdf tna"), 1400, Align::Right},
                           {QStringLiteral("u|]* a[l$x\u00DAg] dlxgf"), 1800},
                           {RemarkHeading, 1400}});
        r.officeHeadings = true;
        r.history = true;
        r.cells = gradeCells;
        break;
    case TalabFormat::Record:
        r.columns = keyed({{SerialHeading, 900},
                           {CodeHeading, 1000},
                           {StaffNameHeading, 3000},
                           {QStringLiteral("tx\u00F7>])fL"), 1600},
                           {QStringLiteral(";\u00DA? lgo\u00DAlQm ldlt"), 1800},
                           {QStringLiteral("klxnf] a(\u00DAjf"), 1600},
                           {QStringLiteral("bf]>f] a(\u00DAjf"), 1600},
                           {ScaleHeading, 1600, Align::Right},
                           {Training057Before, 1800},
                           {Training057After, 1800},
                           {Grade071, 1600, Align::Right},
                           {Grade072, 1600, Align::Right},
                           {RemarkHeading, 1600}});
        r.levelClass = true;
        r.cells = recordCells;
        break;
    case TalabFormat::Local:
        r.columns = keyed({{SerialHeading, 900},
                           {QStringLiteral("ljBfnosf] gfd"), 2400},
                           {CodeHeading, 1000},
                           {StaffNameHeading, 2400},
                           {QStringLiteral("tx\u00F7>])fL"), 1600},
                           {QStringLiteral(";\u00DA? lgo\u00DAlQm ldlt"), 1800},
                           {QStringLiteral("clGtd a(\u00DAjf ldlt"), 1600},
                           {ScaleHeading, 1600, Align::Right},
                           {Training0574Before, 1800},
                           {Training0574After, 1800},
                           {QStringLiteral("k\u00DA/fgf] u|]*"), 1600, Align::Right},
                           {QStringLiteral("r}q ;Ddsf] u|]*"), 1600, Align::Right},
                           {QStringLiteral("xfnsf] u|]*"), 1600, Align::Right},
                           {RemarkHeading, 1600}});
        r.separators = true;
        // The inner join to RCentre supplies no selected column, but it leaves out offices whose
        // RID has no row there.
        r.localLevel = true;
        r.levelClass = true;
        r.cells = localCells;
        break;
    }
    return r;
}

// The level classes a choice restricts to; empty for every class.
QStringList classesOf(const QString &choice)
{
    if (choice == ChoicePrimary)
        return {ClassPrimary};
    if (choice == ChoiceLowerSecondary)
        return {ClassLowerSecondary};
    if (choice == ChoiceBasic)
        return {ClassPrimary, ClassLowerSecondary, ClassBasic};
    if (choice == ChoiceSecondary)
        return {ClassSecondary, ClassHigherSecondary};
    // A choice not known above also ends here and so restricts nothing.
    return {};
}

QString orderOf(TalabFormat f, const QString &choice)
{
    const QString level = QStringLiteral("t.") + qi(QStringLiteral("Level"));
    switch (f) {
    case TalabFormat::Grade:
        // Keeps the staff of one office together, which the office headings in fillTalab depend
        // on: they are written at a change of SID.
        return QStringLiteral(" ORDER BY s.SID, t.TID");
    case TalabFormat::Record:
        // A member without a name first, as on both engines alike.
        return QStringLiteral(" ORDER BY CASE WHEN t.Name IS NULL THEN 0 ELSE 1 END, t.Name, t.TID");
    case TalabFormat::Local:
        // Without a class restriction the list is grouped by local level first; with ChoiceBasic,
        // for one, it starts at the office.
        if (classesOf(choice).isEmpty())
            return QStringLiteral(" ORDER BY s.RID, s.SID, ") + level + QStringLiteral(", t.TID");
        return QStringLiteral(" ORDER BY s.SID, ") + level + QStringLiteral(", t.TID");
    }
    return {};
}

// Reads the whole table in one pass, so fillTalab can look a TID up instead of running a statement
// per staff member. The first row met for a TID stands; later ones are passed over.
QHash<qint64, History> readHistory(const QSqlDatabase &db)
{
    QHash<qint64, History> out;
    forEachRow(db, QStringLiteral("SELECT TID, OldGrade, OldPerGrade FROM GradeHistry ORDER BY TID"),
               [&](const Row &r) {
                   const qint64 tid = qint64(r.number(0));
                   if (!out.contains(tid))
                       out.insert(tid, History{r.number(1), r.number(2)});
               });
    return out;
}

ReportLine line(LineKind kind, QStringList cells, qint64 key = 0)
{
    ReportLine l;
    l.kind = kind;
    l.cells = std::move(cells);
    l.key = key;
    return l;
}

} // namespace

TalabFormat talabFormatOf(const QString &boxText)
{
    if (boxText == FormatNames[0])
        return TalabFormat::Grade;
    if (boxText == FormatNames[1])
        return TalabFormat::Record;
    return TalabFormat::Local;
}

// Rounds to a whole number, halves away from zero, and pads with zeros behind the sign: with
// minDigits 2, 3 gives 03, -3 gives -03 and 12 stays 12. A quotient such as 2.4999999999999996 is
// within 1e-6 of a half, is written with 15 digits as 2.5 and so gives 3, where plain rounding
// would give 2.
QString wholeText(double value, int minDigits)
{
    double r = std::round(value);
    // Near a half, rounded on the value as written, so 2.5 from a division gives 3.
    if (std::fabs(std::fabs(value - std::trunc(value)) - 0.5) < 1e-6)
        r = std::round(QString::number(value, 'g', 15).toDouble());
    if (r == 0)
        r = 0; // never "-0"
    // A whole number below 2^53 writes as its integer, without a floating-point conversion.
    QString digits = std::fabs(r) < 1e15 ? QString::number(qint64(std::fabs(r))) : QString::number(std::fabs(r), 'f', 0);
    if (digits.size() < minDigits)
        digits = QString(minDigits - digits.size(), QLatin1Char('0')) + digits;
    return r < 0 ? QLatin1Char('-') + digits : digits;
}

ReportList talabHeadings(TalabFormat format)
{
    ReportList list;
    list.columns = ruleOf(format).columns;
    // fillTalab counts on this line: it overwrites lines[0] with the first office heading or staff
    // row.
    list.lines << line(LineKind::Blank, QStringList(list.columnCount(), QString()));
    return list;
}

SqlPart talabStaffSql(const TalabInput &in)
{
    const Rule rule = ruleOf(in.format);
    Conditions where;
    where.add(QStringLiteral("t.Retire = 0"));
    where.add(inList(QStringLiteral("t.Status"), in.statuses));
    where.add(inList(QStringLiteral("t.") + qi(QStringLiteral("Level")), in.posts));
    const QStringList classes = rule.levelClass ? classesOf(in.levelChoice) : QStringList{};
    // An empty list means no restriction, so no condition is added; Grade ends here whatever
    // levelChoice says.
    if (!classes.isEmpty())
        where.add(inList(QStringLiteral("l.") + qi(QStringLiteral("Level")), classes));
    // The order of these 16 columns is the numbering fillTalab reads by, 0 to 15. The inner join
    // to TLevel drops staff whose Level has no row there, which statusListSql keeps in its
    // details.
    return {QStringLiteral("SELECT s.Name, s.SID, t.TID, t.TCode, t.Name, t.Salary, t.Grade, t.Tech, t.Adate, t.DOB, "
                           "t.FaDate, t.FaDate2, t.Status, t.PerGrade, t.Quali, l.Name "
                           "FROM TeacherInfo t INNER JOIN School s ON s.SID = t.SID "
                           "INNER JOIN TLevel l ON l.SN = t.") +
                qi(QStringLiteral("Level")) +
                (rule.localLevel ? QStringLiteral(" INNER JOIN RCentre r ON r.RID = s.RID") : QString()) +
                where.where() + orderOf(in.format, in.levelChoice),
            where.params()};
}

// Writes straight into the caller's list, so lines added before an exception stay there. Example
// for Grade: office A with 2 staff and office B with 1 give heading A, serials 1 and 2, heading B,
// serial 3, an empty row and the count 3; the serial does not restart.
void fillTalab(const QSqlDatabase &db, const TalabInput &in, ReportList &list)
{
    const Rule rule = ruleOf(in.format);
    // Read before the list is reset, so a failure here leaves the caller's list as it was.
    const QHash<qint64, History> history = rule.history ? readHistory(db) : QHash<qint64, History>{};
    list = talabHeadings(in.format);
    const int n = list.columnCount();

    const SqlPart statement = talabStaffSql(in);
    int serial = 0;
    int lastSid = 0;
    QString lastOffice;
    CellBlocks blocks;
    const auto officeHeading = [&](const QString &office) {
        QStringList cells(n, Blank);
        cells[2] = OfficeMark;
        cells[3] = office.isEmpty() ? Blank : office;
        blocks.pack(cells);
        return line(LineKind::GroupHeading, std::move(cells));
    };
    forEachRow(db, statement.sql, statement.params, [&](const Row &q) {
        // Texts read as texts; Null stays Null for the cells' fallbacks.
        const auto text = [&](int c) {
            // isNull is asked only for an empty text: a stored empty text stays a value, while
            // Null becomes none and gets its fallback in orText.
            QString t = q.text(c);
            return t.isEmpty() && q.isNull(c) ? Text() : Text(std::move(t));
        };
        Staff s;
        s.office = q.text(0);
        s.sid = q.integer(1);
        s.tid = qint64(q.number(2));
        s.code = text(3);
        s.name = text(4);
        s.salary = q.number(5);
        s.grade = q.number(6);
        s.tech = q.flag(7);
        s.adate = text(8);
        s.dob = text(9);
        s.faDate = text(10);
        s.faDate2 = text(11);
        s.status = text(12);
        s.perGrade = q.number(13);
        s.quali = text(14);
        s.post = text(15);

        // The pointer handed on below stays valid because history is not changed during the fill;
        // without an entry the cell function gets null.
        const auto found = history.constFind(s.tid);
        ReportLine staff =
            line(LineKind::Data, rule.cells(s, ++serial, found == history.cend() ? nullptr : &*found), s.tid);
        blocks.pack(staff.cells);
        if (serial == 1) {
            if (rule.officeHeadings) {
                // The heading step's empty row becomes the first office heading.
                list.lines[0] = officeHeading(s.office);
                list.lines << std::move(staff);
            } else {
                // The first staff row takes the empty row; its key cell stays empty.
                staff.cells[0].clear();
                // Only the cell is cleared; the line's key still holds the TID.
                list.lines[0] = staff;
            }
        } else {
            // Compares SID, so two offices of the same name each get their heading.
            if (rule.officeHeadings && s.sid != lastSid)
                list.lines << officeHeading(s.office);
            // Compares names, so neighbouring offices of the same name are not parted.
            if (rule.separators && s.office != lastOffice) {
                QStringList empty(n, QString());
                empty[0] = QString::number(s.tid);
                list.lines << line(LineKind::Separator, empty);
            }
            list.lines << std::move(staff);
        }
        lastSid = s.sid;
        lastOffice = s.office;
    });

    QStringList blank(n, QString());
    blank[0] = Blank;
    QStringList count(n, Blank);
    count[0].clear();
    count[3] = CountBefore + QString::number(serial) + CountAfter;
    if (serial == 0) {
        // An empty listing shows its count right under the empty row.
        list.lines << line(LineKind::Total, count) << line(LineKind::Blank, blank);
    } else {
        list.lines << line(LineKind::Blank, blank) << line(LineKind::Total, count);
    }
}

} // namespace hv::staffreports
