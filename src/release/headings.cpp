/*
 * Reads, saves and deletes expense headings, keeping each row of Remarks in step with its money
 * column. Two pieces of state drive the class: the selected heading, set by select, and the id in
 * hand, which select, proposeId or startEditing sets and save checks. Save and remove do their
 * database work in one transaction and clear both pieces of state only after it succeeds. Refusals
 * are shown as messages and returned as results, while database errors leave as exceptions.
 */
#include "release/headings.h"

#include "release/codes.h"
#include "release/legacy_strings.h"
#include "release/queries.h"

#include "calendar/error.h"
#include "frame/connections.h"
#include "frame/context.h"
#include "frame/kit/entrymode.h"
#include "frame/kit/prompts.h"
#include "frame/lookups.h"
#include "frame/sql.h"
#include "frame/upgrades.h"
#include "organisation/register.h"

namespace hv::release {

namespace {

const QString LevelColumn = QStringLiteral("Level");

// Null and empty text both become the marker, so an entry box filled from a stored heading does
// not come up blank.
QString orNone(const QVariant &v)
{
    const QString text = textOr(v);
    return text.isEmpty() ? NoneMarker : text;
}

} // namespace

QList<ListColumn> headingListColumns()
{
    return {{legacy::kSerialCaption.toString(), 900},
            {legacy::kHeadingCaption.toString(), 2800},
            {legacy::kRemarkCaption.toString(), 2400},
            {legacy::kAccountCaption.toString(), 1700},
            {legacy::kLevelCaption.toString(), 1100}};
}

// The basic code is let through on its own because the list of offered levels need not contain it.
// Any other unknown code shows as "all", and an edit of that heading then saves "all".
QString shownHeadingLevel(const QString &stored)
{
    if (headingLevels().contains(stored) || stored == legacy::kBasic)
        return stored;
    return legacy::kAll.toString();
}

QList<HeadingsLogic::Row> HeadingsLogic::rows() const
{
    const QSqlDatabase db = mainDb();
    const QList<Heading> headings = loadHeadings(db);
    QList<int> ids;
    for (const Heading &h : headings)
        ids << h.id;
    // Entries are paired with the headings by position below, so the order of ids must match that
    // of headings.
    const QList<HeadingUse> use = headingUse(db, ids);

    QList<Row> list;
    for (qsizetype i = 0; i < headings.size(); ++i) {
        const Heading &h = headings.at(i);
        Row row;
        row.id = h.id;
        row.cells << QString::number(h.id) << h.name << h.remark
                  << (h.account.isEmpty() ? QStringLiteral("0") : h.account) << shownHeadingLevel(h.level);
        row.used = use.at(i).used;
        list << row;
    }
    return list;
}

QString HeadingsLogic::countText(qsizetype count)
{
    return QString::number(count) + RecordCountSuffix;
}

// An id of 0 leaves the earlier selection alone. An id whose row has gone is still selected, with
// the none marker in its texts and both flags false.
std::optional<HeadingEntry> HeadingsLogic::select(int id)
{
    if (id == 0)
        return std::nullopt;
    selected_ = id;
    code_ = QString::number(id);
    HeadingEntry e;
    const auto r = firstRow(mainDb(),
                            QStringLiteral("SELECT Expenses, Remarks, BN, %1, IsSalary, SRelated FROM Remarks "
                                           "WHERE RemID = ?")
                                .arg(qi(LevelColumn)),
                            id);
    e.name = r ? orNone(r->value(0)) : NoneMarker;
    e.remark = r ? orNone(r->value(1)) : NoneMarker;
    e.account = r ? orNone(r->value(2)) : NoneMarker;
    e.level = shownHeadingLevel(r ? textOr(r->value(3)) : QString());
    e.isSalary = r && flag(r->value(4));
    e.salaryRelated = r && flag(r->value(5));
    return e;
}

bool HeadingsLogic::mayAdd() const
{
    return mayAct(Right::GAdd, NoAddAuthority);
}

bool HeadingsLogic::mayEdit() const
{
    return mayAct(Right::GEdit, NoEditAuthority);
}

// The number is only a proposal for display: save takes a fresh one, so two users adding at once
// may see the same id here. The selection is not touched.
int HeadingsLogic::proposeId()
{
    const int id = inTransaction(mainDb(), [] { return getNextID(fld::Remarks::RemID); });
    code_ = QString::number(id);
    return id;
}

// With nothing selected the code becomes empty, and save then refuses with HeadingIdMissing.
void HeadingsLogic::startEditing()
{
    // An id proposed by an Add that was cancelled must not be what an update writes to.
    code_ = selected_ ? QString::number(selected_) : QString();
}

// The checks run in the order remark, name, id, and the first failure ends the save before
// anything is written. The entry is taken by value because an empty account is replaced by "0".
HeadingsLogic::SaveResult HeadingsLogic::save(HeadingEntry entry, const QString &saveCaption)
{
    if (entry.remark.isEmpty()) {
        showInfo(RemarkMissing);
        return {false, Focus::Remark, 0};
    }
    if (entry.name.isEmpty()) {
        showInfo(HeadingNameMissing);
        return {false, Focus::Name, 0};
    }
    // toInt gives 0 for empty text as well, so this catches a save with no id in hand.
    if (code_.trimmed().toInt() == 0) {
        showPlain(HeadingIdMissing);
        return {};
    }
    if (entry.account.isEmpty())
        entry.account = QStringLiteral("0");

    QSqlDatabase db = mainDb();
    const bool adding = saveCaption == CaptionSave;
    // The order must match the placeholders of both statements below; the key is appended last,
    // for RemID in the INSERT and in the WHERE of the UPDATE.
    const QVariantList values{entry.remark,        entry.name, entry.level, entry.isSalary ? 1 : 0,
                              ctx().currentUID,    entry.account, entry.salaryRelated ? 1 : 0};
    const int id = inTransaction(db, [&] {
        int key = 0;
        if (adding) {
            // Taken again now; a column left by an earlier heading of this number is reused.
            key = getNextID(db, fld::Remarks::RemID);
            addExpenseColumn(db, key);
            exec(db,
                 QStringLiteral("INSERT INTO Remarks (Remarks, Expenses, %1, IsSalary, UID, BN, SRelated, RemID) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
                     .arg(qi(LevelColumn)),
                 values + QVariantList{key});
        } else {
            key = code_.trimmed().toInt();
            const int changed = execCount(db,
                                          QStringLiteral("UPDATE Remarks SET Remarks = ?, Expenses = ?, %1 = ?, "
                                                         "IsSalary = ?, UID = ?, BN = ?, SRelated = ? WHERE RemID = ?")
                                              .arg(qi(LevelColumn)),
                                          values + QVariantList{key});
            // The count is 0 when the heading was deleted after it was selected, and this check
            // keeps that from passing as a save.
            requireChanged(changed, fld::Remarks::RemID, key);
        }
        addUserRecord(HeadingsAuditRecord, key, saveCaption);
        return key;
    });
    // An exception in the transaction skips these resets, so the id in hand is still there for
    // another try.
    code_.clear();
    selected_ = 0;
    return {true, Focus::None, id};
}

// Only the last heading can go, and only while its column holds no amount. False means that
// nothing was deleted and the selection is unchanged.
bool HeadingsLogic::remove()
{
    if (!mayAct(Right::GDelete, NoDeleteAuthority))
        return false;
    const int id = selected_;
    if (id == 0)
        return false;

    enum class Outcome { Deleted, NotLast, HoldsAmount };
    QSqlDatabase db = mainDb();
    // The checks run in the transaction of the delete, so no release or heading
    // written meanwhile slips between them and the dropped column.
    const Outcome outcome = inTransaction(db, [&] {
        // With headings up to 7 the next id is 8, so only heading 7 passes.
        if (getNextID(db, fld::Remarks::RemID) != id + 1)
            return Outcome::NotLast;
        const HeadingUse use = headingUse(db, {id}).constFirst();
        if (!use.columnExists)
            throw AppError(ErrDatabase, QStringLiteral("Invalid column name '%1'.").arg(expenseColumnName(id)));
        // Any amount, also amounts that cancel out, would be lost with the column.
        if (use.holdsAmount)
            return Outcome::HoldsAmount;
        // Column, row and audit record go in the same transaction, so a failure in a later step
        // does not leave a heading without its column.
        dropExpenseColumn(db, id);
        requireChanged(execCount(db, QStringLiteral("DELETE FROM Remarks WHERE RemID = ?"), id),
                       fld::Remarks::RemID, id);
        addUserRecord(HeadingsAuditRecord, id, DeleteAction);
        return Outcome::Deleted;
    });
    // Messages wait until the transaction has ended, so it is not held open while the user reads
    // them.
    switch (outcome) {
    case Outcome::NotLast:
        showInfo(DeleteFromTheLast);
        return false;
    case Outcome::HoldsAmount:
        showCritical(HeadingHoldsAmounts);
        return false;
    case Outcome::Deleted:
        break;
    }
    code_.clear();
    selected_ = 0;
    return true;
}

} // namespace hv::release
