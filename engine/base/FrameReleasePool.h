#pragma once

#include <vector>

namespace gc {

class Shared;

// Holds the references handed over with Shared::releaseAtFrameEnd() and drops them when the frame ends,
// so that an object made by a create function lives only if something kept it by then.
class FrameReleasePool {
public:
    static FrameReleasePool& instance();

    void add(Shared* object);
    // Releases everything added so far, including objects added while draining.
    void drain();
    bool contains(const Shared* object) const;
    std::size_t size() const { return m_objects.size(); }

private:
    std::vector<Shared*> m_objects;
};

} // namespace gc
