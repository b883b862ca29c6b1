/*
 * Tests SearchIndexCache and SearchIndex on a course whose pages are reached only through its
 * scene files: the main scene opens a reference scene, whose tree file and links lead to the
 * pages. The cache builds the index, keeps it in the file at FilePath(), and LoadCurrent returns
 * it only while no page has changed. LoadOrBuild returns the kept index or builds a new one. Found
 * turns hits into page names in the order Find returns them.
 */
#include "CodePage.h"
#include "QtPrinters.h"
#include "SearchIndexCache.h"
#include "TempCourse.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace player;

namespace {

QByteArray Ansi(const char* utf8)
{
    return CodePage::ToAnsi(QString::fromUtf8(utf8));
}

// A course whose main scene opens a reference scene from the archive: a tree of two pages beside
// a view, and a page in a subfolder reached only by a link, loose and in UTF-8.
class CourseSearchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The button's form_show action is the only path to struct_ref.txt, which exists only
        // inside the archive.
        course.writeFile("struct_main.txt", "[main]\r\ntype=form\r\n[go]\r\ntype=button\r\naction=form_show*struct_ref.txt\r\n");
        // The tree loads its captions from ref\topics.txt and shows the chosen page in the html
        // view named page.
        course.writeFile("src/struct_ref.txt", "[ref]\r\ntype=form\r\n[topics]\r\ntype=tree\r\nload=ref\\topics.txt\r\n"
                                               "action=html_load*page*insert\r\n[page]\r\ntype=html\r\nlink_tree=topics\r\n");
        // Lines are caption;path. Глава has no path and only groups the indented line below it.
        // The #top anchor is dropped from the page name.
        course.writeFile("src/ref/topics.txt", Ansi("Введение;ref\\intro.htm\r\nГлава\r\n\tОкна;ref\\windows.htm#top\r\n"));
        // The relative link resolves against the page's folder, to ref\sub\deep.htm.
        course.writeFile("src/ref/intro.htm",
                         Ansi("<title>Введение</title><p>Курс о таблицах. <a href=\"sub/deep.htm\">Дальше</a></p>"));
        // This link leads back to a page already found, so it adds no fourth page.
        course.writeFile("src/ref/windows.htm", Ansi("<p>Окно и меню.</p><a href=\"../ref/intro.htm\">назад</a>"));
        course.packArchive("src");
        // Written after packing, so this page stays loose and is read as UTF-8 because of its meta
        // charset.
        course.writeFile("ref/sub/deep.htm", QString::fromUtf8("<meta charset=\"utf-8\"><title>Глубоко</title>Ёжик в тумане")
                                                 .toUtf8());
    }

    QStringList Found(const SearchIndex& index, const char* query)
    {
        QStringList names;
        for (const SearchHit& hit : index.Find(QString::fromUtf8(query)))
            names << index.Pages()[hit.page].name;
        return names;
    }

    TempCourse course;
};

}  // namespace

TEST_F(CourseSearchTest, ReadsThePagesTheScenesTreesAndLinksReach)
{
    const SearchIndex index = SearchIndexCache(course.path()).Build();
    ASSERT_EQ(index.Pages().size(), 3);
    struct Expected {
        QString name, title;
    };
    // Tree pages come first in tree order, then pages reached by links. windows.htm has no title
    // tag, so its caption is used instead.
    const Expected expected[] = {{"ref\\intro.htm", QString::fromUtf8("Введение")},
                                 {"ref\\windows.htm", QString::fromUtf8("Окна")},  // the tree's caption
                                 {"ref\\sub\\deep.htm", QString::fromUtf8("Глубоко")}};
    for (int i = 0; i < 3; ++i) {
        const SearchIndex::Page& page = index.Pages()[i];
        EXPECT_EQ(page.name, expected[i].name);
        EXPECT_EQ(page.title, expected[i].title);
        EXPECT_EQ(page.scene, "struct_ref.txt");
        EXPECT_EQ(page.view, "page") << "the view of the tree, for a linked page too";
    }
    // The query matches таблицах in another form, and plain е matches Ё in the next check.
    EXPECT_EQ(Found(index, "таблица"), QStringList({"ref\\intro.htm"})) << "a page in the archive, Windows-1251";
    EXPECT_EQ(Found(index, "ежик"), QStringList({"ref\\sub\\deep.htm"})) << "a loose page in UTF-8";
}

TEST_F(CourseSearchTest, KeepsTheIndexUntilAPageChanges)
{
    // LoadOrBuild and LoadCurrent can be called on a const cache even though building writes the
    // index file.
    const SearchIndexCache cache(course.path());
    EXPECT_FALSE(cache.LoadCurrent());
    cache.LoadOrBuild();
    ASSERT_TRUE(cache.LoadCurrent()) << "kept in " << cache.FilePath().toStdString();

    course.writeFile("ref/sub/deep.htm", QString::fromUtf8("<meta charset=\"utf-8\">Медведь в тумане").toUtf8());
    EXPECT_FALSE(cache.LoadCurrent());
    const SearchIndex rebuilt = cache.LoadOrBuild();
    EXPECT_EQ(Found(rebuilt, "медведь"), QStringList({"ref\\sub\\deep.htm"}));
    EXPECT_TRUE(Found(rebuilt, "ежик").isEmpty());
    ASSERT_TRUE(cache.LoadCurrent());

    // A loose file put in front of an archive member changes what the course shows.
    course.writeFile("ref/windows.htm", Ansi("<p>Новое окно.</p>"));
    EXPECT_FALSE(cache.LoadCurrent());
    EXPECT_EQ(Found(cache.LoadOrBuild(), "новое"), QStringList({"ref\\windows.htm"}));
}

TEST_F(CourseSearchTest, ADamagedIndexFileIsBuiltAgain)
{
    const SearchIndexCache cache(course.path());
    cache.LoadOrBuild();
    QFile file(cache.FilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    // Flips every bit of the middle byte, so the kept file is damaged but still the same size.
    bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0xFF);
    file.seek(0);
    file.write(bytes);
    file.close();

    EXPECT_FALSE(cache.LoadCurrent());
    EXPECT_EQ(Found(cache.LoadOrBuild(), "окно"), QStringList({"ref\\windows.htm"}));
    EXPECT_TRUE(cache.LoadCurrent());
}
