#include "engine/base/Shared.h"

#include "engine/base/FrameReleasePool.h"

#include <cassert>

namespace gc {

Shared::~Shared() = default;

void Shared::retain() {
    assert(m_references > 0);
    ++m_references;
}

void Shared::release() {
    assert(m_references > 0);
    if (--m_references == 0) {
        delete this;
    }
}

Shared* Shared::releaseAtFrameEnd() {
    FrameReleasePool::instance().add(this);
    return this;
}

} // namespace gc
