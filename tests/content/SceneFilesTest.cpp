// Every screen and dialog file the game opens: it loads, it has the nodes the game looks up (of the
// kind the game treats them as) and the animations it plays, every picture and font it names is there,
// and its words fit where they are written.
#include "tests/content/ContentFixture.h"

#include "engine/scenefile/Timeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextLabel.h"

#include <string>
#include <vector>

namespace gc {
namespace {

// Node asks only that the path exists. Button and Text also require the node to cast to that
// class.
enum class Kind { Node, Button, Text };

struct Looked {
    std::string path;
    Kind kind;
};

// One row per scene file, with node paths counted from the file's root. An empty animation list
// means the file needs no timeline, and the timeline checks are skipped for it.
struct Screen {
    const char* file;
    std::vector<Looked> nodes;
    std::vector<std::string> animations;
};

// Joins the parent path to each name, so "menu" and "menu_start" become "menu/menu_start". With an
// empty parent the bare name is used, since a leading slash would make a different path.
std::vector<Looked> buttons(const std::string& parent, const std::vector<std::string>& names) {
    std::vector<Looked> out;
    for (const std::string& name : names) {
        out.push_back({parent.empty() ? name : parent + "/" + name, Kind::Button});
    }
    return out;
}

// The first list is taken by value, so appending changes a private copy. Its entries stay in
// front, which puts a panel ahead of the buttons inside it, and a missing panel is then reported
// by its own path.
std::vector<Looked> with(std::vector<Looked> a, const std::vector<Looked>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Every row runs through all three SceneFiles tests. When the game starts to look up another node
// or play another animation, its name has to be added here, because the first test checks only
// what is listed.
const std::vector<Screen> kScreens = {
    {"scene_home.csb",
     with({{"menu", Kind::Node}, {"menu/node_purchase", Kind::Node}},
          buttons("menu", {"menu_start", "menu_battle", "button_more_game", "button_rate"})),
     {"entering", "looping", "leaving"}},
    {"node_combine_character.csb", buttons("", {"button_purchase"}), {"looping"}},
    {"node_back_button.csb", buttons("", {"back_btn"}), {}},
    {"scene_choose_game.csb", buttons("", {"button_1", "button_2", "button_3"}), {"entering"}},
    {"scene_choose_build.csb", buttons("", {"button_dino", "button_robot", "button_fighter"}), {"entering"}},
    {"dialog_comment.csb",
     with({{"panel_bg", Kind::Node}}, buttons("panel_bg", {"comment_btn", "back_btn"})),
     {}},
    {"dialog_moregame.csb",
     with({{"panel_bg", Kind::Node}}, buttons("panel_bg", {"moregame_btn", "back_btn"})),
     {}},
    {"dialog_confirm.csb",
     with({{"panel_bg", Kind::Node}}, buttons("panel_bg", {"newform_btn", "battle_btn"})),
     {}},
    {"dialog_prompt.csb", with({{"panel_bg", Kind::Node}}, buttons("panel_bg", {"go_btn"})), {}},
    {"dialog_top_clean_all.csb", with({{"panel_bg", Kind::Node}}, buttons("panel_bg", {"cancel", "go"})), {}},
    {"dialog_top_clean_last.csb", with({{"panel_bg", Kind::Node}}, buttons("panel_bg", {"cancel"})), {}},
    {"dialog_game_pause.csb",
     with({{"panel_bg_2", Kind::Node}},
          buttons("panel_bg_2", {"resume_btn", "restart_btn", "sound_on_btn", "sound_off_btn", "home_btn"})),
     {}},
    {"dialog_game_over.csb",
     with({{"panel_bg_2", Kind::Node},
           {"panel_bg_2/text_score", Kind::Text},
           {"panel_bg_2/text_best", Kind::Text}},
          buttons("panel_bg_2", {"home_btn", "restart_btn"})),
     {}},
    {"dialog_parent_check.csb",
     with({{"panel_bg", Kind::Node}, {"panel_bg/question", Kind::Text}},
          buttons("panel_bg", {"answer_0", "answer_1", "answer_2", "answer_3", "back_btn"})),
     {}},
    {"dialog_parents_corner.csb",
     with(
         {{"panel_bg", Kind::Node}, {"panel_bg/kept_folder", Kind::Node}, {"panel_bg/kept_path", Kind::Text}},
         buttons("panel_bg",
                 {"music_on_btn", "music_off_btn", "sound_on_btn", "sound_off_btn", "keep_btn", "back_btn"})),
     {}},
};

class SceneFiles : public test::ContentFixture, public ::testing::WithParamInterface<Screen> {};

TEST_P(SceneFiles, HaveTheNodesAndAnimationsTheGameLooksUp) {
    const Screen& screen = GetParam();
    Node* root = load(screen.file);
    ASSERT_NE(root, nullptr) << screen.file;
    for (const Looked& looked : screen.nodes) {
        Node* node = at(root, looked.path);
        // A missing node ends the test at once, while a node of the wrong kind is only recorded
        // and the loop goes on to the next path.
        ASSERT_NE(node, nullptr) << looked.path;
        if (looked.kind == Kind::Button) {
            EXPECT_NE(dynamic_cast<Button*>(node), nullptr) << looked.path << " is not a button";
        } else if (looked.kind == Kind::Text) {
            EXPECT_NE(dynamic_cast<TextLabel*>(node), nullptr) << looked.path << " is not a text";
        }
    }
    Handle<Timeline> timeline(SceneFile::loadTimeline(screen.file));
    // Files without listed animations may have no timeline at all, so this return has to come
    // before the assertion that one was loaded.
    if (screen.animations.empty()) {
        return;
    }
    ASSERT_TRUE(timeline) << screen.file << " has no timeline";
    for (const std::string& name : screen.animations) {
        EXPECT_NE(timeline->data().findAnimation(name), nullptr) << name;
    }
    // Every track drives a node that exists: a misspelt target would silently do nothing.
    timeline->attachTo(root);
    // The count of bound tracks is compared with all tracks in the file, not only those of the
    // animations listed in the row, so one unmatched target anywhere fails the screen.
    EXPECT_EQ(timeline->boundTrackCount(), timeline->data().tracks.size());
}

TEST_P(SceneFiles, ShowEveryPictureAndFontTheyName) {
    Node* root = load(GetParam().file);
    ASSERT_NE(root, nullptr);
    // Walks the whole tree rather than the listed paths, so decoration the game never looks up is
    // checked too. Nodes that are neither sprite, button nor label pass without a check.
    for (Node* node : descendants(root)) {
        if (auto* sprite = dynamic_cast<Sprite*>(node)) {
            EXPECT_NE(sprite->texture(), nullptr) << "sprite " << node->name();
        } else if (auto* button = dynamic_cast<Button*>(node)) {
            EXPECT_NE(button->normalTexture(), nullptr) << "button " << node->name();
        } else if (auto* label = dynamic_cast<TextLabel*>(node)) {
            EXPECT_NE(Font::find(label->fontName()), nullptr) << "font of " << node->name();
            EXPECT_FALSE(label->text().empty()) << node->name();
        }
    }
}

TEST_P(SceneFiles, WordsFitInsideThePanelTheyAreWrittenOn) {
    Node* root = load(GetParam().file);
    ASSERT_NE(root, nullptr);
    for (Node* node : descendants(root)) {
        auto* label = dynamic_cast<TextLabel*>(node);
        // The width to fit into comes from the parent, so a label without one has nothing to be
        // measured against.
        if (!label || !label->parent()) {
            continue;
        }
        const std::shared_ptr<const Font> font = Font::find(label->fontName());
        ASSERT_NE(font, nullptr);
        // The label's position is taken as the middle of its text, so half the line width reaches
        // out on each side. A text 300 wide at x 200 covers 50 to 350 and fits a panel 400 wide,
        // where the allowed range is 40 to 360. A label anchored at its left or right edge would
        // be measured wrongly by this sum.
        const float half = font->lineWidth(label->text(), label->fontSize()) / 2;
        const float width = label->parent()->contentSize().width;
        // A margin of the panel's frame on either side (its bolts and rim).
        EXPECT_GE(label->position().x - half, 40.0f) << label->text();
        EXPECT_LE(label->position().x + half, width - 40.0f) << label->text();
    }
}

// GoogleTest allows only letters, digits and underscores in these names, so the text is cut at the
// dot: "scene_home.csb" runs as "scene_home". The names must also differ within the suite, so a
// file can have only one row in the table.
INSTANTIATE_TEST_SUITE_P(Content, SceneFiles, ::testing::ValuesIn(kScreens), [](const auto& param) {
    std::string name = param.param.file;
    return name.substr(0, name.find('.'));
});

// The corners where the game puts the back button and the five-in-one button, in a 1024 x 768 frame
// (the narrowest landscape view, where the scene file's root is exactly the visible area).
const Rect kBackCorner{10, 618, 140, 140};
// Mirrors the back corner: 1024 - 10 - 140 = 874. Both squares end at 618 + 140 = 758, ten units
// short of the frame's 768.
const Rect kFive2OneCorner{874, 618, 140, 140};

class ChoiceScreens : public test::ContentFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(ChoiceScreens, KeepTheirButtonsInsideTheScreenAndClearOfTheCornerButtons) {
    Node* root = load(GetParam());
    ASSERT_NE(root, nullptr);
    const Rect screen{0, 0, 1024, 768};
    // Only direct children of the root are tested, but every one of them counts, button or not. A
    // full-screen background placed here would cover both corners and fail.
    for (const auto& child : root->children()) {
        const Rect box = boxInRoot(child.get(), root);
        // The box and the screen are both upright rectangles, so having two opposite corners
        // inside puts the whole box inside.
        EXPECT_TRUE(screen.contains(box.origin) && screen.contains({box.maxX(), box.maxY()}))
            << child->name();
        EXPECT_FALSE(box.intersects(kBackCorner)) << child->name();
        EXPECT_FALSE(box.intersects(kFive2OneCorner)) << child->name();
    }
}

INSTANTIATE_TEST_SUITE_P(Content, ChoiceScreens,
                         ::testing::Values("scene_choose_game.csb", "scene_choose_build.csb"),
                         [](const auto& param) {
                             // The parameter is a plain C string, so it is copied into a
                             // std::string before the extension is cut off.
                             std::string name = param.param;
                             return name.substr(0, name.find('.'));
                         });

} // namespace
} // namespace gc
