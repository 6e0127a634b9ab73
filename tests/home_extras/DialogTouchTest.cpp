/*
 * Puts ten dialogs from one table through the same touch checks, so that they keep a common
 * behaviour. Each check opens a fresh dialog over the touch-counting floor, steps to a chosen
 * frame, taps, and reads the effects back as one line of text. While the panel springs in, touches
 * on the button and on the veil are both swallowed. Afterwards the panel's body still swallows
 * them, the veil lets them through and the buttons react.
 */
#include "HomeExtrasFixture.h"

#include "assembly/ConfirmLayer.h"
#include "assembly/PromptLayer.h"
#include "coloring/TopCleanAllLayer.h"
#include "coloring/TopCleanLastLayer.h"
#include "home/CommentLayer.h"
#include "home/MoreGameLayer.h"
#include "home/ParentCheckLayer.h"
#include "home/ParentsCornerLayer.h"
#include "timed/GameOverLayer.h"
#include "timed/PauseLayer.h"

#include <gtest/gtest.h>

#include <functional>

using namespace gc::game;

namespace {

using gc::Vec2;

// A row holds a function rather than a dialog because the checks need a new one for each opening.
// The panel is looked up by name under the dialog's panel root, the button anywhere below the
// dialog.
struct Dialog {
    const char* name;
    std::function<VeiledDialogLayer*()> create;
    const char* panel;
    const char* button; // one of its buttons
};

const Dialog kDialogs[] = {
    {"rating", [] { return CommentLayer::create(); }, "panel_bg", "comment_btn"},
    {"more games", [] { return MoreGameLayer::create(); }, "panel_bg", "moregame_btn"},
    {"pause", [] { return PauseLayer::create(); }, "panel_bg_2", "resume_btn"},
    {"result", [] { return GameOverLayer::create(); }, "panel_bg_2", "restart_btn"},
    {"clear all", [] { return TopCleanAllLayer::create(); }, "panel_bg", "go"},
    {"nothing to undo", [] { return TopCleanLastLayer::create(); }, "panel_bg", "cancel"},
    {"build prompt", [] { return PromptLayer::create(); }, "panel_bg", "go_btn"},
    {"build done", [] { return ConfirmLayer::create(); }, "panel_bg", "newform_btn"},
    {"parent check", [] { return ParentCheckLayer::create([] {}); }, "panel_bg", "answer_0"},
    {"parents' corner", [] { return ParentsCornerLayer::create(); }, "panel_bg", "music_on_btn"},
};

// Every dialog over a scene whose floor counts the touches that reach it.
class DialogTouchTest : public HomeExtrasFixture {
protected:
    void SetUp() override {
        HomeExtrasFixture::SetUp();
        // Must follow the base set-up, which switches the gate off.
        gc::SettingsStore::instance().setBool("PARENT_GATE", true);
    }

    // The dialog on a fresh floor, 'frames' after it was added.
    VeiledDialogLayer* open(const Dialog& d, int frames) {
        // The floor's counter belongs to the fixture, not to the scene, so a new floor alone would
        // not start it from zero.
        m_floorTouches = 0;
        gc::Scene* scene = runSceneWithFloor();
        VeiledDialogLayer* dialog = d.create();
        EXPECT_NE(dialog, nullptr) << d.name;
        if (dialog) {
            scene->addChild(dialog);
        }
        step(frames);
        // Drops what opening the dialog itself recorded, so that only the tap counts. The page
        // calls are not reset, so "pages 0" also covers the dialogs tapped earlier in the same
        // test.
        m_events.clear();
        return dialog;
    }
    // What a tap changed: the floor's touches, sounds, pages and settings written.
    std::string changes() const {
        // Joined into one string so that a single failed comparison shows all four counts.
        return "floor " + std::to_string(m_floorTouches) + ", effects " +
               std::to_string(eventsNamed("effect").size()) + ", pages " +
               std::to_string(calls("gotoComment") + calls("gotoDevelopmentWeb")) + ", settings " +
               std::to_string(eventsNamed("setting").size());
    }
};

TEST_F(DialogTouchTest, ATapOnThePanelsBodyReachesNothingAndATapOnTheVeilGoesThrough) {
    for (const Dialog& d : kDialogs) {
        VeiledDialogLayer* dialog = open(d, 20);
        ASSERT_NE(dialog, nullptr);
        gc::Node* panel = dialog->panelRoot()->childByName(d.panel);
        ASSERT_NE(panel, nullptr) << d.name;
        // Low in the panel's frame and at its header's left end: clear of every button and text.
        for (const Vec2 local : {Vec2{panel->contentSize().width / 2, 40}, Vec2{70, 390}}) {
            // Converted from the panel's own units, so the same two spots serve wherever a dialog
            // places its panel.
            tap(panel->toWorld(local));
            EXPECT_EQ(changes(), "floor 0, effects 0, pages 0, settings 0") << d.name;
            EXPECT_NE(dialog->parent(), nullptr) << d.name << ": the dialog stays";
        }
        // The corner of the screen lies on the veil only.
        tap({4, 4});
        // Exactly one: the corner tap arrived and the two taps on the body before it did not.
        EXPECT_EQ(m_floorTouches, 1) << d.name;
    }
}

TEST_F(DialogTouchTest, UntilThePanelHasSprungInNoTouchDoesAnything) {
    for (const Dialog& d : kDialogs) {
        for (int frames : {1, 8, 16}) {
            VeiledDialogLayer* dialog = open(d, frames);
            ASSERT_NE(dialog, nullptr);
            ASSERT_TRUE(dialog->isEntering()) << d.name << " at frame " << frames;
            gc::Node* button = findIn(dialog, d.button);
            ASSERT_NE(button, nullptr) << d.name;
            // Measured in the middle of the entry, so the tap lands where the button is at that
            // frame and its silence is not a miss.
            tap(centreOf(*button));
            tap({4, 4});
            EXPECT_EQ(changes(), "floor 0, effects 0, pages 0, settings 0")
                << d.name << " at frame " << frames;
            EXPECT_NE(dialog->parent(), nullptr) << d.name;
        }
        // Sprung in, the same button works.
        VeiledDialogLayer* dialog = open(d, 19);
        ASSERT_FALSE(dialog->isEntering()) << d.name;
        tap(centreOf(*findIn(dialog, d.button)));
        // A sound or a written setting is enough as a sign of life; what the button goes on to do
        // is not checked here.
        EXPECT_GE(eventsNamed("effect").size() + eventsNamed("setting").size(), 1u) << d.name;
    }
}

} // namespace
