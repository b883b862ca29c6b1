#pragma once

#include "ClipObject.h"
#include "TextDefinitions.h"

#include <QRgb>

namespace swf {

// The script face of a text field: a clip object that also keeps what scripts made of the field
// (its text, the definition's settings they changed, and the settings the definition lacks).
class TextFieldObject : public ClipObject {
public:
    TextFieldObject(Avm& avm, Object* prototype, MovieClip* clip, const EditTextDefinition& field);

    // What a field shows: its definition as scripts changed it and its plain text, or for a
    // field scripts never touched, the definition with its bound variable's text or its own.
    static std::pair<EditTextDefinition, QString> shown(const MovieClip& clip, const EditTextDefinition& definition);

    EditTextDefinition& field() { return m_field; }
    // The plain text: the bound variable's value when it has one, else the field's own.
    QString text() const;
    // Sets the field's own text and its bound variable; line ends become "\r" as in the player.
    void setText(const QString& text);
    // Sets HTML text: the field keeps its plain text.
    void setHtmlText(const QString& html);
    QString htmlText() const;
    // Binds the field to another variable, which it sets to its first text when unset.
    void setVariable(const QString& variable);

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
        int scroll = 1;
        int hscroll = 0;
    };
    Settings& settings() { return m_settings; }

private:
    void initializeVariable();

    Avm& m_avm;
    EditTextDefinition m_field;
    QString m_text;
    QString m_initialText;
    Settings m_settings;
};

} // namespace swf
