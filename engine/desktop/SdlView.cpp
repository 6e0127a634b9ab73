/*
 * Runs a window with an OpenGL ES 2 context through SDL, on screen or offscreen, and carries a
 * frame from input to swap. The factories build a view and then do the steps that can fail in
 * open(), so a view they hand out has its window, context, renderer and input mapper. A frame goes
 * through beginFrame(), drawing with the renderer and endFrame(), which can keep a copy for
 * readPixels() before it presents. fitToWindow() ties the parts together: it turns the window size
 * into the design frame and stores the pixel size that projection and read-back use.
 */
#include "engine/desktop/SdlView.h"

#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/desktop/SdlInputMapper.h"
#include "engine/render/GpuContext.h"
#include "engine/render/Renderer.h"
#include "engine/app/Stage.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace gc {

namespace {

// SDL keeps these attributes globally and applies them to windows and contexts created afterwards,
// so this must run before SDL_CreateWindow. The reset drops what an earlier request left behind.
void requestContext(const SurfaceAttributes& surface) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, surface.r);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, surface.g);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, surface.b);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, surface.a);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, surface.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, surface.stencil);
}

// SDL video and the GL library stay up for the rest of the process once started: unloading EGL with
// the last window and loading it again for the next (tests make many views) costs time and leaks
// inside the driver each round.
bool startVideo(bool headless) {
    static bool started = false;
    // The flag alone is not enough: if SDL video was shut down elsewhere since, the whole start
    // runs again.
    if (started && SDL_WasInit(SDL_INIT_VIDEO)) {
        return true;
    }
    // A headless run must not need a display; the offscreen driver renders with EGL into memory. An
    // explicit SDL_VIDEODRIVER still wins.
    const bool chooseOffscreen = headless && !std::getenv("SDL_VIDEODRIVER") && !SDL_WasInit(SDL_INIT_VIDEO);
    if (chooseOffscreen) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    // Touches come as fingers and the mouse as finger 0: neither should pose as the other.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    const bool ok = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    // The hint is global and would outlive this call. Dropping it keeps a later start, perhaps for
    // a visible window, from landing on the offscreen driver.
    if (chooseOffscreen) {
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
    if (!ok) {
        Log::error("view", std::string("SDL video: ") + SDL_GetError());
        return false;
    }
    // Which GL library SDL loads depends on the profile asked for (EGL for ES).
    requestContext(Application::surfaceAttributes());
    if (SDL_GL_LoadLibrary(nullptr) != 0) {
        Log::error("view", std::string("GL library: ") + SDL_GetError());
        // Undoes the start made above, and 'started' stays false, so the next view tries from the
        // beginning.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    started = true;
    return true;
}

} // namespace

// A zoom of zero or less, or NaN, becomes 1, because fitToWindow() divides by it.
SdlView::SdlView(Size frame, float zoom, bool headless)
    : View(frame), m_zoom(zoom > 0.0f ? zoom : 1.0f), m_headless(headless), m_keepFrames(headless) {}

std::unique_ptr<SdlView> SdlView::create(const Options& options) {
    if (options.width <= 0 || options.height <= 0) {
        return nullptr;
    }
    std::unique_ptr<SdlView> view(
        new SdlView(Size{static_cast<float>(options.width), static_cast<float>(options.height)}, options.zoom,
                    options.headless));
    // When open() stops halfway, the unique_ptr destroys the view here, and the destructor
    // releases just the handles that were made.
    if (!view->open(options)) {
        return nullptr;
    }
    return view;
}

std::unique_ptr<SdlView> SdlView::createHeadless(int width, int height) {
    Options options;
    options.width = width;
    options.height = height;
    options.headless = true;
    return create(options);
}

void SdlView::install(bool headless, bool fullscreen) {
    Application::setDesktopViewFactory(
        [headless, fullscreen](const std::string& title, int width, int height, float zoom) -> View* {
            Options options;
            options.title = title;
            options.width = width;
            options.height = height;
            options.zoom = zoom;
            options.headless = headless;
            options.fullscreen = fullscreen;
            // Gives up ownership: whoever called the factory must delete the view. It is null when
            // create() failed.
            return create(options).release();
        });
}

bool SdlView::open(const Options& options) {
    if (!startVideo(options.headless)) {
        return false;
    }
    requestContext(Application::surfaceAttributes());
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (options.headless) {
        flags |= SDL_WINDOW_HIDDEN;
    } else {
        flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (options.fullscreen) {
            flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        }
    }
    // The options give design units and SDL wants window units: 512 x 384 at zoom 1.5 asks for 768
    // x 576, which fitToWindow() divides back to 512 x 384.
    const int width = static_cast<int>(std::lround(static_cast<float>(options.width) * m_zoom));
    const int height = static_cast<int>(std::lround(static_cast<float>(options.height) * m_zoom));
    m_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                height, flags);
    if (!m_window) {
        Log::error("view", std::string("window: ") + SDL_GetError());
        return false;
    }
    m_context = SDL_GL_CreateContext(m_window);
    if (!m_context) {
        Log::error("view", std::string("OpenGL ES 2 context: ") + SDL_GetError());
        return false;
    }
    SDL_GL_MakeCurrent(m_window, m_context);
    // Headless frames are read back, not shown: waiting for a display refresh would only slow them.
    SDL_GL_SetSwapInterval(options.headless ? 0 : 1);
    // The order matters from here: the context is already current when GpuContext is told of it
    // and the renderer is built.
    GpuContext::contextCreated();
    m_renderer = std::make_unique<Renderer>();
    m_input = std::make_unique<SdlInputMapper>(*this, Stage::instance().input());
    // The drawable size is 0 x 0 until this first call. The window may also differ from the size
    // asked for, as a fullscreen one does, and then the frame follows it.
    fitToWindow();
    return true;
}

// Also runs for a view that open() left half made, hence the checks. The context is made current
// first because another view's may be, and it is deleted before the window it draws to.
SdlView::~SdlView() {
    if (m_context) {
        SDL_GL_MakeCurrent(m_window, m_context);
        // GL objects go while their context still exists; later owners of textures see it gone.
        m_renderer.reset();
        GpuContext::contextDestroyed();
        SDL_GL_DeleteContext(m_context);
    }
    if (m_window) {
        SDL_DestroyWindow(m_window);
    }
}

// In SDL window coordinates, the ones mouse events use; on a high-density display the drawable has
// more pixels than this.
Size SdlView::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(m_window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlView::fitToWindow() {
    SDL_GL_GetDrawableSize(m_window, &m_drawableWidth, &m_drawableHeight);
    const Size window = windowSize();
    // A 1024 x 768 window at zoom 2 gives a 512 x 384 frame. Rounding keeps the frame in whole
    // design units: 769 wide at zoom 1.5 becomes 513.
    const Size frame{std::round(window.width / m_zoom), std::round(window.height / m_zoom)};
    // An empty size never reaches the view, and an unchanged one does not set the frame again.
    if (frame.width > 0.0f && frame.height > 0.0f && !(frame == frameSize())) {
        setFrameSize(frame);
    }
}

uint32_t SdlView::windowId() const {
    return SDL_GetWindowID(m_window);
}

Renderer& SdlView::renderer() {
    return *m_renderer;
}

void SdlView::makeCurrent() {
    SDL_GL_MakeCurrent(m_window, m_context);
}

void SdlView::beginFrame() {
    // Counting starts over here, so the figures endFrame() shows belong to one frame.
    m_renderer->resetStats();
    m_renderer->setProjection(
        frameInWorld(), Size{static_cast<float>(m_drawableWidth), static_cast<float>(m_drawableHeight)});
    m_renderer->clear({0.0f, 0.0f, 0.0f, 1.0f});
}

void SdlView::endFrame() {
    const uint64_t now = SDL_GetPerformanceCounter();
    // Zero means no frame has ended yet, so there is no interval to report. Later intervals run
    // from one endFrame() to the next, in seconds: 200,000 ticks at 10 MHz are 0.02.
    if (m_lastFrameCounter != 0) {
        m_overlay.addFrame(static_cast<double>(now - m_lastFrameCounter) /
                           static_cast<double>(SDL_GetPerformanceFrequency()));
    }
    m_lastFrameCounter = now;
    if (Stage::instance().isStatsOverlayShown()) {
        // A copy taken before the overlay draws, so the overlay's own drawing is not counted in
        // the figures it shows.
        const Renderer::Stats scene = m_renderer->stats();
        m_overlay.draw(*m_renderer, frameInWorld(), scene);
    }
    m_renderer->flush();
    if (m_keepFrames) {
        // The back buffer means nothing after the swap: the copy is taken now.
        m_lastWidth = m_drawableWidth;
        m_lastHeight = m_drawableHeight;
        const std::size_t stride = static_cast<std::size_t>(m_lastWidth) * 4;
        m_lastFrame.resize(stride * static_cast<std::size_t>(m_lastHeight));
        // Rows are packed without padding, as the stride assumes.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, m_lastWidth, m_lastHeight, GL_RGBA, GL_UNSIGNED_BYTE, m_lastFrame.data());
        std::vector<uint8_t> row(stride);
        // GL hands over the bottom row first, while readPixels() gives the top row first. Rows
        // trade places from the outside in: of 384, 0 with 383 down to 191 with 192. A middle row
        // of an odd height stays put.
        for (int top = 0, bottom = m_lastHeight - 1; top < bottom; ++top, --bottom) {
            uint8_t* a = m_lastFrame.data() + static_cast<std::size_t>(top) * stride;
            uint8_t* b = m_lastFrame.data() + static_cast<std::size_t>(bottom) * stride;
            std::memcpy(row.data(), a, stride);
            std::memcpy(a, b, stride);
            std::memcpy(b, row.data(), stride);
        }
    }
    present();
}

void SdlView::present() {
    SDL_GL_SwapWindow(m_window);
}

bool SdlView::readPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    // On false the caller's arguments are untouched. Once copying is switched off, the last kept
    // frame can still be read.
    if (m_lastFrame.empty()) {
        return false;
    }
    rgba = m_lastFrame;
    width = m_lastWidth;
    height = m_lastHeight;
    return true;
}

void SdlView::pollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            // Done before the mapper sees the event, so this event and those after it are handled
            // with the new frame. The window size is asked for again per event for the same
            // reason.
            fitToWindow();
        }
        m_input->handle(event, windowSize());
    }
    m_input->flushFingerMoves();
}

} // namespace gc
