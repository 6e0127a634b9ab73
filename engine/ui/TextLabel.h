#pragma once

#include "engine/base/Handle.h"
#include "engine/scene/Node.h"
#include "engine/ui/TextAlign.h"

#include <string>

namespace gc {

class Texture;

// UTF-8 text in a TrueType font ("" is the default system font), drawn from a texture that holds the
// rasterised text: white, with the glyph coverage as alpha, so that the text color and the node's tint
// multiply it. The text is rasterised again only when what it looks like changes (text, font, size or
// alignment), never for a color or placement change. Its content size is the size of the rendered text;
// empty text, or a font that cannot be found, shows nothing and has no size. Anchored at its centre.
class TextLabel : public Node {
public:
    static TextLabel* create(const std::string& text = "", const std::string& fontName = "",
                             float fontSize = 24.0f);
    ~TextLabel() override;
    bool init() override;
    const char* className() const override { return "TextLabel"; }

    void setText(const std::string& text);
    const std::string& text() const { return m_text; }
    void setFontName(const std::string& fontName);
    const std::string& fontName() const { return m_fontName; }
    // Design units; sizes of zero or less show nothing.
    void setFontSize(float size);
    float fontSize() const { return m_fontSize; }
    // How the lines of a text of several lines sit under each other.
    void setAlignment(TextAlign align);
    TextAlign alignment() const { return m_align; }
    // Multiplied with the node's color, so that an animated tint keeps the text color.
    void setTextColor(Color3B color) { m_textColor = color; }
    Color3B textColor() const { return m_textColor; }

    // The rasterised text, or null when there is nothing to show. A new texture after every change
    // of the look.
    Texture* texture() const { return m_texture.get(); }

    void draw(Renderer& renderer, const Affine& nodeToWorld, float opacity) override;

private:
    void rasterise();

    std::string m_text;
    std::string m_fontName;
    float m_fontSize = 24.0f;
    TextAlign m_align = TextAlign::Center;
    Color3B m_textColor;
    Handle<Texture> m_texture;
    // The GL context the texture was made for; made before a context existed, it is made again.
    unsigned m_contextGeneration = 0;
};

} // namespace gc
