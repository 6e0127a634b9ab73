/*
 * Plays scripted visits to the picture selection and checks them from two sides: the scene trees
 * the script dumps to files, and the events the run reports. The helpers read a card's color,
 * count nodes of a class and list the sounds, so the tests can compare whole lists. A run's exit
 * code is asserted before its dumps and events are read, since a failed run may have left them
 * incomplete.
 */
#include "ColoringJourney.h"

#include <set>

namespace {

class PictureSelectionJourneyTest : public ColoringJourney {};

// The result can refer into the dump, so the dump has to outlive it. A card that is not there
// gives a shared null value.
const nlohmann::json& cardIn(const SceneDump& dump, int n) {
    static const nlohmann::json none;
    const auto* card = dump.find("button_" + std::to_string(n));
    return card ? *card : none;
}

// An exact match: a card halfway through a fade is neither darkened nor plain.
bool darkened(const nlohmann::json& card) {
    return card["color"] == nlohmann::json::array({50, 50, 50});
}
// Counts the node itself and everything below it, at any depth; a node without children ends the
// recursion.
std::size_t countClass(const nlohmann::json& node, const std::string& className) {
    std::size_t count = node.value("class", "") == className ? 1 : 0;
    if (const auto children = node.find("children"); children != node.end()) {
        for (const auto& child : *children) {
            count += countClass(child, className);
        }
    }
    return count;
}

bool plain(const nlohmann::json& card) {
    return card["color"] == nlohmann::json::array({255, 255, 255});
}

// Keeps the order of the events, so a comparison checks the sequence as well as the number of
// sounds.
std::vector<std::string> soundsOf(const GameRun& run) {
    std::vector<std::string> sounds;
    for (const auto& e : run.eventsNamed("effect")) {
        sounds.push_back(e["file"].get<std::string>());
    }
    return sounds;
}

// Picture n opens once the n-th build is done. The closed cards darken only when the cards have come
// in; a tap on one sounds and adds the prompt that sends the player to the build; the highest open one
// opens the coloring with its picture.
TEST_F(PictureSelectionJourneyTest, ProgressDecidesWhichCardsDarkenAndWhichOpen) {
    // Progress 1 closes cards 2 and 3 and opens picture 1; progress 4 goes past the last card and
    // still opens picture 3.
    const struct {
        int progress;
        std::set<int> closed;
        int opened; // the picture the last tap opens; 0: none opens
        const char* picture;
    } cases[] = {
        {0, {1, 2, 3}, 0, ""},          {1, {2, 3}, 1, "pavo_image_0.png"}, {2, {3}, 2, "pavo_image_1.png"},
        {3, {}, 3, "pavo_image_2.png"}, {4, {}, 3, "pavo_image_2.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("progress " + std::to_string(c.progress));
        // Each case starts without the files of the case before.
        std::filesystem::remove_all(data());
        // The first dump comes 0.3 s after the tap, with the cards still moving; the second, 0.7 s
        // later, shows them at rest.
        std::string script = "wait 0.5\ntap menu_battle\nwait 0.3\ndump " + file("coming.json") +
                             "\nwait 0.7\ndump " + file("in.json") + "\n";
        if (!c.closed.empty()) {
            // The set is ordered, so this taps the lowest closed card: button_2 for progress 1.
            script += "tap button_" + std::to_string(*c.closed.begin()) + "\nwait 0.6\n";
        }
        script += "dump " + file("prompted.json") + "\n";
        const std::vector<std::string> progress = {
            "--setting", "int:assemble_completed_index=" + std::to_string(c.progress), "--setting",
            "bool:is_assemble_completed=true"};
        const GameRun run = play(script, progress);
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        const SceneDump coming = SceneDump::read(file("coming.json"));
        const SceneDump in = SceneDump::read(file("in.json"));
        for (int n = 1; n <= 3; ++n) {
            EXPECT_TRUE(plain(cardIn(coming, n))) << "card " << n << " while coming in";
            EXPECT_EQ(darkened(cardIn(in, n)), c.closed.count(n) == 1) << "card " << n;
            // The preview on a closed card darkens with it: its picture and the background under it.
            const auto* preview = findBelow(in, "button_" + std::to_string(n), "ColorSprite");
            ASSERT_NE(preview, nullptr);
            EXPECT_EQ(darkened(*preview), c.closed.count(n) == 1) << "preview " << n;
            EXPECT_EQ(darkened((*preview)["children"][0]), c.closed.count(n) == 1)
                << "preview background " << n;
        }

        const std::size_t asked = c.closed.empty() ? 0 : 1;
        EXPECT_EQ(countClass(SceneDump::read(file("prompted.json")).root, "PromptLayer"), asked)
            << "a tap on a closed card asks";
        // One sound for the menu tap and one more for the closed card, if any was tapped: two for
        // progress 0, one for progress 3.
        EXPECT_EQ(soundsOf(run), std::vector<std::string>(1 + asked, "sound/pressed.mp3"));
        EXPECT_EQ(sceneNames(run), (std::vector<std::string>{"HomeScene", "SelectGameScene"}));
        if (!c.opened) {
            continue;
        }

        // The wait of 1.0 s matches the 0.3 and 0.7 s above, so the tap meets cards at rest.
        const GameRun opening = play("wait 0.5\ntap menu_battle\nwait 1.0\ntap button_" +
                                         std::to_string(c.opened) + "\nwait 0.6\n",
                                     progress);
        ASSERT_EQ(opening.exitCode, 0) << opening.errors;
        EXPECT_EQ(soundsOf(opening),
                  (std::vector<std::string>{"sound/pressed.mp3", "sound/select_game.mp3"}));
        const std::vector<std::string> scenes = {"HomeScene", "SelectGameScene", "GameScene"};
        EXPECT_EQ(sceneNames(opening), scenes);
        const auto analytics = opening.eventsNamed("analytics");
        ASSERT_FALSE(analytics.empty());
        EXPECT_EQ(analytics.back()["category"], "pavo");
        // Cards count from 1 and picture files from 0: button_1 reports pavo_image_0.png.
        EXPECT_EQ(analytics.back()["label"], c.picture);
    }
}

// The back tap comes 0.1 s after entering, earlier than the 0.3 s at which the test above still
// finds every card undarkened.
TEST_F(PictureSelectionJourneyTest, BackButtonLeadsHomeWhileTheCardsAreStillComingIn) {
    const GameRun run = play("wait 0.5\ntap menu_battle\nwait 0.1\ntap back_btn\nwait 0.2\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(sceneNames(run), (std::vector<std::string>{"HomeScene", "SelectGameScene", "HomeScene"}));
    const auto effects = run.eventsNamed("effect");
    ASSERT_EQ(effects.size(), 2u);
    EXPECT_EQ(effects[1]["file"], "sound/pressed.mp3");
}

} // namespace
