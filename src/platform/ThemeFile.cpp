#include "ThemeFile.h"

#include "CodePage.h"
#include "ResourceLoader.h"

#include <algorithm>

namespace player {

namespace {

// Text files hold no control characters but tab, line feed, form feed and carriage return.
bool IsTextByte(char byte)
{
    const auto code = static_cast<unsigned char>(byte);
    return code >= 0x20 || code == '\t' || code == '\n' || code == '\f' || code == '\r';
}

// The style sheet in a file's bytes; empty for bytes that are not text.
QString StyleSheetFrom(const QByteArray& bytes)
{
    if (!std::all_of(bytes.begin(), bytes.end(), IsTextByte))
        return {};
    const QString sheet = CodePage::DecodeText(bytes);
    return sheet.trimmed().isEmpty() ? QString() : ThemeFile::WithScopedSelectors(sheet);
}

bool IsNameCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'-';
}

// A type selector of ours: "T", a capital letter, then name characters.
bool IsOurClassName(QStringView name)
{
    return name.size() > 1 && name[0] == u'T' && name[1].isUpper();
}

// Where the text that starts at `at` ends when it is copied as it is: a quoted string, a
// comment, an attribute selector or a declaration block; `at` itself when it starts none of them.
qsizetype EndOfVerbatim(const QString& sheet, qsizetype at)
{
    const auto endAfter = [&](const QString& closing, qsizetype from) {
        const qsizetype found = sheet.indexOf(closing, from);
        return found < 0 ? sheet.size() : found + closing.size();
    };
    const QChar c = sheet[at];
    if (c == u'"' || c == u'\'')
        return endAfter(QString(c), at + 1);
    if (sheet.mid(at, 2) == QLatin1String("/*"))
        return endAfter(QStringLiteral("*/"), at + 2);
    if (c == u'[')
        return endAfter(QStringLiteral("]"), at + 1);
    if (c == u'{')
        return endAfter(QStringLiteral("}"), at + 1);
    return at;
}

}  // namespace

ThemeFile::ThemeFile(const QString& path)
    : path_(path)
{
    // Read like every other course file, so a theme may also live in the data archive.
    if (ResourceExists(path))
        styleSheet_ = StyleSheetFrom(GetData(path));
}

QString ThemeFile::WithScopedSelectors(const QString& sheet)
{
    QString scoped;
    scoped.reserve(sheet.size());
    qsizetype at = 0;
    while (at < sheet.size()) {
        if (const qsizetype end = EndOfVerbatim(sheet, at); end > at) {
            scoped += QStringView(sheet).sliced(at, end - at);
            at = end;
            continue;
        }
        if (!IsNameCharacter(sheet[at])) {
            scoped += sheet[at++];
            continue;
        }
        // Not part of a longer name, an id (#name) or a pseudo-state (:hover).
        const bool startsSelector = at == 0 || !(IsNameCharacter(sheet[at - 1]) || sheet[at - 1] == u'#'
                                                  || sheet[at - 1] == u':');
        qsizetype end = at;
        while (end < sheet.size() && IsNameCharacter(sheet[end]))
            ++end;
        const QStringView name = QStringView(sheet).sliced(at, end - at);
        if (startsSelector && IsOurClassName(name))
            scoped += QStringLiteral("player--");
        scoped += name;
        at = end;
    }
    return scoped;
}

}  // namespace player
