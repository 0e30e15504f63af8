// Backups on both engines: restorable with the engine's own tools, and a failed
// run leaves the previous backup as it was.
#include "admintest.h"

#include "frame/admin/backup.h"
#include "frame/connections.h"
#include "frame/dbserver.h"
#include "frame/sql.h"
#include "frame/ui/yeardb.h"
#include "schema/table.h"
#include "support/dbtest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlError>
#include <QStandardPaths>

namespace {

using Kind = hv::test::RecordingPrompter::Kind;
namespace adm = hv::test::admin;

// Only these tables get rows from populate; every other table is compared as the fixture left it,
// so a restore is also checked on tables this file never fills.
const QStringList FilledTables{"School", "TeacherInfo", "UserProfile", "Company", "Bank", "Remarks"};

// A missing or unreadable file gives the same empty array as an empty file. Two results that
// compare equal therefore prove something only once one of them is known to have content.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(BackupNames, FolderPartAndSideFileName)
{
    // The folder part keeps its closing separator, for both kinds of slash, and is empty for a
    // bare name. In "/a.b/c" the only dot belongs to the folder, so it must not be taken for the
    // start of an extension.
    struct Case {
        const char *path, *folder, *side;
    } cases[] = {
        {"C:\\Data\\ZUB20798020801015.BAK", "C:\\Data\\", "C:\\Data\\ZUB20798020801015.CDF"},
        {"/home/u/Backup/ZUB1.BAK", "/home/u/Backup/", "/home/u/Backup/ZUB1.CDF"},
        {"ZUB1.bak", "", "ZUB1.CDF"},
        {"/a.b/c", "/a.b/", "/a.b/.CDF"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(hv::GetFolderPart(c.path), c.folder) << c.path;
        EXPECT_EQ(hv::GetInfoFileName(c.path), c.side) << c.path;
    }
}

TEST(BackupNames, SideFileHoldsNameMomentAndFiles)
{
    const QDateTime when(QDate(2024, 1, 29), QTime(14, 5, 9));
    // The blanks around the first name and path must be trimmed, and the quote inside the last
    // path must be doubled: x"y is written as "x""y".
    const QString text = hv::backupSideFileText("ZUB207980", when, {{" main ", " /d/ZUB207980.sqlite "}, {"log", "x\"y"}});
    const QStringList lines = text.split("\r\n");
    // Three lines, each closed by CR LF, split into four parts. The empty fourth part shows that
    // the last line is closed too.
    ASSERT_EQ(lines.size(), 4) << text.toStdString();
    EXPECT_EQ(lines[0], "\"ZUB207980\",\"" + hv::regionalDateTime(when) + "\"");
    EXPECT_TRUE(hv::regionalDateTime(when).contains("05")) << "the time keeps its minutes and seconds";
    EXPECT_TRUE(hv::regionalDateTime(when).contains("09"));
    EXPECT_EQ(lines[1], "\"main\",\"/d/ZUB207980.sqlite\"");
    EXPECT_EQ(lines[2], "\"log\",\"x\"\"y\"");
    EXPECT_EQ(lines[3], "");
}

// Fixture for the backup tests. A test fills the database, backs it up through hv::BackupDatabase
// and, where the content matters, has restore() load the file into a second database, whose rows
// are then compared with the source through snapshots. The restored database is opened under one
// fixed connection name, which TearDown removes.
class BackupTest : public hv::test::DbTest {
protected:
    void populate()
    {
        // Writes rows 1 to 3 of each table. A second call in the same test would generate the same
        // row numbers again.
        for (const QString &t : FilledTables)
            adm::fillTable(db(), t, 1, 3);
    }

    QString backupPath(const QString &name = QStringLiteral("ZUB1.BAK")) const
    {
        return QDir(hv::backupFolder()).filePath(name);
    }

    // Restores the backup into a new database with the engine's own tool; returns the connection.
    QSqlDatabase restore(const QString &bak)
    {
        // The name is fixed, so a test can hold only one restored database at a time.
        const QString conn = QStringLiteral("restored");
        if (!isPg()) {
            const QString file = QDir(home()).filePath("restored.sqlite");
            QProcess p;
            // The sqlite3 tool takes the target file first and then the dot command as a single
            // argument. The quotes inside the command keep a backup path with blanks in one piece.
            p.start(QStandardPaths::findExecutable("sqlite3"), {file, QStringLiteral(".restore \"%1\"").arg(bak)});
            // The ASSERT macros return without a value and cannot be used in a function that
            // returns a connection. After a failure the helper therefore runs on, and the caller
            // has to check that the result is open.
            EXPECT_TRUE(p.waitForFinished(60000));
            EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
            QSqlDatabase d = QSqlDatabase::addDatabase("QSQLITE", conn);
            d.setDatabaseName(file);
            EXPECT_TRUE(d.open());
            return d;
        }
        const QString name = newDatabaseName("hvr");
        {
            // CREATE DATABASE needs a connection to a database that already exists, here postgres.
            // The block ends the life of this handle before the connection is removed, because Qt
            // wants no handle left on a connection it removes.
            QSqlDatabase admin = QSqlDatabase::addDatabase("QPSQL", "restore_admin");
            const hv::ServerAddress a = hv::parseServerName(server().sqlServerName);
            admin.setHostName(a.host);
            admin.setPort(a.port);
            admin.setUserName(server().sqlLogin);
            admin.setDatabaseName("postgres");
            EXPECT_TRUE(admin.open()) << admin.lastError().text().toStdString();
            // template0 holds only the standard objects. Anything a site has added to template1
            // could clash with the objects that pg_restore creates.
            hv::exec(admin, QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE template0").arg(name));
        }
        hv::removeConnection("restore_admin");
        const hv::ServerAddress a = hv::parseServerName(server().sqlServerName);
        QProcess p;
        // Without --exit-on-error pg_restore carries on after a failed statement, and the rows
        // could differ with no clear cause. With --no-owner the objects belong to the login used
        // here, so the roles of the source need not exist.
        p.start(QStandardPaths::findExecutable("pg_restore"),
                {"--no-owner", "--exit-on-error", "--host=" + a.host, QStringLiteral("--port=%1").arg(a.port),
                 "--username=" + server().sqlLogin, "--dbname=" + name, bak});
        EXPECT_TRUE(p.waitForFinished(120000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        return dbServer()->open(conn, name);
    }

    void TearDown() override
    {
        // The handles were locals of the test body and are gone by now. The connection is removed
        // before the base class cleans up. This also runs after tests that restored nothing.
        hv::removeConnection("restored");
        DbTest::TearDown();
    }
};

TEST_P(BackupTest, ABackupRestoresToTheSameRows)
{
    populate();
    const QString bak = backupPath();
    hv::BackupDatabase(bak, dbName(), server());
    ASSERT_TRUE(QFileInfo(bak).isFile());
    // A finished run may leave no *.part file behind. QDir::Hidden is needed because names that
    // begin with a dot are otherwise left out of the listing.
    EXPECT_TRUE(QDir(hv::backupFolder()).entryList({"*.part"}, QDir::Files | QDir::Hidden).isEmpty());

    QSqlDatabase restored = restore(bak);
    ASSERT_TRUE(restored.isOpen());
    // Snapshots are sorted, so the order in which each database returns its rows does not matter.
    for (const QString &t : adm::yearTableNames()) {
        SCOPED_TRACE(t.toStdString());
        EXPECT_EQ(adm::snapshot(restored, t), adm::snapshot(db(), t));
    }
    // Two empty snapshots would also be equal; the count proves that rows really travelled through
    // the backup.
    EXPECT_EQ(adm::snapshot(restored, "School").size(), 3);

    // The side file: the database and the moment, then the database's files.
    const QString side = QString::fromUtf8(readAll(hv::GetInfoFileName(bak)));
    // The empty part after the last CR LF is skipped, which leaves the heading line and one line
    // for the single database file.
    const QStringList lines = side.split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << side.toStdString();
    EXPECT_TRUE(lines[0].startsWith("\"" + dbName() + "\",\"")) << lines[0].toStdString();
    // PostgreSQL names the tablespace and a path relative to its data directory, while SQLite
    // names the schema main and the absolute path of the file.
    if (isPg())
        EXPECT_TRUE(lines[1].startsWith("\"pg_default\",\"base/")) << lines[1].toStdString();
    else
        EXPECT_EQ(lines[1], "\"main\",\"" + QFileInfo(hv::sqliteDatabasePath(dbName())).absoluteFilePath() + "\"");
}

TEST_P(BackupTest, AFailedBackupLeavesThePreviousOneIntact)
{
    populate();
    const QString bak = backupPath();
    hv::BackupDatabase(bak, dbName(), server());
    const QByteArray oldBak = readAll(bak);
    const QByteArray oldSide = readAll(hv::GetInfoFileName(bak));
    // readAll gives an empty array on failure, so without this check the comparisons below could
    // pass with no backup at all.
    ASSERT_FALSE(oldBak.isEmpty());

    QStringList failing{hv::test::uniqueName("ZUBmissing")};
    if (!isPg()) {
        // A file that is no database.
        const QString broken = hv::test::uniqueName("ZUBbroken");
        QFile f(hv::sqliteDatabasePath(broken));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The file exists and can be read, but it lacks the SQLite header, so the failure comes
        // from the content and not from a missing file.
        f.write(QByteArray(8192, 'x'));
        f.close();
        failing << broken;
    }
    for (const QString &name : failing) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_THROW(hv::BackupDatabase(bak, name, server()), hv::AppError);
        // The backup and its side file belong together, so both must keep their old bytes after
        // each failure.
        EXPECT_EQ(readAll(bak), oldBak);
        EXPECT_EQ(readAll(hv::GetInfoFileName(bak)), oldSide);
        EXPECT_TRUE(QDir(hv::backupFolder()).entryList({"*.part"}, QDir::Files | QDir::Hidden).isEmpty());
    }

    // A folder that does not exist is refused before anything is written.
    EXPECT_THROW(hv::BackupDatabase(QDir(home()).filePath("nowhere/x.BAK"), dbName(), server()), hv::AppError);
}

TEST_P(BackupTest, ReplacingWorksWithoutTheOldSideFile)
{
    const QString bak = backupPath();
    hv::BackupDatabase(bak, dbName(), server());
    ASSERT_TRUE(QFile::remove(hv::GetInfoFileName(bak)));
    // Filling the tables between the two runs makes the backups differ, so the rows compared at
    // the end can only come from the second one.
    populate();
    hv::BackupDatabase(bak, dbName(), server());
    EXPECT_TRUE(QFileInfo(hv::GetInfoFileName(bak)).isFile());
    EXPECT_EQ(adm::snapshot(restore(bak), "School"), adm::snapshot(db(), "School"));
}

TEST_P(BackupTest, TheWindowChecksInOrderAndBacksUpTheDatabaseInUse)
{
    // Of the two profiles only the one with the flag set to 1 may be offered. Using is a reserved
    // word in SQL, hence the quoting.
    hv::exec(hv::openConfig(),
             QStringLiteral("INSERT INTO Settings (CID, Dbase, %1) VALUES (1, 'ZUBother', 0), (2, ?, 1)").arg(hv::qi("Using")),
             dbName());

    hv::DatabaseBackup b;
    b.open();
    EXPECT_EQ(b.databases, QStringList{dbName()});
    EXPECT_EQ(b.database, dbName());
    QString digits = hv::todayBS();
    // The date text has U+00F7 between its parts; it is removed so that the file name ends in
    // plain digits before .BAK.
    digits.remove(QChar(0x00F7));
    EXPECT_EQ(b.path, QDir(hv::backupFolder()).filePath(dbName() + digits + ".BAK"));

    struct Case {
        QString path, database;
        const char *message;
        hv::DatabaseBackup::Focus focus;
    } cases[] = {
        {"  ", dbName(), "Please, Add the file to backup.", hv::DatabaseBackup::Focus::Browse},
        {b.path, "", "Please, Select a database to back up.", hv::DatabaseBackup::Focus::List},
        {QDir(home()).filePath("gone/x.BAK"), dbName(), "Location you chosen for back file is no longer available.",
         hv::DatabaseBackup::Focus::Browse},
    };
    // Each case spoils one input and keeps the other valid, so the single message tells which
    // check stopped it. A new object per case keeps the focus of one case out of the next.
    for (const Case &c : cases) {
        prompts.clear();
        hv::DatabaseBackup x;
        x.path = c.path;
        x.database = c.database;
        EXPECT_FALSE(x.checks());
        EXPECT_EQ(prompts.texts(Kind::Info), QStringList{c.message});
        EXPECT_EQ(x.focus, c.focus);
    }

    prompts.clear();
    // No backup exists under this path yet, so the checks pass without a question.
    ASSERT_TRUE(b.checks());
    EXPECT_TRUE(prompts.empty());
    b.run();
    const QByteArray first = readAll(b.path);

    // The same day again asks before replacing; No keeps the old file.
    prompts.queueAnswer(false);
    EXPECT_FALSE(b.checks());
    EXPECT_EQ(prompts.texts(Kind::Ask), QStringList{"Replace the existing backup database ?"});
    EXPECT_EQ(b.focus, hv::DatabaseBackup::Focus::Browse);
    EXPECT_EQ(readAll(b.path), first);
    prompts.queueAnswer(true);
    EXPECT_TRUE(b.checks());
}

TEST_P(BackupTest, PgDumpGetsThePasswordOnlyThroughItsEnvironment)
{
    if (!isPg())
        GTEST_SKIP() << "pg_dump serves PostgreSQL only";
    // A pg_dump in front of the real one records what it was given.
    const QString realDump = QStandardPaths::findExecutable("pg_dump");
    // The lookup must come before PATH is changed. Afterwards it would find the recording script,
    // which would then start itself again and again.
    ASSERT_FALSE(realDump.isEmpty());
    const QString fakeDir = QDir(home()).filePath("fakebin");
    ASSERT_TRUE(QDir().mkpath(fakeDir));
    const QString log = QDir(home()).filePath("pgdump");
    {
        QFile script(QDir(fakeDir).filePath("pg_dump"));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // The script writes its arguments, one per line, to pgdump.args and the password variable
        // to pgdump.env. With HV_FAKE_FAIL set it puts a partial file at the --file= target and
        // exits with 1; otherwise it hands over to the real program with the same arguments.
        script.write(QStringLiteral("#!/bin/sh\n"
                                    "printf '%s\\n' \"$@\" > '%1.args'\n"
                                    "printf '%s' \"$PGPASSWORD\" > '%1.env'\n"
                                    "if [ -n \"$HV_FAKE_FAIL\" ]; then\n"
                                    "  for a in \"$@\"; do case \"$a\" in --file=*) printf 'PGDMP partial' > \"${a#--file=}\";; esac; done\n"
                                    "  echo 'fake failure' >&2; exit 1\n"
                                    "fi\n"
                                    "exec '%2' \"$@\"\n")
                         .arg(log, realDump)
                         .toUtf8());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", fakeDir.toLocal8Bit() + ":" + oldPath);
    // The environment belongs to the whole process. The destructor puts it back even when an
    // ASSERT or an exception leaves the test early, so later tests find the real pg_dump.
    struct Restore {
        QByteArray path;
        ~Restore()
        {
            qputenv("PATH", path);
            qunsetenv("HV_FAKE_FAIL");
        }
    } restorePath{oldPath};

    populate();
    hv::ServerSettings s = server();
    // Only this copy carries the password; restore() goes on using the settings of the fixture.
    s.sqlPassword = QStringLiteral("s3cret-pw");
    const QString bak = backupPath();
    hv::BackupDatabase(bak, dbName(), s);
    const QString args = QString::fromUtf8(readAll(log + ".args"));
    EXPECT_TRUE(args.contains("--format=custom")) << args.toStdString();
    // Arguments can be seen in the process list, so not even a part of the password may appear
    // there.
    EXPECT_FALSE(args.contains("s3cret")) << args.toStdString();
    EXPECT_EQ(readAll(log + ".env"), "s3cret-pw");
    EXPECT_EQ(adm::snapshot(restore(bak), "School"), adm::snapshot(db(), "School"));

    // pg_dump failing half-way through its file leaves the previous backup.
    const QByteArray previous = readAll(bak);
    qputenv("HV_FAKE_FAIL", "1");
    // EXPECT_THROW would not give access to the exception, and the text that pg_dump wrote to its
    // error output has to reach the description.
    try {
        hv::BackupDatabase(bak, dbName(), s);
        ADD_FAILURE() << "the failure was not reported";
    } catch (const hv::AppError &e) {
        EXPECT_TRUE(e.description().contains("fake failure")) << e.description().toStdString();
    }
    EXPECT_EQ(readAll(bak), previous);
    EXPECT_TRUE(QDir(hv::backupFolder()).entryList({"*.part"}, QDir::Files | QDir::Hidden).isEmpty());
}

TEST_P(BackupTest, WithoutAProfileInUseNoDatabaseIsOffered)
{
    hv::DatabaseBackup b;
    b.open();
    EXPECT_TRUE(b.databases.isEmpty());
    EXPECT_TRUE(b.database.isEmpty());
    EXPECT_TRUE(QFileInfo(b.path).fileName().endsWith(".BAK"));
    // The path is filled in even without a database, so the checks get past it and stop at the
    // missing database.
    EXPECT_FALSE(b.checks());
    EXPECT_EQ(prompts.texts(Kind::Info), QStringList{"Please, Select a database to back up."});
}

HV_DB_TEST_SUITE(BackupTest);

} // namespace
