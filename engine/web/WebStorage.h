#pragma once

#include "engine/base/StorageSync.h"

#include <functional>
#include <string>

namespace gc {

// The data folder on the web: an IndexedDB-backed folder (emscripten's IDBFS) that is read into
// memory before the game starts and copied back after every write, one copy at a time. A write is
// saved only once a copy that began after it has succeeded; a failed copy is logged and the next
// write starts another. Trace lines wait until the writes before them are saved.
class WebStorage {
public:
    // The installed storage, else the process's own.
    static WebStorage& instance();
    // Not owned; null brings back the process's own. Returns what was installed before.
    static WebStorage* install(WebStorage* storage);
    WebStorage() = default;

    // Mounts the folder and reads what IndexedDB holds into it; 'loaded' runs when that is done
    // (also after a failure, which is logged: the game then starts from an empty folder).
    void mount(const std::string& folder, std::function<void()> loaded);
    // Starts a copy when writes wait for one; the frame loop calls it after every frame, the page's
    // going hidden at once (its frames stop).
    void copyIfWritten();
    // The trace's sink on the web: lines wait behind unsaved writes.
    void report(const std::string& line, const std::function<void(const std::string&)>& sink);

    uint64_t savedWrites() const { return m_sync.savedWrites(); }

    // From the page's callbacks.
    void onLoaded(bool succeeded);
    void onCopied(uint64_t covered, bool succeeded);

private:
    StorageSync m_sync;
    std::function<void()> m_loaded;
};

} // namespace gc
