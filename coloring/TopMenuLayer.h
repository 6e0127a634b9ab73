#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Layer.h"

namespace gc {
class Button;
}

namespace gc::game {

class GameScene;

// The coloring scene's column of four buttons along the left edge, from the bottom up: back (save and
// leave), clear (asks first), undo, save (and stay). The buttons are named "menu_back", "menu_clear",
// "menu_cancel" and "menu_save" for automation.
class TopMenuLayer : public gc::Layer {
public:
    static constexpr float kColumnWidth = 120.0f;
    static constexpr gc::Color3B kColumnColor{248, 164, 51};
    static constexpr const char* kClickSound = "sound/pressed.mp3";

    static TopMenuLayer* create();
    bool init() override;
    const char* className() const override { return "TopMenuLayer"; }

    void createMenuBtns();

    gc::Button* saveButton() const { return m_saveButton; }
    gc::Button* backButton() const { return m_backButton; }
    gc::Button* cancelButton() const { return m_cancelButton; }
    gc::Button* clearButton() const { return m_clearButton; }

    // The scene whose canvas and dialogs the buttons work on; set by the scene right after adding the
    // menu, and not owned.
    GameScene* m_gameScene = nullptr;

private:
    gc::Button* m_saveButton = nullptr;   // child of the column
    gc::Button* m_backButton = nullptr;   // child of the column
    gc::Button* m_cancelButton = nullptr; // child of the column
    gc::Button* m_clearButton = nullptr;  // child of the column
};

} // namespace gc::game
