#pragma once

#include <string>

namespace gc {

// The desktop program: plays the platform's part (library load, view, lifecycle), optionally headless
// and scripted, and runs the frame loop until the player or the script quits.
class DesktopRunner {
public:
    struct Defaults {
        std::string installedAssets; // where `cmake --install` puts the resources
        std::string sourceAssets;    // the source tree's assets/, for runs from the build tree
        std::string activityClass;   // the Java class whose static methods the desktop stands in for
    };
    // Returns the process exit code: 0, or 2 for a bad argument or a failed script.
    static int run(int argc, char** argv, const Defaults& defaults);
};

} // namespace gc
