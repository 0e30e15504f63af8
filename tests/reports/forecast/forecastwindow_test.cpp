#include "reports/forecast/budgetwindow.h"
#include "reports/forecast/openers.h"
#include "reports/forecast/requisitionwindow.h"
#include "reports/forecast/legacy_strings.h"

#include "frame/context.h"
#include "frame/kit/checklist.h"
#include "frame/kit/export.h"
#include "frame/kit/prompts.h"
#include "frame/kit/widget_test_util.h"
#include "layouts/pdf_util.h"
#include "layouts/printing.h"
#include "reports/common/reportgrid.h"
#include "reports/common/reportmodel.h"
#include "reports/common/reportpreview.h"

#include "reports/forecast/forecastseed.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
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
using namespace hv::forecast;
using namespace hv::test;

namespace {

// A main window with an MDI area, as the report windows expect. Both live as long as the test's
// local variable, so window pointers obtained through it must not be used afterwards.
struct Frame {
    Frame()
    {
        // The area gets the main window as parent, which then deletes it; no delete is needed
        // here.
        area = new QMdiArea(&window);
        window.setCentralWidget(area);
        window.resize(1280, 800);
    }
    QMainWindow window;
    QMdiArea *area = nullptr;
};

QStringList itemTexts(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

class ForecastWindowTest : public ForecastTest {
protected:
    void SetUp() override
    {
        ForecastTest::SetUp();
        // Returning from the base SetUp does not stop this one, so a skipped or failed database
        // setup has to be noticed here before anything is inserted.
        if (IsSkipped() || HasFatalFailure())
            return;
        say = std::make_unique<ScriptedPrompter>();
        // Reports a printer as present on every machine. The earlier probe is kept so that
        // TearDown can put it back for later tests.
        previousProbe = setPrinterProbe([] { return true; });
        // Claims success without opening anything, so exporting starts no outside program.
        previousOpener = setUrlOpener([](const QUrl &) { return true; });
        ctx().todayBS = QStringLiteral("2081÷05÷10");
        OfficeIdentity &o = ctx().office;
        o.officeName = QStringLiteral("Jilla Shiksha Karyalaya");
        o.officeAddress = QStringLiteral("Pokhara");
        o.officeAddressLine = QStringLiteral("Pokhara, Kaski");
        o.districtName = QStringLiteral("Kaski");
        o.fYearLabel = QStringLiteral("2081÷82");
        exec(db(), "INSERT INTO RCentre (RID, Name) VALUES (1, 'Pokhara'), (2, 'Annapurna')");
        addAllowance(1, QStringLiteral("dx+uL"));
        addPost(1, QStringLiteral("lzIfs"), QStringLiteral("k|f=lj="));
        addPost(2, QStringLiteral(";xfos"), QStringLiteral("df=lj="));
        addPost(3, QStringLiteral("clws[t"), QStringLiteral("cf=lj=")); // a group the list does not offer
        // Codes 7, 10 and 3 are chosen so that text order and number order differ; the annual
        // requisition test relies on this.
        addOffice(1, QStringLiteral("Remote school"), true, QStringLiteral("7"), 1);
        // This office has no local level, which exercises the empty place in the printed header.
        addOffice(2, QStringLiteral("Ridge school"), false, QStringLiteral("10"), {});
        addOffice(3, QStringLiteral("Lake school"), false, QStringLiteral("3"), 2);
        Staff s;
        s.tid = 1;
        s.name = QStringLiteral("Ram");
        addStaff(s);
        s.tid = 2;
        s.sid = 2;
        s.name = QStringLiteral("Sita");
        addStaff(s);
        s.tid = 3;
        s.sid = 3;
        s.level = 2;
        s.name = QStringLiteral("Hari");
        addStaff(s);
    }

    void TearDown() override
    {
        // The sink set by capturePdfs holds a pointer to this fixture, so it must be removed
        // before the fixture is destroyed.
        reports::setPreviewSink({});
        setPrinterProbe(previousProbe);
        setUrlOpener(previousOpener);
        say.reset();
        ForecastTest::TearDown();
    }

    // Redirects previews into files for the rest of the test. The number of files caught so far is
    // part of each name, so a second preview of the same layout does not overwrite the first.
    // Calling it again forgets the earlier paths.
    void capturePdfs(const QString &folder)
    {
        pdfs.clear();
        reports::setPreviewSink([this, folder](ReportJob &job, QWidget *) {
            const QString path = folder + QStringLiteral("/%1-%2.pdf").arg(job.layout().name).arg(pdfs.size());
            job.savePdf(path);
            pdfs << path;
        });
    }

    // Gives an empty string when nothing was previewed, so a missing printout fails the search for
    // its text and does not crash.
    QString lastPdfText() const { return pdfs.isEmpty() ? QString() : squeezed(pdfText(pdfs.last(), 1)); }

    std::unique_ptr<ScriptedPrompter> say;
    std::function<bool()> previousProbe;
    UrlOpener previousOpener;
    QStringList pdfs;
};

} // namespace

TEST_P(ForecastWindowTest, TheRequisitionRefusesInOrderAndTheListsChainGroupsToPosts)
{
    Frame f;
    auto *w = new RequisitionWindow(RequisitionWindow::Kind::FourMonthly);
    reports::openReportWindow(w, f.area);
    activate(f.window);
    EXPECT_EQ(w->objectName(), QStringLiteral("DemandForm"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Salary Requisition Form"));
    EXPECT_EQ(w->grid()->columnCount(), 19);
    EXPECT_EQ(w->grid()->rowCount(), 1);
    EXPECT_EQ(w->grid()->model()->headerData(DAllowance, Qt::Horizontal).toString(), QStringLiteral("dx+uL"));
    EXPECT_TRUE(w->MnuFestival->isChecked());
    EXPECT_EQ(w->grid()->gridHeader()->palette().color(QPalette::ButtonText), QColor(255, 0, 0));

    // Show checks the choices in a fixed order: groups, posts, statuses, then offices. Each step
    // below satisfies one of them and expects the next refusal, so reordering the checks breaks
    // this test.
    w->CmdShow->click();
    EXPECT_EQ(say->last(), NoGroupMessage);
    w->CmdGroups->click();
    EXPECT_TRUE(w->LstLevel1->isVisible());
    // Five groups are ticked but two posts are listed, because the third seeded post belongs to a
    // group outside the five.
    EXPECT_EQ(w->LstLevel1->tickedCount(), 5);
    // Every post of the offered groups, none ticked, keyed from its item.
    EXPECT_EQ(itemTexts(w->LstLevel2), (QStringList{QStringLiteral("01 lzIfs"), QStringLiteral("02 ;xfos")}));
    EXPECT_EQ(w->LstLevel2->tickedCount(), 0);
    w->CmdShow->click();
    EXPECT_EQ(say->last(), NoPostMessage);
    // Unticking the last group empties the post list.
    w->LstLevel1->tickAll(false);
    EXPECT_EQ(w->LstLevel2->count(), 0);
    w->CmdShow->click();
    EXPECT_EQ(say->last(), NoGroupMessage);
    w->LstLevel1->setTicked(0, true);
    EXPECT_EQ(itemTexts(w->LstLevel2), QStringList{QStringLiteral("01 lzIfs")});
    // The button ticks every listed post and hides the group list, so the choice holds the one
    // post of the remaining group.
    w->CmdPosts->click();
    EXPECT_FALSE(w->LstLevel1->isVisible());
    EXPECT_EQ(w->choice().posts, QList<int>{1});
    w->CmdShow->click();
    EXPECT_EQ(say->last(), NoStatusMessage);
    w->CmdStatus->click();
    EXPECT_EQ(w->LstStatus->tickedCount(), 3);

    // Several offices: the frame opens with every local level and office.
    w->MnuFilter->trigger();
    EXPECT_TRUE(w->MnuFilter->isChecked());
    EXPECT_TRUE(w->Frame1->isVisible());
    EXPECT_EQ(w->LblHead1->text(), FrameHead);
    // Two local levels were seeded; the third entry is the one for all of them, and it comes
    // first.
    EXPECT_EQ(w->TxtRC->count(), 3);
    EXPECT_EQ(w->TxtRC->itemText(0), EveryLocalLevel);
    EXPECT_EQ(itemTexts(w->Frame1->list()), (QStringList{QStringLiteral("0001 Remote school"),
                                                          QStringLiteral("0002 Ridge school"),
                                                          QStringLiteral("0003 Lake school")}));
    w->CmdShow->click();
    EXPECT_EQ(say->last(), NoOfficeMessage);
    w->Frame1->all()->setChecked(true);
    EXPECT_EQ(w->choice().offices, (QList<int>{1, 2, 3}));
    // Another local level: its offices unticked, the choice empty.
    w->pickLocalLevel(QStringLiteral("Annapurna"));
    EXPECT_EQ(w->LblRID->text(), QStringLiteral("2"));
    EXPECT_EQ(itemTexts(w->Frame1->list()), QStringList{QStringLiteral("0003 Lake school")});
    EXPECT_TRUE(w->choice().offices.isEmpty());
    w->pickLocalLevel(EveryLocalLevel);
    // The second office is ticked before the first, but the report below still lists office 1
    // first.
    w->Frame1->list()->setTicked(1, true);
    w->Frame1->list()->setTicked(0, true);
    // "&Close" keeps the several-offices mode and the ticks.
    w->Frame1->ok()->click();
    EXPECT_FALSE(w->Frame1->isVisible());
    EXPECT_TRUE(w->MnuFilter->isChecked());
    w->CmdShow->click();
    EXPECT_EQ(w->grid()->rowCount(), 6); // two offices: heading, one staff row, total each
    // Each office takes three rows, so its member of staff stands in the middle, at index 1 and at
    // index 4.
    EXPECT_EQ(w->shown().lines.at(1).cells.at(DTid), QStringLiteral("1"));
    EXPECT_EQ(w->shown().lines.at(4).cells.at(DTid), QStringLiteral("2"));
    EXPECT_FALSE(w->LstLevel1->isVisible());
    EXPECT_FALSE(w->LstStatus->isVisible());

    QTemporaryDir dir;
    capturePdfs(dir.path());
    w->CmdPreview->click();
    ASSERT_EQ(pdfs.size(), 1);
    QString text = lastPdfText();
    EXPECT_TRUE(text.contains(SeveralCentres)) << qPrintable(text);
    EXPECT_TRUE(text.contains(SeveralOffices));
    EXPECT_TRUE(text.contains(QStringLiteral("ldltM 2081÷05÷10")));
    // The printed number matches the row's place among all rows, headings and totals included:
    // index 1 prints as 2, index 4 as 5.
    EXPECT_TRUE(text.contains(QStringLiteral("2 Ram lzIfs :yfoL 2079/04/01 50.00"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("5 Sita"))) << qPrintable(text);

    // Unchecking the mode forgets the offices; the office box names one office.
    w->MnuFilter->trigger();
    EXPECT_FALSE(w->MnuFilter->isChecked());
    EXPECT_TRUE(w->choice().offices.isEmpty());
    w->TxtSchool->setFocus();
    // Lower-case letters find "Ridge school". Moving the focus away then takes the match into the
    // box and sets the office id, which Show needs.
    type(w->TxtSchool, QStringLiteral("rid"));
    EXPECT_TRUE(w->LstSchool->isVisible());
    w->CmdShow->setFocus();
    // Lets the pending focus events run; the checks that follow depend on the box having been
    // left.
    settle();
    EXPECT_EQ(w->TxtSchool->text(), QStringLiteral("Ridge school"));
    EXPECT_EQ(w->LblSID->text(), QStringLiteral("2"));
    w->CmdShow->click();
    ASSERT_EQ(w->shown().lines.size(), 3);
    EXPECT_EQ(w->shown().lines.at(1).cells.at(DName), QStringLiteral("M Sita"));
    // An office without a local level: nothing between ">L " and ", ;|f]ts]Gb|".
    w->CmdPreview->click();
    text = lastPdfText();
    EXPECT_TRUE(text.contains(QStringLiteral(">L , ;|f]ts]Gb|"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral(">L Ridge school")));
    // The printout keeps the header of its Show although the box changed since.
    w->TxtSchool->setText(QStringLiteral("Remote school"));
    w->CmdPreview->click();
    EXPECT_TRUE(lastPdfText().contains(QStringLiteral(">L Ridge school")));
    w->CmdShow->click();
    w->CmdPreview->click();
    text = lastPdfText();
    EXPECT_TRUE(text.contains(QStringLiteral(">L Pokhara, ;|f]ts]Gb|"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral(">L Remote school")));

    // Without festival.
    w->MnuFestival->trigger();
    w->CmdShow->click();
    EXPECT_EQ(w->shown().lines.at(1).cells.at(DFestival), QStringLiteral("0.00"));
    // The refusals above arrive as other kinds of prompt, so an entry here would mean that
    // something failed while listing or printing.
    EXPECT_TRUE(say->texts(PromptKind::Error).isEmpty());
}

TEST_P(ForecastWindowTest, TheAnnualRequisitionAlwaysPicksSeveralOfficesAndPreviewExports)
{
    Frame f;
    QMap<QString, FrameOpener> openers;
    // Collects the openers by name in place of a menu, so the test can open a window through the
    // same function the program registers.
    registerForecastReportWindows([&](const QString &a, FrameOpener o) { openers.insert(a, std::move(o)); });
    for (const char *a : {"DemandForm", "AnnualExp", "AnualRequirement"})
        EXPECT_TRUE(openers.contains(QString::fromLatin1(a))) << a;
    openers.value(QStringLiteral("AnnualExp"))(f.area);
    auto *w = f.area->findChild<RequisitionWindow *>(QStringLiteral("AnnualExp"));
    ASSERT_NE(w, nullptr);
    activate(f.window);
    // Maximised, and opened once: the item again brings it forward.
    auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
    ASSERT_NE(sub, nullptr);
    EXPECT_TRUE(sub->isMaximized());
    // A second call must find the window already open; otherwise the area would hold two.
    openers.value(QStringLiteral("AnnualExp"))(f.area);
    EXPECT_EQ(f.area->subWindowList().size(), 1);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Salary Requisition Form"));
    EXPECT_EQ(w->grid()->columnCount(), 26);
    EXPECT_TRUE(w->TxtSchool->isReadOnly());
    EXPECT_EQ(w->Frame1->ok()->text(), QStringLiteral("Close"));

    // "&Preview" before any listing exports the heading row and one empty row.
    w->CmdPreview->click();
    QStringList lines = QApplication::clipboard()->text().split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 5);
    EXPECT_EQ(lines.at(0), QStringLiteral("Jilla Shiksha Karyalaya"));
    EXPECT_EQ(lines.at(2), QStringLiteral("cf=j= 2081÷82 sf] tnaL k|ltj]bg"));
    EXPECT_TRUE(lines.at(3).startsWith(QStringLiteral("lj=sf]*\tljBfnosf] gfd\tl;=g+=")));

    w->CmdGroups->click();
    w->CmdPosts->click();
    w->CmdStatus->click();
    // Run twice because a menu item that toggled would pass the first time and end up checked, or
    // close the frame, the second time.
    for (int i = 0; i < 2; ++i) {
        w->MnuFilter->trigger(); // every click opens the frame afresh, never checked
        EXPECT_FALSE(w->MnuFilter->isChecked());
        EXPECT_TRUE(w->Frame1->isVisible());
    }
    w->CmdShow->click();
    EXPECT_EQ(say->last(), NoOfficeMessage);
    w->Frame1->all()->setChecked(true);
    w->Frame1->ok()->click();
    w->CmdShow->click();
    // No heading or total rows here: three offices with one member of staff each give three lines.
    ASSERT_EQ(w->shown().lines.size(), 3);
    QStringList codes;
    for (const auto &l : w->shown().lines)
        codes << l.cells.at(ACode) + QLatin1Char(':') + l.cells.at(ASerial);
    // Codes are compared as text, so "10" comes before "3" and "3" before "7", while the serials
    // run on across offices.
    EXPECT_EQ(codes, (QStringList{"10:1", "3:2", "7:3"}));
    w->CmdPreview->click();
    lines = QApplication::clipboard()->text().split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 7);
    EXPECT_TRUE(lines.at(4).startsWith(QStringLiteral("10\tRidge school\t1\tSita\t")));
    // The last row is Ram at the remote office: 600 salary + 60 + 60 + 24 + 24 + 48 + 48 + 50
    // festival = 914.00.
    EXPECT_TRUE(lines.at(6).endsWith(QStringLiteral("\t914.00\t914.00"))) << qPrintable(lines.at(6));
}

TEST_P(ForecastWindowTest, TheBudgetWindowShowsExportsAndPrintsWithoutSeparators)
{
    Frame f;
    auto *w = new BudgetWindow;
    reports::openReportWindow(w, f.area);
    activate(f.window);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Annual Budget Requirement Reports"));
    EXPECT_EQ(w->list()->model()->columnCount(), 14);
    EXPECT_EQ(w->list()->model()->rowCount(), 0);
    EXPECT_EQ(w->dateText(), QStringLiteral("2081÷05÷10"));
    // Export and Preview need a list, so both stay disabled until a Show succeeds.
    EXPECT_FALSE(w->CmdExport->isEnabled());
    EXPECT_FALSE(w->CmdPreview->isEnabled());
    EXPECT_TRUE(w->MnuSummary->isChecked());

    // The dress box: digits and one ".", rewritten "0.00" on leaving.
    w->TxtPoshak->setFocus();
    w->TxtPoshak->clear();
    // Keys go through the box one at a time: the second point is dropped and the digit after it is
    // kept, which leaves 15.00.
    type(w->TxtPoshak, QStringLiteral("15.0.0"));
    EXPECT_EQ(w->TxtPoshak->text(), QStringLiteral("15.00"));
    w->CmdShow->setFocus();
    settle();
    EXPECT_EQ(w->TxtPoshak->text(), QStringLiteral("15.00"));
    // Nothing typed, or a point alone, counts as zero and must not stay behind as text that is no
    // number.
    for (const char *typed : {"", "."}) {
        w->TxtPoshak->setText(QString::fromLatin1(typed));
        w->leaveDress();
        EXPECT_EQ(w->TxtPoshak->text(), QStringLiteral("0.00"));
    }
    w->TxtPoshak->setText(QStringLiteral("1500"));
    w->leaveDress();
    EXPECT_EQ(w->TxtPoshak->text(), QStringLiteral("1500.00"));

    // "Status" ticks all three again after some were unticked.
    w->CmdStatus->click();
    w->LstStatus->setTicked(1, false);
    EXPECT_EQ(w->LblStatus->text(), QStringLiteral(":yfoL,/fxt"));
    // The button ticks all statuses whatever was unticked before, and the label lists the ticked
    // ones in order.
    w->CmdStatus->click();
    EXPECT_EQ(w->LblStatus->text(), QStringLiteral(":yfoL,c:yfoL,/fxt"));
    w->LstStatus->tickAll(false);
    w->LstStatus->setTicked(0, true);

    w->CmdShow->click();
    EXPECT_TRUE(w->CmdExport->isEnabled());
    EXPECT_TRUE(w->CmdPreview->isEnabled());
    const QList<QStringList> rows = w->shown().rows();
    // Two classes with one post row each take six lines apiece, 12 in all, and the grand total
    // with its two separators makes 15.
    ASSERT_EQ(rows.size(), 15);
    EXPECT_EQ(rows.at(8).at(BDress), QStringLiteral("3000.00")); // two permanent staff at 1500
    EXPECT_EQ(rows.at(2).at(BDress), QStringLiteral("1500.00"));
    EXPECT_EQ(w->list()->model()->rowCount(), 15);

    w->CmdExport->click();
    const QString exported = QApplication::clipboard()->text();
    const QStringList lines = exported.split(QStringLiteral("\r\n"));
    // Office name, district and captions come before the 15 rows. A line break at the very end
    // would add an empty nineteenth part.
    ASSERT_EQ(lines.size(), 18);
    EXPECT_EQ(lines.at(0), QStringLiteral("Jilla Shiksha Karyalaya"));
    EXPECT_EQ(lines.at(1), QStringLiteral("Kaski"));
    EXPECT_TRUE(lines.at(2).startsWith(QStringLiteral("l;=g+=\tkb÷tx\t;+Vof\ttna\t")));
    EXPECT_TRUE(lines.at(2).endsWith(QStringLiteral("\tu|]* yk\thDdf")));
    EXPECT_EQ(lines.at(3), rows.at(0).join(QLatin1Char('\t')));
    EXPECT_TRUE(lines.at(4).startsWith(SeparatorMark + QLatin1Char('\t')));
    EXPECT_FALSE(exported.endsWith(QStringLiteral("\r\n")));

    // The printout: no separator rows, the marked title, the date of the Show.
    QTemporaryDir dir;
    capturePdfs(dir.path());
    // Changed after Show on purpose: the printout below has to carry 2081÷05÷10, the date its
    // figures were worked out for.
    w->TxtDate->setText(QStringLiteral("2081÷03÷01"));
    // Details and Summary exclude each other. The title follows the menu at the time of Preview,
    // so no new Show is needed for it.
    w->MnuDetails->trigger();
    EXPECT_FALSE(w->MnuSummary->isChecked());
    w->CmdPreview->click();
    ASSERT_EQ(pdfs.size(), 1);
    const QString text = lastPdfText();
    EXPECT_FALSE(text.contains(SeparatorMark)) << qPrintable(text);
    EXPECT_TRUE(text.contains(DetailsTitle));
    EXPECT_TRUE(text.contains(QStringLiteral("Pokhara, Kaski")));
    EXPECT_TRUE(text.contains(QStringLiteral("ldltM 2081÷05÷10")));
    EXPECT_TRUE(text.contains(QStringLiteral("1 lzIfs -:yfoL_ 2 1200.00")));
    EXPECT_TRUE(text.contains(QStringLiteral("* Grade (-) = (Grade + Grade x 10%) x 9 + Grade")));
    w->MnuSummary->trigger();
    EXPECT_FALSE(w->MnuDetails->isChecked());
    w->CmdPreview->click();
    EXPECT_TRUE(lastPdfText().contains(SummaryTitle));

    // A date box not typed in full: the error box, Export and Preview disabled, Show enabled.
    w->TxtDate->setText(QStringLiteral("2081"));
    // A failed Show also takes away Export and Preview, although a list had been shown before.
    // Show itself stays enabled so the date can be corrected and tried again.
    w->CmdShow->click();
    EXPECT_EQ(say->texts(PromptKind::Error).size(), 1);
    EXPECT_FALSE(w->CmdExport->isEnabled());
    EXPECT_FALSE(w->CmdPreview->isEnabled());
    EXPECT_TRUE(w->CmdShow->isEnabled());
}

// The headings read as the rows do: in the legacy font, in the frame as shown.
TEST_P(ForecastWindowTest, TheBudgetHeadingsAreInTheLegacyFont)
{
    Frame f;
    auto *w = new BudgetWindow;
    reports::openReportWindow(w, f.area);
    activate(f.window);
    EXPECT_EQ(w->list()->font().family(), LegacyFontName);
    // The header is a widget of its own, so its font is checked apart from the list's.
    EXPECT_EQ(w->list()->header()->font().family(), LegacyFontName);
    EXPECT_EQ(w->palette().color(QPalette::Window), QColor(192, 192, 255));
    EXPECT_TRUE(w->autoFillBackground());
}

// The dress box takes of a typed or a pasted text what typing the same keys
// would take; a dress amount too long to be one is refused by name at Show.
TEST_P(ForecastWindowTest, TheBudgetDressBoxTakesWhatTypingWouldAndRefusesWhatDoesNotFit)
{
    Frame f;
    auto *w = new BudgetWindow;
    reports::openReportWindow(w, f.area);
    activate(f.window);
    w->CmdStatus->click();
    w->LstStatus->tickAll(false);
    w->LstStatus->setTicked(0, true); // permanent staff: two at the office of row 8
    struct Case {
        const char *text;
        const char *shown; // once the box is left
        const char *dress; // the office's dress cell; nullptr: refused, nothing shown
    };
    // Characters that do not fit are dropped one by one and the rest is kept: "1e300" becomes
    // 1300, and two staff make 2600.00. The last case has 14 digits; it stays as typed, without
    // decimals, and is refused at Show.
    const Case cases[] = {
        {"-500", "500.00", "1000.00"},
        {"1,250", "1250.00", "2500.00"},
        {"1e300", "1300.00", "2600.00"},
        {"12345678901234", "12345678901234", nullptr},
    };
    for (const bool pasted : {false, true})
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(pasted ? "pasted " : "typed ") + c.text);
            // Empties the list and the recorded prompts before each case. Otherwise the rows or
            // messages of the previous case could satisfy the checks of this one.
            w->showList(hv::reports::ReportList{}, false);
            say->clear();
            w->TxtPoshak->setFocus();
            settle();
            w->TxtPoshak->clear();
            // insert puts the whole text in at once, as a paste does, while type sends single
            // keys; both ways must end with the same amount.
            if (pasted)
                w->TxtPoshak->insert(QString::fromLatin1(c.text));
            else
                type(w->TxtPoshak, QString::fromLatin1(c.text));
            w->CmdShow->setFocus();
            settle();
            EXPECT_EQ(w->TxtPoshak->text(), QString::fromLatin1(c.shown));
            w->CmdShow->click();
            if (!c.dress) {
                EXPECT_EQ(say->texts(PromptKind::Critical),
                          QStringList{"Poshak: type an amount of at most 12 digits before the point."});
                EXPECT_EQ(w->list()->model()->rowCount(), 0);
                // A refused amount leaves no rows, so the dress cell must not be read.
                continue;
            }
            EXPECT_TRUE(say->texts(PromptKind::Critical).isEmpty());
            const QList<QStringList> rows = w->shown().rows();
            ASSERT_EQ(rows.size(), 15);
            EXPECT_EQ(rows.at(8).at(BDress), QString::fromLatin1(c.dress));
        }
}

TEST_P(ForecastWindowTest, AnEmptyRegisterPrintsTheGrandTotalRow)
{
    // Offices and posts stay in the tables; without staff they produce no rows of their own.
    exec(db(), "DELETE FROM TeacherInfo");
    // Opening on a day not known yet heads the forecast column quietly.
    ctx().todayBS.clear();
    Frame f;
    auto *w = new BudgetWindow;
    reports::openReportWindow(w, f.area);
    EXPECT_TRUE(say->shown().isEmpty());
    EXPECT_EQ(w->list()->model()->headerData(BForecast, Qt::Horizontal).toString(), BudgetForecastAdd);
    w->TxtDate->setText(QStringLiteral("2081÷05÷10"));
    w->CmdShow->click();
    EXPECT_TRUE(w->CmdPreview->isEnabled());
    QTemporaryDir dir;
    capturePdfs(dir.path());
    w->CmdPreview->click();
    ASSERT_EQ(pdfs.size(), 1);
    // The count prints as a plain 0 and the amounts with two decimals, on the one row that
    // remains.
    EXPECT_TRUE(lastPdfText().contains(QStringLiteral("sÒn hDdfM 0 0.00"))) << qPrintable(lastPdfText());
}

HV_DB_TEST_SUITE(ForecastWindowTest);
