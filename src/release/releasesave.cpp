#include "release/releasesave.h"

#include "release/numbering.h"

#include "calendar/money.h"
#include "frame/connections.h"
#include "frame/context.h"
#include "frame/fields.h"
#include "frame/kit/calc.h"
#include "frame/lookups.h"
#include "frame/sql.h"
#include "frame/sqlparts.h"
#include "frame/upgrades.h"
#include "schema/table.h"

#include <QHash>
#include <QLocale>
#include <QMap>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <type_traits>

namespace hv::release {

namespace {

// A number at the head of a box's text (a letter id, a month).
int leadingNumber(const QString &text)
{
    const double v = Val(text);
    return v >= 0 && v < 2147483647.0 ? int(v) : 0;
}

// Appends a row's amounts as written: each cell's value to the paisa, then their total.
void appendAmounts(QVariantList &out, const ReleaseDraft::Row &row)
{
    Money sum;
    for (const QString &cell : row.cells) {
        const Money v = Money::of(Val(cell));
        out << v.value();
        sum += v;
    }
    out << sum.value();
}

QStringList expenseColumns(const ReleaseDraft &draft)
{
    QStringList columns;
    for (const Heading &h : draft.headings())
        columns << expenseColumnName(h.id);
    return columns;
}

// The values every row of the release shares.
struct Common {
    QString date, level, status;
    int letter = 0, month = 0;
};

Common commonOf(const EntryBoxes &b)
{
    return {b.date, b.level, b.status, leadingNumber(b.letter), leadingNumber(b.months)};
}

SavedRelease insertNew(const QSqlDatabase &db, ReleaseDraft &draft, const Common &c,
                       salarysheet::ReleaseNumbers &numbers, int &auditSerial)
{
    QList<GridOffice> offices;
    for (const ReleaseDraft::Row &r : draft.rows())
        offices << GridOffice{r.sid, r.rid};
    const ReleaseNumbering n = numberNewRelease(db, offices);

    QStringList columns{QStringLiteral("SN"),     QStringLiteral("TranID"), QStringLiteral("SID"),
                        QStringLiteral("LID"),    QStringLiteral("tDate"),  QStringLiteral("Level"),
                        QStringLiteral("Status"), QStringLiteral("User"),   QStringLiteral("UID"),
                        QStringLiteral("Month")};
    columns << expenseColumns(draft) << QStringLiteral("Total");
    // The engine's bulk path (COPY on PostgreSQL, one prepared statement on
    // SQLite), inside the release's transaction.
    const WorkingContext &x = ctx();
    BulkInsert insert(db, QStringLiteral("Master"), columns);
    QVariantList v; // one row's values, its room kept from row to row
    v.reserve(columns.size());
    for (int i = 0; i < draft.rowCount(); ++i) {
        const NumberedRow &nr = n.rows.at(i);
        v.clear();
        v << nr.sn << nr.tranId << nr.sid << c.letter << c.date << c.level << c.status << x.currentUserName
          << x.currentUID << c.month;
        appendAmounts(v, draft.rows().at(i));
        insert.add(v);
    }
    insert.finish();
    numbers = officeNumbers(draft, n.tranIdOfOffice);
    auditSerial = n.auditSerial;
    SavedRelease s;
    s.tranIds = n.tranIds();
    s.lastTranId = s.tranIds.isEmpty() ? 0 : s.tranIds.last();
    s.ridTranIdList = n.ridTranIdList();
    return s;
}

// The condition a shown row's statement carries: the row by its SN, still as it was read.
SqlPart shownRow(const ReleaseDraft &draft, const ReleaseDraft::Row &row, int tranId)
{
    Conditions where;
    where.add(QStringLiteral("SN = ?"), {row.serial});
    where.add(QStringLiteral("TranID = ?"), {tranId});
    where.add(stillHolds(draft.heldColumns(), row.held));
    return {where.joined(), where.params()};
}

// Runs a statement over each shown row, each kept prepared by its text (a Null
// read changes the text of the check). Any row another user changed or removed
// since it was shown stops the save: ChangedMeanwhile, nothing stays.
template <class Values>
void eachShownRow(const QSqlDatabase &db, const ReleaseDraft &draft, int tranId, const QString &head, Values values)
{
    QHash<QString, std::shared_ptr<Statement>> statements;
    for (const ReleaseDraft::Row &r : draft.rows()) {
        const SqlPart where = shownRow(draft, r, tranId);
        const QString sql = head + QStringLiteral(" WHERE ") + where.sql;
        std::shared_ptr<Statement> &st = statements[sql];
        if (!st)
            st = std::make_shared<Statement>(db, sql);
        st->exec(values(r) + where.params);
        if (st->numRowsAffected() == 0)
            throw ChangedMeanwhile(salarysheet::MsgReleaseChanged);
    }
}

// A value of a shown row, read again, against what was read when it was shown:
// straight from the row by the type it was read as; a real to the paisa.
bool stillAsRead(const Row &row, int c, const QVariant &read)
{
    if (read.isNull())
        return row.isNull(c);
    switch (read.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return std::abs(row.number(c, qQNaN()) - read.toDouble()) < 0.005;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return !row.isNull(c) && row.number(c) == read.toDouble();
    case QMetaType::QString:
        return !row.isNull(c) && row.text(c) == read.toString();
    default:
        return stillHoldsValue(row.value(c), read);
    }
}

// Stops the save unless every shown row is still stored under the release as it
// was read: one read of the release's rows (on PostgreSQL locked until the save
// ends; SQLite's write transaction holds the file), each compared with the
// draft's. A row another clerk changed, removed or moved: ChangedMeanwhile.
// Returns whether the release has rows besides the shown ones.
bool requireShownRowsAsRead(const QSqlDatabase &db, const ReleaseDraft &draft, int tranId)
{
    QStringList columns{QStringLiteral("SN")};
    for (const QString &c : draft.heldColumns())
        columns << qi(c);
    QHash<int, const ReleaseDraft::Row *> shown;
    shown.reserve(draft.rowCount());
    for (const ReleaseDraft::Row &r : draft.rows())
        shown.insert(r.serial, &r);
    qsizetype found = 0, others = 0;
    bool holds = true;
    forEachRow(db,
               QStringLiteral("SELECT %1 FROM Master WHERE TranID = ?%2")
                   .arg(columns.join(QStringLiteral(", ")),
                        isPostgres(db) ? QStringLiteral(" FOR UPDATE") : QString()),
               QVariantList{tranId}, [&](const Row &row) {
                   const auto it = shown.constFind(row.integer(0));
                   if (it == shown.constEnd()) {
                       ++others; // a row that joined since was never shown: not this edit's
                       return;
                   }
                   if (!holds)
                       return;
                   ++found;
                   const QVariantList &held = (*it)->held;
                   for (qsizetype i = 0; i < held.size() && i + 1 < columns.size() && holds; ++i)
                       holds = stillAsRead(row, int(i + 1), held.at(i));
               });
    if (!holds || found != shown.size())
        throw ChangedMeanwhile(salarysheet::MsgReleaseChanged);
    return others > 0;
}

// An array as PostgreSQL reads it from text: {1,2.5,3}. Whole numbers stay whole
// (a key written as 1e+06 is no int).
template <class T>
QString arrayText(const QList<T> &values)
{
    QString text(QLatin1Char('{'));
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (i > 0)
            text += QLatin1Char(',');
        if constexpr (std::is_integral_v<T>)
            text += QString::number(values.at(i));
        else
            text += QString::number(values.at(i), 'g', QLocale::FloatingPointShortest);
    }
    return text + QLatin1Char('}');
}

SavedRelease rewriteShown(const QSqlDatabase &db, ReleaseDraft &draft, const Common &c,
                          salarysheet::ReleaseNumbers &numbers)
{
    const int tranId = draft.shownTranId();
    if (tranId <= 0)
        throw AppError(ErrInvalidArgument, QStringLiteral("No release is shown to be updated."));
    const bool unshown = requireShownRowsAsRead(db, draft, tranId);
    // Then each listed row by the SN it was read with (held by the check until the
    // save ends), with the columns the release shares; SN, TranID and SID stay.
    const QStringList amounts = expenseColumns(draft) << QStringLiteral("Total");
    const WorkingContext &x = ctx();
    QStringList sets{QStringLiteral("tDate = ?"),   QStringLiteral("LID = ?"),
                     qi(QStringLiteral("Level")) + QStringLiteral(" = ?"), QStringLiteral("Status = ?"),
                     qi(QStringLiteral("Month")) + QStringLiteral(" = ?"), qi(QStringLiteral("User")) + QStringLiteral(" = ?"),
                     QStringLiteral("UID = ?")};
    const QVariantList shared{c.date, c.letter, c.level, c.status, c.month, x.currentUserName, x.currentUID};
    QMap<int, int> offices;
    for (const ReleaseDraft::Row &r : draft.rows())
        offices.insert(r.sid, tranId);
    if (isPostgres(db)) {
        // One statement for every row: the amounts travel as one array per column.
        QList<int> serials;
        QList<QList<double>> columns(amounts.size());
        QVariantList v;
        for (const ReleaseDraft::Row &r : draft.rows()) {
            serials << r.serial;
            v.clear();
            appendAmounts(v, r);
            for (qsizetype i = 0; i < v.size(); ++i)
                columns[i] << v.at(i).toDouble();
        }
        QStringList arrays{QStringLiteral("?::int[]")};
        QStringList names{QStringLiteral("sn")};
        QVariantList params = shared;
        params << arrayText(serials);
        for (qsizetype i = 0; i < amounts.size(); ++i) {
            sets << QStringLiteral("%1 = v.c%2").arg(amounts.at(i)).arg(i);
            arrays << QStringLiteral("?::float8[]");
            names << QStringLiteral("c%1").arg(i);
            params << arrayText(columns.at(i));
        }
        const QString sql = QStringLiteral("UPDATE Master AS m SET %1 FROM unnest(%2) AS v(%3) WHERE m.SN = v.sn")
                                .arg(sets.join(QStringLiteral(", ")), arrays.join(QStringLiteral(", ")),
                                     names.join(QStringLiteral(", ")));
        if (execCount(db, sql, params) != draft.rowCount())
            throw ChangedMeanwhile(salarysheet::MsgReleaseChanged);
    } else {
        for (const QString &column : amounts)
            sets << column + QStringLiteral(" = ?");
        Statement put(db, QStringLiteral("UPDATE Master SET %1 WHERE SN = ?").arg(sets.join(QStringLiteral(", "))));
        QVariantList v;
        v.reserve(sets.size() + 1);
        for (const ReleaseDraft::Row &r : draft.rows()) {
            v = shared;
            appendAmounts(v, r);
            v << r.serial;
            put.exec(v);
            if (put.numRowsAffected() != 1)
                throw ChangedMeanwhile(salarysheet::MsgReleaseChanged);
        }
    }
    // The shared columns also on the rows of its number that were not listed.
    if (unshown)
        exec(db,
             QStringLiteral("UPDATE Master SET tDate = ?, LID = ?, %1 = ?, Status = ?, %2 = ? WHERE TranID = ?")
                 .arg(qi(QStringLiteral("Level")), qi(QStringLiteral("Month"))),
             QVariantList{c.date, c.letter, c.level, c.status, c.month, tranId});
    numbers = officeNumbers(draft, offices);
    SavedRelease s;
    s.tranIds = {tranId};
    s.lastTranId = tranId;
    return s;
}

} // namespace

salarysheet::ReleaseNumbers officeNumbers(const ReleaseDraft &draft, const QMap<int, int> &tranIdOfOffice)
{
    salarysheet::ReleaseNumbers numbers;
    for (auto it = tranIdOfOffice.cbegin(); it != tranIdOfOffice.cend(); ++it)
        numbers.insert(it.key(), {it.value(), draft.heldOffices().contains(it.key())});
    return numbers;
}

SavedRelease saveRelease(ReleaseDraft &draft, const SaveRequest &request)
{
    const QSqlDatabase db = mainDb();
    WorkingContext &x = ctx();
    const QString oldDate = x.nikasaDate, oldList = x.ridTranIDList;
    const int oldTranId = x.salaryTranID;
    const Common c = commonOf(request.boxes);
    try {
        Transaction t(db);
        x.nikasaDate = c.date;
        salarysheet::ReleaseNumbers numbers;
        int auditSerial = 0; // a new release takes its audit row's key with its own
        SavedRelease s = draft.editing() ? rewriteShown(db, draft, c, numbers)
                                         : insertNew(db, draft, c, numbers, auditSerial);
        if (!draft.editing())
            x.ridTranIDList = s.ridTranIdList;
        if (auditSerial > 0)
            addUserRecord(auditSerial, EntryCaption, s.lastTranId, request.action, c.date);
        else
            addUserRecord(EntryCaption, s.lastTranId, request.action, c.date);
        x.salaryTranID = s.lastTranId;
        if (request.sheet)
            request.sheet(numbers);
        else
            exec(db, QStringLiteral("UPDATE SalaryProfile SET Tdate = ? WHERE TrID = ?"),
                 QVariantList{c.date, s.lastTranId});
        t.commit();
        return s;
    } catch (...) {
        x.nikasaDate = oldDate;
        x.ridTranIDList = oldList;
        x.salaryTranID = oldTranId;
        throw;
    }
}

void deleteRelease(const QSqlDatabase &db, const ReleaseDraft &draft)
{
    const int tranId = draft.shownTranId();
    if (tranId <= 0)
        throw AppError(ErrInvalidArgument, QStringLiteral("No release is shown to be deleted."));
    inTransaction(db, [&] {
        eachShownRow(db, draft, tranId, QStringLiteral("DELETE FROM Master"),
                     [](const ReleaseDraft::Row &) { return QVariantList{}; });
        // A row that joined the release since it was shown was never seen: it stays, and nothing goes.
        if (hasRow(db, QStringLiteral("SELECT 1 FROM Master WHERE TranID = ?"), QVariantList{tranId}))
            throw ChangedMeanwhile(salarysheet::MsgReleaseChanged);
        exec(db, QStringLiteral("DELETE FROM SalaryProfile WHERE TrID = ?"), QVariantList{tranId});
        addUserRecord(EntryCaption, tranId, DeleteRecordAction, ctx().todayBS);
    });
}

bool checkValue(const QSqlDatabase &db, int lid)
{
    return hasRow(db, QStringLiteral("SELECT LID FROM Letters WHERE LID = ?"), QVariantList{lid});
}

double salaryPreview(const QSqlDatabase &db, const QList<int> &offices, bool fourMonthly, bool withFestival)
{
    if (offices.isEmpty())
        return 0;
    const SqlPart in = inList(QStringLiteral("SID"), offices);
    const auto r = firstRow(db,
                            QStringLiteral("SELECT SUM(GTotal), SUM(Festival) FROM TeacherInfo WHERE %1").arg(in.sql),
                            in.params);
    const double m = r ? doubleOr(r->value(0)) : 0;
    const double f = r ? doubleOr(r->value(1)) : 0;
    return (Money::of(m) * (fourMonthly ? 3 : 1) + Money::of(withFestival ? f : 0)).value();
}

} // namespace hv::release
