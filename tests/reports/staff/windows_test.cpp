/*
 * Drives the salary profile and statement windows as a user would, through their boxes, keys,
 * buttons and menu actions, against a seeded database. The office travels through the context's
 * statementSID, which the profile window reads when it opens and again at each Show. Results are
 * read back from the grid or model, the clipboard for exports, and captured PDFs for prints. The
 * last test opens both windows through their registered actions inside an MDI area.
 */
#include "fixture.h"

#include "layouts/pdf_util.h"

#include "frame/kit/export.h"
#include "frame/kit/typeahead.h"
#include "reports/common/reportgrid.h"
#include "reports/common/reportmodel.h"
#include "reports/staff/legacy_strings.h"
#include "reports/staff/openers.h"
#include "reports/staff/salaryprofilewindow.h"
#include "reports/staff/statementwindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

using namespace hv;
using namespace hv::staffreports;

namespace {

class StaffReportWindowTest : public test::StaffReportTest {
protected:
    void SetUp() override
    {
        StaffReportTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        seedOffices();
        // Replaces the URL opener with one that only reports success, so no test launches an
        // outside program. The former opener is kept and put back in TearDown(), since the setting
        // outlives the test.
        previousOpener = setUrlOpener([](const QUrl &) { return true; });
        // Set before a test builds its window: SalaryProfileWindow shows this office's name as
        // soon as it is constructed.
        ctx().statementSID = 1;
    }
    void TearDown() override
    {
        setUrlOpener(previousOpener);
        StaffReportTest::TearDown();
    }

    static QStringList items(const QComboBox *box)
    {
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    }

    // Delivers the key straight to the widget, whether or not it has the focus. sendEvent()
    // returns after the event is handled and takes no ownership, so the event may live on the
    // stack.
    static void key(QWidget *w, int k, const QString &text = {})
    {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier, text);
        QApplication::sendEvent(w, &e);
    }

    UrlOpener previousOpener;
};

TEST_P(StaffReportWindowTest, TheProfileWindowShowsMarksExportsAndPrintsTheOfficeOfTheContext)
{
    QTemporaryDir dir;
    // Has to come before the Preview click; each print then adds one entry to pdfs and one to
    // orientations.
    capturePdfs(dir.path());
    SalaryProfileWindow w;
    // Opened: the dates of every release, the office, its releases by number and "<All>", none chosen.
    EXPECT_EQ(w.TxtDate1->displayText(), test::F);
    EXPECT_EQ(w.TxtDate2->displayText(), test::Late);
    EXPECT_EQ(w.Txtname->text(), QStringLiteral("Shree School"));
    EXPECT_EQ(items(w.TxtTrID), (QStringList{"1", "2", "3", "4", "<All>"}));
    EXPECT_EQ(w.TxtTrID->currentIndex(), -1);
    EXPECT_EQ(w.LblBankAc->text(), AccountLabel);

    // A name prefix disables Preview; an empty search box enables it again.
    w.TxtSearch->setText(QStringLiteral("%"));
    w.CmdShow->click();
    EXPECT_FALSE(w.CmdPreview->isEnabled());
    EXPECT_EQ(w.LblBankAc->text(), QStringLiteral("vftf g+= 1001"));
    w.TxtSearch->clear();
    key(w.TxtSearch, Qt::Key_Return);
    QCoreApplication::processEvents(); // the focus moves on after Enter
    EXPECT_TRUE(w.CmdPreview->isEnabled());
    ASSERT_EQ(w.grid()->text(1, PcName), QStringLiteral("Ram"));

    // The marker follows the selected row and goes out with the export.
    reports::ReportGrid *grid = w.grid();
    // Row 1 is selected first so that the move to row 2 can be seen: row 1 must be back to a plain
    // 1 when row 2 carries the marker.
    grid->setCurrentCell(1, 3);
    grid->setCurrentCell(2, 3);
    EXPECT_EQ(grid->text(1, PcTid), QStringLiteral("1"));
    EXPECT_EQ(grid->text(2, PcTid), QStringLiteral("2\u00A4"));
    emit grid->rowClicked(2); // a click on the selected row adds no second marker
    EXPECT_EQ(grid->text(2, PcTid), QStringLiteral("2\u00A4"));
    // Enter moves one row down, the marker with it.
    key(grid, Qt::Key_Return);
    EXPECT_EQ(grid->currentRow(), 3);
    // This row has no number of its own, so its cell is the blank followed by the marker.
    EXPECT_EQ(w.shown().lines.at(3).cells.at(PcTid), reports::Blank + SelectedMarker);
    // Back to row 2, because the export and the printed sheet below are both expected to show the
    // marker beside %Hari.
    grid->setCurrentCell(2, 3);

    w.MnuExport->trigger();
    const QStringList lines = QGuiApplication::clipboard()->text().split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 6);
    EXPECT_EQ(lines.at(2), QStringLiteral("cf=j= 2081\u00F782 sf] tnaL k|ltj]bg"));
    const QStringList head = lines.at(3).split(QLatin1Char('\t'));
    EXPECT_EQ(head.size(), 18); // the three hidden columns stay out
    EXPECT_EQ(head.at(PcAllowance), QStringLiteral("dx+uL"));
    EXPECT_TRUE(lines.at(6).startsWith(QStringLiteral("2\u00A4\t%Hari\t"))) << qPrintable(lines.at(6));
    EXPECT_EQ(say->texts(PromptKind::Info).last(), PasteHint);

    // The printed sheet: every grid row in order, closing rows included, on landscape pages.
    w.CmdPreview->click();
    ASSERT_EQ(pdfs.size(), 1);
    EXPECT_EQ(orientations.at(0), QPageLayout::Landscape);
    const QString text = test::squeezed(test::pdfText(pdfs.at(0), 1));
    for (const QString &part :
         {QStringLiteral("Jilla Shiksha Karyalaya, Kaski"), QStringLiteral("lzIfs tna ljj/)F"),
          QStringLiteral(">L Shree School -vftf g+= 1001_"), QStringLiteral("ldltM ") + test::Today,
          QStringLiteral("cf=j=M 2081\u00F782"), QStringLiteral("l;=g+= gfd lsl;d tna"),
          QStringLiteral("2\u00A4 %Hari"), QStringLiteral("1 of 1")})
        EXPECT_TRUE(text.contains(part)) << qPrintable(part) << "\n" << qPrintable(text);
    QStringList order{QStringLiteral("ldltM ") + test::F, QStringLiteral("ldltM ") + test::D1, GrandTotalLabel.trimmed(),
                      OtherAmountsLabel, ReleasedTotalLabel, DeductedLabel, DepositedLabel + QStringLiteral(" 6539.00")};
    // Each label is searched from where the previous one was found, which proves their order on
    // the page. A missing label gives -1 and fails, while qMax keeps the old position so that the
    // remaining labels are still checked.
    qsizetype at = 0;
    for (const QString &part : order) {
        const qsizetype found = text.indexOf(part, at);
        EXPECT_GE(found, at) << qPrintable(part) << "\n" << qPrintable(text);
        at = qMax(at, found);
    }
}

TEST_P(StaffReportWindowTest, EachShowTurnsToTheOfficeSelectedElsewhere)
{
    SalaryProfileWindow w;
    w.TxtTrID->setCurrentIndex(3); // release 4
    w.CmdShow->click();
    EXPECT_EQ(w.shown().lines.last().cells.at(PcNtotal), QStringLiteral("1055.00"));

    // Only the context changes, not the window; the next Show has to pick up the new office, its
    // account and its releases by itself.
    ctx().statementSID = 2;
    w.CmdShow->click();
    EXPECT_EQ(w.office(), 2);
    EXPECT_EQ(w.Txtname->text(), QStringLiteral("Other School"));
    EXPECT_EQ(w.LblBankAc->text(), QStringLiteral("vftf g+= 1002"));
    EXPECT_EQ(items(w.TxtTrID), (QStringList{"1", "<All>"}));
    // The release list was refilled, so no release of the other office narrows the rows.
    EXPECT_EQ(w.releaseNumber(), 0);
    EXPECT_EQ(w.grid()->text(1, PcName), QStringLiteral("%Hari"));

    // An office that is gone: "%}g", its own (empty) account, nothing listed.
    ctx().statementSID = 7;
    w.CmdShow->click();
    EXPECT_EQ(w.Txtname->text(), QStringLiteral("%}g"));
    EXPECT_EQ(w.LblBankAc->text(), QStringLiteral("vftf g+= "));
    // An unknown office is an ordinary case that fills in fallbacks, so it must raise no error
    // prompt.
    EXPECT_TRUE(say->texts(PromptKind::Error).isEmpty());
}

TEST_P(StaffReportWindowTest, TheStatementWindowFindsTheStaffMemberAndPrintsTheLastShow)
{
    QTemporaryDir dir;
    capturePdfs(dir.path());
    // Suman gives Sita a second name starting with S, which the search below needs. Sita's salary
    // of 50 is the source of the 600.00 expected later, 12 x 50.
    addStaff(8, QStringLiteral("Suman"), 1, 2, test::Temporary, 50);
    exec(db(), QStringLiteral("UPDATE TeacherInfo SET Salary = 50, %1 = 1 WHERE TID = 3").arg(qi(QStringLiteral("Level"))));
    StatementWindow w;
    // The window must be shown, because isVisible() on the name list is true only when its parents
    // are visible too.
    w.show();

    // Show with no name chosen.
    w.CmdShow->click();
    EXPECT_EQ(say->texts(PromptKind::Info), QStringList{SelectStaffMessage});
    EXPECT_TRUE(w.shown().lines.isEmpty());

    // Typing a start that two names share selects the first in name order; Down the second.
    w.TxtName->setFocus();
    w.TxtName->setText(QStringLiteral("S"));
    // setText() does not emit textEdited() as typing does, so the list is brought up to date by a
    // direct call.
    w.nameBox->refresh();
    ASSERT_TRUE(w.LstName->isVisible());
    EXPECT_EQ(w.LstName->currentItem()->text(), QStringLiteral("Sita"));
    // Name, code and office stand in parallel lists whose current rows move together; the code
    // list shows which staff member the name stands for.
    EXPECT_EQ(w.LstCode->currentItem()->text(), QStringLiteral("3"));
    EXPECT_EQ(w.TxtSchool->text(), QStringLiteral("Shree School"));
    key(w.TxtName, Qt::Key_Down);
    EXPECT_EQ(w.LstName->currentItem()->text(), QStringLiteral("Suman"));
    EXPECT_EQ(w.LstSID->currentItem()->text(), QStringLiteral("1"));
    // Up returns from Suman to Sita, and Enter takes the selected name into the box and makes her
    // the chosen member.
    key(w.TxtName, Qt::Key_Up);
    key(w.TxtName, Qt::Key_Return);
    EXPECT_EQ(w.TxtName->text(), QStringLiteral("Sita"));
    EXPECT_EQ(w.chosenTid(), 3);

    w.ChSchool->setChecked(true);
    w.CmdShow->click();
    ASSERT_GE(w.list()->model()->rowCount(), 5);
    EXPECT_EQ(w.model()->text(0, 2), QStringLiteral("600.00"));
    EXPECT_EQ(w.model()->text(2, 1),
              test::D1 + QStringLiteral("\n") + test::Monthly + QStringLiteral(" lgsf;f, lg=g+= 1 -Shree School_"));

    // The export keeps each row on one line.
    w.MnuExport->trigger();
    const QStringList lines = QGuiApplication::clipboard()->text().split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.at(0), QStringLiteral("Jilla Shiksha Karyalaya"));
    EXPECT_EQ(lines.at(1), QStringLiteral("Kaski"));
    EXPECT_EQ(lines.at(2), StatementHeadings.join(QLatin1Char('\t')));
    EXPECT_TRUE(lines.at(5).startsWith(QStringLiteral("1\t") + test::D1 + QStringLiteral(" ") + test::Monthly))
        << qPrintable(lines.at(5));

    // Another name typed after the Show: the print still describes the person shown.
    w.TxtName->setText(QStringLiteral("Suman"));
    w.CmdPreview->click();
    ASSERT_EQ(pdfs.size(), 1);
    EXPECT_EQ(orientations.at(0), QPageLayout::Portrait);
    const QString text = test::squeezed(test::pdfText(pdfs.at(0), 1));
    for (const QString &part :
         {QStringLiteral("Jilla Shiksha Karyalaya"), QStringLiteral("Pokhara, Kaski"), QStringLiteral("lzIfs tna ljj/)F"),
          QStringLiteral("lzIfssf] gfd Sita"), QStringLiteral("sfo{/t ljBfnoM Shree School"),
          QStringLiteral("lgo\"lQm ldltM 2070\u00F701\u00F701"), QStringLiteral("kb\u00F7>])FLM lzIfs"),
          QStringLiteral("jflif{s tnj hDdf 600.00"), QStringLiteral("hDdf /sd 800.00"), QStringLiteral("1 of 1")})
        EXPECT_TRUE(text.contains(part)) << qPrintable(part) << "\n" << qPrintable(text);
    // The box already reads Suman, so finding that name would mean the print took the box and not
    // the last Show.
    EXPECT_FALSE(text.contains(QStringLiteral("Suman")));
}

TEST_P(StaffReportWindowTest, TheWindowsOpenOnceFromTheirActions)
{
    QMainWindow frame;
    // The frame owns the area once it is the central widget, so nothing here deletes it.
    auto *area = new QMdiArea(&frame);
    frame.setCentralWidget(area);
    frame.show();
    QMap<QString, FrameOpener> openers;
    registerStaffReportWindows([&](const QString &action, FrameOpener opener) { openers.insert(action, opener); });
    ASSERT_TRUE(openers.contains(SalaryProfileAction));
    ASSERT_TRUE(openers.contains(StatementAction));
    openers.value(SalaryProfileAction)(area);
    openers.value(StatementAction)(area);
    // Opening the profile a second time must bring the existing window to the front: still two
    // subwindows, with the profile active. The window is recognised by its object name, which
    // equals its action.
    openers.value(SalaryProfileAction)(area);
    EXPECT_EQ(area->subWindowList().size(), 2);
    EXPECT_EQ(area->activeSubWindow()->widget()->objectName(), SalaryProfileAction);
}

HV_DB_TEST_SUITE(StaffReportWindowTest);

} // namespace
