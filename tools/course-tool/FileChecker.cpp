/*
 * Looks up the files that scenes name, reads the ones that refer to further files, and records
 * each file it finds as used in the shared CheckContext, reporting what is missing or unreadable
 * there. Check first runs Find, which picks the folder-only or the folder-or-archive lookup by
 * FileUse. Read then dispatches by use: pages are walked tag by tag, pictures get their caption
 * marked, strips have their pictures looked up, movies are parsed, and item files yield values for
 * action templates. pagesSeen_ lasts as long as the checker, so a page reached from several scenes
 * is read once. ReportUnused depends on those marks, so it belongs after every Check.
 */
#include "FileChecker.h"

#include "ActionChecker.h"
#include "AppError.h"
#include "ArchiveFormat.h"
#include "ArchiveReader.h"
#include "CodePage.h"
#include "EntryFile.h"
#include "FileIO.h"
#include "HtmlPageText.h"
#include "ItemFileTree.h"
#include "ListImg.h"
#include "swf/MovieDefinition.h"
#include "PathUtils.h"
#include "ResourceLoader.h"
#include "SkHtml.h"
#include "SkComboBox.h"
#include "SkListBox.h"
#include "swf/SwfError.h"

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <QUrl>

namespace player {

namespace {

// Files of a course folder that are the program's, not the course's.
bool IsProgramFile(const QString& courseFile)
{
    // Compared without regard to case; these two are left out of the unused-file report even when
    // nothing names them.
    return courseFile.compare(QLatin1String("interface.dat"), Qt::CaseInsensitive) == 0
           || courseFile.compare(QLatin1String("Drives/FlashEx.ocx"), Qt::CaseInsensitive) == 0;
}

// The folder of a page, against which its links are resolved.
QString FolderOf(const QString& page)
{
    // Uses whichever separator comes last and keeps it, so "pages\\a.htm" gives "pages\\"; with no
    // separator, -1 + 1 gives an empty folder.
    return page.left(std::max(page.lastIndexOf(u'\\'), page.lastIndexOf(u'/')) + 1);
}

// Links the viewer leaves to the shell or to the browser: web addresses, mail and the like.
bool IsExternal(const QString& link)
{
    // The pattern needs at least two characters before the colon, so "mailto:x" is external while
    // a drive path such as "C:/a.htm" is not.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    return scheme.match(link).hasMatch();
}

int LineOf(const QString& text, qsizetype offset, qsizetype& from, int& line)
{
    for (; from < offset; ++from) {
        if (text[from] == u'\n')
            ++line;
    }
    return line;
}

}  // namespace

// Movie and Loose files are sought only as loose files; every other use also accepts an archive
// member. A found file is marked used, which keeps it out of ReportUnused. A missing Optional file
// is a warning; any other missing file is an error.
bool FileChecker::Find(const QString& name, FileUse use, const Place& place)
{
    const bool loose = use == FileUse::Movie || use == FileUse::Loose;
    bool found = false;
    try {
        found = loose ? FileExists(ProgramPath(name)) : ResourceExists(name);
    } catch (const AppError& error) {  // a damaged archive
        context_.Report(place, "missing-file", QString::fromUtf8("Файл %1 не читается: %2").arg(name, error.text()));
        return false;
    }
    if (found) {
        context_.MarkUsed(name);
        return true;
    }
    const QString where = loose ? QString::fromUtf8("в папке курса (плеер ищет его только там)")
                                : QString::fromUtf8("ни в папке курса, ни в архиве");
    const auto severity = use == FileUse::Optional ? Diagnostic::Severity::Warning : Diagnostic::Severity::Error;
    context_.Report(place, "missing-file", severity, QString::fromUtf8("Файл %1 не найден %2.").arg(name, where));
    return false;
}

// An empty name is skipped without a report, and a file that is not found is not read. A read
// error surfaces here as an AppError and is reported once.
std::vector<FileChecker::ItemValue> FileChecker::Check(const QString& name, FileUse use, const Place& place,
                                                       const PageLinks& links)
{
    if (name.isEmpty() || !Find(name, use, place))
        return {};
    try {
        return Read(name, use, place, links);
    } catch (const AppError& error) {  // a damaged archive member
        context_.Report(place, "missing-file", QString::fromUtf8("Файл %1 не читается: %2").arg(name, error.text()));
        return {};
    }
}

// Only the three item uses return values; every other use yields an empty list.
std::vector<FileChecker::ItemValue> FileChecker::Read(const QString& name, FileUse use, const Place& place,
                                                      const PageLinks& links)
{
    switch (use) {
    case FileUse::Page:
        CheckPages(name, links);
        break;
    case FileUse::Picture:
        MarkCaption(name);
        break;
    case FileUse::ListItems:
    case FileUse::ComboItems:
    case FileUse::TreeItems:
        return ItemValues(name, use);
    case FileUse::Strip:
        CheckStrip(name);
        break;
    case FileUse::Movie:
        CheckMovie(name, place);
        break;
    case FileUse::Resource:
    case FileUse::Optional:
    case FileUse::Loose:
        break;
    }
    return {};
}

// Looks the movie up as a loose file itself, because it is also called directly. The parsed
// definition is discarded: only whether parsing throws matters, and both error types are reported
// as bad-movie.
void FileChecker::CheckMovie(const QString& name, const Place& place)
{
    if (!Find(name, FileUse::Loose, place))
        return;
    context_.CountFileRead();
    try {
        swf::MovieDefinition::fromBytes(ReadWholeFile(ProgramPath(name)));
    } catch (const swf::SwfError& error) {
        context_.Report(place, "bad-movie", QString::fromUtf8("Не удалось открыть фильм %1: %2").arg(name, error.text()));
    } catch (const AppError& error) {
        context_.Report(place, "bad-movie", QString::fromUtf8("Не удалось открыть фильм %1: %2").arg(name, error.text()));
    }
}

// Item lines are numbered from 1 so that a template filled with a value is reported at that
// value's own line. Lines that yield an empty value are skipped.
std::vector<FileChecker::ItemValue> FileChecker::ItemValues(const QString& name, FileUse use)
{
    const QStringList lines = ReadEntryLines(name);
    context_.CountFileRead();
    std::vector<ItemValue> values;
    for (int i = 0; i < lines.size(); ++i) {
        const QString value = use == FileUse::ListItems    ? TSkListBox::ValueOfLine(lines[i])
                              : use == FileUse::ComboItems ? TSkComboBox::ValueOfLine(lines[i])
                                                           : ItemFileTree::LinkOfLine(lines[i]);
        if (!value.isEmpty())
            values.push_back({value, {CheckContext::CourseFile(name), i + 1}});
    }
    return values;
}

// Each strip line names a thumbnail and a picture, and both are looked up at that line.
void FileChecker::CheckStrip(const QString& name)
{
    const QStringList lines = ReadEntryLines(name);
    context_.CountFileRead();
    for (int i = 0; i < lines.size(); ++i) {
        const Place place{CheckContext::CourseFile(name), i + 1};
        const auto [thumbnail, picture] = TListImg::StripFiles(lines[i]);
        Find(thumbnail, FileUse::Resource, place);
        Find(picture, FileUse::Resource, place);
    }
}

// Pages reach other pages through their links; each page is read once.
void FileChecker::CheckPages(const QString& first, const PageLinks& links)
{
    // Depth-first, because takeLast takes the newest link. A page may be queued more than once;
    // CheckPage skips repeats.
    QStringList pending{first};
    while (!pending.isEmpty())
        CheckPage(pending.takeLast(), links, pending);
}

void FileChecker::CheckPage(const QString& page, const PageLinks& links, QStringList& pending)
{
    // The seen set is keyed in lower case because lookup ignores case, so "A.htm" and "a.htm"
    // count as one page.
    const QString courseFile = CheckContext::CourseFile(page);
    if (pagesSeen_.contains(courseFile.toLower()))
        return;
    pagesSeen_.insert(courseFile.toLower());
    const QString html = DecodePage(GetData(page));
    context_.CountFileRead();
    // The tag pattern needs whitespace after the tag name, so tags without attributes are never
    // matched. Only one of the three value groups (double-quoted, single-quoted or bare) captures
    // anything, so concatenating them gives the value.
    static const QRegularExpression tag(QStringLiteral("<([A-Za-z]+)\\s([^>]*)>"));
    static const QRegularExpression attribute(QStringLiteral(
        "\\b(src|href|background)\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s>]+))"),
        QRegularExpression::CaseInsensitiveOption);
    const QString folder = FolderOf(ProgramPath(page));
    // State for LineOf; it stays valid because globalMatch returns tags in ascending order.
    qsizetype counted = 0;
    int line = 1;
    for (const QRegularExpressionMatch& t : tag.globalMatch(html)) {
        const Place place{courseFile, LineOf(html, t.capturedStart(), counted, line)};
        const bool anchor = t.captured(1).compare(QLatin1String("a"), Qt::CaseInsensitive) == 0;
        for (const QRegularExpressionMatch& a : attribute.globalMatch(t.captured(2))) {
            QString value = a.captured(2) + a.captured(3) + a.captured(4);
            // Percent escapes are decoded only when present, so "my%20pic.gif" becomes "my
            // pic.gif".
            if (value.contains(u'%'))
                value = QUrl::fromPercentEncoding(value.toUtf8());
            // An anchor's href goes through the page-link rules, even when it is empty. Every
            // other src, href or background value is looked up as a resource relative to the
            // page's folder.
            if (anchor && a.captured(1).compare(QLatin1String("href"), Qt::CaseInsensitive) == 0)
                CheckPageLink(value, folder, place, links, pending);
            else if (!value.isEmpty() && !IsExternal(value))
                Find(ProgramPath(ResolveRelative(value, folder)), FileUse::Resource, place);
        }
    }
}

// A link of a page as the view treats a click on it: an action, a picture shown enlarged, another
// page; anything else goes to the shell and is not the course's.
void FileChecker::CheckPageLink(const QString& link, const QString& folder, const Place& place,
                                const PageLinks& links, QStringList& pending)
{
    // An action link loses its first character. With the prefix "view", the link "Xrun" is checked
    // as "view*run".
    const TSkHtml::LinkKind kind = TSkHtml::KindOfLink(link);
    if (kind == TSkHtml::LinkKind::Action) {
        if (links.actions)
            links.actions->Check(links.prefix.isEmpty() ? link.mid(1) : links.prefix + u'*' + link.mid(1), place);
        return;
    }
    if (kind == TSkHtml::LinkKind::Other || IsExternal(link))
        return;
    // The fragment is cut before lookup: "b.htm#top" is looked up as "b.htm".
    const QString file = ProgramPath(ResolveRelative(link.section(u'#', 0, 0), folder));
    if (!Find(file, FileUse::Resource, place))
        return;
    if (kind == TSkHtml::LinkKind::Picture)
        MarkCaption(file);
    else
        pending.append(file);
}

// The enlarged picture window shows the first line of the ".cap" file beside a picture.
void FileChecker::MarkCaption(const QString& picture)
{
    // A dot counts as the extension only if it lies after the folder part. "a\\b.jpg" gives
    // "a\\b.cap", but "a\\.jpg" (dot 2, folder length 2) gives "a\\.jpg.cap". A missing caption is
    // not reported.
    const qsizetype dot = picture.lastIndexOf(u'.');
    const QString caption = (dot > FolderOf(picture).size() ? picture.left(dot) : picture) + QStringLiteral(".cap");
    if (ResourceExists(caption))
        context_.MarkUsed(caption);
}

// Loose files come first, relative to the course folder and sorted without regard to case. If the
// archive is absent or cannot be opened, only loose files are reported.
void FileChecker::ReportUnused()
{
    const QDir folder(ProgramFolder());
    QDirIterator files(ProgramFolder(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    QStringList names;
    while (files.hasNext())
        names.append(folder.relativeFilePath(files.next()));
    names.sort(Qt::CaseInsensitive);
    for (const QString& name : names)
        ReportUnused(name);
    try {
        if (!Archive().OpenIfPresent(ProgramPath(QStringLiteral("interface.dat"))))
            return;
    } catch (const AppError&) {
        return;
    }
    const auto& entries = Archive().Entries();
    QSet<int> walked;  // a damaged index must not send the walk round in circles
    // The lambda receives itself so that it can recurse. A folder entry's offset holds the index
    // of its child folder, and member names are joined with "/".
    const auto walk = [&](const auto& self, int folderIndex, const QString& prefix) -> void {
        if (walked.contains(folderIndex))
            return;
        walked.insert(folderIndex);
        const ArchiveReader::Folder& record = Archive().Folders()[size_t(folderIndex)];
        for (qint32 e = record.firstEntry; e < record.firstEntry + record.entryCount; ++e) {
            const ArchiveReader::Entry& entry = entries[size_t(e)];
            const QString name = prefix + CodePage::FromAnsi(entry.name);
            if (entry.kind == ArchiveFormat::kKindFolder)
                self(self, entry.offset, name + u'/');
            else if (entry.kind == ArchiveFormat::kKindFile)
                ReportUnused(name);
        }
    };
    walk(walk, Archive().RootFolder(), QString());
}

void FileChecker::ReportUnused(const QString& courseFile)
{
    if (!IsProgramFile(courseFile) && !context_.IsUsed(courseFile))
        context_.Report({courseFile, 0}, "unused-file", QString::fromUtf8("На файл %1 ничто не ссылается.").arg(courseFile));
}

}  // namespace player
