/*
 * Counts writes and matches them with finished copies, so that a line given to report() comes out
 * only once the writes before it are saved. A copy covers the count startCopy() returned, which
 * comes back through copyFinished(). Success raises the saved count and lets waiting lines go;
 * failure leaves them held until a later copy succeeds.
 */
#include "engine/base/StorageSync.h"

#include <algorithm>

namespace gc {

namespace {

std::function<void()>& listener() {
    static std::function<void()> instance;
    return instance;
}

} // namespace

void StorageSync::noteWrite() {
    if (listener()) {
        listener()();
    }
}

void StorageSync::setListener(std::function<void()> newListener) {
    listener() = std::move(newListener);
}

bool StorageSync::wantsCopy() const {
    if (m_inFlight || m_saved == m_writes) {
        return false;
    }
    return !m_failed || m_writes > m_failedAt;
}

void StorageSync::written() {
    ++m_writes;
}

uint64_t StorageSync::startCopy() {
    m_inFlight = true;
    return m_writes;
}

void StorageSync::copyFinished(uint64_t covered, bool succeeded) {
    m_inFlight = false;
    if (succeeded) {
        m_saved = std::max(m_saved, covered);
        m_failed = false;
        releaseSaved();
    } else {
        m_failed = true;
        // Writes made during the failed copy do not ask for a retry: with 5 covered and 7 counted
        // by now, wantsCopy() stays false until write 8.
        m_failedAt = m_writes;
    }
}

void StorageSync::report(std::string line, const std::function<void(const std::string&)>& sink) {
    if (m_saved == m_writes && m_held.empty()) {
        sink(line);
        return;
    }
    m_held.push_back({m_writes, std::move(line), sink});
}

void StorageSync::releaseSaved() {
    std::size_t released = 0;
    // Lines are held in write order, so the first unsaved one ends the search.
    while (released < m_held.size() && m_held[released].afterWrite <= m_saved) {
        m_held[released].sink(m_held[released].line);
        ++released;
    }
    m_held.erase(m_held.begin(), m_held.begin() + static_cast<std::ptrdiff_t>(released));
}

} // namespace gc
