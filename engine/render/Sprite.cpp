/*
 * Builds sprites and hands the renderer one textured quad per draw. The file and texture factories
 * go through a shared helper into an init variant, which runs init first and setTexture last.
 * Rectangle and content size thus follow the texture until setTextureRect narrows them.
 */
#include "engine/render/Sprite.h"

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace gc {

namespace {
// makeShared runs init(); the named variants need their own two-phase step.
template <class Init> Sprite* made(Init initialise) {
    auto* sprite = new Sprite();
    // A failed initialiser releases the sprite at once and yields null. On success the release
    // waits for the end of the frame, so a caller keeping the sprite longer must hold it.
    if (!initialise(*sprite)) {
        sprite->release();
        return nullptr;
    }
    sprite->releaseAtFrameEnd();
    return sprite;
}
} // namespace

Sprite* Sprite::create(const std::string& file) {
    return made([&](Sprite& s) { return s.initWithFile(file); });
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    return made([&](Sprite& s) { return s.initWithTexture(texture); });
}

Sprite* Sprite::createEmpty() {
    return makeShared<Sprite>();
}

bool Sprite::init() {
    if (!Node::init()) {
        return false;
    }
    setAnchor({0.5f, 0.5f});
    return true;
}

bool Sprite::initWithFile(const std::string& file) {
    if (!init()) {
        return false;
    }
    // A missing picture leaves an empty sprite rather than no sprite, so layouts keep their nodes.
    setTexture(TextureCache::instance().get(file));
    return true;
}

bool Sprite::initWithTexture(Texture* texture) {
    if (!init()) {
        return false;
    }
    setTexture(texture);
    return true;
}

void Sprite::setTexture(Texture* texture) {
    m_texture = texture;
    // Null empties the rectangle but leaves the content size as it was.
    if (!texture) {
        m_textureRect = {};
        return;
    }
    m_textureRect =
        Rect(0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    setContentSize(texture->size());
}

void Sprite::setTextureRect(const Rect& pixels) {
    m_textureRect = pixels;
    setContentSize(pixels.size);
}

void Sprite::draw(Renderer& renderer, const Affine& nodeToWorld, float opacity) {
    if (!m_texture) {
        return;
    }
    Rect source = m_textureRect;
    if (m_flippedY) {
        // The origin moves before the height changes sign, since maxY depends on both: y 10,
        // height 20 becomes y 30, height -20.
        source.origin.y = source.maxY();
        source.size.height = -source.size.height;
    }
    renderer.drawTexture(*m_texture, source, nodeToWorld, contentSize(), Color4F(color(), opacity));
}

} // namespace gc
