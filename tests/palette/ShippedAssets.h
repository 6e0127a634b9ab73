#pragma once

#include "app/GameResources.h"
#include "engine/render/TextureCache.h"
#include "engine/services/ResourceFiles.h"

#include <string>

using namespace gc::game;

namespace palette_test {

// The shipped assets along the game's search list, as the runner sets them up.
inline void useShippedAssets() {
    gc::ResourceFiles& files = gc::ResourceFiles::instance();
    files.setRoot(std::string(GC_SOURCE_DIR) + "/assets");
    files.clearSearchPaths();
    GameResources::addSearchFolders(files);
    gc::TextureCache::setPathResolver(
        [](const std::string& name) { return gc::ResourceFiles::instance().fullPath(name); });
}

} // namespace palette_test
