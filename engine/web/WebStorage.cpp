/*
 * Connects the write bookkeeping in m_sync to the browser's asynchronous file sync. mount() reads
 * the folder and continues through onLoaded(). Later writes mark m_sync, copyIfWritten() starts a
 * copy when one is wanted, and onCopied() records the outcome and looks for more. The JavaScript
 * callbacks reach the object through instance(), so the storage that is installed when they arrive
 * is the one told.
 */
#include "engine/web/WebStorage.h"

#include "engine/base/Installed.h"

#include <emscripten.h>

extern "C" {
EMSCRIPTEN_KEEPALIVE void gc_web_storage_loaded(int succeeded) {
    gc::WebStorage::instance().onLoaded(succeeded != 0);
}
// The write count travels to JavaScript and back as a double, which holds whole numbers exactly up
// to 2 to the power of 53.
EMSCRIPTEN_KEEPALIVE void gc_web_storage_copied(double covered, int succeeded) {
    gc::WebStorage::instance().onCopied(static_cast<uint64_t>(covered), succeeded != 0);
}
}

namespace gc {

namespace {

// clang-format off
EM_JS(void, gc_storage_mount, (const char* folder), {
    const path = UTF8ToString(folder);
    try {
        FS.mkdir(path);
    } catch (e) {
        // It is there already.
    }
    FS.mount(IDBFS, {}, path);
    FS.syncfs(true, (error) => {
        if (error) {
            console.error("storage: cannot read the saved data: " + error);
        }
        _gc_web_storage_loaded(error ? 0 : 1);
    });
});

EM_JS(void, gc_storage_copy, (double covered), {
    FS.syncfs(false, (error) => {
        if (error) {
            console.error("storage: cannot save to IndexedDB (tried again at the next write): " + error);
        }
        _gc_web_storage_copied(covered, error ? 0 : 1);
    });
});
// clang-format on

} // namespace

namespace {
constinit Installed<WebStorage> s_storage;
} // namespace

WebStorage& WebStorage::instance() {
    return s_storage.get([] { return new WebStorage(); });
}

WebStorage* WebStorage::install(WebStorage* storage) {
    return s_storage.install(storage);
}

void WebStorage::mount(const std::string& folder, std::function<void()> loaded) {
    m_loaded = std::move(loaded);
    // Listening starts before the folder is mounted, so that no write the game makes after loading
    // is missed.
    StorageSync::setListener([this] { m_sync.written(); });
    gc_storage_mount(folder.c_str());
}

void WebStorage::onLoaded(bool) {
    // Moved out before the call, so that the callback runs once even if the page reports again,
    // and may itself call mount().
    if (auto loaded = std::move(m_loaded)) {
        m_loaded = nullptr;
        loaded();
    }
}

void WebStorage::copyIfWritten() {
    if (m_sync.wantsCopy()) {
        // startCopy() gives the number of writes this copy covers; it comes back in onCopied(), so
        // that later writes are not taken for saved.
        gc_storage_copy(static_cast<double>(m_sync.startCopy()));
    }
}

void WebStorage::onCopied(uint64_t covered, bool succeeded) {
    m_sync.copyFinished(covered, succeeded);
    // Writes made while this copy ran go out now.
    copyIfWritten();
}

void WebStorage::report(const std::string& line, const std::function<void(const std::string&)>& sink) {
    m_sync.report(line, sink);
}

} // namespace gc
