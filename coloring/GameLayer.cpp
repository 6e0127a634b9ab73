/*
 * Turns finger events into the coloring of one picture. The handlers share m_touchState: a single
 * touch starts a tap if it lands on the canvas, moves turn it into a drag or a pinch, and the lift
 * colors only if the state is still a tap. World positions decide whether a finger is on the
 * canvas, while the color goes to a point converted to picture pixels. s_imageName has to be set
 * before init runs, since the canvas is built from it there.
 */
#include "coloring/GameLayer.h"

#include "coloring/ColorSprite.h"
#include "coloring/PencilButton.h"
#include "engine/input/MultiTouchListener.h"
#include "engine/input/Touch.h"
#include "engine/render/TextureCache.h"
#include "engine/app/Stage.h"
#include "engine/ui/Panel.h"

std::string GameLayer::s_imageName;

GameLayer* GameLayer::create() {
    return gc::makeShared<GameLayer>();
}

bool GameLayer::init() {
    if (!gc::Layer::init()) {
        return false;
    }
    addBackdrop();
    const gc::Size visible = gc::Stage::instance().visibleSize();
    m_centerX = visible.width / 2.0f;
    m_centerY = visible.height / 2.0f;

    gc::MultiTouchListener* listener = gc::MultiTouchListener::create();
    listener->onBegan = [this](const std::vector<gc::Touch*>& touches) { onTouchesBegan(touches); };
    listener->onMoved = [this](const std::vector<gc::Touch*>& touches) { onTouchesMoved(touches); };
    listener->onEnded = [this](const std::vector<gc::Touch*>& touches) { onTouchesEnded(touches); };
    addInputListener(listener);

    m_colorSprite = gc::ColorSprite::createImage(s_imageName.c_str());
    // Without a canvas the layer still comes up; the touch code checks the pointer before using
    // it.
    if (m_colorSprite) {
        m_colorSprite->setName(kCanvasName);
        addChild(m_colorSprite, 0);
        m_colorSprite->setTexture(gc::TextureCache::instance().get(s_imageName));
        m_colorSprite->setPosition(gc::ColorSprite::homePosition());
    }
    return true;
}

void GameLayer::addBackdrop() {
    const gc::Size visible = gc::Stage::instance().visibleSize();
    gc::Panel* backdrop = gc::Panel::create();
    backdrop->setContentSize(visible);
    backdrop->setAnchor({0.5f, 0.5f});
    backdrop->setPosition(visible.width / 2.0f, visible.height / 2.0f);
    backdrop->setBackgroundGradient(kBackdropTop, kBackdropBottom);
    // Only a picture behind the canvas: the fingers must reach the layer's own listener.
    backdrop->setTouchEnabled(false);
    addChild(backdrop, kBackdropZOrder);
}

// The canvas is a child of this layer, so the point is brought into the layer's space before it is
// tested against the box.
bool GameLayer::canvasContains(gc::Vec2 world) const {
    return m_colorSprite && m_colorSprite->boundingBox().contains(toNode(world));
}

void GameLayer::onTouchesBegan(const std::vector<gc::Touch*>& touches) {
    if (touches.empty()) {
        return;
    }
    if (touches.size() > 1) {
        m_touchState = kTouchMulti;
        return;
    }
    const gc::Vec2 location = touches.front()->location();
    m_touchState = canvasContains(location) ? kTouchTap : kTouchNone;
    m_touchBeganPoint = location;
}

void GameLayer::onTouchesMoved(const std::vector<gc::Touch*>& touches) {
    if (touches.empty() || !m_colorSprite) {
        return;
    }
    if (touches.size() > 1) {
        m_touchState = kTouchMulti;
        pinch(*touches.front(), *touches.back());
        return;
    }
    pan(*touches.front());
}

// Only whether the distance grew or shrank counts; with three or more fingers, just the first and
// last are compared. Shrinking needs a scale of at least 1.05, so it stops near 1, while growing
// is still allowed at 10 and can end near 10.05.
void GameLayer::pinch(const gc::Touch& first, const gc::Touch& last) {
    const float before = first.previousLocation().distance(last.previousLocation());
    const float now = first.location().distance(last.location());
    const float scale = m_colorSprite->scale();
    // One step per move event, however far the fingers went: the zoom stays gentle for small hands.
    if (before > now) {
        if (scale >= 1.0f + m_scaleStep) {
            m_colorSprite->setScale(scale - m_scaleStep);
        }
    } else if (before < now) {
        if (scale <= kMaxScale) {
            m_colorSprite->setScale(scale + m_scaleStep);
        }
    }
}

void GameLayer::pan(const gc::Touch& touch) {
    const gc::Vec2 delta = touch.location() - touch.previousLocation();
    if (!canvasContains(touch.location())) {
        m_touchState = kTouchNone;
        return;
    }
    // A small wobble of a finger that means to tap neither pans nor spoils the tap.
    if (m_touchBeganPoint.distance(touch.location()) > kPanThreshold) {
        m_colorSprite->setPosition(m_colorSprite->position() + delta);
        m_touchState = kTouchDrag;
    }
}

void GameLayer::onTouchesEnded(const std::vector<gc::Touch*>& touches) {
    if (m_touchState != kTouchTap || touches.empty() || !m_colorSprite) {
        return;
    }
    PencilButton* pencil = PencilButton::s_currentPencil;
    if (!pencil) {
        return;
    }
    m_colorSprite->dyeingArea(pictureCoordinate(*touches.front()), pencil->getPencilColor());
}

gc::Vec2 GameLayer::pictureCoordinate(const gc::Touch& touch) const {
    if (!m_colorSprite) {
        return {};
    }
    // The view's y-down location mirrored about the canvas's centre line: the canvas's y-up local axis
    // then reads as rows from the picture's top edge.
    const gc::Vec2 mirrored =
        touch.locationInView() + gc::Vec2(0.0f, 2.0f * (m_colorSprite->position().y - m_centerY));
    // With m_centerY 400, an unscaled canvas centred at y 450 and a finger at view y 300, the
    // mirrored y is 300 + 100 = 400. That is 50 below the centre, which gives row 320 - 50 = 270.
    return m_colorSprite->toNode(mirrored);
}
