#pragma once

#include "CourseFiles.h"
#include "CoursePages.h"
#include "SearchWords.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace player {

// One page a query found, with what ranks it.
struct SearchHit {
    int page = 0;           // index into SearchIndex::Pages()
    int wordsFound = 0;     // how many of the query's words the page has
    int wordsInTitle = 0;   // how many of them its title has
    int span = 0;           // words from the first to the last of the closest group of them
    int anchor = -1;        // the first word of that group in the body (counting from 0), -1: none
};

// A line of a page around the words found, and where in it the words that matched stand.
struct SearchContext {
    QString line;
    QList<WordSpan> marks;
};

// The context's line with every marked word between `before` and `after`; `escape`, when given,
// is applied to the line's own text (such as HTML escaping), not to the marks.
QString MarkedLine(const SearchContext& context, const QString& before, const QString& after,
                   QString (*escape)(const QString&) = nullptr);

// The word index of a course's pages: every word of every title and body, folded, with the pages
// and places it stands at. The pages' text is not kept (that would make the index larger than
// the pages): a line of context is cut from the page as read again. Queries match words by
// their beginning; results come with all words before some, words in the title before words
// only in the body, and closer words first.
class SearchIndex {
public:
    struct Page {
        QString name;
        QString scene;
        QString view;
        QString title;
        int titleWords = 0;  // places below this are in the title
    };

    SearchIndex() = default;
    // `sources` are the files the pages were read from, kept to tell later whether the index is
    // still current.
    static SearchIndex Build(QList<CoursePage> pages, QList<CourseFiles::Source> sources = {});

    QList<SearchHit> Find(const QString& query) const;
    // The line around the hit's words in `body`, the page's body text as read now (see
    // CoursePageBody); a page that changed since it was indexed gives a line all the same.
    static SearchContext Context(const SearchHit& hit, const QStringList& queryWords, const QString& body);

    const QList<Page>& Pages() const { return pages_; }
    const QList<CourseFiles::Source>& Sources() const { return sources_; }
    qsizetype TermCount() const { return terms_.size(); }

    // The index as bytes, and back; nothing when the bytes are not a whole index.
    QByteArray ToBytes() const;
    static std::optional<SearchIndex> FromBytes(const QByteArray& bytes);

private:
    struct Occurrence {
        int page;
        int place;
        int word;  // which word of the query
    };

    // Where each query word (by its beginning) stands, sorted by page and place.
    std::vector<Occurrence> Occurrences(const QStringList& queryWords) const;
    void AddOccurrences(int term, int word, std::vector<Occurrence>& into) const;
    SearchHit Rank(const Occurrence* begin, const Occurrence* end, int wordCount) const;

    QList<Page> pages_;
    QList<CourseFiles::Source> sources_;
    QStringList terms_;              // sorted
    std::vector<quint32> postings_;  // per term: where its list starts in `lists_`; one more at the end
    QByteArray lists_;
};

}  // namespace player
