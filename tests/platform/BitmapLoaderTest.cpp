/*
 * Checks LoadBitmap, which picks a decoder by file extension and refuses pictures that are
 * damaged, cut short, or whose header claims huge dimensions, with an AppError naming the file.
 * The pictures are encoded in memory and written into a temporary course folder.
 */
#include "AppError.h"
#include "BitmapLoader.h"
#include "PictureBytes.h"
#include "TempCourse.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

using namespace player;

namespace {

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
    course.writeFile("pics/a.BMP", EncodedPicture(Picture(), "BMP"));
    course.writeFile("pics/b.jpg", EncodedPicture(Picture(), "JPG"));
    course.writeFile("pics/c.png", EncodedPicture(Picture(), "PNG"));
    course.writeFile("pics/d.bmp", "not a bitmap");

    EXPECT_EQ(LoadBitmap("pics\\a.BMP").pixelColor(3, 3), QColor(200, 40, 10));
    const QImage jpeg = LoadBitmap("pics\\b.jpg");
    EXPECT_EQ(jpeg.size(), QSize(8, 6));
    // JPEG is lossy, so the red channel is only required to be within 8 of the source value.
    EXPECT_NEAR(jpeg.pixelColor(3, 3).red(), 200, 8);
    // The file holds valid PNG data, but its extension sends it to the JPEG decoder, which rejects
    // it.
    EXPECT_THROW(LoadBitmap("pics\\c.png"), AppError) << "other formats are tried as JPEG";
    EXPECT_THROW(LoadBitmap("pics\\d.bmp"), AppError);
}

namespace {

// A picture whose header claims 60,000 x 60,000 pixels, with the data of a small one.
QByteArray WithHugeHeader(QByteArray bytes, const char* format)
{
    if (QByteArray(format) == "BMP") {
        // Offsets 18 and 22 hold the width and height of the bitmap info header, each a 32-bit
        // value.
        for (int offset : {18, 22}) {
            const qint32 side = 60000;
            memcpy(bytes.data() + offset, &side, sizeof side);  // BMP headers are little-endian
        }
        return bytes;
    }
    // The search finds the baseline frame header marker. Height sits at 5 bytes past it and width
    // at 7, each as a big-endian 16-bit number, and 0xEA60 is 60000.
    const qsizetype frame = bytes.indexOf("\xFF\xC0");
    for (int offset : {5, 7}) {
        bytes[frame + offset] = char(0xEA);
        bytes[frame + offset + 1] = char(0x60);
    }
    return bytes;
}

// Returns the error text, or "loaded" if the picture was accepted, so a failure message shows what
// happened.
std::string LoadError(const QString& name)
{
    try {
        LoadBitmap(name);
    } catch (const AppError& error) {
        return error.text().toStdString();
    }
    return "loaded";
}

}  // namespace

TEST(BitmapLoader, HugeDamagedOrCutPicturesAreRefusedWithTheirName)
{
    TempCourse course;
    QImage photo(300, 200, QImage::Format_RGB32);
    photo.fill(Qt::blue);
    const QByteArray jpeg = EncodedPicture(photo, "JPG");
    course.writeFile("p/huge.jpg", WithHugeHeader(jpeg, "JPG"));
    course.writeFile("p/huge.bmp", WithHugeHeader(EncodedPicture(photo, "BMP"), "BMP"));
    course.writeFile("p/cut.jpg", jpeg.left(jpeg.size() / 2));
    const std::string huge = QString::fromUtf8("60000 × 60000").toStdString();
    EXPECT_NE(LoadError("p\\huge.jpg").find(huge), std::string::npos) << LoadError("p\\huge.jpg");
    EXPECT_NE(LoadError("p\\huge.bmp").find(huge), std::string::npos) << LoadError("p\\huge.bmp");
    // rfind with position 0 checks that the message starts with the fixed prefix that names the
    // file and the JPEG decoder.
    EXPECT_EQ(LoadError("p\\cut.jpg").rfind(QString::fromUtf8("Рисунок p\\cut.jpg не показан: JPEG").toStdString(), 0), 0u)
        << LoadError("p\\cut.jpg");
}
