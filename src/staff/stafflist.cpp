/*
 * Turns the filters of the staff register into SQL with bound values and reads the result into
 * StaffListRow values. Both searches share one SELECT and one reader, and the column order of that
 * SELECT is also the order of the list's cells. Conditions and their values are collected side by
 * side, because the question marks are matched by position. What the user typed travels as a bound
 * value, while an operator or order column is looked up in a fixed list. The remaining functions
 * convert between post items and keys, and write the verified flag.
 */
#include "staff/stafflist.h"

#include "calendar/error.h"
#include "calendar/money.h"
#include "frame/connections.h"
#include "frame/sql.h"
#include "schema/table.h"
#include "organisation/office/search.h"
#include "payrules/payrules.h"

#include <map>

namespace hv::staff {

namespace {

// marks(3) gives "?, ?, ?". The caller must append exactly as many values to its parameters.
QString marks(qsizetype n)
{
    QStringList m;
    for (qsizetype i = 0; i < n; ++i)
        m << QStringLiteral("?");
    return m.join(QStringLiteral(", "));
}

// The columns both searches read, from the office, the staff member and the post.
QString selectSql()
{
    // readRows takes the values by position, so a column added or moved here shifts its indexes.
    // The inner joins leave out a staff member whose office or post has no matching row.
    return QStringLiteral("SELECT t.TID, t.Name, s.Name, s.AcNo, t.Adate, l.Name, t.Grade, t.Status, t.Sex, "
                          "t.HMValue, t.Stop, t.License, t.PAN FROM School s "
                          "INNER JOIN TeacherInfo t ON t.SID = s.SID INNER JOIN TLevel l ON t.%1 = l.SN")
        .arg(qi(QStringLiteral("Level")));
}

// The comparison operators and order columns of the advanced frame, as SQL text
// written here; what the user picked only selects one.
QString comparisonSql(const QString &op)
{
    static const std::map<QString, QString> ops = {{QStringLiteral(">"), QStringLiteral(">")},
                                                   {QStringLiteral(">="), QStringLiteral(">=")},
                                                   {QStringLiteral("<"), QStringLiteral("<")},
                                                   {QStringLiteral("<="), QStringLiteral("<=")},
                                                   {QStringLiteral("="), QStringLiteral("=")},
                                                   {QStringLiteral("<>"), QStringLiteral("<>")}};
    const auto it = ops.find(op);
    // The text must match a key exactly: ">=" is found, while ">= " with a blank throws before any
    // SQL is run.
    if (it == ops.end())
        throw AppError(ErrInvalidArgument, QStringLiteral("Unknown comparison \"%1\".").arg(op));
    return it->second;
}

// Maps an order name to its qualified column, for example "SID" to "t.SID". The lookup is
// case-sensitive: "ADate" is known, "Adate" throws.
QString orderSql(const QString &column)
{
    static const std::map<QString, QString> columns = {{QStringLiteral("TID"), QStringLiteral("t.TID")},
                                                       {QStringLiteral("Name"), QStringLiteral("t.Name")},
                                                       {QStringLiteral("ADate"), QStringLiteral("t.Adate")},
                                                       {QStringLiteral("Level"), QStringLiteral("t.") + qi("Level")},
                                                       {QStringLiteral("SID"), QStringLiteral("t.SID")}};
    const auto it = columns.find(column);
    if (it == columns.end())
        throw AppError(ErrInvalidArgument, QStringLiteral("Unknown order column \"%1\".").arg(column));
    return it->second;
}

// Limits the search to the classes of the option. It tests the class stored with the post (l), not
// the post number of the staff member (t). ClassOption::All has no classes and adds nothing, which
// also avoids an empty IN list.
void addClassCondition(QStringList &where, QVariantList &params, ClassOption option)
{
    const QStringList classes = listClasses(option);
    if (classes.isEmpty())
        return;
    where << QStringLiteral("l.%1 IN (%2)").arg(qi(QStringLiteral("Level")), marks(classes.size()));
    for (const QString &c : classes)
        params << c;
}

QList<StaffListRow> readRows(const QString &sql, const QVariantList &params)
{
    QList<StaffListRow> out;
    // Read straight off the engine's result: no record or QVariant per value.
    forEachRow(mainDb(), sql, params, [&](const Row &q) {
        StaffListRow &r = out.emplace_back();
        // The indexes 0 to 12 follow selectSql and equal the column numbers of
        // StaffListRow::cell(). A second argument is the text used when the value is missing.
        r.tid = q.integer(0);
        r.name = q.text(1);
        r.office = q.text(2, Placeholder);
        r.account = q.text(3);
        r.adate = q.text(4);
        r.post = q.text(5);
        r.grade = q.number(6);
        r.status = q.text(7);
        r.sex = q.text(8, QStringLiteral(" "));
        r.hmValue = q.number(9);
        r.stopped = q.flag(10);
        r.license = q.text(11, ZeroText);
        r.pan = q.text(12, ZeroText);
    });
    return out;
}

// Without conditions the result is empty and the statement lists everyone; otherwise it begins
// with a blank so that it can follow the FROM part directly.
QString joinedWhere(const QStringList &where)
{
    return where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
}

} // namespace

const QList<ListColumn> &staffListColumns()
{
    // The order must match the cases of StaffListRow::cell(). The table model takes its column
    // count from this list, whereas cells() counts to a fixed 13, so a new column needs all three
    // places.
    static const QList<ListColumn> columns = {
        {ColCode, 700},     {ColName, 2400},   {ColOffice, 5000}, {ColAccount, 1600}, {ColAppointed, 1800},
        {ColPost, 1800},    {ColGrade, 1000},  {ColStatus, 800},  {ColSex, 800},      {ColHMValue, 1300},
        {ColStop, 800},     {ColLicense, 1800}, {ColPAN, 1800}};
    return columns;
}

// Columns 6 and 9 are the ones cell() formats with FormatMoney.
bool isAmountColumn(int column)
{
    return column == 6 || column == 9;
}

QString StaffListRow::cell(int column) const
{
    switch (column) {
    case 0:
        return QString::number(tid);
    case 1:
        return name;
    case 2:
        return office;
    case 3:
        return account;
    case 4:
        return adate;
    case 5:
        return post;
    case 6:
        return FormatMoney(grade);
    case 7:
        return status;
    case 8:
        return sex;
    case 9:
        return FormatMoney(hmValue);
    case 10:
        return stopped ? StoppedMark : QStringLiteral(" ");
    case 11:
        return license;
    case 12:
        return pan;
    default:
        return {};
    }
}

QStringList StaffListRow::cells() const
{
    QStringList out;
    for (int c = 0; c < 13; ++c)
        out << cell(c);
    return out;
}

QString optionCaption(ClassOption option)
{
    switch (option) {
    case ClassOption::BL:
        return OptionBL;
    case ClassOption::SL:
        return OptionSL;
    case ClassOption::HL:
        return OptionHL;
    case ClassOption::All:
        break;
    }
    return OptionAll;
}

// An empty list means no class filter, not an empty result; addClassCondition relies on that.
QStringList listClasses(ClassOption option)
{
    switch (option) {
    case ClassOption::BL:
        return {ClassPrimary, ClassBasic, ClassLowerSecondary};
    case ClassOption::SL:
        return {ClassSecondary};
    case ClassOption::HL:
        return {ClassHigherSecondary};
    case ClassOption::All:
        break;
    }
    return {};
}

// Only SL differs from listClasses: the summary puts the higher secondary class with it. HL still
// gives that class alone.
QStringList summaryClasses(ClassOption option)
{
    if (option == ClassOption::SL)
        return {ClassSecondary, ClassHigherSecondary};
    return listClasses(option);
}

SearchStatement nameSearchStatement(const NameSearch &search)
{
    QStringList where;
    QVariantList params;
    if (!search.namePrefix.isEmpty()) {
        where << office::prefixCondition(QStringLiteral("t.Name"));
        params << office::prefixPattern(search.namePrefix);
    }
    QString order;
    // Simple mode ignores the local level, post keys, flags, date and chosen order; advanced mode
    // ignores the class option. The name prefix and the office count in both.
    if (!search.advanced) {
        if (search.sid != 0) {
            where << QStringLiteral("t.SID = ?");
            params << search.sid;
        }
        addClassCondition(where, params, search.option);
        // Within one office the list runs by post, otherwise by name. The staff key comes last so
        // that equal names keep a fixed order.
        order = search.sid != 0 ? QStringLiteral("s.Name, l.Name, t.TID") : QStringLiteral("t.Name, t.TID");
    } else {
        // The operator is looked up only when the date filter is on, so an unknown one throws only
        // then.
        if (search.dateSwitch) {
            where << QStringLiteral("t.Adate %1 ?").arg(comparisonSql(search.comparison));
            params << search.date;
        }
        // A first key of 0 stands for every post and switches the filter off; later keys are not
        // examined for 0. Keys 3 and 7 give "IN (?, ?)".
        if (!search.levelKeys.isEmpty() && search.levelKeys.first() != 0) {
            where << QStringLiteral("t.%1 IN (%2)").arg(qi(QStringLiteral("Level")), marks(search.levelKeys.size()));
            for (int k : search.levelKeys)
                params << k;
        }
        if (search.sid != 0) {
            where << QStringLiteral("t.SID = ?");
            params << search.sid;
        }
        if (search.rid != 0) {
            where << QStringLiteral("s.RID = ?");
            params << search.rid;
        }
        // A flag left Null counts as not set.
        for (const auto &[column, value] : {std::pair{"Retire", search.retire}, std::pair{"Stop", search.stop},
                                            std::pair{"Tech", search.tech}, std::pair{"HM", search.hm},
                                            std::pair{"Leave", search.leave}}) {
            where << QStringLiteral("COALESCE(t.%1, 0) = ?").arg(QString::fromLatin1(column));
            // In advanced mode a flag that is off is a filter too: without retire only staff not
            // retired are found, and with it only retired staff.
            params << (value ? 1 : 0);
        }
        order = orderSql(search.orderBy) + QStringLiteral(", t.TID");
    }
    return {selectSql() + joinedWhere(where) + QStringLiteral(" ORDER BY ") + order, params};
}

QList<StaffListRow> LoadSchool(const NameSearch &search)
{
    const SearchStatement s = nameSearchStatement(search);
    return readRows(s.sql, s.params);
}

// The office key narrows the result when several offices share the account number; 0 keeps them
// all. The values are bound in the order account, office, classes.
QList<StaffListRow> LoadSchoolBy(const QString &acNo, int sid, ClassOption option)
{
    QStringList where{QStringLiteral("s.AcNo = ?")};
    QVariantList params{acNo};
    if (sid != 0) {
        where << QStringLiteral("t.SID = ?");
        params << sid;
    }
    addClassCondition(where, params, option);
    return readRows(selectSql() + joinedWhere(where) + QStringLiteral(" ORDER BY l.Name, t.TID"), params);
}

// "3,,7" gives 3 and 7, because empty parts are skipped; "3,x" gives 3 and 0.
QList<int> parseLevelKeys(const QString &text)
{
    QList<int> keys;
    for (const QString &part : text.split(u',', Qt::SkipEmptyParts))
        keys << int(Val(part));
    return keys;
}

QStringList LoadLevelList(const QString &levelClass)
{
    QString sql = QStringLiteral("SELECT SN, Name FROM TLevel");
    QVariantList params;
    if (!levelClass.isEmpty() && levelClass != AllItem) {
        sql += QStringLiteral(" WHERE %1 = ?").arg(qi(QStringLiteral("Level")));
        // The stored class code can differ from the text shown, so the text is converted before it
        // is compared.
        params << payrules::postClassCode(levelClass);
    }
    sql += QStringLiteral(" ORDER BY SN");
    QStringList items;
    QSqlQuery q = exec(mainDb(), sql, params);
    while (q.next())
        items << payrules::keyedItem(intOr(q.value(0)), textOr(q.value(1)));
    return items;
}

// The counterpart of parseLevelKeys: the items "003 ..." and "007 ..." give "3,7".
QString levelKeysOf(const QStringList &tickedItems)
{
    QStringList keys;
    for (const QString &item : tickedItems)
        keys << QString::number(payrules::leadingKey(item));
    return keys.join(u',');
}

// "105" starts the account search and a name does not, as its value is 0. With the mark set, even
// an empty text does.
bool runsAccountSearch(bool byAccountMarked, const QString &text)
{
    return byAccountMarked || Val(text) > 0;
}

// RecordLogic::save also sets this flag, to 1, whenever it writes the staff member's row.
void setTeacherChecked(int tid, bool checked)
{
    exec(mainDb(), QStringLiteral("UPDATE TeacherInfo SET Checked = ? WHERE TID = ?"), checked ? 1 : 0, tid);
}

QString countText(qsizetype rows)
{
    return QString::number(rows) + CountSuffix;
}

} // namespace hv::staff
