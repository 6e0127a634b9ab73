#pragma once

namespace gc {
// The platform's Java environment of the loading thread (a JNIEnv on Android), opaque to the game.
struct JavaEnvironment;
} // namespace gc

// The game's native start-up hook, defined by the game and called once by the platform glue when the
// library is loaded (on the desktop, by the runner before it starts the frame loop).
void nativeStartup(gc::JavaEnvironment* environment);
