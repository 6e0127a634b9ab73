#pragma once

#include <functional>
#include <string>

namespace gc {

class View;

// Bits per channel of the rendering surface the application asks the platform for.
struct SurfaceAttributes {
    int r = 8;
    int g = 8;
    int b = 8;
    int a = 8;
    int depth = 24;
    int stencil = 8;
};

// The game's application object: the platform glue tells it about the life of the process. The
// constructor registers the instance as the process-wide application (one at a time).
class Application {
public:
    Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* instance();

    // The surface and its view exist: configure the view and the frame loop and run the first scene.
    virtual bool onLaunched() { return true; }
    virtual void onEnteredBackground() {}
    virtual void onWillEnterForeground() {}
    // Asked before the surface exists; answer with setSurfaceAttributes.
    virtual void requestSurfaceAttributes() {}
    // The player closed the window or the system asks the process to end. True: end now. False: work
    // has started that must finish first (a picture being saved); it calls confirmQuit() when done,
    // and the platform keeps stepping frames until then. The default answers with the quit guard.
    virtual bool onQuitRequested();
    void confirmQuit() { m_quitConfirmed = true; }
    bool isQuitConfirmed() const { return m_quitConfirmed; }
    virtual ~Application();

    // What the running screen must finish before the process ends; the same answer as
    // onQuitRequested. At most one at a time; an empty guard lets the process end at once.
    using QuitGuard = std::function<bool()>;
    static void setQuitGuard(QuitGuard guard);
    // What the running screen must put on disk, there and then, when the application goes to the
    // background: a phone's system may end a background process without another word. At most one
    // at a time; onEnteredBackground runs it before the frame loop stops.
    using BackgroundTask = std::function<void()>;
    static void setBackgroundTask(BackgroundTask task);
    static void runBackgroundTask();

    static void setSurfaceAttributes(SurfaceAttributes attributes);
    static SurfaceAttributes surfaceAttributes();

    // The desktop back end registers how it makes a window view; the application asks for one when
    // the platform has not made a view itself. Null while no back end is linked in.
    using ViewFactory = std::function<View*(const std::string& title, int width, int height, float zoom)>;
    static void setDesktopViewFactory(ViewFactory factory);
    static View* createDesktopView(const std::string& title, int width, int height, float zoom);

private:
    bool m_quitConfirmed = false;
};

} // namespace gc
