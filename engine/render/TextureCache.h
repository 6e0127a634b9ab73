#pragma once

#include "engine/base/Handle.h"
#include "engine/render/Texture.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace gc {

// Textures loaded from files, shared by everything that shows the same picture. Names are resolved
// to file paths by the path resolver (the resource search list on the desktop); without one a name is
// taken as a path. A texture stays cached until clear() or remove(), or until its GL context is gone
// (it is then loaded again on the next get).
class TextureCache {
public:
    // The installed cache, else the process's own.
    static TextureCache& instance();
    // Not owned; null brings back the process's own. Returns what was installed before.
    static TextureCache* install(TextureCache* cache);

    // Returns the full path for a name, or an empty text when there is no such file.
    using PathResolver = std::function<std::string(const std::string& name)>;
    static void setPathResolver(PathResolver resolver);
    static bool hasPathResolver();
    static std::string resolve(const std::string& name);

    // Null when the file is missing or cannot be decoded.
    Texture* get(const std::string& name);
    bool contains(const std::string& name) const { return m_textures.count(name) != 0; }
    void remove(const std::string& name) { m_textures.erase(name); }
    // Loads every name that is not cached yet, decoding the files side by side on the shared worker pool and
    // making their textures here, on the thread of the GL context. A screen that shows many pictures
    // calls it before it builds, so that building finds them all in the cache.
    void preload(const std::vector<std::string>& names);
    // Caches a texture made from a picture the caller has decoded anyway, so that the next get() of
    // that name does not read the file again. An existing entry is replaced.
    void add(const std::string& name, Texture* texture);
    // Forgets every texture; sprites that show one keep it alive.
    void clear() { m_textures.clear(); }
    std::size_t size() const { return m_textures.size(); }

private:
    std::map<std::string, Handle<Texture>> m_textures;
    static PathResolver s_resolver;
};

} // namespace gc
