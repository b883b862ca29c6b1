/*
 * Cuts text into runs of letters and digits, and turns a query into folded search prefixes, each
 * kept once. A word made only of Cyrillic characters loses its longest listed ending, so the
 * prefix also covers the word's other forms. MatchesQuery then tests a folded word of a page
 * against these prefixes.
 */
#include "SearchWords.h"

#include "TextUtils.h"

#include <algorithm>

namespace player {

QList<WordSpan> FindWords(QStringView text)
{
    QList<WordSpan> words;
    qsizetype i = 0;
    while (i < text.size()) {
        // Separators are skipped first. A trailing run of separators leaves start equal to i, so
        // no empty word is added.
        while (i < text.size() && !text[i].isLetterOrNumber())
            ++i;
        const qsizetype start = i;
        while (i < text.size() && text[i].isLetterOrNumber())
            ++i;
        if (i > start)
            words.append({start, i - start});
    }
    return words;
}

namespace {

bool IsCyrillic(QStringView word)
{
    // An empty view would count as Cyrillic, but FindWords never yields one.
    return std::all_of(word.begin(), word.end(), [](QChar c) { return c.script() == QChar::Script_Cyrillic; });
}

// Folded ("ё" as "е"), longest first.
QStringView RussianEnding(QStringView word)
{
    // The list is built once. The stable sort puts longer endings first, so the first ending that
    // matches is the longest one.
    static const QStringList kEndings = [] {
        QStringList endings = QString::fromUtf8(
            "иями ями ами ией ием иях ого его ому ему ыми ими ешь ишь ать ять ить еть ает яет ует ают яют уют "
            "ая яя ое ее ой ей ий ый ые ие ых их ую юю ам ям ах ях ом ем ов ев ию ия ии ье ья ью ут ют ат ят "
            "ет ит ла ло ли а я о е ы и у ю ь й").split(u' ');
        std::stable_sort(endings.begin(), endings.end(),
                         [](const QString& a, const QString& b) { return a.size() > b.size(); });
        return endings;
    }();
    constexpr qsizetype kShortestStem = 3;
    for (const QString& ending : kEndings) {
        // An ending is taken only if at least three characters remain. Example: "таблицей" (8)
        // matches neither "иями" nor any listed three-letter ending, then matches "ей", leaving
        // "таблиц" (6).
        if (word.size() - ending.size() >= kShortestStem && word.endsWith(ending))
            return ending;
    }
    return {};
}

}  // namespace

QStringList QueryWords(const QString& query)
{
    const QString folded = FoldForSearch(query);
    QStringList words;
    for (const WordSpan& word : FindWords(folded)) {
        QString text = folded.mid(word.start, word.length);
        if (IsCyrillic(text))
            text.chop(RussianEnding(text).size());
        // The duplicate check runs after trimming, so "таблица таблицей" gives the single word
        // "таблиц".
        if (!words.contains(text))
            words.append(text);
    }
    return words;
}

bool MatchesQuery(QStringView foldedWord, const QStringList& queryWords)
{
    for (const QString& query : queryWords) {
        if (foldedWord.startsWith(query))
            return true;
    }
    return false;
}

}  // namespace player
