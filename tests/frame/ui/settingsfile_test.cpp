// The settings file's profiles and the name rules of fiscal-year databases.
#include "uitest.h"

#include "calendar/error.h"
#include "frame/checks.h"
#include "frame/connections.h"
#include "frame/sql.h"
#include "frame/ui/settingsfile.h"
#include "frame/ui/yeardb.h"
#include "schema/table.h"

#include <gtest/gtest.h>

namespace hv::test {
namespace {

// The second part must be the first year's last two digits plus one, written with two digits: 2005
// goes with 06. There is no wrap at the century, so 2099/00 is refused, and so are boxes with mask
// underscores left in them.
TEST(FiscalYearText, IsValidfy)
{
    // The division sign is written as two UTF-8 bytes. The literal is split before 80 because a
    // hex escape would otherwise swallow those digits.
    const struct {
        const char *text;
        bool valid;
    } cases[] = {
        {"2060/61", true},   {"2005/06", true},  {"2060/62", false}, {"2060/60", false},
        {"2079\xC3\xB7" "80", true}, {"20__/__", false}, {"2060/6_", false}, {"2099/00", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(isValidfy(QString::fromUtf8(c.text)), c.valid) << c.text;
}

TEST(FiscalYearText, NamesLabelsAndAddressLine)
{
    // The prefix is what remains once the last six characters are dropped. Six digits alone leave
    // an empty prefix, while ZUB is too short to hold a year and throws.
    EXPECT_EQ(databasePrefixOf(QStringLiteral("ZUB208081")), QStringLiteral("ZUB"));
    EXPECT_EQ(databasePrefixOf(QStringLiteral("208081")), QString());
    EXPECT_THROW(databasePrefixOf(QStringLiteral("ZUB")), AppError);
    EXPECT_EQ(fiscalYearLabelOfDigits(QStringLiteral("208081")), QStringLiteral("2080\u00F781"));
    // Going back to digits drops the separator, whether it is the division sign or a slash.
    EXPECT_EQ(yearDigitsOfLabel(QStringLiteral("2080\u00F781")), QStringLiteral("208081"));
    EXPECT_EQ(yearDigitsOfLabel(QStringLiteral("2080/81")), QStringLiteral("208081"));
    EXPECT_EQ(officeAddressLine(QStringLiteral("Baneshwor"), QStringLiteral("Kathmandu"), QStringLiteral("3")),
              QStringLiteral("Baneshwor, Kathmandu, k|b]z g+= 3"));
}

TEST(FiscalYearText, DatabaseBoxAndAliasAreIdentifiers)
{
    // The same text is judged by two rules. A database prefix must begin with a letter and may not
    // be empty, while an alias may begin with a digit or underscore or be empty. Both refuse
    // quotes, spaces, punctuation and letters outside ASCII.
    const struct {
        const char *text;
        bool asDatabase;
        bool asAlias;
    } cases[] = {
        {"ZUB", true, true},      {"zub_2", true, true},     {"208081", false, true}, {"_ZUB", false, true},
        {"ZU'B", false, false},   {"ZUB/x", false, false},   {"ZU B", false, false},  {"ZUB\"", false, false},
        {"ZUB;--", false, false}, {"", false, true},          {"Z\xC3\xBC", false, false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(isIdentifierText(QString::fromUtf8(c.text), true), c.asDatabase) << c.text;
        EXPECT_EQ(isIdentifierText(QString::fromUtf8(c.text), false), c.asAlias) << c.text;
    }
}

TEST(SettingsProfiles, ListItems)
{
    OfficeProfile p;
    p.cid = 7;
    p.dbase = QStringLiteral("ZUB208081");
    EXPECT_EQ(profileItem(p), QStringLiteral("007 ZUB208081"));
    // The chooser gets the profile number back from the item text: 012 reads as 12. Text without a
    // leading number gives 0, which is no profile.
    EXPECT_EQ(profileNumberOfItem(QStringLiteral("012 ZUB207980")), 12);
    EXPECT_EQ(profileNumberOfItem(QStringLiteral("ZUB")), 0);
}

// Opens a fresh settings file for each test, and profile() supplies complete records that differ
// only in number and database.
class SettingsFileTest : public UiHomeTest {
protected:
    void SetUp() override
    {
        UiHomeTest::SetUp();
        openConfig();
    }

    static OfficeProfile profile(int cid, const QString &dbase)
    {
        OfficeProfile p;
        p.cid = cid;
        p.name = QStringLiteral("Shree Ma=lj= O'Neil");
        p.address = QStringLiteral("Baneshwor");
        p.phoneNo = QStringLiteral("...");
        p.postBox = QStringLiteral("3");
        p.serverName = QStringLiteral("db.example.org");
        p.userName = QStringLiteral("clerk");
        p.dbase = dbase;
        // Zero stands for no district, the same value districtCode() returns for a name it does
        // not find.
        p.did = 0;
        p.fyear = QStringLiteral("2080\u00F781");
        p.officeCode = QStringLiteral("0");
        p.email = QStringLiteral(" ");
        return p;
    }
};

TEST_F(SettingsFileTest, NewFileHasItsTablesAndNoRows)
{
    for (const char *t : {"Settings", "District", "tblScript"}) {
        EXPECT_TRUE(tableExists(configDb(), QString::fromLatin1(t))) << t;
        EXPECT_EQ(rowCount(configDb(), QString::fromLatin1(t)), 0) << t;
    }
    EXPECT_TRUE(districtNames().isEmpty());
    EXPECT_EQ(districtName(3), QString());
    EXPECT_EQ(districtCode(QStringLiteral("Kathmandu")), 0);
    EXPECT_EQ(nextProfileNumber(), 1);
    EXPECT_FALSE(profileInUse());
}

TEST_F(SettingsFileTest, ProfileWrittenInUseUpdatedByNumberAndDatabase)
{
    writeProfileInUse(profile(1, QStringLiteral("ZUB207980")));
    // Writing the second profile also takes the mark from the first, as the check on profile 1
    // below shows.
    writeProfileInUse(profile(2, QStringLiteral("ZUB208081")));
    OfficeProfile changed = profile(2, QStringLiteral("ZUB208081"));
    changed.address = QStringLiteral("Koteshwor");
    changed.logo = QByteArray("not checked here");
    // Number and database match the second profile, so this updates its row and the count stays at
    // two.
    writeProfileInUse(changed);

    EXPECT_EQ(rowCount(configDb(), QStringLiteral("Settings")), 2);
    const auto inUse = profileInUse();
    ASSERT_TRUE(inUse);
    EXPECT_EQ(inUse->cid, 2);
    EXPECT_EQ(inUse->address, QStringLiteral("Koteshwor"));
    EXPECT_EQ(inUse->name, QStringLiteral("Shree Ma=lj= O'Neil"));
    // The logo is stored byte for byte. Whether it is a picture has to be decided before this
    // layer.
    EXPECT_EQ(inUse->logo, QByteArray("not checked here"));
    EXPECT_FALSE(readProfile(1)->inUse);
    EXPECT_EQ(nextProfileNumber(), 3);
    // Number and database must both match: the same database under number 2 is not found.
    EXPECT_TRUE(isCompanySet(QStringLiteral("ZUB207980"), 1));
    EXPECT_FALSE(isCompanySet(QStringLiteral("ZUB207980"), 2));
    // No server password ever lands in the file.
    EXPECT_EQ(scalar(configDb(), QStringLiteral("SELECT COUNT(*) FROM Settings WHERE %1 <> ''")
                                      .arg(qi(QStringLiteral("Password"))))
                  .toInt(),
              0);

    EXPECT_EQ(markDatabaseInUse(QStringLiteral("ZUB207980")), 1);
    EXPECT_EQ(profileInUse()->cid, 1);
    // An unknown database gives 0, yet the old mark is cleared all the same, so afterwards no
    // profile is in use.
    EXPECT_EQ(markDatabaseInUse(QStringLiteral("ZUB000000")), 0);
    EXPECT_FALSE(profileInUse());
}

TEST_F(SettingsFileTest, ATypedDistrictTheListLacksIsKeptWithTheProfile)
{
    OfficeProfile p = profile(1, QStringLiteral("ZUB208081"));
    p.district = QStringLiteral("sf7df8f}+");
    // The key is 0 and the typed name is not in the list, so the write adds a District row and
    // stores its new key with the profile.
    writeProfileInUse(p);
    const int sn = districtCode(QStringLiteral("sf7df8f}+"));
    ASSERT_NE(sn, 0);
    EXPECT_EQ(profileInUse()->did, sn);
    EXPECT_EQ(districtName(profileInUse()->did), QStringLiteral("sf7df8f}+"));

    // A second office naming the same district takes the same row; a chosen key wins over the text.
    OfficeProfile second = profile(2, QStringLiteral("ZUB207980"));
    second.district = QStringLiteral("sf7df8f}+");
    writeProfileInUse(second);
    EXPECT_EQ(rowCount(configDb(), QStringLiteral("District")), 1);
    OfficeProfile chosen = profile(3, QStringLiteral("ZUB207879"));
    // A key other than 0 is taken as it is. The text beside it is not looked up, so no second
    // District row appears.
    chosen.did = sn;
    chosen.district = QStringLiteral("ignored");
    writeProfileInUse(chosen);
    EXPECT_EQ(rowCount(configDb(), QStringLiteral("District")), 1);
    EXPECT_EQ(readProfile(3)->did, sn);
}

TEST_F(SettingsFileTest, ProfileSaveIsAllOrNothing)
{
    writeProfileInUse(profile(1, QStringLiteral("ZUB207980")));
    // A second row under a taken key fails at the insert, after the marks were cleared.
    exec(configDb(), QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Settings BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    // Profile 2 is new and therefore needs an insert, which the trigger aborts. The failure must
    // reach the caller as an AppError.
    EXPECT_THROW(writeProfileInUse(profile(2, QStringLiteral("ZUB208081"))), AppError);
    const auto inUse = profileInUse();
    ASSERT_TRUE(inUse) << "the cleared marks were rolled back";
    EXPECT_EQ(inUse->cid, 1);
}

} // namespace
} // namespace hv::test
