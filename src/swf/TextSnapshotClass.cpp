/*
 * Implements TextSnapshot, a copy of the characters of a clip's static texts (DefineText and
 * DefineText2 children) taken when the snapshot is constructed. Each glyph index is mapped back to
 * its character through the embedded font's code table and stored with a line-start flag and a
 * selection flag. Every method reads or changes that one vector, so later changes to the clip do
 * not show. getTextSnapshot constructs through whatever _global.TextSnapshot holds at the time of
 * the call.
 */
#include "TextSnapshotClass.h"

#include "Avm.h"
#include "ClipObject.h"
#include "MovieClip.h"
#include "MovieClipMethods.h"
#include "MovieDefinition.h"
#include "NativeClass.h"
#include "SwfError.h"
#include "TextDefinitions.h"

#include <algorithm>

namespace swf {

namespace {

using Args = std::vector<Value>;

struct SnapshotChar {
    QChar character;
    bool startsLine;   // the first of a new line of text
    bool selected = false;
};

// A snapshot of the static text of a clip, taken when it is asked for.
class TextSnapshotObject : public Object {
public:
    TextSnapshotObject(Object* prototype, std::vector<SnapshotChar> chars) : Object(prototype), m_chars(std::move(chars)) {}
    std::vector<SnapshotChar>& chars() { return m_chars; }

private:
    std::vector<SnapshotChar> m_chars;
};

// The character each glyph of a font stands for.
QHash<int, QChar> charactersOf(const FontDefinition& font)
{
    QHash<int, QChar> characters;
    // Reverses the code-to-glyph table. When two codes share a glyph, the one visited last in hash
    // order wins.
    for (auto it = font.glyphOfCode.constBegin(); it != font.glyphOfCode.constEnd(); ++it)
        characters.insert(it.value(), QChar(it.key()));
    return characters;
}

void appendStaticText(Avm& avm, const StaticText& text, std::vector<SnapshotChar>& chars)
{
    bool first = true;   // a new text starts a new line
    double lastY = 0;
    for (const TextRun& run : text.runs) {
        const auto font = avm.embeddedFonts().byId(run.fontId);
        const QHash<int, QChar> characters = font ? charactersOf(*font) : QHash<int, QChar>();
        // A run begins a line when its y differs from the previous run's, and each static text
        // begins a new one.
        bool lineStart = first || run.y != lastY;
        for (const TextRun::Glyph& glyph : run.glyphs) {
            // A glyph with no known character, or from a font that is not found, reads as U+FFFD.
            // The very first character is never marked as a line start.
            chars.push_back({characters.value(glyph.index, QChar(0xfffd)), lineStart && !chars.empty()});
            lineStart = false;
        }
        first = false;
        lastY = run.y;
    }
}

std::vector<SnapshotChar> snapshotOf(Avm& avm, const MovieClip& clip)
{
    std::vector<SnapshotChar> chars;
    for (const auto& [depth, child] : clip.children()) {
        const Character* character = avm.movie().character(child->characterId());
        if (!character || (character->tagCode != TagCode::DefineText && character->tagCode != TagCode::DefineText2))
            continue;
        try {
            appendStaticText(avm, StaticText::parse(character->tagCode, character->body), chars);
        } catch (const SwfError&) {
            // Texts that fail to parse are skipped and the other texts are still read.
            continue;   // a damaged text adds nothing
        }
    }
    return chars;
}

TextSnapshotObject* snapshot(const Value& self)
{
    return self.object() ? dynamic_cast<TextSnapshotObject*>(self.object()) : nullptr;
}

// The range [begin, end) the arguments name: begin within the text, end at least one further.
std::pair<qsizetype, qsizetype> rangeOf(Avm& avm, const Args& args, qsizetype count)
{
    // Examples with 10 characters: (3, 3) gives [3, 4), (-5, 100) gives [0, 10), and (12, 2) gives
    // [9, 10). With no characters, end's allowed range would be empty, so every caller returns
    // before calling this on an empty snapshot.
    const qsizetype begin = std::clamp<qsizetype>(avm.toInt32(args[0]), 0, std::max<qsizetype>(0, count - 1));
    const qsizetype end = std::clamp<qsizetype>(avm.toInt32(args[1]), begin + 1, count);
    return {begin, end};
}

QString textOf(const std::vector<SnapshotChar>& chars, qsizetype begin, qsizetype end, bool lineEnds,
               bool onlySelected)
{
    QString text;
    for (qsizetype i = begin; i < end; ++i) {
        const SnapshotChar& c = chars[std::size_t(i)];
        if (onlySelected && !c.selected)
            continue;
        // A newline goes before a line-starting character only once something has been written.
        // When only selected characters are kept, a line start among unselected characters adds
        // none.
        if (lineEnds && c.startsLine && !text.isEmpty())
            text += QLatin1Char('\n');
        text += c.character;
    }
    return text;
}

using SnapshotMethod = std::function<Value(Avm&, TextSnapshotObject&, const Args&)>;

// A method that for..in lists; on anything but a snapshot, or with fewer arguments than it
// needs, it does nothing and returns undefined.
void snapshotMethod(Avm& avm, Object* proto, const char* name, std::size_t needs, SnapshotMethod body)
{
    proto->setOwn(QLatin1String(name), Value(avm.newFunction([needs, body = std::move(body)](Avm& a, const Value& self, const Args& args) {
                      TextSnapshotObject* shot = snapshot(self);
                      // needs is checked against the argument count, so missing arguments never
                      // reach the body.
                      return shot && args.size() >= needs ? body(a, *shot, args) : Value();
                  })),
                  true);
}

void installSelectionMethods(Avm& avm, Object* proto)
{
    snapshotMethod(avm, proto, "getCount", 0, [](Avm&, TextSnapshotObject& s, const Args&) { return Value(int(s.chars().size())); });
    snapshotMethod(avm, proto, "setSelected", 3, [](Avm& a, TextSnapshotObject& s, const Args& args) {
        if (s.chars().empty())
            return Value();
        const auto [begin, end] = rangeOf(a, args, qsizetype(s.chars().size()));
        for (qsizetype i = begin; i < end; ++i)
            s.chars()[std::size_t(i)].selected = a.toBoolean(args[2]);
        return Value();
    });
    snapshotMethod(avm, proto, "getSelected", 2, [](Avm& a, TextSnapshotObject& s, const Args& args) {
        if (s.chars().empty())
            return Value(false);
        const auto [begin, end] = rangeOf(a, args, qsizetype(s.chars().size()));
        return Value(std::any_of(s.chars().begin() + begin, s.chars().begin() + end, [](const SnapshotChar& c) { return c.selected; }));
    });
    snapshotMethod(avm, proto, "getText", 2, [](Avm& a, TextSnapshotObject& s, const Args& args) {
        // More than three arguments return undefined, not text.
        if (args.size() > 3)
            return Value();
        if (s.chars().empty())
            return Value(QString());
        const auto [begin, end] = rangeOf(a, args, qsizetype(s.chars().size()));
        // A missing third argument converts to false, so no newlines are added.
        return Value(textOf(s.chars(), begin, end, a.toBoolean(arg(args, 2)), false));
    });
    snapshotMethod(avm, proto, "getSelectedText", 0, [](Avm& a, TextSnapshotObject& s, const Args& args) {
        return Value(textOf(s.chars(), 0, qsizetype(s.chars().size()), a.toBoolean(arg(args, 0)), true));
    });
}

void installSearchMethods(Avm& avm, Object* proto)
{
    // Always returns -1.
    snapshotMethod(avm, proto, "hitTestTextNearPos", 2, [](Avm&, TextSnapshotObject&, const Args&) { return Value(-1); });
    // findText(from, text, caseSensitive): exactly three arguments.
    snapshotMethod(avm, proto, "findText", 3, [](Avm& a, TextSnapshotObject& s, const Args& args) {
        // needs only guarantees at least three arguments; a fourth also gives undefined.
        if (args.size() != 3)
            return Value();
        const QString all = textOf(s.chars(), 0, qsizetype(s.chars().size()), false, false);
        const qint32 from = a.toInt32(args[0]);
        const QString wanted = a.toString(args[1]);
        const Qt::CaseSensitivity cs = a.toBoolean(args[2]) ? Qt::CaseSensitive : Qt::CaseInsensitive;
        // Indices count snapshot characters, since no newlines are added to the searched text. For
        // "Hello", findText(0, "l", true) gives 2. A start below 0 or past the end, or an empty
        // search, gives -1.
        return Value(int(from < 0 || from > all.size() || wanted.isEmpty() ? -1 : all.indexOf(wanted, from, cs)));
    });
    snapshotMethod(avm, proto, "setSelectColor", 1, [](Avm&, TextSnapshotObject&, const Args&) { return Value(); });
    snapshotMethod(avm, proto, "getTextRunInfo", 2, [](Avm& a, TextSnapshotObject&, const Args&) { return Value(a.newArray()); });
}

} // namespace

void installTextSnapshot(Avm& avm)
{
    Object* proto = avm.newObject();
    // new TextSnapshot(clip) is the clip's snapshot.
    defineClass(avm, "TextSnapshot", proto, [proto](Avm& a, const Value& self, const Args& args) {
        // Only a call with new on this prototype, given a clip, makes a snapshot; anything else
        // returns undefined.
        MovieClip* clip = arg(args, 0).object() ? args[0].object()->asClip() : nullptr;
        if (!isNewInstance(self, proto) || !clip)
            return Value();
        return Value(a.make<TextSnapshotObject>(proto, snapshotOf(a, *clip)));
    });
    installSelectionMethods(avm, proto);
    installSearchMethods(avm, proto);
    // Constructs whatever _global.TextSnapshot is now, for the clip.
    clipMethod(avm, "getTextSnapshot", [](Avm& a, MovieClip& clip, const Args&) {
        // The class is looked up on each call, so a replaced _global.TextSnapshot is what gets
        // built.
        return a.construct(a.getMember(Value(a.global()), QStringLiteral("TextSnapshot")), {Value(static_cast<Object*>(clip.object()))});
    });
}

} // namespace swf
