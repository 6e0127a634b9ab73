/*
 * Runs the home scene inside the test process on the shared stage and checks its reports over the
 * Java bridge, its layout and what its buttons set off. The fixture installs a bridge that counts
 * calls before any scene is created. The tests then run a scene, step frames until the menu is in
 * place, look nodes up by name and feed touches to the stage's input.
 */
#include "GameEnvironment.h"

#include "common/BRIOManager.h"
#include "common/Five2OneButton.h"
#include "home/HomeScene.h"
#include "engine/scene/Scene.h"
#include "engine/services/DesktopJavaBridge.h"
#include "engine/services/JavaBridge.h"
#include "engine/ui/Button.h"
#include "tests/TestNavigator.h"

using namespace gc::game;

namespace {

class HomeSceneTest : public GameEnvironment {
protected:
    void SetUp() override {
        GameEnvironment::SetUp();
        // The signature is in JNI form: three strings and an int, returning nothing.
        m_bridge.registerMethod(BRIOManager::kActivityClass, "analytics",
                                "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V",
                                [this](const auto&) { ++m_analytics; });
        m_bridge.registerMethod(BRIOManager::kActivityClass, "setLoadingHide", "()V",
                                [this](const auto&) { ++m_loadingHidden; });
        gc::JavaBridge::install(&m_bridge);
    }
    void TearDown() override {
        // The installed pointer refers to a member of this fixture, so it is withdrawn before that
        // member is destroyed.
        gc::JavaBridge::install(nullptr);
        GameEnvironment::TearDown();
    }

    // Needs a running scene. The result is null when the callback is never reached, so callers
    // check it before use.
    gc::Node* find(const std::string& name) {
        gc::Node* found = nullptr;
        gc::Stage::instance().runningScene()->enumerateChildren("//" + name, [&](gc::Node* n) {
            found = n;
            return true;
        });
        return found;
    }

    gc::DesktopJavaBridge m_bridge;
    int m_analytics = 0;
    int m_loadingHidden = 0;
};

TEST_F(HomeSceneTest, ComingHomeAgainReportsAgainAndKeepsTheMusicRunning) {
    gc::Stage::instance().runScene(HomeScene::createScene());
    step(30);
    // The second home replaces the first without a stop in between. Each scene reports once,
    // giving counts of 2, while the music shows a single start for both.
    gc::Stage::instance().replaceScene(HomeScene::createScene());
    step(30);
    EXPECT_EQ(m_analytics, 2);
    EXPECT_EQ(m_loadingHidden, 2);
    const auto music = eventsNamed("music");
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0]["action"], "start");
    EXPECT_EQ(eventsNamed("scene").size(), 2u);
}

TEST_F(HomeSceneTest, MenuSitsTwoThirdsAcrossAndThePurchaseButtonInsideIt) {
    gc::Stage::instance().runScene(HomeScene::createScene());
    step();
    gc::Node* menu = find("menu");
    ASSERT_NE(menu, nullptr);
    const gc::Size visible = gc::Stage::instance().visibleSize();
    // At a visible width of 1024 this is about x = 682.7.
    EXPECT_FLOAT_EQ(menu->position().x, visible.width / 3 + visible.width / 3);
    EXPECT_FLOAT_EQ(menu->position().y, visible.height / 2);
    gc::Node* anchor = menu->childByName("node_purchase");
    ASSERT_NE(anchor, nullptr);
    ASSERT_EQ(anchor->children().size(), 1u);
    EXPECT_NE(dynamic_cast<Five2OneButton*>(anchor->children().front().get()), nullptr);
}

TEST_F(HomeSceneTest, FiveToOneButtonRaisesTheCombinedBuildFlag) {
    gc::Stage::instance().runScene(HomeScene::createScene());
    step(120); // the title and the menu have come in
    auto* purchase = dynamic_cast<gc::Button*>(find("button_purchase"));
    ASSERT_NE(purchase, nullptr);
    // The flag lives outside the fixture and keeps its value from test to test, so it is cleared
    // before the tap that should raise it.
    isFive2OneStart = false;
    // The centre is worked out in the button's own space and then turned into stage coordinates: a
    // 100 x 60 button is touched at its local (50, 30), wherever its parents have moved it.
    const gc::Vec2 centre =
        purchase->toWorld({purchase->contentSize().width / 2, purchase->contentSize().height / 2});
    // Began and ended share touch id 0 and one point, which makes a tap rather than a drag.
    gc::Stage::instance().input().touchBegan(0, centre);
    gc::Stage::instance().input().touchEnded(0, centre);
    EXPECT_TRUE(isFive2OneStart);
    ASSERT_FALSE(eventsNamed("effect").empty());
    EXPECT_EQ(eventsNamed("effect").back()["file"], "sound/pressed.mp3");
}

// The screens find their ways through the installed navigator: with a test's own one, the buttons ask
// it and nothing else switches the scene.
TEST_F(HomeSceneTest, MenuAndCornerButtonsAskTheInstalledNavigator) {
    gc::Stage::instance().runScene(HomeScene::createScene());
    step(120); // the title and the menu have come in
    // Made when the scene is already running, so the buttons have to look the navigator up when
    // they act, not when they are built.
    gc::test::TestNavigator navigator;
    isFive2OneStart = false;
    for (const char* name : {"button_purchase", "menu_start"}) {
        auto* button = dynamic_cast<gc::Button*>(find(name));
        ASSERT_NE(button, nullptr) << name;
        const gc::Vec2 centre =
            button->toWorld({button->contentSize().width / 2, button->contentSize().height / 2});
        gc::Stage::instance().input().touchBegan(0, centre);
        gc::Stage::instance().input().touchEnded(0, centre);
    }
    step(120); // the title sees the player off before the build selection
    EXPECT_EQ(navigator.asked, (std::vector<std::string>{"combined build", "build selection"}));
    // The same button raises this flag in the test above; here the request stops at the test's
    // navigator, so it stays down.
    EXPECT_FALSE(isFive2OneStart);
    EXPECT_EQ(eventsNamed("scene").size(), 1u) << "no scene but home";
}

} // namespace
