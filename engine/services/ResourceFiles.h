#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gc {

// Where the game's resources and its own files live.
//
// A relative resource name is looked up under the root first and then under each search folder, in the
// order the folders were added, so "sound/pressed.mp3" can sit under the root while "background.jpg"
// sits in one of the folders. Absolute names are taken as they are. The writable directory holds what the
// game writes itself (settings, coloring files); it is created when it is set.
//
// Nothing here throws: a name that cannot be resolved simply is not found.
class ResourceFiles {
public:
    // The installed files, else the process's own.
    static ResourceFiles& instance();
    // Not owned; null brings back the process's own. Returns what was installed before.
    static ResourceFiles* install(ResourceFiles* files);

    ResourceFiles();

    // The folder that relative names (and relative search folders) start from; empty means the
    // current directory. Clears nothing else.
    void setRoot(const std::string& directory);
    const std::string& root() const { return m_root; }
    // Appends a folder to the end of the search list; relative folders are taken below the root.
    void addSearchPath(const std::string& folder);
    const std::vector<std::string>& searchPaths() const { return m_searchPaths; }
    void clearSearchPaths();

    // The full path of the first existing regular file for 'name', or an empty text when none exists.
    std::string fullPath(std::string_view name) const;
    bool exists(std::string_view name) const { return !fullPath(name).empty(); }
    // The whole content of the resource, or nothing when it is missing or cannot be read.
    std::optional<std::vector<uint8_t>> readAll(std::string_view name) const;

    // Always ends with '/', so a file name can be appended directly.
    const std::string& writableDir() const { return m_writableDir; }
    // Creates the directory (and its parents) when missing; returns false when it cannot.
    bool setWritableDir(const std::string& directory);

    // Whether an absolute (or current-directory relative) path names an existing regular file.
    static bool fileExists(const std::string& path);
    // Reads any file by path, not through the search list.
    static std::optional<std::vector<uint8_t>> readFile(const std::string& path);

private:
    std::string folderPath(const std::string& folder) const;

    std::string m_root;
    std::vector<std::string> m_searchPaths;
    std::string m_writableDir;
};

} // namespace gc
