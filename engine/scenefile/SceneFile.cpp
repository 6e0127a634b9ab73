#include "engine/scenefile/SceneFile.h"

#include "engine/scene/Node.h"
#include "engine/scenefile/NodeTreeBuilder.h"
#include "engine/scenefile/Timeline.h"
#include "engine/services/ResourceFiles.h"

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
    return Timeline::create(std::move(*doc->timeline));
}

} // namespace gc
