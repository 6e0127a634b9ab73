#include "AssemblyJourney.h"

#include <algorithm>
#include <set>

namespace {

class ChoosingJourneyTest : public AssemblyJourney {
protected:
    static std::string previewLabel(const GameRun& run) {
        for (const auto& e : assembleEvents(run)) {
            if (e["action"] == "ASSEMBLEBEGIN") {
                return e["label"];
            }
        }
        return "";
    }
    static int countNamed(const nlohmann::json& node, const std::string& className) {
        int n = node.value("class", "") == className ? 1 : 0;
        if (node.contains("children")) {
            for (const auto& child : node["children"]) {
                n += countNamed(child, className);
            }
        }
        return n;
    }
};

const char* const kButtons[] = {"button_dino", "button_robot", "button_fighter"};
const char* const kPreviews[] = {"preview_sjl.csb", "preview_sjlr.csb", "preview_sjlp.csb"};

// Build n opens once build n - 1 is done. Closed builds darken only when the buttons have come in; each
// tap on one adds a prompt, whose go button opens the build to complete next. The highest open build
// opens itself.
TEST_F(ChoosingJourneyTest, ProgressDecidesWhichBuildsOpenAndWhereThePromptLeads) {
    const struct {
        int progress;
        std::set<int> closed;
        int opened; // by the prompt when a build is closed, else by its own button
    } cases[] = {
        {0, {2, 3}, 1},
        {1, {3}, 2},
        {2, {}, 3},
        {3, {}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("progress " + std::to_string(c.progress));
        std::filesystem::remove_all(data());
        std::string script = "wait 0.5\ntap menu_start\nwait " +
                             seconds(animationSeconds("scene_home.csb", "leaving") + 0.2f) + "\ndump " +
                             file("coming.json") + "\nwait 1.0\ndump " + file("in.json") + "\n";
        for (int n : c.closed) {
            script += std::string("tap ") + kButtons[n - 1] + "\nwait 0.4\n";
        }
        script += "dump " + file("asked.json") + "\n";
        script += c.closed.empty() ? std::string("tap ") + kButtons[c.opened - 1] + "\nwait 0.6\n"
                                   : std::string("tap go_btn\nwait 0.2\n");
        script += "wait 0.2\ndump " + file("opened.json") + "\n";
        const GameRun run = play(script, progress(c.progress));
        ASSERT_EQ(run.exitCode, 0) << run.errors;

        const SceneDump coming = SceneDump::read(file("coming.json"));
        const SceneDump in = SceneDump::read(file("in.json"));
        for (int n = 1; n <= 3; ++n) {
            EXPECT_TRUE(plain(coming.find(kButtons[n - 1]))) << kButtons[n - 1] << " while coming in";
            EXPECT_EQ(darkened(in.find(kButtons[n - 1])), c.closed.count(n) == 1) << kButtons[n - 1];
        }
        // The combined build is offered whatever the progress.
        EXPECT_NE(in.findClass("Five2OneButton"), nullptr);
        // The first closed build asks; the prompt's panel then keeps the taps on the builds under it.
        const int asked = c.closed.empty() ? 0 : 1;
        EXPECT_EQ(countNamed(SceneDump::read(file("asked.json")).root, "PromptLayer"), asked);

        EXPECT_EQ(sceneNames(run), (std::vector<std::string>{"HomeScene", "ChoosingScene", "AssembleScene"}));
        EXPECT_EQ(previewLabel(run), kPreviews[c.opened - 1]);
        // A regular build carries the five-to-one button.
        EXPECT_NE(SceneDump::read(file("opened.json")).findClass("Five2OneButton"), nullptr);

        std::vector<std::string> sounds = {"sound/pressed.mp3"};
        for (int i = 0; i < asked; ++i) {
            sounds.push_back("sound/pressed.mp3");
        }
        sounds.push_back("sound/select_assemble.mp3");
        EXPECT_EQ(effects(run), sounds);
    }
}

// A build starts once: taps during its zoom, on it or on another open build, change nothing.
TEST_F(ChoosingJourneyTest, TapsDuringTheZoomAreIgnored) {
    const GameRun run =
        play(enterBuildSelection() + "tap button_dino\nwait 0.1\ntap button_dino\nwait 0.1\n" +
                 "tap button_robot\nwait 0.8\n",
             progress(1));
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(sceneNames(run), (std::vector<std::string>{"HomeScene", "ChoosingScene", "AssembleScene"}));
    EXPECT_EQ(previewLabel(run), "preview_sjl.csb");
    const std::vector<std::string> sounds = effects(run);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "sound/select_assemble.mp3"), 1);
}

// The shade of the prompt lets the scene's own buttons through: back leads home, the corner button
// into the combined build.
TEST_F(ChoosingJourneyTest, ButtonsUnderThePromptStillWork) {
    const struct {
        const char* button;
        std::vector<std::string> scenes;
        const char* preview;
    } cases[] = {
        {"back_btn", {"HomeScene", "ChoosingScene", "HomeScene"}, ""},
        {"button_purchase", {"HomeScene", "ChoosingScene", "AssembleScene"}, "preview_five2one.csb"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        std::filesystem::remove_all(data());
        const GameRun run =
            play(enterBuildSelection() + "tap button_fighter\nwait 0.4\ntap " + c.button + "\nwait 0.3\n");
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        EXPECT_EQ(sceneNames(run), c.scenes);
        EXPECT_EQ(previewLabel(run), c.preview);
    }
}

} // namespace
