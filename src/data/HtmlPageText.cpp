/*
 * Turns course page bytes into text: it picks the encoding from a byte-order mark, a meta charset
 * or the Windows-1251 default, then makes a single pass that strips markup, sending visible
 * characters to the title or the body and collecting link targets. A separate helper adds
 * type="text/css" to style sheet links. The reader keeps one position and moves it through tags,
 * comments, references and plain characters.
 */
#include "HtmlPageText.h"

#include "CodePage.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringView>
#include <optional>

namespace player {

namespace {

// Meta tags stand in the head; a declaration further down is not looked for.
constexpr qsizetype kHeadScanBytes = 4096;

bool IsWindows1251(const QByteArray& charset)
{
    // DeclaredCharset lower-cases the name, so only lower-case spellings need to be listed here.
    return charset == "windows-1251" || charset == "cp1251" || charset == "x-cp1251";
}

bool IsBlank(QChar c)
{
    const char16_t u = c.unicode();
    // In ASCII, the blanks are space and 0x09 to 0x0D (tab, line feed, vertical tab, form feed,
    // carriage return).
    if (u < 0x80)
        return u == u' ' || (u >= u'\t' && u <= u'\r');
    if (u >= 0x400 && u < 0x500)  // Cyrillic, most of a course's text
        return false;
    // 0xA0 counts as a blank, so an &nbsp; merges into a run of spaces.
    return c.isSpace() || u == 0xA0;
}

// Adds a character to the text, making every run of blanks one blank and leaving none in front.
void Put(QString& text, QChar c)
{
    // "a \t b" becomes "a b". A trailing blank can remain and is trimmed at the end of Read.
    if (!IsBlank(c))
        text += c;
    else if (!text.isEmpty() && text.back() != u' ')
        text += u' ';
}

// Tags after which the text goes on in a new line or cell, so the words on either side stay apart.
bool BreaksText(QStringView tag)
{
    static const QStringList kBreaking = {
        "address", "blockquote", "br", "caption", "dd", "div", "dl", "dt", "h1", "h2", "h3", "h4", "h5", "h6",
        "hr", "img", "li", "ol", "option", "p", "pre", "table", "td", "th", "title", "tr", "ul"};
    // The match is case-sensitive, so callers pass the tag name lower-cased.
    return kBreaking.contains(tag);
}

// The character a reference between "&" and ";" stands for, or nothing when it is not known.
std::optional<QChar> CharacterReference(QStringView name)
{
    static const QHash<QString, QChar> kNamed = {
        {"nbsp", QChar(0xA0)}, {"amp", u'&'},  {"lt", u'<'},  {"gt", u'>'}, {"quot", u'"'},
        {"apos", u'\''},     {"laquo", u'«'}, {"raquo", u'»'}, {"mdash", u'—'}, {"ndash", u'–'},
        {"hellip", u'…'},     {"copy", u'©'},  {"shy", QChar(0xAD)}};
    // "#1049" is decimal and "#x419" is hex. Zero, bad digits and codes of 0xFFFF or more return
    // nothing, so the reference stays as literal text.
    if (name.startsWith(u'#')) {
        bool ok = false;
        const bool hex = name.size() > 1 && (name[1] == u'x' || name[1] == u'X');
        const uint code = name.mid(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
        return ok && code > 0 && code < 0xFFFF ? std::optional<QChar>(QChar(code)) : std::nullopt;
    }
    // Named references match case-sensitively, so "&AMP;" is not resolved.
    const auto it = kNamed.constFind(name.toString());
    return it == kNamed.constEnd() ? std::nullopt : std::optional<QChar>(*it);
}

// Where the tag that starts at `at` ends (just past its ">"), or -1 when the page ends first.
// Quoted attribute values may hold ">".
qsizetype TagEnd(QStringView html, qsizetype at)
{
    QChar quote;
    // The scan starts after the "<". A ">" inside a quoted value does not end the tag, and an
    // unclosed quote runs to the end of the page, giving -1.
    for (qsizetype i = at + 1; i < html.size(); ++i) {
        const QChar c = html[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'>') {
            return i + 1;
        }
    }
    return -1;
}

// The value of the tag's "href" attribute, or empty.
QString HrefOf(QStringView tag)
{
    static const QRegularExpression kHref(QStringLiteral(R"re(\bhref\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s>]+)))re"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = kHref.match(tag.toString());
    // The groups hold the double-quoted, single-quoted and unquoted forms. An empty href=""
    // returns empty, and AddLink then ignores it.
    for (int group = 1; group <= 3; ++group) {
        if (match.capturedLength(group) > 0)
            return match.captured(group).trimmed();
    }
    return {};
}

// Reads a page from start to end, sending the text to the title or the body.
class PageTextReader {
public:
    // The body can never be longer than the page, since each character consumed adds at most one
    // character.
    explicit PageTextReader(QStringView html) : html_(html) { page_.body.reserve(html.size()); }

    PageText Read()
    {
        while (at_ < html_.size()) {
            const QChar c = html_[at_];
            // When Tag returns true it has already moved past the tag, and the "<" still in c
            // matches neither branch below, so the loop just looks again.
            if (c == u'<' && !Tag())
                break;
            if (c == u'&')
                Reference();
            else if (c != u'<')
                Put(Text(), html_[at_++]);
        }
        page_.title = page_.title.trimmed();
        page_.body = page_.body.trimmed();
        return std::move(page_);
    }

private:
    // Text between <title> and </title> goes to the title. Everything else goes to the body.
    QString& Text() { return inTitle_ ? page_.title : page_.body; }

    // Handles the tag, comment or declaration at the position; false when the page ends inside it.
    bool Tag()
    {
        // A comment is skipped whole, even when it contains ">".
        if (html_.mid(at_, 4) == u"<!--") {
            const qsizetype close = html_.indexOf(u"-->", at_ + 4);
            at_ = close < 0 ? html_.size() : close + 3;
            return close >= 0;
        }
        const qsizetype end = TagEnd(html_, at_);
        if (end < 0)
            return false;
        const QStringView tag = html_.mid(at_, end - at_);
        at_ = end;
        // "<!DOCTYPE" and "<?xml" give an empty name and are simply dropped. "<br/>" gives "br".
        const bool closing = tag.size() > 1 && tag[1] == u'/';
        qsizetype nameEnd = closing ? 2 : 1;
        while (nameEnd < tag.size() && tag[nameEnd].isLetterOrNumber())
            ++nameEnd;
        const QString name = tag.mid(closing ? 2 : 1, nameEnd - (closing ? 2 : 1)).toString().toLower();
        // Both opening and closing breaking tags add a blank, so "<td>a</td><td>b</td>" reads "a
        // b".
        if (BreaksText(name))
            Put(Text(), u' ');
        if (name == u"title")
            inTitle_ = !closing;
        else if (!closing && (name == u"script" || name == u"style"))
            SkipTo(QStringLiteral("</") + name);
        else if (!closing && (name == u"a" || name == u"area"))
            AddLink(HrefOf(tag));
        return true;
    }

    void SkipTo(const QString& closingTag)
    {
        const qsizetype close = html_.indexOf(closingTag, at_, Qt::CaseInsensitive);
        at_ = close < 0 ? html_.size() : close;
    }

    void AddLink(const QString& link)
    {
        if (!link.isEmpty())
            page_.links.append(link);
    }

    void Reference()
    {
        const qsizetype semicolon = html_.indexOf(u';', at_ + 1);
        constexpr qsizetype kLongestName = 10;
        // The name may be at most 9 characters. An unknown or unterminated reference puts "&"
        // literally and goes on after it, so "AT&T" stays as it is.
        if (semicolon > at_ + 1 && semicolon - at_ <= kLongestName) {
            if (const std::optional<QChar> c = CharacterReference(html_.mid(at_ + 1, semicolon - at_ - 1))) {
                // The soft hyphen is dropped, so "hy&shy;phen" reads as "hyphen".
                if (*c != QChar(0xAD))
                    Put(Text(), *c);
                at_ = semicolon + 1;
                return;
            }
        }
        Put(Text(), html_[at_++]);
    }

    QStringView html_;
    qsizetype at_ = 0;
    bool inTitle_ = false;
    PageText page_;
};

}  // namespace

QByteArray DeclaredCharset(const QByteArray& bytes)
{
    static const QRegularExpression kMetaCharset(
        QStringLiteral(R"(<meta\b[^>]*?charset\s*=\s*["']?\s*([A-Za-z0-9_:.-]+))"),
        QRegularExpression::CaseInsensitiveOption);
    const QByteArray headBytes = bytes.left(kHeadScanBytes);
    // The cheap test on the lower-cased bytes spares the regular expression on pages without
    // "charset".
    if (!headBytes.toLower().contains("charset"))
        return {};  // the common case, found without the expression
    // Latin-1 maps each byte to one character, and a charset name is ASCII.
    const QString head = QString::fromLatin1(headBytes);
    const QRegularExpressionMatch match = kMetaCharset.match(head);
    // For example, <meta content="text/html; charset=KOI8-R"> gives "koi8-r".
    return match.hasMatch() ? match.captured(1).toLatin1().toLower() : QByteArray();
}

QString DecodePage(const QByteArray& bytes)
{
    // The three-byte mark is dropped before decoding.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    const QByteArray charset = DeclaredCharset(bytes);
    if (charset.isEmpty() || IsWindows1251(charset))
        return CodePage::FromAnsi(bytes);
    QStringDecoder decoder(charset.constData());
    // A name that QStringDecoder does not know leaves the decoder invalid, and the page falls back
    // to Windows-1251.
    if (!decoder.isValid())
        return CodePage::FromAnsi(bytes);
    return decoder.decode(bytes);
}

PageText ReadPageText(const QString& html)
{
    return PageTextReader(html).Read();
}

QString WithStyleSheetTypes(const QString& html)
{
    static const QRegularExpression kLinkTag(QStringLiteral(R"(<link\b[^>]*>)"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression kStyleSheet(QStringLiteral(R"(\brel\s*=\s*["']?stylesheet)"),
                                                QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression kType(QStringLiteral(R"(\btype\s*=)"), QRegularExpression::CaseInsensitiveOption);
    QString result;
    qsizetype copied = 0;
    for (auto it = kLinkTag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch tag = it.next();
        // Links that are not style sheets, and links that already have a type, are left as they
        // are.
        if (!tag.captured().contains(kStyleSheet) || tag.captured().contains(kType))
            continue;
        // 5 is the length of "<link", so the type goes right after the tag name: <link
        // rel=stylesheet> becomes <link type="text/css" rel=stylesheet>.
        result += QStringView(html).mid(copied, tag.capturedStart() + 5 - copied);
        result += QStringLiteral(" type=\"text/css\"");
        copied = tag.capturedStart() + 5;
    }
    // When no tag needs a type, the page is returned unchanged.
    return copied == 0 ? html : result + html.mid(copied);
}

}  // namespace player
