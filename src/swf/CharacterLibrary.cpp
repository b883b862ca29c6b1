/*
 * Builds and caches the drawable forms of one movie's characters. Each getter passes a parse
 * lambda to cached. The lambda checks the tag code and parses the body once per id. The result is
 * stored, or an empty optional when the id is unknown, the tag is of another kind, or parsing
 * throws SwfError. Morph shapes are kept at two levels: the parsed definition per id, and the
 * shape interpolated for each id and ratio in a map of bounded size.
 */
#include "CharacterLibrary.h"

#include "BitmapDecoder.h"
#include "ByteReader.h"
#include "MovieDefinition.h"
#include "SwfError.h"

namespace swf {

namespace {

// Morph shapes drawn at more ratios than this start their cache afresh.
constexpr std::size_t kMaxMorphFrames = 256;

bool isOneOf(TagCode code, std::initializer_list<TagCode> codes)
{
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

int shapeVersion(TagCode code)
{
    switch (code) {
    case TagCode::DefineShape2: return 2;
    case TagCode::DefineShape3: return 3;
    case TagCode::DefineShape4: return 4;
    default: return 1;
    }
}

// Steps over the id and the bounds; DefineShape4 also has edge bounds and a flags byte whose 0x04
// bit sets the winding fill. Styles and records are then read with the style format of the tag's
// version.
DrawableShape parseShape(TagCode code, const QByteArray& body)
{
    const StyleFormat format{shapeVersion(code), false};
    ByteReader in(body);
    in.u16();
    in.rect();
    ShapeRecords records;
    if (code == TagCode::DefineShape4) {
        in.rect();   // edge bounds
        records.windingFill = in.u8() & 0x04;
    }
    readStyles(in, format, records.styles);
    records.read(in, format);
    return DrawableShape::build(records);
}

} // namespace

CharacterLibrary::CharacterLibrary(std::shared_ptr<const MovieDefinition> movie)
    : m_movie(std::move(movie))
{
}

const Character* CharacterLibrary::character(int id) const
{
    return m_movie->character(id);
}

template <typename T, typename Parse>
const T* CharacterLibrary::cached(std::unordered_map<int, std::optional<T>>& cache, int id, Parse parse)
{
    // An id already present, even with an empty result, is returned without parsing again, so a
    // damaged tag is reported only once.
    auto it = cache.find(id);
    if (it == cache.end()) {
        std::optional<T> made;
        if (const Character* c = character(id)) {
            try {
                made = parse(*c);
            } catch (const SwfError& error) {
                // Only SwfError is caught, and the message goes out only when a handler has been
                // set.
                if (m_onMessage)
                    m_onMessage(QStringLiteral("Character %1 is not drawn: %2").arg(id).arg(error.text()));
            }
        }
        it = cache.emplace(id, std::move(made)).first;
    }
    // unordered_map keeps element addresses across insertions and nothing is erased here, so the
    // pointer stays valid while the library lives.
    return it->second ? &*it->second : nullptr;
}

const DrawableShape* CharacterLibrary::shape(int id)
{
    return cached(m_shapes, id, [](const Character& c) -> std::optional<DrawableShape> {
        using enum TagCode;
        if (!isOneOf(c.tagCode, {DefineShape, DefineShape2, DefineShape3, DefineShape4}))
            return std::nullopt;
        return parseShape(c.tagCode, c.body);
    });
}

const DrawableShape* CharacterLibrary::morph(int id, int ratio)
{
    const MorphShapeDefinition* definition = cached(m_morphs, id, [](const Character& c) -> std::optional<MorphShapeDefinition> {
        if (!isOneOf(c.tagCode, {TagCode::DefineMorphShape, TagCode::DefineMorphShape2}))
            return std::nullopt;
        return MorphShapeDefinition::parse(c.tagCode, c.body);
    });
    if (!definition)
        return nullptr;
    const std::pair key{id, ratio};
    auto it = m_morphFrames.find(key);
    if (it == m_morphFrames.end()) {
        // At 256 cached ratios the whole map is cleared before the insert, which invalidates every
        // pointer returned by earlier morph calls.
        if (m_morphFrames.size() >= kMaxMorphFrames)
            m_morphFrames.clear();
        // The ratio is scaled to 0..1: 65535 gives the end shape, 32767 about halfway.
        it = m_morphFrames.emplace(key, definition->at(ratio / 65535.0)).first;
    }
    return &it->second;
}

const QImage* CharacterLibrary::bitmap(int id)
{
    return cached(m_bitmaps, id, [this](const Character& c) -> std::optional<QImage> {
        using enum TagCode;
        if (!isOneOf(c.tagCode, {DefineBits, DefineBitsJpeg2, DefineBitsJpeg3, DefineBitsJpeg4, DefineBitsLossless,
                                 DefineBitsLossless2}))
            return std::nullopt;
        // JPEG-based bitmap tags may rely on the tables the movie shares.
        return decodeBitmap(c.tagCode, c.body, m_movie->jpegTables());
    });
}

const FontDefinition* CharacterLibrary::font(int id)
{
    return cached(m_fonts, id, [this](const Character& c) -> std::optional<FontDefinition> {
        if (!isOneOf(c.tagCode, {TagCode::DefineFont, TagCode::DefineFont2, TagCode::DefineFont3}))
            return std::nullopt;
        // Font parsing depends on the movie's version as well as the tag.
        return FontDefinition::parse(c.tagCode, c.body, m_movie->version());
    });
}

const StaticText* CharacterLibrary::text(int id)
{
    return cached(m_texts, id, [](const Character& c) -> std::optional<StaticText> {
        if (!isOneOf(c.tagCode, {TagCode::DefineText, TagCode::DefineText2}))
            return std::nullopt;
        return StaticText::parse(c.tagCode, c.body);
    });
}

const EditTextDefinition* CharacterLibrary::editText(int id)
{
    return cached(m_editTexts, id, [this](const Character& c) -> std::optional<EditTextDefinition> {
        if (c.tagCode != TagCode::DefineEditText)
            return std::nullopt;
        return EditTextDefinition::parse(c.body, m_movie->version());
    });
}

const ButtonDefinition* CharacterLibrary::button(int id)
{
    return cached(m_buttons, id, [](const Character& c) -> std::optional<ButtonDefinition> {
        if (!isOneOf(c.tagCode, {TagCode::DefineButton, TagCode::DefineButton2}))
            return std::nullopt;
        return ButtonDefinition::parse(c.tagCode, c.body);
    });
}

qint64 CharacterLibrary::bitmapBytes() const
{
    qint64 bytes = 0;
    // Entries that failed to decode hold no image and add nothing.
    for (const auto& [id, image] : m_bitmaps) {
        if (image)
            bytes += image->sizeInBytes();
    }
    return bytes;
}

} // namespace swf
