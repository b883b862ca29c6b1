#include "StyleSheetClass.h"

#include "ArrayObject.h"
#include "Avm.h"
#include "FunctionObject.h"
#include "LoadVarsClass.h"
#include "MovieClipMethods.h"
#include "NativeClass.h"
#include "TextFormatClass.h"

#include <algorithm>

namespace swf {

namespace {

using Args = std::vector<Value>;

const QString kCss = QStringLiteral("_css");
const QString kStyles = QStringLiteral("_styles");

// The style sheet's table of that name, made when missing.
Value table(Avm& avm, const Value& self, const QString& name)
{
    Value found = avm.getMember(self, name);
    if (!found.isObject() && self.object()) {
        found = Value(avm.newObject());
        self.object()->setOwn(name, found, true);
    }
    return found;
}

// A plain object with the enumerable properties of another.
Value copyOf(Avm& avm, const Value& style)
{
    if (!style.isObject())
        return Value::null();
    Object* copy = avm.newObject();
    const std::vector<QString> names = style.object()->enumerableNames();
    for (auto it = names.rbegin(); it != names.rend(); ++it)
        copy->setOwn(*it, avm.getMember(style, *it), true);
    return Value(copy);
}

void setStyle(Avm& avm, const Value& self, const QString& name, const Value& style)
{
    const Value copy = copyOf(avm, style);
    const Value css = table(avm, self, kCss);
    const Value styles = table(avm, self, kStyles);
    const Value transformed = avm.call(avm.getMember(self, QStringLiteral("transform")), self, {copy});
    avm.setMember(css, name, copy);
    if (!transformed.isNullish())
        avm.setMember(styles, name, transformed);
    else if (styles.object())
        styles.object()->removeOwn(name, true);
}

// A CSS length: its leading number.
Value lengthOf(Avm& avm, const Value& value)
{
    const QString text = avm.toString(value).trimmed();
    qsizetype end = 0;
    while (end < text.size() && (text.at(end).isDigit() || text.at(end) == QLatin1Char('-') || text.at(end) == QLatin1Char('.')))
        ++end;
    bool ok = false;
    const double number = text.left(end).toDouble(&ok);
    return ok ? Value(number) : Value();
}

// A CSS colour "#rrggbb".
Value colorOf(Avm& avm, const Value& value)
{
    const QString text = avm.toString(value).trimmed();
    bool ok = false;
    const uint rgb = text.startsWith(QLatin1Char('#')) ? text.mid(1).toUInt(&ok, 16) : 0;
    return ok ? Value(double(rgb)) : Value();
}

// The TextFormat a style stands for.
Value transform(Avm& avm, const Value& style)
{
    if (style.isNullish())
        return Value::null();
    std::vector<std::pair<const char*, Value>> fields = {{"display", Value(QStringLiteral("block"))}, {"kerning", Value(false)}};
    auto read = [&](const char* property) { return avm.getMember(style, QLatin1String(property)); };
    if (const Value v = read("color"); !v.isUndefined())
        fields.emplace_back("color", colorOf(avm, v));
    if (const Value v = read("fontFamily"); !v.isUndefined())
        fields.emplace_back("font", Value(avm.toString(v)));
    if (const Value v = read("fontSize"); !v.isUndefined())
        fields.emplace_back("size", lengthOf(avm, v));
    if (const Value v = read("fontWeight"); !v.isUndefined())
        fields.emplace_back("bold", Value(avm.toString(v) == QLatin1String("bold")));
    if (const Value v = read("fontStyle"); !v.isUndefined())
        fields.emplace_back("italic", Value(avm.toString(v) == QLatin1String("italic")));
    if (const Value v = read("textDecoration"); !v.isUndefined())
        fields.emplace_back("underline", Value(avm.toString(v) == QLatin1String("underline")));
    if (const Value v = read("textAlign"); !v.isUndefined())
        fields.emplace_back("align", Value(avm.toString(v)));
    if (const Value v = read("marginLeft"); !v.isUndefined())
        fields.emplace_back("leftMargin", lengthOf(avm, v));
    if (const Value v = read("marginRight"); !v.isUndefined())
        fields.emplace_back("rightMargin", lengthOf(avm, v));
    if (const Value v = read("textIndent"); !v.isUndefined())
        fields.emplace_back("indent", lengthOf(avm, v));
    if (const Value v = read("letterSpacing"); !v.isUndefined())
        fields.emplace_back("letterSpacing", lengthOf(avm, v));
    if (const Value v = read("kerning"); !v.isUndefined())
        fields.emplace_back("kerning", Value(avm.toString(v) == QLatin1String("true")));
    if (const Value v = read("display"); !v.isUndefined())
        fields.emplace_back("display", Value(avm.toString(v)));
    return makeTextFormat(avm, fields);
}

// "font-size" as a script names it: "fontSize". A dash goes and the character after it is
// upper-cased, whatever it is.
QString propertyName(const QString& css)
{
    QString name;
    for (qsizetype i = 0; i < css.size(); ++i) {
        if (css.at(i) != QLatin1Char('-'))
            name += css.at(i);
        else if (++i < css.size())
            name += css.at(i).toUpper();
    }
    return name;
}

struct Rule {
    QStringList selectors;
    std::vector<std::pair<QString, QString>> declarations;
};

// The rules of a style sheet's text; nothing when it is malformed.
std::optional<std::vector<Rule>> parseCss(const QString& css)
{
    std::vector<Rule> rules;
    qsizetype i = 0;
    auto skipSpace = [&] {
        while (i < css.size() && css.at(i).isSpace())
            ++i;
    };
    for (;;) {
        skipSpace();
        if (i >= css.size())
            return rules;
        const qsizetype open = css.indexOf(QLatin1Char('{'), i);
        if (open < 0)
            return std::nullopt;
        Rule rule;
        for (const QString& selector : css.mid(i, open - i).split(QLatin1Char(','))) {
            const QString name = selector.trimmed();
            if (name.isEmpty() || std::any_of(name.begin(), name.end(), [](QChar c) { return c.isSpace(); }))
                return std::nullopt;
            rule.selectors << name;
        }
        i = open + 1;
        while (true) {
            skipSpace();
            if (i >= css.size() || css.at(i) == QLatin1Char('}'))
                break;
            // A name runs to its colon, past any brace; a value to its semicolon or brace, and
            // a text ending inside either is malformed.
            const qsizetype colon = css.indexOf(QLatin1Char(':'), i);
            if (colon < 0)
                return std::nullopt;
            // Spaces may follow a name but not split it.
            const QString name = css.mid(i, colon - i);
            const QString word = name.trimmed();
            if (std::any_of(word.begin(), word.end(), [](QChar c) { return c.isSpace(); }))
                return std::nullopt;
            i = colon + 1;
            skipSpace();
            qsizetype end = i;
            while (end < css.size() && css.at(end) != QLatin1Char(';') && css.at(end) != QLatin1Char('}'))
                ++end;
            if (end >= css.size())
                return std::nullopt;
            if (!name.isEmpty())
                rule.declarations.emplace_back(propertyName(name), css.mid(i, end - i));
            i = end < css.size() && css.at(end) == QLatin1Char(';') ? end + 1 : end;
        }
        ++i;
        rules.push_back(std::move(rule));
    }
}

Value parseInto(Avm& avm, const Value& self, const Value& text)
{
    const auto rules = parseCss(avm.toString(text));
    if (!rules)
        return Value(false);
    for (const Rule& rule : *rules) {
        for (const QString& selector : rule.selectors) {
            Object* style = avm.newObject();
            for (const auto& [name, value] : rule.declarations)
                style->setOwn(name, Value(value), true);
            setStyle(avm, self, selector, Value(style));
        }
    }
    return Value(true);
}

void installMethods(Avm& avm, Object* proto)
{
    method(proto, "setStyle", avm, [](Avm& a, const Value& self, const Args& args) {
        setStyle(a, self, a.toString(arg(args, 0)), arg(args, 1));
        return Value();
    });
    method(proto, "getStyle", avm, [](Avm& a, const Value& self, const Args& args) {
        const Value css = a.getMember(self, kCss);
        return css.isObject() ? copyOf(a, a.getMember(css, a.toString(arg(args, 0)))) : Value::null();
    });
    method(proto, "getStyleNames", avm, [](Avm& a, const Value& self, const Args&) {
        ArrayObject* names = a.newArray();
        if (const Value css = a.getMember(self, kCss); css.isObject()) {
            for (const QString& name : css.object()->enumerableNames())
                names->push(Value(name));
        }
        return Value(names);
    });
    method(proto, "clear", avm, [](Avm& a, const Value& self, const Args&) {
        if (Object* sheet = self.object()) {
            sheet->setOwn(kCss, Value(a.newObject()), true);
            sheet->setOwn(kStyles, Value(a.newObject()), true);
        }
        return Value();
    });
    method(proto, "transform", avm, [](Avm& a, const Value&, const Args& args) { return transform(a, arg(args, 0)); });
    method(proto, "parseCSS", avm, [](Avm& a, const Value& self, const Args& args) { return parseInto(a, self, arg(args, 0)); });
    method(proto, "parse", avm, [](Avm& a, const Value& self, const Args& args) { return parseInto(a, self, arg(args, 0)); });
}

} // namespace

void installStyleSheet(Avm& avm, FunctionObject* textField)
{
    Object* proto = avm.newObject();
    definePackagedClass(avm, textField, "StyleSheet", proto, [](Avm&, const Value&, const Args&) { return Value(); });
    addTextLoadingMethods(avm, proto, "parse", ParseResult::TellsSuccess);
    installMethods(avm, proto);
    proto->changeFlags([](const QString&) { return true; }, Object::DontEnum | Object::DontDelete | Object::ReadOnly, 0, avm.version());
}

std::optional<CharFormat> styleSheetFormat(Avm& avm, const Value& styleSheet, const QString& selector)
{
    const Value styles = avm.getMember(styleSheet, kStyles);
    const Value style = styles.isObject() ? avm.getMember(styles, selector) : Value();
    if (!style.isObject())
        return std::nullopt;
    return charFormatOf(avm, style);
}

} // namespace swf
