#include "TextFieldClass.h"

#include "Avm.h"
#include "MovieClip.h"
#include "MovieClipMethods.h"
#include "MovieDefinition.h"
#include "NativeClass.h"
#include "SwfError.h"
#include "TextFieldObject.h"
#include "TextFormatClass.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace swf {

namespace {

using Args = std::vector<Value>;

constexpr double kMaxPoints = 1000;

using Getter = std::function<Value(Avm&, TextFieldObject&)>;
using Setter = std::function<void(Avm&, TextFieldObject&, const Value&)>;

TextFieldObject* fieldOf(const Value& self)
{
    return self.object() ? dynamic_cast<TextFieldObject*>(self.object()) : nullptr;
}

// A property of TextField.prototype; on anything but a text field it reads undefined.
void fieldProperty(Avm& avm, Object* proto, const char* name, Getter get, Setter set = {})
{
    NativeFunction getter = [get = std::move(get)](Avm& a, const Value& self, const Args&) {
        TextFieldObject* field = fieldOf(self);
        return field ? get(a, *field) : Value();
    };
    NativeFunction setter;
    if (set) {
        setter = [set = std::move(set)](Avm& a, const Value& self, const Args& args) {
            if (TextFieldObject* field = fieldOf(self))
                set(a, *field, arg(args, 0));
            return Value();
        };
    }
    nativeProperty(proto, name, avm, std::move(getter), std::move(setter));
}

void flagProperty(Avm& avm, Object* proto, const char* name, bool& (*flag)(TextFieldObject&))
{
    fieldProperty(avm, proto, name, [flag](Avm&, TextFieldObject& f) { return Value(flag(f)); },
                  [flag](Avm& a, TextFieldObject& f, const Value& v) { flag(f) = a.toBoolean(v); });
}

QRgb rgbOf(Avm& avm, const Value& value)
{
    return QRgb(quint32(avm.toInt32(value)) & 0xffffff);
}

void installTextProperties(Avm& avm, Object* proto)
{
    fieldProperty(avm, proto, "text", [](Avm&, TextFieldObject& f) { return Value(f.text()); },
                  [](Avm& a, TextFieldObject& f, const Value& v) { f.setText(a.toString(v)); });
    fieldProperty(avm, proto, "htmlText",
                  [](Avm&, TextFieldObject& f) { return Value(f.field().html ? f.htmlText() : f.text()); },
                  [](Avm& a, TextFieldObject& f, const Value& v) {
                      if (f.field().html)
                          f.setHtmlText(a.toString(v));
                      else
                          f.setText(a.toString(v));
                  });
    fieldProperty(avm, proto, "length", [](Avm&, TextFieldObject& f) { return Value(int(f.text().size())); });
    fieldProperty(avm, proto, "variable",
                  [](Avm&, TextFieldObject& f) { return f.field().variable.isEmpty() ? Value::null() : Value(f.field().variable); },
                  [](Avm& a, TextFieldObject& f, const Value& v) { f.setVariable(v.isNullish() ? QString() : a.toString(v)); });
    fieldProperty(avm, proto, "maxChars",
                  [](Avm&, TextFieldObject& f) { return f.settings().maxChars > 0 ? Value(f.settings().maxChars) : Value::null(); },
                  [](Avm& a, TextFieldObject& f, const Value& v) { f.settings().maxChars = std::max(0, a.toInt32(v)); });
    fieldProperty(avm, proto, "restrict",
                  [](Avm&, TextFieldObject& f) { return f.settings().restrict ? Value(*f.settings().restrict) : Value::null(); },
                  [](Avm& a, TextFieldObject& f, const Value& v) {
                      f.settings().restrict = v.isNullish() ? std::nullopt : std::optional<QString>(a.toString(v));
                  });
    fieldProperty(avm, proto, "type",
                  [](Avm&, TextFieldObject& f) { return Value(f.settings().input ? QStringLiteral("input") : QStringLiteral("dynamic")); },
                  [](Avm& a, TextFieldObject& f, const Value& v) {
                      const QString type = a.toString(v);
                      if (type.compare(QLatin1String("input"), Qt::CaseInsensitive) == 0)
                          f.settings().input = true;
                      else if (type.compare(QLatin1String("dynamic"), Qt::CaseInsensitive) == 0)
                          f.settings().input = false;
                  });
}

void installLookProperties(Avm& avm, Object* proto)
{
    flagProperty(avm, proto, "html", [](TextFieldObject& f) -> bool& { return f.field().html; });
    flagProperty(avm, proto, "border", [](TextFieldObject& f) -> bool& { return f.field().border; });
    flagProperty(avm, proto, "multiline", [](TextFieldObject& f) -> bool& { return f.field().multiline; });
    flagProperty(avm, proto, "wordWrap", [](TextFieldObject& f) -> bool& { return f.field().wordWrap; });
    flagProperty(avm, proto, "password", [](TextFieldObject& f) -> bool& { return f.field().password; });
    flagProperty(avm, proto, "background", [](TextFieldObject& f) -> bool& { return f.settings().background; });
    flagProperty(avm, proto, "selectable", [](TextFieldObject& f) -> bool& { return f.settings().selectable; });
    flagProperty(avm, proto, "embedFonts", [](TextFieldObject& f) -> bool& { return f.settings().embedFonts; });
    flagProperty(avm, proto, "condenseWhite", [](TextFieldObject& f) -> bool& { return f.settings().condenseWhite; });
    fieldProperty(avm, proto, "textColor", [](Avm&, TextFieldObject& f) { return Value(double(f.field().color.rgb() & 0xffffff)); },
                  [](Avm& a, TextFieldObject& f, const Value& v) { f.field().color = QColor::fromRgb(rgbOf(a, v)); });
    fieldProperty(avm, proto, "backgroundColor", [](Avm&, TextFieldObject& f) { return Value(double(f.settings().backgroundColor)); },
                  [](Avm& a, TextFieldObject& f, const Value& v) { f.settings().backgroundColor = rgbOf(a, v); });
    fieldProperty(avm, proto, "borderColor", [](Avm&, TextFieldObject& f) { return Value(double(f.settings().borderColor)); },
                  [](Avm& a, TextFieldObject& f, const Value& v) { f.settings().borderColor = rgbOf(a, v); });
    // "none", "left", "right" or "center"; true means "left", anything else "none".
    fieldProperty(avm, proto, "autoSize", [](Avm&, TextFieldObject& f) { return Value(f.settings().autoSize); },
                  [](Avm& a, TextFieldObject& f, const Value& v) {
                      const QString mode = v.type() == Value::Type::Boolean ? (v.boolean() ? QStringLiteral("left") : QStringLiteral("none"))
                                                                            : a.toString(v).toLower();
                      const bool known = mode == QLatin1String("left") || mode == QLatin1String("right") || mode == QLatin1String("center");
                      f.settings().autoSize = known ? mode : QStringLiteral("none");
                  });
}

// The text's extent, measured as the player's device fonts roughly measure: a line is the font
// size high, a character about half of it wide.
void installMeasures(Avm& avm, Object* proto)
{
    auto lines = [](TextFieldObject& f) { return f.text().isEmpty() ? QStringList() : f.text().split(QLatin1Char('\r')); };
    fieldProperty(avm, proto, "textWidth", [lines](Avm&, TextFieldObject& f) {
        qsizetype longest = 0;
        for (const QString& line : lines(f))
            longest = std::max(longest, line.size());
        return Value(std::round(double(longest) * f.field().height / 40));
    });
    fieldProperty(avm, proto, "textHeight", [lines](Avm&, TextFieldObject& f) {
        return Value(std::round(double(lines(f).size()) * f.field().height / 20));
    });
    fieldProperty(avm, proto, "scroll", [](Avm&, TextFieldObject& f) { return Value(f.settings().scroll); },
                  [](Avm& a, TextFieldObject& f, const Value& v) { f.settings().scroll = std::max(1, a.toInt32(v)); });
    fieldProperty(avm, proto, "hscroll", [](Avm&, TextFieldObject& f) { return Value(f.settings().hscroll); },
                  [](Avm& a, TextFieldObject& f, const Value& v) { f.settings().hscroll = std::max(0, a.toInt32(v)); });
    fieldProperty(avm, proto, "maxscroll", [](Avm&, TextFieldObject&) { return Value(1); });
    fieldProperty(avm, proto, "maxhscroll", [](Avm&, TextFieldObject&) { return Value(0); });
    fieldProperty(avm, proto, "bottomScroll", [lines](Avm&, TextFieldObject& f) { return Value(std::max<int>(1, int(lines(f).size()))); });
}

Value formatOf(Avm& avm, TextFieldObject& f)
{
    static const char* const kAlign[] = {"left", "right", "center", "justify"};
    const EditTextDefinition& field = f.field();
    return makeTextFormat(avm, {{"font", Value(QStringLiteral("Times New Roman"))}, {"size", Value(field.height / 20)},
                                {"color", Value(double(field.color.rgb() & 0xffffff))}, {"bold", Value(false)},
                                {"italic", Value(false)}, {"underline", Value(false)}, {"url", Value(QString())},
                                {"target", Value(QString())}, {"align", Value(QLatin1String(kAlign[int(field.align)]))},
                                {"leftMargin", Value(field.leftMargin / 20)}, {"rightMargin", Value(field.rightMargin / 20)},
                                {"indent", Value(field.indent / 20)}, {"leading", Value(field.leading / 20)},
                                {"blockIndent", Value(0)}, {"bullet", Value(false)}, {"kerning", Value(false)},
                                {"letterSpacing", Value(0)}, {"tabStops", Value(avm.newArray())}, {"display", Value(QStringLiteral("block"))}});
}

// The fields of the format that are set change the whole field.
void applyFormat(Avm& avm, TextFieldObject& f, const Value& format)
{
    auto set = [&](const char* name) {
        const Value value = avm.getMember(format, QLatin1String(name));
        return value.isNullish() ? std::nullopt : std::optional<Value>(value);
    };
    // Sizes in points, kept to what a font can be drawn at.
    auto twipsOf = [&avm](const Value& points, double least = -kMaxPoints) {
        const double n = avm.toNumber(points);
        return std::isnan(n) ? 0.0 : std::clamp(n, least, kMaxPoints) * 20;
    };
    EditTextDefinition& field = f.field();
    if (const auto size = set("size"))
        field.height = twipsOf(*size, 0);
    if (const auto color = set("color"))
        field.color = QColor::fromRgb(rgbOf(avm, *color));
    if (const auto align = set("align")) {
        const QString name = avm.toString(*align);
        const char* const names[] = {"left", "right", "center", "justify"};
        for (int i = 0; i < 4; ++i) {
            if (name == QLatin1String(names[i]))
                field.align = EditTextDefinition::Align(i);
        }
    }
    for (const auto& [name, twips] : {std::pair("leftMargin", &field.leftMargin), {"rightMargin", &field.rightMargin},
                                      {"indent", &field.indent}, {"leading", &field.leading}}) {
        if (const auto value = set(name))
            *twips = twipsOf(*value);
    }
}

void installMethods(Avm& avm, Object* proto)
{
    method(proto, "getTextFormat", avm, [](Avm& a, const Value& self, const Args&) {
        TextFieldObject* field = fieldOf(self);
        return field ? formatOf(a, *field) : Value();
    });
    method(proto, "getNewTextFormat", avm, [](Avm& a, const Value& self, const Args&) {
        TextFieldObject* field = fieldOf(self);
        return field ? formatOf(a, *field) : Value();
    });
    // setTextFormat(format), (index, format) or (begin, end, format): the format is the last argument.
    const auto setFormat = [](Avm& a, const Value& self, const Args& args) {
        if (TextFieldObject* field = fieldOf(self); field && !args.empty() && args.back().isObject())
            applyFormat(a, *field, args.back());
        return Value();
    };
    method(proto, "setTextFormat", avm, setFormat);
    method(proto, "setNewTextFormat", avm, setFormat);
    method(proto, "replaceText", avm, [](Avm& a, const Value& self, const Args& args) {
        TextFieldObject* field = fieldOf(self);
        if (!field || args.size() < 3)
            return Value();
        const QString text = field->text();
        const qsizetype begin = std::clamp<qsizetype>(a.toInt32(args[0]), 0, text.size());
        const qsizetype end = std::clamp<qsizetype>(a.toInt32(args[1]), begin, text.size());
        field->setText(text.left(begin) + a.toString(args[2]) + text.mid(end));
        return Value();
    });
    // Without a selection (no typing reaches the runtime) the text goes at the end.
    method(proto, "replaceSel", avm, [](Avm& a, const Value& self, const Args& args) {
        if (TextFieldObject* field = fieldOf(self); field && !args.empty())
            field->setText(field->text() + a.toString(args[0]));
        return Value();
    });
    method(proto, "getDepth", avm, [](Avm&, const Value& self, const Args&) {
        TextFieldObject* field = fieldOf(self);
        return field && field->asClip() ? Value(field->asClip()->depth() - MovieClip::kDepthOffset) : Value();
    });
    method(proto, "removeTextField", avm, [](Avm&, const Value& self, const Args&) {
        TextFieldObject* field = fieldOf(self);
        if (MovieClip* clip = field ? field->asClip() : nullptr; clip && clip->isRemovable())
            clip->parent()->removeChild(clip->depth());
        return Value();
    });
}

// Pixels in twips, within what a field's box can hold.
int twips(qint32 pixels)
{
    return int(std::clamp<qint64>(qint64(pixels) * 20, 0, std::numeric_limits<int>::max()));
}

// createTextField(name, depth, x, y, width, height): an empty dynamic field in Times 12 black;
// from version 8 on it returns the field.
void installCreateTextField(Avm& avm)
{
    clipMethod(avm, "createTextField", [](Avm& a, MovieClip& clip, const Args& args) {
        if (args.size() < 6)
            return Value();
        const QString name = a.toString(args[0]);
        const qint64 depth = qint64(a.toInt32(args[1])) + MovieClip::kDepthOffset;
        MovieClip* field = clip.attach(0, name, int(std::clamp<qint64>(depth, 0, MovieClip::kMaxDepth)));
        if (!field)
            return Value();
        EditTextDefinition definition;
        definition.bounds = {0, twips(a.toInt32(args[4])), 0, twips(a.toInt32(args[5]))};
        Matrix matrix = field->matrix();
        matrix.tx = a.toInt32(args[2]) * 20.0;
        matrix.ty = a.toInt32(args[3]) * 20.0;
        field->setMatrix(matrix);
        const Value textField = a.getMember(Value(a.global()), QStringLiteral("TextField"));
        field->replaceObject(a.make<TextFieldObject>(a, a.getMember(textField, QStringLiteral("prototype")).object(), field, definition));
        return a.version() >= 8 ? Value(field->object()) : Value();
    });
}

} // namespace

ClipObject* makeTextFieldObject(Avm& avm, MovieClip* clip)
{
    const Character* character = avm.movie().character(clip->characterId());
    if (!character || character->tagCode != TagCode::DefineEditText)
        return nullptr;
    const Value textField = avm.getMember(Value(avm.global()), QStringLiteral("TextField"));
    Object* prototype = avm.getMember(textField, QStringLiteral("prototype")).object();
    try {
        return avm.make<TextFieldObject>(avm, prototype, clip, EditTextDefinition::parse(character->body, avm.movie().version()));
    } catch (const SwfError&) {
        return nullptr;   // a damaged definition leaves a plain clip object
    }
}

void installTextField(Avm& avm)
{
    Object* proto = avm.newObject();
    defineClass(avm, "TextField", proto, [](Avm&, const Value&, const Args&) { return Value(); });
    installTextProperties(avm, proto);
    installLookProperties(avm, proto);
    installMeasures(avm, proto);
    installMethods(avm, proto);
    installCreateTextField(avm);
    installTextFormat(avm);
}

} // namespace swf
