/*
 * Drives the disbursement report windows through their buttons, menus and signals against a seeded
 * database, then checks grid text, PDF pages, clipboard content and recorded messages. The fixture
 * writes two offices and three releases before a test body runs, so the expected amounts are sums
 * of those rows. Selecting a grid row stores the office id in the shared ctx(), and the letter,
 * the details window and the salary profile action then work on that office. Hooks for printing,
 * opening files and running actions outlive a test body, so TearDown puts them back.
 */
#include "reports/releasetest.h"

#include "frame/kit/export.h"
#include "frame/kit/inputhelpers.h"
#include "frame/windowopeners.h"
#include "layouts/pdf_util.h"
#include "reports/common/reportgrid.h"
#include "reports/common/reportmodel.h"
#include "reports/disbursement/comprehensivewindow.h"
#include "reports/disbursement/openers.h"
#include "reports/disbursement/showdetailswindow.h"
#include "reports/disbursement/texts.h"
#include "reports/disbursement/totalreportswindow.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTreeWidget>

using namespace hv;
using namespace hv::disbursement;
using namespace hv::test;

namespace {

// A main frame with its MDI area and third status panel.
struct Frame {
    Frame()
    {
        area = new QMdiArea(&window);
        window.setCentralWidget(area);
        // The label is never handed to a report window, so its object name and its place in the
        // status bar are what it can be found by. Tests read the status text back through this
        // pointer.
        panel = new QLabel(QString(), window.statusBar());
        panel->setObjectName(QStringLiteral("Panel3"));
        window.resize(1200, 800);
    }
    QMainWindow window;
    // Both pointers belong to the window's object tree, which deletes them, so Frame needs no
    // destructor of its own.
    QMdiArea *area = nullptr;
    QLabel *panel = nullptr;
};

// Seeds the data the window tests share and restores the global hooks afterwards.
class DisbursementWindowTest : public ReleaseTest {
protected:
    void SetUp() override
    {
        ReleaseTest::SetUp();
        // Returning from the base SetUp does not end this one. Without the check the seeding below
        // would run after a skip or a fatal failure.
        if (IsSkipped() || HasFatalFailure())
            return;
        scratch = openScratch();
        // Reports success without starting a viewer. The opener it replaces is kept so that
        // TearDown can put it back.
        previousOpener = setUrlOpener([](const QUrl &) { return true; });
        addHeadings(2);
        addOffice(1, QStringLiteral("Adarsha"), 1, 1, 900, QStringLiteral("11-1"), QStringLiteral("RBB"));
        addOffice(2, QStringLiteral("Bal Kalyan"), 2, 2, 100, QStringLiteral("22-2"), QStringLiteral("NB"));
        // Amounts stand in heading order. Office 1 receives 100 + 20 = 120. Office 2 receives 300
        // + 50 = 350, less the 5 deducted in the third release, which is 345. Together that is the
        // 465.00 expected from Total Reports, so changing a number here moves the expectations in
        // several tests.
        addRelease({1, 1, 1, D1, First, {100, 20}});
        addRelease({2, 2, 2, D1, First, {300, 0}, Secondary});
        addRelease({3, 3, 2, D2, Monthly, {50, 0}, Primary, 5, 0, 1});
    }

    void TearDown() override
    {
        setActionProbe({});
        setActionRunner({});
        reports::setPrintTarget({});
        setUrlOpener(previousOpener);
        // Drops this copy of the connection before the base class cleans up, because Qt wants no
        // QSqlDatabase copy left in use when a connection is removed.
        scratch = QSqlDatabase();
        ReleaseTest::TearDown();
    }

    // Finds a window by the object name of the widget inside its MDI frame. Null means either that
    // no subwindow carries the name or that the one that does is not a W, so callers assert on the
    // result before using it.
    template <class W>
    W *opened(QMdiArea *area, const QString &name) const
    {
        for (QMdiSubWindow *sub : area->subWindowList())
            if (sub->widget() && sub->widget()->objectName() == name)
                return qobject_cast<W *>(sub->widget());
        return nullptr;
    }

    QSqlDatabase scratch;
    UrlOpener previousOpener;
};

} // namespace

TEST_P(DisbursementWindowTest, TheMenuOpensTheGridWithItsHeadingRowsAndShowFillsIt)
{
    Frame f;
    QMap<QString, FrameOpener> openers;
    // Collects the openers by action name instead of installing them in a real menu, so the test
    // can call one directly with its own MDI area.
    registerDisbursementReportWindows([&](const QString &action, FrameOpener o) { openers.insert(action, std::move(o)); });
    EXPECT_TRUE(openers.contains(QStringLiteral("Reports")));
    EXPECT_TRUE(openers.contains(QStringLiteral("TotalReports")));
    openers.value(QStringLiteral("Reports"))(f.area);
    auto *w = opened<ComprehensiveWindow>(f.area, QStringLiteral("Reports"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Disbursement Reports"));
    reports::ReportGrid *g = w->grid();
    // Two fixed columns, four for each of the two headings and three closing ones: 2 + 2 * 4 + 3 =
    // 13. Another heading in the fixture would widen the grid by four.
    EXPECT_EQ(g->columnCount(), 13);
    EXPECT_EQ(g->rowCount(), 1); // the empty row
    EXPECT_EQ(g->gridHeader()->rows().size(), 2);
    EXPECT_EQ(g->gridHeader()->rows().at(0).at(2), QStringLiteral("H1"));
    // The heading's number stands over its other three columns, merged into one cell.
    const reports::GridHeader::Span s = g->gridHeader()->spanOf(0, 4);
    EXPECT_EQ(s.left, 3);
    EXPECT_EQ(s.right, 5);
    // The fixed columns merge equal heading cells down.
    EXPECT_EQ(g->gridHeader()->spanOf(1, 0).top, 0);
    EXPECT_EQ(g->gridHeader()->spanOf(1, 1).top, 1);
    // The label has no full stop until a report has run. After that the text ends in one, even for
    // 0 records.
    EXPECT_EQ(w->countLabel()->text(), QStringLiteral("0 Record(s)"));
    EXPECT_FALSE(w->Frame1->isVisible());
    EXPECT_FALSE(w->Mnuprofile->isEnabled());

    w->CmdShow->click();
    EXPECT_EQ(w->countLabel()->text(), QStringLiteral("2 Record(s)."));
    // Two office rows and one more row below them, which the record count leaves out.
    ASSERT_EQ(g->rowCount(), 3);
    EXPECT_EQ(g->text(0, 1), QStringLiteral("Adarsha -11-1_"));
    // Row 1 is Bal Kalyan. Column 5 is the last of the first heading's columns 2 to 5 and holds
    // the monthly release of 50, while column 11 holds the deduction of 5.
    EXPECT_EQ(g->text(1, 5), QStringLiteral("50.00"));
    EXPECT_EQ(g->text(1, 11), QStringLiteral("5.00"));

    // Sorted by account number.
    w->MnuAcNo->trigger();
    w->CmdShow->click();
    // The offices were added with 900 and 100, and ascending order of those numbers puts Bal
    // Kalyan first. The displayed texts 11-1 and 22-2 would have left Adarsha on top.
    EXPECT_EQ(g->text(0, 1), QStringLiteral("Bal Kalyan -22-2_"));

    w->close();
    EXPECT_EQ(f.panel->text(), QStringLiteral("Connect to: ") + dbName());
}

TEST_P(DisbursementWindowTest, TheCriteriaFrameSetsItsLabelsAndNarrowsTheGrid)
{
    ComprehensiveWindow w;
    w.resize(1000, 600);
    // isVisible() is true only when the parents are shown too, so the checks on Frame1 need the
    // window itself on screen.
    w.show();
    EXPECT_EQ(w.LstSource->count(), 4);
    EXPECT_EQ(w.LstSource->itemText(0), QStringLiteral("Annapurna"));
    EXPECT_EQ(w.LstSource->itemText(3), QStringLiteral("===;a}==="));
    w.CmdCriteria->click();
    EXPECT_TRUE(w.Frame1->isVisible());
    EXPECT_NEAR(w.Frame1->geometry().center().x(), w.rect().center().x(), 1);

    w.LstSource->setCurrentIndex(0);
    // The label takes the id of the chosen local level, not its list position: Annapurna is at
    // index 0 and has id 2.
    w.chooseLocalLevel();
    EXPECT_EQ(w.LblRid->text(), QStringLiteral("2"));
    w.List1->item(3)->setCheckState(Qt::Checked);
    w.List1->item(0)->setCheckState(Qt::Checked);
    // Ticked names are joined as a quoted, comma-separated list.
    EXPECT_EQ(w.LblLevel->text(), QStringLiteral("'k|f=lj=','p=df=lj='"));
    w.List2->item(0)->setCheckState(Qt::Checked);
    EXPECT_EQ(w.LblNikasa->text(), QStringLiteral("'k|yd'"));
    w.showReport();
    // Annapurna, first instalment, primary level: nothing.
    EXPECT_EQ(w.countLabel()->text(), QStringLiteral("0 Record(s)."));
    w.List1->item(0)->setCheckState(Qt::Unchecked);
    w.List1->item(3)->setCheckState(Qt::Unchecked);
    w.showReport();
    // With the level ticks gone, Annapurna and the first instalment still apply. Office 2
    // qualifies through its release of 300, which is of the secondary level and was therefore left
    // out before.
    EXPECT_EQ(w.logic().listedOffices(), QList<int>{2});

    w.LstSource->setCurrentIndex(3);
    w.chooseLocalLevel();
    // The last entry stands for all local levels and leaves the id empty, so the level no longer
    // narrows the report.
    EXPECT_EQ(w.LblRid->text(), QString());
    w.Cmdhide->click();
    EXPECT_FALSE(w.Frame1->isVisible());
    // The text occurs in Adarsha's account 11-1 and not in 22-2, so one office remains.
    w.TxtSearch->setText(QStringLiteral("11"));
    w.showReport();
    EXPECT_EQ(w.logic().listedOffices(), QList<int>{1});
}

TEST_P(DisbursementWindowTest, SelectingARowMarksItAndTheDataMenuActsOnItsOffice)
{
    Frame f;
    auto *w = new ComprehensiveWindow;
    reports::openReportWindow(w, f.area);
    w->showReport();
    reports::ReportGrid *g = w->grid();
    // Moving the current cell is enough to select: it marks the row, fills both ids in ctx() and
    // writes the status text. The total of 350 is 300 + 50, before the deduction of 5.
    g->setCurrentCell(1, 3);
    EXPECT_EQ(g->text(1, 0), QString(RowMark) + QStringLiteral("2"));
    EXPECT_EQ(ctx().statementSID, 2);
    EXPECT_EQ(ctx().detailsSID, 2);
    EXPECT_EQ(f.panel->text(), QStringLiteral("Total: 350, Bank: NB (22-2)"));
    g->setCurrentCell(0, 3);
    // The mark is a prefix on the serial number, so moving on must restore the old row's plain
    // text as well as mark the new row.
    EXPECT_EQ(g->text(1, 0), QStringLiteral("2"));
    EXPECT_EQ(g->text(0, 0), QString(RowMark) + QStringLiteral("1"));
    EXPECT_EQ(w->logic().selectedOffice(), 1);

    // The double click shows the office's letter.
    QTemporaryDir dir;
    capturePdfs(dir.path());
    emit g->rowDoubleClicked(0);
    ASSERT_EQ(pdfs.size(), 1);
    const QString text = squeezed(pdfText(pdfs.at(0), 1));
    EXPECT_TRUE(text.contains(QStringLiteral(">L Adarsha"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("1 H1 100.00 0.00 0.00 0.00 0.00 100.00"))) << qPrintable(text);

    // Print Letters All: one letter per office row, top to bottom.
    const QString all = dir.filePath(QStringLiteral("all.pdf"));
    // The path is captured by value because the target stays installed until TearDown, when the
    // local string is already gone.
    reports::setPrintTarget([all](QPrinter &p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(all);
    });
    w->MnuPrintAll->trigger();
    // The grid has three rows, but the one below the two offices yields no letter.
    ASSERT_EQ(pdfPages(all), 2);
    EXPECT_TRUE(pdfText(all, 1).contains(QStringLiteral(">L Adarsha")));
    EXPECT_TRUE(pdfText(all, 2).contains(QStringLiteral(">L Bal Kalyan")));

    // The export carries both heading rows and the mark.
    w->CmdExport->click();
    const QStringList lines = QApplication::clipboard()->text().split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 6);
    EXPECT_TRUE(lines.at(3).startsWith(QStringLiteral("l;=g+=\tlgsf;f zLif{s\tH1\t1\t\t\tH2")));
    EXPECT_TRUE(lines.at(5).startsWith(QString(RowMark) + QStringLiteral("1\tAdarsha -11-1_")));
    EXPECT_TRUE(shown().contains(QStringLiteral("I:") + PasteHint));
}

TEST_P(DisbursementWindowTest, ShowDetailsOpensOnceAndShowSalaryProfileWaitsForItsWindow)
{
    Frame f;
    auto *w = new ComprehensiveWindow;
    reports::openReportWindow(w, f.area);
    w->showReport();
    w->grid()->setCurrentCell(1, 2);
    w->MnuDetails->trigger();
    auto *details = opened<ShowDetailsWindow>(f.area, QStringLiteral("ShowDetails"));
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->windowTitle(), QStringLiteral("Show Details"));
    EXPECT_EQ(details->Text1->text(), QStringLiteral("Bal Kalyan"));
    EXPECT_EQ(details->list()->model()->rowCount(), 5);
    EXPECT_EQ(details->list()->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("1M H1"));

    // While open, another office only brings it to the front unchanged.
    w->grid()->setCurrentCell(0, 2);
    // Puts the report window in front first, so that finding the details window active afterwards
    // can only be due to the menu action.
    f.area->setActiveSubWindow(f.area->subWindowList().first());
    w->MnuDetails->trigger();
    EXPECT_EQ(f.area->subWindowList().size(), 2);
    EXPECT_EQ(f.area->activeSubWindow()->widget(), details);
    EXPECT_EQ(details->Text1->text(), QStringLiteral("Bal Kalyan"));
    closeForm(details);
    // No event loop runs here, so a deletion posted on closing has to be delivered by hand before
    // the subwindows are counted. The old details pointer must not be used after this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(f.area->subWindowList().size(), 1);
    w->MnuDetails->trigger();
    details = opened<ShowDetailsWindow>(f.area, QStringLiteral("ShowDetails"));
    ASSERT_NE(details, nullptr);
    // The selection moved to row 0 while the first details window was open, and the new window
    // reads the office current at the time it opens.
    EXPECT_EQ(details->Text1->text(), QStringLiteral("Adarsha"));

    // The statement window's opener, once a window is registered for it.
    QStringList ran;
    // The probe answers whether an action has a window, and the runner carries it out. The runner
    // captures locals by reference, so it must not be called after the test body ends.
    setActionProbe([](const QString &a) { return a == QLatin1String("SalaryProfile"); });
    setActionRunner([&](const QString &a, QWidget *parent) {
        ran << a;
        EXPECT_EQ(parent, f.area);
        return true;
    });
    // The menu is not popped up in the test, so its signal is sent by hand to make the window ask
    // the probe again and enable the entry.
    emit w->dataMenu->aboutToShow();
    EXPECT_TRUE(w->Mnuprofile->isEnabled());
    w->Mnuprofile->trigger();
    EXPECT_EQ(ran, QStringList{QStringLiteral("SalaryProfile")});
    EXPECT_EQ(ctx().statementSID, 1);
}

TEST_P(DisbursementWindowTest, TotalReportsTakesItsScopeFromTheKindAndTheNameBox)
{
    TotalReportsWindow w;
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Total Reports"));
    EXPECT_EQ(w.TxtRType->currentText(), QStringLiteral("<All>"));
    EXPECT_FALSE(w.TxtSchool->isEnabled());
    EXPECT_EQ(w.TxtSchool->maxLength(), 45);
    EXPECT_EQ(w.list()->model()->columnCount(), 8);
    w.CmdShow->click();
    ASSERT_EQ(w.list()->model()->rowCount(), 5);
    // All releases less the deduction: 100 + 20 + 300 + 50 - 5 = 465.
    EXPECT_EQ(w.model()->text(3, 7), QStringLiteral("465.00"));

    w.TxtRType->setCurrentIndex(1);
    w.chooseKind();
    EXPECT_TRUE(w.TxtSchool->isEnabled());
    // A name that matches no office is refused and the list stays empty.
    w.TxtSchool->setText(QStringLiteral("Nowhere"));
    w.LblSID->setText(QString());
    w.CmdShow->click();
    EXPECT_EQ(w.list()->model()->rowCount(), 0);
    EXPECT_EQ(shown(), QStringList{QStringLiteral("C:Select School from the list.")});

    // Typing fills the list; leaving completes the name and finds its office.
    QApplication::setActiveWindow(&w);
    w.TxtSchool->setFocus();
    QApplication::processEvents();
    w.TxtSchool->setText(QStringLiteral("bal"));
    // setText() does not emit textEdited, which Qt reserves for typing by the user, so the signal
    // is sent by hand. The lower-case "bal" still finds Bal Kalyan.
    emit w.TxtSchool->textEdited(w.TxtSchool->text());
    EXPECT_TRUE(w.LstSchool->isVisible());
    EXPECT_EQ(w.LstSchool->count(), 1);
    w.CmdShow->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(w.TxtSchool->text(), QStringLiteral("Bal Kalyan"));
    EXPECT_EQ(w.LblSID->text(), QStringLiteral("2"));
    w.CmdShow->click();
    // One row fewer than for all offices: Bal Kalyan has nothing but zeros under the second
    // heading.
    ASSERT_EQ(w.list()->model()->rowCount(), 4);
    EXPECT_EQ(w.model()->text(0, 5), QStringLiteral("50.00"));

    // The office's id never stands for a local level: the name is looked up anew.
    w.TxtRType->setCurrentIndex(2);
    w.chooseKind();
    // The box still holds "Bal Kalyan", which names no local level, so the lookup finds nothing.
    // This empty result matters because Annapurna's id below is also 2 and could not be told from
    // a leftover office id.
    EXPECT_EQ(w.LblSID->text(), QString());
    w.TxtSchool->setText(QStringLiteral("Annapurna"));
    w.TxtRType->setCurrentIndex(1);
    w.chooseKind();
    w.TxtRType->setCurrentIndex(2);
    w.chooseKind();
    EXPECT_EQ(w.LblSID->text(), QStringLiteral("2"));

    // Switching to "<All>" reports every office whatever the box holds.
    w.TxtRType->setCurrentIndex(0);
    w.chooseKind();
    EXPECT_FALSE(w.TxtSchool->isEnabled());
    w.CmdShow->click();
    EXPECT_EQ(w.list()->model()->rowCount(), 5);

    w.CmdPrint->click();
    const QStringList lines = QApplication::clipboard()->text().split(QStringLiteral("\r\n"));
    // Two title lines, the column headings and the five list rows.
    ASSERT_EQ(lines.size(), 8);
    EXPECT_EQ(lines.at(2), QStringLiteral("l;=g+=\tljj/)f\tklxnf]\tbf]>f]\tt]>f]\t%\u00DA^k\u00DA^M dfl;s\ts\u00A7L\thDdf"));
    // The first heading over both offices: 100 + 300 = 400 of first instalments, 50 monthly and 5
    // deducted, giving 400 + 50 - 5 = 445.
    EXPECT_EQ(lines.at(3), QStringLiteral("1\tH1\t400.00\t0.00\t0.00\t50.00\t5.00\t445.00"));
}

HV_DB_TEST_SUITE(DisbursementWindowTest);
