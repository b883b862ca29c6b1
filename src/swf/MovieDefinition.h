#pragma once

#include "Codes.h"
#include "SwfFile.h"
#include "TextDefinitions.h"
#include "Timeline.h"

#include <QByteArray>
#include <QHash>
#include <QStringList>
#include <QString>
#include <memory>
#include <optional>

namespace swf {

// A character of the dictionary: its defining tag (kept for the renderer) and, for sprites, the
// sprite's own timeline.
struct Character {
    TagCode tagCode = TagCode::End;
    QByteArray body;
    std::shared_ptr<const Timeline> timeline;
    // The nine-slice grid of a sprite or button: scaling stretches only what lies between its
    // lines, and the corners keep their size.
    std::optional<Rect> scalingGrid;
    // How a text field's glyphs are smoothed, when the movie says.
    std::optional<TextRendering> textRendering;

    // Sprites, buttons and text fields are named "instanceN" when placed without a name;
    // shapes, static text and bitmaps have no name and use up no number.
    bool getsInstanceName() const
    {
        return tagCode == TagCode::DefineSprite || tagCode == TagCode::DefineButton
               || tagCode == TagCode::DefineButton2 || tagCode == TagCode::DefineEditText;
    }
};

// The parsed movie: header, dictionary of characters, exported names and the main timeline.
class MovieDefinition {
public:
    static std::shared_ptr<const MovieDefinition> fromBytes(const QByteArray& bytes);

    int version() const { return m_file.version(); }
    Rect stage() const { return m_file.stage(); }
    double frameRate() const { return m_file.frameRate(); }
    qsizetype fileLength() const { return m_file.length(); }
    // The size of the file as it was loaded, compressed or not.
    qsizetype storedLength() const { return m_storedLength; }
    quint32 backgroundColor() const { return m_background; }
    const Timeline& root() const { return *m_root; }
    const Character* character(int id) const;
    QList<int> characterIds() const { return m_characters.keys(); }
    std::optional<int> exported(const QString& name) const;
    // The names a character is exported as, as the file spells them.
    QStringList exportNames(int id) const { return m_exportNames.value(id); }
    // The JPEG tables that DefineBits images share.
    const QByteArray& jpegTables() const { return m_jpegTables; }
    // Nested calls the ScriptLimits tag allows scripts (0 when the movie sets none).
    int maxRecursionDepth() const { return m_maxRecursionDepth; }
    // Whether the movie asked for network access rather than local files (FileAttributes).
    bool usesNetwork() const { return m_usesNetwork; }

private:
    explicit MovieDefinition(SwfFile file);
    std::shared_ptr<Timeline> parseTimeline(const QByteArray& stream, int declaredFrames, int nesting);
    void addDefinition(const struct Tag& tag, int nesting);
    void addExports(const QByteArray& body);
    void addScalingGrid(const QByteArray& body);
    void addTextRendering(const QByteArray& body);

    SwfFile m_file;
    quint32 m_background = 0xffffff;
    std::shared_ptr<Timeline> m_root;
    QHash<int, Character> m_characters;
    QHash<QString, int> m_exports;   // lower-cased name
    QHash<int, QStringList> m_exportNames;
    QByteArray m_jpegTables;
    int m_maxRecursionDepth = 0;
    qsizetype m_storedLength = 0;
    bool m_usesNetwork = false;
};

} // namespace swf
