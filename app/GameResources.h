#pragma once

#include "engine/services/ResourceFiles.h"

#include <array>

namespace gc::game {

// The game's resource folders, searched in this order after the resource root itself. The game, its
// tests, benchmarks and tools all resolve names through the same list.
struct GameResources {
    static constexpr std::array<const char*, 7> kFolders = {
        "game", "res", "sound", "equipments", "pavo_image", "pavo_pencil", "pavo_ui"};

    static void addSearchFolders(gc::ResourceFiles& files) {
        for (const char* folder : kFolders) {
            files.addSearchPath(folder);
        }
    }
};

} // namespace gc::game
