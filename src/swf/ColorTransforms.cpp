/*
 * Holds helpers for ColorTransform and Matrix: tests for identity and alpha-only transforms,
 * combining a parent's transform with a child's, applying a transform to one colour or to a whole
 * image, and converting a Matrix to a QTransform. When a transform is applied, each channel is
 * scaled, floored, has its offset added and is clamped to 0..255.
 */
#include "ColorTransforms.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace swf {

namespace {

int channel(int value, double mul, int add)
{
    // For example, value 200 with mul 0.5 and add 10 gives floor(100) + 10 = 110. Results below 0
    // or above 255 are clamped.
    return std::clamp(int(std::floor(value * mul)) + add, 0, 255);
}

} // namespace

bool isIdentity(const ColorTransform& cx)
{
    return cx.rMul == 1 && cx.gMul == 1 && cx.bMul == 1 && cx.aMul == 1 && cx.rAdd == 0 && cx.gAdd == 0
           && cx.bAdd == 0 && cx.aAdd == 0;
}

bool isAlphaOnly(const ColorTransform& cx)
{
    // The alpha multiplier is the one term not compared, so any aMul passes as long as the other
    // seven terms are neutral.
    return cx.rMul == 1 && cx.gMul == 1 && cx.bMul == 1 && cx.rAdd == 0 && cx.gAdd == 0 && cx.bAdd == 0 && cx.aAdd == 0;
}

ColorTransform combine(const ColorTransform& parent, const ColorTransform& child)
{
    ColorTransform cx;
    cx.rMul = parent.rMul * child.rMul;
    cx.gMul = parent.gMul * child.gMul;
    cx.bMul = parent.bMul * child.bMul;
    cx.aMul = parent.aMul * child.aMul;
    // The child's offset is scaled by the parent's multiplier and rounded, then the parent's
    // offset is added and the sum kept within -1024..1024. For example, a parent of 0.5x+10 and a
    // child offset of 40 give 20 + 10 = 30.
    auto add = [](double mul, int childAdd, int parentAdd) {
        return int(std::clamp(std::lround(mul * childAdd) + parentAdd, -1024L, 1024L));
    };
    cx.rAdd = add(parent.rMul, child.rAdd, parent.rAdd);
    cx.gAdd = add(parent.gMul, child.gAdd, parent.gAdd);
    cx.bAdd = add(parent.bMul, child.bAdd, parent.bAdd);
    cx.aAdd = add(parent.aMul, child.aAdd, parent.aAdd);
    return cx;
}

QColor apply(const ColorTransform& cx, const QColor& color)
{
    return QColor(channel(color.red(), cx.rMul, cx.rAdd), channel(color.green(), cx.gMul, cx.gAdd),
                  channel(color.blue(), cx.bMul, cx.bAdd), channel(color.alpha(), cx.aMul, cx.aAdd));
}

QImage apply(const ColorTransform& cx, const QImage& image)
{
    // Each channel's 256 values looked up, transformed once.
    std::array<std::array<uchar, 256>, 4> table;
    for (int v = 0; v < 256; ++v) {
        table[0][std::size_t(v)] = uchar(channel(v, cx.rMul, cx.rAdd));
        table[1][std::size_t(v)] = uchar(channel(v, cx.gMul, cx.gAdd));
        table[2][std::size_t(v)] = uchar(channel(v, cx.bMul, cx.bAdd));
        table[3][std::size_t(v)] = uchar(channel(v, cx.aMul, cx.aAdd));
    }
    // The image is first converted to non-premultiplied ARGB so the tables see the true colour
    // components, and the result is returned premultiplied.
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb p = row[x];
            row[x] = qRgba(table[0][std::size_t(qRed(p))], table[1][std::size_t(qGreen(p))],
                           table[2][std::size_t(qBlue(p))], table[3][std::size_t(qAlpha(p))]);
        }
    }
    return out.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QTransform toTransform(const Matrix& m)
{
    return QTransform(m.a, m.b, m.c, m.d, m.tx, m.ty);
}

} // namespace swf
