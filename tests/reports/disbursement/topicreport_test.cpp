/*
 * Seeds three offices and four releases into a test database and checks what topicReport makes of
 * them, first by direct calls and then through TopicReportsWindow. The direct calls compare whole
 * rows as joined text, so column order, rounding, sort order and separators are all held by the
 * same assertions. The window test ticks headings, sets both dates, calls showReport and then
 * reads the list back, both as cells and as export text. Every expected figure derives from the
 * rows in SetUp, so a changed amount there changes totals in several tests.
 */
#include "reports/releasetest.h"

#include "calendar/dateboxwidget.h"
#include "reports/common/reportexport.h"
#include "reports/disbursement/texts.h"
#include "frame/kit/checklist.h"
#include "reports/disbursement/topicreport.h"
#include "reports/disbursement/topicreportswindow.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>

using namespace hv;
using namespace hv::disbursement;
using namespace hv::test;

namespace {

class TopicReportTest : public ReleaseTest {
protected:
    void SetUp() override
    {
        ReleaseTest::SetUp();
        // GTEST_SKIP or a failed ASSERT in the base SetUp leaves only that function, so without
        // this check the inserts below would still run.
        if (IsSkipped() || HasFatalFailure())
            return;
        addHeadings(3);
        addOffice(1, QStringLiteral("Adarsha"), 1, 1, 30);
        addOffice(2, QStringLiteral("Bal Kalyan"), 1, 1, 10);
        addOffice(3, QStringLiteral("Chandra"), 2, 1, 20);
        addRelease({1, 1, 1, D1, First, {100, 10, 5}, Primary, 7});
        addRelease({2, 2, 1, D2, Second, {50, 0, 0}, Primary, 3, 0, 3});
        // 0.255 has three decimals on purpose: it must come out as 0.26 in the row and again in
        // the totals. The 20.105 stands under heading 2, which the two-heading report leaves out.
        addRelease({3, 3, 2, D2, First, {0.255, 20.105, 0}});
        // Only heading 2 and advances: absent under headings 1 and 3.
        addRelease({4, 4, 3, D1, First, {0, 40, 0}, Primary, 90});
    }

    // Joins each line's cells with bars, separators and totals included, so one comparison covers
    // the number of cells, their order and the order of the rows.
    static QStringList joined(const reports::ReportList &l)
    {
        QStringList out;
        for (const reports::ReportLine &line : l.lines)
            out << line.cells.join(QLatin1Char('|'));
        return out;
    }
};

} // namespace

TEST_P(TopicReportTest, TwoHeadingsSumTheirOwnColumnsAndAdvancesComeOffTheTotal)
{
    // Headings 1 and 3 are asked for, skipping 2. Office 1 gets 100 + 50 = 150.00 under H1 and 5 +
    // 0 = 5.00 under H3, together 155.00; its advances 7 + 3 = 10.00 leave 145.00.
    const std::optional<reports::ReportList> l = topicReport(db(), D1, D2, {1, 3});
    ASSERT_TRUE(l);
    EXPECT_EQ(l->captions(), (QStringList{QStringLiteral("SID"), SerialHeading, OfficeHeading, QStringLiteral("vftf g+="),
                                          QStringLiteral("H1"), QStringLiteral("H3"), QStringLiteral("hDdf /sd"),
                                          QStringLiteral("k]ZsK s^\\^L"), QStringLiteral("hDdf lgsf;f")}));
    // The office id is carried in column 0 but hidden, so the indexes used on cells below count
    // it.
    EXPECT_TRUE(l->columns.at(0).hidden);
    const QString sep = QStringLiteral("=========|=============|===========================================|==============|"
                                       "=============|=============|=============|=============|=============");
    // Office 3 has only heading 2 and advances: not listed. Order by account number.
    EXPECT_EQ(joined(*l), (QStringList{QStringLiteral("2|0001|Bal Kalyan|10|0.26|0.00|0.26|0.00|0.26"),
                                       QStringLiteral("1|0002|Adarsha|30|150.00|5.00|155.00|10.00|145.00"), sep,
                                       QStringLiteral(" | |hDdfM| |150.26|5.00|155.26|10.00|145.26"), sep}));

    // One date only, and the heading the others lack.
    const std::optional<reports::ReportList> one = topicReport(db(), D1, D1, {2});
    // With D1 alone, Bal Kalyan drops out because its one release is dated D2. Adarsha keeps 10.00
    // under heading 2, less an advance of 7.00, which nets 3.00.
    ASSERT_TRUE(one);
    EXPECT_EQ(one->lines.at(1).cells.mid(2), (QStringList{QStringLiteral("Adarsha"), QStringLiteral("30"),
                                                           QStringLiteral("10.00"), QStringLiteral("10.00"),
                                                           QStringLiteral("7.00"), QStringLiteral("3.00")}));
    // An office whose headings come to less than its advances still lists, netting below 0.
    EXPECT_EQ(one->lines.at(0).cells.mid(1, 3),
              (QStringList{QStringLiteral("0001"), QStringLiteral("Chandra"), QStringLiteral("20")}));
    // 40 under heading 2 less the advance of 90 gives -50.00: the net is not cut off at zero.
    EXPECT_EQ(one->lines.at(0).cells.last(), QStringLiteral("-50.00"));
}

TEST_P(TopicReportTest, FromAfterToAndUntouchedBoxesAndTheRefusal)
{
    // A reversed range is not refused. It gives a list without offices: separator, total,
    // separator. The total row has five zero figures from cell 4 on: two headings, their sum, the
    // advances and the net.
    const std::optional<reports::ReportList> none = topicReport(db(), D2, D1, {1, 2});
    ASSERT_TRUE(none);
    ASSERT_EQ(none->lines.size(), 3);
    EXPECT_EQ(none->lines.at(1).cells.mid(4), QStringList(5, QStringLiteral("0.00")));

    // An untouched From box admits nothing; an untouched To box sets no upper bound.
    const QString untouched = QStringLiteral("====\u00F7==\u00F7==");
    // In text order "=" sorts after the digits, so such a date lies above every real one. That
    // agrees with both results: as a lower bound it shuts all releases out, as an upper bound it
    // lets all through.
    EXPECT_EQ(topicReport(db(), untouched, D2, {1})->dataCount(), 0);
    EXPECT_EQ(topicReport(db(), D1, untouched, {1})->dataCount(), 2);

    // An empty choice of headings returns no list at all, unlike a range without data, and it
    // leaves one message behind.
    EXPECT_FALSE(topicReport(db(), D1, D2, {}));
    EXPECT_EQ(shown(), QStringList{QStringLiteral("C:Select Expenses heading(s).")});
}

TEST_P(TopicReportTest, WindowTicksInListOrderAndExportsTheHiddenIdFirst)
{
    TopicReportsWindow w;
    ASSERT_EQ(w.Frame1->list()->count(), 3);
    EXPECT_EQ(w.Frame1->list()->item(0)->text(), QStringLiteral("001 H1"));
    EXPECT_EQ(w.Frame1->title(), QStringLiteral("vr{ lzif{s %fGg\"xf];\\"));
    // The third heading is ticked before the first, yet the captions below must read H1, H3:
    // columns follow the list, not the order of ticking.
    w.Frame1->list()->setTicked(2, true);
    w.Frame1->list()->setTicked(0, true);
    w.TxtDate1->setText(QStringLiteral("2081\u00F704\u00F71"));
    // Pads the one-digit day, turning 1 into 01, before the report reads the box.
    CorrectDateBox(w.TxtDate1);
    EXPECT_EQ(w.TxtDate1->displayText(), QStringLiteral("2081\u00F704\u00F701"));
    w.TxtDate2->setText(D2);
    w.showReport();
    EXPECT_FALSE(w.Frame1->isVisible());
    EXPECT_EQ(w.shown().captions().mid(4, 2), (QStringList{QStringLiteral("H1"), QStringLiteral("H3")}));
    EXPECT_EQ(w.shown().dataCount(), 2);

    // The export separates lines with CRLF and cells with tabs. Two office lines and the caption
    // line come first, so data starts at index 3.
    const QStringList text = reports::listText(w.shown()).split(QStringLiteral("\r\n"));
    EXPECT_EQ(text.at(0), ctx().office.officeName);
    EXPECT_EQ(text.at(1), ctx().office.districtName);
    EXPECT_TRUE(text.at(2).startsWith(QStringLiteral("SID\t") + SerialHeading));
    EXPECT_TRUE(text.at(3).startsWith(QStringLiteral("2\t0001\tBal Kalyan\t10\t")));

    w.Frame1->all()->setChecked(true);
    EXPECT_EQ(w.Frame1->list()->tickedIds(), (QList<int>{1, 2, 3}));
    w.Frame1->all()->setChecked(false);
    EXPECT_TRUE(w.Frame1->list()->tickedIds().isEmpty());
}

HV_DB_TEST_SUITE(TopicReportTest);
