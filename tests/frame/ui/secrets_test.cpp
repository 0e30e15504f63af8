// Passwords as salted hashes, the server password file, the built-in credentials.
#include "uitest.h"

#include "frame/ui/passwords.h"
#include "frame/serversecrets.h"
#include "frame/ui/startupsettings.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace hv::test {
namespace {

// Checks how passwords are stored and found again. User passwords become salted hashes that can
// only be verified; server passwords must be readable, so they are kept in a file with one line
// per server and login. serverPasswordFor() decides between the typed and the stored one. The
// initial administrator password and the maintenance account are taken from environment variables,
// which the last test sets and removes itself.
TEST(PasswordHash, VerifiesOnlyTheSamePassword)
{
    const QString hash = hashPassword(QStringLiteral("s3cret:Ä"));
    EXPECT_FALSE(hash.contains(QStringLiteral("s3cret")));
    EXPECT_TRUE(verifyPassword(hash, QStringLiteral("s3cret:Ä")));
    EXPECT_FALSE(verifyPassword(hash, QStringLiteral("S3CRET:Ä")));
    // Lacks only the last letter, which is not ASCII; a hash that lost such letters would wrongly
    // accept this one.
    EXPECT_FALSE(verifyPassword(hash, QStringLiteral("s3cret:")));
    EXPECT_FALSE(verifyPassword(hash, QString()));
    // Salted: the same password never gives the same stored text twice.
    EXPECT_NE(hash, hashPassword(QStringLiteral("s3cret:Ä")));
}

TEST(PasswordHash, RefusesStoredValuesThatAreNoHash)
{
    // The stored text is also offered as the password, so a plain comparison would accept each of
    // these. Only a real hash may verify, and a password stored as plain text admits nobody.
    for (const QString &stored : {QString(), QStringLiteral("admin"), QStringLiteral("$argon2id$v=19$broken"),
                                  QString(200, QLatin1Char('x'))})
        EXPECT_FALSE(verifyPassword(stored, stored)) << str(stored);
}

class ServerSecretsTest : public UiHomeTest {};

TEST_F(ServerSecretsTest, StoredInUserOnlyFileInPasswordFileForm)
{
    storeServerPassword(QStringLiteral("db.example.org:5433"), QStringLiteral("clerk"), QStringLiteral("pa:ss\\word"));

    QFile f(serverPasswordFile());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The fields are server, port, database, login and password, with * for any database. Colons
    // and backslashes inside a field are escaped, or the line would split wrongly: pa:ss\word is
    // written as pa\:ss\\word.
    EXPECT_EQ(QString::fromUtf8(f.readAll()), QStringLiteral("db.example.org:5433:*:clerk:pa\\:ss\\\\word\n"));
    // Qt reports the rights of the owner and of the current user as separate flags. The mask
    // leaves out the owner's, so the comparison is about user, group and others only.
    EXPECT_EQ(QFileInfo(f).permissions() & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther
                                            | QFileDevice::WriteOther | QFileDevice::ReadUser | QFileDevice::WriteUser),
              QFileDevice::ReadUser | QFileDevice::WriteUser);

    // Reading must undo the escaping and return the password as it was given.
    EXPECT_EQ(storedServerPassword(QStringLiteral("db.example.org:5433"), QStringLiteral("clerk")),
              QStringLiteral("pa:ss\\word"));
}

// Four calls but three keys: alpha and alpha:6000 count as different servers, and "four" replaces
// "one" because server and login are both the same. Hence three lines in the file.
TEST_F(ServerSecretsTest, OneEntryPerServerLoginReplacedInPlace)
{
    storeServerPassword(QStringLiteral("alpha"), QStringLiteral("clerk"), QStringLiteral("one"));
    storeServerPassword(QStringLiteral("alpha:6000"), QStringLiteral("clerk"), QStringLiteral("two"));
    storeServerPassword(QStringLiteral("alpha"), QStringLiteral("other"), QStringLiteral("three"));
    storeServerPassword(QStringLiteral("alpha"), QStringLiteral("clerk"), QStringLiteral("four"));

    EXPECT_EQ(storedServerPassword(QStringLiteral("alpha"), QStringLiteral("clerk")), QStringLiteral("four"));
    EXPECT_EQ(storedServerPassword(QStringLiteral("alpha:6000"), QStringLiteral("clerk")), QStringLiteral("two"));
    EXPECT_EQ(storedServerPassword(QStringLiteral("alpha"), QStringLiteral("other")), QStringLiteral("three"));
    EXPECT_EQ(storedServerPassword(QStringLiteral("beta"), QStringLiteral("clerk")), QString());

    QFile f(serverPasswordFile());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()).count(QLatin1Char('\n')), 3);
}

// The server name "." stands for the embedded engine. Nothing is written for it, and even a typed
// password is ignored.
TEST_F(ServerSecretsTest, EmbeddedEngineHasNoPassword)
{
    storeServerPassword(QStringLiteral("."), QStringLiteral("sa"), QStringLiteral("secret"));
    EXPECT_FALSE(QFile::exists(serverPasswordFile()));
    EXPECT_EQ(serverPasswordFor(QStringLiteral("."), QStringLiteral("sa"), QStringLiteral("typed")), QString());
}

// An empty box means "unchanged", not "no password"; a typed password goes before the stored one.
TEST_F(ServerSecretsTest, EmptyBoxKeepsTheStoredPassword)
{
    storeServerPassword(QStringLiteral("alpha"), QStringLiteral("clerk"), QStringLiteral("kept"));
    EXPECT_EQ(serverPasswordFor(QStringLiteral("alpha"), QStringLiteral("clerk"), QString()), QStringLiteral("kept"));
    EXPECT_EQ(serverPasswordFor(QStringLiteral("alpha"), QStringLiteral("clerk"), QStringLiteral("new")),
              QStringLiteral("new"));
}

TEST_F(ServerSecretsTest, BuiltInCredentialsComeFromSettings)
{
    // The variables may be set in the environment the tests run in, so they are removed before the
    // defaults are checked.
    qunsetenv("HALVOREN_ADMIN_PASSWORD");
    qunsetenv("HALVOREN_MAINT_USER");
    qunsetenv("HALVOREN_MAINT_PASSWORD");
    EXPECT_EQ(initialAdminPassword(), QStringLiteral("admin"));
    EXPECT_FALSE(maintenanceAccount());

    qputenv("HALVOREN_ADMIN_PASSWORD", "Kathmandu-1");
    qputenv("HALVOREN_MAINT_USER", "keeper");
    EXPECT_EQ(initialAdminPassword(), QStringLiteral("Kathmandu-1"));
    EXPECT_FALSE(maintenanceAccount()) << "a name without a password is no account";
    qputenv("HALVOREN_MAINT_PASSWORD", "gate");
    ASSERT_TRUE(maintenanceAccount());
    EXPECT_EQ(maintenanceAccount()->name, QStringLiteral("keeper"));
    EXPECT_EQ(maintenanceAccount()->password, QStringLiteral("gate"));

    qunsetenv("HALVOREN_ADMIN_PASSWORD");
    qunsetenv("HALVOREN_MAINT_USER");
    qunsetenv("HALVOREN_MAINT_PASSWORD");
}

} // namespace
} // namespace hv::test
