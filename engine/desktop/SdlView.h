#pragma once

#include "engine/app/View.h"
#include "engine/render/StatsOverlay.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace gc {

class SdlInputMapper;

// The desktop view: an SDL window with an OpenGL ES 2 context (Mesa's EGL), or for headless runs a
// hidden window that SDL's offscreen driver keeps in memory. The frame size is the window size over
// the zoom factor, so a zoomed window shows the same design area bigger.
class SdlView : public View {
public:
    struct Options {
        std::string title = "Gear Colors";
        int width = 512;
        int height = 384;
        float zoom = 1.0f;
        bool headless = false;
        bool fullscreen = false;
    };

    // Null when SDL or the GL context cannot be set up (the reason goes to standard error).
    static std::unique_ptr<SdlView> create(const Options& options);
    // A hidden view of exactly width x height pixels, keeping a copy of every frame.
    static std::unique_ptr<SdlView> createHeadless(int width, int height);
    // Makes this back end the one the application asks for its desktop window.
    static void install(bool headless, bool fullscreen);

    ~SdlView() override;

    Renderer& renderer() override;
    void makeCurrent() override;
    void beginFrame() override;
    void endFrame() override;
    void present() override;
    // The last frame, copied before it was presented; false until a frame was kept.
    bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;
    void pollEvents() override;

    // Copying a frame costs a read-back from the GPU: headless views do it every frame, windowed ones
    // only when asked (a scripted run that takes screenshots).
    void setKeepFrameCopies(bool keep) { m_keepFrames = keep; }
    bool keepsFrameCopies() const { return m_keepFrames; }
    bool isHeadless() const { return m_headless; }
    // GL pixels of the window surface.
    int drawableWidth() const { return m_drawableWidth; }
    int drawableHeight() const { return m_drawableHeight; }
    uint32_t windowId() const;

private:
    SdlView(Size frame, float zoom, bool headless);
    bool open(const Options& options);
    void fitToWindow();
    Size windowSize() const;

    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    float m_zoom = 1.0f;
    bool m_headless = false;
    bool m_keepFrames = false;
    int m_drawableWidth = 0;
    int m_drawableHeight = 0;
    std::unique_ptr<Renderer> m_renderer;
    std::unique_ptr<SdlInputMapper> m_input;
    StatsOverlay m_overlay;
    uint64_t m_lastFrameCounter = 0;
    std::vector<uint8_t> m_lastFrame;
    int m_lastWidth = 0;
    int m_lastHeight = 0;
};

} // namespace gc
