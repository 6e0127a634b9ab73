#pragma once

#include "engine/base/Handle.h"
#include "engine/base/Rect.h"
#include "engine/scene/Node.h"

#include <string>

namespace gc {

class Texture;

// A node that shows a texture (or a rectangle of one) at its content size, tinted by its color and
// faded by its displayed opacity. Anchored at its centre. An empty sprite, or one whose file is missing,
// has no texture and draws nothing, but keeps its place in the tree.
class Sprite : public Node {
public:
    // The texture of a resource name through the texture cache; an empty sprite when it cannot load.
    static Sprite* create(const std::string& file);
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createEmpty();

    bool init() override;
    bool initWithFile(const std::string& file);
    bool initWithTexture(Texture* texture);
    const char* className() const override { return "Sprite"; }

    Texture* texture() const { return m_texture.get(); }
    // Shows the whole texture and takes its size as the content size (null clears it).
    void setTexture(Texture* texture);
    // The part of the texture shown, in texture pixels with the origin at its top-left; the content
    // size becomes the rectangle's size.
    void setTextureRect(const Rect& pixels);
    Rect textureRect() const { return m_textureRect; }
    void setFlippedY(bool flipped) { m_flippedY = flipped; }
    bool isFlippedY() const { return m_flippedY; }

    void draw(Renderer& renderer, const Affine& nodeToWorld, float opacity) override;

private:
    Handle<Texture> m_texture;
    Rect m_textureRect;
    bool m_flippedY = false;
};

} // namespace gc
