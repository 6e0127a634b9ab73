#pragma once

#include <string>

namespace gc {

// The web program: plays the platform's part in a browser page, as DesktopRunner does on the
// desktop. It reads the saved data from IndexedDB, starts the game on the page's canvas (SDL's
// emscripten video: WebGL 1 as OpenGL ES 2) and hands the frame loop to the browser's animation
// frames, which run the game in whole fixed steps. The page's back gesture and Escape are the back
// key, the page going hidden and visible the application's background and foreground.
class WebRunner {
public:
    struct Defaults {
        std::string activityClass; // the Java class whose static methods the page stands in for
    };
    // Where the page's data file puts the resources, and the folder kept in IndexedDB.
    static constexpr const char* kAssetsDir = "/assets";
    static constexpr const char* kDataDir = "/data";

    // Returns at once; the game starts when the saved data has been read.
    static void start(const Defaults& defaults);
};

} // namespace gc
