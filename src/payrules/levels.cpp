/*
 * Keeps the post levels in TLevel and feeds the tab that edits them. The read functions share one
 * SELECT and one row converter, and each write runs with its audit row in one transaction. On the
 * tab, loadLevels fills the list, showLevel copies a chosen row into the fields, and fields()
 * packs them back into a PostLevel for insertLevel or updateLevel. After a reload, levelsLoaded
 * passes the new items on.
 */
#include "payrules/levels.h"

#include "calendar/money.h"
#include "frame/connections.h"
#include "frame/context.h"
#include "frame/lookups.h"
#include "frame/prompter.h"
#include "frame/sql.h"
#include "schema/table.h"

namespace hv::payrules {

namespace {

// levelOf reads these columns by position, 0 to 6, so a change of order here must be made there
// too.
const QString SelectColumns = QStringLiteral("SELECT SN, %1, %2, AutoC, Darbandi, rAll, ForLocal FROM TLevel ");

QString selectLevels()
{
    return SelectColumns.arg(qi(QStringLiteral("Name")), qi(QStringLiteral("Level")));
}

// A Null group becomes DefaultPostGroup, while a stored empty group stays empty.
PostLevel levelOf(const QSqlRecord &r)
{
    PostLevel l;
    l.sn = intOr(r.value(0));
    l.name = textOr(r.value(1));
    l.group = r.value(2).isNull() ? DefaultPostGroup : r.value(2).toString();
    l.autoC = flag(r.value(3));
    l.darbandi = flag(r.value(4));
    l.rAll = doubleOr(r.value(5));
    l.forLocal = doubleOr(r.value(6));
    return l;
}

} // namespace

QList<PostLevel> readLevels()
{
    QList<PostLevel> out;
    for (const QSqlRecord &r : rows(mainDb(), selectLevels() + QStringLiteral("ORDER BY SN")))
        out << levelOf(r);
    return out;
}

std::optional<PostLevel> readLevel(int sn)
{
    const auto r = firstRow(mainDb(), selectLevels() + QStringLiteral("WHERE SN = ? ORDER BY SN LIMIT 1"), sn);
    if (!r)
        return std::nullopt;
    return levelOf(*r);
}

int insertLevel(const PostLevel &level)
{
    const QSqlDatabase db = mainDb();
    return inTransaction(db, [&] {
        // The key is taken inside the transaction that uses it, so key, row and audit entry belong
        // to one unit.
        const int key = getNextID(db, fld::TLevel::SN);
        exec(db,
             QStringLiteral("INSERT INTO TLevel (SN, %1, %2, AutoC, Darbandi, rAll, ForLocal, uid) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
                 .arg(qi(QStringLiteral("Name")), qi(QStringLiteral("Level"))),
             key, storedText(level.name), storedText(level.group), level.autoC, level.darbandi, level.rAll, level.forLocal,
             ctx().currentUID);
        addUserRecord(WindowCaption, key, CaptionSave);
        return key;
    });
}

void updateLevel(const PostLevel &level)
{
    const QSqlDatabase db = mainDb();
    inTransaction(db, [&] {
        // The values follow the placeholders by position: here the user id comes before ForLocal,
        // unlike in the INSERT.
        exec(db,
             QStringLiteral("UPDATE TLevel SET %1 = ?, %2 = ?, AutoC = ?, Darbandi = ?, rAll = ?, uid = ?, "
                            "ForLocal = ? WHERE SN = ?")
                 .arg(qi(QStringLiteral("Name")), qi(QStringLiteral("Level"))),
             storedText(level.name), storedText(level.group), level.autoC, level.darbandi, level.rAll, ctx().currentUID, level.forLocal,
             level.sn);
        addUserRecord(WindowCaption, level.sn, CaptionUpdate);
    });
}

void deleteLevel(int sn)
{
    const QSqlDatabase db = mainDb();
    inTransaction(db, [&] {
        exec(db, QStringLiteral("DELETE FROM SalarySheet WHERE LID = ?"), sn);
        exec(db, QStringLiteral("DELETE FROM SalarySheet1 WHERE LID = ?"), sn);
        exec(db, QStringLiteral("DELETE FROM TLevel WHERE SN = ?"), sn);
        addUserRecord(WindowCaption, sn, CaptionDelete);
    });
}

LevelTab::LevelTab() : KeepingTab(fld::TLevel::SN) {}

void LevelTab::loadLevels()
{
    // The items are gathered apart, so a failed read leaves the old list and selection in place.
    QStringList fresh;
    for (const PostLevel &l : readLevels())
        fresh << keyedItem(l.sn, l.name);
    items = fresh;
    selected = -1;
    if (levelsLoaded)
        levelsLoaded(items);
}

void LevelTab::showLevel(int sn)
{
    const auto l = readLevel(sn);
    if (!l)
        return;
    // The amounts' texts first: one that cannot be shown leaves every field as it was.
    QString rAll = FormatMoney(l->rAll), forLocal = FormatMoney(l->forLocal);
    name = l->name;
    group = l->group;
    autoC = l->autoC;
    darbandi = l->darbandi;
    rAllText = std::move(rAll);
    forLocalText = std::move(forLocal);
}

// Called while the argument of insertLevel or updateLevel is built, so an amount that is refused
// throws before a transaction opens.
PostLevel LevelTab::fields() const
{
    PostLevel l;
    l.sn = key;
    l.name = name;
    l.group = group;
    l.autoC = autoC;
    l.darbandi = darbandi;
    l.rAll = amountBoxValue(rAllText, QStringLiteral("Remote Allowance"));
    l.forLocal = amountBoxValue(forLocalText, QStringLiteral("For Local"));
    return l;
}

// A level that a TeacherInfo row still refers to is kept, with a message, before the delete
// question is asked.
bool LevelTab::mayDelete()
{
    if (isValueUsed(fld::TeacherInfo::Level, key)) {
        prompter().critical(StaffHoldsLevel);
        return false;
    }
    return true;
}

} // namespace hv::payrules
