#include "PageSearch.h"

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
        for (qsizetype at = haystack.indexOf(needle); at >= 0; at = haystack.indexOf(needle, at + needle.size())) {
            QTextCursor match(&page);
            match.setPosition(block.position() + int(at));
            match.setPosition(block.position() + int(at + needle.size()), QTextCursor::KeepAnchor);
            matches.append(match);
        }
    }
    return matches;
}

}  // namespace player
