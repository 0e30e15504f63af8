/*
 * Tests the report of what staff were paid, as a summary per office and as a detail per staff
 * member, together with its window. The fixture links offices, releases, staff and salary profile
 * rows; the tests change one criterion or row at a time and compare the resulting lines. An office
 * is listed through its releases at a ticked level, while the amounts come from the profile rows
 * of the staff it has now. The last tests compare query counts before and after adding data, and
 * open the report windows through their registered menu actions.
 */
#include "reports/releasetest.h"

#include "district/statementcounter.h"
#include "reports/disbursement/analysisreport.h"
#include "reports/disbursement/customreports.h"
#include "reports/disbursement/openers.h"

#include "reports/common/reportexport.h"
#include "reports/disbursement/staffreleases.h"
#include "reports/disbursement/staffreleaseswindow.h"
#include "reports/disbursement/texts.h"
#include "frame/kit/checklist.h"
#include "frame/kit/widget_test_util.h"

#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

using namespace hv;
using namespace hv::disbursement;
using namespace hv::test;

namespace {

using Result = StaffOutcome::Result;

const QString Marks = QStringLiteral("\u00A9\u00A9");

// Builds a separator row from cell widths; a width of 0 gives a cell with one space. runs({3, 0,
// 2}) gives "===| |==".
QString runs(QList<int> lengths)
{
    QStringList out;
    for (int n : lengths)
        out << (n ? QString(n, QLatin1Char('=')) : QStringLiteral(" "));
    return out.join(QLatin1Char('|'));
}

// The title row of a local level: marks, name and six blank cells, eight in all.
QString heading(const QString &name)
{
    return Marks + QLatin1Char('|') + name + QStringLiteral("| | | | | | ");
}

// The caller supplies the cells from the count column onwards, since that cell may be a number or
// a blank.
QString levelTotal(const QString &rest)
{
    return QStringLiteral(" |") + QString(19, QLatin1Char(' ')) + QStringLiteral("hDdfM|") + rest;
}

class StaffReleasesTest : public ReleaseTest {
protected:
    void SetUp() override
    {
        ReleaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addHeadings(1);
        // Staff refer to their post by SN, so level 1 in addStaff() means PT1, a post of the
        // Primary class.
        exec(db(), "INSERT INTO TLevel (SN, Name, Level) VALUES (1, 'PT1', ?), (2, 'S1', ?)",
             QVariantList{Primary, Secondary});
        // The third argument is the local level: 1 is Pokhara, 2 Annapurna and 3 Machhapuchchhre.
        // The report orders them by name, so Pokhara comes last.
        addOffice(1, QStringLiteral("Adarsha"), 1);
        addOffice(2, QStringLiteral("Bal Kalyan"), 2);
        addOffice(3, QStringLiteral("Chandra"), 3);
        addOffice(4, QStringLiteral("Deurali"), 1);
        addOffice(5, QStringLiteral("Everest"), 2);
        for (int sid = 1; sid <= 4; ++sid)
            addRelease({sid, sid, sid, D1, First, {100}});
        // Saved under a level group: matches no ticked level.
        addRelease({5, 5, 5, D1, First, {100}, QStringLiteral("cfwf/e\u00DAt tx")});
        addStaff(1, 1, StatusPermanent);
        addStaff(2, 1, StatusTemporary);
        addStaff(3, 2, StatusPermanent); // transferred from Chandra with its profile rows
        addStaff(4, 3, StatusPermanent);
        addStaff(5, 4, StatusPermanent); // no profile rows
        addStaff(6, 5, StatusPermanent);
        addProfile(1, 1, 1, First, 1000);
        addProfile(2, 1, 1, Third, 300);
        addProfile(3, 1, 2, Third, 200);
        addProfile(4, 1, 2, Monthly, 50);
        // Rows 5 and 6 are saved under office 3, but their staff member now belongs to office 2.
        // The report shows the 400 and 100 under Bal Kalyan and leaves them out of Chandra.
        addProfile(5, 3, 3, First, 400);
        addProfile(6, 3, 3, Second, 100);
        addProfile(7, 3, 4, Third, 700);
        // Everest is not listed, since its only release has no ticked level, so this 900 must be
        // missing from every total.
        addProfile(8, 5, 6, First, 900);
    }

    // Every member added here holds post 1; a test needing another post has to insert its own row.
    void addStaff(int tid, int sid, const QString &status)
    {
        exec(db(),
             "INSERT INTO TeacherInfo (TID, Name, SID, " + qi(QStringLiteral("Level")) +
                 ", Status, Retire, Stop, Leave) VALUES (?, ?, ?, 1, ?, 0, 0, 0)",
             QVariantList{tid, QStringLiteral("T%1").arg(tid), sid, status});
    }

    // The caller picks the serial number so that a test can address one row later. Numbers 1 to 8
    // are taken by SetUp.
    void addProfile(int sn, int sid, int tid, const QString &status, double net)
    {
        exec(db(), "INSERT INTO SalaryProfile (SN, SID, TID, Status, NTotal) VALUES (?, ?, ?, ?, ?)",
             QVariantList{sn, sid, tid, status, net});
    }

    // The widest choice of status and local level, with Primary as the only class. Tests start
    // from this and narrow one criterion.
    StaffInput input(bool detail)
    {
        StaffInput in;
        in.levels = {Primary};
        in.statuses = staffStatuses();
        in.localLevel = AllLocalLevels;
        in.detail = detail;
        return in;
    }

    QStringList report(const StaffInput &in)
    {
        QStringList out;
        for (const reports::ReportLine &l : staffReleases(db(), in).list.lines)
            out << l.cells.join(QLatin1Char('|'));
        return out;
    }
};

} // namespace

TEST_P(StaffReleasesTest, SummaryCountsThirdInstalmentsAndRunsTheCountsThroughThreeLocalLevels)
{
    // Inside the report the third cell is 7 wide for the count; the two separators around the
    // grand total leave it blank.
    const QString inner = runs({10, 55, 7, 20, 20, 20, 20, 20});
    const QString closing = runs({10, 55, 0, 20, 20, 20, 20, 20});
    // Adarsha's count of 2 comes from the third instalments of T1 (300) and T2 (200), and its net
    // is 1000 + 500 + 50 = 1550. The last local level leaves its count cell blank and the grand
    // total carries the 3. Office serials start at 1 again under each local level.
    EXPECT_EQ(report(input(false)),
              (QStringList{heading(QStringLiteral("Annapurna")),
                           // First and second instalments, no third: count 0; the transferred rows count here.
                           QStringLiteral("1|Bal Kalyan|0|400.00|100.00|0.00|0.00|500.00"), inner,
                           levelTotal(QStringLiteral("0|400.00|100.00|0.00|0.00|500.00")), inner,
                           heading(QStringLiteral("Machhapuchchhre")),
                           QStringLiteral("1|Chandra|1|0.00|0.00|700.00|0.00|700.00"), inner,
                           levelTotal(QStringLiteral("1|0.00|0.00|700.00|0.00|700.00")), inner,
                           heading(QStringLiteral("Pokhara")),
                           QStringLiteral("1|Adarsha|2|1000.00|0.00|500.00|50.00|1550.00"),
                           // Staff without profile rows: a row of zeros.
                           QStringLiteral("2|Deurali|0|0.00|0.00|0.00|0.00|0.00"), inner,
                           levelTotal(QStringLiteral(" |1000.00|0.00|500.00|50.00|1550.00")), closing,
                           QStringLiteral(" | hDdf /sd ?=|3|1400.00|100.00|1200.00|50.00|2750.00"), closing}));

    StaffInput one = input(false);
    one.localLevel = QStringLiteral("Machhapuchchhre");
    // Row 0 is the title of the local level, so the first office is row 1.
    EXPECT_EQ(report(one).at(1), QStringLiteral("1|Chandra|1|0.00|0.00|700.00|0.00|700.00"));
    EXPECT_EQ(staffReleases(db(), one).list.dataCount(), 1);
}

TEST_P(StaffReleasesTest, DetailListsStaffUnderTheirOfficeAndLeavesOutOfficesPaidNothing)
{
    // The third column is 27 wide here because it holds the post and status of a member instead of
    // a count.
    const QString inner = runs({10, 55, 27, 20, 20, 20, 20, 20});
    // Each office row sums the staff rows below it: 1300 for T1 and 250 for T2 make Adarsha's
    // 1550. Deurali, a row of zeros in the summary, is absent, and the count cells stay blank down
    // to the grand total.
    EXPECT_EQ(report(input(true)),
              (QStringList{heading(QStringLiteral("Annapurna")),
                           QStringLiteral("1|Bal Kalyan| |400.00|100.00|0.00|0.00|500.00"),
                           QStringLiteral(" |T3  |PT1 -:yfoL_|400.00|100.00|0.00|0.00|500.00"), inner,
                           levelTotal(QStringLiteral(" |400.00|100.00|0.00|0.00|500.00")), inner,
                           heading(QStringLiteral("Machhapuchchhre")),
                           QStringLiteral("1|Chandra| |0.00|0.00|700.00|0.00|700.00"),
                           QStringLiteral(" |T4  |PT1 -:yfoL_|0.00|0.00|700.00|0.00|700.00"), inner,
                           levelTotal(QStringLiteral(" |0.00|0.00|700.00|0.00|700.00")), inner,
                           heading(QStringLiteral("Pokhara")),
                           QStringLiteral("1|Adarsha| |1000.00|0.00|500.00|50.00|1550.00"),
                           QStringLiteral(" |T1  |PT1 -:yfoL_|1000.00|0.00|300.00|0.00|1300.00"),
                           QStringLiteral(" |T2  |PT1 -c:yfoL_|0.00|0.00|200.00|50.00|250.00"), inner,
                           levelTotal(QStringLiteral(" |1000.00|0.00|500.00|50.00|1550.00")), inner,
                           QStringLiteral(" | hDdf /sd ?=| |1400.00|100.00|1200.00|50.00|2750.00"), inner}));
}

TEST_P(StaffReleasesTest, TheClassOtherCountsTheStaffOnPostsStoredAsOther)
{
    // An office of the class "cGo" paid for a helper whose post carries "cGo=".
    exec(db(), "INSERT INTO TLevel (SN, Name, Level) VALUES (3, 'KK', 'cGo=')");
    addOffice(6, QStringLiteral("Fewa"), 1);
    addRelease({6, 6, 6, D1, First, {250}, QStringLiteral("cGo")});
    // Written out here because addStaff() fixes the post to 1, and this member needs post 3.
    exec(db(),
         "INSERT INTO TeacherInfo (TID, Name, SID, " + qi(QStringLiteral("Level")) +
             ", Status, Retire, Stop, Leave) VALUES (7, 'T7', 6, 3, ?, 0, 0, 0)",
         QVariantList{StatusPermanent});
    addProfile(9, 6, 7, First, 250);
    StaffInput in = input(false);
    // The ticked class lacks the "=" of the stored post level, so a plain comparison of the two
    // would find no staff and lose the 250.
    in.levels = {QStringLiteral("cGo")};
    const QStringList lines = report(in);
    EXPECT_TRUE(lines.contains(QStringLiteral("1|Fewa|0|250.00|0.00|0.00|0.00|250.00"))) << lines.join('\n').toStdString();
}

TEST_P(StaffReleasesTest, RefusalsAndALocalLevelNettingZero)
{
    // Each input lacks exactly one criterion, so each refusal has a single cause.
    StaffInput noLevel = input(false);
    noLevel.levels.clear();
    StaffInput noStatus = input(false);
    noStatus.statuses.clear();
    StaffInput noRC = input(false);
    noRC.localLevel.clear();
    EXPECT_EQ(staffReleases(db(), noLevel).result, Result::NoLevel);
    EXPECT_EQ(staffReleases(db(), noStatus).result, Result::NoStatus);
    EXPECT_EQ(staffReleases(db(), noRC).result, Result::NoLocalLevel);
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("I:Select Resource Centre from the list."),
                                    QStringLiteral("C:Select Teacher'S Status from the list."),
                                    QStringLiteral("C:Select Resource Center from the list.")}));

    // Chandra's staff paid nothing: its local level has no total row, the next heading follows directly.
    exec(db(), "DELETE FROM SalaryProfile WHERE SN = 7");
    const QStringList lines = report(input(false));
    // Stops the test before the fixed positions below are read from a list that is too short.
    ASSERT_GE(lines.size(), 8);
    EXPECT_EQ(lines.at(5), heading(QStringLiteral("Machhapuchchhre")));
    EXPECT_EQ(lines.at(6), QStringLiteral("1|Chandra|0|0.00|0.00|0.00|0.00|0.00"));
    EXPECT_EQ(lines.at(7), heading(QStringLiteral("Pokhara")));
    // The grand total stands just before the closing separator. Compared with the full data, the
    // count falls from 3 to 2 and the net from 2750 to 2050.
    EXPECT_EQ(lines.at(lines.size() - 2), QStringLiteral(" | hDdf /sd ?=|2|1400.00|100.00|500.00|50.00|2050.00"));
}

TEST_P(StaffReleasesTest, WindowOpensWithItsFramesAndExportsTheCriteria)
{
    StaffReleasesWindow w;
    EXPECT_EQ(w.shown().columnCount(), 7);
    EXPECT_FALSE(w.CmdPreview->isEnabled());
    EXPECT_EQ(w.Frame1->list()->tickedTexts(), staffStatuses());
    EXPECT_TRUE(w.Frame2->list()->tickedTexts().isEmpty());
    EXPECT_EQ(w.TxtRC->itemText(0), AllLocalLevels);
    // The entry for all local levels and the three levels themselves.
    EXPECT_EQ(w.TxtRC->count(), 4);
    // No level is ticked yet, so this call is refused and the frame with the choices has to stay.
    w.showReport();
    // isHidden() tells an explicit hide, so it works here although the window itself is not shown
    // yet; isVisible() would be false either way.
    EXPECT_FALSE(w.Frame2->isHidden());
    w.Frame2->list()->setTicked(0, true);
    w.TxtRC->setCurrentIndex(0);
    w.Option2->setChecked(true);
    w.show();
    // Has to be in place before the report runs, or the values of the bar would be missed.
    ProgressWatch watch(w.ProgressBar1);
    w.showReport();
    EXPECT_TRUE(watch.ranToTheEnd()) << "the bar counts the offices, then hides";
    EXPECT_GT(watch.values.size(), 1);
    EXPECT_TRUE(w.Frame2->isHidden());
    EXPECT_EQ(w.shown().captions().at(2), QStringLiteral("kb\u00F7>])fL"));
    // Three offices and four staff members; Deurali and its unpaid T5 are left out.
    EXPECT_EQ(w.shown().dataCount(), 3 + 4);

    // Unticked after the report was made: the rows stay those of the last run, while the criteria
    // below are read from the boxes as they are now. The status line therefore names three
    // statuses.
    w.Frame1->list()->setTicked(1, false);
    const QStringList text =
        reports::listText(w.shown(), staffCriteria({w.Frame2->list()->tickedTexts(), w.Frame1->list()->tickedTexts(),
                                                    w.TxtRC->currentText(), {}, true}))
            .split(QStringLiteral("\r\n"));
    EXPECT_EQ(text.at(2), QStringLiteral(";|f]ts]Gb|M ===;a}==="));
    EXPECT_EQ(text.at(3), QStringLiteral("ljBfnosf] txM k|f=lj="));
    EXPECT_EQ(text.at(4), QStringLiteral("k|sf/M :yfoL,/fxt,cGo"));
}

TEST_P(StaffReleasesTest, EachReportCostsTheSameQueriesWhateverTheOfficesAndStaff)
{
    // Returns the statement count of four report runs in a fixed order, resetting the counter
    // between them. Without a counter the list stays empty, and the comparison at the end holds
    // trivially.
    const auto counts = [&] {
        QList<int> out;
        district::SqliteStatementCounter counter(db());
        if (!counter.available())
            return out;
        AnalysisInput a;
        a.group = Primary;
        a.postLevels = {1};
        a.status = JointPermanentStatus;
        a.months = 1;
        a.headings = {1};
        // A refused report would cost fewer queries and make the count meaningless, so success is
        // checked.
        EXPECT_TRUE(analysisReport(db(), a));
        out << counter.count();
        counter.reset();
        customReport(db(), CustomMode::All, {D1, D2, {}, {}});
        out << counter.count();
        counter.reset();
        staffReleases(db(), input(true));
        out << counter.count();
        counter.reset();
        staffReleases(db(), input(false));
        out << counter.count();
        return out;
    };
    // Must be taken before the loop adds twenty offices, each with a release, a member and a
    // profile row.
    const QList<int> small = counts();
    for (int sid = 10; sid < 30; ++sid) {
        addOffice(sid, QStringLiteral("Office %1").arg(sid), 1 + sid % 3);
        addRelease({sid, sid, sid, D2, Third, {10}});
        addStaff(sid, sid, StatusPermanent);
        addProfile(sid, sid, sid, Third, 5);
    }
    EXPECT_EQ(counts(), small);
}

TEST_P(StaffReleasesTest, TheMenuActionsOpenTheFiveWindows)
{
    QMdiArea area;
    QMap<QString, FrameOpener> openers;
    registerDisbursementReportWindows([&](const QString &action, FrameOpener o) { openers.insert(action, std::move(o)); });
    const QList<QPair<QString, QString>> windows{{QStringLiteral("TopicReports"), QStringLiteral("Topic-wise Reports")},
                                                 {QStringLiteral("SummaryReport"), QStringLiteral("Summary Reports")},
                                                 {QStringLiteral("AnalysisReport"), QStringLiteral("Analysis Reports")},
                                                 {QStringLiteral("OtherReports"), QStringLiteral("Other Reports")},
                                                 {QStringLiteral("TeacherNikasa"), QStringLiteral("Teachers Nikasa Details")}};
    for (const auto &[action, caption] : windows) {
        // Stops on a missing action, because value() would otherwise return a default-constructed
        // opener that is then called.
        ASSERT_TRUE(openers.contains(action)) << qPrintable(action);
        openers.value(action)(&area);
        QMdiSubWindow *sub = area.activeSubWindow();
        ASSERT_NE(sub, nullptr) << qPrintable(action);
        EXPECT_EQ(sub->widget()->objectName(), action);
        EXPECT_EQ(sub->widget()->windowTitle(), caption);
    }
    // Five windows in the area show that every opener added its own instead of reusing an earlier
    // one.
    EXPECT_EQ(area.subWindowList().size(), 5);
}

HV_DB_TEST_SUITE(StaffReleasesTest);
