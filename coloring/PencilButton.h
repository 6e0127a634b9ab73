#pragma once

#include "engine/base/Color.h"
#include "engine/base/Vec2.h"
#include "engine/ui/Button.h"

#include <cstdint>
#include <string>
#include <vector>

namespace gc::game {

// One pencil of the pencil strip: a body image tinted with the pencil's palette color under an
// untinted overlay, turned a quarter counter-clockwise. Tapping it slides it 15 points out (left) and,
// once the 0.1 s slide ends, makes it the current pencil, which is where the canvas and the color pages
// find the active color. Each pencil keeps its color id under "pencil_<index>_colorid".
//
// s_pencilList lists the pencils that exist, in creation order, without owning them: a pencil leaves
// it when it is destroyed, so a closed coloring scene's pencils are freed and never hear a later tap.
class PencilButton : public gc::Button {
public:
    static constexpr const char* kBodyImage = "pencil_color.png";
    static constexpr const char* kOverlayImage = "pencil.png";
    static constexpr float kSlideDistance = 15.0f;
    static constexpr float kSlideSeconds = 0.1f;

    // None when the button cannot be made.
    static PencilButton* createPencil(int32_t index, gc::Vec2 position);

    PencilButton();
    ~PencilButton() override;
    const char* className() const override { return "PencilButton"; }

    using gc::Button::init;
    bool initPencilBtn(int32_t index, gc::Vec2 position);

    // The button's click: every other pencil goes back, this one comes out.
    void pencilClickCall(gc::Button* sender);
    void setPencilSelected();
    void setPencilBack();
    // Takes the palette color of the id, tints the body with it and stores the id (always, even when
    // it is unchanged).
    void setPencilInfo(int32_t colorId);
    void savePencilColorId();
    int32_t getSavePencilColorId(int32_t defaultColorId);

    virtual int32_t getColorId() const { return m_colorId; }
    virtual void setColorId(int32_t colorId) { m_colorId = colorId; }
    virtual gc::Color3B getPencilColor() const { return m_pencilColor; }

    int32_t pencilIndex() const { return m_pencilIndex; }
    gc::Vec2 homePosition() const { return m_homePosition; }
    bool isSelected() const { return m_selected; }
    // "pencil_%d_colorid" for a pencil index.
    static std::string colorIdKey(int32_t index);

    // Null while no pencil is current; cleared by the pencil layer when it is built and by the
    // current pencil's destruction.
    static PencilButton* s_currentPencil;
    static std::vector<PencilButton*> s_pencilList;

private:
    gc::Vec2 m_homePosition;
    bool m_selected = false;
    int32_t m_pencilIndex = 0;
    int32_t m_colorId = 0;
    gc::Color3B m_pencilColor;
};

} // namespace gc::game
