#pragma once

#include "BitmapSurface.h"
#include "NativeState.h"

#include <memory>

namespace swf {

// The native side of a BitmapData object: its surface, shared with the clips it is attached to
// so that they draw what the script paints.
class BitmapDataState : public NativeState {
public:
    explicit BitmapDataState(std::shared_ptr<BitmapSurface> surface) : m_surface(std::move(surface)) {}
    const std::shared_ptr<BitmapSurface>& surface() const { return m_surface; }

private:
    std::shared_ptr<BitmapSurface> m_surface;
};

} // namespace swf
