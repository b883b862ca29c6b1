/*
 * Small string helpers for action strings and key values. They cut heads off a string in place,
 * pick "*"-separated items, fill action templates, shorten captions, find keys and list entries
 * without regard to case, and fold text for search. SplitHead and CutHead change the string passed
 * to them; the others leave their inputs untouched.
 */
#include "TextUtils.h"

#include <algorithm>
#include <utility>

namespace player {

QString SplitHead(QString& source, const QString& separator)
{
    // An empty separator is treated as absent instead of being searched for.
    const qsizetype at = separator.isEmpty() ? -1 : source.indexOf(separator);
    if (at < 0)
        return std::exchange(source, QString());
    const QString head = source.left(at);
    source.remove(0, at + separator.size());
    return head;
}

QString CutHead(QString& source, int n)
{
    // Clamping turns a negative n into 0 and an n past the end into the whole string.
    const qsizetype count = std::clamp<qsizetype>(n, 0, source.size());
    const QString head = source.left(count);
    source.remove(0, count);
    return head;
}

QString PickItem(const QString& text, int n)
{
    if (n < 1)
        return {};
    const QStringList items = text.split(u'*');
    // Example: "a*b*c" with n = 2 gives "b", and with n = 4 gives empty. An empty text has one
    // item, which is empty.
    return n <= items.size() ? items[n - 1] : QString();
}

QString GetArg(const QStringList& arguments, int index, const FileChooser& chooseFile)
{
    if (index < 0 || index >= arguments.size())
        return {};
    const QString& argument = arguments[index];
    QString rest = argument.toLower();
    // Only the part before "(" is compared, lower-cased. Example: "Open_File(.TXT)" leaves ".txt)"
    // in rest, so the filter is "*.txt". Without a ")" the whole remainder is used.
    if (SplitHead(rest, QStringLiteral("(")) != u"open_file")
        return argument;
    const QString filter = u'*' + SplitHead(rest, QStringLiteral(")"));
    return chooseFile ? chooseFile(filter) : QString();
}

QString FillTemplate(const QString& tmpl, const QString& value, bool append)
{
    static const QString kPlaceholder = QStringLiteral("insert");
    // Every occurrence is replaced, and only the lower-case spelling is found.
    if (tmpl.contains(kPlaceholder))
        return QString(tmpl).replace(kPlaceholder, value);
    if (!append || tmpl.isEmpty())
        return tmpl;
    // Example: "run*a" with value "b" gives "run*a*b", while "run*" gives "run*b".
    return tmpl.endsWith(u'*') ? tmpl + value : tmpl + u'*' + value;
}

QString ShortenCaption(const QString& text, int n)
{
    // Example: with n = 10, "hello big world" (15 characters) keeps "hello big" (9 characters),
    // cuts at its space at 5 and gives "hello...".
    if (n <= 0 || text.size() < n)
        return text;
    const QString kept = text.left(n - 1);
    const qsizetype space = kept.lastIndexOf(u' ');
    return space < 0 ? kept : kept.left(space) + QStringLiteral("...");
}

int IndexOfKey(const QStringList& lines, const QString& key)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const qsizetype equals = lines[i].indexOf(u'=');
        // Only the text before the first "=" is compared. A line without "=" never matches.
        if (equals >= 0 && QStringView(lines[i]).left(equals).compare(key, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

int FindInList(const QStringList& list, const QString& text, int start,
               const SearchProgress& progress, bool prefix)
{
    const QString wanted = text.toLower();
    for (int i = std::max(start, 0); i < list.size();) {
        const QString entry = list[i].toLower();
        const bool match = prefix ? entry.startsWith(wanted) : entry.contains(wanted);
        // i is advanced before progress is called, so progress receives the index after the entry.
        // Example: a match at entry 0 reports 1 and returns 0.
        const int found = i++;
        if (progress)
            progress(i);
        if (match)
            return found;
    }
    return -1;
}

QString FoldForSearch(const QString& text)
{
    QString folded = text;
    for (QChar& c : folded) {
        // Each UTF-16 unit is folded on its own to exactly one unit, which keeps the length equal
        // to the input's.
        c = c.toCaseFolded();
        if (c == u'ё')
            c = u'е';
    }
    return folded;
}

bool IsEven(int number)
{
    return number % 2 == 0;
}

QString TrimControls(const QString& text)
{
    qsizetype first = 0;
    qsizetype end = text.size();
    // Whole UTF-16 code units are compared, so only U+0000 to U+0020 count as blanks.
    while (first < end && text.at(first).unicode() <= u' ')
        ++first;
    while (end > first && text.at(end - 1).unicode() <= u' ')
        --end;
    return text.mid(first, end - first);
}

bool SameTextAZ(const QString& a, const QString& b)
{
    if (a.size() != b.size())
        return false;
    // Only ASCII A to Z are shifted by 32 to a to z; every other character must match exactly.
    const auto fold = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; };
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (fold(a.at(i).unicode()) != fold(b.at(i).unicode()))
            return false;
    }
    return true;
}

}  // namespace player
