/*
 * Gives the rows of a new release their serials and release numbers in memory. The database is
 * read only for the three starting numbers, which numberNewRelease fetches together before handing
 * two of them to numberRelease; nothing is written here.
 */
#include "release/numbering.h"

#include "calendar/error.h"
#include "frame/fields.h"
#include "frame/lookups.h"

#include <QSet>
#include <QStringList>

namespace hv::release {

QString ReleaseNumbering::ridTranIdList() const
{
    QString list;
    for (const auto &[rid, tranId] : ridTranIds) {
        if (!list.isEmpty())
            list += u',';
        list += QString::number(rid) + u'-' + QString::number(tranId);
    }
    return list;
}

QList<int> ReleaseNumbering::tranIds() const
{
    QList<int> ids;
    for (const auto &pair : ridTranIds)
        ids << pair.second;
    return ids;
}

ReleaseNumbering numberRelease(const QList<GridOffice> &rows, int nextSerial, int nextTranId)
{
    ReleaseNumbering n;
    QSet<int> seen;
    int serial = nextSerial;
    // Starts one below the first free number, because the first row increments it before use.
    int tranId = nextTranId - 1;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const GridOffice &row = rows.at(i);
        if (seen.contains(row.sid))
            throw AppError(ErrInvalidArgument, QStringLiteral("Office %1 is listed twice in the release.").arg(row.sid));
        seen.insert(row.sid);
        // Compares with the row directly before, not with the levels seen so far: levels 3, 5, 3
        // with nextTranId 41 take 41, 42 and 43.
        if (i == 0 || row.rid != rows.at(i - 1).rid) {
            ++tranId;
            n.ridTranIds.append({row.rid, tranId});
        }
        n.rows.append({row.sid, row.rid, serial++, tranId});
        n.tranIdOfOffice.insert(row.sid, tranId);
    }
    return n;
}

ReleaseNumbering numberNewRelease(const QSqlDatabase &db, const QList<GridOffice> &rows)
{
    const QList<int> next = getNextIDs(db, {fld::Master::SN, fld::Master::TranID, fld::UserRecord::SN});
    ReleaseNumbering n = numberRelease(rows, next.at(0), next.at(1));
    n.auditSerial = next.at(2);
    return n;
}

} // namespace hv::release
