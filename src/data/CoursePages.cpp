/*
 * Finds the pages a course shows by walking its files breadth-first, starting from fixed start
 * scenes. Each scene file is read as an INI file, and every object in it is checked: an HTML view
 * or a tree's item file names pages, and any key's action text can name more scenes or pages. All
 * queued scenes are read before the first page, and each page's links then queue further pages in
 * the same scene and view. The case-folded seen-sets make sure each scene and page is read once,
 * so the first place that names a page decides where it shows.
 */
#include "CoursePages.h"

#include "AppError.h"
#include "CodePage.h"
#include "CourseFiles.h"
#include "HtmlPageText.h"
#include "IniFile.h"
#include "PathUtils.h"
#include "ResourceLoader.h"

#include <QRegularExpression>

namespace player {

namespace {

// Queued in this order, so a page named in the first start scene takes that scene and its view.
const char* const kStartScenes[] = {"struct_main.txt", "struct_show.txt"};

// The items of an action text in order: commands split at "//" (and at the ";" between the
// actions of a menu), their name and arguments at "*".
QStringList ActionItems(const QString& text)
{
    // Empty pieces are kept. For example, "html_load*main*a.htm//form_show*s2.txt" gives
    // ["html_load", "main", "a.htm", "form_show", "s2.txt"].
    static const QRegularExpression kSeparators(QStringLiteral("//|;|\\*"));
    QStringList items = text.split(kSeparators);
    for (QString& item : items)
        item = item.trimmed();
    return items;
}

bool IsPageName(const QString& name)
{
    // The match ignores case, so "INDEX.HTM" counts. A name still carrying "#anchor" does not,
    // which is why callers cut the anchor off first.
    const QString lower = name.toLower();
    return lower.endsWith(QLatin1String(".htm")) || lower.endsWith(QLatin1String(".html"));
}

// A name as the course writes it: "\" between folders.
QString CourseName(const QString& name)
{
    // Together with the case folding in AddPage, this lets "a/b.htm" and "A\\b.htm" count as one
    // page.
    return QString(name).replace(u'/', u'\\');
}

// The page a link of a page leads to, relative to the course folder like the page; "..\\" never
// leads above the course folder.
QString LinkTarget(const QString& link, const QString& page)
{
    // For the page "lessons\\p1.htm" the folder is "/lessons\\". A page with no "\\" gives just
    // "/". The leading "/" gives ResolveRelative a root, and mid(1) removes the first character of
    // its result again.
    const QString folder = QStringLiteral("/") + page.left(page.lastIndexOf(u'\\') + 1);
    return ResolveRelative(CourseName(link), folder).mid(1);
}

// The view a tree's entries are shown in: the one its action template loads pages into, else
// the HTML view linked to it (from either side).
QString ViewOfTree(const IniFile& ini, const QString& tree)
{
    const QStringList items = ActionItems(ini.ReadString(tree, QStringLiteral("action")));
    // The view is the item right after "html_load". If "html_load" is the last item, there is no
    // view and the search falls through to "link_html".
    const qsizetype load = items.indexOf(QStringLiteral("html_load"), 0);
    if (load >= 0 && load + 1 < items.size())
        return items[load + 1];
    const QString linked = ini.ReadString(tree, QStringLiteral("link_html"));
    if (!linked.isEmpty())
        return linked;
    // This is a reverse search: the first section whose "link_tree" or "link_tree_ex" names this
    // tree, compared without case.
    for (const QString& object : ini.SectionNames()) {
        for (const char* key : {"link_tree", "link_tree_ex"}) {
            if (ini.ReadString(object, QString::fromLatin1(key)).compare(tree, Qt::CaseInsensitive) == 0)
                return object;
        }
    }
    // When nothing loads into or links to the tree, its entries get an empty view.
    return {};
}

}  // namespace

QString CoursePageBody(const QString& name)
{
    try {
        // Checking existence first lets a missing page yield an empty body without reading
        // anything.
        return ResourceExists(name) ? ReadPageText(DecodePage(GetData(name))).body : QString();
    } catch (const AppError&) {
        return {};  // a damaged archive: the result shows without its line
    }
}

QList<CoursePage> CoursePages::Collect()
{
    for (const char* scene : kStartScenes)
        scenes_.enqueue(QString::fromLatin1(scene));
    // Reading a scene can queue more scenes through "form_show", so the queue is drained until no
    // new scene appears.
    while (!scenes_.isEmpty())
        ReadScene(scenes_.dequeue());
    // Pages are read only after all queued scenes, so the pages named in scenes keep the scene and
    // view that scene gave them.
    while (!pages_.isEmpty()) {
        const auto [name, shown] = pages_.dequeue();
        ReadPage(name, shown);
    }
    return std::move(found_);
}

void CoursePages::ReadScene(const QString& scene)
{
    // Names are case-folded, so "Struct_Main.txt" and "struct_main.txt" are read once. A scene is
    // marked before it is read, so a cycle of "form_show" commands ends and an unreadable scene is
    // not tried again.
    if (scenesSeen_.contains(scene.toCaseFolded()))
        return;
    scenesSeen_.insert(scene.toCaseFolded());
    const std::optional<QByteArray> bytes = files_.Read(scene);
    if (!bytes)
        return;
    const IniFile ini = IniFile::FromBytes(*bytes);
    for (const QString& object : ini.SectionNames())
        ReadObject(ini, scene, object);
}

void CoursePages::ReadObject(const IniFile& ini, const QString& scene, const QString& object)
{
    const QString type = ini.ReadString(object, QStringLiteral("type")).toLower();
    const QString load = ini.ReadString(object, QStringLiteral("load"));
    // An HTML view that loads a page is itself the view of that page. A tree's entries show in the
    // view that ViewOfTree finds.
    if (type == QLatin1String("html") && IsPageName(load))
        AddPage(load, {scene, object, {}});
    else if ((type == QLatin1String("tree") || type == QLatin1String("tree_ex")) && !load.isEmpty())
        ReadItemFile(load, {scene, ViewOfTree(ini, object), {}});
    // Every key of the object is scanned as action text, not only "action", so a "form_show" or
    // "html_load" in any key counts.
    for (const QString& key : ini.KeyNames(object))
        ReadActions(ini.ReadString(object, key), scene);
}

// Each line of an item file is an indented caption, then ";" and the entry's link.
void CoursePages::ReadItemFile(const QString& name, const Shown& shown)
{
    const std::optional<QByteArray> bytes = files_.Read(name);
    if (!bytes)
        return;
    static const QRegularExpression kLineBreaks(QStringLiteral("\r\n|\r|\n"));
    for (const QString& line : CodePage::DecodeText(*bytes).split(kLineBreaks)) {
        const qsizetype semicolon = line.indexOf(u';');
        // A line without ";" gives an empty link, which IsPageName rejects. For example, "
        // Intro;pages\\intro.htm#top" adds "pages\\intro.htm" with the caption "Intro".
        const QString link = semicolon < 0 ? QString() : line.mid(semicolon + 1).trimmed();
        if (IsPageName(link.section(u'#', 0, 0)))
            AddPage(link.section(u'#', 0, 0), {shown.scene, shown.view, line.left(semicolon).trimmed()});
    }
}

void CoursePages::ReadActions(const QString& text, const QString& scene)
{
    const QStringList items = ActionItems(text);
    // The loop stops before the last item because each command needs the items after it.
    // "form_show" takes the next item as a scene. "html_load" takes the next item as a view and
    // the one after as a page, so "html_load*main*a.htm" gives view "main" and page "a.htm".
    for (qsizetype i = 0; i + 1 < items.size(); ++i) {
        if (items[i].compare(QLatin1String("form_show"), Qt::CaseInsensitive) == 0 && !items[i + 1].isEmpty())
            scenes_.enqueue(items[i + 1]);
        else if (items[i].compare(QLatin1String("html_load"), Qt::CaseInsensitive) == 0 && i + 2 < items.size()
                 && IsPageName(items[i + 2]))
            AddPage(items[i + 2], {scene, items[i + 1], {}});
    }
}

void CoursePages::AddPage(const QString& name, const Shown& shown)
{
    const QString page = CourseName(name);
    // The first naming wins: a later naming with another scene, view or caption is dropped.
    if (pagesSeen_.contains(page.toCaseFolded()))
        return;
    pagesSeen_.insert(page.toCaseFolded());
    pages_.enqueue({page, shown});
}

void CoursePages::ReadPage(const QString& name, const Shown& shown)
{
    // A page that cannot be read is left out of the result.
    const std::optional<QByteArray> bytes = files_.Read(name);
    if (!bytes)
        return;
    PageText text = ReadPageText(DecodePage(*bytes));
    for (const QString& link : text.links) {
        // A "$" link carries action text, which runs in the scene of the page that holds it.
        if (link.startsWith(u'$')) {
            ReadActions(link.mid(1), shown.scene);
            continue;
        }
        const QString target = link.section(u'#', 0, 0);
        // Links containing ":" (a scheme or a drive) and rooted links are skipped. Linked pages
        // inherit the scene and view but not the caption.
        if (IsPageName(target) && !target.contains(u':') && !target.startsWith(u'/'))
            AddPage(LinkTarget(target, name), {shown.scene, shown.view, {}});
    }
    // The page's own title comes first, then the tree entry's caption, then the page name.
    const QString title = !text.title.isEmpty() ? text.title : !shown.caption.isEmpty() ? shown.caption : name;
    found_.append({name, shown.scene, shown.view, title, std::move(text.body)});
}

}  // namespace player
