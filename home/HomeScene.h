#pragma once

#include "engine/base/Handle.h"
#include "engine/scene/Layer.h"

namespace gc {
class Scene;
class Timeline;
} // namespace gc

namespace gc::game {

// The first screen and the hub the player comes back to: the animated title, the menu into both
// games, the prompts, the five-to-one button, the parents' corner and, after the third machine, the
// portal.
class HomeScene : public gc::Layer {
public:
    // The parents' corner button's centre, from the top-left corner of the visible area: far enough in
    // for the ring around it to stay on screen.
    static constexpr float kParentsCornerInset = 64.0f;

    static gc::Scene* createScene();
    static HomeScene* create();
    bool init() override;
    const char* className() const override { return "HomeScene"; }

    void onEntryFinished() override;
    // Last frame of "entering": the title loops from then on.
    void onEntered();

private:
    void attachMenuHandlers(gc::Node* menu);
    void showPortalWhenAllBuilt();
    void addParentsCorner();

    gc::Size m_visibleSize;
    gc::Node* m_root = nullptr; // child of this layer
    gc::Handle<gc::Timeline> m_timeline;
};

} // namespace gc::game
