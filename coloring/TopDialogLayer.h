#pragma once

#include "engine/render/ColorLayer.h"

#include <string>

namespace gc {
class Button;
class Node;
} // namespace gc

class GameScene;

// What the coloring scene's two dialogs share: a translucent black veil over the paused scene and a
// panel from a scene file that grows from a sliver at the bottom centre into the middle of the screen.
// Only the veil is translucent; the panel above it keeps its full opacity.
class TopDialogLayer : public gc::ColorLayer {
public:
    static constexpr uint8_t kVeilOpacity = 180;
    static constexpr float kEntranceSeconds = 0.3f;
    static constexpr const char* kClickSound = "sound/pressed.mp3";

    void draw(gc::Renderer& renderer, const gc::Affine& nodeToWorld, float opacity) override;

    // The panel's root, or null when its scene file did not load.
    gc::Node* panelRoot() const { return m_root; }

protected:
    // Builds the veil and the panel of 'sceneFile'; false only when the layer base fails.
    bool initDialog(const std::string& sceneFile);
    // A button of the panel's "panel_bg", or null.
    gc::Button* panelButton(const char* name) const;
    // The coloring scene the dialog sits on (its parent), or null.
    GameScene* gameScene() const;
    // Resumes the scene under the dialog, then removes the dialog: the screen reacts again at once.
    void close();

private:
    gc::Node* m_root = nullptr; // child of this layer
};
