// Editing the sheet in its grid: which cells open the editor, the editor's
// keys, clearing rows and columns, the status line, the export and the option
// frame. After every change each office's subtotal is the sum of its rows and
// the sheet total the sum of the subtotals.
#include "district/statementcounter.h"
#include "frame/connections.h"
#include "frame/kit/export.h"
#include "frame/kit/keyfilters.h"
#include "salarysheet/legacy_strings.h"
#include "window_fixture.h"

#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QUrl>

namespace {

using namespace salarysheet_test;

// Rows of the sheet below (one allowance heading, so n = 1).
constexpr int Office1 = 2, Permanent1 = 3, Temporary1 = 4, Separator2 = 5, Office2 = 6, Retiring = 7,
              Temporary2 = 8, Closing = 9;
// Valid for n = 1 only: Gross is n + 11, Total n + 14 and Net n + 16, so these move with the
// number of headings.
constexpr int Salary = 3, Grade = 4, PF = 6, Ins = 7, Gross = 12, Festival = 13, Dress = 14, Total = 15,
              AddDeduct = 16, Net = 17;

// Two offices in two local levels, each with a permanent and a temporary member. One member's pay
// starts inside the period and another retires in it, so deductions, status texts and both sets of
// editable cells can be tried on one small sheet.
class SheetEditingTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addHeadings(1);
        // The fund is 10 percent of salary and grade, which gives the first member 2100.
        setRates(10, QStringLiteral("Percent"));
        addPost(1, Primary);
        addLocalLevel(1, QStringLiteral("Centre One"));
        addLocalLevel(2, QStringLiteral("Centre Two"));
        addOffice(1, 1, Primary, QStringLiteral("Alpha"));
        addOffice(2, 2, Primary, QStringLiteral("Beta"));
        Staff s;
        s.tid = 1;
        s.salary = 20000.0;
        s.grade = 1000.0;
        s.ins = 100.0;
        s.allowances = {500.0};
        s.poshak = 300.0;
        addStaff(s);
        s = Staff();
        s.tid = 2;
        s.status = StatusTemporary;
        s.salary = 15000.0;
        s.allowances = {500.0};
        // Day 11 falls inside the period, so this member loses the first ten days.
        s.edate = bs(2080, 4, 11);
        addStaff(s);
        s = Staff();
        s.tid = 3;
        s.sid = 2;
        s.salary = 30000.0;
        s.rdate = bs(2080, 4, 13);
        // Long before the period, so that only the retirement date bears on this member's pay.
        s.edate = bs(2070, 1, 1);
        addStaff(s);
        s = Staff();
        s.tid = 4;
        s.sid = 2;
        s.status = StatusTemporary;
        s.salary = 12000.0;
        addStaff(s);
        host.dress = true;
    }

    RSalary *open()
    {
        RSalary *w = openShown();
        // The row constants above depend on this exact shape: ten rows with a blank one at the
        // end.
        EXPECT_EQ(w->sheet().rowCount(), 10);
        EXPECT_EQ(w->sheet().row(Closing).kind, hv::salarysheet::RowKind::Blank);
        return w;
    }

    // Every shown text of the sheet but the row marker's, to tell that nothing changed.
    static QStringList texts(RSalary *w)
    {
        QStringList out;
        for (int r = 0; r < w->sheet().rowCount(); ++r)
            for (int c = 1; c < w->sheet().columnCount(); ++c)
                out << w->sheet().cellText(r, c);
        out << w->TxtTotal->text();
        return out;
    }
};

// One edit has to travel from the cell to the row's sums, to the office's subtotal and to the
// sheet total.
TEST_P(SheetEditingTest, TypingOpensTheEditorAndEnterWritesTheRowItsOfficeAndTheTotal)
{
    RSalary *w = open();
    EXPECT_EQ(totalsDisagree(w->sheet()), "");
    makePostCurrent(w);
    goTo(w, Temporary1, Salary);
    press(w->MSFlexGrid1, Qt::Key_7, "7");
    ASSERT_TRUE(w->txtNumber->isOpen());
    // The key that opens the editor replaces the cell's text and is not added to it.
    EXPECT_EQ(w->txtNumber->text(), "7");
    EXPECT_EQ(w->txtNumber->cursorPosition(), 1);
    EXPECT_TRUE(w->txtNumber->hasFocus());
    EXPECT_FALSE(w->CmdUpdate->isEnabled()); // while the editor has the focus

    type(w->txtNumber, "500");
    press(w->txtNumber, Qt::Key_Return);
    EXPECT_FALSE(w->txtNumber->isOpen());
    EXPECT_TRUE(w->CmdUpdate->isEnabled());
    EXPECT_EQ(text(w, Temporary1, Salary), "7500.00");
    // Enter moves down one row, here onto the separator, so the checks that follow name the edited
    // row outright.
    EXPECT_EQ(w->currentSheetRow(), Temporary1 + 1);
    EXPECT_EQ(text(w, Temporary1, Gross), "8000.00");
    EXPECT_EQ(text(w, Temporary1, Total), "8000.00");
    // This is ten thirtieths of the 15500 the row was loaded with: 15500 * 10 / 30 = 5166.67.
    // Typing a new salary does not work it out again, so the net is 8000 - 5166.67 = 2833.33.
    EXPECT_EQ(text(w, Temporary1, AddDeduct), "-5166.67"); // pay starts on day 11
    EXPECT_EQ(text(w, Temporary1, Net), "2833.33");
    // The permanent member's 20000 plus the 7500 just typed.
    EXPECT_EQ(text(w, Office1, Salary), "27500.00");
    EXPECT_EQ(totalsDisagree(w->sheet()), "");
    EXPECT_EQ(w->TxtTotal->text(), w->sheet().totalText());
    // The flag rises with an edit of the salary too, not only with one of the fund.
    EXPECT_TRUE(hv::ctx().pfEdited);
}

// A typed fund must survive the recomputing of its row, whichever key ends the edit.
TEST_P(SheetEditingTest, AFundTypedAfterShowStaysWhicheverKeyConfirmsIt)
{
    // A permanent member on a post with the automatic grade: the fund follows the rate
    // (10 % of 20000 + 1000) until a fund is typed.
    struct Case {
        const char *name;
        int key;
        int row, column; // where the grid stands afterwards
    };
    // Enter goes down and Tab and Right go one column on, Left goes back, and Up and Down write
    // but stay on the cell.
    const Case cases[] = {{"Enter", Qt::Key_Return, Permanent1 + 1, PF},  {"Tab", Qt::Key_Tab, Permanent1, Ins},
                          {"Right", Qt::Key_Right, Permanent1, Ins},     {"Left", Qt::Key_Left, Permanent1, PF - 1},
                          {"Up", Qt::Key_Up, Permanent1, PF},            {"Down", Qt::Key_Down, Permanent1, PF}};
    RSalary *w = open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Show brings back the computed fund and lowers the flag, so each key starts from 2100 and
        // not from the 2500 typed before it.
        w->CmdShow_Click();
        settle();
        ASSERT_FALSE(hv::ctx().pfEdited);
        ASSERT_EQ(text(w, Permanent1, PF), "2100.00");
        makePostCurrent(w);
        goTo(w, Permanent1, PF);
        press(w->MSFlexGrid1, Qt::Key_2, "2");
        ASSERT_TRUE(w->txtNumber->isOpen());
        type(w->txtNumber, "500");
        press(w->txtNumber, c.key);
        EXPECT_FALSE(w->txtNumber->isOpen());
        EXPECT_EQ(text(w, Permanent1, PF), "2500.00");
        EXPECT_EQ(w->currentSheetRow(), c.row);
        EXPECT_EQ(w->currentColumn(), c.column);
        EXPECT_TRUE(hv::ctx().pfEdited);
        EXPECT_EQ(totalsDisagree(w->sheet()), "");
        // Moving on recomputes the row; the typed fund stays.
        goTo(w, Temporary1, Salary);
        EXPECT_EQ(text(w, Permanent1, PF), "2500.00");
    }
}

// F2 keeps the cell's text and puts the caret at its end, after the 8 characters of 20000.00. Esc
// drops what was typed, moves nothing and leaves the edited flag down.
TEST_P(SheetEditingTest, F2OpensOnTheCellsTextAndEscLeavesTheCellAsItWas)
{
    RSalary *w = open();
    makePostCurrent(w);
    goTo(w, Permanent1, Salary);
    // The texts of the whole sheet are compared, so a stray change in a sum or a subtotal would
    // show as well.
    const QStringList before = texts(w);
    press(w->MSFlexGrid1, Qt::Key_F2);
    ASSERT_TRUE(w->txtNumber->isOpen());
    EXPECT_EQ(w->txtNumber->text(), "20000.00");
    EXPECT_EQ(w->txtNumber->cursorPosition(), 8);
    type(w->txtNumber, "5");
    press(w->txtNumber, Qt::Key_Escape);
    EXPECT_FALSE(w->txtNumber->isOpen());
    EXPECT_TRUE(w->MSFlexGrid1->hasFocus());
    EXPECT_EQ(texts(w), before);
    EXPECT_FALSE(hv::ctx().pfEdited);
}

// A double click opens the editor in cell mode, where Left walks through the text. Opened with F2
// or by typing, the same key writes the number and moves to the neighbouring cell.
TEST_P(SheetEditingTest, LeftMovesTheCaretAfterADoubleClickAndLeavesTheCellOtherwise)
{
    RSalary *w = open();
    makePostCurrent(w);
    doubleClick(w, Temporary1, Salary);
    ASSERT_TRUE(w->txtNumber->isOpen());
    EXPECT_TRUE(w->txtNumber->inCellMode());
    EXPECT_EQ(w->txtNumber->text(), "15000.00");
    press(w->txtNumber, Qt::Key_Left);
    EXPECT_TRUE(w->txtNumber->isOpen());
    EXPECT_EQ(w->txtNumber->cursorPosition(), 7);
    EXPECT_EQ(w->currentColumn(), Salary);
    // The flag is already up here, although the editor is still open and nothing has been written.
    EXPECT_TRUE(hv::ctx().pfEdited);
    press(w->txtNumber, Qt::Key_Escape);

    press(w->MSFlexGrid1, Qt::Key_F2);
    ASSERT_TRUE(w->txtNumber->isOpen());
    EXPECT_FALSE(w->txtNumber->inCellMode());
    w->txtNumber->setText("16000");
    press(w->txtNumber, Qt::Key_Left);
    EXPECT_FALSE(w->txtNumber->isOpen());
    // Column 2 holds no amount, yet Left goes there: moving does not depend on whether the next
    // cell can be edited.
    EXPECT_EQ(w->currentColumn(), Salary - 1);
    EXPECT_EQ(text(w, Temporary1, Salary), "16000.00");
    EXPECT_EQ(totalsDisagree(w->sheet()), "");

    // Right and Up write too; Up keeps the cell current.
    goTo(w, Temporary1, Salary);
    press(w->MSFlexGrid1, Qt::Key_1, "1");
    // The single digit is written as a complete amount, 1.00, before the grid moves on.
    press(w->txtNumber, Qt::Key_Right);
    EXPECT_EQ(text(w, Temporary1, Salary), "1.00");
    EXPECT_EQ(w->currentColumn(), Salary + 1);
    goTo(w, Temporary1, Salary);
    press(w->MSFlexGrid1, Qt::Key_2, "2");
    press(w->txtNumber, Qt::Key_Up);
    EXPECT_EQ(text(w, Temporary1, Salary), "2.00");
    EXPECT_EQ(w->currentSheetRow(), Temporary1);
    EXPECT_EQ(totalsDisagree(w->sheet()), "");
}

TEST_P(SheetEditingTest, TheMinusSignIsTakenOnceAtTheStart)
{
    RSalary *w = open();
    makePostCurrent(w);
    goTo(w, Temporary2, AddDeduct);
    press(w->MSFlexGrid1, Qt::Key_Minus, "-");
    ASSERT_TRUE(w->txtNumber->isOpen());
    EXPECT_EQ(w->txtNumber->text(), "-");
    // The text already begins with a minus, so the second one is dropped, as are the letter and
    // the second point: what remains is -5.52.
    type(w->txtNumber, "-5a.5.2");
    EXPECT_EQ(w->txtNumber->text(), "-5.52");
    press(w->txtNumber, Qt::Key_Escape);

    press(w->MSFlexGrid1, Qt::Key_F2);
    EXPECT_EQ(w->txtNumber->text(), ""); // "-0.00" reads 0 and is typed over
    // A minus after the digits stays in the text when there is none yet, but the number read from
    // it is a plain 12.
    type(w->txtNumber, "12-");
    EXPECT_EQ(w->txtNumber->text(), "12-");
    press(w->txtNumber, Qt::Key_Return);
    EXPECT_EQ(text(w, Temporary2, AddDeduct), "12.00");
    // The typed 12 is added to the 12000 of pay.
    EXPECT_EQ(text(w, Temporary2, Net), "12012.00");
    EXPECT_EQ(totalsDisagree(w->sheet()), "");
}

// Two conditions must hold for a cell to open: a post is current, and the cell may be edited for
// that row. A white cell that fails the first brings a message, while a cell shut by the second
// stays silent.
TEST_P(SheetEditingTest, OnlyWhiteCellsOpenTheEditorAndOnlyWhileAPostIsCurrent)
{
    RSalary *w = open();
    // No current post: "Select All" alone chose them. Each try at a white cell
    // says why it stays shut; a shut cell says nothing.
    const QString onePost = hv::salarysheet::MsgEditOnePost;
    goTo(w, Temporary1, Salary);
    press(w->MSFlexGrid1, Qt::Key_7, "7");
    EXPECT_FALSE(w->txtNumber->isOpen());
    EXPECT_EQ(prompts.texts(Kind::Info), QStringList{onePost});
    doubleClick(w, Temporary1, Salary);
    EXPECT_FALSE(w->txtNumber->isOpen());
    press(w->MSFlexGrid1, Qt::Key_F2);
    EXPECT_FALSE(w->txtNumber->isOpen());
    // Typing, double click and F2 each give the message once, which makes three.
    EXPECT_EQ(prompts.texts(Kind::Info), QStringList(3, onePost));
    goTo(w, Temporary1, Gross);
    press(w->MSFlexGrid1, Qt::Key_7, "7");
    // Gross is shut in any case, so the count stays at three.
    EXPECT_EQ(prompts.texts(Kind::Info).size(), 3);

    makePostCurrent(w);
    const QStringList before = texts(w);
    // Status matters as well as the column: Grade is shut for a temporary member and Festival for
    // a permanent one, and the list of open cells below has both the other way round.
    const struct {
        int row, column;
    } shut[] = {{Separator2, Salary}, {Office2, Salary}, {Temporary1, Grade}, {Temporary1, Gross},
                {Permanent1, Festival}, {Permanent1, Total}};
    for (const auto &c : shut) {
        goTo(w, c.row, c.column);
        press(w->MSFlexGrid1, Qt::Key_7, "7");
        EXPECT_FALSE(w->txtNumber->isOpen()) << c.row << "," << c.column;
    }
    EXPECT_EQ(texts(w), before);
    const struct {
        int row, column;
    } open[] = {{Permanent1, Salary}, {Permanent1, Grade},   {Permanent1, PF},       {Permanent1, Ins},
                {Permanent1, Dress},  {Temporary1, Festival}, {Temporary1, AddDeduct}};
    for (const auto &c : open) {
        goTo(w, c.row, c.column);
        press(w->MSFlexGrid1, Qt::Key_F2);
        EXPECT_TRUE(w->txtNumber->isOpen()) << c.row << "," << c.column;
        // Close the editor without writing, so that the next round starts from the grid with the
        // amounts unchanged.
        press(w->txtNumber, Qt::Key_Escape);
    }
}

// An amount too long for a cell is refused naming its column as the grid draws
// it: the legacy heading in the legacy face, not its codes in a Latin one.
TEST_P(SheetEditingTest, ATooLongAmountIsRefusedNamingTheColumnInItsOwnFace)
{
    RSalary *w = open();
    makePostCurrent(w);
    // The heading is kept as character codes that read properly only in the legacy font, so the
    // message has to carry the font along with the text.
    ASSERT_EQ(w->model()->headerData(AddDeduct, Qt::Horizontal).toString(), hv::salarysheet::HeaderAddDeduct);
    goTo(w, Temporary1, AddDeduct);
    press(w->MSFlexGrid1, Qt::Key_1, "1");
    ASSERT_TRUE(w->txtNumber->isOpen());
    // Together with the 1 that opened the editor this makes 16 digits, more than a cell takes.
    type(w->txtNumber, "234567890123456");
    press(w->txtNumber, Qt::Key_Return);
    const QString expected = hv::amountRefusal(hv::legacyCaption(hv::salarysheet::HeaderAddDeduct));
    EXPECT_EQ(prompts.texts(Kind::Critical), QStringList{expected});
    EXPECT_TRUE(expected.contains(u"<span style=\"font-family:'FONTASY_HIMALI_TT'\">yk\u00F7#^</span>"));
    EXPECT_TRUE(w->txtNumber->isOpen()) << "kept for correction";
    // The refused number remains in full, so the user can shorten it instead of typing it again.
    EXPECT_EQ(w->txtNumber->text(), "1234567890123456");
}

// Clearing a column goes through the staff rows of both offices and then rebuilds the sums.
// Columns that are themselves sums cannot be cleared, since they follow from the others.
TEST_P(SheetEditingTest, DeleteColumnValueIsRefusedOnSumsAndClearsATypedColumnEverywhere)
{
    RSalary *w = open();
    // The right click first makes the cell current, and the menu entry is then set for that
    // column.
    rightClick(w, Permanent1, Gross);
    EXPECT_EQ(w->currentColumn(), Gross);
    EXPECT_FALSE(w->MnuDeleteColumn->isEnabled());
    for (int c : {5, 8, 11, Total, Net})
        EXPECT_FALSE(w->grid().columnDeletable(c)) << c;
    // Names, posts and codes are never cleared, whatever the menu says.
    for (int c : {0, 1, 2})
        EXPECT_FALSE(w->grid().columnDeletable(c)) << c;

    rightClick(w, Permanent1, Salary);
    EXPECT_TRUE(w->MnuDeleteColumn->isEnabled());
    w->MnuDeleteColumn->trigger();
    for (int r : {Permanent1, Temporary1, Retiring, Temporary2})
        EXPECT_EQ(text(w, r, Salary), "0.00") << r;
    EXPECT_EQ(text(w, Office1, Salary), "0.00");
    // Only amounts are cleared: the office's name stays on the subtotal row, and the separator
    // stays empty instead of turning into 0.00.
    EXPECT_EQ(text(w, Office1, 1), "Alpha -_");
    EXPECT_EQ(text(w, Separator2, Salary), "");
    EXPECT_EQ(text(w, Permanent1, Total), "2000.00"); // grade, insurance, the allowance and dress remain
    EXPECT_EQ(totalsDisagree(w->sheet()), "");
    EXPECT_EQ(w->TxtTotal->text(), w->sheet().totalText());

    // A right click on a subtotal row changes nothing.
    rightClick(w, Office1, Grade);
    EXPECT_TRUE(w->MnuDeleteColumn->isEnabled());
}

// Clearing a row works on a staff row only; on a subtotal the menu entry is off, as its amounts
// are the sums of other rows.
TEST_P(SheetEditingTest, DeleteRowValuesKeepsOnlyTheDress)
{
    RSalary *w = open();
    goTo(w, Office1, Salary);
    EXPECT_FALSE(w->MnuDelete->isEnabled());
    goTo(w, Permanent1, Salary);
    EXPECT_TRUE(w->MnuDelete->isEnabled());
    w->MnuDelete->trigger();
    for (int c : {Salary, Grade, PF, Ins, 9, 10, Festival})
        EXPECT_EQ(text(w, Permanent1, c), "0.00") << c;
    EXPECT_EQ(text(w, Permanent1, Dress), "300.00");
    // The sums are worked out again after the clearing, so the total and the net both come down to
    // the dress alone.
    EXPECT_EQ(text(w, Permanent1, Total), "300.00");
    EXPECT_EQ(text(w, Permanent1, Net), "300.00");
    EXPECT_EQ(totalsDisagree(w->sheet()), "");
}

// The line follows the current row: a retirement date inside the period comes with the days still
// paid, a pay start with the days from it on, and neither with full pay.
TEST_P(SheetEditingTest, TheStatusLineTellsRetirementPayStartOrFullPay)
{
    RSalary *w = open();
    goTo(w, Retiring, Salary);
    // Retiring on day 13 leaves 12 paid days, so the day itself is not counted.
    EXPECT_EQ(w->TxtStatus->text(),
              QStringLiteral(" cjsf; ldltM %1 -12 lbgsf] tna lx;fa ug{]_").arg(bs(2080, 4, 13)));
    goTo(w, Temporary1, Salary);
    // Pay from day 11 to day 32: 22 days.
    EXPECT_EQ(w->TxtStatus->text(),
              QStringLiteral(" gof+ lgo\u00DAlQmM %1 -22 lbgsf] tna lx;fa ug{]_").arg(bs(2080, 4, 11)));
    goTo(w, Permanent1, Salary);
    // This member has no date, and the text shows the empty date in its place.
    EXPECT_EQ(w->TxtStatus->text(), QStringLiteral(" lgo\u00DAlQmM %1 -k\u00D2/f tna kfpg]_").arg(EmptyDateBS));
    goTo(w, Office2, Salary);
    // A subtotal row has no staff member to tell about, so the line holds a single blank.
    EXPECT_EQ(w->TxtStatus->text(), " ");
}

TEST_P(SheetEditingTest, TheExportHasTheHeadingLinesTheShownColumnsAndEachOfficesLocalLevel)
{
    hv::ctx().office.officeName = QStringLiteral("District Office");
    hv::ctx().office.districtName = QStringLiteral("Kaski");
    QList<QUrl> opened;
    // Records the address and reports success without opening anything. The function refers to the
    // local list, so the previous opener must be put back before the test ends.
    const hv::UrlOpener previous = hv::setUrlOpener([&](const QUrl &u) {
        opened << u;
        return true;
    });
    RSalary *w = open();
    goTo(w, Office1, Salary); // the marker stands in the first office's cell
    EXPECT_EQ(text(w, Office1, 0).remove(QChar(0xA4)), "1");
    // The marker makes the cell's text differ from the plain office number, while the exported
    // line further down must hold just "1".
    EXPECT_NE(text(w, Office1, 0), "1");
    w->MnuExport->trigger();
    hv::setUrlOpener(previous);

    const QStringList lines = QApplication::clipboard()->text().split("\r\n");
    ASSERT_EQ(lines.size(), 3 + 10);
    EXPECT_EQ(lines.at(0), "District Office");
    EXPECT_EQ(lines.at(1), "Kaski");
    EXPECT_EQ(lines.at(2), QStringLiteral("ldltM %1 b]lv %2").arg(From, To));
    // 18 shown columns (the four hidden ones left out), then the local level cell.
    const QStringList header = lines.at(3).split('\t');
    // The local level adds one cell after the 18 columns; it is filled on office rows and a blank
    // on the header and staff rows.
    ASSERT_EQ(header.size(), 19);
    EXPECT_EQ(header.at(1), "lzIfssf] gfd");
    EXPECT_EQ(header.at(10), "h1");
    EXPECT_EQ(header.at(18), " ");
    const QStringList office1 = lines.at(3 + Office1).split('\t');
    EXPECT_EQ(office1.at(0), "1");
    EXPECT_EQ(office1.at(1), "Alpha -_");
    EXPECT_EQ(office1.last(), "Centre One");
    EXPECT_EQ(lines.at(3 + Office2).split('\t').last(), "Centre Two");
    EXPECT_EQ(lines.at(3 + Permanent1).split('\t').last(), " ");
    EXPECT_EQ(lines.at(3 + Permanent1).split('\t').at(Salary), "20000.00");
    EXPECT_EQ(prompts.texts(Kind::Info), QStringList{"Press [CTRL+V] key to paste the data."});
    EXPECT_EQ(opened.size(), 1);
}

TEST_P(SheetEditingTest, TheOptionFrameTicksExcludeEachOther)
{
    RSalary *w = open();
    EXPECT_FALSE(w->FrmOption->isVisible());
    w->ChOption->click();
    EXPECT_TRUE(w->FrmOption->isVisible());
    EXPECT_EQ(w->FrmOption->title(), "Allowance Options (+):");
    EXPECT_FALSE(w->TxtOMonth->isEnabled());
    EXPECT_EQ(w->TxtOMonth->text(), "0.00");

    w->ChOther->click();
    EXPECT_TRUE(w->ChOther->isChecked());
    EXPECT_FALSE(w->ChHM->isChecked());
    EXPECT_TRUE(w->List3->isEnabled());
    EXPECT_TRUE(w->TxtOAmount->isEnabled());
    EXPECT_TRUE(w->TxtOMonth->isEnabled());
    w->TxtOAmount->setText("500");
    w->TxtOMonth->setText("2");
    EXPECT_EQ(w->allowanceOptions().amount, 500);

    w->ChHM->click(); // ticked while the other is: the other goes, and its amount
    EXPECT_TRUE(w->ChHM->isChecked());
    EXPECT_FALSE(w->ChOther->isChecked());
    EXPECT_FALSE(w->TxtOAmount->isEnabled());
    EXPECT_FALSE(w->List3->isEnabled());
    EXPECT_EQ(w->TxtOAmount->text(), "0.00");
    const auto o = w->allowanceOptions();
    EXPECT_TRUE(o.headTeacher);
    // The months stay at 2 although the amount was reset, since they serve both allowances.
    EXPECT_EQ(o.months, 2);

    w->ChHM->click(); // unticked: the other comes back
    EXPECT_TRUE(w->ChOther->isChecked());
    EXPECT_TRUE(w->TxtOAmount->isEnabled());
    w->ChOther->click(); // unticked: the head-teacher allowance
    EXPECT_TRUE(w->ChHM->isChecked());
    EXPECT_EQ(w->TxtOAmount->text(), "0.00");

    // Submitting closes the frame and leads the user on to Show.
    w->CmdOtherSubmit->click();
    settle();
    EXPECT_FALSE(w->FrmOption->isVisible());
    EXPECT_TRUE(w->CmdShow->hasFocus());
}

// Once the sheet is loaded, editing must work from memory alone: any statement sent while typing,
// moving or clearing would make the count differ from zero.
TEST_P(SheetEditingTest, EditingAsksNothingOfTheDatabase)
{
    if (isPg())
        GTEST_SKIP() << "statements are counted on SQLite";
    RSalary *w = open();
    makePostCurrent(w);
    // Created after the sheet has been shown, so the statements that load it are not counted.
    hv::district::SqliteStatementCounter counter(hv::mainDb());
    ASSERT_TRUE(counter.available());
    goTo(w, Permanent1, Salary);
    press(w->MSFlexGrid1, Qt::Key_9, "9");
    press(w->txtNumber, Qt::Key_Return);
    goTo(w, Retiring, Grade);
    press(w->MSFlexGrid1, Qt::Key_F2);
    press(w->txtNumber, Qt::Key_Right);
    // Down moves from the retiring member to the temporary one below, and it is that row the menu
    // then clears.
    press(w->MSFlexGrid1, Qt::Key_Down);
    w->MnuDelete->trigger();
    rightClick(w, Temporary2, Salary);
    w->MnuDeleteColumn->trigger();
    EXPECT_EQ(counter.count(), 0);
    EXPECT_EQ(totalsDisagree(w->sheet()), "");
}

} // namespace

HV_DB_TEST_SUITE(SheetEditingTest);
