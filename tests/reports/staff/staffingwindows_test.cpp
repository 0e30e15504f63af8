/*
 * Drives the staffing report windows as a user would, by ticking lists, pressing buttons and
 * typing, and checks the grid, the printed page, the clipboard and the messages. Previews go to a
 * sink that saves each job as a PDF, whose text the tests then read. A window is filled first, and
 * preview and export work from what was filled, not from choices changed since. One test leaves
 * the windows aside and counts the database statements behind each report.
 */
#include "staffingtest.h"

#include <QApplication>
#include <QKeyEvent>

#include "district/statementcounter.h"

#include "layouts/printing.h"
#include "reports/staff/gradesteps.h"
#include "reports/staff/gradestepwindow.h"
#include "reports/staff/legacy_strings.h"
#include "reports/staff/openers.h"
#include "reports/staff/reliefwindow.h"
#include "reports/staff/statuslistwindow.h"
#include "reports/staff/strengthwindow.h"

#include "frame/kit/checklist.h"
#include "reports/common/reportgrid.h"
#include "../../layouts/pdf_util.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

using namespace hv;
using namespace hv::staffreports;
using namespace hv::test;

namespace {

class StaffingWindowTest : public StaffingTest {
protected:
    void SetUp() override
    {
        StaffingTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
        // A four-digit local level and, below, a three-digit post: items for them start with the
        // number, and these values show whether a window reads the key or cuts the text.
        addLocalLevel(1000, QStringLiteral("Lekhnath"));
        addPost(1, QStringLiteral("PT1"), ClassPrimary);
        addPost(101, QStringLiteral("S1"), ClassSecondary);
        addSchool(1, QStringLiteral("Adarsha"), 1, 1, 200.0);
        addSchool(2, QStringLiteral("Bhanu"), 1000, 1, 100.0);
        addStaff({1, 1, 1, StatusPermanent, 0.0, 345});
        addStaff({2, 2, 101, StatusRelief, 0.0, 355});
        // Takes the place of the preview window. The name is added before the file is numbered, so
        // the first job becomes 1.pdf, and pdf points to the latest one.
        reports::setPreviewSink([this](ReportJob &job, QWidget *) {
            previewed << job.layout().name;
            pdf = dir.filePath(QStringLiteral("%1.pdf").arg(previewed.size()));
            job.savePdf(pdf);
        });
    }

    static QStringList clipboardLines() { return QApplication::clipboard()->text().split(QStringLiteral("\r\n")); }

    QTemporaryDir dir;
    QStringList previewed;
    QString pdf;
};

} // namespace

TEST_P(StaffingWindowTest, StrengthWindowPicksLocalLevelsByKeyAndPrintsItsRows)
{
    StrengthWindow w;
    CheckList *levels = w.Frame2->list();
    ASSERT_EQ(levels->count(), 4);
    // Keys are padded to three digits but not cut, so a fixed cut of three characters would turn
    // 1000 into 100.
    EXPECT_EQ(levels->item(0)->text(), QStringLiteral("001 Pokhara"));
    EXPECT_EQ(levels->item(3)->text(), QStringLiteral("1000 Lekhnath"));

    // Nothing picked: the message, the picker, the headings alone.
    w.showReport();
    EXPECT_EQ(say->texts(PromptKind::Info), QStringList{QStringLiteral("Select Resource Centre from the list.")});
    EXPECT_TRUE(w.shown().lines.isEmpty());
    EXPECT_EQ(w.shown().columnCount(), 10);

    // Local level 1000 is read from its key, not from the first characters of the item.
    levels->setTicked(3, true);
    EXPECT_EQ(w.picked(), QList<int>{1000});
    w.MnuByResource->setChecked(true);
    w.showReport();
    EXPECT_EQ(w.shown().dataCount(), 1);
    // Index 2 is the first office, after the blank row and the group's heading.
    EXPECT_EQ(w.shown().lines.at(2).cells.mid(0, 3), (QStringList{"1", "Bhanu", "100"}));

    // Select All, then Show: every local level.
    w.Frame2->all()->setChecked(true);
    EXPECT_EQ(w.picked(), (QList<int>{1, 2, 3, 1000}));
    w.MnuByResource->setChecked(false);
    w.showReport();
    EXPECT_EQ(w.shown().dataCount(), 2);
    w.Frame2->all()->setChecked(false);
    EXPECT_TRUE(w.picked().isEmpty());

    // Every tick has just been removed, yet the page still shows both offices: the preview prints
    // the list as it was last filled.
    w.previewReport();
    ASSERT_EQ(previewed, QStringList{QStringLiteral("DarbandiR")});
    const QString page = squeezed(pdfText(pdf, 1));
    EXPECT_TRUE(page.contains(QStringLiteral("ldltM ") + Today)) << qPrintable(page);
    EXPECT_TRUE(page.contains(QStringLiteral("1 Bhanu 100 0 0 0 0 0 1 1")));
    // Bhanu has account 100 and Adarsha 200, so the lower account comes first although its local
    // level is the higher.
    EXPECT_LT(page.indexOf(QStringLiteral("Bhanu")), page.indexOf(QStringLiteral("Adarsha")));

    w.exportList();
    const QStringList lines = clipboardLines();
    // Office, district, captions, the blank row and at least one row after it.
    ASSERT_GE(lines.size(), 5);
    EXPECT_EQ(lines.at(0), ctx().office.officeName);
    EXPECT_EQ(lines.at(1), ctx().office.districtName);
    EXPECT_TRUE(lines.at(2).startsWith(QStringLiteral("l;=g+=\tljBfno\ta}+s vftf\t")));
    EXPECT_EQ(lines.at(3), QString()); // the blank row before the first group
}

TEST_P(StaffingWindowTest, StatusPreviewFollowsTheModeTheListWasFilledIn)
{
    StatusListWindow w;
    EXPECT_TRUE(w.Option1->isChecked());
    CheckList *statuses = w.Frame2->list();
    // Ticked and cleared again, so the refusal must rest on the ticks as they are now, not on the
    // list having been touched.
    statuses->setTicked(0, true);
    statuses->setTicked(2, true);
    statuses->setTicked(0, false);
    statuses->setTicked(2, false);
    w.showReport();
    EXPECT_EQ(say->texts(PromptKind::Info), QStringList{QStringLiteral("Select Resource Centre from the list.")});

    statuses->setTicked(0, true);
    statuses->setTicked(2, true);
    w.Option2->setChecked(true);
    w.showReport();
    // Four columns mark the summary form; the detailed form has different ones.
    EXPECT_EQ(w.shown().columnCount(), 4);
    w.Option1->setChecked(true); // switched after the fill
    w.previewReport();
    // The layout belongs to the summary that fills the grid, although the other option is selected
    // by now. Choosing it from the option would print summary rows on the detailed layout.
    ASSERT_EQ(previewed, QStringList{QStringLiteral("DarbandiCount")});
    const QString page = squeezed(pdfText(pdf, 1));
    EXPECT_TRUE(page.contains(QStringLiteral("lzIfs b/aGbL ljj/)F -:yfoL,/fxt_"))) << qPrintable(page);
    EXPECT_TRUE(page.contains(QStringLiteral("1 Adarsha 1 :yfoL,/fxt")));

    // Only a new fill takes up the changed option, and from then on preview and export use the
    // detailed form.
    w.showReport();
    w.previewReport();
    EXPECT_EQ(previewed.last(), QStringLiteral("DarbandiStatusR"));
    w.exportList();
    EXPECT_EQ(clipboardLines().at(3), QStringLiteral("1\tT1\tAdarsha\tPT1\t:yfoL"));
}

TEST_P(StaffingWindowTest, GradeStepWindowShowsItsGridAndExportsTheDateLine)
{
    GradeStepWindow w;
    w.showReport();
    EXPECT_EQ(w.grid()->columnCount(), 24);
    EXPECT_EQ(w.shown().lines.at(2).cells.mid(1, 2), (QStringList{"PT1", "1"}));
    w.MnuExport->trigger();
    const QStringList lines = clipboardLines();
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines.at(2), QStringLiteral("ldltM ") + Today);
    EXPECT_TRUE(lines.at(3).startsWith(QStringLiteral(" \ttx\u00F7>])fL\t;+Vof\t0 u|]*")));
}

TEST_P(StaffingWindowTest, ReliefWindowRefusesBeforeItListsAndPrintsNothingEmpty)
{
    ReliefWindow w;
    EXPECT_EQ(w.TxtDay->text(), QStringLiteral("3"));
    // The days box takes as many digits as the contributions can be worked out with.
    w.TxtDay->selectAll();
    for (const QChar c : QStringLiteral("123456789012")) {
        // Keys are sent one at a time so that the box's own limit is at work: of the twelve digits
        // the first nine stay. A digit's character code is also its Qt key code.
        QKeyEvent key(QEvent::KeyPress, c.unicode(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(w.TxtDay, &key);
    }
    EXPECT_EQ(w.TxtDay->text(), QStringLiteral("123456789"));
    // The amounts expected further down rest on 3 days.
    w.TxtDay->setText(QStringLiteral("3"));
    EXPECT_EQ(w.TxtDate->text(), Today);
    // The window itself is not shown in this test, so isVisible() would be false in any case;
    // isHidden() tells whether the frame was hidden on purpose.
    EXPECT_FALSE(w.Frame1->isHidden());
    ASSERT_EQ(w.TxtLevel->count(), 2);
    EXPECT_EQ(w.TxtLevel->item(1)->text(), QStringLiteral("101 S1"));

    // Three attempts, each stopped at a different point: printing with no list, showing without a
    // school level, then showing with a level but no post.
    w.printReport();
    w.CmdShowS->click();
    w.TxtSType->setCurrentIndex(0);
    w.CmdShowS->click();
    EXPECT_EQ(say->texts(PromptKind::Critical),
              (QStringList{QStringLiteral("Record not found."), QStringLiteral("Select School Level from the list."),
                           QStringLiteral("Select Levels from the list")}));
    EXPECT_TRUE(previewed.isEmpty());

    // Post 101 is read from its key.
    w.TxtLevel->setTicked(1, true);
    w.CmdShowD->click();
    // A successful fill hides the frame with the choices; the refusals above left no list to
    // print.
    EXPECT_TRUE(w.Frame1->isHidden());
    // 355 × 3 / 30 = 35.5 goes to the even 36.
    EXPECT_EQ(w.shown().lines.at(2).cells, (QStringList{"1", "T2 MM 3 lbg", " ", " ", "S1", "355.00", "36.00"}));
    w.CmdPrint->click();
    ASSERT_EQ(previewed, QStringList{QStringLiteral("Disaster")});
    const QString page = squeezed(pdfText(pdf, 1));
    EXPECT_TRUE(page.contains(QStringLiteral("MMM Bhanu B1 100")));
    EXPECT_TRUE(page.contains(QStringLiteral("hDdf /sd 355.00 36.00"))) << qPrintable(page);
    // The report footer after the last row.
    EXPECT_TRUE(page.endsWith(QString(20, QLatin1Char('=')) + QLatin1Char(' ') + QString(25, QLatin1Char('=')) +
                              QStringLiteral(" 1 of 1")))
        << qPrintable(page);
    w.CmdExport->click();
    EXPECT_EQ(clipboardLines().at(2), QStringLiteral("l;=g+=\tljBfnosf]\u00F7lzIfssf] gfd\ta}+s sf]*\tvftf g+=\ttx\ttna "
                                                     "dfg\ts\u00A7L /sd"));
}

// Counts the statements of each report, adds many rows and counts again. Equal figures show that
// no report sends a query per office or per person, which would slow it down as the data grows.
TEST_P(StaffingWindowTest, EachFillSendsTheSameStatementsWhateverTheOfficesAndStaff)
{
    const auto statements = [this] {
        QList<int> out;
        district::SqliteStatementCounter counter(db());
        if (!counter.available())
            return out;
        const QList<int> levels{1, 2, 3, 1000};
        for (bool byLevel : {false, true}) {
            // Reset before every report, so each figure belongs to one call.
            counter.reset();
            staffStrength(db(), {levels, {}, byLevel});
            out << counter.count();
        }
        for (bool summary : {false, true}) {
            counter.reset();
            staffByStatus(db(), {pickableStatuses(), summary});
            out << counter.count();
        }
        counter.reset();
        gradeStepCounts(db());
        out << counter.count();
        for (bool details : {false, true}) {
            counter.reset();
            reliefList(db(), {QStringLiteral("Basic"), {1, 101}, QStringLiteral("3"), details});
            out << counter.count();
        }
        return out;
    };
    const QList<int> before = statements();
    if (before.isEmpty())
        GTEST_SKIP() << "the statement counter works on SQLite";
    // In order: strength in both forms, status in both forms, grade steps, then relief without and
    // with details.
    EXPECT_EQ(before, (QList<int>{2, 2, 1, 1, 4, 2, 2}));
    // Fifteen offices with four people each, 60 in all, spread over local levels 1 to 3, both
    // banks, both posts and two statuses. The staff ids run from 100 to 243 and so stay clear of 1
    // and 2.
    for (int sid = 10; sid < 25; ++sid) {
        addSchool(sid, QStringLiteral("Office %1").arg(sid), 1 + sid % 3, 1 + sid % 2, double(sid));
        for (int n = 0; n < 4; ++n)
            addStaff({sid * 10 + n, sid, n % 2 ? 1 : 101, n % 3 ? StatusPermanent : StatusRelief, 100.0 * n, 1000});
    }
    EXPECT_EQ(statements(), before);
}

TEST_P(StaffingWindowTest, MenuActionsHaveTheirWindows)
{
    QStringList actions;
    // Only the action names are collected; the openers are ignored and no window is created.
    registerStaffReportWindows([&](const QString &action, FrameOpener) { actions << action; });
    for (const char *a : {"Darbandi", "DarbandiStatus", "DarbandiDetailsGrade", "DisasterTemplete"})
        EXPECT_TRUE(actions.contains(QString::fromLatin1(a))) << a;
}

HV_DB_TEST_SUITE(StaffingWindowTest);
