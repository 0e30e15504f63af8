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
#include <QMap>
#include <algorithm>
#include <functional>
#include <memory>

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

// PostgreSQL, where each statement is a round trip: the shown rows in a few
// statements instead, each one UPDATE joined with the values of a batch of rows
// whose check reads alike (the shape of shownRow's condition), the same check
// made against each row's own values. A batch that changes fewer rows than it
// holds stops the save as eachShownRow does.
void eachShownRowInBatches(const QSqlDatabase &db, const ReleaseDraft &draft, int tranId, const QStringList &sets,
                           const std::function<QVariantList(const ReleaseDraft::Row &)> &values)
{
    constexpr int BatchRows = 500;
    const QStringList held = draft.heldColumns();
    struct Shape {
        QString where;              // m against v: the check of each row by its own values
        QStringList heldAt;         // v's column of each held value that travels
        QList<const ReleaseDraft::Row *> rows;
    };
    QMap<QString, Shape> shapes;    // by the text of the row's own check
    for (const ReleaseDraft::Row &r : draft.rows()) {
        Shape &shape = shapes[shownRow(draft, r, tranId).sql];
        if (shape.rows.isEmpty()) {
            Conditions where;
            where.add(QStringLiteral("m.SN = v.sn"));
            where.add(QStringLiteral("m.TranID = ?"), {tranId});
            for (qsizetype i = 0; i < held.size() && i < r.held.size(); ++i) {
                const QString column = QStringLiteral("m.") + qi(held.at(i));
                const QVariant &h = r.held.at(i);
                const QString mine = QStringLiteral("v.h%1").arg(i);
                if (h.isNull()) {
                    where.add(column + QStringLiteral(" IS NULL"));
                    continue;
                }
                shape.heldAt << mine;
                if (h.typeId() == QMetaType::Double || h.typeId() == QMetaType::Float)
                    where.add(QStringLiteral("ABS(%1 - %2) < 0.005").arg(column, mine));
                else
                    where.add(column + QStringLiteral(" = ") + mine);
            }
            shape.where = where.joined();
        }
        shape.rows << &r;
    }
    QStringList assigned;
    for (qsizetype i = 0; i < sets.size(); ++i)
        assigned << QStringLiteral("%1 = v.c%2").arg(sets.at(i)).arg(i);
    for (const Shape &shape : std::as_const(shapes)) {
        QStringList names{QStringLiteral("sn")};
        for (qsizetype i = 0; i < sets.size(); ++i)
            names << QStringLiteral("c%1").arg(i);
        for (const QString &h : shape.heldAt)
            names << h.mid(2);
        const QString marks = QStringLiteral("(") + QStringList(names.size(), QStringLiteral("?")).join(u',') +
                              QStringLiteral(")");
        for (qsizetype from = 0; from < shape.rows.size(); from += BatchRows) {
            const qsizetype count = std::min<qsizetype>(BatchRows, shape.rows.size() - from);
            QVariantList params;
            params.reserve(count * names.size() + 1);
            for (qsizetype k = from; k < from + count; ++k) {
                const ReleaseDraft::Row &r = *shape.rows.at(k);
                params << r.serial << values(r);
                for (qsizetype i = 0; i < held.size() && i < r.held.size(); ++i)
                    if (!r.held.at(i).isNull())
                        params << r.held.at(i);
            }
            params << tranId;
            const QString sql = QStringLiteral("UPDATE Master AS m SET %1 FROM (VALUES %2) AS v(%3) WHERE %4")
                                    .arg(assigned.join(QStringLiteral(", ")),
                                         QStringList(count, marks).join(QStringLiteral(", ")),
                                         names.join(QStringLiteral(", ")), shape.where);
            if (execCount(db, sql, params) != count)
                throw ChangedMeanwhile(salarysheet::MsgReleaseChanged);
        }
    }
}

SavedRelease rewriteShown(const QSqlDatabase &db, ReleaseDraft &draft, const Common &c,
                          salarysheet::ReleaseNumbers &numbers)
{
    const int tranId = draft.shownTranId();
    if (tranId <= 0)
        throw AppError(ErrInvalidArgument, QStringLiteral("No release is shown to be updated."));
    // Each listed row by the SN it was read with, while it holds what was shown;
    // SN, TranID and SID stay.
    QStringList sets{QStringLiteral("%1 = ?").arg(qi(QStringLiteral("User"))), QStringLiteral("UID = ?")};
    for (const QString &column : expenseColumns(draft))
        sets << column + QStringLiteral(" = ?");
    sets << QStringLiteral("Total = ?");
    const WorkingContext &x = ctx();
    QMap<int, int> offices;
    const auto values = [&](const ReleaseDraft::Row &r) {
        QVariantList v{x.currentUserName, x.currentUID};
        appendAmounts(v, r);
        offices.insert(r.sid, tranId);
        return v;
    };
    if (isPostgres(db)) {
        QStringList columns{qi(QStringLiteral("User")), QStringLiteral("UID")};
        columns << expenseColumns(draft) << QStringLiteral("Total");
        eachShownRowInBatches(db, draft, tranId, columns, values);
    } else {
        eachShownRow(db, draft, tranId, QStringLiteral("UPDATE Master SET %1").arg(sets.join(QStringLiteral(", "))),
                     values);
    }
    // Then the columns the release shares, on every row of its number, listed or not.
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
