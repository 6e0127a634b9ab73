/*
 * Plays whole sessions of the game from text scripts of taps, drags and waits, then judges each
 * run by its recorded events and by scene dumps written along the way. Every test puts its script
 * together from the fixture's helpers, hands it to play, and asserts a zero exit code before
 * looking at scenes, analytics, setting writes or sounds. Saved data outlives a run: the restart
 * test depends on that, while the dialog table wipes the data before each case.
 */
#include "AssemblyJourney.h"
#include "engine/app/FixedStep.h"

#include <algorithm>

namespace {

class BuildJourneyTest : public AssemblyJourney {};

// Walks the tree depth first, adding one for a matching node and then the counts of its children.
// A node without a class reads as an empty name, and one without children ends the recursion.
int countClass(const nlohmann::json& node, const std::string& className) {
    int n = node.value("class", "") == className ? 1 : 0;
    if (node.contains("children")) {
        for (const auto& child : node["children"]) {
            n += countClass(child, className);
        }
    }
    return n;
}

// The first journey of a new player: home, the build selection, the dinosaur from its preview through
// every step, the completion dialog; a restart then finds the progress kept.
TEST_F(BuildJourneyTest, FirstBuildFromHomeIsRecordedAndKeptAcrossARestart) {
    const auto steps = stepsOf("equipments/sjl.xml");
    ASSERT_EQ(steps.size(), 3u);
    // The selection is dumped before the tap, while the locked builds can still be seen. The
    // preview has to be waited out because the drags that follow need the parts of the first step.
    const std::string script = enterBuildSelection() + "dump " + file("choosing.json") +
                               "\ntap button_dino\nwait 0.6\n" + "wait " + seconds(kPreviewSeconds) + "\n" +
                               buildSteps(steps) + "dump " + file("end.json") + "\n";
    const GameRun first = play(script);
    ASSERT_EQ(first.exitCode, 0) << first.errors;

    EXPECT_EQ(sceneNames(first), (std::vector<std::string>{"HomeScene", "ChoosingScene", "AssembleScene"}));
    // The build selection follows the title's leaving, not the press.
    const auto scenes = first.eventsNamed("scene");
    const auto presses = first.eventsNamed("effect");
    // These two stop the test before the indexing below; the scene comparison above only records a
    // failure and runs on.
    ASSERT_GE(scenes.size(), 2u);
    ASSERT_FALSE(presses.empty());
    // Measures from the first sound of the run, the press on the title, to the second scene. The
    // gap must match the length of the leaving animation to within two and a half fixed steps.
    EXPECT_NEAR(scenes[1]["t"].get<double>() - presses[0]["t"].get<double>(),
                animationSeconds("scene_home.csb", "leaving"), 2.5 * gc::kFixedStep);
    const SceneDump choosing = SceneDump::read(file("choosing.json"));
    EXPECT_TRUE(plain(choosing.find("button_dino")));
    EXPECT_TRUE(darkened(choosing.find("button_robot")));
    EXPECT_TRUE(darkened(choosing.find("button_fighter")));

    std::vector<nlohmann::json> expected = {
        {{"action", "ASSEMBLEBEGIN"}, {"label", "preview_sjl.csb"}, {"value", 0}}};
    // Step values count from 1, while the begin and end events carry 0. The three steps asserted
    // above thus give five events with the values 0, 1, 2, 3, 0.
    for (std::size_t i = 0; i < steps.size(); ++i) {
        expected.push_back({{"action", "ASSEMBLESTEP"}, {"label", steps[i].file}, {"value", int(i + 1)}});
    }
    expected.push_back({{"action", "ASSEMBLEEND"}, {"label", "END"}, {"value", 0}});
    EXPECT_EQ(assembleEvents(first), expected);

    // Comparing the whole list also catches a repeated write, which would add a second entry.
    EXPECT_EQ(writes(first, "is_assemble_completed"), (std::vector<nlohmann::json>{true}));
    EXPECT_EQ(writes(first, "assemble_completed_index"), (std::vector<nlohmann::json>{1}));

    // The start, the dinosaur, then each part grabbed and put down.
    std::vector<std::string> sounds = {"sound/pressed.mp3", "sound/select_assemble.mp3"};
    for (const Step& step : steps) {
        for (std::size_t i = 0; i < step.parts.size(); ++i) {
            sounds.push_back("sound/pressed.mp3");
            sounds.push_back("sound/put_down.mp3");
        }
    }
    EXPECT_EQ(effects(first), sounds);

    // The last step stays under the completion dialog; a first build asks for nothing more.
    const SceneDump end = SceneDump::read(file("end.json"));
    EXPECT_EQ(countClass(end.root, "ConfirmLayer"), 1);
    EXPECT_EQ(countClass(end.root, "AssembleLayer"), 1);
    EXPECT_EQ(countClass(end.root, "AssemblePreviewLayer"), 0);
    EXPECT_EQ(countClass(end.root, "CommentLayer") + countClass(end.root, "MoreGameLayer"), 0);
    for (const Step& step : steps) {
        for (const std::string& part : step.parts) {
            EXPECT_EQ(end.find(part), nullptr) << part << " placed and gone";
        }
    }

    // Runs on the data the first session left, so nothing may clear it in between. With build 1
    // stored, the robot turns plain and the fighter stays dark.
    const GameRun restart = play("wait 0.5\ndump " + file("home.json") + "\n" + enterBuildSelection() +
                                 "dump " + file("choosing_again.json") + "\n");
    ASSERT_EQ(restart.exitCode, 0) << restart.errors;
    const SceneDump home = SceneDump::read(file("home.json"));
    ASSERT_NE(home.find("menu_battle"), nullptr);
    EXPECT_TRUE((*home.find("menu_battle"))["visible"].get<bool>());
    const SceneDump again = SceneDump::read(file("choosing_again.json"));
    EXPECT_TRUE(plain(again.find("button_dino")));
    EXPECT_TRUE(plain(again.find("button_robot")));
    EXPECT_TRUE(darkened(again.find("button_fighter")));
}

// The completion dialog after each machine: the next machine or home after the third, or the machine's
// own picture in the coloring scene; the highest build completed never goes down.
TEST_F(BuildJourneyTest, CompletionDialogLeadsOnAndProgressOnlyRises) {
    const struct {
        int storedBefore;
        int build;
        const char* button;
        std::vector<std::string> scenesAfter; // after the assembly scene
        const char* category;                 // of the last analytics event
        const char* label;
        // Empty when the build is not above the stored progress: building 1 with 3 stored writes
        // nothing, while building 2 with 1 stored writes 2.
        std::vector<nlohmann::json> indexWrites;
    } cases[] = {
        {0, 1, "battle_btn", {"GameScene"}, "pavo", "pavo_image_0.png", {1}},
        {1, 2, "newform_btn", {"AssembleScene"}, "ASSEMBLE", "preview_sjlp.csb", {2}},
        {2, 3, "newform_btn", {"HomeScene"}, "HomeScene", "startgame", {3}},
        {3, 3, "battle_btn", {"GameScene"}, "pavo", "pavo_image_2.png", {}},
        {3, 1, "newform_btn", {"AssembleScene"}, "ASSEMBLE", "preview_sjlr.csb", {}},
    };
    // Slot 0 is a filler so that the build number can be the index. Build 2 is sjlr and build 3 is
    // sjlp, which is why finishing build 2 leads to the sjlp preview in the table.
    const char* configs[] = {"", "equipments/sjl.xml", "equipments/sjlr.xml", "equipments/sjlp.xml"};
    const char* buttons[] = {"", "button_dino", "button_robot", "button_fighter"};
    for (const auto& c : cases) {
        SCOPED_TRACE("build " + std::to_string(c.build) + " after " + std::to_string(c.storedBefore) + ", " +
                     c.button);
        // Without this, what the previous case saved would carry over into this one; the starting
        // progress comes in through the arguments to play instead.
        std::filesystem::remove_all(data());
        // The dump comes before the tap on the dialog's button, since that tap leaves the scene.
        // The last wait gives the next scene time to open and log its events.
        const std::string script = enterBuildSelection() + "tap " + buttons[c.build] + "\nwait 0.6\n" +
                                   buildMachine(configs[c.build]) + "dump " + file("end.json") + "\ntap " +
                                   c.button + "\nwait 0.8\n";
        const GameRun run = play(script, progress(c.storedBefore));
        ASSERT_EQ(run.exitCode, 0) << run.errors;

        std::vector<std::string> scenes = {"HomeScene", "ChoosingScene", "AssembleScene"};
        scenes.insert(scenes.end(), c.scenesAfter.begin(), c.scenesAfter.end());
        EXPECT_EQ(sceneNames(run), scenes);
        EXPECT_EQ(countClass(SceneDump::read(file("end.json")).root, "ConfirmLayer"), 1);
        EXPECT_EQ(writes(run, "is_assemble_completed"), (std::vector<nlohmann::json>{true}));
        EXPECT_EQ(writes(run, "assemble_completed_index"), c.indexWrites);

        const auto analytics = run.eventsNamed("analytics");
        ASSERT_FALSE(analytics.empty());
        EXPECT_EQ(analytics.back()["category"], c.category);
        EXPECT_EQ(analytics.back()["label"], c.label);
        // Wrapping the button name in a std::string compares characters; two plain pointers would
        // compare addresses.
        const std::string sound =
            std::string(c.button) == "battle_btn" ? "sound/select_game.mp3" : "sound/select_assemble.mp3";
        EXPECT_EQ(effects(run).back(), sound);
    }
}

// Leaving by the back button in the middle of a build records nothing and ends no build.
TEST_F(BuildJourneyTest, BackButtonMidBuildRecordsNothing) {
    const auto steps = stepsOf("equipments/sjl.xml");
    ASSERT_FALSE(steps.empty());
    ASSERT_FALSE(steps[0].parts.empty());
    const std::string part = steps[0].parts[0];
    // One part is put in place before the tap on back, so the build is under way but not finished
    // when it is left.
    const std::string script = enterBuildSelection() + "tap button_dino\nwait 0.6\nwait " +
                               seconds(kPreviewSeconds) + "\nwait 0.8\ndrag " + part + " " + part +
                               "_dest 0.4\nwait 0.2\ntap back_btn\nwait 0.2\n";
    const GameRun run = play(script);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(sceneNames(run),
              (std::vector<std::string>{"HomeScene", "ChoosingScene", "AssembleScene", "HomeScene"}));
    const auto events = assembleEvents(run);
    // Exactly two events, the beginning and the first step: a later step or an end would make the
    // list longer.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1]["action"], "ASSEMBLESTEP");
    EXPECT_TRUE(writes(run, "is_assemble_completed").empty());
    EXPECT_TRUE(writes(run, "assemble_completed_index").empty());
    EXPECT_TRUE(writes(run, "COMMENT_COUNT").empty());
}

// During a regular build the corner button leaves it for the combined build; the regular one records
// nothing.
TEST_F(BuildJourneyTest, FiveToOneButtonLeavesARegularBuildForTheCombinedOne) {
    const GameRun run =
        play(enterBuildSelection() + "tap button_dino\nwait 0.6\nwait " + seconds(kPreviewSeconds) +
             "\ntap button_purchase\nwait 0.3\ndump " + file("combined.json") + "\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    // The same scene name twice in a row shows that the combined build opens as a new scene rather
    // than inside the running one.
    EXPECT_EQ(sceneNames(run),
              (std::vector<std::string>{"HomeScene", "ChoosingScene", "AssembleScene", "AssembleScene"}));
    const auto events = assembleEvents(run);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back()["action"], "ASSEMBLEBEGIN");
    EXPECT_EQ(events.back()["label"], "preview_five2one.csb");
    EXPECT_EQ(SceneDump::read(file("combined.json")).findClass("Five2OneButton"), nullptr);
    EXPECT_TRUE(writes(run, "assemble_completed_index").empty());
}

} // namespace
