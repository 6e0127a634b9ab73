// What each script command does to the stage's input, frame by frame at the fixed step, played the way
// the runner plays it: the journeys time their taps, drags and pinches by it.
#include "tests/TempDir.h"
#include "tests/engine/core/StageFixture.h"

#include "engine/input/KeyCode.h"
#include "engine/input/KeyListener.h"
#include "engine/input/MultiTouchListener.h"
#include "engine/input/Touch.h"
#include "engine/runner/Script.h"
#include "engine/runner/ScriptPlayer.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace gc::test {
namespace {

using Status = ScriptPlayer::Status;
using Log = std::vector<std::string>;

// Records each touch and key event the scene receives as a line of text that starts with the frame
// number, so a whole script can be checked by comparing two lists of strings.
class ScriptPlayerTest : public StageFixture {
protected:
    // The listeners belong to the scene that the base SetUp provides, so they have to be added
    // again each time the stage is rebuilt.
    void SetUp() override {
        StageFixture::SetUp();
        MultiTouchListener* touches = MultiTouchListener::create();
        touches->onBegan = [this](const std::vector<Touch*>& t) { record("began", t); };
        touches->onMoved = [this](const std::vector<Touch*>& t) { record("moved", t); };
        touches->onEnded = [this](const std::vector<Touch*>& t) { record("ended", t); };
        touches->onCancelled = [this](const std::vector<Touch*>& t) { record("cancelled", t); };
        scene()->addInputListener(touches);
        KeyListener* keys = KeyListener::create();
        keys->onPressed = [this](int key) { recordKey("pressed", key); };
        keys->onReleased = [this](int key) { recordKey("released", key); };
        scene()->addInputListener(keys);
    }

    // Plays the script as the runner does, one fixed step a frame, until it ends; m_frames counts the
    // frames that ran.
    Status play(const std::string& text) {
        std::string error;
        std::optional<Script> script = Script::parse(text, error);
        if (!script) {
            ADD_FAILURE() << error;
            return Status::Failed;
        }
        ScriptPlayer player(std::move(*script));
        // The counter goes up only after step(), so input arriving in beforeFrame or during the
        // step is logged under the number of the frame in progress, starting at 0. The limit ends
        // a script that would otherwise run forever.
        for (m_frames = 0; m_frames < kMostFrames;) {
            Status status = player.beforeFrame();
            // A script that ends or fails in beforeFrame runs no further frame. That is why "wait
            // 0" costs nothing and why a tap on an unknown node fails without being counted.
            if (status == Status::Running) {
                step();
                ++m_frames;
                // Commands that need a finished frame report here, after the count has gone up, so
                // a failing shot or dump shows one frame more than a failing tap.
                status = player.afterFrame();
            }
            if (status != Status::Running || player.quitRequested()) {
                // The player is local to this function, so its message is copied out for the tests
                // to read.
                m_error = player.error();
                return status;
            }
        }
        ADD_FAILURE() << "the script did not end";
        return Status::Failed;
    }

    static constexpr int kMostFrames = 1000;
    Log m_log;
    int m_frames = 0;
    std::string m_error;

private:
    void record(const std::string& phase, const std::vector<Touch*>& touches) {
        std::string line = std::to_string(m_frames) + " " + phase;
        for (const Touch* t : touches) {
            char text[64];
            std::snprintf(text, sizeof text, " %d@%.1f,%.1f", t->id(), double(t->location().x),
                          double(t->location().y));
            line += text;
        }
        m_log.push_back(line);
    }
    void recordKey(const std::string& phase, int key) {
        m_log.push_back(std::to_string(m_frames) + " " + phase + (key == KeyCode::Back ? " back" : " other"));
    }
};

// A script with the input and the frame count it must produce. In "tap, wait 0.05, tap" the first
// tap takes frames 0 and 1, the wait frames 2 to 4 and the second tap frames 5 and 6, which makes
// 7 frames.
struct Played {
    const char* what;
    const char* script;
    // For the pinch, each finger stays half the distance from the centre: 20 to 40 means 10 to 20,
    // passing 13.3 and 16.7 on the way, so finger 1 goes from x 90 through 86.7 and 83.3 to 80.
    Log log;    // "<frame> <phase> <finger>@<x>,<y>..." in the frame the input arrived
    int frames; // frames run until the script ended
};

// Drags and pinches of 0.05 s take three steps: moves at 1/3, 2/3 and the end, then the lift.
const Played kPlayed[] = {
    {"a wait takes its seconds in steps", "wait 0.05", {}, 3},
    {"a wait of nothing takes no frame",
     "wait 0\ntap 10 20",
     {"0 began 0@10.0,20.0", "1 ended 0@10.0,20.0"},
     2},
    {"a tap lands in one frame and lifts in the next",
     "tap 10 20\nwait 0.05\ntap 5 5",
     {"0 began 0@10.0,20.0", "1 ended 0@10.0,20.0", "5 began 0@5.0,5.0", "6 ended 0@5.0,5.0"},
     7},
    {"a drag moves in even steps and lifts at its end",
     "drag 0 0 30 0 0.05",
     {"0 began 0@0.0,0.0", "1 moved 0@10.0,0.0", "2 moved 0@20.0,0.0", "3 moved 0@30.0,0.0",
      "4 ended 0@30.0,0.0"},
     5},
    {"a pinch moves two fingers about its centre",
     "pinch 100 50 20 40 0.05",
     {"0 began 1@90.0,50.0 2@110.0,50.0", "1 moved 1@86.7,50.0 2@113.3,50.0",
      "2 moved 1@83.3,50.0 2@116.7,50.0", "3 moved 1@80.0,50.0 2@120.0,50.0",
      "4 ended 1@80.0,50.0 2@120.0,50.0"},
     5},
    {"the back key is pressed and released in one frame",
     "key back",
     {"0 pressed back", "0 released back"},
     1},
    {"quit ends the run before the rest",
     "tap 1 1\nquit\ntap 2 2",
     {"0 began 0@1.0,1.0", "1 ended 0@1.0,1.0"},
     2},
};

TEST_F(ScriptPlayerTest, CommandsFeedTheInputFrameByFrame) {
    for (const Played& p : kPlayed) {
        SCOPED_TRACE(p.what);
        // Rebuilds the stage so that no script inherits state from the one before. GoogleTest's
        // own SetUp and TearDown calls still pair up around the loop. The log is cleared after the
        // rebuild, which also drops anything recorded during it.
        TearDown();
        SetUp();
        m_log.clear();
        EXPECT_EQ(play(p.script), Status::Finished) << m_error;
        EXPECT_EQ(m_log, p.log);
        EXPECT_EQ(m_frames, p.frames);
    }
}

TEST_F(ScriptPlayerTest, NamedTargetsAreTheCentresOfVisibleNodes) {
    // A hidden node of the same name comes first in the drawing order and is passed over.
    addNode("to")->setVisible(false);
    Node* from = addNode("from");
    // The target is the position plus half the size: (100, 200) + (20, 10) = (120, 210), and for
    // the other node (305, 105). The drag covers (185, -105) in three moves of about (61.7, -35),
    // hence 181.7, 243.3 and 305 for x.
    from->setPosition(100.0f, 200.0f);
    from->setContentSize({40.0f, 20.0f});
    Node* to = addNode("to");
    to->setPosition(300.0f, 100.0f);
    to->setContentSize({10.0f, 10.0f});
    EXPECT_EQ(play("tap from\ndrag from to 0.05"), Status::Finished) << m_error;
    EXPECT_EQ(m_log, (Log{"0 began 0@120.0,210.0", "1 ended 0@120.0,210.0", "2 began 0@120.0,210.0",
                          "3 moved 0@181.7,175.0", "4 moved 0@243.3,140.0", "5 moved 0@305.0,105.0",
                          "6 ended 0@305.0,105.0"}));
}

struct Failing {
    const char* script;
    std::string error; // what the message says after the line it names
    int frames;        // frames run before the failure
};

TEST_F(ScriptPlayerTest, AFailingCommandStopsTheRunNamingItsLine) {
    Node* hidden = addNode("hidden");
    hidden->setVisible(false);
    // The frame counts show when each failure happens. A wait of 0.1 s takes 6 frames, and a drag
    // of 1 s takes 62: one to touch down, 60 moves and one to lift. The command that then fails to
    // find its node adds none.
    const Failing cases[] = {
        {"wait 0.1\ntap nothing", "script line 2 ('tap nothing'): no visible node named 'nothing'", 6},
        {"tap hidden", "script line 1 ('tap hidden'): no visible node named 'hidden'", 0},
        {"drag 1 1 2 2 1\ndrag nothing hidden 1",
         "script line 2 ('drag nothing hidden 1'): no visible node named 'nothing'", 62},
        // No view in this stage: there is no frame to read.
        {"shot x.png", "script line 1 ('shot x.png'): cannot read the frame", 1},
        {"dump /nonexistent-folder/tree.json",
         "script line 1 ('dump /nonexistent-folder/tree.json'): cannot write /nonexistent-folder/tree.json",
         1},
    };
    // The stage is kept between these cases, since play starts its count afresh and overwrites the
    // message when a script ends.
    for (const Failing& f : cases) {
        SCOPED_TRACE(f.script);
        EXPECT_EQ(play(f.script), Status::Failed);
        EXPECT_EQ(m_error, f.error);
        EXPECT_EQ(m_frames, f.frames);
    }
}

TEST_F(ScriptPlayerTest, ADumpIsWrittenAfterItsFrame) {
    const TempDir dir;
    const std::string file = dir.file("tree.json");
    addNode("menu_start");
    EXPECT_EQ(play("wait 0.05\ndump " + file), Status::Finished) << m_error;
    // Three frames for the wait and one for the dump, which is written once that frame has run.
    EXPECT_EQ(m_frames, 4);
    std::ifstream in(file);
    // With exceptions turned off, a missing or broken file yields a discarded value, which the
    // next line reports as an ordinary test failure.
    const nlohmann::json tree = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(tree.is_discarded());
    ASSERT_EQ(tree["children"].size(), 1u);
    EXPECT_EQ(tree["children"][0]["name"], "menu_start");
}

} // namespace
} // namespace gc::test
