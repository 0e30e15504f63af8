/*
 * Types into the calculator's worksheet as a user would, then checks the worksheet, the calling
 * editor and the shared context. Space in an attached editor opens the calculator with the
 * editor's number, and Esc hides it and hands the result back. Opened from the menu it has no
 * caller, so Esc returns nothing. There is one calculator at a time: hiding keeps its worksheet,
 * while the exit command unloads it, after which instance(false) gives null.
 */
#include "frame/kit/expcalc.h"

#include "frame/context.h"
#include "frame/kit/prompts.h"
#include "widget_test_util.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>

using hv::test::press;
using hv::test::settle;
using hv::test::type;

namespace {

// The calculator and the context are shared by the whole process, so whatever one test left behind
// would change the next.
class ExpCalcTest : public ::testing::Test {
protected:
    void SetUp() override { hv::resetContext(); }
    void TearDown() override
    {
        // With false the call returns null when there is no calculator, as after the exit command,
        // so none is created just to be deleted.
        if (hv::ExpCalc *c = hv::ExpCalc::instance(false))
            delete c;
        hv::resetContext();
    }
};

void enterKey(hv::ExpCalc *c)
{
    press(c->worksheet(), Qt::Key_Return);
}

} // namespace

TEST_F(ExpCalcTest, SpaceInAnEditorCarriesItsNumberAndEscBringsTheResultBack)
{
    QLineEdit editor(QStringLiteral("1500"));
    hv::attachCalculator(&editor);
    editor.show();

    // The key event carries the text of a space too, as from a real keyboard, so the space would
    // land in the editor if the key were not intercepted.
    press(&editor, Qt::Key_Space, QStringLiteral(" "));
    hv::ExpCalc *c = hv::ExpCalc::instance(false);
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->isVisible());
    EXPECT_EQ(hv::ctx().calcCallerTag, QStringLiteral("Calc"));
    // The number goes behind the "= " prompt: two characters and the four of 1500 put the caret at
    // 6, ready for the sum to be continued.
    EXPECT_EQ(c->worksheet()->toPlainText(), QStringLiteral("= 1500"));
    EXPECT_EQ(c->worksheet()->textCursor().position(), 6); // the caret after the number
    EXPECT_EQ(editor.text(), QStringLiteral("1500"));      // the space was not typed

    type(c->worksheet(), QStringLiteral("+200"));
    enterKey(c);
    // Return keeps the typed line, writes the result below it with two decimals and opens a new
    // prompt: 1500+200 gives 1700.00.
    EXPECT_EQ(c->worksheet()->toPlainText(), QStringLiteral("= 1500+200\n= 1700.00\n= "));
    EXPECT_EQ(hv::ctx().calcResult, 1700);

    press(c->worksheet(), Qt::Key_Escape);
    // The editor receives the formatted text, while the context holds the plain number 1700.
    EXPECT_EQ(editor.text(), QStringLiteral("1700.00"));
    EXPECT_FALSE(c->isVisible());
    EXPECT_EQ(hv::ctx().calcCallerTag, QString());
}

TEST_F(ExpCalcTest, FromTheMenuEscHandsNothingBackAndTheWorksheetStays)
{
    QLineEdit editor(QStringLiteral("5"));
    hv::attachCalculator(&editor);
    press(&editor, Qt::Key_Space, QStringLiteral(" "));
    hv::ExpCalc *c = hv::ExpCalc::instance(false);
    press(c->worksheet(), Qt::Key_Escape);
    // The Esc above has already handed over to the editor. A new text makes any later write to it
    // visible.
    editor.setText(QStringLiteral("untouched"));

    hv::ExpCalc::openFromMenu();
    EXPECT_EQ(hv::ExpCalc::instance(false), c); // hidden, not unloaded
    EXPECT_EQ(c->worksheet()->toPlainText(), QStringLiteral("= 5"));
    // The worksheet still ends in "= 5", so this completes the old line to 5*2, which gives 10 in
    // the context though no editor is waiting.
    type(c->worksheet(), QStringLiteral("*2"));
    enterKey(c);
    press(c->worksheet(), Qt::Key_Escape);
    EXPECT_EQ(editor.text(), QStringLiteral("untouched"));
    EXPECT_EQ(hv::ctx().calcResult, 10);
}

TEST_F(ExpCalcTest, CapitalsAndCommasCannotBeTyped)
{
    hv::ExpCalc::openFromMenu();
    hv::ExpCalc *c = hv::ExpCalc::instance(false);
    type(c->worksheet(), QStringLiteral("1,0A+B2"));
    // The comma, A and B are dropped one by one and the rest is kept, which leaves 10+2. Small
    // letters have to pass, since the exit command is typed with them in a later test.
    EXPECT_EQ(c->worksheet()->toPlainText(), QStringLiteral("= 10+2"));
}

TEST_F(ExpCalcTest, DecimalPlacesAndTheErrorLine)
{
    hv::ExpCalc::openFromMenu();
    hv::ExpCalc *c = hv::ExpCalc::instance(false);
    c->choosePlaces(4);
    c->choosePlaces(4);
    // Choosing the number of places already in force switches back to 2, so 4 chosen twice ends at
    // 2.
    EXPECT_EQ(c->places(), 2);
    c->choosePlaces(3);
    type(c->worksheet(), QStringLiteral("10/4"));
    enterKey(c);
    // With three places chosen, 10/4 is written as 2.500.
    EXPECT_TRUE(c->worksheet()->toPlainText().endsWith(QStringLiteral("= 2.500\n= ")));

    type(c->worksheet(), QStringLiteral("5/0"));
    enterKey(c);
    EXPECT_TRUE(c->worksheet()->toPlainText().endsWith(QStringLiteral("= 5/0\n= <Syntax Error or type mismatch>\n= ")));
    // A failed line does not touch the stored result: after 5/0 the context still holds 2.5 from
    // the line before.
    EXPECT_EQ(hv::ctx().calcResult, 2.5);
}

TEST_F(ExpCalcTest, ExitUnloadsSoTheNextOpeningStartsAfresh)
{
    hv::ExpCalc::openFromMenu();
    hv::ExpCalc *c = hv::ExpCalc::instance(false);
    // Places and keep-on-top are moved off their defaults first, so the checks after reopening
    // cannot pass by accident.
    c->choosePlaces(5);
    c->setKeepOnTop(false);
    type(c->worksheet(), QStringLiteral("1+1"));
    enterKey(c);
    type(c->worksheet(), QStringLiteral("exit"));
    enterKey(c);
    // The calculator is unregistered at once, but its window may be deleted later. The pointer c
    // must not be used until it is fetched again.
    EXPECT_EQ(hv::ExpCalc::instance(false), nullptr);
    settle(); // the old window goes

    hv::ExpCalc::openFromMenu();
    c = hv::ExpCalc::instance(false);
    EXPECT_EQ(c->worksheet()->toPlainText(), QStringLiteral("= "));
    EXPECT_EQ(c->places(), 2);
    EXPECT_TRUE(c->keepOnTop());
    EXPECT_TRUE(c->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(ExpCalcTest, HelpShowsTheExamplesWithKeepOnTopInvertedMeanwhile)
{
    hv::ScriptedPrompter prompts;
    hv::ExpCalc::openFromMenu();
    hv::ExpCalc *c = hv::ExpCalc::instance(false);
    c->showHelp();
    EXPECT_EQ(prompts.texts(hv::PromptKind::Info),
              QStringList{QStringLiteral("EXAMPLES:\n\nEg1: \t= 50+20 <Enter key>\nEg2: \t= 20*(20+5)-10 <Enter key>\n"
                                         "Eg3: \t= 250*10% <Enter key>\n\nClose: \t= CLOSE <Enter key> or = EXIT "
                                         "<Enter key>\nClear: \t= CLS <Enter key> or = CLEAR <Enter key>\nNext line: "
                                         "\t= NEXT <Enter key>")});
    // The state is read after the help box has closed: both the setting and the real window flag
    // must be on again.
    EXPECT_TRUE(c->keepOnTop());
    EXPECT_TRUE(c->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(ExpCalcTest, TheMenuOffersPlacesKeepOnTopAndClose)
{
    hv::ExpCalc::openFromMenu();
    hv::ExpCalc *c = hv::ExpCalc::instance(false);
    QStringList items;
    for (QAction *a : c->popupMenu()->actions())
        items << a->text();
    // Qt shows the text behind the tab in the shortcut column of the menu. It is a label and binds
    // no key.
    EXPECT_EQ(items, (QStringList{QStringLiteral("Decimal Place"), QStringLiteral("Always on top"),
                                  QStringLiteral("Close\tEsc")}));
    QMenu *places = c->popupMenu()->actions().at(0)->menu();
    ASSERT_NE(places, nullptr);
    ASSERT_EQ(places->actions().size(), 5);
    // Entry 0 stands for 2 places and entry 2 for 4, so at these points the index plus 2 gives the
    // places.
    EXPECT_EQ(places->actions().at(2)->text(), QStringLiteral("4 Decimal Places"));
    EXPECT_EQ(places->actions().at(2)->shortcut(), QKeySequence(Qt::Key_F4));
    places->actions().at(2)->trigger();
    EXPECT_EQ(c->places(), 4);
    EXPECT_TRUE(places->actions().at(2)->isChecked());
    // Triggering the entry that is already checked falls back to 2 places, and the check mark
    // moves to entry 0.
    places->actions().at(2)->trigger();
    EXPECT_EQ(c->places(), 2);
    EXPECT_TRUE(places->actions().at(0)->isChecked());

    c->popupMenu()->actions().at(1)->trigger();
    EXPECT_FALSE(c->keepOnTop());
    c->popupMenu()->actions().at(2)->trigger();
    EXPECT_FALSE(c->isVisible());
}
