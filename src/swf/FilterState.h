#pragma once

#include "FilterList.h"
#include "NativeState.h"
#include "Value.h"

#include <QPoint>
#include <QString>
#include <array>
#include <vector>

namespace swf {

// The settings of a filter object of flash.filters as scripts see them, and their form for the
// renderer. Colours keep 24 bits and alphas 8, as the Flash Player stores them.
class FilterState : public NativeState {
public:
    enum class Kind { DropShadow, Blur, Glow, Bevel, GradientGlow, Convolution, ColorMatrix, GradientBevel, DisplacementMap };
    static constexpr int kMaxGradientColors = 16;
    static constexpr int kMaxMatrixSide = 15;

    // A gradient's colours, alphas (0..255) and ratios (0..255) keep all sixteen places: setting
    // fewer colours hides the rest without forgetting them.
    struct GradientSlots {
        std::array<quint32, kMaxGradientColors> colors{};
        std::array<int, kMaxGradientColors> alphas{};
        std::array<int, kMaxGradientColors> ratios{};
        int count = 0;
    };

    explicit FilterState(Kind kind);
    // The settings of a filter read from a movie's placement.
    static FilterState fromFilter(const Filter& filter);
    // The filter the renderer draws; none for kinds it does not draw.
    std::optional<Filter> rendered() const;

    void appendReferences(std::vector<Object*>& found) const override;

    Kind kind;
    Filter filter;   // blurs, distance, angle, strength, colours, flags and passes ("quality")
    GradientSlots gradient;
    std::vector<double> convolutionMatrix;   // as set, whatever its length
    std::array<double, 20> colorMatrix{};
    Value mapBitmap;   // the BitmapData object of a displacement map filter

    // A displacement map's mode by name: "wrap", "clamp", "ignore" or "color" ("wrap" for others).
    QString mode() const;
    void setMode(const QString& mode);
    // "inner", "outer" or "full" for bevels and gradient filters.
    QString type() const;
    void setType(const QString& type);
    int matrixX() const { return filter.convolution.columns; }
    int matrixY() const { return filter.convolution.rows; }
    // A matrix shorter than its size is padded with zeros.
    void setMatrixSize(int columns, int rows);
};

} // namespace swf
