/*
 * Tests ArchiveReader on archives made two ways: packed from a folder by TempCourse::packArchive,
 * and built field by field with RawArchive, so that damaged indexes, full-length names and
 * impossible sizes can be written directly. Each fixture test writes interface.dat into a fresh
 * TempCourse and opens it with the fixture's reader. FindMember gives an entry index or -1,
 * Extract turns an index into the member's bytes, and any damage shows as an AppError of kind
 * DamagedData that names the archive or the member. The last test uses the free functions
 * OpenArchive, MemberExists, FindMember and ExtractMember instead of the fixture's reader.
 */
#include "AppError.h"
#include "ArchiveFormat.h"
#include "ArchiveReader.h"
#include "CodePage.h"
#include "RawArchive.h"
#include "TempCourse.h"

#include <QDir>
#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace player;

using namespace ArchiveFormat;

namespace {

// Names inside the archive are in code-page bytes, so expected names are converted the same way.
QByteArray Cyrillic(const char* utf8)
{
    return CodePage::ToAnsi(QString::fromUtf8(utf8));
}

QByteArray RandomBytes(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    // A fixed seed gives the same 5000 bytes on every run.
    QRandomGenerator generator(42);
    for (char& b : bytes)
        b = char(generator.bounded(256));
    return bytes;
}

class ArchiveReaderTest : public ::testing::Test {
protected:
    // Errors from reader.Open reach the caller, which the damage tests rely on to catch AppError.
    void Open(const QByteArray& bytes)
    {
        course.writeFile("interface.dat", bytes);
        reader.Open(course.filePath("interface.dat"));
    }

    TempCourse course;
    ArchiveReader reader;
};

TEST_F(ArchiveReaderTest, PackedFolderRoundTripsWithEveryNameForm)
{
    const QByteArray text = QByteArray("строка текста ").repeated(500);
    const QByteArray noise = RandomBytes(5000);
    course.writeFile("src/struct_main.txt", text);
    course.writeFile(QString::fromUtf8("src/html/Картинки/фото.jpg"), noise);
    course.writeFile("src/html/empty.htm", {});
    course.packArchive("src");
    reader.Open(course.filePath("interface.dat"));

    const int photo = reader.FindMember(QString::fromUtf8("HTML\\КАРТИНКИ\\ФОТО.JPG"));
    ASSERT_GE(photo, 0);
    // Lower case, forward slashes and a leading backslash must all resolve to the same entry as
    // the normalised name.
    for (const char* form : {"html\\картинки\\фото.jpg", "html/Картинки/фото.JPG", "\\HTML\\картинки\\фото.jpg"})
        EXPECT_EQ(reader.FindMember(QString::fromUtf8(form)), photo) << form;

    const auto& entries = reader.Entries();
    // Random bytes do not shrink, so they are kept uncompressed with both sizes equal.
    EXPECT_EQ(entries[photo].storedSize, entries[photo].size) << "noise is stored as is";
    EXPECT_EQ(*reader.Extract(photo), noise);

    const int scene = reader.FindMember("struct_main.txt");
    EXPECT_LT(entries[scene].storedSize, entries[scene].size) << "text is compressed";
    EXPECT_EQ(*reader.Extract(scene), text);
    EXPECT_EQ(*reader.Extract(reader.FindMember("html\\empty.htm")), QByteArray());
    EXPECT_EQ(reader.FindMember("html\\missing.htm"), -1);
}

TEST_F(ArchiveReaderTest, NormaliseNameUpperCasesOnlyLatinAndCyrillicLetters)
{
    // Slashes become backslashes, я and ж and the Latin letters are upper-cased, and ё and € are
    // kept as they are.
    EXPECT_EQ(NormaliseName(Cyrillic("a/b/яжё€.Txt")), Cyrillic("A\\B\\ЯЖё€.TXT"));
}

TEST_F(ArchiveReaderTest, KindMismatchStopsTheSearchAtTheFirstEqualName)
{
    RawArchive raw;
    // Each folder is a first entry and a count. Folder 1 starts after the last entry and holds
    // nothing.
    raw.folders = {{0, 3}, {3, 0}};
    // For a folder entry, the offset field holds the index of the folder it opens.
    raw.entries = {{"DOC", 1, 0, 0, kKindFolder},   // a folder named DOC ...
                   {"DOC", 0, 3, 3, kKindFile},     // ... hides this file of the same name
                   {"EMPTY", 1, 0, 0, kKindFolder}};
    raw.data = "abc";
    Open(raw.Bytes());
    // The folder DOC comes first and is the wrong kind for a file, so the file of the same name is
    // never reached.
    EXPECT_EQ(reader.FindMember("doc"), -1);
    EXPECT_EQ(reader.FindMember("doc\\x"), -1);
    EXPECT_EQ(reader.FindMember("empty\\x"), -1);
    // EMPTY is a folder, so asking for it as a member finds nothing.
    EXPECT_EQ(reader.FindMember("empty"), -1);
}

TEST_F(ArchiveReaderTest, CompressedIndexAndFullLengthNames)
{
    RawArchive raw;
    raw.compressIndex = true;
    const QByteArray longName(kNameSize, 'N');  // exactly 64 bytes: no terminator
    raw.folders = {{0, 2}};
    // Stored size equals size, so both members are read as is: offset 0 and length 2 give "xy",
    // offset 2 and length 1 give "z".
    raw.entries = {{longName, 0, 2, 2, kKindFile}, {"B", 2, 1, 1, kKindFile}};
    raw.data = "xyz";
    Open(raw.Bytes());
    EXPECT_EQ(*reader.Extract(reader.FindMember(QString(longName))), QByteArray("xy"));
    EXPECT_EQ(*reader.Extract(reader.FindMember("b")), QByteArray("z"));
}

TEST_F(ArchiveReaderTest, LookupPathsAreLimitedTo1023Characters)
{
    RawArchive raw;
    raw.folders = {{0, 2}};
    raw.entries = {{"F", 0, 0, 0, kKindFolder},  // the root inside itself: paths of any length
                   {"B", 0, 1, 1, kKindFile}};
    raw.data = "b";
    Open(raw.Bytes());
    // 511 copies of "f\" make 1022 characters, and with "b" that is 1023. One more "f\" below
    // makes 1025 and is refused.
    const QString longest = QString("f\\").repeated((kMaxPathLength - 1) / 2) + "b";
    ASSERT_EQ(longest.size(), kMaxPathLength);
    EXPECT_GE(reader.FindMember(longest), 0);
    EXPECT_EQ(reader.FindMember("f\\" + longest), -1);
}

TEST_F(ArchiveReaderTest, DamageRaisesAnErrorNamingTheArchive)
{
    const auto valid = [] {
        RawArchive raw;
        raw.folders = {{0, 1}};
        raw.entries = {{"A.TXT", 0, 5, 5, kKindFile}};
        raw.data = "hello";
        return raw;
    };
    struct Case {
        const char* what;
        std::function<QByteArray()> bytes;
    };
    const std::vector<Case> cases = {
        {"short header", [] { return QByteArray("abc"); }},
        {"index beyond the file", [&] { QByteArray b = valid().Bytes(); return b.left(20); }},
        {"index that does not inflate", [&] {
             RawArchive raw = valid();
             raw.compressIndex = true;
             QByteArray b = raw.Bytes();
             // Flips bits in one byte at offset 12 so that the compressed index no longer
             // inflates.
             b[12] = char(b[12] ^ 0x55);
             return b;
         }},
        {"counts that do not fit", [&] { RawArchive raw = valid(); raw.folderCount = 0x10000000; return raw.Bytes(); }},
        {"negative count", [&] { RawArchive raw = valid(); raw.folderCount = -1; return raw.Bytes(); }},
        {"root out of range", [&] { RawArchive raw = valid(); raw.root = 1; return raw.Bytes(); }},
        {"folder range outside the entries", [&] { RawArchive raw = valid(); raw.folders = {{0, 2}}; return raw.Bytes(); }},
        {"folder entry pointing nowhere", [&] {
             RawArchive raw = valid();
             raw.folders = {{0, 2}};
             raw.entries.push_back({"SUB", 7, 0, 0, kKindFolder});
             return raw.Bytes();
         }},
    };
    for (const Case& c : cases) {
        try {
            Open(c.bytes());
            ADD_FAILURE() << c.what << ": no error";
        } catch (const AppError& error) {
            EXPECT_EQ(error.kind(), AppError::Kind::DamagedData) << c.what;
            // The message must carry the archive path, and a failed Open must leave the reader
            // closed.
            EXPECT_TRUE(error.text().contains(course.filePath("interface.dat"))) << c.what << ": " << error.what();
            EXPECT_FALSE(reader.IsOpen()) << c.what;
        }
    }
}

TEST_F(ArchiveReaderTest, DamagedMemberRaisesAnErrorNamingTheMember)
{
    RawArchive raw;
    raw.folders = {{0, 4}};
    const QByteArray packed = RawArchive::Compress("hello hello hello hello");
    // BEYOND starts two bytes in and wants 100 bytes from a short data area. NEGATIVE has offset
    // -5.
    raw.entries = {{"BEYOND", 2, 100, 100, kKindFile},
                   {"SHORT", 0, packed.size(), 999, kKindFile},      // inflates to fewer bytes
                   {"HUGE", 0, packed.size(), 0x7FFFFFFF, kKindFile},  // more than deflate can give
                   {"NEGATIVE", -5, 1, 1, kKindFile}};
    raw.data = packed;
    Open(raw.Bytes());
    for (const char* name : {"BEYOND", "SHORT", "HUGE", "NEGATIVE"}) {
        try {
            // The second argument is the name used in the error message, so the test passes its
            // own "dir\" path and looks for it.
            reader.Extract(reader.FindMember(name), QStringLiteral("dir\\") + name);
            ADD_FAILURE() << name << ": no error";
        } catch (const AppError& error) {
            EXPECT_EQ(error.kind(), AppError::Kind::DamagedData);
            EXPECT_TRUE(error.text().contains(QStringLiteral("dir\\") + name)) << error.what();
        }
    }
    // An index of -1 gives an empty optional instead of an error.
    EXPECT_FALSE(reader.Extract(-1).has_value());
}

TEST_F(ArchiveReaderTest, SizeFaultNamesSizesThatCannotBeTrue)
{
    struct Case {
        RawArchive::Entry entry;
        bool possible;
    };
    const QByteArray packed = RawArchive::Compress(QByteArray(5000, 'a'));
    const qint64 room = packed.size();
    const Case cases[] = {
        {{"STORED", 0, room, room, kKindFile}, true},
        {{"PACKED", 0, room, 5000, kKindFile}, true},
        {{"INFLATE LIMIT", 0, room, room * kMaxInflateRatio + kInflateSlack, kKindFile}, true},
        {{"PAST INFLATE LIMIT", 0, room, room * kMaxInflateRatio + kInflateSlack + 1, kKindFile}, false},
        {{"HUGE FROM NOTHING", 0, 0, 0x7FFFFFFF, kKindFile}, false},
        {{"PAST THE END", 1, room, room, kKindFile}, false},
        {{"NEGATIVE STORED", 0, -1, 10, kKindFile}, false},
        {{"NEGATIVE SIZE", 0, room, -1, kKindFile}, false},
        {{"NEGATIVE OFFSET", -1, 1, 1, kKindFile}, false},
        {{"LARGEST STORED", 0, 0x7FFFFFFF, 0x7FFFFFFF, kKindFile}, false},
    };
    RawArchive raw;
    // One folder over all cases, so entry i is cases[i].
    raw.folders = {{0, qint64(std::size(cases))}};
    for (const Case& c : cases)
        raw.entries.push_back(c.entry);
    raw.data = packed;
    Open(raw.Bytes());
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(!reader.SizeFault(reader.Entries()[i]).has_value(), cases[i].possible) << cases[i].entry.name.constData();
}

TEST_F(ArchiveReaderTest, ReopeningSeesAReplacedArchive)
{
    course.writeFile("v1/a.txt", "first");
    course.packArchive("v1");
    reader.Open(course.filePath("interface.dat"));
    EXPECT_EQ(*reader.Extract(reader.FindMember("a.txt")), QByteArray("first"));

    course.writeFile("v2/a.txt", "second version");
    course.packArchive("v2");
    // A second Open on the same reader must read the new file rather than keep the first index.
    reader.Open(course.filePath("interface.dat"));
    EXPECT_EQ(*reader.Extract(reader.FindMember("a.txt")), QByteArray("second version"));
}

TEST_F(ArchiveReaderTest, MemberExistsAlsoForALooseFileInTheCurrentFolder)
{
    course.writeFile("src/in-archive.txt", "x");
    course.packArchive("src");
    course.writeFile("loose-only.txt", "y");
    OpenArchive(course.filePath("interface.dat"));
    const QString previous = QDir::currentPath();
    // MemberExists looks for loose files relative to the current directory, so the test moves
    // there.
    QDir::setCurrent(course.path());
    EXPECT_TRUE(MemberExists("loose-only.txt"));
    EXPECT_TRUE(MemberExists("IN-ARCHIVE.TXT"));
    EXPECT_FALSE(MemberExists("neither.txt"));
    // The EXPECT checks above do not abort, so this always runs and later tests see the old
    // working directory.
    QDir::setCurrent(previous);

    QByteArray stream;
    EXPECT_EQ(ExtractMember(FindMember("in-archive.txt"), stream), 0);
    EXPECT_EQ(stream, QByteArray("x"));
    // ExtractMember returns 0 after filling the stream and -1 for an index that names no member.
    EXPECT_EQ(ExtractMember(-1, stream), -1);
}

}  // namespace
