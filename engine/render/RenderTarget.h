#pragma once

#include "engine/base/Color.h"
#include "engine/base/Handle.h"
#include "engine/base/Shared.h"
#include "engine/base/Size.h"

#include <functional>
#include <string>

namespace gc {

class Image;
class Node;
class Renderer;
class Sprite;
class Texture;

// An off-screen picture of fixed width x height RGBA8 pixels that nodes can be drawn into, fully
// transparent until something is drawn. Inside it, world units are its pixels with the origin at the
// lower left. Its texture can be shown by a sprite and outlives the target when the sprite keeps it.
//
// Drawing happens at once, between begin and end, through the stage's renderer unless one is given;
// without a GL context (no view) the target keeps its size but draws and reads nothing.
class RenderTarget : public Shared {
public:
    static RenderTarget* create(int width, int height);

    RenderTarget();
    ~RenderTarget() override;
    bool init(int width, int height);

    int width() const { return m_width; }
    int height() const { return m_height; }
    Size size() const { return {static_cast<float>(m_width), static_cast<float>(m_height)}; }
    Texture* texture() const { return m_texture.get(); }
    // Whether the framebuffer exists in the current GL context.
    bool isUsable() const;
    unsigned framebufferName() const { return m_framebuffer; }

    // Redirects drawing into the target until end(): beginWithClear replaces the content with 'clear'
    // first, begin keeps it. False (and nothing is drawn until end) without a renderer or framebuffer.
    bool beginWithClear(Color4F clear = {0.0f, 0.0f, 0.0f, 0.0f});
    bool beginWithClear(Renderer& renderer, Color4F clear = {0.0f, 0.0f, 0.0f, 0.0f});
    bool begin();
    bool begin(Renderer& renderer);
    // Draws a subtree with its own placement, taken as relative to the target's lower-left corner.
    void draw(Node& node);
    void end();
    bool isDrawing() const { return m_renderer != nullptr; }

    // Clears, draws the subtree and ends, in one.
    bool render(Node& node, Color4F clear = {0.0f, 0.0f, 0.0f, 0.0f});

    // The content with straight alpha, rows top first (row 0 is the target's top edge). Empty without a
    // usable framebuffer. Read after end().
    Image readImage() const;

    // Writes the content as a PNG file (replacing the file) while the current frame is rendered, then
    // calls done(ok, path, error) right after the write, on the game thread; 'error' says why a write
    // failed. Without a view the write happens at the start of the next frame step instead. The target
    // stays alive until then.
    using SaveDone = std::function<void(bool ok, const std::string& path, const std::string& error)>;
    void saveToFile(const std::string& path, SaveDone done);
    // The same write at once, for when no frame will come (the application going to the background).
    bool writeToFile(const std::string& path, std::string* error = nullptr) const;

    // A sprite showing the target's texture at its size (made once and kept): what is drawn into the
    // target later shows in it too.
    Sprite* sprite();

private:
    bool startDrawing(Renderer* renderer, const Color4F* clear);

    int m_width = 0;
    int m_height = 0;
    unsigned m_framebuffer = 0;
    unsigned m_generation = 0;
    Handle<Texture> m_texture;
    Handle<Sprite> m_sprite;
    Renderer* m_renderer = nullptr;
};

} // namespace gc
