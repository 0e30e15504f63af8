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

#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <optional>

namespace hv::release {

namespace {

// Rows of one insert statement, and the bound values a statement may carry on
// either engine.
constexpr int InsertBatchRows = 25;
constexpr int MaxBoundValues = 30000;

// A number at the head of a box's text (a letter id, a month).
int leadingNumber(const QString &text)
{
    const double v = Val(text);
    return v >= 0 && v < 2147483647.0 ? int(v) : 0;
}

QSqlQuery prepared(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.prepare(sql))
        throw AppError(ErrDatabase, q.lastError().text());
    return q;
}

void run(QSqlQuery &q, const QVariantList &values)
{
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values.at(i));
    if (!q.exec())
        throw AppError(ErrDatabase, q.lastError().text());
}

QString marks(qsizetype n)
{
    return QStringList(n, QStringLiteral("?")).join(QStringLiteral(", "));
}

// A row's amounts as written: each cell's value to the paisa, and their total.
struct Amounts {
    QVariantList values;
    double total = 0;
};

Amounts amountsOf(const ReleaseDraft::Row &row)
{
    Amounts a;
    double sum = 0;
    for (const QString &cell : row.cells) {
        const double v = RoundPaisa(Val(cell));
        a.values << v;
        sum += v;
    }
    a.total = RoundPaisa(sum);
    return a;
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

// PostgreSQL: the whole release in one statement, each per-row column bound as
// one array ("{1,2,3}") and spread again by unnest; the shared values bound once.
void insertAsArrays(const QSqlDatabase &db, const ReleaseDraft &draft, const ReleaseNumbering &n, const Common &c,
                    const QStringList &columns)
{
    const int headings = draft.headingCount();
    QList<QStringList> arrays(3 + headings + 1);
    for (int i = 0; i < draft.rowCount(); ++i) {
        const NumberedRow &nr = n.rows.at(i);
        const Amounts a = amountsOf(draft.rows().at(i));
        arrays[0] << QString::number(nr.sn);
        arrays[1] << QString::number(nr.tranId);
        arrays[2] << QString::number(nr.sid);
        for (int h = 0; h < headings; ++h)
            arrays[3 + h] << QString::number(a.values.at(h).toDouble(), 'g', 17);
        arrays[3 + headings] << QString::number(a.total, 'g', 17);
    }
    QStringList unnested{QStringLiteral("?::integer[]"), QStringLiteral("?::integer[]"), QStringLiteral("?::integer[]")};
    QStringList names{QStringLiteral("sn"), QStringLiteral("tranid"), QStringLiteral("sid")};
    for (int h = 0; h <= headings; ++h) {
        unnested << QStringLiteral("?::float8[]");
        names << QStringLiteral("a%1").arg(h);
    }
    QStringList selected{QStringLiteral("u.sn"), QStringLiteral("u.tranid"), QStringLiteral("u.sid"),
                         QStringLiteral("?::integer"), QStringLiteral("?::text"), QStringLiteral("?::text"),
                         QStringLiteral("?::text"), QStringLiteral("?::text"), QStringLiteral("?::integer"),
                         QStringLiteral("?::integer")};
    for (int h = 0; h <= headings; ++h)
        selected << QStringLiteral("u.a%1").arg(h);
    const WorkingContext &x = ctx();
    QVariantList v{c.letter, c.date, c.level, c.status, x.currentUserName, x.currentUID, c.month};
    for (const QStringList &a : std::as_const(arrays))
        v << QStringLiteral("{") + a.join(QLatin1Char(',')) + QStringLiteral("}");
    QSqlQuery q = prepared(db, QStringLiteral("INSERT INTO Master (%1) SELECT %2 FROM unnest(%3) AS u(%4)")
                                   .arg(columns.join(QStringLiteral(", ")), selected.join(QStringLiteral(", ")),
                                        unnested.join(QStringLiteral(", ")), names.join(QStringLiteral(", "))));
    run(q, v);
}

SavedRelease insertNew(const QSqlDatabase &db, ReleaseDraft &draft, const Common &c,
                       salarysheet::ReleaseNumbers &numbers)
{
    QList<GridOffice> offices;
    for (const ReleaseDraft::Row &r : draft.rows())
        offices << GridOffice{r.sid, r.rid};
    const ReleaseNumbering n = numberNewRelease(db, offices);

    QStringList columns{QStringLiteral("SN"),           QStringLiteral("TranID"), QStringLiteral("SID"),
                        QStringLiteral("LID"),          QStringLiteral("tDate"),  qi(QStringLiteral("Level")),
                        QStringLiteral("Status"),       qi(QStringLiteral("User")), QStringLiteral("UID"),
                        qi(QStringLiteral("Month"))};
    columns << expenseColumns(draft) << QStringLiteral("Total");
    const WorkingContext &x = ctx();
    if (isPostgres(db)) {
        insertAsArrays(db, draft, n, c, columns);
    } else {
        // Rows go in batches of one prepared statement each: a district's release is
        // a handful of statements, not one per office.
        const QString rowMarks = QStringLiteral("(") + marks(columns.size()) + QStringLiteral(")");
        const auto statementFor = [&](int rows) {
            return prepared(db, QStringLiteral("INSERT INTO Master (%1) VALUES %2")
                                    .arg(columns.join(QStringLiteral(", ")),
                                         QStringList(rows, rowMarks).join(QStringLiteral(", "))));
        };
        const int batch = std::max(1, std::min(InsertBatchRows, MaxBoundValues / int(columns.size())));
        std::optional<QSqlQuery> full;
        for (int first = 0; first < draft.rowCount(); first += batch) {
            const int rows = std::min(batch, draft.rowCount() - first);
            QSqlQuery partial;
            if (rows == batch && !full)
                full = statementFor(batch);
            QSqlQuery &insert = rows == batch ? *full : (partial = statementFor(rows));
            QVariantList v;
            for (int i = first; i < first + rows; ++i) {
                const NumberedRow &nr = n.rows.at(i);
                const Amounts a = amountsOf(draft.rows().at(i));
                v << nr.sn << nr.tranId << nr.sid << c.letter << c.date << c.level << c.status << x.currentUserName
                  << x.currentUID << c.month;
                v << a.values << a.total;
            }
            run(insert, v);
        }
    }
    numbers = officeNumbers(draft, n.tranIdOfOffice);
    SavedRelease s;
    s.tranIds = n.tranIds();
    s.lastTranId = s.tranIds.isEmpty() ? 0 : s.tranIds.last();
    s.ridTranIdList = n.ridTranIdList();
    return s;
}

SavedRelease rewriteShown(const QSqlDatabase &db, ReleaseDraft &draft, const Common &c,
                          salarysheet::ReleaseNumbers &numbers)
{
    const int tranId = draft.shownTranId();
    if (tranId <= 0)
        throw AppError(ErrInvalidArgument, QStringLiteral("No release is shown to be updated."));
    // The columns the release shares, on every row of its number, listed or not.
    exec(db,
         QStringLiteral("UPDATE Master SET tDate = ?, LID = ?, %1 = ?, Status = ?, %2 = ? WHERE TranID = ?")
             .arg(qi(QStringLiteral("Level")), qi(QStringLiteral("Month"))),
         QVariantList{c.date, c.letter, c.level, c.status, c.month, tranId});
    // Each listed row by the SN it was read with; SN, TranID and SID stay.
    QStringList sets{QStringLiteral("%1 = ?").arg(qi(QStringLiteral("User"))), QStringLiteral("UID = ?")};
    for (const QString &column : expenseColumns(draft))
        sets << column + QStringLiteral(" = ?");
    sets << QStringLiteral("Total = ?");
    QSqlQuery update = prepared(db, QStringLiteral("UPDATE Master SET %1 WHERE SN = ? AND TranID = ?")
                                        .arg(sets.join(QStringLiteral(", "))));
    const WorkingContext &x = ctx();
    QMap<int, int> offices;
    for (const ReleaseDraft::Row &r : draft.rows()) {
        const Amounts a = amountsOf(r);
        QVariantList v{x.currentUserName, x.currentUID};
        v << a.values << a.total << r.serial << tranId;
        run(update, v);
        offices.insert(r.sid, tranId);
    }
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
        SavedRelease s = draft.editing() ? rewriteShown(db, draft, c, numbers) : insertNew(db, draft, c, numbers);
        if (!draft.editing())
            x.ridTranIDList = s.ridTranIdList;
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

void deleteRelease(const QSqlDatabase &db, int tranId)
{
    inTransaction(db, [&] {
        exec(db, QStringLiteral("DELETE FROM Master WHERE TranID = ?"), QVariantList{tranId});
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
    return RoundPaisa((fourMonthly ? 3 * m : m) + (withFestival ? f : 0));
}

} // namespace hv::release
