#include "TextFieldObject.h"

#include "Avm.h"
#include "BoundVariable.h"
#include "MovieClip.h"

#include <optional>

namespace swf {

namespace {

QString playerLineEnds(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    text.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    return text;
}

// The character an entity of the Flash HTML subset names ("amp", "#38", "#x26"), if any.
std::optional<QChar> entity(const QString& name)
{
    static const std::pair<const char*, char16_t> named[] = {
        {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}, {"nbsp", 0xa0}};
    for (const auto& [text, code] : named) {
        if (name == QLatin1String(text))
            return QChar(code);
    }
    bool ok = false;
    const uint code = name.startsWith(QLatin1String("#x")) ? name.mid(2).toUInt(&ok, 16)
                      : name.startsWith(QLatin1Char('#')) ? name.mid(1).toUInt(&ok, 10) : 0;
    return ok && code > 0 && code <= 0xffff ? std::optional<QChar>(QChar(char16_t(code))) : std::nullopt;
}

// Entities are short: "&" more than this far from a ";" is plain text.
constexpr qsizetype kMaxEntity = 12;

// The plain text of the Flash HTML subset: tags dropped, entities decoded, white space kept,
// a line break or the end of a paragraph followed by more text as "\r".
QString plainTextOf(const QString& html)
{
    QString text;
    bool paragraphEnded = false;
    auto append = [&](QChar c) {
        if (paragraphEnded)
            text += QLatin1Char('\r');
        paragraphEnded = false;
        text += c;
    };
    qsizetype nextClose = -1;   // of the next ">", found once for each stretch of text
    for (qsizetype i = 0; i < html.size();) {
        if (html.at(i) == QLatin1Char('<') && nextClose < i && nextClose != html.size()) {
            const qsizetype found = html.indexOf(QLatin1Char('>'), i);
            nextClose = found < 0 ? html.size() : found;   // none: every later "<" is plain text
        }
        const bool tag = html.at(i) == QLatin1Char('<') && nextClose > i && nextClose < html.size();
        const qsizetype semicolon = html.at(i) == QLatin1Char('&') ? html.mid(i, kMaxEntity).indexOf(QLatin1Char(';')) : -1;
        const std::optional<QChar> decoded = semicolon > 0 ? entity(html.mid(i + 1, semicolon - 1)) : std::nullopt;
        if (tag) {
            const QString name = html.mid(i + 1, nextClose - i - 1).trimmed().section(QLatin1Char(' '), 0, 0).toLower();
            if (name == QLatin1String("br") || name == QLatin1String("br/"))
                append(QLatin1Char('\r'));
            paragraphEnded = paragraphEnded || name == QLatin1String("/p") || name == QLatin1String("/li");
            i = nextClose + 1;
        } else if (decoded) {
            append(*decoded);
            i += semicolon + 1;
        } else {
            append(html.at(i++));
        }
    }
    return playerLineEnds(text);
}

QString escaped(QString text)
{
    return text.toHtmlEscaped().replace(QStringLiteral("&quot;"), QStringLiteral("\""));
}

} // namespace

TextFieldObject::TextFieldObject(Avm& avm, Object* prototype, MovieClip* clip, const EditTextDefinition& field)
    : ClipObject(avm, prototype, clip), m_avm(avm), m_field(field)
{
    m_text = field.html ? plainTextOf(field.initialText) : playerLineEnds(field.initialText);
    m_initialText = m_text;
    m_field.html = false;   // the text is kept plain; html is a setting of its own below
    m_settings.background = field.border;
    initializeVariable();
}

void TextFieldObject::setVariable(const QString& variable)
{
    m_field.variable = variable;
    initializeVariable();
}

// A field with a variable that is not set yet sets it to the field's first text, unless that is
// empty.
void TextFieldObject::initializeVariable()
{
    const MovieClip* clip = asClip();
    if (!clip || m_field.variable.isEmpty() || m_initialText.isEmpty() || boundVariableText(*clip, m_field.variable))
        return;
    if (const auto [owner, name] = boundVariableSlot(*clip, m_field.variable); owner && !owner->getOwn(name, false))
        owner->setOwn(name, Value(m_initialText), m_avm.caseSensitive());
}

std::pair<EditTextDefinition, QString> TextFieldObject::shown(const MovieClip& clip, const EditTextDefinition& definition)
{
    if (const auto* object = dynamic_cast<const TextFieldObject*>(clip.objectIfMade()))
        return {object->m_field, object->text()};
    const std::optional<QString> bound = definition.variable.isEmpty() ? std::nullopt
                                                                       : boundVariableText(clip, definition.variable);
    return {definition, bound.value_or(definition.initialText)};
}

QString TextFieldObject::text() const
{
    const MovieClip* clip = asClip();
    if (clip && !m_field.variable.isEmpty()) {
        if (const auto bound = boundVariableText(*clip, m_field.variable))
            return playerLineEnds(*bound);
    }
    return m_text;
}

void TextFieldObject::setText(const QString& text)
{
    m_text = playerLineEnds(text);
    if (m_settings.maxChars > 0)
        m_text.truncate(m_settings.maxChars);
    const MovieClip* clip = asClip();
    if (!clip || m_field.variable.isEmpty())
        return;
    if (const auto [owner, name] = boundVariableSlot(*clip, m_field.variable); owner)
        m_avm.setMember(Value(owner), name, Value(m_text));
}

void TextFieldObject::setHtmlText(const QString& html)
{
    setText(plainTextOf(html));
}

// The player's own form: one paragraph a line, the field's format on each.
QString TextFieldObject::htmlText() const
{
    static const char* const kAlign[] = {"LEFT", "RIGHT", "CENTER", "JUSTIFY"};
    QStringList paragraphs;
    for (const QString& line : text().split(QLatin1Char('\r'))) {
        paragraphs << QStringLiteral("<P ALIGN=\"%1\"><FONT FACE=\"%2\" SIZE=\"%3\" COLOR=\"#%4\" LETTERSPACING=\"0\" KERNING=\"0\">%5</FONT></P>")
                          .arg(QLatin1String(kAlign[int(m_field.align)]), QStringLiteral("Times New Roman"))
                          .arg(m_field.height / 20)
                          .arg(m_field.color.rgb() & 0xffffff, 6, 16, QLatin1Char('0'))
                          .arg(escaped(line));
    }
    return paragraphs.join(QString());
}

} // namespace swf
