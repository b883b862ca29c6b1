#include "FunctionClass.h"

#include "Avm.h"
#include "MovieClipMethods.h"
#include "NativeClass.h"

#include <algorithm>

namespace swf {

namespace {

// call and apply run a function on _global when given no object.
Value receiver(Avm& avm, const Value& self)
{
    return self.isNullish() ? Value(avm.global()) : self;
}

// The items of an array or of any object with a length (at most kMaxListLength of them).
NativeArgs listOf(Avm& avm, const Value& arrayLike)
{
    constexpr int kMaxListLength = 1 << 16;
    NativeArgs list;
    if (!arrayLike.isObject())
        return list;
    const int length = std::min(avm.toInt32(avm.getMember(arrayLike, QStringLiteral("length"))), kMaxListLength);
    for (int i = 0; i < length; ++i)
        list.push_back(avm.getMember(arrayLike, QString::number(i)));
    return list;
}

} // namespace

void installFunctionClass(Avm& avm)
{
    Object* proto = avm.functionPrototype();
    method(proto, "call", avm, [](Avm& a, const Value& self, const NativeArgs& args) {
        return a.call(self, receiver(a, arg(args, 0)), NativeArgs(args.size() > 1 ? args.begin() + 1 : args.end(), args.end()));
    });
    method(proto, "apply", avm, [](Avm& a, const Value& self, const NativeArgs& args) {
        return a.call(self, receiver(a, arg(args, 0)), listOf(a, arg(args, 1)));
    });
    // Called as a function, Function gives back its argument, or without one an object that has
    // no prototype; "new Function" gives a plain instance.
    defineClass(avm, "Function", proto, [proto](Avm& a, const Value& self, const NativeArgs& args) {
        if (isNewInstance(self, proto))
            return Value();
        return args.empty() ? Value(a.make<Object>()) : args[0];
    });
}

} // namespace swf
