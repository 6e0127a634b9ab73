/*
 * Keeps textures under the names they are asked for by, not their paths. A name that is not cached
 * is resolved to a path, its file decoded, the picture uploaded and the texture stored. get() does
 * all of this on the calling thread, while preload() leaves the decoding to the worker pool and
 * uploads afterwards. A name that fails to load leaves no entry, so the next request tries again.
 */
#include "engine/render/TextureCache.h"

#include "engine/base/Installed.h"
#include "engine/base/WorkerPool.h"
#include "engine/image/Image.h"
#include "engine/image/PremultipliedAlpha.h"
#include "engine/render/GpuContext.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <future>
#include <optional>

namespace gc {

TextureCache::PathResolver TextureCache::s_resolver;

namespace {
// Constant-initialised, so it is ready before any dynamic initialiser that might call instance().
constinit Installed<TextureCache> s_cache;
} // namespace

TextureCache& TextureCache::instance() {
    // Never destroyed: textures must not be released after the GL library is gone at exit.
    return s_cache.get([] { return new TextureCache(); });
}

TextureCache* TextureCache::install(TextureCache* cache) {
    return s_cache.install(cache);
}

void TextureCache::setPathResolver(PathResolver resolver) {
    s_resolver = std::move(resolver);
}

bool TextureCache::hasPathResolver() {
    return static_cast<bool>(s_resolver);
}

std::string TextureCache::resolve(const std::string& name) {
    return s_resolver ? s_resolver(name) : name;
}

Texture* TextureCache::get(const std::string& name) {
    if (name.empty()) {
        return nullptr;
    }
    auto found = m_textures.find(name);
    if (found != m_textures.end()) {
        // A texture made without a context, or in a context that is gone, is loaded anew once there
        // is a context to load it into.
        if (found->second->isUsable() || !GpuContext::available()) {
            return found->second.get();
        }
        // The emplace() below keeps an entry that already exists, so the dead texture has to go
        // first or it would stay cached.
        m_textures.erase(found);
    }
    const std::string path = resolve(name);
    if (path.empty()) {
        return nullptr;
    }
    std::optional<Image> image = Image::decodeFile(path);
    if (!image) {
        return nullptr;
    }
    Texture* texture = Texture::createFromImage(*image);
    if (texture) {
        m_textures.emplace(name, texture);
    }
    return texture;
}

void TextureCache::add(const std::string& name, Texture* texture) {
    if (name.empty() || !texture) {
        return;
    }
    m_textures[name] = texture;
}

void TextureCache::preload(const std::vector<std::string>& names) {
    struct Pending {
        std::string name;
        std::future<std::optional<Image>> image;
    };
    std::vector<Pending> pending;
    for (const std::string& name : names) {
        if (name.empty() || contains(name)) {
            continue;
        }
        const bool listed =
            std::any_of(pending.begin(), pending.end(), [&](const Pending& p) { return p.name == name; });
        // Names are resolved here rather than in the task, so preload() runs the resolver on the
        // calling thread alone. A repeated name gets an empty path and is skipped: the list a, b,
        // a starts at most two tasks.
        const std::string path = listed ? std::string() : resolve(name);
        if (path.empty()) {
            continue;
        }
        pending.push_back({name, WorkerPool::shared().submit([path] {
                               std::optional<Image> image = Image::decodeFile(path);
                               if (image) {
                                   premultiplyAlpha(*image);
                               }
                               return image;
                           })});
    }
    // Results are taken in the order of the list, so a picture that is decoded early waits for
    // those before it.
    for (Pending& p : pending) {
        const std::optional<Image> image = p.image.get();
        if (image) {
            if (Texture* texture = Texture::createFromPremultiplied(*image)) {
                m_textures.emplace(p.name, texture);
            }
        }
    }
}

} // namespace gc
