#include "../game/GameEnvironment.h"

#include "common/BRIOManager.h"
#include "assembly/AssembleConfig.h"
#include "assembly/AssembleLayer.h"
#include "assembly/AssembleScene.h"
#include "assembly/BuildHint.h"
#include "assembly/BuildRoster.h"
#include "assembly/ChoosingScene.h"
#include "assembly/ConfirmLayer.h"
#include "home/CommentLayer.h"
#include "common/Five2OneButton.h"
#include "home/MoreGameLayer.h"
#include "engine/ui/Button.h"
#include "engine/scene/Scene.h"

using namespace gc::game;

namespace {

// The assembly scene and its dialogs in this process, driven directly where a journey cannot reach:
// openings that fail, presses faster than a frame, and a build told twice that it is over.
class AssembleSceneTest : public GameEnvironment {
protected:
    void SetUp() override {
        GameEnvironment::SetUp();
        ChoosingScene::s_AssembleIndex = 0;
        isFive2OneStart = false;
    }

    static AssembleScene* runningBuild() {
        gc::Scene* scene = gc::Stage::instance().runningScene();
        if (!scene || scene->children().empty()) {
            return nullptr;
        }
        return dynamic_cast<AssembleScene*>(scene->children().front().get());
    }
    template <class T> static int countOf(gc::Node* node) {
        int n = dynamic_cast<T*>(node) ? 1 : 0;
        for (const auto& child : node->children()) {
            n += countOf<T>(child.get());
        }
        return n;
    }
    int writesOf(const std::string& key) const {
        int n = 0;
        for (const auto& e : eventsNamed("setting")) {
            n += e["key"] == key ? 1 : 0;
        }
        return n;
    }
};

// A build whose configuration cannot be read does not open, and leaves the build number and the
// combined-build flag as they were, so the scene the player is on goes on as before.
TEST_F(AssembleSceneTest, ABuildThatCannotOpenChangesNothing) {
    const auto empty = m_dataDir / "no_assets";
    std::filesystem::create_directories(empty);
    gc::ResourceFiles::instance().setRoot(empty.string());

    EXPECT_EQ(AssembleScene::createScene(BuildRoster::configFile(1)), nullptr);
    const struct {
        int number;
        bool combined;
    } before[] = {{2, false}, {3, true}, {0, false}};
    for (const auto& b : before) {
        ChoosingScene::s_AssembleIndex = b.number;
        isFive2OneStart = b.combined;
        EXPECT_FALSE(BuildRoster::openRegular(1));
        EXPECT_FALSE(BuildRoster::openCombined());
        EXPECT_EQ(ChoosingScene::s_AssembleIndex, b.number);
        EXPECT_EQ(isFive2OneStart, b.combined);
        EXPECT_FALSE(gc::Stage::instance().hasPendingScene());
    }
    std::filesystem::remove_all(empty);
}

// The scene switch waits for the next frame: a second press of the next-machine button before it
// must not skip a machine.
TEST_F(AssembleSceneTest, NextMachineOpensOnceHoweverOftenPressedInAFrame) {
    ChoosingScene::s_AssembleIndex = 1;
    gc::Scene* scene = AssembleScene::createScene(BuildRoster::configFile(1));
    ASSERT_NE(scene, nullptr);
    gc::Stage::instance().runScene(scene);
    ConfirmLayer* dialog = ConfirmLayer::create();
    ASSERT_NE(dialog, nullptr);
    runningBuild()->addChild(dialog);
    dialog->buildNextMachine();
    dialog->buildNextMachine();
    dialog->colorThisMachine();
    step();
    ASSERT_NE(runningBuild(), nullptr);
    ASSERT_NE(runningBuild()->config(), nullptr);
    EXPECT_EQ(runningBuild()->config()->getPreview(), "preview_sjlr.csb");
    EXPECT_EQ(ChoosingScene::s_AssembleIndex, 2);
}

// The end of a build is recorded once even if a step reported completion twice.
TEST_F(AssembleSceneTest, TheEndOfABuildCountsOnce) {
    ChoosingScene::s_AssembleIndex = 1;
    gc::Stage::instance().runScene(AssembleScene::createScene(BuildRoster::configFile(1)));
    step();
    AssembleScene* build = runningBuild();
    ASSERT_NE(build, nullptr);
    int steps = 0;
    while (build->config()->hasMoreStep()) {
        build->nextStep();
        ++steps;
        step();
    }
    EXPECT_EQ(steps, 3);
    EXPECT_FALSE(build->isFinished());
    for (int i = 0; i < 3; ++i) {
        build->nextStep();
        step();
    }
    EXPECT_TRUE(build->isFinished());
    EXPECT_EQ(countOf<ConfirmLayer>(build), 1);
    EXPECT_EQ(writesOf("is_assemble_completed"), 1);
    EXPECT_EQ(writesOf("assemble_completed_index"), 1);
    EXPECT_EQ(writesOf("COMMENT_COUNT"), 1);
}

// The hand that helps a stuck child comes after two quiet seconds on the very first step a new player
// sees, the dinosaur's first, and after six everywhere else.
TEST_F(AssembleSceneTest, TheHintComesSoonerOnlyOnTheFirstStepOfTheFirstBuild) {
    const struct {
        const char* what;
        int build; // 0 for the combined one
        int completedBefore;
        std::vector<float> idlePerStep;
    } cases[] = {
        {"the dinosaur on a fresh start", 1, 0, {2.0f, 6.0f, 6.0f}},
        {"the dinosaur again", 1, 1, {6.0f, 6.0f, 6.0f}},
        {"the robot", 2, 1, {6.0f, 6.0f, 6.0f}},
        {"the combined build on a fresh start", 0, 0, {6.0f, 6.0f}},
    };
    for (const auto& c : cases) {
        BRIOManager::getInstance()->setIntegerForKey(AssembleScene::kCompletedIndexKey, c.completedBefore);
        isFive2OneStart = c.build == 0;
        ChoosingScene::s_AssembleIndex = c.build == 0 ? 0 : c.build;
        const char* config = c.build == 0 ? BuildRoster::kCombinedConfig : BuildRoster::configFile(c.build);
        gc::Stage::instance().runScene(AssembleScene::createScene(config));
        step();
        AssembleScene* build = runningBuild();
        ASSERT_NE(build, nullptr) << c.what;
        std::vector<float> idle;
        while (build->config()->hasMoreStep()) {
            build->nextStep();
            step();
            auto* board = dynamic_cast<AssembleLayer*>(build->currentLayer());
            ASSERT_NE(board, nullptr) << c.what;
            ASSERT_NE(board->hint(), nullptr) << c.what;
            idle.push_back(board->hint()->idleSeconds());
        }
        EXPECT_EQ(idle, c.idlePerStep) << c.what;
    }
}

// The completion dialog and a prompt spring up together at the end of a build. At no frame of the
// two entrances does a prompt's button cover the spot where "next machine" comes to rest, so a child
// who taps there early never presses the prompt. Every frame shape (visible area in design units).
TEST_F(AssembleSceneTest, WhileBothSpringUpNoPromptButtonCrossesTheNextMachineSpot) {
    const gc::Size shapes[] = {{1024, 768}, {1792, 768}, {1024, 1821.33f}};
    for (const gc::Size shape : shapes) {
        for (bool rating : {true, false}) {
            SCOPED_TRACE(std::to_string(int(shape.width)) + " x " + std::to_string(int(shape.height)) +
                         (rating ? ", rating" : ", more games"));
            renewEngine();
            gc::Stage::instance().setHeadlessVisibleSize(shape);
            gc::Scene* scene = gc::Scene::create();
            ConfirmLayer* dialog = ConfirmLayer::create();
            VeiledDialogLayer* prompt = rating ? static_cast<VeiledDialogLayer*>(CommentLayer::create())
                                               : static_cast<VeiledDialogLayer*>(MoreGameLayer::create());
            ASSERT_NE(dialog, nullptr);
            ASSERT_NE(prompt, nullptr);
            scene->addChild(dialog);
            scene->addChild(prompt);
            gc::Stage::instance().runScene(scene);
            gc::Node* next = dialog->panelRoot()->childByName("panel_bg")->childByName("newform_btn");
            gc::Node* panel = prompt->panelRoot()->childByName("panel_bg");
            ASSERT_NE(next, nullptr);
            ASSERT_NE(panel, nullptr);
            // The prompt's buttons at every frame of the entrances, and where "next machine" rests.
            std::vector<std::pair<std::string, gc::Rect>> seen;
            for (int frame = 0; frame <= 30; ++frame) {
                for (const auto& child : panel->children()) {
                    if (auto* button = dynamic_cast<gc::Button*>(child.get())) {
                        const gc::Size size = button->contentSize();
                        seen.emplace_back(
                            button->name() + " at frame " + std::to_string(frame),
                            button->nodeToWorld().apply(gc::Rect{0, 0, size.width, size.height}));
                    }
                }
                step();
            }
            const gc::Vec2 spot =
                next->toWorld({next->contentSize().width / 2, next->contentSize().height / 2});
            ASSERT_FALSE(seen.empty());
            for (const auto& [when, box] : seen) {
                EXPECT_FALSE(box.contains(spot)) << when;
            }
        }
    }
}

} // namespace
