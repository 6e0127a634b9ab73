#pragma once

#include "engine/ui/TextAlign.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace gc {

// A TrueType face that lays out and rasterises text on the CPU (stb_truetype). Text is UTF-8; '\n'
// starts a new line. Pixels here are design units: a label shows its bitmap at one pixel per unit.
class Font {
public:
    // A coverage mask, rows top first, one byte a pixel.
    struct Bitmap {
        int width = 0;
        int height = 0;
        std::vector<uint8_t> alpha;
        bool hasInk() const;
    };

    // The cached face for a font resource name; "" is the default system font. Null when nothing
    // usable is found. Faces live for the rest of the process.
    static std::shared_ptr<const Font> find(const std::string& name);
    // Where the default system font comes from (first existing file), or "" when there is none.
    static std::string systemFontPath();

    // Null when the bytes are not a font.
    static std::unique_ptr<Font> fromBytes(std::vector<uint8_t> bytes);
    ~Font();

    // Height of one line at 'size' (the distance between baselines).
    float lineHeight(float size) const;
    float lineWidth(const std::string& utf8Line, float size) const;
    // The whole text, each line aligned inside the width of the widest one. Empty text gives an empty
    // bitmap; the bitmap is at most kMaxSide on either side (what does not fit is cut off).
    Bitmap render(const std::string& utf8, float size, TextAlign align) const;

    static constexpr int kMaxSide = 4096;

private:
    struct Face;
    explicit Font(std::unique_ptr<Face> face);
    std::unique_ptr<Face> m_face;
};

} // namespace gc
