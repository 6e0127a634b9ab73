/*
 * Derives one set of metrics from the frame size, the design size and the policy, and refit
 * recomputes it whenever one of them changes. Both conversions use these scales and flip the y
 * axis, so they undo each other apart from rounding.
 */
#include "engine/app/View.h"

#include "engine/base/Trace.h"

#include <cstdio>

namespace gc {

View::View(Size frameSizePixels) : m_frameSize(frameSizePixels) {
    refit();
}

View::~View() = default;

void View::setDesignResolution(Size design, ResolutionPolicy policy) {
    m_designSize = design;
    m_policy = policy;
    m_designSet = true;
    refit();
    reportToTrace();
}

void View::reportToTrace() const {
    char frame[64];
    char visible[64];
    std::snprintf(frame, sizeof frame, "[%d, %d]", int(m_frameSize.width), int(m_frameSize.height));
    std::snprintf(visible, sizeof visible, "[%g, %g]", double(visibleSize().width),
                  double(visibleSize().height));
    Trace::event("view")
        .rawField("frame", frame)
        .rawField("visible", visible)
        .field("policy", m_policy == ResolutionPolicy::FixedWidth ? "fixed-width" : "fixed-height")
        .send();
}

void View::setFrameSize(Size pixels) {
    m_frameSize = pixels;
    refit();
}

void View::refit() {
    if (!m_designSet) {
        // Without a design resolution the design follows each new frame size, which keeps the
        // scale at 1.
        m_designSize = m_frameSize;
    }
    m_metrics = computeViewMetrics(m_frameSize, m_designSize, m_policy);
}

Rect View::frameInWorld() const {
    return {visibleOrigin(),
            Size{m_frameSize.width / m_metrics.scaleX, m_frameSize.height / m_metrics.scaleY}};
}

Vec2 View::viewToWorld(Vec2 p) const {
    // With a frame 600 pixels high and scale 2, pixel y 0 becomes 300 and pixel y 600 becomes 0.
    return Vec2{p.x / m_metrics.scaleX, (m_frameSize.height - p.y) / m_metrics.scaleY} + visibleOrigin();
}

Vec2 View::worldToView(Vec2 world) const {
    const Vec2 w = world - visibleOrigin();
    return {w.x * m_metrics.scaleX, m_frameSize.height - w.y * m_metrics.scaleY};
}

} // namespace gc
