// Fonts come from the resources ("Coalition.ttf") and can be cut short or damaged on disk. A font the
// reader accepts must lay out and rasterise any text without reading outside its bytes.
#include "engine/ui/Font.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::unique_ptr<gc::Font> font = gc::Font::fromBytes(std::vector<uint8_t>(data, data + size));
    if (!font) {
        return 0;
    }
    if (!(font->lineHeight(24.0f) > 0.0f)) {
        std::abort();
    }
    // Letters, digits, accents, a character outside the first plane and a broken UTF-8 sequence.
    (void)font->lineWidth("AVATAR To 09", 30.0f);
    const gc::Font::Bitmap bitmap =
        font->render("Gear Colors\n\xC3\x84\xC3\xB6 \xF0\x9F\x98\x80 \xC3", 24.0f, gc::TextAlign::Center);
    if (bitmap.alpha.size() !=
        static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height)) {
        std::abort();
    }
    return 0;
}
