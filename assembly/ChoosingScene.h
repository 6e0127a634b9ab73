#pragma once

#include "common/ChoiceScreen.h"

#include <cstdint>

namespace gc {
class Button;
class Scene;
} // namespace gc

// Where the player picks the machine to build. Build n opens once build n - 1 is done: its button
// zooms to the middle and the assembly scene follows. Closed builds are darkened once the buttons
// have come in, and a tap on one shows the prompt that leads to the build to complete next. A back
// button leads home; the five-to-one button sits top right.
class ChoosingScene : public gc::game::ChoiceScreen {
public:
    static constexpr const char* kSceneFile = "scene_choose_build.csb";
    static constexpr float kZoomScale = 2.0f;

    // The regular build being played: 1 the dinosaur, 2 the robot, 3 the fighter.
    static int32_t s_AssembleIndex;

    // The button of build n in the scene file, e.g. "button_robot" for 2; empty outside 1 to 3.
    static const char* buttonName(int n);

    // Null when the layer cannot be built.
    static gc::Scene* createScene();
    static ChoosingScene* create();
    bool init() override;
    const char* className() const override { return "ChoosingScene"; }

    bool isOpen(int n) const { return n == 1 || m_progress >= n - 1; }

private:
    void addBuild(int n);
    void darkenClosed() override;
};
