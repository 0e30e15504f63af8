/*
 * Exercises the tick list on its own and inside its floating picker. Rows are filled in first,
 * then ticked through their index, the item itself or the select-all box, and the result is read
 * back as ids, texts or one joined string. Those results come in row order, whatever the order of
 * ticking. The last test opens the picker over a window and checks which clicks put it away.
 */
#include "frame/kit/checklist.h"

#include "widget_test_util.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace hv;

TEST(CheckList, KeyedItemsShowTheirPaddedKeyAndKeepIt)
{
    struct Case {
        qint64 key;
        int width;
        QString name, shown;
    };
    // Key 7 at width 4 becomes 0007, then one space, then the name. Key 12 already fills its width
    // of 2, so no zero is added.
    const QList<Case> cases{{7, 4, QStringLiteral("Ram"), QStringLiteral("0007 Ram")},
                            {12, 2, QStringLiteral("k|f=lj="), QStringLiteral("12 k|f=lj=")},
                            // A key wider than its padding is written whole, never cut.
                            {12345, 4, QStringLiteral("Sita"), QStringLiteral("12345 Sita")},
                            // A name that starts with digits does not change the key.
                            {3, 3, QStringLiteral("9 Kaski"), QStringLiteral("003 9 Kaski")}};
    CheckList list(nullptr, QStringLiteral("LstLevel"));
    for (const Case &c : cases) {
        EXPECT_EQ(keyedText(c.key, c.width, c.name), c.shown);
        list.addKeyed(c.key, c.width, c.name);
    }
    for (int i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(list.item(i)->text(), cases.at(i).shown);
        // The value must be the bare key: "003 9 Kaski" gives 3, and neither the zeros nor the 9
        // of the name count.
        EXPECT_EQ(CheckList::valueOf(list.item(i)).toLongLong(), cases.at(i).key);
        list.setTicked(i, true);
    }
    // 12345 stands before 3, so the ids follow the rows and are not sorted by value.
    EXPECT_EQ(list.tickedIds(), (QList<int>{7, 12, 12345, 3}));
    EXPECT_EQ(list.tickedJoined(), QStringLiteral("7,12,12345,3"));

    // Leading zeros are read as decimal padding, so 0042 is 42. Text that does not begin with a
    // number gives 0, just as an empty string does, so a result of 0 cannot be told from a real
    // key 0.
    EXPECT_EQ(leadingKey(QStringLiteral("0042 Name")), 42);
    EXPECT_EQ(leadingKey(QStringLiteral("Name 42")), 0);
    EXPECT_EQ(leadingKey(QString()), 0);
}

TEST(CheckList, TicksReportEachChangeAndSelectAllTicksOrClearsEvery)
{
    QWidget window;
    window.resize(600, 400);
    PickerFrame picker(&window, {QStringLiteral("Frame2"), QStringLiteral("LstStatus"), QStringLiteral("Check2"),
                                 QStringLiteral("CmdOK1")});
    CheckList *list = picker.list();
    EXPECT_EQ(list->objectName(), QStringLiteral("LstStatus"));
    EXPECT_EQ(picker.all()->objectName(), QStringLiteral("Check2"));
    EXPECT_EQ(picker.all()->text(), QStringLiteral("Select All"));
    EXPECT_EQ(picker.ok()->text(), QStringLiteral("OK"));

    int changes = 0;
    QStringList picked;
    // The ticks are read while the signal is being handled, so each entry in picked is what a
    // listener would see at that moment. A signal sent before the list was up to date would show
    // here.
    QObject::connect(list, &CheckList::ticksChanged, [&] {
        ++changes;
        picked << list->tickedJoined();
    });
    // Filling reports nothing; codes without a key keep their text.
    list->addValue(QStringLiteral(":yfoL"));
    list->addValue(QStringLiteral("c:yfoL"));
    list->addValue(QStringLiteral("/fxt"));
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(list->tickedJoined(), QString());

    // Row 2 is ticked before row 0. The second signal still lists row 0 first.
    list->item(2)->setCheckState(Qt::Checked);
    list->item(0)->setCheckState(Qt::Checked);
    EXPECT_EQ(picked, (QStringList{QStringLiteral("/fxt"), QStringLiteral(":yfoL,/fxt")}));
    EXPECT_EQ(list->tickedTexts(), (QStringList{QStringLiteral(":yfoL"), QStringLiteral("/fxt")}));

    picked.clear();
    picker.all()->setChecked(true);
    picker.all()->setChecked(false);
    // One rebuild per change of the box, never one per item.
    EXPECT_EQ(picked, (QStringList{QStringLiteral(":yfoL,c:yfoL,/fxt"), QString()}));
    EXPECT_EQ(list->tickedCount(), 0);
}

TEST(CheckList, ThePickerFloatsOverItsWindowAndHidesOnOkAndOnClicks)
{
    QWidget window;
    window.resize(800, 600);
    auto *v = new QVBoxLayout(&window);
    auto *button = new QPushButton(QStringLiteral("Select"), &window);
    auto *listView = new QTreeWidget(&window);
    v->addWidget(button);
    v->addWidget(listView, 1);
    PickerFrame picker(&window, {QStringLiteral("Frame2"), QStringLiteral("LstRcentre"), QStringLiteral("Check2"),
                                 QStringLiteral("CmdOK1")});
    picker.hideOnClicksIn({&window, listView});
    test::activate(window);
    // A child that is not explicitly hidden appears together with its parent, so the picker has to
    // keep itself hidden until popUp is called.
    EXPECT_FALSE(picker.isVisible());

    picker.popUp(button);
    EXPECT_TRUE(picker.isVisible());
    // The picker's top left corner meets the button's bottom left corner, measured in the window's
    // coordinates.
    EXPECT_EQ(picker.pos(), button->mapTo(&window, QPoint(0, button->height())));
    picker.ok()->click();
    EXPECT_FALSE(picker.isVisible());

    const auto click = [](QWidget *w) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        // sendEvent delivers the press before it returns, so visibility can be checked straight
        // afterwards.
        QApplication::sendEvent(w, &press);
    };
    for (QWidget *target : {static_cast<QWidget *>(listView->viewport()), static_cast<QWidget *>(&window)}) {
        // The click that ended the round before has hidden the picker, so each round opens it
        // again.
        picker.popUp();
        ASSERT_TRUE(picker.isVisible());
        // A click inside the picker keeps it open.
        click(picker.list()->viewport());
        // Qt passes an ignored mouse press on to the parent widget, so this click may also arrive
        // at the watched window. It must not count as a click there.
        click(&picker);
        EXPECT_TRUE(picker.isVisible());
        click(target);
        EXPECT_FALSE(picker.isVisible());
    }
}
