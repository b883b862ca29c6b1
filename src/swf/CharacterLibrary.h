#pragma once

#include "ButtonDefinition.h"
#include "DrawableShape.h"
#include "FontDefinition.h"
#include "MorphShapeDefinition.h"
#include "TextDefinitions.h"

#include <QImage>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>

namespace swf {

class MovieDefinition;
struct Character;

// The drawable form of a movie's characters, made from their tags on first use and kept: shapes
// as paths, bitmaps decoded, fonts, texts, buttons and morph shapes at the ratios last drawn. A
// character whose tag is damaged is reported once and then draws as nothing.
class CharacterLibrary {
public:
    explicit CharacterLibrary(std::shared_ptr<const MovieDefinition> movie);

    void setMessageHandler(std::function<void(const QString&)> handler) { m_onMessage = std::move(handler); }
    const MovieDefinition& movie() const { return *m_movie; }
    const Character* character(int id) const;

    const DrawableShape* shape(int id);
    const DrawableShape* morph(int id, int ratio);   // ratio 0..65535
    const QImage* bitmap(int id);
    const FontDefinition* font(int id);
    const StaticText* text(int id);
    const EditTextDefinition* editText(int id);
    const ButtonDefinition* button(int id);

    // Bytes held by decoded bitmaps.
    qint64 bitmapBytes() const;

private:
    template <typename T, typename Parse>
    const T* cached(std::unordered_map<int, std::optional<T>>& cache, int id, Parse parse);

    std::shared_ptr<const MovieDefinition> m_movie;
    std::function<void(const QString&)> m_onMessage;
    std::unordered_map<int, std::optional<DrawableShape>> m_shapes;
    std::unordered_map<int, std::optional<MorphShapeDefinition>> m_morphs;
    std::map<std::pair<int, int>, DrawableShape> m_morphFrames;
    std::unordered_map<int, std::optional<QImage>> m_bitmaps;
    std::unordered_map<int, std::optional<FontDefinition>> m_fonts;
    std::unordered_map<int, std::optional<StaticText>> m_texts;
    std::unordered_map<int, std::optional<EditTextDefinition>> m_editTexts;
    std::unordered_map<int, std::optional<ButtonDefinition>> m_buttons;
};

} // namespace swf
