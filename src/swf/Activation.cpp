#include "Activation.h"

#include "ArgumentLists.h"
#include "ArrayObject.h"
#include "Avm.h"

namespace swf {

namespace {

// "super": members come from the prototype above the function's home, and its __proto__ reads
// as that prototype's own.
class SuperObject : public Object {
public:
    using Object::Object;
    Object* scriptPrototype() const override { return prototype() ? prototype()->prototype() : nullptr; }
};

bool is(const QString& name, QLatin1String local, bool caseSensitive)
{
    return name.compare(local, caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0;
}

} // namespace

Activation::Activation(Avm& avm, Call call, bool argumentsLocal, bool superLocal)
    : Object(nullptr), m_avm(avm), m_call(std::move(call)), m_argumentsLocal(argumentsLocal), m_superLocal(superLocal)
{
}

// A local "__proto__" may have set a prototype.
void Activation::reuse(Call call, bool argumentsLocal, bool superLocal)
{
    if (propertyCount() > 0)
        removeOwnIf([](const QString&) { return true; });
    setPrototype(nullptr);
    ArgumentLists::give(std::move(m_call.args));
    m_call = std::move(call);
    m_argumentsLocal = argumentsLocal;
    m_superLocal = superLocal;
    m_arguments = nullptr;
    m_super = nullptr;
    m_captured = false;
}

Object* Activation::arguments()
{
    if (!m_arguments) {
        ArrayObject* arguments = m_avm.newArray(m_call.args);
        arguments->setHidden(QStringLiteral("callee"), Value(m_call.callee));
        arguments->setHidden(QStringLiteral("caller"), m_call.caller ? Value(m_call.caller) : Value::null());
        m_arguments = arguments;
    }
    return m_arguments;
}

// "super" finds members from the prototype above the function's home (the prototype of "this"
// when the call has none) and calls them on "this"; called itself, it runs the constructor of
// that class.
Object* Activation::super()
{
    if (!m_super) {
        Object* prototype = m_call.home ? m_call.home : m_call.self.object() ? m_call.self.object()->prototype() : nullptr;
        m_super = m_avm.make<SuperObject>(prototype ? prototype->prototype() : nullptr);
        if (prototype)
            m_super->setHidden(QStringLiteral("__constructor__"),
                               m_avm.lookup(prototype, QStringLiteral("__constructor__")).value_or(Value()));
    }
    return m_super;
}

// A local of the same name, made by the script, hides the made-on-demand objects.
std::optional<Value> Activation::getOwn(const QString& name, bool caseSensitive) const
{
    if (auto own = Object::getOwn(name, caseSensitive))
        return own;
    auto* self = const_cast<Activation*>(this);
    if (m_argumentsLocal && is(name, QLatin1String("arguments"), caseSensitive))
        return Value(self->arguments());
    if (m_superLocal && is(name, QLatin1String("super"), caseSensitive))
        return Value(self->super());
    return std::nullopt;
}

bool Activation::removeOwn(const QString& name, bool caseSensitive)
{
    if (Object::removeOwn(name, caseSensitive))
        return true;
    if (!m_argumentsLocal || !is(name, QLatin1String("arguments"), caseSensitive))
        return false;
    m_argumentsLocal = false;
    return true;
}

void Activation::appendReferences(std::vector<Object*>& found) const
{
    Object::appendReferences(found);
    found.push_back(m_call.callee);
    found.push_back(m_call.caller);
    found.push_back(m_call.self.object());
    found.push_back(m_call.home);
    for (const Value& arg : m_call.args)
        found.push_back(arg.object());
    found.push_back(m_arguments);
    found.push_back(m_super);
}

} // namespace swf
