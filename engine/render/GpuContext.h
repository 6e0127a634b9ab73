#pragma once

namespace gc {

// Tells GPU objects whether the GL context they were made in still exists. Textures and render targets
// can outlive a view (the texture cache is process-wide); once their context is gone their GL names
// mean nothing, so they must neither draw nor be deleted.
class GpuContext {
public:
    // Called by the view that owns the context, right after making it current / before destroying it.
    static void contextCreated();
    static void contextDestroyed();

    static bool available() { return s_available; }
    // Changes with every new context; 0 before the first.
    static unsigned generation() { return s_generation; }
    static bool isCurrent(unsigned generation) { return s_available && generation == s_generation; }

private:
    static bool s_available;
    static unsigned s_generation;
};

} // namespace gc
