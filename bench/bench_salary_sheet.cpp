// The main salary sheet of a whole district (Show: load and totals) against a
// raw read of the same staff rows with office and post through the engine's C
// client, and Save of every staff row against a bulk insert of the same rows in
// one transaction (SQLite: one prepared statement; PostgreSQL: COPY), at 1,000
// and 5,000 offices, on SQLite and, when HALVOREN_TEST_PG_HOST is set, on
// PostgreSQL. The same Show in the sheet window (offscreen) is measured against
// the same raw read. Prints the ratios at the end.
#include "district/district.h"
#include "district/payroll.h"
#include "district/statementcounter.h"

#include "calendar/error.h"
#include "frame/connections.h"
#include "frame/context.h"
#include "frame/dbserver.h"
#include "frame/sql.h"
#include "schema/table.h"
#include "salarysheet/mainsheet.h"
#include "salarysheet/rsalarywindow.h"
#include "salarysheet/sheet.h"
#include "salarysheet/sheetlists.h"
#include "salarysheet/scripted_host.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using namespace hv::salarysheet;

struct Setup {
    QString label; // "sqlite/1000"
    bool pg = false;
    hv::ServerSettings server;
    QString dbName;
    int offices = 0;
    hv::district::Payroll pay;
    std::unique_ptr<ScriptedHost> host = std::make_unique<ScriptedHost>();
};

void use(const Setup &s)
{
    hv::ctx().server = s.server;
    hv::makeDbServer(s.server)->open(hv::MainConn, s.dbName);
    hv::ctx().office.fYearLabel = s.pay.plan.fiscalYear;
    hv::ctx().currentUID = 1;
    hv::ctx().nikasaStatus = s.pay.plan.releaseType;
    hv::ctx().salaryTranID = s.pay.lastTranId;
    hv::ctx().selectedRID = 0;
}

QList<int> keys(const QString &sql)
{
    QList<int> out;
    QSqlQuery q = hv::exec(hv::mainDb(), sql);
    while (q.next())
        out << q.value(0).toInt();
    return out;
}

// The whole district: every post and office, both office groups, the release's month.
void choose(SalarySheet &sheet, const Setup &s)
{
    SheetInputs &in = sheet.inputs();
    in.levels = keys(QStringLiteral("SELECT SN FROM TLevel ORDER BY SN"));
    in.offices = keys(QStringLiteral("SELECT SID FROM School ORDER BY SID"));
    in.basicOffices = in.secondaryOffices = true;
    in.from = s.pay.plan.from;
    in.to = s.pay.plan.to;
    in.months = 1;
    in.deductionPS = 500;
    in.deductionSS = 300;
    in.gradeMonths = 1;
}

// --- the raw side, straight through the C clients ---------------------------

QByteArray pgConninfo(const Setup &s)
{
    const hv::ServerAddress a = hv::parseServerName(s.server.sqlServerName);
    QByteArray info = "host='" + a.host.toUtf8() + "' user='" + s.server.sqlLogin.toUtf8() + "' dbname='" +
                      s.dbName.toUtf8() + "'";
    if (a.port > 0)
        info += " port=" + QByteArray::number(a.port);
    return info;
}

// "?" placeholders as $1, $2 ...
QByteArray pgPlaceholders(const QString &sql)
{
    QString out;
    int n = 0;
    for (const QChar c : sql)
        out += c == u'?' ? QStringLiteral("$%1").arg(++n) : QString(c);
    return out.toUtf8();
}

// Binds the values in order; texts are kept alive in `keep` until the statement has run.
void bindSqlite(sqlite3_stmt *st, const QVariantList &values, std::vector<QByteArray> &keep)
{
    keep.reserve(values.size());
    for (int i = 0; i < values.size(); ++i) {
        const QVariant &v = values.at(i);
        if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
            sqlite3_bind_int64(st, i + 1, v.toLongLong());
        else if (v.typeId() == QMetaType::Double)
            sqlite3_bind_double(st, i + 1, v.toDouble());
        else {
            keep.push_back(v.toString().toUtf8());
            sqlite3_bind_text(st, i + 1, keep.back().constData(), int(keep.back().size()), SQLITE_STATIC);
        }
    }
}

qint64 rawReadSqlite(sqlite3 *db, const QString &sql, const QVariantList &params)
{
    sqlite3_stmt *st = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &st, nullptr) != SQLITE_OK)
        throw hv::AppError(hv::ErrDatabase, QString::fromUtf8(sqlite3_errmsg(db)));
    std::vector<QByteArray> keep;
    bindSqlite(st, params, keep);
    qint64 touched = 0;
    const int columns = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(st, c)) {
            case SQLITE_INTEGER:
                touched += sqlite3_column_int64(st, c);
                break;
            case SQLITE_FLOAT:
                touched += qint64(sqlite3_column_double(st, c));
                break;
            case SQLITE_TEXT:
                touched += sqlite3_column_bytes(st, c) + (sqlite3_column_text(st, c) ? 1 : 0);
                break;
            default:
                break;
            }
        }
    }
    sqlite3_finalize(st);
    return touched;
}

qint64 rawReadPg(PGconn *conn, const QString &sql, const QVariantList &params)
{
    std::vector<QByteArray> values;
    std::vector<const char *> pointers;
    for (const QVariant &v : params)
        values.push_back(v.toString().toUtf8());
    for (const QByteArray &v : values)
        pointers.push_back(v.constData());
    PGresult *res = PQexecParams(conn, pgPlaceholders(sql).constData(), int(pointers.size()), nullptr,
                                 pointers.data(), nullptr, nullptr, 0);
    if (PQresultStatus(res) != PGRES_TUPLES_OK) {
        const QString error = QString::fromUtf8(PQerrorMessage(conn));
        PQclear(res);
        throw hv::AppError(hv::ErrDatabase, error);
    }
    qint64 touched = 0;
    const int rows = PQntuples(res), columns = PQnfields(res);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            touched += PQgetlength(res, r, c) + (PQgetvalue(res, r, c) ? 1 : 0);
    PQclear(res);
    return touched;
}

void pgCommand(PGconn *conn, const char *sql)
{
    PGresult *res = PQexec(conn, sql);
    const ExecStatusType status = PQresultStatus(res);
    PQclear(res);
    if (status != PGRES_COMMAND_OK && status != PGRES_COPY_IN)
        throw hv::AppError(hv::ErrDatabase, QString::fromUtf8(PQerrorMessage(conn)));
}

void rawInsertSqlite(sqlite3 *db, const QStringList &columns, const QList<QVariantList> &rows)
{
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    const QByteArray sql = QStringLiteral("INSERT INTO SalaryProfile (%1) VALUES (%2)")
                               .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")))
                               .toUtf8();
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK)
        throw hv::AppError(hv::ErrDatabase, QString::fromUtf8(sqlite3_errmsg(db)));
    for (const QVariantList &row : rows) {
        std::vector<QByteArray> keep;
        bindSqlite(st, row, keep);
        if (sqlite3_step(st) != SQLITE_DONE)
            throw hv::AppError(hv::ErrDatabase, QString::fromUtf8(sqlite3_errmsg(db)));
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

void rawInsertPg(PGconn *conn, const QStringList &columns, const QList<QVariantList> &rows)
{
    pgCommand(conn, "BEGIN");
    pgCommand(conn, QStringLiteral("COPY SalaryProfile (%1) FROM STDIN").arg(columns.join(QStringLiteral(", "))).toUtf8());
    QByteArray buffer;
    for (const QVariantList &row : rows) {
        for (int i = 0; i < row.size(); ++i) {
            if (i)
                buffer += '\t';
            const QVariant &v = row.at(i);
            buffer += v.typeId() == QMetaType::Double ? QByteArray::number(v.toDouble(), 'g', 17) : v.toString().toUtf8();
        }
        buffer += '\n';
        if (buffer.size() > (1 << 16)) {
            PQputCopyData(conn, buffer.constData(), int(buffer.size()));
            buffer.clear();
        }
    }
    PQputCopyData(conn, buffer.constData(), int(buffer.size()));
    PQputCopyEnd(conn, nullptr);
    PGresult *res = PQgetResult(conn);
    const bool ok = PQresultStatus(res) == PGRES_COMMAND_OK;
    PQclear(res);
    if (!ok)
        throw hv::AppError(hv::ErrDatabase, QString::fromUtf8(PQerrorMessage(conn)));
    pgCommand(conn, "COMMIT");
}

// One raw connection beside the program's own.
struct RawConnection {
    sqlite3 *lite = nullptr;
    PGconn *pg = nullptr;

    explicit RawConnection(const Setup &s)
    {
        if (s.pg) {
            pg = PQconnectdb(pgConninfo(s).constData());
            if (PQstatus(pg) != CONNECTION_OK)
                throw hv::AppError(hv::ErrDatabase, QString::fromUtf8(PQerrorMessage(pg)));
        } else if (sqlite3_open_v2(hv::mainDb().databaseName().toUtf8().constData(), &lite, SQLITE_OPEN_READWRITE,
                                   nullptr) != SQLITE_OK) {
            throw hv::AppError(hv::ErrDatabase, QString::fromUtf8(sqlite3_errmsg(lite)));
        }
    }
    ~RawConnection()
    {
        if (pg)
            PQfinish(pg);
        if (lite)
            sqlite3_close(lite);
    }
    qint64 read(const QString &sql, const QVariantList &params)
    {
        return pg ? rawReadPg(pg, sql, params) : rawReadSqlite(lite, sql, params);
    }
    void insert(const QStringList &columns, const QList<QVariantList> &rows)
    {
        pg ? rawInsertPg(pg, columns, rows) : rawInsertSqlite(lite, columns, rows);
    }
};

void clearSaved()
{
    hv::exec(hv::mainDb(), QStringLiteral("DELETE FROM SalaryProfile"));
    hv::exec(hv::mainDb(), QStringLiteral("DELETE FROM UserRecord"));
}

// --- the benchmarks ---------------------------------------------------------

void BM_Show(benchmark::State &state, Setup *s)
{
    use(*s);
    SalarySheet sheet(*s->host);
    choose(sheet, *s);
    for (auto _ : state) {
        if (!sheet.load(mainSheetRule()))
            state.SkipWithError("the sheet did not load");
        benchmark::DoNotOptimize(sheet.total());
    }
    state.counters["staff"] = sheet.recordsText().section(QLatin1Char(' '), 0, 0).toDouble();
    hv::district::SqliteStatementCounter counter(hv::mainDb());
    if (counter.available()) {
        sheet.load(mainSheetRule());
        state.counters["statements"] = counter.count();
    }
}

// Show in the sheet window: the load, the grid's model and the totals, painted offscreen.
void BM_Window(benchmark::State &state, Setup *s)
{
    use(*s);
    hv::ctx().salaryTranID = 0; // a new release
    RSalary w(*s->host);
    w.LoadLevel(false);
    w.LoadSchool(0, false, QString());
    for (QCheckBox *all : {w.Check1, w.Check2})
        all->setChecked(true);
    w.Check1_Click();
    w.Check2_Click();
    w.TxtDate1->setText(s->pay.plan.from);
    w.TxtDate2->setText(s->pay.plan.to);
    w.TxtDAmount->setText(QStringLiteral("500"));
    w.TxtDAmountSS->setText(QStringLiteral("300"));
    w.TxtGM->setText(QStringLiteral("1"));
    w.resize(1280, 800);
    w.show();
    for (auto _ : state) {
        w.CmdShow_Click();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(w.sheet().total());
    }
    state.counters["staff"] = w.sheet().recordsText().section(QLatin1Char(' '), 0, 0).toDouble();
    hv::ctx().salarySubmitted = true; // closes without the question
}

void BM_RawRead(benchmark::State &state, Setup *s)
{
    use(*s);
    SalarySheet sheet(*s->host);
    choose(sheet, *s);
    const std::optional<StaffSelection> sel = mainSheetRule().select(sheet.inputs(), 0);
    // The sheet's staff query with the office's and the post's columns in the same rows.
    QString sql = staffQuery(*sel, int(s->pay.allowanceNames.size()));
    sql.replace(QStringLiteral(" FROM School s "),
                QStringLiteral(", s.RID, s.Name, s.BNum, l.Name, l.%1, l.AutoC FROM School s ")
                    .arg(hv::qi(QStringLiteral("Level"))));
    RawConnection raw(*s);
    for (auto _ : state)
        benchmark::DoNotOptimize(raw.read(sql, sel->params));
}

// The sheet's rows as Save writes them, for the bulk insert.
QList<QVariantList> profileRows(const SalarySheet &sheet, const ScriptedHost &host)
{
    QList<QVariantList> rows;
    int sn = 0;
    for (int r = 0; r < sheet.rowCount(); ++r)
        if (sheet.row(r).isStaff())
            rows << sheet.profileValues(r, ++sn, host.numbers.value(sheet.row(r).sid).tranId, host.date);
    return rows;
}

void BM_Save(benchmark::State &state, Setup *s)
{
    use(*s);
    SalarySheet sheet(*s->host);
    choose(sheet, *s);
    sheet.load(mainSheetRule());
    for (auto _ : state) {
        state.PauseTiming();
        clearSaved();
        state.ResumeTiming();
        sheet.save();
    }
    state.counters["rows"] = hv::intOr(hv::scalar(hv::mainDb(), QStringLiteral("SELECT COUNT(*) FROM SalaryProfile")));
}

void BM_RawInsert(benchmark::State &state, Setup *s)
{
    use(*s);
    SalarySheet sheet(*s->host);
    choose(sheet, *s);
    sheet.load(mainSheetRule());
    const QStringList columns = sheet.profileColumns();
    const QList<QVariantList> rows = profileRows(sheet, *s->host);
    RawConnection raw(*s);
    for (auto _ : state) {
        state.PauseTiming();
        clearSaved();
        state.ResumeTiming();
        raw.insert(columns, rows);
    }
    state.counters["rows"] = double(rows.size());
}

// --- the variants and the reload of a saved whole-district sheet --------------

// The release the whole district's main sheet is saved under for the reload.
constexpr int SavedRelease = 999999;

void saveWholeDistrict(const Setup &s)
{
    if (hv::intOr(hv::scalar(hv::mainDb(), QStringLiteral("SELECT COUNT(*) FROM SalaryProfile WHERE TrID = ?"),
                             {SavedRelease})) > 0)
        return;
    ScriptedHost one = *s.host;
    for (auto it = one.numbers.begin(); it != one.numbers.end(); ++it)
        *it = OfficeRelease{SavedRelease, false};
    hv::ctx().salaryTranID = 0;
    SalarySheet sheet(one);
    choose(sheet, s);
    sheet.load(mainSheetRule());
    sheet.save();
}

// The sheet of a kind over the whole district (the allowances-only sheet pays two
// months of the head-teacher allowance).
void chooseKind(SalarySheet &sheet, const Setup &s, SheetKind kind)
{
    choose(sheet, s);
    sheet.inputs().allowance = AllowanceOptions{true, false, 2, 0};
    if (kind == SheetKind::Saved) {
        saveWholeDistrict(s);
        sheet.setEditing(true);
    }
    hv::ctx().salaryTranID = kind == SheetKind::Saved ? SavedRelease : 0;
}

void BM_Kind(benchmark::State &state, Setup *s, SheetKind kind)
{
    use(*s);
    SalarySheet sheet(*s->host);
    chooseKind(sheet, *s, kind);
    const SheetRule &rule = *sheetRule(kind);
    for (auto _ : state) {
        if (!sheet.load(rule))
            state.SkipWithError("the sheet did not load");
        benchmark::DoNotOptimize(sheet.total());
    }
    state.counters["staff"] = sheet.staffCount();
    hv::district::SqliteStatementCounter counter(hv::mainDb());
    if (counter.available()) {
        sheet.load(rule);
        state.counters["statements"] = counter.count();
    }
}

// The kind's staff rows with their office's and post's columns, read raw.
void BM_KindRaw(benchmark::State &state, Setup *s, SheetKind kind)
{
    use(*s);
    SalarySheet sheet(*s->host);
    chooseKind(sheet, *s, kind);
    const std::optional<StaffSelection> sel = sheetRule(kind)->select(sheet.inputs(), 0);
    QString sql = staffQuery(*sel, int(s->pay.allowanceNames.size()));
    sql.insert(sql.indexOf(QStringLiteral(" FROM ")), QStringLiteral(", s.RID, s.Name, s.BNum, l.Name, l.%1, l.AutoC")
                                                          .arg(hv::qi(QStringLiteral("Level"))));
    RawConnection raw(*s);
    for (auto _ : state)
        benchmark::DoNotOptimize(raw.read(sql, sel->params));
}

const std::pair<const char *, SheetKind> Kinds[] = {
    {"Saved", SheetKind::Saved},
    {"PF", SheetKind::ProvidentFundOnly},
    {"Allowances", SheetKind::AllowancesOnly},
    {"Grade", SheetKind::IncreasedGradeOnly},
    {"Arrears", SheetKind::PromotionArrears},
};

// Prints every run as the console does and keeps the times for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    QMap<QString, double> seconds;
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &r : runs)
            if (r.iterations > 0)
                seconds[QString::fromStdString(r.benchmark_name())] = r.real_accumulated_time / double(r.iterations);
    }
};

void dropPg(const Setup &s)
{
    const hv::ServerAddress a = hv::parseServerName(s.server.sqlServerName);
    {
        QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("bench_admin"));
        admin.setHostName(a.host);
        if (a.port > 0)
            admin.setPort(a.port);
        admin.setUserName(s.server.sqlLogin);
        admin.setDatabaseName(QStringLiteral("postgres"));
        if (admin.open())
            QSqlQuery(admin).exec(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(s.dbName));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench_admin"));
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir home;
    qputenv("HALVOREN_HOME", home.path().toLocal8Bit());
    const QString token = QUuid::createUuid().toString(QUuid::Id128).left(10);

    hv::ServerSettings lite;
    lite.sqlServerName = QStringLiteral(".");
    std::optional<hv::ServerSettings> pg;
    const QString pgHost = qEnvironmentVariable("HALVOREN_TEST_PG_HOST");
    if (!pgHost.isEmpty()) {
        const QString port = qEnvironmentVariable("HALVOREN_TEST_PG_PORT");
        hv::ServerSettings p;
        p.sqlServerName = port.isEmpty() ? pgHost : pgHost + QLatin1Char(':') + port;
        p.sqlLogin = qEnvironmentVariable("HALVOREN_TEST_PG_USER");
        pg = p;
    }

    std::vector<std::unique_ptr<Setup>> setups;
    int rc = 0;
    try {
        for (int offices : {1000, 5000}) {
            for (bool onPg : {false, true}) {
                if (onPg && !pg)
                    continue;
                auto s = std::make_unique<Setup>();
                s->pg = onPg;
                s->server = onPg ? *pg : lite;
                s->offices = offices;
                s->label = QStringLiteral("%1/%2").arg(onPg ? "postgres" : "sqlite").arg(offices);
                s->dbName = (onPg ? QStringLiteral("zubsheet_%1_") : QStringLiteral("ZUBsheet_%1_")).arg(offices) +
                            token.toLower();
                hv::ctx().server = s->server;
                hv::makeDbServer(s->server)->createDatabase(s->dbName);
                hv::makeDbServer(s->server)->open(hv::MainConn, s->dbName);
                hv::district::DistrictPlan plan;
                plan.offices = offices;
                plan.staff = offices * 12;
                const hv::district::District d = hv::district::generateDistrict(hv::mainDb(), plan);
                s->pay = hv::district::generatePayroll(hv::mainDb(), d);
                for (const auto &[sid, tranId] : s->pay.releaseOfOffice.asKeyValueRange())
                    s->host->numbers.insert(sid, OfficeRelease{tranId, false});
                s->host->festival = s->host->dress = true;
                s->host->date = s->pay.plan.releaseDate;
                std::printf("%s: %d offices, %d staff (%d retiring, %d starting, %d promoted in the period)\n",
                            qPrintable(s->label), plan.offices, plan.staff, s->pay.retiring, s->pay.payStarts,
                            s->pay.promoted);
                setups.push_back(std::move(s));
            }
        }
        for (const auto &s : setups) {
            const auto add = [&](const char *name, void (*fn)(benchmark::State &, Setup *)) {
                benchmark::RegisterBenchmark(qPrintable(QStringLiteral("%1/%2").arg(name, s->label)), fn, s.get())
                    ->Unit(benchmark::kMillisecond);
            };
            add("Show", BM_Show);
            add("Window", BM_Window);
            add("RawRead", BM_RawRead);
            for (const auto &[name, kind] : Kinds) {
                const SheetKind k = kind;
                Setup *setup = s.get();
                benchmark::RegisterBenchmark(qPrintable(QStringLiteral("%1/%2").arg(name, s->label)),
                                             [setup, k](benchmark::State &st) { BM_Kind(st, setup, k); })
                    ->Unit(benchmark::kMillisecond);
                benchmark::RegisterBenchmark(qPrintable(QStringLiteral("%1Raw/%2").arg(name, s->label)),
                                             [setup, k](benchmark::State &st) { BM_KindRaw(st, setup, k); })
                    ->Unit(benchmark::kMillisecond);
            }
            add("Save", BM_Save);
            add("RawInsert", BM_RawInsert);
        }
        benchmark::Initialize(&argc, argv);
        RatioReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        benchmark::Shutdown();

        std::printf("\n%-16s %10s %10s %8s %10s %8s %10s %10s %8s\n", "", "Show ms", "raw ms", "ratio", "Window ms",
                    "ratio", "Save ms", "bulk ms", "ratio");
        for (const auto &s : setups) {
            const double show = reporter.seconds.value("Show/" + s->label) * 1000;
            const double read = reporter.seconds.value("RawRead/" + s->label) * 1000;
            const double window = reporter.seconds.value("Window/" + s->label) * 1000;
            const double save = reporter.seconds.value("Save/" + s->label) * 1000;
            const double bulk = reporter.seconds.value("RawInsert/" + s->label) * 1000;
            std::printf("%-16s %10.1f %10.1f %8.2f %10.1f %8.2f %10.1f %10.1f %8.2f\n", qPrintable(s->label), show,
                        read, read > 0 ? show / read : 0, window, read > 0 ? window / read : 0, save, bulk,
                        bulk > 0 ? save / bulk : 0);
        }
        std::printf("\n%-16s %-10s %10s %10s %8s\n", "", "sheet", "Show ms", "raw ms", "ratio");
        for (const auto &s : setups)
            for (const auto &[name, kind] : Kinds) {
                const double show = reporter.seconds.value(QStringLiteral("%1/%2").arg(name, s->label)) * 1000;
                const double read = reporter.seconds.value(QStringLiteral("%1Raw/%2").arg(name, s->label)) * 1000;
                std::printf("%-16s %-10s %10.1f %10.1f %8.2f\n", qPrintable(s->label), name, show, read,
                            read > 0 ? show / read : 0);
            }
        // The same ratios on lines of their own, for the summary of a run of every benchmark.
        for (const auto &s : setups) {
            const auto ratio = [&](const QString &what, const QString &measured, const QString &raw) {
                const double m = reporter.seconds.value(measured + u'/' + s->label);
                const double r = reporter.seconds.value(raw + u'/' + s->label);
                if (m > 0 && r > 0)
                    std::printf("RATIO salary sheet %s / raw, %s: %.2fx\n", qPrintable(what), qPrintable(s->label),
                                m / r);
            };
            ratio(QStringLiteral("Show"), QStringLiteral("Show"), QStringLiteral("RawRead"));
            ratio(QStringLiteral("window Show"), QStringLiteral("Window"), QStringLiteral("RawRead"));
            ratio(QStringLiteral("Save"), QStringLiteral("Save"), QStringLiteral("RawInsert"));
            for (const auto &[name, kind] : Kinds)
                ratio(QString::fromLatin1(name), QString::fromLatin1(name), QString::fromLatin1(name) + QStringLiteral("Raw"));
        }
    } catch (const hv::AppError &e) {
        std::fprintf(stderr, "bench_salary_sheet: %d: %s\n", e.number(), qPrintable(e.description()));
        rc = 1;
    }
    hv::removeConnection(hv::MainConn);
    for (const auto &s : setups)
        if (s->pg)
            dropPg(*s);
    return rc;
}
