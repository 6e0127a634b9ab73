/*
 * Puts a panel from a scene file over a dark veil, springs it in and out, and wires its buttons.
 * initDialog() loads the panel and starts the way in; onButtonClick() looks a button up in that
 * panel, so it has to come after initDialog(). springOut() raises the leaving flag that the wired
 * callbacks test first, so clicks on the way out run no action. When the scene file does not load,
 * the root stays null: lookups yield null, wiring does nothing and springOut() calls its callback
 * at once.
 */
#include "home/VeiledDialogLayer.h"

#include "app/BRIOManager.h"
#include "engine/action/CallFunction.h"
#include "engine/action/EaseAction.h"
#include "engine/action/MoveTo.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/action/Together.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Stage.h"
#include "engine/scenefile/SceneFile.h"
#include "engine/ui/Button.h"

bool VeiledDialogLayer::initDialog(const std::string& sceneFile) {
    if (!gc::ColorLayer::init(gc::Color4B{0, 0, 0, 255})) {
        return false;
    }
    m_visibleSize = gc::Stage::instance().visibleSize();
    m_root = gc::SceneFile::loadNodeTree(sceneFile);
    // A failed load still counts as success, and the layer shows its veil alone.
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
    m_root->runAction(
        gc::EaseAction::create(gc::EaseAction::create(grow, gc::EaseCurve::SineIn), gc::EaseCurve::BackOut));
    addChild(m_root);
    return true;
}

void VeiledDialogLayer::draw(gc::Renderer& renderer, const gc::Affine& nodeToWorld, float opacity) {
    // At full node opacity the fill's alpha is 180 / 255, about 0.71.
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

void VeiledDialogLayer::onButtonClick(const char* panel, const char* name, std::function<void()> action) {
    gc::Button* button = panelButton(panel, name);
    if (!button) {
        return;
    }
    button->setClickCallback([this, action = std::move(action)](gc::Button*) {
        // Tested at click time, since the flag may rise long after the wiring.
        if (isLeaving()) {
            return;
        }
        BRIOManager::getInstance()->playEffect(kClickSound);
        action();
    });
}

void VeiledDialogLayer::springOut(std::function<void()> done) {
    m_leaving = true;
    if (!m_root) {
        done();
        return;
    }
    // A way in that is still running would pull position and scale against the way out.
    m_root->stopAllActions();
    auto* shrink = gc::Together::create({gc::MoveTo::create(kSpringSeconds, {m_visibleSize.width / 2, 0.0f}),
                                         gc::ScaleTo::create(kSpringSeconds, kSliverScaleX, kSliverScaleY)});
    auto* eased =
        gc::EaseAction::create(gc::EaseAction::create(shrink, gc::EaseCurve::SineOut), gc::EaseCurve::BackIn);
    m_root->runAction(gc::Sequence::create({eased, gc::CallFunction::create(std::move(done))}));
}
