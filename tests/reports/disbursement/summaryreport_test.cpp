/*
 * Tests the summary of releases per office, grouped by local level over a range of dates, and the
 * window that shows it. The fixture seeds offices in three local levels with amounts chosen so
 * that one level nets to 0. The tests then follow the rule for subtotals, the refusals, the name
 * search and the case without headings. The window test goes through the order a user would:
 * choose dates, press show without a level, tick levels and show again.
 */
#include "reports/releasetest.h"

#include "reports/common/reportexport.h"
#include "reports/disbursement/summaryreport.h"
#include "reports/disbursement/summaryreportwindow.h"
#include "reports/disbursement/texts.h"
#include "frame/kit/checklist.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>

using namespace hv;
using namespace hv::disbursement;
using namespace hv::test;

namespace {

using Result = SummaryOutcome::Result;

const QString Sep = QStringLiteral("=====|===================================|=============|================|"
                                   "================|================|================|================");
// Seven bars join eight empty cells, the row that sets groups apart.
const QString Blank8 = QStringLiteral("|||||||");

// The first bars belong to the text of the first cell; only the bar right before the name
// separates cells. With the six blanks this makes eight columns.
QString heading(const QString &name)
{
    return QStringLiteral(";|f]ts]Gb||") + name + QStringLiteral("| | | | | | ");
}

class SummaryReportTest : public ReleaseTest {
protected:
    void SetUp() override
    {
        ReleaseTest::SetUp();
        // The base class may have skipped or failed, and returning from its SetUp does not end
        // this one.
        if (IsSkipped() || HasFatalFailure())
            return;
        addHeadings(2);
        addOffice(1, QStringLiteral("Adarsha"), 1, 1, 0, QStringLiteral("AC-1"));
        addOffice(2, QStringLiteral("Bal Kalyan"), 1, 1, 0, QStringLiteral("AC-2"));
        addOffice(3, QStringLiteral("Chandra"), 2, 1, 0, QStringLiteral("AC-3"));
        addOffice(4, QStringLiteral("Deurali"), 3, 1, 0, QStringLiteral("AC-4"));
        // Has no release and never appears in a table; its name holds a "%" for the search test.
        addOffice(5, QStringLiteral("Ba%ri"), 3, 1, 0, QStringLiteral("AC-5"));
        // 100 + 20 received, less an advance of 10 and a beruju of 5, gives the net of 105
        // expected below.
        addRelease({1, 1, 1, D1, First, {100, 20}, Primary, 10, 5});
        addRelease({2, 2, 2, D2, First, {50, 0}});
        // Local level 2 nets 0: its advance takes all it received.
        addRelease({3, 3, 3, D1, First, {30, 0}, Primary, 30});
        addRelease({4, 4, 4, D2, First, {0, 40}});
    }

    static QStringList joined(const reports::ReportList &l)
    {
        QStringList out;
        for (const reports::ReportLine &line : l.lines)
            out << line.cells.join(QLatin1Char('|'));
        return out;
    }
};

} // namespace

TEST_P(SummaryReportTest, GroupsByLocalLevelAndALevelNettingZeroHasNoSubtotal)
{
    const SummaryOutcome out = summaryReport(db(), D1, D2, {1, 2, 3}, {});
    ASSERT_EQ(out.result, Result::Shown);
    EXPECT_EQ(out.list.captions(),
              (QStringList{SerialHeading, OfficeHeading, QStringLiteral("vftf g+="), QStringLiteral("H1"),
                           QStringLiteral("H2"), QStringLiteral("k]ZsL s\u00A7L"), QStringLiteral("a]?h\u00DA s\u00A7L"),
                           QStringLiteral("hDdf /sd")}));
    // Chandra nets 30 - 30 = 0, so its group ends without separator or subtotal. Its amounts still
    // enter the grand total: 150 + 30 = 180 in the first heading and 10 + 30 = 40 in advances, for
    // a net of 155 + 0 + 40 = 195.
    EXPECT_EQ(joined(out.list),
              (QStringList{Blank8, heading(QStringLiteral("Pokhara")),
                           QStringLiteral("1|Adarsha|AC-1|100.00|20.00|10.00|5.00|105.00"),
                           QStringLiteral("2|Bal Kalyan|AC-2|50.00|0.00|0.00|0.00|50.00"), Sep,
                           QStringLiteral(" |hDdfM| |150.00|20.00|10.00|5.00|155.00"), Sep,
                           Blank8, heading(QStringLiteral("Annapurna")),
                           QStringLiteral("1|Chandra|AC-3|30.00|0.00|30.00|0.00|0.00"),
                           Blank8, heading(QStringLiteral("Machhapuchchhre")),
                           QStringLiteral("1|Deurali|AC-4|0.00|40.00|0.00|0.00|40.00"), Sep,
                           QStringLiteral(" |hDdfM| |0.00|40.00|0.00|0.00|40.00"), Sep, Blank8, Sep,
                           QStringLiteral(" |s\u00D2n hDdfM| |180.00|60.00|40.00|5.00|195.00"), Sep}));
    // Row 0 is the blank row, row 1 the title of the first local level.
    EXPECT_TRUE(out.list.lines.at(1).bold);
    EXPECT_EQ(out.list.lines.at(1).colour, QColor(Qt::magenta));
}

TEST_P(SummaryReportTest, OneDateAnEmptyRangeAndTheLastGroupNettingZero)
{
    // One date; the only group nets 0, yet as the last it has its subtotal, and no grand total follows.
    const SummaryOutcome one = summaryReport(db(), D1, D1, {2}, {});
    EXPECT_EQ(joined(one.list), (QStringList{Blank8, heading(QStringLiteral("Annapurna")),
                                             QStringLiteral("1|Chandra|AC-3|30.00|0.00|30.00|0.00|0.00"), Sep,
                                             QStringLiteral(" |hDdfM| |30.00|0.00|30.00|0.00|0.00"), Sep, Blank8}));

    const QString none = QStringLiteral("2081\u00F706\u00F701");
    // No release has this date. The result is still shown, as one subtotal of zeros without a
    // group title or an office.
    const SummaryOutcome empty = summaryReport(db(), none, none, {1, 2}, {});
    EXPECT_EQ(joined(empty.list), (QStringList{Sep, QStringLiteral(" |hDdfM| |0.00|0.00|0.00|0.00|0.00"), Sep, Blank8}));

    // The search is an exact prefix: "%" matches only itself.
    EXPECT_EQ(summaryReport(db(), D1, D2, {1, 3}, QStringLiteral("Ba%")).list.dataCount(), 0);
    EXPECT_EQ(summaryReport(db(), D1, D2, {1, 3}, QStringLiteral("Ba")).list.dataCount(), 1);
}

TEST_P(SummaryReportTest, RefusalsAndNoHeadings)
{
    EXPECT_EQ(summaryReport(db(), {}, D2, {1}, {}).result, Result::Refused);
    EXPECT_EQ(summaryReport(db(), D1, {}, {1}, {}).result, Result::Refused);
    // Both dates are given but in the wrong order, which is refused with its own message.
    EXPECT_EQ(summaryReport(db(), D2, D1, {1}, {}).result, Result::Refused);
    const SummaryOutcome noLevel = summaryReport(db(), D1, D2, {}, {});
    EXPECT_EQ(noLevel.result, Result::NoLocalLevel);
    // Without a local level the list still gets its captions, two of them for the headings, but no
    // rows.
    EXPECT_EQ(noLevel.list.columnCount(), 8);
    EXPECT_TRUE(noLevel.list.lines.isEmpty());
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("C:Select From Date from the list."),
                                    QStringLiteral("C:Select Upto Date from the list."),
                                    QStringLiteral("C:Initial Date must be Smaller than Last Date."),
                                    QStringLiteral("I:Select Resource Centre from the list.")}));

    // With no heading the office is followed by the advance, beruju and net only.
    exec(db(), "DELETE FROM Remarks");
    const SummaryOutcome bare = summaryReport(db(), D1, D1, {1}, {});
    EXPECT_EQ(bare.list.columnCount(), 6);
    // Rows 0 and 1 are the blank row and the title. With no heading columns the 120 received drops
    // out, so the net is 0 - 10 - 5 = -15.
    EXPECT_EQ(bare.list.lines.at(2).cells.join(QLatin1Char('|')), QStringLiteral("1|Adarsha|AC-1|10.00|5.00|-15.00"));
}

TEST_P(SummaryReportTest, WindowListsDatesAndLevelsAndExportsBeforeAnyShow)
{
    OfficeSummaryWindow w;
    // Four releases share two dates, and each date is offered once.
    EXPECT_EQ(w.Txtdate1->count(), 2);
    EXPECT_EQ(w.Txtdate1->itemText(0), D1);
    // No date is preselected, so the user has to choose one.
    EXPECT_TRUE(w.Txtdate1->currentText().isEmpty());
    ASSERT_EQ(w.Frame2->list()->count(), 3);
    EXPECT_EQ(w.Frame2->list()->item(1)->text(), QStringLiteral("002 Annapurna"));

    // Before any Show the list has no columns: an empty caption line.
    EXPECT_EQ(reports::listText(w.shown()),
              ctx().office.officeName + QStringLiteral("\r\n") + ctx().office.districtName + QStringLiteral("\r\n"));

    w.Txtdate1->setEditText(D1);
    w.TxtDate2->setEditText(D2);
    // Dates are set but no level is ticked: the captions appear and the frame with the levels
    // stays open.
    w.showReport();
    EXPECT_EQ(w.shown().columnCount(), 8);
    EXPECT_FALSE(w.Frame2->isHidden());
    // Rows count from 0, so this ticks levels 3 and 1. Level 2 stays unticked, which leaves
    // Adarsha, Bal Kalyan and Deurali as the three data rows.
    w.Frame2->list()->setTicked(2, true);
    w.Frame2->list()->setTicked(0, true);
    w.showReport();
    // Only a report that was really made closes the frame; the progress bar is hidden again by
    // then.
    EXPECT_TRUE(w.Frame2->isHidden());
    EXPECT_TRUE(w.ProgressBar1->isHidden());
    EXPECT_EQ(w.shown().dataCount(), 3);
}

HV_DB_TEST_SUITE(SummaryReportTest);
