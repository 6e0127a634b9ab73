#include "engine/render/TextureCache.h"

#include "engine/render/GpuContext.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"

namespace gc {

TextureCache::PathResolver TextureCache::s_resolver;

TextureCache& TextureCache::instance() {
    // Never destroyed: textures must not be released after the GL library is gone at exit.
    static TextureCache* cache = new TextureCache();
    return *cache;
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

} // namespace gc
