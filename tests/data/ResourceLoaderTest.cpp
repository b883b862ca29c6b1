/*
 * Tests GetData, ResourceExists and CopyToTemp, which find a name as a loose file under the
 * program folder or as a member of the packed interface.dat archive, with the loose file winning.
 * The last test covers the HTML wrapping helpers. Each fixture test gets a fresh TempCourse as its
 * program folder.
 */
#include "AppError.h"
#include "ResourceLoader.h"
#include "TempCourse.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace player;

namespace {

void ExpectNotFound(const QString& name)
{
    try {
        GetData(name);
        ADD_FAILURE() << "no error for " << name.toStdString();
    } catch (const AppError& error) {
        EXPECT_EQ(error.kind(), AppError::Kind::ResourceNotFound);
        // Both the error kind and the exact message, which ends with the name as it was asked for,
        // are checked.
        EXPECT_EQ(error.text(), QString::fromUtf8("GetData. Не найден файл: ") + name);
    }
}

class ResourceLoaderTest : public ::testing::Test {
protected:
    TempCourse course;
};

TEST_F(ResourceLoaderTest, LooseFileWinsOverTheArchiveMember)
{
    course.writeFile("src/struct_main.txt", "from archive");
    course.writeFile("src/html/a.htm", "page");
    // The contents of src become archive members without the src/ part, so a member is asked for
    // as "html\\a.htm". The loose copy is written afterwards, so both exist at once.
    course.packArchive("src");
    course.writeFile("struct_main.txt", "loose");

    EXPECT_EQ(GetData("struct_main.txt"), QByteArray("loose"));
    EXPECT_EQ(GetData("\\STRUCT_MAIN.TXT"), QByteArray("loose")) << "case-insensitive file lookup";
    EXPECT_EQ(GetData("html\\a.htm"), QByteArray("page"));
    EXPECT_EQ(GetData("HTML/A.HTM"), QByteArray("page"));
    EXPECT_TRUE(ResourceExists("html\\a.htm"));
    EXPECT_FALSE(ResourceExists("html\\b.htm"));
    ExpectNotFound("html\\b.htm");
}

TEST_F(ResourceLoaderTest, NothingFoundWithoutLooseFileOrArchive)
{
    ExpectNotFound("struct_main.txt");
    EXPECT_FALSE(ResourceExists("struct_main.txt"));
}

TEST_F(ResourceLoaderTest, AbsoluteNameUnderTheProgramFolderIsFoundInTheArchive)
{
    course.writeFile("src/html/a.htm", "page");
    course.packArchive("src");
    // An absolute name inside the program folder is turned into a member name before the archive
    // is searched.
    EXPECT_EQ(GetData(course.path() + "html\\a.htm"), QByteArray("page"));
}

TEST_F(ResourceLoaderTest, DamagedMemberIsAnErrorNotAnExit)
{
    // The repeated text compresses, and overwriting the last six bytes of interface.dat with 0xFF
    // damages the stored member. This must surface as a DamagedData AppError that names it.
    course.writeFile("src/a.txt", QByteArray("compressible ").repeated(100));
    course.packArchive("src");
    QFile archive(course.filePath("interface.dat"));
    ASSERT_TRUE(archive.open(QIODevice::ReadWrite));
    archive.seek(archive.size() - 6);
    archive.write("\xFF\xFF\xFF\xFF\xFF\xFF");
    archive.close();
    try {
        GetData("a.txt");
        ADD_FAILURE() << "no error";
    } catch (const AppError& error) {
        EXPECT_EQ(error.kind(), AppError::Kind::DamagedData);
        EXPECT_TRUE(error.text().contains("a.txt")) << error.what();
    }
}

TEST_F(ResourceLoaderTest, CopyToTempWritesABmaFileAndLeavesNothingOnFailure)
{
    QTemporaryDir temp;
    const QByteArray previous = qgetenv("XDG_RUNTIME_DIR");
    // Pointing XDG_RUNTIME_DIR at a temporary folder sends TempFolder, and so the copies, there.
    // The variable is restored at the end.
    qputenv("XDG_RUNTIME_DIR", temp.path().toUtf8());
    course.writeFile("struct_show.txt", "[form]\ntype=form\n");

    const QString copy = CopyToTemp("struct_show.txt");
    QFile file(copy);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("[form]\ntype=form\n"));
    EXPECT_TRUE(QFileInfo(copy).fileName().startsWith("BMA"));
    EXPECT_TRUE(copy.endsWith(".tmp"));

    EXPECT_THROW(CopyToTemp("missing.txt"), AppError);
    // Exactly one file remains, the first copy, so the failed copy left nothing behind.
    EXPECT_EQ(QDir(temp.filePath("course-player")).entryList(QDir::Files).size(), 1);
    qputenv("XDG_RUNTIME_DIR", previous);
}

TEST(HtmlWrapping, HeadAndTailMakeAWholePage)
{
    QStringList lines{"<p>x</p>"};
    WrapHtmlHead(lines, "");
    WrapHtmlTail(lines);
    EXPECT_EQ(lines, QStringList({"<html>", "<head></head>", "<body >", "<p>x</p>", "</body>", "</html>"}));
}

}  // namespace
