/*
 * Turns the touches of one finger into a pressed look and a click, and draws the picture that fits
 * the current state. touchBegan claims a finger by storing its id, and the other touch handlers
 * ignore every other id until an end or a cancel sets it back to -1. Each step is also passed to
 * the TouchInterceptor found above the button, which can take the gesture over and so rule out the
 * click. Size and title go together: whatever changes the content size also centres the title
 * again.
 */
#include "engine/ui/Button.h"

#include "engine/input/Touch.h"
#include "engine/input/TouchListener.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/HitTest.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/TouchInterceptor.h"

namespace gc {

namespace {

Texture* load(const std::string& name) {
    return name.empty() ? nullptr : TextureCache::instance().get(name);
}

} // namespace

Button* Button::create() {
    return makeShared<Button>();
}

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    Button* button = create();
    if (button) {
        button->loadTextures(normal, pressed, disabled);
    }
    return button;
}

Button::~Button() = default;

bool Button::init() {
    setAnchor({0.5f, 0.5f});
    listen();
    return true;
}

// Does nothing while the listener still belongs to this node, so it can be called on every entry
// without registering twice.
void Button::listen() {
    if (m_listener && m_listener->node() == this) {
        return;
    }
    // A finger that was down when the old listener went is never heard of again.
    m_touchId = -1;
    m_pressed = false;
    m_listener = TouchListener::create();
    m_listener->swallow = true;
    m_listener->onBegan = [this](Touch& touch) { return touchBegan(touch); };
    m_listener->onMoved = [this](Touch& touch) { touchMoved(touch); };
    m_listener->onEnded = [this](Touch& touch) { touchEnded(touch); };
    m_listener->onCancelled = [this](Touch& touch) { touchCancelled(touch); };
    addInputListener(m_listener.get());
}

void Button::onEnter() {
    // A clean-up drops the node's listeners; a button that comes back keeps working.
    listen();
    Node::onEnter();
}

void Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled) {
    m_normal = load(normal);
    m_pressedImage = load(pressed);
    m_disabledImage = load(disabled);
    if (!m_sizeFixed) {
        // The base class version is called on purpose: the button's own setContentSize would set
        // m_sizeFixed, and later images could no longer change the size.
        Node::setContentSize(m_normal ? m_normal->size() : Size());
        centreTitle();
    }
}

void Button::setContentSize(Size size) {
    m_sizeFixed = true;
    Node::setContentSize(size);
    centreTitle();
}

Texture* Button::currentTexture() const {
    if (!m_enabled && m_disabledImage) {
        return m_disabledImage.get();
    }
    if (m_pressed && m_pressedImage) {
        return m_pressedImage.get();
    }
    return m_normal.get();
}

void Button::setEnabled(bool enabled) {
    m_enabled = enabled;
    // m_touchId is kept, so a finger already down is still followed to its end. It gives no click
    // unless the button is enabled again before it lifts.
    if (!enabled) {
        m_pressed = false;
    }
}

bool Button::touchBegan(Touch& touch) {
    // A second finger is refused while the first is held; otherwise it would replace the stored id
    // and the first finger's end would be ignored.
    if (!m_enabled || m_touchId >= 0 || !HitTest::accepts(*this, touch.location())) {
        return false;
    }
    m_touchId = touch.id();
    m_pressed = true;
    m_handedOver = false;
    if (TouchInterceptor* interceptor = TouchInterceptor::above(this)) {
        interceptor->interceptBegan(touch);
    }
    return true;
}

void Button::touchMoved(Touch& touch) {
    if (touch.id() != m_touchId) {
        return;
    }
    TouchInterceptor* interceptor = TouchInterceptor::above(this);
    // The flag is only ever set here, never cleared, so a later false from the interceptor does
    // not give the gesture back. touchBegan resets it for the next one.
    if (interceptor && interceptor->interceptMoved(touch)) {
        m_handedOver = true;
    }
    // Sliding off the button releases it and sliding back presses it again, as long as the gesture
    // was not handed over.
    m_pressed = !m_handedOver && m_enabled && HitTest::accepts(*this, touch.location());
}

void Button::touchEnded(Touch& touch) {
    if (touch.id() != m_touchId) {
        return;
    }
    // Held while the callback runs: it may remove the button from its parent.
    Handle<Button> keepAlive(this);
    // Decided before the state is reset and the interceptor runs, as either could change the
    // answer. The callback then finds a button that is no longer pressed and can take a new touch.
    const bool click = !m_handedOver && m_enabled && HitTest::accepts(*this, touch.location());
    m_touchId = -1;
    m_pressed = false;
    if (TouchInterceptor* interceptor = TouchInterceptor::above(this)) {
        interceptor->interceptEnded(touch);
    }
    if (click && m_onClick) {
        // A copy: the callback may replace itself while it runs.
        std::function<void(Button*)> callback = m_onClick;
        callback(this);
    }
}

void Button::touchCancelled(Touch& touch) {
    if (touch.id() != m_touchId) {
        return;
    }
    m_touchId = -1;
    m_pressed = false;
    if (TouchInterceptor* interceptor = TouchInterceptor::above(this)) {
        interceptor->interceptCancelled(touch);
    }
}

// Title setters come through here, so setting just a font or color already creates the label,
// while titleText() leaves a missing one missing.
TextLabel* Button::titleLabel() {
    if (!m_title) {
        m_title = TextLabel::create();
        addChild(m_title.get());
        centreTitle();
    }
    return m_title.get();
}

void Button::setTitleText(const std::string& text) {
    titleLabel()->setText(text);
}

std::string Button::titleText() const {
    return m_title ? m_title->text() : std::string();
}

void Button::setTitleFont(const std::string& fontName) {
    titleLabel()->setFontName(fontName);
}

void Button::setTitleFontSize(float size) {
    titleLabel()->setFontSize(size);
}

void Button::setTitleColor(Color3B color) {
    titleLabel()->setTextColor(color);
}

void Button::centreTitle() {
    if (m_title) {
        const Size size = contentSize();
        m_title->setPosition(size.width * 0.5f, size.height * 0.5f);
    }
}

void Button::draw(Renderer& renderer, const Affine& nodeToWorld, float opacity) {
    Texture* texture = currentTexture();
    if (!texture || !texture->isUsable()) {
        return;
    }
    // The source covers the whole texture in its own pixels and the target is the content size,
    // which is what stretches the image.
    const Rect source(0.0f, 0.0f, static_cast<float>(texture->width()),
                      static_cast<float>(texture->height()));
    renderer.drawTexture(*texture, source, nodeToWorld, contentSize(), Color4F(color(), opacity));
}

} // namespace gc
