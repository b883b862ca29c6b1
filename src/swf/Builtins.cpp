/*
 * Installs the built-in ActionScript classes and objects into an Avm, and defines Number and
 * Boolean here. installBuiltins calls each installer once in a fixed order. The Number and Boolean
 * constructors hand their converted value to storePrimitive, and their methods read it back
 * through primitiveOf before converting it.
 */
#include "Builtins.h"

#include "ArrayClass.h"
#include "AsBroadcaster.h"
#include "BitmapDataClass.h"
#include "Avm.h"
#include "ClipObject.h"
#include "ColorClass.h"
#include "ColorTransformClass.h"
#include "ContextMenuClass.h"
#include "ContextMenuItemClass.h"
#include "DateClass.h"
#include "FilterClasses.h"
#include "ExternalInterfaceClass.h"
#include "FileReferenceClass.h"
#include "FileReferenceListClass.h"
#include "ErrorClass.h"
#include "FunctionClass.h"
#include "GlobalFunctions.h"
#include "KeyObject.h"
#include "LoadVarsClass.h"
#include "LocalConnectionClass.h"
#include "MathObject.h"
#include "MatrixClass.h"
#include "MouseObject.h"
#include "MovieClipLoaderClass.h"
#include "MovieClipMethods.h"
#include "NativeClass.h"
#include "NativeFunctions.h"
#include "NetConnectionClass.h"
#include "ObjectClass.h"
#include "PageNavigation.h"
#include "PointClass.h"
#include "PrintJobClass.h"
#include "RectangleClass.h"
#include "SelectionObject.h"
#include "SharedObjectClass.h"
#include "SoundClass.h"
#include "StageObject.h"
#include "StringClass.h"
#include "SystemObject.h"
#include "TextFieldClass.h"
#include "TextSnapshotClass.h"
#include "XmlClass.h"
#include "XmlSocketClass.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace swf {

namespace {

using Args = std::vector<Value>;

// Digits of the integer part in another base, as Number.toString(radix) writes them.
QString integerInBase(double number, int radix)
{
    // NaN is neither above nor below 0, so it falls to the last branch.
    if (!std::isfinite(number))
        return number > 0 ? QStringLiteral("Infinity") : number < 0 ? QStringLiteral("-Infinity") : QStringLiteral("NaN");
    // Beyond 2^63 the digits are not exact anyway; clamping keeps the conversion defined.
    constexpr double kLimit = 9.2e18;
    // The fraction is dropped, and QString::number writes a '-' for negatives: 255.9 in base 16
    // gives "ff", and -10 in base 2 gives "-1010".
    return QString::number(static_cast<qint64>(std::trunc(std::clamp(number, -kLimit, kLimit))), radix);
}

// The primitive a method of Number or Boolean works on: an object that holds none has undefined.
Value primitiveOf(const Value& self)
{
    const Value value = Object::unwrap(self);
    // An object that unwraps to no primitive counts as undefined rather than as itself.
    return value.isObject() ? Value() : value;
}

void installNumberAndBoolean(Avm& avm)
{
    Object* number = avm.numberPrototype();
    defineClass(avm, "Number", number, [](Avm& a, const Value& self, const Args& args) {
        // Number() with no argument holds 0, not the result of converting undefined.
        return storePrimitive(self, a.numberPrototype(), Value(args.empty() ? 0.0 : a.toNumber(args[0])));
    });
    method(number, "toString", avm, [](Avm& a, const Value& self, const Args& args) {
        const double value = a.toNumber(primitiveOf(self));
        const int radix = arg(args, 0).isUndefined() ? 10 : a.toInt32(args[0]);
        // A missing or undefined radix means 10. Radix 10, and any radix outside 2..36, uses the
        // ordinary number-to-text conversion, which keeps the fraction. So (10.5).toString(2)
        // gives "1010", while (10.5).toString(40) gives the same text as toString().
        if (radix == 10 || radix < 2 || radix > 36)
            return Value(a.toString(Value(value)));
        return Value(integerInBase(value, radix));
    });
    method(number, "valueOf", avm, [](Avm& a, const Value& self, const Args&) {
        return Value(a.toNumber(primitiveOf(self)));
    });
    Object* boolean = avm.booleanPrototype();
    defineClass(avm, "Boolean", boolean, [](Avm& a, const Value& self, const Args& args) {
        if (args.empty() && !inherits(self, a.booleanPrototype()))
            return Value();   // Boolean() called as a function without a value
        // new Boolean() without an argument still reaches here and stores toBoolean of arg(args,
        // 0).
        return storePrimitive(self, a.booleanPrototype(), Value(a.toBoolean(arg(args, 0))));
    });
    method(boolean, "toString", avm, [](Avm& a, const Value& self, const Args&) {
        // toString and valueOf both convert the unwrapped primitive with toBoolean, so an object
        // holding none answers with toBoolean of undefined.
        return Value(a.toBoolean(primitiveOf(self)) ? QStringLiteral("true") : QStringLiteral("false"));
    });
    method(boolean, "valueOf", avm, [](Avm& a, const Value& self, const Args&) {
        return Value(a.toBoolean(primitiveOf(self)));
    });
}

} // namespace

// Each installer registers its class or object on the Avm passed in; Object and Function come
// before all the others, and the native functions last.
void installBuiltins(Avm& avm)
{
    installObjectClass(avm);
    installFunctionClass(avm);
    installArray(avm);
    installString(avm);
    installNumberAndBoolean(avm);
    installMathObject(avm);
    installGlobalFunctions(avm);
    installMovieClipMethods(avm);
    installDate(avm);
    installError(avm);
    installPoint(avm);
    installRectangle(avm);
    installMatrix(avm);
    installColorTransform(avm);
    installColor(avm);
    installAsBroadcaster(avm);
    installStage(avm);
    installSystem(avm);
    installKey(avm);
    installMouse(avm);
    installSelection(avm);
    installTextField(avm);
    installTextSnapshot(avm);
    installLoadVars(avm);
    installXml(avm);
    installMovieClipLoader(avm);
    installSharedObject(avm);
    installSound(avm);
    installBitmapData(avm);
    installFilterClasses(avm);
    installExternalInterface(avm);
    installContextMenu(avm);
    installContextMenuItem(avm);
    installPrintJob(avm);
    installLocalConnection(avm);
    installClipGetUrl(avm);
    installFileReference(avm);
    installFileReferenceList(avm);
    installXmlSocket(avm);
    installNetConnection(avm);
    installNativeFunctions(avm);
}

} // namespace swf
