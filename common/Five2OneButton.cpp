/*
 * Shows the corner button from its scene file, keeps its animation looping, and sends a click to
 * the navigator's combined build. A missing timeline or button only drops that part.
 */
#include "common/Five2OneButton.h"

#include "common/BRIOManager.h"
#include "common/Navigator.h"
#include "engine/app/Stage.h"
#include "engine/scenefile/SceneFile.h"
#include "engine/scenefile/Timeline.h"
#include "engine/ui/Button.h"

namespace gc::game {

bool isFive2OneStart = false;

Five2OneButton* Five2OneButton::create() {
    return gc::makeShared<Five2OneButton>();
}

bool Five2OneButton::init() {
    if (!gc::Layer::init()) {
        return false;
    }
    m_visibleSize = gc::Stage::instance().visibleSize();
    m_root = gc::SceneFile::loadNodeTree(kSceneFile);
    // A missing scene file is no failure: the layer stays empty and can still be added and
    // positioned by its owner.
    if (!m_root) {
        return true;
    }
    addChild(m_root);
    if (gc::Timeline* timeline = gc::SceneFile::loadTimeline(kSceneFile)) {
        timeline->attachTo(m_root);
        timeline->play("looping", true);
    }
    if (auto* button = dynamic_cast<gc::Button*>(m_root->childByName("button_purchase"))) {
        // The callback captures nothing, so it does not depend on this layer's lifetime.
        button->setClickCallback([](gc::Button*) {
            BRIOManager::getInstance()->playEffect("sound/pressed.mp3");
            Navigator::current().goToCombinedBuild();
        });
    }
    return true;
}

} // namespace gc::game
