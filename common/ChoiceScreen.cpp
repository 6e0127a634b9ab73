/*
 * Carries a selection screen from its construction to the opening of the next one. initScreen()
 * has to run before enter(), which plays its timeline on the loaded tree and ends in the
 * subclass's darkenClosed(). Taps go through choose(), where m_choosing turns further ones away
 * from the start of a zoom until the opening has given its result.
 */
#include "common/ChoiceScreen.h"

#include "common/BRIOManager.h"
#include "common/Navigator.h"
#include "common/SceneCorners.h"
#include "engine/action/CallFunction.h"
#include "engine/action/MoveTo.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/action/Together.h"
#include "engine/render/Sprite.h"
#include "engine/app/Stage.h"
#include "engine/scenefile/SceneFile.h"
#include "engine/scenefile/Timeline.h"
#include "engine/ui/Button.h"

namespace gc::game {

bool ChoiceScreen::initScreen(const char* background, const char* sceneFile) {
    if (!gc::Layer::init()) {
        return false;
    }
    m_visibleSize = gc::Stage::instance().visibleSize();
    const gc::Vec2 centre(m_visibleSize.width / 2.0f, m_visibleSize.height / 2.0f);
    if (gc::Sprite* backdrop = gc::Sprite::create(background)) {
        backdrop->setPosition(centre);
        addChild(backdrop);
    }
    // A file that does not load leaves m_root null and the screen still counts as built, so
    // darkenClosed() must cope with a missing tree.
    m_root = gc::SceneFile::loadNodeTree(sceneFile);
    if (m_root) {
        m_root->setAnchor({0.5f, 0.5f});
        m_root->setPosition(centre);
        addChild(m_root);
    }
    m_progress = BRIOManager::getInstance()->getIntegerForKey("assemble_completed_index");
    return true;
}

void ChoiceScreen::enter(const char* sceneFile) {
    if (gc::Timeline* timeline = m_root ? gc::SceneFile::loadTimeline(sceneFile) : nullptr) {
        timeline->attachTo(m_root);
        timeline->play("entering", false);
        timeline->setLastFrameCallback([this] { darkenClosed(); });
    } else {
        // Without an entry there is nothing to wait for.
        darkenClosed();
    }
}

void ChoiceScreen::addCorners() {
    SceneCorners::addBackButton(this);
    SceneCorners::addCombinedBuildButton(this);
}

void ChoiceScreen::choose(gc::Button* entry, bool isOpen, const char* sound, Zoom zoom,
                          std::function<bool()> open) {
    if (m_choosing) {
        return;
    }
    // A closed entry leaves m_choosing unset, so the player can tap again after the prompt.
    if (!isOpen) {
        BRIOManager::getInstance()->playEffect("sound/pressed.mp3");
        Navigator::current().showBuildPrompt(this);
        return;
    }
    m_choosing = true;
    BRIOManager::getInstance()->playEffect(sound);
    entry->setLocalZOrder(kZoomZOrder);
    entry->setAnchor(zoom.anchor);
    const gc::Vec2 middle(m_visibleSize.width / 2.0f, m_visibleSize.height / 2.0f);
    // Both actions last equally long and run together; the opening waits in the sequence until
    // they are done.
    auto* grow = gc::Together::create(
        {gc::ScaleTo::create(kZoomSeconds, zoom.scale), gc::MoveTo::create(kZoomSeconds, middle)});
    // The result becomes the flag: true keeps further taps blocked while the next screen comes,
    // false frees the choice again.
    auto* opening = gc::CallFunction::create([this, open = std::move(open)] { m_choosing = open(); });
    entry->runAction(gc::Sequence::create({grow, opening}));
}

void ChoiceScreen::darkenTree(gc::Node* node) {
    const gc::Color3B c = node->color();
    // The product is computed as int, so it cannot overflow the channel, and the division rounds
    // down: 200 * 50 / 255 gives 39. A second pass would darken further, from 39 to 7, so a tree
    // should go through here once.
    const auto dim = [](uint8_t channel, uint8_t by) { return static_cast<uint8_t>(channel * by / 255); };
    node->setColor({dim(c.r, kClosedTint.r), dim(c.g, kClosedTint.g), dim(c.b, kClosedTint.b)});
    for (const gc::Handle<gc::Node>& child : node->children()) {
        darkenTree(child.get());
    }
}

} // namespace gc::game
