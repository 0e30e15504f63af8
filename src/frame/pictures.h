#pragma once
// Pictures in the database, carried in memory (no files): an office logo in
// Settings.Logo, a staff photo in TeacherInfo.Photo, stored as the picture
// file's bytes in a blob column.
#include "frame/fields.h"

#include <QByteArray>
#include <QImage>
#include <QSqlDatabase>
#include <QVariant>

namespace hv {

// The bytes of picture column in the row whose keyColumn equals key; empty when
// no row, Null or empty.
QByteArray readPicture(const QSqlDatabase &db, Field picture, Field keyColumn, const QVariant &key);

// Stores bytes (empty: Null) in the picture column of the row whose keyColumn
// equals key. Returns the number of rows changed.
int writePicture(const QSqlDatabase &db, Field picture, Field keyColumn, const QVariant &key, const QByteArray &bytes);

// The logo of the office profile in use (Settings.Logo of the settings file),
// which the letterheads print as their emblem; empty when none is stored or the
// settings file is not open.
QByteArray officeLogo();

// The picture of stored bytes; a null image when they hold none.
QImage pictureFromBytes(const QByteArray &bytes);

// A picture as bytes to store (PNG unless another format is named).
QByteArray pictureToBytes(const QImage &image, const char *format = "PNG");

// The picture shown for a staff member without a photo (a resource).
QImage placeholderPhoto();

// The staff photo of the bytes, or the placeholder when they hold none.
QImage staffPhotoOrPlaceholder(const QByteArray &bytes);

} // namespace hv
