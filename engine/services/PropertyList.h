#pragma once

#include "engine/services/PlistValue.h"

#include <string_view>

namespace gc {

// Reads XML property lists (the <plist> documents of the game's palette, text and build tables).
// A missing, malformed or unreasonably deep document reads as a none value; nothing throws.
class PropertyList {
public:
    // Looks the file up through ResourceFiles' search list.
    static PlistValue readFile(std::string_view name);
    static PlistValue readText(std::string_view xml);

    // Deeper nesting than this is treated as malformed, so hostile input cannot exhaust the stack.
    static constexpr int kMaxDepth = 256;
};

} // namespace gc
