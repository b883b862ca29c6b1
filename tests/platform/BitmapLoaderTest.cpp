#include "AppError.h"
#include "BitmapLoader.h"
#include "TempCourse.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

using namespace player;

namespace {

QByteArray Encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QImage Picture()
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(QColor(200, 40, 10));
    return image;
}

}  // namespace

TEST(BitmapLoader, ChoosesTheDecoderByExtension)
{
    TempCourse course;
    course.writeFile("pics/a.BMP", Encoded(Picture(), "BMP"));
    course.writeFile("pics/b.jpg", Encoded(Picture(), "JPG"));
    course.writeFile("pics/c.png", Encoded(Picture(), "PNG"));
    course.writeFile("pics/d.bmp", "not a bitmap");

    EXPECT_EQ(LoadBitmap("pics\\a.BMP").pixelColor(3, 3), QColor(200, 40, 10));
    const QImage jpeg = LoadBitmap("pics\\b.jpg");
    EXPECT_EQ(jpeg.size(), QSize(8, 6));
    EXPECT_NEAR(jpeg.pixelColor(3, 3).red(), 200, 8);
    EXPECT_THROW(LoadBitmap("pics\\c.png"), AppError) << "other formats are tried as JPEG";
    EXPECT_THROW(LoadBitmap("pics\\d.bmp"), AppError);
}
