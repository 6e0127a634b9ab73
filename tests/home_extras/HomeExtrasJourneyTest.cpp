/*
 * Plays the whole game from scripts of waits, taps and dumps, then judges each run by its exit
 * code, the scene dumps it wrote and the events it recorded. The waits in a script carry the
 * timing: a tap on a dialog's button must come after the panel has sprung in, and a run must
 * outlast the burst for its page call to be seen. Runs within one test share a data directory, so
 * what one stores the next can read.
 */
#include "../game/GameRun.h"
#include "../game/SceneDump.h"

#include "engine/services/SettingsStore.h"
#include "tests/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The ways out of the game as they open without the parent check.
constexpr const char* kOneTap = "bool:PARENT_GATE=false";

// The real program, headless, from the home scene: the portal and the two prompts as a player meets them.
class HomeExtrasJourneyTest : public ::testing::Test {
protected:
    fs::path data() const { return m_work.file("data"); }
    std::string file(const std::string& name) const { return m_work.file(name); }
    // Lists the activity methods in the order they were called, leaving out analytics and
    // setLoadingHide, so that a test can compare the whole list with just the pages it expects.
    static std::vector<std::string> bridged(const GameRun& run) {
        std::vector<std::string> methods;
        for (const auto& e : run.eventsNamed("bridge")) {
            const std::string method = e["method"].get<std::string>();
            if (method != "analytics" && method != "setLoadingHide") {
                methods.push_back(method);
            }
        }
        return methods;
    }

    gc::test::TempDir m_work{"gc-home-extras"};
};

TEST_F(HomeExtrasJourneyTest, AfterTheThirdMachineThePortalSitsLowLeftAndATapOpensTheMakersPage) {
    // The tap comes at 0.5 s and its burst lasts until 1.0 s. The second dump, at 0.9 s, therefore
    // still finds the copy, and the last wait carries the run to 1.1 s, past the page call.
    const std::string script = "wait 0.5\ndump " + file("home.json") + "\ntap 100 100\nwait 0.4\ndump " +
                               file("burst.json") + "\nwait 0.2\n";
    const GameRun run =
        GameRun::play(data(), script, {"--setting", "int:assemble_completed_index=3", "--setting", kOneTap});
    ASSERT_EQ(run.exitCode, 0) << run.errors;

    const SceneDump home = SceneDump::read(file("home.json"));
    const auto* portal = home.findClass("BRIOPortal");
    ASSERT_NE(portal, nullptr);
    // The box holds x, y, width and height, so its centre is the origin plus half the size.
    const auto& box = (*portal)["box"];
    // Wherever the pulse is, the picture stays centred on (100, 100).
    EXPECT_NEAR(box[0].get<float>() + box[2].get<float>() / 2, 100.0f, 0.01f);
    EXPECT_NEAR(box[1].get<float>() + box[3].get<float>() / 2, 100.0f, 0.01f);
    // 30 frames into the pulse the scale is about 0.875, which makes the width about 160 * 0.875 =
    // 140.
    EXPECT_LT(box[2].get<float>(), 160.0f) << "half a second in, the pulse has shrunk it";

    const SceneDump burst = SceneDump::read(file("burst.json"));
    ASSERT_NE(burst.findClass("BRIOPortal"), nullptr);
    EXPECT_FALSE((*burst.findClass("BRIOPortal"))["children"].empty()) << "the copy is still fading";

    EXPECT_EQ(bridged(run), (std::vector<std::string>{"gotoDevelopmentWeb"}));
    const auto page = run.eventsNamed("bridge").back();
    // Half a second of burst after the tap at 0.5 s gives 1.0 s; the hundredth below it leaves
    // room for rounding.
    EXPECT_GE(page["t"].get<double>(), 0.99);
}

TEST_F(HomeExtrasJourneyTest, OtherwiseThereIsNoPortalAndTheCornerIsJustTheBackground) {
    // The neighbours of 3 on both sides. The 0.6 s after the tap is longer than a burst, so a late
    // page call would still be caught.
    for (const char* built : {"2", "4"}) {
        const GameRun run =
            GameRun::play(data(), "wait 0.3\ndump " + file("home.json") + "\ntap 100 100\nwait 0.6\n",
                          {"--setting", std::string("int:assemble_completed_index=") + built});
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        EXPECT_EQ(SceneDump::read(file("home.json")).findClass("BRIOPortal"), nullptr) << built;
        EXPECT_TRUE(bridged(run).empty()) << built;
    }
}

TEST_F(HomeExtrasJourneyTest, RateAndMoreGamesOpenTheirPromptsWhoseButtonsHandOverToTheActivity) {
    // Each prompt gets 0.5 s to spring in before its button is tapped, and the 0.1 s after that
    // tap lets it close before the next dump.
    const std::string script = "wait 1\ntap button_rate\nwait 0.5\ndump " + file("rate.json") +
                               "\ntap comment_btn\nwait 0.1\ndump " + file("rated.json") +
                               "\ntap button_more_game\nwait 0.5\ndump " + file("more.json") +
                               "\ntap moregame_btn\nwait 0.1\ndump " + file("home.json") + "\n";
    const GameRun run = GameRun::play(data(), script, {"--setting", kOneTap});
    ASSERT_EQ(run.exitCode, 0) << run.errors;

    EXPECT_NE(SceneDump::read(file("rate.json")).findClass("CommentLayer"), nullptr);
    EXPECT_EQ(SceneDump::read(file("rated.json")).findClass("CommentLayer"), nullptr);
    EXPECT_NE(SceneDump::read(file("more.json")).findClass("MoreGameLayer"), nullptr);
    const SceneDump home = SceneDump::read(file("home.json"));
    EXPECT_EQ(home.findClass("MoreGameLayer"), nullptr);
    EXPECT_NE(home.find("menu_start"), nullptr);

    EXPECT_EQ(bridged(run), (std::vector<std::string>{"gotoComment", "gotoDevelopmentWeb"}));
    // Other settings may be written during the run, so it is enough that one event sets this key
    // to true.
    bool rated = false;
    for (const auto& e : run.eventsNamed("setting")) {
        rated = rated || (e["key"] == "IS_COMMENT" && e["value"] == true);
    }
    EXPECT_TRUE(rated);
    // One sound for each of the four taps in the script.
    EXPECT_EQ(run.eventsNamed("effect").size(), 4u);
    EXPECT_EQ(run.eventsNamed("scene").size(), 1u) << "the prompts stay on the home scene";
}

TEST_F(HomeExtrasJourneyTest, OnlyTheRatingButtonMarksTheGameRatedInTheStoreTheNextStartReads) {
    // Opens the store's file anew at each call, so it sees what the finished run left on disk and
    // not a value held in memory.
    const auto rated = [this] {
        gc::SettingsStore store((data() / gc::SettingsStore::kFileName).string());
        return store.getBool("IS_COMMENT", false);
    };
    // This run must come first: both use the same data directory, and once the rating button has
    // set the flag, a later run could no longer show that closing the prompt leaves it unset.
    const GameRun closed =
        GameRun::play(data(), "wait 1\ntap button_rate\nwait 0.5\ntap back_btn\nwait 0.1\n");
    ASSERT_EQ(closed.exitCode, 0) << closed.errors;
    EXPECT_TRUE(bridged(closed).empty());
    EXPECT_FALSE(rated());

    const GameRun rating = GameRun::play(
        data(), "wait 1\ntap button_rate\nwait 0.5\ntap comment_btn\nwait 0.1\n", {"--setting", kOneTap});
    ASSERT_EQ(rating.exitCode, 0) << rating.errors;
    EXPECT_EQ(bridged(rating), (std::vector<std::string>{"gotoComment"}));
    EXPECT_TRUE(rated());
}

} // namespace
