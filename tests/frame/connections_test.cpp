// The data folder and the local files: settings file and scratch file.
#include "frame/checks.h"
#include "frame/connections.h"
#include "frame/paths.h"
#include "frame/sql.h"
#include "support/dbtest.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

using hv::AppError;

class LocalFilesTest : public hv::test::HomeTest {};

TEST_F(LocalFilesTest, DataFolderIsTheHomeVariableElseTheUserDataFolder)
{
    EXPECT_EQ(hv::dataFolder(), QDir(home()).absolutePath());

    QTemporaryDir xdg;
    ASSERT_TRUE(xdg.isValid());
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
    EXPECT_THROW(hv::configColumnExists("Name", "Settings"), AppError);
}

} // namespace
