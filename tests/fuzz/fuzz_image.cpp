// Pictures (PNG and JPEG) come from the resources and from the data folder. The decoder must turn any
// bytes into a picture or nothing, and refuse a header that claims a size far beyond any screen before
// it allocates the pixels.
#include "engine/image/Image.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::optional<gc::Image> image = gc::Image::decodeMemory(data, size);
    if (!image) {
        return 0;
    }
    if (image->width() <= 0 || image->height() <= 0 ||
        static_cast<std::size_t>(image->width()) * static_cast<std::size_t>(image->height()) >
            gc::Image::kMaxPixels ||
        image->byteSize() !=
            static_cast<std::size_t>(image->width()) * static_cast<std::size_t>(image->height()) * 4) {
        std::abort();
    }
    (void)image->pixel(image->width() - 1, image->height() - 1);
    return 0;
}
