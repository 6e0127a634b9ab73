/*
 * Turns the bytes of a scene file into a SceneDocument, or refuses them as a whole. Nesting is
 * measured on the raw bytes first, then the JSON is parsed, the format and version are checked,
 * the node tree is read recursively from the root, and the timeline, if present, comes last. One
 * reason string is shared by the field readers and the node reader, and parse passes it on to the
 * caller when a step fails.
 */
#include "engine/scenefile/SceneParser.h"

#include "engine/scenefile/JsonFields.h"
#include "engine/scenefile/TimelineParser.h"

#include <algorithm>
#include <climits>

namespace gc {

namespace {

// Two of these limits serve twice: kMaxCoordinate also bounds rotation, and kMaxSize also bounds
// the anchor.
constexpr float kMaxCoordinate = 1.0e6f;
constexpr float kMaxSize = 1.0e5f;
constexpr float kMaxScale = 1.0e4f;
constexpr int kMaxZ = 100000;

// One instance reads the whole tree, so 'nodes' counts across all branches, not per parent.
// 'error' refers to the caller's string, which must outlive the reader.
struct NodeReader {
    std::string& error;
    std::size_t nodes = 0;

    // The match is exact, including case; 'kind' is left as it was when no name fits.
    bool kindNamed(const std::string& name, NodeDesc::Kind& kind) {
        static const std::pair<const char*, NodeDesc::Kind> kinds[] = {
            {"node", NodeDesc::Kind::Node},     {"sprite", NodeDesc::Kind::Sprite},
            {"button", NodeDesc::Kind::Button}, {"text", NodeDesc::Kind::Text},
            {"panel", NodeDesc::Kind::Panel},   {"pageview", NodeDesc::Kind::PageView}};
        for (const auto& [n, k] : kinds) {
            if (name == n) {
                kind = k;
                return true;
            }
        }
        return false;
    }

    bool alignNamed(const std::string& name, TextAlign& align) {
        if (name == "left") {
            align = TextAlign::Left;
        } else if (name == "center") {
            align = TextAlign::Center;
        } else if (name == "right") {
            align = TextAlign::Right;
        } else {
            return false;
        }
        return true;
    }

    // A single number sets both axes, a pair sets them separately: 2 gives (2, 2) and [2, 3] gives
    // (2, 3). Negative factors are accepted.
    void readScale(JsonFields& f, NodeDesc& d) {
        const nlohmann::json* v = f.find("scale");
        if (!v) {
            return;
        }
        float s = 1.0f;
        if (JsonFields::toNumber(*v, -kMaxScale, kMaxScale, s)) {
            d.scaleX = d.scaleY = s;
        } else if (!JsonFields::toPair(*v, -kMaxScale, kMaxScale, d.scaleX, d.scaleY)) {
            f.fail("scale", "expected a number or [sx, sy] in range");
        }
    }

    void readBackground(JsonFields& f, NodeDesc& d) {
        const nlohmann::json* v = f.find("background");
        if (!v) {
            return;
        }
        if (!v->is_object()) {
            f.fail("background", "expected an object");
            return;
        }
        JsonFields b(*v, error);
        // A gradient takes precedence: when both are given, "color" is neither read nor checked.
        // With neither, the background stays None, though "opacity" is still checked.
        if (const nlohmann::json* g = b.find("gradient")) {
            // The array test and the size test must come before the indexing, since reading a
            // missing element of a const JSON array is undefined.
            if (!g->is_array() || g->size() != 2 || !JsonFields::toColor((*g)[0], d.gradientTop) ||
                !JsonFields::toColor((*g)[1], d.gradientBottom)) {
                b.fail("gradient", "expected [[r, g, b], [r, g, b]]");
            }
            d.background = NodeDesc::Background::Gradient;
        } else if (b.has("color")) {
            b.color("color", d.backgroundColor);
            d.background = NodeDesc::Background::Solid;
        }
        b.byte("opacity", d.backgroundOpacity);
        // The nested reader has its own ok flag, so its failure must be handed to the node's
        // reader, or a bad background would not stop the file.
        if (!b.ok()) {
            f.fail("background", "malformed");
        }
    }

    // Whether another node may be read at this depth: an object, within the nesting and count limits.
    bool admit(const nlohmann::json& object, int depth) {
        if (!object.is_object()) {
            error = "a node is not an object";
            return false;
        }
        // The root is at depth 0, so depth 64 is still accepted. Each level of nodes costs two
        // JSON levels (the object and its "children" array), which puts a node at depth 64 on JSON
        // level 130, within kMaxJsonDepth of 160. Raising one limit means checking the other.
        if (depth > SceneParser::kMaxNodeDepth) {
            error = "nodes nested too deeply";
            return false;
        }
        // Counted before comparing, so node 20000 is accepted and the next one refused.
        if (++nodes > SceneParser::kMaxNodes) {
            error = "too many nodes";
            return false;
        }
        return true;
    }

    // What every kind of node has: its kind, name and tag, where it stands and how it looks.
    void readPlacement(JsonFields& f, NodeDesc& d) {
        std::string type = "node";
        f.text("type", type);
        if (f.ok() && !kindNamed(type, d.kind)) {
            f.fail("type", "unknown node type");
        }
        f.text("name", d.name);
        f.integer("tag", d.tag, INT_MIN, INT_MAX);
        f.vec2("position", d.position, -kMaxCoordinate, kMaxCoordinate);
        // Stored only when the field is present: an empty optional is what tells NodeTreeBuilder
        // to use its default, so a plain default value here would hide the difference.
        if (f.has("anchor")) {
            Vec2 a;
            f.vec2("anchor", a, -kMaxSize, kMaxSize);
            d.anchor = a;
        }
        if (f.has("size")) {
            Size s;
            f.size("size", s, kMaxSize);
            d.size = s;
        }
        readScale(f, d);
        f.number("rotation", d.rotation, -kMaxCoordinate, kMaxCoordinate);
        f.byte("opacity", d.opacity);
        f.color("color", d.color);
        f.boolean("visible", d.visible);
        f.integer("z", d.z, -kMaxZ, kMaxZ);
    }

    // What sprites, buttons, texts and panels show, and how they take touches.
    void readContent(JsonFields& f, NodeDesc& d) {
        // These fields are read whatever the kind, so a wrongly typed "title" refuses the file
        // even on a sprite.
        f.text("image", d.image);
        f.text("normal", d.normal);
        f.text("pressed", d.pressed);
        f.text("disabled", d.disabled);
        f.boolean("enabled", d.enabled);
        f.text("title", d.title);
        f.text("text", d.text);
        f.text("font", d.font);
        f.number("fontSize", d.fontSize, 1.0f, 1000.0f);
        f.color("textColor", d.textColor);
        std::string align = "center";
        f.text("align", align);
        if (f.ok() && !alignNamed(align, d.align)) {
            f.fail("align", "expected left, center or right");
        }
        if (f.has("clip")) {
            bool clip = false;
            f.boolean("clip", clip);
            d.clip = clip;
        }
        f.boolean("touchable", d.touchable);
        readBackground(f, d);
    }

    bool readChildren(JsonFields& f, NodeDesc& d, int depth) {
        const nlohmann::json* children = f.find("children");
        if (!children) {
            return true;
        }
        if (!children->is_array()) {
            error = "\"children\": expected an array";
            return false;
        }
        d.children.reserve(children->size());
        for (const nlohmann::json& c : *children) {
            // The child is created in place and then filled. The reference stays valid during the
            // recursive call, which appends to the child's own list and not to this one.
            d.children.emplace_back();
            if (!read(c, d.children.back(), depth + 1)) {
                return false;
            }
        }
        return true;
    }

    bool read(const nlohmann::json& object, NodeDesc& d, int depth) {
        if (!admit(object, depth)) {
            return false;
        }
        JsonFields f(object, error);
        readPlacement(f, d);
        readContent(f, d);
        // Children are read only once the node's own fields have passed, so a bad node stops the
        // descent at once.
        return f.ok() && readChildren(f, d, depth);
    }
};

} // namespace

// Only counts brackets and does not match them; that is left to the JSON parser. For {"a": [1,
// "]"]} the depth goes to 1, then 2, the quoted bracket is skipped, and the result is 2.
int SceneParser::nestingDepth(std::span<const uint8_t> bytes, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (uint8_t c : bytes) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) {
                return -1;
            }
            deepest = std::max(deepest, depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

std::optional<SceneDocument> SceneParser::parse(const std::string& text, std::string* error) {
    return parse(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), error);
}

std::optional<SceneDocument> SceneParser::parse(std::span<const uint8_t> bytes, std::string* error) {
    std::string reason;
    auto refuse = [&](std::string why) -> std::optional<SceneDocument> {
        if (error) {
            *error = std::move(why);
        }
        return std::nullopt;
    };
    // The JSON parser recurses per level; a hostile file must not reach it with unbounded nesting.
    if (nestingDepth(bytes, kMaxJsonDepth) < 0) {
        return refuse("nested too deeply");
    }
    // The last argument turns exceptions off: malformed text gives a discarded value, tested next.
    // 'doc' must stay alive while fields are read, as the readers refer into it.
    const nlohmann::json doc = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (doc.is_discarded()) {
        return refuse("not JSON");
    }
    if (!doc.is_object()) {
        return refuse("the document is not an object");
    }
    JsonFields f(doc, reason);
    // These defaults let a file omit both fields. When given, the format must match exactly and
    // the version must be 1.
    std::string format = "gearcolors-scene";
    int version = 1;
    f.text("format", format);
    f.integer("version", version, 1, 1);
    if (!f.ok()) {
        return refuse(reason);
    }
    if (format != "gearcolors-scene") {
        return refuse("unknown format");
    }
    const nlohmann::json* root = f.find("root");
    if (!root) {
        return refuse("no root");
    }
    SceneDocument scene;
    NodeReader reader{reason};
    if (!reader.read(*root, scene.root, 0)) {
        return refuse(reason);
    }
    // A timeline may be absent, but a malformed one refuses the nodes as well.
    if (const nlohmann::json* timeline = f.find("timeline")) {
        scene.timeline = TimelineParser::parse(*timeline, reason);
        if (!scene.timeline) {
            return refuse("timeline: " + reason);
        }
    }
    return scene;
}

} // namespace gc
