#include "AssemblyJourney.h"

#include <algorithm>
#include <optional>
#include <ostream>

namespace {

// A box of a dump: x, y, width, height in design units of the visible area.
struct Box {
    float x0, y0, x1, y1;

    static Box of(const nlohmann::json& node) {
        const auto& b = node["box"];
        const float x = b[0], y = b[1], w = b[2], h = b[3];
        return {x, y, x + w, y + h};
    }
    // Boxes that only touch count as overlapping: a fingertip on the shared edge could hit either.
    bool overlaps(const Box& o) const { return x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1; }
    Box unite(const Box& o) const {
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
};

std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << "[" << b.x0 << ", " << b.y0 << " .. " << b.x1 << ", " << b.y1 << "]";
}

class CompletionLayoutJourneyTest : public AssemblyJourney {
protected:
    // The machine as it stands at the end: every sprite the last step still shows.
    static std::optional<Box> machine(const nlohmann::json& node) {
        std::optional<Box> box;
        if (node.value("class", "") == "Sprite" && node["visible"].get<bool>() &&
            node["opacity"].get<int>() > 0) {
            box = Box::of(node);
        }
        if (node.contains("children")) {
            for (const auto& child : node["children"]) {
                if (const auto inner = machine(child)) {
                    box = box ? box->unite(*inner) : *inner;
                }
            }
        }
        return box;
    }
    static std::vector<std::pair<std::string, Box>> buttonsOf(const nlohmann::json& dialog) {
        std::vector<std::pair<std::string, Box>> found;
        collectButtons(dialog, found);
        return found;
    }

private:
    static void collectButtons(const nlohmann::json& node, std::vector<std::pair<std::string, Box>>& found) {
        if (node.value("class", "") == "Button" && node["visible"].get<bool>()) {
            found.emplace_back(node["name"], Box::of(node));
        }
        if (node.contains("children")) {
            for (const auto& child : node["children"]) {
                collectButtons(child, found);
            }
        }
    }
};

// At the end of the dinosaur the completion dialog opens, and with it, by the counters, the rating
// prompt (or, at other counts, the more-games prompt, which looks the same wherever it opens). In each
// frame shape the dialog's card leaves the finished machine in view, and none of its buttons lies
// under a prompt's buttons or card: a child tapping "next machine" as a prompt springs up does not land
// on the prompt, and a tap on it while the prompt is open builds the next machine. The frames are half the
// size of the phones' and tablet's: the same shapes give the same visible area in design units, at a quarter
// of the pixels to draw.
TEST_F(CompletionLayoutJourneyTest, TheMachineStaysInViewAndThePromptsLeaveTheDialogsButtonsFree) {
    const struct {
        const char* shape;
        const char* frame;
    } shapes[] = {{"1024x768", "512x384"}, {"1792x768", "896x384"}, {"768x1366", "384x683"}};
    for (const auto& s : shapes) {
        SCOPED_TRACE(s.shape);
        std::filesystem::remove_all(data());
        const GameRun built =
            play(enterBuildSelection() + "tap button_dino\nwait 0.6\n" + buildMachine("equipments/sjl.xml") +
                     "wait 0.5\ndump " + file("end.json") + "\ntap newform_btn\nwait 0.3\n",
                 {"--frame-size", s.frame, "--setting", "int:COMMENT_COUNT=1"});
        ASSERT_EQ(built.exitCode, 0) << built.errors;
        EXPECT_EQ(sceneNames(built),
                  (std::vector<std::string>{"HomeScene", "ChoosingScene", "AssembleScene", "AssembleScene"}))
            << "the next machine opens";
        for (const auto& e : built.eventsNamed("bridge")) {
            EXPECT_NE(e["method"], "gotoComment") << "and no page";
        }
        const GameRun home =
            play("wait 0.5\ntap button_more_game\nwait 0.5\ndump " + file("more.json") + "\n",
                 {"--frame-size", s.frame});
        ASSERT_EQ(home.exitCode, 0) << home.errors;

        const SceneDump end = SceneDump::read(file("end.json"));
        const SceneDump more = SceneDump::read(file("more.json"));
        const nlohmann::json* dialog = end.findClass("ConfirmLayer");
        const nlohmann::json* board = end.findClass("AssembleLayer");
        ASSERT_NE(dialog, nullptr);
        ASSERT_NE(board, nullptr);
        ASSERT_NE(end.findClass("CommentLayer"), nullptr) << "the rating prompt opened with the dialog";
        ASSERT_NE(more.findClass("MoreGameLayer"), nullptr);

        const SceneDump dialogDump{*dialog};
        ASSERT_NE(dialogDump.find("panel_bg"), nullptr);
        const Box card = Box::of(*dialogDump.find("panel_bg"));
        const auto machineBox = machine(*board);
        ASSERT_TRUE(machineBox.has_value());
        EXPECT_FALSE(card.overlaps(*machineBox)) << "card " << card << " over the machine " << *machineBox;

        const auto ours = buttonsOf(*dialog);
        ASSERT_EQ(ours.size(), 2u);
        for (const nlohmann::json* prompt :
             {end.findClass("CommentLayer"), more.findClass("MoreGameLayer")}) {
            auto theirs = buttonsOf(*prompt);
            ASSERT_EQ(theirs.size(), 2u) << (*prompt)["class"];
            const SceneDump promptDump{*prompt};
            ASSERT_NE(promptDump.find("panel_bg"), nullptr) << (*prompt)["class"];
            theirs.emplace_back("panel_bg", Box::of(*promptDump.find("panel_bg")));
            for (const auto& [name, box] : ours) {
                EXPECT_GE(box.x1 - box.x0, 120.0f) << name << " stays a big target";
                for (const auto& [promptName, promptBox] : theirs) {
                    EXPECT_FALSE(box.overlaps(promptBox))
                        << name << " " << box << " under " << (*prompt)["class"] << "'s " << promptName << " "
                        << promptBox;
                }
            }
        }
    }
}

} // namespace
