/*
 * Checks how dispatch numbers and dates are entered, written to Master and removed for the offices
 * ticked or highlighted in a SummaryReport. The fixture stores four releases and a report filtered
 * to D1 and First. A test normally calls show(), picks offices with tickLine or clickLine, then
 * calls openDispatchEntry, saveDispatch or removeDispatch. Results are read from two sides:
 * dispatches() gives the stored rows, shown() the messages put to the user. Ticks, highlight and
 * filters live in the report between calls, so the order of steps inside a test matters.
 */
#include "reports/releasetest.h"

#include "letters/dispatch.h"
#include "letters/summary.h"
#include "letters/texts.h"

using namespace hv;
using namespace hv::letters;
using namespace hv::test;

namespace {

class DispatchTest : public ReleaseTest {
protected:
    void SetUp() override
    {
        ReleaseTest::SetUp();
        // A skip or fatal failure in the base SetUp ends only that function, so it has to be asked
        // about here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        addHeadings(1);
        for (int sid = 1; sid <= 3; ++sid)
            addOffice(sid, QStringLiteral("Office %1").arg(sid), 1, 1, 100 * sid);
        // Offices 1 and 2 on D1; office 1 also on D2; office 3 on D1 of another type.
        addRelease({1, 1, 1, D1, First, {100}});
        addRelease({2, 1, 2, D1, First, {200}});
        // Row 3 shares its office with row 1, so a write that picked rows by office alone would
        // change it too.
        addRelease({3, 2, 1, D2, First, {300}});
        addRelease({4, 3, 3, D1, Second, {400}});
        s = std::make_unique<SummaryReport>(db());
        s->boxes.date = D1;
        s->boxes.status = First;
    }

    // SN -> "ChNo ChDate" of every release row.
    QStringList dispatches() const
    {
        QStringList out;
        // Sorting by SN fixes the positions: index 1 is the row with SN 2, which the tests rely on
        // with at() and mid().
        for (const QSqlRecord &r : rows(db(), "SELECT SN, ChNo, ChDate FROM Master ORDER BY SN"))
            out << QStringLiteral("%1:%2 %3").arg(intOr(r.value(0))).arg(textOr(r.value(1)), textOr(r.value(2)));
        return out;
    }

    // Built in SetUp but not shown; until a test calls show() there is no line to tick or
    // highlight.
    std::unique_ptr<SummaryReport> s;
};

// What dispatches() puts after the colon for a row without a dispatch: number and date
// placeholders joined by the space of its format.
const QString None = QStringLiteral("=== 0000\u00F700\u00F700");

} // namespace

TEST_P(DispatchTest, EachItemAsksForItsOwnRight)
{
    ASSERT_TRUE(s->show());
    // Gives the Highlighted target an office, so a refusal further down comes from the rights and
    // not from a missing highlight.
    s->clickLine(0);
    struct Case {
        int user;
        bool entry, removeTicked, removeHighlighted;
    };
    // Entry needs the add right for either target, while removal depends on the target: edit for
    // the ticked offices, delete for the highlighted one. The three users with a single right tell
    // these apart.
    const Case cases[] = {{Admin, true, true, true},     {Clerk, true, true, true},
                          {Viewer, false, false, false}, {AddOnly, true, false, false},
                          {EditOnly, false, true, false}, {DeleteOnly, false, false, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.user);
        ctx().currentUID = c.user;
        for (DispatchTarget t : {DispatchTarget::Ticked, DispatchTarget::Highlighted}) {
            say->clear();
            EXPECT_EQ(openDispatchEntry(*s, t).date.has_value(), c.entry);
            if (!c.entry) {
                EXPECT_EQ(shown(), QStringList{QStringLiteral("C:No Authority to add record(s).")});
            }
        }
        say->clear();
        // Answering no keeps the rows as they are, so each user starts from the same data and the
        // count after the loop can expect four untouched rows.
        say->answer(false);
        removeDispatch(*s, DispatchTarget::Ticked);
        // value(0) gives an empty string when nothing was shown, so a silent removal fails the
        // comparison instead of reading past the end.
        EXPECT_EQ(shown().value(0), c.removeTicked ? QStringLiteral("Q:") + RemoveDispatchQuestion
                                                   : QStringLiteral("C:No Authority to Edit record(s)."));
        say->clear();
        say->answer(false);
        removeDispatch(*s, DispatchTarget::Highlighted);
        EXPECT_EQ(shown().value(0), c.removeHighlighted ? QStringLiteral("Q:") + RemoveDispatchQuestion
                                                        : QStringLiteral("C:No Authority to delete record(s)."));
    }
    EXPECT_EQ(dispatches().filter(None).size(), 4);
}

TEST_P(DispatchTest, AnEntryForTheTickedOfficesWritesTheRowsTheListShows)
{
    ASSERT_TRUE(s->show());
    // For ticked offices the entry proposes the date of the list, D1; for a highlighted office it
    // proposes Today, as the next test shows.
    EXPECT_EQ(openDispatchEntry(*s, DispatchTarget::Ticked).date, std::optional<QString>(D1));
    ASSERT_TRUE(saveDispatch(*s, DispatchTarget::Ticked, QStringLiteral("45"), D2));
    EXPECT_EQ(dispatches(), (QStringList{QStringLiteral("1:45 ") + D2, QStringLiteral("2:45 ") + D2,
                                         QStringLiteral("3:") + None, QStringLiteral("4:") + None}));

    // Untick office 1 (the first line, by account number): only office 2's row changes.
    s->tickLine(0, false);
    ASSERT_TRUE(saveDispatch(*s, DispatchTarget::Ticked, QStringLiteral("46"), D2));
    // The save reloaded the list: every office is ticked again.
    EXPECT_EQ(s->tickedOffices(), QStringLiteral("1,2"));
    EXPECT_EQ(dispatches().mid(0, 3), (QStringList{QStringLiteral("1:45 ") + D2, QStringLiteral("2:46 ") + D2,
                                                   QStringLiteral("3:") + None}));

    // Both lines have to be unticked, since the reload ticked office 1 again.
    s->tickLine(0, false);
    s->tickLine(1, false);
    say->clear();
    EXPECT_FALSE(openDispatchEntry(*s, DispatchTarget::Ticked).date.has_value());
    EXPECT_EQ(shown(), QStringList{QStringLiteral("I:Record not selected.")});
}

TEST_P(DispatchTest, TheSaveUsesTheFiltersOfTheLastShowNotTheBoxesAsChanged)
{
    ASSERT_TRUE(s->show());
    s->clickLine(0); // office 1
    ASSERT_EQ(s->highlightedOffice(), 1);
    EXPECT_EQ(openDispatchEntry(*s, DispatchTarget::Highlighted).date, std::optional<QString>(Today));
    s->boxes.date = D2; // changed after Show, not shown
    ASSERT_TRUE(saveDispatch(*s, DispatchTarget::Highlighted, QStringLiteral("7"), Today));
    // Only the row of the shown date; the office's row of another date keeps none.
    EXPECT_EQ(dispatches(), (QStringList{QStringLiteral("1:7 ") + Today, QStringLiteral("2:") + None,
                                         QStringLiteral("3:") + None, QStringLiteral("4:") + None}));
    // The list still stands on the date of the last show, not on the D2 now in the box.
    EXPECT_EQ(s->list().lines.at(0).cells.at(1), D1);
}

TEST_P(DispatchTest, RemovalAsksAndWritesNoneBack)
{
    // All four rows start with a dispatch, so a removal that reaches too far shows up as a lost 9.
    exec(db(), "UPDATE Master SET ChNo = '9', ChDate = ?", D2);
    ASSERT_TRUE(s->show());
    s->clickLine(1); // office 2
    say->answer(false);
    // The declined removal leaves office 2 highlighted, and the next call acts on it without
    // another click.
    EXPECT_FALSE(removeDispatch(*s, DispatchTarget::Highlighted));
    EXPECT_EQ(dispatches().filter(QStringLiteral(":9 ")).size(), 4);
    ASSERT_EQ(say->shown().size(), 1);
    EXPECT_FALSE(say->shown().at(0).defaultYes);

    say->answer(true);
    EXPECT_TRUE(removeDispatch(*s, DispatchTarget::Highlighted));
    EXPECT_EQ(dispatches().at(1), QStringLiteral("2:") + None);
    EXPECT_EQ(dispatches().filter(QStringLiteral(":9 ")).size(), 3);

    say->answer(true);
    // Office 2 is ticked but already cleared, so only row 1 changes. Row 3 has another date and
    // row 4 another type, and both keep their 9.
    EXPECT_TRUE(removeDispatch(*s, DispatchTarget::Ticked));
    EXPECT_EQ(dispatches(), (QStringList{QStringLiteral("1:") + None, QStringLiteral("2:") + None,
                                         QStringLiteral("3:9 ") + D2, QStringLiteral("4:9 ") + D2}));
}

TEST_P(DispatchTest, TheChecksBeforeTheFrameOpensAndBeforeTheSave)
{
    // Nothing shown yet.
    EXPECT_FALSE(openDispatchEntry(*s, DispatchTarget::Ticked).date.has_value());
    EXPECT_EQ(shown(), QStringList{QStringLiteral("I:Record not found for Chalani.")});
    say->clear();
    EXPECT_FALSE(openDispatchEntry(*s, DispatchTarget::Highlighted).date.has_value());
    EXPECT_EQ(shown(), QStringList{QStringLiteral("I:Highlight the record.")});
    say->clear();
    // With nothing to act on, removal returns false without a question or a message, unlike the
    // entry above.
    EXPECT_FALSE(removeDispatch(*s, DispatchTarget::Ticked));
    EXPECT_TRUE(shown().isEmpty());

    ASSERT_TRUE(s->show());
    // The entry looks at the box as it stands now, so an emptied date stops it although the list
    // was shown with D1.
    s->boxes.date.clear();
    say->clear();
    EXPECT_FALSE(openDispatchEntry(*s, DispatchTarget::Ticked).date.has_value());
    EXPECT_EQ(shown(), QStringList{QStringLiteral("I:Select Date from the list.")});

    say->clear();
    EXPECT_FALSE(saveDispatch(*s, DispatchTarget::Ticked, QString(), D1));
    EXPECT_EQ(shown(), QStringList{QStringLiteral("I:Enter Chalani No.")});
    EXPECT_EQ(dispatches().filter(None).size(), 4);
}

TEST_P(DispatchTest, ASaveWithNoOfficeLeftToActOnWritesNothing)
{
    ASSERT_TRUE(s->show());
    // The frame opened for the ticked offices, then every row unticked.
    ASSERT_TRUE(openDispatchEntry(*s, DispatchTarget::Ticked).date.has_value());
    s->tickLine(0, false);
    s->tickLine(1, false);
    say->clear();
    // The save reads the ticks afresh; the offices ticked when the frame opened no longer count.
    EXPECT_FALSE(saveDispatch(*s, DispatchTarget::Ticked, QStringLiteral("77"), D2));
    EXPECT_EQ(shown(), QStringList{QStringLiteral("I:Select Schools from the list.")});
    EXPECT_EQ(dispatches().filter(None).size(), 4);

    // The frame opened for the highlighted office, then the total row clicked.
    ASSERT_TRUE(s->show());
    s->clickLine(0);
    ASSERT_TRUE(openDispatchEntry(*s, DispatchTarget::Highlighted).date.has_value());
    s->clickLine(int(s->list().lines.size()) - 1);
    // The total row belongs to no office and gives 0, which the save treats as nothing selected.
    ASSERT_EQ(s->highlightedOffice(), 0);
    say->clear();
    EXPECT_FALSE(saveDispatch(*s, DispatchTarget::Highlighted, QStringLiteral("77"), D2));
    EXPECT_EQ(shown(), QStringList{QStringLiteral("I:Select Schools from the list.")});
    EXPECT_EQ(dispatches().filter(None).size(), 4);

    // The write itself refuses an empty office list.
    EXPECT_THROW(writeDispatch(db(), s->shownBoxes(), {}, QStringLiteral("77"), D2), AppError);
    EXPECT_EQ(dispatches().filter(None).size(), 4);
}

HV_DB_TEST_SUITE(DispatchTest);
