#pragma once

#include "engine/app/ResolutionPolicy.h"
#include "engine/base/Rect.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

#include <cstdint>
#include <vector>

namespace gc {

class Renderer;

// A drawing surface of the platform (a window, an off-screen surface): its frame in pixels and the
// mapping of design units onto it. Platform back ends implement the drawing and event parts.
class View {
public:
    virtual ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    Size frameSize() const { return m_frameSize; }
    // Until set, the design resolution is the frame size at scale 1.
    // Reports the frame, the visible size and the policy to the automation trace as a "view" event.
    void setDesignResolution(Size design, ResolutionPolicy policy);
    Size designSize() const { return m_designSize; }
    ResolutionPolicy resolutionPolicy() const { return m_policy; }
    Size visibleSize() const { return m_metrics.visibleSize; }
    Vec2 visibleOrigin() const { return {0.0f, 0.0f}; }
    float scaleX() const { return m_metrics.scaleX; }
    float scaleY() const { return m_metrics.scaleY; }
    // The design-space rectangle the whole frame shows (the projection of a frame; its height may be
    // a fraction short of the visible height, which is rounded up).
    Rect frameInWorld() const;
    // Frame pixels (origin top left, y down) to design units (origin lower left, y up).
    Vec2 viewToWorld(Vec2 pixelsTopLeft) const;
    Vec2 worldToView(Vec2 world) const;

    virtual Renderer& renderer() = 0;
    virtual void makeCurrent() = 0;
    // Sets the projection for frameInWorld and clears the frame.
    virtual void beginFrame() = 0;
    // Flushes what was drawn and presents it.
    virtual void endFrame() = 0;
    virtual void present() = 0;
    // The last presented frame, RGBA8, rows top first.
    virtual bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height) = 0;
    // Feeds the stage's input dispatcher and notes quit requests.
    virtual void pollEvents() = 0;
    virtual bool quitRequested() const { return m_quitRequested; }
    void requestQuit() { m_quitRequested = true; }

protected:
    explicit View(Size frameSizePixels);
    // For back ends whose surface changes size; the design resolution is fitted again.
    void setFrameSize(Size pixels);

private:
    void refit();
    void reportToTrace() const;

    Size m_frameSize;
    Size m_designSize;
    bool m_designSet = false;
    ResolutionPolicy m_policy = ResolutionPolicy::FixedHeight;
    ViewMetrics m_metrics;
    bool m_quitRequested = false;
};

} // namespace gc
