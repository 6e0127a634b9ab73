/*
 * Small bridges between the program and the browser page: each WebPage method passes its arguments
 * to a JavaScript function defined here. Strings cross as pointers and are decoded before the call
 * returns. Control comes back the other way only for the back gesture, where the page's listener
 * calls gc_web_back(), which runs the stored handler.
 */
#include "engine/web/WebPage.h"

#include "engine/runner/WebAddress.h"

#include <emscripten.h>

namespace gc {

namespace {

using BackHandler = void (*)();
// A static inside a function, so that the exported C function outside the namespace and
// trapBackGesture() share one slot.
BackHandler& backHandler() {
    static BackHandler handler = nullptr;
    return handler;
}

// clang-format off
EM_JS(int, gc_page_has_query_flag, (const char* name), {
    return new URLSearchParams(window.location.search).has(UTF8ToString(name)) ? 1 : 0;
});

// The first entry is pushed at once, so that the first back gesture has something to pop without
// leaving the page. The listener pushes a new one before it calls the game, ready for the next
// gesture.
EM_JS(void, gc_page_trap_back, (), {
    const keep = () => history.pushState({gearcolors: true}, "");
    keep();
    window.addEventListener("popstate", () => {
        keep();
        _gc_web_back();
    });
});

// The audio context is looked up at each gesture, since it may be made after this call. The
// listeners stay in place, so a context suspended again later is resumed too.
EM_JS(void, gc_page_resume_audio, (), {
    const resume = () => {
        const sdl = Module["SDL2"];
        const context = sdl && sdl.audioContext;
        if (context && context.state === "suspended") {
            context.resume();
        }
    };
    ["touchend", "pointerup", "mousedown", "keydown"].forEach((type) => {
        document.addEventListener(type, resume, {capture: true, passive: true});
    });
});

EM_JS(void, gc_page_open_tab, (const char* url), {
    window.open(UTF8ToString(url), "_blank", "noopener");
});

EM_JS(void, gc_page_export_automation, (), {
    Module["gcDump"] = () => UTF8ToString(_gc_web_dump());
    Module["gcFrameCount"] = () => _gc_web_frame_count();
    Module["gcMemory"] = () => _gc_web_memory();
    Module["gcSynced"] = () => _gc_web_saved_writes();
});

EM_JS(void, gc_page_console_log, (const char* line), {
    console.log(UTF8ToString(line));
});
// clang-format on

} // namespace

} // namespace gc

extern "C" EMSCRIPTEN_KEEPALIVE void gc_web_back() {
    if (gc::BackHandler handler = gc::backHandler()) {
        handler();
    }
}

namespace gc {

bool WebPage::hasQueryFlag(const char* name) {
    return gc_page_has_query_flag(name) != 0;
}

void WebPage::trapBackGesture(void (*onBack)()) {
    // Stored before the page starts listening, so that no gesture finds an empty slot.
    backHandler() = onBack;
    gc_page_trap_back();
}

void WebPage::resumeAudioOnFirstGesture() {
    gc_page_resume_audio();
}

bool WebPage::openInNewTab(const std::string& url) {
    if (!WebAddress::isOpenable(url)) {
        return false;
    }
    gc_page_open_tab(url.c_str());
    return true;
}

void WebPage::exportAutomation() {
    gc_page_export_automation();
}

void WebPage::consoleLog(const std::string& line) {
    gc_page_console_log(line.c_str());
}

} // namespace gc
