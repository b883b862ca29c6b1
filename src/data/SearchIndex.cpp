/*
 * Builds a full-text index of course pages and answers prefix queries from it. Build folds each
 * page's title and body into words numbered by place, title first, and keeps for each term a
 * compressed list of its pages and places. Terms are sorted, so a query word reaches every term it
 * starts with by binary search. Find gathers the occurrences of the query words and ranks each
 * page by the words it holds, how many of them are in its title and the shortest run that holds
 * them all. Context and MarkedLine turn a hit into a marked excerpt, and ToBytes and FromBytes
 * store the index with the same variable-length numbers the lists use.
 */
#include "SearchIndex.h"

#include "TextUtils.h"

#include <QVarLengthArray>
#include <algorithm>
#include <numeric>
#include <string>
#include <tuple>
#include <unordered_map>

namespace player {

namespace {

// Words are looked up while a page is read without making a string of each. The hash is FNV-1a:
// words are short, and it costs far less than Qt's string hash.
struct ViewHash {
    using is_transparent = void;
    // Both a QString key and a looked-up QStringView reach this as a view, so they hash alike.
    // With is_transparent on both hash and equality, find takes a QStringView without building a
    // QString.
    size_t operator()(QStringView text) const
    {
        quint64 hash = 14695981039346656037ULL;
        for (const QChar c : text)
            hash = (hash ^ c.unicode()) * 1099511628211ULL;
        return size_t(hash);
    }
};
struct ViewEqual {
    using is_transparent = void;
    bool operator()(QStringView a, QStringView b) const { return a == b; }
};
using TermIds = std::unordered_map<QString, int, ViewHash, ViewEqual>;

// Numbers are written in seven-bit groups, lowest first, the top bit telling that more follow.
void PutNumber(QByteArray& bytes, quint64 number)
{
    // Example: 300 is written as 0xAC (its low seven bits 0x2C with the top bit set), then 0x02.
    while (number >= 0x80) {
        bytes += char((number & 0x7F) | 0x80);
        number >>= 7;
    }
    bytes += char(number);
}

// Fails when the input ends before a byte without the top bit, or when ten bytes pass without one.
// Either way, `at` is left after the bytes it read.
bool GetNumber(const char*& at, const char* end, quint64& number)
{
    number = 0;
    for (int shift = 0; at < end && shift < 64; shift += 7) {
        const auto byte = quint8(*at++);
        number |= quint64(byte & 0x7F) << shift;
        if (!(byte & 0x80))
            return true;
    }
    return false;
}

void PutText(QByteArray& bytes, const QString& text)
{
    // The length counts UTF-8 bytes, not characters, so Reader::Bytes takes exactly that many
    // back.
    const QByteArray utf8 = text.toUtf8();
    PutNumber(bytes, quint64(utf8.size()));
    bytes += utf8;
}

// Reads what PutNumber and PutText wrote; after the first read that runs past the end every
// further read fails too.
class Reader {
public:
    explicit Reader(const QByteArray& bytes) : at_(bytes.constData()), end_(at_ + bytes.size()) {}

    bool Ok() const { return ok_; }
    bool AtEnd() const { return at_ == end_; }

    // A value above `limit` fails like a short read, and a failed read returns 0. Callers can
    // therefore keep reading and check Ok once.
    quint64 Number(quint64 limit = std::numeric_limits<quint32>::max())
    {
        quint64 number = 0;
        ok_ = ok_ && GetNumber(at_, end_, number) && number <= limit;
        return ok_ ? number : 0;
    }
    QByteArray Bytes()
    {
        // The limit is the number of bytes left, so a length taken from bad data never carries the
        // copy past the end.
        const quint64 size = Number(quint64(end_ - at_));
        if (!ok_)
            return {};
        const QByteArray bytes(at_, qsizetype(size));
        at_ += size;
        return bytes;
    }
    QString Text() { return QString::fromUtf8(Bytes()); }

private:
    const char* at_;
    const char* end_;
    bool ok_ = true;
};

// Cyrillic and Latin letters, which make nearly all of a course's text, are folded here;
// anything else as FoldForSearch folds it.
QChar Folded(QChar c)
{
    const char16_t u = c.unicode();
    // Uppercase ASCII letters and Cyrillic А–Я lie 0x20 below their lowercase forms: U+0414
    // becomes U+0434.
    if ((u >= u'A' && u <= u'Z') || (u >= u'А' && u <= u'Я'))
        return QChar(char16_t(u + 0x20));
    if (u == u'ё' || u == u'Ё')
        return QChar(u'е');
    if (u < 0x80 || (u >= u'а' && u <= u'я'))
        return c;
    const QChar folded = c.toCaseFolded();
    return folded == u'ё' ? QChar(u'е') : folded;
}

bool IsWordCharacter(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80)
        return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9');
    // The Cyrillic block U+0410–U+044F is tested before the general check; ё (U+0451) lies outside
    // it and passes through isLetterOrNumber.
    return (u >= u'А' && u <= u'я') || c.isLetterOrNumber();
}

// Collects the places of each term of one page, then writes them to the terms' lists.
class PageTerms {
public:
    // Adds the words of the text, folded, at the places from `place` on.
    void AddWords(QStringView text, TermIds& ids, int& place)
    {
        // Each pass skips to the next word and takes it whole. A pass that finds no word has
        // reached the end of the text.
        for (qsizetype i = 0; i < text.size();) {
            while (i < text.size() && !IsWordCharacter(text[i]))
                ++i;
            word_.clear();
            while (i < text.size() && IsWordCharacter(text[i]))
                word_.push_back(Folded(text[i++]).unicode());
            if (word_.empty())
                break;
            // The word is looked up as a view of the reused buffer. Only a new term is copied into
            // the map, taking the next free id and an empty places_ slot of that id.
            const QStringView word(word_);
            auto it = ids.find(word);
            if (it == ids.end()) {
                it = ids.emplace(word.toString(), int(ids.size())).first;
                places_.emplace_back();
            }
            std::vector<int>& places = places_[it->second];
            // Empty places mean the term has not yet occurred on this page, because WritePage
            // empties them; touched_ therefore gets each term once per page.
            if (places.empty())
                touched_.push_back(it->second);
            // The counter runs on across calls, so body places follow the title's and each term's
            // places on a page ascend.
            places.push_back(place++);
        }
    }

    // Writes the page to the list of every term it has: the page (as the step from the page
    // before in that list), how many times, and the places (each as the step from the one before).
    void WritePage(int page, std::vector<QByteArray>& lists, std::vector<int>& lastPage)
    {
        // A term first seen on this page gets -1 as its last page, so its first step is page + 1
        // and no step is ever 0. Example: a term on pages 3 and 7 gets steps 4 and 4.
        lists.resize(places_.size());
        lastPage.resize(places_.size(), -1);
        for (const int term : touched_) {
            std::vector<int>& places = places_[term];
            QByteArray& list = lists[term];
            PutNumber(list, quint64(page - lastPage[term]));
            lastPage[term] = page;
            PutNumber(list, quint64(places.size()));
            // Example: places 2, 5 and 9 are written as 2, 3 and 4.
            int previous = 0;
            for (const int place : places) {
                PutNumber(list, quint64(place - previous));
                previous = place;
            }
            places.clear();
        }
        touched_.clear();
    }

private:
    std::u16string word_;
    std::vector<std::vector<int>> places_;  // by term
    std::vector<int> touched_;             // the terms the page has, in order of first place
};

bool HitBefore(const SearchHit& a, const SearchHit& b)
{
    // Negating the counts puts more words found first, then more of them in the title, then the
    // shorter span, then the lower page.
    return std::tuple(-a.wordsFound, -a.wordsInTitle, a.span, a.page)
           < std::tuple(-b.wordsFound, -b.wordsInTitle, b.span, b.page);
}

}  // namespace

QString MarkedLine(const SearchContext& context, const QString& before, const QString& after,
                   QString (*escape)(const QString&))
{
    // Marks must ascend and not overlap within context.line. Escaping applies to the line's pieces
    // only, never to `before` or `after`.
    const auto text = [&](qsizetype from, qsizetype length) {
        const QString piece = context.line.mid(from, length);
        return escape ? escape(piece) : piece;
    };
    QString line;
    qsizetype done = 0;
    for (const WordSpan& mark : context.marks) {
        line += text(done, mark.start - done) + before + text(mark.start, mark.length) + after;
        done = mark.start + mark.length;
    }
    return line + text(done, context.line.size() - done);
}

SearchIndex SearchIndex::Build(QList<CoursePage> pages, QList<CourseFiles::Source> sources)
{
    SearchIndex index;
    index.sources_ = std::move(sources);
    TermIds ids;
    std::vector<QByteArray> lists;
    std::vector<int> lastPage;
    PageTerms terms;
    for (int p = 0; p < pages.size(); ++p) {
        CoursePage& page = pages[p];
        // Title and body share one place counter. titleWords is the first body place, which Rank
        // and Context use to tell title from body.
        int place = 0;
        terms.AddWords(page.title, ids, place);
        const int titleWords = place;
        terms.AddWords(page.body, ids, place);
        terms.WritePage(p, lists, lastPage);
        index.pages_.append({std::move(page.name), std::move(page.scene), std::move(page.view), std::move(page.title),
                             titleWords});
    }
    // terms_ first holds the terms by id. They are then reordered by text, and each list is
    // appended in that order, so postings_[i] to postings_[i + 1] bounds the list of terms_[i].
    index.terms_.resize(qsizetype(ids.size()));
    for (auto& [term, id] : ids)
        index.terms_[id] = term;
    std::vector<int> order(ids.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) { return index.terms_[a] < index.terms_[b]; });
    QStringList sorted;
    sorted.reserve(index.terms_.size());
    for (int id : order) {
        sorted.append(index.terms_[id]);
        index.postings_.push_back(quint32(index.lists_.size()));
        index.lists_ += lists[id];
    }
    // The closing offset gives the last term its end.
    index.postings_.push_back(quint32(index.lists_.size()));
    index.terms_ = std::move(sorted);
    return index;
}

QList<SearchHit> SearchIndex::Find(const QString& query) const
{
    QList<SearchHit> hits;
    const QStringList words = QueryWords(query);
    if (words.isEmpty())
        return hits;
    // Occurrences come sorted by page, so each run of one page becomes one hit.
    const std::vector<Occurrence> found = Occurrences(words);
    for (size_t i = 0; i < found.size();) {
        size_t j = i;
        while (j < found.size() && found[j].page == found[i].page)
            ++j;
        hits.append(Rank(found.data() + i, found.data() + j, int(words.size())));
        i = j;
    }
    std::sort(hits.begin(), hits.end(), HitBefore);
    return hits;
}

std::vector<SearchIndex::Occurrence> SearchIndex::Occurrences(const QStringList& queryWords) const
{
    std::vector<Occurrence> found;
    for (int word = 0; word < queryWords.size(); ++word) {
        const QString& prefix = queryWords[word];
        // Every term that starts with the prefix follows the lower bound contiguously in sorted
        // order. A term matching two query words adds its places once under each word.
        auto term = std::lower_bound(terms_.begin(), terms_.end(), prefix);
        for (; term != terms_.end() && term->startsWith(prefix); ++term)
            AddOccurrences(int(term - terms_.begin()), word, found);
    }
    std::sort(found.begin(), found.end(), [](const Occurrence& a, const Occurrence& b) {
        return std::tie(a.page, a.place, a.word) < std::tie(b.page, b.place, b.word);
    });
    return found;
}

void SearchIndex::AddOccurrences(int term, int word, std::vector<Occurrence>& into) const
{
    const char* at = lists_.constData() + postings_[term];
    const char* end = lists_.constData() + postings_[term + 1];
    // The page starts at the largest value, so the first step wraps it onto the page: a step of 4
    // gives page 3.
    quint64 page = quint64(-1);
    quint64 step = 0;
    quint64 count = 0;
    while (at < end && GetNumber(at, end, step) && GetNumber(at, end, count)) {
        page += step;
        // A zero step or a page beyond pages_ cannot come from Build, so reading the list stops
        // there.
        if (step == 0 || page >= quint64(pages_.size()))
            return;
        quint64 place = 0;
        for (quint64 i = 0; i < count && GetNumber(at, end, step); ++i) {
            place += step;
            into.push_back({int(page), int(place), word});
        }
    }
}

// Ranks one page from its occurrences, in order of place: the closest group is the shortest run
// of places that holds every query word the page has.
SearchHit SearchIndex::Rank(const Occurrence* begin, const Occurrence* end, int wordCount) const
{
    const int titleWords = pages_[begin->page].titleWords;
    QVarLengthArray<int, 8> inTitle(wordCount, 0);
    QVarLengthArray<int, 8> count(wordCount, 0);
    // The first pass counts each query word once per page, and once more in wordsInTitle when it
    // has a title place. The first body place becomes the anchor, as a word number within the
    // body.
    SearchHit hit{begin->page, 0, 0, std::numeric_limits<int>::max(), -1};
    for (const Occurrence* it = begin; it != end; ++it) {
        hit.wordsFound += count[it->word]++ == 0;
        hit.wordsInTitle += it->place < titleWords && inTitle[it->word]++ == 0;
        if (hit.anchor < 0 && it->place >= titleWords)
            hit.anchor = it->place - titleWords;
    }
    std::fill(count.begin(), count.end(), 0);
    int held = 0;
    // The window grows to the right; once it holds every word the page has, it shrinks from the
    // left, keeping the shortest span. Example: word 0 at places 3 and 12, word 1 at 10 give spans
    // 7 and then 2. The span is then 2, and the anchor is 10 - titleWords when 10 is a body place.
    for (const Occurrence *left = begin, *right = begin; right != end; ++right) {
        held += count[right->word]++ == 0;
        for (; held == hit.wordsFound; ++left) {
            if (right->place - left->place < hit.span) {
                hit.span = right->place - left->place;
                if (left->place >= titleWords)
                    hit.anchor = left->place - titleWords;
            }
            held -= --count[left->word] == 0;
        }
    }
    return hit;
}

SearchContext SearchIndex::Context(const SearchHit& hit, const QStringList& queryWords, const QString& body)
{
    constexpr qsizetype kBefore = 50;
    constexpr qsizetype kLength = 160;
    const QList<WordSpan> words = FindWords(body);
    // The anchor is a word number within the body, turned into a character offset through
    // FindWords. A missing or out-of-range anchor starts at 0.
    const qsizetype from = hit.anchor >= 0 && hit.anchor < words.size() ? words[hit.anchor].start : 0;
    qsizetype start = std::max<qsizetype>(0, from - kBefore);
    // The start moves to just after the first blank that comes before the anchor's word, else to
    // the word itself. Example: from 120 gives start 70, and a blank at 75 moves it to 76.
    if (start > 0) {
        const qsizetype blank = body.indexOf(u' ', start);
        start = blank >= 0 && blank < from ? blank + 1 : from;
    }
    // The end is cut back to a blank only when that blank lies after the anchor's start. Example:
    // start 76 in 500 characters gives 236, cut to a blank at 230.
    qsizetype end = std::min(body.size(), start + kLength);
    if (end < body.size()) {
        const qsizetype blank = body.lastIndexOf(u' ', end);
        end = blank > from ? blank : end;
    }
    const QString lead = start > 0 ? QStringLiteral("…") : QString();
    SearchContext context{lead + body.mid(start, end - start) + (end < body.size() ? QStringLiteral("…") : QString()), {}};
    const QString folded = FoldForSearch(body.mid(start, end - start));
    // Marks are found in the folded excerpt and shifted by the leading ellipsis, so they index
    // context.line.
    for (const WordSpan& word : FindWords(folded)) {
        if (MatchesQuery(QStringView(folded).mid(word.start, word.length), queryWords))
            context.marks.append({word.start + lead.size(), word.length});
    }
    return context;
}

QByteArray SearchIndex::ToBytes() const
{
    // Layout: the page count, then each page's four texts and title word count. Then the source
    // count, with each source's name, origin, size and modified time. Last, the term count, with
    // each term in sorted order, its list's byte length and the list's bytes.
    QByteArray bytes;
    PutNumber(bytes, quint64(pages_.size()));
    for (const Page& page : pages_) {
        for (const QString* text : {&page.name, &page.scene, &page.view, &page.title})
            PutText(bytes, *text);
        PutNumber(bytes, quint64(page.titleWords));
    }
    PutNumber(bytes, quint64(sources_.size()));
    for (const CourseFiles::Source& source : sources_) {
        PutText(bytes, source.name);
        PutNumber(bytes, quint64(source.origin));
        PutNumber(bytes, quint64(source.size));
        // The time is written as its unsigned bit pattern; FromBytes reads it with the full 64-bit
        // limit and casts it back.
        PutNumber(bytes, quint64(source.modified));
    }
    PutNumber(bytes, quint64(terms_.size()));
    for (qsizetype t = 0; t < terms_.size(); ++t) {
        PutText(bytes, terms_[t]);
        PutNumber(bytes, postings_[t + 1] - postings_[t]);
        bytes.append(lists_.constData() + postings_[t], postings_[t + 1] - postings_[t]);
    }
    return bytes;
}

std::optional<SearchIndex> SearchIndex::FromBytes(const QByteArray& bytes)
{
    Reader in(bytes);
    SearchIndex index;
    // Each count loop ends at the first failed read, so a huge count from bad data stops early.
    for (quint64 n = in.Number(); in.Ok() && n > 0; --n) {
        Page page;
        for (QString* text : {&page.name, &page.scene, &page.view, &page.title})
            *text = in.Text();
        page.titleWords = int(in.Number(std::numeric_limits<int>::max()));
        index.pages_.append(std::move(page));
    }
    for (quint64 n = in.Number(); in.Ok() && n > 0; --n) {
        // An origin numbered above Missing fails the read.
        CourseFiles::Source source{in.Text(), CourseFiles::Origin(in.Number(quint64(CourseFiles::Origin::Missing)))};
        source.size = qint64(in.Number(std::numeric_limits<qint64>::max()));
        source.modified = qint64(in.Number(std::numeric_limits<quint64>::max()));
        index.sources_.append(source);
    }
    for (quint64 n = in.Number(); in.Ok() && n > 0; --n) {
        QString term = in.Text();
        // Terms must strictly ascend, which also rejects duplicates.
        if (!index.terms_.isEmpty() && !(index.terms_.last() < term))
            return std::nullopt;  // out of order: lookups would miss
        index.terms_.append(std::move(term));
        index.postings_.push_back(quint32(index.lists_.size()));
        index.lists_ += in.Bytes();
    }
    index.postings_.push_back(quint32(index.lists_.size()));
    // Bytes left over after the terms reject the data, just as a short read does.
    if (!in.Ok() || !in.AtEnd())
        return std::nullopt;
    return index;
}

}  // namespace player
