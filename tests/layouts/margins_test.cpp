/*
 * Tests how print margins move between the PrintSetup table, the shared context and the
 * MarginSetup window. SaveMargins has to leave table and context in agreement, LoadMargins reads
 * the table or falls back to defaults, and the window reaches both through its OK button. The
 * tests compare the two sides with stored() and inContext(), and run against a real database that
 * some of them alter to force a failure.
 */
#include "layouts/margins.h"

#include "frame/context.h"
#include "frame/kit/prompts.h"
#include "frame/sql.h"
#include "support/dbtest.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QKeyEvent>

namespace {

class MarginTest : public hv::test::DbTest {
protected:
    // Returns one inner list per row, so a comparison checks the number of rows as well as the
    // values. The order is top, bottom, left, right, the same as in inContext() and in the braces
    // given to Margins.
    QList<QList<int>> stored()
    {
        QList<QList<int>> out;
        for (const QSqlRecord &r : hv::rows(db(), QStringLiteral("SELECT TopM, ButtomM, LeftM, RightM FROM PrintSetup")))
            out << QList<int>{r.value(0).toInt(), r.value(1).toInt(), r.value(2).toInt(), r.value(3).toInt()};
        return out;
    }
    QList<int> inContext() const
    {
        const auto &c = hv::ctx();
        return {c.marginTop, c.marginBottom, c.marginLeft, c.marginRight};
    }
};

// Sends one key press per character so the box's own key handling sees each of them; setText would
// go round it. Qt's letter key codes are the capitals, hence toUpper, while digits stay as they
// are.
void typeInto(QLineEdit *box, const QString &text)
{
    for (QChar c : text) {
        QKeyEvent e(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &e);
    }
}

} // namespace

TEST_P(MarginTest, DefaultsOnAFreshDatabase)
{
    EXPECT_EQ(hv::LoadMargins(), (hv::Margins{400, 400, 800, 800}));
    EXPECT_EQ(inContext(), (QList<int>{400, 400, 800, 800}));

    // Only TopM is Null, yet all four defaults come back: the 1, 2 and 3 in the other columns are
    // not mixed in.
    hv::exec(db(), QStringLiteral("INSERT INTO PrintSetup (TopM, ButtomM, LeftM, RightM) VALUES (NULL, 1, 2, 3)"));
    EXPECT_EQ(hv::LoadMargins(), (hv::Margins{400, 400, 800, 800})); // first column Null
}

TEST_P(MarginTest, SaveLeavesExactlyOneRow)
{
    // Two rows are planted first, so the save must replace everything in the table and not just
    // update or add one.
    hv::exec(db(), QStringLiteral("INSERT INTO PrintSetup (TopM, ButtomM, LeftM, RightM) VALUES (1, 1, 1, 1)"));
    hv::exec(db(), QStringLiteral("INSERT INTO PrintSetup (TopM, ButtomM, LeftM, RightM) VALUES (2, 2, 2, 2)"));
    hv::SaveMargins({500, 500, 900, 900});
    EXPECT_EQ(stored(), (QList<QList<int>>{{500, 500, 900, 900}}));
    EXPECT_EQ(inContext(), (QList<int>{500, 500, 900, 900}));
    // A zero margin is a real value and must not be taken for a missing one.
    hv::SaveMargins({0, 10, 20, 30});
    EXPECT_EQ(stored(), (QList<QList<int>>{{0, 10, 20, 30}}));
    // Clearing the context makes sure the values loaded next come from the table.
    hv::resetContext();
    EXPECT_EQ(hv::LoadMargins(), (hv::Margins{0, 10, 20, 30}));
}

TEST_P(MarginTest, AFailedInsertKeepsTheOldRow)
{
    hv::SaveMargins({500, 500, 900, 900});
    // Both branches make the database refuse a TopM of 100000 or more. The stored 500 satisfies
    // the new constraint, so adding it succeeds, and only the save below fails.
    if (isPg())
        hv::exec(db(), QStringLiteral("ALTER TABLE PrintSetup ADD CONSTRAINT small CHECK (TopM < 100000)"));
    else
        hv::exec(db(), QStringLiteral("CREATE TRIGGER small BEFORE INSERT ON PrintSetup WHEN NEW.TopM >= 100000 "
                                      "BEGIN SELECT RAISE(ABORT, 'too large'); END"));
    EXPECT_THROW(hv::SaveMargins({100000, 1, 1, 1}), hv::AppError);
    // The old row must survive the failed replacement, and the context must not take on values
    // that were never stored.
    EXPECT_EQ(stored(), (QList<QList<int>>{{500, 500, 900, 900}}));
    EXPECT_EQ(inContext(), (QList<int>{500, 500, 900, 900}));
}

TEST_P(MarginTest, TheWindowShowsTypesAndSaves)
{
    hv::SaveMargins({500, 500, 900, 900});
    hv::MarginSetup w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Printer Margin Setting"));
    EXPECT_EQ(w.TxtTop->text(), QStringLiteral("500"));
    EXPECT_EQ(w.TxtRight->text(), QStringLiteral("900"));

    w.TxtTop->clear();
    typeInto(w.TxtTop, QStringLiteral("6a.5"));
    EXPECT_EQ(w.TxtTop->text(), QStringLiteral("65")); // letters and points dropped
    w.TxtLeft->clear();                               // an emptied box is 0
    w.CmdOK->click();
    EXPECT_EQ(stored(), (QList<QList<int>>{{65, 500, 0, 900}}));
    // OK goes grey once the values are saved; a newly opened window starts with it enabled again.
    EXPECT_FALSE(w.CmdOK->isEnabled());
    EXPECT_TRUE(prompts.empty());

    hv::MarginSetup again;
    EXPECT_EQ(again.TxtTop->text(), QStringLiteral("65"));
    EXPECT_TRUE(again.CmdOK->isEnabled());
}

TEST_P(MarginTest, AFailedSaveShowsTheErrorBoxAndKeepsOkEnabled)
{
    hv::MarginSetup w;
    // setText skips the key handling, so a number above the 32-bit limit of 2147483647 reaches the
    // save and must be reported there.
    w.TxtTop->setText(QStringLiteral("99999999999")); // beyond a whole number
    w.CmdOK->click();
    EXPECT_TRUE(w.CmdOK->isEnabled());
    ASSERT_EQ(prompts.texts(hv::test::RecordingPrompter::Kind::Error).size(), 1);
    EXPECT_EQ(prompts.texts(hv::test::RecordingPrompter::Kind::Error).at(0), QStringLiteral("6: Overflow"));

    w.TxtTop->setText(QStringLiteral("1"));
    // With a valid number in the box, the second failure comes from the database. The prompter
    // keeps earlier messages, so the count rises from 1 to 2.
    hv::exec(db(), QStringLiteral("DROP TABLE PrintSetup"));
    w.CmdOK->click();
    EXPECT_TRUE(w.CmdOK->isEnabled());
    EXPECT_EQ(prompts.texts(hv::test::RecordingPrompter::Kind::Error).size(), 2);
}

HV_DB_TEST_SUITE(MarginTest);
