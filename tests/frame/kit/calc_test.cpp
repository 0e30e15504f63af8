/*
 * Checks the calculator from its parts up to a whole Enter press: evaluating an expression,
 * formatting a number, filtering keys, choosing decimal places, then running a line of the
 * worksheet. Evaluation answers with an empty optional on failure, while Enter changes the sheet's
 * text and caret in place and writes the result only when a line gives a value. The Enter tests go
 * through a local helper that builds a fresh sheet for each run, so no state passes from one run
 * to the next.
 */
#include "frame/kit/calc.h"

#include <gtest/gtest.h>

#include <cmath>

namespace calc = hv::calc;

TEST(CalcEvaluate, PrecedenceParenthesesAndUnaryMinus)
{
    struct Case {
        const char *expression;
        double value;
    };
    // Equal operators group from the left: 8/4/2 is 1, where grouping from the right would give 4.
    // A sign binds only to what follows it directly: 2*-3+1 is -5, not 2*-(3+1) = -8.
    const Case cases[] = {
        {"250*10/100", 25},  {"20*(20+5)-10", 490}, {"10/4", 2.5},     {"2+3*4", 14},   {"(2+3)*4", 20},
        {"8/4/2", 1},        {"10-4-3", 3},         {"-3*-2", 6},      {"-(2+3)", -5},  {"2*-3+1", -5},
        {" 1 +  2 ", 3},     {".5*2", 1},           {"5.", 5},         {"--4", 4},      {"+4-+1", 3},
        {"1.25*4", 5},       {"((7))", 7},          {"0/5", 0},
    };
    for (const Case &c : cases) {
        const std::optional<double> v = calc::evaluate(QString::fromLatin1(c.expression));
        // Stops the test here, since reading an empty optional below would be undefined.
        ASSERT_TRUE(v.has_value()) << c.expression;
        EXPECT_DOUBLE_EQ(*v, c.value) << c.expression;
    }
}

TEST(CalcEvaluate, FailuresGiveNothing)
{
    // Division by zero fails instead of giving infinity, and 3(4) is no implied product. The
    // percent sign is refused here although Enter accepts 250*10%, so Enter must deal with it
    // before the expression is evaluated.
    for (const char *bad : {"5/0", "1/(3-3)", "2+", "(2", "2)", "abc", "1 2", "", "  ", "2..3", "1.2.3", "*3",
                            "cls", "5%", "3(4)", "1e3"})
        EXPECT_FALSE(calc::evaluate(QString::fromLatin1(bad)).has_value()) << bad;
}

TEST(CalcEvaluate, TooDeepNestingIsAnErrorNotACrash)
{
    // The brackets are balanced and a run of signs is valid in itself, as --4 shows above, so
    // depth is the only reason for these to fail.
    const int deep = 20000;
    const QString parens = QString(deep, u'(') + QStringLiteral("1") + QString(deep, u')');
    const QString minuses = QString(deep, u'-') + QStringLiteral("1");
    const QString pluses = QString(deep, u'+') + QStringLiteral("1");
    for (const QString &bad : {parens, minuses, pluses})
        EXPECT_FALSE(calc::evaluate(bad).has_value()) << bad.left(3).toStdString();

    // Nesting a person writes still works.
    const QString fine = QString(100, u'(') + QStringLiteral("2") + QString(100, u')') + QStringLiteral("*")
                         + QString(100, u'-') + QStringLiteral("3");
    // A hundred minus signs cancel out in pairs, which leaves 2*3.
    ASSERT_TRUE(calc::evaluate(fine).has_value());
    EXPECT_DOUBLE_EQ(*calc::evaluate(fine), 6);

    // The caret sits at deep + 1, the end of the text, so the whole line is taken. The result
    // starts at 7 to show that a failure leaves it alone.
    hv::calc::Worksheet sheet{QString(deep, u'(') + QStringLiteral("1"), deep + 1};
    double result = 7;
    calc::enter(sheet, 2, result);
    EXPECT_TRUE(sheet.text.contains(calc::SyntaxErrorLine));
    EXPECT_EQ(result, 7);
}

TEST(CalcFormat, PlacesRoundedHalfAwayFromZeroAsWritten)
{
    struct Case {
        double value;
        int places;
        const char *text;
    };
    // As a double, 2.675 is slightly less than it reads, so rounding the stored value would give
    // 2.67; the digits as written decide. A small negative that rounds to zero loses its sign, and
    // 0.5 goes to 1, not to the even 0.
    const Case cases[] = {
        {25, 2, "25.00"},       {2.5, 3, "2.500"},      {2.675, 2, "2.68"},   {-1.005, 2, "-1.01"},
        {0.0049, 2, "0.00"},    {-0.001, 2, "0.00"},    {9.995, 2, "10.00"},  {1e6 / 3, 6, "333333.333333"},
        {490, 2, "490.00"},     {-7.25, 4, "-7.2500"},  {123456789.125, 2, "123456789.13"},
        {0.5, 0, "1"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(calc::formatFixed(c.value, c.places), QString::fromLatin1(c.text)) << c.value;
    EXPECT_EQ(calc::plainNumber(1500), QStringLiteral("1500"));
    EXPECT_EQ(calc::plainNumber(12.5), QStringLiteral("12.5"));
}

TEST(CalcKeys, OnlyArithmeticAndTheCommandLetters)
{
    // The letters are those needed to type cls, clear, close, exit and next, in lower case only;
    // \b is the backspace.
    for (QChar c : QStringLiteral("0123456789.()+-*/% clearosnxti\b"))
        EXPECT_TRUE(calc::keyAllowed(c)) << int(c.unicode());
    for (QChar c : QStringLiteral("ACLSE,=;bdfgz\t^"))
        EXPECT_FALSE(calc::keyAllowed(c)) << int(c.unicode());
}

TEST(CalcPlaces, ChoosingTheChosenOneReturnsToTwo)
{
    // The current choice comes first, the picked one second. Picking 9 is out of range and keeps
    // the current 3.
    EXPECT_EQ(calc::choosePlaces(2, 4), 4);
    EXPECT_EQ(calc::choosePlaces(4, 4), 2);
    EXPECT_EQ(calc::choosePlaces(2, 2), 2);
    EXPECT_EQ(calc::choosePlaces(3, 6), 6);
    EXPECT_EQ(calc::choosePlaces(3, 9), 3);
}

namespace {

struct EnterRun {
    calc::EnterAction action;
    QString text;
    int caret;
    double result;
};

// A negative caret means the end of the text. The result is passed by value and handed on by
// reference, so the returned one is still the starting value if Enter did not write it.
EnterRun enter(const QString &text, int places = 2, double result = 7, int caret = -1)
{
    calc::Worksheet ws{text, caret < 0 ? int(text.size()) : caret};
    const calc::EnterAction a = calc::enter(ws, places, result);
    return {a, ws.text, ws.caret, result};
}

} // namespace

TEST(CalcEnter, TheExamples)
{
    struct Case {
        const char *line;
        int places;
        const char *shown;
        double result;
    };
    const Case cases[] = {
        {"= 250*10%", 2, "25.00", 25},
        {"= 20*(20+5)-10", 2, "490.00", 490},
        {"= 10/4", 3, "2.500", 2.5},
        {"= 50+20", 2, "70.00", 70},
        {"250*10%", 2, "25.00", 25}, // a line without "=" is taken whole
    };
    for (const Case &c : cases) {
        const QString line = QString::fromLatin1(c.line);
        const EnterRun r = enter(line, c.places);
        EXPECT_EQ(r.action, calc::EnterAction::Inserted);
        // The answer gets a line of its own and a new prompt follows: "= 50+20" becomes "= 50+20",
        // "= 70.00" and "= ".
        EXPECT_EQ(r.text, line + QStringLiteral("\n= ") + QString::fromLatin1(c.shown) + QStringLiteral("\n= "));
        EXPECT_EQ(r.caret, r.text.size());
        EXPECT_DOUBLE_EQ(r.result, c.result) << c.line;
    }
}

TEST(CalcEnter, FailureWritesTheErrorLineAndKeepsTheResult)
{
    for (const char *line : {"= 5/0", "= 2+", "= ( 3", "= e"}) {
        const EnterRun r = enter(QString::fromLatin1(line), 2, 42);
        EXPECT_EQ(r.text, QString::fromLatin1(line) + QStringLiteral("\n= <Syntax Error or type mismatch>\n= "));
        EXPECT_EQ(r.result, 42) << line;
    }
}

TEST(CalcEnter, Commands)
{
    // The command stands on the last line but empties the whole sheet, down to one prompt.
    EnterRun r = enter(QStringLiteral("= 1+1\n= 2.00\n= cls"));
    EXPECT_EQ(r.action, calc::EnterAction::Cleared);
    EXPECT_EQ(r.text, QStringLiteral("= "));
    EXPECT_EQ(enter(QStringLiteral("clear")).text, QStringLiteral("= "));

    // A line ending in next only opens a new prompt: the 5 is not evaluated, and the result keeps
    // its starting 7.
    r = enter(QStringLiteral("= 5 next"));
    EXPECT_EQ(r.text, QStringLiteral("= 5 next\n= "));
    EXPECT_EQ(r.result, 7);

    for (const char *close : {"= exit", "exit", "= close", "  close "})
        EXPECT_EQ(enter(QString::fromLatin1(close)).action, calc::EnterAction::Close) << close;

    // An empty line gives a new prompt and no error line, although evaluating an empty text fails.
    EXPECT_EQ(enter(QStringLiteral("= ")).text, QStringLiteral("= \n= "));
    EXPECT_EQ(enter(QString()).text, QStringLiteral("\n= "));
}

TEST(CalcEnter, OnlyTheTextBeforeTheCaretOnItsLineCounts)
{
    const QString sheet = QStringLiteral("= 1+1\n= 3*3 + 100\n= 9");
    // The caret stands right after 3*3, so 9 is the result. The rest of that line moves down
    // behind the new prompt, which explains the two blanks in "=  + 100", and the lines above and
    // below stay as they were.
    const int caret = int(sheet.indexOf(QStringLiteral(" + 100")));
    const EnterRun r = enter(sheet, 2, 0, caret);
    EXPECT_EQ(r.result, 9);
    EXPECT_EQ(r.text, QStringLiteral("= 1+1\n= 3*3\n= 9.00\n=  + 100\n= 9"));
}
