// "Compact && Repair Database" and "Retire Date Setting" change exactly the
// rows and columns their algorithms name, on both engines.
#include "framefixture.h"

#include "calendar/bscalendar.h"
#include "frame/checks.h"
#include "frame/context.h"
#include "frame/kit/prompts.h"
#include "frame/sql.h"
#include "schema/table.h"
#include "shell/maintenance.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenuBar>
#include <QSqlField>

using namespace hv;
using namespace hv::test;

namespace {

// The blank date. The tests store it both as a birth date that is missing and as a retirement date
// still to be filled in, so the column holds text rather than NULL.
const QString E = QStringLiteral("0000\u00F700\u00F700");
// Compared as an exact string: repair must trim spaces around it, and the retirement run passes
// over a row that still has one.
const QString Permanent = QStringLiteral(":yfoL");

QString bs(int y, int m, int d)
{
    return MakeBSDate(y, m, d);
}

// Every row of a table, every column by its lower-case name.
QList<QVariantMap> snapshot(const QSqlDatabase &db, const QString &table, const QString &key)
{
    // Lower-casing the field names lets the tests use keys such as "rdate" on either engine.
    // Ordering by the key column fixes the positions: with staff numbered from 1, TID n sits at
    // index n - 1.
    QList<QVariantMap> out;
    for (const QSqlRecord &r : rows(db, QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(table, key))) {
        QVariantMap m;
        for (int i = 0; i < r.count(); ++i)
            m.insert(r.fieldName(i).toLower(), r.value(i));
        out << m;
    }
    return out;
}

// A month of some year with the given length.
std::pair<int, int> monthOfLength(int days)
{
    // Searches the calendar instead of hard-coding a month, so the tests don't depend on
    // particular table entries. If no month from 2000 to 2089 has that length the result is {0,
    // 0}, a year callers can test for.
    for (int y = 2000; y < 2090; ++y)
        for (int m = 1; m <= 12; ++m)
            if (BSMonthDays(y, m) == days)
                return {y, m};
    return {0, 0};
}

// The path must match exactly, including the doubled ampersand that Qt menus use for a literal
// one. No match gives nullptr, and the callers trigger the result directly.
QAction *item(MDIForm1 *frame, const QString &path)
{
    for (const auto &[p, a] : menuItems(frame->menuBar()))
        if (p == path)
            return a;
    return nullptr;
}

} // namespace

class MaintenanceTest : public FrameTest {
protected:
    // Stop and Leave default to 0, so only the repair tests need to pass NULL. The name is always
    // "n" plus the TID; the error test relies on this when it looks for "n2".
    void addStaff(int tid, const QVariant &dob, const QVariant &rdate, const QString &status, const QVariant &stop = 0,
                  const QVariant &leave = 0)
    {
        exec(db(),
             QStringLiteral("INSERT INTO TeacherInfo (TID, Name, SID, DOB, Rdate, %1, Stop, Leave, Salary) "
                            "VALUES (?, ?, 7, ?, ?, ?, ?, ?, 1000.5)")
                 .arg(qi(QStringLiteral("Status"))),
             QVariantList{tid, QStringLiteral("n%1").arg(tid), dob, rdate, status, stop, leave});
    }
};

TEST_P(MaintenanceTest, RepairAnsweredNoNormalisesStaffOnly)
{
    exec(db(), QStringLiteral("DROP TABLE IF EXISTS GradeTemp"));
    // Two headings exist, so a Yes would have work to do on Master. Because the snapshot holds
    // every column, an added one would also break the comparison with masterBefore.
    exec(db(), QStringLiteral("INSERT INTO Remarks (RemID, Remarks) VALUES (1, 'a'), (2, 'b')"));
    exec(db(), QStringLiteral("INSERT INTO Master (SN, SID) VALUES (1, 1), (2, 1)"));
    // Row 1 needs all three fixes, row 2 is already in order and must keep its 1s, and row 3 mixes
    // a good Stop with a NULL Leave and trailing spaces.
    addStaff(1, E, E, QStringLiteral("  :yfoL "), QVariant(), QVariant());
    addStaff(2, E, E, Permanent, 1, 1);
    addStaff(3, E, E, QStringLiteral("c:yfoL  "), 0, QVariant());
    const QList<QVariantMap> staffBefore = snapshot(db(), QStringLiteral("TeacherInfo"), QStringLiteral("TID"));
    const QList<QVariantMap> masterBefore = snapshot(db(), QStringLiteral("Master"), QStringLiteral("SN"));

    ScriptedPrompter script;
    script.answer(false);
    // The result follows the answer, not whether anything was repaired: after No it is false,
    // although the staff rows are fixed and the closing message still appears.
    EXPECT_FALSE(compactAndRepairDatabase(db()));

    ASSERT_EQ(script.shown().size(), 2);
    EXPECT_EQ(script.shown()[0].kind, PromptKind::Question);
    EXPECT_EQ(script.shown()[0].text, QStringLiteral("Are you sure to update records?"));
    EXPECT_FALSE(script.shown()[0].defaultYes);
    EXPECT_EQ(script.shown()[1].kind, PromptKind::Info);
    EXPECT_EQ(script.shown()[1].text, QStringLiteral("Repairing Database successfully completed."));

    // The table was dropped at the start, so its presence here shows that repair creates it even
    // when the answer is No.
    EXPECT_TRUE(tableExists(db(), QStringLiteral("GradeTemp")));
    for (const char *c : {"TID", "Date", "GradePlus"})
        EXPECT_TRUE(columnExists(db(), QString::fromLatin1(c), QStringLiteral("GradeTemp"))) << c;
    EXPECT_EQ(snapshot(db(), QStringLiteral("Master"), QStringLiteral("SN")), masterBefore);

    // Starts from the old rows and changes only the fields repair may touch, so a change to any
    // other existing column fails the comparison.
    QList<QVariantMap> want = staffBefore;
    want[0]["stop"] = 0;
    want[0]["leave"] = 0;
    want[0]["status"] = Permanent;
    want[2]["leave"] = 0;
    want[2]["status"] = QStringLiteral("c:yfoL");
    const QList<QVariantMap> after = snapshot(db(), QStringLiteral("TeacherInfo"), QStringLiteral("TID"));
    ASSERT_EQ(after.size(), want.size());
    // Values are compared as text because the expected 0 is an int, while the database may return
    // another integer type.
    for (int i = 0; i < after.size(); ++i)
        for (auto it = want[i].begin(); it != want[i].end(); ++it)
            EXPECT_EQ(after[i].value(it.key()).toString(), it.value().toString())
                << "row " << i << " column " << it.key().toStdString();
}

TEST_P(MaintenanceTest, RepairAnsweredYesMakesEveryHeadingColumnWithoutNulls)
{
    exec(db(), QStringLiteral("INSERT INTO Remarks (RemID, Remarks) VALUES (1, 'a'), (2, 'b')"));
    // Exp1 exists beforehand and Exp2 does not, so one run covers both filling NULLs in an old
    // column and adding a new one. The 7.5 must survive.
    exec(db(), QStringLiteral("ALTER TABLE Master ADD COLUMN Exp1 %1").arg(isPg() ? "double precision" : "REAL"));
    exec(db(), QStringLiteral("INSERT INTO Master (SN, SID, Exp1) VALUES (1, 1, NULL), (2, 1, 7.5)"));
    ScriptedPrompter script;
    script.answer(true);
    EXPECT_TRUE(compactAndRepairDatabase(db()));
    // Remarks has rows 1 and 2 only, so columns must stop at Exp2.
    EXPECT_FALSE(columnExists(db(), QStringLiteral("Exp3"), QStringLiteral("Master")));
    const QList<QSqlRecord> r = rows(db(), QStringLiteral("SELECT SN, Exp1, Exp2 FROM Master ORDER BY SN"));
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(doubleOr(r[0].value(1), -1), 0.0);
    EXPECT_FALSE(r[0].value(1).isNull());
    EXPECT_EQ(doubleOr(r[1].value(1), -1), 7.5);
    for (const QSqlRecord &row : r) {
        EXPECT_FALSE(row.value(2).isNull());
        EXPECT_EQ(doubleOr(row.value(2), -1), 0.0);
    }
}

TEST_P(MaintenanceTest, RepairWithoutHeadingsLeavesMasterAndStillFixesStaff)
{
    // Leave is 1 while Stop is NULL: only the NULL may become 0.
    addStaff(1, E, E, QStringLiteral(" :yfoL"), QVariant(), 1);
    exec(db(), QStringLiteral("INSERT INTO Master (SN, SID, Advance) VALUES (1, 1, NULL)"));
    // The snapshot's map sorts its keys, so the list of names is compared separately to catch a
    // change in column order.
    const QStringList columnsBefore = schema::columnNames(db(), QStringLiteral("Master"));
    const QList<QVariantMap> masterBefore = snapshot(db(), QStringLiteral("Master"), QStringLiteral("SN"));
    prompts.queueAnswer(true);
    EXPECT_TRUE(compactAndRepairDatabase(db()));
    EXPECT_EQ(schema::columnNames(db(), QStringLiteral("Master")), columnsBefore);
    EXPECT_EQ(snapshot(db(), QStringLiteral("Master"), QStringLiteral("SN")), masterBefore);
    const auto r = firstRow(db(), QStringLiteral("SELECT Stop, Leave, %1 FROM TeacherInfo").arg(qi(QStringLiteral("Status"))));
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(intOr(r->value(0), -1), 0);
    EXPECT_EQ(intOr(r->value(1), -1), 1);
    EXPECT_EQ(r->value(2).toString(), Permanent);
}

TEST(BirthDate, ValidUpToTheLengthOfItsMonth)
{
    const auto [y32, m32] = monthOfLength(32);
    const auto [y31, m31] = monthOfLength(31);
    // Guards against the {0, 0} fallback, which would turn the month-length cases into tests of
    // year 0.
    ASSERT_NE(y32, 0);
    ASSERT_NE(y31, 0);
    // The cases sit on either side of each limit: year 1801 passes and 1800 fails, months 0 and 13
    // fail, and day 32 passes only in a month that has 32 days.
    const QList<QPair<QString, bool>> cases = {
        {bs(2020, 5, 15), true},   {bs(1801, 1, 1), true},     {bs(1800, 5, 15), false},
        {bs(2020, 13, 1), false},  {bs(2020, 0, 1), false},    {bs(2020, 5, 0), false},
        {bs(y32, m32, 32), true},  {bs(y31, m31, 32), false},  {bs(y31, m31, 31), true},
        {E, false},                {QString(), false},         {QStringLiteral("abcd\u00F7ef\u00F7gh"), false},
    };
    for (const auto &[dob, valid] : cases)
        EXPECT_EQ(isValidBirthDate(dob), valid) << dob.toStdString();
}

TEST_P(MaintenanceTest, RetireDateSetsExactlyThePermanentStaffWithAValidBirthDate)
{
    const auto [y32, m32] = monthOfLength(32);
    const auto [y31, m31] = monthOfLength(31);
    addStaff(1, bs(2020, 5, 15), E, Permanent);
    addStaff(2, bs(2021, 1, 1), QVariant(), Permanent);
    addStaff(3, bs(2020, 5, 15), bs(2079, 1, 1), Permanent);            // has one already
    addStaff(4, bs(2020, 5, 15), E, QStringLiteral("c:yfoL"));          // temporary
    addStaff(5, bs(1800, 5, 15), E, Permanent);                         // too old a year
    addStaff(6, E, E, Permanent);                                       // no birth date
    addStaff(7, bs(2020, 13, 1), E, Permanent);                         // no such month
    addStaff(8, bs(y32, m32, 32), E, Permanent);                        // last day of a 32-day month
    addStaff(9, bs(y31, m31, 32), E, Permanent);                        // past the month's end
    addStaff(10, bs(2020, 5, 0), E, Permanent);
    addStaff(11, QVariant(), E, Permanent);
    addStaff(12, bs(2020, 5, 15), E, QStringLiteral(":yfoL "));         // not the code itself
    const QList<QVariantMap> before = snapshot(db(), QStringLiteral("TeacherInfo"), QStringLiteral("TID"));

    QList<int> seen;
    // The callback reports more staff than are dated. Seven are seen, but 5, 7, 9 and 10 have
    // unusable birth dates, which leaves 1, 2 and 8 for the count of 3. Staff 3, 4, 6, 11 and 12
    // are passed over without a call.
    EXPECT_EQ(retireDateSetting(db(), [&](int tid) { seen << tid; }), 3);
    EXPECT_EQ(seen, (QList<int>{1, 2, 5, 7, 8, 9, 10}));

    QList<QVariantMap> want = before;
    // The term is counted in days, not by raising the year: 21914 days is 60 years of about 365.23
    // days, so 2020 becomes 2080 but the month and day need not stay the same.
    want[0]["rdate"] = AddBSDays(bs(2020, 5, 15), 21914);
    want[1]["rdate"] = AddBSDays(bs(2021, 1, 1), 21914);
    want[7]["rdate"] = AddBSDays(bs(y32, m32, 32), 21914);
    EXPECT_TRUE(want[0]["rdate"].toString().startsWith(QStringLiteral("2080\u00F7"))) << "sixty years on";
    const QList<QVariantMap> after = snapshot(db(), QStringLiteral("TeacherInfo"), QStringLiteral("TID"));
    ASSERT_EQ(after.size(), want.size());
    for (int i = 0; i < after.size(); ++i)
        EXPECT_EQ(after[i], want[i]) << "TID " << i + 1;
}

TEST_P(MaintenanceTest, RetireDateErrorLeavesEveryRowAndIsReported)
{
    // This row could be dated on its own. It must still be unchanged afterwards, because one
    // failing row has to leave the whole table as it was.
    addStaff(1, bs(2020, 5, 15), E, Permanent);
    addStaff(2, bs(4990, 1, 1), E, Permanent); // sixty years on is past the calendar's end
    const QList<QVariantMap> before = snapshot(db(), QStringLiteral("TeacherInfo"), QStringLiteral("TID"));
    try {
        retireDateSetting(db());
        ADD_FAILURE() << "no error";
    } catch (const AppError &e) {
        // The error names the staff member whose date failed.
        EXPECT_TRUE(e.description().startsWith(QStringLiteral("The retirement date of staff member 2 (n2, born ")))
            << e.description().toStdString();
    }
    EXPECT_EQ(snapshot(db(), QStringLiteral("TeacherInfo"), QStringLiteral("TID")), before);

    openFrameAs(GeneralUser);
    // A marker title makes the outcome visible: after an error the frame's own title replaces it,
    // while the successful run in the next test leaves it alone.
    frame->setWindowTitle(QStringLiteral("Before"));
    item(frame, QStringLiteral("Tools > Retire Date Setting"))->trigger();
    ASSERT_EQ(prompts.texts(RecordingPrompter::Kind::Error).size(), 1);
    EXPECT_TRUE(prompts.texts(RecordingPrompter::Kind::Error)[0].contains(QStringLiteral("staff member 2 (n2,")));
    EXPECT_TRUE(prompts.texts(RecordingPrompter::Kind::Info).isEmpty()) << "no word of success";
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Halvoren"));
    EXPECT_EQ(snapshot(db(), QStringLiteral("TeacherInfo"), QStringLiteral("TID")), before);
}

TEST_P(MaintenanceTest, MenuItemsDoTheirWork)
{
    addStaff(1, bs(2020, 5, 15), E, Permanent);
    openFrameAs(CommonUser);
    frame->setWindowTitle(QStringLiteral("Before"));
    // The retirement dates are set without a question or a closing word.
    item(frame, QStringLiteral("Tools > Retire Date Setting"))->trigger();
    EXPECT_TRUE(prompts.texts(RecordingPrompter::Kind::Ask).isEmpty());
    EXPECT_TRUE(prompts.texts(RecordingPrompter::Kind::Info).isEmpty());
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Before"));
    EXPECT_EQ(textOr(scalar(db(), QStringLiteral("SELECT Rdate FROM TeacherInfo WHERE TID = 1"))),
              AddBSDays(bs(2020, 5, 15), 21914));
    // Clears the recorded prompts so that the checks below see only what the repair shows.
    prompts.clear();

    prompts.queueAnswer(false);
    item(frame, QStringLiteral("Tools > Compact && Repair Database"))->trigger();
    EXPECT_EQ(prompts.texts(RecordingPrompter::Kind::Info),
              QStringList{QStringLiteral("Repairing Database successfully completed.")});
    // No override cursor may remain once the action ends, or the whole application would keep
    // showing it.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    prompts.clear();
    // Without the staff table the repair must fail, which tests the error path: one error, no
    // closing message, and the cursor restored just as after success.
    exec(db(), QStringLiteral("DROP TABLE TeacherInfo"));
    prompts.queueAnswer(false);
    item(frame, QStringLiteral("Tools > Compact && Repair Database"))->trigger();
    ASSERT_EQ(prompts.texts(RecordingPrompter::Kind::Error).size(), 1);
    EXPECT_TRUE(prompts.texts(RecordingPrompter::Kind::Info).isEmpty());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// GoogleTest runs TEST_P bodies only for an instantiated suite. BirthDate is a plain TEST without
// a database, so it runs once regardless.
HV_DB_TEST_SUITE(MaintenanceTest);
