#include "CodePage.h"
#include "CourseChecker.h"
#include "TempCourse.h"

#include <gtest/gtest.h>

using namespace player;

namespace {

// "file:line severity rule" for each finding, in the checker's order.
QStringList Findings(const std::vector<Diagnostic>& diagnostics)
{
    QStringList findings;
    for (const Diagnostic& d : diagnostics)
        findings.append(QStringLiteral("%1:%2 %3 %4").arg(d.file).arg(d.line).arg(Diagnostic::SeverityName(d.severity), d.rule));
    return findings;
}

void WriteScene(const TempCourse& course, const QString& name, const QStringList& lines)
{
    course.writeFile(name, CodePage::ToAnsi(lines.join("\r\n")));
}

}  // namespace

// The main scene and a scene it opens are loose files, the show scene is read from the archive;
// every mistake is listed at its line, each scene once however often it is opened.
TEST(CourseChecker, ListsEveryMistakeOfEveryReachableSceneAtItsLine)
{
    TempCourse course;
    WriteScene(course, "struct_main.txt",
               {"[main]", "type=form", QString::fromUtf8("caption=Курс"), "colour=red",  // 1-4
                "[go]", "type=button", "action=form_show*struct_a.txt", "colr=1",       // 5-8
                "[x]", "top=1", "type=buton",                                            // 9-11
                "[menu]", "type=pop_menu", "caption=a;b", "action=beep;form_show*struct_lost.txt",  // item 2
                "[go]", "type=nothing"});  // a second section of a name is not read
    WriteScene(course, "packed/struct_show.txt",
               {"[show]", "type=form", "[t]", "left=1", "[again]", "type=sp_button", "action=form_show*STRUCT_A.TXT"});
    course.packArchive("packed");
    WriteScene(course, "struct_a.txt",
               {"; opened by a button", "[a]", "type=form", "[p]", "type=panel", "caption=x", "bogus=1",
                "[keys]", "type=hot_key", "F1=help"});

    const std::vector<Diagnostic> diagnostics = CourseChecker().Check();

    EXPECT_EQ(Findings(diagnostics), QStringList({
                                         "struct_main.txt:4 warning unknown-key",
                                         "struct_main.txt:8 warning unknown-key",
                                         "struct_a.txt:7 warning unknown-key",
                                         "struct_main.txt:11 error unknown-type",
                                         "struct_main.txt:15 error missing-scene",
                                         "struct_show.txt:3 error unknown-type",
                                     }))
        << Findings(diagnostics).join("\n").toStdString();
    ASSERT_EQ(diagnostics.size(), 6u);
    EXPECT_EQ(diagnostics[3].message, QString::fromUtf8("Объект x имеет неизвестный тип \"buton\"."));
    EXPECT_EQ(diagnostics[2].message, QString::fromUtf8("Ключ bogus объекта p не читается для типа panel."));
}

// A start scene missing both as a file and in the archive has no line to point at.
TEST(CourseChecker, MissingStartScenesAreErrorsWithoutALine)
{
    TempCourse course;
    WriteScene(course, "struct_main.txt", {"[main]", "type=form"});
    EXPECT_EQ(Findings(CourseChecker().Check()), QStringList({"struct_show.txt:0 error missing-scene"}));
}
