#pragma once

#include "engine/base/Size.h"

#include <functional>

namespace gc {

class Renderer;

// What code below the frame's owner may ask of the frame: the visible size, the renderer the frame is
// drawn with, work for the game thread at the start of the next frame step, and work right after the
// next frame has been drawn. The owner of the frame (the Stage) installs itself here, so that scenes,
// render targets and the HTTP client need not know it.
class FrameHost {
public:
    // The visible size while no frame owner or view tells otherwise, in design units.
    static constexpr Size kHeadlessVisibleSize{1024.0f, 768.0f};

    virtual ~FrameHost();

    // The installed owner of the frame, or null before there is one.
    static FrameHost* current();
    // Not owned; returns what was installed before.
    static FrameHost* install(FrameHost* host);
    // The current owner's visible size, kHeadlessVisibleSize without one.
    static Size currentVisibleSize();

    virtual Size visibleSize() const = 0;
    // The renderer of the frame, null while no frame is drawn (no view).
    virtual Renderer* renderer() const = 0;
    // Thread-safe; runs at the start of the next frame step.
    virtual void postToMainThread(std::function<void()> task) = 0;
    // Runs inside the next drawn frame, after the scene.
    virtual void runAfterRender(std::function<void(Renderer&)> task) = 0;
};

} // namespace gc
