/*
 * Keeps a filter's settings in two forms: the script's view (kind, gradient slots, colour and
 * convolution matrices as doubles, map bitmap) and the renderer's Filter. fromFilter fills a state
 * from a placed filter, and rendered builds a Filter back from the state, laying the matrices and
 * gradient slots over the Filter the state holds. For convolutions the state keeps the edge colour
 * in filter.color, so both directions move it between filter.color and convolution.edgeColor. The
 * mode and type accessors translate between script strings and the displacement mode or the inner
 * and onTop flags.
 */
#include "FilterState.h"

#include <cmath>

namespace swf {

namespace {

// Maps each script kind to the renderer kind of the same name; the optional is empty only for a
// value outside the enum, which rendered then turns into no filter.
std::optional<Filter::Kind> rendererKind(FilterState::Kind kind)
{
    switch (kind) {
    case FilterState::Kind::DropShadow: return Filter::Kind::DropShadow;
    case FilterState::Kind::Blur: return Filter::Kind::Blur;
    case FilterState::Kind::Glow: return Filter::Kind::Glow;
    case FilterState::Kind::Bevel: return Filter::Kind::Bevel;
    case FilterState::Kind::GradientGlow: return Filter::Kind::GradientGlow;
    case FilterState::Kind::Convolution: return Filter::Kind::Convolution;
    case FilterState::Kind::ColorMatrix: return Filter::Kind::ColorMatrix;
    case FilterState::Kind::GradientBevel: return Filter::Kind::GradientBevel;
    case FilterState::Kind::DisplacementMap: return Filter::Kind::DisplacementMap;
    }
    return std::nullopt;
}

// The inverse of rendererKind, with Blur for a value outside the enum.
FilterState::Kind stateKind(Filter::Kind kind)
{
    switch (kind) {
    case Filter::Kind::DropShadow: return FilterState::Kind::DropShadow;
    case Filter::Kind::Blur: return FilterState::Kind::Blur;
    case Filter::Kind::Glow: return FilterState::Kind::Glow;
    case Filter::Kind::Bevel: return FilterState::Kind::Bevel;
    case Filter::Kind::GradientGlow: return FilterState::Kind::GradientGlow;
    case Filter::Kind::Convolution: return FilterState::Kind::Convolution;
    case Filter::Kind::ColorMatrix: return FilterState::Kind::ColorMatrix;
    case Filter::Kind::GradientBevel: return FilterState::Kind::GradientBevel;
    case Filter::Kind::DisplacementMap: return FilterState::Kind::DisplacementMap;
    }
    return FilterState::Kind::Blur;
}

// Radians per degree: the default angle of 45 becomes about 0.785.
constexpr double kDegree = 3.14159265358979323846 / 180;

} // namespace

// The defaults of each class's constructor.
FilterState::FilterState(Kind kind) : kind(kind)
{
    filter.kind = rendererKind(kind).value_or(Filter::Kind::Blur);
    filter.blurX = filter.blurY = kind == Kind::Glow ? 6 : 4;
    filter.strength = kind == Kind::Glow ? 2 : 1;
    filter.distance = 4;
    filter.angle = 45 * kDegree;
    filter.color = kind == Kind::Glow ? QColor(255, 0, 0) : QColor(0, 0, 0);
    filter.highlight = QColor(255, 255, 255);
    // Bevels and gradient filters start as inner and the others as outer; setType changes this
    // later.
    filter.inner = kind == Kind::Bevel || kind == Kind::GradientBevel || kind == Kind::GradientGlow;
    // Convolution and displacement colours start fully transparent; for a convolution,
    // filter.color is the edge colour that rendered passes on.
    if (kind == Kind::Convolution || kind == Kind::DisplacementMap)
        filter.color = QColor(0, 0, 0, 0);
    filter.convolution.edgeColor = QColor(0, 0, 0, 0);
    // Stepping by 6 across the row-major 4x5 matrix touches 0, 6, 12 and 18, its diagonal, so by
    // default every channel stays as it is.
    for (std::size_t i = 0; i < colorMatrix.size(); i += 6)
        colorMatrix[i] = 1;
}

FilterState FilterState::fromFilter(const Filter& f)
{
    // The kind's defaults are set first and then the whole Filter is replaced; the matrices and
    // gradient slots keep only what the code below copies.
    FilterState state(stateKind(f.kind));
    state.filter = f;
    if (f.kind == Filter::Kind::Convolution) {
        // Moved into filter.color because rendered reads the edge colour from there.
        state.filter.color = f.convolution.edgeColor;
        state.convolutionMatrix.assign(f.convolution.weights.begin(), f.convolution.weights.end());
    }
    for (std::size_t i = 0; i < state.colorMatrix.size(); ++i)
        state.colorMatrix[i] = f.matrix[i];
    GradientSlots& places = state.gradient;
    // Stops beyond sixteen are dropped; each colour gives its alpha to alphas, and ratios go from
    // 0..1 to 0..255, so 0.5 becomes 128.
    places.count = std::min<int>(kMaxGradientColors, int(f.gradient.stops.size()));
    for (int i = 0; i < places.count; ++i) {
        const GradientStop& stop = f.gradient.stops[std::size_t(i)];
        places.colors[std::size_t(i)] = stop.color.rgb() & 0xffffff;
        places.alphas[std::size_t(i)] = stop.color.alpha();
        places.ratios[std::size_t(i)] = int(std::lround(stop.ratio * 255));
    }
    return state;
}

std::optional<Filter> FilterState::rendered() const
{
    const auto rendererKindOf = rendererKind(kind);
    if (!rendererKindOf)
        return std::nullopt;
    Filter f = filter;
    f.kind = *rendererKindOf;
    for (std::size_t i = 0; i < colorMatrix.size(); ++i)
        f.matrix[i] = float(colorMatrix[i]);
    Convolution& c = f.convolution;
    c.edgeColor = filter.color;
    // There are always columns times rows weights: a longer convolutionMatrix is cut, and a
    // shorter one leaves zeros, so a 3x3 size with 5 entries ends in four zeros.
    c.weights.assign(std::size_t(c.columns * c.rows), 0);
    for (std::size_t i = 0; i < c.weights.size() && i < convolutionMatrix.size(); ++i)
        c.weights[i] = float(convolutionMatrix[i]);
    f.gradient.stops.clear();
    for (std::size_t i = 0; i < std::size_t(gradient.count); ++i) {
        QColor color = QColor::fromRgb(gradient.colors[i]);
        color.setAlpha(gradient.alphas[i]);
        // Ratios return to 0..1, so 128 becomes about 0.502, not exactly the 0.5 that fromFilter
        // read.
        f.gradient.stops.push_back({gradient.ratios[i] / 255.0, color});
    }
    return f;
}

void FilterState::appendReferences(std::vector<Object*>& found) const
{
    if (Object* map = mapBitmap.object())
        found.push_back(map);
}

namespace {

const std::pair<const char*, Displacement::Mode> kModes[] = {{"wrap", Displacement::Mode::Wrap},
                                                             {"clamp", Displacement::Mode::Clamp},
                                                             {"ignore", Displacement::Mode::Ignore},
                                                             {"color", Displacement::Mode::Color}};

} // namespace

QString FilterState::mode() const
{
    for (const auto& [name, mode] : kModes) {
        if (mode == filter.displacement.mode)
            return QLatin1String(name);
    }
    // Reached only for a mode that has no name in kModes.
    return QStringLiteral("wrap");
}

void FilterState::setMode(const QString& name)
{
    // Starting from Wrap means an unknown name leaves the mode at wrap.
    filter.displacement.mode = Displacement::Mode::Wrap;
    for (const auto& [known, mode] : kModes) {
        if (name == QLatin1String(known))
            filter.displacement.mode = mode;
    }
}

QString FilterState::type() const
{
    // onTop is checked before inner, matching setType, which never sets both.
    if (filter.onTop)
        return QStringLiteral("full");
    return filter.inner ? QStringLiteral("inner") : QStringLiteral("outer");
}

// Any other word means "full".
void FilterState::setType(const QString& type)
{
    filter.inner = type == QLatin1String("inner");
    // So "full" and any unknown word set onTop, while "outer" clears both flags.
    filter.onTop = !filter.inner && type != QLatin1String("outer");
}

void FilterState::setMatrixSize(int columns, int rows)
{
    filter.convolution.columns = columns;
    filter.convolution.rows = rows;
    // The matrix only grows: a 3x3 size after a 5x5 matrix still keeps 25 values, of which
    // rendered uses the first 9.
    if (convolutionMatrix.size() < std::size_t(columns * rows))
        convolutionMatrix.resize(std::size_t(columns * rows), 0);
}

} // namespace swf
