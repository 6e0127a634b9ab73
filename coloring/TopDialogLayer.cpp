#include "coloring/TopDialogLayer.h"

#include "coloring/GameScene.h"
#include "engine/action/EaseAction.h"
#include "engine/action/MoveTo.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Together.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Stage.h"
#include "engine/scenefile/SceneFile.h"
#include "engine/ui/Button.h"

bool TopDialogLayer::initDialog(const std::string& sceneFile) {
    // The node stays fully opaque, because opacity reaches the children: draw() fades only the veil.
    if (!gc::ColorLayer::init(gc::Color4B{0, 0, 0, 255})) {
        return false;
    }
    const gc::Size visible = gc::Stage::instance().visibleSize();
    const gc::Vec2 centre(visible.width / 2.0f, visible.height / 2.0f);
    m_root = gc::SceneFile::loadNodeTree(sceneFile);
    if (!m_root) {
        return true;
    }
    m_root->setAnchor({0.5f, 0.5f});
    m_root->setPosition(centre);
    m_root->setScale(0.05f, 0.4f);
    m_root->setPosition(visible.width / 2.0f, 0.0f);
    auto* grow = gc::Together::create(
        {gc::MoveTo::create(kEntranceSeconds, centre), gc::ScaleTo::create(kEntranceSeconds, 1.0f)});
    m_root->runAction(
        gc::EaseAction::create(gc::EaseAction::create(grow, gc::EaseCurve::SineIn), gc::EaseCurve::BackOut));
    addChild(m_root);
    return true;
}

void TopDialogLayer::draw(gc::Renderer& renderer, const gc::Affine& nodeToWorld, float opacity) {
    renderer.drawSolidRect(nodeToWorld, contentSize(),
                           gc::Color4F(color(), opacity * (kVeilOpacity / 255.0f)));
}

gc::Button* TopDialogLayer::panelButton(const char* name) const {
    gc::Node* panel = m_root ? m_root->childByName("panel_bg") : nullptr;
    return panel ? dynamic_cast<gc::Button*>(panel->childByName(name)) : nullptr;
}

GameScene* TopDialogLayer::gameScene() const {
    return dynamic_cast<GameScene*>(parent());
}

void TopDialogLayer::close() {
    if (GameScene* scene = gameScene()) {
        scene->mResume();
    }
    removeFromParent(true);
}
