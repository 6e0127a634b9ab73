/*
 * Keeps a texture of the text in step with the properties that shape it, and draws that texture in
 * a tint. The setters compare before they store, so an unchanged value costs nothing, and a real
 * change goes straight to rasterise(), which replaces the texture, the content size and the
 * recorded context generation together. draw() only reads these, except after a GL context change,
 * when it calls rasterise() first.
 */
#include "engine/ui/TextLabel.h"

#include "engine/render/GpuContext.h"
#include "engine/image/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Font.h"

namespace gc {

TextLabel* TextLabel::create(const std::string& text, const std::string& fontName, float fontSize) {
    TextLabel* label = makeShared<TextLabel>();
    if (label) {
        // Set together so that the text is rasterised once.
        label->m_text = text;
        label->m_fontName = fontName;
        label->m_fontSize = fontSize;
        label->rasterise();
    }
    return label;
}

TextLabel::~TextLabel() = default;

bool TextLabel::init() {
    setAnchor({0.5f, 0.5f});
    return true;
}

void TextLabel::setText(const std::string& text) {
    if (text != m_text) {
        m_text = text;
        rasterise();
    }
}

void TextLabel::setFontName(const std::string& fontName) {
    if (fontName != m_fontName) {
        m_fontName = fontName;
        rasterise();
    }
}

void TextLabel::setFontSize(float size) {
    if (size != m_fontSize) {
        m_fontSize = size;
        rasterise();
    }
}

void TextLabel::setAlignment(TextAlign align) {
    if (align != m_align) {
        m_align = align;
        rasterise();
    }
}

void TextLabel::rasterise() {
    m_texture.reset();
    // Recorded on every run, so that draw() can tell a texture lost with its context from one that
    // is unusable for another reason. Without this, a texture that cannot be made would be tried
    // again on every frame.
    m_contextGeneration = GpuContext::generation();
    std::shared_ptr<const Font> font = m_text.empty() ? nullptr : Font::find(m_fontName);
    Font::Bitmap bitmap;
    if (font) {
        bitmap = font->render(m_text, m_fontSize, m_align);
    }
    if (bitmap.alpha.empty()) {
        // Clears the size of the previous text as well, so the label does not keep an old box
        // around nothing.
        Node::setContentSize({});
        return;
    }
    Image image(bitmap.width, bitmap.height);
    uint8_t* out = image.pixels();
    for (uint8_t coverage : bitmap.alpha) {
        out[0] = out[1] = out[2] = 255;
        out[3] = coverage;
        out += 4;
    }
    m_texture = Texture::createFromImage(image);
    Node::setContentSize(m_texture ? Size(static_cast<float>(bitmap.width), static_cast<float>(bitmap.height))
                                   : Size());
}

void TextLabel::draw(Renderer& renderer, const Affine& nodeToWorld, float opacity) {
    if (m_texture && !m_texture->isUsable() && GpuContext::generation() != m_contextGeneration) {
        rasterise();
    }
    if (!m_texture || !m_texture->isUsable()) {
        return;
    }
    const Color3B tint = color();
    const Color3B text = m_textColor;
    // Two channels of 0 to 255 multiply to at most 65025, so the division brings the product to 0
    // to 1: a tint of 255 with a text channel of 128 gives 32640 / 65025, about 0.5.
    const Color4F shade(tint.r * text.r / 65025.0f, tint.g * text.g / 65025.0f, tint.b * text.b / 65025.0f,
                        opacity);
    const Size size = contentSize();
    renderer.drawTexture(
        *m_texture,
        Rect(0.0f, 0.0f, static_cast<float>(m_texture->width()), static_cast<float>(m_texture->height())),
        nodeToWorld, size, shade);
}

} // namespace gc
