#pragma once

#include "engine/app/FixedStep.h"
#include "engine/base/FrameHost.h"
#include "engine/base/Handle.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/input/InputDispatcher.h"
#include "engine/scene/ActionRunner.h"
#include "engine/scene/Scheduler.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace gc {

class Renderer;
class Scene;
class View;

// The owner of the frame: the running scene, the view, input dispatch and the tasks handed to the main
// thread; each frame it steps the nodes' clock (NodeClock: actions and scheduled callbacks). The
// platform's loop polls the view for input and calls stepFrame once per frame interval while the loop
// runs.
//
// Without a view the stage still steps time, input and scene switches (headless logic), and reports
// the headless visible size (1024 x 768 unless set).
class Stage : public FrameHost {
public:
    // The installed stage, else the process's own (never destroyed: nodes, textures and the view may
    // outlive static destruction order otherwise).
    static Stage& instance();
    // Not owned; also makes the stage the frame's host. Null brings back the process's own. Returns
    // what was installed before.
    static Stage* install(Stage* stage);

    Stage();
    ~Stage() override;
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    // Starts the first scene at once; later calls behave like replaceScene.
    void runScene(Scene* scene);
    // Switches at the start of the next frame step, so that a handler never destroys the scene it runs
    // in. The old scene exits and is cleaned up, then the new one enters and finishes entering. Of
    // several requests in one frame the last wins.
    void replaceScene(Scene* scene);
    Scene* runningScene() const { return m_running.get(); }
    bool hasPendingScene() const { return static_cast<bool>(m_pending); }

    // The stage owns its view: setView destroys the previous one.
    View* view() const { return m_view.get(); }
    void setView(View* view);
    Size visibleSize() const override;
    Vec2 visibleOrigin() const;
    void setHeadlessVisibleSize(Size size) { m_headlessSize = size; }

    void setFrameInterval(double seconds) { m_frameInterval = seconds; }
    double frameInterval() const { return m_frameInterval; }
    // The platform loop reads this flag: stopped, it neither steps nor draws (the app is in the background).
    void stopLoop() { m_loopRunning = false; }
    void startLoop() { m_loopRunning = true; }
    bool isLoopRunning() const { return m_loopRunning; }
    void setStatsOverlay(bool shown) { m_statsOverlay = shown; }
    bool isStatsOverlayShown() const { return m_statsOverlay; }

    // One frame: the pending scene switch, main-thread tasks, scheduled callbacks and actions advanced
    // by dt, the running scene drawn through the view, after-render tasks, present, and the frame's
    // release pool drained.
    void stepFrame(float dt);
    // Sum of all steps so far.
    double gameTime() const { return m_gameTime; }
    std::uint64_t frameCount() const { return m_frames; }

    // Thread-safe; runs at the start of the next frame step.
    void postToMainThread(std::function<void()> task) override;
    // Runs inside the next rendered frame, after the scene has been drawn (needs a view).
    void runAfterRender(std::function<void(Renderer&)> task) override;
    // Null without a view.
    Renderer* renderer() const override;

    // The nodes' clock that this stage steps (the installed NodeClock).
    ActionRunner& actions();
    Scheduler& scheduler();
    InputDispatcher& input() { return m_input; }

    // Ends the running scene, forgets pending work and destroys the view: the state of a fresh process.
    void shutdown();

private:
    void applyPendingScene();
    void startScene(Scene* scene);
    void runMainThreadTasks();

    Handle<Scene> m_running;
    Handle<Scene> m_pending;
    std::unique_ptr<View> m_view;
    Size m_headlessSize = kHeadlessVisibleSize;
    double m_frameInterval = kFixedStep;
    bool m_loopRunning = true;
    bool m_statsOverlay = false;
    double m_gameTime = 0.0;
    std::uint64_t m_frames = 0;

    std::mutex m_tasksMutex;
    std::vector<std::function<void()>> m_tasks;
    std::vector<std::function<void(Renderer&)>> m_afterRender;

    InputDispatcher m_input;
};

} // namespace gc
