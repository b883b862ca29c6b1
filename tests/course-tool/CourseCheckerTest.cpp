/*
 * Tests the course checker against small courses written into a temporary directory. Each Case
 * lists files added on top of a bare course, the findings expected from the rules they name,
 * further rules to watch, and optionally a fragment of the first finding's message. Findings turns
 * diagnostics into "file:line severity rule" lines limited to the watched rules, so findings of
 * other rules cannot disturb a case. The table test runs every case, and another test ties each
 * rule of CheckRules to a case. The remaining tests cover loose and archived files, unused files,
 * captions and missing start scenes.
 */
#include "CheckRules.h"
#include "CodePage.h"
#include "CourseChecker.h"
#include "MovieWriter.h"
#include "TempCourse.h"

#include <gtest/gtest.h>

#include <QDir>
#include <algorithm>

#include <map>

using namespace player;

namespace {

// "file:line severity rule" for each finding of the rules watched, in the checker's order, one a
// line.
std::string Findings(const std::vector<Diagnostic>& diagnostics, const QStringList& rules)
{
    // Findings of the watched rules keep the checker's order, so a case fails on an extra, missing
    // or reordered finding of those rules but ignores all other rules. Joining with newlines lets
    // a failure show both sides as text blocks.
    QStringList findings;
    for (const Diagnostic& d : diagnostics) {
        if (rules.contains(d.rule))
            findings.append(QStringLiteral("%1:%2 %3 %4").arg(d.file).arg(d.line).arg(Diagnostic::SeverityName(d.severity), d.rule));
    }
    return findings.join(u'\n').toStdString();
}

std::string Lines(const QStringList& lines)
{
    return lines.join(u'\n').toStdString();
}



void WriteText(const TempCourse& course, const QString& name, const QStringList& lines)
{
    // Lines are joined with CR LF and converted to the course code page. Line numbers in the
    // findings count these lines from 1.
    course.writeFile(name, CodePage::ToAnsi(lines.join("\r\n")));
}

// The start scenes as bare forms, an empty lesson list and a reset movie the engine reads.
void WriteBareCourse(const TempCourse& course)
{
    WriteText(course, "struct_main.txt", {"[main]", "type=form"});
    WriteText(course, "struct_show.txt", {"[show]", "type=form"});
    WriteText(course, "Content/Listem.lst", {});
    // A single frame makes Content/0.0.dat a movie file for the bare course.
    swfwriter::MovieWriter movie(100, 100, 12);
    movie.frame();
    course.writeFile("Content/0.0.dat", movie.bytes());
}

// A small course: the bare course, then the case's files, written as text in the course code page.
struct Case {
    const char* name;
    // Paths are relative to the course root. All files are written before the check runs, so the
    // order in which the map writes them does not matter.
    std::map<QString, QStringList> files;
    QStringList expected;  // the findings of the rules they name; none for a case that must stay clean
    // The rule of every expected finding is watched anyway. These name further rules whose
    // findings must not appear, as in the cases expected to find nothing.
    QStringList rules = {};  // further rules watched
    const char* message = "";  // part of the first finding's message, where the wording matters
};

const QStringList kForm = {"[main]", "type=form"};

QStringList Scene(const QStringList& objects)
{
    return kForm + objects;
}

QStringList ManySections(int count)
{
    QStringList lines = kForm;
    for (int i = 1; i <= count; ++i)
        lines.append(QStringLiteral("[o%1]").arg(i, 4, 10, QLatin1Char('0')));
    return lines;
}

const std::vector<Case>& Cases()
{
    static const std::vector<Case> cases = {
        // scene
        {"unknown type", {{"struct_main.txt", Scene({"[x]", "top=1", "type=buton"})}}, {"struct_main.txt:5 error unknown-type"}},
        {"unknown key", {{"struct_main.txt", Scene({"[b]", "type=button", "colr=1"})}}, {"struct_main.txt:5 warning unknown-key"}},
        {"media takes no common keys", {{"struct_main.txt", Scene({"[m]", "type=media", "top=1"})}},
         {"struct_main.txt:5 warning unknown-key"}},
        {"number that does not convert", {{"struct_main.txt", Scene({"[b]", "type=button", "width=12px"})}},
         {"struct_main.txt:5 error bad-value"}, {}, "'12px' is not a valid integer value"},
        {"colour, anchor and font", {{"struct_main.txt", Scene({"[t]", "type=tree", "color=red", "anchor=1 x * *",
                                                                "[l]", "type=label", "font=Arial*big"})}},
         {"struct_main.txt:5 error bad-value", "struct_main.txt:6 error bad-value", "struct_main.txt:9 error bad-value"}},
        {"parent panel sizes may be shares", {{"struct_main.txt", Scene({"[p]", "type=parent_panel", "width=50%", "height=half"})}},
         {"struct_main.txt:6 error bad-value"}},
        {"menu length", {{"struct_main.txt", Scene({"[m]", "type=pop_menu", "glob_action=nil", "length=long"})}},
         {"struct_main.txt:6 error bad-value"}},
        {"duplicate section", {{"struct_main.txt", Scene({"[b]", "type=button", "[B]", "type=label"})}},
         {"struct_main.txt:5 warning duplicate-section"}},
        {"duplicate key", {{"struct_main.txt", Scene({"[b]", "type=button", "caption=a", "CAPTION=b"})}},
         {"struct_main.txt:6 warning duplicate-key"}},
        {"missing master", {{"struct_main.txt", Scene({"[b]", "type=button", "master=nowhere"})}},
         {"struct_main.txt:5 error missing-master"}},
        {"master holds no objects", {{"struct_main.txt", Scene({"[l]", "type=label", "[b]", "type=button", "master=l"})}},
         {"struct_main.txt:7 error master-not-container"}},
        {"masters in a cycle and what hangs below them",
         {{"struct_main.txt", Scene({"[a]", "type=panel", "master=b", "[b]", "type=panel", "master=a",
                                     "[c]", "type=button", "master=a"})}},
         {"struct_main.txt:5 error master-cycle", "struct_main.txt:8 error master-cycle", "struct_main.txt:11 error left-over"}},
        {"children of a master written later are placed", {{"struct_main.txt", Scene({"[b]", "type=button", "master=p",
                                                                                       "[p]", "type=panel"})}},
         {}, {"missing-master", "left-over", "master-not-container"}},
        {"second form", {{"struct_main.txt", Scene({"[other]", "type=form"})}}, {"struct_main.txt:3 error second-form"}},
        {"no form", {{"struct_show.txt", {"[b]", "type=button"}}}, {"struct_show.txt:0 error no-form"}},
        {"section names beyond the list buffer", {{"struct_main.txt", ManySections(2800)}},
         {"struct_main.txt:2732 error section-limit"}, {}, "o2730"},
        // references
        {"reference to a missing object", {{"struct_main.txt", Scene({"[l]", "type=label", "html_title=nothing"})}},
         {"struct_main.txt:5 error missing-object"}},
        {"reference to an object of the wrong type",
         {{"struct_main.txt", Scene({"[b]", "type=button", "[l]", "type=list_img", "next_button=strip_next", "prev_button=b",
                                     "[strip_next]", "type=sp_button"})}},
         {"struct_main.txt:7 error wrong-type"}},
        {"reference to an object created later", {{"struct_main.txt", Scene({"[f]", "type=flash", "track_bar=bar",
                                                                             "[bar]", "type=track_bar"})}},
         {"struct_main.txt:5 error missing-object"}, {}, "создаётся позже"},
        {"menus exist before every control", {{"struct_main.txt", Scene({"[i]", "type=image", "menu=m", "[m]", "type=pop_menu",
                                                                         "glob_action=nil"})}},
         {}, {"missing-object"}},
        // resources
        {"missing scene", {{"struct_main.txt", Scene({"[b]", "type=button", "action=form_show*struct_lost.txt"})}},
         {"struct_main.txt:5 error missing-scene"}},
        {"missing page and what pages name",
         {{"struct_main.txt", Scene({"[v]", "type=html", "load=html\\a.htm"})},
          {"html/a.htm", {"<html><body>", "<img src=\"no.png\">", "<a href=\"$beep\">x</a>",
                          "<a href=\"b.htm#top\">y</a> <a href=\"http://example.com/\">web</a>", "</body></html>"}},
          {"html/b.htm", {"<link rel=\"stylesheet\" href=\"style.css\">", "<a href=\"pic.jpg\">picture</a>"}}},
         {"html/a.htm:2 error missing-file", "html/a.htm:3 error unknown-command", "html/b.htm:1 error missing-file",
          "html/b.htm:2 error missing-file"}},
        {"tree items fill the template", {{"struct_main.txt", Scene({"[v]", "type=html", "[t]", "type=tree", "load=items.txt",
                                                                    "action=html_load*v*insert"})},
                                          {"items.txt", {"Глава", "\tРаздел;missing.htm"}}},
         {"items.txt:2 error missing-file"}},
        {"list items fill the template", {{"struct_main.txt", Scene({"[l]", "type=list_box", "load=list.txt", "action=visible"})},
                                          {"list.txt", {"Первый#;#nothing"}}},
         {"list.txt:1 error missing-object"}},
        {"picture strip", {{"struct_main.txt", Scene({"[s]", "type=list_img", "load=strip.txt"})},
                           {"strip.txt", {"thumbs\\a.png=big\\a.png;Подсказка"}}},
         {"strip.txt:1 error missing-file", "strip.txt:1 error missing-file"}},
        {"missing item file", {{"struct_main.txt", Scene({"[c]", "type=combo_box", "load=lists\\none.txt"})}},
         {"struct_main.txt:5 error missing-file"}},
        {"missing theme file is a warning", {{"struct_main.txt", Scene({"[b]", "type=button", "skin=obj*skins\\no.qss"})}},
         {"struct_main.txt:5 warning missing-file"}},
        {"media are loose files", {{"struct_main.txt", Scene({"[m]", "type=media", "load=sound\\a.wav"})}},
         {"struct_main.txt:5 error missing-file"}, {}, "только там"},
        {"lesson list and movies", {{"Content/Listem.lst", {"1.1=Первый урок#x", "1.2=Второй"}}, {"Content/1.1.dat", {"FWS"}},
                                    {"Content/1.2.dat", {"not a movie"}}},
         {"Content/Listem.lst:1 error bad-movie", "Content/Listem.lst:2 error bad-movie"}},
        {"flash objects and flash_load", {{"struct_main.txt", Scene({"[f]", "type=flash", "load=intro.swf", "[b]", "type=button",
                                                                    "action=flash_load*f*none.swf"})},
                                          {"intro.swf", {"CWS broken"}}},
         {"struct_main.txt:5 error bad-movie", "struct_main.txt:8 error missing-file"}},
        // actions
        {"unknown command", {{"struct_main.txt", Scene({"[b]", "type=button", "action=nil//beep//form_mini"})}},
         {"struct_main.txt:5 error unknown-command"}},
        {"tree_collapse with a Latin c", {{"struct_main.txt", Scene({"[t]", "type=tree", "[b]", "type=button",
                                                                    "action=tree_collapse*t//tree_сollapse*t"})}},
         {"struct_main.txt:7 error latin-collapse"}, {"unknown-command", "missing-object"}},
        {"objects of commands", {{"struct_main.txt", Scene({"[l]", "type=label", "[b]", "type=button",
                                                            "action=click_but*l//visible*ghost//menu_show*l"})}},
         {"struct_main.txt:7 error wrong-type", "struct_main.txt:7 error missing-object", "struct_main.txt:7 error wrong-type"}},
        {"number arguments", {{"struct_main.txt", Scene({"[v]", "type=html", "[b]", "type=button",
                                                         "action=html_go_history*v*x//visible*ghost"})},
                              {"struct_show.txt", {"[show]", "type=form", "action=form_close//form_close*0x1F"}}},
         {"struct_main.txt:7 error bad-number"}, {"missing-object"}, "'x' is not a valid integer value"},
        {"owner commands go to the main window", {{"struct_main.txt", Scene({"[b]", "type=button", "action=tutor*0//beep"})},
                                                  {"struct_show.txt", {"[show]", "type=form", "action=list*++//first"}}},
         {}, {"unknown-command"}},
        {"html_find is the catalogue's", {{"struct_main.txt", Scene({"[v]", "type=html", "[b]", "type=button",
                                                                     "action=html_find*v*слово"})}},
         {}, {"unknown-command"}},
        {"an open_file argument is the user's choice", {{"struct_main.txt", Scene({"[b]", "type=button",
                                                                                    "action=img_load*b*open_file(.bmp)"})}},
         {"struct_main.txt:5 error wrong-type"}, {"missing-file"}},
        {"hot keys", {{"struct_main.txt", Scene({"[keys]", "type=hot_key", "k1=Escape*nil", "k2=Ctrl+F1*nil",
                                                 "[m]", "type=pop_menu", "caption=a", "action=nil", "key=Ctrl+Shift+Ы"})}},
         {"struct_main.txt:11 error bad-hot-key", "struct_main.txt:5 error bad-hot-key"}},  // menus come first
        {"scenes opened by form_show are read", {{"struct_main.txt", Scene({"[b]", "type=button", "action=form_show*sub\\x.txt"})},
                                                 {"sub/x.txt", {"[x]", "type=form", "[y]", "type=buton"}}},
         {"sub/x.txt:4 error unknown-type"}},
        {"print and about scenes", {{"struct_print.txt", {"[p]", "type=form", "action=next_page//zoom"}},
                                    {"struct_about.txt", {"[a]", "type=form", "action=next_page"}}},
         {"struct_about.txt:3 error unknown-command"}},
    };
    return cases;
}

QStringList RulesOf(const Case& c)
{
    QStringList rules = c.rules;
    // The last word of each expected finding is its rule, so "struct_main.txt:5 error
    // unknown-type" adds unknown-type. Repeated rules do no harm to contains.
    for (const QString& finding : c.expected)
        rules.append(finding.section(u' ', -1));
    return rules;
}

}  // namespace

// Each case is a small course with one kind of mistake; the checker finds exactly those findings
// of the rules watched, at their lines.
TEST(CourseChecker, FindsEachMistakeAtItsLine)
{
    // Each case gets a fresh temporary course, so one case's files never reach another.
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        TempCourse course;
        WriteBareCourse(course);
        for (const auto& [name, lines] : c.files)
            WriteText(course, name, lines);
        // The full list of diagnostics is kept here, and Findings limits it to the watched rules.
        const std::vector<Diagnostic> diagnostics = CourseChecker().Check().diagnostics;
        const QStringList rules = RulesOf(c);
        EXPECT_EQ(Findings(diagnostics, rules), Lines(c.expected));
        // The message is checked only where a fragment is given and a finding is expected. It is
        // looked for in the first diagnostic of a watched rule, in the checker's order.
        if (*c.message && !c.expected.isEmpty()) {
            const auto first = std::find_if(diagnostics.begin(), diagnostics.end(),
                                            [&](const Diagnostic& d) { return rules.contains(d.rule); });
            ASSERT_NE(first, diagnostics.end());
            EXPECT_TRUE(first->message.contains(QString::fromUtf8(c.message))) << first->message.toStdString();
        }
    }
}

// Every rule the checker knows has a case in the table.
TEST(CourseChecker, EveryRuleHasACase)
{
    QStringList tested;
    for (const Case& c : Cases())
        tested += RulesOf(c);
    tested += {"unused-file", "missing-file"};  // below
    // A rule with no case fails here with its id printed.
    for (const CheckRule& rule : CheckRules())
        EXPECT_TRUE(tested.contains(QLatin1String(rule.id))) << rule.id;
}

// Files are found as the player finds them: loose first, then in the archive, without regard to
// case. Files nothing refers to are listed as information, loose or packed.
TEST(CourseChecker, FindsFilesLooseOrPackedAndListsTheUnused)
{
    TempCourse course;
    // The scene names Index.HTM and anim.gif in a case that differs from the files: packed
    // index.htm and loose ANIM.GIF.
    WriteText(course, "struct_main.txt", Scene({"[v]", "type=html", "load=Index.HTM", "[g]", "type=gif", "load=anim.gif"}));
    WriteText(course, "packed/struct_show.txt", {"[show]", "type=form"});
    WriteText(course, "packed/index.htm", {"<img src=\"Pics\\A.PNG\">"});
    WriteText(course, "packed/pics/a.png", {"png"});
    WriteText(course, "packed/pics/a.cap", {"Подпись"});
    WriteText(course, "packed/pics/unused.png", {"png"});
    // The directory is packed into the course archive and its loose copies are removed, so these
    // files exist only inside the archive.
    course.packArchive("packed");
    QDir(course.filePath("packed")).removeRecursively();
    WriteText(course, "ANIM.GIF", {"gif"});
    // notes.txt is loose and nothing names it.
    WriteText(course, "notes.txt", {"черновик"});

    const std::string findings = Findings(CourseChecker().Check().diagnostics, {"missing-file", "missing-scene", "unused-file"});
    // This course has no lesson list, so its missing-file warning appears. The packed files are
    // reported by their archive paths in upper case. a.cap counts as unused because the page loads
    // the picture with img rather than linking to it.
    EXPECT_EQ(findings, Lines({"Content/Listem.lst:0 warning missing-file", "notes.txt:0 info unused-file",
                               "PICS/A.CAP:0 info unused-file", "PICS/UNUSED.PNG:0 info unused-file"}));
}

// A page's picture link opens the enlarged picture window, which reads the ".cap" beside it.
TEST(CourseChecker, CaptionsBesidePictureLinksAreUsed)
{
    TempCourse course;
    WriteText(course, "struct_main.txt", Scene({"[v]", "type=html", "load=a.htm"}));
    WriteText(course, "struct_show.txt", {"[show]", "type=form"});
    WriteText(course, "a.htm", {"<a href=\"pics\\big.jpg\">big</a>"});
    WriteText(course, "pics/big.jpg", {"jpg"});
    WriteText(course, "pics/big.cap", {"Подпись"});
    // The only finding is the missing lesson list. big.cap is not listed as unused, because the
    // page links to big.jpg.
    EXPECT_EQ(Findings(CourseChecker().Check().diagnostics, {"missing-file", "unused-file"}),
              Lines({"Content/Listem.lst:0 warning missing-file"}));
}

// A start scene missing both as a file and in the archive has no line to point at.
TEST(CourseChecker, MissingStartScenesAreErrorsWithoutALine)
{
    TempCourse course;
    WriteText(course, "struct_main.txt", kForm);
    EXPECT_EQ(Findings(CourseChecker().Check().diagnostics, {"missing-scene"}), "struct_show.txt:0 error missing-scene");
}
