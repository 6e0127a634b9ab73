#include "engine/runner/BrowserLauncher.h"

#include <SDL.h>

namespace gc {

bool BrowserLauncher::isOpenable(const std::string& url) {
    const bool http = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
    if (!http) {
        return false;
    }
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7f) {
            return false;
        }
    }
    return true;
}

bool BrowserLauncher::open(const std::string& url) {
    if (!isOpenable(url)) {
        return false;
    }
    // SDL hands the address to the platform's own opener (xdg-open on Linux, ShellExecute on Windows,
    // the browser's window.open on the web) as one argument, with no shell in between.
    return SDL_OpenURL(url.c_str()) == 0;
}

} // namespace gc
