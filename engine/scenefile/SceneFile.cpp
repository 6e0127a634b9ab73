/*
 * Fetches a file's bytes through the resource search and hands them to the parser. The other
 * loaders all go through read, and nothing is kept between calls, so each call reads and parses
 * the file again. They pass no error string, so a caller who needs the reason for a failure must
 * call read itself.
 */
#include "engine/scenefile/SceneFile.h"

#include "engine/scene/Node.h"
#include "engine/scenefile/NodeTreeBuilder.h"
#include "engine/scenefile/Timeline.h"
#include "engine/services/ResourceFiles.h"

#include <algorithm>

namespace gc {

std::optional<SceneDocument> SceneFile::read(const std::string& name, std::string* error) {
    std::optional<std::vector<uint8_t>> bytes = ResourceFiles::instance().readAll(name);
    if (!bytes) {
        if (error) {
            *error = "no such file";
        }
        return std::nullopt;
    }
    return SceneParser::parse(std::span<const uint8_t>(*bytes), error);
}

Node* SceneFile::loadNodeTree(const std::string& name) {
    std::optional<SceneDocument> doc = read(name);
    return doc ? NodeTreeBuilder::build(doc->root) : nullptr;
}

Timeline* SceneFile::loadTimeline(const std::string& name) {
    std::optional<SceneDocument> doc = read(name);
    if (!doc || !doc->timeline) {
        return nullptr;
    }
    // The document is a local copy, so its tracks can be moved out rather than copied.
    return Timeline::create(std::move(*doc->timeline));
}

namespace {

// Visits a node before its children. The output list doubles as the record of names seen: a, b, a
// gives a, b.
void collectImages(const NodeDesc& node, std::vector<std::string>& names) {
    for (const std::string* image : {&node.image, &node.normal, &node.pressed, &node.disabled}) {
        if (!image->empty() && std::find(names.begin(), names.end(), *image) == names.end()) {
            names.push_back(*image);
        }
    }
    for (const NodeDesc& child : node.children) {
        collectImages(child, names);
    }
}

} // namespace

std::vector<std::string> SceneFile::imageNames(const std::string& name) {
    std::vector<std::string> names;
    if (const std::optional<SceneDocument> document = read(name)) {
        collectImages(document->root, names);
    }
    return names;
}

} // namespace gc
