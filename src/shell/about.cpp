/*
 * Shows a borderless, fixed-size dialog that supplies its own closing and moving, having no title
 * bar for either. The constructor makes the dialog an event filter on itself and its labels, so
 * mouse events over them arrive in eventFilter(). A left press there either closes the box or
 * starts a drag, whose state in dragging_ and grab_ carries over to the later move and release
 * events.
 */
#include "shell/about.h"

#include "shell/artwork.h"
#include "shell/mdiform.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

namespace hv {

About::About(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("About"));
    setWindowTitle(ProductTitle);
    setWindowModality(Qt::ApplicationModal);
    // Closing deletes the box, so the pointer showAbout() returns must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(emblemPicture(96));
    LblTitle = new QLabel(ProductTitle, this);
    LblTitle->setObjectName(QStringLiteral("LblTitle"));
    QFont title = LblTitle->font();
    title.setPointSize(24);
    title.setBold(true);
    LblTitle->setFont(title);
    LblTitle->setStyleSheet(QStringLiteral("color: #0b2a55;"));
    LblVersion = new QLabel(QStringLiteral("Version 0.1"), this);
    LblVersion->setObjectName(QStringLiteral("LblVersion"));
    LblClose = new QLabel(QStringLiteral("x"), this);
    LblClose->setObjectName(QStringLiteral("LblClose"));
    LblClose->setCursor(Qt::PointingHandCursor);
    LblClose->setToolTip(QStringLiteral("Close"));
    LblClose->setStyleSheet(QStringLiteral("color: #8b0000; font-weight: bold;"));

    auto *top = new QHBoxLayout;
    top->addStretch();
    top->addWidget(LblClose);
    auto *body = new QHBoxLayout;
    body->addWidget(Image1);
    auto *texts = new QVBoxLayout;
    texts->addWidget(LblTitle);
    texts->addWidget(LblVersion);
    texts->addStretch();
    body->addLayout(texts);
    body->addSpacing(24);
    auto *outer = new QVBoxLayout(this);
    outer->addLayout(top);
    outer->addLayout(body);
    outer->setSizeConstraint(QLayout::SetFixedSize);

    for (QWidget *w : {static_cast<QWidget *>(this), static_cast<QWidget *>(Image1), static_cast<QWidget *>(LblTitle),
                       static_cast<QWidget *>(LblVersion), static_cast<QWidget *>(LblClose)})
        w->installEventFilter(this);
}

About *About::showAbout(QWidget *frame)
{
    auto *box = new About(frame);
    box->show();
    box->raise();
    box->activateWindow();
    return box;
}

// Centres the box once its size is settled: with an available area of 1920 by 1040 at the origin,
// the centre is (959, 519) and a 400 by 200 box moves to (759, 419).
void About::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (QScreen *screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
}

void About::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(0xff, 0xff, 0xff));
    g.setColorAt(1, QColor(0xc9, 0xdb, 0xf2));
    p.fillRect(rect(), g);
    p.setPen(QColor(0x2f, 0x5c, 0x94));
    // A one-pixel outline reaches one pixel past the rectangle's width and height, so without this
    // adjustment the right and bottom edges would be cut off.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

bool About::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *me = static_cast<QMouseEvent *>(event);
        if (me->button() != Qt::LeftButton)
            break;
        // Tested before dragging_ is set, so a press on the mark never starts a drag.
        if (watched == LblClose) {
            close();
            return true;
        }
        dragging_ = true;
        // Global coordinates are used because watched may be a label with its own origin. Pressing
        // at (500, 300) with the box at (450, 280) keeps (50, 20); moving to (510, 305) then puts
        // the box at (460, 285).
        grab_ = me->globalPosition().toPoint() - frameGeometry().topLeft();
        return true;
    }
    case QEvent::MouseMove:
        if (dragging_) {
            move(static_cast<QMouseEvent *>(event)->globalPosition().toPoint() - grab_);
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && dragging_) {
            dragging_ = false;
            return true;
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace hv
