// The deduction window "Nikasa Deduction Form": Show with its checks and order,
// the cells, the search, Update against the heading shown, the action.
#include "savetest.h"

#include "release/deductionwindow.h"
#include "release/openers.h"

#include "frame/kit/wholeread.h"

#include <QCheckBox>
#include <QProgressBar>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

namespace {

using namespace hv;
using namespace hv::test;
using release::DeductionFilter;
using release::DeductionSheet;
using release::DeductionWindow;

const QString Day = QStringLiteral("2081\u00F705\u00F701");

// Four offices on two local levels, each with one saved row of the same release. The amounts are
// chosen so that each heading lists three of the four rows: heading 1 gives SN 2, 1, 3 and heading
// 2 gives SN 1, 3, 4.
class DeductionTest : public EntryWindowFixture {
protected:
    void SetUp() override
    {
        EntryWindowFixture::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function only, so it has
        // to be asked for here before the tables are touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        addLevel(1, QStringLiteral("One"));
        addLevel(2, QStringLiteral("Two"));
        // Account order across levels: Bal (2), Amar (1), Chandra (1), Deep (2).
        addOffice(1, QStringLiteral("Amar"), 1, 20);
        // Bal has the higher SID but the lower numeric account, 10 against Amar's 20, so a listing
        // by SID or by name would come out in another order than the one expected.
        addOffice(2, QStringLiteral("Bal"), 2, 10);
        addOffice(3, QStringLiteral("Chandra"), 1, 30);
        addOffice(4, QStringLiteral("Deep"), 2, 40);
        addHeadings(2);
        addSaved({1, 1, 1, {100, 10}, FirstInstalment, BasicGroup, 0, Day});
        // Nothing under heading 2, so this row drops out when that heading is shown.
        addSaved({2, 1, 2, {200, 0}, FirstInstalment, BasicGroup, 0, Day});
        addSaved({3, 1, 3, {300, 30}, FirstInstalment, BasicGroup, 0, Day});
        addSaved({4, 1, 4, {0, 40}, FirstInstalment, BasicGroup, 0, Day}); // nothing under heading 1
        // This advance sits on the row that heading 1 leaves out. If it were counted there, the
        // total of 5.00 expected in the window test would be 12.00.
        exec(db(), "UPDATE Master SET Advance = 7 WHERE SN = 4");
        // Chandra's advance starts out booked against heading 1, which lets a later Update under
        // heading 2 be seen to move it.
        exec(db(), "UPDATE Master SET Advance = 5, FldNo = 1 WHERE SN = 3");
    }

    // By default every choice is made and valid, and the tests then blank what they need. The rid
    // matters when all is false, where it picks the one local level to list.
    DeductionFilter filter(int heading, bool all = true, int rid = 0)
    {
        DeductionFilter f;
        f.allLevels = all;
        f.rid = rid;
        f.level = BasicGroup;
        f.status = FirstInstalment;
        f.date = Day;
        f.headingId = heading;
        return f;
    }

    // The SN of the listed rows from top to bottom, so one comparison covers both which rows are
    // there and their order.
    QList<int> serials(const DeductionSheet &s)
    {
        QList<int> out;
        for (const DeductionSheet::Row &r : s.rows())
            out << r.sn;
        return out;
    }
};

TEST_P(DeductionTest, ShowChecksItsChoicesInOrder)
{
    DeductionSheet s(db());
    struct Case {
        DeductionFilter f;
        QString message;
    };
    // The first four filters lack one choice each. The last lacks the source, the level and the
    // heading together, and as the source message is expected for it, the source has to be checked
    // before the other two.
    DeductionFilter noLevel = filter(1), noStatus = filter(1), noDate = filter(1), noHeading = filter(0),
                    noSource = filter(0, false, 0);
    noLevel.level.clear();
    noStatus.status.clear();
    noDate.date.clear();
    noSource.level.clear();
    const QList<Case> cases{{noLevel, release::DeductionLevelMsg},
                            {noStatus, release::DeductionStatusMsg},
                            {noDate, release::DeductionDateMsg},
                            {noHeading, release::DeductionHeadingMsg},
                            {noSource, release::DeductionSourceMsg}};
    for (const Case &c : cases) {
        // Messages pile up between cases, so they are cleared to let the comparison prove that one
        // refused Show gives exactly one message.
        say->clear();
        EXPECT_FALSE(s.show(c.f));
        EXPECT_EQ(shown(), QStringList{"C:" + c.message});
    }
    EXPECT_EQ(s.rowCount(), 0);
}

TEST_P(DeductionTest, RowsOfTheHeadingInAccountOrderWithTheirDeductions)
{
    DeductionSheet s(db());
    ASSERT_TRUE(s.show(filter(1)));
    // Deep holds nothing under heading 1 and is not listed, advance or not.
    EXPECT_EQ(serials(s), (QList<int>{2, 1, 3}));
    EXPECT_EQ(s.cellText(0, DeductionSheet::OfficeColumn), "Bal -AC-2_");
    EXPECT_EQ(s.cellText(2, DeductionSheet::AmountColumn), "300.00");
    EXPECT_EQ(s.cellText(2, DeductionSheet::AdvanceColumn), "5.00");
    EXPECT_EQ(s.cellText(2, DeductionSheet::BerujuColumn), "0.00");
    // The amount less both deductions: 300 - 5 - 0 = 295.
    EXPECT_EQ(s.cellText(2, DeductionSheet::RemainingColumn), "295.00");
    // The heading is stored as "H=1"; the column header shows it without the equals sign.
    EXPECT_EQ(s.headerText(DeductionSheet::AmountColumn), "H1");
    // One local level: account order within it.
    ASSERT_TRUE(s.show(filter(1, false, 1)));
    // Amar and Chandra are the offices of local level 1. The rows are renumbered by this Show, so
    // row 0 is Amar from here on, no longer Bal.
    EXPECT_EQ(serials(s), (QList<int>{1, 3}));

    // The cells: 0 typed leaves the cell empty; a negative remainder is shown.
    s.writeCell(0, DeductionSheet::AdvanceColumn, QStringLiteral("0"));
    EXPECT_EQ(s.cellText(0, DeductionSheet::AdvanceColumn), "");
    s.writeCell(0, DeductionSheet::BerujuColumn, QStringLiteral("150"));
    // Amar has 100 under heading 1, no advance left and 150 typed here: 100 - 0 - 150 = -50.
    EXPECT_EQ(s.cellText(0, DeductionSheet::RemainingColumn), "-50.00");
    EXPECT_FALSE(s.editable(0, DeductionSheet::RemainingColumn));
    // The total adds both kinds of deduction over all listed rows: Amar's 150 and Chandra's
    // advance of 5.
    EXPECT_EQ(s.total(), 155.0);
    // The search finds the first match from the top every time.
    EXPECT_EQ(s.search(QStringLiteral("a")), 0);
    EXPECT_EQ(s.search(QStringLiteral("a")), 0);
    EXPECT_EQ(s.search(QStringLiteral("Chandra")), 1);
    // The match is case-sensitive, so the lower-case name finds nothing and gives nullopt rather
    // than a row.
    EXPECT_EQ(s.search(QStringLiteral("chandra")), std::nullopt);

    // Update writes every listed row in one go, booked against heading 1.
    say->clear();
    EXPECT_TRUE(s.update());
    EXPECT_EQ(shown(), QStringList{"I:" + release::UpdatedMsg});
    // Amar's row had no heading booked by the setup, so the 1 in FldNo comes from this Update,
    // along with the deduction typed above.
    const auto r1 = firstRow(db(), "SELECT Advance, Beruju, FldNo FROM Master WHERE SN = 1");
    EXPECT_EQ(doubleOr(r1->value(0)), 0);
    EXPECT_EQ(doubleOr(r1->value(1)), 150);
    EXPECT_EQ(intOr(r1->value(2)), 1);
}

TEST_P(DeductionTest, TwoHeadingsShareOneAdvanceBookedAgainstTheHeadingShown)
{
    DeductionSheet s(db());
    // Bal has no amount under heading 2 and goes, while Deep, missing under heading 1, now
    // appears.
    ASSERT_TRUE(s.show(filter(2)));
    EXPECT_EQ(serials(s), (QList<int>{1, 3, 4}));
    // Chandra's advance entered under heading 1 shows under heading 2.
    EXPECT_EQ(s.cellText(1, DeductionSheet::AdvanceColumn), "5.00");
    // Nothing was typed, yet Update still rebooks the listed rows: Chandra's FldNo goes from 1 to
    // 2 while the advance stays 5. A row holds one advance and one heading number, not a pair for
    // each heading.
    ASSERT_TRUE(s.update());
    EXPECT_EQ(intOr(scalar(db(), "SELECT FldNo FROM Master WHERE SN = 3")), 2);
    EXPECT_EQ(doubleOr(scalar(db(), "SELECT Advance FROM Master WHERE SN = 3")), 5);

    // Nothing listed: nothing written.
    DeductionSheet empty(db());
    say->clear();
    EXPECT_FALSE(empty.update());
    EXPECT_EQ(shown(), QStringList{"I:" + release::RecordNotFoundMsg});

    // A failure half-way writes nothing.
    s.writeCell(0, DeductionSheet::AdvanceColumn, QStringLiteral("9"));
    injectFailure(QStringLiteral("Master"), QStringLiteral("UPDATE"));
    EXPECT_THROW(s.update(), AppError);
    EXPECT_EQ(doubleOr(scalar(db(), "SELECT Advance FROM Master WHERE SN = 1")), 0);
}

TEST_P(DeductionTest, TheWindowShowsEditsAndUpdatesAgainstTheHeadingOfItsShow)
{
    // The window is opened through the opener registered under its action name, so the
    // registration is tested along with the window.
    std::map<QString, FrameOpener> added;
    registerReleaseWindows([&](const QString &action, FrameOpener o) { added[action] = std::move(o); });
    ASSERT_TRUE(added.count(QStringLiteral("Deduction")));
    added[QStringLiteral("Deduction")](area);
    settle();
    auto *d = area->findChild<DeductionWindow *>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), "Nikasa Deduction Form");
    ASSERT_NE(area->activeSubWindow(), nullptr);
    EXPECT_TRUE(area->activeSubWindow()->isMaximized());
    // All four saved rows carry the same day, which is offered once.
    EXPECT_EQ(d->LstDate->count(), 1);
    ASSERT_EQ(d->TxtHeading->count(), 2);
    // The entry starts with the heading number padded to three digits, followed by the name as
    // stored.
    EXPECT_EQ(d->TxtHeading->itemText(1), "002 H=2");

    // With this box checked no single local level has to be picked; the three records below come
    // from both levels.
    d->ChRC->setChecked(true);
    d->TxtLevel->setCurrentText(BasicGroup);
    d->TxtStatus->setCurrentText(FirstInstalment);
    d->LstDate->setCurrentIndex(0);
    d->TxtHeading->setCurrentIndex(0);
    // The watch has to exist before the click: once the Show is over the bar is hidden again and
    // its run could no longer be observed.
    ProgressWatch watch(d->ProgressBar1);
    d->CmdShow->click();
    settle();
    EXPECT_EQ(d->Lblcount->text(), "3 Record(s).");
    EXPECT_EQ(d->ProgressBar1->maximum(), 3);
    EXPECT_TRUE(watch.ranToTheEnd()) << "the bar counts the lines, then hides";
    // Only Chandra's advance is counted; Deep's 7 is on a row not listed under heading 1.
    EXPECT_EQ(d->TxtAmount->text(), "5.00");

    // An advance typed for Amar (row 1).
    d->MSFlexGrid1->setFocus();
    d->MSFlexGrid1->setCurrentIndex(d->MSFlexGrid1->model()->index(1, DeductionSheet::AdvanceColumn));
    // Setting the current index does not emit clicked, so the signal is sent by hand. The window
    // answers it by putting the SID of the clicked row's office into the context.
    emit d->MSFlexGrid1->clicked(d->MSFlexGrid1->model()->index(1, DeductionSheet::AdvanceColumn));
    EXPECT_EQ(ctx().statementSID, 1);
    // The first digit goes to the grid and the rest to the number box. The result of 25.00 shows
    // that the key which starts the edit is kept as its first digit.
    QTest::keyClicks(d->MSFlexGrid1, QStringLiteral("2"));
    settle();
    QTest::keyClicks(d->txtNumber, QStringLiteral("5"));
    QTest::keyClick(d->txtNumber, Qt::Key_Return);
    settle();
    EXPECT_EQ(d->sheet().cellText(1, DeductionSheet::AdvanceColumn), "25.00");
    // Amar's 25 and Chandra's 5; the total follows the edit without a new Show.
    EXPECT_EQ(d->TxtAmount->text(), "30.00");

    // The heading changed after Show: Update books against the heading shown.
    d->TxtHeading->setCurrentIndex(1);
    say->clear();
    d->CmdUpdate->click();
    settle();
    EXPECT_EQ(shown(), QStringList{"I:" + release::UpdatedMsg});
    EXPECT_EQ(intOr(scalar(db(), "SELECT COUNT(*) FROM Master WHERE FldNo = 1 AND SN IN (1, 2, 3)")), 3);
    EXPECT_EQ(doubleOr(scalar(db(), "SELECT Advance FROM Master WHERE SN = 1")), 25);

    // The search makes the first match's advance cell current.
    d->TxtSearch->setText(QStringLiteral("Chandra"));
    d->TxtSearch->setFocus();
    QTest::keyClick(d->TxtSearch, Qt::Key_Return);
    settle();
    // All levels are listed here, so Chandra is in row 2, behind Bal and Amar.
    EXPECT_EQ(d->MSFlexGrid1->currentIndex().row(), 2);
    EXPECT_EQ(d->MSFlexGrid1->currentIndex().column(), DeductionSheet::AdvanceColumn);

    // Ctrl+C copies every selected cell: rows on lines, cells between tabs.
    const auto at = [&](int r, int c) { return d->MSFlexGrid1->model()->index(r, c); };
    d->MSFlexGrid1->setFocus();
    d->MSFlexGrid1->setCurrentIndex(at(1, DeductionSheet::OfficeColumn));
    // The block runs over two rows from the office to the advance column. The expected lines hold
    // three cells, so the amount must be the only column between those two.
    d->MSFlexGrid1->selectionModel()->select(QItemSelection(at(1, DeductionSheet::OfficeColumn),
                                                            at(2, DeductionSheet::AdvanceColumn)),
                                             QItemSelectionModel::ClearAndSelect);
    QTest::keyClick(d->MSFlexGrid1, Qt::Key_C, Qt::ControlModifier);
    settle();
    const DeductionSheet &s = d->sheet();
    const auto line = [&](int r) {
        return QStringList{s.cellText(r, DeductionSheet::OfficeColumn), s.cellText(r, DeductionSheet::AmountColumn),
                           s.cellText(r, DeductionSheet::AdvanceColumn)}
            .join('\t');
    };
    EXPECT_EQ(QGuiApplication::clipboard()->text(), line(1) + "\r\n" + line(2));
    // Checks the third field by value as well, since the comparison above takes its expected text
    // from the same sheet.
    EXPECT_EQ(line(1).section('\t', 2), "25.00");
    d->close();
    settle();
}

// A Show that fails part-way (an advance too large to show, as an old row may
// hold) leaves the grid as it was, and Update books nothing.
TEST_P(DeductionTest, AFailedShowLeavesNothingToUpdate)
{
    std::map<QString, FrameOpener> added;
    registerReleaseWindows([&](const QString &action, FrameOpener o) { added[action] = std::move(o); });
    added[QStringLiteral("Deduction")](area);
    settle();
    auto *d = area->findChild<DeductionWindow *>();
    ASSERT_NE(d, nullptr);
    d->ChRC->setChecked(true);
    d->TxtLevel->setCurrentText(BasicGroup);
    d->TxtStatus->setCurrentText(FirstInstalment);
    d->LstDate->setCurrentIndex(0);
    d->TxtHeading->setCurrentIndex(0);
    d->CmdShow->click();
    settle();
    ASSERT_EQ(d->sheet().rowCount(), 3);

    // Deep is not listed under heading 1, so the grid already shown is untouched by this value.
    // The next Show, under heading 2, has to read it and fails there.
    exec(db(), "UPDATE Master SET Advance = ? WHERE SN = 4", 1e300);
    d->TxtHeading->setCurrentIndex(1);
    say->clear();
    d->CmdShow->click();
    settle();
    EXPECT_EQ(shown(), QStringList{"E:6: Overflow"});
    EXPECT_EQ(d->sheet().rowCount(), 3);
    // The heading goes with the rows: after the failed Show the sheet still answers for heading 1,
    // not for the one now chosen in the list.
    EXPECT_EQ(d->sheet().shownHeading(), 1);
    d->CmdUpdate->click();
    settle();
    // The messages were not cleared after the failed Show, so index 1 is the answer to this
    // Update.
    EXPECT_EQ(shown().value(1), "C:" + NotReadWholeMsg);
    // The single row is Chandra's from the setup. Booking the three rows still in the grid would
    // have made it 3.
    EXPECT_EQ(intOr(scalar(db(), "SELECT COUNT(*) FROM Master WHERE FldNo = 1")), 1);
    EXPECT_EQ(doubleOr(scalar(db(), "SELECT Advance FROM Master WHERE SN = 4")), 1e300);
    d->close();
    settle();
}

HV_DB_TEST_SUITE(DeductionTest);

} // namespace
