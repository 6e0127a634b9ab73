/*
 * Takes the pause and game-over dialogs through their ways out, the sound switch and the keeping
 * of the best score. Most tests put a dialog on the scene with show, which waits for the panel to
 * settle, then press buttons by name and read the outcome from the recorded delegator reports,
 * events and analytics. Resume and restart first send the panel down for 18 frames and report to
 * the delegator only then, leaving the dialog on the scene. Home changes the scene and reports
 * nothing, even when it interrupts such an exit, which is why the tests count frames closely.
 */
#include "HomeExtrasFixture.h"

#include "coloring/SelectGameScene.h"
#include "home/HomeScene.h"
#include "timed/BRIODelegator.h"
#include "timed/GameOverLayer.h"
#include "timed/PauseLayer.h"
#include "engine/ui/TextLabel.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace gc::game;

namespace {

using gc::Vec2;

// Keeps each report as a pair of layer tag and action in order of arrival, so a test can check
// both what was said and how often.
struct RecordingDelegator : BRIODelegator {
    void onDialogAction(int32_t layerTag, int32_t actionTag) override {
        reports.emplace_back(layerTag, actionTag);
    }
    std::vector<std::pair<int32_t, int32_t>> reports;
};

class TimedDialogsTest : public HomeExtrasFixture {
protected:
    void SetUp() override {
        HomeExtrasFixture::SetUp();
        m_scene = runSceneWithFloor();
        m_visible = gc::Stage::instance().visibleSize();
    }

    // The dialog on the scene, its panel settled in the middle.
    template <class Dialog> Dialog* show(Dialog* dialog) {
        m_scene->addChild(dialog);
        // Outlasts the spring of the panel, so that press can tap right after show.
        step(20);
        return dialog;
    }
    // Goes down two levels, to panel_bg_2 under the panel root and then to the named node under
    // that, and gives null when either is missing.
    static gc::Node* panelNode(VeiledDialogLayer* dialog, const char* name) {
        gc::Node* panel = dialog->panelRoot()->childByName("panel_bg_2");
        return panel ? panel->childByName(name) : nullptr;
    }
    // Adds no waiting of its own, which lets a test press a second button while the panel is going
    // down. The button has to be visible, since a switch keeps its hidden half in the panel as
    // well.
    static void press(VeiledDialogLayer* dialog, const char* name) {
        gc::Node* button = panelNode(dialog, name);
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(button->isVisible()) << name;
        tap(centreOf(*button));
    }
    std::size_t effects() const { return eventsNamed("effect").size(); }
    std::vector<std::string> musicActions() const {
        std::vector<std::string> actions;
        for (const auto& e : eventsNamed("music")) {
            actions.push_back(e["action"].get<std::string>() + " " + e.value("file", ""));
        }
        return actions;
    }
    std::vector<std::string> analyticsSent() const {
        std::vector<std::string> sent;
        for (const auto& args : m_analytics) {
            std::string line;
            for (const auto& a : args) {
                // Once the line has text, a slash goes before each further argument, and an empty
                // text still keeps its place: GAME_OVER, RESTART, an empty text and 0 become
                // GAME_OVER/RESTART//0.
                line += (line.empty() ? "" : "/") + (std::holds_alternative<std::string>(a)
                                                         ? std::get<std::string>(a)
                                                         : std::to_string(std::get<int32_t>(a)));
            }
            sent.push_back(line);
        }
        return sent;
    }

    gc::Scene* m_scene = nullptr;
    gc::Size m_visible;
    RecordingDelegator m_delegator;
};

TEST_F(TimedDialogsTest, ResumeAndRestartGoBackDownAndOnlyThenReportOnce) {
    const struct {
        const char* name;
        std::function<VeiledDialogLayer*(BRIODelegator*)> create;
        const char* button;
        int32_t action;
    } cases[] = {
        {"pause resume", [](BRIODelegator* d) { return PauseLayer::createPauseLayer(d); }, "resume_btn",
         kPauseResume},
        {"pause restart", [](BRIODelegator* d) { return PauseLayer::createPauseLayer(d); }, "restart_btn",
         kPauseRestart},
        {"game over restart", [](BRIODelegator* d) { return GameOverLayer::createGameOverLayer(d); },
         "restart_btn", kGameOverRestart},
    };
    // Resume in the pause dialog and restart in the game-over dialog share the number 100, so an
    // owner of both needs the layer tag to tell them apart.
    EXPECT_EQ(kPauseResume, 100);
    EXPECT_EQ(kPauseRestart, 101);
    EXPECT_EQ(kGameOverRestart, 100);
    for (const auto& c : cases) {
        m_delegator.reports.clear();
        m_events.clear();
        VeiledDialogLayer* dialog = show(c.create(&m_delegator));
        // The tag is given only after creation and must still be the one that the report carries.
        dialog->setTag(42);
        press(dialog, c.button);
        press(dialog, c.button); // again while it goes down
        EXPECT_EQ(effects(), 1u) << c.name;
        // After 17 frames the panel is still on its way; the eighteenth, at 0.3 seconds, brings it
        // down and sends the report.
        step(17);
        EXPECT_TRUE(m_delegator.reports.empty()) << c.name << ": reported before the panel was down";
        step();
        EXPECT_EQ(m_delegator.reports, (std::vector<std::pair<int32_t, int32_t>>{{42, c.action}})) << c.name;
        gc::Node* root = dialog->panelRoot();
        EXPECT_EQ(root->position(), (Vec2{m_visible.width / 2, 0})) << c.name;
        EXPECT_FLOAT_EQ(root->scaleX(), 0.05f) << c.name;
        EXPECT_FLOAT_EQ(root->scaleY(), 0.4f) << c.name;
        // Another second leaves time for a second report from the repeated press, or for a late
        // removal of the dialog, to show itself.
        step(60);
        EXPECT_EQ(dialog->parent(), m_scene) << c.name << ": the owner decides what becomes of it";
        EXPECT_EQ(m_delegator.reports.size(), 1u) << c.name;
        EXPECT_EQ(m_floorTouches, 0) << c.name;
        dialog->removeFromParent();
    }
}

TEST_F(TimedDialogsTest, WithoutADelegatorTheWayOutEndsQuietly) {
    PauseLayer* dialog = show(PauseLayer::create());
    press(dialog, "resume_btn");
    step(30);
    EXPECT_EQ(dialog->parent(), m_scene);
    // The dialog goes on counting as leaving after its panel is down, because nobody has taken it
    // off the scene.
    EXPECT_TRUE(dialog->isLeaving());
}

// An unset music switch counts as on. Two of the cases set music and effects against each other,
// and the button shown follows the music both times.
TEST_F(TimedDialogsTest, PauseShowsTheSoundSwitchByTheMusicSwitchAlone) {
    const struct {
        std::optional<bool> music;
        std::optional<bool> sound;
        bool onShown;
    } cases[] = {
        {std::nullopt, std::nullopt, true},
        {true, false, true},
        {false, true, false},
        {false, false, false},
    };
    for (const auto& c : cases) {
        gc::SettingsStore::instance().remove("IS_MUSIC_ENABLE");
        gc::SettingsStore::instance().remove("IS_SOUND_ENABLE");
        if (c.music) {
            BRIOManager::getInstance()->setBoolForKey("IS_MUSIC_ENABLE", *c.music);
        }
        if (c.sound) {
            BRIOManager::getInstance()->setBoolForKey("IS_SOUND_ENABLE", *c.sound);
        }
        // This dialog is not put on a scene: its buttons already show the right state when create
        // returns.
        gc::Handle<PauseLayer> dialog(PauseLayer::create());
        EXPECT_EQ(panelNode(dialog.get(), "sound_on_btn")->isVisible(), c.onShown);
        EXPECT_EQ(panelNode(dialog.get(), "sound_off_btn")->isVisible(), !c.onShown);
    }
}

TEST_F(TimedDialogsTest, SoundSwitchTurnsMusicAndEffectsOffAndBackOnTogether) {
    BRIOManager* services = BRIOManager::getInstance();
    // Music has to be playing first so that the stop and the later start have a file to name.
    // Clearing the events afterwards keeps this first start out of the comparison.
    services->playBackgroundMusic("sound/game_music.mp3");
    PauseLayer* dialog = show(PauseLayer::createPauseLayer(&m_delegator));
    m_events.clear();

    press(dialog, "sound_on_btn");
    EXPECT_EQ(musicActions(), (std::vector<std::string>{"stop sound/game_music.mp3"}));
    EXPECT_FALSE(services->isMusicEnable());
    EXPECT_FALSE(services->isSoundEnable());
    EXPECT_FALSE(panelNode(dialog, "sound_on_btn")->isVisible());
    EXPECT_TRUE(panelNode(dialog, "sound_off_btn")->isVisible());
    EXPECT_EQ(effects(), 0u) << "switching off is silent";

    // Effects are back on by the time this press sounds, so it is heard, unlike the one that
    // switched them off.
    press(dialog, "sound_off_btn");
    EXPECT_EQ(musicActions(),
              (std::vector<std::string>{"stop sound/game_music.mp3", "start sound/game_music.mp3"}));
    EXPECT_TRUE(services->isMusicEnable());
    EXPECT_TRUE(services->isSoundEnable());
    EXPECT_TRUE(panelNode(dialog, "sound_on_btn")->isVisible());
    EXPECT_FALSE(panelNode(dialog, "sound_off_btn")->isVisible());
    ASSERT_EQ(effects(), 1u);
    EXPECT_EQ(eventsNamed("effect")[0]["file"], "sound/pressed.mp3");

    // Off again: the next button press makes no sound, but still works.
    press(dialog, "sound_on_btn");
    press(dialog, "resume_btn");
    EXPECT_EQ(effects(), 1u);
    // 20 frames outlast the 18 of the exit, so the report must have arrived.
    step(20);
    EXPECT_EQ(m_delegator.reports.size(), 1u);
}

TEST_F(TimedDialogsTest, HomeLeavesForTheHomeSceneWithoutTellingTheDelegatorEvenWhileThePanelGoesDown) {
    const struct {
        const char* name;
        std::function<VeiledDialogLayer*(BRIODelegator*)> create;
        const char* leaving; // pressed first, so that home comes during the 0.3 s exit; or null
    } cases[] = {
        {"pause", [](BRIODelegator* d) { return PauseLayer::createPauseLayer(d); }, nullptr},
        {"game over", [](BRIODelegator* d) { return GameOverLayer::createGameOverLayer(d); }, nullptr},
        {"pause", [](BRIODelegator* d) { return PauseLayer::createPauseLayer(d); }, "resume_btn"},
        {"game over", [](BRIODelegator* d) { return GameOverLayer::createGameOverLayer(d); }, "restart_btn"},
    };
    for (const auto& c : cases) {
        const std::string what = std::string(c.name) + (c.leaving ? " while leaving" : "");
        m_delegator.reports.clear();
        // The home button of the case before has replaced the running scene, and show adds its
        // dialog to m_scene, so that has to point to a fresh one.
        m_scene = runSceneWithFloor();
        step();
        m_events.clear();
        VeiledDialogLayer* dialog = show(c.create(&m_delegator));
        if (c.leaving) {
            press(dialog, c.leaving);
            // Only five of the 18 frames have passed, so the panel is still going down and its
            // report is still to come when home is pressed.
            step(5);
            ASSERT_TRUE(dialog->isLeaving()) << what;
        }
        press(dialog, "home_btn");
        step();
        gc::Scene* running = gc::Stage::instance().runningScene();
        ASSERT_FALSE(running->children().empty()) << what;
        EXPECT_NE(dynamic_cast<HomeScene*>(running->children().front().get()), nullptr) << what;
        // A case that was already leaving has two sounds, one from the button that began the exit
        // and one from home.
        EXPECT_EQ(effects(), c.leaving ? 2u : 1u) << what;
        // The interrupted exit had about 13 frames left, so 40 are enough for a report that
        // outlived the scene to turn up.
        step(40);
        EXPECT_TRUE(m_delegator.reports.empty()) << what;
    }
}

// A picture without a stored best counts as 0, and only a higher score is written. So 9 over 7 is
// stored and 7 over 7 is not, while -4 over none leaves the best at 0 although the score label
// shows -4.
TEST_F(TimedDialogsTest, GameOverKeepsTheBestScoreOfThePictureBeingPlayed) {
    const struct {
        std::optional<int32_t> stored;
        int32_t score;
        const char* shownBest;
        int32_t bestAfter;
        bool written;
    } cases[] = {
        {std::nullopt, 5, "5", 5, true},
        {7, 7, "7", 7, false},
        {7, 3, "7", 7, false},
        {7, 9, "9", 9, true},
        {std::nullopt, 0, "0", 0, false},
        {std::nullopt, -4, "0", 0, false},
    };
    // The dialog finds the key of its best score through this index, so it has to be set before
    // the first dialog gets a score.
    SelectGameScene::s_selectGameIndex = 2;
    // 50 is higher than any score in the table, so a dialog that read this picture's best by
    // mistake would show it.
    BRIOManager::getInstance()->setIntegerForKey("GAME_HIGH_SCORE_1", 50);
    for (const auto& c : cases) {
        gc::SettingsStore::instance().remove("GAME_HIGH_SCORE_2");
        if (c.stored) {
            BRIOManager::getInstance()->setIntegerForKey("GAME_HIGH_SCORE_2", *c.stored);
        }
        // Cleared only after the stored value is in place, so that settingWrites counts nothing
        // but the dialog's own writing.
        m_events.clear();
        m_analytics.clear();
        gc::Handle<GameOverLayer> dialog(GameOverLayer::createGameOverLayer(&m_delegator));
        // This one call fills both labels, stores a new best and sends the analytics line, and the
        // dialog need not be on a scene for it.
        dialog->setScore(c.score, "board");
        const std::string what =
            "score " + std::to_string(c.score) + " over " + (c.stored ? std::to_string(*c.stored) : "none");
        EXPECT_EQ(dynamic_cast<gc::TextLabel*>(panelNode(dialog.get(), "text_score"))->text(),
                  std::to_string(c.score))
            << what;
        EXPECT_EQ(dynamic_cast<gc::TextLabel*>(panelNode(dialog.get(), "text_best"))->text(), c.shownBest)
            << what;
        EXPECT_EQ(BRIOManager::getInstance()->getIntegerForKey("GAME_HIGH_SCORE_2"), c.bestAfter) << what;
        EXPECT_EQ(settingWrites("GAME_HIGH_SCORE_2"), c.written ? 1u : 0u) << what;
        EXPECT_EQ(analyticsSent(),
                  (std::vector<std::string>{"GAME_OVER/ENTER/SCORE/" + std::to_string(c.score)}))
            << what;
    }
    EXPECT_EQ(BRIOManager::getInstance()->getIntegerForKey("GAME_HIGH_SCORE_1"), 50)
        << "another picture's best stays";
    // The key follows the index passed in and not the selected picture, which is still 2 here.
    EXPECT_EQ(GameOverLayer::bestScoreKey(3), "GAME_HIGH_SCORE_3");
}

// Analytics goes out with the press itself, while the delegator's report waits for the panel to be
// down. Removing the dialog five frames into the exit therefore drops the report but not the
// count. No score is set here, so the restart line stands alone.
TEST_F(TimedDialogsTest, RestartIsCountedAtOnceEvenWhenTheDialogGoesBeforeItIsDown) {
    GameOverLayer* dialog = show(GameOverLayer::createGameOverLayer(&m_delegator));
    press(dialog, "restart_btn");
    EXPECT_EQ(analyticsSent(), (std::vector<std::string>{"GAME_OVER/RESTART//0"}));
    step(5);
    dialog->removeFromParent();
    step(30);
    EXPECT_TRUE(m_delegator.reports.empty());
    EXPECT_EQ(analyticsSent().size(), 1u);
}

} // namespace
