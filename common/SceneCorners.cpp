/*
 * Adds the two corner buttons to a given scene, which takes them as children. A button whose scene
 * file or node is missing is left out without any report to the caller.
 */
#include "common/SceneCorners.h"

#include "common/BRIOManager.h"
#include "common/Five2OneButton.h"
#include "common/Navigator.h"
#include "engine/app/Stage.h"
#include "engine/scenefile/SceneFile.h"
#include "engine/ui/Button.h"

namespace gc::game {

void SceneCorners::addBackButton(gc::Node* scene) {
    gc::Node* root = gc::SceneFile::loadNodeTree(kBackButtonFile);
    if (!root) {
        return;
    }
    scene->addChild(root);
    if (auto* back = dynamic_cast<gc::Button*>(root->childByName("back_btn"))) {
        // The button itself is moved, within the file's root. Heights count from the bottom: with
        // 640 visible, it lands at (80, 560).
        back->setPosition(kInset, gc::Stage::instance().visibleSize().height - kInset);
        back->setClickCallback([](gc::Button*) {
            BRIOManager::getInstance()->playEffect("sound/pressed.mp3");
            Navigator::current().goHome();
        });
    }
}

void SceneCorners::addCombinedBuildButton(gc::Node* scene) {
    if (Five2OneButton* five2one = Five2OneButton::create()) {
        scene->addChild(five2one);
        const gc::Size visible = gc::Stage::instance().visibleSize();
        // Here the whole layer moves: at 960 by 640 it lands at (880, 560).
        five2one->setPosition(visible.width - kInset, visible.height - kInset);
    }
}

} // namespace gc::game
