// The data folder and the local files: settings file and scratch file.
#include "frame/checks.h"
#include "frame/connections.h"
#include "frame/context.h"
#include "frame/dbserver.h"
#include "frame/paths.h"
#include "frame/sql.h"
#include "support/dbtest.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

using hv::AppError;

// These tests need no server: home() is a folder of the test's own, and HALVOREN_HOME points the
// program at it.
class LocalFilesTest : public hv::test::HomeTest {};

TEST_F(LocalFilesTest, DataFolderIsTheHomeVariableElseTheUserDataFolder)
{
    EXPECT_EQ(hv::dataFolder(), QDir(home()).absolutePath());

    QTemporaryDir xdg;
    ASSERT_TRUE(xdg.isValid());
    // Qt takes the user data folder from XDG_DATA_HOME on Linux. It is pointed at a temporary
    // folder to keep the real one untouched, and put back at the end because the environment
    // belongs to the whole process.
    const QByteArray oldXdg = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", xdg.path().toLocal8Bit());
    qunsetenv("HALVOREN_HOME");
    const QString folder = hv::dataFolder();
    EXPECT_EQ(folder, QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).absolutePath());
    EXPECT_TRUE(folder.startsWith(xdg.path()));
    EXPECT_TRUE(QFileInfo(folder).isDir());   // created on demand
    if (oldXdg.isEmpty())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", oldXdg);
}

TEST_F(LocalFilesTest, SettingsAndScratchFilesAreMadeInTheDataFolderWithTheirTables)
{
    // Opening is what creates the files and their tables; nothing was prepared beforehand.
    QSqlDatabase config = hv::openConfig();
    QSqlDatabase scratch = hv::openScratch();
    EXPECT_TRUE(QFileInfo(QDir(home()).filePath("Config.cdf")).isFile());
    EXPECT_TRUE(QFileInfo(QDir(home()).filePath(hv::ScratchFileName)).isFile());
    for (const char *t : {"Settings", "District", "tblScript"})
        EXPECT_TRUE(hv::tableExists(config, t)) << t;
    for (const char *t : {"Temp", "Temp2"})
        EXPECT_TRUE(hv::tableExists(scratch, t)) << t;
    EXPECT_TRUE(hv::configColumnExists("logo", "settings"));
    EXPECT_TRUE(hv::scratchColumnExists("INS5", "Temp2"));
    // Nothing is written next to the program.
    EXPECT_FALSE(QFileInfo::exists(QDir(QCoreApplication::applicationDirPath()).filePath("Config.cdf")));
}

// The folder and its files hold every pay record and password hash: no other
// local user may read them, whatever the process's umask.
TEST_F(LocalFilesTest, DataFolderIsUserOnlyAndItsDatabasesAndFilesTooWhateverTheUmask)
{
    // On Unix Qt reports the owner's rights a second time as the current user's, so the expected
    // sets need both groups of flags to compare equal.
    const auto UserOnlyFolder = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                | QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
    const auto UserOnlyFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                              | QFileDevice::WriteUser;
    // With 022 new files would be readable by everybody, so the checks pass only if the program
    // sets the modes itself.
    const mode_t oldMask = ::umask(022);
    // The umask is process-wide. A destructor restores it even when one of the assertions below
    // leaves the test early.
    struct Restore {
        mode_t mask;
        ~Restore() { ::umask(mask); }
    } restore{oldMask};

    // A new folder, and the one above it that was missing too.
    const QString fresh = QDir(home()).filePath(QStringLiteral("fresh/data"));
    qputenv("HALVOREN_HOME", fresh.toLocal8Bit());
    // The call itself creates the missing folders, so it has to come before the parent is
    // examined.
    EXPECT_EQ(QFileInfo(hv::dataFolder()).permissions(), UserOnlyFolder);
    EXPECT_EQ(QFileInfo(QDir(home()).filePath(QStringLiteral("fresh"))).permissions(), UserOnlyFolder);
    hv::openConfig();
    hv::openScratch();
    hv::ServerSettings embedded;
    // The name "." selects the embedded engine, whose databases are files in the Data folder.
    embedded.sqlServerName = QStringLiteral(".");
    hv::makeDbServer(embedded)->createDatabase(QStringLiteral("ZUB208081"));
    EXPECT_EQ(QFileInfo(QDir(fresh).filePath(QStringLiteral("Data"))).permissions(), UserOnlyFolder);
    for (const QString &file : {QStringLiteral("Config.cdf"), hv::ScratchFileName, QStringLiteral("Data/ZUB208081.sqlite")})
        EXPECT_EQ(QFileInfo(QDir(fresh).filePath(file)).permissions(), UserOnlyFile) << file.toStdString();
    // The connections are dropped so that the files are really opened anew below, which is when
    // their modes are tightened.
    hv::removeConnection(hv::ConfigConn);
    hv::removeConnection(hv::ScratchConn);

    // Files of the program's made open to everybody are tightened on start; the
    // folder, once there, is the user's to open (it keeps its mode).
    const auto opened = UserOnlyFolder | QFileDevice::ReadOther | QFileDevice::ExeOther | QFileDevice::ReadGroup
                        | QFileDevice::ExeGroup;
    QFile::setPermissions(fresh, opened);
    QFile::setPermissions(QDir(fresh).filePath(QStringLiteral("Config.cdf")), UserOnlyFile | QFileDevice::ReadOther);
    QFile::setPermissions(QDir(fresh).filePath(QStringLiteral("Data/ZUB208081.sqlite")),
                          UserOnlyFile | QFileDevice::ReadOther);
    // Clears what the program remembers from the first half, to resemble a fresh start.
    hv::resetContext();
    hv::openConfig();
    hv::makeDbServer(embedded)->open(hv::MainConn, QStringLiteral("ZUB208081"));
    EXPECT_EQ(QFileInfo(fresh).permissions(), opened);
    EXPECT_EQ(QFileInfo(QDir(fresh).filePath(QStringLiteral("Config.cdf"))).permissions(), UserOnlyFile);
    EXPECT_EQ(QFileInfo(QDir(fresh).filePath(QStringLiteral("Data/ZUB208081.sqlite"))).permissions(), UserOnlyFile);
    hv::removeConnection(hv::ConfigConn);
    hv::removeConnection(hv::MainConn);

    // A shared folder (mode 1777) named as the data folder stays shared; what the
    // program makes in it is private.
    const QString shared = QDir(home()).filePath(QStringLiteral("shared"));
    ASSERT_TRUE(QDir().mkdir(shared));
    // Qt's permission flags have no sticky bit, so mode 1777 is set with chmod and read back with
    // stat.
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
    qputenv("HALVOREN_HOME", shared.toLocal8Bit());
    hv::resetContext();
    hv::openConfig();
    hv::makeDbServer(embedded)->createDatabase(QStringLiteral("ZUB208182"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(shared).constData(), &st), 0);
    // The mask drops the file type from st_mode and keeps the sticky bit together with the nine
    // access bits.
    EXPECT_EQ(st.st_mode & 07777, mode_t(01777));
    EXPECT_EQ(QFileInfo(QDir(shared).filePath(QStringLiteral("Data"))).permissions(), UserOnlyFolder);
    for (const QString &file : {QStringLiteral("Config.cdf"), QStringLiteral("Data/ZUB208182.sqlite")})
        EXPECT_EQ(QFileInfo(QDir(shared).filePath(file)).permissions(), UserOnlyFile) << file.toStdString();
    hv::removeConnection(hv::ConfigConn);
}

TEST_F(LocalFilesTest, ReopeningKeepsTheFileAndReplacesTheConnection)
{
    {
        QSqlDatabase config = hv::openConfig();
        hv::exec(config, "INSERT INTO Settings (CID, Name) VALUES (1, ?)", QStringLiteral("Office"));
    }
    // An old file without a column keeps it missing until the upgrades run.
    hv::exec(hv::configDb(), "ALTER TABLE Settings DROP COLUMN Email");
    {
        QSqlDatabase again = hv::openConfig();
        EXPECT_TRUE(again.isOpen());
        EXPECT_EQ(hv::scalar(again, "SELECT Name FROM Settings WHERE CID = 1").toString(), "Office");
        EXPECT_FALSE(hv::configColumnExists("Email", "Settings"));
    }
    hv::removeConnection(hv::ConfigConn);
    EXPECT_FALSE(hv::configDb().isValid());
    // Without a connection the check throws; answering false would look like a missing column.
    EXPECT_THROW(hv::configColumnExists("Name", "Settings"), AppError);
}

} // namespace
