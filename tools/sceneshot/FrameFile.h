#pragma once

#include <string>

namespace gc {
class View;
}

// Puts the view's last frame on disk as a PNG picture.
class FrameFile {
public:
    // False, with a reason, when there is no frame yet or the file cannot be written.
    static bool write(gc::View& view, const std::string& path, std::string& error);
};
