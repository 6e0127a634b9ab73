#include "AssemblyJourney.h"
#include "engine/app/FixedStep.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// The first build with the rating prompt due at its end ("COMMENT_COUNT" 1: the build makes it 2), so
// that the prompt and the completion dialog appear together, where a child keeps tapping "next".
class CompletionTapJourneyTest : public AssemblyJourney {
protected:
    // Into the dinosaur and up to the release of its last part.
    static std::string toTheLastPart() {
        std::vector<Step> steps = stepsOf("equipments/sjl.xml");
        const Step last = steps.back();
        steps.pop_back();
        std::string script = enterBuildSelection() + "tap button_dino\nwait 0.6\nwait " +
                             seconds(kPreviewSeconds) + "\n" + buildSteps(steps) + "wait " +
                             seconds(animationSeconds(last.file, "entering") + 0.1f) + "\n";
        for (std::size_t i = 0; i < last.parts.size(); ++i) {
            script += "drag " + last.parts[i] + " " + last.parts[i] + "_dest 0.4\n";
            if (i + 1 < last.parts.size()) {
                script += "wait 0.1\n";
            }
        }
        return script;
    }
    // From the last release until both dialogs are still.
    static std::string untilStill() {
        return "wait " +
               seconds(0.6f + animationSeconds(stepsOf("equipments/sjl.xml").back().file, "leaving") + 1.0f) +
               "\n";
    }
    GameRun run(const std::string& script) {
        std::filesystem::remove_all(data());
        return play(script, {"--setting", "int:COMMENT_COUNT=1", "--seed", "5"});
    }
    static double timeOf(const GameRun& run, const char* event, const std::string& key,
                         const std::string& value) {
        double t = -1;
        for (const auto& e : run.eventsNamed(event)) {
            if (e.value(key, "") == value) {
                t = e["t"].get<double>();
            }
        }
        return t;
    }
    static bool openedAPage(const GameRun& run) {
        for (const auto& e : run.eventsNamed("bridge")) {
            if (e["method"] == "gotoComment" || e["method"] == "gotoDevelopmentWeb") {
                return true;
            }
        }
        return timeOf(run, "setting", "key", "IS_COMMENT") >= 0;
    }
    static gc::Vec2 centre(const nlohmann::json& node) {
        const auto& box = node["box"];
        return {box[0].get<float>() + box[2].get<float>() / 2, box[1].get<float>() + box[3].get<float>() / 2};
    }
    static bool inside(gc::Vec2 p, const nlohmann::json& node) {
        const auto& box = node["box"];
        return box[0].get<float>() <= p.x && p.x <= box[0].get<float>() + box[2].get<float>() &&
               box[1].get<float>() <= p.y && p.y <= box[1].get<float>() + box[3].get<float>();
    }
};

TEST_F(CompletionTapJourneyTest, TapsOnNextWhileTheDialogsAppearOpenNoPage) {
    const std::string reach = toTheLastPart();
    const GameRun still =
        run(reach + untilStill() + "dump " + file("still.json") + "\ntap newform_btn\nwait 1.0\n");
    ASSERT_EQ(still.exitCode, 0) << still.errors;
    const double released = timeOf(still, "effect", "file", "sound/put_down.mp3");
    const double appeared = timeOf(still, "setting", "key", "COMMENT_COUNT");
    ASSERT_GT(appeared, released) << "the build's end counts for the prompts";
    const SceneDump dump = SceneDump::read(file("still.json"));
    const auto* next = dump.find("newform_btn");
    ASSERT_NE(next, nullptr);
    const auto* prompt = dump.findClass("CommentLayer");
    ASSERT_NE(prompt, nullptr) << "the rating prompt is due";
    const gc::Vec2 where = centre(*next);

    // A tap every other frame from just before the dialogs appear to well past their entrance (and
    // past the entrance of the parent check the prompt's own button opens under the finger).
    std::string taps = "wait " + seconds(float(appeared - released) - 2.0f * gc::kFixedStep) + "\n";
    char tap[64];
    std::snprintf(tap, sizeof tap, "tap %.1f %.1f\n", where.x, where.y);
    for (int i = 0; i < 18; ++i) {
        taps += tap;
    }
    const GameRun hurried = run(reach + taps + "dump " + file("hurried.json") + "\n");
    ASSERT_EQ(hurried.exitCode, 0) << hurried.errors;
    EXPECT_FALSE(openedAPage(hurried));
    // The later taps did land: on the prompt's button, which asks a parent, or on "next" itself.
    EXPECT_TRUE(SceneDump::read(file("hurried.json")).findClass("ParentCheckLayer") ||
                sceneNames(hurried).size() == 4);

    // Once both dialogs are still, "next" builds the next machine, unless the prompt's panel lies over it.
    EXPECT_FALSE(openedAPage(still));
    if (inside(where, *prompt->find("children")->begin()->find("children")->begin())) {
        GTEST_SKIP() << "the rating prompt's panel covers the completion dialog's next button at (" << where.x
                     << ", " << where.y << ")";
    }
    EXPECT_EQ(sceneNames(still),
              (std::vector<std::string>{"HomeScene", "ChoosingScene", "AssembleScene", "AssembleScene"}));
}

} // namespace
