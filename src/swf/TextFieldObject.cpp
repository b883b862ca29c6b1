/*
 * Keeps the script-side state of a text field and turns it into laid-out text. The formatted text
 * lives in m_content, but text() lets a bound variable override it, and content() rebuilds
 * m_content in the new-text format whenever the two differ, so every reader goes through content()
 * first. The text edits write the plain result back to the bound variable, and every edit calls
 * changed(), which bumps the revision, drops the cached layout and resizes an autoSize box.
 * layout() builds a TextLayout lazily from the content, the box width less its gutters, and the
 * fonts from fontChooser.
 */
#include "TextFieldObject.h"

#include "Avm.h"
#include "BoundVariable.h"
#include "DeviceFonts.h"
#include "MovieClip.h"
#include "StyleSheetClass.h"
#include "TextHtml.h"

#include <cmath>
#include <optional>

namespace swf {

namespace {

constexpr double kTwips = 20;
// 40 twips, which is 2 pixels; layout() takes it off both sides of the box width, and fitToText()
// adds it to both sides of the text's size.
constexpr double kGutter = 2 * kTwips;   // between a field's box and its text, on every side

// Every "\n" ends a line, so "\r\n" ends two.
QString playerLineEnds(QString text)
{
    // For example, "a\r\nb" becomes "a\r\rb", with an empty line between.
    text.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    return text;
}

// The format of a field's text before scripts change it: its definition's.
CharFormat definitionFormat(const EditTextDefinition& field, const FontDefinition* font)
{
    CharFormat format = CharFormat::defaults();
    if (font) {
        format.font = font->name;
        format.bold = font->bold;
        format.italic = font->italic;
    }
    // Definition measures are in twips and format measures in points, so a height of 240 gives
    // size 12.
    format.size = field.height / kTwips;
    // Only the RGB bits are kept; alpha is dropped.
    format.color = field.color.rgb() & 0xffffff;
    format.align = CharFormat::Align(int(field.align));
    format.leftMargin = field.leftMargin / kTwips;
    format.rightMargin = field.rightMargin / kTwips;
    format.indent = field.indent / kTwips;
    format.leading = field.leading / kTwips;
    return format;
}

// The fields of a format that belong to whole paragraphs.
CharFormat paragraphPart(const CharFormat& format)
{
    CharFormat part;
    part.align = format.align;
    part.leftMargin = format.leftMargin;
    part.rightMargin = format.rightMargin;
    part.indent = format.indent;
    part.leading = format.leading;
    part.blockIndent = format.blockIndent;
    part.bullet = format.bullet;
    part.tabStops = format.tabStops;
    return part;
}

} // namespace

TextLayout::FontOf TextFieldObject::fontChooser(Avm& avm, bool embedFonts)
{
    // The Avm is captured by reference, so the chooser must not outlive it. An unset size counts
    // as 12 points (240 twips), and an unset name, bold or italic as empty and false. With
    // embedFonts, a name the movie lacks falls back to a device font of that name and style.
    return [&avm, embedFonts](const CharFormat& format) {
        const double size = format.size.value_or(12) * kTwips;
        const QString name = format.font.value_or(QString());
        const bool bold = format.bold.value_or(false), italic = format.italic.value_or(false);
        if (embedFonts) {
            if (auto embedded = avm.embeddedFonts().byName(name, bold, italic))
                return TextFont(std::move(embedded), size);
        }
        return TextFont(DeviceFonts::font(name, bold, italic, size), size);
    };
}

TextFieldObject::TextFieldObject(Avm& avm, Object* prototype, MovieClip* clip, const EditTextDefinition& field,
                                 std::shared_ptr<const FontDefinition> font)
    : ClipObject(avm, prototype, clip), m_avm(avm), m_field(field), m_font(std::move(font))
{
    // The new-text format must be ready before the initial text is read, because both the plain
    // append and readHtmlInto build on it.
    m_newFormat = definitionFormat(field, m_font.get());
    m_settings.embedFonts = field.useOutlines;
    if (field.html)
        readHtmlInto(field.initialText, m_content);
    else
        m_content.append(playerLineEnds(field.initialText), m_newFormat);
    // initializeVariable may seed the bound variable with this text, so it must be taken before
    // that call.
    m_initialText = m_content.text();
    m_settings.background = field.border;
    initializeVariable();
}

void TextFieldObject::appendReferences(std::vector<Object*>& found) const
{
    ClipObject::appendReferences(found);
    // Objects held by the style sheet and tab index settings are reported along with the clip's
    // own references.
    for (const Value* value : {&m_settings.styleSheet, &m_settings.tabIndex}) {
        if (value->object())
            found.push_back(value->object());
    }
}

void TextFieldObject::readHtmlInto(const QString& html, RichText& into)
{
    HtmlReading reading;
    reading.base = m_newFormat;
    reading.condenseWhite = m_settings.condenseWhite;
    reading.multiline = m_field.multiline;
    // With a style sheet object set, each selector met while reading is looked up in it; the
    // lambda keeps its own copy of the sheet Value.
    if (const Value sheet = m_settings.styleSheet; sheet.isObject())
        reading.style = [this, sheet](const QString& selector) { return styleSheetFormat(m_avm, sheet, selector); };
    readHtml(html, reading, into);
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
    // Nothing happens without a clip or a variable, when the first text is empty, or when the
    // variable already yields text.
    if (!clip || m_field.variable.isEmpty() || m_initialText.isEmpty() || boundVariableText(*clip, m_field.variable))
        return;
    // The write happens only when an owner is found that has no own member of that name, and it
    // follows the movie's case sensitivity.
    if (const auto [owner, name] = boundVariableSlot(*clip, m_field.variable); owner && !owner->getOwn(name, false))
        owner->setOwn(name, Value(m_initialText), m_avm.caseSensitive());
}

QString TextFieldObject::text() const
{
    const MovieClip* clip = asClip();
    if (clip && !m_field.variable.isEmpty()) {
        if (const auto bound = boundVariableText(*clip, m_field.variable))
            return playerLineEnds(*bound);
    }
    return m_content.text();
}

const RichText& TextFieldObject::content()
{
    // When the bound variable has changed behind the field's back, the content is rebuilt as plain
    // text in the new-text format, losing its formatting, and counted as a change.
    if (const QString shown = text(); shown != m_content.text()) {
        m_content.clear();
        m_content.append(shown, m_newFormat);
        changed();
    }
    return m_content;
}

void TextFieldObject::setText(const QString& text)
{
    QString plain = playerLineEnds(text);
    // A maxChars of 0 or less means no limit. The cut comes after the line-end conversion, so
    // "\r\n" counts as two characters.
    if (m_settings.maxChars > 0)
        plain.truncate(m_settings.maxChars);
    m_content.clear();
    m_content.append(plain, m_newFormat);
    setBoundVariable();
    changed();
}

void TextFieldObject::setHtmlText(const QString& html)
{
    // Unlike setText, HTML text is not cut to maxChars.
    m_content.clear();
    readHtmlInto(html, m_content);
    setBoundVariable();
    changed();
}

void TextFieldObject::setBoundVariable()
{
    const MovieClip* clip = asClip();
    if (!clip || m_field.variable.isEmpty())
        return;
    // The variable receives the plain text of the whole content, without formatting; when no owner
    // is found, nothing is written.
    if (const auto [owner, name] = boundVariableSlot(*clip, m_field.variable); owner)
        m_avm.setMember(Value(owner), name, Value(m_content.text()));
}

// An empty field has no paragraph to write.
QString TextFieldObject::htmlText()
{
    return content().isEmpty() ? QString() : writeHtml(m_content, m_newFormat);
}

void TextFieldObject::replaceText(qsizetype begin, qsizetype end, const QString& text)
{
    // Brings the content up to date with the bound variable before measuring its size.
    content();
    const qsizetype size = m_content.size();
    // Inside the text, the new text takes the first replaced character's format, and a negative
    // begin counts as 0. At or past the end it takes the last character's format, and in an empty
    // field the new-text format. For example, inserting at 2 in "ab" takes the format of "b".
    const CharFormat format = begin < size ? m_content.formatAt(std::max<qsizetype>(0, begin))
                              : size > 0   ? m_content.formatAt(size - 1)
                                           : m_newFormat;
    m_content.replace(begin, end, playerLineEnds(text), format);
    setBoundVariable();
    changed();
}

// The selection within the text as it is now: a shorter text keeps what is left of it.
TextFieldObject::Selection TextFieldObject::selection()
{
    // m_selection itself is not clamped, so a text that grows back restores the earlier selection.
    const qsizetype size = content().size();
    return {std::min(m_selection.anchor, size), std::min(m_selection.caret, size)};
}

void TextFieldObject::select(qsizetype anchor, qsizetype caret)
{
    const qsizetype size = content().size();
    m_selection = {std::clamp<qsizetype>(anchor, 0, size), std::clamp<qsizetype>(caret, 0, size)};
}

void TextFieldObject::replaceSelection(const QString& text)
{
    const Selection now = selection();
    replaceText(now.begin(), now.end(), text);
    // The caret goes after the inserted text as converted, capped at the new size. For example,
    // replacing [2,5) with "xy" puts it at 4.
    const qsizetype caret = std::min(now.begin() + playerLineEnds(text).size(), content().size());
    m_selection = {caret, caret};
}

void TextFieldObject::applyFormat(qsizetype begin, qsizetype end, const CharFormat& format)
{
    content();
    m_content.applyFormat(begin, end, format);
    const QString& text = m_content.text();
    // Paragraph fields spread to whole paragraphs. first is the start of begin's paragraph, and
    // the search for lineEnd starts at end - 1, so a range ending just before a "\r" stops at that
    // one. For example, in "ab\rcd\ref" the range [4,5) gets the paragraph part on [3,6), that
    // "\r" included; with no "\r" after it, the paragraph runs to the end of the text.
    const qsizetype first = begin > 0 ? text.lastIndexOf(QLatin1Char('\r'), std::min(begin, text.size()) - 1) + 1 : 0;
    const qsizetype lineEnd = end > 0 ? text.indexOf(QLatin1Char('\r'), std::min(end, text.size()) - 1) : -1;
    m_content.applyFormat(first, lineEnd < 0 ? text.size() : lineEnd + 1, paragraphPart(format));
    changed();
}

const TextLayout& TextFieldObject::layout()
{
    content();
    // The layout is cached until changed() or fitToText() resets it.
    if (!m_layout) {
        TextLayout::Options options;
        // For example, a box 2000 twips wide leaves 1920 for the text.
        options.width = m_field.bounds.xMax - m_field.bounds.xMin - 2 * kGutter;
        options.wordWrap = m_field.wordWrap;
        options.password = m_field.password;
        options.emptyFormat = m_newFormat;
        options.alignedLinesKeepSpaces = m_avm.version() < 8;
        m_layout.emplace(m_content, options, fontChooser(m_avm, m_settings.embedFonts));
    }
    return *m_layout;
}

void TextFieldObject::changed()
{
    ++m_revision;
    m_layout.reset();
    // Any value but "none" resizes the box. An unknown value keeps the left edge, as "left" does.
    if (m_settings.autoSize != QLatin1String("none"))
        fitToText();
}

// An autoSize field takes its text's height, and unless it wraps its width, keeping its left
// edge, its right edge or its centre.
void TextFieldObject::fitToText()
{
    const TextLayout& laid = layout();
    Rect& box = m_field.bounds;
    // The height is the text height plus both gutters, rounded to whole twips, so a text 300 twips
    // high gives a box 380 high.
    box.yMax = box.yMin + int(std::round(laid.textHeight() + 2 * kGutter));
    if (!m_field.wordWrap) {
        const int width = int(std::round(laid.textWidth() + 2 * kGutter));
        // The left edge stays unless autoSize is "right", which keeps xMax, or "center", which
        // keeps the middle. For example, a box from 0 to 1000 with text 400 wide becomes 300 to
        // 700 when centred.
        if (m_settings.autoSize == QLatin1String("right"))
            box.xMin = box.xMax - width;
        else if (m_settings.autoSize == QLatin1String("center"))
            box.xMin = (box.xMin + box.xMax - width) / 2;
        box.xMax = box.xMin + width;
    }
    // The layout was built before the box changed, so it is dropped and rebuilt for the new box
    // when next needed.
    m_layout.reset();
}

} // namespace swf
