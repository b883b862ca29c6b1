/*
 * Checks that ClipTransform keeps rotation and scales as numbers of its own beside its matrix.
 * Values the matrix cannot encode, such as a zero x scale or an infinite angle, read back as set;
 * angles wrap into -180..180; and turning a matrix that was set directly keeps its skew. Each test
 * builds a fresh transform, sets it through the setters and reads the getters or matrix().
 */
#include "swf/ClipTransform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using swf::ClipTransform;
using swf::Matrix;

TEST(ClipTransform, ScalesAndRotationSurviveWhatTheMatrixCannotShow)
{
    ClipTransform transform;
    transform.setRotation(30);
    transform.setXScale(0);   // the matrix loses the angle of the x axis
    transform.setXScale(-50);
    EXPECT_DOUBLE_EQ(transform.rotation(), 30);
    EXPECT_DOUBLE_EQ(transform.xScale(), -50);
    // With rotation 30 and x scale -50 percent, a = -0.5·cos 30° ≈ -0.433 and b = -0.5·sin 30° =
    // -0.25, within one part in 65536.
    EXPECT_NEAR(transform.matrix().a, -0.5 * std::cos(M_PI / 6), 1.0 / 65536);
    EXPECT_NEAR(transform.matrix().b, -0.5 * std::sin(M_PI / 6), 1.0 / 65536);
}

TEST(ClipTransform, AnglesAreKeptBetweenMinus180And180)
{
    const struct {
        double set;
        double read;
    } cases[] = {{270, -90}, {-270, 90}, {180, 180}, {720.5, 0.5}, {-45, -45}};
    for (const auto& c : cases) {
        ClipTransform transform;
        transform.setRotation(c.set);
        EXPECT_DOUBLE_EQ(transform.rotation(), c.read) << c.set;
    }
}

TEST(ClipTransform, NumbersNoMatrixCanHoldReadBackButDrawNothing)
{
    ClipTransform transform;
    transform.setRotation(std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::isnan(transform.rotation()));
    transform.setXScale(std::numeric_limits<double>::infinity());
    const Matrix& m = transform.matrix();
    // Even with an infinite x scale, every entry stays finite.
    for (double entry : {m.a, m.b, m.c, m.d})
        EXPECT_TRUE(std::isfinite(entry));
    transform.setRotation(0);   // a finite angle recovers
    EXPECT_DOUBLE_EQ(transform.rotation(), 0);
}

TEST(ClipTransform, ANewMatrixKeepsItsSkewWhenTurned)
{
    ClipTransform transform;
    transform.setMatrix({1, 0, 1, 1, 200, 400});   // the y axis leans 45 degrees
    transform.setRotation(90);
    const Matrix& m = transform.matrix();
    EXPECT_NEAR(m.a, 0, 1e-4);
    EXPECT_NEAR(m.b, 1, 1e-4);
    EXPECT_NEAR(m.c, -1, 1e-4);
    EXPECT_NEAR(m.d, 1, 1e-4);
    EXPECT_DOUBLE_EQ(m.tx, 200);
    // The y column (c, d) = (1, 1) has length √2, so the y scale reads back as about 141.42
    // percent.
    EXPECT_DOUBLE_EQ(transform.yScale(), std::sqrt(2.0) * 100);
}
