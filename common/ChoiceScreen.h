#pragma once

#include "engine/base/Color.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Layer.h"

#include <cstdint>
#include <functional>

namespace gc {
class Button;
}

namespace gc::game {

// What the build selection and the picture selection share: a backdrop with the screen's scene file
// in the middle, the progress stored when the screen was built, the entries not yet open darkened
// once they have come in, the prompt for a closed entry, and the chosen entry zooming to the middle
// before its screen opens. The back button and the five-to-one button sit in the top corners.
class ChoiceScreen : public gc::Layer {
public:
    static constexpr gc::Color3B kClosedTint{50, 50, 50};
    static constexpr int kZoomZOrder = 10;
    static constexpr float kZoomSeconds = 0.5f;

    // The stored progress, read once when the screen was built: it decides which entries are open.
    int32_t progress() const { return m_progress; }
    gc::Node* sceneRoot() const { return m_root; }

protected:
    struct Zoom {
        float scale;
        gc::Vec2 anchor; // the point of the entry that zooms to the middle
    };

    // The backdrop, the scene file centred and the progress; false only when the layer base fails.
    bool initScreen(const char* background, const char* sceneFile);
    // Plays the scene file's "entering", then darkens the closed entries (at once without one).
    void enter(const char* sceneFile);
    virtual void darkenClosed() = 0;
    // The back button, then the five-to-one button.
    void addCorners();

    // A tap on an entry: a closed one shows the prompt, an open one zooms and then 'open' runs. A screen
    // that cannot be opened leaves the player here, free to choose again.
    void choose(gc::Button* entry, bool isOpen, const char* sound, Zoom zoom, std::function<bool()> open);
    // Darkens the colors of a whole tree, keeping them in proportion.
    static void darkenTree(gc::Node* node);

    gc::Size m_visibleSize;
    int32_t m_progress = 0;
    gc::Node* m_root = nullptr; // child of this layer

private:
    // A chosen entry is zooming: further taps wait for the next screen.
    bool m_choosing = false;
};

} // namespace gc::game
