#pragma once

#include "engine/base/Handle.h"
#include "engine/scene/Node.h"

#include <functional>
#include <string>

namespace gc {

class Texture;
class TextLabel;
class Touch;
class TouchListener;

// A tappable picture: a normal image, an image shown while the finger is on it, and optionally one
// shown while disabled. A click is a touch that begins and ends on the button; it swallows the touches
// that begin on it, so nothing below hears them. Disabled or hidden buttons take no touches at all.
//
// The node's color tints the button's own images only: children (an overlay sprite, the title) keep
// their own colors. Anchored at its centre; its content size is the normal image's size until set.
// Inside a page view the button hands its touch over when the finger starts to swipe (no click then).
class Button : public Node {
public:
    static Button* create();
    // Images by resource name; an empty pressed or disabled name shows the normal image instead.
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "");
    ~Button() override;
    bool init() override;
    const char* className() const override { return "Button"; }

    // A missing file leaves that state without a picture (it draws nothing, still takes touches).
    void loadTextures(const std::string& normal, const std::string& pressed = "",
                      const std::string& disabled = "");
    Texture* normalTexture() const { return m_normal.get(); }
    // The picture the button would draw now, or null.
    Texture* currentTexture() const;

    // Fixes the content size: the images are stretched over it from then on.
    void setContentSize(Size size) override;

    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    // While a finger that began on the button rests on it.
    bool isPressed() const { return m_pressed; }

    // The callback may replace itself, remove the button or switch the scene.
    void setClickCallback(std::function<void(Button*)> callback) { m_onClick = std::move(callback); }

    // A text label child centred on the button, made when a title is first set.
    void setTitleText(const std::string& text);
    std::string titleText() const;
    void setTitleFont(const std::string& fontName);
    void setTitleFontSize(float size);
    void setTitleColor(Color3B color);
    TextLabel* titleLabel();

    void onEnter() override;
    void draw(Renderer& renderer, const Affine& nodeToWorld, float opacity) override;

private:
    void listen();
    bool touchBegan(Touch& touch);
    void touchMoved(Touch& touch);
    void touchEnded(Touch& touch);
    void touchCancelled(Touch& touch);
    void centreTitle();

    Handle<Texture> m_normal;
    Handle<Texture> m_pressedImage;
    Handle<Texture> m_disabledImage;
    bool m_sizeFixed = false;
    bool m_enabled = true;
    bool m_pressed = false;
    // A page view above took the gesture over: the button only passes the touch on until it ends.
    bool m_handedOver = false;
    int m_touchId = -1;
    std::function<void(Button*)> m_onClick;
    Handle<TouchListener> m_listener;
    Handle<TextLabel> m_title;
};

} // namespace gc
