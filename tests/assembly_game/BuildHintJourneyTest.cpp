#include "AssemblyJourney.h"

#include "assembly/BuildHint.h"

#include <map>

using namespace gc::game;

namespace {

class BuildHintJourneyTest : public AssemblyJourney {
protected:
    static bool handShown(const SceneDump& dump) {
        const nlohmann::json* hand = dump.find(BuildHint::kHandName);
        return hand && (*hand)["visible"].get<bool>() && (*hand)["opacity"].get<int>() > 0;
    }
    // Every loose part and outline as the child sees it: box, opacity, visibility.
    static std::map<std::string, nlohmann::json> board(const nlohmann::json& node) {
        std::map<std::string, nlohmann::json> parts;
        collect(node, parts);
        return parts;
    }

private:
    static void collect(const nlohmann::json& node, std::map<std::string, nlohmann::json>& parts) {
        const std::string name = node.value("name", "");
        if (name.rfind("part_", 0) == 0) {
            parts[name] = {node["box"], node["opacity"], node["visible"]};
        }
        if (node.contains("children")) {
            for (const auto& child : node["children"]) {
                collect(child, parts);
            }
        }
    }
};

// The first step of a new player's first build: the hand comes after two quiet seconds; building the
// dinosaur again, after six. The clock starts at a tap on the empty wall above the board. The hand
// leaves every part and outline as it was.
TEST_F(BuildHintJourneyTest, TheHandComesAfterTheQuietTimeAndLeavesTheBoardAsItWas) {
    const struct {
        const char* what;
        int completedBefore;
        float idle;
    } cases[] = {
        {"a fresh start", 0, BuildHint::kFirstStepIdleSeconds},
        {"the dinosaur built before", 1, BuildHint::kIdleSeconds},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(data());
        const std::string script =
            enterBuildSelection() + "tap button_dino\nwait 0.6\nwait " + seconds(kPreviewSeconds) +
            "\ntap 512 700\nwait " + seconds(c.idle - 0.5f) + "\ndump " + file("before.json") + "\nwait " +
            seconds(0.5f + BuildHint::kAppearSeconds + BuildHint::kGlideSeconds / 2) + "\ndump " +
            file("glide.json") + "\nwait " + seconds(BuildHint::kShowingSeconds) + "\ndump " +
            file("after.json") + "\n";
        const GameRun run = play(script, progress(c.completedBefore));
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        const SceneDump before = SceneDump::read(file("before.json"));
        const SceneDump glide = SceneDump::read(file("glide.json"));
        const SceneDump after = SceneDump::read(file("after.json"));
        EXPECT_FALSE(handShown(before));
        EXPECT_TRUE(handShown(glide));
        EXPECT_FALSE(handShown(after));
        EXPECT_EQ((*glide.find(BuildHint::kHandName))["opacity"], 255);
        const auto parts = board(before.root);
        EXPECT_EQ(parts.size(), 4u) << "two loose parts and their outlines";
        EXPECT_EQ(board(glide.root), parts);
        EXPECT_EQ(board(after.root), parts);
    }
}

} // namespace
