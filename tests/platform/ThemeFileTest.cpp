/*
 * Tests ThemeFile, which reads a theme file into a style sheet only when its bytes decode as text,
 * and WithScopedSelectors, which rewrites type selectors of the course's control classes. Files
 * are written into a TempCourse directory and read back. Binary, empty or whitespace-only content
 * gives no theme and an empty sheet instead of an error.
 */
#include "CodePage.h"
#include "TempCourse.h"
#include "ThemeFile.h"

#include <gtest/gtest.h>

using namespace player;

namespace {

const QString kSheet = QString::fromUtf8("/* синяя тема */\nQWidget { background-color: #336699; }\n");

}  // namespace

TEST(ThemeFileTest, ReadsStyleSheetsAndQuietlyIgnoresEverythingElse)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        QString sheet;  // empty: no theme
    };
    const Case cases[] = {
        {"utf-8", kSheet.toUtf8(), kSheet},
        {"utf-8 with byte-order mark", "\xEF\xBB\xBF" + kSheet.toUtf8(), kSheet},
        {"windows-1251", CodePage::ToAnsi(kSheet), kSheet},
        {"binary with zero bytes", QByteArray("TPF0\0\0\x01skin", 11), {}},
        {"binary without zero bytes", "\x01\x02\x03\xFF\xFE skin data", {}},
        {"empty", "", {}},
        {"blank", " \r\n\t\n", {}},
    };
    TempCourse course;
    for (const Case& c : cases) {
        course.writeFile("theme.qss", c.bytes);
        const ThemeFile theme(course.filePath("theme.qss"));
        EXPECT_EQ(theme.HasTheme(), !c.sheet.isEmpty()) << c.name;
        EXPECT_EQ(theme.StyleSheet(), c.sheet) << c.name;
    }
}

TEST(ThemeFileTest, ReadsByWindowsStylePathAndKeepsThePathAsGiven)
{
    TempCourse course;
    course.writeFile("Skins/Blue.qss", kSheet.toUtf8());
    // The path uses different letter case and backslashes from the file actually written, so the
    // file is found by case-insensitive, Windows-style lookup.
    const QString path = course.path() + "SKINS\\blue.QSS";

    const ThemeFile theme(path);
    EXPECT_TRUE(theme.HasTheme());
    EXPECT_EQ(theme.StyleSheet(), kSheet);
    // Path() returns the string as given, not the resolved file name.
    EXPECT_EQ(theme.Path(), path);

    EXPECT_FALSE(ThemeFile(course.path() + "Skins\\missing.qss").HasTheme());
}

// Themes name our control classes as written in courses; the sheet Qt gets names them in our
// namespace, and nothing but type selectors changes.
TEST(ThemeFileTest, TypeSelectorsOfOurClassesAreScoped)
{
    // Type selectors such as TSkPanel and TSkButton, including after "." and ">", gain the
    // player-- prefix. Ids, other names, comments, quoted strings and property values stay as
    // written. An unterminated block still has its selector rewritten.
    const std::pair<const char*, const char*> cases[] = {
        {"TSkPanel[themeObject=\"TSkX\"] { color: red; }", "player--TSkPanel[themeObject=\"TSkX\"] { color: red; }"},
        {"QWidget TSkButton:hover, TSkLabel>TSkPic{x:T1}", "QWidget player--TSkButton:hover, player--TSkLabel>player--TSkPic{x:T1}"},
        {"#TSkName, .TSkButton, Tiny, /* TSkPanel */ \"TSkPanel\"", "#TSkName, .player--TSkButton, Tiny, /* TSkPanel */ \"TSkPanel\""},
        {"TSkPanel { unterminated", "player--TSkPanel { unterminated"},
    };
    for (const auto& [sheet, scoped] : cases)
        EXPECT_EQ(ThemeFile::WithScopedSelectors(sheet), scoped) << sheet;
}
