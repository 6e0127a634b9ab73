/*
 * Finds and reads resource files and keeps the directory for the game's own files. fullPath does
 * the lookup that readAll relies on: absolute names are tested as they stand, others under the
 * root and then in each search folder. Combined paths are built by joinPath, which settles the
 * slashes. File system calls take an error_code, so a failure becomes an empty text, an empty
 * optional or false.
 */
#include "engine/services/ResourceFiles.h"

#include "engine/base/Installed.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace gc {

namespace fs = std::filesystem;

namespace {

// An empty base gives the name alone, relative to the current directory; an empty name gives the
// base with a closing slash, as "/data" becomes "/data/".
std::string joinPath(const std::string& base, std::string_view name) {
    if (base.empty()) {
        return std::string(name);
    }
    std::string out = base;
    if (out.back() != '/') {
        out += '/';
    }
    out += name;
    return out;
}

std::string defaultWritableDir() {
    // A variable that is set but empty counts as unset.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return joinPath(xdg, "gearcolors");
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return joinPath(home, ".local/share/gearcolors");
    }
    std::error_code error;
    const fs::path temp = fs::temp_directory_path(error);
    return joinPath(error ? std::string("/tmp") : temp.string(), "gearcolors");
}

} // namespace

namespace {
constinit Installed<ResourceFiles> s_files;
} // namespace

ResourceFiles& ResourceFiles::instance() {
    return s_files.get([] { return new ResourceFiles(); });
}

ResourceFiles* ResourceFiles::install(ResourceFiles* files) {
    return s_files.install(files);
}

ResourceFiles::ResourceFiles() {
    // The default is only remembered here; the directory is made when a caller sets it or writes to it.
    m_writableDir = joinPath(defaultWritableDir(), "");
}

void ResourceFiles::setRoot(const std::string& directory) {
    m_root = directory;
}

void ResourceFiles::addSearchPath(const std::string& folder) {
    m_searchPaths.push_back(folder);
}

void ResourceFiles::clearSearchPaths() {
    m_searchPaths.clear();
}

// Worked out at each lookup, not when the folder is added, so a later setRoot also moves relative
// folders.
std::string ResourceFiles::folderPath(const std::string& folder) const {
    if (!folder.empty() && folder.front() == '/') {
        return folder;
    }
    return joinPath(m_root, folder);
}

std::string ResourceFiles::fullPath(std::string_view name) const {
    if (name.empty()) {
        return {};
    }
    if (name.front() == '/') {
        const std::string path(name);
        return fileExists(path) ? path : std::string();
    }
    std::string candidate = joinPath(m_root, name);
    if (fileExists(candidate)) {
        return candidate;
    }
    for (const std::string& folder : m_searchPaths) {
        candidate = joinPath(folderPath(folder), name);
        if (fileExists(candidate)) {
            return candidate;
        }
    }
    return {};
}

std::optional<std::vector<uint8_t>> ResourceFiles::readAll(std::string_view name) const {
    const std::string path = fullPath(name);
    if (path.empty()) {
        return std::nullopt;
    }
    return readFile(path);
}

bool ResourceFiles::setWritableDir(const std::string& directory) {
    if (directory.empty()) {
        return false;
    }
    std::error_code error;
    fs::create_directories(directory, error);
    // Success is judged by the directory being there, so one that already exists counts; on
    // failure the earlier setting stays.
    if (!fs::is_directory(directory, error)) {
        return false;
    }
    m_writableDir = joinPath(directory, "");
    return true;
}

bool ResourceFiles::fileExists(const std::string& path) {
    if (path.empty()) {
        return false;
    }
    std::error_code error;
    return fs::is_regular_file(path, error);
}

std::optional<std::vector<uint8_t>> ResourceFiles::readFile(const std::string& path) {
    // A directory can be opened as a stream on some platforms, so the check for a regular file
    // comes first.
    if (!fileExists(path)) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0) {
        return std::nullopt;
    }
    in.seekg(0, std::ios::beg);
    std::vector<uint8_t> bytes(static_cast<std::size_t>(size));
    // An empty file gives an empty vector, not nothing; a short read gives nothing, never part of
    // the content.
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
        return std::nullopt;
    }
    return bytes;
}

} // namespace gc
