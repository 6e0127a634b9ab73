/*
 * Finds the user's pictures folder from the environment and a config file, and writes each picture
 * there as a new numbered PNG. keep() goes through folder() to picturesDirectory(), which reads
 * the config afresh on each call, so a changed setting counts from the next picture on. A failure
 * at any step gives an empty path, and a file that could not be written whole is removed.
 */
#include "engine/desktop/PicturesFolderExport.h"

#include "engine/base/FileOpenFlags.h"
#include "engine/base/Trace.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <fcntl.h>
#include <unistd.h>

namespace gc {

namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The value of one line 'XDG_PICTURES_DIR="$HOME/Pictures"' as xdg-user-dirs writes it: absolute, or
// relative to $HOME; anything else says nothing usable.
std::string picturesEntry(const std::string& file, const std::string& home) {
    std::ifstream in(file);
    const std::string prefix = "XDG_PICTURES_DIR=";
    std::string found;
    // Reading goes on after a match, so the last usable entry wins; a malformed one later on
    // leaves the earlier result in place.
    for (std::string line; std::getline(in, line);) {
        const std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, prefix.size(), prefix) != 0) {
            continue;
        }
        std::string value = line.substr(start + prefix.size());
        if (value.size() < 2 || value.front() != '"' || value.back() != '"') {
            continue;
        }
        value = value.substr(1, value.size() - 2);
        // With home "/home/user", "$HOME/Art" becomes "/home/user/Art". The check of the sixth
        // character keeps a name that merely starts alike, such as "$HOMEWORK/Art", from being
        // expanded.
        if (value.rfind("$HOME", 0) == 0 && (value.size() == 5 || value[5] == '/')) {
            found = home + value.substr(5);
        } else if (!value.empty() && value.front() == '/') {
            found = value;
        }
    }
    return found;
}

// write() may take only part of the bytes or be interrupted by a signal, so the loop continues
// from what is done and repeats after EINTR.
bool writeAll(int fd, const std::vector<uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

std::string PicturesFolderExport::picturesDirectory() {
    const std::string home = environment("HOME");
    std::string config = environment("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is treated as unset, so the result does not depend on the working
    // directory.
    if (config.empty() || config.front() != '/') {
        config = home + "/.config";
    }
    std::string pictures = picturesEntry(config + "/user-dirs.dirs", home);
    // xdg-user-dir names the home folder itself when the entry is "$HOME/": pictures are kept apart.
    if (pictures.empty() || std::filesystem::path(pictures).lexically_normal() ==
                                std::filesystem::path(home + "/").lexically_normal()) {
        pictures = home + "/Pictures";
    }
    return pictures;
}

std::string PicturesFolderExport::folder() {
    return (std::filesystem::path(picturesDirectory()) / kFolderName).string();
}

std::string PicturesFolderExport::place() const {
    const std::string path = folder();
    const std::string home = environment("HOME");
    // The slash after home makes the match end at a whole folder name: home "/home/user" does not
    // shorten "/home/user2/Pictures".
    if (!home.empty() && home != "/" && path.rfind(home + "/", 0) == 0) {
        std::string shown = "~";
        shown.append(path, home.size());
        return shown;
    }
    return path;
}

std::string PicturesFolderExport::keep(const std::string& baseName, const std::vector<uint8_t>& png) {
    const std::filesystem::path into = folder();
    std::error_code error;
    std::filesystem::create_directories(into, error);
    if (error || png.empty()) {
        return {};
    }
    for (int number = 1; number <= kMostNumbers; ++number) {
        const std::string path = (into / (baseName + "-" + std::to_string(number) + ".png")).string();
        const int fd =
            ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | kOpenCloseOnExec | kOpenBinary, 0644);
        if (fd < 0) {
            if (errno == EEXIST) {
                // The name is taken, so the next number is tried. Any other error would likely
                // meet every number, and ends the search.
                continue;
            }
            return {};
        }
        const bool written = writeAll(fd, png);
        // close() stands first so that the descriptor is closed even after a failed write; it can
        // also report a write error that write() did not.
        if (::close(fd) != 0 || !written) {
            ::unlink(path.c_str());
            return {};
        }
        Trace::event("picture").field("path", path).send();
        return path;
    }
    return {};
}

} // namespace gc
