#pragma once

#include "engine/services/PictureExport.h"

#include <string>

namespace gc {

// The desktop's way of keeping pictures: new PNG files in a "Gear Colors" folder inside the user's
// pictures folder, found as xdg-user-dir finds it ($XDG_CONFIG_HOME/user-dirs.dirs, else
// ~/.config/user-dirs.dirs, its XDG_PICTURES_DIR; ~/Pictures when that says nothing usable). Each
// file gets the first free number ("NAME-1.png", "NAME-2.png", ...), made with O_EXCL so that nothing
// kept before is ever overwritten. Each kept file is a "picture" trace event with its path.
class PicturesFolderExport : public PictureExport {
public:
    static constexpr const char* kFolderName = "Gear Colors";
    static constexpr int kMostNumbers = 100000;

    std::string keep(const std::string& baseName, const std::vector<uint8_t>& png) override;
    // The folder as a person writes it: "~/Pictures/Gear Colors" when it lies in the home folder.
    std::string place() const override;
    // The folder the files go to.
    static std::string folder();

    // The user's pictures folder by the rules above, from the environment's HOME and XDG_CONFIG_HOME.
    static std::string picturesDirectory();
};

} // namespace gc
