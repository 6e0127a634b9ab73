#pragma once

#include "engine/scenefile/NodeDesc.h"
#include "engine/scenefile/TimelineData.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace gc {

// A whole scene file as plain data: the node tree and, when the file has one, the timeline.
struct SceneDocument {
    NodeDesc root;
    std::optional<TimelineData> timeline;
};

// Reads the JSON text of a scene file into plain data. Anything malformed (not JSON, wrong types,
// values out of range, no root, nesting deeper than the limits) yields no document and a short reason.
class SceneParser {
public:
    static constexpr int kMaxNodeDepth = 64;
    static constexpr int kMaxJsonDepth = 160;
    static constexpr std::size_t kMaxNodes = 20000;

    static std::optional<SceneDocument> parse(std::span<const uint8_t> bytes, std::string* error = nullptr);
    static std::optional<SceneDocument> parse(const std::string& text, std::string* error = nullptr);

    // The deepest nesting of arrays and objects in a JSON text (strings skipped), or -1 past 'limit'.
    static int nestingDepth(std::span<const uint8_t> bytes, int limit);
};

} // namespace gc
