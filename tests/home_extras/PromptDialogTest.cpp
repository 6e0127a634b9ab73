/*
 * Exercises the rating prompt and the more-games prompt, both by hand and through the rule that
 * offers them after completed builds. The two share a dialog base, so the tests of panel and
 * buttons run the same steps over both. Each call of the rule advances two stored counters and may
 * add one prompt to the scene, and the flag set by the rating button silences the rating prompt
 * from then on. Counters and flag live in the settings store and outlast a dialog, so the tests
 * that depend on them reset them before each case.
 */
#include "HomeExtrasFixture.h"

#include "home/BuildPromptRule.h"
#include "home/CommentLayer.h"
#include "home/HomeScene.h"
#include "home/MoreGameLayer.h"
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

using namespace gc::game;

namespace {

using gc::Vec2;

// Creates through the common base class, so that one loop can handle either dialog.
struct Prompt {
    const char* name;
    std::function<VeiledDialogLayer*()> create;
};

// The order matters, because the table of buttons further down picks its prompts from here by
// index.
const Prompt kPrompts[] = {
    {"CommentLayer", [] { return CommentLayer::create(); }},
    {"MoreGameLayer", [] { return MoreGameLayer::create(); }},
};

class PromptDialogTest : public HomeExtrasFixture {
protected:
    void SetUp() override {
        HomeExtrasFixture::SetUp();
        m_scene = runSceneWithFloor();
        m_visible = gc::Stage::instance().visibleSize();
    }

    // Taps a button of the dialog once its panel has settled in the middle.
    void press(VeiledDialogLayer* dialog, const char* button) {
        // The panel needs 18 frames to spring in and the dialog takes no touch until then, so an
        // earlier tap would be lost.
        step(20);
        gc::Node* found = findIn(dialog, button);
        ASSERT_NE(found, nullptr) << button;
        tap(centreOf(*found));
    }
    // A missing prompt becomes "none", so the expected tables can list the builds without one as
    // plain strings.
    static std::string kindOf(const gc::Node* prompt) { return prompt ? prompt->className() : "none"; }

    gc::Scene* m_scene = nullptr;
    gc::Size m_visible;
};

TEST_F(PromptDialogTest, PanelSpringsFromASliverAtTheBottomToTheMiddleOvershootingOnTheWay) {
    for (const Prompt& p : kPrompts) {
        VeiledDialogLayer* dialog = p.create();
        ASSERT_NE(dialog, nullptr) << p.name;
        m_scene->addChild(dialog);
        gc::Node* root = dialog->panelRoot();
        ASSERT_NE(root, nullptr) << p.name;
        // No frame has passed yet, so these are the values from which the spring starts.
        EXPECT_EQ(root->position(), (Vec2{m_visible.width / 2, 0})) << p.name;
        EXPECT_FLOAT_EQ(root->scaleX(), 0.05f) << p.name;
        EXPECT_FLOAT_EQ(root->scaleY(), 0.4f) << p.name;
        float highest = 0;
        for (int frame = 0; frame < 18; ++frame) {
            step();
            // The peak has to be caught on the way, since by the eighteenth frame the panel has
            // come back to exactly the middle.
            highest = std::max(highest, root->position().y);
        }
        EXPECT_GT(highest, m_visible.height / 2 + 1) << p.name << ": no overshoot";
        EXPECT_EQ(root->position(), (Vec2{m_visible.width / 2, m_visible.height / 2})) << p.name;
        EXPECT_FLOAT_EQ(root->scaleX(), 1.0f) << p.name;
        EXPECT_FLOAT_EQ(root->scaleY(), 1.0f) << p.name;
        // The veil is the layer's fill, black; the node itself stays opaque so that the panel does.
        EXPECT_EQ(dialog->color(), (gc::Color3B{0, 0, 0})) << p.name;
        EXPECT_EQ(dialog->opacity(), 255) << p.name;
        EXPECT_EQ(dialog->contentSize(), m_visible) << p.name;
        dialog->removeFromParent();
    }
}

TEST_F(PromptDialogTest, EachButtonSoundsCallsItsPageAndClosesTheDialog) {
    const struct {
        const Prompt& prompt;
        const char* button;
        const char* page; // the activity method called, or null
        bool ratedAfter;
    } cases[] = {
        {kPrompts[0], "comment_btn", "gotoComment", true},
        {kPrompts[0], "back_btn", nullptr, false},
        {kPrompts[1], "moregame_btn", "gotoDevelopmentWeb", false},
        {kPrompts[1], "back_btn", nullptr, false},
    };
    for (const auto& c : cases) {
        // The rating case leaves this flag set, and the cases after it would then read as rated.
        gc::SettingsStore::instance().remove("IS_COMMENT");
        m_calls.clear();
        m_events.clear();
        // The handle keeps the dialog alive once the press has taken it off the scene, so that its
        // parent can still be read.
        gc::Handle<VeiledDialogLayer> dialog(c.prompt.create());
        m_scene->addChild(dialog.get());
        press(dialog.get(), c.button);
        const std::string what = std::string(c.prompt.name) + " " + c.button;
        EXPECT_EQ(dialog->parent(), nullptr) << what;
        ASSERT_EQ(eventsNamed("effect").size(), 1u) << what;
        EXPECT_EQ(eventsNamed("effect")[0]["file"], "sound/pressed.mp3") << what;
        EXPECT_EQ(calls("gotoComment"), c.page && std::string(c.page) == "gotoComment" ? 1 : 0) << what;
        EXPECT_EQ(calls("gotoDevelopmentWeb"), c.page && std::string(c.page) == "gotoDevelopmentWeb" ? 1 : 0)
            << what;
        EXPECT_EQ(CommentLayer::isComment(), c.ratedAfter) << what;
        // Counting belongs to the build rule; opening and answering a dialog directly writes
        // neither counter.
        EXPECT_EQ(settingWrites("COMMENT_COUNT") + settingWrites("MOREGAME_COUNT"), 0u) << what;
        EXPECT_EQ(m_floorTouches, 0) << what << ": the button's touch reached the scene";
    }
}

TEST_F(PromptDialogTest, RatingWithoutTheActivityMethodStillCountsAsRatedAndCloses) {
    // Neither the flag nor the closing may depend on the page opening, so the call is made to find
    // no registered method.
    m_bridge.unregisterMethod(BRIOManager::kActivityClass, "gotoComment", "()V");
    gc::Handle<CommentLayer> dialog(CommentLayer::create());
    m_scene->addChild(dialog.get());
    press(dialog.get(), "comment_btn");
    EXPECT_EQ(dialog->parent(), nullptr);
    EXPECT_EQ(eventsNamed("effect").size(), 1u);
    EXPECT_TRUE(CommentLayer::isComment());
}

TEST_F(PromptDialogTest, HomeMenuOpensBothPromptsStackedAndEachCloseTakesOnlyTheTopOne) {
    gc::Stage::instance().runScene(HomeScene::createScene());
    step(120);
    gc::Node* home = gc::Stage::instance().runningScene()->children().front().get();
    ASSERT_NE(dynamic_cast<HomeScene*>(home), nullptr);
    // Lists the open prompts in child order, which puts the topmost one last.
    const auto prompts = [home] {
        std::vector<std::string> open;
        for (const auto& child : home->children()) {
            if (dynamic_cast<VeiledDialogLayer*>(child.get())) {
                open.emplace_back(child->className());
            }
        }
        return open;
    };
    for (const char* button : {"button_rate", "button_more_game"}) {
        gc::Node* found = findIn(home, button);
        ASSERT_NE(found, nullptr) << button;
        tap(centreOf(*found));
        // A dialog takes no touch while it springs in; the menu button lies outside its panel.
        step(20);
    }
    EXPECT_EQ(prompts(), (std::vector<std::string>{"CommentLayer", "MoreGameLayer"}));
    ASSERT_TRUE(dynamic_cast<VeiledDialogLayer*>(home->children().back().get()))
        << "the prompts lie above everything";

    // Both panels sit in the middle: their back buttons overlap and the upper one takes the tap.
    const Vec2 back = centreOf(*findIn(home->children().back().get(), "back_btn"));
    // The same point serves twice: the first tap closes the more-games prompt on top, and the
    // second then reaches the rating prompt beneath it.
    tap(back);
    EXPECT_EQ(prompts(), (std::vector<std::string>{"CommentLayer"}));
    tap(back);
    EXPECT_TRUE(prompts().empty());
    EXPECT_EQ(calls("gotoComment") + calls("gotoDevelopmentWeb"), 0);
    EXPECT_FALSE(CommentLayer::isComment());
}

// The rating prompt is due on even counts as long as nobody has rated, the more-games prompt on
// multiples of three. Build 6 is both and goes to the rating prompt. After rating, builds 2, 4 and
// 8 show nothing, and build 6 falls to more games.
TEST_F(PromptDialogTest, AfterEachBuildTheCountersAdvanceAndTheRatingPromptWinsOverMoreGames) {
    const struct {
        bool rated;
        std::vector<std::string> prompts; // after builds 1, 2, 3, ...
    } cases[] = {
        {false,
         {"none", "CommentLayer", "MoreGameLayer", "CommentLayer", "none", "CommentLayer", "none",
          "CommentLayer", "MoreGameLayer"}},
        {true,
         {"none", "none", "MoreGameLayer", "none", "none", "MoreGameLayer", "none", "none", "MoreGameLayer"}},
    };
    for (const auto& c : cases) {
        for (const char* key : {"COMMENT_COUNT", "MOREGAME_COUNT", "IS_COMMENT"}) {
            gc::SettingsStore::instance().remove(key);
        }
        if (c.rated) {
            CommentLayer::saveComment();
        }
        for (std::size_t build = 1; build <= c.prompts.size(); ++build) {
            gc::Node* prompt = BuildPromptRule::applyAfterCompletedBuild(m_scene);
            EXPECT_EQ(kindOf(prompt), c.prompts[build - 1])
                << "build " << build << (c.rated ? " after rating" : "");
            if (prompt) {
                EXPECT_EQ(prompt->parent(), m_scene);
                prompt->removeFromParent();
            }
            // Both counters advance with every build, whichever prompt came up and even when none
            // did. A prompt that loses its turn is therefore skipped, not put off: more games
            // loses build 6 and does not come at build 7.
            EXPECT_EQ(gc::SettingsStore::instance().getInt("COMMENT_COUNT"), int(build));
            EXPECT_EQ(gc::SettingsStore::instance().getInt("MOREGAME_COUNT"), int(build));
        }
        EXPECT_EQ(CommentLayer::isComment(), c.rated) << "the rule itself never rates";
    }
}

// A counter advances first and is tested afterwards, and it stops at 2147483647 instead of
// wrapping. That number is odd and leaves 1 when divided by 3, so a full counter brings up no
// prompt of its own. In the second case the comment count moves from 2147483646 to the odd limit
// while the other moves from 2 to 3, which leaves the turn to more games.
TEST_F(PromptDialogTest, CountersThatReachedTheLargestNumberStayThere) {
    constexpr int32_t kLargest = std::numeric_limits<int32_t>::max();
    const struct {
        int32_t comments, moreGames;
        const char* prompt;
    } cases[] = {
        {kLargest, 0, "none"},              // odd count, m = 1
        {kLargest - 1, 2, "MoreGameLayer"}, // c = largest (odd), m = 3
        {1, kLargest, "CommentLayer"},      // c = 2
        {kLargest, kLargest, "none"},       // largest is odd and not a multiple of 3
    };
    for (const auto& c : cases) {
        CommentLayer::saveCommentCount(c.comments);
        MoreGameLayer::saveMoreGameCount(c.moreGames);
        // A rated flag left in the store would silence the rating prompt that the third case
        // expects.
        gc::SettingsStore::instance().remove("IS_COMMENT");
        gc::Node* prompt = BuildPromptRule::applyAfterCompletedBuild(m_scene);
        EXPECT_EQ(kindOf(prompt), c.prompt) << c.comments << " / " << c.moreGames;
        if (prompt) {
            prompt->removeFromParent();
        }
        // The limit is asked for first because adding 1 to it would overflow a signed integer.
        EXPECT_EQ(CommentLayer::getCommentCount(), c.comments == kLargest ? kLargest : c.comments + 1);
        EXPECT_EQ(MoreGameLayer::getMoreGameCount(), c.moreGames == kLargest ? kLargest : c.moreGames + 1);
    }
}

// The rating prompt of build 2 answered one way or the other, then builds 3 to 6.
TEST_F(PromptDialogTest, OnlyTheRatingButtonStopsTheRatingPromptFromComingBack) {
    const struct {
        const char* answer;
        std::vector<std::string> later;
    } cases[] = {
        {"back_btn", {"MoreGameLayer", "CommentLayer", "none", "CommentLayer"}},
        {"comment_btn", {"MoreGameLayer", "none", "none", "MoreGameLayer"}},
    };
    for (const auto& c : cases) {
        for (const char* key : {"COMMENT_COUNT", "MOREGAME_COUNT", "IS_COMMENT"}) {
            gc::SettingsStore::instance().remove(key);
        }
        // Build 1 is neither even nor a multiple of three and brings nothing; the call after it is
        // build 2, which is the rating prompt's turn.
        EXPECT_EQ(BuildPromptRule::applyAfterCompletedBuild(m_scene), nullptr);
        auto* asking = dynamic_cast<CommentLayer*>(BuildPromptRule::applyAfterCompletedBuild(m_scene));
        ASSERT_NE(asking, nullptr);
        // Either answer takes the dialog off the scene, so the pointer is not used again after
        // this press and no removal follows.
        press(asking, c.answer);
        for (std::size_t i = 0; i < c.later.size(); ++i) {
            gc::Node* prompt = BuildPromptRule::applyAfterCompletedBuild(m_scene);
            // Two builds went before, so index 0 is build 3. Build 6 shows the difference best:
            // after the back button the rating prompt takes it, after rating it goes to more
            // games.
            EXPECT_EQ(kindOf(prompt), c.later[i]) << c.answer << ", build " << i + 3;
            if (prompt) {
                prompt->removeFromParent();
            }
        }
    }
}

} // namespace
