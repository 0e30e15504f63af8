// The release draft behind the window "NIKASA DETAILS": listing the offices of a
// new release, reading a saved one back, the marks of amounts already released,
// the cells, totals, status text, search and the checks of Add and the save.
#include "entrytest.h"

#include "district/statementcounter.h"
#include "frame/lookups.h"
#include "release/codes.h"
#include "release/releasedraft.h"

namespace {

using namespace hv;
using namespace hv::test;
using hv::release::EntryBoxes;
using hv::release::EntryMode;
using hv::release::MarkKey;
using hv::release::ReleaseDraft;
namespace legacy = hv::release::legacy;

const QString Today = QStringLiteral("2081\u00F705\u00F710");

class ReleaseDraftTest : public EntryTest {
protected:
    void SetUp() override
    {
        EntryTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addLevel(1, QStringLiteral("Pokhara"));
        addLevel(2, QStringLiteral("Annapurna"));
        addLevel(3, QStringLiteral("Kalika"));
        addLevel(4, QStringLiteral("Lekhnath"));
        addLevel(120, QStringLiteral("Sarangkot"));
        addOffice(1, QStringLiteral("Amar"), 1, 300, 3);
        addOffice(2, QStringLiteral("Bal"), 2, 100, 0);
        addOffice(3, QStringLiteral("Chandra"), 3, 200, 2, true);
        addOffice(4, QStringLiteral("Deurali"), 1, 150, 1);
        addOffice(5, QStringLiteral("Everest"), 4, 50, 4);
        addOffice(6, QStringLiteral("Fewa"), 120, 250, 1);
        addHeadings(3, {3});
        addLetter(1);
    }

    // Boxes of a valid new release of the basic level group, first instalment.
    static EntryBoxes boxes()
    {
        EntryBoxes b;
        b.level = BasicGroup;
        b.status = FirstInstalment;
        b.months = QStringLiteral("0");
        b.letter = QStringLiteral("1");
        b.date = Today;
        return b;
    }

    static QList<int> sids(const ReleaseDraft &d)
    {
        QList<int> out;
        for (const ReleaseDraft::Row &r : d.rows())
            out << r.sid;
        return out;
    }
};

TEST_P(ReleaseDraftTest, ListsTheOfficesOfTheChosenLocalLevelsInAccountNumberOrder)
{
    addSaved({40, 7, 1, {10}});
    ReleaseDraft d(db());
    d.listOffices(1, {});
    EXPECT_EQ(sids(d), (QList<int>{4, 1}));
    // The first row shows the next free serial, each next row one more.
    EXPECT_EQ(d.rows().at(0).serial, 41);
    EXPECT_EQ(d.rows().at(1).serial, 42);
    EXPECT_EQ(d.cellText(1, ReleaseDraft::OfficeColumn), QStringLiteral("Amar") + legacy::kStaffCountSeparator.toString() + "3");
    EXPECT_EQ(d.cellText(1, ReleaseDraft::AccountColumn), "AC-1");
    EXPECT_EQ(d.cellText(1, d.officeIdColumn()), "1");
    EXPECT_EQ(d.cellText(1, d.levelIdColumn()), "1");
    EXPECT_EQ(d.cellText(1, 3), "");

    d.listOffices(0, {}); // every office: ChRC
    EXPECT_EQ(sids(d), (QList<int>{5, 2, 4, 3, 6, 1}));
    EXPECT_TRUE(d.rows().at(3).locked);
    EXPECT_EQ(d.loadedOffices(), (QList<int>{5, 2, 4, 3, 6, 1}));

    // Three local levels picked: their offices by account number, not grouped by level.
    d.listOffices(0, {1, 2, 3});
    EXPECT_EQ(sids(d), (QList<int>{2, 4, 3, 1}));
    // A local level above 99 is taken by its id, not by the item's first characters.
    d.listOffices(0, {120});
    EXPECT_EQ(sids(d), QList<int>{6});
    EXPECT_EQ(d.rows().at(0).serial, 41);
}

TEST_P(ReleaseDraftTest, ListingAndReloadTakeAFixedNumberOfStatements)
{
    for (int sid = 10; sid < 40; ++sid) {
        addOffice(sid, QStringLiteral("Office %1").arg(sid), 1 + sid % 3, 1000 + sid, sid % 4);
        addSaved({sid, 9, sid, {100, 0, 50}});
    }
    ReleaseDraft d(db());
    hv::district::SqliteStatementCounter counter(db());
    if (!counter.available())
        GTEST_SKIP() << "statements are counted on SQLite";
    d.listOffices(0, {});
    EXPECT_EQ(d.rowCount(), 36);
    EXPECT_EQ(counter.count(), 2); // the next serial and the offices with their staff counts
    counter.reset();
    ASSERT_TRUE(d.show(9));
    EXPECT_EQ(d.rowCount(), 30);
    EXPECT_EQ(counter.count(), 1);
    counter.reset();
    d.examineColumn(3, {BasicGroup, FirstInstalment, 0});
    EXPECT_EQ(counter.count(), 1);
}

TEST_P(ReleaseDraftTest, ASavedReleaseComesBackWithItsBoxesAndItsAmounts)
{
    QList<int> offices;
    for (int sid = 10; sid < 22; ++sid) {
        addOffice(sid, QStringLiteral("Office %1").arg(sid), 2, 2000 + sid, 1);
        addSaved({100 + sid, 12, sid, {sid == 10 ? 0.0 : 1000.5, 0, 250}, MonthlyRelease, SecondaryGroup, 5,
                  QStringLiteral("2081\u00F704\u00F702"), 1});
        offices << sid;
    }
    ReleaseDraft d(db());
    const auto shown = d.show(12);
    ASSERT_TRUE(shown);
    EXPECT_EQ(d.rowCount(), 12);
    EXPECT_EQ(sids(d), offices);
    EXPECT_EQ(shown->tranId, 12);
    EXPECT_EQ(shown->level, SecondaryGroup);
    EXPECT_EQ(shown->status, MonthlyRelease);
    EXPECT_EQ(shown->month, 5);
    EXPECT_EQ(shown->date, QStringLiteral("2081\u00F704\u00F702"));
    EXPECT_EQ(shown->letter, 1);
    EXPECT_EQ(shown->rid, 2);
    EXPECT_EQ(shown->source, "Annapurna");
    EXPECT_EQ(d.shownTranId(), 12);
    EXPECT_EQ(ctx().salaryTranID, 12);
    // The serial is the row's SN, the account its AcNo as typed; zero amounts are empty cells.
    EXPECT_EQ(d.rows().at(0).serial, 110);
    EXPECT_EQ(d.cellText(0, ReleaseDraft::AccountColumn), "AC-10");
    EXPECT_EQ(d.cellText(0, 3), "");
    EXPECT_EQ(d.cellText(0, 4), "");
    EXPECT_EQ(d.cellText(0, 5), "250.00");
    EXPECT_EQ(d.cellText(1, 3), "1000.50");
    EXPECT_EQ(d.grandTotal(), 11 * 1000.5 + 12 * 250);

    // A number with no rows: an empty grid and no release shown.
    EXPECT_FALSE(d.show(99));
    EXPECT_EQ(d.rowCount(), 0);
    EXPECT_EQ(d.shownTranId(), 0);
    EXPECT_EQ(d.grandTotal(), 0);
}

TEST_P(ReleaseDraftTest, AReloadShowsEveryRowOfTheReleaseAlsoOfAnOfficeSinceRemoved)
{
    addSaved({1, 3, 1, {100}});
    addSaved({2, 3, 4, {200}});
    addSaved({3, 3, 77, {300}}); // no such office any more
    ReleaseDraft d(db());
    ASSERT_TRUE(d.show(3));
    // An edit rewrites the release's rows by their order: none may be left out.
    EXPECT_EQ(sids(d), (QList<int>{1, 4, 77}));
    EXPECT_EQ(d.cellText(2, 3), "300.00");
    EXPECT_EQ(d.cellText(2, ReleaseDraft::AccountColumn), "");
}

TEST_P(ReleaseDraftTest, EightHeadingsGiveThirteenColumns)
{
    for (int id = 4; id <= 8; ++id) {
        exec(db(), "INSERT INTO Remarks (RemID, Expenses, Remarks, BN) VALUES (?, ?, 'R', '0')",
             QVariantList{id, QStringLiteral("H%1").arg(id)});
        QSqlDatabase b = db();
        addExpenseColumn(b, id);
    }
    ReleaseDraft d(db());
    EXPECT_EQ(d.headingCount(), 8);
    EXPECT_EQ(d.columnCount(), 13);
    EXPECT_EQ(d.headerText(3), "H1"); // "=" taken out of the heading's name
    EXPECT_EQ(d.headerText(10), "H8");
    EXPECT_EQ(d.headerText(0), legacy::kSerialCaption.toString());
    const GridData g = d.exportData();
    EXPECT_EQ(g.hidden, (QList<bool>{false, false, false, false, false, false, false, false, false, false, false, true, true}));
}

TEST_P(ReleaseDraftTest, MarksTheOfficesAlreadyPaidUnderTheHeading)
{
    // First instalment, basic level: offices 1 and 4 hold heading-2 amounts; 5 only a
    // negative one, 2 only under another group, 3 only under another instalment.
    addSaved({1, 1, 1, {0, 500}});
    addSaved({2, 1, 4, {0, 20}});
    addSaved({3, 2, 5, {0, -40}});
    addSaved({4, 3, 2, {0, 90}, FirstInstalment, SecondaryGroup});
    addSaved({5, 4, 3, {0, 90}, SecondInstalment});
    ReleaseDraft d(db());
    d.listOffices(0, {});
    const MarkKey key{BasicGroup, FirstInstalment, 0};
    d.examineColumn(4, key);
    EXPECT_TRUE(d.examined(4));
    QList<int> marked;
    for (int r = 0; r < d.rowCount(); ++r)
        if (d.back(r, 4) == ReleaseDraft::Back::Released)
            marked << d.rows().at(r).sid;
    EXPECT_EQ(marked, (QList<int>{4, 1}));
    EXPECT_EQ(d.back(0, 3), ReleaseDraft::Back::Plain); // heading 1 is not examined yet
    EXPECT_EQ(d.releasedOffices(1, key), QSet<int>{});
}

TEST_P(ReleaseDraftTest, MonthlyReleasesCountTheirMonthSundryReleasesNothing)
{
    addSaved({1, 1, 1, {70}, MonthlyRelease, BasicGroup, 5});
    addSaved({2, 2, 4, {70}, MonthlyRelease, BasicGroup, 6});
    addSaved({3, 3, 5, {70}, SundryRelease, BasicGroup, 0});
    ReleaseDraft d(db());
    EXPECT_EQ(d.releasedOffices(1, {BasicGroup, MonthlyRelease, 5}), QSet<int>{1});
    EXPECT_EQ(d.releasedOffices(1, {BasicGroup, MonthlyRelease, 0}), (QSet<int>{1, 4}));
    EXPECT_EQ(d.releasedOffices(1, {BasicGroup, SundryRelease, 0}), QSet<int>{});
    // The month counts for monthly releases only.
    addSaved({4, 4, 2, {70}, FirstInstalment, BasicGroup, 9});
    EXPECT_EQ(d.releasedOffices(1, {BasicGroup, FirstInstalment, 5}), QSet<int>{2});

    d.listOffices(0, {});
    d.examineColumn(3, {BasicGroup, SundryRelease, 0});
    EXPECT_TRUE(d.examined(3)); // examined, nothing marked
    for (int r = 0; r < d.rowCount(); ++r)
        EXPECT_EQ(d.back(r, 3), ReleaseDraft::Back::Plain);
}

TEST_P(ReleaseDraftTest, WhichCellsTheEditorMayOpen)
{
    addSaved({1, 1, 1, {100, 0, 0}});
    ReleaseDraft d(db());
    EntryBoxes b = boxes();
    b.allLevels = true;
    ASSERT_EQ(d.add(b).kind, ReleaseDraft::AddOutcome::Listed);
    EXPECT_EQ(d.mode(), EntryMode::Adding);
    const int amar = int(sids(d).indexOf(1)), bal = int(sids(d).indexOf(2));
    // No row selected yet, and the column not examined yet: closed.
    EXPECT_FALSE(d.canOpen(bal, 3));
    d.setCurrent(bal);
    EXPECT_FALSE(d.canOpen(bal, 3));
    d.examineColumn(3, d.markKey(b));
    d.examineColumn(5, d.markKey(b));
    EXPECT_TRUE(d.canOpen(bal, 3));
    EXPECT_FALSE(d.canOpen(amar, 3)); // already paid under heading 1
    EXPECT_FALSE(d.canOpen(bal, 5));  // a salary heading: its amounts come from the salary sheet
    EXPECT_FALSE(d.canOpen(bal, ReleaseDraft::OfficeColumn));
    EXPECT_FALSE(d.canOpen(bal, d.officeIdColumn()));

    // Browsing, the editor stays closed.
    d.cancelAdd();
    EXPECT_EQ(d.mode(), EntryMode::Browsing);
    EXPECT_EQ(d.rowCount(), 0);

    // While a shown release is edited its own amounts are repainted white and open.
    ASSERT_TRUE(d.show(1));
    d.setCurrent(0);
    d.examineColumn(3, {BasicGroup, FirstInstalment, 0});
    EXPECT_EQ(d.back(0, 3), ReleaseDraft::Back::Released);
    EXPECT_FALSE(d.canOpen(0, 3));
    d.startEditing();
    EXPECT_EQ(ctx().salaryTranID, 1);
    EXPECT_FALSE(d.examined(3));
    d.examineColumn(3, {BasicGroup, FirstInstalment, 0});
    EXPECT_EQ(d.back(0, 3), ReleaseDraft::Back::Repainted);
    EXPECT_TRUE(d.canOpen(0, 3));
    d.cancelEditing();
    EXPECT_EQ(ctx().salaryTranID, 0);
}

TEST_P(ReleaseDraftTest, AFailedLookUpMarksNothingAndKeepsTheColumnClosed)
{
    addSaved({1, 1, 1, {100}});
    // Heading 4 is listed, but its money column is missing: its look-up fails.
    exec(db(), "INSERT INTO Remarks (RemID, Expenses, Remarks, BN) VALUES (4, 'H4', 'R', '0')");
    ReleaseDraft d(db());
    EntryBoxes b = boxes();
    b.allLevels = true;
    ASSERT_EQ(d.add(b).kind, ReleaseDraft::AddOutcome::Listed);
    d.setCurrent(0);
    EXPECT_THROW(d.examineColumn(6, d.markKey(b)), AppError);
    EXPECT_FALSE(d.examined(6));
    EXPECT_FALSE(d.canOpen(0, 6));
    QSqlDatabase c = db();
    addExpenseColumn(c, 4);
    exec(db(), QStringLiteral("UPDATE Master SET %1 = 30 WHERE SID = 5").arg(expenseColumnName(4)));
    d.examineColumn(6, d.markKey(b));
    EXPECT_TRUE(d.examined(6));
    EXPECT_TRUE(d.canOpen(1, 6));
}

TEST_P(ReleaseDraftTest, AListingOrReloadThatFailsLeavesAnEmptyGridWhileBrowsing)
{
    addSaved({1, 1, 1, {100, 5}});
    ReleaseDraft d(db());
    EntryBoxes b = boxes();
    b.allLevels = true;
    ASSERT_EQ(d.add(b).kind, ReleaseDraft::AddOutcome::Listed);
    EXPECT_EQ(d.rowCount(), 6);
    d.cancelAdd();
    exec(db(), "ALTER TABLE School RENAME TO School2");
    EXPECT_THROW(d.add(b), AppError);
    EXPECT_EQ(d.mode(), EntryMode::Browsing);
    EXPECT_EQ(d.rowCount(), 0);
    exec(db(), "ALTER TABLE School2 RENAME TO School");

    ASSERT_TRUE(d.show(1));
    exec(db(), QStringLiteral("ALTER TABLE Master DROP COLUMN %1").arg(expenseColumnName(2)));
    EXPECT_THROW(d.show(1), AppError); // the release's amounts cannot be read
    EXPECT_EQ(d.rowCount(), 0);
    EXPECT_EQ(d.shownTranId(), 0);
}

TEST_P(ReleaseDraftTest, TypedAmountsTotalsAndTheStatusText)
{
    ReleaseDraft d(db());
    d.listOffices(1, {});
    d.writeCell(0, 3, QStringLiteral("1500"));
    EXPECT_EQ(d.cellText(0, 3), "1500.00");
    d.writeCell(0, 4, QStringLiteral("0"));
    EXPECT_EQ(d.cellText(0, 4), "");
    d.writeCell(0, 3, QStringLiteral("1000"));
    d.writeCell(0, 4, QStringLiteral("250.5"));
    d.writeCell(1, 3, QStringLiteral("0.005"));
    EXPECT_EQ(d.cellText(1, 3), "0.01"); // to the paisa, half away from zero
    d.writeCell(1, 4, QStringLiteral("-3"));
    EXPECT_EQ(d.cellText(1, 4), "");
    EXPECT_DOUBLE_EQ(d.rowTotal(0), 1250.5);
    EXPECT_DOUBLE_EQ(d.columnTotal(3), 1000.01);
    EXPECT_DOUBLE_EQ(d.grandTotal(), 1250.51);
    EXPECT_EQ(d.statusText(0), "Total: 1250.5, Bank: NB (AC-4)");
    d.clearCell(0, 4);
    EXPECT_EQ(d.statusText(0), "Total: 1000, Bank: NB (AC-4)");

    // No bank code, or no office: no bank text.
    exec(db(), "UPDATE School SET BCode = NULL WHERE SID = 1");
    EXPECT_EQ(d.bankText(1), "");
    EXPECT_EQ(d.bankText(999), "");

    // An empty grid: total 0.
    ReleaseDraft empty(db());
    EXPECT_EQ(empty.grandTotal(), 0);
    EXPECT_EQ(empty.statusText(0), "");
}

TEST_P(ReleaseDraftTest, SearchesOfficeNamesAndAccountsFromTheStartRow)
{
    ReleaseDraft d(db());
    d.listOffices(0, {}); // Everest, Bal, Deurali, Chandra, Fewa, Amar
    auto hit = d.search(QStringLiteral("al"));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->row, 1); // "Bal"
    EXPECT_EQ(hit->column, ReleaseDraft::OfficeColumn);
    EXPECT_TRUE(d.rows().at(1).boldName);
    hit = d.search(QStringLiteral("al"));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->row, 2); // Deurali
    EXPECT_FALSE(d.search(QStringLiteral("al")));
    // Case counts; the account column is searched after the name.
    hit = d.search(QStringLiteral("AC-6"));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->row, 4);
    EXPECT_EQ(hit->column, ReleaseDraft::AccountColumn);
    EXPECT_TRUE(d.rows().at(4).boldAccount);
    EXPECT_FALSE(d.search(QStringLiteral("AC-6")));
    d.setSearchStart(0);
    hit = d.search(QStringLiteral("AC-6"));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->row, 4);
    EXPECT_FALSE(d.search(QStringLiteral("everest")));
}

TEST_P(ReleaseDraftTest, AddChecksInTheirOrder)
{
    ReleaseDraft d(db());
    // Some local levels ticked, none picked.
    EntryBoxes b = boxes();
    b.someLevels = true;
    EXPECT_EQ(d.add(b).kind, ReleaseDraft::AddOutcome::Refused);
    EXPECT_EQ(shown(), QStringList{"C:" + release::PickLocalLevelsMsg});
    // No right to add.
    say->clear();
    login(Viewer);
    b.pickedRids = {1, 120};
    EXPECT_EQ(d.add(b).kind, ReleaseDraft::AddOutcome::Refused);
    EXPECT_EQ(shown(), QStringList{"C:" + NoAddAuthority});
    EXPECT_EQ(ctx().selectedRIDs, "1,120");
    login(Clerk);
    // No local level at all.
    say->clear();
    b = boxes();
    auto out = d.add(b);
    EXPECT_EQ(out.refusal.focus, release::EntryBox::Source);
    EXPECT_EQ(shown(), QStringList{"I:" + release::TypeLocalLevelMsg});
    EXPECT_EQ(ctx().selectedRIDs, "");
    // No level group.
    say->clear();
    b.source = QStringLiteral("Pokhara");
    b.rid = 1;
    b.level.clear();
    out = d.add(b);
    EXPECT_EQ(out.refusal.focus, release::EntryBox::Level);
    EXPECT_EQ(shown(), QStringList{"I:" + release::PickLevelGroupMsg});
    // A date with a wrong month: the date box's own message first.
    say->clear();
    b.level = BasicGroup;
    b.date = QStringLiteral("2081\u00F713\u00F701");
    out = d.add(b);
    EXPECT_EQ(out.refusal.focus, release::EntryBox::Date);
    EXPECT_EQ(shown().size(), 2);
    EXPECT_EQ(shown().last(), "I:" + release::EnterCurrentDateMsg);
    // An untouched date box: no message of its own.
    say->clear();
    b.date = QStringLiteral("====\u00F7==\u00F7==");
    out = d.add(b);
    EXPECT_EQ(shown(), QStringList{"I:" + release::EnterCurrentDateMsg});
    EXPECT_EQ(out.refusal.date.newText, EmptyDateBS);
    EXPECT_EQ(d.mode(), EntryMode::Browsing);
    // Listed, then the same button cancels.
    say->clear();
    b.date = Today;
    EXPECT_EQ(d.add(b).kind, ReleaseDraft::AddOutcome::Listed);
    EXPECT_EQ(sids(d), (QList<int>{4, 1}));
    EXPECT_EQ(d.add(b).kind, ReleaseDraft::AddOutcome::Cancelled);
    EXPECT_EQ(d.mode(), EntryMode::Browsing);
    EXPECT_EQ(d.rowCount(), 0);
    EXPECT_TRUE(shown().isEmpty());
}

TEST_P(ReleaseDraftTest, AnUnknownLocalLevelListsEveryOfficeAndTheSaveRefusesIt)
{
    ReleaseDraft d(db());
    EntryBoxes b = boxes();
    b.source = QStringLiteral("Nowhere");
    b.rid = 0; // the name matched no local level
    ASSERT_EQ(d.add(b).kind, ReleaseDraft::AddOutcome::Listed);
    EXPECT_EQ(d.rowCount(), 6);
    const auto refusal = d.checkSave(b);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->focus, release::EntryBox::Source);
    EXPECT_EQ(shown(), QStringList{"I:" + release::PickLocalLevelsMsg});
    // All local levels ticked passes that check.
    b.allLevels = true;
    say->clear();
    EXPECT_FALSE(d.checkSave(b));
    EXPECT_TRUE(shown().isEmpty());
}

TEST_P(ReleaseDraftTest, SaveChecksInTheirOrder)
{
    ReleaseDraft d(db());
    EntryBoxes b = boxes();
    b.rid = 1;
    const auto refusedWith = [&](const EntryBoxes &x) {
        say->clear();
        const auto r = d.checkSave(x);
        return r ? shown().last() : QString();
    };
    EntryBoxes x = b;
    x.level = QStringLiteral("k|f=");
    x.status.clear();
    EXPECT_EQ(refusedWith(x), "I:" + release::ProperLevelMsg);
    x.level = BasicGroup;
    EXPECT_EQ(refusedWith(x), "I:" + release::ProperTypeMsg);
    x.status = MonthlyRelease;
    x.date = QStringLiteral("2081\u00F700\u00F700");
    EXPECT_EQ(refusedWith(x), "I:" + release::EnterValidDateMsg);
    x.date = Today;
    x.letter = QStringLiteral("7");
    EXPECT_EQ(refusedWith(x), "I:" + release::ProperLetterMsg);
    x.letter = QStringLiteral("1");
    EXPECT_EQ(refusedWith(x), "");
}

TEST_P(ReleaseDraftTest, TheReloadAreaLists)
{
    addSaved({1, 1, 1, {100}, FirstInstalment, BasicGroup, 0, QStringLiteral("2081\u00F704\u00F702")});
    addSaved({2, 2, 2, {100}, FirstInstalment, BasicGroup, 0, QStringLiteral("2081\u00F704\u00F701")});
    addSaved({3, 3, 4, {0}, FirstInstalment, BasicGroup, 0, QStringLiteral("2081\u00F704\u00F703")});
    addSaved({4, 4, 4, {10}, FirstInstalment, BasicGroup, 0, QStringLiteral("2081\u00F704\u00F702")});
    ReleaseDraft d(db());
    // Dates whose releases hold an amount, ascending.
    EXPECT_EQ(d.releaseDates(0), (QStringList{QStringLiteral("2081\u00F704\u00F701"), QStringLiteral("2081\u00F704\u00F702")}));
    EXPECT_EQ(d.releaseDates(1), QStringList{QStringLiteral("2081\u00F704\u00F702")});
    EXPECT_EQ(d.releaseNumbers(0, {}), (QList<int>{1, 2, 3, 4}));
    EXPECT_EQ(d.releaseNumbers(1, QStringLiteral("2081\u00F704\u00F702")), (QList<int>{1, 4}));
    EXPECT_EQ(d.releaseNumbers(0, QStringLiteral("===;a}===")), (QList<int>{1, 2, 3, 4}));
    EXPECT_EQ(d.localLevels().last().item(), "120 Sarangkot");
    EXPECT_EQ(d.localLevels().first().item(), "01 Pokhara");
    EXPECT_EQ(d.letterIds(), QList<int>{1});
}

HV_DB_TEST_SUITE(ReleaseDraftTest);

} // namespace
