#pragma once

#include "engine/image/Image.h"

#include "common/ChoiceScreen.h"

#include <cstdint>

namespace gc {
class Button;
class Node;
class Scene;
} // namespace gc

// The screen on which the player picks one of the three pictures, each on a card with a live preview
// of its saved coloring. Picture n opens once the n-th machine has been built: its card zooms to the
// middle and the coloring scene opens with it. The cards of pictures not yet open are darkened when
// the cards have come in. A back button leads home; the five-to-one button sits top right.
class SelectGameScene : public gc::game::ChoiceScreen {
public:
    static constexpr int kPictureCount = 3;
    static constexpr const char* kSceneFile = "scene_choose_game.csb";
    static constexpr float kPreviewScale = 0.55f;
    static constexpr float kZoomScale = 3.0f;

    // The number (1 to 3) of the picture chosen last.
    static int32_t s_selectGameIndex;

    // The picture file of picture n (1 to 3), e.g. "pavo_image_1.png" for 2.
    static const char* pictureFile(int n);
    // The card of picture n in the scene file, e.g. "button_2".
    static const char* buttonName(int n);

    // Null when the layer cannot be built.
    static gc::Scene* createScene();
    static SelectGameScene* create();
    bool init() override;
    const char* className() const override { return "SelectGameScene"; }

private:
    void addPicture(int n, gc::Image lineArt);
    void darkenClosed() override;
    void preloadPictures();
};
