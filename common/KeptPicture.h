#pragma once

#include "engine/base/Handle.h"
#include "engine/render/Texture.h"

#include <string>

namespace gc::game {

// One coloring as a parent kept it.
struct KeptPicture {
    gc::Handle<gc::Texture> picture; // what was kept, to show
    std::string where;               // where it went; empty when it could not be kept
};

} // namespace gc::game
