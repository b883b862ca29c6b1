/*
 * Installs the TextField class: a prototype of accessor properties and methods,
 * MovieClip.createTextField, TextFormat.getTextExtent and the class's getFontList. Each property
 * goes through fieldProperty, whose getter and setter first cast this to a TextFieldObject, so on
 * other objects they read undefined and ignore writes. Scroll and size values are computed on
 * every read from the field's current layout, and pixels() turns twips into whole pixels. Fields
 * made by makeTextFieldObject from placed DefineEditText characters and by createTextField both go
 * through newTextField. newTextField makes each field a broadcaster listening to itself.
 */
#include "TextFieldClass.h"

#include "ArrayObject.h"
#include "AsBroadcaster.h"
#include "Avm.h"
#include "DeviceFonts.h"
#include "MovieClip.h"
#include "MovieClipMethods.h"
#include "MovieDefinition.h"
#include "NativeClass.h"
#include "StyleSheetClass.h"
#include "SwfError.h"
#include "TextFieldObject.h"
#include "TextFormatClass.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace swf {

namespace {

using Args = std::vector<Value>;

// This is the number of twips per pixel.
constexpr double kTwips = 20;
// A gutter of 2 pixels, in twips, lies between the box and its text on each side. Every
// calculation of room inside the box takes it off twice.
constexpr double kGutter = 2 * kTwips;

using Getter = std::function<Value(Avm&, TextFieldObject&)>;
using Setter = std::function<void(Avm&, TextFieldObject&, const Value&)>;

TextFieldObject* fieldOf(const Value& self)
{
    // dynamic_cast turns any object that is not a text field into null, for example when a
    // property is read on the prototype itself.
    return self.object() ? dynamic_cast<TextFieldObject*>(self.object()) : nullptr;
}

// A property of TextField.prototype that for..in lists; on anything but a text field it reads
// undefined and ignores what is set.
void fieldProperty(Avm& avm, Object* proto, const char* name, Getter get, Setter set = {})
{
    NativeFunction getter = [get = std::move(get)](Avm& a, const Value& self, const Args&) {
        TextFieldObject* field = fieldOf(self);
        return field ? get(a, *field) : Value();
    };
    NativeFunction setter = [set = std::move(set)](Avm& a, const Value& self, const Args& args) {
        if (TextFieldObject* field = fieldOf(self); field && set)
            set(a, *field, arg(args, 0));
        return Value();
    };
    // The plain own property is set first so that the name exists for for..in to list. addAccessor
    // then attaches the getter and setter to it.
    proto->setOwn(QLatin1String(name), Value(), true);
    proto->addAccessor(QLatin1String(name), avm.newFunction(std::move(getter)), avm.newFunction(std::move(setter)));
}

// A flag of the field whose change may move its text.
void flagProperty(Avm& avm, Object* proto, const char* name, bool& (*flag)(TextFieldObject&))
{
    fieldProperty(avm, proto, name, [flag](Avm&, TextFieldObject& f) { return Value(flag(f)); },
                  [flag](Avm& a, TextFieldObject& f, const Value& v) {
                      flag(f) = a.toBoolean(v);
                      // changed() tells the field its text may move. It is called on every write,
                      // even when the value did not change.
                      f.changed();
                  });
}

QRgb rgbOf(Avm& avm, const Value& value)
{
    // Only the low 24 bits are kept: -1 becomes 0xffffff, and 0x1ff0000 becomes 0xff0000.
    return QRgb(quint32(avm.toInt32(value)) & 0xffffff);
}

int pixels(double twips)
{
    // Rounds down to whole pixels. The 1e-6 keeps a value a hair under a whole pixel from losing
    // it, so 399.99999999 twips gives 20, not 19; negative values round down, so -10 twips gives
    // -1.
    return int(std::floor(twips / kTwips + 1e-6));
}

// The lines that fit the box from the first scrolled line: at least one.
int visibleLines(TextFieldObject& f, int firstLine)
{
    const std::vector<TextLayout::Line>& lines = f.layout().lines();
    const Rect& box = f.field().bounds;
    // The room for lines is the box height less a gutter at top and bottom.
    const double room = box.yMax - box.yMin - 2 * kGutter;
    // firstLine is 0-based here, while scroll values are 1-based, so callers pass scroll - 1.
    if (firstLine >= int(lines.size()))
        return 1;
    const double top = lines[std::size_t(firstLine)].top;
    int count = 0;
    for (std::size_t i = std::size_t(firstLine); i < lines.size() && lines[i].bottom() - top <= room + 0.5; ++i)
        ++count;
    // A line taller than the box still counts as one visible line.
    return std::max(1, count);
}

// The last line that may be scrolled to the top: the first from which every later line fits.
int maxScroll(TextFieldObject& f)
{
    const std::vector<TextLayout::Line>& lines = f.layout().lines();
    if (lines.empty())
        return 1;
    const Rect& box = f.field().bounds;
    const double room = box.yMax - box.yMin - 2 * kGutter;
    const double bottom = lines.back().bottom();
    std::size_t first = lines.size() - 1;
    while (first > 0 && bottom - lines[first - 1].top <= room + 0.5)
        --first;
    return int(first) + 1;
}

int maxHScroll(TextFieldObject& f)
{
    // A wrapping field never scrolls sideways.
    if (f.field().wordWrap)
        return 0;
    const Rect& box = f.field().bounds;
    // This is the number of pixels by which the text width passes the box's inner width, and it is
    // never negative.
    return std::max(0, pixels(f.layout().textWidth() - (box.xMax - box.xMin - 2 * kGutter)));
}

void setScroll(TextFieldObject& f, int line)
{
    // Scroll stays between 1 and maxscroll; for example, setting 10 on a field whose maxscroll is
    // 4 stores 4.
    const int clamped = std::clamp(line, 1, maxScroll(f));
    if (clamped == f.settings().scroll)
        return;
    f.settings().scroll = clamped;
}

// The properties, in the order for..in lists them from the last.
void installScrollProperties(Avm& avm, Object* proto)
{
    // The getter clamps as well, because edits made after the last set can lower maxscroll below
    // the stored value.
    fieldProperty(avm, proto, "scroll", [](Avm&, TextFieldObject& f) { return Value(std::min(f.settings().scroll, maxScroll(f))); },
                  [](Avm& a, TextFieldObject& f, const Value& v) { setScroll(f, a.toInt32(v)); });
    fieldProperty(avm, proto, "maxscroll", [](Avm&, TextFieldObject& f) { return Value(maxScroll(f)); });
}

void installColorProperties(Avm& avm, Object* proto)
{
    // Colours read back as numbers and are set through rgbOf, so only the 24 colour bits are
    // stored.
    fieldProperty(avm, proto, "borderColor", [](Avm&, TextFieldObject& f) { return Value(double(f.settings().borderColor)); },
                  [](Avm& a, TextFieldObject& f, const Value& v) { f.settings().borderColor = rgbOf(a, v); });
    fieldProperty(avm, proto, "backgroundColor", [](Avm&, TextFieldObject& f) { return Value(double(f.settings().backgroundColor)); },
                  [](Avm& a, TextFieldObject& f, const Value& v) { f.settings().backgroundColor = rgbOf(a, v); });
    // The colour of new text; setting it colours the whole text too.
    fieldProperty(avm, proto, "textColor", [](Avm&, TextFieldObject& f) { return Value(double(f.newTextFormat().color.value_or(0))); },
                  [](Avm& a, TextFieldObject& f, const Value& v) {
                      // Only the colour is given in this format. The same value goes to the
                      // new-text format, to every character of the text, and to the definition's
                      // colour.
                      CharFormat color;
                      color.color = rgbOf(a, v);
                      f.newTextFormat().apply(color);
                      f.applyFormat(0, f.content().size(), color);
                      f.field().color = QColor::fromRgb(*color.color);
                  });
    // tabIndex keeps the script value exactly as given, whatever its type.
    fieldProperty(avm, proto, "tabIndex", [](Avm&, TextFieldObject& f) { return f.settings().tabIndex; },
                  [](Avm&, TextFieldObject& f, const Value& v) { f.settings().tabIndex = v; });
    // "none", "left", "right" or "center"; true means "left", anything else "none".
    fieldProperty(avm, proto, "autoSize", [](Avm&, TextFieldObject& f) { return Value(f.settings().autoSize); },
                  [](Avm& a, TextFieldObject& f, const Value& v) {
                      // Booleans are mapped first. Anything else becomes a lower-cased string, so
                      // "Center" is accepted and "bottom" gives "none".
                      const QString mode = v.type() == Value::Type::Boolean ? (v.boolean() ? QStringLiteral("left") : QStringLiteral("none"))
                                                                            : a.toString(v).toLower();
                      const bool known = mode == QLatin1String("left") || mode == QLatin1String("right") || mode == QLatin1String("center");
                      f.settings().autoSize = known ? mode : QStringLiteral("none");
                      f.changed();
                  });
}

void installTextProperties(Avm& avm, Object* proto)
{
    fieldProperty(avm, proto, "text", [](Avm&, TextFieldObject& f) { return Value(f.text()); },
                  [](Avm& a, TextFieldObject& f, const Value& v) { f.setText(a.toString(v)); });
    fieldProperty(avm, proto, "type",
                  [](Avm&, TextFieldObject& f) { return Value(f.settings().input ? QStringLiteral("input") : QStringLiteral("dynamic")); },
                  [](Avm& a, TextFieldObject& f, const Value& v) {
                      // The match ignores case. Any other string, such as "static", leaves the
                      // type unchanged, unlike autoSize, which falls back to "none".
                      const QString type = a.toString(v);
                      if (type.compare(QLatin1String("input"), Qt::CaseInsensitive) == 0)
                          f.settings().input = true;
                      else if (type.compare(QLatin1String("dynamic"), Qt::CaseInsensitive) == 0)
                          f.settings().input = false;
                  });
    fieldProperty(avm, proto, "htmlText",
                  [](Avm&, TextFieldObject& f) { return Value(f.field().html ? f.htmlText() : f.text()); },
                  [](Avm& a, TextFieldObject& f, const Value& v) {
                      // While html is off, both reading and writing go through the plain text.
                      if (f.field().html)
                          f.setHtmlText(a.toString(v));
                      else
                          f.setText(a.toString(v));
                  });
    // An empty binding reads as null, and setting null or undefined clears the binding.
    fieldProperty(avm, proto, "variable",
                  [](Avm&, TextFieldObject& f) { return f.field().variable.isEmpty() ? Value::null() : Value(f.field().variable); },
                  [](Avm& a, TextFieldObject& f, const Value& v) { f.setVariable(v.isNullish() ? QString() : a.toString(v)); });
    // hscroll is clamped on set and on read, like scroll, but it is 0-based and counted in pixels.
    fieldProperty(avm, proto, "hscroll", [](Avm&, TextFieldObject& f) { return Value(std::min(f.settings().hscroll, maxHScroll(f))); },
                  [](Avm& a, TextFieldObject& f, const Value& v) { f.settings().hscroll = std::clamp(a.toInt32(v), 0, maxHScroll(f)); });
    fieldProperty(avm, proto, "maxhscroll", [](Avm&, TextFieldObject& f) { return Value(maxHScroll(f)); });
    // A stored 0 means no limit and reads as null. Negative values are stored as 0.
    fieldProperty(avm, proto, "maxChars",
                  [](Avm&, TextFieldObject& f) { return f.settings().maxChars > 0 ? Value(f.settings().maxChars) : Value::null(); },
                  [](Avm& a, TextFieldObject& f, const Value& v) { f.settings().maxChars = std::max(0, a.toInt32(v)); });
}

void installLookProperties(Avm& avm, Object* proto)
{
    // Each lambda returns a reference to one of the field's flags, so flagProperty can both read
    // and write it.
    flagProperty(avm, proto, "embedFonts", [](TextFieldObject& f) -> bool& { return f.settings().embedFonts; });
    flagProperty(avm, proto, "html", [](TextFieldObject& f) -> bool& { return f.field().html; });
    flagProperty(avm, proto, "border", [](TextFieldObject& f) -> bool& { return f.field().border; });
    flagProperty(avm, proto, "background", [](TextFieldObject& f) -> bool& { return f.settings().background; });
    flagProperty(avm, proto, "wordWrap", [](TextFieldObject& f) -> bool& { return f.field().wordWrap; });
    flagProperty(avm, proto, "password", [](TextFieldObject& f) -> bool& { return f.field().password; });
    flagProperty(avm, proto, "multiline", [](TextFieldObject& f) -> bool& { return f.field().multiline; });
    flagProperty(avm, proto, "selectable", [](TextFieldObject& f) -> bool& { return f.settings().selectable; });
}

void installMeasures(Avm& avm, Object* proto)
{
    // The length counts UTF-16 units of the plain text.
    fieldProperty(avm, proto, "length", [](Avm&, TextFieldObject& f) { return Value(int(f.text().size())); });
    fieldProperty(avm, proto, "bottomScroll", [](Avm&, TextFieldObject& f) {
        // bottomScroll is the 1-based last visible line; for example, scroll 3 with two lines
        // fitting gives 3 + 2 - 1 = 4.
        const int first = std::min(f.settings().scroll, maxScroll(f));
        return Value(first + visibleLines(f, first - 1) - 1);
    });
    fieldProperty(avm, proto, "textWidth", [](Avm&, TextFieldObject& f) { return Value(pixels(f.layout().textWidth())); });
    fieldProperty(avm, proto, "textHeight", [](Avm&, TextFieldObject& f) { return Value(pixels(f.layout().textHeight())); });
    fieldProperty(avm, proto, "restrict",
                  [](Avm&, TextFieldObject& f) { return f.settings().restrict ? Value(*f.settings().restrict) : Value::null(); },
                  [](Avm& a, TextFieldObject& f, const Value& v) {
                      // null or undefined removes the restriction. Any other value is kept as its
                      // string.
                      f.settings().restrict = v.isNullish() ? std::nullopt : std::optional<QString>(a.toString(v));
                  });
    flagProperty(avm, proto, "condenseWhite", [](TextFieldObject& f) -> bool& { return f.settings().condenseWhite; });
    flagProperty(avm, proto, "mouseWheelEnabled", [](TextFieldObject& f) -> bool& { return f.settings().mouseWheelEnabled; });
    // A TextField.StyleSheet or another plain object; anything else, a clip too, unsets it.
    fieldProperty(avm, proto, "styleSheet", [](Avm&, TextFieldObject& f) { return f.settings().styleSheet; },
                  [](Avm&, TextFieldObject& f, const Value& v) {
                      // The accepted value is stored as the script object itself.
                      f.settings().styleSheet = v.isObject() && !v.object()->asClip() ? v : Value();
                  });
}

// The properties of Flash Player 8; before version 8 their names are plain empty properties.
void installRenderingProperties(Avm& avm, Object* proto)
{
    const char* const names[] = {"gridFitType", "antiAliasType", "thickness", "sharpness", "filters"};
    // Before version 8 the names are plain undefined properties, so scripts see no accessors and
    // writes just store values.
    if (avm.version() < 8) {
        for (const char* name : names)
            proto->setOwn(QLatin1String(name), Value(), true);
        return;
    }
    // choice stores only one of the listed strings, compared case-sensitively. Any other value is
    // ignored, so "Pixel" leaves gridFitType unchanged.
    auto choice = [&](const char* name, QString TextFieldObject::Settings::*member, std::initializer_list<const char*> known) {
        QStringList allowed;
        for (const char* value : known)
            allowed << QLatin1String(value);
        fieldProperty(avm, proto, name, [member](Avm&, TextFieldObject& f) { return Value(f.settings().*member); },
                      [member, allowed](Avm& a, TextFieldObject& f, const Value& v) {
                          if (allowed.contains(a.toString(v)))
                              f.settings().*member = a.toString(v);
                      });
    };
    choice("gridFitType", &TextFieldObject::Settings::gridFitType, {"none", "pixel", "subpixel"});
    choice("antiAliasType", &TextFieldObject::Settings::antiAliasType, {"normal", "advanced"});
    // Any number is kept as it is, NaN and the infinities too.
    auto number = [&](const char* name, double TextFieldObject::Settings::*member) {
        fieldProperty(avm, proto, name, [member](Avm&, TextFieldObject& f) { return Value(f.settings().*member); },
                      [member](Avm& a, TextFieldObject& f, const Value& v) { f.settings().*member = a.toNumber(v); });
    };
    number("thickness", &TextFieldObject::Settings::thickness);
    number("sharpness", &TextFieldObject::Settings::sharpness);
    // filters reads a new empty array each time and ignores assignment.
    fieldProperty(avm, proto, "filters", [](Avm& a, TextFieldObject&) { return Value(a.newArray()); }, [](Avm&, TextFieldObject&, const Value&) {});
}

// The first of the arguments (begin, end) that are given; the text's ends stand for the rest.
std::pair<qsizetype, qsizetype> rangeOf(Avm& avm, const Args& args, std::size_t count, qsizetype size)
{
    // count is the number of range arguments given, not args.size(). For setTextFormat(2, fmt) the
    // count is 1, and the range is [2, 3), one character.
    if (count == 0)
        return {0, size};
    const qsizetype begin = std::clamp<qsizetype>(avm.toInt32(args[0]), 0, size);
    if (count == 1)
        return {begin, std::min(begin + 1, size)};
    // end is clamped to at least begin, so a reversed pair becomes empty: (5, 2) gives [5, 5).
    return {begin, std::clamp<qsizetype>(avm.toInt32(args[1]), begin, size)};
}

void installFormatMethods(Avm& avm, Object* proto)
{
    // getTextFormat(), (index) or (begin, end): what the range shares; an empty range gives the
    // new-text format.
    method(proto, "getTextFormat", avm, [](Avm& a, const Value& self, const Args& args) {
        TextFieldObject* field = fieldOf(self);
        if (!field)
            return Value();
        const RichText& text = field->content();
        // Arguments past the second are ignored.
        const auto [begin, end] = rangeOf(a, args, std::min<std::size_t>(args.size(), 2), text.size());
        return makeTextFormat(a, begin < end ? text.formatOf(begin, end) : field->newTextFormat());
    });
    method(proto, "getNewTextFormat", avm, [](Avm& a, const Value& self, const Args&) {
        TextFieldObject* field = fieldOf(self);
        return field ? makeTextFormat(a, field->newTextFormat()) : Value();
    });
    // setTextFormat(format), (index, format) or (begin, end, format).
    method(proto, "setTextFormat", avm, [](Avm& a, const Value& self, const Args& args) {
        TextFieldObject* field = fieldOf(self);
        if (!field || args.empty() || !args.back().isObject())
            return Value();
        // The format is always the last argument, so at most two arguments before it count as the
        // range.
        const auto [begin, end] = rangeOf(a, args, std::min<std::size_t>(args.size() - 1, 2), field->content().size());
        field->applyFormat(begin, end, charFormatOf(a, args.back()));
        return Value();
    });
    method(proto, "setNewTextFormat", avm, [](Avm& a, const Value& self, const Args& args) {
        if (TextFieldObject* field = fieldOf(self); field && !args.empty() && args.back().isObject())
            field->newTextFormat().apply(charFormatOf(a, args.back()));
        return Value();
    });
}

void installTextMethods(Avm& avm, Object* proto)
{
    method(proto, "replaceText", avm, [](Avm& a, const Value& self, const Args& args) {
        TextFieldObject* field = fieldOf(self);
        if (!field || args.size() < 3)
            return Value();
        const qsizetype size = field->content().size();
        const qsizetype begin = std::clamp<qsizetype>(a.toInt32(args[0]), 0, size);
        // Both ends are clamped into the text and end to at least begin, so replaceText(5, 2, s)
        // inserts s at 5 without removing anything.
        const qsizetype end = std::clamp<qsizetype>(a.toInt32(args[1]), begin, size);
        field->replaceText(begin, end, a.toString(args[2]));
        return Value();
    });
    method(proto, "replaceSel", avm, [](Avm& a, const Value& self, const Args& args) {
        if (TextFieldObject* field = fieldOf(self); field && !args.empty())
            field->replaceSelection(a.toString(args[0]));
        return Value();
    });
    method(proto, "getDepth", avm, [](Avm&, const Value& self, const Args&) {
        TextFieldObject* field = fieldOf(self);
        // Depths are stored shifted by kDepthOffset, and scripts see them unshifted.
        return field && field->asClip() ? Value(field->asClip()->depth() - MovieClip::kDepthOffset) : Value();
    });
    method(proto, "removeTextField", avm, [](Avm&, const Value& self, const Args&) {
        TextFieldObject* field = fieldOf(self);
        // Only clips that isRemovable accepts are taken out, by their depth in the parent.
        if (MovieClip* clip = field ? field->asClip() : nullptr; clip && clip->isRemovable())
            clip->parent()->removeChild(clip->depth());
        return Value();
    });
}

// createTextField takes whole pixels: a value as an integer, in twips.
qint64 wholePixelTwips(Avm& avm, const Value& pixels)
{
    // toInt32 truncates toward zero, so 10.7 pixels gives 200 twips. The 64-bit product cannot
    // overflow.
    return qint64(avm.toInt32(pixels)) * qint64(kTwips);
}

// A size in twips, within what a field's box can hold; a negative size counts as positive.
int boxSize(Avm& avm, const Value& pixels)
{
    // The absolute value is taken before the clamp to int: -50 pixels gives 1000 twips, and 200
    // million pixels stops at the int maximum.
    return int(std::min<qint64>(std::abs(wholePixelTwips(avm, pixels)), std::numeric_limits<int>::max()));
}

Object* textFieldPrototype(Avm& avm)
{
    // The prototype is looked up from the global TextField at each call, so a script that replaced
    // TextField.prototype gives later fields the new prototype.
    const Value textField = avm.getMember(Value(avm.global()), QStringLiteral("TextField"));
    return avm.getMember(textField, QStringLiteral("prototype")).object();
}

// A field's object, its own first listener.
TextFieldObject* newTextField(Avm& avm, MovieClip* clip, const EditTextDefinition& definition,
                              std::shared_ptr<const FontDefinition> font)
{
    auto* object = avm.make<TextFieldObject>(avm, textFieldPrototype(avm), clip, definition, std::move(font));
    makeBroadcaster(avm, object);
    // The object is pushed into its own _listeners array, so what it broadcasts reaches its own
    // handlers. When there is no such array, no listener is added.
    if (auto* listeners = dynamic_cast<ArrayObject*>(object->getOwn(QStringLiteral("_listeners"), true).value_or(Value()).object()))
        listeners->push(Value(object));
    return object;
}

// createTextField(name, depth, x, y, width, height): an empty dynamic field in Times 12 black,
// placed and sized in whole pixels; from version 8 on it returns the field.
void installCreateTextField(Avm& avm)
{
    clipMethod(avm, "createTextField", [](Avm& a, MovieClip& clip, const Args& args) {
        if (args.size() < 6)
            return Value();
        const QString name = a.toString(args[0]);
        // The depth is computed in 64 bits and clamped into the clip's depth range, so extreme
        // script depths cannot wrap.
        const qint64 depth = qint64(a.toInt32(args[1])) + MovieClip::kDepthOffset;
        // Character id 0 means the field has no movie character. When attach returns null, nothing
        // is made and undefined is returned.
        MovieClip* field = clip.attach(0, name, int(std::clamp<qint64>(depth, 0, MovieClip::kMaxDepth)));
        if (!field)
            return Value();
        EditTextDefinition definition;
        // The box starts at the clip's origin, and the position goes into the matrix instead.
        definition.bounds = {0, boxSize(a, args[4]), 0, boxSize(a, args[5])};
        Matrix matrix = field->matrix();
        matrix.tx = double(wholePixelTwips(a, args[2]));
        matrix.ty = double(wholePixelTwips(a, args[3]));
        field->setMatrix(matrix);
        // The clip's object is replaced with the new text field object, which holds an empty
        // definition and no embedded font.
        field->replaceObject(newTextField(a, field, definition, nullptr));
        // Before version 8 the call returns undefined, even on success.
        return a.version() >= 8 ? Value(field->object()) : Value();
    });
}

// TextFormat.getTextExtent(text, width): the size of the text in this format (over the
// defaults) in device fonts, wrapped at the width when one is given.
void installTextExtent(Avm& avm)
{
    const Value textFormat = avm.getMember(Value(avm.global()), QStringLiteral("TextFormat"));
    Object* proto = avm.getMember(textFormat, QStringLiteral("prototype")).object();
    method(proto, "getTextExtent", avm, [](Avm& a, const Value& self, const Args& args) {
        // The defaults come first, so attributes this TextFormat leaves unset fall back to them.
        CharFormat format = CharFormat::defaults();
        format.apply(charFormatOf(a, self));
        RichText text;
        text.append(a.toString(arg(args, 0)).replace(QLatin1Char('\n'), QLatin1Char('\r')), format);
        const double width = args.size() > 1 ? a.toNumber(args[1]) : 0;
        TextLayout::Options options;
        // Wrapping is used only for a finite positive width. NaN, 0 or a negative width measure
        // without wrapping.
        options.wordWrap = std::isfinite(width) && width > 0;
        // The width is capped at 1e7 pixels, turned into twips, and the gutters are taken off; for
        // example, 100 gives 2000 - 80 = 1920 twips.
        options.width = options.wordWrap ? std::min(width, 1e7) * kTwips - 2 * kGutter : 0;
        options.emptyFormat = format;
        const TextLayout laid(text, options, TextFieldObject::fontChooser(a, false));
        // The ascent and descent come from the first font the layout used.
        const TextFont& font = laid.fonts().front();
        const int textWidth = pixels(laid.textWidth()), textHeight = pixels(laid.textHeight());
        Object* extent = a.make<Object>(nullptr);
        extent->setOwn(QStringLiteral("ascent"), Value(pixels(font.ascent())), true);
        extent->setOwn(QStringLiteral("descent"), Value(pixels(font.descent())), true);
        extent->setOwn(QStringLiteral("width"), Value(textWidth), true);
        extent->setOwn(QStringLiteral("height"), Value(textHeight), true);
        // The field sizes add 4 pixels, the two 2-pixel gutters, to the text size. When wrapping,
        // textFieldWidth is the given width truncated, so 100.9 gives 100.
        extent->setOwn(QStringLiteral("textFieldHeight"), Value(textHeight + 4), true);
        extent->setOwn(QStringLiteral("textFieldWidth"), Value(options.wordWrap ? std::trunc(width) : double(textWidth + 4)), true);
        return Value(extent);
    });
}

void installPrototype(Avm& avm, Object* proto)
{
    // The order of these calls sets the order in which for..in lists the properties.
    installRenderingProperties(avm, proto);
    installScrollProperties(avm, proto);
    installColorProperties(avm, proto);
    installTextProperties(avm, proto);
    installLookProperties(avm, proto);
    installMeasures(avm, proto);
    installFormatMethods(avm, proto);
    installTextMethods(avm, proto);
}

void useRendering(TextFieldObject::Settings& settings, const TextRendering& rendering)
{
    // The table is indexed by the GridFit enum, whose parse clamps it to 0..2, so the index stays
    // in range.
    static const char* const gridFits[] = {"none", "pixel", "subpixel"};
    settings.antiAliasType = rendering.advanced ? QStringLiteral("advanced") : QStringLiteral("normal");
    settings.gridFitType = QLatin1String(gridFits[int(rendering.gridFit)]);
    settings.thickness = rendering.thickness;
    settings.sharpness = rendering.sharpness;
}

} // namespace

ClipObject* makeTextFieldObject(Avm& avm, MovieClip* clip)
{
    const Character* character = avm.movie().character(clip->characterId());
    // Only clips whose character is a DefineEditText tag get a text field object; anything else
    // gets null.
    if (!character || character->tagCode != TagCode::DefineEditText)
        return nullptr;
    try {
        const EditTextDefinition definition = EditTextDefinition::parse(character->body, avm.movie().version());
        // The font comes from the movie's embedded fonts, looked up by the definition's font id.
        TextFieldObject* field = newTextField(avm, clip, definition, avm.embeddedFonts().byId(definition.fontId));
        // When the movie gave CSMTextSettings for this character, they replace the field's
        // smoothing settings.
        if (character->textRendering)
            useRendering(field->settings(), *character->textRendering);
        return field;
    } catch (const SwfError&) {
        return nullptr;   // a damaged definition leaves a plain clip object
    }
}

void installTextField(Avm& avm)
{
    Object* proto = avm.newObject();
    // The constructor does nothing and returns undefined. Fields come from createTextField or from
    // placed characters.
    FunctionObject* textField = defineClass(avm, "TextField", proto, [](Avm&, const Value&, const Args&) { return Value(); });
    installPrototype(avm, proto);
    method(textField, "getFontList", avm, [](Avm& a, const Value&, const Args&) {
        ArrayObject* list = a.newArray();
        // getFontList returns the names of the device font families installed on the host.
        for (const QString& family : DeviceFonts::installedFamilies())
            list->push(Value(family));
        return Value(list);
    });
    // installTextFormat must run before installTextExtent, which looks up TextFormat.prototype.
    installCreateTextField(avm);
    installTextFormat(avm);
    installTextExtent(avm);
    // The StyleSheet class is installed on the TextField class object.
    installStyleSheet(avm, textField);
}

} // namespace swf
