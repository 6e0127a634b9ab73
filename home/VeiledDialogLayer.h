#pragma once

#include "engine/render/ColorLayer.h"

#include <functional>
#include <string>

namespace gc {
class Button;
class Node;
} // namespace gc

// What the prompts and the timed game's dialogs share: a black veil at 180 of 255 over whatever lies
// beneath, and a panel from a scene file that springs up from a sliver at the bottom edge into the
// middle of the screen. Only the veil is translucent: node opacity reaches the children, so the node
// keeps full opacity and draw() fades the fill alone.
class VeiledDialogLayer : public gc::ColorLayer {
public:
    static constexpr uint8_t kVeilOpacity = 180;
    static constexpr float kSpringSeconds = 0.3f;
    static constexpr float kSliverScaleX = 0.05f;
    static constexpr float kSliverScaleY = 0.4f;
    static constexpr const char* kClickSound = "sound/pressed.mp3";

    void draw(gc::Renderer& renderer, const gc::Affine& nodeToWorld, float opacity) override;

    // The root of the dialog's scene file, or null when the file did not load.
    gc::Node* panelRoot() const { return m_root; }
    // True from the moment the panel starts back down: the dialog's buttons do nothing from then on.
    bool isLeaving() const { return m_leaving; }

protected:
    // The veil and the panel of 'sceneFile', springing in; false only when the layer base fails.
    bool initDialog(const std::string& sceneFile);
    // A child of the named panel (a child of the root), or null.
    gc::Node* panelChild(const char* panel, const char* name) const;
    gc::Button* panelButton(const char* panel, const char* name) const;
    // A click on that button plays the click sound and runs 'action', unless the dialog is leaving.
    void onButtonClick(const char* panel, const char* name, std::function<void()> action);
    // Sends the panel back down to the sliver it came from and calls 'done' when it is there.
    void springOut(std::function<void()> done);

    gc::Size m_visibleSize;

private:
    gc::Node* m_root = nullptr; // child of this layer
    bool m_leaving = false;
};
