#pragma once

#include <cstddef>
#include <string>

namespace gc {

class Image;

// Puts a picture on disk as a PNG file, replacing what was there only once the new file is complete:
// the picture goes to a temporary file beside the old one (the path plus ".tmp"), is synced, and is
// then renamed over it. A crash or a power cut at any point leaves either the old file or the new one,
// never a broken file. A failed write leaves the old file and removes the temporary one; a crash may
// leave it, and the next write of the same path reuses it.
class PngFileWriter {
public:
    static bool write(const std::string& path, const Image& image);
    // The same commit for bytes that are already encoded.
    static bool writeBytes(const std::string& path, const void* data, std::size_t size);
};

} // namespace gc
