/*
 * Reads offices with their held flag for a filter and writes the user's ticks back to
 * School.Rokka. loadLockList turns a LockFilter into one query whose conditions and parameters
 * grow side by side, then makes the display texts and both counts in one pass over the rows.
 * updateLocks gets pairs of key and tick from its caller, so the table is all that the two steps
 * share here.
 */
#include "organisation/office/officelock.h"

#include "organisation/office/search.h"
#include "organisation/office/texts.h"

#include "calendar/error.h"
#include "frame/connections.h"
#include "frame/kit/prompts.h"
#include "frame/lookups.h"
#include "frame/sql.h"
#include "organisation/register.h"

#include <QSqlError>
#include <QSqlQuery>

namespace hv::office {

const QList<ListColumn> &lockListColumns()
{
    static const QList<ListColumn> columns = {{QStringLiteral("sf]*"), 1000},
                                              {QStringLiteral("a}+s"), 3000},
                                              {QStringLiteral("vftf g+="), 1400},
                                              {QStringLiteral("ljBfno"), 4400},
                                              {QStringLiteral("s}lkmot"), 1000}};
    return columns;
}

QStringList lockLocalLevels()
{
    QStringList items{AllLocalLevels};
    for (const QSqlRecord &r : rows(mainDb(), QStringLiteral("SELECT Name FROM RCentre ORDER BY Name")))
        items << textOr(r.value(0));
    return items;
}

QString LockList::heldText() const
{
    return QString::number(held) + RecordCountSuffix;
}

QString LockList::freeText() const
{
    return QString::number(free) + RecordCountSuffix;
}

LockList loadLockList(const LockFilter &filter)
{
    // WHERE 1 = 1 lets each filter below append its own AND. The inner join leaves out an office
    // whose BID has no Bank row.
    QString sql = QStringLiteral("SELECT s.SID, b.Name, s.Name, s.BNum, s.AcNo, b.BID, s.Rokka "
                                 "FROM School s INNER JOIN Bank b ON b.BID = s.BID WHERE 1 = 1");
    QVariantList params;
    const QVariant rid = getFieldByText(fld::RCentre::RID, filter.localLevel, fld::RCentre::Name);
    if (!rid.isNull()) {
        sql += QStringLiteral(" AND s.RID = ?");
        params << intOr(rid);
    }
    if (filter.show == LockShow::Locked)
        sql += QStringLiteral(" AND s.Rokka = 1");
    else if (filter.show == LockShow::Unlocked)
        sql += QStringLiteral(" AND (s.Rokka = 0 OR s.Rokka IS NULL)");
    if (!filter.search.isEmpty()) {
        sql += QStringLiteral(" AND ") + prefixCondition(QStringLiteral("s.Name"));
        params << prefixPattern(filter.search);
    }
    sql += QStringLiteral(" ORDER BY b.BID, s.BNum, s.SID");

    LockList list;
    for (const QSqlRecord &r : rows(mainDb(), sql, params)) {
        LockRow row;
        row.sid = intOr(r.value(0));
        row.held = flag(r.value(6));
        // The texts follow the column order of lockListColumns, not that of the SELECT: the
        // account number (4) comes before the office name (2).
        row.texts = {QString::number(row.sid), textOr(r.value(1)), textOr(r.value(4), QStringLiteral("0")),
                     textOr(r.value(2)), row.held ? HeldMark : QString()};
        (row.held ? list.held : list.free)++;
        list.rows << row;
    }
    return list;
}

// Answering No returns false before the database is touched. An empty list still asks, and then
// returns true.
bool updateLocks(const QList<std::pair<int, bool>> &ticks)
{
    if (!askYesNo(MsgSureToUpdate, false))
        return false;
    const QSqlDatabase db = mainDb();
    inTransaction(db, [&] {
        QSqlQuery update(db);
        if (!update.prepare(QStringLiteral("UPDATE School SET Rokka = ? WHERE SID = ?")))
            throw AppError(ErrDatabase, update.lastError().text());
        // The prepared statement is bound again for each pair; a key that matches no row changes
        // nothing and raises no error.
        for (const auto &[sid, held] : ticks) {
            update.bindValue(0, held ? 1 : 0);
            update.bindValue(1, sid);
            if (!update.exec())
                throw AppError(ErrDatabase, update.lastError().text());
        }
    });
    return true;
}

} // namespace hv::office
