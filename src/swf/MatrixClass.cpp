/*
 * Implements flash.geom.Matrix with its six terms kept as ordinary properties of the script
 * object. Each combining method reads them into a Terms value, computes, and writes all six back
 * through store, changing the matrix in place. The applying methods build new points or a string
 * and leave the matrix untouched. The constructor and clone share the prototype made in
 * installMatrix.
 */
#include "MatrixClass.h"

#include "Avm.h"
#include "MovieClipMethods.h"
#include "NativeClass.h"
#include "PointClass.h"

#include <cmath>

namespace swf {

namespace {

using Args = std::vector<Value>;

// Property names in the same order as the fields of Terms. store, clone, toString and the
// constructor index this table in step with that order.
const char* const kTerms[] = {"a", "b", "c", "d", "tx", "ty"};

struct Terms {
    // The defaults form the identity matrix, which identity() and a constructor called without
    // arguments write back.
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
};

Terms termsOf(Avm& avm, const Value& matrix)
{
    return {numberMember(avm, matrix, "a"), numberMember(avm, matrix, "b"), numberMember(avm, matrix, "c"),
            numberMember(avm, matrix, "d"), numberMember(avm, matrix, "tx"), numberMember(avm, matrix, "ty")};
}

void store(Avm& avm, const Value& matrix, const Terms& m)
{
    const double values[] = {m.a, m.b, m.c, m.d, m.tx, m.ty};
    for (std::size_t i = 0; i < 6; ++i)
        avm.setMember(matrix, QLatin1String(kTerms[i]), Value(values[i]));
}

// The transform of first, then second.
Terms concat(const Terms& m, const Terms& n)
{
    // This is the row-vector product m × n: a point goes through m first. Example: m translates by
    // tx=5 and n scales by 2, so tx becomes 5*2 + 0 = 10 and the translation is scaled too.
    return {m.a * n.a + m.b * n.c, m.a * n.b + m.b * n.d, m.c * n.a + m.d * n.c, m.c * n.b + m.d * n.d,
            m.tx * n.a + m.ty * n.c + n.tx, m.tx * n.b + m.ty * n.d + n.ty};
}

Terms box(double scaleX, double scaleY, double rotation, double tx, double ty)
{
    const double cos = std::cos(rotation), sin = std::sin(rotation);
    // Rotation is in radians and is applied after scaling. With scaleX=2, scaleY=1 and rotation 0
    // this gives a=2, d=1 and b=c=0.
    return {cos * scaleX, sin * scaleY, -sin * scaleX, cos * scaleY, tx, ty};
}

// Arguments left out count as the given default.
double number(Avm& avm, const Args& args, std::size_t index, double fallback)
{
    return index < args.size() ? avm.toNumber(args[index]) : fallback;
}

void installCombining(Avm& avm, Object* proto)
{
    method(proto, "identity", avm, [](Avm& a, const Value& self, const Args&) { store(a, self, Terms()); return Value(); });
    method(proto, "concat", avm, [](Avm& a, const Value& self, const Args& args) {
        store(a, self, concat(termsOf(a, self), termsOf(a, arg(args, 0))));
        return Value();
    });
    method(proto, "scale", avm, [](Avm& a, const Value& self, const Args& args) {
        const double sx = a.toNumber(arg(args, 0)), sy = a.toNumber(arg(args, 1));
        // Because the scale is appended, an existing translation is scaled as well. translate
        // below instead adds straight to tx and ty.
        store(a, self, concat(termsOf(a, self), Terms{sx, 0, 0, sy, 0, 0}));
        return Value();
    });
    method(proto, "rotate", avm, [](Avm& a, const Value& self, const Args& args) {
        store(a, self, concat(termsOf(a, self), box(1, 1, a.toNumber(arg(args, 0)), 0, 0)));
        return Value();
    });
    method(proto, "translate", avm, [](Avm& a, const Value& self, const Args& args) {
        Terms m = termsOf(a, self);
        m.tx += a.toNumber(arg(args, 0));
        m.ty += a.toNumber(arg(args, 1));
        store(a, self, m);
        return Value();
    });
    method(proto, "invert", avm, [](Avm& a, const Value& self, const Args&) {
        const Terms m = termsOf(a, self);
        // A determinant of 0 divides by zero, so the terms become infinities or NaN rather than
        // raising an error.
        const double det = m.a * m.d - m.b * m.c;
        Terms inverse{m.d / det, -m.b / det, -m.c / det, m.a / det, 0, 0};
        // The inverse translation is the old one sent through the inverted linear part and
        // negated, so concat(m, inverse) sends every point back to itself.
        inverse.tx = -(inverse.a * m.tx + inverse.c * m.ty);
        inverse.ty = -(inverse.b * m.tx + inverse.d * m.ty);
        store(a, self, inverse);
        return Value();
    });
    method(proto, "createBox", avm, [](Avm& a, const Value& self, const Args& args) {
        store(a, self, box(a.toNumber(arg(args, 0)), a.toNumber(arg(args, 1)), a.toNumber(arg(args, 2)), number(a, args, 3, 0),
                           number(a, args, 4, 0)));
        return Value();
    });
    // A gradient's square of 1638.4 twips scaled to the box and centred in it.
    method(proto, "createGradientBox", avm, [](Avm& a, const Value& self, const Args& args) {
        // Example: a width of 100 gives a scale of about 0.061, and with no offset arguments tx is
        // 50, the centre of the box.
        const double width = a.toNumber(arg(args, 0)), height = a.toNumber(arg(args, 1));
        store(a, self, box(width / 1638.4, height / 1638.4, number(a, args, 2, 0), number(a, args, 3, 0) + width / 2,
                           number(a, args, 4, 0) + height / 2));
        return Value();
    });
}

void installApplying(Avm& avm, Object* proto)
{
    method(proto, "transformPoint", avm, [](Avm& a, const Value& self, const Args& args) {
        const Terms m = termsOf(a, self);
        // tx and ty are added here but left out of deltaTransformPoint, which moves only a
        // direction and length.
        const double x = numberMember(a, arg(args, 0), "x"), y = numberMember(a, arg(args, 0), "y");
        return makePoint(a, Value(m.a * x + m.c * y + m.tx), Value(m.b * x + m.d * y + m.ty));
    });
    method(proto, "deltaTransformPoint", avm, [](Avm& a, const Value& self, const Args& args) {
        const Terms m = termsOf(a, self);
        const double x = numberMember(a, arg(args, 0), "x"), y = numberMember(a, arg(args, 0), "y");
        return makePoint(a, Value(m.a * x + m.c * y), Value(m.b * x + m.d * y));
    });
    method(proto, "clone", avm, [proto](Avm& a, const Value& self, const Args&) {
        Object* copy = a.newObject();
        copy->setPrototype(proto);
        // Each term is copied as stored, without number conversion, and the copy gets the same
        // prototype, so the clone has its own properties.
        for (const char* term : kTerms)
            copy->setOwn(QLatin1String(term), a.getMember(self, QLatin1String(term)), true);
        return Value(copy);
    });
    method(proto, "toString", avm, [](Avm& a, const Value& self, const Args&) {
        QStringList terms;
        for (const char* term : kTerms) {
            const Value v = a.getMember(self, QLatin1String(term));
            // An undefined term prints as the word undefined; other terms go through script string
            // conversion.
            terms << QStringLiteral("%1=%2").arg(QLatin1String(term), v.isUndefined() ? QStringLiteral("undefined") : a.toString(v));
        }
        return Value(QLatin1Char('(') + terms.join(QStringLiteral(", ")) + QLatin1Char(')'));
    });
}

} // namespace

void installMatrix(Avm& avm)
{
    Object* proto = avm.newObject();
    definePackagedClass(avm, package(avm, QStringLiteral("flash.geom")), "Matrix", proto,
                        [](Avm& a, const Value& self, const Args& args) {
        if (args.empty()) {
            store(a, self, Terms());
            return Value();
        }
        // When any argument is given, all six terms are set from the arguments as passed, not
        // converted to numbers.
        for (std::size_t i = 0; i < 6; ++i)
            a.setMember(self, QLatin1String(kTerms[i]), arg(args, i));
        return Value();
    });
    installCombining(avm, proto);
    installApplying(avm, proto);
}

} // namespace swf
