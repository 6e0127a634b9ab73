/*
 * Holds the process-wide application pointer, the surface settings and three replaceable hooks:
 * quit guard, background task and view factory. Static setters store them and the other calls
 * consult them. With a hook unset, quitting is allowed, no task runs and no view is made.
 */
#include "engine/app/Application.h"

namespace gc {

namespace {
Application* s_instance = nullptr;
SurfaceAttributes s_attributes;

// A function-local static is built on first use, so a setter called during another file's static
// initialisation finds it ready; the two functions below rely on the same rule.
Application::ViewFactory& viewFactory() {
    static Application::ViewFactory factory;
    return factory;
}

Application::QuitGuard& quitGuard() {
    static Application::QuitGuard guard;
    return guard;
}

Application::BackgroundTask& backgroundTask() {
    static Application::BackgroundTask task;
    return task;
}
} // namespace

Application::Application() {
    s_instance = this;
}

Application::~Application() {
    // A later instance may have registered itself since, and its registration must survive this
    // destructor.
    if (s_instance == this) {
        s_instance = nullptr;
    }
}

Application* Application::instance() {
    return s_instance;
}

bool Application::onQuitRequested() {
    const QuitGuard& guard = quitGuard();
    return !guard || guard();
}

void Application::setQuitGuard(QuitGuard guard) {
    quitGuard() = std::move(guard);
}

void Application::setBackgroundTask(BackgroundTask task) {
    backgroundTask() = std::move(task);
}

void Application::runBackgroundTask() {
    // A copy: the task may replace itself.
    const BackgroundTask task = backgroundTask();
    if (task) {
        task();
    }
}

void Application::setSurfaceAttributes(SurfaceAttributes attributes) {
    s_attributes = attributes;
}

SurfaceAttributes Application::surfaceAttributes() {
    return s_attributes;
}

void Application::setDesktopViewFactory(ViewFactory factory) {
    viewFactory() = std::move(factory);
}

View* Application::createDesktopView(const std::string& title, int width, int height, float zoom) {
    const ViewFactory& factory = viewFactory();
    return factory ? factory(title, width, height, zoom) : nullptr;
}

} // namespace gc
