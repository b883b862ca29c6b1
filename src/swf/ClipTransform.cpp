/*
 * Keeps a clip's matrix together with a cached breakdown of it into scales, rotation and skew.
 * parts derives that breakdown from the matrix on demand. Each setter copies the current parts,
 * changes one field and calls apply. apply rebuilds the four linear entries but stores the parts
 * exactly as given, so later reads return what was set. setMatrix drops the cached parts.
 * setTranslation changes only tx and ty and keeps the parts.
 */
#include "ClipTransform.h"

#include <cmath>
#include <numbers>

namespace swf {

namespace {

double degrees(double radians) { return radians * 180 / std::numbers::pi; }
double radians(double degrees) { return degrees * std::numbers::pi / 180; }

// A matrix entry as the player keeps it, in 16.16 fixed point; what no number can show (an
// infinite scale, a NaN angle) draws nothing.
double matrixEntry(double value)
{
    // Rounding is to steps of 1/65536. For example, 0.3 becomes round(19660.8) / 65536, which is
    // 19661 / 65536.
    return std::isfinite(value) ? std::round(value * 65536) / 65536 : 0;
}

double normalisedAngle(double degrees)
{
    // fmod keeps the sign of its input. So 370 gives 10, -190 becomes 170, and 540 gives 180,
    // which stays 180.
    double angle = std::fmod(degrees, 360);
    if (angle > 180)
        angle -= 360;
    else if (angle < -180)
        angle += 360;
    return angle;
}

} // namespace

void ClipTransform::setMatrix(const Matrix& matrix)
{
    m_matrix = matrix;
    m_parts.reset();
}

void ClipTransform::setTranslation(double txTwips, double tyTwips)
{
    m_matrix.tx = txTwips;
    m_matrix.ty = tyTwips;
}

const ClipTransform::Parts& ClipTransform::parts() const
{
    if (!m_parts) {
        const Matrix& m = m_matrix;
        Parts parts;
        // Scales read from a matrix are never negative, so a mirror shows as rotation and skew
        // instead. For example, a = -1 and d = 1 give xScale 100, rotation 180 and skew -180.
        parts.xScale = std::hypot(m.a, m.b) * 100;
        parts.yScale = std::hypot(m.c, m.d) * 100;
        const double xAngle = std::atan2(m.b, m.a);
        const double yAngle = std::atan2(-m.c, m.d);
        parts.rotation = degrees(xAngle);
        parts.skew = degrees(yAngle - xAngle);
        m_parts = parts;
    }
    return *m_parts;
}

void ClipTransform::apply(const Parts& parts)
{
    const double xAngle = radians(parts.rotation);
    const double yAngle = radians(parts.rotation + parts.skew);
    m_matrix.a = matrixEntry(parts.xScale / 100 * std::cos(xAngle));
    m_matrix.b = matrixEntry(parts.xScale / 100 * std::sin(xAngle));
    m_matrix.c = matrixEntry(-parts.yScale / 100 * std::sin(yAngle));
    m_matrix.d = matrixEntry(parts.yScale / 100 * std::cos(yAngle));
    // The given parts are stored even when the entries cannot show them. So a scale of 0 keeps its
    // rotation, and a non-finite value is still read back while its entries become 0.
    m_parts = parts;
}

void ClipTransform::setXScale(double percent)
{
    // On the first set, parts() decomposes the matrix, so the fields not being set keep their
    // present values.
    Parts changed = parts();
    changed.xScale = percent;
    apply(changed);
}

void ClipTransform::setYScale(double percent)
{
    Parts changed = parts();
    changed.yScale = percent;
    apply(changed);
}

void ClipTransform::setRotation(double degrees)
{
    Parts changed = parts();
    changed.rotation = normalisedAngle(degrees);
    apply(changed);
}

} // namespace swf
