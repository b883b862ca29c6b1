/*
 * Reads XML text into XmlNode children of a document node without recursion. parse takes one
 * markup item or one text run per pass: atTag handles each kind of markup and readText handles the
 * text between tags. m_open is a stack of open elements with the document at the bottom. addNode
 * appends each new node to the innermost open element, readElement pushes an element that is not
 * self-closing, and readEndTag pops it when the names match. Any error status stops the loop, and
 * every node read before it stays in the tree. unescapeXml decodes entities in text and attribute
 * values but not in CDATA.
 */
#include "XmlParser.h"

#include "Avm.h"
#include "XmlNode.h"

namespace swf {

namespace {

// A name runs up to whitespace, '>', '/' or '='. So "<a/>" gives "a", and a quote does not end a
// name.
bool isNameEnd(QChar c)
{
    return c.isSpace() || c == QLatin1Char('>') || c == QLatin1Char('/') || c == QLatin1Char('=');
}

bool isBlank(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); });
}

} // namespace

// Each '&' is paired with the next ';' anywhere later in the text. If the text between them is not
// one of the five names or a numeric reference, the '&' is copied literally and scanning goes on
// from the next character. So "a&lt;b" becomes "a<b", but "&foo;" and "& x;" stay as written.
QString unescapeXml(const QString& text)
{
    if (!text.contains(QLatin1Char('&')))
        return text;
    static const std::pair<const char*, char16_t> named[] = {
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // This is -1 for an ordinary character and for an '&' with no ';' after it; both are
        // copied through as they are.
        const qsizetype semicolon = text.at(i) == QLatin1Char('&') ? text.indexOf(QLatin1Char(';'), i) : -1;
        if (semicolon < 0) {
            result += text.at(i);
            continue;
        }
        const QString entity = text.mid(i + 1, semicolon - i - 1);
        std::optional<char32_t> decoded;
        for (const auto& [name, c] : named) {
            if (entity == QLatin1String(name))
                decoded = c;
        }
        // "#x" or "#X" means hex and plain "#" means decimal. An empty or non-numeric body fails
        // toUInt, and code 0 or anything above the Unicode range stays undecoded. For example,
        // "&#x41;" gives 'A'.
        if (entity.startsWith(QLatin1Char('#'))) {
            bool ok = false;
            const bool hex = entity.startsWith(QLatin1String("#x"), Qt::CaseInsensitive);
            const uint code = entity.mid(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
            if (ok && code > 0 && code <= 0x10ffff)
                decoded = code;
        }
        if (!decoded) {
            result += text.at(i);
            continue;
        }
        // One code point can become two UTF-16 units. Setting i to the semicolon makes the loop's
        // ++i resume just past the ';'.
        result += QString::fromUcs4(&*decoded, 1);
        i = semicolon;
    }
    return result;
}

// The document is the first open node, so top-level nodes land under it. readEndTag never pops it,
// so m_open is never empty.
XmlParser::XmlParser(Avm& avm, XmlNode& document, Object* nodePrototype, bool ignoreWhite)
    : m_avm(avm), m_nodePrototype(nodePrototype), m_ignoreWhite(ignoreWhite), m_open{&document}
{
}

XmlParser::Result XmlParser::parse(const QString& text)
{
    m_text = text;
    m_pos = 0;
    while (m_pos < m_text.size() && m_result.status == Ok) {
        m_avm.countInstruction();
        if (atTag())
            continue;
        readText();
    }
    // Elements still open at the end give MissingEndTag, but they and their contents stay in the
    // tree.
    if (m_result.status == Ok && m_open.size() > 1)
        m_result.status = MissingEndTag;
    return m_result;
}

// Reads the markup at the position, if there is any; false at text.
bool XmlParser::atTag()
{
    // "<!--" and "<![CDATA[" must be tested before the general "<!" because they share its prefix.
    if (m_text.at(m_pos) != QLatin1Char('<'))
        return false;
    const QStringView rest = QStringView(m_text).mid(m_pos);
    if (rest.startsWith(QLatin1String("<!--"))) {
        // The search for "-->" starts after the opener, so "<!-->" does not count as a closed
        // comment.
        const qsizetype end = m_text.indexOf(QLatin1String("-->"), m_pos + 4);
        m_result.status = end < 0 ? CommentNotTerminated : Ok;
        m_pos = end < 0 ? m_text.size() : end + 3;
    } else if (rest.startsWith(QLatin1String("<![CDATA["))) {
        const qsizetype end = m_text.indexOf(QLatin1String("]]>"), m_pos + 9);
        if (end < 0) {
            m_result.status = CdataNotTerminated;
            return true;
        }
        // CDATA text is stored raw: no entity decoding, and it is kept under ignoreWhite even when
        // it is all whitespace.
        addNode(XmlNode::Text)->setValue(m_text.mid(m_pos + 9, end - m_pos - 9));
        m_pos = end + 3;
    } else if (rest.startsWith(QLatin1String("<!"))) {
        const qsizetype start = m_pos;
        // A DOCTYPE runs to the first '>' and is kept whole, brackets included. A later one
        // replaces an earlier one, whereas XML declarations below are concatenated.
        m_result.status = readMarkup(m_text.indexOf(QLatin1Char('>'), m_pos), 1);
        if (m_result.status == Ok)
            m_result.docTypeDecl = m_text.mid(start, m_pos - start);
        else
            m_result.status = DoctypeNotTerminated;
    } else if (rest.startsWith(QLatin1String("<?"))) {
        const qsizetype start = m_pos;
        m_result.status = readMarkup(m_text.indexOf(QLatin1String("?>"), m_pos), 2);
        if (m_result.status == Ok)
            m_result.xmlDecl += m_text.mid(start, m_pos - start);
        else
            m_result.status = DeclarationNotTerminated;
    } else if (rest.startsWith(QLatin1String("</"))) {
        m_result.status = readEndTag();
    } else {
        m_result.status = readElement();
    }
    return true;
}

// Moves past markup that ends at end (skip characters long); an error when it has no end.
int XmlParser::readMarkup(qsizetype end, qsizetype skip)
{
    if (end < 0)
        return MalformedElement;
    m_pos = end + skip;
    return Ok;
}

// After "</", whitespace is allowed between the name and '>'. The position moves past '>' before
// the checks, so "<a></b>" gives MissingEndTag. An end tag with only the document open gives
// EndTagWithoutStart.
int XmlParser::readEndTag()
{
    m_pos += 2;
    const QString name = readName();
    skipSpace();
    if (m_pos >= m_text.size() || m_text.at(m_pos) != QLatin1Char('>'))
        return MalformedElement;
    ++m_pos;
    if (m_open.size() == 1)
        return EndTagWithoutStart;
    if (m_open.back()->name() != name)
        return MissingEndTag;
    m_open.pop_back();
    return Ok;
}

// An empty name, as in "<>" or "< a>", is malformed. The element joins the tree before its
// attributes are read, so on an attribute error it stays with the attributes read so far.
int XmlParser::readElement()
{
    ++m_pos;
    const QString name = readName();
    if (name.isEmpty())
        return MalformedElement;
    XmlNode* element = addNode(XmlNode::Element);
    element->setName(name);
    if (const int status = readAttributes(*element); status != Ok)
        return status;
    if (element->attributes()->getOwn(QStringLiteral("id"), true))
        m_result.identified.push_back(element);
    // This character is always '>' or '/', because readAttributeList returns Ok only there. "/>"
    // closes the element at once without pushing it.
    if (m_text.at(m_pos) == QLatin1Char('/')) {
        if (m_pos + 1 >= m_text.size() || m_text.at(m_pos + 1) != QLatin1Char('>'))
            return MalformedElement;
        m_pos += 2;
        return Ok;
    }
    // From here on, nodes go inside this element until its end tag.
    ++m_pos;   // '>'
    m_open.push_back(element);
    return Ok;
}

// name="value" pairs up to '>' or "/>", which the position is left on. They are stored last to
// first, so that for..in and the markup list them in the order of the text.
int XmlParser::readAttributes(XmlNode& element)
{
    std::vector<std::pair<QString, QString>> attributes;
    const int status = readAttributeList(attributes);
    for (auto it = attributes.rbegin(); it != attributes.rend(); ++it)
        element.attributes()->setOwn(it->first, Value(it->second), true);
    return status;
}

// Each attribute needs a name, optional spaces, '=', optional spaces and a value in ' or " quotes.
// The value runs to the next matching quote, so the other quote character may appear inside it.
// Running off the end of the text is MalformedElement.
int XmlParser::readAttributeList(std::vector<std::pair<QString, QString>>& attributes)
{
    for (;;) {
        skipSpace();
        if (m_pos >= m_text.size())
            return MalformedElement;
        const QChar c = m_text.at(m_pos);
        if (c == QLatin1Char('>') || c == QLatin1Char('/'))
            return Ok;
        const QString name = readName();
        skipSpace();
        if (name.isEmpty() || m_pos >= m_text.size() || m_text.at(m_pos) != QLatin1Char('='))
            return MalformedElement;
        ++m_pos;
        skipSpace();
        // At the end of the text this is a null QChar, which fails the quote test below.
        const QChar quote = m_pos < m_text.size() ? m_text.at(m_pos) : QChar();
        if (quote != QLatin1Char('"') && quote != QLatin1Char('\''))
            return MalformedElement;
        const qsizetype end = m_text.indexOf(quote, m_pos + 1);
        if (end < 0)
            return AttributeNotTerminated;
        attributes.emplace_back(name, unescapeXml(m_text.mid(m_pos + 1, end - m_pos - 1)));
        m_pos = end + 1;
    }
}

void XmlParser::readText()
{
    // A text run ends at the next '<' or at the end of the text, and is never empty because the
    // current character is not '<'.
    qsizetype end = m_text.indexOf(QLatin1Char('<'), m_pos);
    if (end < 0)
        end = m_text.size();
    addText(m_text.mid(m_pos, end - m_pos));
    m_pos = end;
}

void XmlParser::addText(const QString& text)
{
    // The blank test comes before decoding, so under ignoreWhite "&#32;" is kept and becomes " ".
    // A run with any other character is kept whole, surrounding whitespace included.
    if (m_ignoreWhite && isBlank(text))
        return;
    addNode(XmlNode::Text)->setValue(unescapeXml(text));
}

XmlNode* XmlParser::addNode(int type)
{
    auto* node = m_avm.make<XmlNode>(m_avm, m_nodePrototype, type);
    // A null "before" appends the node as the last child.
    m_open.back()->insert(node, nullptr);
    return node;
}

// This returns an empty string when the position already sits on a name end.
QString XmlParser::readName()
{
    const qsizetype start = m_pos;
    while (m_pos < m_text.size() && !isNameEnd(m_text.at(m_pos)))
        ++m_pos;
    return m_text.mid(start, m_pos - start);
}

void XmlParser::skipSpace()
{
    while (m_pos < m_text.size() && m_text.at(m_pos).isSpace())
        ++m_pos;
}

} // namespace swf
