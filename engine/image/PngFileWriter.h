#pragma once

#include <cstddef>
#include <string>

namespace gc {

class Image;

// Puts a picture on disk as a PNG file, replacing what was there only once the new file is complete:
// the picture goes to a temporary file beside the old one (the path plus ".tmp"), is synced, and is
// then renamed over it. A crash or a power cut at any point leaves either the old file or the new one,
// never a broken file. A failed write (a full disk, a file-size limit, a folder that cannot be written)
// leaves the old file and removes the temporary one, and says in 'error', when given, which step failed
// and why; a crash may leave the temporary file, and the next write of the same path reuses it.
class PngFileWriter {
public:
    static bool write(const std::string& path, const Image& image, std::string* error = nullptr);
    // The same commit for bytes that are already encoded.
    static bool writeBytes(const std::string& path, const void* data, std::size_t size,
                           std::string* error = nullptr);
};

} // namespace gc
