#include "TextFieldObject.h"

#include "Avm.h"
#include "BoundVariable.h"
#include "MovieClip.h"

#include <QTextDocumentFragment>

namespace swf {

namespace {

QString playerLineEnds(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    text.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    return text;
}

// The plain text of the Flash HTML subset: tags dropped, entities decoded, paragraphs and line
// breaks as "\r".
QString plainTextOf(const QString& html)
{
    QString text = QTextDocumentFragment::fromHtml(html).toPlainText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\r'));
    text.replace(QChar::LineSeparator, QLatin1Char('\r'));
    text.replace(QChar::Nbsp, QLatin1Char(' '));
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
    m_field.html = false;   // the text is kept plain; html is a setting of its own below
    m_settings.background = field.border;
    initializeVariable();
}

// A field placed with a variable that is not set yet sets it to the field's text.
void TextFieldObject::initializeVariable()
{
    const MovieClip* clip = asClip();
    if (!clip || m_field.variable.isEmpty() || boundVariableText(*clip, m_field.variable))
        return;
    if (const auto [owner, name] = boundVariableSlot(*clip, m_field.variable); owner && !owner->getOwn(name, false))
        owner->setOwn(name, Value(m_text), m_avm.caseSensitive());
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
