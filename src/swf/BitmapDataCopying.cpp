/*
 * Installs the BitmapData methods that take pixels from a source bitmap onto this one, and those
 * that compare bitmaps or test them for overlap. The copying methods share copyArgs, which checks
 * source, rectangle and point in that order and hands back a negative refusal code that the method
 * answers as it is; the pixel work is done by the functions of BitmapOperations. surfaceMethod
 * guarantees a live receiver and the minimum argument count before copyArgs reads args[0] to
 * args[2]. compare and hitTest walk the surfaces pixel by pixel here.
 */
#include "BitmapDataCopying.h"

#include "Avm.h"
#include "BitmapDataArgs.h"
#include "BitmapOperations.h"
#include "BitmapSurface.h"
#include "MovieClipMethods.h"
#include "NativeClass.h"

#include <cmath>

namespace swf {

namespace {

using Args = std::vector<Value>;

// The arguments every copying method starts with: a source bitmap, a rectangle of it and the
// point of this bitmap where it lands (the corner without one). Refused, they give the code
// the method answers: -2 for a source that is no BitmapData, -3 for a disposed one, -4 for a
// missing rectangle.
struct CopyArgs {
    // Null whenever refusal is set.
    BitmapSurface* source = nullptr;
    QRect rect;
    QPoint point;
    int refusal = 0;
};

CopyArgs refused(int code)
{
    CopyArgs args;
    args.refusal = code;
    return args;
}

CopyArgs copyArgs(Avm& a, const Args& args)
{
    // sharedSurface rather than liveSurface, so a disposed source (-3) is told apart from a value
    // that is no BitmapData (-2).
    const std::shared_ptr<BitmapSurface> source = sharedSurface(args[0]);
    if (!source)
        return refused(-2);
    if (source->disposed())
        return refused(-3);
    // The rectangle is read only after the source passes, so a bad source answers -2 without
    // running the rectangle's getters.
    const auto rect = rectangleArgument(a, args[1]);
    if (!rect)
        return refused(-4);
    // A missing or incomplete point lands the copy at (0, 0).
    return CopyArgs{source.get(), *rect, pointArgument(a, args[2]).value_or(QPoint()), 0};
}

// What copyChannel, merge and colorTransform answer when they have done their work.
constexpr int kCopied = -1;

// Only a flash.geom.ColorTransform will do.
std::optional<ColorTransform> colorTransformArgument(Avm& a, const Value& value)
{
    // inherits follows the prototype chain, so an instance of a subclass is taken while a plain
    // object with the same members is refused.
    const Value constructor = a.getMember(Value(package(a, QStringLiteral("flash.geom"))), QStringLiteral("ColorTransform"));
    if (!inherits(value, a.getMember(constructor, QStringLiteral("prototype")).object()))
        return std::nullopt;
    auto term = [&](const char* name) { return numberMember(a, value, name); };
    // Offsets are truncated toward zero, with NaN and infinities as 0; the multipliers are passed
    // as unconverted doubles.
    auto offset = [&](const char* name) { const double v = term(name); return std::isfinite(v) ? int(v) : 0; };
    return ColorTransform{term("redMultiplier"), term("greenMultiplier"), term("blueMultiplier"), term("alphaMultiplier"),
                          offset("redOffset"), offset("greenOffset"), offset("blueOffset"), offset("alphaOffset")};
}

// An operation the Flash Player does not know tests "less than".
ThresholdTest thresholdTest(const QString& operation)
{
    static const std::pair<const char*, ThresholdTest> tests[] = {
        {"<", ThresholdTest::Less}, {"<=", ThresholdTest::LessOrEqual}, {">", ThresholdTest::Greater},
        {">=", ThresholdTest::GreaterOrEqual}, {"==", ThresholdTest::Equal}, {"!=", ThresholdTest::NotEqual}};
    // An exact, case-sensitive match: "=<", " <" and "" all test Less.
    for (const auto& [name, test] : tests) {
        if (operation == QLatin1String(name))
            return test;
    }
    return ThresholdTest::Less;
}

std::vector<quint32> channelTable(Avm& a, const Value& array)
{
    std::vector<quint32> table;
    // A channel argument that is no object yields an empty table.
    if (!array.object())
        return table;
    table.reserve(256);
    // Always 256 entries, read by the names "0" to "255"; a missing entry reads undefined, which
    // toInt32 turns into 0.
    for (int i = 0; i < 256; ++i)
        table.push_back(colorNumber(a, a.getMember(array, QString::number(i))));
    return table;
}

void installCopies(Avm& avm, Object* proto)
{
    surfaceMethod(proto, "copyPixels", avm, 3, [](Avm& a, BitmapSurface& s, const Args& args) {
        const CopyArgs copy = copyArgs(a, args);
        if (copy.refusal)
            return Value(copy.refusal);
        AlphaSource alpha;
        // Null or undefined skips the alpha bitmap; any other value that is no live bitmap leaves
        // alpha.surface null while the point is still read.
        if (args.size() > 3 && !args[3].isNullish()) {
            alpha.surface = liveSurface(args[3]);
            alpha.point = pointArgument(a, arg(args, 4)).value_or(QPoint());
        }
        // The sixth argument, converted to boolean, is the last flag; false when absent.
        copyPixels(s, *copy.source, copy.rect, copy.point, alpha, args.size() > 5 && a.toBoolean(args[5]));
        return Value();
    });
    surfaceMethod(proto, "copyChannel", avm, 5, [](Avm& a, BitmapSurface& s, const Args& args) {
        const CopyArgs copy = copyArgs(a, args);
        if (copy.refusal)
            return Value(copy.refusal);
        copyChannel(s, *copy.source, copy.rect, copy.point, pixelNumber(a, args[3]), pixelNumber(a, args[4]));
        return Value(kCopied);
    });
    surfaceMethod(proto, "merge", avm, 6, [](Avm& a, BitmapSurface& s, const Args& args) {
        const CopyArgs copy = copyArgs(a, args);
        if (copy.refusal)
            return Value(copy.refusal);
        // Arguments 3 to 6 are the red, green, blue and alpha multipliers, each clamped to 0..256:
        // merge(src, r, p, 300, -5, 128) gives {256, 0, 128, 256}.
        std::array<int, 4> multipliers{0, 0, 0, 256};   // without an alpha multiplier the source's alpha is taken
        for (std::size_t i = 0; i < 4 && 3 + i < args.size(); ++i)
            multipliers[i] = std::clamp(pixelNumber(a, args[3 + i]), 0, 256);
        merge(s, *copy.source, copy.rect, copy.point, multipliers);
        return Value(kCopied);
    });
    surfaceMethod(proto, "paletteMap", avm, 3, [](Avm& a, BitmapSurface& s, const Args& args) {
        const CopyArgs copy = copyArgs(a, args);
        if (copy.refusal)
            return Value(copy.refusal);
        ChannelTables tables;
        // Arguments 3 to 6 give the red, green, blue and alpha tables.
        for (std::size_t i = 0; i < 4; ++i)
            tables[i] = channelTable(a, arg(args, 3 + i));
        paletteMap(s, *copy.source, copy.rect, copy.point, tables);
        return Value();
    });
    surfaceMethod(proto, "threshold", avm, 5, [](Avm& a, BitmapSurface& s, const Args& args) {
        const CopyArgs copy = copyArgs(a, args);
        if (copy.refusal)
            return Value(copy.refusal);
        // The operation is compared as text, so a non-string argument is tested by its string
        // form.
        const ThresholdTest test = thresholdTest(a.toString(args[3]));
        const quint32 limit = colorNumber(a, args[4]), color = colorNumber(a, arg(args, 5));
        // Without a mask every bit takes part; without the eighth argument copySource is false.
        const quint32 mask = args.size() > 6 ? colorNumber(a, args[6]) : 0xffffffffu;
        const bool copySource = args.size() > 7 && a.toBoolean(args[7]);
        return Value(threshold(s, *copy.source, copy.rect, copy.point, test, limit, color, mask, copySource));
    });
    surfaceMethod(proto, "pixelDissolve", avm, 3, [](Avm& a, BitmapSurface& s, const Args& args) {
        const CopyArgs copy = copyArgs(a, args);
        if (copy.refusal)   // a source that is no live bitmap is plain misuse here
            return Value(copy.refusal == -4 ? -4 : kBitmapMisuse);
        const int seed = args.size() > 3 ? pixelNumber(a, args[3]) : 0;
        // Negative sides count as 0; the default count is a thirtieth of the area, capped at 2^30:
        // a 100 by 60 rectangle gives 6000 / 30 = 200 pixels.
        const qint64 area = qint64(std::max(0, copy.rect.width())) * std::max(0, copy.rect.height());
        const int count = args.size() > 4 ? pixelNumber(a, args[4]) : int(std::min<qint64>(area / 30, 1 << 30));
        const quint32 fill = args.size() > 5 ? colorNumber(a, args[5]) : 0;
        return Value(pixelDissolve(s, *copy.source, copy.rect, copy.point, seed, count, fill));
    });
    surfaceMethod(proto, "colorTransform", avm, 2, [](Avm& a, BitmapSurface& s, const Args& args) {
        // This method has no source bitmap, so its codes differ: -2 for a missing rectangle, -3
        // for a value that is no ColorTransform.
        const auto rect = rectangleArgument(a, args[0]);
        if (!rect)
            return Value(-2);
        const auto cx = colorTransformArgument(a, args[1]);
        if (!cx)
            return Value(-3);
        applyColorTransform(s, *rect, *cx);
        return Value(kCopied);
    });
}

// compare: 0 for equal bitmaps, -3 and -4 for other widths and heights, else a bitmap of the
// differences: colour differences where the colours differ, alpha differences over white
// where only the alphas do.
Value compare(Avm& a, const BitmapSurface& s, const BitmapSurface& other)
{
    // Width is checked before height, so bitmaps differing in both answer -3.
    if (s.width() != other.width())
        return Value(-3);
    if (s.height() != other.height())
        return Value(-4);
    // The result starts fully clear, so pixels that match stay 0.
    auto result = std::make_shared<BitmapSurface>(s.width(), s.height(), true, 0);
    bool same = true;
    for (int y = 0; y < s.height(); ++y) {
        for (int x = 0; x < s.width(); ++x) {
            const quint32 p = s.pixel(x, y), q = other.pixel(x, y);
            if (p == q)
                continue;
            same = false;
            // Differences wrap at 256: red 10 against 30 gives (10 - 30) & 0xff = 236.
            auto difference = [](int u, int v) { return (u - v) & 0xff; };
            // When the colours differ the alpha difference is dropped and the result pixel is
            // opaque.
            if ((p & 0xffffff) != (q & 0xffffff))
                result->setPixel(x, y, qRgba(difference(qRed(p), qRed(q)), difference(qGreen(p), qGreen(q)),
                                             difference(qBlue(p), qBlue(q)), 255));
            else
                result->setPixel(x, y, qRgba(255, 255, 255, difference(qAlpha(p), qAlpha(q))));
        }
    }
    // A result surface is allocated even when no pixel differs, but it is wrapped only when one
    // does.
    return same ? Value(0) : makeBitmapData(a, result);
}

// hitTest against a point, a rectangle or another bitmap: whether any pixel of this bitmap
// at least as opaque as its threshold meets it. A clear pixel meets a rectangle with a threshold
// of 0, but never a point or another bitmap.
bool alphaAtLeast(const BitmapSurface& s, int x, int y, int threshold)
{
    // Coordinates outside the bitmap never hit.
    return s.rect().contains(x, y) && qAlpha(s.pixel(x, y)) >= threshold;
}

bool opaqueAt(const BitmapSurface& s, int x, int y, int threshold)
{
    // Raising the threshold to at least 1 means a threshold of 0 still tests alpha >= 1.
    return alphaAtLeast(s, x, y, std::max(1, threshold));
}

Value hitTest(Avm& a, const BitmapSurface& s, const Args& args)
{
    // The first point is where this bitmap's top-left corner sits; without one the answer is -2.
    const auto first = pointArgument(a, args[0]);
    if (!first)
        return Value(-2);
    const int threshold = std::clamp(pixelNumber(a, args[1]), 0, 255);
    const Value other = args[2];
    // The third argument is tried as a live bitmap, then as a rectangle, then as a point, so an
    // object with its own x, y, width and height is always a rectangle.
    if (const BitmapSurface* bitmap = liveSurface(other)) {
        // With only three arguments the other bitmap's corner is (0, 0) and its threshold 1.
        const auto second = args.size() > 3 ? pointArgument(a, args[3]) : QPoint();
        if (!second)
            return Value(-4);
        const int secondThreshold = args.size() > 4 ? std::clamp(pixelNumber(a, args[4]), 0, 255) : 1;
        // Both bitmaps are placed in shared coordinates and only their overlap is scanned: 10 by
        // 10 at (0, 0) and 10 by 10 at (5, 5) overlap in 25 pixels, each mapped back by
        // subtracting its own corner.
        const QRect overlap = s.rect().translated(*first) & bitmap->rect().translated(*second);
        for (int y = overlap.top(); y <= overlap.bottom(); ++y) {
            for (int x = overlap.left(); x <= overlap.right(); ++x) {
                if (opaqueAt(s, x - first->x(), y - first->y(), threshold)
                    && opaqueAt(*bitmap, x - second->x(), y - second->y(), secondThreshold))
                    return Value(true);
            }
        }
        return Value(false);
    }
    if (const auto rect = rectangleArgument(a, other)) {
        // The rectangle is moved into this bitmap's space and clipped to it; alphaAtLeast makes
        // any pixel inside count with a threshold of 0.
        const QRect area = rect->translated(-*first) & s.rect();
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if (alphaAtLeast(s, x, y, threshold))
                    return Value(true);
            }
        }
        return Value(false);
    }
    if (const auto point = pointArgument(a, other))
        return Value(opaqueAt(s, point->x() - first->x(), point->y() - first->y(), threshold));
    // Any other third argument answers -3.
    return Value(-3);
}

void installComparisons(Avm& avm, Object* proto)
{
    surfaceMethod(proto, "compare", avm, 1, [](Avm& a, BitmapSurface& s, const Args& args) {
        const BitmapSurface* other = liveSurface(args[0]);
        if (!other)
            return Value(-2);
        // A bitmap compared with itself answers 0 without scanning.
        if (other == &s)
            return Value(0);
        return compare(a, s, *other);
    });
    surfaceMethod(proto, "hitTest", avm, 3, [](Avm& a, BitmapSurface& s, const Args& args) { return hitTest(a, s, args); });
}

} // namespace

void installBitmapDataCopying(Avm& avm, Object* prototype)
{
    installCopies(avm, prototype);
    installComparisons(avm, prototype);
}

} // namespace swf
