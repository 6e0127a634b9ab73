#pragma once

#include "engine/base/Size.h"

namespace gc {

// How the design resolution is fitted to the frame. Both keep the aspect ratio and show design space
// over the whole frame, starting at the origin.
enum class ResolutionPolicy {
    // The whole design width is shown; the visible height follows the frame.
    FixedWidth,
    // The whole design height is shown; the visible width follows the frame.
    FixedHeight,
};

struct ViewMetrics {
    // Frame pixels per design unit.
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    // Design units shown by the frame, rounded up to whole units.
    Size visibleSize;
};

// Fixed width: scale = frame width / design width, visible height = ceil(frame height / scale);
// fixed height likewise with the axes swapped. A degenerate frame or design gives scale 1 and the
// design size.
ViewMetrics computeViewMetrics(Size frame, Size design, ResolutionPolicy policy);

} // namespace gc
