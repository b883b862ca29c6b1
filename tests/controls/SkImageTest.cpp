/*
 * Tests TSkImage on a 400x300 JPEG and a 100x100 BMP written by SetUp: fitting between MinScale
 * and MaxScale and then into the parent, suspended scaling, name-once loading, JPEG saving, and
 * wallpaper hand-over. Wallpaper tests put a FakeCommand script first on PATH and set the desktop
 * name through ScopedEnvironment, so the commands run are recorded rather than applied.
 * ScopedScriptedUi answers the save dialog and records messages.
 */
#include "AppError.h"
#include "JpegCodec.h"
#include "PathUtils.h"
#include "PictureBytes.h"
#include "RegistryKey.h"
#include "ScopedScriptedUi.h"
#include "SkImage.h"
#include "TempCourse.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QWidget>
#include <gtest/gtest.h>

using namespace player;

namespace {

// A solid colour picture of the given size, encoded as JPEG at quality 90.
QByteArray Jpeg(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(40, 120, 200));
    return EncodeJpeg(image, 90);
}

class SkImageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        course.writeFile("pic/wide.jpg", Jpeg(400, 300));
        course.writeFile("pic/small.bmp", FilledPicture(Qt::green, {100, 100}, "BMP"));
        // The shared image is a child of parent, so it is deleted along with window.
        image = new TSkImage(&parent);
        window.show();
    }

    TempCourse course;
    ScopedScriptedUi ui;
    QWidget window;  // a child parent is resized at once, a top-level one when its window is
    // Declared after window, so window already exists when parent is created as its child, and
    // window deletes it.
    QWidget& parent = *new QWidget(&window);
    TSkImage* image = nullptr;
};

}  // namespace

TEST_F(SkImageTest, FitsThePictureBetweenItsScalesAndThenToTheParentsHeight)
{
    struct Case {
        const char* picture;
        QSize parent;
        double minScale, maxScale;
        QSize shown;
    };
    // Traces: 400x300 in width 200 gives 200x150; a smallest scale of 1.0 keeps 400x300; 100x100
    // with a largest scale of 1.5 gives 150x150; with no scales it grows to 400x400 and the height
    // of 200 brings it to 200x200; 400x300 in width 301 gives 225.75, rounded up to 226.
    const Case cases[] = {
        {"pic\\wide.jpg", {200, 300}, 0, 0, {200, 150}},
        {"pic\\wide.jpg", {200, 300}, 1.0, 0, {400, 300}},    // the smallest scale passes the parent's width
        {"pic\\small.bmp", {400, 200}, 0, 1.5, {150, 150}},
        {"pic\\small.bmp", {400, 200}, 0, 0, {200, 200}},     // the height fit reduces 400 x 400
        {"pic\\wide.jpg", {301, 1000}, 0, 0, {301, 226}},     // sizes round up to whole pixels
    };
    for (const Case& c : cases) {
        // A fresh image for each case means no earlier load of the same name is skipped.
        auto* fitted = new TSkImage(&parent);
        fitted->show();
        parent.resize(c.parent);
        fitted->MinScale = c.minScale;
        fitted->MaxScale = c.maxScale;
        fitted->SetScale(true);
        fitted->LoadPicture(c.picture);
        EXPECT_EQ(fitted->Picture().size(), c.shown) << c.picture << " in " << c.parent.width() << "x" << c.parent.height();
        EXPECT_EQ(fitted->size(), c.shown);
        // The picture is centred in the parent with integer division.
        EXPECT_EQ(fitted->pos(), QPoint((c.parent.width() - c.shown.width()) / 2, (c.parent.height() - c.shown.height()) / 2));
        delete fitted;
    }
}

TEST_F(SkImageTest, FollowsTheParentAndKeepsItsSizeWhileSuspended)
{
    parent.resize(200, 300);
    image->SetScale(true);
    image->LoadPicture("pic\\wide.jpg");
    image->SuspendScale();
    // While suspended, neither the parent's resize nor the image's own resize refits the picture.
    parent.resize(100, 300);
    image->resize(120, 90);  // a resize while suspended refits nothing
    EXPECT_EQ(image->Picture().size(), QSize(200, 150));
    image->ResumeScale();
    // Resuming refits to the new width of 100, so 400x300 becomes 100x75.
    EXPECT_EQ(image->Picture().size(), QSize(100, 75));
    parent.resize(400, 600);
    image->resize(image->size() + QSize(1, 1));  // as anchors do when the parent grows
    EXPECT_EQ(image->Picture().size(), QSize(400, 300));
}

TEST_F(SkImageTest, LoadsANameOnceAndKeepsThePictureWhenTheNextIsMissing)
{
    image->LoadPicture("pic\\wide.jpg");
    EXPECT_EQ(image->StateFields(), (QStringList{"pic\\wide.jpg", "400x300"}));
    // Removing the file shows the second load of the same name never reads it.
    QFile::remove(course.filePath("pic/wide.jpg"));
    EXPECT_NO_THROW(image->LoadPicture("pic\\wide.jpg"));  // the same name is not read again
    try {
        image->LoadPicture("pic\\gone.jpg");
        FAIL() << "a missing picture must raise";
    } catch (const AppError& error) {
        EXPECT_EQ(error.text(), QString::fromUtf8("GetData. Не найден файл: pic\\gone.jpg"));
    }
    // The failed load keeps the earlier picture.
    EXPECT_EQ(image->Picture().size(), QSize(400, 300));
}

TEST_F(SkImageTest, SavesJpegDataWhateverTheNameSays)
{
    image->LoadPicture("pic\\small.bmp");
    // The target says .bmp, yet the bytes written are JPEG.
    const QString target = course.filePath("out/copy.bmp");
    QDir().mkpath(course.filePath("out"));
    // The scripted Ui answers the next save dialog with this path.
    ui->QueueSaveFile(target);
    image->SavePictureAs();
    QFile saved(target);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    EXPECT_TRUE(bytes.startsWith("\xFF\xD8")) << "JPEG data expected";
    EXPECT_EQ(DecodeJpeg(bytes).size(), QSize(100, 100));
    ui->QueueSaveFile(course.filePath("out/plain"));
    image->SavePictureAs();
    // A name without an extension gets ".jpg" added.
    EXPECT_TRUE(QFile::exists(course.filePath("out/plain.jpg")));
}

namespace {

// A desktop command that records its arguments instead of touching the real desktop.
void FakeCommand(const QString& folder, const QString& name, int exitCode)
{
    // The script appends its own name and its arguments to calls.txt in the same folder, then
    // exits with the given code; only the owner may run it.
    QFile script(folder + "/" + name);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(QStringLiteral("#!/bin/sh\necho \"%1 $*\" >> \"%2/calls.txt\"\nexit %3\n")
                     .arg(name, folder)
                     .arg(exitCode)
                     .toUtf8());
    script.close();
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

class ScopedEnvironment {
public:
    // Keeps the old value and restores it on destruction; the name pointer must stay valid as long
    // as the object, which string literals do.
    ScopedEnvironment(const char* name, const QByteArray& value) : name_(name), old_(qgetenv(name)) { qputenv(name, value); }
    ~ScopedEnvironment() { qputenv(name_, old_); }

private:
    const char* name_;
    QByteArray old_;
};

}  // namespace

TEST_F(SkImageTest, WallpaperIsCopiedWrittenToTheRegistryAndHandedToTheDesktop)
{
    const QString bin = course.filePath("bin");
    QDir().mkpath(bin);
    FakeCommand(bin, "gsettings", 0);
    // The fake folder comes first on PATH, so the recording gsettings runs instead of any real
    // one.
    const ScopedEnvironment path("PATH", (bin + ":" + qgetenv("PATH")).toUtf8());
    const ScopedEnvironment desktop("XDG_CURRENT_DESKTOP", "ubuntu:GNOME");
    image->LoadPicture("pic\\small.bmp");
    image->SetAsWallpaper();
    // The second call writes the same copy again and records its commands a second time.
    image->SetAsWallpaper();  // the same copy is overwritten
    const QString copy = WindowsFolder() + "wallp.bmp";
    EXPECT_EQ(QImage(copy).size(), QSize(100, 100));
    RegistryKey key("Control Panel\\Desktop");
    EXPECT_EQ(key.Value("Wallpaper"), copy);
    EXPECT_EQ(key.Value("TileWallpaper"), "0");
    QFile calls(bin + "/calls.txt");
    ASSERT_TRUE(calls.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(calls.readAll()).split('\n', Qt::SkipEmptyParts);
    // The two calls record six lines in all; only the first and third lines are checked.
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[0], "gsettings set org.gnome.desktop.background picture-uri file://" + copy);
    EXPECT_EQ(lines[2], "gsettings set org.gnome.desktop.background picture-options centered");
    EXPECT_TRUE(ui->Texts(ScriptedUi::Kind::Message).isEmpty());
}

TEST_F(SkImageTest, WallpaperOnAnUnknownOrFailingDesktopSaysSo)
{
    const QString bin = course.filePath("bin");
    QDir().mkpath(bin);
    FakeCommand(bin, "plasma-apply-wallpaperimage", 1);
    const ScopedEnvironment path("PATH", (bin + ":" + qgetenv("PATH")).toUtf8());
    image->LoadPicture("pic\\small.bmp");
    {
        // An empty desktop name gives a message; under KDE the fake command exits with 1, and the
        // message names that command.
        const ScopedEnvironment desktop("XDG_CURRENT_DESKTOP", "");
        image->SetAsWallpaper();
    }
    {
        const ScopedEnvironment desktop("XDG_CURRENT_DESKTOP", "KDE");
        image->SetAsWallpaper();
    }
    const QStringList messages = ui->Texts(ScriptedUi::Kind::Message);
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[0].contains(QString::fromUtf8("не указан"))) << messages[0].toStdString();
    EXPECT_TRUE(messages[1].contains("plasma-apply-wallpaperimage")) << messages[1].toStdString();
}
