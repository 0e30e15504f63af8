#pragma once
// The frame's fixed pictures, drawn rather than shipped as files: the picture
// behind the child windows, the office emblem and the message corner's picture.
#include <QPixmap>
#include <QSize>

namespace hv {

QPixmap framePicture(QSize size);
QPixmap emblemPicture(int side);
QPixmap messagePicture(int side);

} // namespace hv
