/*
 * Paints three pictures into new pixmaps with QPainter, taking most measures as fractions of the
 * requested size so that the drawings scale with it. Each function first raises a too small size
 * to a minimum, then paints from back to front, since later shapes cover earlier ones. The emblem
 * and the message picture start transparent, while the frame picture is filled edge to edge by its
 * sky.
 */
#include "shell/artwork.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

namespace hv {

namespace {

QPainterPath star(QPointF centre, double outer, double inner, int points)
{
    QPainterPath path;
    for (int i = 0; i < points * 2; ++i) {
        const double r = (i % 2) ? inner : outer;
        const double a = -M_PI / 2 + i * M_PI / points;
        const QPointF p(centre.x() + r * std::cos(a), centre.y() + r * std::sin(a));
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    path.closeSubpath();
    return path;
}

} // namespace

QPixmap framePicture(QSize size)
{
    // An empty size would give a null pixmap, which QPainter cannot paint on.
    if (size.width() < 16 || size.height() < 16)
        size = QSize(16, 16);
    QPixmap pm(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0.0, QColor(0x1f, 0x4e, 0x8c));
    sky.setColorAt(0.55, QColor(0x5f, 0x8f, 0xc8));
    sky.setColorAt(1.0, QColor(0xd9, 0xe6, 0xf5));
    p.fillRect(pm.rect(), sky);

    // Hills along the bottom.
    const double w = size.width();
    const double h = size.height();
    QPainterPath far;
    far.moveTo(0, h * 0.78);
    far.cubicTo(w * 0.2, h * 0.62, w * 0.35, h * 0.70, w * 0.5, h * 0.66);
    far.cubicTo(w * 0.68, h * 0.60, w * 0.82, h * 0.72, w, h * 0.64);
    far.lineTo(w, h);
    far.lineTo(0, h);
    far.closeSubpath();
    p.fillPath(far, QColor(0x8f, 0xb3, 0xa0, 170));
    QPainterPath near;
    near.moveTo(0, h * 0.88);
    near.cubicTo(w * 0.25, h * 0.80, w * 0.55, h * 0.92, w, h * 0.82);
    near.lineTo(w, h);
    near.lineTo(0, h);
    near.closeSubpath();
    // Drawn after the far hills and partly transparent, so they show through where the two
    // overlap.
    p.fillPath(near, QColor(0x5d, 0x8a, 0x6e, 200));

    // The product's name, faint, in the middle.
    QFont title(QStringLiteral("Serif"));
    // A height of 700 gives 100 pixels; a height of 100 would give 14, so 24 is used.
    title.setPixelSize(qMax(24, int(h / 7)));
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor(255, 255, 255, 60));
    p.drawText(QRectF(0, h * 0.30, w, h * 0.25), Qt::AlignCenter, QStringLiteral("Halvoren"));
    return pm;
}

QPixmap emblemPicture(int side)
{
    side = qMax(side, 8);
    QPixmap pm(side, side);
    // A new pixmap's contents are undefined; this clears the corners the disc leaves uncovered.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF disc(1.5, 1.5, side - 3, side - 3);
    QRadialGradient fill(disc.center(), side / 2.0);
    fill.setColorAt(0, QColor(0xff, 0xff, 0xff));
    fill.setColorAt(1, QColor(0xf3, 0xd9, 0xd9));
    p.setBrush(fill);
    p.setPen(QPen(QColor(0x1f, 0x3f, 0x8f), qMax(1.5, side / 18.0)));
    p.drawEllipse(disc);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xc8, 0x10, 0x2e));
    // For side 96 the tips lie 32.64 from the centre and the notches 14.4, leaving room for the
    // white dot of radius 8.64.
    p.drawPath(star(disc.center(), side * 0.34, side * 0.15, 8));
    p.setBrush(QColor(0xff, 0xff, 0xff));
    p.drawEllipse(disc.center(), side * 0.09, side * 0.09);
    return pm;
}

QPixmap messagePicture(int side)
{
    side = qMax(side, 8);
    QPixmap pm(side, side);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF body(side * 0.08, side * 0.22, side * 0.84, side * 0.58);
    p.setPen(QPen(QColor(0x55, 0x55, 0x55), 1));
    p.setBrush(QColor(0xff, 0xf4, 0xc2));
    p.drawRect(body);
    QPainterPath flap;
    flap.moveTo(body.topLeft());
    flap.lineTo(body.center().x(), body.top() + body.height() * 0.55);
    flap.lineTo(body.topRight());
    // With a brush set, the open path would be filled as a triangle; only its two lines are
    // wanted.
    p.setBrush(Qt::NoBrush);
    p.drawPath(flap);
    return pm;
}

} // namespace hv
