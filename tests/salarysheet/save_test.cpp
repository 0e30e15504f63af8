// Submit and save: the office nets handed to the release window, and the staff
// rows of a release written under their offices' release numbers in one
// transaction with the audit row.
#include "fixture.h"

#include "frame/connections.h"
#include "salarysheet/rules/variants.h"

#include <functional>

namespace {

using namespace salarysheet_test;

// Three offices on two local levels: 12 and 20 share level 3, and 15 with level 5 stands between
// them in sheet order. Anything that pairs release numbers with levels instead of offices
// therefore gives a visibly wrong result. Each test adds its own staff.
class SaveTest : public SheetTest {
protected:
    void SetUp() override
    {
        SheetTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns only from that function, so it has
        // to be checked here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        addHeadings(2);
        addPost(1, Basic, true);
        addOffice(12, 3, Primary, "Alpha", 1);
        addOffice(15, 5, Primary, "Beta", 2);
        addOffice(20, 3, Primary, "Gamma", 3);
    }

    // A temporary staff member paid exactly `salary` a month.
    void addPaid(int tid, int sid, double salary)
    {
        Staff s;
        s.tid = tid;
        s.sid = sid;
        s.status = StatusTemporary;
        s.salary = salary;
        // The two allowances add 150 to the salary in the month's total, so a salary of 45650
        // comes out as 45800.00. The dress amount of 900 would come on top, which is why tests
        // that check exact nets switch host.dress off.
        s.allowances = {100, 50};
        s.poshak = 900;
        s.adate = bs(2070, 1, 1);
        addStaff(s);
    }

    // Writes bare rows of an earlier release, all for office 12. The serials run from firstSn, and
    // the staff ids are 900 plus the serial, so they never meet the small ids the tests give their
    // own staff: serials 1 to 10 belong to staff 901 to 910.
    void addSavedRows(int tranId, int firstSn, int rows)
    {
        for (int i = 0; i < rows; ++i)
            hv::exec(db(), "INSERT INTO SalaryProfile (SN, SID, TID, TrID, NTotal) VALUES (?, 12, ?, ?, 1)",
                     firstSn + i, 900 + firstSn + i, tranId);
    }

    // Inserts into SalaryProfile fail from the staff member `tid` on.
    void failInsertOf(int tid)
    {
        QSqlQuery q(db());
        // PostgreSQL wants the trigger body in a function of its own, while SQLite keeps it inside
        // the trigger. Neither takes bound parameters in such a statement, so the id is put into
        // the text.
        if (isPg()) {
            ASSERT_TRUE(q.exec(QStringLiteral("CREATE OR REPLACE FUNCTION hv_test_fail_tid() RETURNS trigger "
                                              "LANGUAGE plpgsql AS $$ BEGIN IF NEW.tid = %1 THEN RAISE EXCEPTION "
                                              "'injected failure'; END IF; RETURN NEW; END $$")
                                   .arg(tid)));
            ASSERT_TRUE(q.exec("CREATE TRIGGER hv_fail_tid BEFORE INSERT ON SalaryProfile FOR EACH ROW EXECUTE "
                               "FUNCTION hv_test_fail_tid()"));
        } else {
            ASSERT_TRUE(q.exec(QStringLiteral("CREATE TRIGGER hv_fail_tid BEFORE INSERT ON SalaryProfile WHEN "
                                              "NEW.TID = %1 BEGIN SELECT RAISE(ABORT, 'injected failure'); END")
                                   .arg(tid)));
        }
    }

    std::unique_ptr<SalarySheet> loaded(const QList<int> &offices = {})
    {
        auto sheet = makeSheet();
        // An empty list leaves the choice of offices as makeSheet() set it.
        if (!offices.isEmpty())
            sheet->inputs().offices = offices;
        // ASSERT_TRUE cannot be used in a function that returns a value, so a failed load is
        // recorded and the sheet is returned all the same.
        EXPECT_TRUE(sheet->load(mainSheetRule()));
        return sheet;
    }

    // "SID:TrID" of the saved rows, in SN order.
    QStringList savedReleases()
    {
        QStringList out;
        QSqlQuery q = hv::exec(db(), "SELECT SID, TrID FROM SalaryProfile ORDER BY SN");
        while (q.next())
            out << QStringLiteral("%1:%2").arg(q.value(0).toInt()).arg(q.value(1).toInt());
        return out;
    }
};

TEST_P(SaveTest, SubmitHandsTheOfficeNetsToTheReleaseWindow)
{
    // With 150 of allowances each, office 12 nets 45650 + 150 = 45800, and office 15 nets 20150 +
    // 17850 = 38000.
    addPaid(1, 12, 45650);
    addPaid(2, 15, 20000);
    addPaid(3, 15, 17700);
    host.dress = false;
    auto sheet = loaded({12, 15});
    // The mark of the current row becomes part of the code cell's text, yet the submitted list
    // must hold the plain id 12.
    sheet->setCurrentRow(subtotalOf(*sheet, 12));
    ASSERT_EQ(sheet->cellText(2, SheetLayout::Code), "12" + CurrentRowMarker);
    // Set beforehand, so that the check below proves submit() clears it and does not merely find
    // it false.
    hv::ctx().salaryReplaced = true;

    sheet->submit();
    EXPECT_EQ(hv::ctx().submittedSIDs, "12,15");
    EXPECT_EQ(hv::ctx().submittedAmounts, "45800.00,38000.00");
    EXPECT_TRUE(hv::ctx().salarySubmitted);
    EXPECT_FALSE(hv::ctx().salaryReplaced);
    EXPECT_TRUE(host.replaceEnabled);

    // A second Submit rebuilds both lists from the sheet as it stands.
    const int r = rowOf(*sheet, 3);
    // The new salary has to travel from the cell to the row's net and on to the office's subtotal
    // row before it can show in the submitted amount: 100 more on staff 3 turns 38000.00 into
    // 38100.00.
    sheet->setAmount(r, SheetLayout::Salary, 17800);
    sheet->recomputeRow(r);
    sheet->columnTotal(sheet->row(r).subtotalRow);
    sheet->submit();
    EXPECT_EQ(hv::ctx().submittedAmounts, "45800.00,38100.00");

    // A sheet without offices submits two empty lists.
    sheet->inputs().search = QStringLiteral("Nobody");
    ASSERT_TRUE(sheet->load(mainSheetRule()));
    sheet->submit();
    EXPECT_EQ(hv::ctx().submittedSIDs, "");
    EXPECT_EQ(hv::ctx().submittedAmounts, "");
}

TEST_P(SaveTest, ANewReleaseFilesEveryRowUnderItsOwnOfficesNumber)
{
    addPaid(1, 12, 10000);
    addPaid(2, 15, 20000);
    addPaid(3, 20, 30000);
    addPaid(4, 12, 40000);
    host.dress = false; // the dress cells are empty and saved as 0
    host.date = bs(2080, 5, 2);
    // Local levels 3, 5, 3 in sheet order: pairing numbers by runs of local levels
    // would file office 20 under another release.
    host.numbers = {{12, {101, false}}, {15, {102, false}}, {20, {103, false}}};
    // 103 is the number the audit row carries. The staff rows must not take it over: only those of
    // office 20 belong to release 103.
    hv::ctx().salaryTranID = 103;
    // Level 3 appears with both 101 and 103, so this list alone cannot tell office 12 from office
    // 20.
    hv::ctx().ridTranIDList = QStringLiteral("3-101,5-102,3-103");
    auto sheet = loaded();
    sheet->inputs().months = 1;
    sheet->save();

    // Rows are saved in sheet order, office by office. Staff 4 belongs to office 12 and so comes
    // second, ahead of staff 2 and 3.
    EXPECT_EQ(savedReleases(), QStringList({"12:101", "12:101", "15:102", "20:103"}));
    const auto row = hv::firstRow(
        db(), "SELECT SN, SID, TID, TrID, Tdate, tFrom, tTo, Salary, Grade, PF, Ins, HMValue, Festival, Poshak, A1, "
              "A2, A3, A8, Total, MC, GTotal, MP, NTotal, Status, UID FROM SalaryProfile WHERE TID = 4");
    ASSERT_TRUE(row);
    // Staff 4 is the second row, hence SN 2. The total is 40000 + 100 + 50 = 40150, multiplied by
    // one month and with nothing added to it, so Total, GTotal and NTotal agree. Only two
    // allowance headings exist, so A3 and A8 must be NULL and not 0.
    const QVariantList expected{2,     12,    4,      101,    host.date, From,     To,      40000.0, 0.0,
                                0.0,   0.0,   0.0,    0.0,    0.0,       100.0,    50.0,    QVariant(),
                                QVariant(), 40150.0, 1, 40150.0, 0.0,    40150.0, "dfl;s", 1};
    for (int i = 0; i < int(expected.size()); ++i) {
        // NULL gets its own check because its text is empty, just like that of an empty string.
        // The other values are compared as text, so the number type a database driver returns does
        // not matter.
        if (expected.at(i).isNull())
            EXPECT_TRUE(row->value(i).isNull()) << row->fieldName(i).toStdString();
        else
            EXPECT_EQ(row->value(i).toString(), expected.at(i).toString()) << row->fieldName(i).toStdString();
    }
    // One save writes one audit row, even though its staff rows went to three releases.
    EXPECT_EQ(auditRows(), QStringList{SheetCaption + "|103|Save|" + host.date + "|1"});
}

TEST_P(SaveTest, TwoLocalLevelsTakeTheirPairs)
{
    addPaid(1, 12, 10000);
    addPaid(2, 15, 20000);
    host.numbers = {{12, {101, false}}, {15, {102, false}}};
    // 102 is the number of office 15 only; office 12 must still be filed under 101.
    hv::ctx().salaryTranID = 102;
    auto sheet = loaded({12, 15});
    sheet->save();
    EXPECT_EQ(savedReleases(), QStringList({"12:101", "15:102"}));
}

TEST_P(SaveTest, AnEditReplacesTheReleasesRowsWithoutTheReleaseNumbers)
{
    // Odd ids go to office 12 and even ones to office 15, six staff each, with salaries from 1000
    // to 12000.
    for (int tid = 1; tid <= 12; ++tid)
        addPaid(tid, tid % 2 ? 12 : 15, 1000 * tid);
    // Release 57 holds serials 1 to 10 and release 58 holds 11 and 12. The highest serial in use
    // is therefore 12, and rows written by the edit must lie above it.
    addSavedRows(57, 1, 10);
    addSavedRows(58, 11, 2);
    hv::ctx().salaryTranID = 57;
    hv::ctx().ridTranIDList.clear(); // a fresh start of the program
    // With no number known for any office, an edit has to file all its rows, of both offices,
    // under salaryTranID.
    host.numbers.clear();
    auto sheet = loaded({12, 15});
    // A row that shows a saved total keeps it.
    sheet->setEditing(true);
    // The pending total takes the place of the computed one when the row is recomputed: staff 5
    // shows 45000 and not 5000 + 150 = 5150. Staff 7 is left alone and keeps 7150.
    sheet->setPendingSavedTotal(45000);
    sheet->recomputeRow(rowOf(*sheet, 5));
    sheet->save();

    EXPECT_EQ(count("SalaryProfile", "TrID = 57"), 12);
    EXPECT_EQ(hv::doubleOr(hv::scalar(db(), "SELECT GTotal FROM SalaryProfile WHERE TID = 5")), 45000);
    EXPECT_EQ(hv::doubleOr(hv::scalar(db(), "SELECT GTotal FROM SalaryProfile WHERE TID = 7")), 7150);
    // Twelve rows above serial 12 show that the old rows were deleted and new ones inserted, not
    // updated in place.
    EXPECT_EQ(count("SalaryProfile", "TrID = 57 AND SN > 12"), 12) << "new serials";
    EXPECT_EQ(count("SalaryProfile", "TrID = 58"), 2);
    EXPECT_EQ(auditRows(), QStringList{SheetCaption + "|57|Save|" + host.date + "|1"});
}

TEST_P(SaveTest, AnEditOverStaffRowsAnotherClerkChangedSavesNothingAndShowsThemAgain)
{
    for (int tid = 1; tid <= 4; ++tid)
        addPaid(tid, 12, 3000);
    // Release 57 saved from a new sheet.
    host.numbers = {{12, {57, false}}};
    // The sheet is loaded as a new one, with release number 0, and the number is set only for the
    // save.
    hv::ctx().salaryTranID = 0;
    {
        auto first = loaded({12});
        hv::ctx().salaryTranID = 57;
        first->save();
    }
    ASSERT_EQ(count("SalaryProfile", "TrID = 57"), 4);
    host.numbers.clear();
    const int total = layoutFor(2).total();
    // Editing has to be switched on before load(), and salaryTranID must already name the release
    // whose rows are to be read.
    const auto reloaded = [&] {
        auto sheet = makeSheet();
        sheet->setEditing(true);
        EXPECT_TRUE(sheet->load(savedSheetRule()));
        return sheet;
    };
    // Reads the stored value, not what a sheet shows, so it tells whose total ended up in the
    // database.
    const auto staffTotal = [&](int tid) {
        return hv::doubleOr(hv::scalar(db(), "SELECT GTotal FROM SalaryProfile WHERE TrID = 57 AND TID = ?", tid));
    };
    const QString clerkB = QStringLiteral("clerk_b");
    // The same change by clerk B reaches the table in two ways: through another sheet's save, and
    // by a plain UPDATE over a second connection that no sheet of this program knows about. Clerk
    // A's save must notice both.
    struct Case {
        const char *what;
        std::function<void()> saveByB;
    } cases[] = {
        {"B saved the reloaded sheet",
         [&] {
             auto b = reloaded();
             // The total is written straight into its cell and the row is not recomputed, so 45000
             // is what gets saved.
             b->setAmount(rowOf(*b, 3), total, 45000);
             b->save();
         }},
        {"B's workstation changed the row",
         [&] {
             {
                 // The handle lives in a block of its own because Qt wants no QSqlDatabase copy
                 // left when its connection is removed.
                 QSqlDatabase b = dbServer()->open(clerkB, dbName());
                 hv::exec(b, "UPDATE SalaryProfile SET GTotal = 45000 WHERE TrID = 57 AND TID = 3");
             }
             hv::removeConnection(clerkB);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Puts back the total the previous case left at 45000 and empties the audit table, so each
        // case starts from the same rows.
        hv::exec(db(), "UPDATE SalaryProfile SET GTotal = 3000 WHERE TrID = 57");
        hv::exec(db(), "DELETE FROM UserRecord");
        hv::ctx().salaryTranID = 57;
        auto a = reloaded(); // clerk A reloads first
        c.saveByB();
        ASSERT_EQ(staffTotal(3), 45000);
        // Counted after B's change, since B's own save may have added an audit row; only a row
        // added by A's refused save would break the comparison below.
        const int audits = count("UserRecord");

        // Clerk A changes staff 4 and saves.
        const int r = rowOf(*a, 4);
        a->setAmount(r, SheetLayout::Salary, 3100);
        a->recomputeRow(r);
        prompts.clear();
        // The refusal is reported as a single information message, not as an error, and nothing of
        // A's edit is stored.
        EXPECT_FALSE(a->saveOrReport());
        EXPECT_EQ(prompts.texts(Kind::Info), QStringList{MsgReleaseChanged});
        EXPECT_EQ(prompts.messages().size(), 1);
        EXPECT_EQ(staffTotal(3), 45000);
        EXPECT_EQ(hv::doubleOr(hv::scalar(db(), "SELECT Salary FROM SalaryProfile WHERE TrID = 57 AND TID = 4")),
                  3000);
        EXPECT_EQ(count("SalaryProfile", "TrID = 57"), 4);
        EXPECT_EQ(count("UserRecord"), audits);
        // A's sheet shows the rows as they are stored now.
        EXPECT_EQ(cell(*a, 3, total), "45000.00");
        EXPECT_EQ(cell(*a, 4, SheetLayout::Salary), "3000.00");
    }
}

// A sheet's own save is what its next save finds: saving twice is no change by another.
TEST_P(SaveTest, AReloadedSheetSavedTwiceSavesBothTimes)
{
    for (int tid = 1; tid <= 4; ++tid)
        addPaid(tid, 12, 3000);
    host.numbers = {{12, {57, false}}};
    hv::ctx().salaryTranID = 57;
    auto sheet = loaded({12});
    sheet->save();
    host.numbers.clear();
    auto edited = makeSheet();
    edited->setEditing(true);
    ASSERT_TRUE(edited->load(savedSheetRule()));
    // After the first round the stored salary is 3100 and no longer the 3000 that was loaded. The
    // second round succeeds only if the sheet measures the stored rows against its own last save.
    for (const double salary : {3100.0, 3200.0}) {
        const int r = rowOf(*edited, 4);
        edited->setAmount(r, SheetLayout::Salary, salary);
        edited->recomputeRow(r);
        prompts.clear();
        EXPECT_TRUE(edited->saveOrReport());
        EXPECT_TRUE(prompts.messages().isEmpty());
        EXPECT_EQ(hv::doubleOr(hv::scalar(db(), "SELECT Salary FROM SalaryProfile WHERE TrID = 57 AND TID = 4")),
                  salary);
    }
    EXPECT_EQ(count("SalaryProfile", "TrID = 57"), 4);
}

TEST_P(SaveTest, HeldOfficesGetNoRowsAndAnOfficeWithoutNumberStopsTheSave)
{
    addPaid(1, 12, 10000);
    addPaid(2, 15, 20000);
    addPaid(3, 20, 30000);
    hv::ctx().salaryTranID = 102;
    auto sheet = loaded();

    // Office 15 is held: its staff are left out without a message, and the other two offices are
    // saved.
    host.numbers = {{12, {101, false}}, {15, {0, true}}, {20, {102, false}}};
    sheet->save();
    EXPECT_EQ(savedReleases(), QStringList({"12:101", "20:102"}));

    hv::exec(db(), "DELETE FROM SalaryProfile");
    hv::exec(db(), "DELETE FROM UserRecord");
    sheet = loaded(); // over the release as it is now
    // Two ways of having no number without being held: office 15 missing from the list, and office
    // 15 listed with 0. Both must stop the whole save, so even offices 12 and 20, which do have
    // numbers, get no rows.
    for (const ReleaseNumbers &numbers : {ReleaseNumbers{{12, {101, false}}, {20, {102, false}}},
                                          ReleaseNumbers{{12, {101, false}}, {15, {0, false}}, {20, {102, false}}}}) {
        prompts.clear();
        host.numbers = numbers;
        EXPECT_FALSE(sheet->saveOrReport());
        ASSERT_EQ(prompts.messages().size(), 1);
        EXPECT_EQ(prompts.messages().at(0).kind, Kind::Error);
        EXPECT_TRUE(prompts.messages().at(0).text.contains(MsgNoReleaseNumber.arg(15)));
        EXPECT_EQ(count("SalaryProfile"), 0);
        EXPECT_EQ(count("UserRecord"), 0);
    }
}

TEST_P(SaveTest, AFailureHalfwayKeepsTheEarlierRowsAndWritesNoAuditRow)
{
    for (int tid = 1; tid <= 12; ++tid)
        addPaid(tid, 12, 1000 * tid);
    addSavedRows(57, 1, 10);
    hv::ctx().salaryTranID = 57;
    auto sheet = loaded();
    // The trigger is set only after the old rows and the sheet are in place, so nothing but the
    // save can run into it.
    failInsertOf(6);
    EXPECT_FALSE(sheet->saveOrReport());
    EXPECT_EQ(prompts.texts(Kind::Error).size(), 1);
    // Together these two counts say that the ten old rows are all there and that no row of the
    // failed save stayed behind.
    EXPECT_EQ(count("SalaryProfile", "TrID = 57 AND SN <= 10"), 10);
    EXPECT_EQ(count("SalaryProfile"), 10);
    EXPECT_EQ(count("UserRecord"), 0);
}

TEST_P(SaveTest, SaveJoinsTheReleaseSavesTransaction)
{
    addPaid(1, 12, 10000);
    host.numbers = {{12, {101, false}}};
    hv::ctx().salaryTranID = 101;
    auto sheet = loaded({12});
    {
        // Leaving the block without commit() rolls back. The sheet's save inside it must join this
        // transaction; if it committed on its own, its staff rows and audit row would survive.
        hv::Transaction release(hv::mainDb());
        hv::addUserRecord(QStringLiteral("Release"), 101, QStringLiteral("&Save"), host.date);
        sheet->save();
        // the release save fails after the sheet's rows: everything goes
    }
    EXPECT_EQ(count("SalaryProfile"), 0);
    EXPECT_EQ(count("UserRecord"), 0);
    {
        hv::Transaction release(hv::mainDb());
        hv::addUserRecord(QStringLiteral("Release"), 101, QStringLiteral("&Save"), host.date);
        // The same sheet is saved a second time: the rolled back attempt must not leave it
        // believing that its rows are stored.
        sheet->save();
        release.commit();
    }
    EXPECT_EQ(count("SalaryProfile"), 1);
    // One audit row comes from the release and one from the sheet.
    EXPECT_EQ(count("UserRecord"), 2);
}

} // namespace

HV_DB_TEST_SUITE(SaveTest);
