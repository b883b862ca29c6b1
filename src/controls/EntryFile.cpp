/*
 * Reads a course text resource as lines. The bytes are decoded from the course code page, cut at
 * the first NUL and split.
 */
#include "EntryFile.h"

#include "CodePage.h"
#include "ResourceLoader.h"

namespace player {

namespace {

QStringList SplitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        // CR followed by LF counts as one break, so "a\r\nb" gives "a" and "b" with no empty line
        // between them.
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}

}  // namespace

QStringList TextLines(const QByteArray& bytes)
{
    const QString text = CodePage::DecodeText(bytes);
    // With no NUL, indexOf gives -1 and left(-1) keeps the whole text.
    return SplitLines(text.left(text.indexOf(QChar(0))));
}

QStringList ReadEntryLines(const QString& name)
{
    return TextLines(GetData(name));
}

}  // namespace player
