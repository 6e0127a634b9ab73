/*
 * Plays the game as a child run under short scripts of waits, taps, dumps and shots, then judges
 * it from outside by its exit code, error text, named events, dumped node tree and screenshot.
 * Output paths are written into the script first and read back only after play has returned. The
 * exit code is checked before the events or files, since a failed run would make an empty event
 * list or an absent node look like a result.
 */
#include "GameRun.h"
#include "SceneDump.h"

#include "engine/image/Image.h"
#include "tests/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

namespace fs = std::filesystem;

class HomeJourneyTest : public ::testing::Test {
protected:
    fs::path data() const { return m_work.file("data"); }
    fs::path file(const std::string& name) const { return m_work.file(name); }

    // GoogleTest builds a new fixture for each test, so no test sees settings saved by another.
    // Runs within one test do share data().
    gc::test::TempDir m_work{"gc-home"};
};

TEST_F(HomeJourneyTest, FreshInstallShowsTheMenuWithoutColoringAndStartsTheMusic) {
    const GameRun run = GameRun::play(data(), "wait 0.5\ndump " + file("home.json").string() + "\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;

    const auto views = run.eventsNamed("view");
    ASSERT_EQ(views.size(), 1u);
    // Layout is in design units, not frame pixels. With the height fixed at 768 the scale is 384 /
    // 768 = 0.5, which makes the visible width 512 / 0.5 = 1024.
    EXPECT_EQ(views[0]["frame"], nlohmann::json::array({512, 384}));
    EXPECT_EQ(views[0]["visible"], nlohmann::json::array({1024, 768}));
    EXPECT_EQ(views[0]["policy"], "fixed-height");

    const auto scenes = run.eventsNamed("scene");
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0]["name"], "HomeScene");

    const auto music = run.eventsNamed("music");
    // A single event rules out both a second start and a stop, as either would be listed here too.
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0]["action"], "start");
    EXPECT_EQ(music[0]["file"], "sound/game_music.mp3");

    const auto analytics = run.eventsNamed("analytics");
    ASSERT_EQ(analytics.size(), 1u);
    EXPECT_EQ(analytics[0]["category"], "HomeScene");
    EXPECT_EQ(analytics[0]["action"], "startgame");
    EXPECT_EQ(analytics[0]["label"], "startgame");
    EXPECT_EQ(analytics[0]["value"], 0);

    // A set, because neither the order nor the number of calls matters here. The comparison is
    // still exact, so a call to a third method fails it.
    std::set<std::string> bridged;
    for (const auto& e : run.eventsNamed("bridge")) {
        bridged.insert(e["method"].get<std::string>());
    }
    EXPECT_EQ(bridged, (std::set<std::string>{"analytics", "setLoadingHide"}));

    const SceneDump dump = SceneDump::read(file("home.json"));
    for (const char* name : {"menu", "menu_start", "button_more_game", "button_rate", "button_purchase"}) {
        const auto* node = dump.find(name);
        ASSERT_NE(node, nullptr) << name;
        EXPECT_TRUE((*node)["visible"].get<bool>()) << name;
    }
    // The battle entry must be in the tree but hidden. The null check keeps a renamed or missing
    // node from passing as a hidden one.
    const auto* battle = dump.find("menu_battle");
    ASSERT_NE(battle, nullptr);
    EXPECT_FALSE((*battle)["visible"].get<bool>());
    EXPECT_EQ(dump.findClass("BRIOPortal"), nullptr);
}

TEST_F(HomeJourneyTest, ColoringEntryAppearsOnceAMachineIsBuilt) {
    for (const bool built : {false, true}) {
        // Each run has its own dump file, so the second cannot pass on what the first one wrote.
        // Both use the same data folder, which is why the setting is given explicitly each time,
        // false as well as true.
        const std::string dumpFile = file(built ? "built.json" : "not_built.json").string();
        const GameRun run = GameRun::play(
            data(), "wait 0.1\ndump " + dumpFile + "\n",
            {"--setting", std::string("bool:is_assemble_completed=") + (built ? "true" : "false")});
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        const SceneDump dump = SceneDump::read(dumpFile);
        const auto* battle = dump.find("menu_battle");
        ASSERT_NE(battle, nullptr);
        EXPECT_EQ((*battle)["visible"].get<bool>(), built);
    }
}

TEST_F(HomeJourneyTest, TitleEntersOnceThenLoops) {
    // Six seconds must cover the button's loop, the whole entering animation and at least one loop
    // of the title, hence the three entries required below.
    const GameRun run = GameRun::play(data(), "wait 6\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    std::vector<std::pair<std::string, bool>> played;
    for (const auto& e : run.eventsNamed("animation")) {
        played.emplace_back(e["name"].get<std::string>(), e["loop"].get<bool>());
    }
    // The five-to-one button's own loop starts first, as it is built inside the home scene.
    ASSERT_GE(played.size(), 3u);
    EXPECT_EQ(played[0], std::make_pair(std::string("looping"), true));
    EXPECT_EQ(played[1], std::make_pair(std::string("entering"), false));
    // How many loops follow depends on the length of the run, so only their kind is checked:
    // entering must not come back.
    for (std::size_t i = 2; i < played.size(); ++i) {
        EXPECT_EQ(played[i], std::make_pair(std::string("looping"), true)) << i;
    }
}

TEST_F(HomeJourneyTest, MenuButtonsPlayTheirSound) {
    const GameRun run =
        GameRun::play(data(), "wait 2\ntap button_rate\nwait 0.4\ntap button_more_game\nwait 0.1\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const auto effects = run.eventsNamed("effect");
    // One effect for each of the two taps; a silent button would leave only one event.
    ASSERT_EQ(effects.size(), 2u);
    for (const auto& e : effects) {
        EXPECT_EQ(e["file"], "sound/pressed.mp3");
    }
}

TEST_F(HomeJourneyTest, MusicSwitchedOffStaysSilent) {
    // The setting is passed at start, so it is in force before the home scene would begin its
    // music.
    const GameRun run = GameRun::play(data(), "wait 0.2\n", {"--setting", "bool:IS_MUSIC_ENABLE=false"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_TRUE(run.eventsNamed("music").empty());
}

// The frame as the player sees it: the menu is drawn over the background, not a blank or a lone picture.
TEST_F(HomeJourneyTest, ScreenshotShowsTheMenuOverTheBackground) {
    const fs::path shot = file("home.png");
    const std::string dumpFile = file("home.json").string();
    // The dump follows the shot with no wait between them, so the box read from it belongs to the
    // picture taken.
    const GameRun run = GameRun::play(data(), "wait 2\nshot " + shot.string() + "\ndump " + dumpFile + "\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const auto image = gc::Image::decodeFile(shot.string());
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width(), 512);
    ASSERT_EQ(image->height(), 384);

    // Every second pixel in both directions is packed as 0xRRGGBB, without alpha: r 1, g 2, b 3
    // gives 0x010203. A blank frame would leave one entry in the set.
    std::set<uint32_t> colors;
    for (int y = 0; y < image->height(); y += 2) {
        for (int x = 0; x < image->width(); x += 2) {
            const gc::Color4B c = image->pixel(x, y);
            colors.insert((uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b);
        }
    }
    EXPECT_GT(colors.size(), 200u) << "the frame looks blank";

    // Where the start button is, the frame must differ from the bare background.
    const auto background = gc::Image::decodeFile(std::string(GC_SOURCE_DIR) + "/assets/game/background.jpg");
    ASSERT_TRUE(background);
    const SceneDump dump = SceneDump::read(dumpFile);
    const auto* start = dump.find("menu_start");
    ASSERT_NE(start, nullptr);
    // The box holds left, bottom, width and height in design units, with y counted upwards.
    const auto& box = (*start)["box"];
    const float scale = 0.5f; // 1024 x 768 design units on a 512 x 384 frame
    // The background is taken as centred on the design area, with the excess cut off equally at
    // both sides. A picture 1136 wide would give (1136 - 1024) / 2 = 56, so design x 0 falls on
    // its column 56.
    const float bgLeft = (float(background->width()) - 1024.0f) / 2;
    const float bgBottom = (float(background->height()) - 768.0f) / 2;
    double difference = 0;
    int samples = 0;
    // Four design units are two frame pixels, so the samples land on every second pixel of the
    // button.
    for (float y = box[1].get<float>(); y < box[1].get<float>() + box[3].get<float>(); y += 4) {
        for (float x = box[0].get<float>(); x < box[0].get<float>() + box[2].get<float>(); x += 4) {
            // Image rows count from the top and design y from the bottom, so the row is flipped: y
            // 100 becomes 384 - 1 - 50 = 333. The background is read at its own size, so it is
            // shifted but not scaled.
            const gc::Color4B seen = image->pixel(int(x * scale), image->height() - 1 - int(y * scale));
            const gc::Color4B bare =
                background->pixel(int(x + bgLeft), background->height() - 1 - int(y + bgBottom));
            // The three channel differences are added up, so the limit of 30 below means about 10
            // per channel on average.
            difference += std::abs(seen.r - bare.r) + std::abs(seen.g - bare.g) + std::abs(seen.b - bare.b);
            ++samples;
        }
    }
    // An empty box would leave no samples, and the average below would divide by zero.
    ASSERT_GT(samples, 0);
    EXPECT_GT(difference / samples, 30.0) << "no menu drawn where the start button is";
}

TEST_F(HomeJourneyTest, ScriptErrorsNameTheLineAndExitWithTwo) {
    // The first script fails on an unknown command and must name its line; the second is well
    // formed but taps a node that is not there, and must name the node.
    const struct {
        const char* script;
        const char* message;
    } cases[] = {
        {"wait 0.1\nfly away\n", "line 2"},
        {"wait 0.1\ntap no_such_node\n", "no_such_node"},
    };
    for (const auto& c : cases) {
        const GameRun run = GameRun::play(data(), c.script);
        // EXPECT rather than ASSERT, so that the second script is still tried when the first one
        // fails.
        EXPECT_EQ(run.exitCode, 2) << c.script;
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
    }
}

} // namespace
