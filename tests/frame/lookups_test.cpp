// Look-ups, key generation, reference checks, the duplicate check and the audit row.
#include "frame/connections.h"
#include "frame/context.h"
#include "frame/lookups.h"
#include "frame/sql.h"
#include "support/dbtest.h"

#include <QRegularExpression>

namespace {

using hv::AppError;
using hv::test::RecordingPrompter;
namespace fld = hv::fld;

// The sign that stands between year, month and day in the stored dates, and between the two years
// of a fiscal year label.
const QString Div = QStringLiteral("\u00F7");
// Lets the tests write dates with plain slashes; each slash becomes Div, so the text matches what
// the tables and the context hold.
QString bs(const char *ymd) { return QString::fromLatin1(ymd).replace('/', Div); }

class LookupTest : public hv::test::DbTest {
protected:
    // getNextID refuses to work without an open transaction, so this wraps the call in one. It
    // reserves nothing: until a row is inserted, asking again gives the same number.
    int nextId(hv::Field f)
    {
        return hv::inTransaction(db(), [&] { return hv::getNextID(f); });
    }
};

TEST_P(LookupTest, NextIdIsOneOnAnEmptyTableElseTheLargestPlusOne)
{
    struct Case {
        hv::Field field;
        const char *insert;
    } cases[] = {{fld::School::SID, "INSERT INTO School (SID) VALUES (?)"},
                 {fld::UserRecord::SN, "INSERT INTO UserRecord (SN) VALUES (?)"},
                 {fld::Master::TranID, "INSERT INTO Master (SN, TranID) VALUES (?, ?)"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field.table);
        // An empty table has no largest key, and numbering then starts at 1.
        EXPECT_EQ(nextId(c.field), 1);
        // The gap after 2 matters: the next key must be 6, not 3 (first free) or 4 (count plus
        // one).
        for (int v : {1, 2, 5}) {
            // The Master statement has two placeholders and gets the same value for both columns,
            // so its TranID runs 1, 2, 5 like the other keys.
            if (QString(c.insert).count('?') == 2)
                hv::exec(db(), c.insert, v, v);
            else
                hv::exec(db(), c.insert, v);
        }
        EXPECT_EQ(nextId(c.field), 6);
    }
}

TEST_P(LookupTest, SeveralKeysAtOnceAreEachTheLargestPlusOne)
{
    // The largest SN and the largest TranID sit in different rows, so each column needs its own
    // maximum: 9 + 1 = 10 and 3 + 1 = 4. UserRecord is empty and gives 1.
    hv::exec(db(), "INSERT INTO Master (SN, TranID) VALUES (?, ?)", 7, 3);
    hv::exec(db(), "INSERT INTO Master (SN, TranID) VALUES (?, ?)", 9, 2);
    // The keys come back in the order the fields were asked for, even when they belong to
    // different tables.
    const QList<int> keys = hv::inTransaction(
        db(), [&] { return hv::getNextIDs(db(), {fld::Master::SN, fld::Master::TranID, fld::UserRecord::SN}); });
    EXPECT_EQ(keys, (QList<int>{10, 4, 1}));
    // The transaction above has ended by now, so the same kind of request is refused.
    EXPECT_THROW(hv::getNextIDs(db(), {fld::Master::SN, fld::Master::TranID}), AppError);
}

TEST_P(LookupTest, NextIdOutsideATransactionIsRefused)
{
    // Caught by hand rather than with EXPECT_THROW, because the error's number is checked as well
    // as its type.
    try {
        hv::getNextID(fld::School::SID);
        FAIL() << "no error";
    } catch (const AppError &e) {
        EXPECT_EQ(e.number(), hv::ErrInvalidArgument);
    }
}

TEST_P(LookupTest, FieldByIdGivesTextOrTheNoneMarker)
{
    // Bank 2 has a row without a name and bank 3 has no row. Both give the same marker, so a
    // caller cannot tell the two apart from the result.
    hv::exec(db(), "INSERT INTO Bank (BID, Name) VALUES (1, ?), (2, NULL)", QStringLiteral("Nepal Bank"));
    hv::exec(db(), "INSERT INTO School (SID, Name, WardNo) VALUES (7, 'S', 3)");
    EXPECT_EQ(hv::getFieldByID(fld::Bank::Name, fld::Bank::BID, 1), "Nepal Bank");
    EXPECT_EQ(hv::getFieldByID(fld::Bank::Name, fld::Bank::BID, 2), "%}g");   // Null
    EXPECT_EQ(hv::getFieldByID(fld::Bank::Name, fld::Bank::BID, 3), "%}g");   // no row
    // RID was left out of the insert, so a null in a key column gives the marker too.
    EXPECT_EQ(hv::getFieldByID(fld::School::RID, fld::School::SID, 7), "%}g");
    EXPECT_EQ(hv::getFieldByID(fld::School::SID, fld::School::SID, 7), "7");
    // Column and key of two tables are refused.
    EXPECT_THROW(hv::getFieldByID(fld::Bank::Name, fld::School::SID, 7), AppError);
}

TEST_P(LookupTest, FieldByTextComparesExactlyAndGivesTheColumnsType)
{
    // The apostrophe shows that the text is compared as plain data and cannot end the SQL string
    // early.
    hv::exec(db(), "INSERT INTO RCentre (RID, Name) VALUES (4, ?), (5, ?)", QStringLiteral("Ram's"),
             QStringLiteral("kf\u00F7g"));
    const QVariant rid = hv::getFieldByText(fld::RCentre::RID, QStringLiteral("Ram's"), fld::RCentre::Name);
    EXPECT_EQ(rid.toInt(), 4);
    EXPECT_EQ(hv::getFieldByText(fld::RCentre::RID, QStringLiteral("kf\u00F7g"), fld::RCentre::Name).toInt(), 5);
    // Differs from the stored name only in the case of its first letter, which is enough to find
    // nothing.
    const QVariant none = hv::getFieldByText(fld::RCentre::RID, QStringLiteral("ram's"), fld::RCentre::Name);
    // The null result still converts to an empty text and to 0, so a caller that must tell a
    // missing row from a key of 0 has to test isNull.
    EXPECT_TRUE(none.isNull());
    EXPECT_EQ(none.toString(), "");
    EXPECT_EQ(none.toInt(), 0);
}

TEST_P(LookupTest, ReferenceChecks)
{
    hv::exec(db(), "INSERT INTO School (SID, BID, VDC) VALUES (1, 3, NULL)");
    hv::exec(db(), "INSERT INTO TeacherInfo (TID, Level) VALUES (1, 7)");
    EXPECT_TRUE(hv::isReferenced(fld::School::BID, 3));
    EXPECT_FALSE(hv::isReferenced(fld::School::BID, 4));
    // The only School row has a null VDC, and a null is not taken for a reference to key 0.
    EXPECT_FALSE(hv::isReferenced(fld::School::VDC, 0));
    EXPECT_TRUE(hv::isValueUsed(fld::TeacherInfo::Level, 7));
    EXPECT_FALSE(hv::isValueUsed(fld::TeacherInfo::Level, 8));
}

TEST_P(LookupTest, DuplicateUserNames)
{
    hv::exec(db(), "INSERT INTO UserProfile (UID, UName) VALUES (1, 'Administrator'), (2, 'Ram')");
    // The editing field is the present name of the account being changed; it stays empty when a
    // new account is added.
    struct Case {
        const char *value;
        bool isAdd;
        const char *editing;
        bool duplicate;
    } cases[] = {
        {"Sita", true, "", false},
        {"Ram", true, "", true},
        {"ADMINISTRATOR", true, "", true},     // letter case does not make a second account
        {"Ram", false, "Ram", false},          // keeping one's own name
        {"RAM", false, "Ram", false},          // re-casing one's own name
        {"Administrator", false, "Ram", true}, // taking another's name
        {"administrator", false, "Ram", true},
        {"Gita", false, "Ram", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.value) + (c.isAdd ? " add" : " edit"));
        // Messages from earlier rows would otherwise be counted against this one.
        prompts.clear();
        // The function has no argument for the name being edited and reads it from the shared
        // context, so a caller must set it before checking an edit. With Ram selected, RAM is
        // accepted but administrator is refused.
        hv::ctx().selectedUserName = c.editing;
        EXPECT_EQ(hv::isDuplicate(fld::UserProfile::UName, c.value, c.isAdd), c.duplicate);
        // The check itself shows the message when it finds a duplicate, and stays silent
        // otherwise.
        if (c.duplicate)
            EXPECT_EQ(prompts.texts(RecordingPrompter::Kind::Critical), QStringList{"The Same Record Already Exists."});
        else
            EXPECT_TRUE(prompts.empty());
    }
    // Other columns compare exactly.
    hv::exec(db(), "INSERT INTO Bank (BID, Name) VALUES (1, 'Nabil')");
    EXPECT_FALSE(hv::isDuplicate(fld::Bank::Name, "NABIL", true));
    EXPECT_TRUE(hv::isDuplicate(fld::Bank::Name, "Nabil", true));
}

TEST_P(LookupTest, OneFieldLookUpsAndTheirNothingFoundValues)
{
    // In most of these tables the first key has its values set and the second has them null or
    // false. Key 9 has no row anywhere, which gives the nothing-found result.
    hv::exec(db(), "INSERT INTO School (SID, " + hv::qi("Level") + ", RemoteSchool, Rokka) VALUES (1, ?, 1, 1), (2, NULL, 0, 0)",
             QStringLiteral("k|f=lj="));
    hv::exec(db(), "INSERT INTO BalBikash_Centre (SID, Rokka) VALUES (1, 1), (2, 0)");
    hv::exec(db(), "INSERT INTO TeacherInfo (TID, Checked, HM, " + hv::qi("Level") + ") VALUES (1, 1, 1, 7), (2, NULL, 0, NULL)");
    hv::exec(db(), "INSERT INTO TLevel (SN, Name, AutoC) VALUES (7, 'Sec', 1), (8, NULL, NULL)");
    hv::exec(db(), "INSERT INTO SalarySheet (SN, LID, Grade) VALUES (1, 7, 512.5)");
    hv::exec(db(), "INSERT INTO GradeTemp (TID, GradePlus) VALUES (1, 2.5)");
    hv::exec(db(), "INSERT INTO Remarks (RemID, IsSalary, SRelated) VALUES (1, 1, 0), (2, 0, 1)");

    EXPECT_EQ(hv::getSchoolLevel(1), "k|f=lj=");
    EXPECT_EQ(hv::getSchoolLevel(2), "");
    // A school without a row reads the same as one whose level is null.
    EXPECT_EQ(hv::getSchoolLevel(9), "");
    EXPECT_TRUE(hv::isRemoteSchool(1));
    EXPECT_FALSE(hv::isRemoteSchool(2));
    EXPECT_FALSE(hv::isRemoteSchool(9));
    EXPECT_TRUE(hv::isSchoolLocked(1));
    EXPECT_FALSE(hv::isSchoolLocked(2));
    EXPECT_FALSE(hv::isSchoolLocked(9));
    EXPECT_TRUE(hv::isKendraLocked(1));
    EXPECT_FALSE(hv::isKendraLocked(2));
    EXPECT_TRUE(hv::isTeacherChecked(1));
    // Checked is null here, not 0, and still counts as not checked.
    EXPECT_FALSE(hv::isTeacherChecked(2));
    EXPECT_TRUE(hv::isTeacherHM(1));
    EXPECT_FALSE(hv::isTeacherHM(2));
    EXPECT_FALSE(hv::isTeacherHM(9));
    EXPECT_EQ(hv::getTeacherLevel(1).toInt(), 7);
    // The level comes back as a variant, so nothing found stays null instead of turning into 0.
    EXPECT_TRUE(hv::getTeacherLevel(9).isNull());
    EXPECT_TRUE(hv::flag(hv::getLevelAutoC(7)));
    EXPECT_TRUE(hv::getLevelAutoC(9).isNull());
    EXPECT_EQ(hv::getLevelName(7), "Sec");
    EXPECT_EQ(hv::getLevelName(8), "");
    EXPECT_EQ(hv::getLevelName(9), "");
    // The number is padded to three digits, then come a space and the name. For a level that does
    // not exist only the space is left.
    EXPECT_EQ(hv::getLevelCaption(7), "007 Sec");
    EXPECT_EQ(hv::getLevelCaption(9), " ");
    // The grade is found by LID 7, not by the sheet's own SN of 1.
    EXPECT_DOUBLE_EQ(hv::getLevelGrade(7), 512.5);
    EXPECT_DOUBLE_EQ(hv::getLevelGrade(9), 0);
    EXPECT_DOUBLE_EQ(hv::getTempGradePlus(1), 2.5);
    EXPECT_DOUBLE_EQ(hv::getTempGradePlus(9), 0);
    EXPECT_TRUE(hv::isSalaryHeading(1));
    EXPECT_FALSE(hv::isSalaryHeading(2));
    EXPECT_FALSE(hv::isHeadingSRelated(1));
    EXPECT_TRUE(hv::isHeadingSRelated(2));
    EXPECT_FALSE(hv::isHeadingSRelated(9));
    // Every Remarks row counts, whatever its flags are.
    EXPECT_EQ(hv::getHeadingCount(), 2);
    EXPECT_EQ(hv::getHeadingCountVar().toInt(), 2);
    EXPECT_EQ(hv::getAllowanceCount(), 0);
    hv::exec(db(), "INSERT INTO Allowance (SN, Name) VALUES (1, 'x')");
    EXPECT_EQ(hv::getAllowanceCount(), 1);
}

TEST_P(LookupTest, TranDateRange)
{
    // Leftover values show that loading overwrites both dates even when Master is empty.
    hv::ctx().firstTranDate = "x";
    hv::ctx().lastTranDate = "y";
    hv::loadTranDateRange();
    EXPECT_EQ(hv::ctx().firstTranDate, bs("0000/00/00"));
    EXPECT_EQ(hv::ctx().lastTranDate, bs("0000/00/00"));
    // The earliest date is in the last row and the latest in the middle one, so the range cannot
    // come from the order of the keys.
    hv::exec(db(), "INSERT INTO Master (SN, tDate) VALUES (1, ?), (2, ?), (3, ?)", bs("2079/05/01"), bs("2080/03/32"),
             bs("2079/04/01"));
    hv::loadTranDateRange();
    EXPECT_EQ(hv::ctx().firstTranDate, bs("2079/04/01"));
    EXPECT_EQ(hv::ctx().lastTranDate, bs("2080/03/32"));
}

TEST_P(LookupTest, PromotionInsideTheFiscalYear)
{
    // The label carries the first year in full and the second as two digits: 2079 and 80 give a
    // year from 2079/04/01 to 2080/03/32, both days included.
    hv::ctx().office.fYearLabel = QStringLiteral("2079") + Div + "80";
    EXPECT_EQ(hv::fiscalYearFirstDay(hv::ctx().office.fYearLabel), bs("2079/04/01"));
    EXPECT_EQ(hv::fiscalYearLastDay(hv::ctx().office.fYearLabel), bs("2080/03/32"));
    // The row must hold this Action text; the last case has good levels and a date inside the year
    // but another text, and does not count.
    const QString promotion = QStringLiteral("a(\u00DAjf");
    // For a row to count, Level1 must be greater than Level2: 5 against 3 passes, while 3 against
    // 3 and 2 against 3 do not.
    struct Case {
        int tid;
        const char *date;
        QString action;
        int level1, level2;
        bool counts;
    } cases[] = {
        {1, "2080/03/32", promotion, 5, 3, true},   // last day
        {2, "2079/04/01", promotion, 5, 3, true},   // first day
        {3, "2080/04/01", promotion, 5, 3, false},  // next year
        {4, "2079/03/32", promotion, 5, 3, false},  // year before
        {5, "2079/08/15", promotion, 3, 3, false},  // Level1 not greater
        {6, "2079/08/15", promotion, 2, 3, false},
        {7, "2079/08/15", QStringLiteral("other"), 5, 3, false},
    };
    int sn = 0;
    for (const Case &c : cases)
        hv::exec(db(), "INSERT INTO PIProfile (SN, TID, " + hv::qi("Date") + ", " + hv::qi("Action") +
                           ", Level1, Level2) VALUES (?, ?, ?, ?, ?, ?)",
                 ++sn, c.tid, bs(c.date), c.action, c.level1, c.level2);
    // Each TID has a single row, so each answer depends on that row alone.
    for (const Case &c : cases)
        EXPECT_EQ(hv::isBadhuwaInFY(c.tid), c.counts) << c.tid;
    EXPECT_FALSE(hv::isBadhuwaInFY(99));
}

TEST_P(LookupTest, AuditRowRecordsTheUserAndTheAction)
{
    // The audit row takes its user, and its date when none is passed, from the shared context, so
    // both are set before the first call.
    hv::ctx().currentUID = 3;
    hv::ctx().todayBS = bs("2080/01/15");
    hv::addUserRecord(QStringLiteral("Office Records"), 12, QStringLiteral("&Save"));
    // A date passed in replaces today's date from the context; the check on the second row relies
    // on this.
    hv::addUserRecord(QStringLiteral("Expenses Heading"), 0, QStringLiteral("Delete"), bs("2079/12/30"));
    const auto rows = hv::rows(db(), "SELECT SN, UID, " + hv::qi("Record") + ", Code, " + hv::qi("Action") + ", " +
                                         hv::qi("Date") + ", " + hv::qi("Time") + " FROM UserRecord ORDER BY SN");
    ASSERT_EQ(rows.size(), 2);
    // The keys follow the largest-plus-one rule, so the two rows get 1 and 2 in the order they
    // were added.
    EXPECT_EQ(rows[0].value(0).toInt(), 1);
    EXPECT_EQ(rows[0].value(1).toInt(), 3);
    EXPECT_EQ(rows[0].value(2).toString(), "Office Records");
    EXPECT_EQ(rows[0].value(3).toInt(), 12);
    // The action is stored as given, with the ampersand of the button caption.
    EXPECT_EQ(rows[0].value(4).toString(), "&Save");
    EXPECT_EQ(rows[0].value(5).toString(), bs("2080/01/15"));
    // The clock time cannot be known beforehand, so only its shape is checked: hours, minutes and
    // seconds.
    EXPECT_TRUE(rows[0].value(6).toString().contains(QRegularExpression("\\d+:\\d\\d:\\d\\d")))
        << rows[0].value(6).toString().toStdString();
    EXPECT_EQ(rows[1].value(0).toInt(), 2);
    EXPECT_EQ(rows[1].value(5).toString(), bs("2079/12/30"));

    // Inside a caller's transaction the row goes with the caller's change.
    EXPECT_THROW(hv::inTransaction(db(), [&] {
                     hv::addUserRecord(QStringLiteral("Bank"), 1, QStringLiteral("&Update"));
                     // The error leaves the block after the audit row was written, and
                     // inTransaction must undo that row and still pass the error on.
                     throw AppError(hv::ErrDatabase, "save failed");
                 }),
                 AppError);
    // The two rows from before remain and the third is gone. Had addUserRecord committed by
    // itself, there would be three.
    EXPECT_EQ(hv::scalar(db(), "SELECT COUNT(*) FROM UserRecord").toInt(), 2);
}

// TEST_P only defines the tests; they run once the suite has been given its parameters here.
HV_DB_TEST_SUITE(LookupTest);

} // namespace
