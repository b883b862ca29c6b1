#pragma once

#include "FontDefinition.h"

#include <QHash>
#include <memory>

namespace swf {

class MovieDefinition;

// The fonts a movie embeds (DefineFont, DefineFont2, DefineFont3), each read once when a text
// first asks for it, found by character id or by name and style.
class EmbeddedFonts {
public:
    explicit EmbeddedFonts(const MovieDefinition& movie) : m_movie(movie) {}

    std::shared_ptr<const FontDefinition> byId(int id);
    // The font of that name with glyphs, the one of the same style first; null when none.
    std::shared_ptr<const FontDefinition> byName(const QString& name, bool bold, bool italic);

private:
    const MovieDefinition& m_movie;
    QHash<int, std::shared_ptr<const FontDefinition>> m_read;   // null for what is no font
    bool m_allRead = false;
};

} // namespace swf
