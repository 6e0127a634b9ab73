#pragma once

#include <string>
#include <vector>

namespace gc {

// The desktop program: plays the platform's part (library load, view, lifecycle), optionally headless
// and scripted, and runs the frame loop until the player or the script quits.
class DesktopRunner {
public:
    struct Defaults {
        std::string version;       // printed by --version
        std::string buildDir;      // the build folder: a program run from there uses sourceAssets
        std::string sourceAssets;  // the source tree's assets/
        std::string activityClass; // the Java class whose static methods the desktop stands in for
        // Files (relative to the resource folder) without which the first scene cannot be shown.
        std::vector<std::string> startupResources;
    };
    // The exit code of a start that lacks its resources or a usable data folder.
    static constexpr int kCannotStart = 1;
    // Returns the process exit code: 0, 2 for a bad argument or a failed script, kCannotStart.
    static int run(int argc, char** argv, const Defaults& defaults);
};

} // namespace gc
