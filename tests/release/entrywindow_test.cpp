// The window "NIKASA DETAILS" as a clerk drives it, headless: opening, Add and
// its modes, typing amounts through the cell editor, the marks, the status
// panel, the calculator, the search, Esc and closing, the menus.
#include "entrytest.h"

#include "frame/kit/expcalc.h"
#include "frame/kit/numbereditor.h"
#include "frame/kit/paygridview.h"
#include "frame/kit/widget_test_util.h"
#include "frame/windowopeners.h"
#include "release/entrywindow.h"
#include "release/openers.h"
#include "release/releasegrid.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>

namespace {

using namespace hv;
using namespace hv::test;
using hv::release::ReleaseDraft;
using hv::release::ReleaseEntryWindow;

const QString Today = QStringLiteral("2081\u00F705\u00F710");

void flushDeletes()
{
    settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class EntryWindowTest : public EntryTest {
protected:
    void SetUp() override
    {
        EntryTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addLevel(1, QStringLiteral("Pokhara"));
        addLevel(2, QStringLiteral("Annapurna"));
        addLevel(120, QStringLiteral("Sarangkot"));
        addOffice(1, QStringLiteral("Amar"), 1, 300, 3);
        addOffice(2, QStringLiteral("Bal"), 2, 100, 0);
        addOffice(3, QStringLiteral("Chandra"), 120, 200, 2, true);
        addHeadings(3, {3});
        addLetter(1);
        addLetter(4);
        // Amar was paid 100 under heading 1 in a first instalment of the basic level.
        addSaved({1, 1, 1, {100, 0, 0}});
        ctx().server.databaseName = QStringLiteral("ZUB2081");

        frame = std::make_unique<QMainWindow>();
        area = new QMdiArea(frame.get());
        frame->setCentralWidget(area);
        for (int i = 1; i <= 3; ++i) {
            auto *panel = new QLabel(frame->statusBar());
            panel->setObjectName(QStringLiteral("Panel%1").arg(i));
            frame->statusBar()->addWidget(panel);
        }
        frame->resize(1280, 800);
        activate(*frame);
        w = ReleaseEntryWindow::open(area);
        settle();
    }

    void TearDown() override
    {
        if (ExpCalc *calc = ExpCalc::instance(false))
            calc->hide();
        ctx().calcCallerTag.clear();
        delete w.data();
        frame.reset();
        setActionProbe({});
        setActionRunner({});
        EntryTest::TearDown();
    }

    QString panel3() const { return frame->statusBar()->findChild<QLabel *>(QStringLiteral("Panel3"))->text(); }

    // Lists every office for a new first instalment of the basic level.
    void addAll()
    {
        w->ChRC->setChecked(true);
        w->TxtLevel->setEditText(BasicGroup);
        w->TxtStatus->setEditText(FirstInstalment);
        w->CmdAdd->click();
        settle();
    }

    QModelIndex cell(int row, int column) const { return w->model()->index(row, column); }
    QString text(int row, int column) const { return w->draft().cellText(row, column); }

    // A click on a cell: it becomes current, then the click's own steps.
    void click(int row, int column)
    {
        w->MSFlexGrid1->setFocus();
        w->MSFlexGrid1->setCurrentIndex(cell(row, column));
        emit w->MSFlexGrid1->clicked(cell(row, column));
        settle();
    }

    void typeInGrid(const QString &keys)
    {
        QTest::keyClicks(w->MSFlexGrid1, keys.left(1));
        settle();
        if (keys.size() > 1)
            QTest::keyClicks(w->txtNumber, keys.mid(1));
    }

    std::unique_ptr<QMainWindow> frame;
    QMdiArea *area = nullptr;
    QPointer<ReleaseEntryWindow> w;
};

TEST_P(EntryWindowTest, OpensMaximisedWithItsBoxesFilled)
{
    ASSERT_TRUE(w);
    EXPECT_EQ(w->objectName(), "Master");
    EXPECT_EQ(w->windowTitle(), "NIKASA DETAILS");
    ASSERT_NE(area->activeSubWindow(), nullptr);
    EXPECT_TRUE(area->activeSubWindow()->isMaximized());
    EXPECT_GE(w->minimumWidth(), 900);
    EXPECT_EQ(w->TxtDate->displayText(), Today);
    // Local levels keep their id with the item: 120 is read back as 120.
    ASSERT_EQ(w->LstResource->count(), 3);
    EXPECT_EQ(w->LstResource->itemText(2), "120 Sarangkot");
    EXPECT_EQ(w->LstResource->itemData(2).toInt(), 120);
    EXPECT_EQ(w->LstReSource2->item(2)->data(Qt::UserRole).toInt(), 120);
    EXPECT_EQ(w->LstLetter->count(), 2);
    EXPECT_EQ(w->LstDate->count(), 1);
    EXPECT_EQ(w->model()->columnCount(), 8);
    EXPECT_TRUE(w->MSFlexGrid1->isColumnHidden(6) || w->MSFlexGrid1->columnWidth(6) == 0);
    EXPECT_TRUE(w->Frame5->isVisible());
    EXPECT_FALSE(w->LstReSource2->isVisible());
    EXPECT_FALSE(w->CmdEdit->isEnabled());
    EXPECT_FALSE(w->CmdSave->isEnabled());
    EXPECT_FALSE(w->MnuImport->isEnabled());
    EXPECT_FALSE(w->MnuProfile->isEnabled()); // no statement window is built
    EXPECT_EQ(w->TxtAmount->text(), "0.00");

    // The menu tree's items reach it through its action.
    std::map<QString, FrameOpener> added;
    registerReleaseWindows([&](const QString &action, FrameOpener o) { added[action] = std::move(o); });
    EXPECT_TRUE(added.count(QStringLiteral("Master")));
}

TEST_P(EntryWindowTest, TheLocalLevelChoicesExcludeEachOther)
{
    w->ChAny->setChecked(true);
    EXPECT_TRUE(w->LstReSource2->isVisible());
    EXPECT_FALSE(w->TxtSource->isEnabled());
    w->ChAny->setChecked(false);
    EXPECT_TRUE(w->TxtSource->isEnabled());
    EXPECT_FALSE(w->LstReSource2->isVisible());
    w->ChAny->setChecked(true);
    w->ChRC->setChecked(true);
    EXPECT_FALSE(w->ChAny->isChecked());
    EXPECT_FALSE(w->TxtSource->isEnabled());
    EXPECT_EQ(w->LblRid->text(), "0");
    w->ChRC->setChecked(false);
    EXPECT_TRUE(w->TxtSource->isEnabled());

    // Two local levels picked in the list, the one above 99 among them.
    w->ChAny->setChecked(true);
    w->LstReSource2->item(0)->setSelected(true);
    w->LstReSource2->item(2)->setSelected(true);
    w->TxtLevel->setEditText(BasicGroup);
    w->CmdAdd->click();
    settle();
    EXPECT_EQ(ctx().selectedRIDs, "1,120");
    EXPECT_EQ(w->Lblcount->text(), "2 Record(s).");
    EXPECT_FALSE(w->LstReSource2->isVisible());
}

TEST_P(EntryWindowTest, AddListsTheOfficesAndCancelEmptiesTheGrid)
{
    addAll();
    EXPECT_EQ(w->Lblcount->text(), "3 Record(s).");
    EXPECT_EQ(w->CmdAdd->text(), "&Cancel");
    EXPECT_FALSE(w->CmdEdit->isEnabled());
    EXPECT_FALSE(w->CmdSave->isEnabled()); // nothing typed yet
    EXPECT_FALSE(w->CmbTID->isEnabled());
    EXPECT_FALSE(w->CmdShow->isEnabled());
    EXPECT_FALSE(w->ChRC->isEnabled());
    EXPECT_FALSE(w->MnuPrint->isEnabled());
    EXPECT_TRUE(w->MnuImport->isEnabled());
    // The locked office is struck through and red.
    const QModelIndex chandra = cell(1, ReleaseDraft::OfficeColumn);
    EXPECT_TRUE(w->model()->data(chandra, Qt::FontRole).value<QFont>().strikeOut());
    EXPECT_EQ(w->model()->data(chandra, Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));

    w->CmdAdd->click();
    settle();
    EXPECT_EQ(w->CmdAdd->text(), "&Add");
    EXPECT_EQ(w->Lblcount->text(), "0 Record(s).");
    EXPECT_EQ(w->model()->rowCount(), 0);
    EXPECT_TRUE(w->CmbTID->isEnabled());
    EXPECT_TRUE(w->ChRC->isChecked()); // the boxes keep their values
    EXPECT_EQ(w->TxtAmount->text(), "0.00");
    EXPECT_FALSE(w->CmdSave->isEnabled());
}

TEST_P(EntryWindowTest, TypingAmountsIntoTheGrid)
{
    addAll(); // Bal, Chandra, Amar
    w->CmdSearchClose->click();
    click(0, 3);
    EXPECT_EQ(w->LblCol->text(), "3");
    typeInGrid(QStringLiteral("1500"));
    ASSERT_TRUE(w->txtNumber->isOpen());
    EXPECT_EQ(w->txtNumber->text(), "1500");
    EXPECT_FALSE(w->CmdSave->isEnabled());
    QTest::keyClick(w->txtNumber, Qt::Key_Return);
    settle();
    EXPECT_EQ(text(0, 3), "1500.00");
    EXPECT_FALSE(w->txtNumber->isOpen());
    EXPECT_EQ(w->MSFlexGrid1->currentIndex(), cell(1, 3)); // one row down
    EXPECT_EQ(w->TxtAmount->text(), "1500.00");
    EXPECT_EQ(w->LblTotal->text(), "1500.00");
    EXPECT_TRUE(w->CmdSave->isEnabled());

    // 0 writes an empty cell.
    typeInGrid(QStringLiteral("0"));
    QTest::keyClick(w->txtNumber, Qt::Key_Return);
    settle();
    EXPECT_EQ(text(1, 3), "");

    // Amar was paid under heading 1: the editor does not open on his cell.
    EXPECT_EQ(w->draft().back(2, 3), ReleaseDraft::Back::Released);
    EXPECT_EQ(w->model()->data(cell(2, 3), Qt::BackgroundRole).value<QColor>(), QColor(255, 192, 128));
    typeInGrid(QStringLiteral("9"));
    EXPECT_FALSE(w->txtNumber->isOpen());

    // A value left by a click elsewhere is not written.
    click(1, 4);
    typeInGrid(QStringLiteral("77"));
    ASSERT_TRUE(w->txtNumber->isOpen());
    click(0, 4);
    EXPECT_FALSE(w->txtNumber->isOpen());
    EXPECT_EQ(text(1, 4), "");

    // The salary heading's column is closed to typing.
    click(0, 5);
    typeInGrid(QStringLiteral("5"));
    EXPECT_FALSE(w->txtNumber->isOpen());

    // Del empties a cell; the total follows, and with nothing left the save is disabled.
    click(0, 3);
    QTest::keyClick(w->MSFlexGrid1, Qt::Key_Delete);
    settle();
    EXPECT_EQ(text(0, 3), "");
    EXPECT_EQ(w->TxtAmount->text(), "0.00");
    EXPECT_FALSE(w->CmdSave->isEnabled());
}

// A cell takes of a typed or a pasted text what typing the same keys would
// take; an amount too long for a cell is refused by its column and not written.
TEST_P(EntryWindowTest, ACellTakesWhatTypingWouldAndRefusesWhatDoesNotFit)
{
    addAll();
    w->CmdSearchClose->click();
    // The heading is drawn in the legacy face, and so is it in the refusal.
    const QString heading = w->model()->headerData(3, Qt::Horizontal, Qt::DisplayRole).toString().simplified();
    ASSERT_EQ(qvariant_cast<QFont>(w->model()->headerData(3, Qt::Horizontal, Qt::FontRole)).family(),
              QStringLiteral("FONTASY_HIMALI_TT"));
    const QString refusal = QStringLiteral("<span style=\"font-family:'FONTASY_HIMALI_TT'\">")
                            + heading.toHtmlEscaped()
                            + QStringLiteral("</span>: type an amount of at most 12 digits before the point.");
    const struct {
        const char *text, *kept, *written; // written nullptr: refused, the cell as it was
    } cases[] = {
        {"-500", "500", "500.00"},
        {"1,250", "1250", "1250.00"},
        {"1e300", "1300", "1300.00"},
        {"12345678901234", "12345678901234", nullptr},
        {"1234567890.55", "1234567890.55", "1234567890.55"},
    };
    for (const bool pasted : {false, true})
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(pasted ? "pasted " : "typed ") + c.text);
            click(0, 3);
            QTest::keyClick(w->MSFlexGrid1, Qt::Key_Delete);
            settle();
            say->clear();
            if (pasted) {
                QTest::keyClick(w->MSFlexGrid1, Qt::Key_F2);
                settle();
                ASSERT_TRUE(w->txtNumber->isOpen());
                w->txtNumber->clear();
                w->txtNumber->insert(QString::fromLatin1(c.text));
            } else {
                typeInGrid(QString::fromLatin1(c.text));
            }
            ASSERT_TRUE(w->txtNumber->isOpen());
            EXPECT_EQ(w->txtNumber->text(), QString::fromLatin1(c.kept));
            QTest::keyClick(w->txtNumber, Qt::Key_Return);
            settle();
            if (!c.written) {
                EXPECT_EQ(say->texts(PromptKind::Critical), QStringList{refusal});
                EXPECT_EQ(text(0, 3), "");
                EXPECT_TRUE(w->txtNumber->isOpen()) << "left open to be corrected";
                QTest::keyClick(w->txtNumber, Qt::Key_Escape);
                settle();
            } else {
                EXPECT_TRUE(say->texts(PromptKind::Critical).isEmpty());
                EXPECT_EQ(text(0, 3), QString::fromLatin1(c.written));
            }
        }
}

// The bar counts the offices while they are listed and the rows while a column's
// released amounts are looked up, each time to its end, then hides.
TEST_P(EntryWindowTest, TheProgressBarRunsThroughTheListingAndTheLookUp)
{
    w->ChRC->setChecked(true);
    w->TxtLevel->setEditText(BasicGroup);
    w->TxtStatus->setEditText(FirstInstalment);
    ProgressWatch listing(w->ProgressBar1);
    w->CmdAdd->click();
    settle();
    ASSERT_EQ(w->draft().rowCount(), 3);
    EXPECT_TRUE(listing.ranToTheEnd());
    EXPECT_EQ(w->ProgressBar1->maximum(), 3);

    ProgressWatch lookUp(w->ProgressBar1);
    click(0, 4);
    EXPECT_TRUE(w->draft().examined(4));
    EXPECT_TRUE(lookUp.ranToTheEnd());
    EXPECT_EQ(lookUp.values.last(), 3);
}

// A look-up passed over on a move of the current cell is shown in the error box
// when the grid gets the focus; the column stays closed and is looked up again
// when it next becomes current.
TEST_P(EntryWindowTest, AFailedLookUpShowsTheErrorBoxWhenTheGridGetsTheFocus)
{
    addAll();
    w->TextSearch->setFocus();
    settle();
    exec(db(), "ALTER TABLE Master RENAME TO MasterAway");
    say->clear();
    w->MSFlexGrid1->setCurrentIndex(cell(0, 3));
    settle();
    EXPECT_TRUE(shown().isEmpty()) << "a move passes the failure over";
    w->MSFlexGrid1->setFocus();
    settle();
    exec(db(), "ALTER TABLE MasterAway RENAME TO Master");
    ASSERT_EQ(shown().size(), 1);
    EXPECT_TRUE(shown().first().startsWith("E:3146: ")) << shown().first().toStdString();
    EXPECT_EQ(w->MSFlexGrid1->currentIndex(), cell(0, 3));
    EXPECT_FALSE(w->draft().examined(3));
    EXPECT_FALSE(w->draft().canOpen(0, 3));

    say->clear();
    click(1, 3);
    EXPECT_TRUE(shown().isEmpty());
    EXPECT_TRUE(w->draft().examined(3));
}

// Ctrl+C copies every selected cell: rows on lines, cells between tabs.
TEST_P(EntryWindowTest, CtrlCCopiesTheSelectedCells)
{
    addAll();
    w->CmdSearchClose->click();
    click(1, 4);
    typeInGrid(QStringLiteral("20"));
    QTest::keyClick(w->txtNumber, Qt::Key_Return);
    settle();
    click(0, 2);
    w->MSFlexGrid1->selectionModel()->select(QItemSelection(cell(0, 2), cell(1, 4)),
                                             QItemSelectionModel::ClearAndSelect);
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(w->MSFlexGrid1, Qt::Key_C, Qt::ControlModifier);
    settle();
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_EQ(copied, text(0, 2) + "\t" + text(0, 3) + "\t" + text(0, 4) + "\r\n" + text(1, 2) + "\t" + text(1, 3) +
                          "\t" + text(1, 4));
    EXPECT_EQ(copied.split("\r\n").size(), 2);
    EXPECT_TRUE(copied.endsWith("\t20.00")) << copied.toStdString();

    // A single current cell copies itself.
    w->MSFlexGrid1->selectionModel()->clearSelection();
    QTest::keyClick(w->MSFlexGrid1, Qt::Key_C, Qt::ControlModifier);
    settle();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), text(0, 2));
}

TEST_P(EntryWindowTest, EnterWithTheSearchFrameShownGoesToTheSearchBox)
{
    addAll();
    ASSERT_TRUE(w->Frame5->isVisible());
    click(0, 4);
    typeInGrid(QStringLiteral("20"));
    QTest::keyClick(w->txtNumber, Qt::Key_Return);
    settle();
    EXPECT_EQ(text(0, 4), "20.00");
    EXPECT_TRUE(w->TextSearch->hasFocus());
    EXPECT_EQ(w->MSFlexGrid1->currentIndex(), cell(0, 4));
}

TEST_P(EntryWindowTest, TheEditorsArrowsAndTheDoubleClickFlag)
{
    addAll();
    w->CmdSearchClose->click();
    click(0, 4);
    typeInGrid(QStringLiteral("12"));
    QTest::keyClick(w->txtNumber, Qt::Key_Right);
    settle();
    EXPECT_EQ(text(0, 4), "12.00");
    EXPECT_EQ(w->MSFlexGrid1->currentIndex(), cell(0, 5));
    QTest::keyClick(w->MSFlexGrid1, Qt::Key_Left);
    settle();
    // F2 opens on the cell's text; Left and Right then stay in the text.
    QTest::keyClick(w->MSFlexGrid1, Qt::Key_F2);
    settle();
    ASSERT_TRUE(w->txtNumber->isOpen());
    EXPECT_EQ(w->txtNumber->text(), "12.00");
    QTest::keyClick(w->txtNumber, Qt::Key_Left);
    QTest::keyClick(w->txtNumber, Qt::Key_Left);
    QTest::keyClick(w->txtNumber, Qt::Key_Right);
    EXPECT_TRUE(w->txtNumber->isOpen());
    QTest::keyClicks(w->txtNumber, "5"); // "12.0|0" becomes "12.050"
    QTest::keyClick(w->txtNumber, Qt::Key_Down);
    settle();
    EXPECT_EQ(text(0, 4), "12.05");
    EXPECT_EQ(w->MSFlexGrid1->currentIndex(), cell(1, 4));
    // Up from the first row stays on it.
    click(0, 4);
    typeInGrid(QStringLiteral("3"));
    QTest::keyClick(w->txtNumber, Qt::Key_Up);
    settle();
    EXPECT_EQ(text(0, 4), "3.00");
    EXPECT_EQ(w->MSFlexGrid1->currentIndex(), cell(0, 4));
}

TEST_P(EntryWindowTest, EscClosesTheEditorNotTheWindowThenTheWindow)
{
    addAll();
    click(0, 3);
    typeInGrid(QStringLiteral("44"));
    ASSERT_TRUE(w->txtNumber->isOpen());
    QTest::keyClick(w->txtNumber, Qt::Key_Escape);
    settle();
    EXPECT_FALSE(w->txtNumber->isOpen());
    EXPECT_EQ(text(0, 3), "");
    EXPECT_TRUE(w->MSFlexGrid1->hasFocus());
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());

    ctx().letterFromNikasa = true;
    QTest::keyClick(w->MSFlexGrid1, Qt::Key_Escape);
    settle();
    flushDeletes();
    EXPECT_FALSE(w);
    EXPECT_FALSE(ctx().letterFromNikasa);
    EXPECT_EQ(panel3(), "Connect to: ZUB2081");
}

TEST_P(EntryWindowTest, SpaceHandsTheValueToTheCalculatorAndTheResultComesBack)
{
    addAll();
    w->CmdSearchClose->click();
    click(0, 3);
    typeInGrid(QStringLiteral("1200"));
    QTest::keyClick(w->txtNumber, Qt::Key_Space);
    settle();
    ExpCalc *calc = ExpCalc::instance(false);
    ASSERT_NE(calc, nullptr);
    EXPECT_TRUE(calc->isVisible());
    EXPECT_EQ(calc->worksheet()->toPlainText(), "= 1200");
    EXPECT_EQ(ctx().calcCallerTag, "Calc");
    ctx().calcResult = 2400;
    calc->handBack();
    settle();
    ASSERT_TRUE(w->txtNumber->isOpen());
    EXPECT_EQ(w->txtNumber->text(), "2400.00");
    EXPECT_EQ(text(0, 3), ""); // written only by the next Enter or arrow
    QTest::keyClick(w->txtNumber, Qt::Key_Return);
    settle();
    EXPECT_EQ(text(0, 3), "2400.00");
}

TEST_P(EntryWindowTest, ASavedReleaseShownTheStatusPanelAndEditing)
{
    addSaved({20, 12, 2, {1000, 250.5, 0}, MonthlyRelease, SecondaryGroup, 5, QStringLiteral("2081\u00F704\u00F702"), 4});
    addSaved({21, 12, 3, {0, 40, 0}, MonthlyRelease, SecondaryGroup, 5, QStringLiteral("2081\u00F704\u00F702"), 4});
    w->CmbTID->setEditText(QStringLiteral("12"));
    QTest::keyClick(w->CmbTID, Qt::Key_Return);
    settle();
    EXPECT_EQ(w->Lblcount->text(), "2 Record(s).");
    EXPECT_EQ(w->TxtLevel->currentText(), SecondaryGroup);
    EXPECT_EQ(w->TxtStatus->currentText(), MonthlyRelease);
    EXPECT_EQ(w->TxtMonths->currentText(), "5");
    EXPECT_EQ(w->LstLetter->currentText(), "4");
    EXPECT_EQ(w->TxtDate->displayText(), QStringLiteral("2081\u00F704\u00F702"));
    EXPECT_EQ(w->TxtSource->text(), "Annapurna");
    EXPECT_EQ(w->LblRid->text(), "2");
    EXPECT_EQ(w->TxtAmount->text(), "1290.50");
    EXPECT_TRUE(w->CmdEdit->isEnabled());
    EXPECT_EQ(text(1, 3), "");

    click(0, 4);
    EXPECT_EQ(panel3(), "Total: 1250.5, Bank: NB (AC-2)");
    EXPECT_EQ(ctx().statementSID, 2);
    EXPECT_EQ(w->LblTotal->text(), "290.50");
    // Browsing: the release's own amounts are marked, and nothing opens.
    EXPECT_EQ(w->draft().back(0, 4), ReleaseDraft::Back::Released);
    typeInGrid(QStringLiteral("1"));
    EXPECT_FALSE(w->txtNumber->isOpen());

    // Editing (set on the draft): the column is repainted white as it becomes current, and opens.
    w->draft().startEditing();
    w->applyMode();
    EXPECT_EQ(w->CmdEdit->text(), "&Cancel");
    EXPECT_EQ(w->CmdSave->text(), "&Update");
    EXPECT_TRUE(w->CmdSave->isEnabled());
    EXPECT_FALSE(w->CmdAdd->isEnabled());
    EXPECT_FALSE(w->MnuDelete->isEnabled());
    click(1, 4);
    EXPECT_EQ(w->draft().back(0, 4), ReleaseDraft::Back::Repainted);
    EXPECT_EQ(w->model()->data(cell(0, 4), Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
    typeInGrid(QStringLiteral("60"));
    ASSERT_TRUE(w->txtNumber->isOpen());
    QTest::keyClick(w->txtNumber, Qt::Key_Escape);

    // A number without rows: an empty grid, the boxes as they were.
    w->draft().cancelEditing();
    w->applyMode();
    w->CmbTID->setEditText(QStringLiteral("55"));
    w->CmdShow->click();
    settle();
    EXPECT_EQ(w->model()->rowCount(), 0);
    EXPECT_EQ(w->TxtLevel->currentText(), SecondaryGroup);
    EXPECT_FALSE(w->CmdEdit->isEnabled());
}

TEST_P(EntryWindowTest, TheRowMarkFollowsTheCurrentRow)
{
    addAll();
    click(1, 3);
    EXPECT_EQ(w->model()->data(cell(1, 0)).toString(), w->draft().cellText(1, 0) + QChar(169));
    EXPECT_EQ(w->draft().selectedSerial(), w->draft().rows().at(1).serial);
    click(2, 3);
    EXPECT_EQ(w->model()->data(cell(1, 0)).toString(), w->draft().cellText(1, 0));
    // The export takes the serial without the mark and leaves the id columns out.
    const GridData g = w->draft().exportData();
    EXPECT_EQ(g.rows.at(3).at(0), QString::number(w->draft().rows().at(2).serial));
}

TEST_P(EntryWindowTest, SearchSequences)
{
    addAll(); // Bal, Chandra, Amar
    w->TextSearch->setFocus();
    settle();
    EXPECT_TRUE(w->ChTop->isChecked());
    w->TextSearch->setText(QStringLiteral("a"));
    // "a" is in every office's cell ("b/aGbLM"): from the top, then row by row.
    QTest::keyClick(w->TextSearch, Qt::Key_Return);
    EXPECT_EQ(w->MSFlexGrid1->currentIndex(), cell(0, 1));
    EXPECT_FALSE(w->ChTop->isChecked());
    QTest::keyClick(w->TextSearch, Qt::Key_Return);
    EXPECT_EQ(w->MSFlexGrid1->currentIndex(), cell(1, 1));
    EXPECT_TRUE(w->model()->data(cell(1, 1), Qt::FontRole).value<QFont>().bold());
    QTest::keyClick(w->TextSearch, Qt::Key_Return);
    EXPECT_EQ(w->MSFlexGrid1->currentIndex(), cell(2, 1));
    // After the last match: none, "From Top" ticked, then the first again.
    QTest::keyClick(w->TextSearch, Qt::Key_Return);
    EXPECT_TRUE(w->ChTop->isChecked());
    QTest::keyClick(w->TextSearch, Qt::Key_Return);
    EXPECT_EQ(w->MSFlexGrid1->currentIndex(), cell(0, 1));
    // The button hands the focus back to the box, which ticks "From Top": the first match again.
    w->CmdSearch->setFocus();
    w->CmdSearch->click();
    settle();
    EXPECT_TRUE(w->TextSearch->hasFocus());
    EXPECT_TRUE(w->ChTop->isChecked());
    w->CmdSearch->setFocus();
    w->CmdSearch->click();
    settle();
    EXPECT_EQ(w->MSFlexGrid1->currentIndex(), cell(0, 1));

    // Ctrl+F shows the hidden frame with the focus in its box.
    w->CmdSearchClose->click();
    EXPECT_FALSE(w->Frame5->isVisible());
    w->MSFlexGrid1->setFocus();
    QTest::keyClick(w->MSFlexGrid1, Qt::Key_F, Qt::ControlModifier);
    settle();
    EXPECT_TRUE(w->Frame5->isVisible());
    EXPECT_TRUE(w->TextSearch->hasFocus());
}

TEST_P(EntryWindowTest, TheSaveRunsItsChecksAndTheLetterBoxKeepsABadNumber)
{
    w->TxtSource->setText(QStringLiteral("Nowhere"));
    w->TxtLevel->setEditText(BasicGroup);
    w->TxtStatus->setEditText(FirstInstalment);
    w->CmdAdd->click();
    settle();
    EXPECT_EQ(w->Lblcount->text(), "3 Record(s).");
    click(0, 3);
    typeInGrid(QStringLiteral("10"));
    QTest::keyClick(w->txtNumber, Qt::Key_Return);
    settle();
    ASSERT_TRUE(w->CmdSave->isEnabled());
    w->LstLetter->setEditText(QStringLiteral("1"));
    bool saved = false;
    w->saveRelease = [&] { saved = true; };
    say->clear();
    w->CmdSave->click();
    settle();
    EXPECT_FALSE(saved);
    EXPECT_EQ(shown(), QStringList{"I:" + release::PickLocalLevelsMsg});
    EXPECT_TRUE(w->TxtSource->hasFocus());

    // A letter number no letter has keeps the focus in its box.
    w->LstLetter->setFocus();
    w->LstLetter->setEditText(QStringLiteral("9"));
    w->TxtDate->setFocus();
    settle();
    EXPECT_TRUE(w->LstLetter->hasFocus());
    // The number the letter window showed comes in with the focus.
    w->LstLetter->setEditText(QStringLiteral("1"));
    w->TxtDate->setFocus();
    settle();
    EXPECT_TRUE(w->TxtDate->hasFocus());
    ctx().chosenLetterID = 4;
    w->LstLetter->setFocus();
    settle();
    EXPECT_EQ(w->LstLetter->currentText(), "4");
}

TEST_P(EntryWindowTest, ShowSalaryProfileHandsTheOfficeToTheStatementWindow)
{
    QStringList ran;
    setActionProbe([](const QString &a) { return a == QLatin1String("SalaryProfile"); });
    setActionRunner([&](const QString &a, QWidget *) {
        ran << a;
        return true;
    });
    w->applyMode();
    EXPECT_TRUE(w->MnuProfile->isEnabled());
    addAll();
    click(2, 1);
    w->MnuProfile->trigger();
    EXPECT_EQ(ran, QStringList{"SalaryProfile"});
    EXPECT_EQ(ctx().statementSID, 1);
}

TEST_P(EntryWindowTest, TheSelectionBoxesAndTheirChecksOnLeaving)
{
    // One local level typed: completed to its name, its id into LblRid.
    w->TxtSource->setFocus();
    QTest::keyClicks(w->TxtSource, "Ann");
    settle();
    EXPECT_TRUE(w->LstSource->isVisible());
    w->TxtLevel->setFocus();
    settle();
    EXPECT_EQ(w->TxtSource->text(), "Annapurna");
    EXPECT_EQ(w->LblRid->text(), "2");
    EXPECT_FALSE(w->LstSource->isVisible());

    // A level group or instalment that is not in the list is told on leaving; the focus moves on.
    say->clear();
    w->TxtLevel->setEditText(QStringLiteral("xyz"));
    w->TxtStatus->setFocus();
    settle();
    EXPECT_EQ(shown(), QStringList{"I:" + release::ProperLevelMsg});
    EXPECT_TRUE(w->TxtStatus->hasFocus());
    say->clear();
    w->TxtStatus->setEditText(FirstInstalment);
    w->TxtMonths->setFocus();
    settle();
    EXPECT_TRUE(shown().isEmpty());
    // Enter moves on from the boxes.
    w->TxtLevel->setFocus();
    w->TxtLevel->setEditText(BasicGroup);
    QTest::keyClick(w->TxtLevel, Qt::Key_Return);
    settle();
    EXPECT_TRUE(w->TxtStatus->hasFocus());

    // The reload area: a local level's dates and release numbers.
    addSaved({30, 7, 2, {10}, FirstInstalment, BasicGroup, 0, QStringLiteral("2081\u00F704\u00F709")});
    addSaved({31, 8, 1, {10}, FirstInstalment, BasicGroup, 0, QStringLiteral("2081\u00F704\u00F709")});
    w->LstResource->setCurrentIndex(1); // "02 Annapurna"
    w->reloadAreaLevelPicked();
    ASSERT_EQ(w->LstDate->count(), 1);
    EXPECT_EQ(w->LstDate->itemText(0), QStringLiteral("2081\u00F704\u00F709"));
    ASSERT_EQ(w->CmbTID->count(), 1);
    EXPECT_EQ(w->CmbTID->itemText(0), "7");
}

TEST_P(EntryWindowTest, TheLetterButtonHandsOverToTheLetterWindow)
{
    w->CmdLetter->click();
    settle();
    EXPECT_TRUE(ctx().letterFromNikasa);
    EXPECT_FALSE(w->isEnabled());
    QWidget *letters = nullptr;
    for (QMdiSubWindow *sub : area->subWindowList())
        if (sub->widget() != w.data())
            letters = sub->widget();
    ASSERT_NE(letters, nullptr);
    // A letter made there is offered here once that window closes.
    exec(db(), QStringLiteral("INSERT INTO Letters (LID, Remarks, UID) VALUES (77, 'new', 1)"));
    EXPECT_EQ(w->LstLetter->findText(QStringLiteral("77")), -1);
    letters->close();
    settle();
    EXPECT_TRUE(w->isEnabled());
    // The letter window hands the focus back to the letter box.
    QFocusEvent back(QEvent::FocusIn, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(w->LstLetter, &back);
    EXPECT_GE(w->LstLetter->findText(QStringLiteral("77")), 0);
}

// A click on a box's arrow opens its list, wherever the focus was and whatever
// the boxes hold; only a typed text that is not in a list is told on leaving.
TEST_P(EntryWindowTest, TheArrowsOpenTheirLists)
{
    const auto arrow = [](QComboBox *box) {
        QStyleOptionComboBox opt;
        opt.initFrom(box);
        opt.editable = box->isEditable();
        return box->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxArrow, box).center();
    };
    say->clear();
    for (QComboBox *box : {w->TxtLevel, w->TxtStatus, w->TxtLevel}) {
        SCOPED_TRACE(box->objectName().toStdString());
        ASSERT_TRUE(box->currentText().isEmpty());
        QTest::mouseClick(box, Qt::LeftButton, {}, arrow(box));
        settle();
        EXPECT_TRUE(box->view()->isVisible());
        EXPECT_TRUE(shown().isEmpty()) << shown().join(QStringLiteral("; ")).toStdString();
        box->hidePopup();
        settle();
    }
    // A text not in the list is still told when the box is left for the other's arrow.
    w->TxtLevel->setFocus();
    w->TxtLevel->setEditText(QStringLiteral("xyz"));
    QTest::mouseClick(w->TxtStatus, Qt::LeftButton, {}, arrow(w->TxtStatus));
    settle();
    EXPECT_EQ(shown(), QStringList{"I:" + release::ProperLevelMsg});
    w->TxtStatus->hidePopup();
}

HV_DB_TEST_SUITE(EntryWindowTest);

} // namespace
