/*
 * Checks the stage that runs scenes, tasks and time. A scene switch or a posted task is only
 * queued when asked for and takes effect in a later step, so the tests look at the state both
 * before and after stepping. LoggingLayer writes its life-cycle calls to the fixture's log, which
 * shows the order of exit, cleanup, enter and destruction. Trace lines go to a second list.
 */
#include "engine/app/Stage.h"

#include "engine/base/Trace.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "tests/engine/core/StageFixture.h"

#include <gtest/gtest.h>

#include <thread>

namespace gc {
namespace {

using test::kStep;

// Writes its life-cycle calls into a shared log.
class LoggingLayer : public Layer {
public:
    // The log is set after makeShared() has returned, so nothing that runs during construction or
    // init() may write to it.
    static LoggingLayer* create(std::vector<std::string>* log, std::string tag) {
        LoggingLayer* layer = makeShared<LoggingLayer>();
        layer->m_log = log;
        layer->m_tag = std::move(tag);
        return layer;
    }
    const char* className() const override { return "LoggingLayer"; }
    void onEnter() override {
        // The base class goes first in each of these overrides, so an entry is written only after
        // the layer's own handling of that call is done.
        Layer::onEnter();
        m_log->push_back(m_tag + ".enter");
    }
    void onEntryFinished() override {
        Layer::onEntryFinished();
        m_log->push_back(m_tag + ".entered");
    }
    void onExit() override {
        Layer::onExit();
        m_log->push_back(m_tag + ".exit");
    }
    void cleanup() override {
        Layer::cleanup();
        m_log->push_back(m_tag + ".cleanup");
    }
    // The destructor writes too, so the log has to outlive every layer that points to it.
    ~LoggingLayer() override { m_log->push_back(m_tag + ".destroyed"); }

private:
    std::vector<std::string>* m_log = nullptr;
    std::string m_tag;
};

Scene* sceneWith(Layer* layer) {
    Scene* scene = Scene::create();
    scene->addChild(layer);
    return scene;
}

class StageTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_engine.emplace();
        Trace::setSink([this](const std::string& line) { m_trace.push_back(line); });
    }
    void TearDown() override {
        // The engine must end here and not with the fixture's members. They are destroyed in
        // reverse order, so the logs would go before m_engine, while dying layers still write to
        // them. The sink holds this and is taken away last.
        m_engine.reset();
        Trace::setSink(nullptr);
    }
    Stage& stage() { return Stage::instance(); }
    void step() { Stage::instance().stepFrame(kStep); }

    std::optional<test::FreshEngine> m_engine;
    std::vector<std::string> m_log;
    std::vector<std::string> m_trace;
};

TEST_F(StageTest, FirstSceneStartsAtOnce) {
    stage().runScene(sceneWith(LoggingLayer::create(&m_log, "a")));
    EXPECT_EQ(m_log, (std::vector<std::string>{"a.enter", "a.entered"}));
    ASSERT_NE(stage().runningScene(), nullptr);
    EXPECT_TRUE(stage().runningScene()->isRunning());
    ASSERT_EQ(m_trace.size(), 1u);
    EXPECT_NE(m_trace[0].find("\"event\": \"scene\""), std::string::npos);
    // The scene is reported under the class name of the layer it holds, not as Scene.
    EXPECT_NE(m_trace[0].find("\"name\": \"LoggingLayer\""), std::string::npos);
}

TEST_F(StageTest, ReplacementWaitsForNextStepAndOrdersLifeCycle) {
    stage().runScene(sceneWith(LoggingLayer::create(&m_log, "a")));
    // This step empties the release pool, so afterwards the stage alone keeps the first scene
    // alive.
    step();
    m_log.clear();
    Scene* first = stage().runningScene();
    Scene* second = sceneWith(LoggingLayer::create(&m_log, "b"));
    stage().replaceScene(second);
    // The handler that asked for the switch still runs in the old scene.
    EXPECT_EQ(stage().runningScene(), first);
    EXPECT_TRUE(m_log.empty());
    step();
    EXPECT_EQ(stage().runningScene(), second);
    // The old scene leaves and is cleaned up before the new one enters, but it is destroyed only
    // after the new one has fully entered.
    EXPECT_EQ(m_log,
              (std::vector<std::string>{"a.exit", "a.cleanup", "b.enter", "b.entered", "a.destroyed"}));
}

TEST_F(StageTest, LastReplacementOfAFrameWins) {
    stage().runScene(sceneWith(LoggingLayer::create(&m_log, "a")));
    stage().replaceScene(sceneWith(LoggingLayer::create(&m_log, "b")));
    Scene* c = sceneWith(LoggingLayer::create(&m_log, "c"));
    // The second request takes the place of the first. b therefore gets no exit or cleanup call
    // either, and c stays alive because the stage now holds it.
    stage().replaceScene(c);
    m_log.clear();
    step();
    EXPECT_EQ(stage().runningScene(), c);
    // b never entered; it is destroyed with the frame's release pool.
    EXPECT_EQ(m_log, (std::vector<std::string>{"a.exit", "a.cleanup", "c.enter", "c.entered", "a.destroyed",
                                               "b.destroyed"}));
}

// With no layer to name, the trace uses the class name of the scene itself.
TEST_F(StageTest, SceneTraceFallsBackToSceneName) {
    stage().runScene(Scene::create());
    ASSERT_EQ(m_trace.size(), 1u);
    EXPECT_NE(m_trace[0].find("\"name\": \"Scene\""), std::string::npos);
}

TEST_F(StageTest, ReplacingFromAHandlerOfTheRunningScene) {
    stage().runScene(sceneWith(LoggingLayer::create(&m_log, "a")));
    Layer* layer = static_cast<Layer*>(stage().runningScene()->children().front().get());
    bool replaced = false;
    // With a delay of zero the callback fires in the very next step, so replaceScene() is called
    // while that step is running.
    layer->scheduleOnce(
        [&] {
            stage().replaceScene(sceneWith(LoggingLayer::create(&m_log, "b")));
            // The layer that runs this is still alive and running.
            replaced = layer->isRunning();
        },
        0.0f, "switch");
    step();
    EXPECT_TRUE(replaced);
    // The log is cleared between the two steps. That a.exit comes first afterwards proves the
    // switch was made in the second step and not in the one that asked for it.
    m_log.clear();
    step();
    EXPECT_EQ(m_log.front(), "a.exit");
}

TEST_F(StageTest, MainThreadTasksRunAtNextStepInOrder) {
    std::vector<int> order;
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i) {
            stage().postToMainThread([&order, i] { order.push_back(i); });
        }
    });
    // After the join all three posts are complete and order can be read without a race. It is
    // still empty, because posting runs nothing on the worker thread.
    worker.join();
    EXPECT_TRUE(order.empty());
    stage().postToMainThread([&] {
        // Posted from a task: waits for the frame after.
        stage().postToMainThread([&] { order.push_back(99); });
    });
    step();
    // The outer task ran in this step, but the 99 it posted did not. A task that keeps posting
    // itself thus runs once a frame and cannot hold up a step.
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    step();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 99}));
}

TEST_F(StageTest, GameTimeAndTraceClockFollowSteps) {
    for (int i = 0; i < 90; ++i) {
        stage().stepFrame(kStep);
    }
    // 90 steps of 1/60 s make 1.5 s. The step is a float and the sum builds up rounding, hence the
    // tolerance.
    EXPECT_NEAR(stage().gameTime(), 1.5, 1e-5);
    EXPECT_NEAR(Trace::gameTime(), 1.5, 1e-5);
    EXPECT_EQ(stage().frameCount(), 90u);
}

TEST_F(StageTest, LoopFlagsAndFrameInterval) {
    EXPECT_TRUE(stage().isLoopRunning());
    stage().stopLoop();
    EXPECT_FALSE(stage().isLoopRunning());
    stage().startLoop();
    EXPECT_TRUE(stage().isLoopRunning());
    stage().setFrameInterval(1.0 / 30.0);
    EXPECT_DOUBLE_EQ(stage().frameInterval(), 1.0 / 30.0);
    stage().setStatsOverlay(true);
    EXPECT_TRUE(stage().isStatsOverlayShown());
}

TEST_F(StageTest, VisibleSizeComesFromTheView) {
    EXPECT_EQ(stage().visibleSize(), (Size{1024, 768}));
    // With no view the stage reports a headless size. Layers take their size from it when they are
    // created, so it has to be set first.
    stage().setHeadlessVisibleSize({800, 600});
    EXPECT_EQ(Layer::create()->contentSize(), (Size{800, 600}));
    auto* view = new test::FixedFrameView({1080, 1920});
    view->setDesignResolution({1024, 768}, ResolutionPolicy::FixedWidth);
    stage().setView(view);
    EXPECT_EQ(stage().view(), view);
    // The view now decides instead of the headless size: 1920 / (1080 / 1024) = 1820.44, rounded
    // up to 1821.
    EXPECT_EQ(stage().visibleSize(), (Size{1024, 1821}));
    EXPECT_EQ(stage().visibleOrigin(), (Vec2{0, 0}));
    EXPECT_EQ(Scene::create()->contentSize(), (Size{1024, 1821}));
    Layer* layer = Layer::create();
    EXPECT_EQ(layer->contentSize(), (Size{1024, 1821}));
    EXPECT_EQ(layer->anchor(), (Vec2{0, 0}));
    // A step would ask this view for a renderer, which throws, so the pool is drained directly to
    // release the scenes and layers made here.
    FrameReleasePool::instance().drain();
}

TEST_F(StageTest, WithoutViewAfterRenderTasksWaitForARenderedFrame) {
    int ran = 0;
    // The task needs a Renderer to be called with, and without a view there is none. The step
    // leaves it waiting and does not call it.
    stage().runAfterRender([&](Renderer&) { ++ran; });
    step();
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(stage().renderer(), nullptr);
}

TEST_F(StageTest, ShutdownEndsTheRunningScene) {
    stage().runScene(sceneWith(LoggingLayer::create(&m_log, "a")));
    // The step clears the pool's references, and the log is emptied after it so that only the
    // effects of shutdown() are compared.
    step();
    m_log.clear();
    stage().shutdown();
    EXPECT_EQ(stage().runningScene(), nullptr);
    // No step follows the shutdown: exit, cleanup and destruction must all have happened by the
    // time the call returns.
    EXPECT_EQ(m_log, (std::vector<std::string>{"a.exit", "a.cleanup", "a.destroyed"}));
}

} // namespace
} // namespace gc
