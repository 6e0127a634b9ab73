/*
 * Examines the resource and data folders on disk and words what is wrong as text for the player.
 * From the two checks an empty string means that nothing was found wrong; noResourceFolder looks
 * at nothing itself and returns a message every time. The file queries take an error_code, so a
 * path that cannot be examined counts as missing instead of throwing.
 */
#include "engine/runner/StartupCheck.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace gc {

namespace fs = std::filesystem;

namespace {

constexpr const char* kAssetsHint = "Give the folder that holds the game's resources with --assets DIR, or "
                                    "install the game with cmake --install so that they sit beside it.\n";

} // namespace

std::string StartupCheck::resourceProblem(const std::string& assets,
                                          const std::vector<std::string>& required) {
    std::error_code error;
    if (!fs::is_directory(assets, error)) {
        return "the resource folder " + assets + " does not exist.\n" + kAssetsHint;
    }
    // Gathers every absent file instead of stopping at the first, so one message names them all.
    std::string missing;
    for (const std::string& name : required) {
        if (!fs::is_regular_file(fs::path(assets) / name, error)) {
            missing += "  " + name + "\n";
        }
    }
    if (missing.empty()) {
        return {};
    }
    return "the resource folder " + assets + " lacks what the game needs to start:\n" + missing +
           "The installed files are incomplete; install the game again.\n";
}

std::string StartupCheck::noResourceFolder(const std::vector<std::string>& searched) {
    std::string text = "no resource folder found; looked in:\n";
    for (const std::string& place : searched) {
        text += "  " + place + "\n";
    }
    return text + kAssetsHint;
}

std::string StartupCheck::dataDirProblem(const std::string& dataDir) {
    const auto failure = [&dataDir](const std::string& what, const std::string& why) {
        return "cannot " + what + " the data folder " + dataDir + ": " + why +
               ".\nGive a folder the game may write to with --data-dir DIR.\n";
    };
    // Kept apart from 'error' because the next query overwrites that one. Whether the folder
    // exists afterwards decides the outcome; 'made' only supplies the reason.
    std::error_code made;
    fs::create_directories(dataDir, made);
    std::error_code error;
    if (!fs::is_directory(dataDir, error)) {
        return failure("create", made ? made.message() : "something else is in its place");
    }
    // Permissions alone do not say it (a read-only file system, root's rights): a file is made.
    const fs::path probe = fs::path(dataDir) / ".gearcolors-write-check";
    // Cleared so that an older error is not reported as the cause, and saved below before
    // fs::remove can change it.
    errno = 0;
    std::ofstream out(probe, std::ios::binary | std::ios::trunc);
    out << "ok";
    // Closing flushes the buffered bytes, so a full disk shows up in out.fail() only from here on.
    out.close();
    const int lastErrno = errno;
    const bool written = !out.fail();
    fs::remove(probe, error);
    if (!written) {
        return failure("write in", lastErrno ? std::strerror(lastErrno) : "writing failed");
    }
    return {};
}

} // namespace gc
