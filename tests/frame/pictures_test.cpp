// Pictures kept in memory and stored in blob columns.
#include "frame/connections.h"
#include "frame/pictures.h"
#include "frame/sql.h"
#include "support/dbtest.h"

#include <QColor>
#include <QRandomGenerator>

namespace {

namespace fld = hv::fld;

// Checks that picture bytes written to a blob column are read back unchanged, from TeacherInfo and
// from the settings file, and that a placeholder replaces a staff photo that is missing or cannot
// be decoded. The test rows are inserted first, then written and read by key. The random bytes are
// seeded with their own size, so a failing size fails with the same data on the next run.
QByteArray randomBytes(int size)
{
    QByteArray b(size, Qt::Uninitialized);
    QRandomGenerator gen(size);
    for (int i = 0; i < size; ++i)
        b[i] = char(gen.bounded(256));
    return b;
}

class PictureTest : public hv::test::DbTest {};

TEST_P(PictureTest, BytesComeBackUnchangedAtAnySize)
{
    hv::exec(db(), "INSERT INTO TeacherInfo (TID) VALUES (1), (2)");
    // The last two sizes are 1 MiB (1024 * 1024 = 1048576) and one byte more. Each pass overwrites
    // the photo of row 1.
    for (int size : {1, 200 * 1024, 1048576, 1048577}) {
        SCOPED_TRACE(size);
        const QByteArray bytes = randomBytes(size);
        EXPECT_EQ(hv::writePicture(db(), fld::TeacherInfo::Photo, fld::TeacherInfo::TID, 1, bytes), 1);
        EXPECT_EQ(hv::readPicture(db(), fld::TeacherInfo::Photo, fld::TeacherInfo::TID, 1), bytes);
    }
    // No photo, an empty one, or no row: nothing.
    EXPECT_TRUE(hv::readPicture(db(), fld::TeacherInfo::Photo, fld::TeacherInfo::TID, 2).isEmpty());
    EXPECT_TRUE(hv::readPicture(db(), fld::TeacherInfo::Photo, fld::TeacherInfo::TID, 9).isEmpty());
    // Row 1 still holds the 1048577 bytes of the last pass, so the null below shows that an empty
    // picture clears the column.
    hv::writePicture(db(), fld::TeacherInfo::Photo, fld::TeacherInfo::TID, 1, QByteArray());
    EXPECT_TRUE(hv::scalar(db(), "SELECT Photo FROM TeacherInfo WHERE TID = 1").isNull());
    // The key field belongs to School, not to the photo's table.
    EXPECT_THROW(hv::readPicture(db(), fld::TeacherInfo::Photo, fld::School::SID, 1), hv::AppError);
}

TEST_P(PictureTest, APictureIsShownAsStored)
{
    hv::exec(db(), "INSERT INTO TeacherInfo (TID) VALUES (1)");
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(QColor(10, 120, 200));
    // One off-centre pixel makes a flipped or shifted image compare unequal.
    image.setPixelColor(5, 7, Qt::red);
    hv::writePicture(db(), fld::TeacherInfo::Photo, fld::TeacherInfo::TID, 1, hv::pictureToBytes(image));
    const QImage shown =
        hv::staffPhotoOrPlaceholder(hv::readPicture(db(), fld::TeacherInfo::Photo, fld::TeacherInfo::TID, 1));
    ASSERT_EQ(shown.size(), image.size());
    // QImage equality also compares the pixel format, and decoding may choose another one.
    EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32), image);
}

HV_DB_TEST_SUITE(PictureTest);

class LocalPictureTest : public hv::test::HomeTest {};

TEST_F(LocalPictureTest, OfficeLogoInTheSettingsFile)
{
    QSqlDatabase config = hv::openConfig();
    hv::exec(config, "INSERT INTO Settings (CID, Name) VALUES (1, 'Office')");
    const QByteArray logo = randomBytes(5000);
    hv::writePicture(config, fld::Settings::Logo, fld::Settings::CID, 1, logo);
    EXPECT_EQ(hv::readPicture(config, fld::Settings::Logo, fld::Settings::CID, 1), logo);
}

TEST_F(LocalPictureTest, PlaceholderStandsInForAMissingPhoto)
{
    const QImage placeholder = hv::placeholderPhoto();
    // Two null images compare equal, so without this check the comparisons below could pass with
    // no placeholder at all.
    ASSERT_FALSE(placeholder.isNull());
    EXPECT_EQ(hv::staffPhotoOrPlaceholder(QByteArray()), placeholder);
    EXPECT_EQ(hv::staffPhotoOrPlaceholder(QByteArray("not a picture")), placeholder);
    EXPECT_TRUE(hv::pictureFromBytes(QByteArray()).isNull());
}

} // namespace
