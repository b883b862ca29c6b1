/*
 * Covers the path helpers: the program folder and names resolved under it, climbing relative
 * paths, case-insensitive mapping of Windows-style names onto the real file system, and the
 * private own folders and temp files. Most tests use TempCourse, which, as the first test shows,
 * makes its folder the program folder while it lives.
 */
#include "AppError.h"
#include "PathUtils.h"
#include "QtPrinters.h"
#include "TempCourse.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace player;

namespace {

struct PathCase {
    const char* input;
    const char* base;
    const char* expected;
};

}  // namespace

TEST(PathUtils, ProgramFolderIsTheSetFolderOrTheExecutablesWithTrailingSlash)
{
    {
        TempCourse course;
        EXPECT_EQ(ProgramFolder(), course.path());
        // Dot steps in a set folder are resolved, and the trailing slash is kept.
        SetProgramFolder(course.path() + "sub/../other/./");
        EXPECT_EQ(ProgramFolder(), course.path() + "other/");
    }
    // An empty folder clears the setting, so ProgramFolder falls back to the executable's folder
    // with a slash added.
    SetProgramFolder({});
    EXPECT_EQ(ProgramFolder(), QCoreApplication::applicationDirPath() + "/");
}

TEST(PathUtils, ProgramPathPutsRelativeNamesUnderTheProgramFolder)
{
    TempCourse course;
    const QString folder = course.path();
    // Empty names stay empty, and absolute names with a drive or a leading '/' are kept. Only one
    // leading backslash is dropped, so "\\\\server\\share" keeps its second one.
    const std::pair<QString, QString> cases[] = {
        {"", ""},
        {"C:\\x.txt", "C:\\x.txt"},
        {"/srv/x.txt", "/srv/x.txt"},
        {"data\\a.txt", folder + "data\\a.txt"},
        {"\\data\\a.txt", folder + "data\\a.txt"},
        {"\\\\server\\share", folder + "\\server\\share"},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(ProgramPath(name), expected) << name.toStdString();
}

TEST(PathUtils, ResolveRelativeClimbsOneFolderPerCountedParentStep)
{
    const PathCase cases[] = {
        {"../img/a.jpg", "C:\\site\\pages\\", "C:\\site\\img\\a.jpg"},
        {"..\\..\\..\\..\\x", "C:\\a\\", "C:\\x"},
        {"img/a.jpg", "C:\\site", "C:\\site\\img\\a.jpg"},
        {"a\\..\\b", "C:\\s\\p\\", "C:\\s\\b"},
        {"..\\", "C:\\a\\b\\", "C:\\a\\b\\"},  // a trailing step does not count
        {"..\\..\\", "C:\\a\\b\\", "C:\\a\\"},
        {"../img/a.jpg", "/srv/site/pages/", "/srv/site/img\\a.jpg"},
        {"../../../x", "/srv/", "/x"},
        {"a.jpg", "", "a.jpg"},
        {"", "C:\\b\\", ""},
        {"D:/x/../y", "C:\\b\\", "D:/x/../y"},
        {"/x/../y", "C:\\b\\", "/x/../y"},
    };
    for (const PathCase& c : cases)
        EXPECT_EQ(ResolveRelative(c.input, c.base), QString(c.expected)) << c.input << " in " << c.base;
}

TEST(PathUtils, MemberNameDropsTheProgramFolderFromAbsolutePaths)
{
    TempCourse course;
    const qsizetype length = ProgramFolder().size();
    EXPECT_EQ(MemberName(course.path() + "data\\a.txt"), "data\\a.txt");
    // The path is built to the program folder's length without lying under it, yet it still loses
    // that many leading characters, so only the folder's length decides what is taken off.
    EXPECT_EQ(MemberName("C:" + QString(length - 2, u'x') + "pic\\b.jpg"), "pic\\b.jpg");
    EXPECT_EQ(MemberName("data\\a.txt"), "data\\a.txt");
}

TEST(PathUtils, TrailingSeparatorsAcceptBothSlashes)
{
    // Either slash counts as a trailing separator, and an empty text becomes a lone backslash.
    const std::pair<QString, QString> added[] = {
        {"", "\\"}, {"C:\\a", "C:\\a\\"}, {"C:\\a\\", "C:\\a\\"}, {"/home/x/", "/home/x/"}};
    for (const auto& [text, expected] : added)
        EXPECT_EQ(AddBackslash(text), expected) << text.toStdString();

    // Only one separator is removed, so "a\\\\" keeps one.
    const std::pair<QString, QString> removed[] = {
        {"", ""}, {"C:\\a", "C:\\a"}, {"C:\\a\\", "C:\\a"}, {"a\\\\", "a\\"}, {"/home/x/", "/home/x"}};
    for (const auto& [text, expected] : removed)
        EXPECT_EQ(RemoveBackslash(text), expected) << text.toStdString();
}

TEST(PathUtils, FileSystemPathFindsComponentsWithoutRegardToCase)
{
    TempCourse course;
    course.writeFile("Data/Sub/File.TXT", "x");
    course.writeFile(QString::fromUtf8("Уроки/Глава.txt"), "x");
    const QString root = course.path();

    // Every component is matched without regard to case, Cyrillic included, and the result uses
    // '/' separators.
    EXPECT_EQ(FileSystemPath(root + "data\\sub\\file.txt"), root + "Data/Sub/File.TXT");
    EXPECT_EQ(FileSystemPath(root + QString::fromUtf8("УРОКИ\\глава.TXT")),
              root + QString::fromUtf8("Уроки/Глава.txt"));
    // From the first component that does not exist, the rest is kept as written apart from the
    // separator.
    EXPECT_EQ(FileSystemPath(root + "DATA\\missing\\file.txt"), root + "Data/missing/file.txt");
    EXPECT_EQ(FileSystemPath(root + "data\\"), root + "Data/");
}

// Folder listings are kept for a bounded number of folders; looking up more folders than that
// starts the table afresh without touching a listing it has freed.
TEST(PathUtils, LookupsInManyFoldersStayCorrect)
{
    TempCourse course;
    constexpr int kFolders = 600;
    for (int i = 0; i < kFolders; ++i)
        course.writeFile(QStringLiteral("F%1/Name.TXT").arg(i), "x");
    const QString root = course.path();
    // Stopping at the first wrong folder keeps the test from reporting up to 600 failures.
    for (int i = 0; i < kFolders; ++i)
        ASSERT_EQ(FileSystemPath(root + QStringLiteral("f%1\\name.txt").arg(i)), root + QStringLiteral("F%1/Name.TXT").arg(i));
}

TEST(PathUtils, FileSystemPathPrefersTheExactSpelling)
{
    TempCourse course;
    course.writeFile("a.txt", "lower");
    course.writeFile("A.txt", "upper");
    // Here both spellings exist side by side, and an exact match is taken before any case-folded
    // one.
    EXPECT_EQ(FileSystemPath(course.path() + "a.txt"), course.path() + "a.txt");
    EXPECT_EQ(FileSystemPath(course.path() + "A.txt"), course.path() + "A.txt");
    EXPECT_EQ(FileSystemPath(course.path() + "A.TXT"), course.path() + "A.txt");  // the first by name
}

TEST(PathUtils, FileSystemPathKeepsRelativeNamesRelative)
{
    TempCourse course;
    course.writeFile("Data/a.txt", "x");
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(course.path()));
    const QString mapped = FileSystemPath("data\\A.TXT");
    // The working folder is restored before the check, so a failed expectation cannot leave later
    // tests running inside the course folder.
    QDir::setCurrent(previous);
    EXPECT_EQ(mapped, "Data/a.txt");
}

TEST(PathUtils, FileExistsOnlyForRegularFiles)
{
    TempCourse course;
    course.writeFile("Data/a.txt", "x");
    EXPECT_TRUE(FileExists(course.path() + "data\\A.TXT"));
    EXPECT_FALSE(FileExists(course.path() + "data"));
    EXPECT_FALSE(FileExists(course.path() + "data\\b.txt"));
}

TEST(PathUtils, LongPathNameGivesTheAbsoluteNameOnDisk)
{
    TempCourse course;
    course.writeFile("Data/Sub/a.txt", "x");
    // Dot steps are resolved, case follows the disk and a trailing separator is dropped. A last
    // component that does not exist keeps its spelling, and a relative name is joined to the
    // current folder.
    EXPECT_EQ(LongPathName(course.path() + "data\\..\\DATA\\.\\sub\\"), course.path() + "Data/Sub");
    EXPECT_EQ(LongPathName(course.path() + "data\\New"), course.path() + "Data/New");
    EXPECT_EQ(LongPathName("rel"), QDir::currentPath() + "/rel");
    EXPECT_EQ(LongPathName("/"), "/");
}

TEST(PathUtils, OwnFoldersFollowTheDesktopsBaseFoldersAndArePrivate)
{
    const struct {
        QString folder;
        QStandardPaths::StandardLocation base;
    } cases[] = {
        {ConfigFolder(), QStandardPaths::GenericConfigLocation},
        {WindowsFolder(), QStandardPaths::GenericDataLocation},
        {TempFolder(), QStandardPaths::RuntimeLocation},
    };
    for (const auto& c : cases) {
        // Each folder must equal its standard base plus "/course-player/", must exist, and must
        // give no read to group or others and no search to others.
        EXPECT_EQ(c.folder, QStandardPaths::writableLocation(c.base) + "/course-player/");
        const QFileInfo info(c.folder);
        EXPECT_TRUE(info.isDir()) << c.folder.toStdString();
        EXPECT_EQ(info.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::ExeOther), 0)
            << c.folder.toStdString();
    }
}

TEST(PathUtils, NewTempFileCreatesDistinctEmptyFiles)
{
    TempCourse course;
    // The folder is passed with backslashes, so NewTempFile must accept Windows separators.
    const QString folder = QString(course.path()).replace('/', '\\');
    const QString first = NewTempFile(folder, "BMAxyz");
    const QString second = NewTempFile(folder, "BMAxyz");

    // Only the first three characters of the prefix are used, followed by one to four hex digits
    // and ".tmp".
    const QRegularExpression name("^BMA[0-9A-F]{1,4}\\.tmp$");
    for (const QString& path : {first, second}) {
        const QFileInfo info(path);
        EXPECT_EQ(info.path() + "/", course.path());
        EXPECT_TRUE(name.match(info.fileName()).hasMatch()) << path.toStdString();
        EXPECT_TRUE(info.isFile());
        EXPECT_EQ(info.size(), 0);
    }
    EXPECT_NE(first, second);
}

TEST(PathUtils, NewTempFileFailsInAMissingFolder)
{
    TempCourse course;
    try {
        NewTempFile(course.path() + "missing/", "BMA");
        FAIL() << "no error";
    } catch (const AppError& error) {
        EXPECT_EQ(error.kind(), AppError::Kind::FileOpen);
        EXPECT_TRUE(error.text().contains(course.path() + "missing")) << error.what();
    }
}
