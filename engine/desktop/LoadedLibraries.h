#pragma once

namespace gc {

// Keeps every shared library loaded so far in memory until the process ends. The GL driver is loaded
// with the context and unloaded with it; pinned, the names of its functions stay known at exit, so the
// leak checker's reports about the driver's own allocations can be told apart from the game's.
class LoadedLibraries {
public:
    static void pinAll();
};

} // namespace gc
