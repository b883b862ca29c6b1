/*
 * Finds text in a laid-out page and returns a cursor selecting each hit, in reading order. Both
 * searches fold the block text with FoldForSearch, go block by block from page.begin(), and turn
 * an offset in the folded block into a document position by adding block.position(). FindInPage
 * looks for a plain substring, while FindWordsInPage keeps the words from FindWords that
 * MatchesQuery accepts.
 */
#include "PageSearch.h"

#include "SearchWords.h"
#include "TextUtils.h"

#include <QTextBlock>
#include <QTextDocument>

namespace player {

QList<QTextCursor> FindInPage(QTextDocument& page, const QString& text)
{
    QList<QTextCursor> matches;
    const QString needle = FoldForSearch(text);
    if (needle.isEmpty())
        return matches;
    // Blocks run through the whole page in reading order, table cells included.
    for (QTextBlock block = page.begin(); block.isValid(); block = block.next()) {
        const QString haystack = FoldForSearch(block.text());
        // Each search resumes after the end of the previous match, so hits never overlap: "аа" in
        // "ааа" is found once, at offset 0.
        for (qsizetype at = haystack.indexOf(needle); at >= 0; at = haystack.indexOf(needle, at + needle.size())) {
            QTextCursor match(&page);
            match.setPosition(block.position() + int(at));
            match.setPosition(block.position() + int(at + needle.size()), QTextCursor::KeepAnchor);
            matches.append(match);
        }
    }
    return matches;
}

QList<QTextCursor> FindWordsInPage(QTextDocument& page, const QStringList& queryWords)
{
    QList<QTextCursor> matches;
    for (QTextBlock block = page.begin(); block.isValid(); block = block.next()) {
        const QString folded = FoldForSearch(block.text());
        for (const WordSpan& word : FindWords(folded)) {
            // The word is handed over as a view into the folded text, so no substring is copied
            // for each word tested.
            if (!MatchesQuery(QStringView(folded).mid(word.start, word.length), queryWords))
                continue;
            QTextCursor match(&page);
            match.setPosition(block.position() + int(word.start));
            match.setPosition(block.position() + int(word.start + word.length), QTextCursor::KeepAnchor);
            matches.append(match);
        }
    }
    return matches;
}

}  // namespace player
