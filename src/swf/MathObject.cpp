/*
 * Builds the global Math object as a hidden Math property of the global object, holding one native
 * method per function and hidden constant properties. Unary functions come from a table of C math
 * routines, binary ones from pow and atan2, and every method converts its arguments through
 * operands.
 */
#include "MathObject.h"

#include "Avm.h"
#include "NativeClass.h"

#include <QRandomGenerator>
#include <cmath>
#include <limits>
#include <numbers>

namespace swf {

namespace {

// Every Math function converts its first two arguments, in order, whatever it uses; a missing
// one is NaN (not the version's reading of undefined).
std::pair<double, double> operands(Avm& avm, const NativeArgs& args)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double x = args.empty() ? nan : avm.toNumber(args[0]);
    const double y = args.size() < 2 ? nan : avm.toNumber(args[1]);
    return {x, y};
}

// Halves round upward: 2.5 gives 3 and -2.5 gives -2, since floor(-2.0) is -2.
double round(double x)
{
    return std::floor(x + 0.5);
}

// Math.min() is Infinity and Math.max() -Infinity; NaN in either operand gives NaN.
template <bool Max> Value extreme(Avm& avm, const Value&, const NativeArgs& args)
{
    if (args.empty())
        return Value(Max ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity());
    // Only the first two arguments count: Math.max(1, 5, 9) compares 1 and 5 and gives 5.
    const auto [x, y] = operands(avm, args);
    // std::max and std::min compare with <, so a NaN would be kept or dropped depending on its
    // position. This check makes a NaN in either position give NaN.
    if (std::isnan(x) || std::isnan(y))
        return Value(std::numeric_limits<double>::quiet_NaN());
    return Value(Max ? std::max(x, y) : std::min(x, y));
}

} // namespace

void installMathObject(Avm& avm)
{
    Object* math = avm.newObject();
    avm.global()->setHidden(QStringLiteral("Math"), Value(math));
    using Unary = double (*)(double);
    const std::pair<const char*, Unary> unary[] = {
        {"abs", std::fabs}, {"floor", std::floor}, {"ceil", std::ceil}, {"sqrt", std::sqrt}, {"sin", std::sin},
        {"cos", std::cos},  {"tan", std::tan},     {"asin", std::asin}, {"acos", std::acos}, {"atan", std::atan},
        {"exp", std::exp},  {"log", std::log},     {"round", round}};
    for (const auto& [name, function] : unary) {
        // The function pointer is captured by copy, so each closure keeps its own routine after
        // the loop ends. Only the first argument is used, but the second is still converted.
        method(math, name, avm, [function = function](Avm& a, const Value&, const NativeArgs& args) {
            return Value(function(operands(a, args).first));
        });
    }
    using Binary = double (*)(double, double);
    const std::pair<const char*, Binary> binary[] = {{"pow", std::pow}, {"atan2", std::atan2}};
    for (const auto& [name, function] : binary) {
        method(math, name, avm, [function = function](Avm& a, const Value&, const NativeArgs& args) {
            const auto [x, y] = operands(a, args);
            return Value(function(x, y));
        });
    }
    method(math, "min", avm, extreme<false>);
    method(math, "max", avm, extreme<true>);
    method(math, "random", avm, [](Avm& a, const Value&, const NativeArgs& args) {
        // The arguments are converted and then discarded, so their conversion still happens; the
        // result ignores them.
        operands(a, args);
        return Value(QRandomGenerator::global()->generateDouble());
    });
    // std::numbers has no 1/√2 constant, so SQRT1_2 is computed from sqrt2, giving about 0.7071.
    const std::pair<const char*, double> constants[] = {
        {"PI", std::numbers::pi},         {"E", std::numbers::e},           {"LN10", std::numbers::ln10},
        {"LN2", std::numbers::ln2},       {"LOG10E", std::numbers::log10e}, {"LOG2E", std::numbers::log2e},
        {"SQRT1_2", 1 / std::numbers::sqrt2}, {"SQRT2", std::numbers::sqrt2}};
    for (const auto& [name, value] : constants)
        math->setHidden(QLatin1String(name), Value(value));
}

} // namespace swf
