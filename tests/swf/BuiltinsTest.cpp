#include "Actions.h"
#include "MovieWriter.h"
#include "swf/ArrayObject.h"
#include "swf/Avm.h"
#include "swf/MovieClip.h"
#include "swf/MovieDefinition.h"

#include <QSet>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

using swf::Value;

// Every native function reachable from _global: its own methods and those of the classes'
// prototypes and of plain objects on it (Math).
std::vector<std::pair<QString, Value>> nativeFunctions(swf::Avm& avm)
{
    std::vector<std::pair<QString, Value>> found;
    QSet<swf::Object*> seen;
    std::vector<std::pair<QString, swf::Object*>> pending = {{QStringLiteral("_global"), avm.global()},
                                                             {QStringLiteral("MovieClip.prototype"), avm.clipPrototype()}};
    while (!pending.empty()) {
        auto [path, object] = pending.back();
        pending.pop_back();
        if (!object || seen.contains(object))
            continue;
        seen.insert(object);
        for (const QString& name : object->ownNames()) {
            const Value value = object->getOwn(name, true).value_or(Value());
            if (!value.object())
                continue;
            const QString member = path + '.' + name;
            if (value.object()->asFunction())
                found.emplace_back(member, value);
            pending.emplace_back(member, value.object());
        }
    }
    return found;
}

} // namespace

// Scripts pass anything to anything: every built-in, called on any receiver with arguments of
// every type (and with too few or too many), returns or throws a script error, and never
// crashes, hangs or trips the sanitizers.
TEST(SwfBuiltins, EveryBuiltinSurvivesArgumentsOfTheWrongType)
{
    swfwriter::MovieWriter writer(100, 100, 12, 7);
    writer.frame();
    swf::Avm avm(swf::MovieDefinition::fromBytes(writer.bytes()));
    const swf::Avm::HostCall call(avm);

    swf::Object* plain = avm.newObject();
    swf::Object* getterHolder = avm.newObject();
    const Value odd[] = {Value(), Value::null(), Value(std::nan("")), Value(std::numeric_limits<double>::infinity()),
                         Value(-1e300), Value(2147483648.0), Value(-1.0), Value(0.5), Value(true),
                         Value(QString()), Value(QStringLiteral("x")), Value(QString(5000, 'a')),
                         Value(plain), Value(avm.newArray({Value(1.0), Value(QStringLiteral("b"))})),
                         Value(avm.root().object()), Value(getterHolder), Value(avm.objectPrototype()),
                         Value(avm.newFunction([](swf::Avm&, const Value&, const std::vector<Value>&) { return Value(); }))};
    const Value callback = odd[std::size(odd) - 1];
    // Names that arrays and clips keep outside their plain properties.
    const Value names[] = {Value(QStringLiteral("p")), Value(QStringLiteral("length")), Value(QStringLiteral("_x"))};
    const auto functions = nativeFunctions(avm);
    ASSERT_GT(functions.size(), 40u);

    for (const auto& [name, function] : functions) {
        SCOPED_TRACE(name.toStdString());
        for (const Value& self : odd) {
            std::vector<Value> args;
            avm.reportingErrors([&] { avm.call(function, self, args); });
            for (const Value& first : odd) {
                args = {first, first, first, first};
                avm.reportingErrors([&] { avm.call(function, self, args); });
                for (const Value& name : names) {
                    args = {name, callback, first};
                    avm.reportingErrors([&] { avm.call(function, self, args); });
                }
            }
        }
    }
}
