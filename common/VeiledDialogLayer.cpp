/*
 * Takes a dialog through entering, open and leaving, tracked by two flags. initDialog() starts the
 * panel's spring with m_entering set and installs the touch listeners; a callback at the end of
 * the spring clears the flag. springOut() sets m_leaving for good, sends the panel down and then
 * calls the caller's function, which decides what becomes of the dialog.
 */
#include "common/VeiledDialogLayer.h"

#include "common/BRIOManager.h"
#include "engine/action/CallFunction.h"
#include "engine/action/EaseAction.h"
#include "engine/action/MoveTo.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/action/Together.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchListener.h"
#include "engine/render/Renderer.h"
#include "engine/app/Stage.h"
#include "engine/scenefile/SceneFile.h"
#include "engine/ui/Button.h"

#include <limits>

bool VeiledDialogLayer::initDialog(const std::string& sceneFile) {
    if (!gc::ColorLayer::init(gc::Color4B{0, 0, 0, 255})) {
        return false;
    }
    m_visibleSize = gc::Stage::instance().visibleSize();
    m_root = gc::SceneFile::loadNodeTree(sceneFile);
    // Without a panel only the veil remains: no listener is installed, m_entering stays false, and
    // onButtonClick() finds no button to bind.
    if (!m_root) {
        return true;
    }
    // The root keeps the anchor the file gives it.
    m_root->setScale(kSliverScaleX, kSliverScaleY);
    m_root->setPosition(m_visibleSize.width / 2, 0.0f);
    const gc::Vec2 centre(m_visibleSize.width / 2, m_visibleSize.height / 2);
    auto* grow = gc::Together::create(
        {gc::MoveTo::create(kSpringSeconds, centre), gc::ScaleTo::create(kSpringSeconds, 1.0f)});
    // Back-out shapes the time first, so the panel overshoots the middle a little and settles.
    auto* eased =
        gc::EaseAction::create(gc::EaseAction::create(grow, gc::EaseCurve::SineIn), gc::EaseCurve::BackOut);
    m_entering = true;
    m_root->runAction(
        gc::Sequence::create({eased, gc::CallFunction::create([this] { m_entering = false; })}));
    addChild(m_root);
    keepPanelTouches();
    return true;
}

void VeiledDialogLayer::keepPanelTouches() {
    // Above the panel's buttons: while the panel springs in, nothing of the dialog or beneath it hears a
    // touch that begins.
    gc::Node* shield = gc::Node::create();
    gc::TouchListener* entering = gc::TouchListener::create();
    entering->swallow = true;
    // The flag is read at each touch, so the shield can stay in place after the spring: it then
    // declines touches and they go on to the buttons.
    entering->onBegan = [this](gc::Touch&) { return m_entering; };
    shield->addInputListener(entering);
    addChild(shield, std::numeric_limits<int>::max());
    // The layer's own listener is asked after its children, so the panel's buttons take their touches
    // first and the panel keeps the rest of the ones on it.
    gc::TouchListener* panel = gc::TouchListener::create();
    panel->swallow = true;
    panel->onBegan = [this](gc::Touch& touch) { return isOnPanel(touch.location()); };
    addInputListener(panel);
}

bool VeiledDialogLayer::isOnPanel(gc::Vec2 world) const {
    if (!m_root) {
        return false;
    }
    for (const gc::Handle<gc::Node>& child : m_root->children()) {
        // Each visible child's own rectangle is mapped into world space, so the test follows the
        // panel's scale and position while it moves. Hidden children do not count.
        if (child->isVisible() &&
            child->nodeToWorld().apply(gc::Rect({}, child->contentSize())).contains(world)) {
            return true;
        }
    }
    return false;
}

void VeiledDialogLayer::draw(gc::Renderer& renderer, const gc::Affine& nodeToWorld, float opacity) {
    // The veil's share multiplies the opacity handed in: 180 / 255 is about 0.71, so a node at
    // half opacity draws its fill at about 0.35.
    renderer.drawSolidRect(nodeToWorld, contentSize(),
                           gc::Color4F(color(), opacity * (kVeilOpacity / 255.0f)));
}

gc::Node* VeiledDialogLayer::panelChild(const char* panel, const char* name) const {
    gc::Node* holder = m_root ? m_root->childByName(panel) : nullptr;
    return holder ? holder->childByName(name) : nullptr;
}

gc::Button* VeiledDialogLayer::panelButton(const char* panel, const char* name) const {
    return dynamic_cast<gc::Button*>(panelChild(panel, name));
}

void VeiledDialogLayer::onButtonClick(const char* panel, const char* name, std::function<void()> action,
                                      WhileLeaving whileLeaving) {
    gc::Button* button = panelButton(panel, name);
    if (!button) {
        return;
    }
    button->setClickCallback([this, whileLeaving, action = std::move(action)](gc::Button*) {
        // The test runs at click time, ahead of the sound, so an ignored click is also silent.
        if (isLeaving() && whileLeaving == WhileLeaving::Ignore) {
            return;
        }
        BRIOManager::getInstance()->playEffect(kClickSound);
        // The action runs last because it may remove the dialog, as TopDialogLayer::close() does.
        action();
    });
}

void VeiledDialogLayer::springOut(std::function<void()> done) {
    m_leaving = true;
    // Stopping the actions below also drops the callback that would have cleared this flag; left
    // set, it would make the shield swallow touches all the way down.
    m_entering = false;
    // With no panel to move, 'done' runs before this method returns, so callers must not count on
    // a delay.
    if (!m_root) {
        done();
        return;
    }
    m_root->stopAllActions();
    auto* shrink = gc::Together::create({gc::MoveTo::create(kSpringSeconds, {m_visibleSize.width / 2, 0.0f}),
                                         gc::ScaleTo::create(kSpringSeconds, kSliverScaleX, kSliverScaleY)});
    // The mirror of the entry: back-in first runs slightly below zero, so the panel pulls a little
    // past the middle before it drops.
    auto* eased =
        gc::EaseAction::create(gc::EaseAction::create(shrink, gc::EaseCurve::SineOut), gc::EaseCurve::BackIn);
    m_root->runAction(gc::Sequence::create({eased, gc::CallFunction::create(std::move(done))}));
}
