/*
 * Reads the movie's fonts lazily and caches each character id's result, including null for
 * characters that are not fonts and for fonts that fail to parse, so each id is parsed at most
 * once. byName first reads every character once. It then looks through the cache for a font with
 * glyphs whose name matches case-insensitively, preferring one whose bold and italic flags match.
 */
#include "EmbeddedFonts.h"

#include "MovieDefinition.h"
#include "SwfError.h"

namespace swf {

std::shared_ptr<const FontDefinition> EmbeddedFonts::byId(int id)
{
    // A cached null answers without re-reading the character.
    if (const auto found = m_read.constFind(id); found != m_read.constEnd())
        return found.value();
    std::shared_ptr<const FontDefinition> font;
    const Character* character = m_movie.character(id);
    const bool isFont = character && (character->tagCode == TagCode::DefineFont || character->tagCode == TagCode::DefineFont2
                                      || character->tagCode == TagCode::DefineFont3);
    if (isFont) {
        try {
            font = std::make_shared<const FontDefinition>(FontDefinition::parse(character->tagCode, character->body, m_movie.version()));
        } catch (const SwfError&) {
            font = nullptr;   // a damaged font is no font
        }
    }
    m_read.insert(id, font);
    return font;
}

std::shared_ptr<const FontDefinition> EmbeddedFonts::byName(const QString& name, bool bold, bool italic)
{
    if (!m_allRead) {
        for (const int id : m_movie.characterIds())
            byId(id);
        m_allRead = true;
    }
    std::shared_ptr<const FontDefinition> sameName;
    // QHash order is unspecified, so among several fonts that match equally, the one returned does
    // not follow character id order.
    for (const auto& font : std::as_const(m_read)) {
        if (!font || !font->hasGlyphs() || font->name.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        if (font->bold == bold && font->italic == italic)
            return font;
        // The first name match seen is kept as the fallback when no font matches the style.
        sameName = sameName ? sameName : font;
    }
    return sameName;
}

} // namespace swf
