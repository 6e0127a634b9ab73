#pragma once

#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/scene/Affine.h"

#include <cstddef>
#include <vector>

namespace gc {

class Texture;
class Projection;
class RenderTarget;

// Draws into the current surface (the window's back buffer or a render target) with OpenGL ES 2.
// Coordinates are world design units; the renderer maps them to the surface with the projection set by
// the stage (or by a render target, whose projection is its own pixel space). Colours are given with
// straight alpha; the renderer premultiplies them and blends premultiplied (one, one minus source alpha).
class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Maps world rectangle 'world' onto a surface of pixelSize (y up, as GL). The surface starts
    // anew: clips pushed before are dropped.
    void setProjection(const Rect& world, Size pixelSize);
    const Projection& projection() const;
    // Whether drawing goes into a render target rather than the view's surface.
    bool isDrawingIntoTarget() const;

    // A quad of 'size' with its lower-left corner at the local origin, transformed by 'toWorld'.
    // 'source' is in texture pixels with the origin at the image's top-left (rows top first); a
    // negative source height shows the rectangle upside down. Textures of another context draw nothing.
    void drawTexture(const Texture& texture, const Rect& source, const Affine& toWorld, Size size,
                     Color4F tint);
    void drawSolidRect(const Affine& toWorld, Size size, Color4F color);
    // A rectangle shaded from 'top' (at the top edge) to 'bottom'.
    void drawGradientRect(const Affine& toWorld, Size size, Color4F top, Color4F bottom);
    // Square points of pointSize pixels, whatever the scale, centred on the given local positions
    // (ties between pixels go right and down).
    void drawPoints(const Affine& toWorld, const std::vector<Vec2>& points, float pointSize, Color4F color);

    // Clips drawing to the intersection of the clip stack (world rectangles, axis-aligned).
    void pushClip(const Rect& world);
    void popClip();

    // Redirects drawing into a render target until endTarget; the previous surface and projection
    // come back afterwards. Targets nest.
    void beginTarget(RenderTarget& target, Color4F clear);
    // The same, keeping what the target holds.
    void beginTarget(RenderTarget& target);
    void endTarget();

    // Fills the whole surface, ignoring clips.
    void clear(Color4F color);
    // Sends batched geometry to GL.
    void flush();

    // Counters of the last frame, for benchmarks and the statistics overlay.
    struct Stats {
        std::size_t drawCalls = 0;
        std::size_t quads = 0;
        double pixelsCovered = 0.0;
    };
    const Stats& stats() const { return m_stats; }
    void resetStats() { m_stats = {}; }

private:
    struct State;
    State* m_state;
    Stats m_stats;
};

} // namespace gc
