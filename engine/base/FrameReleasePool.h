#pragma once

#include <vector>

namespace gc {

class Shared;

// Holds the references handed over with Shared::releaseAtFrameEnd() and drops them when the frame ends,
// so that an object made by a create function lives only if something kept it by then.
class FrameReleasePool {
public:
    // The installed pool, else the process's own.
    static FrameReleasePool& instance();
    // Not owned; null brings back the process's own. Returns what was installed before. Objects
    // handed to a pool stay there until that pool drains.
    static FrameReleasePool* install(FrameReleasePool* pool);

    void add(Shared* object);
    // Releases everything added so far, including objects added while draining.
    void drain();
    bool contains(const Shared* object) const;
    std::size_t size() const { return m_objects.size(); }

private:
    std::vector<Shared*> m_objects;
};

} // namespace gc
