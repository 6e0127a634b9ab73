/*
 * Hands PNG bytes to the browser by clicking a temporary download link, and returns the file name
 * it suggested, or an empty string when there were no bytes or the script threw.
 */
#include "engine/web/WebDownloadExport.h"

#include "engine/base/Trace.h"

#include <emscripten.h>

namespace gc {

namespace {

// clang-format off
EM_JS(int, gc_page_download_png, (const char* name, const uint8_t* bytes, int size), {
    try {
        // slice copies the bytes out of the program's memory, so the blob stays valid after keep()
        // returns and the caller's vector is gone.
        const blob = new Blob([HEAPU8.slice(bytes, bytes + size)], {type: "image/png"});
        const link = document.createElement("a");
        link.href = URL.createObjectURL(blob);
        link.download = UTF8ToString(name);
        link.rel = "noopener";
        document.body.appendChild(link);
        link.click();
        link.remove();
        // Late enough for the browser to have started reading the file.
        setTimeout(() => URL.revokeObjectURL(link.href), 60000);
        return 1;
    } catch (error) {
        console.error("keeping a picture failed:", error);
        return 0;
    }
});
// clang-format on

} // namespace

std::string WebDownloadExport::keep(const std::string& baseName, const std::vector<uint8_t>& png) {
    if (png.empty()) {
        return {};
    }
    const std::string name = baseName + ".png";
    // Success means that the click was made without an exception; the browser does not report
    // whether the file was written.
    if (!gc_page_download_png(name.c_str(), png.data(), static_cast<int>(png.size()))) {
        return {};
    }
    Trace::event("picture").field("path", name).send();
    return name;
}

} // namespace gc
