/*
 * Encodes the picture in memory before opening the path, so a failed encode leaves the existing
 * file untouched.
 */
#include "engine/render/PngFileWriter.h"

#include "engine/render/Image.h"
#include "engine/render/PngFile.h"

#include <fstream>

namespace gc {

bool PngFileWriter::write(const std::string& path, const Image& image) {
    const auto bytes = PngFile::encode(image);
    if (!bytes) {
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        return false;
    }
    out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
    // Closing flushes the buffered bytes, so the stream is tested afterwards to catch a late write
    // error.
    out.close();
    return static_cast<bool>(out);
}

} // namespace gc
