#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gc {

// Where the player's finished pictures go when a parent keeps them: the desktop writes a new file into
// the user's pictures folder, a web page would offer each as a download. The platform back end
// installs one; while none is installed, keeping does nothing.
class PictureExport {
public:
    virtual ~PictureExport() = default;

    // Keeps one PNG file under a name made from 'baseName' ("gear-colors-dinosaur"), never replacing
    // one kept before. Returns where it went, as the adult would look for it (a file's path, a
    // download's name), or an empty text when it could not be kept.
    virtual std::string keep(const std::string& baseName, const std::vector<uint8_t>& png) = 0;
    // The place the pictures go, to tell the adult (a folder's path); empty when there is none.
    virtual std::string place() const = 0;

    // The installed back end, not owned; null when none.
    static PictureExport* installed();
    static void install(PictureExport* exporter);
};

} // namespace gc
