#include "frame/admin/yeartransfer.h"

#include "calendar/error.h"
#include "frame/connections.h"
#include "frame/context.h"
#include "frame/dbserver.h"
#include "frame/prompter.h"
#include "frame/rights.h"
#include "frame/sql.h"
#include "frame/upgrades.h"
#include "schema/table.h"

#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>
#include <optional>

namespace hv {

namespace {

const QString EmptyYearLabel = QStringLiteral("0000\u00F700");

// Closes the two year connections whatever way the run ends.
struct YearConnections {
    ~YearConnections()
    {
        removeConnection(SourceYearConn);
        removeConnection(TargetYearConn);
    }
};

QSet<QString> lowerSet(const QStringList &names)
{
    QSet<QString> s;
    for (const QString &n : names)
        s.insert(n.toLower());
    return s;
}

// The source's base tables less the ones that never travel.
int countBaseTables(const QSqlDatabase &db)
{
    static const QSet<QString> skipped{QStringLiteral("dtproperties"), QStringLiteral("master"),
                                       QStringLiteral("userrecord"), QStringLiteral("temp"), QStringLiteral("temp2")};
    int n = 0;
    for (const QString &t : db.tables(QSql::Tables))
        if (!skipped.contains(t.toLower()))
            ++n;
    return n;
}

struct TablePlan {
    QString table;
    QStringList names;    // the columns as the source names them
    QStringList columns;  // the same written through qi()
};

// The alias of the source database on the target's connection (SQLite).
const QString SourceAlias = QStringLiteral("hv_source");

// SQLite copies inside the engine: the source file joins the target's connection
// under an alias. It is attached before the transaction and detached after it,
// as SQLite attaches and detaches only outside one.
class AttachedSource {
public:
    AttachedSource(const QSqlDatabase &db, const QString &path) : db_(db)
    {
        exec(db_, QStringLiteral("ATTACH DATABASE ? AS %1").arg(SourceAlias), QVariantList{path});
    }
    ~AttachedSource()
    {
        QSqlQuery q(db_);
        q.exec(QStringLiteral("DETACH DATABASE %1").arg(SourceAlias));
    }
    AttachedSource(const AttachedSource &) = delete;
    AttachedSource &operator=(const AttachedSource &) = delete;

private:
    QSqlDatabase db_;
};

TablePlan planTable(const QHash<QString, QStringList> &source, const QHash<QString, QStringList> &target,
                    const QString &table, const QString &sourceName, const QString &targetName)
{
    const QStringList from = source.value(table);
    if (from.isEmpty())
        throw AppError(ErrDatabase, QStringLiteral("Table %1 is missing in the database %2.").arg(table, sourceName));
    const QStringList to = target.value(table);
    if (to.isEmpty())
        throw AppError(ErrDatabase, QStringLiteral("Table %1 is missing in the database %2.").arg(table, targetName));
    const QSet<QString> have = lowerSet(to);
    TablePlan plan{table, {}, {}};
    for (const QString &c : from) {
        if (!have.contains(c.toLower()))
            throw AppError(ErrDatabase,
                           QStringLiteral("Table %1 of the database %2 has no column %3.").arg(table, targetName, c));
        plan.names << c;
        plan.columns << qi(c);
    }
    return plan;
}

// The rows of every counted table, in one statement: a table missing in the
// source fails it.
qint64 countedRows(const QSqlDatabase &src)
{
    QStringList counts;
    for (const QString &t : countedTables())
        counts << QStringLiteral("(SELECT COUNT(*) FROM %1)").arg(qi(t));
    Statement st(src, QStringLiteral("SELECT ") + counts.join(QStringLiteral(", ")));
    st.exec();
    qint64 total = 0;
    if (st.next())
        for (int i = 0; i < counts.size(); ++i)
            total += st.row().integer(i);
    return total;
}

// Copies the table's rows and returns how many: one INSERT ... SELECT from the
// attached source (SQLite), or the source's rows streamed into the target
// (PostgreSQL, whose databases cannot see each other).
qint64 copyRows(const QSqlDatabase &src, const QSqlDatabase &dst, const TablePlan &plan, bool attached)
{
    const QString columns = plan.columns.join(QStringLiteral(", "));
    try {
        if (attached)
            return execCount(dst, QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3.%1%4")
                                      .arg(qi(plan.table), columns, SourceAlias, carriedRowsWhere(plan.table)));
        return copyAcross(src, QStringLiteral("SELECT %1 FROM %2%3").arg(columns, qi(plan.table), carriedRowsWhere(plan.table)),
                          dst, plan.table, plan.names);
    } catch (const DatabaseBusy &) {
        throw;
    } catch (const AppError &e) {
        throw AppError(e.number(), QStringLiteral("%1: %2").arg(plan.table, e.description()));
    }
}

} // namespace

const QStringList &carriedTables()
{
    // VDC travels too: the carried offices name their local bodies.
    static const QStringList t{
        QStringLiteral("RCentre"),      QStringLiteral("TLevel"),      QStringLiteral("Bank"),
        QStringLiteral("VDC"),          QStringLiteral("School"),      QStringLiteral("TeacherInfo"),
        QStringLiteral("Letters"),      QStringLiteral("BLetters"),    QStringLiteral("District"),
        QStringLiteral("Allowance"),    QStringLiteral("Company"),     QStringLiteral("GradeTemp"),
        QStringLiteral("OtherSetting"), QStringLiteral("Password"),    QStringLiteral("PrintSetup"),
        QStringLiteral("Remarks"),      QStringLiteral("SalarySheet"), QStringLiteral("TeacherTrans"),
        QStringLiteral("STopic"),       QStringLiteral("Subjects"),    QStringLiteral("UserProfile")};
    return t;
}

QString carriedRowsWhere(const QString &table)
{
    // Only serving staff travel; an empty Retire is not taken.
    return table == QLatin1String("TeacherInfo") ? QStringLiteral(" WHERE Retire = 0") : QString();
}

const QStringList &countedTables()
{
    static const QStringList t = [] {
        QStringList l = carriedTables();
        l.insert(l.indexOf(QStringLiteral("TeacherTrans")) + 1, QStringLiteral("PIProfile"));
        return l;
    }();
    return t;
}

QString transferStatusText(qint64 step, qint64 total)
{
    const double percent = total > 0 ? std::nearbyint(double(step) * 100.0 / double(total)) : 0.0;
    return QStringLiteral("Status :") + QString::number(qint64(percent)) + QStringLiteral("%")
           + QStringLiteral(" Completed.");
}

QString fiscalYearOfDatabaseName(const QString &name)
{
    if (name.size() < 6)
        return {};
    const QString digits = name.right(6);
    for (const QChar c : digits)
        if (c < u'0' || c > u'9')
            return {};
    return digits.left(4) + QChar(0x00F7) + digits.right(2);
}

bool mayTransfer()
{
    if (isAdministrator(ctx().currentUID))
        return true;
    prompter().critical(NoTransferAuthority);
    return false;
}

QStringList YearTransfer::listDatabases() const
{
    return currentDbServer()->listDatabases(TransferDatabasePrefix);
}

bool YearTransfer::run(const QString &source, const QString &target)
{
    try {
        return transfer(source, target);
    } catch (const DatabaseBusy &) {
        // A year another workstation holds past the wait: nothing was written.
        prompter().critical(YearInUseMsg);
        return false;
    }
}

bool YearTransfer::transfer(const QString &source, const QString &target)
{
    if (!mayTransfer())
        return false;
    if (source.isEmpty()) {
        prompter().critical(QStringLiteral("Select Source Database from the list."));
        return false;
    }
    if (target.isEmpty()) {
        prompter().critical(QStringLiteral("Select Destination Database from the list."));
        return false;
    }
    if (source.compare(target, Qt::CaseInsensitive) == 0) {
        prompter().critical(QStringLiteral("Record will not be transferred in the same database."));
        return false;
    }
    ctx().sourceDatabase = source;
    ctx().targetDatabase = target;

    YearConnections closeAtEnd;
    struct BusyOff {
        const YearTransfer *t;
        ~BusyOff() { t->setBusy(false); }
    } busyOff{this};
    setBusy(true);
    QSqlDatabase src = openYear(SourceYearConn, source);
    QSqlDatabase dst = openYear(TargetYearConn, target);
    // A year another workstation is writing is waited for, so long and no longer.
    if (isSqlite(dst))
        for (const QSqlDatabase &db : {src, dst})
            exec(db, QStringLiteral("PRAGMA busy_timeout = %1").arg(std::max(0, busyWaitMs)));

    if (hasRow(dst, QStringLiteral("SELECT 1 FROM Master WHERE SN IS NOT NULL"))) {
        setBusy(false);
        prompter().critical(QStringLiteral("Records found in Destination Database.\n\nClear them first and try again."));
        return false;
    }
    setBusy(false);
    const QString blanks(18, QLatin1Char(' '));
    if (!prompter().ask(QStringLiteral("Are you sure to transfer record?\n\nFrom:\n") + blanks + source
                            + QStringLiteral("\n\nTo:\n") + blanks + target,
                        false))
        return false;

    // Counting comes first: a counted table missing in the source stops the run
    // before the destination is touched.
    setBusy(true);
    Progress p;
    p.tableMax = countBaseTables(src);
    p.total = p.tableMax;
    p.total += countedRows(src);
    struct BarsOff {
        const YearTransfer *t;
        Progress p;
        ~BarsOff()
        {
            if (t->bars)
                t->bars(false, p);
        }
    } barsOff{this, p};
    if (bars)
        bars(true, p);
    setBusy(false);

    if (!prompter().ask(QStringLiteral("Sure to transfer data?"), false))
        return false;
    setBusy(true);

    QList<TablePlan> plans;
    const QHash<QString, QStringList> sourceColumns = schema::columnNamesOf(src, carriedTables());
    const QHash<QString, QStringList> targetColumns = schema::columnNamesOf(dst, carriedTables());
    for (const QString &t : carriedTables())
        plans << planTable(sourceColumns, targetColumns, t, source, target);

    QString fYear = fiscalYearOfDatabaseName(target);
    if (fYear.isEmpty())
        fYear = textOr(scalar(dst, QStringLiteral("SELECT Fyear FROM Company")), EmptyYearLabel);

    // Attached before the transaction, detached after its end.
    std::optional<AttachedSource> attached;
    if (isSqlite(dst))
        attached.emplace(dst, sqliteDatabasePath(source));
    Transaction tx(dst);
    // Every source table of one moment, so that no staff member comes without their
    // office: PostgreSQL reads in one snapshot; SQLite's source is attached to the
    // destination's write transaction, which holds it to the end.
    std::optional<Transaction> snapshot;
    if (!attached)
        snapshot.emplace(src, TxKind::ReadSnapshot);
    for (int i = 0; i < plans.size(); ++i) {
        const TablePlan &plan = plans.at(i);
        ++p.step;
        execCount(dst, QStringLiteral("DELETE FROM %1").arg(qi(plan.table)));
        p.table = i + 1;
        if (progress)
            progress(p);
        // Each table is copied whole: the bar moves on by its rows once they are in.
        const qint64 copied = copyRows(src, dst, plan, attached.has_value());
        if (copied > 0) {
            p.step += copied;
            if (progress)
                progress(p);
        }
    }
    if (snapshot)
        snapshot->commit();
    // Releases of the new year write into the money column of every carried heading.
    for (const QSqlRecord &r : rows(dst, QStringLiteral("SELECT RemID FROM Remarks ORDER BY RemID")))
        addExpenseColumn(dst, intOr(r.value(0)));
    // The carried office row now names the destination and its own year.
    exec(dst, QStringLiteral("UPDATE Company SET Dbase = ?, Fyear = ?"), QVariantList{target, fYear});
    tx.commit();
    return true;
}

} // namespace hv
