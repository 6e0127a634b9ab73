/*
 * Hands JSON text straight to SceneParser and checks the plain descriptions it returns, without
 * building nodes or loading the pictures and fonts they name. A parse gives either a document,
 * with a root NodeDesc and perhaps a TimelineData, or nothing and a reason in the error string.
 * Valid documents show how fields, defaults and timeline keys are read. Malformed ones run through
 * a table that also matches the reason, with small builders wrapping each fragment in an otherwise
 * valid document. The nesting limit is tested from both sides, at the limit and one level beyond
 * it.
 */
#include "engine/scenefile/SceneParser.h"

#include <gtest/gtest.h>

#include <string>

namespace gc {
namespace {

// The test below picks the children by index, from 0 for the sprite to 5 for the page view, so a
// new entry belongs at the end, and the expected count of six must grow with it.
const char* const kFullDocument = R"({
  "format": "gearcolors-scene", "version": 1,
  "root": { "type": "node", "name": "root", "size": [1024, 768], "children": [
    { "type": "sprite", "name": "part_a", "image": "a.png", "position": [10.5, -20], "anchor": [0, 1],
      "scale": [2, 0.5], "rotation": 45, "opacity": 128, "color": [255, 0, 10], "visible": false,
      "z": -3, "tag": 7 },
    { "type": "button", "name": "go_btn", "normal": "n.png", "pressed": "p.png", "disabled": "d.png",
      "enabled": false, "title": "Go", "font": "Coalition.ttf", "fontSize": 30, "textColor": [1, 2, 3] },
    { "type": "text", "name": "label", "text": "Hello", "font": "", "fontSize": 18, "align": "right" },
    { "type": "panel", "name": "solid", "clip": true, "touchable": false,
      "background": { "color": [248, 164, 51], "opacity": 200 } },
    { "type": "panel", "name": "grad", "background": { "gradient": [[255, 255, 255], [0, 0, 0]] },
      "scale": 3, "children": [ { "name": "inner" } ] },
    { "type": "pageview", "name": "pages", "size": [824, 320] }
  ]}
})";

TEST(SceneParser, ReadsEveryNodeField) {
    std::string error;
    auto doc = SceneParser::parse(std::string(kFullDocument), &error);
    ASSERT_TRUE(doc) << error;
    // A reference into the document, which has to outlive it.
    const NodeDesc& root = doc->root;
    EXPECT_EQ(root.name, "root");
    ASSERT_TRUE(root.size);
    EXPECT_EQ(*root.size, Size(1024, 768));
    // An anchor that is not given stays empty instead of turning into (0, 0), so whoever builds
    // the node can still tell the two apart and choose a default for its kind.
    EXPECT_FALSE(root.anchor);
    EXPECT_FALSE(doc->timeline);
    ASSERT_EQ(root.children.size(), 6u);

    const NodeDesc& sprite = root.children[0];
    EXPECT_EQ(sprite.kind, NodeDesc::Kind::Sprite);
    EXPECT_EQ(sprite.image, "a.png");
    EXPECT_EQ(sprite.position, Vec2(10.5f, -20.0f));
    // Asserted first because reading an empty optional is undefined behaviour.
    ASSERT_TRUE(sprite.anchor);
    EXPECT_EQ(*sprite.anchor, Vec2(0.0f, 1.0f));
    EXPECT_FLOAT_EQ(sprite.scaleX, 2.0f);
    EXPECT_FLOAT_EQ(sprite.scaleY, 0.5f);
    EXPECT_FLOAT_EQ(sprite.rotation, 45.0f);
    EXPECT_EQ(sprite.opacity, 128);
    EXPECT_EQ(sprite.color, Color3B(255, 0, 10));
    EXPECT_FALSE(sprite.visible);
    EXPECT_EQ(sprite.z, -3);
    EXPECT_EQ(sprite.tag, 7);

    const NodeDesc& button = root.children[1];
    EXPECT_EQ(button.kind, NodeDesc::Kind::Button);
    EXPECT_EQ(button.normal, "n.png");
    EXPECT_EQ(button.pressed, "p.png");
    EXPECT_EQ(button.disabled, "d.png");
    EXPECT_FALSE(button.enabled);
    EXPECT_EQ(button.title, "Go");
    EXPECT_EQ(button.font, "Coalition.ttf");
    EXPECT_FLOAT_EQ(button.fontSize, 30.0f);
    EXPECT_EQ(button.textColor, Color3B(1, 2, 3));

    const NodeDesc& text = root.children[2];
    EXPECT_EQ(text.kind, NodeDesc::Kind::Text);
    EXPECT_EQ(text.text, "Hello");
    EXPECT_EQ(text.align, TextAlign::Right);

    const NodeDesc& solid = root.children[3];
    EXPECT_EQ(solid.kind, NodeDesc::Kind::Panel);
    // Compared as an optional, so that a missing value fails here as well as a false one.
    EXPECT_EQ(solid.clip, std::optional<bool>(true));
    EXPECT_FALSE(solid.touchable);
    EXPECT_EQ(solid.background, NodeDesc::Background::Solid);
    EXPECT_EQ(solid.backgroundColor, Color3B(248, 164, 51));
    EXPECT_EQ(solid.backgroundOpacity, 200);

    const NodeDesc& grad = root.children[4];
    // The key inside "background" picks the kind: "color" gives Solid, "gradient" gives Gradient
    // with the first colour on top.
    EXPECT_EQ(grad.background, NodeDesc::Background::Gradient);
    EXPECT_EQ(grad.gradientTop, Color3B(255, 255, 255));
    EXPECT_EQ(grad.gradientBottom, Color3B(0, 0, 0));
    // A single number stands for both axes, so 3 is read as (3, 3).
    EXPECT_FLOAT_EQ(grad.scaleX, 3.0f);
    EXPECT_FLOAT_EQ(grad.scaleY, 3.0f);
    ASSERT_EQ(grad.children.size(), 1u);
    EXPECT_EQ(grad.children[0].name, "inner");
    // The inner node has no "type", which means a plain node.
    EXPECT_EQ(grad.children[0].kind, NodeDesc::Kind::Node);

    EXPECT_EQ(root.children[5].kind, NodeDesc::Kind::PageView);
}

// An empty root object is the smallest valid document: "format", "version" and each node field may
// be left out. The error argument may be left out too.
TEST(SceneParser, AbsentFieldsTakeDefaults) {
    auto doc = SceneParser::parse(std::string(R"({"root": {}})"));
    ASSERT_TRUE(doc);
    const NodeDesc& d = doc->root;
    EXPECT_EQ(d.kind, NodeDesc::Kind::Node);
    EXPECT_EQ(d.name, "");
    EXPECT_EQ(d.tag, -1);
    EXPECT_EQ(d.position, Vec2());
    EXPECT_FALSE(d.anchor);
    EXPECT_FALSE(d.size);
    EXPECT_FLOAT_EQ(d.scaleX, 1.0f);
    EXPECT_EQ(d.opacity, 255);
    EXPECT_EQ(d.color, Color3B::white());
    EXPECT_TRUE(d.visible);
    EXPECT_TRUE(d.enabled);
    EXPECT_TRUE(d.touchable);
    // Unset is not the same as false. The SceneFile tests expect a page view without "clip" to
    // clip and a panel without it not to, which a plain false could not express.
    EXPECT_FALSE(d.clip.has_value());
    EXPECT_EQ(d.background, NodeDesc::Background::None);
    EXPECT_EQ(d.align, TextAlign::Center);
    EXPECT_TRUE(d.children.empty());
}

// The keys of the first track are written out of order, frame 45 before frame 0, and must come
// back sorted by frame.
TEST(SceneParser, ReadsTimelineWithSortedKeys) {
    const std::string text = R"({"root": {"name": "r"}, "timeline": {
      "animations": [ {"name": "entering", "from": 0, "to": 45}, {"name": "looping", "from": 46, "to": 166} ],
      "tracks": [
        {"target": "menu/menu_start", "property": "scale",
         "keys": [ {"frame": 45, "value": 1}, {"frame": 0, "value": [0.2, 0.4], "ease": "backOut"} ]},
        {"target": "", "property": "visible", "keys": [ {"frame": 3, "value": false} ]},
        {"target": "x", "property": "color", "keys": []}
      ]}})";
    std::string error;
    auto doc = SceneParser::parse(text, &error);
    ASSERT_TRUE(doc) << error;
    ASSERT_TRUE(doc->timeline);
    const TimelineData& t = *doc->timeline;
    // The text gives no "fps", so this is the default.
    EXPECT_FLOAT_EQ(t.fps, 60.0f);
    ASSERT_EQ(t.animations.size(), 2u);
    ASSERT_NE(t.findAnimation("looping"), nullptr);
    EXPECT_EQ(t.findAnimation("looping")->from, 46);
    EXPECT_EQ(t.findAnimation("looping")->to, 166);
    EXPECT_EQ(t.findAnimation("leaving"), nullptr);
    // The track without keys is dropped.
    ASSERT_EQ(t.tracks.size(), 2u);
    const TimelineData::Track& scale = t.tracks[0];
    // The target path is split at its slashes into one name for each level.
    EXPECT_EQ(scale.target, (std::vector<std::string>{"menu", "menu_start"}));
    EXPECT_EQ(scale.property, TimelineData::Property::Scale);
    ASSERT_EQ(scale.keys.size(), 2u);
    // The second key in the text comes first after sorting, and its ease and its pair of values
    // have to move along with it.
    EXPECT_EQ(scale.keys[0].frame, 0);
    EXPECT_EQ(scale.keys[0].ease, TimelineData::Ease::BackOut);
    EXPECT_FLOAT_EQ(scale.keys[0].value[1], 0.4f);
    EXPECT_EQ(scale.keys[1].frame, 45);
    // A scale key with the single number 1 fills both axes, just as a node's "scale" does.
    EXPECT_FLOAT_EQ(scale.keys[1].value[0], 1.0f);
    EXPECT_FLOAT_EQ(scale.keys[1].value[1], 1.0f);
    // An empty target gives a path of no names, not a path with one empty name; an empty name
    // between slashes is refused, as the malformed cases show.
    EXPECT_TRUE(t.tracks[1].target.empty());
    // A visibility key is stored as a number like the other properties, with false as 0.
    EXPECT_FLOAT_EQ(t.tracks[1].keys[0].value[0], 0.0f);
}

// Builds a root with the given number of levels below it, one child each, the innermost being an
// empty node. A depth of 1 gives {"root": {"children": [{}]}}, so the document holds one node more
// than the depth.
std::string nestedNodes(int depth) {
    std::string s = R"({"root": )";
    for (int i = 0; i < depth; ++i) {
        s += R"({"children": [)";
    }
    s += "{}";
    for (int i = 0; i < depth; ++i) {
        s += "]}";
    }
    return s + "}";
}

// The argument is pasted in as it is, so it has to be a complete JSON value, or a deliberately
// wrong one.
std::string withTimeline(const std::string& timeline) {
    return R"({"root": {}, "timeline": )" + timeline + "}";
}
// Takes a whole member, key and value: "name": 5 becomes {"root": {"name": 5}}.
std::string withRootField(const std::string& field) {
    return R"({"root": {)" + field + "}}";
}

// One text to refuse. The name ends up in the test's name, so it must be unique and free of spaces
// and punctuation.
struct MalformedCase {
    const char* name;
    // A part of the reason given, so that each case is refused for what it tests.
    const char* reason;
    // Owns its text, since many cases are put together at run time by the builders above.
    std::string text;
};

class SceneParserMalformed : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(SceneParserMalformed, IsRefused) {
    std::string error;
    EXPECT_FALSE(SceneParser::parse(GetParam().text, &error));
    // The reason is searched for as a part of the message, so the words around it may change
    // without breaking the cases.
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

// Several cases sit on either side of a boundary. 1e300 is a valid double but too large for a
// position, so the field is blamed, while 1e400 overflows a double and the text counts as not
// JSON. "DeepNodes" goes one level past the limit. "DeepJson" puts 100000 brackets in "name" and
// must be refused for its depth, not for the wrong type, so depth has to be checked before that
// field is judged. Quoted reasons include the quotes, so that they match a field name and not a
// stray word.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneParserMalformed,
    ::testing::Values(
        MalformedCase{"Empty", "not JSON", ""},
        MalformedCase{"NotJson", "not JSON", "scene_home.csb \x01\x02"},
        MalformedCase{"Truncated", "not JSON", R"({"root": {"name": "a")"},
        MalformedCase{"TopLevelArray", "not an object", "[]"},
        MalformedCase{"MissingRoot", "no root", R"({"timeline": {}})"},
        MalformedCase{"RootNotObject", "not an object", R"({"root": 5})"},
        MalformedCase{"WrongFormat", "unknown format", R"({"format": "other", "root": {}})"},
        MalformedCase{"WrongVersion", "\"version\"", R"({"version": 2, "root": {}})"},
        MalformedCase{"NameNotText", "\"name\"", withRootField(R"("name": 5)")},
        MalformedCase{"UnknownType", "\"type\"", withRootField(R"("type": "slider")")},
        MalformedCase{"PositionText", "\"position\"", withRootField(R"("position": "1,2")")},
        MalformedCase{"PositionOneValue", "\"position\"", withRootField(R"("position": [1])")},
        MalformedCase{"ScaleTriple", "\"scale\"", withRootField(R"("scale": [1, 2, 3])")},
        MalformedCase{"ColorOutOfRange", "\"color\"", withRootField(R"("color": [256, 0, 0])")},
        MalformedCase{"ColorFraction", "\"color\"", withRootField(R"("color": [0.5, 0, 0])")},
        MalformedCase{"OpacityNegative", "\"opacity\"", withRootField(R"("opacity": -1)")},
        MalformedCase{"VisibleText", "\"visible\"", withRootField(R"("visible": "yes")")},
        MalformedCase{"NegativeSize", "\"size\"", withRootField(R"("size": [-1, 5])")},
        MalformedCase{"ChildrenObject", "\"children\"", withRootField(R"("children": {"a": {}})")},
        MalformedCase{"ChildNotObject", "not an object", withRootField(R"("children": [1])")},
        MalformedCase{"UnknownAlign", "\"align\"", withRootField(R"("align": "justify")")},
        MalformedCase{"GradientOneColor", "\"background\"",
                      withRootField(R"("background": {"gradient": [[1, 2, 3]]})")},
        MalformedCase{"HugePosition", "\"position\"", withRootField(R"("position": [1e300, 0])")},
        MalformedCase{"OverflowingNumber", "not JSON", withRootField(R"("rotation": 1e400)")},
        MalformedCase{"HugeTag", "\"tag\"", withRootField(R"("tag": 100000000000000000000)")},
        MalformedCase{"HugeZ", "\"z\"", withRootField(R"("z": 1000000000000)")},
        MalformedCase{"HugeFontSize", "\"fontSize\"", withRootField(R"("fontSize": 1e9)")},
        MalformedCase{"HugeScale", "\"scale\"", withRootField(R"("scale": 1e30)")},
        MalformedCase{"DeepNodes", "nested too deeply", nestedNodes(SceneParser::kMaxNodeDepth + 1)},
        MalformedCase{"DeepJson", "nested too deeply",
                      withRootField(R"("name": )" + std::string(100000, '[') + std::string(100000, ']'))},
        MalformedCase{"TimelineNotObject", "timeline: not an object", withTimeline("[]")},
        MalformedCase{"FpsZero", "\"fps\"", withTimeline(R"({"fps": 0})")},
        MalformedCase{"AnimationBackwards", "ends before it starts",
                      withTimeline(R"({"animations": [{"name": "a", "from": 9, "to": 3}]})")},
        MalformedCase{"AnimationWithoutName", "needs a name",
                      withTimeline(R"({"animations": [{"from": 0, "to": 3}]})")},
        MalformedCase{"HugeFrame", "\"to\"",
                      withTimeline(R"({"animations": [{"name": "a", "to": 1000000000000}]})")},
        MalformedCase{
            "UnknownProperty", "unknown track property",
            withTimeline(R"({"tracks": [{"property": "skew", "keys": [{"frame": 0, "value": 1}]}]})")},
        MalformedCase{
            "ValueShape", "does not fit its property",
            withTimeline(R"({"tracks": [{"property": "position", "keys": [{"frame": 0, "value": 1}]}]})")},
        MalformedCase{"UnknownEase", "unknown ease", withTimeline(R"({"tracks": [{"property": "rotation",
                      "keys": [{"frame": 0, "value": 1, "ease": "bounce"}]}]})")},
        MalformedCase{"KeyWithoutFrame", "needs \"frame\" and \"value\"",
                      withTimeline(R"({"tracks": [{"property": "rotation", "keys": [{"value": 1}]}]})")},
        MalformedCase{"EmptyPathSegment", "empty name",
                      withTimeline(R"({"tracks": [{"target": "a//b", "property": "rotation",
                      "keys": [{"frame": 0, "value": 1}]}]})")},
        MalformedCase{"KeysNotArray", "array of keys",
                      withTimeline(R"({"tracks": [{"property": "rotation", "keys": 1}]})")}),
    [](const ::testing::TestParamInfo<MalformedCase>& p) { return p.param.name; });

TEST(SceneParser, AcceptsNestingUpToTheLimit) {
    auto doc = SceneParser::parse(nestedNodes(SceneParser::kMaxNodeDepth));
    ASSERT_TRUE(doc);
    int depth = 0;
    // Follows the first child down until a node has none, counting one for each step, so the root
    // itself is not counted.
    for (const NodeDesc* d = &doc->root; !d->children.empty(); d = &d->children[0]) {
        ++depth;
    }
    EXPECT_EQ(depth, SceneParser::kMaxNodeDepth);
}

// In this text the object, the array and the inner object make a depth of 3. The brackets inside
// the two strings must not count, and the escaped quote must not end the second string early, or
// the ones after it would be taken for real.
TEST(SceneParser, NestingDepthSkipsBracketsInStrings) {
    const std::string text = R"({"a": ["[[[{", {"b": "\"]]]"}]})";
    // The span does not own the bytes, so the text has to stay alive while it is in use.
    const std::span bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    EXPECT_EQ(SceneParser::nestingDepth(bytes, 10), 3);
    // Passing the given limit yields -1 instead of the depth; here 3 is more than 2.
    EXPECT_EQ(SceneParser::nestingDepth(bytes, 2), -1);
}

} // namespace
} // namespace gc
