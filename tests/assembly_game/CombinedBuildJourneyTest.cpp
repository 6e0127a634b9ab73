/*
 * Builds the combined machine from the home scene and checks what the run leaves behind: the
 * prompt counters rise while the regular progress stays untouched. The table test seeds the
 * counters through settings and looks for the prompt each row should bring. The other test
 * finishes a combined build and then a regular one in a single run, so that state left over from
 * the first would show in the second.
 */
#include "AssemblyJourney.h"

namespace {

class CombinedBuildJourneyTest : public AssemblyJourney {
protected:
    // Adds the node's own match to those of its whole subtree; a missing class or child list
    // counts as nothing.
    static int countClass(const nlohmann::json& node, const std::string& className) {
        int n = node.value("class", "") == className ? 1 : 0;
        if (node.contains("children")) {
            for (const auto& child : node["children"]) {
                n += countClass(child, className);
            }
        }
        return n;
    }
};

// The combined build from the home scene's corner button records no progress and shows no completion
// dialog, yet counts as a finished build for the rating and more-games prompts.
TEST_F(CombinedBuildJourneyTest, RecordsNoProgressButCountsForThePrompts) {
    // The counters are the values before the build, which adds one to each. From 1 and 1 both
    // become 2 and the rating prompt shows; from 2 and 2 both become 3 and the more-games prompt
    // shows. With the rating already given, the row with 1 and 1 shows neither.
    const struct {
        int commentCount;
        int moreGameCount;
        bool rated;
        const char* prompt; // "" for none
    } cases[] = {
        {0, 0, false, ""},
        {1, 1, false, "CommentLayer"},
        {2, 2, false, "MoreGameLayer"},
        {1, 1, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("count " + std::to_string(c.commentCount) + (c.rated ? ", rated" : ""));
        std::filesystem::remove_all(data());
        const std::string script = "wait 0.5\ntap button_purchase\nwait 0.3\ndump " + file("start.json") +
                                   "\n" + buildMachine("equipments/five2one.xml") + "dump " +
                                   file("end.json") + "\n";
        const GameRun run =
            play(script, {"--setting", "int:COMMENT_COUNT=" + std::to_string(c.commentCount), "--setting",
                          "int:MOREGAME_COUNT=" + std::to_string(c.moreGameCount), "--setting",
                          std::string("bool:IS_COMMENT=") + (c.rated ? "true" : "false")});
        ASSERT_EQ(run.exitCode, 0) << run.errors;

        EXPECT_EQ(sceneNames(run), (std::vector<std::string>{"HomeScene", "AssembleScene"}));
        EXPECT_EQ(SceneDump::read(file("start.json")).findClass("Five2OneButton"), nullptr);
        const auto events = assembleEvents(run);
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.front()["label"], "preview_five2one.csb");
        EXPECT_EQ(events.back()["action"], "ASSEMBLEEND");
        // The two extra events are the beginning and the end, around one event for each step.
        EXPECT_EQ(events.size(), stepsOf("equipments/five2one.xml").size() + 2);

        EXPECT_TRUE(writes(run, "is_assemble_completed").empty());
        EXPECT_TRUE(writes(run, "assemble_completed_index").empty());
        EXPECT_EQ(writes(run, "COMMENT_COUNT"), (std::vector<nlohmann::json>{c.commentCount + 1}));
        EXPECT_EQ(writes(run, "MOREGAME_COUNT"), (std::vector<nlohmann::json>{c.moreGameCount + 1}));

        const SceneDump end = SceneDump::read(file("end.json"));
        EXPECT_EQ(countClass(end.root, "ConfirmLayer"), 0);
        // In the rows with an empty prompt name neither class matches, so both counts must be 0.
        for (const char* prompt : {"CommentLayer", "MoreGameLayer"}) {
            EXPECT_EQ(countClass(end.root, prompt), std::string(prompt) == c.prompt ? 1 : 0) << prompt;
        }
    }
}

// After a combined build, a build opened from the prompt is a regular one again: it carries the corner
// button and its end is recorded.
TEST_F(CombinedBuildJourneyTest, PromptAfterACombinedBuildOpensARegularBuild) {
    // The combined build leaves the progress at none, so the robot is still closed and tapping it
    // brings the prompt. Its go button opens the dinosaur, the build due next, which is why the
    // second machine is built from sjl.xml and the index written is 1.
    const std::string script =
        "wait 0.5\ntap button_purchase\nwait 0.3\n" + buildMachine("equipments/five2one.xml") +
        "tap back_btn\nwait 0.2\n" + enterBuildSelection() +
        "tap button_robot\nwait 0.4\ntap go_btn\nwait 0.4\ndump " + file("regular.json") + "\n" +
        buildMachine("equipments/sjl.xml") + "dump " + file("end.json") + "\n";
    const GameRun run = play(script);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(sceneNames(run), (std::vector<std::string>{"HomeScene", "AssembleScene", "HomeScene",
                                                         "ChoosingScene", "AssembleScene"}));
    EXPECT_NE(SceneDump::read(file("regular.json")).findClass("Five2OneButton"), nullptr);
    EXPECT_EQ(countClass(SceneDump::read(file("end.json")).root, "ConfirmLayer"), 1);
    EXPECT_EQ(writes(run, "is_assemble_completed"), (std::vector<nlohmann::json>{true}));
    EXPECT_EQ(writes(run, "assemble_completed_index"), (std::vector<nlohmann::json>{1}));
    // Two finished builds: the second asks for a rating.
    EXPECT_EQ(countClass(SceneDump::read(file("end.json")).root, "CommentLayer"), 1);
}

} // namespace
