#include "SearchCommand.h"

#include "PathUtils.h"
#include "SearchIndexCache.h"

#include <QDir>
#include <QTextStream>
#include <cstdio>

namespace player {

namespace {

const char* const kSearchHelp =
    "usage: course-tool search COURSE_FOLDER WORDS...\n"
    "\n"
    "Finds the pages of the course that hold the words, as the player's course search does, and\n"
    "prints them best first, one a line: the page (relative to COURSE_FOLDER), its title and a\n"
    "line of its text with the words found between [ and ], separated by tabs. Pages with all\n"
    "the words come first, then words in the title, then words close together. A word matches\n"
    "every word it begins, without regard to case, and \"ё\" counts as \"е\". The index is kept\n"
    "in the player's cache folder and used again while the course's files are unchanged. Exits\n"
    "with status 1 when no page has any of the words.\n";

}  // namespace

namespace SearchCommand {

int Run(const QStringList& args)
{
    if (args.contains("--help") || args.contains("-h")) {
        std::fputs(kSearchHelp, stdout);
        return 0;
    }
    if (args.size() < 2) {
        std::fputs(kSearchHelp, stderr);
        return 2;
    }
    if (!QDir(args[0]).exists()) {
        QTextStream(stderr) << QStringLiteral("course-tool: no folder \"%1\"\n").arg(args[0]);
        return 2;
    }
    const SearchIndex index = SearchIndexCache(args[0]).LoadOrBuild();
    SetProgramFolder(args[0]);
    const QString query = args.mid(1).join(u' ');
    const QList<SearchHit> hits = index.Find(query);
    const QStringList words = QueryWords(query);
    QTextStream out(stdout);
    for (const SearchHit& hit : hits) {
        const SearchIndex::Page& page = index.Pages()[hit.page];
        out << QStringLiteral("%1\t%2\t%3\n")
                          .arg(page.name, page.title,
                               MarkedLine(SearchIndex::Context(hit, words, CoursePageBody(page.name)), "[", "]"));
    }
    return hits.isEmpty() ? 1 : 0;
}

}  // namespace SearchCommand

}  // namespace player
