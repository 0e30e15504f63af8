/*
 * Checks SummaryReport and the free functions beside it against a database of three offices and
 * the releases a test adds. A test fills the public boxes with filters, calls show() or
 * loadData(), then reads the headings, the list lines, the enabled flags and the messages gathered
 * in shown(). The report keeps its list and highlight from one load to the next, so the order of
 * steps within a test matters. Expected rows are written as printed text, which pins the rounding
 * and the column order as well as the sums.
 */
#include "reports/releasetest.h"

#include "letters/summary.h"
#include "letters/texts.h"

using namespace hv;
using namespace hv::letters;
using namespace hv::test;

namespace {

// Plants the headings and offices the tests share. Releases are left to the tests, because the
// sums and even the set of columns depend on them.
class SummaryTest : public ReleaseTest {
protected:
    void SetUp() override
    {
        ReleaseTest::SetUp();
        // A skip or fatal failure raised inside the base SetUp() ends only that function, not this
        // one. Without this check the rows below would be written although the base has given up.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The position of an amount in a release is its heading: {100, 50.25, 0} is 100 under H1,
        // 50.25 under H2 and nothing under the third.
        addHeadings(3);
        // After key and name come the local level, the bank, the account number used for sorting
        // and the account as text. The numbers 300, 100, 200 make account order read 2, 3, 1, so
        // it can't be mistaken for key or name order. Office 2 has no account text, which the list
        // prints as 0.
        addOffice(1, QStringLiteral("Adarsha"), 1, 1, 300, QStringLiteral("AC-1"));
        addOffice(2, QStringLiteral("Bal Kalyan"), 1, 2, 100, QString());
        addOffice(3, QStringLiteral("Chandra"), 2, 1, 200, QStringLiteral("AC-3"));
    }

    SummaryReport report() { return SummaryReport(db()); }

    // Each list line as its cells joined by "|".
    static QStringList lines(const reports::ReportList &l)
    {
        QStringList out;
        for (const reports::ReportLine &line : l.lines)
            out << line.cells.join(QLatin1Char('|'));
        return out;
    }
};

} // namespace

TEST_P(SummaryTest, AnEmptyDateBoxLoadsNoHeadingAndNoRecord)
{
    // A release is its key, release number, office, date, type and amounts by heading; the level,
    // the advance and the beruju may follow.
    addRelease({1, 1, 1, D1, First, {100, 0, 0}});
    SummaryReport s = report();
    s.boxes.status = First;
    // The missing date is reported twice, once by the headings and once by the records, so a
    // failed heading load does not stop the second message.
    EXPECT_FALSE(s.show());
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("C:Heading can't be loaded."), QStringLiteral("C:Record not found.")}));
    EXPECT_TRUE(s.list().lines.isEmpty());

    // A date from the list loads; emptying the box again keeps the list as it was.
    s.boxes.date = D1;
    ASSERT_TRUE(s.show());
    s.boxes.date.clear();
    // shown() would otherwise still hold the two messages of the first attempt, and the size check
    // below would count them too.
    say->clear();
    EXPECT_FALSE(s.loadData());
    EXPECT_EQ(shown().size(), 2);
    EXPECT_EQ(s.list().dataCount(), 1);
}

TEST_P(SummaryTest, ShowAcceptsOnlyTheReleaseTypesOfTheList)
{
    addRelease({1, 1, 1, D1, First, {100}});
    SummaryReport s = report();
    s.boxes.date = D1;
    // The single message shows that the type check ends show() before any loading: the heading and
    // record messages do not follow it.
    for (const QString &type : {QString(), QStringLiteral("k|y")}) {
        say->clear();
        s.boxes.status = type;
        EXPECT_FALSE(s.show());
        EXPECT_EQ(shown(), QStringList{QStringLiteral("I:Select Disbursement Type from the list.")});
    }
    for (const QString &type : {First, AllTypes}) {
        s.boxes.status = type;
        EXPECT_TRUE(s.show()) << qPrintable(type);
    }
    // Monthly passes the check; nothing of that type was released on the date.
    say->clear();
    s.boxes.status = Monthly;
    EXPECT_FALSE(s.show());
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("C:Heading can't be loaded."), QStringLiteral("C:Record not found.")}));
}

TEST_P(SummaryTest, TwoReleaseTypesOfOneDateMakeOneRowAndTheListEndsWithItsTotal)
{
    // Office 1 has two releases on D1 that fold into one row: H1 is 100 + 10 = 110, H2 is 50.25,
    // the deduction is 20 and the net is 110 + 50.25 - 20 = 140.25. Release 4 lies on D2, so its 7
    // must not reach the H1 total.
    addRelease({1, 1, 1, D1, First, {100, 50.25, 0}, Primary, 20});
    addRelease({2, 2, 1, D1, Second, {10, 0, 0}});
    addRelease({3, 2, 2, D1, Second, {0, 5, 0}});
    addRelease({4, 3, 3, D2, First, {7, 0, 0}});
    SummaryReport s = report();
    s.boxes.date = D1;
    s.boxes.status = AllTypes;
    ASSERT_TRUE(s.show());
    // Heading 3 carries nothing on that date: no column.
    EXPECT_EQ(s.headings().names, (QStringList{QStringLiteral("H1"), QStringLiteral("H2")}));
    // A separator fills the cells up to the net amount with equal signs and leaves the last two
    // blank. One stands before the total and one after it, so the total is the last line but one.
    const QString sep = QStringLiteral("===========|================|") + QString(54, QLatin1Char('=')) +
                        QStringLiteral("|================|================|================|================|================| | ");
    EXPECT_EQ(lines(s.list()),
              (QStringList{QStringLiteral("2|") + D1 + QStringLiteral("|Bal Kalyan|0|0.00|5.00|0.00|5.00| | "),
                           QStringLiteral("1|") + D1 + QStringLiteral("|Adarsha|AC-1|110.00|50.25|20.00|140.25| | "),
                           sep, QStringLiteral(" | |hDdfM | |110.00|55.25|20.00|145.25| | "), sep}));
    // Cells 0 to 3 are fixed, the headings start at 4, and the rest follow them. Two headings put
    // the deduction at 6, the net at 7 and the hidden column at 8; with one heading each of these
    // sits one place further left.
    EXPECT_EQ(s.list().columns.at(6).caption, DeductionCaption);
    EXPECT_TRUE(s.list().columns.at(8).hidden);
    EXPECT_TRUE(s.list().lines.at(0).ticked);
    EXPECT_FALSE(s.list().lines.at(3).ticked);
    EXPECT_TRUE(s.previewEnabled && s.printSelectedEnabled && s.printLettersEnabled && s.registerEnabled);
}

TEST_P(SummaryTest, WithoutADateEachOfficeSumsEveryDateAndTheDateColumnReadsAll)
{
    addRelease({1, 1, 1, D1, First, {100}});
    addRelease({2, 2, 1, D2, First, {40}});
    SummaryReport s = report();
    s.boxes.date = AllEntry;
    s.boxes.status = First;
    ASSERT_TRUE(s.show());
    // The two dates give one row, not two: 100 on D1 plus 40 on D2 is 140.00.
    ASSERT_EQ(s.list().dataCount(), 1);
    EXPECT_EQ(s.list().lines.at(0).cells.at(1), AllEntry);
    EXPECT_EQ(s.list().lines.at(0).cells.at(4), QStringLiteral("140.00"));
}

TEST_P(SummaryTest, AHeadingSummingToZeroGetsNoColumnAndOneOutsideTheFiltersShowsZeros)
{
    // Heading 2 cancels out over the date; heading 3 is paid only to the office of local level 2.
    addRelease({1, 1, 1, D1, First, {100, 30, 0}});
    addRelease({2, 1, 2, D1, First, {50, -30, 0}});
    addRelease({3, 2, 3, D1, First, {0, 0, 80}, Secondary});
    SummaryReport s = report();
    s.boxes.date = D1;
    s.boxes.status = First;
    // Local level 1 keeps offices 1 and 2, yet the columns are chosen from the whole date. H2 sums
    // to 30 - 30 = 0 and drops out; heading 3 sums to 80 through office 3 and stays, though
    // neither listed office has anything there.
    s.boxes.localLevels = QStringLiteral("1");
    ASSERT_TRUE(s.show());
    EXPECT_EQ(s.headings().ids, (QList<int>{1, 3}));
    ASSERT_EQ(s.list().dataCount(), 2);
    // Cell 5 belongs to heading 3 here, because heading 2 has no column.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(s.list().lines.at(i).cells.at(5), QStringLiteral("0.00"));

    // The same with the level, bank and release-number filters.
    for (auto narrow : std::initializer_list<std::function<void(SummaryBoxes &)>>{
             [](SummaryBoxes &b) { b.level = Primary; }, [](SummaryBoxes &b) { b.bank = QStringLiteral("02 Nabil"); },
             [](SummaryBoxes &b) { b.releaseNo = QStringLiteral("1"); }}) {
        // Fresh boxes drop the filter of the round before, so each round tests one filter alone.
        s.boxes = SummaryBoxes{};
        s.boxes.date = D1;
        s.boxes.status = First;
        narrow(s.boxes);
        ASSERT_TRUE(s.show());
        EXPECT_EQ(s.headings().ids, (QList<int>{1, 3}));
        EXPECT_EQ(s.list().lines.at(0).cells.at(5), QStringLiteral("0.00"));
    }
}

TEST_P(SummaryTest, HalfTheReleaseHalvesEveryAmountAndTheTotalAddsThePrintedCells)
{
    addRelease({1, 1, 1, D1, First, {100.01, 0, 0}, Primary, 0.03});
    addRelease({2, 1, 2, D1, First, {100.01, 0, 0}});
    SummaryReport s = report();
    s.boxes.date = D1;
    s.boxes.status = First;
    s.boxes.release = QStringLiteral("50");
    ASSERT_TRUE(s.show());
    // 100.01 / 2 prints 50.01 on each line, so the total reads 100.02.
    EXPECT_EQ(s.list().lines.at(1).cells.mid(4, 3),
              (QStringList{QStringLiteral("50.01"), QStringLiteral("0.02"), QStringLiteral("49.99")}));
    EXPECT_EQ(s.list().lines.at(0).cells.mid(4, 3),
              (QStringList{QStringLiteral("50.01"), QStringLiteral("0.00"), QStringLiteral("50.01")}));
    // Halving the sum instead would give 200.02 / 2 = 100.01, which would not match the two lines
    // printed above it.
    EXPECT_EQ(s.list().lines.at(3).cells.mid(4, 3),
              (QStringList{QStringLiteral("100.02"), QStringLiteral("0.02"), QStringLiteral("100.00")}));
}

TEST_P(SummaryTest, AHalfPaisaNetRoundsUpOnItsExactValue)
{
    // 1355.08 less 123.45 is 1231.63; half of it is 615.815 exactly, shown 615.82.
    addRelease({1, 1, 1, D1, First, {1355.08, 0, 0}, Primary, 123.45});
    SummaryReport s = report();
    s.boxes.date = D1;
    s.boxes.status = First;
    s.boxes.release = QStringLiteral("50");
    ASSERT_TRUE(s.show());
    // The deduction is 123.45 / 2 = 61.725, printed 61.73. Subtracting the printed cells would
    // give 677.54 - 61.73 = 615.81, so the net has to come from the unrounded amounts. Doubles
    // can't hold 615.815 exactly, so the rounding must not depend on which side of the half the
    // binary value falls.
    EXPECT_EQ(s.list().lines.at(0).cells.mid(4, 3),
              (QStringList{QStringLiteral("677.54"), QStringLiteral("61.73"), QStringLiteral("615.82")}));
    // The total adds the printed cells.
    EXPECT_EQ(s.list().lines.at(2).cells.at(6), QStringLiteral("615.82"));
}

TEST_P(SummaryTest, TheReleasePercentageKeepsAHundredAtMostAndScalesWhatIsTyped)
{
    // Each pair is the text typed and the text left in the box. Only the number above 100 is
    // replaced; a negative number and a text that is no number come back as typed, so later steps
    // have to cope with both.
    const QList<QPair<QString, QString>> leaving{{QStringLiteral("150"), QStringLiteral("100")},
                                                 {QStringLiteral("100"), QStringLiteral("100")},
                                                 {QStringLiteral("50"), QStringLiteral("50")},
                                                 {QStringLiteral("-20"), QStringLiteral("-20")},
                                                 {QStringLiteral("abc"), QStringLiteral("abc")}};
    for (const auto &c : leaving)
        EXPECT_EQ(clampPercent(c.first), c.second);
    EXPECT_EQ(atPercent(200, 100), 200);
    EXPECT_EQ(atPercent(200, 0), 0);
    // Scaling sets no limits of its own: -20 percent of 200 is -40.
    EXPECT_EQ(atPercent(200, -20), -40);
    SummaryBoxes b;
    // Text that is no number counts as 0 percent instead of failing.
    b.release = QStringLiteral("abc");
    EXPECT_EQ(releasePercent(b), 0);
}

TEST_P(SummaryTest, TheTickedOfficesFollowTheTicksOfOfficeRowsOnly)
{
    addRelease({1, 1, 1, D1, First, {100}});
    addRelease({2, 1, 2, D1, First, {200}});
    addRelease({3, 1, 3, D1, First, {300}});
    SummaryReport s = report();
    s.boxes.date = D1;
    s.boxes.status = First;
    ASSERT_TRUE(s.show());
    // By account number: 2 (100), 3 (200), 1 (300).
    EXPECT_EQ(s.tickedOffices(), QStringLiteral("2,3,1"));
    s.tickLine(4, true); // the total row
    EXPECT_EQ(s.tickedOffices(), QStringLiteral("2,3,1"));
    s.tickLine(1, false);
    EXPECT_EQ(s.tickedOffices(), QStringLiteral("2,1"));
    s.tickLine(0, false);
    s.tickLine(2, false);
    EXPECT_EQ(s.tickedOffices(), QStringLiteral("0"));

    EXPECT_EQ(s.highlightedOffice(), 0);
    s.clickLine(2);
    EXPECT_EQ(s.highlightedOffice(), 1);
    s.clickLine(4);
    EXPECT_EQ(s.highlightedOffice(), 0);
    s.clickLine(1);
    // The highlight survives a reload; the ticks start again.
    ASSERT_TRUE(s.loadData());
    EXPECT_EQ(s.highlightedOffice(), 3);
    EXPECT_EQ(s.tickedOffices(), QStringLiteral("2,3,1"));
}

TEST_P(SummaryTest, ASearchMatchingNothingListsNoRowAndDisablesTheirCommands)
{
    addRelease({1, 1, 1, D1, First, {100}});
    addRelease({2, 1, 2, D1, First, {100}});
    SummaryReport s = report();
    s.boxes.date = D1;
    s.boxes.status = First;
    s.boxes.search = QStringLiteral("Bal");
    ASSERT_TRUE(s.loadData());
    EXPECT_EQ(s.list().dataCount(), 1);
    // Letter case counts.
    s.boxes.search = QStringLiteral("bal");
    // Finding nothing is still a successful load, unlike a missing date. The list then has no
    // separators and no total either.
    ASSERT_TRUE(s.loadData());
    EXPECT_TRUE(s.list().lines.isEmpty());
    // Four fixed columns, H1, the deduction, the net, the hidden column and the last one make
    // nine. H1 stays because the search does not narrow the headings.
    EXPECT_EQ(s.list().columns.size(), 9);
    EXPECT_EQ(s.tickedOffices(), QStringLiteral("0"));
    EXPECT_FALSE(s.previewEnabled || s.printSelectedEnabled || s.registerEnabled);

    // The export of the empty list: office, district and captions.
    EXPECT_EQ(s.exportText(), QStringLiteral("Jilla Shiksha Karyalaya\r\nKaski\r\nl;=g+=\tldlt\tljBfnosf] gfd\tvftf g+=\tH1\t"
                                             "s\u00A7L\thDdf\ttx\tlgsf;f"));
}

TEST_P(SummaryTest, TheExportHoldsEveryRowAndHiddenColumn)
{
    addRelease({1, 1, 1, D1, First, {100}});
    SummaryReport s = report();
    s.boxes.date = D1;
    s.boxes.status = First;
    ASSERT_TRUE(s.show());
    const QStringList text = s.exportText().split(QStringLiteral("\r\n"));
    // The pieces are office, district, captions, one office row, separator, total and separator.
    // No line break follows the last one, or the split would give an eighth, empty piece.
    ASSERT_EQ(text.size(), 7);
    EXPECT_EQ(text.at(3), QStringLiteral("1\t") + D1 + QStringLiteral("\tAdarsha\tAC-1\t100.00\t0.00\t100.00\t \t "));
    EXPECT_EQ(text.at(5), QStringLiteral(" \t \thDdfM \t \t100.00\t0.00\t100.00\t \t "));
}

TEST_P(SummaryTest, TheAdvanceAndBerujuListTakesOnlyTheDate)
{
    // The two numbers after the level are the advance and the beruju, here 12.5 + 2.5 = 15.00.
    // Release 2 has neither and gets no line. Release 1 and release 3 differ in type and level,
    // which this list does not ask about.
    addRelease({1, 1, 1, D1, First, {100}, Primary, 12.5, 2.5});
    addRelease({2, 1, 2, D1, Second, {100}, Primary, 0, 0});
    addRelease({3, 1, 3, D2, First, {100}, Secondary, 3, 0});
    const QString head = QStringLiteral("Jilla Shiksha Karyalaya\r\nKaski\r\nSID\tName\tAdv\tBeruju\tTotal");
    // An empty date gives the heading lines alone; it does not mean all dates, which takes
    // AllEntry.
    EXPECT_EQ(advanceBerujuText(db(), QString()), head);
    EXPECT_EQ(advanceBerujuText(db(), D1), head + QStringLiteral("\r\n1\tAdarsha\t12.50\t2.50\t15.00"));
    EXPECT_EQ(advanceBerujuText(db(), AllEntry),
              head + QStringLiteral("\r\n1\tAdarsha\t12.50\t2.50\t15.00\r\n3\tChandra\t3.00\t0.00\t3.00"));
}

// The amounts of the copied text are written as amounts, their total as the sum
// of the two: 0.1 and 0.2 make 0.30, never the binary dust of the doubles.
TEST_P(SummaryTest, TheAdvanceAndBerujuTextWritesAmountsToThePaisa)
{
    addRelease({1, 1, 1, D1, First, {100}, Primary, 0.1, 0.2});
    // 1234567.125 is exact in binary, so it is a true half and must go up to .13. It also shows
    // that large amounts are written without digit grouping or an exponent.
    addRelease({2, 2, 2, D1, First, {100}, Primary, 1234567.125, 0});
    EXPECT_EQ(advanceBerujuText(db(), D1).split(QStringLiteral("\r\n")).mid(3),
              (QStringList{QStringLiteral("1\tAdarsha\t0.10\t0.20\t0.30"),
                           QStringLiteral("2\tBal Kalyan\t1234567.13\t0.00\t1234567.13")}));
}

TEST_P(SummaryTest, TheFilterListsComeFromTheReleases)
{
    addRelease({1, 7, 1, D1, First, {100}, Primary});
    addRelease({2, 8, 3, D1, Second, {100}, Secondary});
    addRelease({3, 9, 2, D2, Monthly, {100}, Primary});
    EXPECT_EQ(releaseDates(db()), (QStringList{AllEntry, D1, D2}));
    EXPECT_EQ(releaseLevels(db(), D1), (QStringList{AllEntry, Secondary, Primary}));
    EXPECT_EQ(releaseTypes(db(), D2), (QStringList{AllTypes, Monthly}));
    // AllTypes and the three types in use.
    EXPECT_EQ(releaseTypes(db(), AllEntry).size(), 4);
    EXPECT_EQ(releaseNumbers(db(), AllEntry, AllEntry, AllTypes, 0),
              (QStringList{AllEntry, QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9")}));
    // An empty level or type filters nothing, just like AllEntry and AllTypes. Local level 2 is
    // that of office 3, which leaves number 8 of the two released on D1.
    EXPECT_EQ(releaseNumbers(db(), D1, QString(), QString(), 2), (QStringList{AllEntry, QStringLiteral("8")}));
    EXPECT_EQ(releaseNumbers(db(), AllEntry, Primary, Monthly, 0), (QStringList{AllEntry, QStringLiteral("9")}));
    // After a choice of several local levels only the first counts.
    SummaryBoxes b;
    b.localLevels = QStringLiteral("2,1");
    EXPECT_EQ(chosenLocalLevels(b), (QList<int>{2, 1}));
    // Val() reads the number at the start of the text and stops at the comma, so "2,1" gives 2,
    // while chosenLocalLevels() keeps both in the order chosen.
    EXPECT_EQ(releaseNumbers(db(), AllEntry, AllEntry, AllTypes, int(Val(b.localLevels))),
              (QStringList{AllEntry, QStringLiteral("8")}));

    // Pokhara is local level 1 and Annapurna 2. The order of names differs between all dates and
    // one date, so a position in one list can't be used in the other. The entries carry the key
    // padded to three digits, those of the banks to two.
    const LocalLevelLists all = localLevelLists(db(), AllEntry);
    EXPECT_EQ(all.names, (QStringList{AllEntry, QStringLiteral("Pokhara"), QStringLiteral("Annapurna")}));
    EXPECT_EQ(all.entries, (QStringList{QStringLiteral("001 Pokhara"), QStringLiteral("002 Annapurna")}));
    EXPECT_EQ(localLevelLists(db(), D1).names, (QStringList{AllEntry, QStringLiteral("Annapurna"), QStringLiteral("Pokhara")}));
    EXPECT_EQ(bankEntries(db()),
              (QStringList{AllEntry, QStringLiteral("01 Rastriya Banijya Bank"), QStringLiteral("02 Nabil Bank")}));
    EXPECT_EQ(localLevelId(db(), QStringLiteral("Annapurna")), 2);
    // A name that is no local level gives 0, the value releaseNumbers() takes as no filter.
    EXPECT_EQ(localLevelId(db(), AllEntry), 0);
}

TEST_P(SummaryTest, TheLettersAndGistTakeTheNameOnlyForOneDateWithEveryOtherFilterAtAll)
{
    SummaryBoxes b;
    b.date = D1;
    b.status = AllTypes;
    b.level = AllEntry;
    b.search = QStringLiteral("Ad");
    EXPECT_EQ(lettersFilter(b).namePrefix, std::optional<QString>(QStringLiteral("Ad")));
    EXPECT_EQ(gistFilter(b).namePrefix, std::optional<QString>(QStringLiteral("Ad")));
    // Each filter is set back before the next one is narrowed, so a missing prefix has one cause
    // at a time.
    b.status = First;
    EXPECT_FALSE(lettersFilter(b).namePrefix.has_value());
    b.status = AllTypes;
    b.localLevels = QStringLiteral("3");
    EXPECT_FALSE(gistFilter(b).namePrefix.has_value());
    b.localLevels = QStringLiteral("0");
    b.date = AllEntry;
    EXPECT_FALSE(lettersFilter(b).namePrefix.has_value());
    // The letters take no bank.
    b.bank = QStringLiteral("02 Nabil");
    EXPECT_EQ(lettersFilter(b).bid, 0);
    // The bank key is the number in front of the entry: "02 Nabil" gives 2.
    EXPECT_EQ(gistFilter(b).bid, 2);
}

// TEST_P bodies run only when their suite is instantiated with parameters, and nothing else here
// does that.
HV_DB_TEST_SUITE(SummaryTest);
