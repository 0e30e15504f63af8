/*
 * Reads the choices the salary sheet's lists offer and decides which rule fills the sheet. List
 * queries go through readItems, which pairs each key with a text starting with that key, so
 * itemKey can recover the key from the text alone. A release number above 0 stands for a saved
 * release: its posts, offices and dates are read from SalaryProfile, and chooseSheet then allows
 * only the saved sheet. For a new release the ticks pick the kind, and sheetRule turns the kind
 * into the rule. Nothing is cached, so each call reads the database afresh.
 */
#include "salarysheet/sheetlists.h"

#include "frame/connections.h"
#include "frame/lookups.h"
#include "frame/sql.h"
#include "frame/sqlparts.h"
#include "organisation/office/texts.h"
#include "salarysheet/legacy_strings.h"
#include "salarysheet/mainsheet.h"
#include "salarysheet/rules/variants.h"
#include "schema/table.h"

#include <QSqlQuery>

namespace hv::salarysheet {

namespace {

// The query has to select the key first and the name second; posts decides only how the two are
// joined into a text.
QList<ListItem> readItems(const QString &sql, const QVariantList &params, bool posts)
{
    QList<ListItem> items;
    QSqlQuery q = exec(mainDb(), sql, params);
    while (q.next()) {
        const int key = intOr(q.value(0));
        const QString name = textOr(q.value(1));
        items.append({key, posts ? postItemText(key, name) : officeItemText(key, name)});
    }
    return items;
}

} // namespace

QStringList postClassesOfGroup(const QString &levelGroup)
{
    using namespace office;
    if (levelGroup == GroupBasic)
        return {LevelPrimary, LevelBasic, LevelLowerSecondary};
    if (levelGroup == GroupSecondary)
        return {LevelSecondary, LevelHigherSecondary};
    if (levelGroup == LevelPrimary)
        return {LevelPrimary};
    // Posts of no other class are stored as "cGo=", not as the office code "cGo".
    return {LevelSecondary, LevelLowerSecondary, LevelHigherSecondary, PostClassOther};
}

QString postItemText(int sn, const QString &name)
{
    // Pads to three digits, so 7 gives "007" before the name, while 1234 stays whole. The name is
    // put in last, so a percent sign in it is not taken for a placeholder.
    return QStringLiteral("%1 %2").arg(sn, 3, 10, QLatin1Char('0')).arg(name);
}

QString officeItemText(int sid, const QString &name)
{
    return QString::number(sid) + OfficeItemSeparator + QString(name).remove(QLatin1Char('_'));
}

// Reads the digits the text starts with: "007 Name" gives 7. A text without leading digits, or a
// number too large for an int, gives 0.
int itemKey(const QString &text)
{
    int i = 0;
    while (i < text.size() && text.at(i).isDigit())
        ++i;
    return text.left(i).toInt();
}

// Parts that are no whole number are dropped, the rest keep their order and any repeats: "3, x,,7"
// gives 3 and 7.
QList<int> parseKeyList(const QString &commaList)
{
    QList<int> keys;
    for (const QString &part : commaList.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int key = part.trimmed().toInt(&ok);
        if (ok)
            keys << key;
    }
    return keys;
}

QList<ListItem> postItems(bool isNew, const QString &levelGroup)
{
    Conditions where;
    // Without isNew the group is ignored and every post is listed.
    if (isNew)
        where.add(inList(qi(QStringLiteral("Level")), postClassesOfGroup(levelGroup)));
    return readItems(QStringLiteral("SELECT SN, Name FROM TLevel%1 ORDER BY SN").arg(where.where()), where.params(),
                     true);
}

QList<ListItem> officeItems(int rid, const QList<int> &ridList)
{
    Conditions where;
    // A list of centres takes precedence over the single one; with an empty list and rid 0 every
    // office is listed.
    if (!ridList.isEmpty())
        where.add(inList(QStringLiteral("RID"), ridList));
    else if (rid != 0)
        where.add(QStringLiteral("RID = ?"), {rid});
    return readItems(QStringLiteral("SELECT SID, Name FROM School%1 ORDER BY Name, SID").arg(where.where()),
                     where.params(), false);
}

QList<ListItem> GetStrLevel(int tranId)
{
    // The post comes from the staff member's present TeacherInfo row, not from the saved salary
    // row, so a later change of post alters this list. Grouping leaves one item per post however
    // many staff hold it.
    return readItems(QStringLiteral("SELECT l.SN, l.Name FROM TLevel l INNER JOIN TeacherInfo t ON l.SN = t.%1 "
                                    "INNER JOIN SalaryProfile p ON p.TID = t.TID WHERE p.TrID = ? "
                                    "GROUP BY l.SN, l.Name ORDER BY l.SN")
                         .arg(qi(QStringLiteral("Level"))),
                     {tranId}, true);
}

QList<ListItem> GetStrSID(int tranId)
{
    // The office is the one stored in the saved row. Items come in number order here, unlike
    // officeItems, which sorts by name.
    return readItems(QStringLiteral("SELECT s.SID, s.Name FROM School s INNER JOIN SalaryProfile p ON p.SID = s.SID "
                                    "WHERE p.TrID = ? GROUP BY s.SID, s.Name ORDER BY s.SID"),
                     {tranId}, false);
}

int savedRowCount(int tranId)
{
    // Counts rows without an SN too, so the count can be above 0 while ProfileSalaryFound says
    // false.
    return intOr(scalar(mainDb(), QStringLiteral("SELECT COUNT(*) FROM SalaryProfile WHERE TrID = ?"), {tranId}));
}

bool ProfileSalaryFound(int tranId)
{
    // A number of 0 or below answers false without a query.
    return tranId > 0 &&
           hasRow(mainDb(), QStringLiteral("SELECT 1 FROM SalaryProfile WHERE TrID = ? AND SN IS NOT NULL"), tranId);
}

std::optional<SavedPeriod> savedPeriod(int tranId)
{
    // The row with the lowest SN speaks for the whole release; rows without an SN are passed over.
    const auto row = firstRow(mainDb(),
                              QStringLiteral("SELECT tFrom, tTo, MC FROM SalaryProfile WHERE TrID = ? "
                                             "AND SN IS NOT NULL ORDER BY SN LIMIT 1"),
                              tranId);
    if (!row)
        return std::nullopt;
    return SavedPeriod{textOr(row->value(0), EmptyDateBS), textOr(row->value(1), EmptyDateBS), intOr(row->value(2))};
}

std::optional<SavedPeriod> savedDates(int tranId)
{
    // Rows without an SN take part here, unlike in savedPeriod. The month count is not read and is
    // returned as 0.
    const auto row = firstRow(mainDb(),
                              QStringLiteral("SELECT tFrom, tTo FROM SalaryProfile WHERE TrID = ? "
                                             "GROUP BY tFrom, tTo ORDER BY MIN(SN) LIMIT 1"),
                              tranId);
    if (!row)
        return std::nullopt;
    return SavedPeriod{textOr(row->value(0), EmptyDateBS), textOr(row->value(1), EmptyDateBS), 0};
}

QString localLevelText(int rid)
{
    return getFieldByID(fld::RCentre::Name, fld::RCentre::RID, rid) + QLatin1Char(' ');
}

QHash<int, QString> getRNameFromSchool()
{
    QHash<int, QString> names;
    QSqlQuery q = exec(mainDb(), QStringLiteral("SELECT s.SID, r.Name FROM School s "
                                                "INNER JOIN RCentre r ON r.RID = s.RID"));
    while (q.next()) {
        const QString name = textOr(q.value(1));
        // Offices without a centre drop out in the join and empty names here, so a lookup for them
        // falls to the caller's default.
        if (!name.isEmpty())
            names.insert(intOr(q.value(0)), name);
    }
    return names;
}

std::optional<SheetKind> chooseSheet(int tranId, bool profileFound, const SheetTicks &t)
{
    // A saved release ignores the ticks, and without a found profile there is no sheet to choose.
    // Otherwise the first tick in this order wins: with both provident fund and option ticked, the
    // provident fund sheet is chosen.
    if (tranId > 0)
        return profileFound ? std::optional(SheetKind::Saved) : std::nullopt;
    if (t.increasedSalaryOnly)
        return SheetKind::PromotionArrears;
    if (t.providentFundOnly)
        return SheetKind::ProvidentFundOnly;
    if (t.increasedGradeOnly)
        return SheetKind::IncreasedGradeOnly;
    if (t.optionOnly)
        return SheetKind::AllowancesOnly;
    return SheetKind::Main;
}

const SheetRule *sheetRule(SheetKind kind)
{
    switch (kind) {
    case SheetKind::Main:
        return &mainSheetRule();
    case SheetKind::Saved:
        return &savedSheetRule();
    case SheetKind::PromotionArrears:
        return &promotionArrearsRule();
    case SheetKind::ProvidentFundOnly:
        return &providentFundOnlyRule();
    case SheetKind::IncreasedGradeOnly:
        return &increasedGradeOnlyRule();
    case SheetKind::AllowancesOnly:
        return &allowancesOnlyRule();
    }
    // Reached only by a value outside the listed kinds. The pointers returned above refer to rules
    // the caller does not own.
    return nullptr;
}

} // namespace hv::salarysheet
