#include "frame/kit/typeahead.h"

#include "frame/kit/inputhelpers.h"
#include "frame/kit/windowparts.h"
#include "frame/sql.h"
#include "support/dbtest.h"
#include "widget_test_util.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

using hv::test::press;
using hv::test::settle;

namespace {

QStringList items(const QListWidget &list)
{
    QStringList out;
    for (int i = 0; i < list.count(); ++i)
        out << list.item(i)->text();
    return out;
}

class TypeAhead : public hv::test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        int bid = 0;
        for (const char *name : {"Kamal Bank", "Agri Bank", "kamala", "Nabil", "100% Bank", "K_Bank"})
            hv::exec(db(), QStringLiteral("INSERT INTO Bank (BID, Name) VALUES (?, ?)"), ++bid,
                     QString::fromLatin1(name));
        int sid = 0;
        for (const char *name : {"Shree School", "Saraswati", "Janata"})
            hv::exec(db(), QStringLiteral("INSERT INTO School (SID, Name) VALUES (?, ?)"), ++sid,
                     QString::fromLatin1(name));
        hv::exec(db(), QStringLiteral("INSERT INTO BalBikash_Centre (SID) VALUES (2)"));
        hv::exec(db(), QStringLiteral("INSERT INTO RCentre (RID, Name) VALUES (1, 'Ward One')"));
        hv::exec(db(), QStringLiteral("INSERT INTO VDC (SN, Name) VALUES (4, 'Vijaya')"));
    }

    QStringList names(QChar kind, const QString &typed)
    {
        const std::optional<QStringList> n = hv::nameList(db(), kind, typed);
        return n ? *n : QStringList{QStringLiteral("<none>")};
    }
};

} // namespace

TEST_P(TypeAhead, PrefixListsPerKindInNameOrder)
{
    EXPECT_EQ(names('B', QStringLiteral("ka")), (QStringList{QStringLiteral("Kamal Bank"), QStringLiteral("kamala")}));
    EXPECT_EQ(names('b', QStringLiteral("KAMAL ")), QStringList{QStringLiteral("Kamal Bank")}); // kind upper-cased
    EXPECT_EQ(names('B', QString()).size(), 6);
    EXPECT_EQ(names('S', QStringLiteral("s")), (QStringList{QStringLiteral("Saraswati"), QStringLiteral("Shree School")}));
    EXPECT_EQ(names('C', QString()), QStringList{QStringLiteral("Saraswati")}); // offices with a centre
    EXPECT_EQ(names('r', QStringLiteral("w")), QStringList{QStringLiteral("Ward One")});
    EXPECT_EQ(names('V', QStringLiteral("vij")), QStringList{QStringLiteral("Vijaya")});
    EXPECT_EQ(names('X', QStringLiteral("k")), QStringList{QStringLiteral("<none>")});
}

TEST_P(TypeAhead, TypedWildcardsAndQuotesAreJustText)
{
    EXPECT_EQ(names('B', QStringLiteral("%")), QStringList{QStringLiteral("100% Bank")}.mid(0, 0));
    EXPECT_EQ(names('B', QStringLiteral("100%")), QStringList{QStringLiteral("100% Bank")});
    EXPECT_EQ(names('B', QStringLiteral("K_")), QStringList{QStringLiteral("K_Bank")});
    EXPECT_EQ(names('B', QStringLiteral("'; DROP TABLE Bank; --")), QStringList{});
    EXPECT_EQ(names('B', QString()).size(), 6);
}

TEST_P(TypeAhead, PrefixesCountCharactersNotUtf16UnitsAlikeOnBothEngines)
{
    // U+1D49C (two UTF-16 units), a legacy-font name, Greek and an accented letter.
    const QString script = QString::fromUcs4(U"\U0001D49C");
    const QStringList more{script + QStringLiteral("bc Bank"), script + script + QStringLiteral("x"),
                           QStringLiteral("\u00D2Nepal"), QStringLiteral("\u03A9mega"), QStringLiteral("\u00C9cole")};
    int bid = 100;
    for (const QString &name : more)
        hv::exec(db(), QStringLiteral("INSERT INTO Bank (BID, Name) VALUES (?, ?)"), ++bid, name);
    const struct {
        QString typed;
        QStringList expected;
    } cases[] = {
        {script, {script + QStringLiteral("bc Bank"), script + script + QStringLiteral("x")}},
        {script + QStringLiteral("B"), {script + QStringLiteral("bc Bank")}},
        {script + script, {script + script + QStringLiteral("x")}},
        {QStringLiteral("\u00D2n"), {QStringLiteral("\u00D2Nepal")}},
        {QStringLiteral("\u03A9"), {QStringLiteral("\u03A9mega")}},
        {QStringLiteral("\u03C9"), {}},   // only A-Z fold, on both engines
        {QStringLiteral("\u00C9COLE"), {QStringLiteral("\u00C9cole")}},
        {QStringLiteral("\u00E9"), {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(names('B', c.typed), c.expected) << c.typed.toStdString();
}

TEST_P(TypeAhead, FillNameListLeavesTheListForAnUnknownKind)
{
    QListWidget list;
    hv::FillNameList('B', &list, QStringLiteral("n"));
    EXPECT_EQ(items(list), QStringList{QStringLiteral("Nabil")});
    hv::FillNameList('X', &list, QStringLiteral("k"));
    EXPECT_EQ(items(list), QStringList{QStringLiteral("Nabil")});
}

TEST_P(TypeAhead, TheStandardWiring)
{
    QWidget w;
    auto *layout = new QVBoxLayout(&w);
    auto *box = new QLineEdit;
    auto *list = new QListWidget;
    auto *next = new QLineEdit;
    auto *id = new QLabel(QStringLiteral("0"), &w);
    layout->addWidget(box);
    layout->addWidget(list);
    layout->addWidget(next);
    auto *ta = new hv::TypeAheadBox(box, list, 'B');
    ta->setIdLabel(id);
    hv::FormKeys::of(&w);
    hv::test::activate(w);
    EXPECT_FALSE(list->isVisible());

    box->setFocus();
    hv::test::type(box, QStringLiteral("ag"));
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(items(*list), QStringList{QStringLiteral("Agri Bank")});
    EXPECT_EQ(list->currentRow(), 0);

    // Leaving completes the name and looks its key up.
    next->setFocus();
    settle();
    EXPECT_EQ(box->text(), QStringLiteral("Agri Bank"));
    EXPECT_EQ(id->text(), QStringLiteral("2"));
    EXPECT_FALSE(list->isVisible());

    // Down picks through the list; Enter takes the selected name and moves on.
    box->setFocus();
    box->clear();
    hv::test::type(box, QStringLiteral("k"));
    EXPECT_EQ(items(*list), (QStringList{QStringLiteral("K_Bank"), QStringLiteral("Kamal Bank"), QStringLiteral("kamala")}));
    press(box, Qt::Key_Down);
    press(box, Qt::Key_Down);
    press(box, Qt::Key_Down);
    press(box, Qt::Key_Down); // stays on the last
    press(box, Qt::Key_Up);
    press(box, Qt::Key_Return);
    settle();
    EXPECT_EQ(box->text(), QStringLiteral("Kamal Bank"));
    EXPECT_EQ(w.focusWidget(), next);
    EXPECT_EQ(id->text(), QStringLiteral("1"));

    // A name nobody has: no key.
    box->setFocus();
    box->clear();
    hv::test::type(box, QStringLiteral("zz"));
    next->setFocus();
    settle();
    EXPECT_EQ(box->text(), QStringLiteral("zz"));
    EXPECT_EQ(id->text(), QString());

    // Enter with nothing selected empties the box.
    box->setFocus();
    list->clearSelection();
    press(box, Qt::Key_Return);
    settle();
    EXPECT_EQ(box->text(), QString());
}

// The drop list of a form's boxes (as the office window has them): a list with
// no match stays closed, an open one covers no more than its names, and a click
// outside it closes it and still reaches what was clicked.
TEST_P(TypeAhead, DropListOpensOnlyOnAMatchAndAClickOutsideClosesIt)
{
    QWidget w;
    w.resize(400, 400);
    auto *box = new QLineEdit(&w);
    box->setGeometry(10, 10, 200, 24);
    auto *below = new QLineEdit(&w); // under the list's full height, clear of one name
    below->setGeometry(10, 100, 200, 24);
    auto *label = new QLabel(QStringLiteral("caption"), &w);
    label->setGeometry(250, 10, 100, 24);
    QListWidget *list = hv::makeDropList(&w, box, QStringLiteral("LstBank"), 120);
    auto *ta = new hv::TypeAheadBox(box, list, 'B');
    (void)ta;
    hv::test::activate(w);
    box->setFocus();
    settle();

    // A click where the window system would deliver it: the widget at that point.
    const auto clickAt = [&](QWidget *aimedAt) {
        QWidget *target = w.childAt(aimedAt->geometry().center());
        ASSERT_TRUE(target);
        const QPoint at = target->mapFrom(&w, aimedAt->geometry().center());
        QMouseEvent press(QEvent::MouseButtonPress, at, target->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, target->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(target, &release);
        settle();
    };

    hv::test::type(box, QStringLiteral("zz"));
    EXPECT_FALSE(list->isVisible()) << "nothing matches: the list stays closed";
    press(box, Qt::Key_Down);
    EXPECT_FALSE(list->isVisible());

    box->clear();
    hv::test::type(box, QStringLiteral("Agri"));
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(items(*list), QStringList{QStringLiteral("Agri Bank")});
    EXPECT_LT(list->height(), 120) << "one name: a short list";
    EXPECT_GE(list->height(), list->sizeHintForRow(0));

    // A click on a label outside the list closes it.
    clickAt(label);
    EXPECT_FALSE(list->isVisible());

    // Open again; a click on the box under it (now uncovered below the one name)
    // reaches that box.
    box->setFocus();
    box->clear();
    hv::test::type(box, QStringLiteral("Na"));
    ASSERT_TRUE(list->isVisible());
    EXPECT_FALSE(list->geometry().intersects(below->geometry()));
    struct Presses : QObject {
        int n = 0;
        bool eventFilter(QObject *, QEvent *e) override
        {
            n += e->type() == QEvent::MouseButtonPress;
            return false;
        }
    } presses;
    below->installEventFilter(&presses);
    clickAt(below);
    EXPECT_EQ(presses.n, 1) << "the click reached the box";
    EXPECT_FALSE(list->isVisible());
    // The box clicked takes the focus (the window system's click gives it): the
    // look-up box is left with its name completed.
    below->setFocus(Qt::MouseFocusReason);
    settle();
    EXPECT_EQ(box->text(), QStringLiteral("Nabil")) << "leaving completed the name";
}

HV_DB_TEST_SUITE(TypeAhead);
