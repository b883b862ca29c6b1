#pragma once

#include "ClipObject.h"
#include "FontDefinition.h"
#include "RichText.h"
#include "TextDefinitions.h"
#include "TextLayout.h"

#include <QRgb>
#include <algorithm>
#include <memory>

namespace swf {

// The script face of a text field: a clip object that also keeps what scripts made of the field:
// its formatted text, the format new text takes, and the settings the definition lacks.
class TextFieldObject : public ClipObject {
public:
    // The font is the definition's embedded font, when the movie has it.
    TextFieldObject(Avm& avm, Object* prototype, MovieClip* clip, const EditTextDefinition& field,
                    std::shared_ptr<const FontDefinition> font);

    EditTextDefinition& field() { return m_field; }
    QPointF positionOrigin() const override { return {double(m_field.bounds.xMin), double(m_field.bounds.yMin)}; }
    // The plain text: the bound variable's value when it has one, else the field's own.
    QString text() const;
    // The formatted text, brought up to date with the bound variable.
    const RichText& content();
    // Sets the field's text in the new-text format and its bound variable; each "\n" becomes "\r".
    void setText(const QString& text);
    void setHtmlText(const QString& html);
    QString htmlText();
    // Replaces [begin, end) of the text with text in the format of the first replaced character.
    void replaceText(qsizetype begin, qsizetype end, const QString& text);
    // Applies a format to [begin, end); its paragraph fields reach the whole of each paragraph.
    void applyFormat(qsizetype begin, qsizetype end, const CharFormat& format);
    CharFormat& newTextFormat() { return m_newFormat; }

    // The selected characters, from the anchor to the caret (either may come first); a
    // field starts with the caret before its first character.
    struct Selection {
        qsizetype anchor = 0, caret = 0;
        qsizetype begin() const { return std::min(anchor, caret); }
        qsizetype end() const { return std::max(anchor, caret); }
    };
    Selection selection();
    // Selects [anchor, caret) within the text.
    void select(qsizetype anchor, qsizetype caret);
    // Replaces the selection with the text and puts the caret after it.
    void replaceSelection(const QString& text);
    // Binds the field to another variable, which it sets to its first text when unset.
    void setVariable(const QString& variable);

    // The layout of the text in the field's box as it is now, and the box's growth by autoSize.
    const TextLayout& layout();
    // The fonts text of a format shows in: the movie's own when fonts are embedded and it has
    // the font, else a device font.
    static TextLayout::FontOf fontChooser(Avm& avm, bool embedFonts);
    std::shared_ptr<const FontDefinition> embeddedFont() const { return m_font; }

    struct Settings {
        bool background = false;
        QRgb backgroundColor = 0xffffff;
        QRgb borderColor = 0x000000;
        bool selectable = true;
        bool input = false;
        int maxChars = 0;   // 0: no limit
        std::optional<QString> restrict;
        QString autoSize = QStringLiteral("none");
        bool embedFonts = false;
        bool condenseWhite = false;
        bool mouseWheelEnabled = true;
        int scroll = 1;
        int hscroll = 0;
        QString antiAliasType = QStringLiteral("normal");
        QString gridFitType = QStringLiteral("pixel");
        double sharpness = 0;
        double thickness = 0;
        Value styleSheet;
        Value tabIndex;
    };
    Settings& settings() { return m_settings; }
    const Settings& settings() const { return m_settings; }
    // A change of text, format or box: the layout is made again when next needed, and an
    // autoSize field takes its text's size.
    void changed();
    // Counts the changes of text and format, for a renderer's cache.
    quint64 revision() const { return m_revision; }

protected:
    void appendReferences(std::vector<Object*>& found) const override;

private:
    void initializeVariable();
    void readHtmlInto(const QString& html, RichText& into);
    void setBoundVariable();
    void fitToText();

    Avm& m_avm;
    EditTextDefinition m_field;
    std::shared_ptr<const FontDefinition> m_font;
    RichText m_content;
    QString m_initialText;
    CharFormat m_newFormat;
    Settings m_settings;
    std::optional<TextLayout> m_layout;
    quint64 m_revision = 0;
    Selection m_selection;
};

} // namespace swf
