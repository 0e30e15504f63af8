// The office lock: its list and filters, and the sweep that writes the ticks.
#include "office_fixture.h"

#include "calendar/error.h"
#include "organisation/office/officelock.h"

namespace {

using hv::office::LockFilter;
using hv::office::LockShow;
using namespace hv::test;

// Seeds five offices that differ in flag, bank, account and name, and runs the lock list and the
// sweep over them. loadLockList turns a LockFilter into rows; the tests pair ids from those rows
// with the wanted tick and hand them to updateLocks, which asks first and then writes Rokka.
// Results are read back from the School table and not just from the list, so a wrong write shows
// even for an office that is not listed.
class OfficeLockTest : public OfficeTest {
protected:
    void SetUp() override
    {
        OfficeTest::SetUp();
        // A skip or fatal failure in the base SetUp leaves just that function, so without this
        // return the inserts below would still run.
        if (IsSkipped() || HasFatalFailure())
            return;
        using namespace hv::office;
        // sid, rid, bid, level, name, account, remote, checked, held
        addOffice(1, 1, 2, LevelPrimary, "Alpha", "500-1", 0, 0, 1);
        addOffice(2, 1, 1, LevelPrimary, "Beta", "900-1", 0, 0, 0);
        // The Null flag here, the bank 9 without a bank row on office 4 and the underscore in the
        // name of office 5 each feed a case below.
        addOffice(3, 2, 1, LevelPrimary, "Bhanu", "100-1", 0, 0, QVariant());
        addOffice(4, 2, 9, LevelPrimary, "No bank", "100-1", 0, 0, 1);
        addOffice(5, 1, 1, LevelPrimary, "B_x", "300-1", 0, 0, 0);
    }

    static QList<int> sids(const LockFilter &f)
    {
        QList<int> out;
        for (const auto &row : hv::office::loadLockList(f).rows)
            out << row.sid;
        return out;
    }

    // Handed back as a QVariant because toInt() turns Null into 0; isNull() is what tells the two
    // apart.
    QVariant rokka(int sid) const { return hv::scalar(db(), "SELECT Rokka FROM School WHERE SID = ?", sid); }
};

TEST_P(OfficeLockTest, ListsByOptionLocalLevelAndName)
{
    EXPECT_EQ(hv::office::lockLocalLevels(), (QStringList{";a}", "Bgr", "Kmf"}));

    const auto f = [](LockShow show, const QString &ll, const QString &search) {
        LockFilter filter;
        filter.show = show;
        filter.localLevel = ll;
        filter.search = search;
        return filter;
    };
    // The order is part of each expectation: bank 1 holds accounts 100-1, 300-1 and 900-1 (offices
    // 3, 5, 2), then comes bank 2 with 500-1 (office 1). Read as a LIKE wildcard, B_ would also
    // match Beta and Bhanu.
    const struct {
        const char *what;
        LockFilter filter;
        QList<int> expected;
    } cases[] = {
        {"all, by bank then account number", f(LockShow::All, ";a}", ""), {3, 5, 2, 1}},
        {"locked", f(LockShow::Locked, ";a}", ""), {1}},
        {"unlocked: a Null flag is free", f(LockShow::Unlocked, ";a}", ""), {3, 5, 2}},
        {"one local level", f(LockShow::All, "Bgr", ""), {3}},
        {"a typed name that names no local level means all", f(LockShow::All, "Bg", ""), {3, 5, 2, 1}},
        {"beginning of the name", f(LockShow::All, "", "B"), {3, 5, 2}},
        {"an underscore typed is no wildcard", f(LockShow::All, "", "B_"), {5}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(sids(c.filter), c.expected);
    }

    const hv::office::LockList list = hv::office::loadLockList({});
    // The Null flag of office 3 counts as free, which makes three with offices 2 and 5.
    EXPECT_EQ(list.heldText(), "1 Record(s).");
    EXPECT_EQ(list.freeText(), "3 Record(s).");
    EXPECT_EQ(list.rows.last().texts, (QStringList{"1", "Rastra", "500-1", "Alpha", hv::office::HeldMark}));
    EXPECT_TRUE(list.rows.last().held);
    EXPECT_EQ(list.rows.first().texts.last(), "");
}

TEST_P(OfficeLockTest, UpdateWritesEveryListedTickAndNothingElse)
{
    // Declined: nothing is written.
    prompts.queueAnswer(false);
    EXPECT_FALSE(hv::office::updateLocks({{1, false}, {2, true}}));
    EXPECT_EQ(rokka(1).toInt(), 1);
    EXPECT_EQ(rokka(2).toInt(), 0);
    EXPECT_EQ(prompts.texts(Kind::Ask), QStringList{hv::office::MsgSureToUpdate});

    // The Unlocked list, one office ticked: the unticked Null one becomes 0.
    LockFilter unlocked;
    unlocked.show = LockShow::Unlocked;
    QList<std::pair<int, bool>> ticks;
    // The list holds offices 3, 5 and 2, so the sweep gets false, true, false.
    for (const auto &row : hv::office::loadLockList(unlocked).rows)
        ticks.append({row.sid, row.sid == 5});
    prompts.queueAnswer(true);
    EXPECT_TRUE(hv::office::updateLocks(ticks));
    EXPECT_EQ(rokka(3).toInt(), 0);
    EXPECT_FALSE(rokka(3).isNull());
    EXPECT_EQ(rokka(5).toInt(), 1);
    EXPECT_EQ(rokka(2).toInt(), 0);
    EXPECT_EQ(rokka(1).toInt(), 1); // not listed, left alone
    EXPECT_EQ(rokka(4).toInt(), 1); // never listed: no bank row

    // Locked, every tick cleared: all listed offices are freed and the list comes back empty.
    LockFilter locked;
    locked.show = LockShow::Locked;
    ticks.clear();
    for (const auto &row : hv::office::loadLockList(locked).rows)
        ticks.append({row.sid, false});
    // Offices 1 and 5 are held by now; office 4 is held too but missing from the list.
    EXPECT_EQ(ticks.size(), 2);
    prompts.queueAnswer(true);
    EXPECT_TRUE(hv::office::updateLocks(ticks));
    EXPECT_TRUE(hv::office::loadLockList(locked).rows.isEmpty());
    EXPECT_EQ(rokka(4).toInt(), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM UserRecord"), 0);
}

TEST_P(OfficeLockTest, AFailedSweepChangesNoFlag)
{
    // A statement that fails on office 3 half-way through the sweep.
    if (isPg()) {
        hv::exec(db(), "CREATE FUNCTION refuse_three() RETURNS trigger AS $$ BEGIN "
                       "IF NEW.sid = 3 THEN RAISE EXCEPTION 'office 3 refused'; END IF; RETURN NEW; END $$ "
                       "LANGUAGE plpgsql");
        hv::exec(db(), "CREATE TRIGGER refuse BEFORE UPDATE ON School FOR EACH ROW EXECUTE FUNCTION refuse_three()");
    } else {
        hv::exec(db(), "CREATE TRIGGER refuse BEFORE UPDATE ON School WHEN NEW.SID = 3 "
                       "BEGIN SELECT RAISE(ABORT, 'office 3 refused'); END");
    }
    prompts.queueAnswer(true);
    // Offices 1 and 2 come before the refused one and ask for the opposite of what they hold, so a
    // sweep kept in part would show in them.
    EXPECT_THROW(hv::office::updateLocks({{1, false}, {2, true}, {3, true}, {5, true}}), hv::AppError);
    EXPECT_EQ(rokka(1).toInt(), 1);
    EXPECT_EQ(rokka(2).toInt(), 0);
    EXPECT_TRUE(rokka(3).isNull());
    EXPECT_EQ(rokka(5).toInt(), 0);
}

HV_DB_TEST_SUITE(OfficeLockTest);

} // namespace
