#include "RectangleClass.h"

#include "Avm.h"
#include "MovieClipMethods.h"
#include "NativeClass.h"
#include "PointClass.h"

#include <algorithm>
#include <cmath>

namespace swf {

namespace {

using Args = std::vector<Value>;

struct Box {
    double x, y, width, height;
    double right() const { return x + width; }
    double bottom() const { return y + height; }
};

Box boxOf(Avm& avm, const Value& rect)
{
    return {numberMember(avm, rect, "x"), numberMember(avm, rect, "y"), numberMember(avm, rect, "width"),
            numberMember(avm, rect, "height")};
}

void set(Avm& avm, const Value& rect, const char* name, const Value& value)
{
    avm.setMember(rect, QLatin1String(name), value);
}

Value get(Avm& avm, const Value& rect, const char* name)
{
    return avm.getMember(rect, QLatin1String(name));
}

Value makeRectangle(Avm& avm, Object* proto, const Box& box)
{
    Object* rect = avm.newObject();
    rect->setPrototype(proto);
    for (const auto& [name, value] : {std::pair("x", box.x), {"y", box.y}, {"width", box.width}, {"height", box.height}})
        rect->setOwn(QLatin1String(name), Value(value), true);
    return Value(rect);
}

// The comparisons of scripts: with NaN on either side the answer is undefined.
Value atLeast(double a, double b)
{
    return std::isnan(a) || std::isnan(b) ? Value() : Value(a >= b);
}

Value below(double a, double b)
{
    return std::isnan(a) || std::isnan(b) ? Value() : Value(a < b);
}

Value atMost(double a, double b)
{
    return atLeast(b, a);
}

// The smaller and larger of two numbers, NaN when either is.
double least(double a, double b)
{
    return std::isnan(a) || std::isnan(b) ? std::nan("") : std::min(a, b);
}

double greatest(double a, double b)
{
    return std::isnan(a) || std::isnan(b) ? std::nan("") : std::max(a, b);
}

// Whether the point is inside: false or undefined from the first test that is not true.
Value containsPoint(const Box& box, double x, double y)
{
    for (const Value& test : {atLeast(x, box.x), below(x, box.right()), atLeast(y, box.y), below(y, box.bottom())}) {
        if (test.type() != Value::Type::Boolean || !test.boolean())
            return test;
    }
    return Value(true);
}

bool isEmpty(const Box& box)
{
    return !(box.width > 0 && box.height > 0);
}

void installEdges(Avm& avm, Object* proto)
{
    nativeProperty(proto, "left", avm, [](Avm& a, const Value& self, const Args&) { return get(a, self, "x"); },
                   [](Avm& a, const Value& self, const Args& args) {
                       const Box box = boxOf(a, self);
                       set(a, self, "width", Value(box.width + box.x - a.toNumber(arg(args, 0))));
                       set(a, self, "x", arg(args, 0));
                       return Value();
                   });
    nativeProperty(proto, "top", avm, [](Avm& a, const Value& self, const Args&) { return get(a, self, "y"); },
                   [](Avm& a, const Value& self, const Args& args) {
                       const Box box = boxOf(a, self);
                       set(a, self, "height", Value(box.height + box.y - a.toNumber(arg(args, 0))));
                       set(a, self, "y", arg(args, 0));
                       return Value();
                   });
    nativeProperty(proto, "right", avm, [](Avm& a, const Value& self, const Args&) { return Value(boxOf(a, self).right()); },
                   [](Avm& a, const Value& self, const Args& args) {
                       set(a, self, "width", Value(a.toNumber(arg(args, 0)) - boxOf(a, self).x));
                       return Value();
                   });
    nativeProperty(proto, "bottom", avm, [](Avm& a, const Value& self, const Args&) { return Value(boxOf(a, self).bottom()); },
                   [](Avm& a, const Value& self, const Args& args) {
                       set(a, self, "height", Value(a.toNumber(arg(args, 0)) - boxOf(a, self).y));
                       return Value();
                   });
}

void installCorners(Avm& avm, Object* proto)
{
    nativeProperty(proto, "topLeft", avm,
                   [](Avm& a, const Value& self, const Args&) { return makePoint(a, get(a, self, "x"), get(a, self, "y")); },
                   [](Avm& a, const Value& self, const Args& args) {
                       a.setMember(self, QStringLiteral("left"), get(a, arg(args, 0), "x"));
                       a.setMember(self, QStringLiteral("top"), get(a, arg(args, 0), "y"));
                       return Value();
                   });
    nativeProperty(proto, "bottomRight", avm,
                   [](Avm& a, const Value& self, const Args&) {
                       const Box box = boxOf(a, self);
                       return makePoint(a, Value(box.right()), Value(box.bottom()));
                   },
                   [](Avm& a, const Value& self, const Args& args) {
                       a.setMember(self, QStringLiteral("right"), get(a, arg(args, 0), "x"));
                       a.setMember(self, QStringLiteral("bottom"), get(a, arg(args, 0), "y"));
                       return Value();
                   });
    nativeProperty(proto, "size", avm,
                   [](Avm& a, const Value& self, const Args&) { return makePoint(a, get(a, self, "width"), get(a, self, "height")); },
                   [](Avm& a, const Value& self, const Args& args) {
                       set(a, self, "width", get(a, arg(args, 0), "x"));
                       set(a, self, "height", get(a, arg(args, 0), "y"));
                       return Value();
                   });
}

void installTests(Avm& avm, Object* proto)
{
    method(proto, "isEmpty", avm, [](Avm& a, const Value& self, const Args&) { return Value(isEmpty(boxOf(a, self))); });
    method(proto, "contains", avm, [](Avm& a, const Value& self, const Args& args) {
        return containsPoint(boxOf(a, self), a.toNumber(arg(args, 0)), a.toNumber(arg(args, 1)));
    });
    method(proto, "containsPoint", avm, [](Avm& a, const Value& self, const Args& args) {
        return containsPoint(boxOf(a, self), numberMember(a, arg(args, 0), "x"), numberMember(a, arg(args, 0), "y"));
    });
    method(proto, "containsRectangle", avm, [](Avm& a, const Value& self, const Args& args) {
        const Box box = boxOf(a, self);
        const Box other = boxOf(a, arg(args, 0));
        const Value first = containsPoint(box, other.x, other.y);
        if (first.type() != Value::Type::Boolean || !first.boolean())
            return first;
        const Value right = atMost(other.right(), box.right());
        if (right.type() != Value::Type::Boolean || !right.boolean())
            return right;
        return atMost(other.bottom(), box.bottom());
    });
    method(proto, "intersects", avm, [](Avm& a, const Value& self, const Args& args) {
        const Box box = boxOf(a, self);
        const Box other = boxOf(a, arg(args, 0));
        return Value(greatest(box.x, other.x) < least(box.right(), other.right())
                     && greatest(box.y, other.y) < least(box.bottom(), other.bottom()));
    });
    method(proto, "equals", avm, [proto](Avm& a, const Value& self, const Args& args) {
        const Box box = boxOf(a, self);
        const Box other = boxOf(a, arg(args, 0));
        return Value(inherits(arg(args, 0), proto) && box.x == other.x && box.y == other.y && box.width == other.width
                     && box.height == other.height);
    });
}

void installCombinations(Avm& avm, Object* proto)
{
    method(proto, "clone", avm, [proto](Avm& a, const Value& self, const Args&) { return makeRectangle(a, proto, boxOf(a, self)); });
    method(proto, "intersection", avm, [proto](Avm& a, const Value& self, const Args& args) {
        const Box box = boxOf(a, self);
        const Box other = boxOf(a, arg(args, 0));
        const double x = greatest(box.x, other.x), y = greatest(box.y, other.y);
        const Box result{x, y, least(box.right(), other.right()) - x, least(box.bottom(), other.bottom()) - y};
        return makeRectangle(a, proto, isEmpty(result) ? Box{0, 0, 0, 0} : result);
    });
    method(proto, "union", avm, [proto](Avm& a, const Value& self, const Args& args) {
        const Box box = boxOf(a, self);
        const Box other = boxOf(a, arg(args, 0));
        // Only a size known to be 0 or less makes a side empty here; NaN spreads to the result.
        auto hasNoArea = [](const Box& b) { return b.width <= 0 || b.height <= 0; };
        if (hasNoArea(box) || hasNoArea(other))
            return makeRectangle(a, proto, hasNoArea(box) ? other : box);
        const double x = least(box.x, other.x), y = least(box.y, other.y);
        return makeRectangle(a, proto, {x, y, greatest(box.right(), other.right()) - x, greatest(box.bottom(), other.bottom()) - y});
    });
    method(proto, "setEmpty", avm, [](Avm& a, const Value& self, const Args&) {
        for (const char* name : {"x", "y", "width", "height"})
            set(a, self, name, Value(0));
        return Value();
    });
    auto grow = [](Avm& a, const Value& self, double dx, double dy) {
        const Box box = boxOf(a, self);
        set(a, self, "x", Value(box.x - dx));
        set(a, self, "width", Value(box.width + 2 * dx));
        set(a, self, "y", Value(box.y - dy));
        set(a, self, "height", Value(box.height + 2 * dy));
        return Value();
    };
    method(proto, "inflate", avm, [grow](Avm& a, const Value& self, const Args& args) {
        return grow(a, self, a.toNumber(arg(args, 0)), a.toNumber(arg(args, 1)));
    });
    method(proto, "inflatePoint", avm, [grow](Avm& a, const Value& self, const Args& args) {
        return grow(a, self, numberMember(a, arg(args, 0), "x"), numberMember(a, arg(args, 0), "y"));
    });
    auto move = [](Avm& a, const Value& self, double dx, double dy) {
        const Box box = boxOf(a, self);
        set(a, self, "x", Value(box.x + dx));
        set(a, self, "y", Value(box.y + dy));
        return Value();
    };
    method(proto, "offset", avm, [move](Avm& a, const Value& self, const Args& args) {
        return move(a, self, a.toNumber(arg(args, 0)), a.toNumber(arg(args, 1)));
    });
    method(proto, "offsetPoint", avm, [move](Avm& a, const Value& self, const Args& args) {
        return move(a, self, numberMember(a, arg(args, 0), "x"), numberMember(a, arg(args, 0), "y"));
    });
}

} // namespace

void installRectangle(Avm& avm)
{
    Object* proto = avm.newObject();
    definePackagedClass(avm, package(avm, QStringLiteral("flash.geom")), "Rectangle", proto,
                        [](Avm& a, const Value& self, const Args& args) {
        const bool empty = args.empty();
        const char* names[] = {"x", "y", "width", "height"};
        for (std::size_t i = 0; i < 4; ++i)
            set(a, self, names[i], empty ? Value(0) : arg(args, i));
        return Value();
    });
    method(proto, "toString", avm, [](Avm& a, const Value& self, const Args&) {
        auto text = [&](const char* name) {
            const Value v = get(a, self, name);
            return v.isUndefined() ? QStringLiteral("undefined") : a.toString(v);
        };
        return Value(QStringLiteral("(x=%1, y=%2, w=%3, h=%4)").arg(text("x"), text("y"), text("width"), text("height")));
    });
    installEdges(avm, proto);
    installCorners(avm, proto);
    installTests(avm, proto);
    installCombinations(avm, proto);
}

} // namespace swf
