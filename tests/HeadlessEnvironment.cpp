// Every test program runs headless wherever it is started from (ctest, a shell, a debugger): SDL
// draws off-screen with no audio device, and Mesa's software renderer rasterises on the calling
// thread, so suites run side by side do not each start a thread per core and the leak checker at
// exit does not race those threads' ending. Compiled shaders are cached in the build folder, so a run
// never meets what another build or an earlier Mesa left in the user's cache. Values already set in
// the environment are kept.
#include <cstdlib>

namespace {

struct HeadlessEnvironment {
    HeadlessEnvironment() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("LP_NUM_THREADS", "0", 0);
        setenv("MESA_SHADER_CACHE_DIR", GC_BINARY_DIR "/mesa-shader-cache", 0);
    }
};

const HeadlessEnvironment headless;

} // namespace
