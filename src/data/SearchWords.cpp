#include "SearchWords.h"

#include "TextUtils.h"

namespace player {

QList<WordSpan> FindWords(QStringView text)
{
    QList<WordSpan> words;
    qsizetype i = 0;
    while (i < text.size()) {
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

QStringList QueryWords(const QString& query)
{
    const QString folded = FoldForSearch(query);
    QStringList words;
    for (const WordSpan& word : FindWords(folded)) {
        const QString text = folded.mid(word.start, word.length);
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
