#pragma once

#include "engine/app/FixedStep.h"
#include "engine/app/View.h"
#include "engine/base/FrameReleasePool.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/app/Stage.h"
#include "tests/FreshEngine.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace gc::test {

inline constexpr float kStep = gc::kFixedStep;

// Each test starts from a fresh stage with a running scene and leaves nothing behind.
class StageFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_engine.emplace();
        m_scene = Scene::create();
        Stage::instance().runScene(m_scene);
    }
    void TearDown() override { m_engine.reset(); }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            Stage::instance().stepFrame(kStep);
        }
    }
    Scene* scene() const { return m_scene; }

    // A child of the running scene.
    Node* addNode(const std::string& name = "", int z = 0, Node* parent = nullptr) {
        Node* node = Node::create();
        node->setName(name);
        (parent ? parent : m_scene)->addChild(node, z);
        return node;
    }

private:
    std::optional<FreshEngine> m_engine;
    Scene* m_scene = nullptr;
};

// Counts its own destructions so lifetime tests can see when a node really goes.
class CountedNode : public Node {
public:
    static CountedNode* create(int* destroyed) {
        CountedNode* node = makeShared<CountedNode>();
        node->m_destroyed = destroyed;
        return node;
    }
    ~CountedNode() override {
        if (m_destroyed) {
            ++*m_destroyed;
        }
    }

private:
    int* m_destroyed = nullptr;
};

// The smallest real surface: a fixed frame size and no drawing (stepping a stage with it throws).
class FixedFrameView : public View {
public:
    explicit FixedFrameView(Size frame) : View(frame) {}
    Renderer& renderer() override { throw std::logic_error("no renderer in this view"); }
    void makeCurrent() override {}
    void beginFrame() override {}
    void endFrame() override {}
    void present() override {}
    bool readPixels(std::vector<uint8_t>&, int&, int&) override { return false; }
    void pollEvents() override {}
};

} // namespace gc::test
