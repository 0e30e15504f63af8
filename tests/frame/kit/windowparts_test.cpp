/*
 * Drives the shared window helpers through live widgets: leave steps run on focus loss, the drop
 * list under a box, report-list columns, the Data menu and fixed MDI children. The tests build
 * their own widgets and pass no state to one another. Where real focus or a visible window
 * matters, a test first activates its window and then drains the event queue before it checks,
 * because focus moves and closes may arrive late. Input comes in two forms: focus events sent
 * straight to a box when only the handler is in question, and clicks made on the window's handle
 * when the routing of the press is itself under test.
 */
#include "frame/kit/windowparts.h"

#include "widget_test_util.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using hv::FocusLoss;

namespace {

// The focus events are sent by hand, so each reason arrives exactly as listed and the box never
// has to be shown.
TEST(WindowParts, LeavingCountsOnlyTheLossesAsked)
{
    struct Case {
        FocusLoss counted;
        Qt::FocusReason reason;
        bool runs;
    };
    // Any counts even a popup or a switch to another window. NotToPopup ignores the popup alone,
    // while WithinWindow ignores the popup and the window switch but still counts tabbing.
    const Case cases[] = {
        {FocusLoss::Any, Qt::TabFocusReason, true},
        {FocusLoss::Any, Qt::PopupFocusReason, true},
        {FocusLoss::Any, Qt::ActiveWindowFocusReason, true},
        {FocusLoss::NotToPopup, Qt::TabFocusReason, true},
        {FocusLoss::NotToPopup, Qt::MouseFocusReason, true},
        {FocusLoss::NotToPopup, Qt::PopupFocusReason, false},
        {FocusLoss::NotToPopup, Qt::ActiveWindowFocusReason, true},
        {FocusLoss::WithinWindow, Qt::BacktabFocusReason, true},
        {FocusLoss::WithinWindow, Qt::PopupFocusReason, false},
        {FocusLoss::WithinWindow, Qt::ActiveWindowFocusReason, false},
    };
    for (const Case &c : cases) {
        // A new box for each row, so a step hooked up for an earlier row cannot add to this count.
        QLineEdit box;
        int runs = 0;
        hv::onLeave(&box, [&] { ++runs; }, c.counted);
        // Entering comes first, as in real use. An expected count of one also shows that entering
        // does not run the step.
        QFocusEvent in(QEvent::FocusIn, c.reason);
        QCoreApplication::sendEvent(&box, &in);
        QFocusEvent out(QEvent::FocusOut, c.reason);
        QCoreApplication::sendEvent(&box, &out);
        EXPECT_EQ(runs, c.runs ? 1 : 0) << int(c.counted) << " reason " << int(c.reason);
    }
}

// A window closed or torn down with the focus in a box does not run the box's
// leave step: the form behind it may be half destroyed.
TEST(WindowParts, AWindowGoingAwayIsNoLeaving)
{
    // The first pass closes the window and deletes it afterwards; the second deletes it while the
    // box still has the focus.
    for (const bool destroy : {false, true}) {
        int runs = 0;
        auto *form = new QWidget;
        auto *box = new QLineEdit(form);
        // A second box gives the focus another place to go inside the form while the window
        // disappears.
        new QLineEdit(form);
        hv::onLeave(box, [&] { ++runs; }, FocusLoss::Any);
        hv::test::activate(*form);
        box->setFocus();
        QCoreApplication::processEvents();
        // If the box never had the focus, a count of zero at the end would prove nothing.
        ASSERT_TRUE(box->hasFocus());
        if (destroy) {
            delete form;
        } else {
            form->close();
            QCoreApplication::processEvents();
            delete form;
        }
        // Read after the delete in both passes, so a step run during the teardown would be counted
        // too.
        EXPECT_EQ(runs, 0) << (destroy ? "destroyed" : "closed");
    }
}

TEST(WindowParts, DropListStandsUnderItsBoxWhenShown)
{
    for (const int height : {120, 0}) {
        QWidget form;
        auto *layout = new QVBoxLayout(&form);
        // A box above pushes the tested one down, so the expected position is not simply the
        // form's top edge.
        layout->addWidget(new QLineEdit(&form));
        auto *box = new QLineEdit(&form);
        layout->addWidget(box);
        layout->addStretch(1);
        form.resize(300, 400);
        QListWidget *list = hv::makeDropList(&form, box, QStringLiteral("LstBank"), height);
        EXPECT_EQ(list->objectName(), QStringLiteral("LstBank"));
        hv::test::activate(form);
        EXPECT_FALSE(list->isVisible());

        // Many names: the most it may take.
        for (int i = 0; i < 50; ++i)
            list->addItem(QStringLiteral("Bank %1").arg(i));
        // Size and place are checked only after this call, since the layout has moved the box
        // since the list was made.
        list->show();
        const QPoint below = box->mapTo(&form, QPoint(0, box->height()));
        // A height of 0 selects the default of eight box heights: a box 24 pixels high allows 192.
        const int most = height > 0 ? height : 8 * box->height();
        EXPECT_EQ(list->geometry(), QRect(below, QSize(box->width(), most))) << "height " << height;
        EXPECT_EQ(form.children().last(), list); // raised over the other controls

        // Refilled with two names while open: only as high as they need.
        list->clear();
        // The list stays open here, so its height has to follow the change of rows without a
        // second show.
        list->addItems({QStringLiteral("Agri Bank"), QStringLiteral("Nabil")});
        EXPECT_EQ(list->geometry().topLeft(), below);
        // The frame counts twice, at top and bottom: two rows of 17 and a frame of 1 make 36.
        EXPECT_EQ(list->height(), list->sizeHintForRow(0) + list->sizeHintForRow(1) + 2 * list->frameWidth())
            << "no taller than its names";
        EXPECT_LT(list->height(), most);
    }
}

// Presses made as the window system makes them: to the window, which hands
// them to the widget on top at that point.
TEST(WindowParts, AnOpenDropListTakesAPressOnANameAndPassesEveryOtherOn)
{
    QWidget form;
    form.resize(400, 300);
    auto *box = new QLineEdit(&form);
    box->setGeometry(10, 10, 200, 24);
    auto *below = new QLineEdit(&form); // close under the box, as in a form's grid
    below->setGeometry(10, 40, 200, 24);
    auto *other = new QPushButton(QStringLiteral("Other"), &form);
    other->setGeometry(250, 10, 100, 24);
    QListWidget *list = hv::makeDropList(&form, box, QStringLiteral("LstBank"), 120);
    list->setFocusPolicy(Qt::NoFocus); // as the type-ahead wiring has it
    list->addItems({QStringLiteral("Agri Bank"), QStringLiteral("Nabil")});
    hv::test::activate(form);
    ASSERT_TRUE(form.windowHandle());

    // Counts the mouse events that arrive at the box and returns false, so the box still handles
    // them itself.
    struct Presses : QObject {
        int presses = 0, releases = 0;
        bool eventFilter(QObject *, QEvent *e) override
        {
            presses += e->type() == QEvent::MouseButtonPress;
            releases += e->type() == QEvent::MouseButtonRelease;
            return false;
        }
    } onBelow;
    below->installEventFilter(&onBelow);
    int picked = -1, otherClicks = 0;
    QObject::connect(list, &QListWidget::itemClicked, list, [&](QListWidgetItem *item) { picked = list->row(item); });
    QObject::connect(other, &QPushButton::clicked, other, [&] { ++otherClicks; });

    // A failed ASSERT in here leaves only this lambda, not the whole test.
    const auto open = [&] {
        box->setFocus();
        list->show();
        hv::test::settle();
        ASSERT_TRUE(list->isVisible());
    };
    // The widget passed in only supplies the coordinates. Which widget gets the click is decided
    // by the form's window, and that routing is what the test checks.
    const auto clickAt = [&](QWidget *on, QPoint at) {
        QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, on->mapTo(&form, at));
        hv::test::settle();
    };

    // A name: the list's.
    open();
    clickAt(list, list->visualItemRect(list->item(1)).center());
    EXPECT_EQ(picked, 1);
    EXPECT_EQ(QApplication::focusWidget(), box);
    EXPECT_EQ(onBelow.presses, 0);

    // Its frame, over the box below: the list closes and that box takes the
    // click and the typing after it.
    open();
    // The lowest pixel row of the list belongs to its frame, so no name lies under this point.
    const QPoint edge(list->width() / 2, list->height() - 1);
    // The list starts at y 34, where its box ends, and the box below covers y 40 to 63. The row
    // height depends on the font, so the overlap is confirmed before the click relies on it.
    ASSERT_TRUE(below->geometry().contains(list->mapTo(&form, edge))) << "the list covers the box below";
    clickAt(list, edge);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), below);
    EXPECT_EQ(onBelow.presses, 1);
    // Exactly one press and one release: the click is neither swallowed nor delivered twice.
    EXPECT_EQ(onBelow.releases, 1);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
    EXPECT_EQ(below->text(), QStringLiteral("7"));
    EXPECT_EQ(box->text(), QString());

    // Another control: closed, and the button clicked.
    open();
    clickAt(other, other->rect().center());
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(otherClicks, 1);

    // Its own box keeps it open.
    open();
    clickAt(box, box->rect().center());
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), box);
}

TEST(WindowParts, ListColumnsReplaceRowsAndColumns)
{
    QWidget parent;
    QTreeWidget *list = hv::makeReportList(&parent, QStringLiteral("ListView1"), hv::LastColumn::AsSet);
    EXPECT_EQ(list->objectName(), QStringLiteral("ListView1"));
    EXPECT_FALSE(list->rootIsDecorated());
    EXPECT_EQ(list->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(list->selectionBehavior(), QAbstractItemView::SelectRows);

    // Three columns and a row are set up first, so the second call has something to clear away.
    hv::setListColumns(list, {{QStringLiteral("A"), 100}, {QStringLiteral("B"), 2000}, {QStringLiteral("C"), 29}});
    new QTreeWidgetItem(list, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    hv::setListColumns(list, {{QStringLiteral("Code"), 1000}, {QStringLiteral("Name"), 2999}});

    EXPECT_EQ(list->topLevelItemCount(), 0);
    ASSERT_EQ(list->columnCount(), 2);
    EXPECT_EQ(list->headerItem()->text(1), QStringLiteral("Name"));
    EXPECT_EQ(list->columnWidth(0), 66); // whole pixels, 15 twips each
    EXPECT_EQ(list->columnWidth(1), 199);
    // Each width is cut to whole pixels before adding: 66 + 199 = 265, where dividing the total of
    // 3999 by 15 would give 266.
    EXPECT_EQ(hv::columnsWidth({{QString(), 1000}, {QString(), 2999}}), 265);
}

TEST(WindowParts, DataMenuPopsUpWithEditAsDefault)
{
    QWidget window;
    auto *bar = new QMenuBar(&window);
    const hv::DataMenu data = hv::addDataMenu(bar);
    EXPECT_EQ(data.menu->objectName(), QStringLiteral("mnufile"));
    EXPECT_EQ(data.menu->title(), QStringLiteral("Data"));
    const QList<QAction *> actions = data.menu->actions();
    ASSERT_EQ(actions.size(), 3);
    EXPECT_EQ(actions.at(0), data.edit);
    EXPECT_TRUE(actions.at(1)->isSeparator());
    EXPECT_EQ(actions.at(2), data.del);
    EXPECT_EQ(data.edit->objectName(), QStringLiteral("mnuEdit"));
    EXPECT_EQ(data.del->objectName(), QStringLiteral("mnuDel"));

    auto *list = new QTreeWidget(&window);
    hv::test::activate(window);
    QAction *defaultWhileOpen = nullptr;
    // The pop-up call does not return until the menu closes, so the look at the default item and
    // the close must be queued beforehand. Without the close the test would hang.
    QTimer::singleShot(0, data.menu, [&] {
        defaultWhileOpen = data.menu->defaultAction();
        data.menu->close();
    });
    hv::popUpDataMenu(data, list, QPoint(5, 5));
    EXPECT_EQ(defaultWhileOpen, data.edit);
    EXPECT_EQ(data.menu->defaultAction(), nullptr); // the menu bar's menu has no default item
}

TEST(WindowParts, FrameAreaAndFixedChild)
{
    QMainWindow main;
    auto *area = new QMdiArea(&main);
    main.setCentralWidget(area);
    QMainWindow bare;
    QWidget plain;
    // The area is found from itself or from the main window that holds it. Any other widget tried
    // here, and a null pointer, gives null.
    EXPECT_EQ(hv::mdiAreaOf(area), area);
    EXPECT_EQ(hv::mdiAreaOf(&main), area);
    EXPECT_EQ(hv::mdiAreaOf(&bare), nullptr);
    EXPECT_EQ(hv::mdiAreaOf(&plain), nullptr);
    EXPECT_EQ(hv::mdiAreaOf(nullptr), nullptr);

    main.resize(800, 600);
    hv::test::activate(main);
    auto *form = new QWidget;
    (new QVBoxLayout(form))->addWidget(new QLineEdit(form));
    hv::showFixedChild(form, &main, QPoint(30, 40));
    auto *sub = qobject_cast<QMdiSubWindow *>(form->parentWidget());
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->pos(), QPoint(30, 40));
    // Equal minimum and maximum sizes are what keep the user from resizing the form.
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    EXPECT_TRUE(sub->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_FALSE(sub->windowFlags() & Qt::WindowMaximizeButtonHint);

    // Over a maximised child a fixed window still opens at its own size.
    auto *big = area->addSubWindow(new QWidget);
    // QMdiArea by default maximizes a newly activated child when the active one was maximized,
    // which would stretch the fixed form.
    big->showMaximized();
    auto *second = new QWidget;
    (new QVBoxLayout(second))->addWidget(new QLineEdit(second));
    hv::showFixedChild(second, &main);
    second->setFocus();
    // Several rounds, because handling one posted event can post another, and a late maximize must
    // have had its chance before the check.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    auto *secondSub = qobject_cast<QMdiSubWindow *>(second->parentWidget());
    ASSERT_NE(secondSub, nullptr);
    EXPECT_FALSE(secondSub->isMaximized());
}

} // namespace
