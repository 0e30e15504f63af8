/*
 * Checks the gist, a table with a line per office and release type and a column per expense
 * heading. makeGist applies the filters in SummaryBoxes, finds the headings with released amounts,
 * picks a layout wide enough for them and fills F1, F2 and so on, the deduction Adv and the net
 * Total; previewGist sends that to the preview or reports why it can't. Each test adds its
 * headings first, then releases, then adjusts the boxes. Amounts are checked in the records, and
 * in the last test also on the printed page, where rounding must agree with the footer.
 */
#include "reports/releasetest.h"

#include "layouts/pdf_util.h"
#include "letters/gist.h"
#include "letters/texts.h"

#include <QRegularExpression>
#include <QTemporaryDir>

using namespace hv;
using namespace hv::letters;
using namespace hv::test;

namespace {

class GistTest : public ReleaseTest {
protected:
    void SetUp() override
    {
        ReleaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // No heading is added here, because their number decides the layout and each test needs
        // its own.
        addOffice(1, QStringLiteral("Adarsha"), 1, 1, 100, QStringLiteral("AC-1"));
        addOffice(2, QStringLiteral("Bal Kalyan"), 2, 1, 200, QString());
        boxes.date = D1;
        boxes.status = AllTypes;
        boxes.level = AllEntry;
        boxes.localLevelName = QStringLiteral("Pokhara");
    }

    // One release per heading count: office 1 gets 100 under each heading.
    void releaseUnderEveryHeading(int headings)
    {
        addHeadings(headings);
        // The round brackets matter: they build a list of that many 100s, where braces would ask
        // for a list of two elements.
        addRelease({1, 1, 1, D1, First, QList<double>(headings, 100.0)});
    }

    double field(const Gist &g, int row, const QString &name) { return g.records.value(row, name).toDouble(); }

    SummaryBoxes boxes;
};

} // namespace

TEST_P(GistTest, TheNumberOfHeadingsChoosesTheLayout)
{
    struct Case {
        int headings;
        const char *layout;
        int capacity;
    };
    // One heading leaves a spare column in the two-column layout, while five and eight fill theirs
    // to the last column.
    for (const Case c : {Case{1, "BankGist", 2}, Case{5, "BankGist1", 5}, Case{8, "BankGist2", 8}}) {
        SCOPED_TRACE(c.headings);
        // The rounds share one database, so releases, headings and their columns all go before the
        // next round. All eight columns are dropped whatever the last round used, which lets
        // addHeadings start from 1 again.
        exec(db(), "DELETE FROM Master");
        exec(db(), "DELETE FROM Remarks");
        for (int id = 1; id <= 8; ++id) {
            QSqlDatabase d = db();
            dropExpenseColumn(d, id);
        }
        releaseUnderEveryHeading(c.headings);
        const std::optional<Gist> g = makeGist(db(), boxes, Today);
        ASSERT_TRUE(g.has_value());
        EXPECT_EQ(g->layout.name, QString::fromLatin1(c.layout));
        EXPECT_EQ(g->capacity, c.capacity);
        for (int j = 1; j <= c.capacity; ++j) {
            // With one heading F1 is 100 and F2 is 0, and the caption over F2 is blank, so the
            // spare column carries no name left from the layout.
            EXPECT_EQ(field(*g, 0, QStringLiteral("F%1").arg(j)), j <= c.headings ? 100 : 0);
            EXPECT_EQ(g->layout.item(QStringLiteral("Exp%1").arg(j))->caption,
                      j <= c.headings ? QStringLiteral("H%1").arg(j) : QString());
        }
    }
    EXPECT_TRUE(shown().isEmpty());
}

TEST_P(GistTest, NineHeadingsAreRefusedAndNoHeadingIsReported)
{
    int previews = 0;
    reports::setPreviewSink([&](ReportJob &, QWidget *) { ++previews; });
    addHeadings(9);
    // Headings without a released amount do not count: nine exist here, yet the message says that
    // none can be loaded, not that there are too many.
    EXPECT_FALSE(previewGist(db(), boxes, nullptr));
    EXPECT_EQ(shown(), QStringList{QStringLiteral("C:Heading can't be loaded.")});

    addRelease({1, 1, 1, D1, First, QList<double>(9, 10.0)});
    say->clear();
    EXPECT_FALSE(previewGist(db(), boxes, nullptr));
    EXPECT_EQ(shown(),
              QStringList{QStringLiteral("I:Report of more than 8 columns can't be displayed.\nPlease it to excel.")});
    EXPECT_EQ(previews, 0);
}

TEST_P(GistTest, LinesPerOfficeDateAndTypeWithTheDeductionsBookedAgainstTheirOwnHeadings)
{
    addHeadings(3);
    // Office 1: two types on the date, an advance on heading 2 of the first, one on heading 3 (not in the
    // set) and a negative one on heading 1 of the second.
    addRelease({1, 1, 1, D1, First, {1000, 500, 0}, Primary, 40, 0, 2});
    addRelease({2, 1, 1, D1, First, {0, 0, 0}, Primary, 25, 0, 3, 0.0});
    addRelease({3, 2, 1, D1, Second, {300, 0, 0}, Primary, -10, 0, 1});
    // Office 2: nothing released, an advance booked: it still prints.
    addRelease({4, 3, 2, D1, First, {0, 0, 0}, Secondary, 60, 0, 1, 0.0});
    // Another date: its advance on heading 1 of office 1 does not count.
    addRelease({5, 4, 1, D2, First, {0, 0, 0}, Primary, 70, 0, 1, 0.0});
    std::optional<Gist> g = makeGist(db(), boxes, Today);
    ASSERT_TRUE(g.has_value());
    // Heading 3 gets no amount in these releases and therefore no column.
    EXPECT_EQ(g->headings.ids, (QList<int>{1, 2}));
    ASSERT_EQ(g->records.rowCount(), 3);
    // By account number, then type code: office 1 second ("bf]>f]"), first ("k|yd"); office 2.
    EXPECT_EQ(g->records.value(0, QStringLiteral("Code")).toString(), QStringLiteral("1"));
    EXPECT_EQ(field(*g, 0, QStringLiteral("F1")), 300);
    // The booked -10 is ignored, not turned into an addition, so the total stays at 300.
    EXPECT_EQ(field(*g, 0, QStringLiteral("Adv")), 0);
    EXPECT_EQ(field(*g, 0, QStringLiteral("Total")), 300);
    EXPECT_EQ(field(*g, 1, QStringLiteral("F1")), 1000);
    EXPECT_EQ(field(*g, 1, QStringLiteral("F2")), 500);
    EXPECT_EQ(field(*g, 1, QStringLiteral("Adv")), 40);
    // 1000 + 500 - 40 = 1460. The 25 booked on heading 3 has no column to be set against and is
    // left out.
    EXPECT_EQ(field(*g, 1, QStringLiteral("Total")), 1460);
    EXPECT_EQ(g->records.value(2, QStringLiteral("Code")).toString(), QStringLiteral("2"));
    EXPECT_EQ(g->records.value(2, QStringLiteral("Chalani")).toString(), QStringLiteral("0"));
    EXPECT_EQ(field(*g, 2, QStringLiteral("Adv")), 60);
    // Nothing released less 60 booked: the net may go below zero and is not cut off.
    EXPECT_EQ(field(*g, 2, QStringLiteral("Total")), -60);
    // SN is the position in the gist, counted on across offices; the release behind this line has
    // SN 4 in Master.
    EXPECT_EQ(g->records.value(2, QStringLiteral("SN")).toInt(), 3);
}

TEST_P(GistTest, TheLevelCountsForTheDeductionOnlyWhenTheLevelBoxHoldsALevel)
{
    addHeadings(1);
    addRelease({1, 1, 1, D1, First, {1000}, Primary, 40, 0, 1});
    addRelease({2, 2, 1, D1, First, {0}, Secondary, 25, 0, 1, 0.0});
    // Both values mean no restriction by level, so the bookings of the two levels fall into one
    // line: 40 + 25 = 65.
    for (const QString &level : {AllEntry, QString()}) {
        boxes.level = level;
        const std::optional<Gist> g = makeGist(db(), boxes, Today);
        ASSERT_TRUE(g.has_value());
        ASSERT_EQ(g->records.rowCount(), 1);
        EXPECT_EQ(field(*g, 0, QStringLiteral("Adv")), 65);
    }
    // Now the Secondary release drops out together with its 25, leaving 1000 - 40 = 960.
    boxes.level = Primary;
    const std::optional<Gist> g = makeGist(db(), boxes, Today);
    ASSERT_TRUE(g.has_value());
    EXPECT_EQ(field(*g, 0, QStringLiteral("Adv")), 40);
    EXPECT_EQ(field(*g, 0, QStringLiteral("Total")), 960);
}

TEST_P(GistTest, HalfTheReleaseHalvesAmountsAndDeductions)
{
    addHeadings(2);
    addRelease({1, 1, 1, D1, First, {1000, 333.33}, Primary, 200, 0, 1});
    // The share is a percentage held as text. 333.33 / 2 = 166.665 is rounded up to 166.67, and
    // the total is 1333.33 / 2 = 666.67 less 100, which gives 566.67.
    boxes.release = QStringLiteral("50");
    const std::optional<Gist> g = makeGist(db(), boxes, Today);
    ASSERT_TRUE(g.has_value());
    EXPECT_DOUBLE_EQ(field(*g, 0, QStringLiteral("F1")), 500);
    EXPECT_DOUBLE_EQ(field(*g, 0, QStringLiteral("F2")), 166.67);
    EXPECT_DOUBLE_EQ(field(*g, 0, QStringLiteral("Adv")), 100);
    EXPECT_DOUBLE_EQ(field(*g, 0, QStringLiteral("Total")), 566.67);
}

TEST_P(GistTest, TheHeadingLinesTellTheDateAndTheSelection)
{
    addHeadings(1);
    addRelease({1, 1, 1, D1, First, {100}});
    boxes.status = First;
    boxes.level = Primary;
    std::optional<Gist> g = makeGist(db(), boxes, Today);
    ASSERT_TRUE(g.has_value());
    EXPECT_EQ(g->layout.item(QStringLiteral("LblDate"))->caption, QStringLiteral("ldltM ") + D1);
    EXPECT_EQ(g->layout.item(QStringLiteral("LblRecord"))->caption,
              QStringLiteral("k|yd rf}dfl;s lgsf;f -k|f=lj= tkm{_M Pokhara"));
    // Without a single date to name, the caption falls back on the date passed as the third
    // argument.
    boxes.date = AllEntry;
    g = makeGist(db(), boxes, Today);
    ASSERT_TRUE(g.has_value());
    EXPECT_EQ(g->layout.item(QStringLiteral("LblDate"))->caption, QStringLiteral("ldltM ") + Today);
}

TEST_P(GistTest, ThePrintedFooterAddsThePrintedLines)
{
    QTemporaryDir dir;
    capturePdfs(dir.path());
    addHeadings(3);
    // Thirds of a rupee at 50 %: every printed amount is rounded, and the footer adds what is printed.
    for (int sid = 1; sid <= 2; ++sid)
        for (int i = 0; i < 3; ++i)
            addRelease({sid * 10 + i, sid, sid, D1, First, {100.01 + i, 33.33, 0.03}, Primary, 0.01, 0, 1});
    // Rounding shows in the footer: the first column prints 2 x 151.52 = 303.04, while halving the
    // unrounded sum 606.06 would give 303.03. The net is sensitive too, since adding the rounded
    // columns of one line gives 151.52 + 50.00 + 0.05 - 0.02 = 201.55, not the expected 201.54.
    boxes.release = QStringLiteral("50");
    ASSERT_TRUE(previewGist(db(), boxes, nullptr));
    ASSERT_EQ(pdfs.size(), 1);
    EXPECT_EQ(orientations.at(0), QPageLayout::Landscape);
    const QString text = squeezed(pdfText(pdfs.at(0), 1));
    EXPECT_TRUE(text.contains(QStringLiteral("Jilla Shiksha Karyalaya"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("lgsf;f ljj/)F")));
    // Three headings take the five-column layout, and as blank captions print nothing, the text
    // runs straight from H3 to the deduction column.
    EXPECT_TRUE(text.contains(QStringLiteral("H1 H2 H3 s\u00A7L hDdf"))) << qPrintable(text);
    // Office 1: 3 x 100.01..102.01 = 303.03 / 2 = 151.515 -> 151.52; 3 x 33.33 / 2 = 49.995 -> 50.00 (one sum per
    // heading and line); 0.09 / 2 -> 0.05; advance 0.03 / 2 -> 0.02.
    // The net is half the office's total (403.11 / 2 = 201.56) less the deduction; the two spare columns of
    // BankGist1 print zeros.
    EXPECT_TRUE(text.contains(QStringLiteral("1 1 Adarsha AC-1 151.52 50.00 0.05 0.00 0.00 0.02 201.54")))
        << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("2 2 Bal Kalyan 0 151.52 50.00 0.05 0.00 0.00 0.02 201.54")));
    // Every footer sum is the sum of the printed lines above it.
    EXPECT_TRUE(text.contains(QStringLiteral("hDdf /sd 303.04 100.00 0.10 0.00 0.00 0.04 403.08")));
    EXPECT_TRUE(text.contains(QStringLiteral("1 of 1")));
}

HV_DB_TEST_SUITE(GistTest);
