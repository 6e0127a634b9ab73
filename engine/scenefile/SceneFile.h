#pragma once

#include "engine/scenefile/SceneParser.h"

#include <optional>
#include <string>
#include <vector>

namespace gc {

class Node;
class Timeline;

// Loads scene files by resource name ("scene_home.csb"), found along the resource search list. The node
// tree and the timeline are two separate loads of the same file, so that a screen can build its nodes
// first and attach the timeline to them later. A missing or malformed file loads as nothing.
class SceneFile {
public:
    // The root of a new node tree, or null.
    static Node* loadNodeTree(const std::string& name);
    // A new timeline, not yet attached; null also when the file has none.
    static Timeline* loadTimeline(const std::string& name);
    // Every picture the file's nodes show (sprite images, button images), each once, in file order;
    // empty for a missing or malformed file. For loading them all ahead of building.
    static std::vector<std::string> imageNames(const std::string& name);
    // The parsed file; 'error' says why there is none.
    static std::optional<SceneDocument> read(const std::string& name, std::string* error = nullptr);
};

} // namespace gc
