#pragma once

#include "engine/base/Handle.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Node.h"

namespace gc {

class Touch;

// A rectangle of content size with an optional background (one color, or two colors shaded from the
// top edge to the bottom edge) that can clip its children to its rectangle. A touchable panel swallows
// the touches that begin inside it, so nothing under it hears them; setTouchEnabled(false) lets them
// through. Clipping applies to the children drawn after the panel itself (z-order 0 and above).
class Panel : public Node {
public:
    enum class Background { None, Solid, Gradient };

    static Panel* create() { return makeShared<Panel>(); }
    bool init() override;
    const char* className() const override { return "Panel"; }

    void setBackgroundColor(Color3B color, uint8_t opacity = 255);
    void setBackgroundGradient(Color3B top, Color3B bottom, uint8_t opacity = 255);
    void clearBackground() { m_background = Background::None; }
    Background background() const { return m_background; }
    Color3B backgroundColor() const { return m_top; }
    Color3B gradientTop() const { return m_top; }
    Color3B gradientBottom() const { return m_bottom; }
    uint8_t backgroundOpacity() const { return m_backgroundOpacity; }

    void setClippingEnabled(bool enabled);
    bool isClippingEnabled() const { return m_clipping; }

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_touchEnabled; }

    void onEnter() override;
    void draw(Renderer& renderer, const Affine& nodeToWorld, float opacity) override;

protected:
    // A touch that began inside the panel; the base passes it to a page view above, if any.
    virtual void touchBegan(Touch& touch);
    virtual void touchMoved(Touch& touch);
    virtual void touchEnded(Touch& touch);
    virtual void touchCancelled(Touch& touch);

private:
    void listen();
    void attachClipEnd();

    Background m_background = Background::None;
    Color3B m_top;
    Color3B m_bottom;
    uint8_t m_backgroundOpacity = 255;
    bool m_clipping = false;
    bool m_touchEnabled = true;
    Handle<TouchListener> m_listener;
    // Drawn after every child to close the clip that draw() opens.
    Handle<Node> m_clipEnd;
};

} // namespace gc
