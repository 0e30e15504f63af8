// The About box: borderless, modal, moved by the left button, closed by Esc or its mark.
#include "shell/about.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>

using namespace hv;

namespace {

// The event carries the point both in w's own coordinates and mapped to the screen. A release
// names its button but holds none down, so buttons() is empty for it, while a press and a move
// report the button as held.
void mouse(QWidget *w, QEvent::Type type, QPoint local, Qt::MouseButton button)
{
    const QPointF at(local);
    QMouseEvent e(type, at, w->mapToGlobal(at), button,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button), Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

} // namespace

TEST(AboutBox, ShowsTheTitleModalWithoutATitleBar)
{
    // Esc may delete the box or only hide it, so a QPointer watches it: it turns null on deletion,
    // and the closing delete then does nothing.
    QPointer<About> box = About::showAbout(nullptr);
    ASSERT_FALSE(box.isNull());
    EXPECT_TRUE(box->isVisible());
    EXPECT_TRUE(box->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(box->LblTitle->text(), QStringLiteral("Halvoren"));
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(box, &esc);
    // No event loop runs here, so a deleteLater() would wait until deferred deletes are sent by
    // hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(box.isNull() || !box->isVisible());
    delete box;
}

TEST(AboutBox, LeftButtonDragsTheBoxRightButtonDoesNot)
{
    auto *box = About::showAbout(nullptr);
    box->move(100, 100);
    const QPoint start = box->pos();
    mouse(box->LblTitle, QEvent::MouseButtonPress, QPoint(5, 5), Qt::RightButton);
    mouse(box->LblTitle, QEvent::MouseMove, QPoint(45, 35), Qt::RightButton);
    mouse(box->LblTitle, QEvent::MouseButtonRelease, QPoint(45, 35), Qt::RightButton);
    EXPECT_EQ(box->pos(), start);

    mouse(box, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton);
    mouse(box, QEvent::MouseMove, QPoint(45, 35), Qt::LeftButton);
    mouse(box, QEvent::MouseButtonRelease, QPoint(45, 35), Qt::LeftButton);
    // The move's (45, 35) less the press's (5, 5) gives (40, 30). The release is mapped from the
    // box where it now stands, so a release that also moved the box would break this.
    EXPECT_EQ(box->pos(), start + QPoint(40, 30));

    QPointer<About> guard(box);
    mouse(box->LblClose, QEvent::MouseButtonPress, QPoint(2, 2), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull() || !guard->isVisible());
    delete guard;
}
