/*
 * Installs the movie-clip drawing methods and setMask for scripts. Each drawing method converts
 * its script arguments and passes them to the clip's drawing through editDrawing, then returns
 * undefined. Pixels become twips and 0–100 alpha becomes 0–255. Gradient arrays and matrices
 * become a FillStyle, and lineStyle arguments become a LineStyle. Bad arguments fall back to
 * defaults or to no style instead of raising an error.
 */
#include "MovieClipMethods.h"

#include "Avm.h"
#include "ClipDrawing.h"
#include "MovieClip.h"
#include "Object.h"

#include <algorithm>
#include <cmath>

namespace swf {

namespace {

using Args = std::vector<Value>;

constexpr double kTwips = 20;
constexpr double kFar = 1e8;   // twips; points farther out are brought back to this
constexpr double kGradientSquare = 1638.4;   // pixels across the gradient square of a fill
constexpr int kMaxGradientStops = 15;

// Pixels to twips, clamped to ±kFar: 12.5 becomes 250, 1e7 becomes 2e8 and is brought back to 1e8,
// and NaN or infinity become 0.
double twipsArg(Avm& avm, const Value& pixels)
{
    const double value = avm.toNumber(pixels);
    return std::isfinite(value) ? std::clamp(value * kTwips, -kFar, kFar) : 0;
}

QPointF pointArg(Avm& avm, const Args& args, std::size_t first)
{
    return QPointF(twipsArg(avm, arg(args, first)), twipsArg(avm, arg(args, first + 1)));
}

QColor colorArg(Avm& avm, const Value& rgb, const Value& alpha)
{
    // Only the low 24 bits of the number are the colour. The alpha percent defaults to 100 when
    // undefined, is clamped to 0–100 and scaled by 2.55, so 20 gives 51. A non-finite alpha gives
    // full transparency.
    QColor color = QColor::fromRgb(QRgb(avm.toInt32(rgb)) & 0xffffff);
    const double percent = alpha.isUndefined() ? 100 : avm.toNumber(alpha);
    color.setAlpha(std::isfinite(percent) ? int(std::lround(std::clamp(percent, 0.0, 100.0) * 2.55)) : 0);
    return color;
}

// Missing or non-numeric members read as 0, so a partial matrix object still yields a usable
// matrix.
double numberMember(Avm& avm, const Value& object, const char* name)
{
    const double value = avm.toNumber(avm.getMember(object, QLatin1String(name)));
    return std::isfinite(value) ? value : 0;
}

// The gradient square placed by a script's matrix: a box {matrixType: "box", x, y, w, h, r}, a
// flash.geom.Matrix {a, b, c, d, tx, ty} or the older 3×3 {a, b, d, e, g, h}. The last two map
// a square one pixel across; the fill's square is kGradientSquare pixels across.
Matrix gradientMatrix(Avm& avm, const Value& m)
{
    // Without a matrix object, both axes are scaled by 2000/1638.4 (about 1.22), with no rotation
    // and no translation.
    if (!m.object())
        return Matrix{kTwips * 100 / kGradientSquare, 0, 0, kTwips * 100 / kGradientSquare, 0, 0};
    auto get = [&](const char* name) { return numberMember(avm, m, name); };
    if (avm.toString(avm.getMember(m, QStringLiteral("matrixType"))) == QLatin1String("box")) {
        // Scale is w and h over kGradientSquare, rotated by r radians. The translation is the box
        // centre in twips: x = 10 and w = 200 give tx = (10 + 100) × 20 = 2200.
        const double w = get("w") / kGradientSquare, h = get("h") / kGradientSquare, r = get("r");
        return Matrix{w * std::cos(r), h * std::sin(r), -w * std::sin(r), h * std::cos(r),
                      (get("x") + get("w") / 2) * kTwips, (get("y") + get("h") / 2) * kTwips};
    }
    // A tx member marks a flash.geom.Matrix. Its a–d are used as given, and only its translation
    // is turned into twips.
    if (!avm.getMember(m, QStringLiteral("tx")).isUndefined())
        return Matrix{get("a"), get("b"), get("c"), get("d"), get("tx") * kTwips, get("ty") * kTwips};
    // In the 3×3 form, a, b, d and e are the linear part scaled down to the fill's square, and g
    // and h are the translation.
    const double s = 1 / kGradientSquare;
    return Matrix{get("a") * s, get("b") * s, get("d") * s, get("e") * s, get("g") * kTwips, get("h") * kTwips};
}

Gradient::Spread spreadArg(Avm& avm, const Value& spread)
{
    const QString name = avm.toString(spread);
    return name == QLatin1String("reflect") ? Gradient::Spread::Reflect
         : name == QLatin1String("repeat")  ? Gradient::Spread::Repeat
                                            : Gradient::Spread::Pad;
}

// beginGradientFill's and lineGradientStyle's arguments as a fill; none when the arrays do not
// match or the type is unknown.
std::optional<FillStyle> gradientArgs(Avm& avm, const Args& args)
{
    const QString type = avm.toString(arg(args, 0));
    const Value colors = arg(args, 1), alphas = arg(args, 2), ratios = arg(args, 3);
    // Only "linear" and "radial" are accepted, and colors, alphas and ratios must all be objects.
    if ((type != QLatin1String("linear") && type != QLatin1String("radial")) || !colors.object() || !alphas.object()
        || !ratios.object())
        return std::nullopt;
    const double count = numberMember(avm, colors, "length");
    // The three lengths must be equal and at least 1. A NaN length fails the != tests, so it is
    // rejected too.
    if (count < 1 || count != numberMember(avm, alphas, "length") || count != numberMember(avm, ratios, "length"))
        return std::nullopt;
    FillStyle fill;
    // A NaN focal point stays NaN through clamp. It is then treated as 0, which gives a plain
    // radial fill.
    const double focal = std::clamp(avm.toNumber(arg(args, 7)), -1.0, 1.0);
    fill.kind = type == QLatin1String("linear") ? FillStyle::Kind::Linear
              : std::isfinite(focal) && focal != 0 ? FillStyle::Kind::Focal
                                                   : FillStyle::Kind::Radial;
    fill.gradient.focalPoint = std::isfinite(focal) ? focal : 0;
    fill.gradient.spread = spreadArg(avm, arg(args, 5));
    fill.gradient.linearRgb = avm.toString(arg(args, 6)) == QLatin1String("linearRGB");
    fill.matrix = gradientMatrix(avm, arg(args, 4));
    // At most kMaxGradientStops stops are read. Each ratio is clamped to 0–255 and scaled to 0–1,
    // so 255 gives 1, and a non-finite ratio gives 0.
    for (int i = 0; i < std::min(count, double(kMaxGradientStops)); ++i) {
        const QString index = QString::number(i);
        const double ratio = avm.toNumber(avm.getMember(ratios, index));
        fill.gradient.stops.push_back({std::isfinite(ratio) ? std::clamp(ratio, 0.0, 255.0) / 255 : 0,
                                       colorArg(avm, avm.getMember(colors, index), avm.getMember(alphas, index))});
    }
    return fill;
}

// lineStyle(thickness, rgb, alpha, pixelHinting, noScale, capsStyle, jointStyle, miterLimit).
std::optional<LineStyle> lineArgs(Avm& avm, const Args& args)
{
    const double thickness = avm.toNumber(arg(args, 0));
    // An undefined or NaN thickness gives no line style at all. An infinite thickness is clamped
    // to 255 pixels.
    if (arg(args, 0).isUndefined() || std::isnan(thickness))
        return std::nullopt;
    LineStyle line;
    line.width = std::clamp(thickness, 0.0, 255.0) * kTwips;
    line.color = colorArg(avm, arg(args, 1), arg(args, 2));
    const QString scale = avm.toString(arg(args, 4));
    // Any value other than "none", "vertical" or "horizontal" scales both ways. "vertical" scales
    // only y, and "horizontal" scales only x.
    line.scaleX = scale != QLatin1String("none") && scale != QLatin1String("vertical");
    line.scaleY = scale != QLatin1String("none") && scale != QLatin1String("horizontal");
    const QString caps = avm.toString(arg(args, 5));
    line.cap = caps == QLatin1String("none") ? Qt::FlatCap : caps == QLatin1String("square") ? Qt::SquareCap : Qt::RoundCap;
    const QString joints = avm.toString(arg(args, 6));
    line.join = joints == QLatin1String("miter") ? Qt::MiterJoin : joints == QLatin1String("bevel") ? Qt::BevelJoin : Qt::RoundJoin;
    const double limit = avm.toNumber(arg(args, 7));
    // Caps and joins default to round. The miter limit is clamped to 1–255 and is 3 when not
    // finite.
    line.miterLimit = std::isfinite(limit) ? std::clamp(limit, 1.0, 255.0) : 3;
    return line;
}

using DrawingEdit = std::function<void(Avm&, ClipDrawing&, const Args&)>;

void drawingMethod(Avm& avm, const char* name, DrawingEdit edit)
{
    // The clip's drawing is fetched through editDrawing on every call, and each drawing method
    // returns undefined.
    clipMethod(avm, name, [edit = std::move(edit)](Avm& a, MovieClip& clip, const Args& args) {
        edit(a, clip.editDrawing(), args);
        return Value();
    });
}

void installFillMethods(Avm& avm)
{
    drawingMethod(avm, "beginFill", [](Avm& a, ClipDrawing& d, const Args& args) {
        // Any open fill is ended first, so beginFill with no colour just ends the current fill.
        d.endFill();
        if (arg(args, 0).isUndefined())
            return;
        FillStyle fill;
        fill.color = colorArg(a, arg(args, 0), arg(args, 1));
        d.beginFill(fill);
    });
    drawingMethod(avm, "beginGradientFill", [](Avm& a, ClipDrawing& d, const Args& args) {
        d.endFill();
        // Arguments that gradientArgs rejects leave no fill after the endFill above.
        if (const auto fill = gradientArgs(a, args))
            d.beginFill(*fill);
    });
    drawingMethod(avm, "endFill", [](Avm&, ClipDrawing& d, const Args&) { d.endFill(); });
    drawingMethod(avm, "clear", [](Avm&, ClipDrawing& d, const Args&) { d.clear(); });
}

void installLineMethods(Avm& avm)
{
    drawingMethod(avm, "lineStyle", [](Avm& a, ClipDrawing& d, const Args& args) { d.lineStyle(lineArgs(a, args)); });
    drawingMethod(avm, "lineGradientStyle", [](Avm& a, ClipDrawing& d, const Args& args) {
        // The gradient is added to a copy of the current line style and reapplied. Without an
        // earlier lineStyle, or with bad gradient arguments, nothing changes.
        std::optional<LineStyle> line = d.line();
        const auto fill = gradientArgs(a, args);
        if (!line || !fill)
            return;
        line->hasFill = true;
        line->fill = *fill;
        d.lineStyle(line);
    });
    drawingMethod(avm, "moveTo", [](Avm& a, ClipDrawing& d, const Args& args) { d.moveTo(pointArg(a, args, 0)); });
    drawingMethod(avm, "lineTo", [](Avm& a, ClipDrawing& d, const Args& args) { d.lineTo(pointArg(a, args, 0)); });
    drawingMethod(avm, "curveTo", [](Avm& a, ClipDrawing& d, const Args& args) {
        // The control point is arguments 0 and 1, and the anchor point is arguments 2 and 3.
        d.curveTo(pointArg(a, args, 0), pointArg(a, args, 2));
    });
}

} // namespace

void installDrawingMethods(Avm& avm)
{
    installFillMethods(avm);
    installLineMethods(avm);
    clipMethod(avm, "setMask", [](Avm&, MovieClip& clip, const Args& args) {
        const Object* mask = arg(args, 0).object();
        // A missing or non-object argument passes null. The call always answers true.
        clip.setMask(mask ? mask->asClip() : nullptr);
        return Value(true);
    });
}

} // namespace swf
