/*
 * Draws a background, opens a clip around the children and passes touches to whatever interceptor
 * sits above. The clip spans two nodes: draw() pushes it and the ClipEnd child pops it after the
 * other children, so both must be present together. Entering the scene restores the listener and
 * that child if either was lost.
 */
#include "engine/ui/Panel.h"

#include "engine/input/Touch.h"
#include "engine/input/TouchListener.h"
#include "engine/render/Renderer.h"
#include "engine/ui/HitTest.h"
#include "engine/ui/TouchInterceptor.h"

#include <climits>

namespace gc {

namespace {

// The node tree gives no hook after the children are drawn; a last child at the highest z-order is the
// place where the panel's clip ends.
class ClipEnd : public Node {
public:
    static ClipEnd* create() { return makeShared<ClipEnd>(); }
    const char* className() const override { return "ClipEnd"; }
    void draw(Renderer& renderer, const Affine&, float) override { renderer.popClip(); }
};

// Multiplies two channels of 0 to 255 and divides by 255 * 255 to reach 0 to 1: 255 tinted by 128
// gives about 0.5.
Color4F tinted(Color3B c, Color3B tint, float alpha) {
    return {c.r * tint.r / 65025.0f, c.g * tint.g / 65025.0f, c.b * tint.b / 65025.0f, alpha};
}

} // namespace

bool Panel::init() {
    listen();
    return true;
}

void Panel::listen() {
    // Keeps a listener that is still attached to this panel, so calls from both init() and
    // onEnter() do not register two.
    if (m_listener && m_listener->node() == this) {
        return;
    }
    m_listener = TouchListener::create();
    m_listener->swallow = true;
    m_listener->onBegan = [this](Touch& touch) {
        // The flag is tested here too, because listen() does not pass it on to a listener it
        // creates anew.
        if (!m_touchEnabled || !HitTest::accepts(*this, touch.location())) {
            return false;
        }
        touchBegan(touch);
        return true;
    };
    m_listener->onMoved = [this](Touch& touch) { touchMoved(touch); };
    m_listener->onEnded = [this](Touch& touch) { touchEnded(touch); };
    m_listener->onCancelled = [this](Touch& touch) { touchCancelled(touch); };
    addInputListener(m_listener.get());
}

void Panel::onEnter() {
    // A clean-up drops the node's listeners; a panel that comes back keeps working.
    listen();
    attachClipEnd();
    Node::onEnter();
}

void Panel::setBackgroundColor(Color3B color, uint8_t opacity) {
    m_background = Background::Solid;
    m_top = m_bottom = color;
    m_backgroundOpacity = opacity;
}

void Panel::setBackgroundGradient(Color3B top, Color3B bottom, uint8_t opacity) {
    m_background = Background::Gradient;
    m_top = top;
    m_bottom = bottom;
    m_backgroundOpacity = opacity;
}

void Panel::setClippingEnabled(bool enabled) {
    if (enabled == m_clipping) {
        return;
    }
    m_clipping = enabled;
    if (enabled) {
        attachClipEnd();
    } else if (m_clipEnd) {
        m_clipEnd->removeFromParent();
        m_clipEnd.reset();
    }
}

void Panel::attachClipEnd() {
    if (!m_clipping) {
        return;
    }
    if (!m_clipEnd) {
        m_clipEnd = ClipEnd::create();
    }
    // A clip end that was removed along with the other children is still held here, and the same
    // one is added again.
    if (m_clipEnd->parent() != this) {
        addChild(m_clipEnd.get(), INT_MAX);
    }
}

void Panel::setTouchEnabled(bool enabled) {
    m_touchEnabled = enabled;
    if (m_listener) {
        m_listener->setEnabled(enabled);
    }
}

void Panel::draw(Renderer& renderer, const Affine& nodeToWorld, float opacity) {
    const Size size = contentSize();
    // The two opacities multiply: a node at 0.5 with a background opacity of 128 draws at about
    // 0.25.
    const float alpha = opacity * (m_backgroundOpacity / 255.0f);
    if (m_background == Background::Solid) {
        renderer.drawSolidRect(nodeToWorld, size, tinted(m_top, color(), alpha));
    } else if (m_background == Background::Gradient) {
        renderer.drawGradientRect(nodeToWorld, size, tinted(m_top, color(), alpha),
                                  tinted(m_bottom, color(), alpha));
    }
    // Without its closing child (removed with all the others) a clip would never end: draw unclipped.
    if (m_clipping && m_clipEnd && m_clipEnd->parent() == this) {
        renderer.pushClip(nodeToWorld.apply(Rect(0.0f, 0.0f, size.width, size.height)));
    }
}

void Panel::touchBegan(Touch& touch) {
    // The interceptor is looked up afresh for every event, so the panel keeps no pointer that
    // could outlive it.
    if (TouchInterceptor* interceptor = TouchInterceptor::above(this)) {
        interceptor->interceptBegan(touch);
    }
}

void Panel::touchMoved(Touch& touch) {
    if (TouchInterceptor* interceptor = TouchInterceptor::above(this)) {
        // The result, whether the interceptor is dragging, is dropped: a plain panel has no touch
        // handling of its own to give up.
        interceptor->interceptMoved(touch);
    }
}

void Panel::touchEnded(Touch& touch) {
    if (TouchInterceptor* interceptor = TouchInterceptor::above(this)) {
        interceptor->interceptEnded(touch);
    }
}

void Panel::touchCancelled(Touch& touch) {
    if (TouchInterceptor* interceptor = TouchInterceptor::above(this)) {
        interceptor->interceptCancelled(touch);
    }
}

} // namespace gc
