#pragma once

#include "engine/base/Vec2.h"
#include "engine/base/Color.h"
#include "engine/scene/Layer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace gc {
class Touch;
} // namespace gc

namespace gc::game {

class ColorSprite;

// The coloring scene's canvas layer: a gradient backdrop and the canvas, and the fingers on it. One
// finger that lifts without having travelled more than 20 units colors the area under it with the
// current pencil's color; one that travels further pans the picture; two fingers pinch it one zoom step
// per move event, between about 1 and about 10.
//
// A plain full-screen layer: a fully transparent fill would draw nothing, and a transparent node would
// hide its children, since opacity reaches them.
class GameLayer : public gc::Layer {
public:
    // The gesture the touches so far make; only a tap colors when the finger lifts.
    enum TouchState : int32_t {
        kTouchNone = 0,
        kTouchTap = 1,
        kTouchDrag = 2,
        kTouchMulti = 3,
    };
    static constexpr float kScaleStep = 0.05f;
    static constexpr float kMaxScale = 10.0f;
    static constexpr float kPanThreshold = 20.0f;
    static constexpr gc::Color3B kBackdropTop{250, 254, 157};
    static constexpr gc::Color3B kBackdropBottom{193, 182, 4};
    static constexpr int kBackdropZOrder = -10;
    // The canvas's node name, for automation.
    static constexpr const char* kCanvasName = "canvas";

    // The picture to color, set by whoever opens the coloring scene before it does.
    static std::string s_imageName;

    static GameLayer* create();
    bool init() override;
    const char* className() const override { return "GameLayer"; }

    virtual ColorSprite* getColorSprite() const { return m_colorSprite; }

    void onTouchesBegan(const std::vector<gc::Touch*>& touches);
    void onTouchesMoved(const std::vector<gc::Touch*>& touches);
    void onTouchesEnded(const std::vector<gc::Touch*>& touches);

    // The picture pixel under a finger (x from the left edge, y from the top edge, unscaled), whatever
    // the pan and zoom.
    gc::Vec2 pictureCoordinate(const gc::Touch& touch) const;

    int32_t touchState() const { return m_touchState; }

private:
    void addBackdrop();
    bool canvasContains(gc::Vec2 world) const;
    void pinch(const gc::Touch& first, const gc::Touch& last);
    void pan(const gc::Touch& touch);

    int32_t m_touchState = kTouchNone;
    float m_centerX = 0.0f;
    float m_centerY = 0.0f;
    gc::Vec2 m_touchBeganPoint;
    float m_scaleStep = kScaleStep;
    ColorSprite* m_colorSprite = nullptr; // child of this layer
};

} // namespace gc::game
