#pragma once

#include <cstddef>
#include <cstdint>

namespace gc {

class Image;

// Colours multiplied by their alpha, as textures hold them and the renderer blends them. Pure CPU work,
// so loaders may do it on a worker thread before the upload.

// Every RGBA pixel of the bytes, exactly (c * a + 127) / 255 for every colour and alpha.
void premultiplyPixels(uint8_t* rgba, std::size_t bytes);
// The whole picture in place.
void premultiplyAlpha(Image& image);
// The other way, for pictures read back from GL: each colour divided by its alpha, rounded.
void straightenAlpha(Image& image);

} // namespace gc
