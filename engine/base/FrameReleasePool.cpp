#include "engine/base/FrameReleasePool.h"

#include "engine/base/Installed.h"
#include "engine/base/Shared.h"

#include <algorithm>

namespace gc {

namespace {
constinit Installed<FrameReleasePool> s_pool;
} // namespace

FrameReleasePool& FrameReleasePool::instance() {
    return s_pool.get([] { return new FrameReleasePool(); });
}

FrameReleasePool* FrameReleasePool::install(FrameReleasePool* pool) {
    return s_pool.install(pool);
}

void FrameReleasePool::add(Shared* object) {
    m_objects.push_back(object);
}

void FrameReleasePool::drain() {
    // A destructor may hand further objects to the pool; they are released in the same drain.
    while (!m_objects.empty()) {
        std::vector<Shared*> batch;
        batch.swap(m_objects);
        for (Shared* object : batch) {
            object->release();
        }
    }
}

bool FrameReleasePool::contains(const Shared* object) const {
    return std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end();
}

} // namespace gc
