#pragma once

#include "FontDefinition.h"

#include <QPainterPath>
#include <QRawFont>
#include <memory>

namespace swf {

// A font at one size, embedded in the movie (outlines and advances of its DefineFont) or a device
// font of the system; all measures in twips.
class TextFont {
public:
    TextFont(std::shared_ptr<const FontDefinition> embedded, double size);
    TextFont(const QRawFont& device, double size);

    double size() const { return m_size; }
    double ascent() const;
    double descent() const;
    double advance(QChar c) const;
    // The outline of a character with its origin (on the baseline) at the point.
    QPainterPath outline(QChar c, QPointF origin) const;

private:
    std::shared_ptr<const FontDefinition> m_embedded;
    QRawFont m_device;   // at one twip a pixel
    double m_size;
};

} // namespace swf
