/*
 * Parses a movie's bytes into its dictionary of characters, its exported names, some movie-wide
 * settings and its main timeline. fromBytes builds the root timeline, and each DefineSprite met on
 * the way has its own tag stream parsed recursively into the same dictionary, one level deeper.
 * Each tag either goes into the frame the timeline is building or updates movie-wide state; any
 * tag not handled by name goes to addDefinition, which keeps only those that define characters.
 * Tags that decorate a character (scaling grid, text rendering) only apply when that character was
 * defined earlier in the stream.
 */
#include "MovieDefinition.h"

#include "ByteReader.h"
#include "SwfError.h"
#include "SwfText.h"
#include "TagReader.h"

namespace swf {

namespace {

// Tags whose body starts with the id of the character they define.
bool definesCharacter(TagCode code)
{
    using enum TagCode;
    static const TagCode codes[] = {DefineShape, DefineBits, DefineButton, DefineFont, DefineText, DefineSound,
                                    DefineBitsLossless, DefineBitsJpeg2, DefineShape2, DefineShape3, DefineText2,
                                    DefineButton2, DefineBitsJpeg3, DefineBitsLossless2, DefineEditText,
                                    DefineMorphShape, DefineFont2, DefineVideoStream, DefineFontInfo2, DefineFont3,
                                    DefineShape4, DefineMorphShape2, DefineBitsJpeg4, DefineFont4};
    // A linear search over the list; DefineSprite is not in it and is checked apart by
    // addDefinition.
    return std::find(std::begin(codes), std::end(codes), code) != std::end(codes);
}

// Sprites inside sprites are not allowed by the format; damaged files may still nest them.
constexpr int kMaxNesting = 8;

} // namespace

MovieDefinition::MovieDefinition(SwfFile file)
    : m_file(std::move(file))
{
}

std::shared_ptr<const MovieDefinition> MovieDefinition::fromBytes(const QByteArray& bytes)
{
    std::shared_ptr<MovieDefinition> movie(new MovieDefinition(SwfFile::fromBytes(bytes)));
    // Nesting starts at 0 here; every character, at whatever depth it was defined, ends up in the
    // single m_characters table.
    movie->m_root = movie->parseTimeline(movie->m_file.tags(), movie->m_file.frameCount(), 0);
    // The length of the bytes as given, which differs from fileLength() when the file was
    // compressed.
    movie->m_storedLength = bytes.size();
    return movie;
}

const Character* MovieDefinition::character(int id) const
{
    auto it = m_characters.constFind(id);
    return it == m_characters.constEnd() ? nullptr : &it.value();
}

std::optional<int> MovieDefinition::exported(const QString& name) const
{
    // Names are stored lower-cased, so lookups ignore case: "Foo" and "FOO" find the same id.
    auto it = m_exports.constFind(name.toLower());
    if (it == m_exports.constEnd())
        return std::nullopt;
    return it.value();
}

std::shared_ptr<Timeline> MovieDefinition::parseTimeline(const QByteArray& stream, int declaredFrames, int nesting)
{
    auto timeline = std::make_shared<Timeline>(declaredFrames);
    const int version = m_file.version();
    TagReader tags(stream);
    while (auto tag = tags.next()) {
        // Asked for again on every tag, so tags after a ShowFrame go into whichever frame the
        // timeline is building then.
        Frame& frame = timeline->building();
        switch (tag->code) {
        case TagCode::ShowFrame:
            timeline->showFrame();
            break;
        case TagCode::PlaceObject:
        case TagCode::PlaceObject2:
        case TagCode::PlaceObject3:
            frame.commands.emplace_back(PlaceObject::parse(tag->code, tag->body, version));
            break;
        case TagCode::RemoveObject:
        case TagCode::RemoveObject2: {
            ByteReader in(tag->body);
            // RemoveObject starts with a character id before the depth; it is skipped so both
            // forms keep only the depth.
            if (tag->code == TagCode::RemoveObject)
                in.u16();
            frame.commands.emplace_back(RemoveObject{in.u16()});
            break;
        }
        case TagCode::DoAction:
            frame.actions.push_back(tag->body);
            // Records how many commands came before this action, so the script can run at its
            // place among the frame's placements.
            frame.actionOffsets.push_back(frame.commands.size());
            break;
        case TagCode::DoInitAction: {
            ByteReader in(tag->body);
            const int sprite = in.u16();
            // The body is the sprite id followed by the action bytes, hence the two bytes dropped.
            frame.initActions.emplace_back(sprite, tag->body.mid(2));
            break;
        }
        case TagCode::FrameLabel: {
            ByteReader in(tag->body);
            timeline->addLabel(decodeText(in.cString(), version));
            break;
        }
        case TagCode::SetBackgroundColor: {
            ByteReader in(tag->body);
            const quint32 r = in.u8(), g = in.u8(), b = in.u8();
            // Packed as 0xRRGGBB, e.g. r 255, g 128, b 0 give 0xFF8000.
            m_background = (r << 16) | (g << 8) | b;
            break;
        }
        case TagCode::JpegTables:
            m_jpegTables = tag->body;
            break;
        case TagCode::ScriptLimits:
            // A body shorter than two bytes leaves the limit at 0.
            if (tag->body.size() >= 2)
                m_maxRecursionDepth = ByteReader(tag->body).u16();
            break;
        case TagCode::FileAttributes:
            // Only bit 0 of the first flags byte is read; an empty body counts as no network use.
            m_usesNetwork = !tag->body.isEmpty() && (quint8(tag->body[0]) & 0x01);
            break;
        case TagCode::ExportAssets:
            addExports(tag->body);
            break;
        case TagCode::DefineScalingGrid:
            addScalingGrid(tag->body);
            break;
        case TagCode::CsmTextSettings:
            addTextRendering(tag->body);
            break;
        default:
            addDefinition(*tag, nesting);
        }
    }
    // Told whether an End tag was read, so a stream cut short can still be finished.
    timeline->finish(tags.sawEnd());
    return timeline;
}

void MovieDefinition::addDefinition(const Tag& tag, int nesting)
{
    if (!definesCharacter(tag.code) && tag.code != TagCode::DefineSprite)
        return;
    ByteReader in(tag.body);
    const int id = in.u16();
    Character character{tag.code, tag.body, nullptr, std::nullopt, std::nullopt};
    if (tag.code == TagCode::DefineSprite) {
        // Refuses the ninth level: the root is 0 and each DefineSprite adds one, so kMaxNesting
        // bounds the recursion.
        if (nesting >= kMaxNesting)
            throw SwfError(QStringLiteral("Damaged SWF data: sprites nested too deeply"));
        const int frames = in.u16();
        // A sprite's body is its id, its frame count, then its own tags from byte 4 on.
        character.timeline = parseTimeline(tag.body.mid(4), frames, nesting + 1);
    }
    // A later definition with the same id replaces the earlier one.
    m_characters.insert(id, std::move(character));
}

void MovieDefinition::addScalingGrid(const QByteArray& body)
{
    ByteReader in(body);
    const int id = in.u16();
    // A grid for an id not defined yet is dropped.
    if (const auto it = m_characters.find(id); it != m_characters.end())
        it->scalingGrid = in.rect();
}

// A damaged tag leaves the text as the player would smooth it anyway.
void MovieDefinition::addTextRendering(const QByteArray& body)
{
    try {
        const int id = ByteReader(body).u16();
        if (const auto it = m_characters.find(id); it != m_characters.end())
            it->textRendering = TextRendering::parse(body.mid(2));
    } catch (const SwfError&) {
    }
}

void MovieDefinition::addExports(const QByteArray& body)
{
    ByteReader in(body);
    const int count = in.u16();
    for (int i = 0; i < count; ++i) {
        const int id = in.u16();
        const QString name = decodeText(in.cString(), m_file.version());
        // Two names differing only in case share one key, and the last one wins; m_exportNames
        // still keeps every spelling under the id.
        m_exports.insert(name.toLower(), id);
        m_exportNames[id].append(name);
    }
}

} // namespace swf
