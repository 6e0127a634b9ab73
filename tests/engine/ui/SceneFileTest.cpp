/*
 * Loads scene files from end to end: JSON text and small pictures are written through the
 * fixture's files(), then read back as live nodes and timelines that are compared with the text.
 * The node tree and the timeline of one file come from separate calls, and loading a file again
 * gives new objects. Files that can't be used go through one parameterised test, which expects
 * null from both loaders and a reason from read(). The last test turns to the game's own assets
 * instead, so it also depends on the node and animation names in those files.
 */
#include "engine/scenefile/SceneFile.h"

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scenefile/Timeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/TextLabel.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace gc {
namespace {

// Holds each node kind the loader is tested with, mostly with values that differ from the
// defaults, so that a field that is not read shows up as a wrong value. Some entries are there for
// an edge case: "absent.png" is not among the pictures written, "label" gives a size that must be
// ignored, and "marker" is a plain node among the pages.
const char* const kEveryKind = R"({
  "format": "gearcolors-scene", "version": 1,
  "root": { "type": "node", "name": "root", "size": [1024, 768], "children": [
    { "type": "sprite", "name": "logo", "image": "logo.png", "position": [10.5, -20], "scale": [2, 0.5],
      "rotation": 45, "opacity": 128, "color": [255, 0, 10], "visible": false, "z": -3, "tag": 7 },
    { "type": "sprite", "name": "sized", "image": "logo.png", "size": [60, 60], "anchor": [0, 1] },
    { "type": "sprite", "name": "no_picture", "image": "absent.png" },
    { "type": "button", "name": "go_btn", "normal": "n.png", "pressed": "p.png", "disabled": "d.png",
      "enabled": false, "title": "Go", "fontSize": 30, "textColor": [1, 2, 3], "position": [500, 400] },
    { "type": "text", "name": "label", "text": "Hello", "font": "Mono.ttf", "fontSize": 18, "align": "right",
      "textColor": [9, 8, 7], "size": [500, 500] },
    { "type": "panel", "name": "solid", "size": [100, 50], "clip": true, "touchable": false,
      "background": { "color": [248, 164, 51], "opacity": 200 } },
    { "type": "panel", "name": "shaded", "background": { "gradient": [[255, 255, 255], [0, 0, 0]] },
      "scale": 3, "children": [ { "name": "inner", "position": [1, 2] } ] },
    { "type": "pageview", "name": "pages", "size": [824, 320], "children": [
      { "type": "panel", "name": "page_0" }, { "type": "panel", "name": "page_1" }, { "name": "marker" } ] }
  ]}
})";

class SceneFileTest : public test::UiFixture {
protected:
    // The picture sizes are part of the expectations: nodes without a "size" must come out as
    // 30x10 for the logo and 64x32 for the button.
    void SetUp() override {
        UiFixture::SetUp();
        files().writePng("logo.png", 30, 10);
        files().writePng("n.png", 64, 32);
        files().writePng("p.png", 64, 32);
        files().writePng("d.png", 64, 32);
        // The source is an absolute system path, so these tests need the DejaVu fonts installed
        // there.
        files().copyFile("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", "Mono.ttf");
        files().write("every_kind.csb", kEveryKind);
    }

    // Finds a direct child and casts it, recording a test failure if it is absent or of another
    // type. It does not stop the test and returns null in both cases, so callers assert on the
    // result before using it. A null parent is allowed and counts as not found.
    template <class T> static T* child(Node* parent, const std::string& name) {
        Node* found = parent ? parent->childByName(name) : nullptr;
        EXPECT_NE(found, nullptr) << name;
        auto* typed = dynamic_cast<T*>(found);
        // If nothing was found both sides are true and no second failure is added. The message is
        // built just when the check fails, which means found is not null there and className() can
        // be called.
        EXPECT_EQ(typed == nullptr, found == nullptr) << name << " is a " << found->className();
        return typed;
    }
};

TEST_F(SceneFileTest, BuildsEveryKindWithItsProperties) {
    Node* root = SceneFile::loadNodeTree("every_kind.csb");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), "root");
    EXPECT_EQ(root->contentSize(), Size(1024, 768));
    // The root gives no anchor and is a plain node, which stays at (0, 0); the sprite, button and
    // text below without one are expected at their centre.
    EXPECT_EQ(root->anchor(), Vec2(0, 0));
    std::vector<std::string> names;
    for (const Handle<Node>& c : root->children()) {
        names.push_back(c->name());
    }
    // Children keep the order of the file, even though "logo" has a z of its own.
    EXPECT_EQ(names, (std::vector<std::string>{"logo", "sized", "no_picture", "go_btn", "label", "solid",
                                               "shaded", "pages"}));
    EXPECT_EQ(root->childrenInDrawOrder().front()->name(), "logo");

    auto* logo = child<Sprite>(root, "logo");
    ASSERT_NE(logo, nullptr);
    ASSERT_NE(logo->texture(), nullptr);
    // Comparing pointers shows that the sprite shares the cached texture instead of holding a
    // second copy of the picture.
    EXPECT_EQ(logo->texture(), TextureCache::instance().get("logo.png"));
    // The size is that of the picture before scaling: with the scale of 2 and 0.5 it would be
    // 60x5.
    EXPECT_EQ(logo->contentSize(), Size(30, 10));
    EXPECT_EQ(logo->anchor(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(logo->position(), Vec2(10.5f, -20.0f));
    EXPECT_FLOAT_EQ(logo->scaleX(), 2.0f);
    EXPECT_FLOAT_EQ(logo->scaleY(), 0.5f);
    EXPECT_FLOAT_EQ(logo->rotation(), 45.0f);
    EXPECT_EQ(logo->opacity(), 128);
    EXPECT_EQ(logo->color(), Color3B(255, 0, 10));
    EXPECT_FALSE(logo->isVisible());
    EXPECT_EQ(logo->localZOrder(), -3);
    EXPECT_EQ(logo->tag(), 7);

    auto* sized = child<Sprite>(root, "sized");
    ASSERT_NE(sized, nullptr);
    // A size in the file wins over the 30x10 of the picture.
    EXPECT_EQ(sized->contentSize(), Size(60, 60));
    EXPECT_EQ(sized->anchor(), Vec2(0, 1));
    EXPECT_EQ(sized->tag(), -1);

    auto* empty = child<Sprite>(root, "no_picture");
    ASSERT_NE(empty, nullptr);
    // A picture that can't be found costs the sprite its texture but neither the node nor the rest
    // of the tree.
    EXPECT_EQ(empty->texture(), nullptr);

    auto* button = child<Button>(root, "go_btn");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->contentSize(), Size(64, 32));
    EXPECT_EQ(button->anchor(), Vec2(0.5f, 0.5f));
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(button->normalTexture(), TextureCache::instance().get("n.png"));
    // Being disabled changes the picture shown, while the normal texture stays set for when the
    // button is enabled again.
    EXPECT_EQ(button->currentTexture(), TextureCache::instance().get("d.png"));
    EXPECT_EQ(button->titleText(), "Go");
    EXPECT_FLOAT_EQ(button->titleLabel()->fontSize(), 30.0f);
    EXPECT_EQ(button->titleLabel()->textColor(), Color3B(1, 2, 3));
    // The file names no font for this title, and it must be rendered all the same.
    EXPECT_NE(button->titleLabel()->texture(), nullptr);

    auto* label = child<TextLabel>(root, "label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Hello");
    EXPECT_EQ(label->fontName(), "Mono.ttf");
    EXPECT_FLOAT_EQ(label->fontSize(), 18.0f);
    EXPECT_EQ(label->alignment(), TextAlign::Right);
    EXPECT_EQ(label->textColor(), Color3B(9, 8, 7));
    EXPECT_EQ(label->anchor(), Vec2(0.5f, 0.5f));
    // A text is as large as its rendered text, whatever size the file gives.
    ASSERT_NE(label->texture(), nullptr);
    EXPECT_EQ(label->contentSize(), label->texture()->size());
    // Five letters at size 18 stay far below 100, whereas the file asks for a width of 500, so
    // this tells the two sources apart.
    EXPECT_LT(label->contentSize().width, 100.0f);

    auto* solid = child<Panel>(root, "solid");
    ASSERT_NE(solid, nullptr);
    EXPECT_EQ(solid->contentSize(), Size(100, 50));
    EXPECT_TRUE(solid->isClippingEnabled());
    EXPECT_FALSE(solid->isTouchEnabled());
    EXPECT_EQ(solid->background(), Panel::Background::Solid);
    EXPECT_EQ(solid->backgroundColor(), Color3B(248, 164, 51));
    EXPECT_EQ(solid->backgroundOpacity(), 200);

    auto* shaded = child<Panel>(root, "shaded");
    ASSERT_NE(shaded, nullptr);
    // Neither field is given for this panel: clipping is then off and touch is on, the reverse of
    // "solid".
    EXPECT_FALSE(shaded->isClippingEnabled());
    EXPECT_TRUE(shaded->isTouchEnabled());
    EXPECT_EQ(shaded->background(), Panel::Background::Gradient);
    EXPECT_EQ(shaded->gradientTop(), Color3B(255, 255, 255));
    EXPECT_EQ(shaded->gradientBottom(), Color3B(0, 0, 0));
    // The file gives a single number, which has to reach the y axis as well.
    EXPECT_FLOAT_EQ(shaded->scaleY(), 3.0f);
    // An entry without a "type" becomes a plain node.
    Node* inner = child<Node>(shaded, "inner");
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->position(), Vec2(1, 2));

    auto* pages = child<PageView>(root, "pages");
    ASSERT_NE(pages, nullptr);
    // A page view clips without being told to, unlike a panel.
    EXPECT_TRUE(pages->isClippingEnabled());
    // Just the two panels count as pages. The third child, "marker", is no page but must remain
    // reachable as a child, which the last check covers.
    ASSERT_EQ(pages->pageCount(), 2u);
    EXPECT_EQ(pages->page(1)->name(), "page_1");
    // The page gives no size or position of its own. It takes the size of the view, and its place
    // follows from its index: 1 * 824 = 824.
    EXPECT_EQ(pages->page(1)->contentSize(), Size(824, 320));
    EXPECT_EQ(pages->page(1)->position(), Vec2(824, 0));
    EXPECT_NE(pages->childByName("marker"), nullptr);
}

TEST_F(SceneFileTest, TextWidgetsAreFoundByNameAndTakeNewText) {
    Node* root = SceneFile::loadNodeTree("every_kind.csb");
    ASSERT_NE(root, nullptr);
    scene()->addChild(root);
    auto* label = child<TextLabel>(root, "label");
    ASSERT_NE(label, nullptr);
    // Taken as a copy before the text changes, since the label's own size follows its text.
    const Size before = label->contentSize();
    label->setText("Hello again");
    step();
    EXPECT_EQ(label->text(), "Hello again");
    EXPECT_GT(label->contentSize().width, before.width);
    // Loading again builds a new tree from the file: the change stays with the first one.
    Node* again = SceneFile::loadNodeTree("every_kind.csb");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(child<TextLabel>(again, "label")->text(), "Hello");
}

TEST_F(SceneFileTest, FindsFilesAlongTheSearchList) {
    files().write("res/node_back_button.csb",
                  R"({"root": {"name": "root", "children": [
                        {"type": "button", "name": "back_btn", "normal": "back.png"}]}})");
    files().writePng("res/back.png", 120, 100);
    // The file lies in "res", so its bare name leads nowhere until that folder is on the search
    // list.
    EXPECT_EQ(SceneFile::loadNodeTree("node_back_button.csb"), nullptr);
    // Nothing was written to "game", so the lookup has to go on past a folder without the file.
    ResourceFiles::instance().addSearchPath("game");
    ResourceFiles::instance().addSearchPath("res");
    Node* root = SceneFile::loadNodeTree("node_back_button.csb");
    ASSERT_NE(root, nullptr);
    auto* back = child<Button>(root, "back_btn");
    ASSERT_NE(back, nullptr);
    // The size comes from back.png, which shows that pictures named inside a scene are found along
    // the same list.
    EXPECT_EQ(back->contentSize(), Size(120, 100));
}

// Names are gathered parent first, then child by child: a, b, c, then a and b again, which are
// skipped, and at last d. None of these pictures is written, so the names must come from the text
// alone.
TEST_F(SceneFileTest, ImageNamesListsEveryPictureOnceInFileOrder) {
    files().write("pictures.csb", R"({"root": {"type": "sprite", "image": "a.png", "children": [
        {"type": "button", "normal": "b.png", "pressed": "c.png"},
        {"type": "node", "children": [{"type": "sprite", "image": "a.png"}, {"type": "text", "text": "hi"}]},
        {"type": "button", "normal": "b.png", "disabled": "d.png"}]}})");
    EXPECT_EQ(SceneFile::imageNames("pictures.csb"),
              (std::vector<std::string>{"a.png", "b.png", "c.png", "d.png"}));
    EXPECT_TRUE(SceneFile::imageNames("no_such_file.csb").empty());
}

TEST_F(SceneFileTest, TimelineIsASeparateLoadAndAbsentWithoutOne) {
    // A scene without a timeline is valid; null here means that there is none.
    EXPECT_EQ(SceneFile::loadTimeline("every_kind.csb"), nullptr);
    files().write("animated.csb", R"({"root": {}, "timeline": {"fps": 30,
        "animations": [{"name": "entering", "from": 0, "to": 10}]}})");
    Timeline* first = SceneFile::loadTimeline("animated.csb");
    Timeline* second = SceneFile::loadTimeline("animated.csb");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Each load gives its own timeline, so playing one does not move the other.
    EXPECT_NE(first, second);
    EXPECT_FLOAT_EQ(first->data().fps, 30.0f);
    EXPECT_NE(first->data().findAnimation("entering"), nullptr);
    // A loaded timeline is bound to no nodes until attachTo() gives it a root.
    EXPECT_EQ(first->root(), nullptr);
}

// One content that must be refused. The name becomes part of the test's name, so it has to be
// unique and made of letters, digits or underscores.
struct BadFile {
    const char* name;
    // Nothing is written for a null content.
    const char* content;
};
// GoogleTest finds this overload by argument type and prints the case by its name instead of its
// contents.
void PrintTo(const BadFile& c, std::ostream* os) {
    *os << c.name;
}

// The fixture already brings in the GoogleTest base class, so the parameter is added through
// WithParamInterface; TestWithParam would bring in that base a second time.
class SceneFileRefused : public SceneFileTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(SceneFileRefused, LoadsAsNothing) {
    if (GetParam().content) {
        files().write("bad.csb", GetParam().content);
    }
    // A file is taken whole or not at all: in "BadTimeline" the root is fine, yet no node tree may
    // come out of it.
    EXPECT_EQ(SceneFile::loadNodeTree("bad.csb"), nullptr);
    EXPECT_EQ(SceneFile::loadTimeline("bad.csb"), nullptr);
    std::string error;
    EXPECT_FALSE(SceneFile::read("bad.csb", &error));
    EXPECT_FALSE(error.empty());
}

// The contents are passed as C strings and so end at the first zero byte; a new binary case must
// not contain one.
INSTANTIATE_TEST_SUITE_P(
    Files, SceneFileRefused,
    ::testing::Values(
        BadFile{"Missing", nullptr}, BadFile{"Empty", ""}, BadFile{"Binary", "\x89PNG\r\n\x1a\n\x01\x02"},
        BadFile{"Truncated", R"({"root": {"children": [)"},
        BadFile{"NoRoot", R"({"timeline": {"animations": []}})"},
        BadFile{"BadNode", R"({"root": {"type": "button", "enabled": "yes"}})"},
        BadFile{"BadTimeline",
                R"({"root": {}, "timeline": {"animations": [{"name": "a", "from": 5, "to": 1}]}})"}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(SceneFileTest, LoadsTheGamesOwnScreens) {
    ResourceFiles::instance().setRoot(GC_SOURCE_DIR "/assets");
    for (const char* folder : {"game", "res"}) {
        ResourceFiles::instance().addSearchPath(folder);
    }
    Node* home = SceneFile::loadNodeTree("scene_home.csb");
    ASSERT_NE(home, nullptr);
    Node* menu = home->childByName("menu");
    ASSERT_NE(menu, nullptr);
    for (const char* name : {"menu_start", "menu_battle", "button_more_game", "button_rate"}) {
        auto* button = child<Button>(menu, name);
        ASSERT_NE(button, nullptr);
        // A button can exist without its picture, so finding the node does not prove that the
        // image was found.
        EXPECT_NE(button->normalTexture(), nullptr) << name;
    }
    EXPECT_NE(menu->childByName("node_purchase"), nullptr);
    Timeline* timeline = SceneFile::loadTimeline("scene_home.csb");
    ASSERT_NE(timeline, nullptr);
    for (const char* name : {"entering", "looping", "leaving"}) {
        EXPECT_NE(timeline->data().findAnimation(name), nullptr) << name;
    }

    Node* combine = SceneFile::loadNodeTree("node_combine_character.csb");
    ASSERT_NE(combine, nullptr);
    EXPECT_NE(child<Button>(combine, "button_purchase"), nullptr);
    Node* back = SceneFile::loadNodeTree("node_back_button.csb");
    ASSERT_NE(back, nullptr);
    EXPECT_NE(child<Button>(back, "back_btn"), nullptr);
}

} // namespace
} // namespace gc
