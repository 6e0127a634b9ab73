#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace gc {

// Keeps count of writes to the data folder and of their copies to lasting storage, for platforms
// whose files live in memory until copied (the web: IndexedDB). Writers call noteWrite() once their
// bytes are in the file system; the platform copies the folder one copy at a time
// (startCopy/copyFinished) and a write counts as saved only once a copy that began after it has
// succeeded. What must not be reported before that (the trace's "file" and "setting" events) waits
// in report() and comes out when its write is saved; a failed copy keeps them waiting, and the next
// write starts another. On the desktop no platform listens, writes are durable when they return,
// and nothing waits.
class StorageSync {
public:
    // Called by every writer of the data folder.
    static void noteWrite();
    // The platform's listener, told of each write (at most one; empty to stop listening).
    static void setListener(std::function<void()> listener);

    // What the platform keeps; one instance for the process' data folder.
    uint64_t writes() const { return m_writes; }
    uint64_t savedWrites() const { return m_saved; }
    bool copyInFlight() const { return m_inFlight; }
    // Whether a copy should start now: writes not yet copied, none in flight, and (after a failure)
    // a write since the copy that failed.
    bool wantsCopy() const;
    void written();
    // Returns the write count the copy covers.
    uint64_t startCopy();
    void copyFinished(uint64_t covered, bool succeeded);
    // Passes the line on at once when every write so far is saved, else when the write it follows is.
    void report(std::string line, const std::function<void(const std::string&)>& sink);
    // The lines whose writes are now saved, in their order, handed to the sink given to report().
    void releaseSaved();

private:
    struct Held {
        uint64_t afterWrite;
        std::string line;
        std::function<void(const std::string&)> sink;
    };
    uint64_t m_writes = 0;
    uint64_t m_saved = 0;
    uint64_t m_failedAt = 0;
    bool m_failed = false;
    bool m_inFlight = false;
    std::vector<Held> m_held;
};

} // namespace gc
