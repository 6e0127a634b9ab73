#include "engine/base/Shared.h"

#include "engine/base/FrameReleasePool.h"

#include <cassert>
#include <utility>

namespace gc {

Shared::~Shared() {
    cutWeakLink();
}

void Shared::retain() {
    assert(m_references > 0);
    ++m_references;
}

void Shared::release() {
    assert(m_references > 0);
    if (--m_references == 0) {
        // Weak handles see the object gone before its destructors run.
        cutWeakLink();
        delete this;
    }
}

Shared::WeakLink* Shared::weakLink() {
    if (!m_weakLink) {
        // The object itself is one holder, until it goes.
        m_weakLink = new WeakLink{this, 1};
    }
    return m_weakLink;
}

void Shared::dropWeakLink(WeakLink* link) {
    if (--link->holders == 0) {
        delete link;
    }
}

void Shared::cutWeakLink() {
    if (WeakLink* link = std::exchange(m_weakLink, nullptr)) {
        link->object = nullptr;
        dropWeakLink(link);
    }
}

Shared* Shared::releaseAtFrameEnd() {
    FrameReleasePool::instance().add(this);
    return this;
}

} // namespace gc
