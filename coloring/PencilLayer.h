#pragma once

#include "engine/base/Size.h"
#include "engine/scene/Layer.h"

#include <array>

namespace gc {
class Button;
class PageView;
class Panel;
} // namespace gc

namespace gc::game {

class PencilButton;

// The palette layer of the coloring scene: the pencil strip along the right edge (five pencils and
// the button that opens the color pages) and the RGB panel, a page view of the five color pages
// across the top of the canvas area, hidden until the button opens it on the current color's page.
// Building it clears the current pencil and sends pencil 0 out, current 0.1 s later.
class PencilLayer : public gc::Layer {
public:
    static constexpr int kPencilCount = 5;
    static constexpr int kPageCount = 5;
    static constexpr float kStripWidth = 200.0f;
    static constexpr float kPanelHeight = 320.0f;
    static constexpr const char* kRgbButtonImage = "rgb_btn.png";
    static constexpr const char* kClickSound = "sound/pressed.mp3";

    static PencilLayer* create();
    ~PencilLayer() override;
    bool init() override;
    const char* className() const override { return "PencilLayer"; }

    void createPencilPanel();
    void createRGBPanel();
    void switchRGBPanel();
    void hideRGBPanel();

    gc::PageView* rgbPanel() const { return m_rgbPanel; }
    gc::Panel* pencilPanel() const { return m_pencilPanel; }
    gc::Button* rgbButton() const { return m_rgbButton; }
    // Null for an index without a pencil.
    PencilButton* pencil(int index) const;

private:
    gc::Size m_visibleSize;
    gc::PageView* m_rgbPanel = nullptr;                  // child of this layer
    gc::Panel* m_pencilPanel = nullptr;                  // child of this layer
    gc::Button* m_rgbButton = nullptr;                   // child of the pencil panel
    std::array<PencilButton*, kPencilCount> m_pencils{}; // children of the pencil panel
};

} // namespace gc::game
