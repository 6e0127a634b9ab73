#pragma once

#include "engine/base/Vec2.h"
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
//
// Touches: the panel keeps every touch that begins on it (its buttons first), so a tap on the
// panel's body never reaches the screen beneath; the veil around it lets touches through. Until the
// panel has sprung in, the dialog takes every touch and does nothing with it: a dialog that appears
// under a finger about to tap is not pressed by that tap.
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
    // True from the moment the panel starts back down: the dialog's buttons do nothing from then on,
    // unless they were bound to run while leaving.
    bool isLeaving() const { return m_leaving; }
    // True until the panel has sprung into the middle.
    bool isEntering() const { return m_entering; }
    // Whether a world point lies on the panel (any child of the file's root), edges included.
    bool isOnPanel(gc::Vec2 world) const;

protected:
    // The veil and the panel of 'sceneFile', springing in; false only when the layer base fails.
    bool initDialog(const std::string& sceneFile);
    // A child of the named panel (a child of the root), or null.
    gc::Node* panelChild(const char* panel, const char* name) const;
    gc::Button* panelButton(const char* panel, const char* name) const;
    enum class WhileLeaving { Ignore, Run };
    // A click on that button plays the click sound and runs 'action', unless the dialog is leaving
    // and 'whileLeaving' says to ignore it.
    void onButtonClick(const char* panel, const char* name, std::function<void()> action,
                       WhileLeaving whileLeaving = WhileLeaving::Ignore);
    // Sends the panel back down to the sliver it came from and calls 'done' when it is there.
    void springOut(std::function<void()> done);

    gc::Size m_visibleSize;

private:
    void keepPanelTouches();

    gc::Node* m_root = nullptr; // child of this layer
    bool m_entering = false;
    bool m_leaving = false;
};
