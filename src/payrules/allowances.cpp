#include "payrules/allowances.h"

#include "frame/checks.h"
#include "frame/connections.h"
#include "frame/context.h"
#include "frame/lookups.h"
#include "frame/prompter.h"
#include "frame/rights.h"
#include "frame/sql.h"
#include "schema/table.h"

namespace hv::payrules {

namespace {

QString statusOf(bool headTeacher)
{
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

void AllowanceTab::load()
{
    QStringList fresh;
    for (const AllowanceHeading &a : readAllowances())
        fresh << keyedItem(a.sn, a.name);
    items = fresh;
    selected = -1;
}

void AllowanceTab::choose(int index)
{
    if (index < 0 || index >= items.size())
        return;
    const QString item = items.at(index);
    const int chosenKey = leadingKey(item);
    const bool hm = isHeadTeacherAllowance(chosenKey);
    selected = index;
    key = chosenKey;
    name = item.mid(4);
    headTeacher = hm;
    buttons.chosen();
}

void AllowanceTab::add()
{
    if (!hasRight(Right::GAdd, ctx().currentUID)) {
        prompter().critical(NoAddAuthority);
        return;
    }
    if (buttons.addCaption == CaptionAdd) {
        if (tableHasRows(QStringLiteral("Allowance"))) {
            prompter().critical(AllowanceExists);
            return;
        }
        const QSqlDatabase db = mainDb();
        const int next = inTransaction(db, [&] { return getNextID(db, fld::Allowance::SN); });
        buttons.startAdding();
        key = next;
    } else {
        buttons.cancelAdding();
    }
}

void AllowanceTab::edit()
{
    if (!hasRight(Right::GEdit, ctx().currentUID)) {
        prompter().critical(NoEditAuthority);
        return;
    }
    if (buttons.editCaption == CaptionEdit)
        buttons.startEditing();
    else
        buttons.cancelEditing();
}

void AllowanceTab::third()
{
    const QString caption = buttons.thirdCaption;
    if (caption == CaptionSave) {
        key = insertAllowance(name, headTeacher);
        load();
    } else if (caption == CaptionUpdate) {
        updateAllowance(key, name, headTeacher);
        load();
    } else if (caption == CaptionDelete) {
        if (!hasRight(Right::GDelete, ctx().currentUID)) {
            prompter().critical(NoDeleteAuthority);
            return;
        }
        if (items.size() <= 1) {
            prompter().critical(KeepOneAllowance);
            return;
        }
        if (prompter().ask(AskDeleteRecord, true)) {
            deleteAllowance(key);
            load();
        }
    } else {
        return;
    }
    buttons.done();
}

} // namespace hv::payrules
