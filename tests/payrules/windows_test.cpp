// The pay-rules windows on the offscreen platform: what a user sees and does.
#include "fixture.h"
#include "frame/kit/expcalc.h"
#include "frame/kit/wholeread.h"
#include "payrules/salarysetting.h"
#include "payrules/scalegridview.h"
#include "payrules/taxrate.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

namespace {

using namespace payrules_test;
using hv::payrules::SalarySetting;
using hv::payrules::ScaleGridView;
namespace pr = hv::payrules;

// Handling one event can post others, for example a focus change that queues further work, so a
// single pass might return too early.
void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// Focus events and hasFocus() depend on the active window. For a widget inside the MDI area,
// window() gives the top-level window around it, which is the one that can be activated.
void activate(QWidget *w)
{
    w->show();
    QApplication::setActiveWindow(w->window());
    settle();
}

// The event goes straight to the widget, whether or not it has focus, and no release follows. A
// line edit inserts the event's text, not its key, so a printable key needs both.
void press(QWidget *w, int key, const QString &text = {}, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QKeyEvent e(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(w, &e);
    settle();
}

void type(QWidget *w, const QString &text)
{
    // For letters, digits and ASCII signs the Qt key code equals the upper-case character code, so
    // 'k' becomes Key_K. Going key by key runs the same input checks as a user's typing, which
    // setText() would skip.
    for (QChar c : text)
        press(w, c.toUpper().unicode(), QString(c));
}

void doubleClick(ScaleGridView *g, int col)
{
    const QPoint at = g->visualRect(g->model()->index(0, col)).center();
    // Item views take mouse events on their viewport, so both the position and the receiver are
    // the viewport's. Only the double-click itself is sent, always in row 0.
    QMouseEvent e(QEvent::MouseButtonDblClick, at, g->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                  Qt::NoModifier);
    QApplication::sendEvent(g->viewport(), &e);
    settle();
}

// The fixture adds an MDI area to the database fixture, and its tests act on the real widgets
// through key events, clicks and signals.
class PayRulesWindowsTest : public PayRulesTest {
protected:
    void TearDown() override
    {
        // The calculator is shared through instance(), so one left open would still be found by
        // the next test.
        if (hv::ExpCalc *c = hv::ExpCalc::instance(false))
            delete c;
        PayRulesTest::TearDown();
    }

    // Returns null when the window is refused, so callers assert the result before using it. The
    // area is activated first because the window inside can hold focus only in an active top-level
    // window.
    SalarySetting *open()
    {
        area.resize(1200, 800);
        activate(&area);
        QWidget *w = pr::openSalarySetting(&area);
        auto *s = qobject_cast<SalarySetting *>(w);
        if (s)
            activate(s);
        return s;
    }

    // As a member it outlives TearDown(), so the windows opened in it still exist while the base
    // fixture cleans up.
    QMdiArea area;
};

TEST_P(PayRulesWindowsTest, TheMenuGatesRefuseBeforeTheWindowOpens)
{
    // User 5 is turned away for the role alone, while user 6 has another role but no right to
    // view. Both refusals return null and leave the area empty.
    hv::exec(db(), "INSERT INTO UserProfile (UID, UName, General, ZELO, Common) VALUES (5, 'fixer', 0, 0, 1), "
                   "(6, 'zelo', 0, 1, 0)");
    login(5);
    hv::ctx().userRole = QStringLiteral("Common");
    EXPECT_EQ(pr::openSalarySetting(&area), nullptr);
    login(6);
    hv::ctx().userRole = QStringLiteral("ZELO");
    EXPECT_EQ(pr::openSalarySetting(&area), nullptr);
    EXPECT_EQ(criticals(), (QStringList{"Common user assigned for data correction only.", "No Authority to view records."}));
    EXPECT_TRUE(area.subWindowList().isEmpty());
}

TEST_P(PayRulesWindowsTest, ANewUserSetsUpALevelItsScaleAndTheRates)
{
    // The steps build on one another: the level must exist before a scale can be picked, the
    // heading adds the allowance column, and the rates feed the computed cells.
    SalarySetting *w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Salary Setting");
    ASSERT_EQ(area.subWindowList().size(), 1);
    ASSERT_EQ(w->XTab1->count(), 5);
    EXPECT_EQ(w->XTab1->tabText(0), "kb\u00F7tx ;]^ ug{]");
    EXPECT_EQ(w->XTab1->tabText(1), "eQf lzif{s");
    EXPECT_EQ(w->XTab1->tabText(2), "cGo ;]l^\u00E9");
    EXPECT_EQ(w->XTab1->tabText(3), "gof tnadfg ;]^ ug{]");
    EXPECT_EQ(w->XTab1->tabText(4).size(), 23);
    EXPECT_EQ(w->XTab1->tabText(4), "k\"/fgf] tnadfg ;]^ ug{]");
    EXPECT_EQ(w->XTab1->currentIndex(), 0);
    EXPECT_FALSE(w->CmdEdit1->isEnabled());
    EXPECT_FALSE(w->CmdDelete1->isEnabled());
    EXPECT_TRUE(w->TxtLevel->isReadOnly());

    // The help item.
    QList<QAction *> menus = w->menuBar->actions();
    ASSERT_EQ(menus.size(), 2);
    EXPECT_EQ(menus.at(0)->text(), "Data");
    menus.at(1)->menu()->actions().at(0)->trigger();
    EXPECT_EQ(prompts.messages().last().text, "Steps for Setting:\n---------------------\n1. Set Teacher Level.\n"
                                              "2. Set Salary Headings.\n3. Set Amount in respective headings.");

    // A post level.
    w->CmdAdd1->click();
    settle();
    EXPECT_EQ(w->CmdAdd1->text(), "&Cancel");
    EXPECT_EQ(w->CmdDelete1->text(), "&Save");
    EXPECT_EQ(w->LblSN1->text(), "1");
    EXPECT_FALSE(w->TxtLevel->isReadOnly());
    type(w->TxtLevel, "k|f=c=");
    w->TxtLevel1->setCurrentIndex(1);
    // Qt sends activated only for a user's choice, not for setCurrentIndex(), so the test sends it
    // by hand.
    emit w->TxtLevel1->activated(1);
    w->ChAuto->click();
    settle();
    w->TxtForLocal->setFocus();
    settle();
    type(w->TxtForLocal, "12.5.");
    EXPECT_EQ(w->TxtForLocal->text(), "12.5"); // a second point cannot be typed
    // The amount is formatted when the box loses focus, not while typing, which is why 12.5 turns
    // into 12.50 only after this move.
    w->TxtLevel->setFocus();
    settle();
    settle();
    EXPECT_EQ(w->TxtForLocal->text(), "12.50");
    w->CmdDelete1->click();
    settle();
    EXPECT_EQ(w->LstLevel->count(), 1);
    EXPECT_EQ(w->LstLevel->item(0)->text(), "001 k|f=c=");
    EXPECT_EQ(w->CmdDelete1->text(), "&Delete");
    // The new level must reach the lists of both scale tabs at once, without a change of tab.
    EXPECT_EQ(w->LstLevelList->count(), 1);
    EXPECT_EQ(w->LstLevelList1->itemText(0), "001 k|f=c=");
    auto r = hv::firstRow(db(), "SELECT \"level\", AutoC, ForLocal FROM TLevel WHERE SN = 1");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->value(0).toString(), "lg=df=lj=");
    EXPECT_EQ(r->value(1).toInt(), 1);
    EXPECT_DOUBLE_EQ(r->value(2).toDouble(), 12.5);

    // The allowance heading.
    w->XTab1->setCurrentIndex(1);
    w->CmdAdd2->click();
    settle();
    type(w->TxtTopic, "d=eQf");
    w->CmdDelete2->click();
    settle();
    ASSERT_EQ(w->LstTopic->count(), 1);
    EXPECT_EQ(w->LstTopic->item(0)->text(), "001 d=eQf");

    // The global rates.
    w->XTab1->setCurrentIndex(2);
    EXPECT_EQ(w->TxtGrade->text(), "0.00");
    EXPECT_EQ(w->TxtGtype->currentText(), "Percent");
    EXPECT_EQ(w->TxtRaiseType->currentText(), "Days");
    w->TxtGrade->setFocus();
    settle();
    // The box showed 0.00, and typing 10 must replace that text rather than add to it.
    type(w->TxtGrade, "10");
    w->TxtPF->setFocus();
    settle();
    settle();
    EXPECT_EQ(w->TxtGrade->text(), "10.00");
    type(w->TxtPF, "10");
    w->CmdUpdate3->click();
    settle();
    EXPECT_EQ(w->TxtPF->text(), "10.00");
    // The figure is 10 percent of 15500, which shows that the rate just saved is the one used by
    // the calculation.
    EXPECT_DOUBLE_EQ(pr::GetPF(15500), 1550);

    // The new scale: the worked example typed into the grid.
    w->XTab1->setCurrentIndex(3);
    ScaleGridView *g = w->MSFlexGrid1;
    // One heading gives 12 + 1 columns, with the allowance in column 7.
    EXPECT_EQ(g->columnCount(), 13);
    EXPECT_EQ(g->horizontalHeaderItem(7)->text(), "d=eQf");
    EXPECT_EQ(w->LblLID->text(), "0");
    w->LstLevelList->setCurrentIndex(0);
    emit w->LstLevelList->activated(0);
    EXPECT_EQ(w->LblLID->text(), "1");
    EXPECT_EQ(g->item(0, 0)->text(), "0.00");

    g->setFocus();
    settle();
    g->setCurrentCell(0, 0);
    // The digit that opens the editor is also its first character, so the 5000 typed next makes
    // 15000.
    press(g, Qt::Key_1, "1");
    ASSERT_TRUE(g->editorOpen());
    EXPECT_EQ(g->editor()->text(), "1");
    EXPECT_FALSE(w->CmdUpdate->isEnabled());
    type(g->editor(), "5000");
    press(g->editor(), Qt::Key_Return);
    EXPECT_FALSE(g->editorOpen());
    EXPECT_EQ(g->item(0, 0)->text(), "15000.00");
    EXPECT_EQ(g->item(0, 1)->text(), "1500.00");
    EXPECT_TRUE(w->CmdUpdate->isEnabled());

    g->setCurrentCell(0, 7);
    press(g, Qt::Key_F2);
    ASSERT_TRUE(g->editorOpen());
    EXPECT_EQ(g->editor()->text(), ""); // 0.00 is cleared on entering
    type(g->editor(), "2000");
    press(g->editor(), Qt::Key_Return);
    // The chain is 15000 + 1500 = 16500, the fund 1650, the pay total 18150 and, with the
    // allowance of 2000, 20150. The festival repeats the 16500.
    const char *want[] = {"15000.00", "1500.00", "16500.00", "1650.00", "0.00", "18150.00", "0.00",
                          "2000.00",  "2000.00", "20150.00", "16500.00", "0.00", "0.00"};
    for (int c = 0; c < 13; ++c)
        EXPECT_EQ(g->item(0, c)->text(), want[c]) << c;
    EXPECT_EQ(w->TxtTotal->text(), "20150.00");
    // With one heading the two totals sit in columns 8 and 9. Only computed cells carry the
    // colour, so the festival in column 10 is not listed.
    for (int c : {2, 3, 5, 8, 9})
        EXPECT_EQ(g->item(0, c)->background().color(), QColor(0xFF, 0xC0, 0x80)) << c;
    EXPECT_EQ(g->item(0, 0)->background().style(), Qt::NoBrush);

    // Computed cells open no editor, however asked.
    g->setCurrentCell(0, 2);
    press(g, Qt::Key_F2);
    press(g, Qt::Key_5, "5");
    doubleClick(g, 3);
    EXPECT_FALSE(g->editorOpen());

    // A typed amount followed by a click elsewhere is not written.
    doubleClick(g, 4);
    ASSERT_TRUE(g->editorOpen());
    type(g->editor(), "777");
    // Only Return commits. Losing focus closes the editor and drops the 777, so a stray click
    // cannot change the scale.
    g->setFocus(Qt::MouseFocusReason);
    settle();
    EXPECT_FALSE(g->editorOpen());
    EXPECT_EQ(g->item(0, 4)->text(), "0.00");

    // Esc in the editor keeps the cell and leaves the window open.
    g->setCurrentCell(0, 6);
    press(g, Qt::Key_4, "4");
    // The key must be used up by the editor, or it could reach the window as well.
    press(g->editor(), Qt::Key_Escape);
    EXPECT_FALSE(g->editorOpen());
    EXPECT_EQ(g->item(0, 6)->text(), "0.00");
    EXPECT_TRUE(w->isVisible());

    // An amount too long for a cell is refused by its heading, drawn in the heading's
    // legacy face; the editor keeps it for correction.
    g->setCurrentCell(0, 7);
    press(g, Qt::Key_1, "1");
    // With the opening 1 this makes 16 digits, above the limit of 12. The cell keeps its 2000.00
    // and the editor stays open until Esc.
    type(g->editor(), "234567890123456");
    press(g->editor(), Qt::Key_Return);
    EXPECT_EQ(criticals(), QStringList{QStringLiteral("<span style=\"font-family:'FONTASY_HIMALI_TT'\">d=eQf</span>: "
                                                      "type an amount of at most 12 digits before the point.")});
    EXPECT_TRUE(g->editorOpen());
    press(g->editor(), Qt::Key_Escape);
    EXPECT_EQ(g->item(0, 7)->text(), "2000.00");
    // The refusal just checked is cleared so that the empty list of errors after the save speaks
    // for the save alone.
    prompts.clear();

    w->CmdUpdate->click();
    settle();
    r = hv::firstRow(db(), "SELECT Salary, Grade, PF, A1, Festival FROM SalarySheet WHERE LID = 1");
    ASSERT_TRUE(r);
    EXPECT_DOUBLE_EQ(r->value(0).toDouble(), 15000);
    EXPECT_DOUBLE_EQ(r->value(1).toDouble(), 1500);
    EXPECT_DOUBLE_EQ(r->value(2).toDouble(), 1650);
    EXPECT_DOUBLE_EQ(r->value(3).toDouble(), 2000);
    EXPECT_DOUBLE_EQ(r->value(4).toDouble(), 16500);
    EXPECT_TRUE(criticals().isEmpty());

    // Away and back: the stored scale again, not an empty grid.
    w->XTab1->setCurrentIndex(0);
    w->XTab1->setCurrentIndex(3);
    EXPECT_EQ(g->item(0, 0)->text(), "15000.00");
    EXPECT_EQ(w->TxtTotal->text(), "20150.00");
}

TEST_P(PayRulesWindowsTest, SpaceInTheCellEditorHandsTheNumberToTheCalculatorAndBack)
{
    hv::exec(db(), "INSERT INTO TLevel (SN, Name) VALUES (1, 'a')");
    SalarySetting *w = open();
    ASSERT_NE(w, nullptr);
    w->XTab1->setCurrentIndex(4);
    emit w->LstLevelList1->activated(0);
    ScaleGridView *g = w->MSFlexGrid11;
    g->setFocus();
    settle();
    g->setCurrentCell(0, 0);
    press(g, Qt::Key_1, "1");
    type(g->editor(), "500");
    // Space is not typed into the number; it opens the calculator with the editor's 1500 as the
    // start of its sheet.
    press(g->editor(), Qt::Key_Space, " ");
    hv::ExpCalc *calc = hv::ExpCalc::instance(false);
    ASSERT_NE(calc, nullptr);
    EXPECT_EQ(hv::ctx().calcCallerTag, "Calc");
    EXPECT_EQ(calc->worksheet()->toPlainText(), "= 1500");

    // The result is set by hand, so this checks only the way back, not the calculator's
    // arithmetic. It returns to the editor of the same column, and Return is still needed to write
    // it to the cell.
    hv::ctx().calcResult = 1700;
    calc->handBack();
    settle();
    ASSERT_TRUE(g->editorOpen());
    EXPECT_EQ(g->editorColumn(), 0);
    EXPECT_EQ(g->editor()->text(), "1700.00");
    press(g->editor(), Qt::Key_Return);
    EXPECT_EQ(g->item(0, 0)->text(), "1700.00");
}

TEST_P(PayRulesWindowsTest, TheTaxWindowShowsAndReplacesTheSlabs)
{
    area.resize(1200, 800);
    activate(&area);
    // The guarded pointer turns null if the window is destroyed, so the check after Esc can tell a
    // closed window from an open one.
    QPointer<QWidget> opened = pr::openTaxRate(&area);
    auto *w = qobject_cast<pr::TaxRate *>(opened.data());
    ASSERT_NE(w, nullptr);
    activate(w);
    EXPECT_EQ(w->windowTitle(), "Tax Rate Setting");
    for (QLineEdit *box : w->boxes)
        EXPECT_EQ(box->text(), "0.00");
    EXPECT_EQ(w->boxes[pr::SST]->objectName(), "TxtSST");
    EXPECT_EQ(w->boxes[pr::TDS3LimitC]->objectName(), "TxtTDS3LimitC");

    w->boxes[pr::TDS1]->setFocus();
    settle();
    // The box holds 0.00, so its text is selected for the typing to replace it.
    w->boxes[pr::TDS1]->selectAll();
    type(w->boxes[pr::TDS1], "12.5");
    // Return moves on to the next box, and leaving the first one formats its text.
    press(w->boxes[pr::TDS1], Qt::Key_Return);
    settle();
    EXPECT_EQ(w->boxes[pr::TDS1]->text(), "12.50");
    EXPECT_TRUE(w->boxes[pr::TDS2]->hasFocus());

    press(w->boxes[pr::TDS2], Qt::Key_Escape);
    EXPECT_TRUE(opened);
    EXPECT_TRUE(w->isVisible());

    prompts.queueAnswer(true);
    w->CmdSave->click();
    settle();
    EXPECT_EQ(questions(), QStringList{"Are sure to update Tax Rate ?"});
    EXPECT_EQ(count("TaxRate"), 1);
    EXPECT_DOUBLE_EQ(hv::doubleOr(hv::scalar(db(), "SELECT TDS1 FROM TaxRate")), 12.5);
    EXPECT_EQ(w->boxes[pr::TDS1]->text(), "12.50");
}

// The fund rate takes of a typed or a pasted text what typing the same keys
// would take; a rate too long to be an amount is refused by name, not cut.
TEST_P(PayRulesWindowsTest, TheFundRateTakesWhatTypingWouldAndRefusesWhatDoesNotFit)
{
    SalarySetting *w = open();
    ASSERT_NE(w, nullptr);
    w->XTab1->setCurrentIndex(2);
    struct Case {
        const char *text;
        const char *kept;
        double rate; // -1: refused, the rate stays 7
    };
    // Signs a number box does not take are dropped one by one: the minus, the comma and the e, so
    // "1e300" becomes 1300. Fourteen digits can be entered but are too many to save.
    const Case cases[] = {
        {"-500", "500", 500},
        {"1,250", "1250", 1250},
        {"1e300", "1300", 1300},
        {"12345678901234", "12345678901234", -1},
    };
    for (const bool pasted : {false, true})
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(pasted ? "pasted " : "typed ") + c.text);
            w->TxtPF->setFocus();
            settle();
            w->TxtPF->clear();
            type(w->TxtPF, "7");
            // Each round first stores 7, so a refused rate can be told from one that was saved. On
            // a base of 100 the fund equals the percentage itself.
            w->CmdUpdate3->click();
            settle();
            ASSERT_DOUBLE_EQ(pr::GetPF(100), 7);
            prompts.clear();
            w->TxtPF->setFocus();
            settle();
            w->TxtPF->clear();
            if (pasted)
                w->TxtPF->insert(QString::fromLatin1(c.text));
            else
                type(w->TxtPF, QString::fromLatin1(c.text));
            // Compared while the box still has focus, before leaving it would add the decimals.
            EXPECT_EQ(w->TxtPF->text(), QString::fromLatin1(c.kept));
            w->CmdUpdate3->click();
            settle();
            if (c.rate < 0) {
                EXPECT_EQ(criticals(), QStringList{"PF: type an amount of at most 12 digits before the point."});
                EXPECT_DOUBLE_EQ(pr::GetPF(100), 7);
            } else {
                EXPECT_TRUE(criticals().isEmpty());
                EXPECT_DOUBLE_EQ(pr::GetPF(100), c.rate);
            }
        }
}

// A stored figure too large to show (as an old row may hold) leaves the tab as
// it was, and its Update or Save writes nothing over the stored row.
TEST_P(PayRulesWindowsTest, AFigureThatCannotBeShownIsNeverSavedOver)
{
    // The database holds this value without trouble, but it is far beyond what a cell or box can
    // show.
    constexpr double TooLarge = 1e300;
    hv::exec(db(), "INSERT INTO TLevel (SN, Name, rAll) VALUES (1, 'L1', 0), (2, 'L2', ?)", TooLarge);
    hv::exec(db(), "INSERT INTO SalarySheet (SN, LID, Salary, Grade) VALUES (1, 1, ?, 500)", TooLarge);
    setRates(10, "Percent", TooLarge, "Value");
    hv::exec(db(), "INSERT INTO TaxRate (SN, SST, TDS3LimitC) VALUES (1, 1.5, ?)", TooLarge);
    const auto errors = [&] { return prompts.texts(Kind::Error); };
    // The stored figures can be compared exactly, because a double that was never rewritten comes
    // back unchanged.
    const auto one = [&](const char *sql) { return hv::doubleOr(hv::scalar(db(), QString::fromLatin1(sql))); };

    SalarySetting *w = open();
    ASSERT_NE(w, nullptr);
    // The post level: the fields of the level shown before are not written over it.
    ASSERT_EQ(w->LstLevel->count(), 2);
    w->LstLevel->setCurrentRow(0);
    // Showing the second level fails, so the fields still hold L1 although the list has moved on.
    // An update now could put one level's fields over the other's row, and must be refused.
    w->LstLevel->setCurrentRow(1);
    EXPECT_EQ(errors(), QStringList{"6: Overflow"});
    EXPECT_EQ(w->TxtLevel->text(), "L1");
    w->CmdEdit1->click();
    w->CmdDelete1->click(); // "&Update"
    EXPECT_EQ(criticals(), QStringList{hv::NotReadWholeMsg});
    EXPECT_EQ(hv::scalar(db(), "SELECT Name FROM TLevel WHERE SN = 1").toString(), "L1");
    // Edit mode is left here, so the next steps start from an idle level tab.
    w->CmdEdit1->click(); // "&Cancel"

    // The scale of the level.
    prompts.clear();
    // Messages are cleared before each part, so every comparison below expects exactly one
    // overflow and one refusal of its own.
    w->XTab1->setCurrentIndex(3);
    emit w->LstLevelList->activated(0);
    EXPECT_EQ(errors(), QStringList{"6: Overflow"});
    w->CmdUpdate->click();
    EXPECT_EQ(criticals(), QStringList{hv::NotReadWholeMsg});
    EXPECT_EQ(one("SELECT Salary FROM SalarySheet WHERE LID = 1"), TooLarge);
    EXPECT_EQ(one("SELECT Grade FROM SalarySheet WHERE LID = 1"), 500);
    // Since a save deletes before it inserts, the refusal has to come before the delete; the row,
    // its grade 500 and the empty audit trail show that it did.
    EXPECT_EQ(count("SalarySheet"), 1);
    EXPECT_TRUE(auditRows().isEmpty());

    // The global rates.
    prompts.clear();
    w->XTab1->setCurrentIndex(2);
    EXPECT_EQ(errors(), QStringList{"6: Overflow"});
    w->CmdUpdate3->click();
    EXPECT_EQ(criticals(), QStringList{hv::NotReadWholeMsg});
    EXPECT_EQ(one("SELECT PF FROM OtherSetting"), TooLarge);
    EXPECT_EQ(one("SELECT Grade FROM OtherSetting"), 10);

    // The tax slabs.
    prompts.clear();
    QPointer<QWidget> opened = pr::openTaxRate(&area);
    auto *tax = qobject_cast<pr::TaxRate *>(opened.data());
    ASSERT_NE(tax, nullptr);
    EXPECT_EQ(errors(), QStringList{"6: Overflow"});
    // A yes is queued, so the refusal that follows cannot be the effect of a no.
    prompts.queueAnswer(true);
    tax->CmdSave->click();
    EXPECT_EQ(criticals(), QStringList{hv::NotReadWholeMsg});
    EXPECT_EQ(one("SELECT SST FROM TaxRate"), 1.5);
    EXPECT_EQ(one("SELECT TDS3LimitC FROM TaxRate"), TooLarge);
    EXPECT_EQ(count("TaxRate"), 1);
}

HV_DB_TEST_SUITE(PayRulesWindowsTest);

} // namespace
