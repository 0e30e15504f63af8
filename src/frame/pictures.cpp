/*
 * Carries pictures between blob columns, byte arrays and QImage. Reading and writing build their
 * SQL from Field names, while the key and the bytes go in as bound values. An empty byte array or
 * a null image means "no picture" along the way, and the staff photo path turns that into the
 * placeholder at its end.
 */
#include "frame/pictures.h"

#include "calendar/error.h"
#include "frame/connections.h"
#include "frame/context.h"
#include "frame/sql.h"

#include <QBuffer>

// Stands outside the namespace because Q_INIT_RESOURCE cannot be used inside one.
static void initFrameResources()
{
    Q_INIT_RESOURCE(frame);
}

namespace hv {

namespace {

// Both columns go into a statement that names a single table, so a mixed pair is refused before
// any SQL is built.
void requireSameTable(const Field &a, const Field &b)
{
    if (!a.sameTable(b))
        throw AppError(ErrInvalidArgument, QStringLiteral("%1.%2 and %3.%4 are not of one table.")
                                               .arg(a.tableName(), a.columnName(), b.tableName(), b.columnName()));
}

} // namespace

QByteArray readPicture(const QSqlDatabase &db, Field picture, Field keyColumn, const QVariant &key)
{
    requireSameTable(picture, keyColumn);
    const QVariant v = scalar(db, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? LIMIT 1")
                                      .arg(picture.columnSql(), picture.tableSql(), keyColumn.columnSql()),
                              QVariantList{key});
    return v.isNull() ? QByteArray() : v.toByteArray();
}

QByteArray officeLogo()
{
    const QSqlDatabase db = configDb();
    if (!db.isValid() || !db.isOpen())
        return {};
    try {
        return readPicture(db, fld::Settings::Logo, fld::Settings::CID, ctx().server.currentCID);
    } catch (const AppError &) {
        // A settings file without its table prints no emblem rather than no report.
        return {};
    }
}

int writePicture(const QSqlDatabase &db, Field picture, Field keyColumn, const QVariant &key, const QByteArray &bytes)
{
    requireSameTable(picture, keyColumn);
    // Empty bytes become a typed Null, so clearing a picture and reading it back gives empty bytes
    // again.
    const QVariant value = bytes.isEmpty() ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(bytes);
    return execCount(db, QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                             .arg(picture.tableSql(), picture.columnSql(), keyColumn.columnSql()),
                     QVariantList{value, key});
}

QImage pictureFromBytes(const QByteArray &bytes)
{
    // Stays null when the bytes are empty or cannot be decoded; no error is thrown.
    QImage image;
    if (!bytes.isEmpty())
        image.loadFromData(bytes);
    return image;
}

QByteArray pictureToBytes(const QImage &image, const char *format)
{
    QByteArray bytes;
    if (image.isNull())
        return bytes;
    // The buffer writes straight into bytes, which must therefore outlive it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format))
        throw AppError(ErrFile, QStringLiteral("The picture could not be written."));
    return bytes;
}

QImage placeholderPhoto()
{
    // Needed before the ":/" path is used, since resources linked from a static library may not be
    // registered by themselves.
    initFrameResources();
    return QImage(QStringLiteral(":/frame/Photo.png"));
}

QImage staffPhotoOrPlaceholder(const QByteArray &bytes)
{
    QImage image = pictureFromBytes(bytes);
    return image.isNull() ? placeholderPhoto() : image;
}

} // namespace hv
