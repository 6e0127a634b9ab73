/*
 * A picture button that pulses while idle, shrinks or grows to a pressed scale under a finger, and
 * opens a page when released on it. The pulse starts once the entry has finished. A press replaces
 * it, and a release inside starts it again together with burst(), which enlarges and fades a copy
 * of the picture. The page is asked for only when that copy has finished, through the parent
 * check.
 */
#include "home/BRIOPortal.h"

#include "common/BRIOManager.h"
#include "engine/action/CallFunction.h"
#include "engine/action/FadeTo.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/ScaleBy.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/action/Together.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchListener.h"
#include "engine/render/TextureCache.h"
#include "home/ParentCheckLayer.h"

BRIOPortal* BRIOPortal::create() {
    return gc::makeShared<BRIOPortal>();
}

BRIOPortal* BRIOPortal::create(const std::string& imageName) {
    BRIOPortal* portal = create();
    if (portal) {
        portal->setTexture(gc::TextureCache::instance().get(imageName));
    }
    return portal;
}

BRIOPortal::BRIOPortal() {
    gc::TouchListener* listener = gc::TouchListener::create();
    // A touch that onTouchBegan() accepts goes no further; one outside the portal returns false
    // and is left to others. The callbacks hold a bare pointer to the portal, so the listener must
    // not outlive it.
    listener->swallow = true;
    listener->onBegan = [this](gc::Touch& touch) { return onTouchBegan(touch); };
    listener->onMoved = [this](gc::Touch& touch) { onTouchMoved(touch); };
    listener->onEnded = [this](gc::Touch& touch) { onTouchEnded(touch); };
    addInputListener(listener);
}

void BRIOPortal::onEntryFinished() {
    gc::Sprite::onEntryFinished();
    actionBegin();
}

bool BRIOPortal::containsTouchPoint(const gc::Touch& touch) const {
    const gc::Vec2 at = touch.location();
    const gc::Vec2 origin = toWorld({0.0f, 0.0f});
    const gc::Size size = boundingBox().size;
    // The edges count as inside: with an origin at x 100 and a width of 80, touches from 100 to
    // 180 hit.
    return origin.x <= at.x && at.x <= origin.x + size.width && origin.y <= at.y &&
           at.y <= origin.y + size.height;
}

void BRIOPortal::actionBegin() {
    // Earlier pulses are left running: each one sets the scale as it goes, so the newest is what shows.
    setScale(1.0f);
    auto* pulse = gc::Sequence::create(
        {gc::ScaleBy::create(kPulseSeconds, kPulseShrink), gc::ScaleBy::create(kPulseSeconds, kPulseGrow)});
    runAction(gc::RepeatForever::create(pulse));
}

bool BRIOPortal::onTouchBegan(gc::Touch& touch) {
    if (!containsTouchPoint(touch)) {
        return false;
    }
    // The pulse has to stop first, since it would go on setting the scale against the press
    // animation.
    stopAllActions();
    setScale(1.0f);
    runAction(gc::ScaleTo::create(kPressSeconds, kPressScale));
    return true;
}

// Sliding off brings the pulse back but does not give up the touch: returning and lifting inside
// still counts as a press, though the pressed scale is not restored.
void BRIOPortal::onTouchMoved(gc::Touch& touch) {
    if (!containsTouchPoint(touch)) {
        actionBegin();
    }
}

void BRIOPortal::onTouchEnded(gc::Touch& touch) {
    // A finger lifted off the portal changes nothing: it keeps whatever animation it has.
    if (!containsTouchPoint(touch)) {
        return;
    }
    actionBegin();
    burst();
}

void BRIOPortal::burst() {
    gc::Sprite* copy = gc::Sprite::createWithTexture(texture());
    if (!copy) {
        return;
    }
    const gc::Size size = copy->boundingBox().size;
    // The middle of the portal in its own coordinates, as both show the same texture: a picture of
    // 120 by 80 puts the copy at (60, 40).
    copy->setPosition(size.width / 2, size.height / 2);
    addChild(copy);
    auto* spread = gc::Together::create(
        {gc::ScaleTo::create(kBurstSeconds, kBurstScale), gc::FadeTo::create(kBurstSeconds, 0)});
    // One step removes the copy and asks for the page: removal with clean-up ends this very sequence.
    auto* finish = gc::CallFunction::create([this, copy] {
        copy->removeFromParent(true);
        onActionEnded();
    });
    // Run on the copy and not on the portal, so that a new press, which stops the portal's own
    // actions, does not cut the burst short and lose the page change.
    copy->runAction(gc::Sequence::create({spread, finish}));
}

void BRIOPortal::onActionEnded() {
    // The lambda captures nothing, so it can run later without needing the portal.
    ParentCheckLayer::guard([] { BRIOManager::getInstance()->gotoDevelopmentWebAndroid(); });
}
