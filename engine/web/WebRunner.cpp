/*
 * Starts the game in a browser page and drives it from there. start() stores the defaults and
 * mounts the storage, whose completion calls launch(); that installs the services, lets the game
 * create its application and view, and only then hooks up the page's events and the frame loop.
 * From then on frame() polls input, runs the steps that are due and saves what was written. The
 * state these callbacks share lives in running().
 */
#include "engine/web/WebRunner.h"

#include "engine/app/Application.h"
#include "engine/app/FixedStep.h"
#include "engine/app/FixedStepClock.h"
#include "engine/app/StartupHook.h"
#include "engine/app/View.h"
#include "engine/base/Trace.h"
#include "engine/base/WorkerPool.h"
#include "engine/desktop/SdlView.h"
#include "engine/input/KeyCode.h"
#include "engine/render/TextureCache.h"
#include "engine/runner/ActivityStandIn.h"
#include "engine/runner/ScriptPlayer.h"
#include "engine/scene/Scene.h"
#include "engine/app/Stage.h"
#include "engine/services/DesktopJavaBridge.h"
#include "engine/services/JavaBridge.h"
#include "engine/services/ResourceFiles.h"
#include "engine/services/SettingsStore.h"
#include "engine/web/WebDownloadExport.h"
#include "engine/web/WebPage.h"
#include "engine/web/WebStorage.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <memory>

namespace gc {

namespace {

// What has to outlast start() and launch(), because the browser's callbacks use it after both have
// returned.
struct Running {
    WebRunner::Defaults defaults;
    DesktopJavaBridge bridge;
    FixedStepClock clock{kFixedStep};
    bool backPending = false;
    std::string dump;
};

// Allocated once and never freed: main() ends while the frames go on, so the state must not depend
// on static destruction.
Running& running() {
    static Running* state = new Running();
    return *state;
}

void onBackGesture() {
    // Delivered with the next frame's input, as a key would be.
    running().backPending = true;
}

// The two branches mirror each other. Going hidden, the game saves first and the copy follows,
// since a copy begun earlier would miss those writes.
EM_BOOL onVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    Application* app = Application::instance();
    if (!app) {
        return EM_FALSE;
    }
    if (event->hidden) {
        // The page's frames stop while it is hidden, and a closed tab never shows again: what the
        // game saves now goes to IndexedDB now.
        app->onEnteredBackground();
        WebStorage::instance().copyIfWritten();
    } else {
        // Restarted before the game resumes, so that the time spent hidden is not counted as steps
        // to catch up on.
        running().clock.restart();
        app->onWillEnterForeground();
    }
    return EM_FALSE;
}

void frame() {
    Running& state = running();
    Stage& stage = Stage::instance();
    View* view = stage.view();
    if (!view) {
        return;
    }
    // Input is read once per browser frame, ahead of the steps, so that the first step already
    // sees it.
    view->pollEvents();
    if (state.backPending) {
        state.backPending = false;
        // A gesture has no duration, so the press and the release are sent together. Several
        // gestures between two frames count as one, because the flag is a bool.
        stage.input().keyPressed(KeyCode::Back);
        stage.input().keyReleased(KeyCode::Back);
    }
    // The browser's clock is in milliseconds and the step clock takes seconds: 1500 becomes 1.5.
    const int steps = state.clock.advance(emscripten_get_now() / 1000.0);
    // The loop is checked before each step, since a step may end the game; the remaining steps are
    // then dropped.
    for (int i = 0; i < steps && stage.isLoopRunning(); ++i) {
        Trace::setGameTime(stage.gameTime());
        stage.stepFrame(kFixedStep);
    }
    // Once after all the steps, so that the writes of one frame can share a copy.
    WebStorage::instance().copyIfWritten();
}

void traceToConsole() {
    Trace::setSink([](const std::string& line) {
        WebStorage::instance().report(
            line, [](const std::string& held) { WebPage::consoleLog("GCTRACE " + held); });
    });
}

// Runs when the storage has been read, whether or not that worked. The resource folders, the path
// resolver, the bridge and the picture export are set before nativeStartup(), so that the game
// finds them in place from its first call.
void launch() {
    Running& state = running();
    ResourceFiles& files = ResourceFiles::instance();
    files.setRoot(WebRunner::kAssetsDir);
    if (!files.setWritableDir(WebRunner::kDataDir)) {
        std::fprintf(stderr, "gearcolors: cannot use the data folder %s\n", WebRunner::kDataDir);
    }
    TextureCache::setPathResolver(
        [](const std::string& name) { return ResourceFiles::instance().fullPath(name); });

    ActivityStandIn::registerOn(state.bridge, state.defaults.activityClass, WebPage::openInNewTab);
    JavaBridge::install(&state.bridge);
    // Static because only its address is installed, and it is needed long after this function has
    // returned.
    static WebDownloadExport pictures;
    PictureExport::install(&pictures);

    // The game asks for its window; on the web that is the page's canvas, sized by the page.
    Application::setDesktopViewFactory(
        [](const std::string& title, int width, int height, float zoom) -> View* {
            SdlView::Options options;
            options.title = title;
            options.width = width;
            options.height = height;
            options.zoom = zoom;
            // The factory returns a plain pointer, so ownership leaves the unique pointer here and
            // passes to the caller.
            return SdlView::create(options).release();
        });

    nativeStartup(nullptr);
    Application* app = Application::instance();
    if (!app) {
        std::fprintf(stderr, "gearcolors: the game made no application\n");
        return;
    }
    app->requestSurfaceAttributes();
    if (!app->onLaunched() || !Stage::instance().view()) {
        std::fprintf(stderr, "gearcolors: the game could not start\n");
        return;
    }
    // Reached only when the application has launched and a view exists, so a failed start leaves
    // no callback or loop behind.
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, onVisibilityChange);
    WebPage::trapBackGesture(onBackGesture);
    WebPage::resumeAudioOnFirstGesture();
    WebPage::exportAutomation();
    // The browser's animation frames drive the loop; this returns at once and main() ends.
    emscripten_set_main_loop(frame, 0, EM_FALSE);
}

} // namespace

void WebRunner::start(const Defaults& defaults) {
    // Stored before mount(), because launch() reads them when it is called back.
    running().defaults = defaults;
    // No threads on the web: the pool runs its tasks where they are submitted.
    WorkerPool::setSharedThreads(0);
    SettingsStore::useRollbackJournal(true);
    if (WebPage::hasQueryFlag("trace")) {
        traceToConsole();
    }
    WebStorage::instance().mount(kDataDir, launch);
}

} // namespace gc

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* gc_web_dump() {
    gc::Running& state = gc::running();
    // Kept in the shared state so that the returned pointer stays valid after the call; the next
    // dump replaces it.
    state.dump = gc::ScriptPlayer::dumpTree(gc::Stage::instance().runningScene());
    return state.dump.c_str();
}

EMSCRIPTEN_KEEPALIVE double gc_web_frame_count() {
    return static_cast<double>(gc::Stage::instance().frameCount());
}

EMSCRIPTEN_KEEPALIVE double gc_web_memory() {
    // WebAssembly memory is counted in pages of 65536 bytes, so 256 pages give 16777216. This is
    // the whole reserved memory, not the part in use.
    return static_cast<double>(__builtin_wasm_memory_size(0)) * 65536.0;
}

EMSCRIPTEN_KEEPALIVE double gc_web_saved_writes() {
    return static_cast<double>(gc::WebStorage::instance().savedWrites());
}

} // extern "C"
