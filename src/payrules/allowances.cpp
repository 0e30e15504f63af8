/*
 * Reads and writes the Allowance table and links it to a tab that shows one heading at a time. The
 * free functions hold the SQL; the tab's overrides pass them its key, name and headTeacher. The
 * two checks work as a pair: adding is refused once the table has a row, and deleting is refused
 * while one item or none is listed.
 */
#include "payrules/allowances.h"

#include "frame/checks.h"
#include "frame/connections.h"
#include "frame/lookups.h"
#include "frame/prompter.h"
#include "frame/sql.h"
#include "schema/table.h"

namespace hv::payrules {

namespace {

QString statusOf(bool headTeacher)
{
    // The flag is stored as a text: either the head teacher's status or the stored form of an
    // empty one. Reading compares with the same constant, so any other status counts as false.
    return headTeacher ? HeadTeacherStatus : storedText({});
}

} // namespace

QList<AllowanceHeading> readAllowances()
{
    QList<AllowanceHeading> out;
    for (const QSqlRecord &r :
         rows(mainDb(), QStringLiteral("SELECT SN, %1, Status FROM Allowance ORDER BY SN").arg(qi(QStringLiteral("Name")))))
        out << AllowanceHeading{intOr(r.value(0)), textOr(r.value(1)), textOr(r.value(2)) == HeadTeacherStatus};
    return out;
}

bool isHeadTeacherAllowance(int sn)
{
    return textOr(scalar(mainDb(), QStringLiteral("SELECT Status FROM Allowance WHERE SN = ? LIMIT 1"), sn)) ==
           HeadTeacherStatus;
}

int insertAllowance(const QString &name, bool headTeacher)
{
    const QSqlDatabase db = mainDb();
    // Taking the number and inserting the row share one transaction, whose result is the new key.
    return inTransaction(db, [&] {
        const int key = getNextID(db, fld::Allowance::SN);
        exec(db, QStringLiteral("INSERT INTO Allowance (SN, %1, Status) VALUES (?, ?, ?)").arg(qi(QStringLiteral("Name"))),
             key, storedText(name), statusOf(headTeacher));
        return key;
    });
}

void updateAllowance(int sn, const QString &name, bool headTeacher)
{
    exec(mainDb(), QStringLiteral("UPDATE Allowance SET %1 = ?, Status = ? WHERE SN = ?").arg(qi(QStringLiteral("Name"))),
         storedText(name), statusOf(headTeacher), sn);
}

void deleteAllowance(int sn)
{
    exec(mainDb(), QStringLiteral("DELETE FROM Allowance WHERE SN = ?"), sn);
}

AllowanceTab::AllowanceTab() : KeepingTab(fld::Allowance::SN) {}

void AllowanceTab::load()
{
    QStringList fresh;
    for (const AllowanceHeading &a : readAllowances())
        fresh << keyedItem(a.sn, a.name);
    // Replaced after the read has succeeded; the old index may no longer fit the new items, so the
    // selection is dropped.
    items = fresh;
    selected = -1;
}

void AllowanceTab::showChosen(int chosenKey, const QString &item)
{
    // Looked up before any member is set, so a failed read does not leave a new name beside the
    // old flag.
    const bool hm = isHeadTeacherAllowance(chosenKey);
    // Skips the first four characters, so "001 Name" gives "Name"; the prefix made by keyedItem()
    // has to be of that length.
    name = item.mid(4);
    headTeacher = hm;
}

bool AllowanceTab::mayStartAdding()
{
    if (tableHasRows(QStringLiteral("Allowance"))) {
        prompter().critical(AllowanceExists);
        return false;
    }
    return true;
}

bool AllowanceTab::mayDelete()
{
    // Counts the items loaded last, not the rows now in the table.
    if (items.size() <= 1) {
        prompter().critical(KeepOneAllowance);
        return false;
    }
    return true;
}

int AllowanceTab::insertShown()
{
    return insertAllowance(name, headTeacher);
}

void AllowanceTab::updateShown()
{
    updateAllowance(key, name, headTeacher);
}

void AllowanceTab::deleteShown()
{
    deleteAllowance(key);
}

} // namespace hv::payrules
