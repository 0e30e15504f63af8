// The number editor of the pay grids: what it opens with, what can be typed,
// which keys it hands to its grid and how the calculator's result comes back.
#include "frame/kit/keyfilters.h"
#include "frame/kit/numbereditor.h"
#include "frame/kit/paygridview.h"
#include "frame/kit/prompts.h"
#include "widget_test_util.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QStandardItemModel>
#include <span>

namespace {

using hv::GridNumberEditor;
using hv::test::press;
using hv::test::settle;
using hv::test::type;

// Gives each test a fresh grid of three by three cells with the editor that belongs to it. ed is
// borrowed from the grid and must not be deleted here. The model is declared before the grid, so
// it is destroyed after the view that uses it. keys collects what the editor reports, in order,
// for the tests to compare.
class NumberEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        model.setRowCount(3);
        model.setColumnCount(3);
        grid.setModel(&model);
        grid.resize(400, 200);
        // The grid's window has to be active before the editor is opened, or the editor could not
        // get the keyboard focus.
        hv::test::activate(grid);
        ed = grid.editor();
        QObject::connect(ed, &GridNumberEditor::keyUsed, [this](GridNumberEditor::Key k) { keys << k; });
    }

    // Opens over the middle cell unless told otherwise, which is why the heading tests set the
    // title of column 1.
    void open(const QString &text, int row = 1, int column = 1)
    {
        ed->openOver(model.index(row, column), text);
        settle();
    }

    QStandardItemModel model;
    hv::PayGridView grid;
    GridNumberEditor *ed = nullptr;
    QList<GridNumberEditor::Key> keys;
};

TEST_F(NumberEditorTest, OpensOverTheCellWithTheCellsTextOrTheTypedKey)
{
    // A space (32) opens the editor with the cell's own text, while the other keys tried here
    // replace that text with the typed character.
    EXPECT_EQ(GridNumberEditor::startText(32, "1200.00"), "1200.00");
    EXPECT_EQ(GridNumberEditor::startText('7', "1200.00"), "7");
    EXPECT_EQ(GridNumberEditor::startText('-', ""), "-");
    open("1200.00");
    EXPECT_TRUE(ed->isOpen());
    EXPECT_TRUE(ed->hasFocus());
    // The caret stands behind the last of the seven characters, so typing goes on at the end.
    EXPECT_EQ(ed->cursorPosition(), 7);
    EXPECT_EQ(ed->cell(), model.index(1, 1));
    EXPECT_GT(ed->maxLength(), 12); // a long amount is refused by name, never cut
    const QRect cell = grid.visualRect(model.index(1, 1));
    // The editor starts 2 pixels further left and higher and is 2 pixels larger each way, so its
    // right and bottom edges still meet those of the cell.
    EXPECT_EQ(ed->geometry(), QRect(cell.x() - 2, cell.y() - 2, cell.width() + 2, cell.height() + 2));
    ed->dismiss();
    EXPECT_FALSE(ed->isOpen());
}

TEST_F(NumberEditorTest, AZeroIsTypedOverButALoneMinusIsKept)
{
    // Each of these starts has no value to keep, so the editor opens empty and the first digit
    // does not end up behind a zero.
    for (const QString &start : {QStringLiteral("0.00"), QStringLiteral("0"), QStringLiteral("."),
                                 QStringLiteral("-0.00")}) {
        open(start);
        EXPECT_EQ(ed->text(), "") << start.toStdString();
        ed->dismiss();
    }
    // A lone minus also has no value yet, but it is the start of a negative amount and so must not
    // be cleared like the zeros above.
    ed->setMinusAllowed(true); // the sheet's editor
    open("-");
    EXPECT_EQ(ed->text(), "-");
}

TEST_F(NumberEditorTest, OnlyDigitsOnePointAndWhereAllowedOneLeadingMinusAreTaken)
{
    open("");
    // A minus is not allowed until it is switched on, so the "-" goes, along with the "a" and the
    // second point; 12.56 is left.
    type(ed, "-1a2.5.6");
    EXPECT_EQ(ed->text(), "12.56");
    ed->dismiss();
    ed->setMinusAllowed(true);
    open("");
    type(ed, "-1-2");
    EXPECT_EQ(ed->text(), "-12");
    ed->clear();
    // A minus after the digits stays in the text, but number() still reads 12, so text and value
    // are checked separately.
    type(ed, "12-");
    EXPECT_EQ(ed->text(), "12-");
    EXPECT_EQ(ed->number(), 12);
    // Opened by a typed key, it keeps of that key what typing it would keep.
    ed->dismiss();
    // The setting has to be changed before opening, because the start text is filtered by the rule
    // in force at that moment.
    ed->setMinusAllowed(false);
    open("-");
    EXPECT_EQ(ed->text(), "");
    ed->dismiss();
    open("a");
    EXPECT_EQ(ed->text(), "");
}

TEST_F(NumberEditorTest, HandsItsKeysToTheGridAndMovesTheCaretInCellMode)
{
    open("150");
    // Outside cell mode, Left and Right are handed to the grid and do not move the caret, which is
    // still at 3 behind "150" after all six keys.
    press(ed, Qt::Key_Left);
    press(ed, Qt::Key_Return);
    press(ed, Qt::Key_Escape);
    press(ed, Qt::Key_Up);
    press(ed, Qt::Key_Down);
    press(ed, Qt::Key_Right);
    using K = GridNumberEditor::Key;
    EXPECT_EQ(keys, (QList<K>{K::Left, K::Enter, K::Escape, K::Up, K::Down, K::Right}));
    EXPECT_EQ(ed->cursorPosition(), 3);
    // In cell mode Left moves the caret from 3 to 2 and is reported as well: the last key recorded
    // before it was Right, so a Left at the end of the list must be new.
    ed->setInCellMode(true);
    press(ed, Qt::Key_Left);
    EXPECT_EQ(ed->cursorPosition(), 2);
    EXPECT_EQ(keys.last(), K::Left);
    ed->dismiss();
    // Dismissing ends cell mode, so the next cell starts with the arrows going to the grid again.
    EXPECT_FALSE(ed->inCellMode());
}

TEST_F(NumberEditorTest, TheCalculatorsResultReopensItOverItsCellWhenTheCellStillTakesIt)
{
    bool takes = true;
    // The predicate reads takes by reference, so the test can change the answer between two
    // results.
    ed->setCanOpen([&](const QModelIndex &) { return takes; });
    open("5", 2, 2);
    ed->dismiss();
    // Moves the grid's current cell away from (2, 2). The result must go back to the cell the
    // editor was last open on, not to the current one.
    grid.setCurrentIndex(model.index(0, 0));
    ed->setCalcResult(1700);
    settle();
    EXPECT_TRUE(ed->isOpen());
    EXPECT_EQ(ed->text(), "1700.00");
    EXPECT_EQ(grid.currentIndex(), model.index(2, 2));
    ed->dismiss();
    takes = false;
    // When the cell no longer takes an entry, the editor does not reopen for the result.
    ed->setCalcResult(5);
    EXPECT_FALSE(ed->isOpen());
}

TEST_F(NumberEditorTest, TheGridMovesWithinItsShownColumns)
{
    // A width of 0 hides the column. Moves then count shown columns only, so one step right from
    // column 0 lands on column 2.
    grid.setColumnWidthTwips(1, 0);
    EXPECT_TRUE(grid.isColumnHidden(1));
    grid.setCurrentIndex(model.index(0, 0));
    grid.moveCurrent(0, 1);
    EXPECT_EQ(grid.currentIndex(), model.index(0, 2));
    // Five rows down is more than the grid has, so the row stops at 2, and the column is already
    // the last one.
    grid.moveCurrent(5, 1);
    EXPECT_EQ(grid.currentIndex(), model.index(2, 2));
    // One row up gives row 1, and one step left passes over the hidden column 1 to reach column 0.
    grid.moveCurrent(-1, -1);
    EXPECT_EQ(grid.currentIndex(), model.index(1, 0));
}

} // namespace

namespace {

// The grids' cells (release, deductions, salary sheet, pay tools) are typed
// through this editor: what each typed or pasted text leaves in it, and which
// it refuses by the column's name instead of cutting it.
TEST_F(NumberEditorTest, TypedAndPastedTextsKeepOnlyAnAmount)
{
    model.setHeaderData(1, Qt::Horizontal, QStringLiteral("Salary"));
    // Installed for the whole test so that a refusal is recorded instead of opening a modal box,
    // which would wait for an answer.
    hv::ScriptedPrompter prompts;
    struct Case {
        const char *text, *kept;
        bool refused; // Enter hands nothing to the grid; the editor stays open
    };
    // The 14-digit text stays whole while it is typed and is refused only on Enter.
    // "123456789012.999" passes, because just twelve of its digits stand before the point.
    const Case typed[] = {
        {"1,250", "1250", false}, {"-500", "500", false},  {"1e300", "1300", false}, {"abc", "", false},
        {"", "", false},          {"12345678901234", "12345678901234", true},
        {"1234567890.55", "1234567890.55", false},         {"123456789012.999", "123456789012.999", false},
    };
    const Case pasted[] = {
        {"1,250", "1250", false}, {"-500", "500", false}, {"1e300", "1300", false}, {"abc", "", false},
        {"1.2.3", "1.23", false}, {"12345678901234", "12345678901234", true},
        {"1234567890.55", "1234567890.55", false},
    };
    for (const bool paste : {false, true})
        for (const Case &c : paste ? std::span<const Case>(pasted) : std::span<const Case>(typed)) {
            SCOPED_TRACE(std::string(paste ? "pasted " : "typed ") + c.text);
            // The fixture and the prompter live through the whole loop, so both records are
            // emptied, or a case would also see the keys and messages of earlier ones.
            keys.clear();
            prompts.clear();
            open("");
            // insert() adds the whole text in one step, as a paste does, while type() sends it key
            // by key. Both ways have to leave the same kind of text.
            if (paste)
                ed->insert(QString::fromLatin1(c.text));
            else
                type(ed, QString::fromLatin1(c.text));
            EXPECT_EQ(ed->text(), QString::fromLatin1(c.kept));
            press(ed, Qt::Key_Return);
            if (c.refused) {
                EXPECT_TRUE(keys.isEmpty());
                EXPECT_EQ(prompts.texts(hv::PromptKind::Critical),
                          QStringList{"Salary: type an amount of at most 12 digits before the point."});
                EXPECT_TRUE(ed->isOpen());
                EXPECT_EQ(ed->text(), QString::fromLatin1(c.kept)) << "nothing cut";
            } else {
                EXPECT_EQ(keys, QList<GridNumberEditor::Key>{GridNumberEditor::Key::Enter});
                EXPECT_TRUE(prompts.shown().isEmpty());
            }
            // A refused case leaves the editor open, so it is closed here before the next one
            // opens it again.
            ed->dismiss();
        }
    // Where a minus may be typed, a pasted one stays too.
    ed->setMinusAllowed(true);
    open("");
    ed->insert("-500");
    EXPECT_EQ(ed->text(), "-500");
}

// A refusal names the column as the grid draws its heading: a heading in the
// legacy face (by the model's font or the header's) is named in that face.
TEST_F(NumberEditorTest, ARefusalNamesALegacyHeadingInTheLegacyFace)
{
    // The span covers the heading alone. The sentence after it stays outside, or its Latin letters
    // would be drawn in the legacy face too.
    const QString legacyFace = QStringLiteral("<span style=\"font-family:'FONTASY_HIMALI_TT'\">yk\u00F7#^</span>");
    const QString tail = QStringLiteral(": type an amount of at most 12 digits before the point.");
    struct Case {
        const char *how;
        bool modelFont, headerFont;
        QString heading, expected;
    };
    // Either font source is enough to mark a heading as legacy. The Latin heading contains angle
    // brackets and is still expected unchanged, with neither a span nor escapes.
    const Case cases[] = {
        {"the model's heading font", true, false, QStringLiteral("yk\u00F7#^"), legacyFace + tail},
        {"the header's font", false, true, QStringLiteral("yk\u00F7#^"), legacyFace + tail},
        {"a Latin heading", false, false, QStringLiteral("Salary <PS>"), QStringLiteral("Salary <PS>") + tail},
    };
    // Kept so that a case without a header font can undo the one set by the case before it. The
    // empty QVariant below does the same for the model's font.
    const QFont defaultHeader = grid.horizontalHeader()->font();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.how);
        model.setHeaderData(1, Qt::Horizontal, c.heading);
        model.setHeaderData(1, Qt::Horizontal, c.modelFont ? QVariant(QFont(hv::LegacyCaptionFamily)) : QVariant(),
                            Qt::FontRole);
        grid.horizontalHeader()->setFont(c.headerFont ? QFont(hv::LegacyCaptionFamily) : defaultHeader);
        hv::ScriptedPrompter prompts;
        open("");
        // Sixteen digits are over the limit of twelve, so Enter brings up the refusal whose text
        // is being checked.
        type(ed, "1234567890123456");
        press(ed, Qt::Key_Return);
        EXPECT_EQ(prompts.texts(hv::PromptKind::Critical), QStringList{c.expected});
        EXPECT_TRUE(ed->isOpen());
        ed->dismiss();
    }
}

} // namespace
