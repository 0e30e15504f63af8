// The backup of a whole district, against the same work done straight: on
// SQLite the same two statements through the C client (VACUUM INTO the backup,
// then its integrity check); on PostgreSQL the same tools run directly (pg_dump in
// its custom format, then pg_restore listing the archive). 1,000 and 5,000 offices.
#include "benchkit.h"

#include "calendar/error.h"
#include "frame/admin/backup.h"
#include "frame/dbserver.h"

#include <sqlite3.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

using namespace hv;

// The folder is made at the first call and kept until the process ends, when it is removed with
// its files. The backups are therefore still there when their size is read after the timed loop.
QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

void BM_Backup(benchmark::State &state, const bench::Engine *e)
{
    ctx().server = e->server;
    const QString path = folder().filePath(e->dbName + QStringLiteral(".BAK"));
    for (auto _ : state)
        BackupDatabase(path, e->dbName, e->server);
    // Read once after the loop, so it is the size of the last run's file: 5,242,880 bytes /
    // 1,048,576 gives 5.
    state.counters["MB"] = double(QFile(path).size()) / (1 << 20);
}

// Waits without a time limit and turns a failed start or a non-zero exit code into an AppError
// carrying the tool's stderr. A tool that is not found gives an empty program name, which fails to
// start and ends in the same throw.
void run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(QStandardPaths::findExecutable(program), args);
    if (!p.waitForFinished(-1) || p.exitCode() != 0)
        throw AppError(ErrFile, QString::fromLocal8Bit(p.readAllStandardError()));
}

void BM_RawBackup(benchmark::State &state, const bench::Engine *e)
{
    const QString path = folder().filePath(e->dbName + QStringLiteral(".raw"));
    if (e->isPostgres()) {
        const ServerAddress a = parseServerName(e->server.sqlServerName);
        // The tools run with no terminal to answer at, so a password prompt is ruled out: a login
        // that needs one fails instead of waiting.
        QStringList args{QStringLiteral("--format=custom"), QStringLiteral("--file=") + path,
                         QStringLiteral("--host=") + a.host, QStringLiteral("--no-password")};
        // Without a positive port the option is left out and pg_dump picks its own default.
        if (a.port > 0)
            args << QStringLiteral("--port=%1").arg(a.port);
        args << QStringLiteral("--username=") + e->server.sqlLogin << e->dbName;
        for (auto _ : state) {
            run(QStringLiteral("pg_dump"), args);
            run(QStringLiteral("pg_restore"), {QStringLiteral("--list"), path});
        }
    } else {
        bench::RawReader source(*e);
        const QByteArray into = "VACUUM INTO '" + path.toUtf8() + "'";
        for (auto _ : state) {
            // VACUUM INTO refuses a target that already holds data, so the last run's file has to
            // go first.
            QFile::remove(path);
            source.run(into);
            sqlite3 *copy = nullptr;
            // Opened read-only, so the check leaves the backup as it was written.
            sqlite3_open_v2(path.toUtf8().constData(), &copy, SQLITE_OPEN_READONLY, nullptr);
            sqlite3_exec(copy, "PRAGMA integrity_check", nullptr, nullptr, nullptr);
            sqlite3_close(copy);
        }
    }
    state.counters["MB"] = double(QFile(path).size()) / (1 << 20);
}

} // namespace

int main(int argc, char **argv)
{
    return bench::runDistrictBenchmarks(
        argc, argv, QStringLiteral("backup"),
        [](const bench::Engine &e, const district::District &) {
            const std::string label = e.label.toStdString();
            // The benchmark keeps the address of e and uses it after this callback has returned,
            // so the engines must outlive the runs.
            hv::bench::registerBenchmark(("Backup/" + label).c_str(), BM_Backup, &e)->Unit(benchmark::kMillisecond);
            hv::bench::registerBenchmark(("RawBackup/" + label).c_str(), BM_RawBackup, &e)->Unit(benchmark::kMillisecond);
        },
        [](const bench::RatioReporter &r, const auto &engines) {
            r.printRatios(engines, "Backup", "RawBackup", "backup / the engine's own tools", 1.5);
        });
}
