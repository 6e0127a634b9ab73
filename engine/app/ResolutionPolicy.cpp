/*
 * Fits a design size to a frame with one scale for both axes: the policy picks the design side
 * that is kept, and the other is recomputed to fill the frame.
 */
#include "engine/app/ResolutionPolicy.h"

#include <cmath>

namespace gc {

namespace {
// Rounding noise must not push an exact fit to the next unit (768 * 1.333... / 1.333... is 768).
float ceilUnits(double value) {
    // So 768.00005 stays 768, while 768.2 becomes 769.
    return static_cast<float>(std::ceil(value - 1e-4));
}
} // namespace

ViewMetrics computeViewMetrics(Size frame, Size design, ResolutionPolicy policy) {
    ViewMetrics metrics;
    // Returns before the divisions below, leaving the scales at their defaults.
    if (frame.width <= 0.0f || frame.height <= 0.0f || design.width <= 0.0f || design.height <= 0.0f) {
        metrics.visibleSize = design;
        return metrics;
    }
    if (policy == ResolutionPolicy::FixedWidth) {
        const double scale = static_cast<double>(frame.width) / design.width;
        // Frame 1000 x 500 with design 500 x 300: scale 2, visible size 500 x 250.
        metrics.visibleSize = {design.width, ceilUnits(frame.height / scale)};
        metrics.scaleX = metrics.scaleY = static_cast<float>(scale);
    } else {
        const double scale = static_cast<double>(frame.height) / design.height;
        metrics.visibleSize = {ceilUnits(frame.width / scale), design.height};
        metrics.scaleX = metrics.scaleY = static_cast<float>(scale);
    }
    return metrics;
}

} // namespace gc
