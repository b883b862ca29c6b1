/*
 * Reads Flash-style HTML into a RichText and writes a RichText back out as HTML. Reading is done
 * by HtmlReader in one pass over the string. It keeps a stack of (tag name, format) pairs: an
 * opening tag pushes the top format changed by style-sheet rules and by the fields tagFormat takes
 * from the tag's attributes, and a closing tag pops back to the matching entry. Each character or
 * decoded entity is appended in the format on top of the stack. Writing splits the text at each
 * "\r" into paragraphs. Each paragraph becomes a P or LI with a FONT carrying its first
 * character's format, and each run of equal format inside it is nested in U, I, B, A and FONT
 * tags.
 */
#include "TextHtml.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace swf {

namespace {

// The character an entity names ("amp", "#38", "#x26"), if any.
std::optional<QChar> entity(const QString& name)
{
    // Names are compared case-sensitively, so "AMP" is not an entity.
    static const std::pair<const char*, char16_t> named[] = {
        {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}, {"nbsp", 0xa0}};
    for (const auto& [text, code] : named) {
        if (name == QLatin1String(text))
            return QChar(code);
    }
    // Numeric forms: "#x26" reads as hex 0x26 = 38 and "#38" as decimal 38, both '&'. "#X26" falls
    // to the decimal branch and fails on the "X". Zero and values above 0xffff are refused because
    // one QChar holds a single UTF-16 unit.
    bool ok = false;
    const uint code = name.startsWith(QLatin1String("#x")) ? name.mid(2).toUInt(&ok, 16)
                      : name.startsWith(QLatin1Char('#')) ? name.mid(1).toUInt(&ok, 10) : 0;
    return ok && code > 0 && code <= 0xffff ? std::optional<QChar>(QChar(char16_t(code))) : std::nullopt;
}

// Entities are short: "&" more than this far from a ";" is plain text.
constexpr qsizetype kMaxEntity = 12;
// Formats nest no deeper than this; deeper tags add nothing.
constexpr std::size_t kMaxNesting = 256;

// A parsed tag. A slash written right after the name stays part of it (for example "br/"), and
// tag() checks for it.
struct Tag {
    QString name;   // lower case, "/name" for a closing tag
    QHash<QString, QString> attributes;   // lower-case names
};

// Splits the text between "<" and ">" into a lower-case name and attributes. For example, font
// color='#f00' size=2 gives name "font" with color "#f00" and size "2". An attribute without "="
// gets an empty value, a later duplicate replaces an earlier one, and an unclosed quote runs to
// the end.
Tag parseTag(const QString& inside)
{
    Tag tag;
    qsizetype i = 0;
    auto skipSpace = [&] {
        while (i < inside.size() && inside.at(i).isSpace())
            ++i;
    };
    auto word = [&] {
        const qsizetype start = i;
        while (i < inside.size() && !inside.at(i).isSpace() && inside.at(i) != QLatin1Char('=') && inside.at(i) != QLatin1Char('>'))
            ++i;
        return inside.mid(start, i - start);
    };
    skipSpace();
    tag.name = word().toLower();
    while (i < inside.size()) {
        skipSpace();
        const QString name = word().toLower();
        // word() returns nothing when it stands on "=" or ">" (a stray one); stepping past that
        // character keeps the loop moving.
        if (name.isEmpty()) {
            ++i;
            continue;
        }
        skipSpace();
        QString value;
        if (i < inside.size() && inside.at(i) == QLatin1Char('=')) {
            ++i;
            skipSpace();
            const QChar quote = i < inside.size() ? inside.at(i) : QChar();
            if (quote == QLatin1Char('"') || quote == QLatin1Char('\'')) {
                const qsizetype end = inside.indexOf(quote, i + 1);
                value = inside.mid(i + 1, (end < 0 ? inside.size() : end) - i - 1);
                i = end < 0 ? inside.size() : end + 1;
            } else {
                value = word();
            }
        }
        tag.attributes.insert(name, value);
    }
    return tag;
}

// Accepts only "#" followed by hex and keeps the low 24 bits: "#1FF0000" gives 0xFF0000. Named
// colours such as "red" give no colour.
std::optional<quint32> colorOf(const QString& text)
{
    bool ok = false;
    const quint32 rgb = text.startsWith(QLatin1Char('#')) ? text.mid(1).toUInt(&ok, 16) : 0;
    return ok ? std::optional<quint32>(rgb & 0xffffff) : std::nullopt;
}

// Surrounding spaces are ignored, and NaN or infinity count as not a number.
std::optional<double> numberOf(const QString& text)
{
    bool ok = false;
    const double number = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
}

// The format a tag puts on the text inside it.
CharFormat tagFormat(const Tag& tag, const CharFormat& outer)
{
    // Starts with every field unset, so only what this tag names is set; the caller applies the
    // result over the inherited format. Tags not listed here, such as span, set nothing but are
    // still pushed, so their class styles apply.
    CharFormat format;
    const auto& a = tag.attributes;
    if (tag.name == QLatin1String("b"))
        format.bold = true;
    else if (tag.name == QLatin1String("i"))
        format.italic = true;
    else if (tag.name == QLatin1String("u"))
        format.underline = true;
    else if (tag.name == QLatin1String("a")) {
        format.url = a.value(QStringLiteral("href"));
        format.target = a.value(QStringLiteral("target"));
    } else if (tag.name == QLatin1String("li")) {
        format.bullet = true;
    } else if (tag.name == QLatin1String("p")) {
        if (a.contains(QStringLiteral("align")))
            format.align = CharFormat::alignNamed(a.value(QStringLiteral("align")));
    } else if (tag.name == QLatin1String("font")) {
        if (a.contains(QStringLiteral("face")))
            format.font = a.value(QStringLiteral("face"));
        if (a.contains(QStringLiteral("color")))
            format.color = colorOf(a.value(QStringLiteral("color")));
        const QString size = a.value(QStringLiteral("size")).trimmed();
        if (const auto points = numberOf(size)) {
            // A signed size is relative to the inherited size, or to 12 if none is set. For
            // example, "+2" inside size 20 gives 22, and "-2" with no outer size gives 10.
            const bool relative = size.startsWith(QLatin1Char('+')) || size.startsWith(QLatin1Char('-'));
            format.size = relative ? outer.size.value_or(12) + *points : *points;
        }
        if (const auto spacing = numberOf(a.value(QStringLiteral("letterspacing"))))
            format.letterSpacing = *spacing;
        if (a.contains(QStringLiteral("kerning")))
            format.kerning = a.value(QStringLiteral("kerning")).trimmed() != QLatin1String("0");
    } else if (tag.name == QLatin1String("textformat")) {
        // Member pointers let one loop fill the five spacing fields; values that are not numbers
        // leave their field unset.
        const std::pair<const char*, std::optional<double> CharFormat::*> spacings[] = {
            {"leftmargin", &CharFormat::leftMargin}, {"rightmargin", &CharFormat::rightMargin},
            {"indent", &CharFormat::indent}, {"leading", &CharFormat::leading}, {"blockindent", &CharFormat::blockIndent}};
        for (const auto& [name, member] : spacings) {
            if (const auto value = numberOf(a.value(QLatin1String(name))))
                format.*member = *value;
        }
        if (a.contains(QStringLiteral("tabstops"))) {
            std::vector<double> stops;
            // Empty entries are dropped and entries that are not numbers become 0: "36,,72,x"
            // gives stops 36, 72, 0.
            for (const QString& stop : a.value(QStringLiteral("tabstops")).split(QLatin1Char(','), Qt::SkipEmptyParts))
                stops.push_back(numberOf(stop).value_or(0));
            format.tabStops = stops;
        }
    }
    return format;
}

// The white space HTML condenses: not the no-break space, nor control characters.
bool isWhite(QChar c)
{
    // Only these four characters collapse when white space is condensed.
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

// The bottom stack entry has an empty name and the base format. close() never pops it, so there is
// always a format on top.
class HtmlReader {
public:
    HtmlReader(const HtmlReading& reading, RichText& into) : m_reading(reading), m_into(into)
    {
        m_formats.push_back({QString(), reading.base});
    }

    void read(const QString& html)
    {
        // The search for ">" runs only when a "<" lies past the last ">" found. Once no ">"
        // remains, nextClose equals the size and no further search is made.
        qsizetype nextClose = -1;   // of the next ">", found once for each stretch of text
        for (qsizetype i = 0; i < html.size();) {
            if (html.at(i) == QLatin1Char('<') && nextClose < i && nextClose != html.size()) {
                const qsizetype found = html.indexOf(QLatin1Char('>'), i);
                nextClose = found < 0 ? html.size() : found;   // none: every later "<" is plain text
            }
            // A tag spans from this "<" to the next ">", even if another "<" lies between them. A
            // "<" with no ">" after it is plain text.
            const bool isTag = html.at(i) == QLatin1Char('<') && nextClose > i && nextClose < html.size();
            // The offset of ";" is counted from the "&" within 12 characters. For "&amp;x" it is
            // 4, so the name is "amp" and i advances by 5. Offset 0 is the "&" itself, so only
            // positive offsets are tried. An unknown entity leaves the "&" as a plain character.
            const qsizetype semicolon = html.at(i) == QLatin1Char('&') ? html.mid(i, kMaxEntity).indexOf(QLatin1Char(';')) : -1;
            const std::optional<QChar> decoded = semicolon > 0 ? entity(html.mid(i + 1, semicolon - 1)) : std::nullopt;
            if (isTag) {
                tag(parseTag(html.mid(i + 1, nextClose - i - 1)));
                i = nextClose + 1;
            } else if (decoded) {
                character(*decoded);
                i += semicolon + 1;
            } else {
                character(html.at(i++));
            }
        }
    }

private:
    void character(QChar c)
    {
        // A line break in the source becomes a space when condensing; otherwise it becomes "\r",
        // the paragraph end.
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            if (m_reading.condenseWhite)
                c = QLatin1Char(' ');
            else
                c = QLatin1Char('\r');
        }
        // Condensed, white space starting a paragraph goes too.
        if (m_reading.condenseWhite && isWhite(c) && c != QLatin1Char('\r')) {
            // Because m_lastWasSpace starts true and is set after each line end, leading white
            // space and runs of white space are dropped, and each kept run becomes one space.
            if (m_lastWasSpace)
                return;
            c = QLatin1Char(' ');
        }
        m_into.append(QString(c), m_formats.back().second);
        m_lastWasSpace = isWhite(c);
    }

    // A paragraph's end belongs to the paragraph: it takes the format of its last character.
    void endLine()
    {
        if (!m_reading.multiline)
            return;
        const qsizetype size = m_into.size();
        // If the paragraph has text, its "\r" takes the last character's format. In
        // "<p><b>x</b></p>" the end is bold even though the stack top is no longer bold. An empty
        // paragraph uses the current stack format.
        const bool paragraphHasText = size > 0 && m_into.text().at(size - 1) != QLatin1Char('\r');
        m_into.append(QStringLiteral("\r"), paragraphHasText ? m_into.formatAt(size - 1) : m_formats.back().second);
        m_lastWasSpace = true;
    }

    void tag(const Tag& tag)
    {
        // Closing tags push nothing; close() handles them.
        if (tag.name.startsWith(QLatin1Char('/'))) {
            close(tag.name.mid(1));
            return;
        }
        // Only a slash attached to the name marks self-closing; "br/" becomes "br".
        const bool selfClosing = tag.name.endsWith(QLatin1Char('/'));
        const QString name = selfClosing ? tag.name.chopped(1) : tag.name;
        if (name == QLatin1String("br")) {
            endLine();
            return;
        }
        // Self-closing tags and tags opened beyond the nesting limit add no entry, so their
        // formats never apply.
        if (selfClosing || m_formats.size() >= kMaxNesting)
            return;
        // Order matters: inherited format, then the tag's style, then its class's style, then the
        // tag's own attributes, so later sources win. tagFormat sees the styled format, so a
        // relative size builds on a size set by a style.
        CharFormat format = m_formats.back().second;
        applyStyle(format, name, tag.attributes.value(QStringLiteral("class")));
        format.apply(tagFormat(tag, format));
        m_formats.push_back({name, format});
    }

    void applyStyle(CharFormat& format, const QString& name, const QString& className) const
    {
        // Without a style sheet, selectors are not looked up.
        if (!m_reading.style)
            return;
        if (const auto byTag = m_reading.style(name))
            format.apply(*byTag);
        if (!className.isEmpty()) {
            // The class rule is applied after the tag rule, so it overrides it.
            if (const auto byClass = m_reading.style(QLatin1Char('.') + className))
                format.apply(*byClass);
        }
    }

    void close(const QString& name)
    {
        // A "</p>" or "</li>" ends the line even when no matching tag was opened.
        if (name == QLatin1String("p") || name == QLatin1String("li"))
            endLine();
        // Pops the innermost open tag of this name together with every tag opened inside it. In
        // "<b><i>x</b>y" the "y" is neither bold nor italic. A close that matches nothing pops
        // nothing.
        for (std::size_t i = m_formats.size(); i-- > 1;) {
            if (m_formats[i].first == name) {
                m_formats.resize(i);
                break;
            }
        }
    }

    const HtmlReading& m_reading;
    RichText& m_into;
    std::vector<std::pair<QString, CharFormat>> m_formats;   // open tags and the format inside each
    bool m_lastWasSpace = true;   // at the start, as after one
};

// Escapes all five characters that entity() reads back, so written text reads back unchanged.
QString escaped(const QString& text)
{
    QString out;
    for (const QChar c : text) {
        if (c == QLatin1Char('<'))
            out += QLatin1String("&lt;");
        else if (c == QLatin1Char('>'))
            out += QLatin1String("&gt;");
        else if (c == QLatin1Char('&'))
            out += QLatin1String("&amp;");
        else if (c == QLatin1Char('"'))
            out += QLatin1String("&quot;");
        else if (c == QLatin1Char('\''))
            out += QLatin1String("&apos;");
        else
            out += c;
    }
    return out;
}

QString number(double value)
{
    // Truncates toward zero: 12.7 is written as "12" and -1.5 as "-1".
    return QString::number(qint64(value));
}

QString colorText(quint32 rgb)
{
    // Six upper-case hex digits, zero-padded: 0xFF is written as "#0000FF".
    return QStringLiteral("#%1").arg(rgb & 0xffffff, 6, 16, QLatin1Char('0')).toUpper();
}

// FONT attributes for the fields of the format that differ from the outer one (all of them
// for the paragraph's own FONT tag).
QString fontAttributes(const CharFormat& format, const CharFormat* outer)
{
    QString attributes;
    // This compares the optionals, so a field left unset and one set to its default count as
    // different. With no outer format every attribute is written, with unset fields shown as face
    // "", size 12, colour #000000, spacing 0 and kerning 0.
    auto differs = [&](auto member) { return !outer || outer->*member != format.*member; };
    if (differs(&CharFormat::font))
        attributes += QStringLiteral(" FACE=\"%1\"").arg(escaped(format.font.value_or(QString())));
    if (differs(&CharFormat::size))
        attributes += QStringLiteral(" SIZE=\"%1\"").arg(number(format.size.value_or(12)));
    if (differs(&CharFormat::color))
        attributes += QStringLiteral(" COLOR=\"%1\"").arg(colorText(format.color.value_or(0)));
    if (differs(&CharFormat::letterSpacing))
        attributes += QStringLiteral(" LETTERSPACING=\"%1\"").arg(number(format.letterSpacing.value_or(0)));
    if (differs(&CharFormat::kerning))
        attributes += QStringLiteral(" KERNING=\"%1\"").arg(format.kerning.value_or(false) ? 1 : 0);
    return attributes;
}

QString textFormatAttributes(const CharFormat& format)
{
    QString attributes;
    const std::pair<const char*, std::optional<double> CharFormat::*> spacings[] = {
        {"LEFTMARGIN", &CharFormat::leftMargin}, {"RIGHTMARGIN", &CharFormat::rightMargin},
        {"INDENT", &CharFormat::indent}, {"LEADING", &CharFormat::leading}, {"BLOCKINDENT", &CharFormat::blockIndent}};
    for (const auto& [name, member] : spacings) {
        // Unset values and zero values are both left out.
        if ((format.*member).value_or(0) != 0)
            attributes += QStringLiteral(" %1=\"%2\"").arg(QLatin1String(name), number(*(format.*member)));
    }
    if (format.tabStops && !format.tabStops->empty()) {
        QStringList stops;
        for (double stop : *format.tabStops)
            stops << number(stop);
        attributes += QStringLiteral(" TABSTOPS=\"%1\"").arg(stops.join(QLatin1Char(',')));
    }
    return attributes;
}

// One stretch of a paragraph in its own tags.
QString spanHtml(const QString& text, const CharFormat& format, const CharFormat& paragraph)
{
    // Tags nest innermost first: U, then I, B, A, and FONT outermost. Bold and underlined text
    // gives "<B><U>x</U></B>". A link is written only when the URL is not empty.
    QString html = escaped(text);
    if (format.underline.value_or(false))
        html = QStringLiteral("<U>%1</U>").arg(html);
    if (format.italic.value_or(false))
        html = QStringLiteral("<I>%1</I>").arg(html);
    if (format.bold.value_or(false))
        html = QStringLiteral("<B>%1</B>").arg(html);
    if (!format.url.value_or(QString()).isEmpty())
        html = QStringLiteral("<A HREF=\"%1\" TARGET=\"%2\">%3</A>")
                   .arg(escaped(*format.url), escaped(format.target.value_or(QString())), html);
    if (const QString attributes = fontAttributes(format, &paragraph); !attributes.isEmpty())
        html = QStringLiteral("<FONT%1>%2</FONT>").arg(attributes, html);
    return html;
}

QString paragraphHtml(const RichText& text, qsizetype begin, qsizetype end, const CharFormat& emptyFormat)
{
    // A paragraph takes the format of its first character. For an empty paragraph inside the text,
    // that character is its own "\r".
    const CharFormat& first = begin < text.size() ? text.formatAt(begin) : emptyFormat;
    QString inner;
    qsizetype spanBegin = begin;
    // The loop goes one step past the last character so the final run is written. For "ab" with
    // only "a" bold, the run "a" is flushed at i=1 and "b" at i=2.
    for (qsizetype i = begin; i <= end; ++i) {
        if (i < end && text.formatAt(i) == text.formatAt(spanBegin))
            continue;
        if (i > spanBegin)
            inner += spanHtml(text.text().mid(spanBegin, i - spanBegin), text.formatAt(spanBegin), first);
        spanBegin = i;
    }
    inner = QStringLiteral("<FONT%1>%2</FONT>").arg(fontAttributes(first, nullptr), inner);
    // Bulleted paragraphs are written as LI and carry no alignment.
    QString html = first.bullet.value_or(false)
                       ? QStringLiteral("<LI>%1</LI>").arg(inner)
                       : QStringLiteral("<P ALIGN=\"%1\">%2</P>")
                             .arg(CharFormat::alignName(first.align.value_or(CharFormat::Align::Left)).toUpper(), inner);
    // A TEXTFORMAT wrapper appears only when a spacing field is nonzero or there are tab stops.
    if (const QString attributes = textFormatAttributes(first); !attributes.isEmpty())
        html = QStringLiteral("<TEXTFORMAT%1>%2</TEXTFORMAT>").arg(attributes, html);
    return html;
}

} // namespace

// The text is appended to what the RichText already holds. A paragraph end read right after
// existing text takes that text's last format.
void readHtml(const QString& html, const HtmlReading& reading, RichText& into)
{
    HtmlReader(reading, into).read(html);
}

QString writeHtml(const RichText& text, const CharFormat& emptyFormat)
{
    QString html;
    for (qsizetype begin = 0; begin < text.size();) {
        // The "\r" itself is not written; paragraph tags stand for it. "a\rb" gives the paragraphs
        // [0,1) and [2,3). A final "\r" adds no empty paragraph, and empty text gives an empty
        // string.
        const qsizetype end = text.text().indexOf(QLatin1Char('\r'), begin);
        html += paragraphHtml(text, begin, end < 0 ? text.size() : end, emptyFormat);
        begin = end < 0 ? text.size() : end + 1;
    }
    return html;
}

} // namespace swf
