/*
 * Parks scene requests and tasks in members and takes them up at fixed points of stepFrame, so
 * that a replaceScene or a post made inside a callback doesn't disturb the scene or list being
 * worked on. Posted tasks cross threads under m_tasksMutex; the other members have no lock and
 * belong to the thread that steps frames. The stage sits in two slots, its own and FrameHost's,
 * and install sets both.
 */
#include "engine/app/Stage.h"

#include "engine/app/View.h"
#include "engine/base/FrameReleasePool.h"
#include "engine/base/Installed.h"
#include "engine/base/Trace.h"
#include "engine/scene/NodeClock.h"
#include "engine/scene/Scene.h"

#include <utility>

namespace gc {

namespace {
constinit Installed<Stage> s_stage;
} // namespace

Stage& Stage::instance() {
    return s_stage.get([] {
        auto* stage = new Stage();
        // A host that was installed before the default stage is first asked for keeps its place.
        if (!FrameHost::current()) {
            FrameHost::install(stage);
        }
        return stage;
    });
}

Stage* Stage::install(Stage* stage) {
    Stage* previous = s_stage.install(stage);
    // madeDefault doesn't create a stage, so install(nullptr) leaves no frame host at all if the
    // default was not made yet.
    FrameHost::install(stage ? stage : s_stage.madeDefault());
    return previous;
}

// Callbacks rather than values, so the dispatcher can ask for the current scene and height after a
// switch. m_input is declared last and so destroyed first, before the members these callbacks
// read.
Stage::Stage()
    : m_input([this] { return static_cast<Node*>(m_running.get()); },
              [this] { return visibleSize().height; }) {}

Stage::~Stage() {
    shutdown();
    if (s_stage.installed() == this) {
        install(nullptr);
    }
}

ActionRunner& Stage::actions() {
    return NodeClock::instance().actions();
}

Scheduler& Stage::scheduler() {
    return NodeClock::instance().scheduler();
}

void Stage::runScene(Scene* scene) {
    if (!scene) {
        return;
    }
    if (m_running) {
        replaceScene(scene);
        return;
    }
    startScene(scene);
}

void Stage::replaceScene(Scene* scene) {
    if (!scene) {
        return;
    }
    m_pending = scene;
}

void Stage::applyPendingScene() {
    if (!m_pending) {
        return;
    }
    // m_pending is empty before the scenes' callbacks run, so a replaceScene made in onExit or
    // onEnter stays queued for the next frame.
    Handle<Scene> next = std::move(m_pending);
    m_pending.reset();
    if (next == m_running) {
        return;
    }
    // Fingers on the old scene are over; its listeners could not hear the rest anyway.
    m_input.cancelAllTouches();
    // The old scene is let go only after the new one has entered.
    Handle<Scene> old = std::move(m_running);
    m_running.reset();
    if (old) {
        old->onExit();
        old->cleanup();
    }
    startScene(next.get());
}

void Stage::startScene(Scene* scene) {
    m_running = scene;
    const auto& children = scene->children();
    const char* name = children.empty() ? scene->className() : children.front()->className();
    Trace::event("scene").field("name", name).send();
    scene->onEnter();
    // onEnter may have ended the scene, for example through shutdown; then it must not be told
    // that it finished entering.
    if (m_running == scene) {
        scene->onEntryFinished();
    }
}

void Stage::setView(View* view) {
    // Resetting a unique_ptr to the pointer it already holds would delete the view and keep the
    // dangling pointer.
    if (view != m_view.get()) {
        m_view.reset(view);
    }
}

Size Stage::visibleSize() const {
    return m_view ? m_view->visibleSize() : m_headlessSize;
}

Vec2 Stage::visibleOrigin() const {
    return m_view ? m_view->visibleOrigin() : Vec2{};
}

Renderer* Stage::renderer() const {
    return m_view ? &m_view->renderer() : nullptr;
}

void Stage::postToMainThread(std::function<void()> task) {
    if (!task) {
        return;
    }
    std::lock_guard<std::mutex> lock(m_tasksMutex);
    m_tasks.push_back(std::move(task));
}

void Stage::runAfterRender(std::function<void(Renderer&)> task) {
    if (task) {
        m_afterRender.push_back(std::move(task));
    }
}

void Stage::runMainThreadTasks() {
    std::vector<std::function<void()>> tasks;
    {
        // Only the swap is locked. A task that posts would otherwise lock the same non-recursive
        // mutex again.
        std::lock_guard<std::mutex> lock(m_tasksMutex);
        tasks.swap(m_tasks);
    }
    // Tasks posted by these tasks wait for the next frame.
    for (auto& task : tasks) {
        task();
    }
}

void Stage::stepFrame(float dt) {
    applyPendingScene();
    runMainThreadTasks();
    m_gameTime += dt;
    ++m_frames;
    Trace::setGameTime(m_gameTime);
    NodeClock::instance().update(dt);
    if (m_view) {
        m_view->makeCurrent();
        m_view->beginFrame();
        Renderer& renderer = m_view->renderer();
        if (m_running) {
            m_running->visit(renderer, Affine::identity(), 1.0f);
        }
        std::vector<std::function<void(Renderer&)>> tasks;
        // Swapped out first, so a task that calls runAfterRender queues for the next drawn frame
        // and doesn't grow the vector being iterated. Without a view the tasks stay queued.
        tasks.swap(m_afterRender);
        for (auto& task : tasks) {
            task(renderer);
        }
        m_view->endFrame();
    }
    FrameReleasePool::instance().drain();
}

void Stage::shutdown() {
    m_pending.reset();
    m_input.cancelAllTouches();
    if (Handle<Scene> old = std::move(m_running)) {
        m_running.reset();
        old->onExit();
        old->cleanup();
    }
    {
        std::lock_guard<std::mutex> lock(m_tasksMutex);
        m_tasks.clear();
    }
    m_afterRender.clear();
    FrameReleasePool::instance().drain();
    NodeClock::instance().clear();
    // Releases what clearing the clock handed to the pool.
    FrameReleasePool::instance().drain();
    // The view goes after the scene and both drains, so objects released there are destroyed while
    // its renderer still exists.
    m_view.reset();
    m_gameTime = 0.0;
    m_frames = 0;
    m_loopRunning = true;
    m_statsOverlay = false;
    m_frameInterval = kFixedStep;
    m_headlessSize = kHeadlessVisibleSize;
    Trace::setGameTime(0.0);
}

} // namespace gc
