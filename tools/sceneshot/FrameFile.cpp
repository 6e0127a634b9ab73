/*
 * Reads the view's pixels back as RGBA bytes, copies them into an image of the same size and has
 * that written as a PNG.
 */
#include "FrameFile.h"

#include "engine/app/View.h"
#include "engine/image/Image.h"
#include "engine/image/PngFileWriter.h"

#include <algorithm>
#include <cstdint>
#include <vector>

bool FrameFile::write(gc::View& view, const std::string& path, std::string& error) {
    std::vector<std::uint8_t> rgba;
    int width = 0;
    int height = 0;
    // The copy below runs for rgba.size() bytes, so it must match four per pixel.
    if (!view.readPixels(rgba, width, height) ||
        rgba.size() != std::size_t(width) * std::size_t(height) * 4) {
        error = "no frame was drawn";
        return false;
    }
    gc::Image frame(width, height);
    std::copy(rgba.begin(), rgba.end(), frame.pixels());
    if (!gc::PngFileWriter::write(path, frame)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}
