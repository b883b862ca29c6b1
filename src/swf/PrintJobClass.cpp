#include "PrintJobClass.h"

#include "Avm.h"
#include "NativeClass.h"

namespace swf {

namespace {

using Args = std::vector<Value>;

// The read-only sizes, in the reverse of the order for..in lists them.
const char* const kSizes[] = {"paperHeight", "paperWidth", "pageHeight", "pageWidth", "orientation"};

void installSizes(Avm& avm, Object* proto)
{
    for (const char* name : kSizes)
        nativeProperty(proto, name, avm, [](Avm&, const Value&, const Args&) { return Value(0); });
    // Unlike most native properties, for..in lists these.
    proto->changeFlags([](const QString& name) {
        return std::find_if(std::begin(kSizes), std::end(kSizes), [&](const char* size) { return name == QLatin1String(size); })
               != std::end(kSizes);
    }, Object::DontDelete, Object::DontEnum, avm.version());
}

} // namespace

void installPrintJob(Avm& avm)
{
    Object* proto = nativeClass(avm, "PrintJob", [](Avm&, const Value&, const Args&) { return Value(); });
    method(proto, "start", avm, [](Avm&, const Value&, const Args&) { return Value(false); });
    method(proto, "addPage", avm, [](Avm&, const Value&, const Args&) { return Value(false); });
    method(proto, "send", avm, [](Avm&, const Value&, const Args&) { return Value(); });
    proto->changeFlags([](const QString&) { return true; }, Object::DontDelete, 0, avm.version());
    installSizes(avm, proto);
}

} // namespace swf
