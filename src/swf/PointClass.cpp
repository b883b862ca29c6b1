/*
 * Defines flash.geom.Point. The constructor stores x and y, and the instance methods read them
 * back through numberMember and build new points with makePoint. There are also static distance,
 * interpolate and polar functions. makePoint looks up Point in the flash.geom package on each
 * call, so the points it makes get whatever prototype that name holds at the time. equals and
 * distance instead test against the prototype captured when the class is installed.
 */
#include "PointClass.h"

#include "Avm.h"
#include "MovieClipMethods.h"
#include "NativeClass.h"

#include <cmath>

namespace swf {

namespace {

using Args = std::vector<Value>;

Object* pointPrototype(Avm& avm)
{
    // If Point has been replaced by something without an object prototype, object() yields null
    // and new points get no prototype.
    const Value point = avm.getMember(Value(package(avm, QStringLiteral("flash.geom"))), QStringLiteral("Point"));
    return avm.getMember(point, QStringLiteral("prototype")).object();
}

double x(Avm& avm, const Value& point) { return numberMember(avm, point, "x"); }
double y(Avm& avm, const Value& point) { return numberMember(avm, point, "y"); }

void installInstanceMethods(Avm& avm, Object* proto)
{
    method(proto, "toString", avm, [](Avm& a, const Value& self, const Args&) {
        // An undefined coordinate always prints as "undefined", whatever toString would make of
        // it.
        auto text = [&a](const Value& v) { return v.isUndefined() ? QStringLiteral("undefined") : a.toString(v); };
        return Value(QStringLiteral("(x=%1, y=%2)").arg(text(a.getMember(self, QStringLiteral("x"))),
                                                        text(a.getMember(self, QStringLiteral("y")))));
    });
    method(proto, "add", avm, [](Avm& a, const Value& self, const Args& args) {
        const Value other = arg(args, 0);
        return makePoint(a, Value(x(a, self) + x(a, other)), Value(y(a, self) + y(a, other)));
    });
    method(proto, "subtract", avm, [](Avm& a, const Value& self, const Args& args) {
        const Value other = arg(args, 0);
        return makePoint(a, Value(x(a, self) - x(a, other)), Value(y(a, self) - y(a, other)));
    });
    method(proto, "equals", avm, [proto](Avm& a, const Value& self, const Args& args) {
        const Value other = arg(args, 0);
        // A value that does not inherit from the installed prototype never equals, even if its x
        // and y match.
        return Value(inherits(other, proto) && x(a, self) == x(a, other) && y(a, self) == y(a, other));
    });
    method(proto, "clone", avm, [](Avm& a, const Value& self, const Args&) {
        return makePoint(a, a.getMember(self, QStringLiteral("x")), a.getMember(self, QStringLiteral("y")));
    });
    method(proto, "offset", avm, [](Avm& a, const Value& self, const Args& args) {
        a.setMember(self, QStringLiteral("x"), Value(x(a, self) + a.toNumber(arg(args, 0))));
        a.setMember(self, QStringLiteral("y"), Value(y(a, self) + a.toNumber(arg(args, 1))));
        return Value();
    });
    // Scales the point to the length; a point without a length stays as it is.
    method(proto, "normalize", avm, [](Avm& a, const Value& self, const Args& args) {
        const double length = std::hypot(x(a, self), y(a, self));
        if (length > 0) {
            // For example, (3, 4) has length 5. normalize(10) gives a scale of 2 and the point (6,
            // 8), while normalize(5) leaves it at (3, 4).
            const double scale = a.toNumber(arg(args, 0)) / length;
            a.setMember(self, QStringLiteral("x"), Value(x(a, self) * scale));
            a.setMember(self, QStringLiteral("y"), Value(y(a, self) * scale));
        }
        return Value();
    });
    nativeProperty(proto, "length", avm, [](Avm& a, const Value& self, const Args&) {
        return Value(std::hypot(x(a, self), y(a, self)));
    });
}

void installStaticMethods(Avm& avm, Object* constructor, Object* proto)
{
    method(constructor, "distance", avm, [proto](Avm& a, const Value&, const Args& args) {
        const Value first = arg(args, 0);
        const Value second = arg(args, 1);
        // Only the first point is checked. A second argument that is not a point is still read
        // through numberMember.
        if (!inherits(first, proto))
            return Value();
        return Value(std::hypot(x(a, first) - x(a, second), y(a, first) - y(a, second)));
    });
    // The point at the fraction of the way from the second point to the first.
    method(constructor, "interpolate", avm, [](Avm& a, const Value&, const Args& args) {
        const Value first = arg(args, 0);
        const Value second = arg(args, 1);
        const double f = a.toNumber(arg(args, 2));
        // A fraction of 0 gives the second point and 1 gives the first. With first (10, 0), second
        // (0, 0) and f 0.25, the result is (2.5, 0).
        return makePoint(a, Value(x(a, second) + (x(a, first) - x(a, second)) * f),
                         Value(y(a, second) + (y(a, first) - y(a, second)) * f));
    });
    method(constructor, "polar", avm, [](Avm& a, const Value&, const Args& args) {
        const double length = a.toNumber(arg(args, 0));
        const double angle = a.toNumber(arg(args, 1));
        // The angle is in radians: polar(2, 0) is (2, 0), and polar(2, π/2) is about (0, 2).
        return makePoint(a, Value(length * std::cos(angle)), Value(length * std::sin(angle)));
    });
}

} // namespace

Value makePoint(Avm& avm, const Value& x, const Value& y)
{
    Object* point = avm.newObject();
    point->setPrototype(pointPrototype(avm));
    // The coordinates are written straight into the object's own properties, case-sensitively, as
    // given and without conversion to numbers.
    point->setOwn(QStringLiteral("x"), x, true);
    point->setOwn(QStringLiteral("y"), y, true);
    return Value(point);
}

void installPoint(Avm& avm)
{
    Object* proto = avm.newObject();
    FunctionObject* constructor = definePackagedClass(avm, package(avm, QStringLiteral("flash.geom")), "Point", proto,
                                                      [](Avm& a, const Value& self, const Args& args) {
        // Both coordinates default to 0 only for a call with no arguments at all. Otherwise each
        // is taken from the arguments unconverted, with no zero default.
        a.setMember(self, QStringLiteral("x"), args.empty() ? Value(0) : args[0]);
        a.setMember(self, QStringLiteral("y"), args.empty() ? Value(0) : arg(args, 1));
        return Value();
    });
    installInstanceMethods(avm, proto);
    installStaticMethods(avm, constructor, proto);
}

} // namespace swf
