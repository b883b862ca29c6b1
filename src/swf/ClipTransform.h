#pragma once

#include "Geometry.h"

#include <optional>

namespace swf {

// Where a clip sits in its parent: its matrix, and the scales and rotation that scripts read and
// set (_xscale, _yscale, _rotation). Once a script has read or set them they are kept as numbers
// of their own, so setting one keeps the others even where the matrix cannot show them: a scale
// of 0 keeps the rotation, a negative scale stays negative, an infinite rotation reads NaN. A
// skew from the timeline's matrix survives changes of scale and rotation.
class ClipTransform {
public:
    const Matrix& matrix() const { return m_matrix; }
    // A new matrix (from the timeline or a script's transform.matrix): scales and rotation
    // follow from it again.
    void setMatrix(const Matrix& matrix);
    void setTranslation(double txTwips, double tyTwips);

    double xScale() const { return parts().xScale; }   // percent
    double yScale() const { return parts().yScale; }
    double rotation() const { return parts().rotation; }   // degrees, -180 to 180
    void setXScale(double percent);
    void setYScale(double percent);
    // Any angle; it is kept between -180 and 180.
    void setRotation(double degrees);

private:
    struct Parts {
        double xScale = 100;
        double yScale = 100;
        double rotation = 0;
        double skew = 0;   // of the y axis against the x axis, in degrees
    };

    const Parts& parts() const;
    void apply(const Parts& parts);

    Matrix m_matrix;
    mutable std::optional<Parts> m_parts;
};

} // namespace swf
