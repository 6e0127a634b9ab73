// The four builds: each configuration names its preview and its steps; every part a step offers has
// its outline in that step and its counterpart in the preview, drawn with the same picture at the
// same place, so the machine that falls apart is the machine the child puts together.
#include "tests/content/ContentFixture.h"

#include "engine/app/FixedStep.h"
#include "engine/scenefile/Timeline.h"
#include "engine/services/PropertyList.h"

#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace gc {
namespace {

// One build to check: the path of its configuration and whether it follows the usual shape. With
// regular true the tests ask for three to five steps of two to five parts each; with regular false
// only the total of five parts is checked, however the steps share them.
struct Build {
    const char* config;
    bool regular;
};

// The run after part_ admits no further underscore, so, with names matched in full, part_a is
// found but its outline part_a_dest is not.
const std::string kPartPattern = "//part_[[:alnum:]]+";
const std::string kPreviewPattern = "//part_[[:alnum:]]+_dest";

// ContentFixture already derives from testing::Test, so only the parameter interface is added.
// GetParam() yields the Build under test.
class Builds : public test::ContentFixture, public ::testing::WithParamInterface<Build> {
protected:
    struct Config {
        std::string preview;
        std::vector<std::string> steps;
    };

    // Turns a configuration into the preview's file name and the step names in list order. Entries
    // of size zero are left out. Nothing is verified here, so the tests check what they load.
    static Config read(const char* file) {
        const PlistValue root = PropertyList::readFile(file);
        Config config;
        config.preview = root.get("preview_layer").asString();
        for (const PlistValue& step : root.get("assemble_layer").asArray()) {
            if (step.size() > 0) {
                config.steps.push_back(step.get("name").asString());
            }
        }
        return config;
    }

    // Goes by name alone: for part_a it follows node_dest/part_a_dest from the step's root. The
    // result is null when the group or the outline is missing, so callers assert before using it.
    static Node* outlineOf(Node* stepRoot, Node* part) {
        return at(stepRoot, "node_dest/" + part->name() + "_dest");
    }
};

TEST_P(Builds, ConfigurationNamesAPreviewAndStepsOfTwoToFiveParts) {
    const Config config = read(GetParam().config);
    ASSERT_FALSE(config.preview.empty());
    ASSERT_NE(load(config.preview), nullptr) << config.preview;
    if (GetParam().regular) {
        EXPECT_GE(config.steps.size(), 3u);
        EXPECT_LE(config.steps.size(), 5u);
    }
    // Matters only for the irregular build, whose step sizes are not bounded one by one.
    std::size_t total = 0;
    for (const std::string& step : config.steps) {
        Node* root = load(step);
        ASSERT_NE(root, nullptr) << step;
        const std::size_t parts = matching(root, kPartPattern).size();
        total += parts;
        if (GetParam().regular) {
            EXPECT_GE(parts, 2u) << step;
            EXPECT_LE(parts, 5u) << step;
        }
    }
    if (!GetParam().regular) {
        EXPECT_EQ(total, 5u) << "the combined machine is made of five machines";
    }
}

TEST_P(Builds, EveryPartHasItsOutlineAndNoOutlineWaitsForAPartOfAnotherStep) {
    for (const std::string& step : read(GetParam().config).steps) {
        Node* root = load(step);
        ASSERT_NE(root, nullptr) << step;
        Node* dest = root->childByName("node_dest");
        ASSERT_NE(dest, nullptr) << step;
        const std::vector<Node*> parts = matching(root, kPartPattern);
        ASSERT_FALSE(parts.empty()) << step;
        for (Node* part : parts) {
            auto* sprite = dynamic_cast<Sprite*>(part);
            ASSERT_NE(sprite, nullptr) << part->name() << " is not a sprite";
            auto* outline = dynamic_cast<Sprite*>(outlineOf(root, part));
            ASSERT_NE(outline, nullptr) << step << ": no outline for " << part->name();
            EXPECT_EQ(outline->texture(), sprite->texture()) << part->name();
        }
        // Each part has found its outline by now, so with distinct part names an equal count
        // leaves none over. Three parts and four children would mean one outline without a part in
        // this step.
        EXPECT_EQ(dest->children().size(), parts.size()) << step;
    }
}

TEST_P(Builds, EachStepEntersAndLeavesWithoutMovingAPartTheFingerHolds) {
    // Has no leading slashes, because it is matched against a single node name instead of driving
    // a tree search. A track on part_a fails, while one on part_a_dest or on a group passes.
    const std::regex part("part_[[:alnum:]]+");
    for (const std::string& step : read(GetParam().config).steps) {
        Handle<Timeline> timeline(SceneFile::loadTimeline(step));
        ASSERT_TRUE(timeline) << step;
        EXPECT_NE(timeline->data().findAnimation("entering"), nullptr) << step;
        EXPECT_NE(timeline->data().findAnimation("leaving"), nullptr) << step;
        for (const TimelineData::Track& track : timeline->data().tracks) {
            // An empty target path means the root. This has to be asserted first, since back()
            // needs a path that is not empty.
            ASSERT_FALSE(track.target.empty()) << step << ": the game places the root";
            EXPECT_FALSE(std::regex_match(track.target.back(), part))
                << step << " animates " << track.target.back();
        }
        Node* root = load(step);
        ASSERT_NE(root, nullptr);
        timeline->attachTo(root);
        EXPECT_EQ(timeline->boundTrackCount(), timeline->data().tracks.size()) << step;
    }
}

// The board rests on the last frame of "leaving" (the last step under the completion dialog): every
// moving group must be back where the file puts it, level and at its own size, by then.
TEST_P(Builds, EachStepLeavesTheMachineLevelWhereItStood) {
    for (const std::string& step : read(GetParam().config).steps) {
        Node* root = load(step);
        ASSERT_NE(root, nullptr) << step;
        Handle<Timeline> timeline(SceneFile::loadTimeline(step));
        ASSERT_TRUE(timeline) << step;
        const TimelineData::Animation* leaving = timeline->data().findAnimation("leaving");
        ASSERT_NE(leaving, nullptr) << step;
        for (const TimelineData::Track& track : timeline->data().tracks) {
            for (const auto& key : track.keys) {
                EXPECT_LE(key.frame, leaving->to)
                    << step << ": " << track.target.back() << " "
                    << " (property " << int(track.property) << ") moves after leaving has ended";
            }
        }
        // Positions are noted before the timeline is attached and played, because playing may move
        // the groups.
        std::vector<std::pair<Node*, Vec2>> groups;
        for (const char* name : {"node_back", "node_dest", "node_front"}) {
            Node* group = root->childByName(name);
            ASSERT_NE(group, nullptr) << step << ": " << name;
            groups.emplace_back(group, group->position());
        }
        timeline->attachTo(root);
        ASSERT_TRUE(timeline->play("leaving", false));
        // Frames divided by the frame rate give the playing time: 30 frames at 60 per second last
        // 0.5 seconds, so the loop would step through about one second. The extra half second
        // absorbs rounding in the steps and shows that the timeline stays on its last frame.
        const float seconds = float(leaving->to - leaving->from) / float(timeline->data().fps);
        for (float t = 0.0f; t < seconds + 0.5f; t += gc::kFixedStep) {
            timeline->step(gc::kFixedStep);
        }
        EXPECT_EQ(timeline->currentFrame(), leaving->to) << step;
        // The floats are compared exactly, so the last frame must yield the resting values
        // themselves; a rotation of 0.01 fails.
        for (const auto& [group, stood] : groups) {
            EXPECT_EQ(group->rotation(), 0.0f) << step << ": " << group->name();
            EXPECT_EQ(group->scaleX(), 1.0f) << step << ": " << group->name();
            EXPECT_EQ(group->scaleY(), 1.0f) << step << ": " << group->name();
            EXPECT_EQ(group->position(), stood) << step << ": " << group->name();
        }
    }
}

TEST_P(Builds, PreviewHoldsEveryPartOfEveryStepWithTheSamePictureInTheSamePlace) {
    const Config config = read(GetParam().config);
    Node* preview = load(config.preview);
    ASSERT_NE(preview, nullptr);
    // Keyed by names such as part_a_dest, which the outlines in the steps share. emplace reports
    // false for a name already present, which exposes a duplicate in the preview.
    std::map<std::string, Sprite*> previewParts;
    for (Node* node : matching(preview, kPreviewPattern)) {
        auto* sprite = dynamic_cast<Sprite*>(node);
        ASSERT_NE(sprite, nullptr) << node->name();
        EXPECT_TRUE(previewParts.emplace(node->name(), sprite).second) << node->name() << " twice";
    }
    // Spans the steps of the build, so a part offered by two steps fails on its second insertion.
    std::set<std::string> outlines;
    for (const std::string& step : config.steps) {
        Node* root = load(step);
        ASSERT_NE(root, nullptr) << step;
        for (Node* part : matching(root, kPartPattern)) {
            auto* outline = dynamic_cast<Sprite*>(outlineOf(root, part));
            ASSERT_NE(outline, nullptr) << part->name();
            EXPECT_TRUE(outlines.insert(outline->name()).second) << outline->name() << " in two steps";
            auto found = previewParts.find(outline->name());
            ASSERT_NE(found, previewParts.end()) << outline->name() << " is not in the preview";
            EXPECT_EQ(found->second->texture(), outline->texture()) << outline->name();
            // Both sit in a group centred on the machine, so the same place is the same position.
            EXPECT_NEAR(found->second->position().x, outline->position().x, 0.01f) << outline->name();
            EXPECT_NEAR(found->second->position().y, outline->position().y, 0.01f) << outline->name();
        }
    }
    // Each outline was found in the preview and repeated names were reported above, so equal sizes
    // mean equal sets of names. Twelve outlines against thirteen preview parts would leave one
    // over.
    EXPECT_EQ(outlines.size(), previewParts.size()) << "the preview shows parts that no step builds";
}

TEST_P(Builds, LoosePartsLieOnScreenApartFromTheirOutlinesAndClearOfTheCornerButtons) {
    const Rect screen{0, 0, 1024, 768};
    // Covers x 10 to 150 and y 618 to 758, 10 units short of the screen's limits at x = 0 and y =
    // 768. The other corner mirrors it, ending at x = 1014.
    const Rect backCorner{10, 618, 140, 140};
    const Rect five2oneCorner{874, 618, 140, 140};
    for (const std::string& step : read(GetParam().config).steps) {
        Node* root = load(step);
        ASSERT_NE(root, nullptr) << step;
        for (Node* part : matching(root, kPartPattern)) {
            const Rect box = boxInRoot(part, root);
            // The box is axis-aligned, so two opposite corners on the screen put the whole box
            // there.
            EXPECT_TRUE(screen.contains(box.origin) && screen.contains({box.maxX(), box.maxY()}))
                << step << ": " << part->name();
            EXPECT_FALSE(box.intersects(backCorner)) << step << ": " << part->name();
            EXPECT_FALSE(box.intersects(five2oneCorner)) << step << ": " << part->name();
            Node* outline = outlineOf(root, part);
            ASSERT_NE(outline, nullptr);
            // Grown by the 5-unit grab margin of the board: a part must be carried to be placed.
            const Rect target = boxInRoot(outline, root);
            // Moving the origin by 5 and adding 10 to the size grows the box by 5 on each side.
            // With both boxes grown, a part ending at x = 300 reaches 305; an outline starting at
            // 312 reaches back to 307 and is clear, one starting at 308 reaches 303 and overlaps
            // if their heights meet.
            const Rect grown{box.minX() - 5, box.minY() - 5, box.size.width + 10, box.size.height + 10};
            const Rect grownTarget{target.minX() - 5, target.minY() - 5, target.size.width + 10,
                                   target.size.height + 10};
            EXPECT_FALSE(grown.intersects(grownTarget))
                << step << ": " << part->name() << " starts on its outline";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Content, Builds,
                         ::testing::Values(Build{"equipments/sjl.xml", true},
                                           Build{"equipments/sjlr.xml", true},
                                           Build{"equipments/sjlp.xml", true},
                                           Build{"equipments/five2one.xml", false}),
                         [](const auto& param) {
                             // Test names may hold only letters, digits and underscores, so the
                             // folder and the extension are cut off. In "equipments/sjl.xml" the
                             // slash is at 10 and the dot at 14, giving 3 characters from 11:
                             // "sjl".
                             std::string name = param.param.config;
                             return name.substr(name.find('/') + 1, name.find('.') - name.find('/') - 1);
                         });

} // namespace
} // namespace gc
