// The release window's salary frame, save, edit and delete, with a stand-in for
// the salary sheet behind its public calls.
#include "savetest.h"

#include "calendar/money.h"
#include "frame/connections.h"
#include "frame/kit/entrymode.h"
#include "frame/sqlparts.h"
#include "release/openers.h"
#include "release/releasesave.h"

#include <QMenu>

namespace {

using namespace hv;
using namespace hv::test;
using release::ReleaseDraft;

const QString Day = QStringLiteral("2081\u00F705\u00F701");
const QString NewDay = QStringLiteral("2081\u00F706\u00F715");
// Grid columns: heading 1 in 3, the salary heading 2 in 4.
constexpr int Plain = 3, Salary = 4;

// Starts each test with four offices, one letter and one saved release: serial 1, number 1, office
// 3, with 500 under heading 2. New serials and release numbers therefore start at 2, and an
// untouched Master table counts one row; many expected values below rest on both facts.
class SaveTest : public EntryWindowFixture {
protected:
    void SetUp() override
    {
        // A skip or fatal failure in the base SetUp ends that function alone, so control returns
        // here. Without the check below, the seeding would go on against a database that may not
        // have been opened.
        EntryWindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addLevel(3, QStringLiteral("Three"));
        addLevel(5, QStringLiteral("Five"));
        // In account order: local levels 3, 5, 3, 3.
        addOffice(1, QStringLiteral("Amar"), 3, 10, 2);
        addOffice(2, QStringLiteral("Bal"), 5, 20, 1);
        addOffice(3, QStringLiteral("Chandra"), 3, 30, 1);
        addOffice(4, QStringLiteral("Deep"), 3, 40, 0);
        addHeadings(2, {2});
        addLetter(1);
        // Chandra was paid its salary in a first instalment of the basic level.
        addSaved({1, 1, 3, {0, 500}, FirstInstalment, BasicGroup, 0, Day});
        ctx().todayBS = Day;
    }

    // The values bind by position, so their order follows the placeholders, with the staff number
    // last. Amar's two staff are 100 and 101 and Bal's one is 200.
    void setStaffPay(int tid, double gtotal, double festival)
    {
        exec(db(), "UPDATE TeacherInfo SET GTotal = ?, Festival = ? WHERE TID = ?",
             QVariantList{gtotal, festival, tid});
    }

    // Adds, pastes a submitted sheet into the salary column and fills the letter.
    void pasteSheet(const QString &sids, const QString &amounts)
    {
        // The window must already be adding or editing, so callers run addNew() or click Edit
        // first. Selecting a cell of the salary column is what brings up the frame that holds the
        // browse and replace buttons.
        click(0, Salary);
        w->CmdBrowse->click();
        settle();
        // A fatal assertion returns from this helper alone, not from the test that called it. It
        // keeps submit() off a null pointer, but the caller carries on with its next line.
        ASSERT_NE(sheet, nullptr);
        sheet->submit(sids, amounts);
        w->CmdReplace->click();
        settle();
        w->LstLetter->setEditText(QStringLiteral("1"));
    }

    // Result columns by index: 0 serial, 1 release number, 2 office, 3 date, 4 level, 5 status, 6
    // month, 7 letter, 8 heading 1, 9 heading 2, 10 total. The tests address them by these
    // numbers, so a change to the SELECT list must be carried through to them. The where text goes
    // into the statement as it stands and must be a complete SQL condition.
    QList<QVariantList> masterRows(const QString &where = QStringLiteral("1 = 1")) const
    {
        QList<QVariantList> out;
        for (const QSqlRecord &r : rows(db(), QStringLiteral("SELECT SN, TranID, SID, tDate, %1, Status, %2, LID, Exp1, "
                                                             "Exp2, Total FROM Master WHERE %3 ORDER BY SN")
                                                  .arg(qi(QStringLiteral("Level")), qi(QStringLiteral("Month")), where))) {
            QVariantList v;
            // Columns 3 to 5 are kept as text and the rest become doubles, so numbers compare
            // alike whatever type the database driver returns for them.
            for (int i = 0; i < r.count(); ++i)
                v << (i == 3 || i == 4 || i == 5 ? QVariant(textOr(r.value(i))) : QVariant(doubleOr(r.value(i))));
            out << v;
        }
        return out;
    }
};

TEST_P(SaveTest, ThePreviewSumsTheListedOfficesStaff)
{
    // Amar's staff earn 30 a month with 5 festival, Bal's 20 with none.
    setStaffPay(100, 10, 5);
    setStaffPay(101, 20, 0);
    setStaffPay(200, 20, 0);
    // The other offices' staff go so that the pay set above is the whole of what can be summed: 10
    // + 20 + 20 = 50 a month and 5 festival.
    exec(db(), "DELETE FROM TeacherInfo WHERE SID NOT IN (1, 2)");
    openWindow();
    // Before the first Add nothing is listed.
    w->ChWithFestival->setChecked(true);
    w->Op1month->click();
    EXPECT_EQ(w->LblAmount->text(), "0.00");

    w->ChRC->setChecked(true);
    w->TxtLevel->setEditText(BasicGroup);
    w->TxtStatus->setEditText(FirstInstalment);
    w->CmdAdd->click();
    settle();
    // Clicking a months option works the sum out. The festival amount is added once and not per
    // month: 3 x 50 + 5 = 155, and 50 + 5 = 55 for one month.
    w->Op3months->click();
    EXPECT_EQ(w->LblAmount->text(), "155.00");
    w->Op1month->click();
    EXPECT_EQ(w->LblAmount->text(), "55.00");
    // Ticking the festival box alone does not refresh it.
    w->ChWithFestival->setChecked(false);
    EXPECT_EQ(w->LblAmount->text(), "55.00");
    // The option is already chosen, yet clicking it again recalculates, now without the festival
    // amount: 55 - 5 = 50.
    w->Op1month->click();
    EXPECT_EQ(w->LblAmount->text(), "50.00");
    // The sheet reads the window's choices.
    EXPECT_EQ(w->monthsOption(), salarysheet::SalarySheetHost::MonthsOption::OneMonth);
    EXPECT_FALSE(w->withFestival());
    EXPECT_EQ(w->releaseDate(), Day);
}

TEST_P(SaveTest, TheSalaryFrameDrivesTheSheetAndPastesItsNets)
{
    openWindow();
    addNew();
    ASSERT_EQ(w->draft().rowCount(), 4);
    EXPECT_FALSE(w->Frame1->isVisible());
    click(0, Plain);
    EXPECT_FALSE(w->Frame1->isVisible());
    click(0, Salary);
    EXPECT_TRUE(w->Frame1->isVisible());
    EXPECT_EQ(w->CmdBrowse->text(), "&Browse Salary");
    EXPECT_FALSE(w->CmdReplace->isEnabled());
    // Cells of the column that hold something from before the paste.
    w->draft().writeCell(3, Salary, QStringLiteral("70"));
    w->draft().writeCell(1, Salary, QStringLiteral("80"));

    w->CmdBrowse->click();
    settle();
    // The recorded calls fix the order in which a new sheet is prepared: level, then offices, then
    // the selection, and only then is it shown. The context values checked next tell the sheet
    // which level group, instalment and release it works for; 0 means the release has no number
    // yet.
    EXPECT_EQ(calls, (QStringList{"LoadLevel new", "LoadSchool 0 new []", "SelectAll", "Shown"}));
    EXPECT_EQ(ctx().salaryLevelGroup, BasicGroup);
    EXPECT_EQ(ctx().nikasaStatus, FirstInstalment);
    EXPECT_EQ(ctx().salaryTranID, 0);
    EXPECT_FALSE(ctx().salarySubmitted);

    // Deep is not in the sheet; Chandra's cell carries the released mark.
    sheet->submit(QStringLiteral("2,1,3"), QStringLiteral("200.5,100,300"));
    EXPECT_TRUE(w->CmdReplace->isEnabled());
    w->CmdReplace->click();
    settle();
    EXPECT_EQ(text(0, Salary), "100.00");
    EXPECT_EQ(text(1, Salary), "200.50");
    EXPECT_EQ(text(2, Salary), "0.00");
    EXPECT_EQ(text(3, Salary), "0.00");
    EXPECT_EQ(w->TxtAmount->text(), "300.50");
    EXPECT_FALSE(w->CmdReplace->isEnabled());
    EXPECT_TRUE(w->CmdSave->isEnabled());
    EXPECT_EQ(w->draft().heldOffices(), QSet<int>{3});
    // Each office found became current in turn: the last one (Chandra, row 2) stays.
    EXPECT_EQ(w->MSFlexGrid1->currentIndex(), w->model()->index(2, Salary));

    // The sheet closed unsubmitted switches the paste off.
    w->setReplaceEnabled(true);
    w->setReplaceEnabled(false);
    EXPECT_FALSE(w->CmdReplace->isEnabled());
    // Focus is moved off the grid beforehand, so that the check at the end shows that closing the
    // frame put it there.
    w->CmdBrowse->setFocus();
    settle();
    w->CmdClose->click();
    settle();
    EXPECT_FALSE(w->Frame1->isVisible());
    EXPECT_TRUE(w->MSFlexGrid1->hasFocus()) << "closing the frame gives the grid the focus";
}

TEST_P(SaveTest, AUserWithoutAddRightOpensNoSheet)
{
    exec(db(), "UPDATE UserProfile SET GAdd = 0 WHERE UID = ?", QVariantList{int(Clerk)});
    openWindow();
    // Adding is itself refused, so the frame is reached through a shown release.
    showRelease(1);
    ASSERT_EQ(w->draft().shownTranId(), 1);
    // The sheet is asked for twice, first with the release merely shown and then while it is being
    // edited. Each attempt is refused with the add-right message, even though editing itself is
    // allowed.
    w->CmdBrowse->click();
    w->CmdEdit->click();
    settle();
    ASSERT_TRUE(w->draft().editing());
    EXPECT_EQ(w->CmdBrowse->text(), "E&dit Salary");
    w->CmdBrowse->click();
    settle();
    EXPECT_EQ(shown(), (QStringList{"C:" + NoAddAuthority, "C:" + NoAddAuthority}));
    EXPECT_TRUE(calls.isEmpty());
}

TEST_P(SaveTest, ANewReleaseOverLocalLevelsTakesANumberPerRunInOneTransaction)
{
    exec(db(), "INSERT INTO SalaryProfile (SN, SID, TID, TrID, Tdate) VALUES (1, 3, 300, 1, ?)", QVariantList{Day});
    openWindow();
    addNew();
    pasteSheet(QStringLiteral("1,2,3,4"), QStringLiteral("100,200,300,400"));
    // Gives Bal an amount under heading 1 as well, so its saved total has two parts: 15 + 200 =
    // 215.
    typeAt(1, Plain, QStringLiteral("15"));
    salarysheet::ReleaseNumbers handed;
    bool joined = false;
    // Runs in the middle of the save, the one moment when the open transaction can be observed. By
    // then the context already holds the last release number, 4, and the release date. The
    // findings go into locals and are checked after the save.
    sheet->onSave = [&](const salarysheet::ReleaseNumbers &n) {
        handed = n;
        joined = inTransaction(db()) && ctx().salaryTranID == 4 && ctx().nikasaDate == Day;
    };
    say->clear();
    w->CmdSave->click();
    settle();
    EXPECT_TRUE(shown().isEmpty()) << shown().join('\n').toStdString();

    // Local levels 3, 5, 3, 3 in account order: numbers 2, 3, 4; serials run on.
    const QList<QVariantList> saved = masterRows(QStringLiteral("TranID > 1"));
    ASSERT_EQ(saved.size(), 4);
    // Serial, release number and office for each row. A new number starts whenever the local level
    // differs from the row before: level 3 gives 2, level 5 gives 3, and the return to level 3
    // gives 4, which offices 3 and 4 share. An earlier number is not reused when its level comes
    // round again.
    const QList<QList<double>> keys{{2, 2, 1}, {3, 3, 2}, {4, 4, 3}, {5, 4, 4}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(saved[i][0].toDouble(), keys[i][0]);
        EXPECT_EQ(saved[i][1].toDouble(), keys[i][1]);
        EXPECT_EQ(saved[i][2].toDouble(), keys[i][2]);
        EXPECT_EQ(saved[i][3].toString(), Day);
        EXPECT_EQ(saved[i][4].toString(), BasicGroup);
        EXPECT_EQ(saved[i][5].toString(), FirstInstalment);
        EXPECT_EQ(saved[i][7].toDouble(), 1);
    }
    EXPECT_EQ(saved[1][8].toDouble(), 15);
    EXPECT_EQ(saved[1][9].toDouble(), 200);
    EXPECT_EQ(saved[1][10].toDouble(), 215);
    EXPECT_EQ(saved[2][9].toDouble(), 0); // held at 0.00 under the mark
    // One pair of local level and release number for each run, in the order of the numbers. Level
    // 3 appears twice because its offices form two separate runs.
    EXPECT_EQ(ctx().ridTranIDList, "3-2,5-3,3-4");

    // The sheet saved inside the release's transaction with each office's own number;
    // the office held under the mark is marked held.
    EXPECT_TRUE(joined);
    // The numbers handed to the sheet are looked up by office, not by grid row, so each staff row
    // can be stored under the release its office landed in.
    EXPECT_EQ(handed.value(1).tranId, 2);
    EXPECT_EQ(handed.value(2).tranId, 3);
    EXPECT_EQ(handed.value(3).tranId, 4);
    EXPECT_TRUE(handed.value(3).held);
    EXPECT_FALSE(handed.value(4).held);
    // The staff rows of another release keep their date.
    EXPECT_EQ(textOr(scalar(db(), "SELECT Tdate FROM SalaryProfile WHERE SN = 1")), Day);

    const QList<AuditRow> a = audit();
    ASSERT_EQ(a.size(), 1);
    EXPECT_EQ(a[0].record, "NIKASA DETAILS");
    // The whole save leaves a single audit row, which carries the last of the numbers 2 to 4.
    EXPECT_EQ(a[0].code, 4);
    EXPECT_EQ(a[0].action, "&Save");
    EXPECT_EQ(a[0].date, Day);

    // Back to browsing with the sheet closed.
    EXPECT_EQ(calls.last(), "Close");
    EXPECT_EQ(w->salarySheet(), nullptr);
    EXPECT_FALSE(ctx().salarySubmitted);
    EXPECT_EQ(ctx().salaryTranID, 0);
    EXPECT_EQ(w->draft().mode(), release::EntryMode::Browsing);
    EXPECT_EQ(w->draft().rowCount(), 0);
    EXPECT_EQ(w->CmdAdd->text(), "&Add");
    EXPECT_FALSE(w->CmdSave->isEnabled());
    EXPECT_FALSE(w->CmdEdit->isEnabled());
    EXPECT_EQ(w->TxtAmount->text(), "0.00");
    EXPECT_TRUE(w->MnuDelete->isEnabled());

    // No release is shown after a save.
    say->clear();
    // The menu item is enabled although nothing is shown, so it is the delete itself that has to
    // notice this and answer with a message before asking any question.
    w->MnuDelete->trigger();
    EXPECT_EQ(shown(), QStringList{"I:" + release::NotShownMsg});
}

TEST_P(SaveTest, AFailureInsideTheSaveLeavesTheTablesAndTheWindowAsTheyWere)
{
    openWindow();
    addNew();
    pasteSheet(QStringLiteral("1,2"), QStringLiteral("100,200"));
    // The sheet writes a staff row, then fails.
    sheet->onSave = [&](const salarysheet::ReleaseNumbers &) {
        // Written on the connection that holds the save's transaction, so the rollback has to take
        // this row away too. The count of 0 staff rows below shows that it does.
        exec(db(), "INSERT INTO SalaryProfile (SN, SID, TID, TrID) VALUES (9, 1, 100, 2)");
        throw AppError(ErrDatabase, QStringLiteral("disk full"));
    };
    say->clear();
    w->CmdSave->click();
    settle();
    EXPECT_EQ(shown().size(), 1);
    EXPECT_TRUE(shown().value(0).startsWith("E:")) << shown().value(0).toStdString();
    EXPECT_EQ(masterCount(), 1);
    EXPECT_EQ(count(QStringLiteral("SalaryProfile")), 0);
    EXPECT_TRUE(audit().isEmpty());
    EXPECT_TRUE(ctx().ridTranIDList.isEmpty());
    // An ordinary failure keeps the draft, its amounts and the sheet, so the user can try again
    // without typing. The tests further down show the other outcome: when another clerk's change
    // is met, the draft is dropped and the stored release is shown.
    EXPECT_TRUE(w->draft().adding());
    EXPECT_EQ(text(0, Salary), "100.00");
    EXPECT_EQ(text(1, Salary), "200.00");
    EXPECT_NE(w->salarySheet(), nullptr);

    // Without a sheet the staff rows' date update is the last statement; it fails too.
    sheet->onSave = nullptr;
    // Sends the save down its path without a sheet, where the staff rows receive the release date.
    // The row added next has number 4, the last number this save will hand out, so that update has
    // a row to reach when the injected failure strikes.
    ctx().salarySubmitted = false;
    exec(db(), "INSERT INTO SalaryProfile (SN, SID, TID, TrID) VALUES (20, 4, 400, 4)");
    injectFailure(QStringLiteral("SalaryProfile"), QStringLiteral("UPDATE"));
    say->clear();
    w->CmdSave->click();
    settle();
    EXPECT_EQ(shown().size(), 1);
    EXPECT_EQ(masterCount(), 1);
    EXPECT_TRUE(audit().isEmpty());
    EXPECT_TRUE(w->draft().adding());
    EXPECT_EQ(count(QStringLiteral("SalaryProfile")), 1);
}

TEST_P(SaveTest, TheChecksOfTheSaveStopIt)
{
    openWindow();
    addNew();
    typeAt(0, Plain, QStringLiteral("5"));
    // SetUp stores letter 1 and no other, so 9 names no letter. The save stops before writing and
    // puts the focus on the field to be corrected.
    w->LstLetter->setEditText(QStringLiteral("9"));
    say->clear();
    w->CmdSave->click();
    settle();
    EXPECT_EQ(shown(), QStringList{"I:" + release::ProperLetterMsg});
    EXPECT_TRUE(w->LstLetter->hasFocus());
    EXPECT_EQ(masterCount(), 1);
    EXPECT_TRUE(release::checkValue(db(), 1));
    EXPECT_FALSE(release::checkValue(db(), 9));
    // All local levels ticked: the local-level check passes with LblRid 0.
    w->LstLetter->setEditText(QStringLiteral("1"));
    ASSERT_EQ(w->LblRid->text(), "0");
    say->clear();
    w->CmdSave->click();
    settle();
    EXPECT_TRUE(shown().isEmpty());
    // SetUp's row and one for each of the four offices. Offices without an amount are saved as
    // well: only the first one had a value typed in.
    EXPECT_EQ(masterCount(), 5);
}

// A release of 20 offices of one local level, saved from the draft alone.
TEST_P(SaveTest, TwentyOfficesOfOneLocalLevelTakeOneNumber)
{
    addLevel(7, QStringLiteral("Seven"));
    for (int i = 0; i < 20; ++i)
        addOffice(100 + i, QStringLiteral("Office %1").arg(i), 7, 1000 + i);
    // The staff row belongs to number 2, which the save is about to hand out, and starts with a
    // zero date, so the change to Day at the end of the test is visible.
    exec(db(), "INSERT INTO SalaryProfile (SN, SID, TID, TrID, Tdate) VALUES (1, 100, 1, 2, '0000\u00F700\u00F700')");
    ReleaseDraft d(db());
    // Listing by local level 7 leaves out SetUp's four offices, hence 20 rows and not 24. They
    // form one unbroken run of a single level, so one number covers them all.
    d.listOffices(7, {});
    ASSERT_EQ(d.rowCount(), 20);
    for (int r = 0; r < 20; ++r)
        d.writeCell(r, Plain, QString::number(r + 1));
    release::EntryBoxes b;
    b.rid = 7;
    b.level = BasicGroup;
    b.status = MonthlyRelease;
    b.months = QStringLiteral("4");
    b.letter = QStringLiteral("1");
    b.date = Day;
    // The draft supplies the amounts and the boxes the columns that the rows share, so no window
    // is needed. The caption passed here becomes the action of the audit row.
    const release::SavedRelease s = release::saveRelease(d, {b, CaptionSave, {}});
    EXPECT_EQ(s.tranIds, QList<int>{2});
    EXPECT_EQ(s.ridTranIdList, "7-2");
    const QList<QSqlRecord> saved = rows(db(), "SELECT SN, TranID, Exp1, Total FROM Master WHERE TranID = 2 ORDER BY SN");
    ASSERT_EQ(saved.size(), 20);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(intOr(saved[i].value(0)), 2 + i);
        EXPECT_EQ(doubleOr(saved[i].value(3)), i + 1);
    }
    ASSERT_EQ(audit().size(), 1);
    EXPECT_EQ(audit()[0].action, "&Save");
    // Without a submitted sheet the staff rows of the last number follow the date.
    EXPECT_EQ(textOr(scalar(db(), "SELECT Tdate FROM SalaryProfile WHERE SN = 1")), Day);
}

// More offices than one insert statement carries: every row lands with its own amount.
TEST_P(SaveTest, ALongReleaseIsWrittenWhole)
{
    addLevel(8, QStringLiteral("Eight"));
    for (int i = 0; i < 57; ++i)
        addOffice(200 + i, QStringLiteral("Office %1").arg(i), 8, 2000 + i);
    ReleaseDraft d(db());
    d.listOffices(8, {});
    ASSERT_EQ(d.rowCount(), 57);
    // Each row gets a different amount, so a value bound to the wrong row would show. A quarter is
    // exact both in binary and to two decimals, which allows the strict comparisons below: row 0
    // is office 200 with 0.25, row 56 is office 256 with 56.25.
    for (int r = 0; r < d.rowCount(); ++r)
        d.writeCell(r, Plain, QString::number(r + 0.25));
    release::EntryBoxes b;
    b.rid = 8;
    b.level = BasicGroup;
    b.status = FirstInstalment;
    b.letter = QStringLiteral("1");
    b.date = Day;
    release::saveRelease(d, {b, CaptionSave, {}});
    const QList<QSqlRecord> saved = rows(db(), "SELECT SN, SID, Exp1, Total FROM Master WHERE TranID = 2 ORDER BY SN");
    ASSERT_EQ(saved.size(), 57);
    for (int i = 0; i < 57; ++i) {
        EXPECT_EQ(intOr(saved[i].value(0)), 2 + i);
        EXPECT_EQ(intOr(saved[i].value(1)), 200 + i);
        EXPECT_EQ(doubleOr(saved[i].value(2)), i + 0.25);
        EXPECT_EQ(doubleOr(saved[i].value(3)), i + 0.25);
    }
}

TEST_P(SaveTest, AnEditRewritesTheShownReleaseByItsSerials)
{
    // Release 2: three rows; its staff rows dated with it.
    addSaved({2, 2, 1, {10, 0}, FirstInstalment, BasicGroup, 0, Day});
    addSaved({3, 2, 2, {20, 0}, FirstInstalment, BasicGroup, 0, Day});
    // A serial of seven digits travels as a whole number too.
    addSaved({1000000, 2, 4, {40, 0}, FirstInstalment, BasicGroup, 0, Day});
    // Rows read alike and not: one has an advance, the others none.
    exec(db(), "UPDATE Master SET Advance = 3.5 WHERE SN = 3");
    addLetter(2);
    exec(db(), "INSERT INTO SalaryProfile (SN, SID, TID, TrID, Tdate) VALUES (1, 1, 100, 2, ?), (2, 2, 200, 2, ?)",
         QVariantList{Day, Day});
    openWindow();

    // Without the right neither the button nor the menu starts editing.
    login(Viewer);
    showRelease(2);
    w->CmdEdit->click();
    w->MnuEdit->trigger();
    settle();
    EXPECT_EQ(shown(), (QStringList{"C:" + NoEditAuthority, "C:" + NoEditAuthority}));
    EXPECT_FALSE(w->draft().editing());
    login(Clerk);

    w->CmdEdit->click();
    settle();
    ASSERT_TRUE(w->draft().editing());
    EXPECT_EQ(w->CmdSave->text(), "&Update");
    EXPECT_EQ(ctx().salaryTranID, 2);
    // Rows 1 and 2 of the grid are serials 3 and 1000000. Row 0 is left alone, and its 10 must
    // come through the rewrite unchanged.
    typeAt(1, Plain, QStringLiteral("25"));
    typeAt(2, Plain, QStringLiteral("45"));
    w->TxtLevel->setEditText(SecondaryGroup);
    w->TxtStatus->setEditText(MonthlyRelease);
    w->TxtMonths->setCurrentIndex(w->TxtMonths->findText(QStringLiteral("3")));
    w->LstLetter->setEditText(QStringLiteral("2"));
    w->TxtDate->setText(NewDay);
    // Meanwhile another row joins the release: each listed row keeps its own
    // amount, the newcomer takes the shared columns.
    addSaved({9, 2, 3, {90, 0}, FirstInstalment, BasicGroup, 0, Day});
    say->clear();
    w->CmdSave->click();
    settle();
    EXPECT_TRUE(shown().isEmpty()) << shown().join('\n').toStdString();

    const QList<QVariantList> saved = masterRows(QStringLiteral("TranID = 2"));
    ASSERT_EQ(saved.size(), 4);
    // Serial, release number, office and heading 1. The newcomer keeps its own 90, while the loop
    // checks that it takes the new date, level, status, months and letter along with the others.
    const QList<QList<double>> expected{{2, 2, 1, 10}, {3, 2, 2, 25}, {9, 2, 3, 90}, {1000000, 2, 4, 45}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(saved[i][0].toDouble(), expected[i][0]);
        EXPECT_EQ(saved[i][1].toDouble(), expected[i][1]);
        EXPECT_EQ(saved[i][2].toDouble(), expected[i][2]);
        EXPECT_EQ(saved[i][8].toDouble(), expected[i][3]);
        EXPECT_EQ(saved[i][3].toString(), NewDay);
        EXPECT_EQ(saved[i][4].toString(), SecondaryGroup);
        EXPECT_EQ(saved[i][5].toString(), MonthlyRelease);
        EXPECT_EQ(saved[i][6].toDouble(), 3);
        EXPECT_EQ(saved[i][7].toDouble(), 2);
    }
    EXPECT_EQ(saved[1][10].toDouble(), 25);
    // The advance is no part of what the edit writes, so it stays at 3.5, and it does not alter
    // the total of 25 either.
    EXPECT_EQ(doubleOr(scalar(db(), "SELECT Advance FROM Master WHERE SN = 3")), 3.5);
    ASSERT_EQ(audit().size(), 1);
    EXPECT_EQ(audit()[0].action, "&Update");
    EXPECT_EQ(audit()[0].code, 2);
    EXPECT_EQ(audit()[0].date, NewDay);
    // No sheet was submitted: the staff rows follow the new date.
    EXPECT_EQ(intOr(scalar(db(), "SELECT COUNT(*) FROM SalaryProfile WHERE TrID = 2 AND Tdate = ?", NewDay)), 2);
    EXPECT_EQ(w->draft().mode(), release::EntryMode::Browsing);
}

TEST_P(SaveTest, AnEditOverRowsAnotherClerkChangedSavesNothingAndShowsTheStoredRelease)
{
    // Clerk B works on a connection of their own.
    const QString clerkB = QStringLiteral("clerk_b");
    // One row per kind of change that must stop an edit. Any difference in a listed row counts,
    // even in a column the edit does not write, such as the advance, and even in a row that clerk
    // A left alone.
    struct Case {
        const char *what;
        QString byB;  // B's committed change
        QList<QList<double>> after; // SN, office, heading 1 of release 2 as stored afterwards
    } cases[] = {
        {"B saved office 1 as 77.00", "UPDATE Master SET Exp1 = 77, Total = 77 WHERE SN = 2", {{2, 1, 77}, {3, 2, 20}}},
        {"B deleted office 1's row", "DELETE FROM Master WHERE SN = 2", {{3, 2, 20}}},
        {"B took an advance from office 1", "UPDATE Master SET Advance = 5 WHERE SN = 2", {{2, 1, 10}, {3, 2, 20}}},
        {"B changed the release's letter", "UPDATE Master SET LID = 2 WHERE SN = 2", {{2, 1, 10}, {3, 2, 20}}},
    };
    addLetter(2);
    openWindow();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Release 2 is built afresh for every case, because the previous one left clerk B's change
        // in the table.
        exec(db(), "DELETE FROM Master WHERE TranID = 2");
        addSaved({2, 2, 1, {10, 0}, FirstInstalment, BasicGroup, 0, Day});
        addSaved({3, 2, 2, {20, 0}, FirstInstalment, BasicGroup, 0, Day});
        showRelease(2);
        w->CmdEdit->click();
        settle();
        ASSERT_TRUE(w->draft().editing());
        // Clerk A changes office 2 only.
        typeAt(1, Plain, QStringLiteral("25"));
        w->TxtDate->setText(NewDay);
        {
            // Runs after clerk A's edit has read the release and before it is saved. The handle
            // lives in a block of its own because Qt wants every QSqlDatabase copy gone before its
            // connection is removed.
            QSqlDatabase b = dbServer()->open(clerkB, dbName());
            exec(b, c.byB);
        }
        removeConnection(clerkB);
        say->clear();
        w->CmdSave->click();
        settle();

        EXPECT_EQ(shown(), QStringList{"I:" + salarysheet::MsgReleaseChanged});
        const QList<QVariantList> saved = masterRows(QStringLiteral("TranID = 2"));
        // A differing row count must end the test here, as the loop indexes both lists. In the
        // first case the result is B's 77 and the old 20: A's 25 for office 2 is not written,
        // though B did not touch that row.
        ASSERT_EQ(saved.size(), c.after.size());
        for (int i = 0; i < saved.size(); ++i) {
            EXPECT_EQ(saved[i][0].toDouble(), c.after[i][0]);
            EXPECT_EQ(saved[i][2].toDouble(), c.after[i][1]);
            EXPECT_EQ(saved[i][8].toDouble(), c.after[i][2]);
            EXPECT_EQ(saved[i][3].toString(), Day) << "the shared columns stay too";
        }
        EXPECT_TRUE(audit().isEmpty());
        // The window shows release 2 as it is stored now.
        EXPECT_EQ(w->draft().mode(), release::EntryMode::Browsing);
        EXPECT_EQ(w->draft().shownTranId(), 2);
        ASSERT_EQ(w->draft().rowCount(), c.after.size());
        for (int i = 0; i < w->draft().rowCount(); ++i)
            EXPECT_EQ(text(i, Plain), FormatMoney(c.after[i][2]));
        // The date typed by clerk A is gone from the box as well: the window was filled again from
        // the table, not just taken out of editing.
        EXPECT_EQ(w->TxtDate->text(), Day);
        EXPECT_EQ(ctx().salaryTranID, 2);
    }
}

TEST_P(SaveTest, ASheetWhoseStaffRowsAnotherClerkChangedStopsTheWholeEdit)
{
    addSaved({2, 2, 1, {10, 0}, FirstInstalment, BasicGroup, 0, Day});
    addSaved({3, 2, 2, {20, 0}, FirstInstalment, BasicGroup, 0, Day});
    openWindow();
    showRelease(2);
    w->CmdEdit->click();
    settle();
    pasteSheet(QStringLiteral("1,2"), QStringLiteral("15.00,25.00"));
    // Stands for a sheet that finds its staff rows changed while the Master rows are still as they
    // were read. The exception's type decides the outcome: it is reported as information and the
    // edit is dropped, unlike the AppError of the earlier failure test.
    sheet->onSave = [](const salarysheet::ReleaseNumbers &) {
        throw ChangedMeanwhile(salarysheet::MsgReleaseChanged);
    };
    say->clear();
    calls.clear();
    w->CmdSave->click();
    settle();
    EXPECT_EQ(shown(), QStringList{"I:" + salarysheet::MsgReleaseChanged});
    EXPECT_EQ(calls, (QStringList{"Save", "Close"})) << "the sheet made for the edit goes";
    const QList<QVariantList> saved = masterRows(QStringLiteral("TranID = 2"));
    ASSERT_EQ(saved.size(), 2);
    // Heading 2 is still 0 for both offices, so the pasted 15.00 and 25.00 were undone together
    // with the sheet's part.
    EXPECT_EQ(saved[0][9].toDouble(), 0);
    EXPECT_EQ(saved[1][9].toDouble(), 0);
    EXPECT_TRUE(audit().isEmpty());
    EXPECT_EQ(w->draft().mode(), release::EntryMode::Browsing);
    EXPECT_EQ(w->draft().shownTranId(), 2);
    EXPECT_FALSE(ctx().salarySubmitted);
}

TEST_P(SaveTest, DeletingAReleaseAnotherClerkChangedDeletesNothing)
{
    const QString clerkB = QStringLiteral("clerk_b");
    // Added once, outside the loop, because no case may remove it; the count of 1 has to hold
    // after each refused delete.
    exec(db(), "INSERT INTO SalaryProfile (SN, SID, TID, TrID, Tdate) VALUES (1, 1, 100, 2, ?)", QVariantList{Day});
    struct Case {
        const char *what;
        QString byB;
        int rowsAfter;
    } cases[] = {
        {"B saved office 1 as 77.00", "UPDATE Master SET Exp1 = 77, Total = 77 WHERE SN = 2", 2},
        {"B added a row to the release", "INSERT INTO Master (SN, TranID, SID, Exp1, Total) VALUES (9, 2, 3, 5, 5)", 3},
    };
    openWindow();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        exec(db(), "DELETE FROM Master WHERE TranID = 2");
        addSaved({2, 2, 1, {10, 0}});
        addSaved({3, 2, 2, {20, 0}});
        showRelease(2);
        {
            QSqlDatabase b = dbServer()->open(clerkB, dbName());
            exec(b, c.byB);
        }
        removeConnection(clerkB);
        say->clear();
        say->answer(true);
        w->MnuDelete->trigger();
        settle();
        // The question comes first and the comparison with the table follows the answer, so a
        // change made while the question is open can still be noticed.
        EXPECT_EQ(shown(), (QStringList{"Q:" + release::DeleteQuestion, "I:" + salarysheet::MsgReleaseChanged}));
        EXPECT_EQ(intOr(scalar(db(), "SELECT COUNT(*) FROM Master WHERE TranID = 2")), c.rowsAfter);
        EXPECT_EQ(intOr(scalar(db(), "SELECT COUNT(*) FROM SalaryProfile WHERE TrID = 2")), 1);
        EXPECT_TRUE(audit().isEmpty());
        EXPECT_EQ(w->draft().shownTranId(), 2);
        EXPECT_EQ(w->draft().rowCount(), c.rowsAfter);
        // Office 1 stands in row 0 in both cases. It shows B's 77.00 in the first and its old
        // 10.00 in the second, where B only added serial 9.
        EXPECT_EQ(text(0, Plain), c.rowsAfter == 2 ? "77.00" : "10.00");
    }
}

TEST_P(SaveTest, CancellingAnEditKeepsTheTable)
{
    addSaved({2, 2, 1, {10, 0}});
    openWindow();
    showRelease(2);
    w->CmdEdit->click();
    click(0, Salary);
    EXPECT_TRUE(w->Frame1->isVisible());
    EXPECT_FALSE(w->MnuDelete->isEnabled());
    EXPECT_FALSE(w->MnuPrint->isEnabled());
    // While editing, the same button cancels: it closes the salary frame, clears the release
    // number in the context and gets its old caption back, without a question.
    w->CmdEdit->click();
    settle();
    EXPECT_FALSE(w->draft().editing());
    EXPECT_FALSE(w->Frame1->isVisible());
    EXPECT_EQ(ctx().salaryTranID, 0);
    EXPECT_EQ(w->CmdEdit->text(), "&Edit");
    EXPECT_TRUE(w->MnuDelete->isEnabled());
}

TEST_P(SaveTest, DeleteAsksOnceAndRemovesTheReleaseWithItsStaffRows)
{
    addSaved({2, 2, 1, {10, 0}});
    addSaved({3, 2, 2, {20, 0}});
    exec(db(), "INSERT INTO SalaryProfile (SN, SID, TID, TrID, Tdate) VALUES (1, 1, 100, 2, ?), (2, 3, 300, 1, ?)",
         QVariantList{Day, Day});
    ctx().todayBS = NewDay;
    openWindow();
    showRelease(2);

    login(Viewer);
    w->MnuDelete->trigger();
    EXPECT_EQ(shown(), QStringList{"C:" + NoDeleteAuthority});
    login(Clerk);

    // No keeps everything.
    say->clear();
    say->answer(false);
    w->MnuDelete->trigger();
    settle();
    EXPECT_EQ(shown(), QStringList{"Q:" + release::DeleteQuestion});
    // The question offers No as its default, so a stray Enter does not delete the release.
    EXPECT_FALSE(say->shown().value(0).defaultYes);
    EXPECT_EQ(masterCount(), 3);

    // A failure half-way leaves the release whole.
    injectFailure(QStringLiteral("SalaryProfile"), QStringLiteral("DELETE"));
    say->clear();
    say->answer(true);
    w->MnuDelete->trigger();
    settle();
    EXPECT_EQ(shown().size(), 2);
    EXPECT_EQ(masterCount(), 3);
    EXPECT_EQ(count(QStringLiteral("SalaryProfile")), 2);
    EXPECT_TRUE(audit().isEmpty());
}

TEST_P(SaveTest, DeleteWritesItsAuditRowDatedToday)
{
    addSaved({2, 2, 1, {10, 0}});
    exec(db(), "INSERT INTO SalaryProfile (SN, SID, TID, TrID, Tdate) VALUES (1, 1, 100, 2, ?), (2, 3, 300, 1, ?)",
         QVariantList{Day, Day});
    // Today differs from the release's own date, so the audit row shows which of them it takes:
    // NewDay, the day of the deletion.
    ctx().todayBS = NewDay;
    openWindow();
    showRelease(2);
    say->answer(true);
    w->MnuDelete->trigger();
    settle();
    EXPECT_EQ(shown(), QStringList{"Q:" + release::DeleteQuestion});
    EXPECT_EQ(masterCount(), 1);
    EXPECT_EQ(intOr(scalar(db(), "SELECT COUNT(*) FROM SalaryProfile WHERE TrID = 2")), 0);
    // The staff row that is left belongs to release 1, so the delete goes by release number and
    // spares the other release.
    EXPECT_EQ(count(QStringLiteral("SalaryProfile")), 1);
    ASSERT_EQ(audit().size(), 1);
    EXPECT_EQ(audit()[0].action, "Delete Record");
    EXPECT_EQ(audit()[0].code, 2);
    EXPECT_EQ(audit()[0].date, NewDay);
    // Show ran again for the deleted number: nothing is shown.
    EXPECT_EQ(w->draft().shownTranId(), 0);
    EXPECT_EQ(w->draft().rowCount(), 0);
    EXPECT_FALSE(w->CmdEdit->isEnabled());
}

TEST_P(SaveTest, APasteIntoAColumnWhoseLookUpFailedIsRefused)
{
    ReleaseDraft d(db());
    d.listOffices(0, {});
    ASSERT_EQ(d.rowCount(), 4);
    // Level, status and months match the release SetUp saved for Chandra, which is why her cell is
    // held once the look-up succeeds.
    const release::MarkKey key{BasicGroup, FirstInstalment, 0};
    // The released-amount look-up fails while the table is away.
    exec(db(), "ALTER TABLE Master RENAME TO MasterAway");
    // Both ways of filling a column must look up the released amounts before they write any cell.
    // The failed look-up leaves the column unexamined and its cells empty, so a later paste looks
    // again and cannot slip past the held mark.
    EXPECT_THROW(d.paste(Salary, QStringLiteral("1,2,3"), QStringLiteral("100,200,300"), key), AppError);
    EXPECT_THROW(d.fillColumn(Salary, {{1, 50.0}}, false, key), AppError);
    EXPECT_FALSE(d.examined(Salary));
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(d.cellText(r, Salary), "");
    exec(db(), "ALTER TABLE MasterAway RENAME TO Master");
    // Examined once it can be: Chandra's cell is held.
    d.paste(Salary, QStringLiteral("1,2,3"), QStringLiteral("100,200,300"), key);
    EXPECT_EQ(d.cellText(0, Salary), "100.00");
    EXPECT_EQ(d.cellText(2, Salary), "0.00");
    EXPECT_EQ(d.heldOffices(), QSet<int>{3});
    // A paste into another column does nothing.
    d.paste(Plain - 1, QStringLiteral("1"), QStringLiteral("5"), key);
    EXPECT_EQ(d.cellText(0, Plain), "");
}

TEST_P(SaveTest, PrintLetterHandsTheSelectedRowToTheLettersAction)
{
    addSaved({2, 2, 1, {10, 0}});
    openWindow();
    QString ran;
    // Takes the place of the real action, so no letter is opened. Returning true reports the
    // action as run, and the request is read afterwards from entryLetterRequest().
    setActionRunner([&](const QString &action, QWidget *) {
        ran = action;
        return true;
    });
    showRelease(2);
    click(0, Plain);
    w->MnuPrint->trigger();
    EXPECT_EQ(ran, release::EntryLetterAction);
    EXPECT_EQ(release::entryLetterRequest().releaseRow, 2);
    EXPECT_EQ(release::entryLetterRequest().instalment, FirstInstalment);
}

// In GoogleTest a TEST_P body runs only once its suite is instantiated with parameters, so a new
// test in this fixture needs no registration beyond this line.
HV_DB_TEST_SUITE(SaveTest);

} // namespace
