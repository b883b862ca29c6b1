#include "StretchPicture.h"

namespace player {

void StretchPicture(const QImage& source, QImage& destination, StretchFilter filter)
{
    if (source.isNull() || destination.isNull())
        return;
    // Qt's smooth scaling averages the covered source area when reducing and interpolates
    // bilinearly when enlarging, which is what the linear filter asks for (measured in the tests).
    const Qt::TransformationMode mode =
        filter == StretchFilter::Nearest ? Qt::FastTransformation : Qt::SmoothTransformation;
    // Scaled in the source's own format: a 32-bit working copy would only cost a conversion.
    destination = source.scaled(destination.size(), Qt::IgnoreAspectRatio, mode).convertToFormat(destination.format());
}

}  // namespace player
