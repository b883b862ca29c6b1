/*
 * Runs the built course-tool as a child process and judges each subcommand (pack, list, get,
 * check, search, swf-info, swf-run) by its exit status, standard output and standard error. Each
 * fixture test writes its inputs into a fresh TempCourse and calls the tool through RunTool.
 * Archives are made either by the tool's own pack command or byte by byte with RawArchive, which
 * can hold sizes the packer would never write. The CourseToolDemo tests run against the course
 * folder the build produces rather than a temporary one.
 */
#include "Actions.h"
#include "ArchiveFormat.h"
#include "BuildPaths.h"
#include "CheckRules.h"
#include "CodePage.h"
#include "MovieWriter.h"
#include "RawArchive.h"
#include "TempCourse.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace player;

namespace {

// Outcome of one tool run. out stays raw bytes because get writes member contents exactly as
// stored, while err is decoded as UTF-8 so messages can be matched as text.
struct Result {
    int status;
    QByteArray out;
    QString err;
};

Result RunTool(const QStringList& arguments)
{
    QProcess tool;
    tool.start(BuildPaths::CourseTool(), arguments);
    // Gives the child up to 60000 ms to exit before its status and both streams are read.
    tool.waitForFinished(60000);
    return {tool.exitCode(), tool.readAllStandardOutput(), QString::fromUtf8(tool.readAllStandardError())};
}

class CourseToolTest : public ::testing::Test {
protected:
    // get is given the course folder, not this path, and still finds members packed here, so the
    // tool looks for interface.dat in the folder it is given.
    QString Archive() const { return course.filePath("interface.dat"); }
    TempCourse course;
};

TEST_F(CourseToolTest, PackListAndGetRoundTrip)
{
    // The 70000 bytes come from the global generator, so they differ on every run. The listing is
    // expected to show 70000 in both size columns, so this member is stored as is.
    QByteArray noise(70000, Qt::Uninitialized);
    for (char& b : noise)
        b = char(QRandomGenerator::global()->bounded(256));
    // The page is kept in code-page bytes, so get must return these bytes unchanged, not a UTF-8
    // form of them.
    const QByteArray text = CodePage::ToAnsi(QString::fromUtf8("Урок первый. ")).repeated(300);
    course.writeFile("src/Content/Listem.lst", "1\n2\n");
    course.writeFile(QString::fromUtf8("src/html/Уроки/урок 1.htm"), text);
    course.writeFile("src/html/empty.txt", {});
    course.writeFile("src/media/noise.bin", noise);

    const Result pack = RunTool({"pack", course.filePath("src"), Archive()});
    ASSERT_EQ(pack.status, 0) << pack.err.toStdString();

    const Result list = RunTool({"list", Archive()});
    ASSERT_EQ(list.status, 0) << list.err.toStdString();
    // The listing upper-cases names and marks folders with a trailing backslash, as the two checks
    // below expect.
    const QString listing = QString::fromUtf8(list.out);
    EXPECT_TRUE(listing.contains(QString::fromUtf8("УРОКИ\\"))) << listing.toStdString();
    EXPECT_TRUE(listing.contains(QString::fromUtf8("УРОК 1.HTM")));
    // Each size is right-aligned in a 12-character field, and four spaces separate the second size
    // from the name.
    EXPECT_TRUE(listing.contains(QStringLiteral("%1 %2  ").arg(70000, 12).arg(70000, 12) + "  NOISE.BIN"));
    EXPECT_TRUE(listing.contains(QStringLiteral("%1 %2  ").arg(0, 12).arg(0, 12) + "  EMPTY.TXT"));

    const QString folder = course.path();
    // Lookup ignores case and accepts backslashes here, forward slashes next, and all capitals
    // after that.
    EXPECT_EQ(RunTool({"get", folder, QString::fromUtf8("html\\уроки\\Урок 1.htm")}).out, text);
    EXPECT_EQ(RunTool({"get", folder, "media/noise.bin"}).out, noise);
    EXPECT_EQ(RunTool({"get", folder, "HTML\\EMPTY.TXT"}).out, QByteArray());

    // A loose file in the course folder wins over the archived copy, which holds "1\n2\n".
    course.writeFile("Content/Listem.lst", "loose\n");
    EXPECT_EQ(RunTool({"get", folder, "content\\listem.lst"}).out, QByteArray("loose\n"));

    // A member found neither loose nor in the archive gives exit status 1 and the Russian
    // not-found message on standard error.
    const Result missing = RunTool({"get", folder, "nothing.htm"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(missing.err.contains(QString::fromUtf8("GetData. Не найден файл: nothing.htm"))) << missing.err.toStdString();
}

TEST_F(CourseToolTest, PackRefusesNamesTheArchiveCannotHoldAndWritesNothing)
{
    // Each pair is a name the archive cannot hold and a phrase expected in the error. 65
    // characters is one past the 64-byte name field. The last case puts the control character in a
    // folder name rather than a file name.
    const std::vector<std::pair<QString, const char*>> bad = {
        {QString(65, 'a'), "longer than 64 bytes"},
        {QString::fromUtf8("日本.htm"), "code page"},
        {"tab\there.txt", "control character"},
        {"line\nbreak.txt", "control character"},
        {QString("bell") + QChar(7), "control character"},
        {"sub\rfolder/inside.txt", "control character"},
    };
    for (const auto& [name, reason] : bad) {
        // Each bad name gets its own course, so one refused pack cannot leave files behind that
        // the next case would see.
        TempCourse local;
        local.writeFile("src/ok.txt", "fine");
        local.writeFile("src/" + name, "x");
        const Result pack = RunTool({"pack", local.filePath("src"), local.filePath("interface.dat")});
        EXPECT_NE(pack.status, 0) << reason;
        EXPECT_TRUE(pack.err.contains(reason)) << pack.err.toStdString();
        // The refusal must be exactly one line of standard error.
        EXPECT_EQ(pack.err.count('\n'), 1) << "one line: " << pack.err.toStdString();
        // A refused pack must not leave a partial archive behind.
        EXPECT_FALSE(QFile::exists(local.filePath("interface.dat"))) << reason;
    }
}

TEST_F(CourseToolTest, ListWarnsAboutSizesThatCannotBeTrue)
{
    // RawArchive writes the index fields exactly as given, so sizes no packer would produce can be
    // listed.
    RawArchive raw;
    raw.data = RawArchive::Compress(QByteArray(3000, 'x'));
    const qint64 stored = raw.data.size();
    // One root folder that spans entries 0 to 3.
    raw.folders = {{0, 4}};
    // Fields are name, offset, stored size, size and kind. Only GOOD.TXT has true sizes. HUGE.TXT
    // claims almost 2 GiB from a few compressed bytes, BEYOND.TXT claims stored bytes far past the
    // data, and NEGATIVE.TXT has size -2.
    raw.entries = {{"GOOD.TXT", 0, stored, 3000, ArchiveFormat::kKindFile},
                   {"HUGE.TXT", 0, stored, 0x7FFFFFF0, ArchiveFormat::kKindFile},
                   {"BEYOND.TXT", 0, 0x7FFFFFF0, 0x7FFFFFF0, ArchiveFormat::kKindFile},
                   {"NEGATIVE.TXT", 0, stored, -2, ArchiveFormat::kKindFile}};
    course.writeFile("interface.dat", raw.Bytes());

    const Result list = RunTool({"list", Archive()});
    // Impossible sizes are only warnings for list, so it still exits 0.
    EXPECT_EQ(list.status, 0) << list.err.toStdString();
    EXPECT_TRUE(QString::fromUtf8(list.out).contains("GOOD.TXT"));
    for (const char* name : {"HUGE.TXT", "BEYOND.TXT", "NEGATIVE.TXT"})
        EXPECT_TRUE(list.err.contains(QStringLiteral("warning: \"%1\": sizes cannot be true").arg(name))) << list.err.toStdString();
    EXPECT_FALSE(list.err.contains("GOOD.TXT")) << list.err.toStdString();
    // One warning line for each of the three bad entries and nothing else.
    EXPECT_EQ(list.err.count('\n'), 3) << list.err.toStdString();
}

TEST_F(CourseToolTest, HelpAndUsageErrors)
{
    // Each subcommand must answer --help with status 0 and a usage line naming it, and must fail
    // when run with no further arguments.
    for (const char* command : {"pack", "list", "get", "check", "search"}) {
        const Result help = RunTool({command, "--help"});
        EXPECT_EQ(help.status, 0) << command;
        EXPECT_TRUE(help.out.startsWith("usage: course-tool " + QByteArray(command))) << command;
        EXPECT_NE(RunTool({command}).status, 0) << command;
    }
    // An unknown command exits 2, apart from the status 1 used for the unopenable file below.
    EXPECT_EQ(RunTool({"frobnicate"}).status, 2);
    const Result version = RunTool({"--version"});
    EXPECT_EQ(version.status, 0);
    // COURSE_VERSION must expand to a string literal, because it is joined to the literals around
    // it at compile time.
    EXPECT_TRUE(version.out.startsWith("course-tool " COURSE_VERSION "\n")) << version.out.toStdString();
    const Result damaged = RunTool({"list", course.filePath("missing.dat")});
    EXPECT_EQ(damaged.status, 1);
    EXPECT_TRUE(damaged.err.startsWith("course-tool: Cannot open file")) << damaged.err.toStdString();
}

}  // namespace

namespace {

TEST_F(CourseToolTest, SwfInfoAndRunDescribeAndPlayAMovie)
{
    // Width, height and frame rate, which swf-info reports back as "stage 550x400 px, 12 frames a
    // second".
    swfwriter::MovieWriter movie(550, 400, 12);
    movie.frame().label("start").action(swfwriter::Actions().fsCommand("next", "see_flash"));
    // Frames 2 to 4 are empty, bringing the movie to the four frames that swf-info reports.
    for (int frame = 2; frame <= 4; ++frame)
        movie.frame();
    course.writeFile("m.swf", movie.bytes());
    const Result info = RunTool({"swf-info", course.filePath("m.swf")});
    ASSERT_EQ(info.status, 0) << info.err.toStdString();
    EXPECT_TRUE(info.out.startsWith("version 6, stage 550x400 px, 12 frames a second, 4 frames\n"))
        << info.out.toStdString();
    EXPECT_TRUE(info.out.contains("label start at frame 1\n"));
    // One tag with code 1 per frame, four in all.
    EXPECT_TRUE(info.out.contains("tag 1: 4\n"));
    // Only two frames run, and only the first has an action, so the FSCommand is the whole output.
    const Result run = RunTool({"swf-run", course.filePath("m.swf"), "--frames", "2"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, QByteArray("fscommand next see_flash\n"));

    // The movie loads from its own folder; FSCommand "quit" ends the run after its frame.
    swfwriter::MovieWriter child(550, 400, 12);
    child.frame().action(swfwriter::Actions().trace("child"));
    course.writeFile("child.swf", child.bytes());
    swfwriter::MovieWriter quitting(550, 400, 12);
    quitting.frame().action(swfwriter::Actions().getUrl("child.swf", "_level1").trace("one").fsCommand("quit"));
    quitting.frame().action(swfwriter::Actions().trace("two"));
    course.writeFile("q.swf", quitting.bytes());
    const Result quit = RunTool({"swf-run", course.filePath("q.swf"), "--frames", "5"});
    // The quit line ends with a space because the FSCommand has an empty argument. The child's
    // trace comes after it, and "two" never appears even though five frames were allowed.
    EXPECT_EQ(quit.out, QByteArray("one\nfscommand quit \nchild\n"));

    // The file starts like a movie but the rest is not one, so swf-info must fail with status 1
    // and the tool's prefix.
    course.writeFile("bad.swf", "FWS\x06garbage");
    const Result bad = RunTool({"swf-info", course.filePath("bad.swf")});
    EXPECT_EQ(bad.status, 1);
    EXPECT_TRUE(bad.err.startsWith("course-tool: "));
}

}  // namespace

namespace {

TEST_F(CourseToolTest, CheckExitsByWhatItFindsAndPrintsTextOrJson)
{
    // Scene files use CRLF line ends. colour is the third line, which is where the warning below
    // points.
    course.writeFile("struct_main.txt", "[main]\r\ntype=form\r\ncolour=red\r\n");
    course.writeFile("struct_show.txt", "[show]\r\ntype=form\r\n");
    // These two Content files make up, with the two scene files, the four files the summary
    // reports as read.
    course.writeFile("Content/Listem.lst", "");
    swfwriter::MovieWriter resetMovie(100, 100, 12);
    resetMovie.frame();
    course.writeFile("Content/0.0.dat", resetMovie.bytes());
    const Result warned = RunTool({"check", course.path()});
    // Warnings alone leave the exit status at 0.
    EXPECT_EQ(warned.status, 0) << "a warning is no error";
    EXPECT_EQ(QString::fromUtf8(warned.out),
              QString::fromUtf8("struct_main.txt:3: warning: Ключ colour объекта main не читается для типа form. [unknown-key]\n"
                                "files read: 4, actions checked: 0, objects: 2 (form 2)\n"
                                "0 errors, 1 warnings, 0 information\n"));

    course.writeFile("struct_show.txt", "[show]\r\ntype=form\r\n[x]\r\ntype=buton\r\n");
    const Result failed = RunTool({"check", course.path(), "--format", "json"});
    EXPECT_EQ(failed.status, 1);
    const QJsonObject report = QJsonDocument::fromJson(failed.out).object();
    const QJsonArray diagnostics = report["diagnostics"].toArray();
    ASSERT_EQ(diagnostics.size(), 2) << failed.out.toStdString();
    // Index 1 is the error, because the warning from struct_main.txt is listed first.
    const QJsonObject error = diagnostics[1].toObject();
    EXPECT_EQ(error["file"].toString(), "struct_show.txt");
    EXPECT_EQ(error["line"].toInt(), 4);
    EXPECT_EQ(error["severity"].toString(), "error");
    EXPECT_EQ(error["rule"].toString(), "unknown-type");
    const QJsonObject summary = report["summary"].toObject();
    EXPECT_EQ(summary["errors"].toInt(), 1);
    EXPECT_EQ(summary["warnings"].toInt(), 1);
    EXPECT_EQ(summary["info"].toInt(), 0);
    EXPECT_EQ(summary["filesRead"].toInt(), 4);
    // Objects are counted by the type as written, so the misspelt type gets its own count.
    EXPECT_EQ(summary["objectsByType"].toObject()["buton"].toInt(), 1);

    const Result rules = RunTool({"check", "--rules"});
    EXPECT_EQ(rules.status, 0);
    // --rules prints one line per entry of CheckRules, with tab-separated fields, the second being
    // the severity.
    EXPECT_EQ(rules.out.count('\n'), qsizetype(CheckRules().size()));
    EXPECT_TRUE(rules.out.contains("latin-collapse\terror\t")) << rules.out.toStdString();

    // A missing folder and an unknown format are usage errors with status 2, not findings with
    // status 1.
    EXPECT_EQ(RunTool({"check", course.filePath("no-such-folder")}).status, 2);
    EXPECT_EQ(RunTool({"check", course.path(), "--format", "xml"}).status, 2);
}

// The demo course as the build makes it checks clean.
TEST(CourseToolDemo, DemoCourseChecksClean)
{
    const Result check = RunTool({"check", BuildPaths::DemoCourse()});
    EXPECT_EQ(check.status, 0) << check.err.toStdString();
    // Information notes are counted but, like warnings, do not fail the check.
    EXPECT_TRUE(check.out.endsWith("\n0 errors, 0 warnings, 2 information\n")) << check.out.toStdString();
}

// The demo course's pages, loose or in the archive, are found by a word in another form.
TEST(CourseToolDemo, SearchListsTheDemoPagesBestFirst)
{
    // The query is an inflected form of the word, so matching must go beyond the exact spelling.
    const Result found = RunTool({"search", BuildPaths::DemoCourse(), QString::fromUtf8("таблицей")});
    EXPECT_EQ(found.status, 0) << found.err.toStdString();
    const QStringList lines = QString::fromUtf8(found.out).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << found.out.toStdString();
    // Each line holds the page path, its title and a snippet with the matched words in square
    // brackets. The page that matches in its title is expected first.
    EXPECT_TRUE(lines[0].startsWith(QString::fromUtf8("reference\\tables.htm\tТаблицы\t[Таблицы] Страница с [таблицей]")))
        << lines[0].toStdString();
    for (const QString& line : lines)
        EXPECT_EQ(line.count('\t'), 2) << line.toStdString();

    const Result none = RunTool({"search", BuildPaths::DemoCourse(), QString::fromUtf8("ёжик")});
    // No hits gives status 1 and no output at all.
    EXPECT_EQ(none.status, 1);
    EXPECT_TRUE(none.out.isEmpty());
}

}  // namespace
