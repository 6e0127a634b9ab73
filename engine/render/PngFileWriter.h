#pragma once

#include <string>

namespace gc {

class Image;

// Puts a picture on disk as a PNG file, replacing what was there. Kept apart from the encoder so that
// the way a file is committed (straight write today) can change in one place.
class PngFileWriter {
public:
    static bool write(const std::string& path, const Image& image);
};

} // namespace gc
