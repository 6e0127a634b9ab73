#include "engine/base/FrameHost.h"

#include <atomic>

namespace gc {

namespace {
// Read from worker threads too (HTTP responses are posted from there).
std::atomic<FrameHost*> s_installed{nullptr};
} // namespace

FrameHost::~FrameHost() {
    FrameHost* self = this;
    s_installed.compare_exchange_strong(self, nullptr);
}

FrameHost* FrameHost::current() {
    return s_installed.load(std::memory_order_acquire);
}

FrameHost* FrameHost::install(FrameHost* host) {
    return s_installed.exchange(host, std::memory_order_acq_rel);
}

Size FrameHost::currentVisibleSize() {
    const FrameHost* host = current();
    return host ? host->visibleSize() : kHeadlessVisibleSize;
}

} // namespace gc
