// Music and sound effects are MP3 files in the resources; a damaged one must play as silence. The
// bytes are opened the way the audio engine opens a resource: as a piece of music, and as an effect
// that is also played at another pitch (the engine's own resampling).
#include "engine/services/AudioEngine.h"
#include "engine/services/ResourceFiles.h"
#include "tests/fuzz/FuzzFolder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
gc::AudioEngine* g_audio = nullptr;
}

// Full stacks for every allocation: the sound libraries have no frame pointers, and a leak inside them
// is matched to its suppression (tools/lsan.supp) by the frames below the library's own.
extern "C" const char* __asan_default_options() {
    return "fast_unwind_on_malloc=0";
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    gc::ResourceFiles::instance().setRoot(gc::fuzz::scratchFolder());
    g_audio = new gc::AudioEngine(gc::AudioEngine::Output::Headless);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    gc::fuzz::writeFile(gc::fuzz::scratchFolder() + "input.mp3", data, size);
    g_audio->playMusic("input.mp3", true);
    g_audio->stopMusic(false);
    if (g_audio->isMusicLoaded("input.mp3")) {
        std::abort();
    }
    if (g_audio->preloadEffect("input.mp3")) {
        (void)g_audio->playEffect("input.mp3", 1.5f, -0.5f, 0.5f);
        (void)g_audio->playEffect("input.mp3", 0.5f, 1.0f, 1.0f);
        g_audio->stopAllEffects();
    }
    g_audio->unloadEffect("input.mp3");
    return 0;
}
