/*
 * Builds the home screen from a scene file and wires its menu to navigation, prompts and the
 * parents' corner. The background, the node tree and the floating buttons are put together in
 * init, while music and animation wait for onEntryFinished. One timeline drives the title through
 * "entering", "looping" and, on start, "leaving", whose last frame opens the build selection.
 * Loaded nodes are checked before use, so a missing button or tree leaves out its feature while
 * the rest still works.
 */
#include "home/HomeScene.h"

#include "common/BRIOManager.h"
#include "common/Navigator.h"
#include "home/BRIOPortal.h"
#include "home/CommentLayer.h"
#include "common/Five2OneButton.h"
#include "home/MoreGameLayer.h"
#include "home/ParentCheckLayer.h"
#include "home/ParentsCornerButton.h"
#include "home/ParentsCornerLayer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/app/Stage.h"
#include "engine/scenefile/SceneFile.h"
#include "engine/scenefile/Timeline.h"
#include "engine/ui/Button.h"

namespace {
constexpr const char* kSceneFile = "scene_home.csb";
constexpr const char* kPressed = "sound/pressed.mp3";

// Gives null for a missing parent, a missing child or a child that is no button, so callers test
// one result for all three cases.
gc::Button* buttonIn(gc::Node* parent, const char* name) {
    return parent ? dynamic_cast<gc::Button*>(parent->childByName(name)) : nullptr;
}
} // namespace

gc::Scene* HomeScene::createScene() {
    return gc::Scene::holding(create());
}

HomeScene* HomeScene::create() {
    return gc::makeShared<HomeScene>();
}

bool HomeScene::init() {
    if (!gc::Layer::init()) {
        return false;
    }
    BRIOManager* services = BRIOManager::getInstance();
    services->analytics("HomeScene", "startgame", "startgame", 0);
    services->hideLoadingImage();

    // Must be set before addParentsCorner, which measures from the top edge with it.
    m_visibleSize = gc::Stage::instance().visibleSize();
    const gc::Vec2 centre(m_visibleSize.width / 2, m_visibleSize.height / 2);

    if (gc::Sprite* background = gc::Sprite::create("background.jpg")) {
        background->setAnchor({0.5f, 0.5f});
        background->setPosition(centre);
        addChild(background);
    }

    // Timeline and node tree come from the same file but load separately, so either may be
    // missing; code that animates checks both.
    m_timeline = gc::SceneFile::loadTimeline(kSceneFile);
    m_root = gc::SceneFile::loadNodeTree(kSceneFile);
    if (m_root) {
        m_root->setAnchor({0.5f, 0.5f});
        m_root->setPosition(centre);
        addChild(m_root);
        gc::Node* menu = m_root->childByName("menu");
        if (menu) {
            // Two thirds across and half way up: in a visible area of 960 by 640 the menu sits at
            // (640, 320), measured in the root's own space.
            menu->setPosition(m_visibleSize.width / 3 + m_visibleSize.width / 3, m_visibleSize.height / 2);
            attachMenuHandlers(menu);
            if (gc::Node* anchor = menu->childByName("node_purchase")) {
                if (Five2OneButton* five2one = Five2OneButton::create()) {
                    anchor->addChild(five2one);
                }
            }
        }
    }
    addParentsCorner();
    showPortalWhenAllBuilt();
    return true;
}

void HomeScene::addParentsCorner() {
    // Two barriers stand in a row: the button reports only a completed hold, and the guard then
    // asks its question before the layer is created.
    ParentsCornerButton* corner = ParentsCornerButton::create([this] {
        ParentCheckLayer::guard([this] {
            if (ParentsCornerLayer* layer = ParentsCornerLayer::create()) {
                addChild(layer);
            }
        });
    });
    if (corner) {
        corner->setName("parents_corner");
        // Heights count from the bottom, so the inset is taken off the height: with 640 visible
        // the centre lies at (64, 576).
        corner->setPosition(kParentsCornerInset, m_visibleSize.height - kParentsCornerInset);
        addChild(corner);
    }
}

void HomeScene::attachMenuHandlers(gc::Node* menu) {
    if (gc::Button* start = buttonIn(menu, "menu_start")) {
        start->setClickCallback([this](gc::Button*) {
            BRIOManager::getInstance()->playEffect(kPressed);
            // Captures nothing, so the timeline can keep it as its callback without relying on
            // this layer's members.
            const auto openBuildSelection = [] { gc::game::Navigator::current().goToBuildSelection(); };
            if (m_timeline && m_root) {
                m_timeline->attachTo(m_root);
                // Plays once without looping; the change of screen hangs on the last frame, so the
                // title has left before the build selection opens.
                m_timeline->play("leaving", false);
                m_timeline->setLastFrameCallback(openBuildSelection);
            } else {
                // Without a title to see off, the build selection opens at once.
                openBuildSelection();
            }
        });
    }
    if (gc::Button* battle = buttonIn(menu, "menu_battle")) {
        // Read when the scene is built: the button stays hidden until a home scene is created
        // after the flag has been set.
        battle->setVisible(BRIOManager::getInstance()->getBoolForKey("is_assemble_completed"));
        battle->setClickCallback([](gc::Button*) {
            BRIOManager::getInstance()->playEffect(kPressed);
            gc::game::Navigator::current().goToPictureSelection();
        });
    }
    if (gc::Button* moreGames = buttonIn(menu, "button_more_game")) {
        moreGames->setClickCallback([this](gc::Button*) {
            BRIOManager::getInstance()->playEffect(kPressed);
            // Opening the prompt by hand goes past BuildPromptRule, so the completed-build
            // counters stay as they are.
            if (MoreGameLayer* prompt = MoreGameLayer::create()) {
                addChild(prompt);
            }
        });
    }
    if (gc::Button* rate = buttonIn(menu, "button_rate")) {
        rate->setClickCallback([this](gc::Button*) {
            BRIOManager::getInstance()->playEffect(kPressed);
            // isComment is not asked here: a player who has already rated can still open the
            // dialog from the menu.
            if (CommentLayer* prompt = CommentLayer::create()) {
                addChild(prompt);
            }
        });
    }
}

void HomeScene::showPortalWhenAllBuilt() {
    // An exact match, not a minimum: an index of 2 or 4 shows no portal.
    if (BRIOManager::getInstance()->getIntegerForKey("assemble_completed_index") != 3) {
        return;
    }
    if (BRIOPortal* portal = BRIOPortal::create("alien.png")) {
        portal->setPosition(100.0f, 100.0f);
        addChild(portal);
    }
}

void HomeScene::onEntryFinished() {
    gc::Layer::onEntryFinished();
    BRIOManager::getInstance()->playBackgroundMusic("sound/game_music.mp3");
    // With the timeline or the tree missing, the music still plays and the title simply stays
    // still.
    if (m_timeline && m_root) {
        m_timeline->attachTo(m_root);
        m_timeline->play("entering", false);
        m_timeline->setLastFrameCallback([this] { onEntered(); });
    }
}

void HomeScene::onEntered() {
    if (m_timeline) {
        // The timeline was already attached to the root in onEntryFinished, so switching to the
        // loop needs no second attachTo.
        m_timeline->play("looping", true);
    }
}
